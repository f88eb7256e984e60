/*
 * Brings the local user up as a chain of events: back-end ready, save store made and initialised,
 * keys loaded, user ready. With the desktop back-end the whole chain runs inside Initialize.
 */
#include "game/services/User.h"

namespace qor {

namespace {
std::unique_ptr<User>& OnDemandSlot() {
  static std::unique_ptr<User> user;
  return user;
}
}  // namespace

User::User() : _userImplementation(std::make_unique<UserImplementation_PC>()) {}

const std::vector<std::string>& User::Keys() {
  static const std::vector<std::string> keys{"CHARACTERS_SKINS", "OPTIONS", "GAMECONFIG", "KEYBOARDREMAP"};
  return keys;
}

void User::Initialize() {
  // Each link is subscribed before the step that raises it, because these events can fire during
  // the call and would otherwise be missed.
  _userImplementation->OnReady.Subscribe([this] {
    _saveManager = std::make_unique<SaveManager>();
    _saveManager->OnReady.Subscribe([this] { OnReady.Raise(*this); });
    _saveManager->OnInitialized.Subscribe([this] { _saveManager->LoadAll(Keys()); });
    _saveManager->Initialize();
  });
  _userImplementation->Initialize();
}

void User::Destroy() {
  if (_saveManager) _saveManager->Destroy();
  _userImplementation->Destroy();
}

User& User::OnDemand() {
  auto& slot = OnDemandSlot();
  if (!slot) {
    // The slot is filled before Initialize, so a handler that asks for the on-demand user
    // meanwhile gets this one.
    slot = std::make_unique<User>();
    slot->Initialize();
  }
  return *slot;
}

// Moving out empties the slot; a later OnDemand call would make a new user.
std::unique_ptr<User> User::TakeOnDemand() { return std::move(OnDemandSlot()); }

}  // namespace qor
