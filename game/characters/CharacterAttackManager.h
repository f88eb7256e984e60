#pragma once
#include "game/characters/CharacterComponent.h"

namespace qor {

/// A fighter's attacks, attack sets and selectors. So far only the part the fighter root finds on
/// its children; attack lookup and selection come with the attacks.
class CharacterAttackManager : public CharacterComponent {};

}  // namespace qor
