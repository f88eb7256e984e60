/*
 * Flies a thrown projectile along a ballistic arc, previews that arc while it is aimed, and
 * handles the throw at both ends: a launcher that arms it and a ground volume that returns or
 * destroys it. KSGame::StartGame finds or creates the projectile and gives it the launcher as its
 * arrow; KSBullet then copies that arrow's position while idle and moves on its own formula once
 * launched. Preview and flight share ApplyProjectileMotion, the launch point and the clock t, so
 * each new arc needs its launch point set and t back at zero. On contact the ground volume either
 * sets new angles and calls Bounce, or destroys the projectile and later asks the launcher for
 * another.
 */
#include "game/tools/KSBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/tools/KSCommon.h"

namespace qor {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// Half of G, the factor of time squared in the height formula. GetGroundTarget uses this and G
// together, so the two must change as a pair.
constexpr float kHalfG = 4.905f;
constexpr float kAimDegreesPerSecond = 10.0f;
}  // namespace

// ---- projectile -----------------------------------------------------------------------------

Vector3 KSBullet::ApplyProjectileMotion(float time) {
  const float v = startVelocity;
  x = x0 + time * v * std::cos(alpha * kDeg2Rad);
  y = y0 + time * v * std::sin(alpha * kDeg2Rad) - kHalfG * time * time;
  // The sideways speed depends on beta alone and is not reduced by alpha, so a steep throw drifts
  // in z as fast as a flat one.
  z = z0 + time * v * std::sin(beta * kDeg2Rad);
  return {x, y, z};
}

std::optional<Vector3> KSBullet::GetGroundTarget() const {
  const float v = startVelocity;
  const float s = v * std::sin(alpha * kDeg2Rad);
  // Landing solves y0 + s*T - kHalfG*T*T = 0. The discriminant goes negative only for a launch
  // below height 0 whose climb speed s is too small to reach it.
  const float disc = s * s + 4.0f * kHalfG * y0;
  if (disc < 0.0f) return std::nullopt;
  const float d = std::sqrt(disc);
  // The later root is the landing; the other lies at or before the launch when y0 is 0 or more.
  // With speed 5, alpha 45 and y0 0, s and d are both about 3.54, the roots are 0 and 0.72
  // seconds, and the landing is about 2.55 units along x.
  const float T = std::max((d - s) / -G, (-s - d) / -G);
  return Vector3(x0 + v * std::cos(alpha * kDeg2Rad) * T, 0.0f, z0 + v * std::sin(beta * kDeg2Rad) * T);
}

void KSBullet::UpdateTrajectory() {
  // The dots are made once, on the first call that has a template, and reused afterwards. Without
  // a template the list stays empty and the loop below has nothing to place.
  if (points.empty() && numPoints > 0) {
    if (engine::Object* dot = pointTrajectoryTemplate.Get())
      for (int i = 0; i < numPoints; ++i) points.emplace_back(engine::Object::Instantiate(dot));
  }
  const float v = startVelocity;
  t = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::Object* dot = points[i].Get();
    if (!dot) continue;
    // Switched on before the tests, so a dot hidden by an earlier call can come back. At speed 13
    // the speed test lets indices 0 to 8 stay and hides 9 upwards.
    dot->SetActive(true);
    // No speed, no flight to show (and no step to divide by).
    if (v <= 0.0f || static_cast<float>(i) > v - 5.0f || dot->transform().position().y < 0.5f) dot->SetActive(false);
    if (v <= 0.0f) continue;
    // Dividing by the speed keeps the dots about frequencyPoints units apart at the start of the
    // arc however hard the throw: at speed 5 the step is 0.02 seconds, which is 0.1 units.
    t += frequencyPoints / v;
    dot->transform().SetPosition(ApplyProjectileMotion(t));
  }
  // MovingStep counts on from t, so it goes back to zero after the preview; otherwise a launch
  // would begin at the last dot.
  t = 0.0f;
  if (engine::Object* marker = targetTrajectory.Get())
    if (auto landing = GetGroundTarget()) marker->transform().SetPosition(*landing);
}

