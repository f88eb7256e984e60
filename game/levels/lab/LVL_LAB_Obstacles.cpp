/*
 * Implements three stealth obstacles: a camera with a wandering light spot, a laser that moves up
 * and down, and a guard who patrols behind a window. They have two separate jobs: IsSafe tells a
 * hero whether he may pass, and the detection code looks for heroes by itself. Camera and laser
 * move in Update and cast in FixedUpdate, while the guard is a status machine in Update that
 * compares distances along x. Only heroes driven by a human raise the alarm, through
 * LVL_LAB::AlarmOn, but a computer hero can still put the guard on alert.
 */
#include "game/levels/lab/LVL_LAB_Obstacles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/base/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {
using engine::Vector3;

/// Moves `v` toward `target` by at most `step`.
Vector3 Towards(const Vector3& v, const Vector3& target, float step) {
  const Vector3 d = target - v;
  const float len = engine::Vec::Magnitude(d);
  // A step that would reach or pass the target returns the target itself, so movers never
  // overshoot. The second test avoids dividing by zero. From the origin to (3, 0, 4) with step 1
  // the length is 5 and the result (0.6, 0, 0.8).
  if (len <= step || len < 1e-6f) return target;
  return v + d * (step / len);
}

/// The hero a cast touched, when a human drives him: the sight's and the beam's test.
bool HumanHeroHit(const engine::RaycastHit& h) {
  Character* hero = LabHeroOf(h.gameObject.Get());
  return hero && LabIsHuman(hero);
}

/// A human's hero caught by an obstacle: said once per alarm, then the alarm.
void Caught(const engine::Component& by, const engine::RaycastHit& h, const char* what) {
  // Runs on every physics step in which the hero is touched. The flag must be read before AlarmOn
  // is called, or even the first catch would find the alarm on and log nothing.
  LVL_LAB* lab = LVL_LAB::Instance.Get();
  if (lab && !lab->isAlarmActive) {
    const Vector3 p = h.gameObject ? h.gameObject->transform().position() : Vector3(0.0f);
    engine::Log::Infof("{}: {} {} at ({:.1f}, {:.1f}, {:.1f}), the obstacle at height {:.2f} T{:.2f}", by.name(), h.gameObject ? h.gameObject->name : "?", what, p.x, p.y, p.z, by.transform().position().y, engine::Time::time());
  }
  LVL_LAB::AlarmOn();
}

/// The first hero among the hits (the casts pass through triggers and props).
bool FirstHeroHit(const std::vector<engine::RaycastHit>& hits, engine::RaycastHit& out) {
  // When no hero is found, out keeps its old value, so the obstacles' hit member still describes
  // the last hero touched.
  for (const auto& h : hits)
    if (LabHeroOf(h.gameObject.Get())) {
      out = h;
      return true;
    }
  return false;
}
}  // namespace

// ---- security camera ----------------------------------------------------------------------------

bool LVL_LAB_SecurityCam::IsSafe(Character* requester) {
  // With no light spot there is nothing to fear, so the answer is yes. The guard below answers no
  // when his data is missing.
  if (!groundParticle || !requester) return true;
  const float z = groundParticle->transform().position().z;
  const float rz = requester->transform().position().z;
  // Only z counts: the spot must be more than 2 units away. For a hero at z 1 a spot at 3.5 is
  // fine and one at 2.5 is not.
  return z < rz - 2.0f || z > rz + 2.0f;
}

Vector3 LVL_LAB_SecurityCam::GetPosition() const { return transform().position(); }

int LVL_LAB_SecurityCam::PictureFor(float z) {
  // Spreads z from -3.5 to 3.5 over six pictures, each about 1.17 wide. z 0 gives 3 + 1 = 4, and z
  // 3.5 would give 7, which the clamp brings back to 6.
  const int n = static_cast<int>((z + 3.5f) / 7.0f * 6.0f) + 1;
  return std::clamp(n, 1, 6);
}

