/*
 * Drives the front-end menu: button handlers swap windows, fade into the character selection or
 * another scene, and open web pages. Start sets up cursor, time scale, key maps and inputs, and
 * publishes the instance that OnDestroy withdraws. A level start goes from hClickOnNewGame or
 * LoadScene through StartLoad into the LoadLevel routine, which fades out and then either hands
 * the level name to CharacterSelector or loads the scene itself. hBackFromCharacterSelector undoes
 * what LoadLevel changed, with _fromNewGame telling it whether to reopen the main window.
 */
#include "game/ui/MainMenu.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Main.h"
#include "game/core/QorCONSTS.h"
#include "game/services/GameConfig.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/Localization.h"
#include "game/services/Options.h"
#include "game/tools/Cheats.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/GUILevelSelectionContainer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/NotShippedNotice.h"
#include "game/ui/VelbricText.h"

namespace qor {

// setlocale acts on the whole process, not just the menu. Only the numeric category changes; under
// a German locale, for instance, printf would otherwise write 1.5 as 1,5.
void MainMenu::Awake() {
  // Numbers print with a decimal point whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

void MainMenu::Start() {
  _instance = this;
  engine::Screen::SetCursorVisible(false);
  // The time scale is global, so a value left by an earlier scene is replaced here.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  KeyboardRemap::instance().Apply(0, false);
  KeyboardRemap::instance().Apply(1, false);
  GUIManager::EnableMenuInputs();
  Options& options = Options::instance();
  options.SyncInvertY();
  engine::Log::Info("Difficulty level: " + options.difficultyLevel.valueString());
  // hClickOnNewGame clears firstPlay and saves, so the Continue buttons are no longer hidden here
  // after a game has been started.
  if (GameConfig::instance().firstPlay) {
    if (engine::Object* c = continueButton.Get()) c->SetActive(false);
    if (engine::Object* c = continueButtonMobile.Get()) c->SetActive(false);
  }
  // Enables the inputs a second time, one second in, so a DisableMenuInputs call made in between,
  // such as one from another menu's OnDestroy, is followed by a fresh enable.
  Invoke(
      "DelayEnableInput", [] { GUIManager::EnableMenuInputs(); }, 1.0f, engine::LifeToken(this));
  options.SyncMusicVolume();
  options.SyncSfxVolume();
  // A main window whose own object is inactive is left closed.
  if (GUIContainer* w = mainWindow.Get(); w && w->gameObject()->activeSelf()) w->Open();
}

void MainMenu::OnDestroy() {
  if (GUIManager::exists()) GUIManager::DisableMenuInputs();
  // Withdraws the instance only if it is still this one; a newer menu that has already run Start
  // keeps its place.
  if (_instance.Get() == this) _instance = {};
}

// Null when menu is unset or has no parent, so callers test the result before use.
engine::Object* MainMenu::menuRoot() const {
  engine::Object* m = menu.Get();
  engine::Transform* parent = m ? m->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void MainMenu::ShowLogo(bool on) {
  if (engine::Object* l = logo.Get()) l->SetActive(on);
}

// Closes before opening, and either window may be null: a missing one is skipped and the other
// still changes.
void MainMenu::Swap(GUIContainer* close, GUIContainer* open) {
  if (close) close->Close(true);
  if (open) open->Open();
}

// Without a quad or material this does nothing, and LoadLevel still counts its time down to the
// load.
void MainMenu::SetFade(float v) {
  if (engine::Renderer* q = screenQuad.Get())
    if (engine::Material* m = q->material()) m->SetFloat("_FadeOut", v);
}

// The level is looked up and checked before anything is saved, so a new game that cannot start
// leaves firstPlay and _fromNewGame as they were.
void MainMenu::hClickOnNewGame() {
  if (GUIContainer* w = mainWindow.Get()) w->Close(true);
  ShowLogo(false);
  GameConfig& config = GameConfig::instance();
  const GameConfig::Level* level = config.GetLevelByID("LVL_TUTORIAL");
  if (!level || !NotShippedNotice::Check(level->sceneName, "New game")) {
    // Nothing to start: stay in the menu rather than fade into nothing.
    ShowLogo(true);
    if (GUIContainer* w = mainWindow.Get()) w->Open();
    return;
  }
  const std::string scene = level->sceneName;
  // In Italian, with the inscription present, the load waits for its OnEnd. The lambda runs after
  // this method has returned, so it holds its own copy of the scene name.
  if (VelbricText* v = velbric.Get(); v && Localization::instance().currentLangID() == "ita") {
    v->gameObject()->SetActive(true);
    v->OnEnd.Subscribe([this, scene] { StartLoad(scene, true); }, engine::LifeToken(this));
  } else {
    StartLoad(scene, true);
  }
  config.firstPlay = false;
  config.Save();
  _fromNewGame = true;
}

// Clearing _fromNewGame makes the way back from the character selection leave the level list as it
// stands.
void MainMenu::hClickOnContinue() {
  Swap(mainWindow.Get(), levelSelectionWindow.Get());
  ShowLogo(false);
  _fromNewGame = false;
}

void MainMenu::hBackFromLevelSelection() {
  Swap(levelSelectionWindow.Get(), mainWindow.Get());
  ShowLogo(true);
}

// Leaves _fromNewGame alone, so the value set by the last New Game or Continue decides where the
// player returns.
void MainMenu::LoadScene(const std::string& sceneName) { StartLoad(sceneName, true); }

void MainMenu::Update() {
  if (Cheats::OnUnlockAll()) {
    GameConfig::instance().UnlockAllLevels();
    engine::Log::Info("Cheat: every level unlocked");
  }
}

void MainMenu::StartLoad(const std::string& levelName, bool goToPlayerSelector) {
  StartRoutine(LoadLevel(levelName, goToPlayerSelector));
}

// levelName is taken by value because the routine outlives the call: a reference to the caller's
// string could dangle after the first co_await.
engine::Routine MainMenu::LoadLevel(std::string levelName, bool goToPlayerSelector) {
  float time = 0.0f;
  if (engine::Object* m = menu.Get()) m->SetActive(false);
  engine::Object* selector = characterSelector.Get();
  if (goToPlayerSelector) {
    ShowLogo(false);
    if (selector) selector->SetActive(true);
  }
  // Adds up frame times and uses the sum directly as the fade value. At 0.25 s a frame it sets
  // 0.25, 0.5, 0.75 and 1.0, then leaves the loop after the fourth frame ends.
  while (time < 1.0f) {
    time += engine::Time::deltaTime();
    SetFade(time);
    co_await engine::WaitForEndOfFrame{};
  }
  // The name is handed over only once the fade is done, though the selector has been active since
  // before it. The other branch serves both a missing selector and calls that never asked for one.
  if (goToPlayerSelector && selector) {
    CharacterSelector::nextLevelName = levelName;
    if (engine::Object* root = menuRoot()) root->SetActive(false);
  } else {
    // No character selection in this menu: the level starts with the slots it has.
    Main::LoadLevel(levelName);
  }
}

// Stops the routines first: a fade still running would otherwise go on to darken the quad and hide
// the root again. Both root and menu are reactivated, because LoadLevel turns off the menu at its
// start and the root at its end.
void MainMenu::hBackFromCharacterSelector() {
  StopAllRoutines();
  SetFade(0.0f);
  if (engine::Object* root = menuRoot()) root->SetActive(true);
  if (engine::Object* s = characterSelector.Get()) s->SetActive(false);
  if (engine::Object* m = menu.Get()) m->SetActive(true);
  // After Continue neither the logo nor a window is touched, since the level list was never closed
  // and is shown without the logo.
  if (_fromNewGame) {
    ShowLogo(true);
    if (GUIContainer* w = mainWindow.Get()) w->Open();
  }
}

void MainMenu::hClickOnOptions() {
  ShowLogo(false);
  Swap(mainWindow.Get(), optionsWindow.Get());
}
void MainMenu::hBackFromOptions() {
  ShowLogo(true);
  Swap(optionsWindow.Get(), mainWindow.Get());
}
// Video and audio are reached from the options window, which already hid the logo, so these four
// handlers leave it alone.
void MainMenu::hClickOnVideoOptions() { Swap(optionsWindow.Get(), videoWindow.Get()); }
void MainMenu::hBackFromVideoOptions() { Swap(videoWindow.Get(), optionsWindow.Get()); }
void MainMenu::hClickOnAudioOptions() { Swap(optionsWindow.Get(), audioWindow.Get()); }
void MainMenu::hBackFromAudioOptions() { Swap(audioWindow.Get(), optionsWindow.Get()); }
void MainMenu::hClickOnLeaderboards() {
  ShowLogo(false);
  Swap(mainWindow.Get(), leaderboardWindow.Get());
}
void MainMenu::hBackFromLeaderboard() {
  ShowLogo(true);
  Swap(leaderboardWindow.Get(), mainWindow.Get());
}
void MainMenu::hClickOnWiki() {
  ShowLogo(false);
  Swap(mainWindow.Get(), wikiWindow.Get());
}
void MainMenu::hBackFromWiki() {
  ShowLogo(true);
  Swap(wikiWindow.Get(), mainWindow.Get());
}
// The logo stays up behind the quit window, so hBackFromQuit has nothing to restore.
void MainMenu::hClickOnQuit() { Swap(mainWindow.Get(), quitWindow.Get()); }
void MainMenu::hQuitDo() {
  if (GUIContainer* w = quitWindow.Get()) w->Close(true);
  engine::Application::Quit();
}
void MainMenu::hBackFromQuit() { Swap(quitWindow.Get(), mainWindow.Get()); }

// Hides the whole menu root instead of swapping windows; the main window is not closed, so coming
// back only needs the root active again.
void MainMenu::hClickOnKeyboardRemap() {
  if (engine::Object* root = menuRoot()) root->SetActive(false);
  if (engine::Object* s = keyboardRemapScreen.Get()) s->SetActive(true);
}
void MainMenu::hBackFromKayboardRemap() {
  if (engine::Object* root = menuRoot()) root->SetActive(true);
  if (engine::Object* s = keyboardRemapScreen.Get()) s->SetActive(false);
}

// Fading into a scene that is not there would leave the player on a screen with no menu.
bool MainMenu::Shipped(const std::string& sceneName) { return NotShippedNotice::Check(sceneName, "Menu"); }

// The check runs once, so sceneName must be set before Start; changing it later neither hides nor
// restores the button.
void GUIShippedSceneButton::Start() {
  if (engine::SceneManager::SceneExists(sceneName)) return;
  engine::Log::Warning("Menu: the scene '" + sceneName + "' is not in this build; its button is hidden");
  gameObject()->SetActive(false);
}

// Passing false skips the character selection: the screen fades and LoadLevel loads the scene
// directly. The jukebox does the same.
void MainMenu::LoadColors() {
  if (Shipped("MENU_SKINCOLORSELECTOR")) StartLoad("MENU_SKINCOLORSELECTOR", false);
}
void MainMenu::hClickOnJukebox() {
  if (Shipped("JUKEBOX")) StartLoad("JUKEBOX", false);
}
// Loads at once, without the fade.
void MainMenu::hClickOnCredits() {
  if (Shipped("CREDITS")) Main::LoadLevel("CREDITS");
}
void MainMenu::SyncInvertY() { Options::instance().SyncInvertY(); }

namespace {

// A browser needs a desktop: not in headless runs, nor on an offscreen or dummy video driver.
bool HasDesktop() {
  const engine::Engine* eng = engine::Engine::Current();
  if (!eng || eng->config().headless) return false;
  // getenv returns null for an unset variable, so driver is tested before a string_view is built
  // from it.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return false;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display. DISPLAY=":0" alone is enough, unless
  // the driver check above has already refused.
  return (x && *x) || (w && *w);
}

}  // namespace

bool MainMenu::OpenWebPage(const std::string& url) {
  // Only a fixed secure page of ours: the address comes from content, never from the user.
  const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
    // Accepts printable ASCII from 0x21 to 0x7e, minus the listed characters. The unsigned cast
    // gives bytes from 0x80 up the same value on every platform, so spaces, control characters and
    // UTF-8 text are refused.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
  });
  if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !plain || !engine::Application::IsOpenableURL(url)) {
    engine::Log::Error("Menu: the web page '" + url + "' is not an https address; nothing is opened");
    return false;
  }
  if (!HasDesktop()) {
    engine::Log::Info("Menu: web page " + url + " (not opened without a display)");
    return false;
  }
  engine::Log::Info("Menu: opening web page " + url);
  return engine::Application::OpenURL(url);
}

