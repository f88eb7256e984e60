/*
 * Tracks the two heroes on the cabin's roof and makes one who reaches its far end fall to the
 * ground behind. Each frame Update passes each hero to Watch with a flag of his own, which turns a
 * continuous position test into single events: one climb counted per visit and one drop per fall.
 * The fall itself is handed over to CharacterState_FALL.
 */
#include "game/levels/lunapark/LVL_LUNAPARK_Cabina.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

namespace {
/// A hero this far below the roof's height is not on it.
constexpr float kOnRoof = 0.5f;
/// Within this of the far end the next step has nothing underfoot.
constexpr float kEdge = 0.15f;
constexpr float kFallSpeed = 12.0f;
}  // namespace

void LVL_LUNAPARK_Cabina::Update() {
  LevelManager* lm = LevelManager::exists() ? LevelManager::instance() : nullptr;
  // Watch uses farEdge without testing it, so this check has to come first.
  if (!lm || !farEdge.Get()) return;
  Watch(lm->gorm.Get(), _onRoof[0]);
  Watch(lm->valix.Get(), _onRoof[1]);
}

void LVL_LUNAPARK_Cabina::Watch(Character* hero, bool& onRoof) {
  CharacterStateMachine* sm = hero ? hero->stateMachine() : nullptr;
  if (!sm) return;
  const engine::Vector3 edge = farEdge.Get()->transform().position();
  const engine::Vector3 p = hero->transform().position();
  // Climbing the rungs or already dropping: the climb and the fall take him where he goes.
  if (sm->IsState<CharacterState_CLIMB>() || sm->IsState<CharacterState_FALL>()) return;
  // With the edge at x 10 and the default sizes, the roof spans x 6.8 to 10.15 and 0.8 to either
  // side in depth.
  const bool over = p.x > edge.x - roofLength && p.x < edge.x + kEdge && std::abs(p.z - edge.z) <= roofDepth * 0.5f;
  if (p.y < edge.y - kOnRoof || !over) {
    onRoof = false;
    return;
  }
  if (!onRoof) {
    onRoof = true;
    ++climbs;
    engine::Log::Info(name() + ": " + hero->gameObject()->name + " is up on the cabin's roof");
  }
  // With the edge at x 10 the drop starts at 9.85. On later frames the FALL test above returns
  // early, which keeps one drop from being counted again.
  if (p.x < edge.x - kEdge) return;
  ++drops;
  onRoof = false;
  engine::Log::Info(name() + ": " + hero->gameObject()->name + " drops down behind the cabin");
  const engine::Object* land = landing.Get();
  // Without a landing object he comes down 1 unit past the edge at height 0.
  const engine::Vector3 ground = land ? engine::Vector3(land->transform().position().x, land->transform().position().y, p.z)
                                      : engine::Vector3(edge.x + 1.0f, 0.0f, p.z);
  // The agent is switched off before the fall begins, so that the two do not both steer his
  // position.
  if (engine::NavMeshAgent* a = hero->agent()) a->SetEnabled(false);
  if (auto* fall = sm->ChangeState<CharacterState_FALL>()) fall->SetFallSpeed(kFallSpeed)->SetGround(ground);
}

void LVL_LUNAPARK_Cabina::Register(engine::TypeRegistry& reg) {
  using C = LVL_LUNAPARK_Cabina;
  reg.Class<C>("LVL_LUNAPARK_Cabina")
      .Field("farEdge", &C::farEdge)
      .Field("landing", &C::landing)
      .Field("roofLength", &C::roofLength)
      .Field("roofDepth", &C::roofDepth)
      .Field("climbs", &C::climbs)
      .Field("drops", &C::drops);
}

}  // namespace qor