void KSBullet::SetLaunchPoint(const Vector3& p) {
  x0 = p.x;
  y0 = p.y;
  z0 = p.z;
}

void KSBullet::ShowDots(bool on) {
  for (auto& dot : points)
    if (engine::Object* o = dot.Get()) o->SetActive(on);
}

void KSBullet::Awake() {
  SetLaunchPoint(transform().position());
  points.clear();
  UpdateTrajectory();
  // Detached so that no parent's movement carries the landing marker along. ChangeState therefore
  // has to destroy it separately.
  if (engine::Object* marker = targetTrajectory.Get()) marker->transform().SetParent(nullptr, true);
  _direction = Vector3(std::cos(alpha * kDeg2Rad), std::sin(alpha * kDeg2Rad), std::sin(beta * kDeg2Rad));
}

void KSBullet::Update() {
  switch (state) {
    case BULLET_STATE::IDLE:
      IdleStep();
      break;
    case BULLET_STATE::MOVING:
      MovingStep();
      break;
    case BULLET_STATE::DESTROYED:
      break;
  }
}

void KSBullet::Charge(float dt) {
  // At a speedCharge of 3, going from 5 to a cap of 50 takes 15 seconds.
  startVelocity = std::min(startVelocity + dt * speedCharge, maxStartVelocity);
  UpdateTrajectory();
}

void KSBullet::IdleStep() {
  const float dt = engine::Time::deltaTime();
  if (engine::Object* arrow = _freccia.Get()) {
    transform().SetPosition(arrow->transform().position());
    // The launch point follows the arrow before the keys are read, so a launch or preview in this
    // frame starts from where the arrow is now.
    SetLaunchPoint(arrow->transform().position());
  }
  if (Input::GetKey(KeyCode::Space)) Charge(dt);
  if (Input::GetKeyUp(KeyCode::Space)) Launch();
  const float step = kAimDegreesPerSecond * dt;
  if (Input::GetKey(KeyCode::UpArrow)) {
    alpha = std::min(alpha + step, maxAlpha);
    UpdateTrajectory();
  }
  if (Input::GetKey(KeyCode::DownArrow)) {
    alpha = std::max(alpha - step, minAlpha);
    UpdateTrajectory();
  }
  if (Input::GetKey(KeyCode::LeftArrow)) {
    beta = std::min(beta + step, maxBeta);
    UpdateTrajectory();
  }
  if (Input::GetKey(KeyCode::RightArrow)) {
    beta = std::max(beta - step, minBeta);
    UpdateTrajectory();
  }
  if (engine::Object* arrow = _freccia.Get()) {
    engine::Transform& tr = arrow->transform();
    Vector3 s = tr.localScale();
    // The arrow's length shows the charge: speed 5 gives an x scale of 1, speed 13 gives 2.6.
    s.x = startVelocity * 0.2f;
    tr.SetLocalScale(s);
    tr.SetEulerAngles({0.0f, beta, alpha});
  }
}

void KSBullet::MovingStep() {
  const Vector3 old = transform().position();
  // speedMultiplier scales the clock and not the launch speed, so the projectile runs the same arc
  // faster or slower and lands where the preview showed.
  t += engine::Time::deltaTime() * speedMultiplier;
  const Vector3 now = ApplyProjectileMotion(t);
  const Vector3 stepped = now - old;
  const float len = glm::length(stepped);
  // Direction comes from the distance really covered, which KSGroundTrigger needs for a bounce. A
  // frame without movement gives a zero vector instead of a division by zero.
  _direction = len > 0.00001f ? stepped / len : Vector3(0.0f);
  transform().SetPosition(now);
}

