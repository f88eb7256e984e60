/*
 * Keeps the camera rig at an offset from its target after each frame's updates and runs the screen
 * fade. LateUpdate hands over to FollowTarget, which finds a target if it has none and places the
 * rig. FadeIn and FadeOut both go through Fade, which keeps one tween and writes its value to
 * amount_ and, when there is one, to the ColorBlend beside screenCamera.
 */
#include "game/vehicles/cameras/AutoCamHorn.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace qor {

AutoCamHorn* AutoCamHorn::Instance() {
  if (!instance_)
    if (engine::Object* o = engine::Object::Find("CarCameraRig")) instance_ = o->GetComponent<AutoCamHorn>();
  return instance_.Get();
}

void AutoCamHorn::OnDestroy() {
  // Only the cached rig clears the cache, so destroying a second one leaves Instance() as it was.
  if (instance_.Get() == this) instance_ = {};
}

engine::ColorBlend* AutoCamHorn::Blend() const {
  engine::Camera* c = screenCamera.Get();
  return c ? c->gameObject()->GetComponent<engine::ColorBlend>() : nullptr;
}

float AutoCamHorn::FadeAmount() const { return amount_; }

void AutoCamHorn::Fade(float from, float to, float duration) {
  // The running tween has to go first, or two fades would write amount_ in turn.
  fade_.Kill();
  amount_ = from;
  if (auto* b = Blend()) b->amount = from;
  // A tween, so the fade goes on while the exit has the rig switched off.
  fade_ = engine::Tweens::To([this] { return amount_; },
                             [this](float v) {
                               amount_ = v;
                               if (auto* b = Blend()) b->amount = v;
                             },
                             to, duration, this)
              .SetEase(engine::Ease::InCubic);
}

void AutoCamHorn::FadeIn(float duration) { Fade(1, 0, duration); }

void AutoCamHorn::FadeOut(float duration) {
  // Starts from the cover on screen, so a fade-out that interrupts a fade-in does not jump; FadeIn
  // starts from full cover instead.
  const engine::ColorBlend* b = Blend();
  Fade(b ? b->amount : amount_, 1, duration);
}

void AutoCamHorn::LateUpdate() {
  if (!enabled()) return;
  FollowTarget(engine::Time::deltaTime());
}

void AutoCamHorn::FollowTarget(float) {
  if (!target && m_AutoTargetPlayer)
    if (engine::Object* p = engine::Object::FindWithTag("Player")) target = p;
  engine::Object* t = target.Get();
  if (!t) return;
  const engine::Vector3 tp = t->transform().position();
  newPos = tp + cameraOffset;
  // Replaces the x set just above: a target at x 30 puts the rig at 20 + cameraOffset.x.
  newPos.x = cameraOffset.x + tp.x / 1.5f;
  transform().SetPosition(newPos);
}

void AutoCamHorn::Register(engine::TypeRegistry& reg) {
  reg.Class<AutoCamHorn>("AutoCamHorn")
      .Base<engine::Component>()
      .Field("target", &AutoCamHorn::target)
      .Field("m_AutoTargetPlayer", &AutoCamHorn::m_AutoTargetPlayer)
      .Field("cameraOffset", &AutoCamHorn::cameraOffset)
      .Field("camera", &AutoCamHorn::camera)
      .Field("screenCamera", &AutoCamHorn::screenCamera);
}

}  // namespace qor