void MainMenu::hClickOnKickstarter() { OpenWebPage(kickstarterURL); }
void MainMenu::hClickOnMirovell2Ads() { OpenWebPage(sequelURL); }

void MainMenu::Register(engine::TypeRegistry& reg) {
  // Registers the two components the menu works with as well, so a caller needs only this one call
  // for them.
  CharacterSelector::Register(reg);
  GUILevelSelectionContainer::Register(reg);
  reg.Class<GUIShippedSceneButton>("GUIShippedSceneButton")
      .Base<engine::Component>()
      .Field("sceneName", &GUIShippedSceneButton::sceneName);
  // The quoted names are separate from the C++ identifiers: renaming a member does not change the
  // name it is registered under.
  reg.Class<MainMenu>("MainMenu")
      .Base<engine::Component>()
      .Field("screenQuad", &MainMenu::screenQuad)
      .Field("menu", &MainMenu::menu)
      .Field("mainWindow", &MainMenu::mainWindow)
      .Field("levelSelectionWindow", &MainMenu::levelSelectionWindow)
      .Field("optionsWindow", &MainMenu::optionsWindow)
      .Field("quitWindow", &MainMenu::quitWindow)
      .Field("leaderboardWindow", &MainMenu::leaderboardWindow)
      .Field("wikiWindow", &MainMenu::wikiWindow)
      .Field("videoWindow", &MainMenu::videoWindow)
      .Field("audioWindow", &MainMenu::audioWindow)
      .Field("characterSelector", &MainMenu::characterSelector)
      .Field("keyboardRemapScreen", &MainMenu::keyboardRemapScreen)
      .Field("logo", &MainMenu::logo)
      .Field("continueButton", &MainMenu::continueButton)
      .Field("continueButtonMobile", &MainMenu::continueButtonMobile)
      .Field("velbric", &MainMenu::velbric)
      .Field("kickstarterURL", &MainMenu::kickstarterURL)
      .Field("sequelURL", &MainMenu::sequelURL)
      .Method("hClickOnKickstarter", &MainMenu::hClickOnKickstarter)
      .Method("hClickOnMirovell2Ads", &MainMenu::hClickOnMirovell2Ads)
      .Method("hClickOnNewGame", &MainMenu::hClickOnNewGame)
      .Method("hClickOnContinue", &MainMenu::hClickOnContinue)
      .Method("hBackFromLevelSelection", &MainMenu::hBackFromLevelSelection)
      .Method("hBackFromCharacterSelector", &MainMenu::hBackFromCharacterSelector)
      .Method("hClickOnOptions", &MainMenu::hClickOnOptions)
      .Method("hBackFromOptions", &MainMenu::hBackFromOptions)
      .Method("hClickOnVideoOptions", &MainMenu::hClickOnVideoOptions)
      .Method("hBackFromVideoOptions", &MainMenu::hBackFromVideoOptions)
      .Method("hClickOnAudioOptions", &MainMenu::hClickOnAudioOptions)
      .Method("hBackFromAudioOptions", &MainMenu::hBackFromAudioOptions)
      .Method("hClickOnLeaderboards", &MainMenu::hClickOnLeaderboards)
      .Method("hBackFromLeaderboard", &MainMenu::hBackFromLeaderboard)
      .Method("hClickOnWiki", &MainMenu::hClickOnWiki)
      .Method("hBackFromWiki", &MainMenu::hBackFromWiki)
      .Method("hClickOnQuit", &MainMenu::hClickOnQuit)
      .Method("hQuitDo", &MainMenu::hQuitDo)
      .Method("hBackFromQuit", &MainMenu::hBackFromQuit)
      .Method("hClickOnKeyboardRemap", &MainMenu::hClickOnKeyboardRemap)
      .Method("hBackFromKayboardRemap", &MainMenu::hBackFromKayboardRemap)
      .Method("LoadColors", &MainMenu::LoadColors)
      .Method("hClickOnJukebox", &MainMenu::hClickOnJukebox)
      .Method("hClickOnCredits", &MainMenu::hClickOnCredits)
      .Method("SyncInvertY", &MainMenu::SyncInvertY);
}

}  // namespace qor
