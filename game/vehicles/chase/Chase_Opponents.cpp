/*
 * Steers the truck, the enemy cars and the traffic motorbikes through the step methods they
 * override from Chase_Car. For the truck and the enemies the frame step chooses a target speed and
 * an acceleration from the chase phase and the distance to the heroes, and the physics step looks
 * ahead with a box cast, picks a lane and pushes the body with those values. Contacts play hit
 * sounds, and for an enemy they also change how it drives for a while. The motorbike adds rider
 * colours, rider pictures and its return to the traffic pool. Distances of 9999 stand for nothing
 * near.
 */
#include "game/vehicles/chase/Chase_Opponents.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/vehicles/chase/Chase_Traffic.h"

namespace qor {

namespace {
// The truck's steady pace, which an enemy car also takes as its starting values.
constexpr float kTruckAcceleration = 15.4f, kTruckSpeed = 22;

// With no heroes' car the answer is 9999, which keeps enemies from ramming and lets motorbikes go
// back to the pool.
float DistanceToHeroes(const engine::Transform& t) {
  engine::Transform* root = ChaseCarRoot();
  return root ? engine::Vec::Distance(t.position(), root->position()) : 9999.0f;
}
}  // namespace

// The two events get different strengths from one impact: a relative speed of 20 gives 10 to the
// hit and 20 to the fall.
void PlayVehicleHit(const engine::Vector3& at, float relativeSpeed) {
  engine::Log::Debug(fmt::format("{}", relativeSpeed * 0.5f));
  if (AudioManager* am = AudioManager::instance()) {
    am->PlayEvent("event:/VEHICLE/Dunebuggy/HitBuggy", at, 1, {{"Intensity", relativeSpeed * 0.5f}});
    am->PlayEvent("event:/VEHICLE/Dunebuggy/Fall", at, 1, {{"Intensity", relativeSpeed}});
  }
}

// --- truck -------------------------------------------------------------------------------------------

void Chase_BOSS::RubberBand(float a, float& speed, float& accel) {
  struct Row {
    float below, speed, accel;
  };
  // Rows must stay in rising order of their bound, because the first one that fits wins. A lead of
  // 5 skips 2 and 4.5 and takes the 6.5 row: speed 45, push 28.4. A lead of exactly 2 belongs to
  // the second row, and a negative one, with the truck behind the heroes, takes the first and
  // fastest.
  static constexpr Row kRows[] = {{2, 55, 46.4f},     {4.5f, 50, 28.4f},     {6.5f, 45, 28.4f}, {8.5f, 40, 28.4f},
                                  {10.5f, 37, 26.4f}, {11.5f, 34.5f, 23.4f}, {35, 28.5f, 20.4f}};
  for (const Row& r : kRows)
    if (a < r.below) {
      speed = r.speed;
      accel = r.accel;
      return;
    }
  // Reached from a lead of 35 upward, where the truck returns to its steady pace.
  speed = kTruckSpeed;
  accel = kTruckAcceleration;
}

// Sets both the current and the remembered values, so the first frame starts from the steady pace.
// The engine sound gets its position and velocity before it starts, so it is heard from the truck
// at once; without an audio system the truck drives silently.
void Chase_BOSS::InitialStep() {
  rigidbody = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::BoxCollider>();
  acceleration = old_acceleration = kTruckAcceleration;
  maxSpeed = tMaxSpeed = kTruckSpeed;
  if (auto* audio = engine::AudioSystem::Current()) {
    audio_engine_event = audio->CreateInstance(car_engine_path);
    audio_engine_event.Set3DAttributes(transform().position(), Velocity());
    audio_engine_event.AttachTo(gameObject());
    audio_engine_event.Start();
    audio_engine_event.SetParameter("Speed", 9);
  }
}

// The truck holds its engine sound itself, so the sound is stopped and then given back when the
// truck goes away.
void Chase_BOSS::OnDestroy() {
  audio_engine_event.Stop();
  audio_engine_event.Release();
}

// The lane is read from where the truck stands, so nearestLane has to be refreshed before it is
// copied.
void Chase_BOSS::EnableStep() {
  UpdateNearestLane();
  myLane = nearestLane;
}

// Phase 0 holds the steady pace and phase 2 follows the rubber band. Other phases keep the values
// set last, except phase 5, which skips the whole step, pictures and wheels included.
void Chase_BOSS::FrameStep() {
  const int phase = ChasePhase();
  if (phase == 5) return;
  if (phase == 0) {
    acceleration = kTruckAcceleration;
    tMaxSpeed = maxSpeed;
  } else if (phase == 2) {
    engine::Transform* root = ChaseCarRoot();
    // A signed lead along the road, unlike the plain distance shown in the text: it turns negative
    // once the heroes are in front. With no heroes' car it is 9999, which selects the steady pace.
    const float ahead = root ? transform().position().z - root->position().z : 9999.0f;
    if (ahead >= 35) {
      acceleration = kTruckAcceleration;
      tMaxSpeed = maxSpeed;
    } else {
      RubberBand(ahead, tMaxSpeed, acceleration);
    }
  }
  if (distanceTextMesh) distanceTextMesh->SetText(fmt::format("{:.2f}", DistanceToHeroes(transform())));
  direction = HeadingFor(Velocity().x, direction);
  // Pictures are looked up only when the heading changes. The wheel name also carries the current
  // wheel frame, so a turn does not reset the wheels' animation.
  if (static_cast<int>(direction) != lastDirection) {
    const std::size_t d = static_cast<std::size_t>(direction);
    if (carSprite) carSprite->SetSprite(carSpriteName + carRotationSuffix02[d]);
    if (carWheelsSprite)
      carWheelsSprite->SetSprite(carSpriteName + car_wheel_suffix01 + carRotationSuffixWheels02[d] +
                                 car_wheel_suffix03);
    if (carShadowSprite) carShadowSprite->SetSprite(carSpriteName + car_shadow_suffix01 + carRotationSuffix02[d]);
    lastDirection = static_cast<int>(direction);
  }
  AdvanceWheels();
}

// Picks the outer lane away from the road works by the name of the obstacle's parent: top works
// send the truck to lane 3, bottom works to lane 0, and works in the middle to either one with
// equal chance. The names are tested in that order, top, middle, bottom; if none fits, lane and
// state stay as they are.
void Chase_BOSS::AvoidWorkingArea(const Chase_Obstacle& obstacle) {
  engine::Transform* parent = obstacle.transform().parent();
  const std::string name = parent ? parent->gameObject()->name : std::string();
  if (name.find(workAreaTop) != std::string::npos) {
    myLane = 3;
    state = ChaseCarState::DOWN;
  } else if (name.find(workAreaMid) != std::string::npos) {
    if (engine::Random::Range(0, 2) == 0) {
      myLane = 0;
      state = ChaseCarState::UP;
    } else {
      myLane = 3;
      state = ChaseCarState::DOWN;
    }
  } else if (name.find(workAreaBot) != std::string::npos) {
    myLane = 0;
    state = ChaseCarState::UP;
  }
}

void Chase_BOSS::PhysicsStep() {
  if (!rigidbody || ChasePhase() == 5) return;
  const engine::Vector3 pos = transform().position();
  const engine::Vector3 vel = Velocity();
  engine::RaycastHit h;
  bool found = false;
  // A direction cannot be formed from a velocity near zero, so a standing truck casts nothing and
  // counts the road as free.
  if (glm::length(vel) > 1e-5f &&
      engine::Physics::BoxCast(pos + engine::Vector3(0, 1, 0), engine::Vector3(0.75f), engine::Vec::Normalized(vel), h,
                               engine::Quaternion(1, 0, 0, 0), 45, engine::Layers::kDefaultRaycastLayers,
                               engine::QueryTriggerInteraction::UseGlobal, Self())) {
    // Set for a hit without a body too; the distance from the step before is then kept instead of
    // being reset to 9999.
    found = true;
    if (engine::Rigidbody* body = HitBody(h)) {
      const Chase_Obstacle* obstacle = body->gameObject()->GetComponent<Chase_Obstacle>();
      engine::Transform* parent = obstacle ? obstacle->transform().parent() : nullptr;
      if (parent && parent->gameObject()->name.find(workAreaName) != std::string::npos) {
        // Only a truck driving straight starts a swerve. Otherwise the random choice at middle
        // works would be made anew in each physics step while it is already turning.
        if (state == ChaseCarState::FORWARD) AvoidWorkingArea(*obstacle);
      } else {
        obstacleDistanceFront = engine::Vec::Distance(h.gameObject->transform().position(), pos);
        const bool changing = state != ChaseCarState::FORWARD;
        // The upper bound is exclusive, so a lane check comes on average once in 20 steps when
        // driving straight and once in 10 during a change. Without this draw the truck would look
        // for a new lane in each step that has a vehicle ahead.
        if (engine::Random::Range(0, changing ? 10 : 20) == 0) {
          UpdateNearestLane();
          myLane = nearestLane;
          CheckForFreeLanes();
        }
      }
    }
  }
  if (!found) obstacleDistanceFront = 9999;
  LaneState(true, true);
  // Forward push is given only below the target speed. With a target of 45 and a speed of 47 just
  // the sideways part remains, and the truck slows by itself.
  const engine::Vector3 dir = tMaxSpeed > Speed() ? engine::Vector3(0, 0, 1) + changeLaneVector : changeLaneVector;
  Push(acceleration, dir);
}

// Contacts with layer 10 are ignored. Glass comes out at the first contact point, so an empty
// contact list gives none, and its amount follows the speed: 22.7 is cut to 22 and emits 44
// pieces.
void Chase_BOSS::ContactStep(const engine::Collision& c) {
  engine::Object* other = c.gameObject.Get();
  if (!other || other->layer == 10) return;
  PlayVehicleHit(transform().position(), glm::length(c.relativeVelocity));
  if (glassParticle && !c.contacts.empty()) {
    glassParticle->transform().SetPosition(c.contacts.front().point);
    glassParticle->Emit(2 * static_cast<int>(Speed()));
  }
}

void Chase_BOSS::Register(engine::TypeRegistry& reg) {
  reg.Class<Chase_BOSS>("Chase_BOSS")
      .Base<Chase_Car>()
      .Field("distanceTextMesh", &Chase_BOSS::distanceTextMesh)
      .Field("car_engine_path", &Chase_BOSS::car_engine_path)
      .Field("workAreaName", &Chase_BOSS::workAreaName)
      .Field("workAreaTop", &Chase_BOSS::workAreaTop)
      .Field("workAreaMid", &Chase_BOSS::workAreaMid)
      .Field("workAreaBot", &Chase_BOSS::workAreaBot)
      .Field("glassParticle", &Chase_BOSS::glassParticle);
}

// --- enemy car ---------------------------------------------------------------------------------------

void Chase_Enemy::InitialStep() {
  rigidbody = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::BoxCollider>();
  acceleration = old_acceleration = kTruckAcceleration;
  maxSpeed = tMaxSpeed = kTruckSpeed;
}

void Chase_Enemy::EnableStep() {
  UpdateNearestLane();
  myLane = nearestLane;
}

// Nearness is tested before position. A car 8 units ahead of the heroes is within 10 and keeps to
// 20, while one 30 ahead drops to 5 until they come closer. One that is farther behind chases at
// 24.5. In phase -1 it crawls at 5 wherever it is.
void Chase_Enemy::FrameStep() {
  if (ChasePhase() == -1) {
    acceleration = kTruckAcceleration;
    tMaxSpeed = 5;
  } else {
    engine::Transform* root = ChaseCarRoot();
    const float d = DistanceToHeroes(transform());
    if (d < 10) {
      tMaxSpeed = 20;
      acceleration = 20.4f;
    } else if (root && transform().position().z > root->position().z + 5) {
      acceleration = 5.4f;
      tMaxSpeed = 5;
    } else {
      tMaxSpeed = 24.5f;
      acceleration = 20.4f;
    }
  }
  // A knock gives the body sideways speed that is no steering, so the car is drawn straight while
  // a collision counts.
  const float v = collisionCounter > 0 ? 0.0f : Velocity().x;
  direction = HeadingFor(v, direction);
  if (static_cast<int>(direction) != lastDirection) SetSprites();
  AdvanceWheels();
}

void Chase_Enemy::PhysicsStep() {
  if (!rigidbody) return;
  const engine::Vector3 pos = transform().position();
  const engine::Vector3 vel = Velocity();
  engine::RaycastHit h;
  if (glm::length(vel) > 1e-5f &&
      engine::Physics::BoxCast(pos + engine::Vector3(0, 1, 0), engine::Vector3(0.75f), engine::Vec::Normalized(vel), h,
                               engine::Quaternion(1, 0, 0, 0), 25, engine::Layers::kDefaultRaycastLayers,
                               engine::QueryTriggerInteraction::UseGlobal, Self())) {
    if (HitBody(h)) {
      obstacleDistanceFront = engine::Vec::Distance(h.gameObject->transform().position(), pos);
      if (engine::Random::Range(0, state != ChaseCarState::FORWARD ? 10 : 20) == 0) {
        UpdateNearestLane();
        myLane = nearestLane;
        CheckForFreeLanes();
      }
    }
  } else {
    obstacleDistanceFront = 9999;
  }
  LaneState(true, true);
  // A lower target speed brakes harder: with maxSpeed 22 a target of 5 gives a drag of about 0.78
  // and a target of 20 about 0.1. A counted collision adds 2 to that.
  rigidbody->drag = (maxSpeed + 0.1f - tMaxSpeed) / maxSpeed + (collisionCounter > 0 ? 2.0f : 0.0f);
  engine::Transform* root = ChaseCarRoot();
  engine::Vector3 dir;
  // Within 10 units the push points at the heroes' car, with some extra forward, and the target
  // speed no longer limits it. While a collision counts the car returns to lane driving, so it
  // does not keep pressing after a hit.
  if (collisionCounter == 0 && root && DistanceToHeroes(transform()) < 10) {
    changeLaneVector = engine::Vector3(0, 0, 1) + (root->position() - pos);
    dir = changeLaneVector;
  } else {
    dir = tMaxSpeed > Speed() ? engine::Vector3(0, 0, 1) + changeLaneVector : changeLaneVector;
  }
  Push(acceleration, dir);
}

void Chase_Enemy::ContactStep(const engine::Collision& c) {
  engine::Object* other = c.gameObject.Get();
  if (!other || other->layer == 10) return;
  PlayVehicleHit(transform().position(), glm::length(c.relativeVelocity));
  // The count affects heading, drag and ramming together, and each counted contact asks for one
  // end of its own.
  collisionCounter += 1;
  ScheduleCollisionEnd();
}

void Chase_Enemy::Register(engine::TypeRegistry& reg) { reg.Class<Chase_Enemy>("Chase_Enemy").Base<Chase_Car>(); }

// --- motorbike ---------------------------------------------------------------------------------------

void Chase_Motorbike::EnableStep() {
  const float t = engine::Time::time();
  // Converting an infinite or invalid time to an integer is undefined in C++, so such a time seeds
  // with 0.
  engine::Random::InitState(std::isfinite(t) ? static_cast<std::uint32_t>(static_cast<std::int64_t>(t) * 1000) : 0u);
  ColorTint(spriteToColor.Get());
  struct Range3 {
    float r0, r1, g0, g1, b0, b1;
  };
  // One row is drawn for each part and gives the low and high bound of red, green and blue. The
  // first row allows a free mix; the others keep to reds, greens and blues.
  static constexpr Range3 kHelmet[4] = {{0, 0.5f, 0, 0.5f, 0, 0.5f},
                                        {0.5f, 0.7f, 0.1f, 0.2f, 0.1f, 0.2f},
                                        {0, 0.25f, 0.55f, 0.7f, 0.25f, 0.3f},
                                        {0, 0.2f, 0.3f, 0.45f, 0.5f, 0.8f}};
  static constexpr Range3 kJacket[4] = {{0, 1, 0, 1, 0, 1},
                                        {0.5f, 0.7f, 0.1f, 0.2f, 0.1f, 0.2f},
                                        {0, 0.25f, 0.75f, 1, 0.25f, 0.3f},
                                        {0, 0.2f, 0.3f, 0.45f, 0.5f, 0.8f}};
  // Three separate statements fix the order of the draws. As arguments of one call they could be
  // evaluated in any order, and the same seed could give other colours.
  auto draw = [](const Range3& p) {
    const float r = engine::Random::Range(p.r0, p.r1);
    const float g = engine::Random::Range(p.g0, p.g1);
    const float b = engine::Random::Range(p.b0, p.b1);
    return engine::Color(r, g, b, 1);
  };
  // Helmet and jacket pick their rows independently, so a blue helmet can go with a red jacket.
  const engine::Color helmet = draw(kHelmet[engine::Random::Range(0, 4)]);
  const engine::Color jacket = draw(kJacket[engine::Random::Range(0, 4)]);
  const Range3 light{0.5f, 1, 0.5f, 1, 0.5f, 1};
  const engine::Color pants = draw(light);
  const engine::Color shoes = draw(light);
  // All colours are drawn before these checks, so a missing sprite does not shift the random
  // sequence for the others.
  if (bikerHelmet) bikerHelmet->SetColor(helmet);
  if (bikerJacket) bikerJacket->SetColor(jacket);
  if (bikerPants) bikerPants->SetColor(pants);
  if (bikerShoes) bikerShoes->SetColor(shoes);
  UpdateNearestLane();
  myLane = nearestLane;
}

void Chase_Motorbike::FrameStep() {
  // Returning to the pool deactivates the bike, though the rest of this step still runs once.
  // Without a spawner it simply drives on.
  if (DistanceToHeroes(transform()) > 65)
    if (Chase_NPC_Spawner* s = Chase_NPC_Spawner::Instance()) s->ReturnACar(this);
  direction = HeadingFor(Velocity().x, direction);
  if (static_cast<int>(direction) != lastDirection) {
    // The base class redraws the vehicle; the rider's parts take the same heading suffix, so both
    // turn in the same frame.
    SetSprites();
    const std::string& suffix = carRotationSuffix02[static_cast<std::size_t>(direction)];
    if (bikerJacket) bikerJacket->SetSprite(bikerName + bikerJacket_suffix01 + suffix);
    if (bikerHelmet) bikerHelmet->SetSprite(bikerName + bikerHelmet_suffix01 + suffix);
    if (bikerShoes) bikerShoes->SetSprite(bikerName + bikerShoes_suffix01 + suffix);
    if (bikerPants) bikerPants->SetSprite(bikerName + bikerPants_suffix01 + suffix);
    if (bikerPrecolor) bikerPrecolor->SetSprite(bikerName + bikerPrecolor_suffix01 + suffix);
  }
  AdvanceWheels();
}

void Chase_Motorbike::Register(engine::TypeRegistry& reg) {
  reg.Class<Chase_Motorbike>("Chase_Motorbike")
      .Base<Chase_Car>()
      .Field("bikerName", &Chase_Motorbike::bikerName)
      .Field("bikerJacket", &Chase_Motorbike::bikerJacket)
      .Field("bikerHelmet", &Chase_Motorbike::bikerHelmet)
      .Field("bikerShoes", &Chase_Motorbike::bikerShoes)
      .Field("bikerPants", &Chase_Motorbike::bikerPants)
      .Field("bikerPrecolor", &Chase_Motorbike::bikerPrecolor);
}

}  // namespace qor
