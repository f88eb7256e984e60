#pragma once
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class DirectorRule;

/// The combat director of a level (object "_DIRECTOR"). Each frame it runs its rules, then hands
/// every registered commander's input to its fighter.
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

  /// The rules in evaluation order (built on the first frame that has both heroes on the hub).
  [[nodiscard]] const std::vector<std::shared_ptr<DirectorRule>>& rules() const { return _rules; }
  /// Builds the ten rules for the hub's heroes now (once); false when a hero is missing.
  bool BuildRules();
  /// Replaces the rule list (tests and tools); the hub's heroes are not looked at.
  void SetRules(std::vector<std::shared_ptr<DirectorRule>> rules) {
    _rules = std::move(rules);
    _rulesBuilt = true;
  }

  void Awake() override;
  void Start() override { BuildRules(); }
  void Update() override { Step(); }
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void RunRules();

  static inline engine::Ref<Director> _instance;
  std::vector<std::shared_ptr<DirectorRule>> _rules;
  bool _rulesBuilt = false;
  bool _toggleRules = true;
};

}  // namespace qor
