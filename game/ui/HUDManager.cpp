#include "game/ui/HUDManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/HUDCharacter.h"
#include "game/ui/HUDHpBar.h"
#include "game/ui/HUDPlayer.h"
#include "game/ui/HUDSpecialChargeBar.h"
#include "game/ui/HUDSpecialChargeBarPiece.h"

namespace qor {

void HUDManager::Awake() { instance = this; }

void HUDManager::Show() {
  if (bars) engine::Tweens::LocalMoveY(bars->transform(), 0.0f, 0.5f, true);
  IsVisible = true;
}

void HUDManager::Hide() {
  if (bars) engine::Tweens::LocalMoveY(bars->transform(), 300.0f, 0.5f, true);
  IsVisible = false;
}

void HUDManager::Register(engine::TypeRegistry& reg) {
  HUDHpBar::Register(reg);
  HUDSpecialChargeBarPiece::Register(reg);
  HUDSpecialChargeBar::Register(reg);
  HUDCharacter::Register(reg);
  HUDPlayer::Register(reg);
  reg.Class<HUDManager>("HUDManager")
      .Base<engine::Component>()
      .Field("bars", &HUDManager::bars)
      .Method("Show", &HUDManager::Show)
      .Method("Hide", &HUDManager::Hide);
}

}  // namespace qor
