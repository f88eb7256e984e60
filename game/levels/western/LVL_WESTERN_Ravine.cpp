/*
 * Drops a hero who is over the gap with nothing to hold him, waits until he is down and puts him
 * back on the bank. Watch does this for each hero with a falling flag of his own, so both can be
 * down at once. The bridge decides whether new falls may begin, and ClimbOut ends a fall.
 */
#include "game/levels/western/LVL_WESTERN_Ravine.h"

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/levels/western/LVL_WESTERN_Bridge.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

namespace {
/// Above this over the creek's bottom a hero is not down yet.
constexpr float kLanded = 0.6f;
constexpr float kFallSpeed = 14.0f;
}  // namespace

// The bounds are exclusive and gapStart must have the smaller x. With either mark missing there is
// no gap and nobody falls.
bool LVL_WESTERN_Ravine::OverGap(float x) const {
  const engine::Object* a = gapStart.Get();
  const engine::Object* b = gapEnd.Get();
  return a && b && x > a->transform().position().x && x < b->transform().position().x;
}

void LVL_WESTERN_Ravine::Update() {
  // Asking exists() first avoids calling instance() when there is no manager.
  LevelManager* lm = LevelManager::exists() ? LevelManager::instance() : nullptr;
  if (!lm) return;
  Watch(lm->gorm.Get(), _falling[0]);
  Watch(lm->valix.Get(), _falling[1]);
}

void LVL_WESTERN_Ravine::Watch(Character* hero, bool& falling) {
  CharacterStateMachine* sm = hero ? hero->stateMachine() : nullptr;
  if (!sm) return;
  const engine::Vector3 p = hero->transform().position();
  // Handled before the bridge test, so a hero already falling is still brought out if the deck
  // becomes walkable meanwhile.
  if (falling) {
    // Down at the bottom (or the fall was cut short): he climbs out.
    if (p.y <= floorY + kLanded || !sm->IsState<CharacterState_FALL>()) {
      falling = false;
      ClimbOut(hero);
    }
    return;
  }
  if (const LVL_WESTERN_Bridge* b = bridge.Get(); b && b->walkable()) return;
  // The height test keeps a hero who is already at the bottom from starting another fall.
  if (!OverGap(p.x) || p.y <= floorY + kLanded) return;
  // Hanging from the beam is the way across; anything else over the gap has nothing underfoot.
  if (sm->IsState<CharacterState_CLIMB>() || sm->IsState<CharacterState_FALL>()) return;
  ++falls;
  falling = true;
  engine::Log::Info(name() + ": " + hero->gameObject()->name + " falls into the ravine");
  // The agent would hold him to the walkable surface, so it stays off until ClimbOut turns it on
  // again.
  if (engine::NavMeshAgent* a = hero->agent()) a->SetEnabled(false);
  if (auto* fall = sm->ChangeState<CharacterState_FALL>())
    fall->SetFallSpeed(kFallSpeed)->SetGround(engine::Vector3(p.x, floorY, p.z));
}

void LVL_WESTERN_Ravine::ClimbOut(Character* hero) {
  const engine::Object* back = returnPoint.Get();
  engine::NavMeshAgent* a = hero->agent();
  // Off before the move and on after it, so the agent picks up from the bank rather than from the
  // creek. Without a return point he recovers where he is.
  if (a) a->SetEnabled(false);
  if (back) hero->transform().SetPosition(back->transform().position());
  if (a) a->SetEnabled(true);
  if (CharacterStateMachine* sm = hero->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  engine::Log::Info(name() + ": " + hero->gameObject()->name + " climbs back out of the ravine");
}

void LVL_WESTERN_Ravine::Register(engine::TypeRegistry& reg) {
  using R = LVL_WESTERN_Ravine;
  reg.Class<R>("LVL_WESTERN_Ravine")
      .Field("gapStart", &R::gapStart)
      .Field("gapEnd", &R::gapEnd)
      .Field("returnPoint", &R::returnPoint)
      .Field("bridge", &R::bridge)
      .Field("floorY", &R::floorY)
      .Field("falls", &R::falls);
}

}  // namespace qor
