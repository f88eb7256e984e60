/*
 * Steers a buggy among the chase's lane cars and runs its horn and repair-arrow game. In a physics
 * step the user control reads steering and throttle and hands them to Move, which clamps them,
 * turns the body, drives it and ends with the wheel check. In a frame it judges released arrows
 * first and then the horn. The arrow game lives in RepairCommandList and iRepair, which
 * InitCommandList resets together. While the AI has the car, FadeOut and FadeIn call one another
 * by timer to blink its picture.
 */
#include "game/vehicles/car/CarHorns.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerManager.h"
#include "game/vehicles/car/CarAudio.h"
#include "game/vehicles/car/TouchDriving.h"
#include "game/vehicles/chase/Chase_Car.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/race/DuneBugged_Look.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace qor {

using Phase = DuneBugged_RaceManager::RacePhase;

// ---- CarHornsController ----

bool CarHornsController::IsExactlyPlayerBuggy() const { return gameObject()->name == "DuneBuggy_PLAYER"; }

// A car short of its body or a wheel skips the whole step, because SteerHelper and
// CheckForWheelSpin use the body without testing it again.
void CarHornsController::Move(float steering, float accel, float footbrake, float handbrake, bool nitro) {
  if (!m_Rigidbody || m_WheelColliders.size() < 4) return;
  for (auto& w : m_WheelColliders)
    if (!w) return;
  PoseWheelMeshes();
  // TakeInput changes its arguments in place and sets m_SteerAngle, so it has to run before
  // SteerHelper, which turns the body by that angle, and before ApplyDrive, which gets the clamped
  // values.
  TakeInput(steering, accel, footbrake, handbrake);

  m_nitro = nitro;
  SteerHelper();
  ApplyDrive(accel, footbrake);
  // Among the lane cars steering also slides the car across the lanes.
  if (m_CarDriveType == CarDriveType::RearWheelDrive && AllWheelsGrounded())
    m_Rigidbody->AddForce(engine::Vec::kRight * m_SteerAngle, engine::ForceMode::Acceleration);
  // The cap follows both the drive and the side push. That push grows with the angle: 10
  // accelerates the car by 10 to the right, -10 by as much to the left.
  CapSpeed();
  FinishMove(handbrake);
}

// A turn about the up axis replaces the whole rotation, so pitch and roll are dropped. At an angle
// of 15 the body faces 15 degrees off straight ahead whatever its heading was before, so holding
// the wheel doesn't make the car circle.
void CarHornsController::SteerHelper() {
  engine::Rigidbody& body = *m_Rigidbody;
  // The heading is the steering angle itself, in the air too; straight wheels on the ground face ahead.
  body.SetRotation(engine::Quat::AngleAxis(m_SteerAngle, engine::Vec::kUp));
  if (AllWheelsGrounded() && m_SteerAngle == 0.0f) body.SetRotation(engine::Quat::Identity());
}

void CarHornsController::CheckForWheelSpin() {
  // The old value must be saved before the wheels are read. If one wheel touches after a step in
  // the air, wasFlyng is true and isFlyng false, so the landing sound plays; in the next step on
  // the ground both are false.
  wasFlyng = isFlyng;
  isFlyng = true;
  for (auto& w : m_WheelColliders)
    if (w && w->isGrounded()) isFlyng = false;
  const bool player = IsExactlyPlayerBuggy();
  WheelEffects* first = m_WheelEffects.empty() ? nullptr : m_WheelEffects[0].Get();
  if (wasFlyng && !isFlyng && player)
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(car_fall_path, gameObject());
  engine::Rigidbody& body = *m_Rigidbody;
  const float speed = engine::Vec::Magnitude(body.velocity());
  // A skid is motion well away from the heading. With velocity (10, 0, 10) and the car facing (0,
  // 0, 1) the angle is 45 and it skids; with (5, 0, 10) it is about 27 and it doesn't. At a speed
  // of 1 or less the direction means too little to judge.
  if (!isFlyng && speed > 1 && engine::Vec::Angle(body.velocity(), transform().forward()) > 30) {
    skidding_ = true;
    // One sound serves all the wheels: the first effect starts it, unless one of them is already
    // sounding.
    bool anyPlaying = false;
    for (auto& e : m_WheelEffects) anyPlaying = anyPlaying || (e && e->PlayingAudio);
    if (player && first && !anyPlaying) first->PlayAudio();
    return;
  }
  skidding_ = false;
  if (first && first->PlayingAudio) first->StopAudio();
  for (auto& e : m_WheelEffects)
    if (e) e->EndSkidTrail();
}

