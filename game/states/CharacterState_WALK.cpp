/*
 * Moves the fighter by its input each frame, then decides whether walking goes on. Update runs
 * UpdateWalk before the listeners, so the frame that starts an attack still takes its step.
 * UpdateWalk's result only matters when no listener took over, and idle follows only if the input
 * has ended without a block.
 */
#include "game/states/CharacterState_WALK.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

void CharacterState_WALK::Begin() {
  CharacterState::Begin();
  SyncDirection();
}

void CharacterState_WALK::Update() {
  _stateTime += engine::Time::deltaTime();
  const bool stopped = UpdateWalk();
  if (ListenThrowInputs() || ListenAttackInputs() || ListenGrabInputs()) return;
  const bool blocked = ListenBlockInput();
  if (stopped && !blocked) ChangeState<CharacterState_IDLE>();
}

bool CharacterState_WALK::UpdateWalk() {
  // A pause in attacking ends the speed-up of the attacks.
  if (_stateTime > 0.5f)
    if (Character* who = character())
      if (CharacterAttackManager* m = who->attacks()) m->extraSpeed = 0.0f;
  const engine::Vector3 move = _inputState.moveVector;
  // Written as a negation so that a length that is not a number also counts as no input.
  if (!(glm::length(move) > 0.001f)) return true;
  SyncDirection();
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  // Returning false reads as still moving, so Update does not drop to idle here.
  if (!c || !stats) return false;
  const float d = glm::dot(move, _inputState.lookVector);
  const bool runHeld = _inputState.run == InputState::ButtonState::PRESSING;
  float speed = stats->walkSpeed;
  if (_state == STATE::RUN) {
    PlayAnimation(CharacterAnimation::Animation::RUN);
    speed = stats->runSpeed;
    // This last frame keeps run speed. The clip change is forced because `d` may equal the value
    // stored before the run, which would leave RUN playing.
    if (!runHeld) {
      ChangeWalkAnimationDirection(d, true);
      _state = STATE::WALK;
    }
  } else {
    ChangeWalkAnimationDirection(d, false);
    if (d < 0.0f) speed *= 0.5f;  // backing away against the look
    // The run clip and speed start on the next frame.
    if (runHeld && stats->walkSpeed < stats->runSpeed) _state = STATE::RUN;
  }
  const engine::Vector3 wanted = c->transform().position() + speed * move * engine::Time::deltaTime();
  c->transform().SetPosition(Utils::GetNavMeshPoint(wanted, 10.0f));
  return false;
}

void CharacterState_WALK::ChangeWalkAnimationDirection(float direction, bool force) {
  if (direction != _lastDirection || force)
    PlayAnimation(direction > 0.0f ? CharacterAnimation::Animation::WALK : CharacterAnimation::Animation::WALKBACK);
  _lastDirection = direction;
}

}  // namespace qor
