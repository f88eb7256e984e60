/*
 * Drives the surroundings of the race: painted bodies, spectators, pointing arrows, obstacles that
 * shake when hit, and ground that changes how a buggy handles. The crowd runs on timers: Start
 * seeds the generator, decides whether the spectator shows and picks the sprites, then BodyStep
 * keeps re-arming itself while StandUp and SitDown hand over to each other. Sand and oil work from
 * trigger callbacks, climbing from the touching collider to the buggy and then changing its car
 * controller or rigidbody. Both share RumbleOnTheMove, which compares the buggy's position with
 * the last rumble position kept in the component.
 */
#include "game/vehicles/race/DuneBugged_Scenery.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/vehicles/car/CarAudio.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/CarUserControl.h"

namespace qor {

namespace {

// The buggy a collider belongs to: colliders sit two levels below the buggy's root.
engine::Object* BuggyOf(engine::Collider& c) {
  // A collider with fewer than two levels above it yields null, so each caller checks the result
  // before using it.
  engine::Transform* parent = c.transform().parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  return grand ? grand->gameObject() : nullptr;
}

}  // namespace

// The crowd draws from its own generator, seeded by the spectator's name: cheering must not shift
// the draws the race makes (racer names, the computer drivers' wander), so a replay stays a replay.
float DuneBugged_Crowd::Between(float lo, float hi) {
  // The 32-bit unsigned state wraps on overflow. The upper 24 bits are used, which a float holds
  // exactly, and dividing by their largest value makes both ends of the range reachable.
  rng_ = rng_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(rng_ >> 8) / 16777215.0f;
}

int DuneBugged_Crowd::Pick(int lo, int hiExclusive) {
  // Between(0, 1) can return exactly 1, which would give n, one past the last choice; the min
  // brings it back to n - 1. Pick(1, 5) has n = 4: a draw of 0.6 gives 2.4, cut to 2, so 3; a draw
  // of 1 gives 4, held to 3, so 4. An empty range returns lo without using up a draw.
  const int n = hiExclusive - lo;
  return n <= 0 ? lo : lo + std::min(n - 1, static_cast<int>(Between(0, 1) * static_cast<float>(n)));
}

namespace {}  // namespace

// --- colours ---

void DuneBugged_Color::Start() {
  // Empty slots in either list are skipped.
  for (auto& r : renderersCarrozzeria)
    if (r) r->SetColor(coloreCarrozzeria);
  for (auto& r : renderersCappottina)
    if (r) r->SetColor(coloreCappottina);
}

void DuneBugged_Color::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_Color>("DuneBugged_Color")
      .Base<engine::Component>()
      .Field("coloreCarrozzeria", &DuneBugged_Color::coloreCarrozzeria)
      .Field("coloreCappottina", &DuneBugged_Color::coloreCappottina)
      .Field("renderersCarrozzeria", &DuneBugged_Color::renderersCarrozzeria)
      .Field("renderersCappottina", &DuneBugged_Color::renderersCappottina);
}

void DuneBugged_ColorRandomizer::Start() {
  // These draws come from the shared engine::Random, three per renderer in red, green, blue order.
  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    r->SetColor({engine::Random::value(), engine::Random::value(), engine::Random::value(), 1});
}

void DuneBugged_ColorRandomizer::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_ColorRandomizer>("DuneBugged_ColorRandomizer").Base<engine::Component>();
}

// --- the crowd ---

bool DuneBugged_Crowd::SetUp() {
  std::string body, legs, suffix;
  // A FRONT spectator leaves before any field is changed, and Start then sets no timers for it.
  if (side == DuneBugged_Crowd_Side::FRONT) return false;
  standingOffset = engine::Vector3(1.1f, 0.18f, 0);
  // Replaces the value set in the scene. Pick gives 0 to 6, and six of those seven outcomes are
  // male.
  isMale = Pick(0, 7) < 6;
  if (side == DuneBugged_Crowd_Side::BACK) {
    // Start reads canSit only after SetUp, so clearing it here keeps the sit and stand timers from
    // starting.
    canSit = false;
    isSitting = false;
    body = "lvl_racetrack_crowdC0" + std::to_string(Pick(1, 5));
    legs = "lvl_racetrack_legs_stand";
    suffix = "C0";
  } else {
    isSitting = canSit;
    body = "lvl_racetrack_crowd_A0" + std::to_string(isMale ? Pick(1, 5) : Pick(4, 6));
    legs = "lvl_racetrack_crowd_legs_stand";
    suffix = "_A0";
  }
  const std::string legsNumber = std::to_string(isMale ? Pick(1, 5) : 5);
  // Three drawings played forward and back. The first and last entries are the same, which
  // BodyStep relies on when it restarts at index 1.
  bodyAnimation = {body + "_001", body + "_002", body + "_003", body + "_002", body + "_001"};
  // Index 0 is the standing pose and index 1 the sitting one; Start, StandUp and SitDown depend on
  // that order.
  legsAnimation = {legs + suffix + legsNumber, "lvl_racetrack_crowd_legs_sit" + suffix + legsNumber};
  return true;
}

