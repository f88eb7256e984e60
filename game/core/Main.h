#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class User;

/// The application root: lives for the whole run, makes the local user at the first key press, keeps
/// it ticking, and loads scenes directly or through "LOADING".
class Main : public engine::Component {
 public:
  using GENERIC_EVENT = engine::Event<>;
  GENERIC_EVENT OnGamePadDisconnection;
  GENERIC_EVENT OnGamePadConnection;
  /// Materials that draw button icons (resource paths); at creation they all show `MobileInputTexture`.
  std::vector<std::string> InputMaterials;
  std::string MobileInputTexture;
  /// Scene data kept for the other icon sets; not used.
  std::string InputTexture, CabInputTexture;

  /// The registered root, or none (never searched for or made).
  [[nodiscard]] static Main* instance() { return _instance.Get(); }
  [[nodiscard]] User* currentUser() const { return _currentUser.get(); }

  static void LoadLevel(const std::string& levelName);
  void LoadLevelWithLoading(const std::string& levelName);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  ~Main() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void SetInputTextures() const;
  static inline engine::Ref<Main> _instance;
  std::unique_ptr<User> _currentUser;
};

/// Shows the bootstrap scene's texts in the language a first run would pick (the device's), before
/// any saved settings are read: those load only at the first key press.
class BootLanguage : public engine::Component {
 public:
  void Awake() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
