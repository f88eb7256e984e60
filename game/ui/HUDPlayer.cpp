/*
 * Keeps a hero panel in step with a player slot. Start looks up the slot, subscribes to its
 * changes and fills the panel once; every later change runs the same binding again.
 */
#include "game/ui/HUDPlayer.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/HUDCharacter.h"

namespace qor {

void HUDPlayer::Start() {
  // Only the two slots exist; any other id in scene data would read past them.
  if (playerID < 0 || playerID > 1) {
    engine::Log::Errorf("HUDPlayer on '{}': no player slot {}", gameObject()->name, playerID);
    return;
  }
  // _player stays null for a bad id, which makes InitializeView do nothing.
  _player = &PlayerManager::players[playerID];
  _sub = _player->OnChange.Subscribe([this] { hPlayerChanged(); }, this);
  // The subscription reports only later changes, so the current hero is bound by hand.
  InitializeView();
}

void HUDPlayer::OnDestroy() { _sub.Remove(); }

void HUDPlayer::hPlayerChanged() { InitializeView(); }

void HUDPlayer::InitializeView() {
  if (!_player || !hudCharacter) return;
  const auto ch = _player->character();
  if (ch != Player::CHARACTER::VALIX && ch != Player::CHARACTER::GORM) return;
  // The heroes come from the level manager, so without one the panel keeps its last binding.
  if (!LevelManager::exists()) return;
  auto* lm = LevelManager::instance();
  hudCharacter->Initialize(ch == Player::CHARACTER::VALIX ? lm->valix.Get() : lm->gorm.Get());
}

void HUDPlayer::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDPlayer>("HUDPlayer")
      .Base<engine::Component>()
      .Field("playerID", &HUDPlayer::playerID, {.range = engine::IntRange{0, 1}})
      .Field("hudCharacter", &HUDPlayer::hudCharacter);
}

}  // namespace qor
