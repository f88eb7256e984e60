/*
 * Runs a fighter's dealings with items: grabbing, consuming, throwing and interacting. Grab and
 * throw pace themselves by their animation clip, and their Update acts when the clip ends or
 * raises an event. A grab that put a fresh power-up in a hand passes the item and the hand on to
 * the consume state. That state gets no setup from its own Begin, so SetItem has to follow the
 * state change. The interact state likewise depends on SetInteractiveItem, then walks the fighter
 * to the item and waits for the item's end event. The normal way out of these states is the idle
 * state.
 */
#include "game/states/CharacterState_GRAB.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/items/InteractiveItem.h"
#include "game/items/ItemInterfaces.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
// Distance on the ground plane, height ignored, below which the walk to an interactive item counts
// as finished.
constexpr float kArrived = 0.1f;
constexpr const char* kDefaultConsumeSfx = "event:/GORM/HEALTH/Drink";

}  // namespace

// ---- CharacterState_GRAB ------------------------------------------------------------------------

void CharacterState_GRAB::Begin() {
  CharacterState::Begin();
  PlayAnimation(Anim::GRAB);
}

// GrabItem must run before EndGrab, which reads the _grabbed flag it sets.
void CharacterState_GRAB::Update() {
  _stateTime += engine::Time::deltaTime();
  if (Playing(*this, Anim::GRAB)) return;
  GrabItem();
  EndGrab();
}

void CharacterState_GRAB::GrabItem() {
  Character* c = character();
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  if (!in) return;
  // The left hand is the fallback without a check that it is free; the result of PutInHand decides
  // whether the grab counted.
  _hand = in->IsHandFree(CharacterInteractions::RIGHT) ? CharacterInteractions::RIGHT : CharacterInteractions::LEFT;
  IPickableItem* item = _item.Get();
  _grabbed = item && in->PutInHand(item);
}

void CharacterState_GRAB::EndGrab() {
  // An item that has gone away gives a null cast here, so the fighter simply stands again.
  auto* powerup = dynamic_cast<IPowerupItem*>(_item.Get());
  if (powerup && !powerup->IsConsumed() && _grabbed) {
    if (CharacterState_CONSUMEPOWERUP* consume = ChangeState<CharacterState_CONSUMEPOWERUP>())
      consume->SetItem(powerup, _hand);
    return;
  }
  ChangeState<CharacterState_IDLE>();
}

// ---- CharacterState_CONSUMEPOWERUP --------------------------------------------------------------

void CharacterState_CONSUMEPOWERUP::SetItem(IPowerupItem* item, int hand) {
  _item = TrackedPtr<IPowerupItem>(item);
  _hand = hand;
  Character* c = character();
  if (!c) return;
  // Health is compared before Consume runs below, so the check sees the values from before the
  // power-up. Own health 99 with the friend at 40 unlocks it; exactly 98 or exactly 50 does not.
  CharacterStats* stats = c->stats();
  // A hero at full health took a power-up while the friend needed it.
  if (CharacterCommander* comm = c->commander(); comm && comm->isHuman() && stats && LevelManager::exists())
    if (Character* friendHero = LevelManager::instance()->GetFriend(c); friendHero && friendHero != c)
      if (const CharacterStats* fs = friendHero->stats(); fs && fs->health < 50.0f && stats->health > 98.0f)
        Achievements::instance().UnlockAchievement(ACHIEVEMENTS::ITS_MINE);
  // An item without a sound of its own, or no item at all, leaves this empty and the default drink
  // sound plays.
  const std::string sfx = item ? item->GetConsumeItemSfx() : std::string();
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayEvent(sfx.empty() ? std::string(kDefaultConsumeSfx) : sfx, c->GetPosition(), 1.0f);
  if (item) {
    PlayAnimationByName(Anim::CUSTOM, item->GetConsumeCharacterAnimation(hand));
    item->Consume(c, hand);
    // The effect is copied now because Update shows it only after the clip, and by then it no
    // longer asks the item.
    _fxType = item->GetConsumedFx();
    _fxDuration = item->GetConsumedFxDuration();
  }
  if (stats) ++stats->consumedPowerupQTY;
}

