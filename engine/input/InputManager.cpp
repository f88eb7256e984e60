/*
 * Keeps the actions, players, controllers and raw device state, and turns device input into action
 * states once per frame. BeginFrame clears the old edges, the device side then reports keys and
 * joysticks, and Update assigns new joysticks, raises connection events and lets each player
 * evaluate its maps. Players and joysticks are owned here through unique_ptr, so the raw pointers
 * handed out end with a map reload (players) or a disconnect (joysticks). The system player lives
 * apart from players_, which is why whole-group calls go through GetPlayers(true).
 */
#include "engine/input/InputManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/base/Log.h"

namespace engine {

InputManager::InputManager() : system_(std::make_unique<InputPlayer>(*this, kSystemPlayerId, "System")) {}

InputManager::~InputManager() = default;

InputManager* InputManager::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetService<InputManager>() : nullptr;
}

const InputAction* InputManager::GetAction(std::string_view name) const {
  for (const auto& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

const InputAction* InputManager::GetAction(int id) const {
  // An action's id is its position in actions_, as LoadMapsFrom numbers them, so this is a plain
  // index. The pointer is into actions_ and does not survive a reload.
  return id >= 0 && id < static_cast<int>(actions_.size()) ? &actions_[static_cast<std::size_t>(id)] : nullptr;
}

int InputManager::GetActionId(std::string_view name) const {
  const InputAction* a = GetAction(name);
  return a ? a->id : -1;
}

int InputManager::playerCount() const { return static_cast<int>(players_.size()); }

InputPlayer* InputManager::GetPlayer(int id) const {
  if (id == kSystemPlayerId) return system_.get();
  for (const auto& p : players_)
    if (p->id() == id) return p.get();
  return nullptr;
}

std::vector<InputPlayer*> InputManager::GetPlayers(bool includeSystem) const {
  std::vector<InputPlayer*> out;
  for (const auto& p : players_) out.push_back(p.get());
  if (includeSystem) out.push_back(system_.get());
  return out;
}

std::vector<InputPlayer*> InputManager::playingPlayers() const {
  std::vector<InputPlayer*> out;
  for (const auto& p : players_)
    if (p->isPlaying()) out.push_back(p.get());
  return out;
}

std::vector<Controller*> InputManager::controllers() const {
  std::vector<Controller*> out{const_cast<Controller*>(&keyboard_), const_cast<Controller*>(&mouse_)};
  for (const auto& j : joysticks_) out.push_back(j.get());
  return out;
}

std::vector<Joystick*> InputManager::joysticks() const {
  std::vector<Joystick*> out;
  for (const auto& j : joysticks_) out.push_back(j.get());
  return out;
}

Joystick* InputManager::GetJoystick(int id) const {
  for (const auto& j : joysticks_)
    if (j->id() == id) return j.get();
  return nullptr;
}

void InputManager::AssignJoystick(InputPlayer& player, Joystick& joystick, bool removeFromOthers) {
  // The receiving player is left out of the removal, so a joystick it already holds keeps its
  // place in its list.
  if (removeFromOthers)
    for (InputPlayer* p : GetPlayers(true))
      if (p != &player) p->RemoveJoystick(joystick);
  player.AddJoystick(joystick);
}

void InputManager::RemoveAllJoysticks() {
  for (InputPlayer* p : GetPlayers(true)) p->RemoveAllJoysticks();
}

void InputManager::StopAllVibrations() {
  for (InputPlayer* p : GetPlayers(true)) p->StopVibration();
}

bool InputManager::anyKeyDown() const {
  return std::any_of(device_.keysDownThisFrame().begin(), device_.keysDownThisFrame().end(),
                     [](KeyCode k) { return IsKeyboardKey(k); });
}

std::optional<KeyCode> InputManager::FirstKeyDown() const {
  for (KeyCode k : device_.keysDownThisFrame())
    if (IsKeyboardKey(k)) return k;
  return std::nullopt;
}

Joystick& InputManager::ConnectJoystick(std::string name, int vibrationMotors) {
  // Ids only count up: a pad that was 0 and reconnects becomes 1, so an old id never finds a new
  // device. The unique_ptr keeps the returned reference valid while the vector grows.
  joysticks_.push_back(std::make_unique<Joystick>(nextJoystickId_++, std::move(name), vibrationMotors));
  Joystick& j = *joysticks_.back();
  pendingAssign_.emplace_back(&j);
  pendingConnected_.push_back({j.id(), ControllerType::Joystick, j.name()});
  return j;
}

bool InputManager::DisconnectJoystick(int id) {
  auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](const auto& j) { return j->id() == id; });
  if (it == joysticks_.end()) return false;
  // The id and name are recorded before the erase, because the event is raised later, when the
  // joystick no longer exists.
  pendingDisconnected_.push_back({id, ControllerType::Joystick, (*it)->name()});
  joysticks_.erase(it);  // Refs held by players and callers now read as none
  return true;
}

void InputManager::AutoAssign(Joystick& j) {
  // A new joystick goes to the first player (by id) that has none; with every player served it stays
  // with nobody, like a third gamepad in a two-player game.
  for (const auto& p : players_)
    if (p->joystickCount() == 0) {
      AssignJoystick(*p, j, true);
      Log::Infof("Input: joystick {} \"{}\" assigned to player {}", j.id(), j.name(), p->id());
      return;
    }
}

void InputManager::BeginFrame() {
  device_.BeginFrame();
  for (const auto& j : joysticks_) j->BeginFrame();
}

void InputManager::Update() {
  // A joystick that was disconnected before this Update reads as none and is passed over.
  for (auto& r : pendingAssign_)
    if (Joystick* j = r.Get()) AutoAssign(*j);
  pendingAssign_.clear();

  // Raise after the state is settled, so handlers see the new controller list.
  auto connected = std::move(pendingConnected_);
  // The lists are moved to locals so that a handler which connects or disconnects a joystick fills
  // the members, not the list being walked; its event follows in the next Update.
  auto disconnected = std::move(pendingDisconnected_);
  pendingConnected_.clear();
  pendingDisconnected_.clear();
  for (const auto& s : disconnected) disconnected_.Raise(s);
  for (const auto& s : connected) connected_.Raise(s);

  // Evaluation comes after the events, so a joystick that a handler assigns is already read this
  // frame.
  for (const auto& p : players_) p->Evaluate();
  system_->Evaluate();

  // Later entries overwrite earlier ones, and joysticks are checked after keys: with a key and a
  // pad button in the same frame, the joystick counts as last active.
  for (KeyCode k : device_.keysDownThisFrame()) {
    lastActiveType_ = IsKeyboardKey(k) ? ControllerType::Keyboard : ControllerType::Mouse;
    lastActive_ = IsKeyboardKey(k) ? &keyboard_ : &mouse_;
  }
  for (const auto& j : joysticks_)
    if (j->anyButtonDown() || j->AxisPassedThisFrame(kButtonThreshold)) {
      lastActiveType_ = ControllerType::Joystick;
      lastActive_ = j.get();
    }
}

void InputManager::ClearPlayers() {
  players_.clear();
  system_ = std::make_unique<InputPlayer>(*this, kSystemPlayerId, "System");
}

}  // namespace engine
