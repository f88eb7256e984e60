#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LMinigame.h"
#include "game/states/CharacterState.h"

namespace qor {

void CharacterState_MINIGAME::ProcessInput(InputState& inputState) {
  // Before the caller has set the node (also during the state's own Initialize) input is dropped.
  LMinigame* node = minigame.Get();
  if (!node) return;
  _inputState.CopyFrom(inputState, true);
  node->ProcessInput(character(), _inputState);
}

void CharacterState_CUTSCENE::Begin() {
  CharacterState::Begin();
  PlayAnimation(CharacterAnimation::Animation::IDLE);
  if (Character* c = character())
    if (CharacterStats* s = c->stats()) s->targetTypeForOtherAIs = CharacterStats::TARGET_TYPE::TO_AVOID;
}

void CharacterState_CUTSCENE::End() {
  if (Character* c = character())
    if (CharacterStats* s = c->stats()) s->targetTypeForOtherAIs = CharacterStats::TARGET_TYPE::TO_ATTACK;
}

}  // namespace qor
