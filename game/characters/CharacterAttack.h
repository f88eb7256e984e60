#pragma once
#include "engine/scene/Component.h"

namespace qor {

/// One configured attack, known by its object's name. So far the hit count that end-of-level
/// achievements read; the attack itself comes with the fighters.
class CharacterAttack : public engine::Component {
 public:
  int hitQTY = 0;
};

}  // namespace qor
