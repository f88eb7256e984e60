/*
 * Decides who drives each of two heroes through a pair of static player slots, and reports changes
 * of that split from a scene component. Join, Leave and Switch rebind the slots and notify nobody
 * themselves; Update compares the current mode with the last one seen and raises the event. The
 * mode is derived from the slots on each call, so it cannot drift from them.
 */
#include "game/core/PlayerManager.h"

#include "game/core/LMinigame.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/Cutscene.h"

namespace qor {

PlayerManager& PlayerManager::gameInstance() {
  if (PlayerManager* live = _gameInstance.Get()) return *live;
  engine::Object* o = engine::Object::Create("__PLAYERMANAGERGameInstance");
  PlayerManager* watcher = o->AddComponent<PlayerManager>();
  _gameInstance = watcher;
  return *watcher;
}

void PlayerManager::Awake() {
  // The first live watcher keeps the role; a later one does not replace it.
  if (!_gameInstance.Get()) _gameInstance = this;
}

void PlayerManager::OnDestroy() {
  // Only the registered watcher clears the reference, so destroying a spare one leaves the active
  // one in place.
  if (_gameInstance.Get() == this) _gameInstance = nullptr;
}

void PlayerManager::Setup() {
  // One chosen hero is enough to count as a prepared start, and then both slots are applied as
  // they stand.
  if (players[0].character() != CHARACTER::NONE || players[1].character() != CHARACTER::NONE) {
    players[0].ApplyCurrentBind();
    players[1].ApplyCurrentBind();
  } else {
    // A level started on its own: one keyboard player on VALIX, the computer on GORM.
    Join(0, CONTROLLER::KEYBOARD, CHARACTER::VALIX);
    // Slot 1 passes Join's check because it is still computer-driven; this call only gives it a
    // hero.
    Join(1, CONTROLLER::CPU, CHARACTER::GORM);
  }
  if (Game::IS_CAB) Game::DisableJoy();
}

void PlayerManager::Join(int playerID, CONTROLLER controller, CHARACTER character) {
  if (playerID < 0 || playerID > 1) {
    engine::Log::Errorf("No player slot {}", playerID);
    return;
  }
  Player& slot = players[playerID];
  // A slot is free only while the computer drives it, so a second Join is refused until Leave
  // hands the slot back.
  if (slot.controller() != CONTROLLER::CPU) {
    engine::Log::Error("ALREADY JOINED");
    return;
  }
  if (character == CHARACTER::AUTO) character = slot.character();
  slot.Bind(slot.user(), controller, character);
}

void PlayerManager::Leave(int playerID) {
  if (playerID < 0 || playerID > 1) {
    engine::Log::Errorf("No player slot {}", playerID);
    return;
  }
  Player& slot = players[playerID];
  slot.Bind(slot.user(), CONTROLLER::CPU, slot.character());
}

void PlayerManager::Switch() {
  // Saved first because the next line overwrites slot 0's hero. Controllers stay put: keyboard on
  // VALIX and computer on GORM become keyboard on GORM and computer on VALIX.
  const CHARACTER first = players[0].character();
  players[0].Bind(players[0].user(), players[0].controller(), players[1].character());
  players[1].Bind(players[1].user(), players[1].controller(), first);
  // A prompt meant for the hero the player just left would tell the other player what to press.
  if (LevelManager::exists()) {
    LevelManager* level = LevelManager::instance();
    for (Character* hero : {level->gorm.Get(), level->valix.Get()})
      level->hintManager().ToggleButtonHint(hero, false, nullptr, "", engine::Vector3(0.0f));
  }
}

// Without a minigame, a switch needs a level that allows it, at most one human, no knocked-out
// computer partner and no running cutscene. The first line also makes a watcher if none is live.
bool PlayerManager::CanSwitch() {
  (void)gameInstance();
  LevelManager* level = LevelManager::exists() ? LevelManager::instance() : nullptr;
  bool can = !AreBothPlayers() && level && level->canSwitchCharacters();
  if (level) {
    auto down = [](const Character* hero) {
      const CharacterStats* s = hero ? hero->stats() : nullptr;
      // A missing hero or missing stats counts as not knocked out, so it does not block the
      // switch.
      return s && s->health <= 0;
    };
    // A knocked-out computer partner cannot be handed over.
    if (down(level->Hero(false, "the switch check")) && IsGormCPU()) can = false;
    if (down(level->Hero(true, "the switch check")) && IsValixCPU()) can = false;
  }
  // A running minigame decides alone: entering it cleared the level's switch flag, so combining
  // the two would forbid every switch a minigame allows.
  if (const LMinigame* m = LMinigame::current.Get()) return m->CanSwitch();
  return can && !Cutscene::currentCutscene.Get();
}

// Slot 0 is the fallback when neither slot has the hero, so before any hero is chosen both heroes
// resolve to slot 0 and the checks below report its controller.
Player& PlayerManager::GetPlayerByCharacter(CHARACTER character) {
  return players[1].character() == character ? players[1] : players[0];
}

bool PlayerManager::IsGormCPU() { return GetPlayerByCharacter(CHARACTER::GORM).controller() == CONTROLLER::CPU; }
bool PlayerManager::IsValixCPU() { return GetPlayerByCharacter(CHARACTER::VALIX).controller() == CONTROLLER::CPU; }
bool PlayerManager::IsGormTheOnlyPlayer() { return !IsGormCPU(); }
bool PlayerManager::IsValixTheOnlyPlayer() { return !IsValixCPU(); }
bool PlayerManager::AreBothPlayers() {
  return players[0].controller() != CONTROLLER::CPU && players[1].controller() != CONTROLLER::CPU;
}
bool PlayerManager::AreBothCPU() {
  return players[0].controller() == CONTROLLER::CPU && players[1].controller() == CONTROLLER::CPU;
}

// The order matters: once both-human and both-computer are ruled out, exactly one slot is human,
// so asking about GORM settles it. Keyboard on VALIX with the computer on GORM gives
// GORM_CPU_VALIX_PLAYER.
PlayerManager::MODE PlayerManager::mode() {
  if (AreBothPlayers()) return MODE::BOTH_PLAYER;
  if (AreBothCPU()) return MODE::BOTH_CPU;
  return IsGormTheOnlyPlayer() ? MODE::GORM_PLAYER_VALIX_CPU : MODE::GORM_CPU_VALIX_PLAYER;
}

const char* PlayerManager::ModeName(MODE m) {
  switch (m) {
    case MODE::NONE: return "NONE";
    case MODE::BOTH_PLAYER: return "BOTH_PLAYER";
    case MODE::GORM_PLAYER_VALIX_CPU: return "GORM_PLAYER_VALIX_CPU";
    case MODE::GORM_CPU_VALIX_PLAYER: return "GORM_CPU_VALIX_PLAYER";
    case MODE::BOTH_CPU: return "BOTH_CPU";
  }
  return "NONE";
}

void PlayerManager::DebugMe() { engine::Log::Info(players[0].ToString() + " \n " + players[1].ToString()); }

// mode() never returns NONE, the initial value, so without this the first Update would report the
// starting split as a change.
void PlayerManager::Start() { _lastMode = mode(); }

// Changes are polled, so one that is undone before the next Update goes unreported. With one
// human, Switch does change the mode, since the human moves to the other hero.
void PlayerManager::Update() {
  const MODE now = mode();
  if (now == _lastMode) return;
  // Stored before raising, so a handler that rebinds a slot is measured against the new mode on
  // the next Update.
  _lastMode = now;
  OnChanged.Raise(now);
}

void PlayerManager::Register(engine::TypeRegistry& reg) {
  reg.Class<PlayerManager>("PlayerManager").Base<engine::Component>();
}

}  // namespace qor