void LVL_LAB_SecurityCam::Update() {
  engine::Transform* spot = groundParticle ? &groundParticle->transform() : nullptr;
  if (!spot || positions.empty()) return;
  // The index is forced into the list on each frame, so a list that has become shorter can't be
  // read past its end.
  iPosition = std::clamp(iPosition, 0, static_cast<int>(positions.size()) - 1);
  vecCam = positions[static_cast<std::size_t>(iPosition)];
  // Arrival within 0.1 only picks the next waypoint, and the spot moves on in the following frame.
  // Waypoints are in the spot's local space.
  if (engine::Vec::Distance(spot->localPosition(), vecCam) < 0.1f) {
    iPosition = (iPosition + 1) % static_cast<int>(positions.size());
  } else {
    spot->SetLocalPosition(Towards(spot->localPosition(), vecCam, speed * engine::Time::deltaTime()));
  }
  const int n = PictureFor(spot->localPosition().z);
  // The sprite is set only when the picture changes, not on every frame. The number has a single
  // digit, so the fixed 0 in the name fits, as in lvl_lab_stealth_camera_04.
  if (n != cameraRotation) {
    cameraRotation = n;
    if (cameraSprite) cameraSprite->SetSprite("lvl_lab_stealth_camera_0" + std::to_string(n));
  }
}

void LVL_LAB_SecurityCam::FixedUpdate() {
  if (!groundParticle) return;
  const Vector3 from = transform().position();
  const Vector3 dir = groundParticle->transform().position() - from;
  // A spot lying on the camera gives no direction to normalise, so that step has no cast.
  if (engine::Vec::Magnitude(dir) < 1e-5f) return;
  // The sweep has radius 0.5 and a fixed length of 25. The spot gives only its direction, so a
  // hero beyond or before the spot can be touched too.
  const auto hits = engine::Physics::SphereCastAll(from, 0.5f, engine::Vec::Normalized(dir), 25.0f);
  if (FirstHeroHit(hits, hit) && HumanHeroHit(hit)) Caught(*this, hit, "is in the camera's sight");
}

// Draws the beam after Update has moved the spot, so both agree within the frame.
void LVL_LAB_SecurityCam::LateUpdate() {
  engine::ParticleSystem* systems[4] = {m_System.Get(), m_System2.Get(), m_System3.Get(), m_System4.Get()};
  for (engine::ParticleSystem* s : systems)
    if (s) s->transform().SetPosition(Vector3(0.0f));
  CameraManager* cm = CameraManager::Current();
  const bool inView = cm && cm->IsInViewPort(transform().position(), 0.4f);
  if (inView) {
    // The systems are switched only when the camera enters or leaves the view. With no camera
    // manager it counts as out of view and Layout isn't run.
    if (!visible) {
      for (engine::ParticleSystem* s : systems)
        if (s) s->gameObject()->SetActive(true);
      visible = true;
    }
    Layout();
  } else if (visible) {
    for (engine::ParticleSystem* s : systems)
      if (s) s->gameObject()->SetActive(false);
    visible = false;
  }
}

void LVL_LAB_SecurityCam::Layout() {
  if (!groundParticle) return;
  const Vector3 c = transform().position();
  // Pictures count from 1 and offsets from 0. A picture without an offset, including a value of 0,
  // which wraps to a huge index, starts the beam at the camera itself.
  const std::size_t pic = static_cast<std::size_t>(cameraRotation - 1);
  const Vector3 e = c + (pic < rotationOffsets.size() ? rotationOffsets[pic] : Vector3(0.0f));
  const Vector3 g = groundParticle->transform().position();
  // Four end points around the spot, one for each system, give the beam its width.
  const Vector3 targets[4] = {g + Vector3(-0.5f, 0.0f, 0.5f), g + Vector3(0.5f, 0.0f, -0.5f),
                              g + Vector3(-4.0f, 0.0f, 0.5f), g + Vector3(-3.0f, 0.0f, -0.5f)};
  engine::ParticleSystem* systems[4] = {m_System.Get(), m_System2.Get(), m_System3.Get(), m_System4.Get()};
  std::vector<engine::Particle>* buffers[4] = {&m_Particles, &m_Particles2, &m_Particles3, &m_Particles4};
  for (int k = 0; k < 4; ++k) {
    engine::ParticleSystem* s = systems[k];
    if (!s) continue;
    std::vector<engine::Particle>& buf = *buffers[k];
    // Buffers only grow and are kept between frames, so the steady state needs no allocation.
    if (buf.size() < static_cast<std::size_t>(s->maxParticles)) buf.resize(static_cast<std::size_t>(s->maxParticles));
    const int n = s->GetParticles(buf);
    const float len = engine::Vec::Distance(c, targets[k]);
    for (int i = 0; i < n; ++i) {
      // Particles are set in a row at equal distances: with 4 of them and a length of 8 they lie
      // at 0, 2, 4 and 6. With none alive the loop is skipped, so there is no division by zero.
      const float along = len * static_cast<float>(i) / static_cast<float>(n);
      // The length is measured from the camera but the row starts at the offset point. Towards
      // stops at the target if that makes the row too long. The small random shift, at most about
      // 0.015, keeps the beam shimmering.
      buf[static_cast<std::size_t>(i)].position =
          Towards(e, targets[k], along) + engine::Random::insideUnitSphere() * (1.0f / 66.0f);
    }
    s->SetParticles(buf, n);
  }
}