void KSBullet::Launch() {
  // Both the Space key and KSGame::OnDisable can ask for a launch; once the projectile has left
  // IDLE, further requests do nothing.
  if (state != BULLET_STATE::IDLE) return;
  engine::Log::Info("LANCIO!!!!!");
  ChangeState(BULLET_STATE::MOVING);
}

void KSBullet::ChangeState(BULLET_STATE s) {
  state = s;
  if (s == BULLET_STATE::DESTROYED) {
    for (auto& dot : points)
      if (engine::Object* o = dot.Get()) engine::Object::Destroy(o);
    points.clear();
    engine::Object::Destroy(gameObject());
    if (engine::Object* marker = targetTrajectory.Get()) engine::Object::Destroy(marker);
  } else if (s == BULLET_STATE::MOVING) {
    ShowDots(false);
  }
}

void KSBullet::Bounce(float bounciness) {
  startVelocity *= bounciness;
  // The formula measures from the launch point and from t = 0, so both restart here. Changing only
  // one would make the projectile jump on its next step. The caller sets alpha and beta first.
  SetLaunchPoint(transform().position());
  t = 0.0f;
}

void KSBullet::Register(engine::TypeRegistry& reg) {
  reg.Enum<BULLET_STATE>(
      "KSBullet.BULLET_STATE",
      {{"IDLE", BULLET_STATE::IDLE}, {"MOVING", BULLET_STATE::MOVING}, {"DESTROYED", BULLET_STATE::DESTROYED}});
  reg.Class<KSBullet>("KSBullet")
      .Base<engine::Component>()
      .Field("startVelocity", &KSBullet::startVelocity)
      .Field("maxStartVelocity", &KSBullet::maxStartVelocity)
      .Field("alpha", &KSBullet::alpha)
      .Field("minAlpha", &KSBullet::minAlpha)
      .Field("maxAlpha", &KSBullet::maxAlpha)
      .Field("beta", &KSBullet::beta)
      .Field("minBeta", &KSBullet::minBeta)
      .Field("maxBeta", &KSBullet::maxBeta)
      .Field("speedCharge", &KSBullet::speedCharge)
      .Field("speedMultiplier", &KSBullet::speedMultiplier)
      .Field("state", &KSBullet::state)
      .Field("pointTrajectoryTemplate", &KSBullet::pointTrajectoryTemplate)
      .Field("targetTrajectory", &KSBullet::targetTrajectory)
      .Field("numPoints", &KSBullet::numPoints)
      .Field("frequencyPoints", &KSBullet::frequencyPoints);
}

// ---- launcher -------------------------------------------------------------------------------

void KSGame::StartGame() {
  // A projectile already present is taken over before the template is considered, so repeated
  // calls do not pile up copies.
  KSBullet* bullet = engine::Object::FindObjectOfType<KSBullet>();
  if (!bullet) {
    engine::Object* templ = bulletTemplate.Get();
    engine::Object* made =
        templ ? engine::Object::Instantiate(templ, Vector3(0.0f), engine::Quaternion(1, 0, 0, 0)) : nullptr;
    bullet = made ? made->GetComponent<KSBullet>() : nullptr;
    if (!bullet) {
      engine::Log::Error("KSGame: no projectile in the scene and no projectile template to make one");
      return;
    }
  }
  bullet->startVelocity = startVelocity;
  bullet->speedMultiplier = speedMultiplier;
  // The launcher's own object serves as the arrow, so the projectile's idle step will follow,
  // stretch and turn it.
  bullet->_freccia = engine::Ref<engine::Object>(gameObject());
  bullet->transform().SetPosition(transform().position());
  b = bullet;
}

void KSGame::OnEnable() { StartGame(); }

