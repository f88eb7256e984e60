/*
 * Takes the play over from the level graph while a minigame runs and gives it back. Entering saves
 * the hub's switch permission and turns switching off; Exit and Leave both restore the saved
 * value, but Exit alone goes on to GoOnSuccess.
 */
#include "game/core/LMinigame.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"

namespace qor {

void LMinigame::Execute() {
  // Entering again while entered would save the false set by the first entry, and switching would
  // then stay off after the minigame.
  if (!_entered) Enter();
  _entered = true;
  LogicItem::Execute();
}

void LMinigame::Enter() {
  if (LevelManager* hub = LevelManager::instance()) {
    _originalSwitchableCharacterToggle = hub->canSwitchCharacters();
    hub->SetCanSwitchCharacters(false);
  }
  current = this;
}

void LMinigame::Exit() {
  if (LevelManager::exists()) LevelManager::instance()->SetCanSwitchCharacters(_originalSwitchableCharacterToggle);
  if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnSuccess);
  _entered = false;
  current.Reset();
}

void LMinigame::Leave() {
  if (LevelManager::exists()) LevelManager::instance()->SetCanSwitchCharacters(_originalSwitchableCharacterToggle);
  _entered = false;
  // A different minigame may be current by now, and its entry must stay.
  if (current.Get() == this) current.Reset();
}

void LMinigame::OnDestroy() {
  if (current.Get() == this) current.Reset();
}

void LMinigame::Register(engine::TypeRegistry& reg) {
  reg.Class<LMinigame>("LMinigame")
      .Base<LogicItem>()
      .Field("GoOnSuccess", &LMinigame::GoOnSuccess)
      .Field("GoOnFailed", &LMinigame::GoOnFailed);
}

}  // namespace qor
