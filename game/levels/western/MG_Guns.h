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
///
/// In the town the node is the standoff before the second duel: the level logic enters it, the scene
/// asks (`aimOnEnter`) for the flag to be raised on entry, and the heroes keep their guns up for
/// `holdTime` seconds of play, after which the node exits to its success node.
class MG_Guns : public LMinigame {
 public:
  bool DebugStartAimMode = false;
  /// Entering the node through the level logic raises `DebugStartAimMode` (off: entering only
  /// enters, as any minigame).
  bool aimOnEnter = false;
  /// Seconds the aiming mode lasts before the node exits; 0: it lasts until something calls `Exit`.
  float holdTime = 0.0f;

  void Start() override;
  void Enter() override;
  void Update() override;
  void StartAimMode();
  void ProcessAttackInput(Character* character, InputState& input);
  void Exit() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<Character> _gorm, _valix;
  /// Seconds since the aiming mode last started while the node was entered; below 0: not aiming.
  float _aimTime = -1.0f;
};

}  // namespace qor
