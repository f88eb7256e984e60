#include "game/states/CharacterState_PICKED.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/characters/Character.h"

namespace qor {

void CharacterState_PICKED::SetPicker(Character* picker, CharacterHand* hand) {
  _picker = picker;
  _pickerHand = hand;
  // A carried body must not be pulled back onto the mesh by its agent.
  if (Character* c = character())
    if (engine::NavMeshAgent* agent = c->agent()) agent->SetEnabled(false);
}

}  // namespace qor
