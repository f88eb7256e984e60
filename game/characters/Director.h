#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The combat director of a level (object "_DIRECTOR"). Each frame it runs its rules, then hands
/// every registered commander's input to its fighter. So far the hand-over; the rules come later.
class Director : public engine::Component {
 public:
  /// The registered director, else the scene's, else a new one on "_DIRECTOR".
  static Director* instance();
  /// True when a director is recorded and alive.
  [[nodiscard]] static bool exists() { return _instance.Get() != nullptr; }

  /// Switches the rules on or off; the commanders get their input either way.
  void ToggleRules(bool toggle) { _toggleRules = toggle; }
  [[nodiscard]] bool rulesOn() const { return _toggleRules; }

  /// The frame step: rules (when on and no cutscene plays), then every commander's ProcessInput in
  /// registration order.
  void Step();

  void Awake() override;
  void Update() override { Step(); }
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void RunRules();

  static inline engine::Ref<Director> _instance;
  bool _toggleRules = true;
};

}  // namespace qor
