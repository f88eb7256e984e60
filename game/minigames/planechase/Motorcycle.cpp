/*
 * Moves a bike from smoothed input, holds it back for a while after a hit, and tilts it once the
 * end animation is flagged. The _endAnimation flag hands control from ProcessInput to Update, and
 * the engine sound starts and stops with the component.
 */
#include "game/minigames/planechase/Motorcycle.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/bosses/plane/PlaneFight.h"
#include "game/core/AudioManager.h"
#include "game/core/InputState.h"

namespace qor {

using engine::Vector3;

float Motorcycle::GetDifficulty() {
  switch (plane::Difficulty()) {
    case 0:
      return 0.25f;
    case 2:
      return 1.0f;
    default:
      return 0.5f;
  }
}

// The angle is in radians, about 28.9 degrees around z.
void Motorcycle::Awake() { _endRotation = engine::Quaternion(glm::vec3(0.0f, 0.0f, 0.50352746f)); }

void Motorcycle::ProcessInput(InputState& input) {
  if (_endAnimation) return;
  const float d = engine::Time::deltaTime();
  Vector3 v = input.moveVector;
  if (_stopped) v.x = -0.5f;
  v.x = std::clamp(v.x, -0.5f, 1.0f);
  v.z *= 0.5f;
  _moveVector += (v - _moveVector) * std::clamp(6.0f * d, 0.0f, 1.0f);
  // The constant drift means x = 0.25 just holds the bike's place (0.25 * 20 - 5 = 0). Full right
  // gains 15 units per second, and a stopped bike settles at losing 15.
  transform().SetPosition(transform().position() + _moveVector * (20.0f * d) + Vector3(-5.0f * d, 0.0f, 0.0f));
  input.moveVector = _moveVector;
}

void Motorcycle::Hit() {
  plane::PlayClip(mAnimator, "idleStop");
  plane::PlayClip(rAnimator, "idleStop");
  _stopped = true;
  // The method is named by a string, so it has to agree with the Method entry in Register.
  Invoke("RestartAnimation", GetDifficulty());
}

void Motorcycle::RestartAnimation() {
  _stopped = false;
  plane::PlayClip(mAnimator, "throttle");
  plane::PlayClip(rAnimator, "throttle");
}

void Motorcycle::Update() {
  if (!_endAnimation) return;
  const float d = engine::Time::deltaTime();
  engine::SpriteAnimator* m = mAnimator.Get();
  if (!m) return;
  const engine::Quaternion q = glm::slerp(m->transform().localRotation(), _endRotation, std::clamp(10.0f * d, 0.0f, 1.0f));
  m->transform().SetLocalRotation(q);
  // The rider copies the bike's rotation, so the two tilt as one.
  if (engine::SpriteAnimator* r = rAnimator.Get()) r->transform().SetLocalRotation(q);
}

void Motorcycle::StartEngine() {
  // Keeps a second engine sound from starting while one is held.
  if (brum.IsValid()) return;
  if (AudioManager* a = AudioManager::instance()) brum = a->PlayEvent(kEngine, transform().position(), 1.0f);
}

void Motorcycle::OnEnable() { StartEngine(); }

void Motorcycle::OnDisable() {
  if (!brum.IsValid()) return;
  brum.Stop();
  brum.Release();
}

void Motorcycle::UpdateSfx(float rpmF, float pitchF) {
  if (!brum.IsValid()) return;
  brum.SetParameter("Speed", rpmF / 250.0f);
  brum.SetParameter("Pitch", pitchF);
}

void Motorcycle::Register(engine::TypeRegistry& reg) {
  reg.Class<Motorcycle>("QOR.LVL_PLANECHASE.Motorcycle")
      .Base<engine::Component>()
      .Field("mAnimator", &Motorcycle::mAnimator)
      .Field("rAnimator", &Motorcycle::rAnimator)
      .Method("RestartAnimation", &Motorcycle::RestartAnimation);
}

}  // namespace qor
