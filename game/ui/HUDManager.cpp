/*
 * Slides the bar group in and out and reacts to changes of player mode. Start subscribes to the
 * player manager, and a change goes either to the current minigame or to fresh markers over the
 * heroes. Each marker is built from a template picked by slot and controller, then bound to its
 * hero through SetTarget, which clears out the marker that hero had before. Registration here also
 * covers the other HUD component types.
 */
#include "game/ui/HUDManager.h"

#include <string>

#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/core/LMinigame.h"
#include "game/core/LevelManager.h"
#include "game/tools/Cheats.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDButtonHint.h"
#include "game/ui/HUDButtonMG.h"
#include "game/ui/HUDCharacter.h"
#include "game/ui/HUDComboCounter.h"
#include "game/ui/HUDHpBar.h"
#include "game/ui/HUDPlayer.h"
#include "game/ui/HUDPlayerIndicator.h"
#include "game/ui/HUDSpecialChargeBar.h"
#include "game/ui/HUDSpecialChargeBarPiece.h"
#include "game/ui/HUDSwingHint.h"
#include "game/ui/TextOutline.h"

namespace qor {

void HUDManager::Awake() {
  // Other components find the HUD through this handle, so it is set in Awake, ahead of their
  // Start.
  instance = this;
  IsVisible = true;
}

void HUDManager::Start() {
  // The callback captures this, so it is tied to the HUD's life token and also removed in
  // OnDestroy.
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe(
      [this](PlayerManager::MODE mode) { hPlayersChanged(mode); }, engine::LifeToken(this));
}

void HUDManager::OnDestroy() { _playersChanged.Remove(); }

void HUDManager::Update() {
  if (Cheats::OnHideHUD()) Hide();
}

void HUDManager::Show() {
  // IsVisible flips at once, while the bars are still sliding for half a second.
  if (bars) engine::Tweens::LocalMoveY(bars->transform(), 0.0f, 0.5f, true);
  IsVisible = true;
}

void HUDManager::Hide() {
  if (bars) engine::Tweens::LocalMoveY(bars->transform(), 300.0f, 0.5f, true);
  IsVisible = false;
}

void HUDManager::hPlayersChanged(PlayerManager::MODE newMode) {
  // The minigame receives the mode by name and replaces the default markers entirely.
  if (LMinigame* mg = LMinigame::current.Get()) {
    mg->hPlayersChanged(PlayerManager::ModeName(newMode));
    return;
  }
  ShowPlayerIndicatorsOnCharacters();
}

std::string HUDManager::IndicatorTemplate(int index, Player::CONTROLLER c) {
  // A computer slot ignores the index, so both slots would share one template.
  if (c == Player::CONTROLLER::CPU) return "HUD/HUDCPUIndicator";
  return "HUD/HUDP" + std::to_string(index + 1) + "Indicator";
}

void HUDManager::ShowPlayerIndicatorsOnCharacters() {
  LevelManager* lm = LevelManager::exists() ? LevelManager::instance() : nullptr;
  for (int i = 0; i < 2; ++i) {
    const Player& slot = PlayerManager::players[i];
    Character* hero = nullptr;
    // Every choice other than GORM falls to valix. If both slots resolve to one hero, the second
    // marker replaces the first. Without a level manager the hero stays null and the slot is
    // skipped.
    if (lm) hero = slot.character() == Player::CHARACTER::GORM ? lm->gorm.Get() : lm->valix.Get();
    // A hero missing from the level gets no marker rather than one hovering over nothing.
    if (!hero) continue;
    engine::Object* tpl = engine::Resources::LoadTemplate(IndicatorTemplate(i, slot.controller()));
    // A missing template costs only this slot its marker; the loop goes on.
    if (!tpl) continue;
    engine::Object* copy = engine::Object::Instantiate(tpl);
    if (auto* marker = copy ? copy->GetComponent<HUDPlayerIndicator>() : nullptr) marker->SetTarget(&hero->transform());
  }
}

void HUDManager::Register(engine::TypeRegistry& reg) {
  HUDHpBar::Register(reg);
  HUDSpecialChargeBarPiece::Register(reg);
  HUDSpecialChargeBar::Register(reg);
  HUDCharacter::Register(reg);
  HUDPlayer::Register(reg);
  HUDComboCounter::Register(reg);
  HUDPlayerIndicator::Register(reg);
  HUDButtonHint::Register(reg);
  HUDButtonMG::Register(reg);
  HUDSwingHint::Register(reg);
  DialogManager::Register(reg);
  TextOutline::Register(reg);
  reg.Class<HUDManager>("HUDManager")
      .Base<engine::Component>()
      .Field("bars", &HUDManager::bars)
      .Field("combo", &HUDManager::combo)
      .Method("Show", &HUDManager::Show)
      .Method("Hide", &HUDManager::Hide)
      .Method("ShowPlayerIndicatorsOnCharacters", &HUDManager::ShowPlayerIndicatorsOnCharacters);
}

}  // namespace qor
