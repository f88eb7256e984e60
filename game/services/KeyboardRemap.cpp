/*
 * Lets each player's chosen keys override the bindings in the engine's keyboard maps and can put
 * the shipped ones back. Saved key codes are checked once on load, then Apply picks the player's
 * map and passes each of the ten keys to BindKey. BindKey remembers the binding it finds the first
 * time, fills in the key's action, type and direction, and replaces the binding only if the player
 * chose a key. GetCurrentKeyName relies on those filled-in fields, so Apply has to run for a
 * player before names are asked for.
 */
#include "game/services/KeyboardRemap.h"

#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/TypeRegistry.h"

namespace qor {

// Compares raw codes, so -1 matches a key that the player has not chosen.
bool KeyboardRemapPlayer::ContainsKey(int code) const {
  for (const KeyboardRemapKey* k :
       {&moveRight, &moveLeft, &moveUp, &moveDown, &attack0, &attack1, &block, &grab, &run, &switchPlayer})
    if (k->keyCodeInt == code) return true;
  return false;
}

KeyboardRemap& KeyboardRemap::instance() {
  if (!_instance) {
    _instance = UserSaveObject::Get<KeyboardRemap>(FILE_NAME);
    _instance->SanitizeKeys();
  }
  return *_instance;
}

void KeyboardRemap::Empty() { _instance.reset(); }

// Changes only the loaded object; the saved document keeps the old code until the next Save. An
// unassigned key (-1) is skipped so that it causes no log line.
void KeyboardRemap::SanitizeKeys() {
  for (KeyboardRemapPlayer* p : {&player1, &player2}) {
    for (KeyboardRemapKey* k : {&p->moveRight, &p->moveLeft, &p->moveUp, &p->moveDown, &p->attack0, &p->attack1,
                                &p->block, &p->grab, &p->run, &p->switchPlayer}) {
      if (k->keyCodeInt == -1) continue;
      // The code is checked as a plain number first, because only a known code may be cast to
      // KeyCode for the second test.
      if (!engine::IsKeyCode(k->keyCodeInt) || !engine::IsKeyboardKey(static_cast<engine::KeyCode>(k->keyCodeInt))) {
        engine::Log::Errorf("Saved key code {} is not a keyboard key; the shipped key stays", k->keyCodeInt);
        k->keyCodeInt = -1;
      }
    }
  }
}

// Player 0 uses the "Default" map and player1's keys; any other id uses "Alternative" and
// player2's keys. A missing input manager, input player or map ends the call before any key is
// touched.
void KeyboardRemap::Apply(int playerID, bool reset) {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return;
  engine::InputPlayer* player = input->GetPlayer(playerID);
  if (!player) {
    engine::Log::Errorf("Keyboard remap: no input player {}", playerID);
    return;
  }
  engine::ControllerMap* map = player->GetKeyboardMap("BeatEmUp", playerID == 0 ? "Default" : "Alternative");
  if (!map) {
    engine::Log::Errorf("Keyboard remap: player {} has no BeatEmUp keyboard map", playerID);
    return;
  }
  KeyboardRemapPlayer& keys = PlayerKeys(playerID);
  // BindKey reads these two members instead of taking them as parameters, so they must be set
  // before the first call below.
  _currentBindBatch_PlayerID = playerID;
  _currentBindBatch_Reset = reset;
  using engine::ElementType;
  using engine::Pole;
  BindKey(*map, ElementType::Button, "Attack0", keys.attack0, Pole::Positive);
  BindKey(*map, ElementType::Button, "Attack1", keys.attack1, Pole::Positive);
  BindKey(*map, ElementType::Button, "Block", keys.block, Pole::Positive);
  BindKey(*map, ElementType::Button, "Grab", keys.grab, Pole::Positive);
  BindKey(*map, ElementType::Button, "Run", keys.run, Pole::Positive);
  BindKey(*map, ElementType::Button, "Switch", keys.switchPlayer, Pole::Positive);
  // Each axis is bound twice, once per direction: right and up are the positive side, left and
  // down the negative. The direction is also part of the name under which the original binding is
  // remembered, so the two halves do not overwrite each other.
  BindKey(*map, ElementType::Axis, "AxisX", keys.moveRight, Pole::Positive);
  BindKey(*map, ElementType::Axis, "AxisX", keys.moveLeft, Pole::Negative);
  BindKey(*map, ElementType::Axis, "AxisY", keys.moveUp, Pole::Positive);
  BindKey(*map, ElementType::Axis, "AxisY", keys.moveDown, Pole::Negative);
}

void KeyboardRemap::BindKey(engine::ControllerMap& map, engine::ElementType type, const std::string& action,
                            KeyboardRemapKey& key, engine::Pole direction) {
  // The name combines player, action and direction, so player 0's Attack0 gets a key starting with
  // "0_Attack0_" and player 1's one starting with "1_Attack0_".
  const std::string name =
      std::to_string(_currentBindBatch_PlayerID) + "_" + action + "_" + engine::PoleName(direction);
  engine::InputManager* input = engine::InputManager::Current();
  const int actionId = input ? input->GetActionId(action) : -1;
  const auto bindings = map.ElementMapsWithAction(actionId);
  if (actionId < 0 || bindings.empty()) {
    engine::Log::Error("CANT FIND " + action);
    return;
  }
  // If several bindings share the direction, the last one is taken.
  const engine::ActionElementMap* chosen = nullptr;
  for (const auto& b : bindings)
    if (b.axisContribution == direction) chosen = &b;
  if (!chosen) {
    // Without a binding in this direction, replacing another one would flip what it does.
    engine::Log::Error("CANT FIND " + action + " " + engine::PoleName(direction));
    return;
  }
  // try_emplace keeps an entry that is already there. Later calls, which may find the player's own
  // key in the map, therefore do not overwrite the binding remembered first.
  _originalMapping.try_emplace(name, *chosen);
  key.action = action;
  key.type = type;
  key.axis = direction;
  key.boundElementMap = *chosen;
  // A key left at -1 stops here: its fields now describe the map's own binding, and the map stays
  // unchanged, also during a reset.
  if (!key.isUserAssigned()) return;

  const auto remembered = _originalMapping.find(name);
  const bool restore = _currentBindBatch_Reset && remembered != _originalMapping.end();
  // On a reset the remembered code wins over the chosen one. If the map first held code 10 and the
  // player chose 20, a reset binds 10 again and the last line stores 10 in the key.
  const int code = restore ? static_cast<int>(remembered->second.keyCode) : key.keyCodeInt;
  if (!engine::IsKeyCode(code)) {
    engine::Log::Errorf("Keyboard remap: {} is not a key code; {} keeps its key", code, name);
    return;
  }
  engine::ElementAssignment a;
  a.type = engine::ControllerType::Keyboard;
  a.elementType = type;
  a.axisRange = engine::AxisRange::Full;
  a.keyboardKey = static_cast<engine::KeyCode>(code);
  a.modifiers = engine::ModifierKeys::None;
  a.actionId = actionId;
  a.axisContribution = direction;
  a.invert = false;
  // The id of the existing binding makes this a replacement of that entry rather than an
  // additional one.
  a.elementMapId = chosen->id;
  if (!map.ReplaceElementMap(a)) engine::Log::Errorf("Keyboard remap: {} could not be bound", name);
  else if (const auto* now = map.FindElementMap(chosen->id)) key.boundElementMap = *now;
  if (restore) key.keyCodeInt = code;
}

// Apply must come before Save, because BindKey writes the restored codes into the keys that are
// saved. Those keys then hold the shipped code and not -1, so they still count as user assigned.
void KeyboardRemap::ResetAll() {
  Apply(0, true);
  Apply(1, true);
  Save();
}

// Looks at the other player's chosen codes only; keys that come from the map's own bindings are
// not compared.
bool KeyboardRemap::CheckConflicts(int key, int playerID) const {
  return (playerID == 0 ? player2 : player1).ContainsKey(key);
}

// A binding must match both element type and direction, since the two directions of an axis share
// one action. If none matches, the action's first binding supplies the name, and without any
// binding the result is empty.
std::string KeyboardRemap::GetCurrentKeyName(int playerID, const KeyboardRemapKey& key) const {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return {};
  engine::InputPlayer* player = input->GetPlayer(playerID);
  if (!player) return {};
  engine::ControllerMap* map = player->GetKeyboardMap("BeatEmUp", playerID == 0 ? "Default" : "Alternative");
  if (!map) return {};
  const auto bindings = map->ElementMapsWithAction(input->GetActionId(key.action));
  for (const auto& b : bindings)
    if (b.elementType == key.type && b.axisContribution == key.axis) return b.elementName();
  return bindings.empty() ? std::string() : bindings.front().elementName();
}

void KeyboardRemap::Register(engine::TypeRegistry& reg) {
  // Only the code is registered; the key's other fields are filled again by BindKey.
  reg.Class<KeyboardRemapKey>("KeyboardRemapKey").Field("keyCodeInt", &KeyboardRemapKey::keyCodeInt, {.xmlText = true});
  reg.Class<KeyboardRemapPlayer>("KeyboardRemapPlayer")
      .Field("moveRight", &KeyboardRemapPlayer::moveRight, {.xmlName = "MoveRight"})
      .Field("moveLeft", &KeyboardRemapPlayer::moveLeft, {.xmlName = "MoveLeft"})
      .Field("moveUp", &KeyboardRemapPlayer::moveUp, {.xmlName = "MoveUp"})
      .Field("moveDown", &KeyboardRemapPlayer::moveDown, {.xmlName = "MoveDown"})
      .Field("attack0", &KeyboardRemapPlayer::attack0, {.xmlName = "Attack0"})
      .Field("attack1", &KeyboardRemapPlayer::attack1, {.xmlName = "Attack1"})
      .Field("block", &KeyboardRemapPlayer::block, {.xmlName = "Block"})
      .Field("grab", &KeyboardRemapPlayer::grab, {.xmlName = "Grab"})
      .Field("run", &KeyboardRemapPlayer::run, {.xmlName = "Run"})
      .Field("switchPlayer", &KeyboardRemapPlayer::switchPlayer, {.xmlName = "Switch"});
  reg.Class<KeyboardRemap>("KeyboardRemap")
      .Base<UserSaveObject>()
      .Field("player1", &KeyboardRemap::player1, {.xmlName = "Player1"})
      .Field("player2", &KeyboardRemap::player2, {.xmlName = "Player2"});
}

}  // namespace qor
