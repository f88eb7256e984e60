/*
 * Runs the engine loop of a car and the skid loop and smoke of a wheel. CarAudio creates and
 * starts its event in Start, then Update reads the car's state each frame and passes it to Step,
 * which eases the sound parameters towards their targets. WheelEffects creates its event in Start
 * but leaves it silent until CarController calls PlayAudio. Both stop and release their events in
 * OnDestroy.
 */
#include "game/vehicles/car/CarAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/vehicles/car/CarController.h"

namespace qor {

namespace {
engine::Vector3 BodyVelocity(engine::Object* o) {
  auto* b = o ? o->GetComponentInParent<engine::Rigidbody>() : nullptr;
  return b ? b->velocity() : engine::Vector3(0.0f);
}
}  // namespace

void CarAudio::Start() {
  // The event path alone decides who counts as computer-driven; from here on Update and Step
  // return early for such a car.
  if (car_engine_path == kEnemyPath) isPlayer = false;
  m_CarController = gameObject()->GetComponentInParent<CarController>();
  auto* audio = engine::AudioSystem::Current();
  if (!audio) return;
  audio_engine_event = audio->CreateInstance(car_engine_path);
  audio_engine_event.Set3DAttributes(transform().position(), BodyVelocity(gameObject()));
  audio_engine_event.AttachTo(gameObject());
  audio_engine_event.Start();
  m_StartedSound = true;
}

void CarAudio::Update() {
  if (!isPlayer || !m_StartedSound) return;
  CarController* car = m_CarController.Get();
  if (!car) return;
  const engine::Rigidbody* b = car->body();
  Step(engine::Time::deltaTime(), car->CurrentSpeed(), b ? engine::Vec::Magnitude(b->velocity()) : 0.0f,
       car->AccelInput(), car->isFlyng);
}

void CarAudio::Step(float dt, float speedMph, float bodySpeed, float accel, bool flying) {
  if (!isPlayer || !m_StartedSound) return;
  if (useGear) {
    const auto at = [&](int i) { return MarciaMaxSpeeds[static_cast<std::size_t>(std::clamp(i, 0, 6))]; };
    bool changed = false;
    // One gear at most per call. From gear 1 the car shifts up above 50, the table's entry 1, and
    // from gear 2 it drops back below that same 50.
    if (speedMph > at(marcia) && marcia < marciaCount) {
      ++marcia;
      changed = true;
    } else if (marcia >= 2 && speedMph < at(marcia - 1)) {
      --marcia;
      changed = true;
    }
    if (changed)
      if (auto* am = AudioManager::instance()) am->PlayOneShot("event:/VEHICLE/Dunebuggy/Gear", gameObject());
  }
  // A body speed of 10 units per second aims at 970.
  const float rpmTarget = 620 + 35 * bodySpeed;
  // Covers a share of the gap that grows with frame time, about 58% at 60 frames per second. The
  // clamp keeps a long frame from overshooting the target.
  RPM += (rpmTarget - RPM) * std::clamp(dt * 35, 0.0f, 1.0f);
  const float a = std::abs(accel);
  // Throttle in the air aims a quarter higher than on the ground, as the wheels run free.
  const float pitchTarget = flying ? a * 100 : a * 80;
  pitch += (pitchTarget - pitch) * std::clamp(dt * 20, 0.0f, 1.0f);
  audio_engine_event.SetParameter("Pitch", pitch);
  audio_engine_event.SetParameter("RPM", RPM);
}

void CarAudio::OnDestroy() {
  audio_engine_event.Stop();
  audio_engine_event.Release();
}

void CarAudio::Register(engine::TypeRegistry& reg) {
  reg.Class<CarAudio>("CarAudio")
      .Base<engine::Component>()
      .Field("car_engine_path", &CarAudio::car_engine_path)
      .Field("useGear", &CarAudio::useGear);
}

void HornsCarAudio::Register(engine::TypeRegistry& reg) {
  reg.Class<HornsCarAudio>("HornsCarAudio").Base<CarAudio>();
}

void WheelEffects::Start() {
  m_WheelCollider = GetComponent<engine::WheelCollider>();
  engine::Object* root = transform().root()->gameObject();
  // Searched from the root, so wheels of one car find the same particle system and share it.
  skidParticles = root->GetComponentInChildren<engine::ParticleSystem>(true);
  // Particles come only in bursts from UpdateSkidIntensity, so the system must not emit by itself.
  if (auto* p = skidParticles.Get()) p->Stop();
  if (auto* audio = engine::AudioSystem::Current()) {
    audio_skid_event = audio->CreateInstance(car_skid_path);
    audio_skid_event.Set3DAttributes(root->transform().position(), BodyVelocity(root));
    audio_skid_event.AttachTo(root);
  }
  PlayingAudio = false;
}

void WheelEffects::PlayAudio() {
  audio_skid_event.Start();
  PlayingAudio = true;
}

void WheelEffects::StopAudio() {
  audio_skid_event.Stop();
  PlayingAudio = false;
}

void WheelEffects::UpdateSkidIntensity(float value) {
  audio_skid_event.SetParameter("Intensity", value);
  engine::ParticleSystem* p = skidParticles.Get();
  engine::WheelCollider* w = m_WheelCollider.Get();
  if (!p || !w) return;
  // One radius below the wheel's centre, where the tyre meets the ground; the shared system has to
  // be moved before it emits.
  p->transform().SetPosition(transform().position() - transform().up() * w->radius);
  p->Emit(engine::Random::Range(1, 3));
}

void WheelEffects::OnDestroy() {
  audio_skid_event.Stop();
  audio_skid_event.Release();
}

void WheelEffects::Register(engine::TypeRegistry& reg) {
  reg.Class<WheelEffects>("WheelEffects")
      .Base<engine::Component>()
      .Field("car_skid_path", &WheelEffects::car_skid_path);
}

}  // namespace qor
