#include "game/states/CharacterState_PICKED.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"

namespace qor {

void CharacterState_PICKED::SetPicker(Character* picker, CharacterHand* hand) {
  _picker = picker;
  _pickerHands.Reset();
  _pickerHandId = -1;
  // The hand lives in the carrier's interactions: keep those weakly, and the hand by its id.
  if (CharacterInteractions* in = picker ? picker->interactions() : nullptr; in && hand)
    for (int id : {static_cast<int>(CharacterInteractions::RIGHT), static_cast<int>(CharacterInteractions::LEFT)})
      if (in->GetHand(id) == hand) {
        _pickerHands = in;
        _pickerHandId = id;
      }
  // A carried body must not be pulled back onto the mesh by its agent.
  if (Character* c = character())
    if (engine::NavMeshAgent* agent = c->agent()) agent->SetEnabled(false);
}

CharacterHand* CharacterState_PICKED::pickerHand() const {
  if (!_picker.Get()) return nullptr;
  CharacterInteractions* in = _pickerHands.Get();
  return in ? in->GetHand(_pickerHandId) : nullptr;
}

}  // namespace qor
