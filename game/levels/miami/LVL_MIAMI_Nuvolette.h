#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Sprite;
}  // namespace engine

namespace qor {

/// A cloud drifting left over the Miami sky, its reflection below it, wrapped round to the right
/// when it leaves on the left.
class LVL_MIAMI_Nuvolette : public engine::Component {
 public:
  float randomSpeed = 0.0f;
  bool RandomizeSprite = false;
  engine::Ref<engine::Sprite> reflex;
  bool randomizeHeight = false;
  float leftOffset = -18.0f;
  float rightOffset = 18.0f;
  engine::Vector3 reflexPos{0.0f};

  /// A new speed, and with the flags a new cloud sprite ("nuvola_00" 1..8) and height.
  void Init();

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