// The lane-car branch returns, so the wood smash sound can't follow a crash with a lane car.
void CarHornsController::OnCollisionEnter(const engine::Collision& c) {
  engine::Object* other = c.gameObject.Get();
  if (!other) return;
  const float rel = engine::Vec::Magnitude(c.relativeVelocity);
  if (ChaseCarOn(other)) {
    engine::Log::Debugf("{}: crash intensity {}", gameObject()->name, rel * 0.5f);
    if (AudioManager* audio = AudioManager::instance()) {
      audio->PlayEvent(car_hit_path, transform().position(), 1.0f, {AudioParam("Intensity", rel * 0.5f)});
      audio->PlayEvent(car_fall_path, transform().position(), 1.0f, {AudioParam("Intensity", rel)});
    }
    if (engine::ParticleSystem* glass = glassParticle.Get()) {
      if (!c.contacts.empty()) glass->transform().SetPosition(c.contacts.front().point);
      const float speed = m_Rigidbody ? engine::Vec::Magnitude(m_Rigidbody->velocity()) : 0.0f;
      // Two pieces for each whole unit of speed: 12.7 is cut to 12 and gives 24, and below 1 the
      // count is 0.
      glass->Emit(2 * static_cast<int>(std::trunc(speed)));
    }
    return;
  }
  if (IsExactlyPlayerBuggy() && (other->name == "Cube" || other->name == "Platform"))
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(wood_smash_path, gameObject());
}

void CarHornsController::Register(engine::TypeRegistry& reg) {
  reg.Class<CarHornsController>("CarHornsController")
      .Base<CarController>()
      .Field("glassParticle", &CarHornsController::glassParticle)
      .Field("wood_smash_path", &CarHornsController::wood_smash_path);
}

// ---- CarHornsUserControl ----

void CarHornsUserControl::Start() {
  // The base Start isn't called, so the drag it picks by difficulty isn't set on this car's body
  // here.
  m_Car = GetComponent<CarController>();
  PlayerManager::Setup();
  // The player's buggy controls only for a slot the input library knows.
  if (auto* input = engine::InputManager::Current())
    if (playerIndex >= 0 && playerIndex < input->playerCount())
      if (auto* p = input->GetPlayer(playerIndex)) p->SetMapsEnabled(true, "DuneBuggy");
  if (engine::Object* hint = gamepadTriggerHint.Get()) hint->SetActive(isDumb);
}

void CarHornsUserControl::InitCommandList() {
  static constexpr RepairCommandListType kRandom[] = {RepairCommandListType::UP, RepairCommandListType::DOWN,
                                                      RepairCommandListType::LEFT, RepairCommandListType::RIGHT};
  RepairCommandList.clear();
  for (int i = 0; i < kSequenceLength; ++i) RepairCommandList.push_back(kRandom[engine::Random::Range(0, 4)]);
  // Stops at the shorter list: with three arrow objects the last two commands have no picture but
  // still have to be entered.
  for (std::size_t i = 0; i < RepairArrowSpriteRenderers.size() && i < RepairCommandList.size(); ++i) {
    engine::Object* arrow = RepairArrowSpriteRenderers[i].Get();
    if (!arrow) continue;
    // The unturned picture stands for DOWN, and the other directions are turns from it.
    float z = 0;
    switch (RepairCommandList[i]) {
      case RepairCommandListType::UP:
        z = 180;
        break;
      case RepairCommandListType::DOWN:
        z = 0;
        break;
      case RepairCommandListType::LEFT:
        z = -90;
        break;
      case RepairCommandListType::RIGHT:
        z = 90;
        break;
    }
    arrow->transform().SetLocalEulerAngles({0, 0, z});
    // Brings back the arrows that RepairArrow has shrunk to nothing.
    engine::Tweens::Scale(arrow->transform(), engine::Vector3(0.1f), 0.5f);
  }
  iRepair = 0;
  engine::Log::Debug("Init");
}