void LVL_LAB_SecurityCam::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_SecurityCam>("LVL_LAB_SecurityCam")
      .Base<LVL_LAB_StealthObstacle>()
      .Field("positions", &LVL_LAB_SecurityCam::positions)
      .Field("speed", &LVL_LAB_SecurityCam::speed)
      .Field("groundParticle", &LVL_LAB_SecurityCam::groundParticle)
      .Field("cameraSprite", &LVL_LAB_SecurityCam::cameraSprite)
      .Field("rotationOffsets", &LVL_LAB_SecurityCam::rotationOffsets)
      .Field("m_System", &LVL_LAB_SecurityCam::m_System)
      .Field("m_System2", &LVL_LAB_SecurityCam::m_System2)
      .Field("m_System3", &LVL_LAB_SecurityCam::m_System3)
      .Field("m_System4", &LVL_LAB_SecurityCam::m_System4);
}

// ---- laser ---------------------------------------------------------------------------------------

bool LVL_LAB_Laser::IsSafe(Character*) { return transform().position().y > 4.5f; }

void LVL_LAB_Laser::Update() {
  if (!positions.empty()) {
    iPosition = std::clamp(iPosition, 0, static_cast<int>(positions.size()) - 1);
    const Vector3 p = transform().position();
    // The list holds heights only. x and z are taken from the present position, so the laser moves
    // straight up and down.
    vecLaser = Vector3(p.x, positions[static_cast<std::size_t>(iPosition)], p.z);
    if (engine::Vec::Distance(p, vecLaser) < 0.1f)
      iPosition = (iPosition + 1) % static_cast<int>(positions.size());
    else
      transform().SetPosition(Towards(p, vecLaser, speed * engine::Time::deltaTime()));
  }
  const float y = transform().position().y;
  // The shadows grow as the beam comes down. At height 1 the sizes are 2.0, 0.5 and 0.05, the last
  // one clamped from 0.06. At 4.5 they are 0.25, 0.15 and 0.025.
  if (laserShadow) laserShadow->SetStartSize(std::clamp((4.0f - y) / 1.5f, 0.25f, 2.5f));
  if (laserShadow2) laserShadow2->SetStartSize(std::clamp((6.0f - y) / 10.0f, 0.1f, 0.5f));
  if (laserShadow3) laserShadow3->SetStartSize(std::clamp((7.0f - y) / 100.0f, 0.025f, 0.05f));
}

void LVL_LAB_Laser::FixedUpdate() {
  // The ray runs level along a diagonal at the laser's height. It begins about 7.07 units before
  // the centre and, being 10 long, ends about 2.93 past it. Since the height moves with the laser,
  // a raised beam passes over a hero.
  const Vector3 from = transform().position() + Vector3(-5.0f, 0.0f, 5.0f);
  const auto hits = engine::Physics::RaycastAll(from, engine::Vec::Normalized(Vector3(1.0f, 0.0f, -1.0f)), 10.0f);
  if (FirstHeroHit(hits, hit) && HumanHeroHit(hit)) Caught(*this, hit, "crosses the laser");
}

void LVL_LAB_Laser::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_Laser>("LVL_LAB_Laser")
      .Base<LVL_LAB_StealthObstacle>()
      .Field("positions", &LVL_LAB_Laser::positions)
      .Field("speed", &LVL_LAB_Laser::speed)
      .Field("laserShadow", &LVL_LAB_Laser::laserShadow)
      .Field("laserShadow2", &LVL_LAB_Laser::laserShadow2)
      .Field("laserShadow3", &LVL_LAB_Laser::laserShadow3);
}