void DuneBugged_Crowd::Start() {
  // An FNV-1a hash of the object's name becomes the seed, so it must be complete before the first
  // Between call. The same name gives the same draws in each run, and two spectators with equal
  // names draw the same numbers.
  rng_ = 2166136261u;
  for (unsigned char c : gameObject()->name) rng_ = (rng_ ^ c) * 16777619u;
  // A hidden spectator returns before any timer is set. This draw comes first, so moving it would
  // change the sprites and delays drawn after it.
  if (!Shows(Between(0, 5))) {
    gameObject()->SetActive(false);
    return;
  }
  if (!SetUp()) return;
  if (canSit) {
    if (auto* l = legsSprite.Get()) l->SetSprite(legsAnimation[isSitting ? 1 : 0]);
    Invoke(
        "StandUp", [this] { StandUp(); }, Between(8.6f, 21.3f));
  } else if (auto* l = legsSprite.Get()) {
    l->SetSprite(legsAnimation[0]);
  }
  iBodyAnimationIndex = 0;
  Invoke(
      "BodyStep", [this] { BodyStep(); }, Between(0.15f, 0.5f));
}

void DuneBugged_Crowd::BodyStep() {
  float next = 0;
  // Once index 4 has been shown the index is 5, and the next call changes no sprite: it only waits
  // 0.25 to 0.75 s with the resting drawing still up. It goes on at 1 because entry 0 would show
  // that same drawing again.
  if (iBodyAnimationIndex >= static_cast<int>(bodyAnimation.size())) {
    iBodyAnimationIndex = 1;
    next = Between(0.25f, 0.75f);
  } else {
    if (auto* b = bodySprite.Get()) b->SetSprite(bodyAnimation[static_cast<std::size_t>(iBodyAnimationIndex)]);
    iBodyAnimationIndex += 1;
    next = Between(0.25f, 0.45f);
  }
  Invoke(
      "BodyStep", [this] { BodyStep(); }, next);
}

// The legs change 0.2 s into the 0.4 s move, halfway up. The delay to SitDown counts from the
// start of the move and is at least 8.6 s, so the move has long ended by then.
void DuneBugged_Crowd::StandUp() {
  isSitting = false;
  for (engine::Sprite* s : {bodySprite.Get(), legsSprite.Get()})
    if (s) engine::Tweens::LocalMove(s->transform(), standingOffset, 0.4f);
  Invoke(
      "StandingLegs",
      [this] {
        if (auto* l = legsSprite.Get()) l->SetSprite(legsAnimation[0]);
      },
      0.2f);
  Invoke(
      "SitDown", [this] { SitDown(); }, Between(8.6f, 21.3f));
}

void DuneBugged_Crowd::SitDown() {
  isSitting = true;
  for (engine::Sprite* s : {bodySprite.Get(), legsSprite.Get()})
    if (s) engine::Tweens::LocalMove(s->transform(), engine::Vector3(0.0f), 0.5f);
  Invoke(
      "SittingLegs",
      [this] {
        if (auto* l = legsSprite.Get()) l->SetSprite(legsAnimation[1]);
      },
      0.25f);
  Invoke(
      "StandUp", [this] { StandUp(); }, Between(8.6f, 21.3f));
}

