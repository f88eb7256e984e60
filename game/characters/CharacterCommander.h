#pragma once
#include <string>

#include "game/characters/CharacterComponent.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Decides what a fighter does and registers it with the level hub. So far only registration and
/// the kind; input sources, AIs and blows come with the fighters.
class CharacterCommander : public CharacterComponent {
 public:
  /// True for a human player's commander.
  [[nodiscard]] virtual bool isHuman() const { return false; }
  /// Binds to the fighter and registers with the level hub (which ignores a repeat).
  virtual void Initialize();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  bool _disabled = false;
  bool _started = false;
};

/// A human player's commander.
class CharacterCommander_PLAYER : public CharacterCommander {
 public:
  /// The player slot (0 or 1) that drives the fighter.
  int playerID = 0;
  [[nodiscard]] bool isHuman() const override { return true; }
  void Initialize() override;
};

/// A flow-chart AI's commander.
class CharacterCommander_CPU : public CharacterCommander {
 public:
  /// The chart the AI runs (under "AI/").
  std::string AI_FC_TemplateName = "SearchTarget";
  void Initialize() override;
  /// The chart given to the AI most recently.
  [[nodiscard]] const std::string& currentAIFlowchartName() const { return _lastFlowchartTemplatePlugged; }

 private:
  std::string _lastFlowchartTemplatePlugged;
};

}  // namespace qor
