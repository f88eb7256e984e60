#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class LVL_LUNAPARK_CarouselHorse;

/// The little girl riding a carousel horse: her sprite shows her horse's frame, her fighter stays
/// hidden at her seat, and the animators that follow the ride keep its pace.
class LVL_LUNAPARK_Dougther : public engine::Component {
 public:
  engine::Ref<LVL_LUNAPARK_CarouselHorse> horse;
  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<Character> littlePinkGirl;
  engine::Vector3 littlePinkGirlLocalPos{0.0f};
  int lastFrame = 0;
  std::vector<engine::Ref<engine::SpriteAnimator>> animatorsToStop;
  float m_fps = 0.0f;
  float m_lastTimer = 0.0f;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
