#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioEventEmitter;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The aeroplane's sound, which the plane level's cutscene script drives through `instance`.
class LVL_PLANE : public engine::Component {
 public:
  static inline engine::Ref<LVL_PLANE> instance;
  engine::Ref<engine::AudioEventEmitter> planeSound;
  void Awake() override { instance = this; }
  void PlaneInsideOn();
  void PlaneInsideOff();
  void PlaneDie();
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
