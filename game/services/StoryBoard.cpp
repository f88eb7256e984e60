/*
 * Works out where the game goes after a level by looking the active scene up in the configured
 * level list, and loads the result. The menu is the fallback whenever no playable next level is
 * found.
 */
#include "game/services/StoryBoard.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/Main.h"
#include "game/core/QorCONSTS.h"
#include "game/services/GameConfig.h"
#include "game/services/Options.h"
#include "game/ui/NotShippedNotice.h"

namespace qor {

std::string StoryBoard::GetCurrentSceneName() { return engine::SceneManager::activeSceneName(); }

std::string StoryBoard::GetCurrentLevelID() {
  GameConfig::Level* l = GameConfig::instance().GetLevelBySceneName(GetCurrentSceneName());
  return l ? l->ID : "";
}

std::string StoryBoard::GetNextLevelName(bool unlock) {
  GameConfig& config = GameConfig::instance();
  GameConfig::Level* current = config.GetLevelBySceneName(GetCurrentSceneName());
  // A scene outside the level list, such as one started on its own, has no successor.
  if (!current) return MENU_SCENE;
  GameConfig::Level* next = config.GetNextLevel(current->ID);
  if (!next) return MENU_SCENE;
  if (!engine::SceneManager::SceneExists(next->sceneName)) {
    engine::Log::Warningf("Level {} has no scene in this build; back to the menu", next->ID);
    // Said on screen too; the notice stays up over the menu's first seconds.
    if (!NotShippedNotice::current()) NotShippedNotice::Show(next->sceneName);
    return MENU_SCENE;
  }
  // Placed after the scene check, so a level that cannot be loaded is not unlocked. The hard-mode
  // mark goes to the level being left, not to the one unlocked.
  if (unlock) {
    if (Options::instance().difficultyLevel.enumValue() == OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::HARD)
      current->wonInHardMode = true;
    config.UnlockLevel(next);
  }
  return next->sceneName;
}

void StoryBoard::JumpToNextLevel(bool withLoader) {
  engine::Log::Info("---->NEXT LEVEL");
  // Taken before any loading starts, while the level being left is still the active scene.
  lastSceneName = GetCurrentSceneName();
  const std::string next = GetNextLevelName(true);
  // Without a Main instance there is nothing to run the loading screen, so the static direct load
  // is used.
  if (withLoader && Main::instance()) Main::instance()->LoadLevelWithLoading(next);
  else Main::LoadLevel(next);
}

void StoryBoard::BackToMainMenu() {
  // Resets the time scale, so a paused or slowed level does not carry its speed into the menu.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  Main::LoadLevel(MENU_SCENE);
  lastSceneName = MENU_SCENE;
}

}  // namespace qor
