/*
 * Runs two states: a block pose that lasts as long as its clip, and a hold that counts its time
 * and has no exit of its own. The hold keeps its holders as Refs, so a caller gets just those that
 * still resolve.
 */
#include "game/states/CharacterState_BLOCK.h"

#include "engine/time/Time.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

void CharacterState_BLOCK::Begin() {
  CharacterState::Begin();
  PlayAnimation(CharacterAnimation::Animation::BLOCK);
}

void CharacterState_BLOCK::Update() {
  _stateTime += engine::Time::deltaTime();
  CharacterDrawer* d = drawer();
  // Without a drawer no clip can be seen to end, so the pose leaves at once.
  if (!d || !d->IsAnimationPlaying(CharacterAnimation::Animation::BLOCK)) ChangeState<CharacterState_IDLE>();
}

void CharacterState_BLOCKED::Begin() {
  CharacterState::Begin();
  _time = 0.0f;
}

void CharacterState_BLOCKED::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  _time += dt;
}

void CharacterState_BLOCKED::SetBlockers(const std::vector<Character*>& blockers) {
  _blockers.assign(blockers.begin(), blockers.end());
}

std::vector<Character*> CharacterState_BLOCKED::blockers() const {
  std::vector<Character*> out;
  for (const auto& r : _blockers)
    if (Character* c = r.Get()) out.push_back(c);
  return out;
}

}  // namespace qor
