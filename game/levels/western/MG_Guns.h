#pragma once
#include "engine/base/Handle.h"
#include "game/core/LMinigame.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class InputState;

/// The aiming set piece's node: once `DebugStartAimMode` is set in the scene, both heroes go into
/// the aiming mode: the HUD and the pointing hand hidden, their items dropped, the combat director
/// stopped and their attack buttons taken from their fighting states (swallowed, so a press neither
/// attacks nor reaches an item). `Exit` gives the attack buttons back, once per start of the mode.
class MG_Guns : public LMinigame {
 public:
  bool DebugStartAimMode = false;

  void Start() override;
  void Update() override;
  void StartAimMode();
  void ProcessAttackInput(Character* character, InputState& input);
  void Exit() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<Character> _gorm, _valix;
};

}  // namespace qor