void CarHornsUserControl::RepairArrow(RepairCommandListType direction) {
  // Ignores input while the list is empty, and also after the fifth match, when iRepair is 5 and
  // UpdateRepair has yet to start the next sequence.
  if (iRepair < 0 || iRepair >= static_cast<int>(RepairCommandList.size())) return;
  if (RepairCommandList[static_cast<std::size_t>(iRepair)] == direction) {
    if (static_cast<std::size_t>(iRepair) < RepairArrowSpriteRenderers.size())
      if (engine::Object* arrow = RepairArrowSpriteRenderers[static_cast<std::size_t>(iRepair)].Get())
        engine::Tweens::Scale(arrow->transform(), engine::Vector3(0.0f), 0.5f);
    // Counted before the sound, so Steps runs from 1 for the first right arrow to 5 for the last.
    ++iRepair;
    if (auto* audio = engine::AudioSystem::Current()) {
      engine::EventInstance e = audio->CreateInstance(arrows_path);
      e.Set3DAttributes(transform().position(), engine::Vector3(0.0f));
      e.SetParameter("Steps", static_cast<float>(iRepair));
      e.Start();
      e.Release();
    }
    engine::Log::Info("repair " + std::to_string(iRepair));
    return;
  }
  if (auto* race = engine::Object::FindObjectOfType<DuneBugged_RaceManager>())
    race->DamagePlayerCar(engine::Random::Range(0.1f, 0.5f));
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(fail_path, gameObject());
  engine::Object* first = RepairArrowSpriteRenderers.empty() ? nullptr : RepairArrowSpriteRenderers[0].Get();
  if (engine::Transform* parent = first ? first->transform().parent() : nullptr) {
    // A second miss within 0.75 seconds would otherwise have two shakes pulling at the same
    // parent.
    shake_.Kill();
    // The completion asks the Ref for the object again, because the parent may be gone when the
    // shake ends. It puts the parent at its local origin, which therefore has to be its resting
    // place.
    engine::Ref<engine::Object> holder(parent->gameObject());
    shake_ = engine::Tweens::ShakePosition(*parent, 0.75f, 10.0f, 10, 90, false, true).OnComplete([holder] {
      if (engine::Object* o = holder.Get()) o->transform().SetLocalPosition(engine::Vector3(0.0f));
    });
  }
  InitCommandList();
}

// Directions released in one frame are judged one after another. If DOWN is due and UP and DOWN
// come together, UP misses and redraws the list, and DOWN is then judged against the new first
// command.
void CarHornsUserControl::UpdateRepair(bool up, bool down, bool right, bool left) {
  const std::pair<bool, RepairCommandListType> checks[] = {{up, RepairCommandListType::UP},
                                                           {down, RepairCommandListType::DOWN},
                                                           {right, RepairCommandListType::RIGHT},
                                                           {left, RepairCommandListType::LEFT}};
  for (const auto& [released, direction] : checks)
    if (released) RepairArrow(direction);
  // Tested after the loop, so releases from the finishing frame aren't judged against the new
  // list.
  if (iRepair == kSequenceLength) {
    if (auto* race = engine::Object::FindObjectOfType<DuneBugged_RaceManager>()) race->RepairPlayerCar(1);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(fix_path, gameObject());
    iRepair = 0;
    InitCommandList();
  }
}

// Looks along the world's forward axis and not the car's heading, so a steered car still honks
// straight down the lanes. The cast starts 3 units ahead and reaches 10 further; an obstacle hit
// first shields a lane car behind it.
void CarHornsUserControl::Honk() {
  const engine::Vector3 ahead = transform().position() + engine::Vec::kForward * 3.0f;
  engine::QueryExclude self;
  if (auto* body = GetComponent<engine::Rigidbody>()) self.rigidbody = body;
  engine::RaycastHit h;
  if (!engine::Physics::SphereCast(ahead, 0.35f, engine::Vec::kForward, h, 10, engine::Layers::kDefaultRaycastLayers,
                                   engine::QueryTriggerInteraction::UseGlobal, self))
    return;
  engine::Object* hit = h.gameObject.Get();
  engine::Log::Debug(hit ? hit->name : std::string());
  if (Chase_Car* car = ChaseCarOn(hit)) {
    engine::Log::Debug("Horn: the lane car ahead gives way");
    car->BeepBeep();
  }
}

