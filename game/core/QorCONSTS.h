#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/CallbackList.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A scene-bound event with one vector argument (breakable items raise their break through it).
struct EventVector3 {
  /// Bound in scene data: registered methods taking a Vector3&.
  engine::CallbackList calls;
  void Invoke(engine::Vector3 value);
  void AddListener(std::function<void(engine::Vector3)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }

 private:
  std::vector<std::function<void(engine::Vector3)>> listeners_;
};

/// Fixed values the whole game shares. Layer numbers are looked up by name on first use.
struct QorCONSTS {
  static constexpr float POINTS_MUL = 100.0f;
  static inline const std::string TR_START = "TR_START";
  static inline const std::string BUTTON_ICON_PREFIX = "xbONE_";
  static inline const std::string TRACKER_PICK_HANDLE = "PickPoint";
  static inline const std::string TRACKER_HAND0 = "Hand0";
  static inline const std::string TRACKER_HAND1 = "Hand1";
  static inline const std::string TRACKER_FOOT1 = "Foot1";

  static inline const engine::Vector3 SHADOW_PARENT_SCALE{1.0f, 1.0f, -0.1f};
  static inline const engine::Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.2f};
  [[nodiscard]] static engine::Quaternion SHADOW_LOCAL_ROTATION();

  struct LayerTable {
    int LAYER_GROUND, LAYER_BREAKABLEITEM, LAYER_INTERACTIVEITEM, LAYER_KICKBACKSURFACE, LAYER_JUMP;
    std::uint32_t RAYCAST_GROUND, RAYCAST_BREAKABLEITEM, RAYCAST_INTERACTIVEITEM, RAYCAST_KICKBACKSURFACE,
        RAYCAST_JUMP, RAYCAST_KICKBACKSURFACEPLUS;
  };
  /// The layer numbers and masks, taken from the engine's layer table the first time they are read.
  [[nodiscard]] static const LayerTable& Layers();

  // Shared wait objects: plain values, so yielding one allocates nothing.
  static constexpr engine::WaitForEndOfFrame WAIT_FOR_END_OF_FRAME{};
  static constexpr engine::WaitForSeconds WAIT_FOR_SECONDS_005{0.05f};
  static constexpr engine::WaitForSeconds WAIT_FOR_SECONDS_010{0.1f};
  static constexpr engine::WaitForSeconds WAIT_FOR_SECONDS_025{0.25f};
  static constexpr engine::WaitForSeconds WAIT_FOR_SECONDS_050{0.5f};
  static constexpr engine::WaitForSeconds WAIT_FOR_SECONDS_100{1.0f};
  /// Element i waits i x 0.1 s (0 to 1.2 s).
  static constexpr std::array<engine::WaitForSeconds, 13> WAIT_FOR_SECONDS{
      engine::WaitForSeconds(0.0f), engine::WaitForSeconds(0.1f), engine::WaitForSeconds(0.2f),
      engine::WaitForSeconds(0.3f), engine::WaitForSeconds(0.4f), engine::WaitForSeconds(0.5f),
      engine::WaitForSeconds(0.6f), engine::WaitForSeconds(0.7f), engine::WaitForSeconds(0.8f),
      engine::WaitForSeconds(0.9f), engine::WaitForSeconds(1.0f), engine::WaitForSeconds(1.1f),
      engine::WaitForSeconds(1.2f)};
};

/// Process-wide values that code changes at run time.
struct QorVARS {
  /// The global time scale of normal play.
  static inline float timeScaleBase = 1.4f;
  /// A difficulty factor that only the demo menu sets.
  static inline float difficultyMultiplier = 1.0f;
};

void RegisterQorCONSTS(engine::TypeRegistry& reg);

}  // namespace qor
