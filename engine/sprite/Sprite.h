#pragma once
#include "engine/sprite/BaseSprite.h"

namespace engine {

/// A plain sprite: one quad of the sprite's pixels around its pivot.
class Sprite : public BaseSprite {
 public:
  static void Register(TypeRegistry& reg);
};

}  // namespace engine