// ---- window guard --------------------------------------------------------------------------------

using Status = LVL_LAB_WindowGuard::LVL_LAB_WindowGuardEnemyStatus;

float LVL_LAB_WindowGuard::GuardX() const { return enemy ? enemy->transform().position().x : 0.0f; }

bool LVL_LAB_WindowGuard::IsSafe(Character* requester) {
  // Without a guard or a requester the way counts as closed.
  if (!requester || !enemy) return false;
  const float gx = GuardX();
  const float rx = requester->transform().position().x;
  // The guard must be walking away and already more than 5 units off. For a hero at x 10 that
  // means a guard walking right beyond 15, or walking left below 5. While he stands or is on alert
  // the answer is no.
  if (enemy_guard_status == Status::DX) return gx > rx + 5.0f;
  if (enemy_guard_status == Status::SX) return gx < rx - 5.0f;
  return false;
}

Vector3 LVL_LAB_WindowGuard::GoalPosition() {
  const Vector3 p = enemy ? enemy->transform().position() : Vector3(0.0f);
  // The index is used unchecked, so it must have been clamped or advanced first, as Update and
  // AdvanceGoal do.
  const float x = positions.empty() ? 0.0f : positions[static_cast<std::size_t>(iPosition)];
  _goaltPos = Vector3(x, p.y, p.z);
  return _goaltPos;
}

void LVL_LAB_WindowGuard::AdvanceGoal() {
  if (!positions.empty()) iPosition = (iPosition + 1) % static_cast<int>(positions.size());
}

bool LVL_LAB_WindowGuard::IsGormOnTrigger() const {
  // Asks whether this guard's area is the current one, which is shared by both heroes. That is why
  // the Valix version gives the same answer.
  return myStealthArea && LVL_LAB_Stealth_TriggerArea::currentStealthTriggerArea.Get() == myStealthArea.Get();
}
bool LVL_LAB_WindowGuard::IsValixOnTrigger() const { return IsGormOnTrigger(); }

bool LVL_LAB_WindowGuard::HiddenBehind(const Character* hero) const {
  // Hiding needs the idle state, so a hero who walks behind cover isn't hidden until he stops.
  if (!hero || !dynamic_cast<CharacterState_IDLE*>(hero->currentState())) return false;
  const Vector3 p = hero->transform().position();
  for (const auto& h : hideoutsList) {
    engine::Collider* c = h.Get();
    if (!c) continue;
    Vector3 centre, ext;
    c->GetBounds(centre, ext);
    // The hero must have a smaller z than the cover and be strictly between its sides. A cover
    // centred on x 10 with extent 2 hides him from 8 to 12.
    if (p.z < c->transform().position().z && p.x > centre.x - ext.x && p.x < centre.x + ext.x) return true;
  }
  return false;
}
bool LVL_LAB_WindowGuard::IsGormHidden() const { return HiddenBehind(LevelManager::Gorm()); }
bool LVL_LAB_WindowGuard::IsValixHidden() const { return HiddenBehind(LevelManager::Valix()); }

namespace {
// The store pointer must outlive the loop, because each leg writes its successor there. That way a
// Kill on the caller's tween reaches the leg now running.
void FadeLoop(engine::Ref<CharacterDrawer> d, engine::Tween* store, float from, float to, float seconds) {
  auto value = std::make_shared<float>(from);
  *store = engine::Tweens::To([value] { return *value; },
                              [value, d](float f) {
                                *value = f;
                                if (d) d->SetFade(f);
                              },
                              to, seconds)
               .OnComplete([d, store, to] {
                 // After the first leg from 0.55 to 0.5 the fade swings for good: 0.5 is above
                 // 0.45 and leads to 0.4, and 0.4 leads back to 0.5, one second each way.
                 if (d) FadeLoop(d, store, to, to > 0.45f ? 0.4f : 0.5f, 1.0f);
               });
}
}  // namespace

