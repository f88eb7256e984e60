#pragma once
#include <memory>

#include "engine/base/Event.h"
#include "game/services/SaveManager.h"

namespace qor {

/// Base of the platform user back-ends.
class UserImplementation {
 public:
  virtual ~UserImplementation() = default;
  engine::Event<> OnReady;
  virtual void Initialize() {}
  virtual void Update() {}
  virtual void Destroy() {}
  void FireOnReady() { OnReady.Raise(); }
};

/// The desktop back-end: ready at once.
class UserImplementation_PC : public UserImplementation {
 public:
  void Initialize() override { FireOnReady(); }
};

/// The local user: owns the back-end and, once it is ready, the save store with the four keys loaded.
class User {
 public:
  User();
  engine::Event<User&> OnReady;
  [[nodiscard]] SaveManager* saveManager() const { return _saveManager.get(); }
  [[nodiscard]] UserImplementation& implementation() const { return *_userImplementation; }
  [[nodiscard]] bool isReady() const { return _saveManager && _saveManager->isReady; }

  void Initialize();
  void Update() { _userImplementation->Update(); }
  void Destroy();

  /// The keys loaded at start, in order.
  static const std::vector<std::string>& Keys();

  /// The user settings are read through before the application root made one (a level started on its
  /// own): made and initialised on demand. The root adopts it at its first key press.
  static User& OnDemand();
  /// Hands the on-demand user over (nullptr when none was made).
  static std::unique_ptr<User> TakeOnDemand();

 private:
  std::unique_ptr<SaveManager> _saveManager;
  std::unique_ptr<UserImplementation> _userImplementation;
};

}  // namespace qor
