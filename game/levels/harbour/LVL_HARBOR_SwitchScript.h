#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/items/InteractiveItem.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharDialog;
class GateHarbor;
class LVL_HARBOR_Gancio;
struct InputState;

/// A belt setting a conveyor lever applies: the `ConveyorBelt` on `conveyorBelt` is switched on or off
/// and turned to `direction` (a `ConveyorBelt::ConveyorBeltDirection`).
struct LVL_HARBOR_SwitchConveyor {
  engine::Ref<engine::Object> conveyorBelt;
  int direction = 0;
  bool enable = true;
};

/// The harbour's wall lever, one component for five kinds: the gate lever, one of a pair of storage
/// levers that must both be down within `timeoutSwitch` seconds to open the shutter, a conveyor
/// lever, a crane lever that steers a hook, and a plain lever that shows or hides an object. The
/// interaction ends at once (the hero is back to idle); a crane lever then keeps the hero's input.
class LVL_HARBOR_SwitchScript : public InteractiveItem {
 public:
  enum class SWITCH_ID { GATE = 0, STORAGE_IN = 1, CONVEYOR = 2, HOOK = 3, ACTIVATE_OBJ = 4 };

  SWITCH_ID switchId = SWITCH_ID::GATE;
  engine::Ref<engine::SpriteAnimator> switchAnimator;
  bool statusOn = false;
  std::string animSwitchOn = "gatelever_on";
  std::string animSwitchOff = "gatelever_off";
  engine::Ref<CharDialog> dialogue;
  bool OnlyPlayers = true;
  bool AiInteraction = true;
  bool activateOneTime = false;
  bool activated = false;
  std::vector<engine::Ref<engine::Object>> mobileBottonsToHide;
  std::string leverSound = "event:/LEVELS/HARBOR/ENVIROMENT/Lever_Off";
  engine::Ref<GateHarbor> gate;
  float timeoutSwitch = 3.0f;
  engine::Ref<LVL_HARBOR_SwitchScript> secondSwitch;
  engine::Ref<engine::SpriteAnimator> doorStorage;
  std::vector<engine::Ref<engine::Object>> activateOnEnd;
  std::string FrasePrimiTentativi, FraseEnnesimoTentativo;
  int numTentativi = 0;
  std::vector<LVL_HARBOR_SwitchConveyor> conveyorsOn, conveyorsOff;
  engine::Ref<LVL_HARBOR_Gancio> gancio;
  std::string animW, animE, animS, animN, animIdle;
  /// The steering prompt over a hero who takes the crane, for its first 3 seconds.
  engine::Ref<engine::Object> _hint;
  /// A crane lever's line to the hero who takes it: how to steer and strike (empty: none).
  std::string howToSentence;
  bool _canInteract = true;
  engine::Vector3 starPos{0.0f};
  engine::Ref<engine::Object> activateObj;
  bool activate = true;

  [[nodiscard]] bool CanInteract(Character* character) const override;
  /// The crane lever's input interception: steer, strike, let go.
  void ProcessMoveInput(Character* character, InputState& inputState);
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Begin() override;

 private:
  void Lever(bool on);
  void PlayClip(const std::string& clip);
  void GateThrow();
  void StorageThrow(Character* worker);
  /// A human pulled this lever of the pair while the computer drives the other hero: the computer
  /// goes to pull the other lever (when it is free to).
  void CallPartner(Character* worker, LVL_HARBOR_SwitchScript* other);
  void ConveyorThrow();
  void TakeCrane(Character* worker);
  void LetGoOfCrane();
  engine::Routine StorageWait(engine::Ref<Character> worker);
  engine::Routine CraneExit(engine::Ref<Character> worker);
  engine::Routine DropHint();
  engine::Ref<Character> _craneWorker;
  bool _leaving = false;
};

}  // namespace qor