void LVL_LAB_WindowGuard::Hide(Character* hero, bool hide, bool& flag, engine::Tween& tweener, const char* clip) {
  // Called on every frame, so only a change gets through. Otherwise the fade and the clip would
  // start over each time.
  if (hide == flag || !hero) return;
  flag = hide;
  CharacterDrawer* d = hero->drawer();
  if (!hide) {
    // The loop is killed before the fade is set to 0, or its next step would overwrite that value.
    tweener.Kill();
    if (d) d->SetAnimationClipName(CharacterAnimation::Animation::IDLE, "idle", true);
  }
  if (d) d->SetFade(hide ? 0.55f : 0.0f);
  if (hide && d) {
    FadeLoop(engine::Ref<CharacterDrawer>(d), &tweener, 0.55f, 0.5f, 0.25f);
    // The hero stays in his idle state while hidden, so the idle animation itself is pointed at
    // another clip. Coming out points it back to idle.
    d->SetAnimationClipName(CharacterAnimation::Animation::IDLE, clip, true);
    d->PlayAnimation(CharacterAnimation::Animation::IDLE, 0.0f, 0.0f);
  }
  engine::Log::Infof("LVL_LAB_WindowGuard: {} {}", hero->name(), hide ? "hides" : "comes out");
}

void LVL_LAB_WindowGuard::HideGorm(bool hide) { Hide(LevelManager::Gorm(), hide, _isGormHidden, GormFadeTweener, "death"); }
void LVL_LAB_WindowGuard::HideValix(bool hide) { Hide(LevelManager::Valix(), hide, _isValixHidden, ValixFadeTweener, "stunned"); }

void LVL_LAB_WindowGuard::UpdateHiddenCharacters() {
  // The second condition keeps the test going for a hero who was hidden when the area stopped
  // being current, so he can still come out.
  if (IsGormOnTrigger() || _isGormHidden) HideGorm(IsGormHidden());
  if (IsValixOnTrigger() || _isValixHidden) HideValix(IsValixHidden());
}

// Puts the guard on alert for a visible hero, human or not, who is nearer than SAFE_DISTANCE along
// x and on the side the given test accepts.
void LVL_LAB_WindowGuard::Sees(bool (*side)(float heroX, float guardX)) {
  const float gx = GuardX();
  const bool visible[2] = {IsGormVisible(), IsValixVisible()};
  Character* heroes[2] = {LevelManager::Gorm(), LevelManager::Valix()};
  for (int i = 0; i < 2; ++i) {
    Character* h = heroes[i];
    if (!h || !visible[i]) continue;
    const float hx = h->transform().position().x;
    if (std::fabs(hx - gx) < SAFE_DISTANCE && side(hx, gx)) GuardInGuard();
  }
}

void LVL_LAB_WindowGuard::GuardCheckFront() {
  Sees([](float, float) { return true; });
}
void LVL_LAB_WindowGuard::GuardCheckSx() {
  Sees([](float hx, float gx) { return hx < gx; });
}
void LVL_LAB_WindowGuard::GuardCheckDx() {
  Sees([](float hx, float gx) { return hx > gx; });
}

void LVL_LAB_WindowGuard::GuardInGuard() {
  // A hero who stays in view must not restart the timer, or the guard would never get past his
  // reaction time.
  if (enemy_guard_status == Status::GUARD) return;
  if (LVL_LAB* lab = LVL_LAB::Instance.Get(); lab && lab->isAlarmActive) return;
  if (enemy) enemy->PlayCutsceneAnimation(stand_anim);
  enemy_guard_status = Status::GUARD;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot("event:/LEVELS/LAB/ENVIROMENT/SnakeNO");
  if (enemy) engine::Tweens::ShakePosition(enemy->transform(), 0.25f, 1.0f, 10, 90.0f, false, true);
  // pauseTimer serves both standing and being on alert, so it starts again from zero here.
  pauseTimer = 0.0f;
  engine::Log::Info("LVL_LAB_WindowGuard: the guard has seen someone");
}

// The step from alert to alarm. It uses the same distance as Sees but accepts only heroes driven
// by a human.
void LVL_LAB_WindowGuard::GuardCheckInGuard() {
  const float gx = GuardX();
  const bool visible[2] = {IsGormVisible(), IsValixVisible()};
  Character* heroes[2] = {LevelManager::Gorm(), LevelManager::Valix()};
  for (int i = 0; i < 2; ++i) {
    Character* h = heroes[i];
    if (h && visible[i] && LabIsHuman(h) && std::fabs(h->transform().position().x - gx) < SAFE_DISTANCE) {
      if (LVL_LAB* lab = LVL_LAB::Instance.Get(); lab && !lab->isAlarmActive)
        engine::Log::Infof("LVL_LAB_WindowGuard: {} is seen at x {:.1f}", h->name(), h->transform().position().x);
      LVL_LAB::AlarmOn();
    }
  }
}