void CharacterState_CONSUMEPOWERUP::Update() {
  _stateTime += engine::Time::deltaTime();
  if (Playing(*this, Anim::CUSTOM)) return;
  Character* c = character();
  if (auto* d = c ? dynamic_cast<CharacterDrawer_DEFAULT*>(c->drawer()) : nullptr) {
    // Type 3 with 5 seconds takes the timed call; type 3 with 0 seconds, or type 1 with any
    // duration, takes the plain one.
    if (_fxType < 2 || _fxDuration == 0.0f)
      d->PowerupFX(static_cast<float>(_fxType));
    else
      d->TimedPowerupFX(static_cast<float>(_fxType), _fxDuration);  // a timed damage multiplier
  }
  ChangeState<CharacterState_IDLE>();
}

// ---- CharacterState_THROW -----------------------------------------------------------------------

void CharacterState_THROW::Begin() {
  CharacterState::Begin();
  PlayAnimation(Anim::THROW);
}

void CharacterState_THROW::Update() {
  SyncDirection();
  Character* c = character();
  CharacterDrawer* d = drawer();
  if (d && d->HasEvent("HIT"))
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->ThrowFirstItem(1.0f);
  // Only the end of the clip leads back to idle; the "HIT" event alone does not end the state.
  if (!Playing(*this, Anim::THROW)) ChangeState<CharacterState_IDLE>();
}

void CharacterState_THROW::ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector,
                                      DamagerHitType hitType) {
  if (hitType != DamagerHitType::HEAVY) return;
  Character* c = character();
  // The item is let go before the base class handles the blow, so it leaves the hand whatever
  // state that handling leads to.
  if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->ThrowFirstItem(1.0f);
  CharacterState::ProcessHit(damager, pushVector, DamagerHitType::HEAVY);
}

// ---- CharacterState_INTERACT --------------------------------------------------------------------

void CharacterState_INTERACT::SetInteractiveItem(InteractiveItem* item) {
  _interactiveItem = item;
  // Dropping the earlier subscription first keeps a previous item's end from finishing this
  // interaction.
  _onEnd.Remove();
  if (item)
    _onEnd = item->OnEnd.Subscribe([this](InteractiveItem* i) { hEndInteraction(i); }, engine::LifeToken(&_life));
  // The walk to the item ignores the navigation mesh.
  if (Character* c = character())
    if (engine::NavMeshAgent* agent = c->agent()) agent->SetEnabled(false);
}

void CharacterState_INTERACT::hEndInteraction(InteractiveItem*) { ChangeState<CharacterState_IDLE>(); }

void CharacterState_INTERACT::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  if (_interacted) return;  // the item drives the fighter now
  Character* c = character();
  InteractiveItem* item = _interactiveItem.Get();
  if (!c || !item) {
    ChangeState<CharacterState_IDLE>();  // the item went away before the fighter got there
    return;
  }
  const engine::Vector3 pos = c->GetPosition();
  // Asked again each frame, so the walk follows an item that moves.
  const engine::Vector3 p = item->GetNearestInteractionPoint(pos);
  // From (0, 0, 0) to a point at (3, 1, 4) this is (3, 0, 4), a distance of 5; the difference in
  // height never delays arrival.
  const engine::Vector3 flat(p.x - pos.x, 0.0f, p.z - pos.z);
  const float h = glm::length(flat);
  if (h >= kArrived) {
    // This points from the item to the interaction point, so the negated x below turns the fighter
    // towards the item: standing on its right, he looks left.
    const engine::Vector3 n = p - item->transform().position();
    if (glm::length(n) > 0.0f) c->SetDirection(engine::Vector3(-glm::normalize(n).x, 0.0f, 0.0f));
    const CharacterStats* stats = c->stats();
    const float step = (stats ? stats->walkSpeed : 0.0f) * dt;
    // The last stretch snaps to the point instead of overshooting it. With walkSpeed 5 and a frame
    // of 0.02 s the step is 0.1; the snap also takes over the point's height, which the ordinary
    // steps leave alone.
    if (h < step)
      c->transform().SetPosition(p);
    else
      c->transform().SetPosition(pos + flat / h * step);
    PlayAnimation(Anim::WALK);
    return;
  }
  // The walk is over, so the agent is back on before the item takes charge of the fighter.
  if (engine::NavMeshAgent* agent = c->agent()) agent->SetEnabled(true);
  item->BeginCharacterInteraction(c);
  _interacted = true;
}

// Without this, an item ending later could push the fighter out of whatever state he is in by
// then.
void CharacterState_INTERACT::End() { _onEnd.Remove(); }

}  // namespace qor
