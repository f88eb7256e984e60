#include "game/ui/GUIDropPlayer.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayerManager.h"

namespace qor {

void GUIDropPlayer::hDrop() {
  // With a single human the game would go on with nobody at the controls.
  if (!PlayerManager::AreBothPlayers()) {
    engine::Log::Info("Drop player: the last human player stays");
    return;
  }
  const Player& slot = PlayerManager::GetPlayerByCharacter(valix ? Player::CHARACTER::VALIX : Player::CHARACTER::GORM);
  if (slot.controller() == Player::CONTROLLER::CPU) return;
  PlayerManager::Leave(slot.ID());
}

void GUIDropPlayer::Register(engine::TypeRegistry& reg) {
  reg.Class<GUIDropPlayer>("GUIDropPlayer")
      .Base<engine::Component>()
      .Field("valix", &GUIDropPlayer::valix)
      .Method("hDrop", &GUIDropPlayer::hDrop);
}

}  // namespace qor
