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

  /// How long a scene's load error stays on screen before the game goes on (unscaled seconds).
  static constexpr float kLoadErrorSeconds = 4.0f;
  /// Name of the object that shows a scene's load error while it is on screen.
  static constexpr const char* kLoadErrorScreenName = "SceneLoadError";

 private:
  void SetInputTextures() const;
  // A level or the menu that fails to load would leave the player on a blank screen: the error is
  // shown in the player's language, then the game goes back to the menu (or quits when the menu
  // itself is what failed).
  void OnSceneLoadFailed(const std::string& scene);
  void UpdateLoadError();

  static inline engine::Ref<Main> _instance;
  std::unique_ptr<User> _currentUser;
  engine::Connection _loadFailed;
  engine::Ref<engine::Object> _loadErrorScreen;
  double _loadErrorUntil = 0;
  bool _loadErrorQuits = false;
};

/// Shows the bootstrap scene's texts in the language a first run would pick (the device's), before
/// any saved settings are read: those load only at the first key press.
class BootLanguage : public engine::Component {
 public:
  void Awake() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
