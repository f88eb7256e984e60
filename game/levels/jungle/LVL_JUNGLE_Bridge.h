#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A rope bridge swaying side to side; the sway eases towards `waveTarget` and the ropes turn with it.
class LVL_JUNGLE_Bridge : public engine::Component {
 public:
  engine::Ref<engine::Object> bridgeRoot, ropeDX, ropeSX;
  float waveTime = 0.0f;
  float waveAmp = 0.0f;
  float waveTarget = 0.0f;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
