#pragma once
#include <memory>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class AsyncOperation;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Keeps a local navigation mesh (built for a small agent) rebuilt in a box around a tracked
/// transform: at once when enabled, then every 0.16 s on the navigation worker; it is removed when
/// disabled. Level objects that move walkable ground call
/// RegenerateAll.
class LocalNavMeshBuilder : public engine::Component {
 public:
  /// Centre of the built volume; its own transform when not set.
  engine::Ref<engine::Object> m_Tracked;
  engine::Vector3 m_Size{80.0f, 20.0f, 80.0f};
  /// The agent size the local mesh is built for.
  static constexpr float kAgentRadius = 0.15f;
  static constexpr float kAgentHeight = 1.0f;

  /// Has every builder of the scene rebuild synchronously.
  static void RegenerateAll();
  /// Rebuilds the volume, on the worker (`asyncUpdate`) or at once. An asynchronous rebuild is
  /// not started while the previous one runs.
  void UpdateNavMesh(bool asyncUpdate);
  /// The box of `m_Size` centred on the tracked position snapped down to tenths of the size.
  void QuantizedBounds(engine::Vector3& min, engine::Vector3& max) const;
  /// The local mesh registered while enabled (0 when none).
  [[nodiscard]] int navMesh() const { return m_NavMesh; }
  /// The running asynchronous rebuild, or none.
  [[nodiscard]] const std::shared_ptr<engine::AsyncOperation>& operation() const { return m_Operation; }

  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Periodic();
  int m_NavMesh = 0;
  std::shared_ptr<engine::AsyncOperation> m_Operation;
  engine::RoutineHandle _routine;
};

}  // namespace qor
