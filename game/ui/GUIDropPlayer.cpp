#include "game/ui/GUIDropPlayer.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayerManager.h"
#include "game/ui/GUIPausePlayerWindows.h"

namespace qor {

void GUIDropPlayer::hDrop() {
  // With a single human the game would go on with nobody at the controls: refused, on screen.
  const Player& slot = PlayerManager::GetPlayerByCharacter(valix ? Player::CHARACTER::VALIX : Player::CHARACTER::GORM);
  DropPausePlayer(slot.ID());
}

void GUIDropPlayer::Register(engine::TypeRegistry& reg) {
  reg.Class<GUIDropPlayer>("GUIDropPlayer")
      .Base<engine::Component>()
      .Field("valix", &GUIDropPlayer::valix)
      .Method("hDrop", &GUIDropPlayer::hDrop);
}

}  // namespace qor
