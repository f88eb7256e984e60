/*
 * Pulling the lever enters at Begin, which closes the base interaction, filters the worker and
 * then branches on switchId. Gate, conveyor and plain levers finish inside that call. A storage
 * lever leaves StorageWait running, and that routine later reads the partner lever's statusOn to
 * choose between opening the shutter and resetting. A crane lever takes over the worker's input,
 * so ProcessMoveInput drives the hook until LetGoOfCrane starts CraneExit. The crane path is kept
 * in order by _canInteract, false while the crane is held, and _leaving, true while it is being
 * given back.
 */
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"

#include <algorithm>

#include "game/levels/supermarket/ConveyorBelt.h"

#include "game/ui/CharDialog.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/levels/harbour/GateHarbor.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/SteeringPrompt.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_WALK.h"
#include "game/ui/DialogManager.h"

namespace qor {

using Button = InputState::ButtonState;

namespace {
// Awaited after the timed waits, so a routine whose time runs out does not act before stopOnPause
// lets it through. CraneExit leaves it out, because a pause is itself one of the reasons for
// letting go of the crane.
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }
// Compares identity with the two heroes and ignores who commands them, so a computer-driven hero
// passes too. Without a LevelManager the answer is false.
bool IsHero(const Character* c) {
  if (!c || !LevelManager::exists()) return false;
  const LevelManager* hub = LevelManager::instance();
  return c == hub->gorm.Get() || c == hub->valix.Get();
}
void ShowAll(const std::vector<engine::Ref<engine::Object>>& objects, bool on) {
  for (const auto& o : objects)
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

// With AiInteraction set, the base class decides alone. Without it the base check is skipped and a
// player's commander is the whole condition, which also keeps CallPartner from sending a computer
// hero here.
bool LVL_HARBOR_SwitchScript::CanInteract(Character* character) const {
  if (AiInteraction) return InteractiveItem::CanInteract(character);
  return character && dynamic_cast<CharacterCommander_PLAYER*>(character->commander());
}

// An empty name or a clip the animator lacks leaves the current animation running, so levers may
// leave clip names unset.
void LVL_HARBOR_SwitchScript::PlayClip(const std::string& clip) {
  if (engine::SpriteAnimator* a = switchAnimator.Get(); a && !clip.empty() && a->HasClip(clip)) a->Play(clip);
}

// Sets a given state, where GateThrow and ConveyorThrow flip the present one. The storage routine
// needs this to put its lever back up after a failed try.
void LVL_HARBOR_SwitchScript::Lever(bool on) {
  statusOn = on;
  PlayClip(on ? animSwitchOn : animSwitchOff);
  if (AudioManager* a = AudioManager::instance(); a && !leverSound.empty()) a->PlayOneShot(leverSound, gameObject());
}

void LVL_HARBOR_SwitchScript::Begin() {
  // The worker is fetched before the interaction is closed, so the steps below do not depend on
  // what closing does to it.
  Character* worker = interactingCharacter();
  InteractiveItem::EndCharacterInteraction();
  if (OnlyPlayers && !IsHero(worker)) return;
  switch (switchId) {
    case SWITCH_ID::GATE:
      GateThrow();
      break;
    case SWITCH_ID::STORAGE_IN:
      StorageThrow(worker);
      break;
    case SWITCH_ID::CONVEYOR:
      // A one-time lever breaks out here from its second pull on, before statusOn flips, so the
      // belts keep the settings of the first pull.
      if (activateOneTime && activated) break;
      activated = true;
      ConveyorThrow();
      break;
    case SWITCH_ID::HOOK:
      // Raised after the close above and lowered again in CraneExit, because the crane outlasts
      // the interaction that started it.
      _interacting = true;
      TakeCrane(worker);
      if (LVL_HARBOR_Gancio* hook = gancio.Get()) hook->interactingCharacter = worker;
      break;
    case SWITCH_ID::ACTIVATE_OBJ:
      if (!animSwitchOn.empty() && switchAnimator && switchAnimator->HasClip(animSwitchOn)) {
        switchAnimator->Play(animSwitchOn);
        if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(leverSound, gameObject());
      }
      // Each pull applies the same `activate` value and leaves statusOn alone, so a second pull
      // does not undo the first.
      if (engine::Object* o = activateObj.Get()) o->SetActive(activate);
      break;
  }
}

void LVL_HARBOR_SwitchScript::GateThrow() {
  GateHarbor* g = gate.Get();
  // A pull during the gate's travel is dropped before statusOn flips. Otherwise the lever would
  // show one state while the gate was heading for the other.
  if (g && g->isMoving) return;
  const bool wasOn = statusOn;
  statusOn = !statusOn;
  if (wasOn) {
    PlayClip(animSwitchOff);
    if (g) g->Close();
  } else {
    if (g) g->Open();
    PlayClip(animSwitchOn);
  }
  if (AudioManager* a = AudioManager::instance(); a && !leverSound.empty()) a->PlayOneShot(leverSound, gameObject());
}

void LVL_HARBOR_SwitchScript::StorageThrow(Character* worker) {
  // Covers both a pull during the wait and a pull after success, since a lever of an opened
  // shutter stays on. After a timeout StorageWait has reset it and it works again.
  if (statusOn) return;
  Lever(true);
  LVL_HARBOR_SwitchScript* other = secondSwitch.Get();
  // With the default 3 seconds, a first lever pulled at 0 and a second at 2 open the shutter at 3,
  // when the first lever's wait ends. A second pull at 4 finds the first lever reset and starts a
  // wait of its own.
  if (other && other->statusOn) return;  // the partner's wait decides
  CallPartner(worker, other);
  if (engine::SpriteAnimator* shutter = doorStorage.Get()) {
    shutter->Play("shutter_open_half");
    if (AudioManager* a = AudioManager::instance())
      a->PlayOneShot("event:/LEVELS/HARBOR/ENVIROMENT/Portcullis_UpHalf", shutter->gameObject());
  }
  // The worker travels as a Ref because he may be gone when the wait ends; the token ties the
  // routine to this lever, whose fields it reads.
  if (Game* g = Game::instance())
    g->StartRoutine(StorageWait(engine::Ref<Character>(worker)),
                    engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void LVL_HARBOR_SwitchScript::CallPartner(Character* worker, LVL_HARBOR_SwitchScript* other) {
  if (!worker || !other || other->statusOn || !LevelManager::exists()) return;
  if (!dynamic_cast<CharacterCommander_PLAYER*>(worker->commander())) return;
  const LevelManager* hub = LevelManager::instance();
  // Any worker who is not gorm gets gorm as his partner.
  Character* partner = worker == hub->gorm.Get() ? hub->valix.Get() : hub->gorm.Get();
  if (!partner || !dynamic_cast<CharacterCommander_CPU*>(partner->commander()) || !other->CanInteract(partner)) return;
  CharacterStateMachine* sm = partner->stateMachine();
  // Only a partner who is free: not down, held, hit or busy with something else.
  if (!sm || !(sm->IsState<CharacterState_IDLE>() || sm->IsState<CharacterState_WALK>())) return;
  // This changes only the partner's state. The other lever's statusOn turns true when its own
  // StorageThrow runs, so a partner who arrives too late still means a failed try.
  if (auto* st = sm->ChangeState<CharacterState_INTERACT>()) {
    st->SetInteractiveItem(other);
    engine::Log::Info(name() + ": " + partner->name() + " goes to pull " + other->name());
  }
}

engine::Routine LVL_HARBOR_SwitchScript::StorageWait(engine::Ref<Character> worker) {
  // The outcome is read once, at the end of the timeout, so a partner lever pulled early does not
  // shorten the wait. The references are resolved afterwards, as their objects may have gone
  // meanwhile.
  co_await engine::WaitForSeconds(timeoutSwitch);
  co_await Hold();
  LVL_HARBOR_SwitchScript* other = secondSwitch.Get();
  engine::SpriteAnimator* shutter = doorStorage.Get();
  AudioManager* audio = AudioManager::instance();
  if (other && other->statusOn) {
    engine::Log::Info(name() + ": the shutter opens");
    if (shutter) {
      shutter->Play("shutter_open_full");
      if (audio) audio->PlayOneShot("event:/LEVELS/HARBOR/ENVIROMENT/Portcullis_UpAll", shutter->gameObject());
    }
    ShowAll(activateOnEnd, true);
    co_return;
  }
  // Only this lever goes back, since the other one was not on. A lever without a secondSwitch ends
  // here every time.
  Lever(false);
  if (shutter) {
    shutter->Play("shutter_close_half");
    if (audio) audio->PlayOneShot("event:/LEVELS/HARBOR/ENVIROMENT/Portcullis_Down", shutter->gameObject());
  }
  // The count belongs to this lever, not to the pair: its first failure picks FrasePrimiTentativi,
  // later ones FraseEnnesimoTentativo. It rises even when the chosen line is empty.
  const std::string& line = numTentativi == 0 ? FrasePrimiTentativi : FraseEnnesimoTentativo;
  ++numTentativi;
  if (line.empty()) co_return;
  co_await engine::WaitForSeconds(0.5f);
  co_await Hold();
  DialogManager* dm = DialogManager::instance();
  if (!dm) co_return;
  // The previous balloon is taken down first, so repeated failures do not stack balloons.
  if (CharDialog* old = dialogue.Get()) dm->HideBaloon(old);
  dialogue = dm->ShowBaloonID(line, worker.Get(), 8.0f, false);
}

void LVL_HARBOR_SwitchScript::ConveyorThrow() {
  const bool wasOn = statusOn;
  statusOn = !statusOn;
  PlayClip(wasOn ? animSwitchOff : animSwitchOn);
  // The state before the flip picks the list: a lever that was off plays animSwitchOn and applies
  // conveyorsOn, and the next pull applies conveyorsOff.
  for (const LVL_HARBOR_SwitchConveyor& row : wasOn ? conveyorsOff : conveyorsOn) {
    engine::Object* o = row.conveyorBelt.Get();
    ConveyorBelt* belt = o ? o->GetComponent<ConveyorBelt>() : nullptr;
    // A row without an object or belt is logged and skipped, and the remaining rows still apply.
    if (!belt) {
      engine::Log::Error(name() + ": a conveyor row names no belt");
      continue;
    }
    belt->IsEnabled = row.enable;
    // Clamping keeps the cast within 0 to 3: a row with -1 becomes 0 and one with 7 becomes 3.
    belt->direction = static_cast<ConveyorBelt::ConveyorBeltDirection>(std::clamp(row.direction, 0, 3));
    engine::Log::Info(name() + ": belt " + o->name + (row.enable ? " on" : " off"));
  }
  if (AudioManager* a = AudioManager::instance(); a && !leverSound.empty()) a->PlayOneShot(leverSound, gameObject());
}

void LVL_HARBOR_SwitchScript::TakeCrane(Character* worker) {
  // _canInteract stays false from here until CraneExit, so a second worker cannot take a crane
  // that is already steered.
  if (!_canInteract || !worker) return;
  if (LevelManager::exists()) LevelManager::instance()->SetCanPlayerJoinOrLeave(false);
  // CraneExit must pass this same object and method to LeaveInputControl to give the input back.
  if (CharacterStateMachine* sm = worker->stateMachine())
    sm->TakeInputControl(this, &LVL_HARBOR_SwitchScript::ProcessMoveInput);
  if (LVL_HARBOR_Gancio* hook = gancio.Get()) hook->TakeHook();
  _canInteract = false;
  _leaving = false;
  _craneWorker = worker;
  // ProcessMoveInput puts the worker back on this spot each time it runs, so he stands still while
  // his stick moves the hook.
  starPos = worker->transform().position();
  // If the crane is taken again while the prompt is still up, the old one stays and its running
  // DropHint keeps its original 3 seconds.
  if (!_hint) {
    _hint = SteeringPrompt::Make(worker, &transform());
    if (_hint)
      if (Game* g = Game::instance()) g->StartRoutine(DropHint(), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
  }
  if (!howToSentence.empty()) SteeringPrompt::Say(howToSentence, worker, 4.0f);
  ShowAll(mobileBottonsToHide, false);
  engine::Log::Info(name() + ": " + worker->name() + " steers the crane");
}

engine::Routine LVL_HARBOR_SwitchScript::DropHint() {
  co_await engine::WaitForSeconds(3.0f);
  co_await Hold();
  if (engine::Object* hint = _hint.Get()) engine::Object::Destroy(hint);
  _hint.Reset();
}

void LVL_HARBOR_SwitchScript::ProcessMoveInput(Character* character, InputState& in) {
  // Between letting go and CraneExit the input still arrives here, and _leaving makes it do
  // nothing.
  if (!character || _leaving) return;
  if (CharacterDrawer* d = character->drawer()) d->PlayAnimation(CharacterAnimation::Animation::IDLE);
  character->transform().SetPosition(starPos);
  LVL_HARBOR_Gancio* hook = gancio.Get();
  const engine::Vector3 m = in.moveVector;
  // Sideways input wins over depth for the clip, but the hook gets the whole vector: (0.9, 0, 0.9)
  // plays animE and still moves on both axes. With (0.5, 0, 0.5) neither test passes and Move is
  // not called.
  if (m.x < -0.8f || m.x > 0.8f) {
    if (hook) hook->Move(m);
    PlayClip(m.x > 0.0f ? animE : animW);
  } else if (m.z < -0.8f || m.z > 0.8f) {
    if (hook) hook->Move(m);
    PlayClip(m.z > 0.0f ? animN : animS);
  } else {
    PlayClip(animIdle);
  }
  // Letting go returns before the attack test, so pressing both in one frame does not start a
  // strike.
  if (in.grab == Button::DOWN) {
    LetGoOfCrane();
    return;
  }
  if (hook && (in.attack0 == Button::DOWN || in.attack1 == Button::DOWN)) hook->AttackHook();
}

void LVL_HARBOR_SwitchScript::LetGoOfCrane() {
  // Both the grab button and a pause lead here; the flag ensures that one release starts one
  // CraneExit.
  if (_leaving) return;
  _leaving = true;
  ShowAll(mobileBottonsToHide, true);
  if (LVL_HARBOR_Gancio* hook = gancio.Get()) hook->LeaveHook();
  if (Game* g = Game::instance())
    g->StartRoutine(CraneExit(_craneWorker), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void LVL_HARBOR_SwitchScript::Update() {
  // The two flags together mean that the crane is held and not yet being released, so a pause
  // hands the hero's input back.
  if (switchId == SWITCH_ID::HOOK && !_canInteract && !_leaving && Game::exists() && Game::instance()->isPaused())
    LetGoOfCrane();
}

// Nothing suspends after the short wait, so the flags and the input control change together. The
// flags are reset even if the worker no longer exists; otherwise the lever would stay locked.
engine::Routine LVL_HARBOR_SwitchScript::CraneExit(engine::Ref<Character> worker) {
  co_await engine::WaitForSeconds(0.1f);
  End();
  _canInteract = true;
  if (LevelManager::exists()) LevelManager::instance()->SetCanPlayerJoinOrLeave(true);
  if (Character* w = worker.Get())
    if (CharacterStateMachine* sm = w->stateMachine())
      sm->LeaveInputControl(this, &LVL_HARBOR_SwitchScript::ProcessMoveInput);
  _interacting = false;
  _leaving = false;
}

// Run-time state such as activated, numTentativi and _canInteract is not registered. statusOn is,
// and a gate or conveyor lever that begins with it true takes its off branch on the first pull.
void LVL_HARBOR_SwitchScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_HARBOR_SwitchScript;
  reg.Enum<S::SWITCH_ID>("LVL_HARBOR_SwitchScript.SWITCH_ID", {{"GATE", S::SWITCH_ID::GATE},
                                                              {"STORAGE_IN", S::SWITCH_ID::STORAGE_IN},
                                                              {"CONVEYOR", S::SWITCH_ID::CONVEYOR},
                                                              {"HOOK", S::SWITCH_ID::HOOK},
                                                              {"ACTIVATE_OBJ", S::SWITCH_ID::ACTIVATE_OBJ}});
  reg.Class<LVL_HARBOR_SwitchConveyor>("LVL_HARBOR_SwitchConveyor")
      .Field("conveyorBelt", &LVL_HARBOR_SwitchConveyor::conveyorBelt)
      .Field("direction", &LVL_HARBOR_SwitchConveyor::direction)
      .Field("enable", &LVL_HARBOR_SwitchConveyor::enable);
  reg.Class<S>("LVL_HARBOR_SwitchScript")
      .Base<InteractiveItem>()
      .Field("switchId", &S::switchId)
      .Field("switchAnimator", &S::switchAnimator)
      .Field("statusOn", &S::statusOn)
      .Field("animSwitchOn", &S::animSwitchOn)
      .Field("animSwitchOff", &S::animSwitchOff)
      .Field("OnlyPlayers", &S::OnlyPlayers)
      .Field("AiInteraction", &S::AiInteraction)
      .Field("activateOneTime", &S::activateOneTime)
      .Field("mobileBottonsToHide", &S::mobileBottonsToHide)
      .Field("howToSentence", &S::howToSentence)
      .Field("leverSound", &S::leverSound)
      .Field("gate", &S::gate)
      .Field("timeoutSwitch", &S::timeoutSwitch)
      .Field("secondSwitch", &S::secondSwitch)
      .Field("doorStorage", &S::doorStorage)
      .Field("activateOnEnd", &S::activateOnEnd)
      .Field("FrasePrimiTentativi", &S::FrasePrimiTentativi)
      .Field("FraseEnnesimoTentativo", &S::FraseEnnesimoTentativo)
      .Field("conveyorsOn", &S::conveyorsOn)
      .Field("conveyorsOff", &S::conveyorsOff)
      .Field("gancio", &S::gancio)
      .Field("animW", &S::animW)
      .Field("animE", &S::animE)
      .Field("animS", &S::animS)
      .Field("animN", &S::animN)
      .Field("animIdle", &S::animIdle)
      .Field("activateObj", &S::activateObj)
      .Field("activate", &S::activate);
}

}  // namespace qor
