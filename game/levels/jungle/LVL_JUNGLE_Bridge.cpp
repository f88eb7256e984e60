/*
 * Sways the deck along its local x with a cosine and turns the two ropes in opposite directions by
 * the same swing. The amplitude eases towards its target, so changing the target alone fades the
 * sway in or out.
 */
#include "game/levels/jungle/LVL_JUNGLE_Bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace qor {

void LVL_JUNGLE_Bridge::Update() {
  // Swing and amplitude are read before they advance, so deck and ropes use the same values within
  // a frame.
  const float c = std::cos(waveTime);
  const float a = waveAmp;
  const float dt = engine::Time::deltaTime();
  if (engine::Object* deck = bridgeRoot.Get()) {
    engine::Vector3 p = deck->transform().localPosition();
    p.x = c * a;
    deck->transform().SetLocalPosition(p);
  }
  waveTime += dt;
  // With amplitude 0, target 1 and dt 0.02 the next amplitude is 0.02; the clamp prevents
  // overshoot on long frames.
  waveAmp += (waveTarget - waveAmp) * std::clamp(dt, 0.0f, 1.0f);
  const auto turn = [](engine::Object* rope, float degrees) {
    if (rope) rope->transform().SetLocalRotation(engine::Quaternion(glm::radians(engine::Vector3(0.0f, degrees, 0.0f))));
  };
  turn(ropeDX.Get(), -2.0f * c * a);
  turn(ropeSX.Get(), 2.0f * c * a);
}

void LVL_JUNGLE_Bridge::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_JUNGLE_Bridge>("LVL_JUNGLE_Bridge")
      .Base<engine::Component>()
      .Field("bridgeRoot", &LVL_JUNGLE_Bridge::bridgeRoot)
      .Field("ropeDX", &LVL_JUNGLE_Bridge::ropeDX)
      .Field("ropeSX", &LVL_JUNGLE_Bridge::ropeSX)
      .Field("waveTime", &LVL_JUNGLE_Bridge::waveTime)
      .Field("waveAmp", &LVL_JUNGLE_Bridge::waveAmp)
      .Field("waveTarget", &LVL_JUNGLE_Bridge::waveTarget);
}

}  // namespace qor