void CarHornsUserControl::Update() {
  auto* input = engine::InputManager::Current();
  if (auto* p = input ? input->GetPlayer(playerIndex) : nullptr)
    UpdateRepair(p->GetButtonUp("Up"), p->GetButtonUp("Down"), p->GetButtonUp("Right"), p->GetButtonUp("Left"));
  // UpdateHorn is true just in the frame of the press, so holding the horn warns the car ahead
  // once.
  if (UpdateHorn()) Honk();
}

// More than a read: the first throttle other than 0, reverse included, also clears isDumb and
// hides the hint.
void CarHornsUserControl::ReadHornControls(float& steering, float& throttle) {
  steering = Axis("SteeringX");
  throttle = Axis("AcceleratorY");
  // On the touch pad up and down steer, right and left drive; opposite arrows cancel out.
  if (const TouchDriving touch = TouchDriving::Read(); touch.present) {
    // Touch replaces both axes when present, even with no arrow held.
    steering = TouchDriving::Axis(touch.up, touch.down);
    throttle = TouchDriving::Axis(touch.right, touch.left);
  }
  if (isDumb) {
    if (throttle == 0) {
      if (engine::Object* hint = gamepadTriggerHint.Get()) hint->SetActive(true);
    } else {
      isDumb = false;
      if (engine::Object* hint = gamepadTriggerHint.Get()) hint->SetActive(false);
    }
  }
  if (DuneBugged_RaceManager::RaceStatus == Phase::WAIT_FOR_RESPAWN) throttle *= 0.35f;
}

void CarHornsUserControl::FixedUpdate() {
  float h = 0, v = 0;
  ReadHornControls(h, v);
  // Move runs while isDumb is set too, so the car can be steered before the first throttle.
  if (CarController* car = m_Car.Get()) car->Move(h, v, v, 0, false);
}

// While the AI drives, the alpha drops to 0.25 here and rises to 0.75 in FadeIn 0.35 seconds
// later, and each call schedules the other.
void CarHornsUserControl::FadeOut() {
  DuneBugged_CarAtlas* atlas = myAtlasDrawer.Get();
  if (!atlas) return;
  if (DuneBugged_RaceManager::RaceStatus == Phase::FINISH) {
    // The base timer calls the virtual FadeIn, so the finish blinking comes back through these
    // overrides and passes on to the base.
    CarUserControl::FadeOut();
    return;
  }
  if (!isControlledByAI) return;  // the player has the car back: the picture stays as it is
  atlas->SetQuadColor({1, 1, 1, 0.25f});
  Invoke(
      "FadeIn", [this] { FadeIn(); }, 0.35f);
}

void CarHornsUserControl::FadeIn() {
  DuneBugged_CarAtlas* atlas = myAtlasDrawer.Get();
  if (!atlas) return;
  if (DuneBugged_RaceManager::RaceStatus == Phase::FINISH) {
    CarUserControl::FadeIn();
    return;
  }
  // A call scheduled during the AI's turn may arrive after the hand-back; without this check it
  // would make the picture translucent again and restart the chain.
  if (!isControlledByAI) return;
  atlas->SetQuadColor({1, 1, 1, 0.75f});
  Invoke(
      "FadeOut", [this] { FadeOut(); }, 0.35f);
}

void CarHornsUserControl::Register(engine::TypeRegistry& reg) {
  reg.Class<CarHornsUserControl>("CarHornsUserControl")
      .Base<CarUserControl>()
      .Field("gamepadTriggerHint", &CarHornsUserControl::gamepadTriggerHint)
      .Field("RepairArrowSpriteRenderers", &CarHornsUserControl::RepairArrowSpriteRenderers)
      .Field("arrows_path", &CarHornsUserControl::arrows_path)
      .Field("fail_path", &CarHornsUserControl::fail_path)
      .Field("fix_path", &CarHornsUserControl::fix_path);
}

}  // namespace qor
