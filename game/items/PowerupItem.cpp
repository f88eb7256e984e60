/*
 * Adds a one-time effect to a carried item: Consume applies its modifiers to a fighter and marks
 * it CONSUMED for good. The banana builds on that mark. Once eaten it is drawn as a peel, and an
 * enemy that walks onto it at rest is put into the HITTED state with a slide hit. It hooks into
 * the base item's state methods, and its _delay keeps slips apart.
 */
#include "game/items/PowerupItem.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/IInput.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_HITTED.h"

namespace qor {

// Returns false, with nothing applied, for a null fighter or an item already consumed. An empty
// modifier list still consumes the item.
bool PowerupItem::Consume(Character* character, int hand) {
  if (powerUpState == POWERUP_STATE::CONSUMED || !character) return false;
  for (const CharacterStatsModifier& m : statsModifiersOnPick) {
    m.ApplyToCharacter(character);
    // All modifiers are applied, but these two fields keep only the last one's stat and duration.
    consumedFx = m.stat;
    consumedFxDuration = m.duration;
  }
  if (ItemDrawer* d = drawer())
    d->PlayAnimation(hand == CharacterInteractions::LEFT ? consumeItemAnimation_L : consumeItemAnimation_R);
  powerUpState = POWERUP_STATE::CONSUMED;
  engine::Log::Infof("Power-up: {} consumed by {} ({} effects)", gameObject()->name, character->gameObject()->name,
                     statsModifiersOnPick.size());
  return true;
}

void PowerupItem::Register(engine::TypeRegistry& reg) {
  reg.Enum<POWERUP_STATE>("PowerupItem.POWERUP_STATE",
                          {{"DEFAULT", POWERUP_STATE::DEFAULT}, {"CONSUMED", POWERUP_STATE::CONSUMED}});
  reg.Class<PowerupItem>("PowerupItem")
      .Base<PickableItem>()
      .Field("powerUpState", &PowerupItem::powerUpState)
      .Field("consumeItemAnimation_R", &PowerupItem::consumeItemAnimation_R)
      .Field("consumeItemAnimation_L", &PowerupItem::consumeItemAnimation_L)
      .Field("consumeCharacterAnimation_R", &PowerupItem::consumeCharacterAnimation_R)
      .Field("consumeCharacterAnimation_L", &PowerupItem::consumeCharacterAnimation_L)
      .Field("statsModifiersOnPick", &PowerupItem::statsModifiersOnPick)
      .Field("consumeItemSfx", &PowerupItem::consumeItemSfx);
}

// ---- PowerupItem_BANANA -------------------------------------------------------------------------

void PowerupItem_BANANA::UpdatePicked() {
  // The base call comes first because it places the item and turns it to the hand's angle; the
  // peel then replaces that rotation with an upright one.
  PowerupItem::UpdatePicked();
  if (!consumed()) return;
  transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
  // Switches only while the ground animation plays, so the picked one is not started again in each
  // step.
  if (ItemDrawer* d = drawer(); d && d->IsAnimationPlaying("Banana_Ground")) d->PlayAnimation("Banana_Ground_Picked");
}

void PowerupItem_BANANA::SetDefault() {
  PowerupItem::SetDefault();
  if (consumed())
    if (ItemDrawer* d = drawer()) d->PlayAnimation("Banana_Ground");
}

// The pause runs down in both resting states, because a touch alone moves the item from DEFAULT to
// PICKABLE. It stands still while the peel is carried or in flight.
void PowerupItem_BANANA::UpdateDefault() { _delay -= engine::Time::deltaTime(); }
void PowerupItem_BANANA::UpdatePickable() { _delay -= engine::Time::deltaTime(); }

// Runs from the base item's contact handling, so it is tried when a contact begins and not while
// one lasts.
void PowerupItem_BANANA::OnCollisionWitCharacter(Character* character) {
  if (_delay > 0.0f || !character || !consumed()) return;
  if (_state != STATE::DEFAULT && _state != STATE::PICKABLE) return;
  if (character->faction != Character::Faction::EVIL) return;
  const CharacterCommander* comm = character->commander();
  IInput* in = comm ? comm->input() : nullptr;
  // The length of the move input decides: (0.3, 0.3) is about 0.42 and does not slip, (0.6, 0)
  // does.
  if (!in || glm::length(in->state().moveVector) <= 0.5f) return;  // standing still on it is safe
  if (CharacterStateMachine* sm = character->stateMachine())
    if (auto* hit = sm->ChangeState<CharacterState_HITTED>())
      hit->Initialize(this, engine::Vector3(0.0f, -1.0f, 0.0f), DamagerHitType::SLIDE);
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(TRIP_SFX, gameObject());
  // Five seconds of rest must pass before the peel can trip anyone again.
  _delay = 5.0f;
  engine::Log::Infof("Banana: {} slipped on {}", character->gameObject()->name, gameObject()->name);
  if (CharacterStats* s = character->stats()) {
    // Counted in the slipping fighter's own stats, before the test, so a count of 2 becomes 3 and
    // unlocks the achievement.
    ++s->BananawhooshQTY;
    if (s->BananawhooshQTY > 2) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::BANANA_RUSH);
  }
}

void PowerupItem_BANANA::Register(engine::TypeRegistry& reg) {
  reg.Class<PowerupItem_BANANA>("PowerupItem_BANANA").Base<PowerupItem>();
}

}  // namespace qor