void DuneBugged_Crowd::Register(engine::TypeRegistry& reg) {
  reg.Enum<DuneBugged_Crowd_Side>("DuneBugged_Crowd.DuneBugged_Crowd_Side",
                                  {{"DIAGONAL", DuneBugged_Crowd_Side::DIAGONAL},
                                   {"FRONT", DuneBugged_Crowd_Side::FRONT},
                                   {"BACK", DuneBugged_Crowd_Side::BACK}});
  // Only what the scene sets is registered; the animation lists, the offset and the sitting flag
  // are worked out by SetUp.
  reg.Class<DuneBugged_Crowd>("DuneBugged_Crowd")
      .Base<engine::Component>()
      .Field("side", &DuneBugged_Crowd::side)
      .Field("isMale", &DuneBugged_Crowd::isMale)
      .Field("canSit", &DuneBugged_Crowd::canSit)
      .Field("bodySprite", &DuneBugged_Crowd::bodySprite)
      .Field("legsSprite", &DuneBugged_Crowd::legsSprite);
}

// --- arrows ---

void DuneBugged_DirectionArrow::Update() {
  // Without a target the arrow keeps the rotation it had.
  engine::Object* t = target.Get();
  if (!t) return;
  if (isGui)
    transform().SetLocalRotation(t->transform().rotation());
  else
    transform().LookAt(t->transform().position());
}

void DuneBugged_DirectionArrow::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBugged_DirectionArrow>("DuneBugged_DirectionArrow")
      .Base<engine::Component>()
      .Field("myDuneBuggy", &DuneBugged_DirectionArrow::myDuneBuggy)
      .Field("target", &DuneBugged_DirectionArrow::target)
      .Field("isGui", &DuneBugged_DirectionArrow::isGui);
}

// --- obstacles ---

void DunebuggedObstacle::Hit() {
  if (engine::Object* s = mySprite.Get()) {
    // The running tween on the sprite is ended first, so hits in quick succession do not pile up
    // shakes.
    engine::Tweens::Kill(s->transform(), true);
    engine::Tweens::ShakePosition(s->transform(), 0.5f, 0.1f, 1, 90, false, true);
  }
  if (auto* p = myParticleSystem.Get()) p->Emit(engine::Random::Range(10, 30));
}

void DunebuggedObstacle::OnCollisionEnter(const engine::Collision& collision) {
  // The rigidbody's object comes first because the collider that was struck may sit on a child,
  // while the lookup below needs the object carrying the CarController.
  engine::Object* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject.Get();
  if (other && other->GetComponent<CarController>()) Hit();
}

void DunebuggedObstacle::Register(engine::TypeRegistry& reg) {
  reg.Class<DunebuggedObstacle>("DunebuggedObstacle")
      .Base<engine::Component>()
      .Field("mySprite", &DunebuggedObstacle::mySprite)
      .Field("myParticleSystem", &DunebuggedObstacle::myParticleSystem)
      .Field("easy", &DunebuggedObstacle::easy)
      .Field("normal", &DunebuggedObstacle::normal)
      .Field("hard", &DunebuggedObstacle::hard);
}

// --- ground ---

namespace {
// A human buggy that has moved far enough since the last rumble rumbles again.
void RumbleOnTheMove(engine::Object& buggy, engine::Vector3& lastPos, float distance, float force) {
  auto* user = buggy.GetComponent<CarUserControl>();
  if (!user) return;
  const engine::Vector3 p = buggy.transform().position();
  // The distance counts from the place of the last rumble, since lastPos moves only when the
  // gamepad shakes. With a limit of 2.5, a buggy that stands still or has moved exactly 2.5 stays
  // quiet.
  if (engine::Vec::Distance(p, lastPos) <= distance) return;
  user->VibrateGamepad(force, force, 0.25f);
  lastPos = p;
}
}  // namespace

void DuneBuggedGroundMaterial::OnTriggerEnter(engine::Collider& other) {
  // A buggy's other colliders are ignored, so the steering limit follows its bottom alone.
  if (other.gameObject()->name != "ColliderBottom") return;
  engine::Object* buggy = BuggyOf(other);
  if (auto* car = buggy ? buggy->GetComponent<CarController>() : nullptr) car->m_MaximumSteerAngle = steerAngle;
}

void DuneBuggedGroundMaterial::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->name != "ColliderBottom") return;
  engine::Object* buggy = BuggyOf(other);
  // The limit goes to the fixed kOpenSteerAngle; the value the car had on entry is not stored.
  if (auto* car = buggy ? buggy->GetComponent<CarController>() : nullptr) car->m_MaximumSteerAngle = kOpenSteerAngle;
}

