/*
 * Moves the train by the clock alone: Start stores the rest positions, and Update sets each place
 * afresh as rest plus a wave of the current time, so errors don't pile up from frame to frame. The
 * second component pulses a sprite's alpha from a clock of its own. `originalPosition` may be
 * changed from outside after Start, and the drift then follows it.
 */
#include "game/levels/train/LVL_WESTERN_TrainAnim.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"

namespace qor {

void LVL_WESTERN_TrainAnim::Start() {
  for (const engine::Ref<engine::Object>* part : {&susp, &subSusp, &spring, &wheels, &body})
    if (const engine::Object* o = part->Get()) _originalLocalPos[o] = o->transform().localPosition();
  originalPosition = transform().localPosition();
}

void LVL_WESTERN_TrainAnim::Shake(const engine::Ref<engine::Object>& part, float f, float a, float offset) {
  engine::Object* o = part.Get();
  if (!o) return;
  // A part that was not set at Start has no stored rest position and is left still.
  const auto it = _originalLocalPos.find(o);
  if (it == _originalLocalPos.end()) return;
  const float t = engine::Time::time();
  // With `amp` 0.1 and `a` 3 the part moves up to 0.3 either side of its rest height.
  o->transform().SetLocalPosition(it->second + engine::Vector3(0.0f, 1.0f, 0.0f) * amp * a * std::cos(t * freq * f + offset));
}

void LVL_WESTERN_TrainAnim::Update() {
  const float t = engine::Time::time();
  Shake(susp, 1.0f, 3.0f, 1.0f);
  Shake(subSusp, 1.0f, 3.0f, 4.0f);
  Shake(spring, 0.5f, 3.0f, 2.0f);
  Shake(wheels, 0.1f, 2.0f, 2.0f);
  // The body's rate is itself a sine, so its sway quickens, slows and reverses.
  if (shakeBody) Shake(body, std::sin(t * freq) * 0.1f, -3.0f, 5.0f);
  // Two waves multiplied, then 3 x 0.3: at most 0.9 to either side.
  const float drift = std::cos(t * 0.85f + 5.0f * std::sin(t * 0.1f)) * std::sin(t * 0.5f) * 3.0f * 0.3f;
  transform().SetLocalPosition(originalPosition + engine::Vector3(drift, 0.0f, 0.0f));
}

void LVL_WESTERN_TrainAnim::Register(engine::TypeRegistry& reg) {
  using T = LVL_WESTERN_TrainAnim;
  reg.Class<T>("LVL_WESTERN_TrainAnim")
      .Base<engine::Component>()
      .Field("susp", &T::susp)
      .Field("subSusp", &T::subSusp)
      .Field("spring", &T::spring)
      .Field("wheels", &T::wheels)
      .Field("body", &T::body)
      .Field("freq", &T::freq)
      .Field("amp", &T::amp)
      .Field("shakeBody", &T::shakeBody);
  using L = LVL_WESTERN_LightsBalcony;
  reg.Class<L>("LVL_WESTERN_LightsBalcony")
      .Base<engine::Component>()
      .Field("minAlpha", &L::minAlpha)
      .Field("maxAlpha", &L::maxAlpha)
      .Field("speed", &L::speed)
      .Field("sprite", &L::sprite);
}

void LVL_WESTERN_LightsBalcony::Awake() {
  if (!sprite) sprite = gameObject()->GetComponent<engine::BaseSprite>();
}

void LVL_WESTERN_LightsBalcony::Update() {
  _t += engine::Time::deltaTime() * speed;
  // With 0.5 and 0.8, a sine of -1 gives alpha 0.5, 0 gives 0.65 and 1 gives 0.8.
  if (engine::BaseSprite* s = sprite.Get())
    s->SetColor(engine::Color(1.0f, 1.0f, 1.0f, minAlpha + (std::sin(_t) + 1.0f) * (maxAlpha - minAlpha) / 2.0f));
}

}  // namespace qor
