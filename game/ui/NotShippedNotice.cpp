/*
 * Asks the scene manager whether a scene exists and, when it does not, logs the refusal and builds
 * a timed two-line notice through ScreenNotice. Check calls Show only on failure, and Show and
 * current share the one handle held in Shown.
 */
#include "game/ui/NotShippedNotice.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/services/GameConfig.h"
#include "game/ui/ScreenNotice.h"

namespace qor {

namespace {
// A handle rather than a raw pointer, because the notice removes itself after kSeconds.
engine::Ref<engine::Object>& Shown() {
  static engine::Ref<engine::Object> shown;
  return shown;
}
}  // namespace

bool NotShippedNotice::Check(const std::string& sceneName, const std::string& from) {
  if (engine::SceneManager::SceneExists(sceneName)) return true;
  engine::Log::Warningf("{}: '{}' is not in this build yet; shown on screen, nothing loads", from, sceneName);
  Show(sceneName);
  return false;
}

void NotShippedNotice::Show(const std::string& sceneName) {
  // The old notice goes first: both would draw their lines at the same heights.
  if (engine::Object* old = current()) engine::Object::Destroy(old);
  const GameConfig::Level* level = GameConfig::instance().GetLevelBySceneName(sceneName);
  engine::Object* notice = ScreenNotice::Create(kObjectName, false, kSeconds);
  ScreenNotice::AddLine(*notice, "NOT_SHIPPED", 20.0f, 30.0f, engine::Color(1.0f, 0.85f, 0.3f, 1.0f), true);
  // Names the level's ID, or the raw scene name when no level uses that scene.
  ScreenNotice::AddPlainLine(*notice, level ? level->ID : sceneName, -25.0f, 24.0f, engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                             true);
  Shown() = notice;
  engine::Log::Infof("On screen: {} is not in this build yet", level ? level->ID : sceneName);
}

engine::Object* NotShippedNotice::current() { return Shown().Get(); }

}  // namespace qor
