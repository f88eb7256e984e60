#include "game/states/CharacterStateMachine.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void CharacterStateMachine::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterStateMachine>("CharacterStateMachine").Base<engine::Component>();
}

}  // namespace qor