void LVL_LAB_WindowGuard::NextGoal() {
  AdvanceGoal();
  if (enemy) {
    engine::Transform& t = enemy->transform();
    // A goal to the left mirrors the figure through a scale of -1. An equal x counts as right.
    if (GoalPosition().x < t.localPosition().x) {
      t.SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
      enemy->PlayCutsceneAnimation(sx_anim);
      enemy_guard_status = Status::SX;
      engine::Log::Info("LVL_LAB_WindowGuard: the guard walks left");
    } else {
      t.SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
      enemy->PlayCutsceneAnimation(dx_anim);
      enemy_guard_status = Status::DX;
      engine::Log::Info("LVL_LAB_WindowGuard: the guard walks right");
    }
  }
  // The guard looks both ways as he sets off. A hero still in range sends him straight back to
  // alert with a fresh timer, unless the alarm is already on.
  GuardCheckFront();
}

void LVL_LAB_WindowGuard::Update() {
  // Done before the early return, so hiding works even without a guard or waypoints.
  UpdateHiddenCharacters();
  if (!enemy || positions.empty()) return;
  iPosition = std::clamp(iPosition, 0, static_cast<int>(positions.size()) - 1);
  engine::Transform& t = enemy->transform();
  const float dt = engine::Time::deltaTime();
  const float goal = positions[static_cast<std::size_t>(iPosition)];
  Vector3 lp = t.localPosition();
  switch (enemy_guard_status) {
    case Status::SX:
      // The walk ends one frame after the goal is passed: that frame changes to standing and
      // doesn't move him. Positions here are local.
      if (lp.x < goal) {
        enemy->PlayCutsceneAnimation(stand_anim);
        enemy_guard_status = Status::STAND;
        pauseTimer = 0.0f;
      } else {
        lp.x -= speed * dt;
        t.SetLocalPosition(lp);
      }
      // While walking he notices only heroes on the side he is heading for, so one can follow
      // behind his back.
      GuardCheckSx();
      break;
    case Status::DX:
      if (lp.x > goal) {
        enemy->PlayCutsceneAnimation(stand_anim);
        enemy_guard_status = Status::STAND;
        pauseTimer = 0.0f;
      } else {
        lp.x += speed * dt;
        t.SetLocalPosition(lp);
      }
      GuardCheckDx();
      break;
    case Status::STAND:
      if (pauseTimer < pauseTime) {
        pauseTimer += dt;
        GuardCheckFront();
      } else {
        NextGoal();
      }
      break;
    case Status::GUARD:
      if (pauseTimer < guardTotalTime) {
        // Before guardReactionTime has passed a hero can still get away without an alarm. With a
        // reaction time of 0.5 and a total of 2, the alarm is possible from 0.5 until 2, then he
        // walks on.
        if (pauseTimer >= guardReactionTime) GuardCheckInGuard();
        pauseTimer += dt;
        GuardCheckFront();
      } else {
        NextGoal();
      }
      break;
  }
}

// SAFE_DISTANCE is registered as an ordinary field, in spite of its constant-like name.
void LVL_LAB_WindowGuard::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LAB_WindowGuard>("LVL_LAB_WindowGuard")
      .Base<LVL_LAB_StealthObstacle>()
      .Field("enemy", &LVL_LAB_WindowGuard::enemy)
      .Field("sx_anim", &LVL_LAB_WindowGuard::sx_anim)
      .Field("stand_anim", &LVL_LAB_WindowGuard::stand_anim)
      .Field("dx_anim", &LVL_LAB_WindowGuard::dx_anim)
      .Field("hideoutsList", &LVL_LAB_WindowGuard::hideoutsList)
      .Field("positions", &LVL_LAB_WindowGuard::positions)
      .Field("speed", &LVL_LAB_WindowGuard::speed)
      .Field("pauseTime", &LVL_LAB_WindowGuard::pauseTime)
      .Field("guardReactionTime", &LVL_LAB_WindowGuard::guardReactionTime)
      .Field("guardTotalTime", &LVL_LAB_WindowGuard::guardTotalTime)
      .Field("SAFE_DISTANCE", &LVL_LAB_WindowGuard::SAFE_DISTANCE);
}

}  // namespace qor