void KSGame::Update() {
  if (engine::SpriteAnimator* anim = charanimator.Get()) {
    const engine::Vector2 px = KSCurrentFramePoint(*anim, "Hand");
    transform().SetPosition(KSAttachPosition(anim->transform().position(), px, xOffset, yOffset));
  }
  const float dt = engine::Time::deltaTime();
  if (KSBullet* bullet = b.Get()) {
    // The frame time itself is the share of the gap closed: with dt 0.02, an alpha of 45 heading
    // for 60 gains 0.3 degrees. The clamp stops a long frame from overshooting.
    const float k = std::clamp(dt, 0.0f, 1.0f);
    bullet->alpha += (destAlpha - bullet->alpha) * k;
    bullet->beta += (destBeta - bullet->beta) * k;
    bullet->Charge(dt);
  }
  if (Input::GetKeyDown(KeyCode::S)) StartGame();
}

void KSGame::OnDisable() {
  KSBullet* bullet = b.Get();
  if (!bullet) return;
  // Easing only approaches the wanted angles, so they are set exactly before the throw.
  bullet->alpha = destAlpha;
  bullet->beta = destBeta;
  bullet->Launch();
}

void KSGame::Register(engine::TypeRegistry& reg) {
  reg.Class<KSGame>("KSGame")
      .Base<engine::Component>()
      .Field("bulletTemplate", &KSGame::bulletTemplate)
      .Field("charanimator", &KSGame::charanimator)
      .Field("xOffset", &KSGame::xOffset)
      .Field("yOffset", &KSGame::yOffset)
      .Field("destAlpha", &KSGame::destAlpha)
      .Field("destBeta", &KSGame::destBeta)
      .Field("startVelocity", &KSGame::startVelocity)
      .Field("speedMultiplier", &KSGame::speedMultiplier);
}

// ---- ground volume --------------------------------------------------------------------------

void KSGroundTrigger::OnTriggerEnter(engine::Collider& other) {
  KSBullet* bullet = other.gameObject()->GetComponent<KSBullet>();
  if (!bullet || bullet->state != KSBullet::BULLET_STATE::MOVING) return;
  if (Bounce) {
    const Vector3 d = bullet->direction();
    const Vector3 mirrored(-d.x, d.y, d.z);
    // acos yields 0 to 180 degrees, whose sine is never negative, so the new arc does not start
    // downwards. Arriving along (0.6, -0.8, 0) mirrors x to -0.6 and gives about 127 degrees: back
    // and up. The clamp keeps rounding from pushing the input outside the range acos accepts.
    bullet->alpha = std::acos(std::clamp(mirrored.x, -1.0f, 1.0f)) * kRad2Deg;
    bullet->beta = std::asin(std::clamp(mirrored.z, -1.0f, 1.0f)) * kRad2Deg;
    bullet->Bounce(Bounciness);
    return;
  }
  // Read before the state change, which requests the destruction of the projectile this position
  // belongs to.
  const Vector3 where = bullet->transform().position();
  bullet->ChangeState(KSBullet::BULLET_STATE::DESTROYED);
  if (engine::Object* templ = explosionTemplate.Get()) {
    engine::Object* boom = engine::Object::Instantiate(templ, where, engine::Quaternion(1, 0, 0, 0));
    _explosion = engine::Ref<engine::Object>(boom);
    engine::Object::Destroy(boom, 2.0f);
  }
  StartRoutine(RearmAfterFrame());
}

engine::Routine KSGroundTrigger::RearmAfterFrame() {
  // The search for a remaining projectile is left to the end of the frame instead of directly
  // following the destroy request. If one is found then, the launcher is not re-armed.
  co_await engine::WaitForEndOfFrame{};
  if (engine::Object::FindObjectOfType<KSBullet>()) co_return;
  if (KSGame* launcher = engine::Object::FindObjectOfType<KSGame>()) launcher->StartGame();
}

void KSGroundTrigger::Register(engine::TypeRegistry& reg) {
  reg.Class<KSGroundTrigger>("KSGroundTrigger")
      .Base<engine::Component>()
      .Field("explosionTemplate", &KSGroundTrigger::explosionTemplate)
      .Field("Bounce", &KSGroundTrigger::Bounce)
      .Field("Bounciness", &KSGroundTrigger::Bounciness);
}

}  // namespace qor
