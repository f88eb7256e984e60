/*
 * Steers a computer-held buggy by turning a route target into steering, throttle and brake values
 * for CarController::Move. FixedUpdate does the driving: it picks a wanted speed, shifts the aim
 * point sideways, and compares both with the car's present state. Update works beside it, either
 * handing the buggy back to a human or resetting the car's top speed, from which the next
 * FixedUpdate derives its wanted speed. OnCollisionStay leaves a one-second avoidance order that
 * FixedUpdate reads, so both must use the same level clock.
 */
#include "game/vehicles/car/CarAIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Noise.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/services/Options.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace qor {

using Phase = DuneBugged_RaceManager::RacePhase;

void CarAIControl::Awake() {
  m_CarController = GetComponent<CarController>();
  // A random row of the noise, so that buggies sharing the same clock do not wander in step.
  m_RandomPerlin = engine::Random::value() * 100;
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  isAlsoPlayerCar = GetComponent<CarUserControl>() != nullptr;
}

void CarAIControl::Start() {
  if (!m_Target)
    if (auto* t = GetComponent<WaypointProgressTracker>()) m_Target = t->target;
}

void CarAIControl::FixedUpdate() {
  if (!DuneBugged_RaceManager::IsStarted) return;
  CarController* car = m_CarController.Get();
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (!car || !body) return;
  // Tried again on each step while there is no target, since the tracker may have had none yet
  // when Start ran.
  if (!m_Target)
    if (auto* t = GetComponent<WaypointProgressTracker>()) m_Target = t->target;
  engine::Object* target = m_Target.Get();
  if (!target || !m_Driving) {
    // Move takes the foot brake as a negative number, so -1 is full braking, with the handbrake
    // fully on as well.
    car->Move(0, 0, -1, 1, false);
    return;
  }
  const float speed = engine::Vec::Magnitude(body->velocity());
  // Below a tenth of top speed the velocity says little about where the buggy is heading, so its
  // facing is used.
  const engine::Vector3 fwd = speed > car->MaxSpeed() * 0.1f ? body->velocity() : transform().forward();
  float desired = car->MaxSpeed();
  const float spin = engine::Vec::Magnitude(body->angularVelocity()) * m_CautiousAngularVelocityFactor;
  float c = 0;
  switch (m_BrakeCondition) {
    case BrakeCondition::TargetDirectionDifference: {
      const float corner = engine::Vec::Angle(target->transform().forward(), fwd);
      // With m_CautiousMaxAngle at 50, a corner of 25 degrees gives a caution of 0.5, unless the
      // spin asks for more. A zero limit switches caution off and avoids the division.
      c = m_CautiousMaxAngle == 0 ? 0 : std::clamp(std::max(spin, corner) / m_CautiousMaxAngle, 0.0f, 1.0f);
      break;
    }
    case BrakeCondition::TargetDistance: {
      const float d = engine::Vec::Distance(target->transform().position(), transform().position());
      // Caution grows as the target gets nearer: with a limit of 100, a distance of 100 or more
      // gives 0 and a distance of 25 gives 0.75.
      const float distanceCaution =
          m_CautiousMaxDistance == 0 ? 0 : std::clamp((d - m_CautiousMaxDistance) / -m_CautiousMaxDistance, 0.0f, 1.0f);
      c = std::max(m_CautiousMaxAngle == 0 ? 0 : std::clamp(spin / m_CautiousMaxAngle, 0.0f, 1.0f), distanceCaution);
      break;
    }
    case BrakeCondition::NeverBrake:
      break;
  }
  // Blends from top speed down to its cautious share. With a factor of 0.05, full caution leaves
  // 5% of top speed and half caution 52.5%.
  desired = desired + (desired * m_CautiousSpeedFactor - desired) * c;

  engine::Vector3 aim = target->transform().position();
  const float now = engine::Time::timeSinceLevelLoad();  // the race's wander, whatever ran before it
  if (now < m_AvoidOtherCarTime) {
    desired *= m_AvoidOtherCarSlowdown;
    aim += target->transform().right() * m_AvoidPathOffset;
  } else {
    // Stretches noise from about 0..1 to -1..1, so the aim drifts to either side of the route by
    // up to about m_LateralWanderDistance.
    aim += target->transform().right() *
           ((engine::Mathf::PerlinNoise(now * m_LateralWanderSpeed, m_RandomPerlin) * 2 - 1) * m_LateralWanderDistance);
  }
  const float current = car->CurrentSpeed();
  const float sensitivity = desired < current ? m_BrakeSensitivity : m_AccelSensitivity;
  // At the default sensitivities, full throttle needs a shortfall of 25 mph, while an excess of 1
  // mph already brakes fully.
  float accel = std::clamp((desired - current) * sensitivity, -1.0f, 1.0f);
  // Scales the pedal rather than adding to it: at 0.1 the wander keeps roughly 90 to 100% of the
  // value and cannot turn throttle into braking.
  accel *= (1 - m_AccelWanderAmount) +
           engine::Mathf::PerlinNoise(now * m_AccelWanderSpeed, m_RandomPerlin) * m_AccelWanderAmount;

  const engine::Vector3 local = transform().InverseTransformPoint(aim);
  // The bearing of the aim point in degrees, positive to the right. At a steering sensitivity of
  // 0.05, 20 degrees is already full lock.
  const float angle = std::atan2(local.x, local.z) * 57.29578f;
  float steer = std::clamp(angle * m_SteerSensitivity, -1.0f, 1.0f);
  if (current < 0) steer = -steer;
  // One signed value serves both pedals, because Move takes its brake from the negative part only.
  car->Move(steer, accel, accel, 0, false);
  // Clearing m_Driving makes the following steps take the full-brake branch above.
  if (m_StopWhenTargetReached && engine::Vec::Magnitude(local) < m_ReachTargetThreshold) m_Driving = false;
}

