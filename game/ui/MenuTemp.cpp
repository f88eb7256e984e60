/*
 * Runs a smaller development menu that fades into a chosen level, with options and quit windows
 * beside it. Load checks the scene, sets _loading and starts the LoadLevel routine, which ends in
 * the character selection or in Main::LoadLevel. hBackFromCharacterSelector stops that routine,
 * clears _loading and brings the menu back.
 */
#include "game/ui/MenuTemp.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Main.h"
#include "game/core/QorCONSTS.h"
#include "game/services/Options.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NotShippedNotice.h"

namespace qor {

namespace {

// Either window may be null; the missing one is skipped.
void Swap(GUIContainer* close, GUIContainer* open) {
  if (close) close->Close(true);
  if (open) open->Open();
}

}  // namespace

void MenuTemp::Start() {
  engine::Screen::SetCursorVisible(false);
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  GUIManager::EnableMenuInputs();
  engine::Log::Info("Difficulty level: " + Options::instance().difficultyLevel.valueString());
  // Opens the main window only if its own object is active.
  if (GUIContainer* w = mainWindow.Get(); w && w->gameObject()->activeSelf()) w->Open();
}

void MenuTemp::OnDestroy() {
  // The manager may already be gone at teardown, so its presence is tested first.
  if (GUIManager::exists()) GUIManager::DisableMenuInputs();
}

// Null when menu is unset or sits at the top of the scene.
engine::Object* MenuTemp::menuRoot() const {
  engine::Object* m = menu.Get();
  engine::Transform* parent = m ? m->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void MenuTemp::Load(const std::string& levelName, bool goToPlayerSelector) {
  // A second press while fading would start a second load.
  if (_loading || !NotShippedNotice::Check(levelName, "Development menu")) return;
  // Set only after the scene check has passed, so a refused choice leaves the menu ready for
  // another. hBackFromCharacterSelector clears it again.
  _loading = true;
  engine::Log::Info("Development menu: loading " + levelName);
  StartRoutine(LoadLevel(levelName, goToPlayerSelector));
}

// Takes the name by value, since the routine keeps running after Load has returned. The selector
// is switched on before the fade and gets the level name after it.
engine::Routine MenuTemp::LoadLevel(std::string levelName, bool goToPlayerSelector) {
  if (engine::Object* m = menu.Get()) m->SetActive(false);
  engine::Object* selector = characterSelector.Get();
  if (goToPlayerSelector && selector) selector->SetActive(true);
  float time = 0.0f;
  // The summed frame time is also the fade value: at 0.5 s a frame the quad gets 0.5, then 1.0,
  // and the loop ends.
  while (time < 1.0f) {
    time += engine::Time::deltaTime();
    if (engine::Renderer* q = screenQuad.Get())
      if (engine::Material* mat = q->material()) mat->SetFloat("_FadeOut", time);
    co_await engine::WaitForEndOfFrame{};
  }
  // Without a selector the level loads directly, even when the character selection was asked for.
  if (goToPlayerSelector && selector) {
    CharacterSelector::nextLevelName = levelName;
    if (engine::Object* root = menuRoot()) root->SetActive(false);
  } else {
    Main::LoadLevel(levelName);
  }
}

// The routine is stopped before the fade is reset, or its next frame would darken the quad again.
// If _loading stayed set, Load would ignore each later choice. The main window is reopened
// whichever level was chosen.
void MenuTemp::hBackFromCharacterSelector() {
  StopAllRoutines();
  _loading = false;
  if (engine::Renderer* q = screenQuad.Get())
    if (engine::Material* mat = q->material()) mat->SetFloat("_FadeOut", 0.0f);
  if (engine::Object* root = menuRoot()) root->SetActive(true);
  if (engine::Object* selector = characterSelector.Get()) selector->SetActive(false);
  if (engine::Object* m = menu.Get()) m->SetActive(true);
  if (GUIContainer* w = mainWindow.Get()) w->Open();
}

// These handlers only swap windows; the fade and _loading are not involved.
void MenuTemp::hClickOnOptions() { Swap(mainWindow.Get(), optionsWindow.Get()); }
void MenuTemp::hBackFromOptions() { Swap(optionsWindow.Get(), mainWindow.Get()); }
void MenuTemp::hClickOnQuit() { Swap(mainWindow.Get(), quitWindow.Get()); }
void MenuTemp::hBackFromQuit() { Swap(quitWindow.Get(), mainWindow.Get()); }
void MenuTemp::hQuitDo() {
  if (GUIContainer* w = quitWindow.Get()) w->Close(true);
  engine::Application::Quit();
}

// Fields and methods are registered under the quoted names, which do not follow a rename of the
// C++ member.
void MenuTemp::Register(engine::TypeRegistry& reg) {
  reg.Class<MenuTemp>("MenuTemp")
      .Base<engine::Component>()
      .Field("screenQuad", &MenuTemp::screenQuad)
      .Field("menu", &MenuTemp::menu)
      .Field("mainWindow", &MenuTemp::mainWindow)
      .Field("optionsWindow", &MenuTemp::optionsWindow)
      .Field("quitWindow", &MenuTemp::quitWindow)
      .Field("characterSelector", &MenuTemp::characterSelector)
      .Method("hBackFromCharacterSelector", &MenuTemp::hBackFromCharacterSelector)
      .Method("LoadWestern", &MenuTemp::LoadWestern)
      .Method("LoadTrain", &MenuTemp::LoadTrain)
      .Method("LoadSet", &MenuTemp::LoadSet)
      .Method("LoadLunaPark", &MenuTemp::LoadLunaPark)
      .Method("LoadLab", &MenuTemp::LoadLab)
      .Method("LoadDuneBuggy", &MenuTemp::LoadDuneBuggy)
      .Method("LoadTutorial", &MenuTemp::LoadTutorial)
      .Method("LoadColors", &MenuTemp::LoadColors)
      .Method("hClickOnOptions", &MenuTemp::hClickOnOptions)
      .Method("hBackFromOptions", &MenuTemp::hBackFromOptions)
      .Method("hClickOnQuit", &MenuTemp::hClickOnQuit)
      .Method("hBackFromQuit", &MenuTemp::hBackFromQuit)
      .Method("hQuitDo", &MenuTemp::hQuitDo);
}

}  // namespace qor
