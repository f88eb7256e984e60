#pragma once
#include <map>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Transform;
class Object;
class BaseSprite;
}  // namespace engine

namespace qor {

/// The western train made to look alive by the clock: suspension, springs and wheels bob at related
/// rates, the body sways, and the whole train drifts slowly sideways around `originalPosition`
/// (which the train chase steers).
class LVL_WESTERN_TrainAnim : public engine::Component {
 public:
  engine::Ref<engine::Object> susp, subSusp, spring, wheels, body;
  float freq = 1.0f;
  float amp = 0.1f;
  engine::Vector3 originalPosition{0.0f};
  bool shakeBody = true;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Shake(const engine::Ref<engine::Object>& part, float f, float a, float offset);
  std::map<const engine::Object*, engine::Vector3> _originalLocalPos;
};

/// A balcony lamp's glow pulsing between two transparencies.
class LVL_WESTERN_LightsBalcony : public engine::Component {
 public:
  float minAlpha = 0.5f;
  float maxAlpha = 0.8f;
  float speed = 1.0f;
  engine::Ref<engine::BaseSprite> sprite;
  float _t = 0.0f;

  void Awake() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
