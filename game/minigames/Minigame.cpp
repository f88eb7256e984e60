/*
 * Runs a minigame node through waiting, running and ended. Triggers report heroes to
 * `OnCharacterEnter` and `OnCharacterLeave`, which keep the ready flags; when both flags are up, a
 * waiting node starts. While it runs, `Update` steps the kind's `MinigameUpdate`, and
 * `EndMinigame` hands the heroes back and exits the node. Kinds plug in through the virtual hooks.
 * The trigger list must be filled by `StartOnce` before triggers can be switched on or off.
 */
#include "game/minigames/Minigame.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/HUDManager.h"

namespace qor {

// Looked up afresh on each call and may be null, so the code here checks the result before using
// it.
Character* Minigame::Gorm() { return LevelManager::Gorm(); }
Character* Minigame::Valix() { return LevelManager::Valix(); }

// A hero who is not needed is marked ready up front. With just Gorm needed, Valix's flag is
// already true and Gorm's entry alone starts the game.
void Minigame::StartOnce() {
  if (_started) return;
  _started = true;
  state = MinigameState::WAIT_FOR_PLAYERS;
  TriggersList.clear();
  for (MinigameTrigger* t : gameObject()->GetComponentsInChildren<MinigameTrigger>(false)) TriggersList.emplace_back(t);
  if (!isGormNeeded) isGormReady = true;
  if (!isValixNeeded) isValixReady = true;
  Init();
  // Needs the list filled above: it keeps the volumes off until `Execute` switches them on.
  if (!isEnabled) SetTriggersActive(false);
}

void Minigame::Start() { StartOnce(); }

void Minigame::Update() {
  if (state == MinigameState::RUNNING) MinigameUpdate();
}

// `StartOnce` has to come first: it may switch the triggers off, which would undo the activation
// below.
void Minigame::Execute() {
  StartOnce();
  LMinigame::Execute();
  engine::Log::Info("Activate triggers " + name());
  SetTriggersActive(true);
}

void Minigame::SetTriggersActive(bool active) {
  for (auto& t : TriggersList)
    if (MinigameTrigger* trigger = t.Get()) trigger->gameObject()->SetActive(active);
}

MinigameTrigger* Minigame::EnteredTrigger(const Character* character) const {
  for (const auto& [c, t] : EnteredCharacter)
    if (c.Get() == character) return t.Get();
  return nullptr;
}

void Minigame::OnCharacterEnter(Character* triggerEnterCharacter, MinigameTrigger* triggerEntrance) {
  // Before the level logic reaches the node its triggers may still report (the first physics
  // step of the scene comes before the node's start step switches them off).
  if (!triggerEnterCharacter || !isEnabled) return;
  // Drops heroes who no longer exist, so a dead reference is not kept as an entry.
  std::erase_if(EnteredCharacter, [](const auto& e) { return !e.first.Get(); });
  if (!EnteredTrigger(triggerEnterCharacter)) EnteredCharacter.emplace_back(triggerEnterCharacter, triggerEntrance);
  // This may start the game at once, so for the last hero awaited `OnStart` runs before `OnEnter`.
  PlayerReady(triggerEnterCharacter);
  OnEnter(triggerEnterCharacter, triggerEntrance);
}

// Works on a node in any state. Leaving a running game clears the ready flag but does not stop the
// game.
void Minigame::OnCharacterLeave(Character* triggerLeaveCharacter) {
  std::erase_if(EnteredCharacter, [triggerLeaveCharacter](const auto& e) {
    return !e.first.Get() || e.first.Get() == triggerLeaveCharacter;
  });
  PlayerLeave(triggerLeaveCharacter);
  OnLeave(triggerLeaveCharacter);
}

void Minigame::PlayerReady(Character* character) {
  if (!character) return;
  if (character == Gorm()) isGormReady = true;
  if (character == Valix()) isValixReady = true;
  // Only a waiting node starts: a hero whose second collider touches the trigger, or a hero who is
  // not needed walking in during the game, would otherwise start it over.
  if (isGormReady && isValixReady && state == MinigameState::WAIT_FOR_PLAYERS) RunMinigame();
}

void Minigame::PlayerLeave(Character* character) {
  if (!character) return;
  if (character == Gorm()) isGormReady = false;
  if (character == Valix()) isValixReady = false;
}

// The state changes before any hook runs, so a hero reported ready from inside `OnStart` cannot
// start the game a second time.
void Minigame::RunMinigame() {
  state = MinigameState::RUNNING;
  if (HUDArrowDirection* arrow = HUDArrowDirection::Instance()) arrow->Hide();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  // Each call is checked again: a kind's OnStart may end the node or lose a hero.
  if (isGormNeeded)
    if (Character* g = Gorm()) OnStart(g);
  if (isValixNeeded)
    if (Character* v = Valix()) OnStart(v);
  // Both heroes drop their items, including one the game does not need.
  for (Character* c : {Gorm(), Valix()})
    if (CharacterInteractions* i = c ? c->interactions() : nullptr) i->DropAllItems(1.0f);
}

void Minigame::EndMinigame() {
  // Ended once: a second call would follow the success exit again.
  if (state == MinigameState::END) return;
  // Set before the hooks, so an `OnEnd` that calls `EndMinigame` again returns at the check above.
  state = MinigameState::END;
  SetTriggersActive(false);
  if (isGormNeeded)
    if (Character* g = Gorm()) OnEnd(g);
  if (isValixNeeded)
    if (Character* v = Valix()) OnEnd(v);
  Exit();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  if (Character* v = Valix())
    if (CharacterInteractions* i = v->interactions()) i->lookInAir = false;
  // Comes after `OnEnd` and `Exit`, so idle is the last state set here, for both heroes, needed or
  // not.
  for (Character* c : {Valix(), Gorm()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) sm->ChangeState<CharacterState_IDLE>();
  SetEnabled(false);
}

// Routes input by comparing the sender with the two heroes; a sender that is neither is ignored.
void Minigame::ProcessInput(engine::Component* sender, InputState& inputState) {
  if (!sender) return;
  if (sender == Gorm())
    GormInputEvent(inputState);
  else if (sender == Valix())
    ValixInputEvent(inputState);
}

// The default just logs presses; a kind overrides it to play.
void Minigame::GormInputEvent(InputState& inputState) {
  if (inputState.attack0 == InputState::ButtonState::DOWN) engine::Log::Debug("GORMPEHPEH ATTACK0");
  if (inputState.attack1 == InputState::ButtonState::DOWN) engine::Log::Debug("GORMPEHPEH ATTACK01");
}

void Minigame::ValixInputEvent(InputState& inputState) {
  if (inputState.attack0 == InputState::ButtonState::DOWN) engine::Log::Debug("VALXPEHPEH ATTACK0");
  if (inputState.attack1 == InputState::ButtonState::DOWN) engine::Log::Debug("VALXPEHPEH ATTACK01");
}

// Exposes the two needed flags as fields. The ready flags, the state and the trigger list are
// worked out at run time.
void Minigame::Register(engine::TypeRegistry& reg) {
  reg.Enum<MinigameState>("MinigameState", {{"WAIT_FOR_PLAYERS", MinigameState::WAIT_FOR_PLAYERS},
                                            {"RUNNING", MinigameState::RUNNING},
                                            {"END", MinigameState::END}});
  reg.Class<Minigame>("Minigame")
      .Base<LMinigame>()
      .Field("isGormNeeded", &Minigame::isGormNeeded)
      .Field("isValixNeeded", &Minigame::isValixNeeded);
}

}  // namespace qor
