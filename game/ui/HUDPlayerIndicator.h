#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The player-1, player-2 or computer mark that hovers over a hero for a few seconds after the
/// player mode changes. At most one marker follows a transform: a newer one replaces it.
class HUDPlayerIndicator : public engine::Component {
 public:
  /// Added to the followed point's screen position.
  engine::Vector3 offset{0.0f, 200.0f, 0.0f};

  /// Follows the object of `t`, destroying the marker that followed it before; returns itself.
  HUDPlayerIndicator* SetTarget(engine::Transform* t);
  [[nodiscard]] engine::Object* target() const { return _target.Get(); }
  /// The marker now following `o` (none when there is none or it has gone).
  [[nodiscard]] static HUDPlayerIndicator* For(const engine::Object* o);
  /// Number of followed objects with a live marker.
  [[nodiscard]] static std::size_t LiveCount();

  /// The game camera's view of `world`, as a position under the screen camera (1280 by 720, centre 0).
  [[nodiscard]] static engine::Vector3 GameWorldToScreenCamera(const engine::Vector3& world);

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine FadeOut();

  struct Entry {
    // Weak on both sides: a reused address never matches a handle of an object that has gone.
    engine::Ref<engine::Object> target;
    engine::Ref<HUDPlayerIndicator> marker;
  };
  static void Prune();
  static inline std::vector<Entry> _existingIndicators;

  engine::Ref<engine::Object> _target;
  bool _initialized = false;
};

}  // namespace qor