float CarAIControl::RubberBandSpeed(float mine, float lead, bool finished, int difficulty) {
  const float gap = lead - mine;
  // Being behind counts in full, being ahead or racing after the finish only a tenth. Trailing by
  // 100 gives 200, leading by 100 gives 90, and trailing by 100 after the finish gives 110. The
  // difficulty then limits it: 200 becomes 70 at level 0, 75 at level 1, and stays 200 at level 2.
  const float target = !finished && lead > mine ? 100 + gap : 100 + gap / 10;
  switch (difficulty) {
    case 0:
      return std::clamp(target, 10.0f, 70.0f);
    case 1:
      return std::clamp(target, 12.5f, 75.0f);
    case 2:
      return std::clamp(target, 100.0f, 350.0f);
    default:
      return target;
  }
}

void CarAIControl::Update() {
  // During the race a human's buggy held by the computer keeps its top speed, and any push on the
  // accelerator axis gives it back. In other phases it gets the rubber band like the rest.
  if (isAlsoPlayerCar && DuneBugged_RaceManager::RaceStatus == Phase::RACE) {
    auto* user = GetComponent<CarUserControl>();
    auto* input = engine::InputManager::Current();
    auto* p = input && user ? input->GetPlayer(user->playerIndex) : nullptr;
    if (p && p->GetAxis("AcceleratorY") != 0) user->GiveControlToPlayer();
    return;
  }
  CarController* car = m_CarController.Get();
  auto* mine = GetComponent<WaypointProgressTracker>();
  DuneBugged_RaceManager* race = DuneBugged_RaceManager::Instance();
  engine::Object* leader = race ? race->player1Car.Get() : nullptr;
  auto* lead = leader ? leader->GetComponent<WaypointProgressTracker>() : nullptr;
  if (!car || !mine || !lead) return;
  car->m_Topspeed = RubberBandSpeed(mine->progressDistance, lead->progressDistance,
                                    DuneBugged_RaceManager::RaceStatus == Phase::FINISH,
                                    Options::instance().difficultyLevel.valueInt);
}

void CarAIControl::OnCollisionStay(const engine::Collision& c) {
  engine::Object* other = c.gameObject.Get();
  if (!other) return;
  auto* otherAi = other->GetComponentInParent<CarAIControl>();
  // Contacts with anything but another buggy that has this component are ignored, so walls and
  // ground never start a sidestep.
  if (!otherAi || otherAi == this) return;
  // Renewed for as long as the contact lasts, so the avoidance ends one second after the last
  // touch.
  m_AvoidOtherCarTime = engine::Time::timeSinceLevelLoad() + 1;
  const engine::Vector3 local = transform().InverseTransformPoint(otherAi->transform().position());
  const float angle = std::atan2(local.x, local.z) * 57.29578f;
  // Only the buggy behind slows down: with the other one ahead it halves its wanted speed, while
  // the one in front keeps its pace and the two separate.
  m_AvoidOtherCarSlowdown = std::abs(angle) < 90 ? 0.5f : 1.0f;
  // Aims away from the other buggy: one on the right gives a negative offset, to the left of the
  // target, and one dead ahead gives none.
  m_AvoidPathOffset = m_LateralWanderDistance * -(angle > 0 ? 1.0f : angle < 0 ? -1.0f : 0.0f);
}

void CarAIControl::Register(engine::TypeRegistry& reg) {
  reg.Enum<BrakeCondition>("CarAIControl.BrakeCondition",
                           {{"NeverBrake", BrakeCondition::NeverBrake},
                            {"TargetDirectionDifference", BrakeCondition::TargetDirectionDifference},
                            {"TargetDistance", BrakeCondition::TargetDistance}});
  reg.Class<CarAIControl>("CarAIControl")
      .Base<engine::Component>()
      .Field("m_CautiousSpeedFactor", &CarAIControl::m_CautiousSpeedFactor)
      .Field("m_CautiousMaxAngle", &CarAIControl::m_CautiousMaxAngle)
      .Field("m_CautiousMaxDistance", &CarAIControl::m_CautiousMaxDistance)
      .Field("m_CautiousAngularVelocityFactor", &CarAIControl::m_CautiousAngularVelocityFactor)
      .Field("m_SteerSensitivity", &CarAIControl::m_SteerSensitivity)
      .Field("m_AccelSensitivity", &CarAIControl::m_AccelSensitivity)
      .Field("m_BrakeSensitivity", &CarAIControl::m_BrakeSensitivity)
      .Field("m_LateralWanderDistance", &CarAIControl::m_LateralWanderDistance)
      .Field("m_LateralWanderSpeed", &CarAIControl::m_LateralWanderSpeed)
      .Field("m_AccelWanderAmount", &CarAIControl::m_AccelWanderAmount)
      .Field("m_AccelWanderSpeed", &CarAIControl::m_AccelWanderSpeed)
      .Field("m_BrakeCondition", &CarAIControl::m_BrakeCondition)
      .Field("m_Driving", &CarAIControl::m_Driving)
      .Field("m_Target", &CarAIControl::m_Target)
      .Field("m_StopWhenTargetReached", &CarAIControl::m_StopWhenTargetReached)
      .Field("m_ReachTargetThreshold", &CarAIControl::m_ReachTargetThreshold);
}

}  // namespace qor
