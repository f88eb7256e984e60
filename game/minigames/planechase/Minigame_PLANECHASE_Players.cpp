// The chase's side of the players: the touch arrows during the ride and the marks that say which
// player rides which bike when someone joins or leaves.
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/MobileInputManager.h"
#include "game/core/MobileTouchButtons.h"
#include "game/core/PlayerManager.h"
#include "game/minigames/planechase/Minigame_PLANECHASE.h"
#include "game/minigames/planechase/Motorcycle.h"
#include "game/ui/HUDManager.h"
#include "game/ui/HUDPlayerIndicator.h"

namespace qor {

namespace {

/// The scene's arrow button, or the touch layer's own one when the scene names none.
engine::Object* Arrow(const engine::Ref<engine::Object>& named, MultiTouchButton* own) {
  // A reference whose object is gone falls through to the touch layer's button, just like one that
  // was never set.
  if (engine::Object* o = named.Get()) return o;
  return own ? own->gameObject() : nullptr;
}

}  // namespace

void Minigame_PLANECHASE::TouchButtonsForTheChase(bool riding) {
  MobileInputManager* touch = MobileInputManager::Find();
  if (!touch) return;
  // Enter calls this before it hides the HUD and ExitFromMinigame before it shows it again, so the
  // flag is already right when the HUD changes.
  touch->IgnoreHUDvisibility = riding;
  MobileMoveButtons* arrows = touch->mobileMoveButtons.Get();
  if (!riding) {
    touch->ShowMultiTouchButtons();
    if (arrows) arrows->MoveToPosition(MobileMoveButtons::POSITION::BottomLeft);
    return;
  }
  touch->ShowVirtualPad();
  // Taking a pointer to member lets the four arrows share one null check; without move buttons,
  // Arrow is left with the scene's own.
  const auto own = [arrows](engine::Ref<MultiTouchButton> MobileMoveButtons::* b) {
    return arrows ? (arrows->*b).Get() : nullptr;
  };
  const std::pair<engine::Object*, engine::Object*> moves[] = {
      {Arrow(btnUp, own(&MobileMoveButtons::btnUp)), btnUpRef.Get()},
      {Arrow(btnDown, own(&MobileMoveButtons::btnDown)), btnDownRef.Get()},
      {Arrow(btnLeft, own(&MobileMoveButtons::btnLeft)), btnLeftRef.Get()},
      {Arrow(btnRight, own(&MobileMoveButtons::btnRight)), btnRightRef.Get()}};
  // An arrow moves only when both it and its mark exist, so a scene may leave out some marks and
  // those arrows stay put.
  for (const auto& [button, mark] : moves)
    if (button && mark) button->transform().SetPosition(mark->transform().position());
  if (MobileMultiTouchButtons* actions = touch->mobileMultiTouchButtons.Get()) actions->SetVisible(false);
}

void Minigame_PLANECHASE::hPlayersChanged(std::string_view newMode) {
  LMinigame::hPlayersChanged(newMode);
  for (int i = 0; i < 2; ++i) {
    const Player& slot = PlayerManager::players[i];
    // The hero picks the bike, while the slot number and controller pick the mark. If slot 0 plays
    // Valix and slot 1 plays Gorm, the first player's mark goes over valixMoto. A slot whose
    // character is not GORM counts as Valix.
    Motorcycle* bike = slot.character() == Player::CHARACTER::GORM ? gormMoto.Get() : valixMoto.Get();
    if (!bike) continue;
    engine::Object* tpl = engine::Resources::LoadTemplate(HUDManager::IndicatorTemplate(i, slot.controller()));
    engine::Object* copy = tpl ? engine::Object::Instantiate(tpl) : nullptr;
    auto* marker = copy ? copy->GetComponent<HUDPlayerIndicator>() : nullptr;
    if (!marker) continue;
    // The mark is given the bike's transform as its target because the hero himself is hidden and
    // parked at the exit point during the ride.
    marker->SetTarget(&bike->transform());
    marker->offset = engine::Vector3(0.0f, 300.0f, 0.0f);
  }
}

}  // namespace qor
