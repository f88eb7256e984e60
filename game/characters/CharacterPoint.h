#pragma once
#include "engine/scene/Component.h"

namespace qor {

/// A fighter's score. So far the points the level-complete screen posts; pending points and combos
/// come with the fighters.
class CharacterPoint : public engine::Component {
 public:
  float currentPoints = 0.0f;
};

}  // namespace qor
