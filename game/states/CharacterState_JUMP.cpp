/*
 * Carries a fighter across a gap or down a drop, in phases that advance on positions reached and
 * clips ended. For the jump, SetJumpable works out both points and creates the JumpL that Update
 * then drives; before that, Update only counts time. The fall reads its ground point when the
 * intro ends, so SetGround belongs before that moment. Both turn the agent off while they move the
 * fighter, and on again at the end: the jump in End, the fall after its stand-up clip.
 */
#include "game/states/CharacterState_JUMP.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/items/ItemInterfaces.h"
#include "game/items/JumpableElement.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;

float WalkSpeed(const Character& c) {
  const CharacterStats* s = c.stats();
  // A fighter without stats walks at the default speed of a fresh CharacterStats.
  return s ? s->walkSpeed : CharacterStats{}.walkSpeed;
}
}  // namespace

engine::Vector3 CharacterState_JUMP::GroundedMeshPoint(const engine::Vector3& edgePoint) {
  engine::Vector3 p = edgePoint;
  // Without a level manager the ground search is skipped and the edge point goes straight to the
  // mesh search.
  if (LevelManager::exists()) p = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(p);
  return Utils::GetNavMeshPoint(p, 10.0f);
}

void CharacterState_JUMP::SetJumpable(JumpableElement* element) {
  _jumpableElement = element;
  Character* c = character();
  // The cast also gives null for a null element, so one test covers both a missing ledge and one
  // without edge queries.
  const auto* edge = dynamic_cast<const IJumpableElement*>(element);
  if (!c || !edge) {
    ChangeState<CharacterState_IDLE>();  // nothing to jump across
    return;
  }
  // Both points are taken once, nearest to where the fighter stands now, and stay fixed for the
  // whole jump.
  const engine::Vector3 pos = c->GetPosition();
  _jumpStartPoint = GroundedMeshPoint(edge->GetNearestFloorPoint(pos));
  _jumpEndPoint = GroundedMeshPoint(edge->GetNearestRoofPoint(pos));
  _jump = std::make_unique<JumpL>();
  _jump->Begin(this);
}

void CharacterState_JUMP::Update() {
  _stateTime += engine::Time::deltaTime();
  if (_jump) _jump->Update();
}

void CharacterState_JUMP::End() { SetAgent(character(), true); }

void CharacterState_JUMP::JumpType::Exit() {
  // Callers touch nothing after this, as leaving the state may destroy the state that owns this
  // object.
  if (_parentState) _parentState->ChangeState<CharacterState_IDLE>();
}

void CharacterState_JUMP::JumpL::Update() {
  CharacterState_JUMP* st = _parentState;
  Character* c = st ? st->character() : nullptr;
  if (!c) return;
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case State::MOVE_TO_JUMP_POINT: {
      SetAgent(c, false);
      c->SetDirection(engine::Vector3(1.0f, 0.0f, 0.0f));  // the jump always goes toward +x
      const engine::Vector3 to = st->_jumpStartPoint - c->GetPosition();
      const float dist = glm::length(to);
      // The step is capped at the remaining distance so it cannot overshoot: at speed 3 and dt
      // 0.02 it is 0.06, but only 0.04 when 0.04 is left. The test for zero avoids dividing by it.
      if (dist > 0.0f) c->Move(to / dist * std::min(dist, WalkSpeed(*c) * dt));
      st->PlayAnimation(Anim::WALK);
      // The tolerance grows with the frame time, 0.12 at dt 0.02; the snap that follows makes the
      // jump start exactly on the point.
      if (glm::length(st->_jumpStartPoint - c->GetPosition()) < dt + 0.1f) {
        c->transform().SetPosition(st->_jumpStartPoint);
        st->PlayAnimationByName(Anim::JUMP, "jump_horizontal_intro");
        _state = State::JUMP_BEGIN;
      }
      _time += dt;
      // The state is tested again so that arriving in this same frame is not cancelled by the time
      // limit.
      if (_state == State::MOVE_TO_JUMP_POINT && _time > 1.0f) Exit();  // the take-off is out of reach
      break;
    }
    case State::JUMP_BEGIN:
      if (!Playing(*st, Anim::JUMP)) {
        // A single step in units, not scaled by dt, taken once as the intro clip ends.
        c->Move(engine::Vector3(1.5f, 0.0f, 0.0f));
        SetAgent(c, false);
        st->PlayAnimationByName(Anim::JUMP, "jump_horizontal_loop");
        _state = State::JUMP_LOOP;
      }
      break;
    case State::JUMP_LOOP:
      // Only x changes, at three times the walking speed: 9 units per second for a speed of 3.
      c->Move(engine::Vector3(WalkSpeed(*c) * dt * 3.0f, 0.0f, 0.0f));
      // Only x decides the landing; the end point's height and depth are not used. The step below
      // then puts the fighter 3 units further on.
      if (c->GetPosition().x > st->_jumpEndPoint.x) {
        c->Move(engine::Vector3(3.0f, 0.0f, 0.0f));
        st->PlayAnimationByName(Anim::JUMP, "jump_horizontal_outro");
        _state = State::JUMP_END;
      }
      break;
    case State::JUMP_END:
      if (!Playing(*st, Anim::JUMP)) Exit();
      break;
    case State::JUMP_ABORT:
      break;
  }
}

// ---- CharacterState_FALL ------------------------------------------------------------------------

void CharacterState_FALL::Begin() {
  CharacterState::Begin();
  PlayAnimationByName(Anim::JUMP, "fall_intro");
  Character* c = character();
  SetAgent(c, false);
  // Lets go of whatever the fighter was climbing as the drop begins.
  if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->FallFromCurrentClimbableElement();
}

void CharacterState_FALL::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  Character* c = character();
  if (!c) return;
  switch (_state) {
    case State::INTRO:
      if (!Playing(*this, Anim::JUMP)) {
        // One step off the edge: 2 units scaled by the facing's x, and 1.5 down.
        c->Move(engine::Vector3(2.0f * c->direction().x, -1.5f, 0.0f));
        PlayAnimationByName(Anim::JUMP, "fall_loop");
        _state = State::LOOP;
        // A ground point off the walkable area by more than 0.1 is kept as given.
        _groundPoint = Utils::GetNavMeshPoint(_groundPoint, 0.1f);
      }
      break;
    case State::LOOP:
      SetAgent(c, false);
      // With the default fall speed of 10 the drop starts at 20 units per second and reaches 25
      // after half a second.
      c->Move(engine::Vector3(0.0f, -(_fallTime + 2.0f) * dt * _fallSpeed, 0.0f));
      _fallTime += dt;
      // The last step usually ends below the ground, so the height is set back to it; x and z stay
      // where the fall brought them.
      if (c->GetPosition().y < _groundPoint.y) {
        engine::Vector3 p = c->GetPosition();
        p.y = _groundPoint.y;
        c->transform().SetPosition(p);
        PlayAnimationByName(Anim::JUMP, "standup");
        _state = State::OUTRO;
      }
      break;
    case State::OUTRO:
      if (!Playing(*this, Anim::JUMP)) {
        ChangeState<CharacterState_IDLE>();
        // Uses the local pointer, since this state is no longer the current one after the change.
        SetAgent(c, true);
      }
      break;
  }
}

}  // namespace qor