void DuneBuggedGroundMaterial::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject()->name != "ColliderBottom") return;
  if (engine::Object* buggy = BuggyOf(other)) RumbleOnTheMove(*buggy, lastPos, vibrationDistance, vibrationForce);
}

void DuneBuggedGroundMaterial::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBuggedGroundMaterial>("DuneBuggedGroundMaterial")
      .Base<engine::Component>()
      .Field("steerAngle", &DuneBuggedGroundMaterial::steerAngle)
      .Field("drag", &DuneBuggedGroundMaterial::drag)
      .Field("angularDrag", &DuneBuggedGroundMaterial::angularDrag)
      .Field("vibrationDistance", &DuneBuggedGroundMaterial::vibrationDistance)
      .Field("vibrationForce", &DuneBuggedGroundMaterial::vibrationForce);
}

void DuneBuggedObstacle_Oil::OnTriggerStay(engine::Collider& other) {
  engine::Object* buggy = BuggyOf(other);
  if (!buggy) return;
  auto* car = buggy->GetComponent<CarController>();
  // Only the bottom collider spins the buggy. The rumble and the spray further down are not tied
  // to that name.
  if (other.gameObject()->name == "ColliderBottom") {
    engine::Log::Info("VOOOLAAAAAAAAAAAAAAAA!!!");
    auto* body = buggy->GetComponent<engine::Rigidbody>();
    if (car && body) {
      // An acceleration-mode torque about up for one step, the way the buggy steers.
      const float steer = car->CurrentSteerAngle();
      // Steering within 10 to either side adds no spin. Beyond that, a step of 0.02 s would add
      // 12500 * 0.02 = 250, so the clamp decides the result: steering 15 ends at 7 and steering
      // -15 at -7.
      const float spin = steer > 10 ? 12500.0f : steer < -10 ? -12500.0f : 0.0f;
      if (spin != 0) {
        engine::Vector3 w = body->angularVelocity();
        w.y = std::clamp(w.y + spin * engine::Time::fixedDeltaTime(), -kMaxSpin, kMaxSpin);
        body->SetAngularVelocity(w);
      }
    }
  }
  RumbleOnTheMove(*buggy, lastPos, vibrationDistance, vibrationForce);
  if (!car) return;
  auto* body = buggy->GetComponent<engine::Rigidbody>();
  // The fraction is cut off and the divisions below are whole-number ones: 45.8 becomes 45, giving
  // 45 / 20 = 2 spray particles and 45 / 50 = 0 on the ground. Without a rigidbody the speed
  // counts as 0.
  const int speed = body ? static_cast<int>(engine::Vec::Magnitude(body->velocity())) : 0;
  engine::Object* spray = engine::Object::Find("OilParticle");
  engine::Object* pool = engine::Object::Find("OilParticle_Ground");
  for (auto& e : car->m_WheelEffects) {
    if (!e) continue;
    const engine::Vector3 at = e->transform().position() + particleShift;
    if (spray) {
      // One spray object serves all the wheels in turn, so it has to be moved before it emits.
      spray->transform().SetPosition(at);
      if (auto* ps = spray->GetComponent<engine::ParticleSystem>()) ps->Emit(speed / 20);
    }
    if (pool) {
      pool->transform().SetPosition(at);
      if (auto* ps = pool->GetComponent<engine::ParticleSystem>()) ps->Emit(speed / 50);
    }
  }
}

void DuneBuggedObstacle_Oil::Register(engine::TypeRegistry& reg) {
  reg.Class<DuneBuggedObstacle_Oil>("DuneBuggedObstacle_Oil")
      .Base<engine::Component>()
      .Field("steerAngle", &DuneBuggedObstacle_Oil::steerAngle)
      .Field("drag", &DuneBuggedObstacle_Oil::drag)
      .Field("angularDrag", &DuneBuggedObstacle_Oil::angularDrag)
      .Field("vibrationDistance", &DuneBuggedObstacle_Oil::vibrationDistance)
      .Field("vibrationForce", &DuneBuggedObstacle_Oil::vibrationForce)
      .Field("particleShift", &DuneBuggedObstacle_Oil::particleShift);
}

}  // namespace qor
