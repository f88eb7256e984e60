#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Renderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class GUIContainer;
class VelbricText;

/// The main menu of the scene "MENU": switches between its windows and fades into the character
/// selection or another front-end scene.
class MainMenu : public engine::Component {
 public:
  /// The running main menu, set at start.
  [[nodiscard]] static MainMenu* instance() { return _instance.Get(); }

  /// Full-screen quad whose material's "_FadeOut" goes from 0 (clear) to 1 (faded).
  engine::Ref<engine::Renderer> screenQuad;
  /// Holds the windows; its parent is the menu root.
  engine::Ref<engine::Object> menu;
  engine::Ref<GUIContainer> mainWindow, levelSelectionWindow, optionsWindow, quitWindow, leaderboardWindow, wikiWindow,
      videoWindow, audioWindow;
  /// The character selection, inactive until a level is chosen. Without one the level loads at once.
  engine::Ref<engine::Object> characterSelector;
  engine::Ref<engine::Object> keyboardRemapScreen;
  engine::Ref<engine::Object> logo;
  engine::Ref<engine::Object> continueButton, continueButtonMobile;
  /// The inscription shown before a new game in Italian, inactive until then (optional).
  engine::Ref<VelbricText> velbric;

  /// Reached the character selection through New Game (not Continue).
  [[nodiscard]] bool fromNewGame() const { return _fromNewGame; }

  void hClickOnNewGame();
  void hClickOnContinue();
  void hBackFromLevelSelection();
  /// Fades into the character selection, which then loads `sceneName`.
  void LoadScene(const std::string& sceneName);
  /// Back from the character selection: the main window after New Game, the level list after Continue.
  void hBackFromCharacterSelector();
  void hClickOnOptions();
  void hBackFromOptions();
  void hClickOnVideoOptions();
  void hBackFromVideoOptions();
  void hClickOnAudioOptions();
  void hBackFromAudioOptions();
  void hClickOnLeaderboards();
  void hBackFromLeaderboard();
  void hClickOnWiki();
  void hBackFromWiki();
  void hClickOnQuit();
  void hQuitDo();
  void hBackFromQuit();
  void hClickOnKeyboardRemap();
  void hBackFromKayboardRemap();
  void LoadColors();
  void hClickOnJukebox();
  void hClickOnCredits();
  void SyncInvertY();
  /// The web pages of the two link buttons (content data); only https addresses are opened.
  std::string kickstarterURL, sequelURL;
  /// Open the campaign page and the sequel's page in the desktop's browser (headless runs log only).
  void hClickOnKickstarter();
  void hClickOnMirovell2Ads();
  /// Opens `url` in the browser when it is an https address and a display is in use; logs either way.
  static bool OpenWebPage(const std::string& url);
  /// Whether `sceneName` ships with the game (logged when not): buttons into it do nothing otherwise.
  [[nodiscard]] static bool Shipped(const std::string& sceneName);

  void Awake() override;
  void Start() override;
  /// Polls the developers' unlock-all chord.
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void StartLoad(const std::string& levelName, bool goToPlayerSelector);
  engine::Routine LoadLevel(std::string levelName, bool goToPlayerSelector);
  void SetFade(float v);
  void ShowLogo(bool on);
  [[nodiscard]] engine::Object* menuRoot() const;
  static void Swap(GUIContainer* close, GUIContainer* open);

  static inline engine::Ref<MainMenu> _instance;
  bool _fromNewGame = false;
};

/// Hides its button when the scene the button leads into is not shipped.
class GUIShippedSceneButton : public engine::Component {
 public:
  std::string sceneName;
  void Start() override;
};

}  // namespace qor
