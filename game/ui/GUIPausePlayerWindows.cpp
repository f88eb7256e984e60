/*
 * Keeps two pause menu windows in step with who is playing, and lets a human player leave the
 * game. Neither window stores who plays: Sync reads PlayerManager anew at creation, on each enable
 * and after each drop request. Both windows drop through DropPausePlayer, which decides whether
 * the player may leave, and then call their own Sync to show the outcome.
 */
#include "game/ui/GUIPausePlayerWindows.h"

#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharacterSelectorCharacterInfo.h"
#include "game/ui/GUISelectableElement.h"
#include "game/ui/ScreenNotice.h"

namespace qor {

namespace {

bool Human(int slot) { return PlayerManager::players[slot].controller() != Player::CONTROLLER::CPU; }

// Switches the whole object, not just the component. An empty reference is skipped, so a window
// may lack the widget.
void ShowIf(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// The slot must be 0 or 1, because 1 - slot is taken as the other player. With slot 0 human and
// slot 1 on the CPU, Human(0) passes but Human(1) fails, so the notice appears and nobody leaves.
bool DropPausePlayer(int slot) {
  if (!Human(slot)) return false;
  if (!Human(1 - slot)) {
    engine::Log::Info("Drop player: the last human player stays");
    ScreenNotice::Say(kDropRefusedNotice, "PAUSE_DROP_LAST", 2.5f);
    return false;
  }
  PlayerManager::Leave(slot);
  return true;
}

void GUIPausePlayerControlsContainer::OnEnable() {
  GUIVerticalMenu::OnEnable();
  Sync();
}

// With spacing 1 and both playing, the panels stand at x = -1 and x = 1; otherwise both go to 0,
// and SyncPlayer hides the one whose slot is on the CPU.
void GUIPausePlayerControlsContainer::Sync() {
  const bool both = PlayerManager::AreBothPlayers();
  CharacterSelectorCharacterInfo* a = p1.Get();
  CharacterSelectorCharacterInfo* b = p2.Get();
  // One height serves both panels: the first panel's, or the second's when the first is missing.
  const float y = a ? a->transform().localPosition().y : (b ? b->transform().localPosition().y : 0.0f);
  if (a) a->transform().SetLocalPosition(engine::Vector3(both ? -spacing : 0.0f, y, 0.0f));
  if (b) b->transform().SetLocalPosition(engine::Vector3(both ? spacing : 0.0f, y, 0.0f));
  engine::InputManager* input = engine::InputManager::Current();
  // Without an input manager the count is 0, so neither panel is refreshed, while the drop buttons
  // below still are.
  const int players = input ? input->playerCount() : 0;
  if (players >= 1) SyncPlayer(a, 0);
  if (players >= 2) SyncPlayer(b, 1);
  ShowIf(dropP1.Get(), Human(0));
  ShowIf(dropP2.Get(), Human(1));
}

void GUIPausePlayerControlsContainer::SyncPlayer(CharacterSelectorCharacterInfo* info, int index) {
  if (!info) return;
  if (!Human(index)) {
    info->gameObject()->SetActive(false);
    return;
  }
  info->gameObject()->SetActive(true);
  info->Show(index, true);
}

void GUIPausePlayerControlsContainer::DropP1() {
  // The result can be ignored: after a refusal, Sync simply finds the same players again.
  DropPausePlayer(0);
  Sync();
}

void GUIPausePlayerControlsContainer::DropP2() {
  DropPausePlayer(1);
  Sync();
}

void GUIPausePlayerDropContainer::OnEnable() {
  GUIVerticalMenu::OnEnable();
  Sync();
}

// Here p1 and p2 are the drop buttons themselves, not control panels as in the other window.
void GUIPausePlayerDropContainer::Sync() {
  ShowIf(p1.Get(), Human(0));
  ShowIf(p2.Get(), Human(1));
}

void GUIPausePlayerDropContainer::DropP1() {
  DropPausePlayer(0);
  Sync();
}

void GUIPausePlayerDropContainer::DropP2() {
  DropPausePlayer(1);
  Sync();
}

void GUIPausePlayerControlsContainer::Register(engine::TypeRegistry& reg) {
  reg.Class<GUIPausePlayerControlsContainer>("GUIPausePlayerControlsContainer")
      .Base<GUIVerticalMenu>()
      .Field("p1", &GUIPausePlayerControlsContainer::p1)
      .Field("p2", &GUIPausePlayerControlsContainer::p2)
      .Field("dropP1", &GUIPausePlayerControlsContainer::dropP1)
      .Field("dropP2", &GUIPausePlayerControlsContainer::dropP2)
      .Field("spacing", &GUIPausePlayerControlsContainer::spacing)
      .Method("Sync", &GUIPausePlayerControlsContainer::Sync)
      .Method("DropP1", &GUIPausePlayerControlsContainer::DropP1)
      .Method("DropP2", &GUIPausePlayerControlsContainer::DropP2);
}

void GUIPausePlayerDropContainer::Register(engine::TypeRegistry& reg) {
  reg.Class<GUIPausePlayerDropContainer>("GUIPausePlayerDropContainer")
      .Base<GUIVerticalMenu>()
      .Field("p1", &GUIPausePlayerDropContainer::p1)
      .Field("p2", &GUIPausePlayerDropContainer::p2)
      .Method("Sync", &GUIPausePlayerDropContainer::Sync)
      .Method("DropP1", &GUIPausePlayerDropContainer::DropP1)
      .Method("DropP2", &GUIPausePlayerDropContainer::DropP2);
}

}  // namespace qor
