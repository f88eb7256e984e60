/*
 * Turns driver input into wheel torques, forces and direct turns of the body, and derives gear,
 * revs, skid and flight state from the result. Move is the single entry for a step: it poses the
 * wheel meshes, clamps the input, steers, drives, caps the speed and finishes with handbrake,
 * gears, traction and skid checks. The steps share state, so their order matters: steering
 * refreshes the flat heading that the drive may push along, and the flight flag set at the end of
 * one step governs the steering of the next. Wheels 0 and 1 steer; wheels 2 and 3 take the
 * handbrake.
 */
#include "game/vehicles/car/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/vehicles/car/CarAudio.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/DuneBugged_Look.h"

namespace qor {

namespace {
float YawDegrees(const engine::Quaternion& q) { return engine::Quat::EulerAngles(q).y; }
}  // namespace

// Always in miles per hour, whatever m_SpeedType says, and never negative: reversing reads as a
// positive speed. Without a body it is 0.
float CarController::CurrentSpeed() const {
  const engine::Rigidbody* b = m_Rigidbody.Get();
  return b ? engine::Vec::Magnitude(b->velocity()) * kMphPerUnit : 0.0f;
}

void CarController::Awake() {
  m_Rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
  m_WheelMeshLocalRotations.clear();
  for (auto& m : m_WheelMeshes)
    m_WheelMeshLocalRotations.push_back(m ? m->transform().localRotation() : engine::Quat::Identity());
  if (!m_WheelColliders.empty() && m_WheelColliders[0])
    if (auto* b = m_WheelColliders[0]->attachedRigidbody()) b->centerOfMass = m_CentreOfMassOffset;
  // Practically unlimited, so even a light touch of the handbrake locks the rear wheels.
  m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
  // Traction control decides the starting torque: at 0 the car has all of it, at 1 it starts with
  // none and TractionControl builds it up step by step.
  m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
}

void CarController::Start() {
  renderingRotationClamper = gameObject()->GetComponentInChildren<DuneBugged_RotationClamper>(true);
  if (m_WheelColliders.size() != 4) engine::Log::Errorf("{}: a buggy needs four wheel colliders", gameObject()->name);
}

// Goes by the object's name, so renaming the object changes which buggy gets the skid, landing and
// hit sounds.
bool CarController::IsPlayerBuggy() const { return gameObject()->name.find("DuneBuggy_PLAYER") != std::string::npos; }

bool CarController::AllWheelsGrounded() const {
  if (m_WheelColliders.size() < 4) return false;
  for (const auto& w : m_WheelColliders) {
    engine::WheelHit hit;
    // A contact whose normal has no length counts as no contact.
    if (!w || !w->GetGroundHit(hit) || engine::Vec::Magnitude(hit.normal) == 0.0f) return false;
  }
  return true;
}

// The heading flattened to the ground plane, so pushes along it neither lift the buggy nor press
// it down on a slope.
void CarController::RefreshForwardWithoutY() {
  engine::Vector3 f = transform().forward();
  f.y = 0;
  forwardWithoutY = engine::Vec::Normalized(f);
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake, bool nitro) {
  if (!m_Rigidbody || m_WheelColliders.size() < 4) return;
  PoseWheelMeshes();
  // Changes the four values in place: everything below works with clamped input and with a brake
  // that is now positive.
  TakeInput(steering, accel, footbrake, handbrake);

  const float s = engine::Vec::Magnitude(m_Rigidbody->velocity());
  if (ruotineMie.size() >= 4) {
    if (auto* w = ruotineMie[0].Get()) {
      const engine::Vector3 e = w->transform().localEulerAngles();
      // For looks only: the front wheels turn up to 45 degrees and roll by the body's speed in
      // degrees per step. Wheel 0 is mounted the other way round, hence the 180.
      w->transform().SetLocalEulerAngles({0, steering * 45 + 180, e.z + s});
    }
    if (auto* w = ruotineMie[1].Get()) {
      const engine::Vector3 e = w->transform().localEulerAngles();
      w->transform().SetLocalEulerAngles({0, steering * 45, e.z + s});
    }
    for (int i = 2; i < 4; ++i)
      if (auto* w = ruotineMie[static_cast<std::size_t>(i)].Get()) w->transform().Rotate({0, 0, s});
  }

  m_nitro = nitro;
  // Must come before ApplyDrive, whose four-wheel push uses the heading refreshed here.
  SteerHelper();
  ApplyDrive(accel, footbrake);
  CapSpeed();
  FinishMove(handbrake);
}

void CarController::PoseWheelMeshes() {
  for (std::size_t i = 0; i < m_WheelMeshes.size() && i < m_WheelColliders.size(); ++i) {
    if (!m_WheelMeshes[i] || !m_WheelColliders[i]) continue;
    engine::Vector3 p;
    engine::Quaternion q;
    m_WheelColliders[i]->GetWorldPose(p, q);
    m_WheelMeshes[i]->transform().SetPositionAndRotation(p, q);
  }
}

void CarController::TakeInput(float& steering, float& accel, float& footbrake, float& handbrake) {
  steering = std::clamp(steering, -1.0f, 1.0f);
  accelInput_ = accel = std::clamp(accel, -0.5f, 1.0f);
  // Only the negative part brakes. A caller that passes -0.6 for both pedals gets a throttle of
  // -0.5 and a brake of 0.6; passing 0.6 gives that throttle and no brake.
  brakeInput_ = footbrake = -std::clamp(footbrake, -1.0f, 0.0f);
  handbrake = std::clamp(handbrake, 0.0f, 1.0f);
  m_SteerAngle = steering * m_MaximumSteerAngle;
  m_WheelColliders[0]->steerAngle = m_SteerAngle;
  m_WheelColliders[1]->steerAngle = m_SteerAngle;
}

void CarController::FinishMove(float handbrake) {
  // Done after ApplyDrive, which may write the brake torque of all the wheels and would wipe out
  // the handbrake.
  if (handbrake > 0) {
    const float t = handbrake * m_MaxHandbrakeTorque;
    m_WheelColliders[2]->brakeTorque = t;
    m_WheelColliders[3]->brakeTorque = t;
  }
  // Revs are worked out before the gear changes, so they belong to the gear the car was in during
  // this step.
  CalculateRevs();
  GearChanging();
  AddDownForce();
  CheckForWheelSpin();
  TractionControl();
}

void CarController::ApplyDrive(float accel, float footbrake) {
  engine::Rigidbody& body = *m_Rigidbody;
  const float speed = engine::Vec::Magnitude(body.velocity());
  switch (m_CarDriveType) {
    case CarDriveType::FourWheelDrive:
      // A push off the line: the wheels alone are slow to get a heavy buggy going.
      if (speed < 10) body.AddForce(forwardWithoutY * (10 - speed), engine::ForceMode::Acceleration);
      for (auto& w : m_WheelColliders) w->motorTorque = accel * (m_CurrentTorque / 4.0f);
      break;
    case CarDriveType::FrontWheelDrive:
      m_WheelColliders[0]->motorTorque = m_WheelColliders[1]->motorTorque = accel * (m_CurrentTorque / 2.0f);
      break;
    case CarDriveType::RearWheelDrive:
      m_WheelColliders[2]->motorTorque = m_WheelColliders[3]->motorTorque = accel * m_CurrentTorque;
      if (m_nitro) {
        engine::Log::Info("NITROOOOO");
        // Refreshed even in the air, so the impulse follows where the nose points now and not the
        // heading of the last grounded step.
        RefreshForwardWithoutY();
        body.AddForce(forwardWithoutY * 10000.0f, engine::ForceMode::Impulse);
      }
      if (AllWheelsGrounded()) {
        RefreshForwardWithoutY();
        // Extra push that fades with speed: 25 at a standstill, 20 at a speed of 10, and 1 from 29
        // upwards. A negative throttle pushes backwards. It needs all four wheels on the ground.
        body.AddForce(transform().forward() * accel * std::clamp(30 - speed, 1.0f, 25.0f),
                      engine::ForceMode::Acceleration);
      }
      break;
  }
  // Decides what the foot brake means: above 5 mph and moving within 50 degrees of the nose it
  // brakes, otherwise it drives in reverse.
  const bool forwardish = CurrentSpeed() > 5 && engine::Vec::Angle(transform().forward(), body.velocity()) < 50.0f;
  for (auto& w : m_WheelColliders) {
    if (forwardish) {
      w->brakeTorque = m_BrakeTorque * footbrake;
    } else if (footbrake > 0) {
      w->brakeTorque = 0;
      // Overrides the motor torque set by the switch above, so this loop has to run after it.
      w->motorTorque = -m_ReverseTorque * footbrake;
    }
  }
}

void CarController::SteerHelper() {
  engine::Rigidbody& body = *m_Rigidbody;
  if (!isFlyng) {
    // Turns the body itself, on top of the wheel steering. At a steer angle of 25 that is 2
    // degrees per step for a computer-only car and about 1.5 for one with a CarUserControl.
    const float perStep = GetComponent<CarUserControl>() ? m_SteerAngle / 17.0f : m_SteerAngle / 12.5f;
    // Multiplying from the left turns about the world's up axis, so a tilted buggy still turns
    // flat.
    body.SetRotation(engine::Quat::AngleAxis(perStep, engine::Vec::kUp) * body.rotation());
  }
  if (!AllWheelsGrounded()) return;
  if (m_SteerAngle == 0.0f && renderingRotationClamper)
    body.SetRotation(glm::normalize(renderingRotationClamper->bubi));
  const float yaw = YawDegrees(body.rotation());
  // After a sudden turn of 10 degrees or more the old heading stays for this step. m_OldRotation
  // takes the new yaw either way, so the next step can refresh it again.
  if (std::abs(m_OldRotation - yaw) < 10.0f) RefreshForwardWithoutY();
  m_OldRotation = yaw;
}

void CarController::CapSpeed() {
  engine::Rigidbody& body = *m_Rigidbody;
  const float factor = m_SpeedType == SpeedType::MPH ? kMphPerUnit : 3.6f;
  const float speed = engine::Vec::Magnitude(body.velocity()) * factor;
  // Shortens the velocity without turning it. A top speed of 90 in KPH caps at 25 units per
  // second. The whole vector counts, so a long fall is held back too.
  if (speed > m_Topspeed) body.SetVelocity(engine::Vec::Normalized(body.velocity()) * (m_Topspeed / factor));
}

// Pushes along the car's own down axis and grows with speed, giving more grip the faster it goes.
void CarController::AddDownForce() {
  if (m_WheelColliders.empty() || !m_WheelColliders[0]) return;
  if (auto* b = m_WheelColliders[0]->attachedRigidbody())
    b->AddForce(-transform().up() * m_Downforce * engine::Vec::Magnitude(b->velocity()));
}

void CarController::TractionControl() {
  auto adjust = [&](engine::WheelCollider* w) {
    engine::WheelHit hit;
    if (!w) return;
    w->GetGroundHit(hit);
    // Runs once per driven wheel, so with m_TractionControl at 1 two slipping rear wheels take 20
    // off the torque in a step. Once the torque falls below zero it is raised again even if the
    // wheel still slips, and it never climbs past the full amount.
    if (hit.forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0) {
      m_CurrentTorque -= 10 * m_TractionControl;
    } else {
      m_CurrentTorque += 10 * m_TractionControl;
      m_CurrentTorque = std::min(m_CurrentTorque, m_FullTorqueOverAllWheels);
    }
  };
  switch (m_CarDriveType) {
    case CarDriveType::FourWheelDrive:
      for (auto& w : m_WheelColliders) adjust(w.Get());
      break;
    case CarDriveType::RearWheelDrive:
      adjust(m_WheelColliders[2].Get());
      adjust(m_WheelColliders[3].Get());
      break;
    case CarDriveType::FrontWheelDrive:
      adjust(m_WheelColliders[0].Get());
      adjust(m_WheelColliders[1].Get());
      break;
  }
}

// Splits the speed range into equal bands: with five gears, gear 2 covers 0.4 to 0.6 of top speed.
// The limits are taken before any change, so a step moves by one gear at most.
void CarController::GearChanging() {
  const float f = MaxSpeed() > 0 ? std::abs(CurrentSpeed() / MaxSpeed()) : 0.0f;
  const float upper = static_cast<float>(m_GearNum + 1) / NoOfGears;
  const float lower = static_cast<float>(m_GearNum) / NoOfGears;
  if (m_GearNum > 0 && f < lower) --m_GearNum;
  if (f > upper && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void CarController::CalculateRevs() {
  const float f = MaxSpeed() > 0 ? std::abs(CurrentSpeed() / MaxSpeed()) : 0.0f;
  const float lo = static_cast<float>(m_GearNum) / NoOfGears;
  const float hi = static_cast<float>(m_GearNum + 1) / NoOfGears;
  // How far the speed has come through the present gear's band, from 0 at its bottom to 1 at its
  // top.
  const float position = hi > lo ? std::clamp((f - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
  // Eased over several steps, so the revs glide after a gear change.
  m_GearFactor += (position - m_GearFactor) * std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
  const float g = static_cast<float>(m_GearNum) / NoOfGears;
  // The rev range rises with the gear. With a boundary of 0.8 and g at 0.4, the revs run from
  // 0.512 to 0.88, and m_GearFactor picks the point between them.
  const float low = m_RevRangeBoundary * (1 - (1 - g) * (1 - g));
  const float high = (1 - g) * m_RevRangeBoundary + g;
  revs_ = low + (high - low) * m_GearFactor;
}

void CarController::CheckForWheelSpin() {
  // Last step's state has to be saved before the flag is rebuilt, as a landing is a change from
  // flying to grounded. One wheel on the ground is enough to end the flight.
  wasFlyng = isFlyng;
  isFlyng = true;
  for (auto& w : m_WheelColliders)
    if (w && w->isGrounded()) isFlyng = false;
  const bool player = IsPlayerBuggy();
  WheelEffects* first = m_WheelEffects.empty() ? nullptr : m_WheelEffects[0].Get();
  if (wasFlyng && !isFlyng && player) {
    engine::Log::Info(" ++++ FLY VELOCITY = " + std::to_string(isFlyngTimer * 10));
    // The harder the longer the flight: half a second in the air gives an intensity of 10. It must
    // be read before the timer is cleared further down.
    PlayVehicleFallEvent(isFlyngTimer * 20);
  }
  if (isFlyng) {
    isFlyngTimer += engine::Time::fixedDeltaTime();
    if (player && first && first->PlayingAudio) first->StopAudio();
    for (auto& e : m_WheelEffects)
      if (e) e->EndSkidTrail();
    if (isFlyngTimer > 7.0f) {
      // Computer buggies too: one lost under the track would otherwise never finish.
      if (auto* user = GetComponent<CarUserControl>())
        user->ResetRotation();
      else
        ResetOnOwnRoute(*gameObject());
      // Restarts the count, so a buggy still in the air after its reset gets another seven
      // seconds.
      isFlyngTimer = 0;
    }
    skidding_ = false;
    return;
  }
  isFlyngTimer = 0;
  engine::Rigidbody& body = *m_Rigidbody;
  const float speed = engine::Vec::Magnitude(body.velocity());
  const float angle = engine::Vec::Angle(body.velocity(), transform().forward());
  // Sliding means moving more than 30 degrees off the nose; at a crawl the direction of travel is
  // too unsteady to judge.
  if (speed > 1 && angle > 30) {
    skidding_ = true;
    // Speed and slide angle add up to 5 each, so the intensity stays within 10: a speed of 4 at 48
    // degrees gives 6.
    skidIntensity = std::min(speed, 5.0f) + std::clamp(angle / 24.0f, 0.0f, 5.0f);
    bool anyPlaying = false;
    for (auto& e : m_WheelEffects) {
      if (!e) continue;
      e->EmitTyreSmoke();
      anyPlaying = anyPlaying || e->PlayingAudio;
    }
    // One loop stands for the whole car: only the first wheel's sound starts, and only while no
    // wheel plays. The intensity and smoke below also go through that wheel, for computer buggies
    // too.
    if (player && first && !anyPlaying) first->PlayAudio();
    if (first) first->UpdateSkidIntensity(skidIntensity);
  } else {
    skidding_ = false;
    if (player && first && first->PlayingAudio) first->StopAudio();
    for (auto& e : m_WheelEffects)
      if (e) e->EndSkidTrail();
  }
}

void CarController::OnCollisionEnter(const engine::Collision& c) {
  if (!IsPlayerBuggy()) return;
  const float rel = engine::Vec::Magnitude(c.relativeVelocity);
  engine::Object* other = c.gameObject.Get();
  if (!other) return;
  // Another car is checked first and heard at full impact speed; plain objects count only by the
  // two names here, at a third of it.
  if (other->GetComponentInParent<CarController>())
    PlayVehicleHitEvent(rel);
  else if (other->name == "Cube" || other->name == "Platform")
    PlayVehicleHitObjectEvent(rel / 3);
}

void CarController::PlayEvent(const std::string& path, float intensity) {
  auto* audio = engine::AudioSystem::Current();
  if (!audio) return;
  engine::EventInstance e = audio->CreateInstance(path);
  const engine::Rigidbody* b = m_Rigidbody.Get();
  e.Set3DAttributes(transform().position(), b ? b->velocity() : engine::Vector3(0.0f));
  e.AttachTo(gameObject());
  e.Start();
  // Set before Release, since this local handle is the only hold on the event and nothing can
  // adjust it later.
  e.SetParameter("Intensity", intensity);
  e.Release();
}

void CarController::PlayVehicleFallEvent(float intensity) { PlayEvent(car_fall_path, intensity); }
void CarController::PlayVehicleHitEvent(float intensity) { PlayEvent(car_hit_path, intensity); }
void CarController::PlayVehicleHitObjectEvent(float intensity) { PlayEvent(car_object_path, intensity); }

void CarController::Register(engine::TypeRegistry& reg) {
  reg.Enum<CarDriveType>("CarDriveType", {{"FrontWheelDrive", CarDriveType::FrontWheelDrive},
                                          {"RearWheelDrive", CarDriveType::RearWheelDrive},
                                          {"FourWheelDrive", CarDriveType::FourWheelDrive}});
  reg.Enum<SpeedType>("SpeedType", {{"MPH", SpeedType::MPH}, {"KPH", SpeedType::KPH}});
  // The names are plain strings, so renaming a member in the class leaves its registered name as
  // it is.
  reg.Class<CarController>("CarController")
      .Base<engine::Component>()
      .Field("ruotineMie", &CarController::ruotineMie)
      .Field("m_CarDriveType", &CarController::m_CarDriveType)
      .Field("m_WheelColliders", &CarController::m_WheelColliders)
      .Field("m_WheelMeshes", &CarController::m_WheelMeshes)
      .Field("m_WheelEffects", &CarController::m_WheelEffects)
      .Field("m_CentreOfMassOffset", &CarController::m_CentreOfMassOffset)
      .Field("m_MaximumSteerAngle", &CarController::m_MaximumSteerAngle)
      .Field("m_SteerHelper", &CarController::m_SteerHelper)
      .Field("m_TractionControl", &CarController::m_TractionControl)
      .Field("m_FullTorqueOverAllWheels", &CarController::m_FullTorqueOverAllWheels)
      .Field("m_ReverseTorque", &CarController::m_ReverseTorque)
      .Field("m_Downforce", &CarController::m_Downforce)
      .Field("m_SpeedType", &CarController::m_SpeedType)
      .Field("m_Topspeed", &CarController::m_Topspeed)
      .Field("m_RevRangeBoundary", &CarController::m_RevRangeBoundary)
      .Field("m_SlipLimit", &CarController::m_SlipLimit)
      .Field("m_BrakeTorque", &CarController::m_BrakeTorque)
      .Field("car_hit_path", &CarController::car_hit_path)
      .Field("car_fall_path", &CarController::car_fall_path)
      .Field("car_object_path", &CarController::car_object_path);
}

}  // namespace qor
