#include "game/services/StoryBoard.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/QorCONSTS.h"

namespace qor {

void StoryBoard::BackToMainMenu() {
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  engine::SceneManager::LoadScene(MENU_SCENE);
}

}  // namespace qor
