/*
 * Drives traffic cars along the four highway lanes and supplies the callbacks, probes and contact
 * handling that derived cars build on. The base physics step casts ahead to choose a pace, lets
 * LaneState turn the lane state into a sideways vector, and pushes the body with the result.
 * Contacts, horns and the search for a free lane don't steer the body themselves; they change
 * myLane and state, which the next physics step acts on. The frame step then reads the velocity to
 * pick pictures and wheel frames. The free functions at the top fetch phase, lane centres and the
 * heroes' car root from the manager, with fallbacks when there is none.
 */
#include "game/vehicles/chase/Chase_Car.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/vehicles/chase/Chase_Opponents.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"

namespace qor {

// Gives -1 when no manager exists. FrameStep then still animates the car, while DespawnBeyond does
// nothing because ChaseCarRoot returns null.
int ChasePhase() {
  const MG_Chase_Manager* m = MG_Chase_Manager::Instance();
  return m ? m->chase_phase : -1;
}

// The clamp guards the table index, so lane -1 reads lane 0 and lane 4 reads lane 3. Without a
// manager the centres lie 4 units apart, from 7 to 19.
float LaneX(int lane) {
  static constexpr float kDefault[4] = {7, 11, 15, 19};
  lane = std::clamp(lane, 0, 3);
  const MG_Chase_Manager* m = MG_Chase_Manager::Instance();
  return m ? m->StreetLanesX[static_cast<std::size_t>(lane)] : kDefault[lane];
}

engine::Transform* ChaseCarRoot() {
  MG_Chase_Manager* m = MG_Chase_Manager::Instance();
  return m && m->CarRoot ? &m->CarRoot->transform() : nullptr;
}

int Chase_Car::LaneOfX(float x) {
  // With the default centres the bounds are 9, 13 and 17, so x = 12.5 fails the first test and
  // gives lane 1. Lane 0 has no lower bound and lane 3 no upper one. The centres must rise with
  // the index for this to work.
  for (int i = 0; i < 3; ++i)
    if (x < LaneX(i) + 2) return i;
  return 3;
}

CarDirection Chase_Car::HeadingFor(float v, CarDirection keep) {
  if (v > -0.1f && v < 0.1f) return CarDirection::FORWARD;
  // On each side the strong heading is tested before the slight one, since -0.3 would also pass
  // the -0.1 test.
  if (v < -0.25f) return CarDirection::LEFT02;
  if (v < -0.1f) return CarDirection::LEFT01;
  if (v > 0.25f) return CarDirection::RIGHT02;
  if (v > 0.1f) return CarDirection::RIGHT01;
  return keep;
}

float Chase_Car::LocalX() const { return transform().localPosition().x; }

float Chase_Car::Speed() const { return rigidbody ? glm::length(rigidbody->velocity()) : 0.0f; }
engine::Vector3 Chase_Car::Velocity() const { return rigidbody ? rigidbody->velocity() : engine::Vector3(0.0f); }

engine::Vector3 Chase_Car::HalfExtents() const {
  // A car without a collider counts as a cube one unit wide, so its probes still have a volume.
  if (!collider) return engine::Vector3(0.5f);
  engine::Vector3 c, e;
  collider->GetBounds(c, e);
  return e;
}

// Probes start at or near the car, so its own collider and body are excluded and can't be taken
// for an obstacle.
engine::QueryExclude Chase_Car::Self() const {
  engine::QueryExclude ex;
  ex.collider = collider.Get();
  ex.rigidbody = rigidbody.Get();
  return ex;
}

engine::Rigidbody* Chase_Car::HitBody(const engine::RaycastHit& h) {
  engine::Rigidbody* body = h.rigidbody.Get();
  engine::Object* o = h.gameObject.Get();
  if (body && o && o->name == "ColliderBody") {
    engine::Transform* p = o->transform().parent();
    // The body is taken from the grandparent, where the vehicle itself sits. With no grandparent
    // the result is null, and PhysicsStep then leaves its pace unchanged.
    engine::Transform* gp = p ? p->parent() : nullptr;
    body = gp ? gp->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
  }
  return body;
}

void Chase_Car::Awake() {
  rigidbody = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::BoxCollider>();
}

void Chase_Car::Start() {
  // A second Start must not reach InitialStep, which would draw a new acceleration and top speed
  // for a base car.
  if (initialised_) return;
  initialised_ = true;
  InitialStep();
}

// The engine callbacks only forward to virtual steps, so a derived car replaces a step and leaves
// the callback, and the guard in Start, in place.
void Chase_Car::OnEnable() { EnableStep(); }
void Chase_Car::Update() { FrameStep(); }
void Chase_Car::FixedUpdate() { PhysicsStep(); }
void Chase_Car::OnCollisionEnter(const engine::Collision& c) { ContactStep(c); }

void Chase_Car::InitialStep() {
  rigidbody = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::BoxCollider>();
  // One draw fills both fields, so CollisionCounterEnd can restore this car's own value.
  acceleration = old_acceleration = engine::Random::Range(9.3f, 11.4f);
  maxSpeed = tMaxSpeed = engine::Random::Range(17.0f, 22.0f);
}

void Chase_Car::ColorTint(engine::Sprite* sprite) {
  struct Range3 {
    float r0, r1, g0, g1, b0, b1;
  };
  // Each row holds the lowest and highest value per channel. The first row spans the same range in
  // all three; the others favour red, green and blue in turn.
  static constexpr Range3 kPalettes[4] = {{0.5f, 1, 0.5f, 1, 0.5f, 1},
                                          {0.9f, 1, 0.2f, 0.4f, 0.2f, 0.4f},
                                          {0.2f, 0.35f, 0.75f, 1, 0.35f, 0.5f},
                                          {0.1f, 0.2f, 0.5f, 0.85f, 0.9f, 1}};
  const Range3& p = kPalettes[engine::Random::Range(0, 4)];
  const float r = engine::Random::Range(p.r0, p.r1);
  const float g = engine::Random::Range(p.g0, p.g1);
  const float b = engine::Random::Range(p.b0, p.b1);
  if (sprite) sprite->SetColor(engine::Color(r, g, b, 1));
}

void Chase_Car::EnableStep() {
  // Cars released within one whole second draw the same colours.
  const float t = engine::Time::time();
  // The time is cut to whole seconds before it is multiplied, so 12.1 and 12.7 both give 12000. A
  // time that isn't finite uses 0, because converting it to an integer is undefined.
  const std::uint32_t seed = std::isfinite(t) ? static_cast<std::uint32_t>(static_cast<std::int64_t>(t) * 1000) : 0u;
  engine::Random::InitState(seed);
  ColorTint(spriteToColor.Get());
  // The lane must be measured before it is copied, or the car would aim for the lane of its
  // previous release.
  UpdateNearestLane();
  myLane = nearestLane;
}

// Virtual because a derived car may opt out: Chase_Cadillac overrides it with an empty body, so
// its nearestLane isn't updated here.
void Chase_Car::UpdateNearestLane() { nearestLane = LaneOfX(LocalX()); }

// A range of zero or less turns the check off. FrameStep uses this for phases 3 and 4, where
// distance alone never sends a car back.
void Chase_Car::DespawnBeyond(float range) {
  engine::Transform* root = ChaseCarRoot();
  if (!root || range <= 0) return;
  if (engine::Vec::Distance(transform().position(), root->position()) > range)
    if (Chase_NPC_Spawner* s = Chase_NPC_Spawner::Instance()) s->ReturnACar(this);
}

void Chase_Car::SetSprites() {
  const std::size_t d = static_cast<std::size_t>(direction);
  if (carSprite) carSprite->SetSprite(carSpriteName + carRotationSuffix02[d]);
  if (coloredSprite) coloredSprite->SetSprite(carSpriteName + car_precolor_suffix01 + carRotationSuffix02[d]);
  if (carWheelsSprite)
    carWheelsSprite->SetSprite(carSpriteName + car_wheel_suffix01 + carRotationSuffixWheels02[d] + car_wheel_suffix03);
  if (carShadowSprite) carShadowSprite->SetSprite(carSpriteName + car_shadow_suffix01 + carRotationSuffix02[d]);
  // Remembering the heading shown lets FrameStep swap pictures only when it changes.
  lastDirection = static_cast<int>(direction);
}

void Chase_Car::AdvanceWheels() {
  // Adds up the distance driven and swaps the two wheel frames once it passes 1 unit. At 20 units
  // per second and 0.02 s a frame, each frame adds 0.4, so the third one (1.2) swaps. The count
  // then restarts at 0 and drops the extra 0.2.
  lastZ += engine::Time::deltaTime() * Speed();
  if (lastZ <= 1) return;
  car_wheel_suffix03 = car_wheel_suffix03 == car_wheel_suffix03a ? car_wheel_suffix03b : car_wheel_suffix03a;
  if (carWheelsSprite)
    carWheelsSprite->SetSprite(carSpriteName + car_wheel_suffix01 +
                               carRotationSuffixWheels02[static_cast<std::size_t>(direction)] + car_wheel_suffix03);
  lastZ = 0;
}

void Chase_Car::FrameStep() {
  const int phase = ChasePhase();
  // Phase 5 is set by the exit trigger when the heroes' car enters it. From then on these cars
  // neither change pictures nor return to the pool from here.
  if (phase == 5) return;
  DespawnBeyond(phase == 2 ? 95.0f : (phase >= -1 && phase <= 1 ? 55.0f : 0.0f));
  // While a contact is being counted the sideways speed is read as 0, so a knocked car shows its
  // straight pictures.
  const float v = collisionCounter > 0 ? 0.0f : Velocity().x;
  direction = HeadingFor(v, direction);
  if (static_cast<int>(direction) != lastDirection) SetSprites();
  AdvanceWheels();
}

// Sets changeLaneVector for the push and ends a lane change on arrival. DOWN steers toward +x and
// UP toward -x. A car more than 0.25 from its lane centre is still on its way; closer than that it
// has arrived.
void Chase_Car::LaneState(bool steerBack, bool zeroByChance) {
  myLane = std::clamp(myLane, 0, 3);
  const float laneX = LaneX(myLane), x = LocalX();
  distanceFromMyLane = std::fabs(laneX - x);
  if (distanceFromMyLane > 0.25f) {
    switch (state) {
      case ChaseCarState::DOWN:
        // The pull weakens inside the last unit: 3 units away gives 1, 0.6 away gives 0.6.
        changeLaneVector = engine::Vector3(1, 0, 0) * std::min(distanceFromMyLane, 1.0f);
        // A car that has passed the centre flips its state, so the next step steers it back.
        if (x > laneX) state = ChaseCarState::UP;
        break;
      case ChaseCarState::UP:
        changeLaneVector = engine::Vector3(-1, 0, 0) * std::min(distanceFromMyLane, 1.0f);
        if (x < laneX) state = ChaseCarState::DOWN;
        break;
      case ChaseCarState::FORWARD:
        changeLaneVector = engine::Vector3(0.0f);
        UpdateNearestLane();
        // A car pushed aside while in FORWARD adopts the lane it is now in. Without steerBack it
        // stays off centre there.
        myLane = nearestLane;
        if (steerBack) state = x < LaneX(myLane) ? ChaseCarState::DOWN : ChaseCarState::UP;
        break;
      default:
        changeLaneVector = engine::Vector3(0.0f);
        break;
    }
    return;
  }
  changeLaneVector = engine::Vector3(0.0f);
  if (state == ChaseCarState::FORWARD) return;
  // On arrival the sideways speed is removed so the car doesn't drift past its lane; the forward
  // speed stays. With zeroByChance this happens in one case out of three, but the state returns to
  // FORWARD either way.
  if (rigidbody && (!zeroByChance || engine::Random::Range(0, 3) == 0)) {
    const engine::Vector3 vel = rigidbody->velocity();
    rigidbody->SetVelocity(engine::Vector3(0, 0, vel.z));
  }
  state = ChaseCarState::FORWARD;
}

void Chase_Car::Push(float strength, const engine::Vector3& dir) {
  if (!rigidbody) return;
  // Normalizing keeps the total push equal to strength: direction (1, 0, 1) at strength 10 gives
  // about 7.1 on each axis, not 10. A zero direction is dropped here, so a car at its target speed
  // with no lane change gets no push.
  const engine::Vector3 n = engine::Vec::Normalized(dir);
  if (glm::length(n) <= 0) return;
  rigidbody->AddForce(n * strength, engine::ForceMode::Acceleration);
}

void Chase_Car::PhysicsStep() {
  if (!rigidbody) return;
  const float fdt = engine::Time::fixedDeltaTime();
  const engine::Vector3 pos = transform().position();
  const engine::Vector3 half = HalfExtents();
  // Looks 25 units up the road from one unit above the car's position.
  if (engine::Physics::BoxCast(pos + engine::Vector3(0, 1, 0), half, engine::Vector3(0, 0, 1), hit,
                               transform().rotation(), 25, engine::Layers::kDefaultRaycastLayers,
                               engine::QueryTriggerInteraction::UseGlobal, Self())) {
    if (engine::Rigidbody* body = HitBody(hit)) {
      Chase_Car* other = ChaseCarOn(body->gameObject());
      // Turns the distance between centres into a gap between bumpers: 20 apart with half depths
      // of 2 and 2 leaves 16. An obstacle that isn't a Chase_Car counts with no depth.
      obstacleDistanceFront = engine::Vec::Distance(hit.gameObject->transform().position(), pos) - half.z -
                              (other ? other->HalfDepth() : 0.0f);
      const float s = glm::length(body->velocity());
      // Behind a slower body the target speed closes on that body's speed. With a 0.02 s step a
      // fifth of the difference goes each time, so 20 behind a body at 10 becomes 18. Behind a
      // faster one it recovers toward maxSpeed at half that rate. The clamp keeps a long step from
      // overshooting.
      if (maxSpeed > s)
        tMaxSpeed += (s - tMaxSpeed) * std::clamp(10 * fdt, 0.0f, 1.0f);
      else
        tMaxSpeed += (maxSpeed - tMaxSpeed) * std::clamp(5 * fdt, 0.0f, 1.0f);
      if (state != ChaseCarState::FORWARD) {
        engine::RaycastHit laneHit;
        // The target lane is checked from 8 units behind the car to 8 ahead. If anything is there,
        // the car turns around and aims one lane back the way it came.
        const engine::Vector3 from(LaneX(myLane), pos.y + 1, pos.z - 8);
        if (engine::Physics::BoxCast(from, half, engine::Vector3(0, 0, 1), laneHit, rigidbody->rotation(), 16,
                                     engine::Layers::kDefaultRaycastLayers, engine::QueryTriggerInteraction::UseGlobal,
                                     Self())) {
          if (state == ChaseCarState::UP) {
            state = ChaseCarState::DOWN;
            myLane += 1;
          } else if (state == ChaseCarState::DOWN) {
            state = ChaseCarState::UP;
            myLane -= 1;
          }
          myLane = std::clamp(myLane, 0, 3);
        }
      }
    }
  } else {
    // On a clear road the target speed recovers fastest, and the gap is set to 9999 to mean no
    // obstacle.
    tMaxSpeed += (maxSpeed - tMaxSpeed) * std::clamp(15 * fdt, 0.0f, 1.0f);
    obstacleDistanceFront = 9999;
  }
  // Must run before the direction is built, because it refreshes changeLaneVector and may flip the
  // state changed above.
  LaneState(false, false);
  // Drag grows as the target speed falls below maxSpeed: at 20 of 20 it is 0.005, at 10 of 20 it
  // is 0.505, and a counted contact adds 2. maxSpeed is the divisor and must stay above zero.
  rigidbody->drag = (maxSpeed + 0.1f - tMaxSpeed) / maxSpeed + (collisionCounter > 0 ? 2.0f : 0.0f);
  // Forward thrust is given only below the target speed. Above it just the sideways part remains
  // and drag slows the car.
  const engine::Vector3 dir = tMaxSpeed > Speed() ? engine::Vector3(0, 0, 1) + changeLaneVector : changeLaneVector;
  Push(acceleration, dir);
}

void Chase_Car::ScheduleCollisionEnd() {
  // Each contact schedules its own end, so contacts at 0 s and 1 s overlap and the count drops at
  // 2.5 s and again at 3.5 s.
  Invoke(
      "CollisionCounterEnd", [this] { CollisionCounterEnd(); }, 2.5f);
}

void Chase_Car::CollisionCounterEnd() {
  collisionCounter -= 1;
  if (collisionCounter == 0) acceleration = old_acceleration;
}

void Chase_Car::ContactStep(const engine::Collision& c) {
  engine::Object* other = c.gameObject.Get();
  if (!other || other->layer == 10) return;
  engine::Object* otherCarObject = c.rigidbody ? c.rigidbody->gameObject() : other;
  // Touching a boss clears the count and returns early, so the contact adds no drag, lane change,
  // sound or shake.
  if (otherCarObject->GetComponent<Chase_BOSS>() || other->GetComponent<Chase_BOSS>()) {
    collisionCounter = 0;
    return;
  }
  collisionCounter += 1;
  ScheduleCollisionEnd();
  // The knock may have moved the car, so the lane is measured again before the sidestep below
  // counts from it.
  UpdateNearestLane();
  myLane = nearestLane;
  Chase_Car* otherCar = ChaseCarOn(otherCarObject);
  if (!otherCar) otherCar = ChaseCarOn(other);
  if (otherCar) {
    // The car steps away from the one that hit it: a hit from smaller x sends it toward +x,
    // otherwise toward -x. In an outer lane with no room on that side it keeps its lane and state.
    // Contacts with things that aren't cars skip this.
    if (otherCar->transform().position().x < transform().position().x) {
      if (myLane <= 2) {
        myLane += 1;
        state = ChaseCarState::DOWN;
      }
    } else if (myLane >= 1) {
      myLane -= 1;
      state = ChaseCarState::UP;
    }
  }
  if (AudioManager* am = AudioManager::instance())
    am->PlayEvent("event:/LEVELS/HIGHWAY/HitCar", transform().position(), 1,
                  {{"Intensity", glm::length(c.relativeVelocity) / 10}});
  if (carSprite) engine::Tweens::ShakePosition(carSprite->transform(), 0.1f, 0.1f, 1, 90, false, true);
}

void Chase_Car::CheckForFreeLanes() {
  const engine::Vector3 pos = transform().position();
  const engine::Vector3 half = HalfExtents();
  const engine::Quaternion rot = transform().rotation();
  auto other = [](const engine::RaycastHit& h) -> float {
    Chase_Car* c = ChaseCarOn(h.gameObject.Get());
    if (!c && h.rigidbody) c = ChaseCarOn(h.rigidbody->gameObject());
    return c ? c->HalfDepth() : 0.0f;
  };
  obstacleDistanceFront = 9999;
  engine::RaycastHit h;
  const engine::Vector3 vel = Velocity();
  // A standing car has no direction to cast along, so its front gap stays 9999 and no lane change
  // follows.
  if (glm::length(vel) > 1e-5f &&
      engine::Physics::BoxCast(engine::Vector3(LaneX(myLane), pos.y, pos.z) + engine::Vector3(0, 1, 0), half,
                               engine::Vec::Normalized(vel), h, rot, 25, engine::Layers::kDefaultRaycastLayers,
                               engine::QueryTriggerInteraction::UseGlobal, Self()))
    obstacleDistanceFront = engine::Vec::Distance(h.gameObject->transform().position(), pos) - half.z - other(h);
  auto side = [&](int lane) -> float {
    float free = 999;
    engine::RaycastHit sh;
    // Starts 12 units behind the car and reaches 25 ahead of it, so a car coming up alongside also
    // blocks the lane.
    if (engine::Physics::BoxCast(engine::Vector3(LaneX(lane), pos.y, pos.z - 12) + engine::Vector3(0, 1, 0), half,
                                 engine::Vector3(0, 0, 1), sh, rigidbody ? rigidbody->rotation() : rot, 37,
                                 engine::Layers::kDefaultRaycastLayers, engine::QueryTriggerInteraction::UseGlobal,
                                 Self()))
      free = engine::Vec::Distance(sh.gameObject->transform().position(), pos) - half.z - other(sh) - 12;
    return free;
  };
  // The road's edge counts as zero room. Top is the lane toward -x, bot the one toward +x.
  obstacleDistanceTop = myLane <= 0 ? 0.0f : side(myLane - 1);
  obstacleDistanceBot = myLane >= 3 ? 0.0f : side(myLane + 1);
  // The car changes lane only if a neighbour offers more room than its own lane. A clear front
  // (9999) beats even an empty side (999), and equal sides go DOWN.
  if (obstacleDistanceFront < std::max(obstacleDistanceTop, obstacleDistanceBot)) {
    if (obstacleDistanceTop > obstacleDistanceBot) {
      state = ChaseCarState::UP;
      myLane -= 1;
    } else {
      state = ChaseCarState::DOWN;
      myLane += 1;
    }
    myLane = std::clamp(myLane, 0, 3);
  }
}

void Chase_Car::BeepBeep() {
  const engine::Vector3 pos = transform().position();
  // The room ahead isn't probed but taken as 7, so the car gives way whenever a neighbouring lane
  // offers more than that.
  obstacleDistanceFront = 7;
  auto side = [&](int lane) -> float {
    float free = 999;
    engine::RaycastHit sh;
    // A thin sphere is cast from 8 units behind to 25 ahead. A car whose centre is 18 away leaves
    // 10, which is enough to move over; one at 14 leaves 6, which isn't.
    if (engine::Physics::SphereCast(engine::Vector3(LaneX(lane), pos.y, pos.z - 8), 0.35f, engine::Vector3(0, 0, 1), sh,
                                    33, engine::Layers::kDefaultRaycastLayers,
                                    engine::QueryTriggerInteraction::UseGlobal, Self()))
      free = engine::Vec::Distance(sh.gameObject->transform().position(), pos) - 8;
    return free;
  };
  obstacleDistanceTop = myLane <= 0 ? 0.0f : side(myLane - 1);
  obstacleDistanceBot = myLane >= 3 ? 0.0f : side(myLane + 1);
  if (7 < std::max(obstacleDistanceTop, obstacleDistanceBot)) {
    if (obstacleDistanceTop > obstacleDistanceBot) {
      state = ChaseCarState::UP;
      myLane -= 1;
    } else {
      state = ChaseCarState::DOWN;
      myLane += 1;
    }
    myLane = std::clamp(myLane, 0, 3);
  }
}

void Chase_Car::Register(engine::TypeRegistry& reg) {
  reg.Enum<ChaseCarState>("ChaseCarState", {{"FORWARD", ChaseCarState::FORWARD},
                                            {"UP", ChaseCarState::UP},
                                            {"DOWN", ChaseCarState::DOWN},
                                            {"BREAK", ChaseCarState::BREAK},
                                            {"HIT", ChaseCarState::HIT}});
  reg.Class<Chase_Car>("Chase_Car")
      .Base<engine::Component>()
      .Field("acceleration", &Chase_Car::acceleration)
      .Field("maxSpeed", &Chase_Car::maxSpeed)
      .Field("tMaxSpeed", &Chase_Car::tMaxSpeed)
      .Field("spriteToColor", &Chase_Car::spriteToColor)
      .Field("myLane", &Chase_Car::myLane)
      .Field("nearestLane", &Chase_Car::nearestLane)
      .Field("state", &Chase_Car::state)
      .Field("carSprite", &Chase_Car::carSprite)
      .Field("coloredSprite", &Chase_Car::coloredSprite)
      .Field("carWheelsSprite", &Chase_Car::carWheelsSprite)
      .Field("carShadowSprite", &Chase_Car::carShadowSprite)
      .Field("carSpriteName", &Chase_Car::carSpriteName);
}

}  // namespace qor
