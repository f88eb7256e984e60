/*
 * Drives the computer hero through both phases of the train boss fight by filling in his input
 * state and running small move and grab nodes by hand. Each step reads the phase from the shared
 * minigame instance, so the node does nothing until that instance, the hero and the move nodes
 * exist. In the dynamite phase a chosen stick is kept between steps until someone picks it up or
 * it drops. The aim node works apart from this on its own timer.
 */
#include "game/bosses/train/MG_VALIX_TRAINBOSS_NODE.h"

#include <limits>

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI.h"
#include "game/ai/nodes/ItemNodes.h"
#include "game/ai/nodes/PartnerNodes.h"
#include "game/bosses/train/Minigame_LVL_TRAINBOSS.h"
#include "game/bosses/train/TrainBossDynamite.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/InputState.h"

namespace qor {

using LVL_TRAINBOSS::Pile;
using LVL_TRAINBOSS::TNT;

MG_VALIX_TRAINBOSS_NODE::MG_VALIX_TRAINBOSS_NODE() = default;
MG_VALIX_TRAINBOSS_NODE::~MG_VALIX_TRAINBOSS_NODE() = default;

void MG_VALIX_TRAINBOSS_NODE::Initialize() {
  _minigame = Minigame_LVL_TRAINBOSS::instance;
  _moveToTNT = std::make_unique<MOVETO_SCENEOBJECT>();
  _moveToTNT->maxDist = 0.1f;
  _grab = std::make_unique<GRAB_PICKABLEITEM>();
  // The grab hangs on the walk's yes link, so Do executes only the walk, which ends within 0.1 of
  // the stick.
  _moveToTNT->yes = _grab.get();
  _moveToPile = std::make_unique<MOVETO_SCENEOBJECT>();
  _moveToPile->maxDist = 1.0f;
}

void MG_VALIX_TRAINBOSS_NODE::Do() {
  // The fight may set its instance after Initialize has run, so the lookup is repeated until it
  // succeeds.
  if (!_minigame) _minigame = Minigame_LVL_TRAINBOSS::instance;
  Minigame_LVL_TRAINBOSS* fight = _minigame.Get();
  Character* me = character();
  if (!fight || !me || !_moveToTNT) return;
  const engine::Vector3 at = me->transform().position();
  using Phase = Minigame_LVL_TRAINBOSS::MINIGAME_STATE;
  if (fight->_minigameState == Phase::TNT) {
    // A held item comes first: the press reaches the fight's ProcessThrowInput, and the old target
    // is forgotten.
    if (me->interactions() && me->interactions()->HasItemInHands()) {
      input().attack1 = InputState::ButtonState::DOWN;
      _tntToThrow.Reset();
      return;
    }
    TNT* target = _tntToThrow.Get();
    if (!target || target->state() == PickableItem::STATE::PICKED || target->state() == PickableItem::STATE::DROPPING) {
      _tntToThrow.Reset();
      for (engine::Collider* c : engine::Physics::OverlapSphere(at, 5.0f, ~0u)) {
        TNT* t = c ? c->gameObject()->GetComponent<TNT>() : nullptr;
        if (!t || t->state() == PickableItem::STATE::PICKED) continue;
        const engine::Vector3 p = t->transform().position();
        if (p.y > 2.0f) continue;
        const engine::Vector3 flat(at.x - p.x, 0.0f, at.z - p.z);
        const float d = glm::length(flat);
        // Distance is weighed directly against the timer: with 2 left on it, a stick 1.5 away
        // passes and one 2.5 away is skipped.
        if (d >= t->timer()) continue;
        if (d < 1.0f) _tntToThrow = t;
        else
          input().moveVector = d > 1e-5f ? flat / d : engine::Vector3(0.0f);  // away from a stick still out of reach
        break;
      }
      return;
    }
    _moveToTNT->SetSceneObject(target->gameObject());
    context()->pickableItem = target;
    _moveToTNT->Exec(*context());
  } else if (fight->_minigameState == Phase::GATLING) {
    const Pile* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& r : fight->piles)
      if (const Pile* p = r.Get()) {
        const float d = glm::length(p->transform().position() - at);
        if (d < bestD) {
          bestD = d;
          best = p;
        }
      }
    // Without a safePosition on the nearest pile he stays where he is; no second pile is tried.
    if (best && best->safePosition) {
      _moveToPile->SetSceneObject(best->safePosition.Get());
      _moveToPile->Exec(*context());
    }
  }
}

void MG_VALIX_TRAINBOSS_AIM_NODE::Do() {
  // Real time keeps the presses coming at the same pace while bullet time slows the game clock.
  _randomTime += engine::Time::unscaledDeltaTime();
  if (_randomTime > _randomMaxTime) {
    _randomMaxTime = static_cast<float>(engine::Random::Range(3, 10));
    _randomTime = 0.0f;
    input().attack0 = InputState::ButtonState::DOWN;
  }
}

void MG_VALIX_TRAINBOSS_NODE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_VALIX_TRAINBOSS_NODE>("MG_VALIX_TRAINBOSS_NODE").Base<ZFC::YesNo>();
  reg.Class<MG_VALIX_TRAINBOSS_AIM_NODE>("MG_VALIX_TRAINBOSS_AIM_NODE").Base<ZFC::YesNo>();
}

}  // namespace qor
