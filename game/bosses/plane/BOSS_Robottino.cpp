/*
 * Drives the robot with a state machine that Update steps each frame. IDLE chooses the next action
 * from the ammo, the line of fire and the distance to the rail; FIRE and WAIT end on timers, MOVE
 * ends in MoveStep, and RELOADING ends when ReloadRoutine calls ReloadCompleted. FixedUpdate
 * separately hits characters near the robot while it moves. Two coroutines animate the reload
 * station and share isCartReady, so a new reload waits until the cart is back from its last trip.
 * Health only matters once StartRobottinoPhaseII has set isFreeToMove.
 */
#include "game/bosses/plane/BOSS_Robottino.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/PlaneFight.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/DamagerHitType.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/states/CharacterState.h"
#include "game/ui/HUDHpBar.h"

namespace qor {

using engine::Vector3;
using plane::OneShot;
using plane::PauseHold;
using plane::PlayClip;
namespace Vec = engine::Vec;

namespace {
// Serves both as the direction in which GetPosOnReloadAxis looks for the rail and as the direction
// of the push in FixedUpdate.
const Vector3 kLeft(-1.0f, 0.0f, 0.0f);
float Now() { return engine::Time::time(); }
}  // namespace

// ---- queries -------------------------------------------------------------------------------------

Vector3 BOSS_Robottino::GetPosition() const { return transform().position(); }

// Only lowers hp and ignores the push. Update reacts to hp at zero or below, and only while
// isFreeToMove is set, so damage taken earlier is kept but destroys nothing yet.
void BOSS_Robottino::ApplyDamage(float damage, const Vector3&) { hp -= damage; }

// Skips dead heroes but has no range limit. At equal distance the strict comparison picks Gorm.
Character* BOSS_Robottino::NearestTarget() const {
  Character* g = LevelManager::Gorm();
  Character* v = LevelManager::Valix();
  const bool gAlive = g && !plane::IsDead(g);
  const bool vAlive = v && !plane::IsDead(v);
  if (gAlive && vAlive) {
    const Vector3 me = GetPosition();
    return Vec::Distance(me, v->GetPosition()) < Vec::Distance(me, g->GetPosition()) ? v : g;
  }
  if (gAlive) return g;
  if (vAlive) return v;
  return nullptr;
}

bool BOSS_Robottino::IsInLineOfFire(const Character* hero) const {
  if (!hero) return false;
  const Vector3 h = hero->GetPosition();
  const Vector3 me = GetPosition();
  const float dz = h.z - me.z;
  // The hero must be to the left and less than 1.25 away in z on either side. With the robot at z
  // 3, a hero at z 4.2 is in line and one at z 4.25 is not.
  return dz < 1.25f && dz > -1.25f && me.x > h.x;
}
bool BOSS_Robottino::IsGormInLineOfFire() const { return IsInLineOfFire(LevelManager::Gorm()); }
bool BOSS_Robottino::IsValixInLineOfFire() const { return IsInLineOfFire(LevelManager::Valix()); }
bool BOSS_Robottino::IsRangedTargetInLineOfFire() const {
  const Character* t = rangedTarget.Get();
  if (!t) return false;
  // Any target other than Gorm is treated as Valix.
  return t == LevelManager::Gorm() ? IsGormInLineOfFire() : IsValixInLineOfFire();
}
// Asks only about the nearest living hero; another one standing in line does not count while the
// nearest is out of it.
bool BOSS_Robottino::IsNearestTargetInLineOfFire() const {
  const Character* t = NearestTarget();
  if (!t) return false;
  return t == LevelManager::Gorm() ? IsGormInLineOfFire() : IsValixInLineOfFire();
}

Vector3 BOSS_Robottino::ShootPosSx() const {
  const engine::SpriteAnimator* a = cannon_left_animator.Get();
  // Without an animator the muzzle offset is added to the robot's own position, so a shot still
  // has a starting point.
  return (a ? a->transform().position() : GetPosition()) + _cannon_sx_offset;
}
Vector3 BOSS_Robottino::ShootPosDx() const {
  const engine::SpriteAnimator* a = cannon_right_animator.Get();
  return (a ? a->transform().position() : GetPosition()) + _cannon_dx_offset;
}

Vector3 BOSS_Robottino::LineLineIntersection(const Vector3& p1, const Vector3& d1, const Vector3& p2,
                                             const Vector3& d2) {
  const Vector3 w = p2 - p1;
  const Vector3 c = Vec::Cross(d1, d2);
  // The triple product is zero only when both lines lie in one plane, and c2 is near zero when
  // they are parallel. Both tests must pass before the division by c2.
  const float planar = Vec::Dot(w, c);
  const float c2 = Vec::SqrMagnitude(c);
  if (std::fabs(planar) < 0.0001f && c2 > 0.0001f) return p1 + d1 * (Vec::Dot(Vec::Cross(w, d2), c) / c2);
  return Vector3(0.0f);
}

// Finds the rail point at the robot's own z by crossing a horizontal line with the rail through
// _reloadPos. With the default values the rail satisfies x + z = 43.1, so a robot at z 2.2 gets x
// 40.9. The horizontal line is placed at y 1, so _reloadPos must have y 1 as well; otherwise the
// lines miss each other and the result is the zero vector.
Vector3 BOSS_Robottino::GetPosOnReloadAxis() const {
  const Vector3 me = GetPosition();
  return LineLineIntersection(Vector3(me.x, 1.0f, me.z), kLeft, _reloadPos, moveUpVector);
}

bool BOSS_Robottino::ImOnReloadAxis() const {
  const float d = GetPosOnReloadAxis().x - GetPosition().x;
  // The band is lopsided: the robot may be almost 5 to the right of the rail but less than 0.5 to
  // its left. With the rail at x 40.9, a robot at 41.9 gives -1 and is on it, while one at 40
  // gives 0.9 and is off, as after a charge to the left.
  return d < 0.5f && d > -5.0f;
}

// ---- the state machine ---------------------------------------------------------------------------

void BOSS_Robottino::Update() {
  const float dt = engine::Time::deltaTime();
  switch (state) {
    case RobottinoState::WAIT:
      if (Now() - waitStartTime > waitTimeOut) state = RobottinoState::IDLE;
      break;
    case RobottinoState::IDLE:
      // The order sets the priority: an empty robot reloads before anything else, a hero in line
      // is shot at from wherever the robot stands, and a new attack is chosen only near the rail.
      if (_ammo <= 0)
        RobottinoReload();
      else if (IsNearestTargetInLineOfFire())
        RobottinoFire();
      else if (ImOnReloadAxis())
        SelectRandomAttack();
      else
        RobottinoMoveBack();
      break;
    case RobottinoState::FIRE:
      // The 0.5 s timeout outlasts the 0.2 s delay of the second cannon, so the ammo is judged
      // after both shots.
      if (Now() - fireStartTime > fireTimeOut) {
        if (_ammo <= 0)
          RobottinoReload();
        else
          Robottino_Wait();
      }
      break;
    case RobottinoState::MOVE:
      MoveStep(dt);
      break;
    case RobottinoState::RELOADING:
    case RobottinoState::DAMAGED:
      break;
  }
  // Before phase two neither the bar nor the destruction test below is reached.
  if (!isFreeToMove) return;
  HUDHpBar* bar = bossHpBar.Get();
  if (bar && bar->gameObject()->activeInHierarchy() && bar->enabled())
    bar->SetValue(hp_max > 0.0f ? 1.0f - (hp_max - hp) / hp_max : 0.0f);
  if (hp <= 0.0f) DestroyRobottino();
}

void BOSS_Robottino::Robottino_Wait() {
  waitStartTime = Now();
  // Higher difficulty shortens the pause: at 0 it is 1.5 to 4.5 s, at 1 it is 0.75 to 2.25 s.
  // Adding 1 keeps difficulty 0 from dividing by zero.
  waitTimeOut = engine::Random::Range(1.5f, 4.5f) / static_cast<float>(plane::Difficulty() + 1);
  state = RobottinoState::WAIT;
}

void BOSS_Robottino::SelectRandomAttack() {
  // Until isFreeToMove is set the random draw is skipped and the robot only moves to aim.
  if (isFreeToMove && engine::Random::Range(0, 2) == 1)
    RobottinoMoveToHit();
  else
    RobottinoMoveToFire();
}

void BOSS_Robottino::FireOne(const Vector3& at) {
  PoolManager* pools = PoolManager::instance();
  Robottino_Bullet* b = pools ? pools->Get<Robottino_Bullet>(kBulletTemplate) : nullptr;
  if (b) {
    // Placed before activation, so that the flight begins at the muzzle. When the pool gives no
    // bullet, only the sound below is played.
    b->transform().SetPosition(at);
    b->gameObject()->SetActive(true);  // its flight starts on activation
  }
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Robot_Shoot");
}

void BOSS_Robottino::RobottinoFire() {
  state = RobottinoState::FIRE;
  // An empty robot still enters FIRE; the FIRE case in Update then sends it to reload once the old
  // timeout has passed.
  if (_ammo <= 0) return;
  PlayClip(cannon_left_animator, "Weapon_Fire_Alt");
  // The method is named by string, so the name here must match the one given in Register.
  Invoke("RobottinoSecondaryFire", 0.2f);
  fireStartTime = Now();
  fireTimeOut = 0.5f;
  if (engine::ParticleSystem* p = fireParticleSx_1.Get()) p->Emit(50);
  // Each cannon spends one round, so a full load of 20 lasts for ten pairs.
  --_ammo;
  FireOne(ShootPosSx());
}

void BOSS_Robottino::RobottinoSecondaryFire() {
  // The left cannon may have spent the last round 0.2 s earlier; with one round loaded, only the
  // left one shoots.
  if (_ammo <= 0) return;
  if (engine::ParticleSystem* p = fireParticleDx_1.Get()) p->Emit(50);
  PlayClip(cannon_right_animator, "Weapon_Fire_Alt");
  --_ammo;
  FireOne(ShootPosDx());
}

void BOSS_Robottino::PlayMoveSound() {
  if (AudioManager* a = AudioManager::instance())
    movement_sound_event = a->PlayEvent("event:/LEVELS/PLANE/ENVIROMENT/Robot_Move", &transform(), 1.0f, true);
}

// Stops both drive animators whichever move was running. The handle test lets it be called when no
// sound is playing.
void BOSS_Robottino::StopMovement() {
  if (engine::SpriteAnimator* a = cud_animator.Get()) a->Stop();
  if (engine::SpriteAnimator* a = crl_animator.Get()) a->Stop();
  if (movement_sound_event.IsValid()) {
    movement_sound_event.Stop();
    movement_sound_event.Release();
  }
}

void BOSS_Robottino::RobottinoMoveToFire() {
  state = RobottinoState::MOVE;
  PlayMoveSound();
  movementType = RobottinoMoveType::TO_AIM;
  PlayClip(cud_animator, "CUD");
  fireStartTime = Now();
  fireTimeOut = 0.5f;
  // The target is fixed here for the whole drive, and BACK moves test the same one, so a hero who
  // comes closer meanwhile does not replace it.
  rangedTarget = NearestTarget();
}

void BOSS_Robottino::RobottinoMoveToHit() {
  state = RobottinoState::MOVE;
  PlayMoveSound();
  movementType = RobottinoMoveType::TO_HIT;
  PlayClip(cud_animator, "CUD");
  PlayClip(crl_animator, "CRL");
  const Character* t = NearestTarget();
  // A snapshot of the hero's position, so the charge does not follow a hero who moves away. With
  // no living hero the goal is the robot's own position, and the charge ends at the next step.
  meleeTargetPos = t ? t->GetPosition() : GetPosition();
}

void BOSS_Robottino::RobottinoMoveBack() {
  state = RobottinoState::MOVE;
  PlayMoveSound();
  movementType = RobottinoMoveType::BACK;
  PlayClip(crl_animator, "CRL");
  backPos = GetPosOnReloadAxis();
}

void BOSS_Robottino::RobottinoMoveToReload() {
  state = RobottinoState::MOVE;
  PlayMoveSound();
  movementType = RobottinoMoveType::TO_RELOAD;
  PlayClip(cud_animator, "CUD");
}

bool BOSS_Robottino::StepToward(const Vector3& goal, float maxStep) {
  const Vector3 p = GetPosition();
  if (Vec::Distance(p, goal) <= 0.05f) return true;
  // The step is capped at maxStep, which callers scale by the frame time to keep the speed
  // independent of the frame rate.
  transform().SetPosition(engine::Tweens::TowardsAtMost(p, goal, maxStep));
  return false;
}

void BOSS_Robottino::MoveStep(float dt) {
  switch (movementType) {
    case RobottinoMoveType::TO_RELOAD:
      if (Vec::Distance(GetPosition(), _reloadPos) > 0.05f) {
        StepToward(_reloadPos, speed * dt);
      } else {
        StopMovement();
        RobottinoReload();
      }
      break;
    case RobottinoMoveType::TO_AIM: {
      if (_ammo <= 0) {
        // Stopping must come before the reload: RobottinoReload may start a new drive with its own
        // sound and animation, which a later StopMovement would cut off.
        StopMovement();
        RobottinoReload();
        return;
      }
      if (IsRangedTargetInLineOfFire()) {
        StopMovement();
        RobottinoFire();
        return;
      }
      if (!ImOnReloadAxis()) RobottinoMoveBack();
      const Character* t = rangedTarget.Get();
      const float tz = t ? t->GetPosition().z : GetPosition().z;
      // moveUpVector has unit length, so speed is the real speed along the diagonal. At speed 2
      // the robot's z changes by about 1.41 per second, up the rail for a hero with a greater z
      // and down it otherwise.
      const Vector3 step = moveUpVector * (speed * dt);
      transform().SetPosition(GetPosition() + (tz > GetPosition().z ? step : -step));
      break;
    }
    case RobottinoMoveType::TO_HIT:
      if (_ammo <= 0) {
        StopMovement();
        RobottinoReload();
      } else if (Vec::Distance(GetPosition(), meleeTargetPos) > 0.05f) {
        // Charges run at double speed, which makes 8 units per second with the phase two speed of
        // 4.
        StepToward(meleeTargetPos, 2.0f * speed * dt);
      } else {
        StopMovement();
        state = RobottinoState::IDLE;
      }
      break;
    case RobottinoMoveType::BACK:
      if (_ammo <= 0) {
        StopMovement();
        RobottinoReload();
      } else if (IsRangedTargetInLineOfFire()) {
        StopMovement();
        RobottinoFire();
      } else if (Vec::Distance(GetPosition(), backPos) > 0.05f) {
        StepToward(backPos, 2.0f * speed * dt);
      } else {
        StopMovement();
        state = RobottinoState::IDLE;
      }
      break;
  }
}

void BOSS_Robottino::FixedUpdate() {
  // Contact hurts only in MOVE; a robot that waits, fires or reloads can be touched without a hit.
  if (state != RobottinoState::MOVE || !LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  const LevelManager::Commanders all = hub->GetAllCharacters(character_K2_fake.Get());
  // Rebuilt on each physics step from all the characters returned, not just those close enough to
  // be hit.
  _currentAttackTargets.clear();
  for (CharacterCommander* c : all) _currentAttackTargets.emplace_back(c);
  const Character* first = LevelManager::Gorm();
  for (Character* c : hub->GetCharactersInArea(all, GetPosition(), 2.0f, 1 << 20)) {
    if (!c || plane::IsDead(c)) continue;
    if (CharacterState* st = c->currentState())
      st->ProcessHit(this, kLeft * (c == first ? 5.0f : 3.0f), DamagerHitType::HEAVY);
  }
}

// ---- phases --------------------------------------------------------------------------------------

void BOSS_Robottino::ShowBar(bool on) {
  if (HUDHpBar* bar = bossHpBar.Get())
    if (engine::Transform* p = bar->transform().parent()) p->gameObject()->SetActive(on);
}

void BOSS_Robottino::StartRobottinoPhaseII() {
  // Opens everything held back until now: the charge, the bar updates, the destruction test and
  // the health bonus on reload. hp is not refilled, so earlier damage carries over.
  isFreeToMove = true;
  speed = 4.0f;
  ShowBar(true);
  SetEnabled(true);
  engine::Log::Info("BOSS_Robottino: back in the fight, free to charge");
}

void BOSS_Robottino::DestroyRobottino() {
  ShowBar(false);
  engine::Log::Info("BOSS_Robottino: destroyed");
  // The second phase is found by object name; without it the robot still falls silent and is
  // disabled.
  if (engine::Object* o = engine::Object::Find("MG_BOSS_ROBOTTINO_2"))
    if (auto* phase2 = o->GetComponent<LVL_PLANE_BOSS_ROBOTTINO_2>()) phase2->DestroyRobottino();
  if (movement_sound_event.IsValid()) {
    movement_sound_event.Stop();
    movement_sound_event.Release();
  }
  AudioManager::StopMusic();
  // Update would find hp at zero again on the next frame; disabling the component keeps the
  // destruction from repeating.
  SetEnabled(false);
}

void BOSS_Robottino::OnDestroy() {
  // Gives back the audio handles that may still be held when the robot goes away in the middle of
  // a drive or a cart trip.
  if (movement_sound_event.IsValid()) movement_sound_event.Release();
  if (_cartSound.IsValid()) {
    _cartSound.Stop();
    _cartSound.Release();
  }
}

// ---- the reload station --------------------------------------------------------------------------

void BOSS_Robottino::RobottinoReload() {
  // In phase two a reload also gives 50 health to the Grelk_MINIBOSS character, provided the
  // object, its Character and its stats are all found.
  if (isFreeToMove)
    if (engine::Object* o = engine::Object::Find("Grelk_MINIBOSS"))
      if (Character* mb = o->GetComponent<Character>())
        if (CharacterStats* s = mb->stats()) s->health += 50.0f;
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/EmptyZaduz");
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/EmptyZaduz2");
  // Away from the station this only starts a TO_RELOAD drive, and MoveStep calls this method again
  // on arrival, which then starts the routine.
  if (Vec::Distance(GetPosition(), _reloadPos) < 0.05f) {
    state = RobottinoState::RELOADING;
    engine::Log::Info("BOSS_Robottino: reloading");
    plane::RunOnGame(ReloadRoutine(), this);
  } else {
    RobottinoMoveToReload();
  }
  // The light plays from the request on, through the drive as well, until ReloadCompleted stops
  // it.
  if (engine::SpriteAnimator* l = light_animator.Get()) l->Play();
}

void BOSS_Robottino::ReloadCompleted() {
  state = RobottinoState::IDLE;
  _ammo = _max_ammo;
  if (engine::SpriteAnimator* l = light_animator.Get()) l->Stop();
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Robot_Recharge");
  engine::Log::Info("BOSS_Robottino: reloaded");
}

// Locks the funnel, drops a batch of cans, shakes it three times while its sprite changes, then
// unlocks and refills the ammo. The waits add up to 9 s, not counting pauses or a wait for the
// cart. After each wait the robot is reached through self, because it may have been destroyed
// meanwhile.
engine::Routine BOSS_Robottino::ReloadRoutine() {
  engine::Ref<BOSS_Robottino> self(this);
  auto shakeBatch = [self] {
    BOSS_Robottino* r = self.Get();
    engine::Sprite* s = r ? r->reload_fagioli_sprite.Get() : nullptr;
    if (!s) return;
    engine::Ref<engine::Sprite> sref(s);
    const Vector3 end = r->reloadFagioliEndLocalPos;
    // The sprite is put back at its resting position after the shake. That position is copied
    // beforehand, so the callback does not need the robot.
    engine::Tweens::ShakePosition(s->transform(), 1.0f, 0.1f, 1, 90.0f, false, true).OnComplete([sref, end] {
      if (engine::Sprite* b = sref.Get()) b->transform().SetLocalPosition(end);
    });
  };
  auto batch = [self]() -> engine::Sprite* { return self ? self->reload_fagioli_sprite.Get() : nullptr; };
  PlayClip(reload_locker_animator, "funnel_lock");
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseHold();
  // Holds the batch back until the cart has returned, checking every 0.25 s; a robot that is gone
  // ends the loop too.
  while (self && !self->isCartReady) {
    co_await engine::WaitForSeconds(0.25f);
    co_await PauseHold();
  }
  if (!self) co_return;
  if (engine::Sprite* s = batch()) {
    s->transform().SetLocalPosition(self->reloadFagioliStartLocalPos);
    s->gameObject()->SetActive(true);
    s->SetSprite("lvl_plane_can_batch");
    engine::Tweens::LocalMoveY(s->transform(), self->reloadFagioliEndLocalPos.y, 1.0f);
  }
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Zaduz_Drop");
  // The cart runs alongside this routine, not within it. Its trip takes 22 s, so it returns about
  // 15 s after this reload completes, and an earlier reload has to wait for it.
  plane::RunOnGame(self->ReloadCartRoutine(), self.Get());
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseHold();
  shakeBatch();
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseHold();
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Zaduz_Drop");
  if (engine::Sprite* s = batch()) s->SetSprite("lvl_plane_can_batch_2");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseHold();
  shakeBatch();
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseHold();
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Zaduz_Drop");
  if (engine::Sprite* s = batch()) s->SetSprite("lvl_plane_can_batch_3");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseHold();
  shakeBatch();
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseHold();
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Zaduz_Drop");
  if (engine::Sprite* s = batch()) s->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseHold();
  if (!self) co_return;
  PlayClip(self->reload_locker_animator, "funnel_unlock");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseHold();
  if (self) self->ReloadCompleted();
}

engine::Routine BOSS_Robottino::ReloadCartRoutine() {
  engine::Ref<BOSS_Robottino> self(this);
  isCartReady = false;
  PlayClip(cart_front_animator, "cart_front_open");
  PlayClip(cart_back_animator, "cart_back_open");
  // The cart's own cans disappear as the batch drops into the funnel, and they come back at the
  // far end of its trip.
  if (engine::Sprite* s = cart_fagioli_sprite.Get()) s->gameObject()->SetActive(false);
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/MechArm_Open");
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseHold();
  if (!self) co_return;
  PlayClip(self->cart_front_animator, "cart_front_close");
  PlayClip(self->cart_back_animator, "cart_back_close");
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseHold();
  if (!self) co_return;
  // Fetched anew for each tween, since the robot or the animator may be gone after a wait. The
  // tween moves the parent of the back animator.
  auto cart = [self]() -> engine::Transform* {
    engine::SpriteAnimator* back = self ? self->cart_back_animator.Get() : nullptr;
    return back ? back->transform().parent() : nullptr;
  };
  // Only the x of the cart positions is used: by default from 36.74 to -13.8 in 10 s, about 5
  // units per second.
  if (engine::Transform* c = cart()) engine::Tweens::LocalMoveX(*c, self->cartFagioliEndLocalPos.x, 10.0f);
  if (AudioManager* a = AudioManager::instance()) {
    engine::SpriteAnimator* front = self->cart_front_animator.Get();
    // One sound covers both legs of the trip. Its handle is a member, so OnDestroy can stop it if
    // the robot goes first.
    self->_cartSound = a->PlayEvent("event:/LEVELS/PLANE/ENVIROMENT/MechArm_Move",
                                    front ? &front->transform() : &self->transform(), 1.0f, false);
  }
  co_await engine::WaitForSeconds(10.0f);
  co_await PauseHold();
  if (!self) co_return;
  if (engine::Sprite* s = self->cart_fagioli_sprite.Get()) s->gameObject()->SetActive(true);
  if (engine::Transform* c = cart()) engine::Tweens::LocalMoveX(*c, self->cartFagioliStartLocalPos.x, 10.0f);
  co_await engine::WaitForSeconds(10.0f);
  co_await PauseHold();
  if (!self) co_return;
  if (self->_cartSound.IsValid()) {
    self->_cartSound.Stop();
    self->_cartSound.Release();
  }
  // Set last, since this is what releases a ReloadRoutine waiting for the cart.
  self->isCartReady = true;
}

// ---- registration --------------------------------------------------------------------------------

void BOSS_Robottino::Register(engine::TypeRegistry& reg) {
  using R = BOSS_Robottino;
  // The strings are the names the registry knows these members by; RobottinoSecondaryFire is
  // listed because RobottinoFire invokes it by name.
  reg.Class<R>("BOSS_Robottino")
      .Base<engine::Component>()
      .Field("_ammo", &R::_ammo)
      .Field("_max_ammo", &R::_max_ammo)
      .Field("moveUpVector", &R::moveUpVector)
      .Field("_reloadPos", &R::_reloadPos)
      .Field("speed", &R::speed)
      .Field("hp", &R::hp)
      .Field("hp_max", &R::hp_max)
      .Field("damageMelee", &R::damageMelee)
      .Field("bossHpBar", &R::bossHpBar)
      .Field("cannon_left_animator", &R::cannon_left_animator)
      .Field("cannon_right_animator", &R::cannon_right_animator)
      .Field("_cannon_sx_offset", &R::_cannon_sx_offset)
      .Field("_cannon_dx_offset", &R::_cannon_dx_offset)
      .Field("fireParticleSx_1", &R::fireParticleSx_1)
      .Field("fireParticleDx_1", &R::fireParticleDx_1)
      .Field("cud_animator", &R::cud_animator)
      .Field("crl_animator", &R::crl_animator)
      .Field("light_animator", &R::light_animator)
      .Field("character_K2_fake", &R::character_K2_fake)
      .Field("reload_locker_animator", &R::reload_locker_animator)
      .Field("reload_fagioli_sprite", &R::reload_fagioli_sprite)
      .Field("reloadFagioliStartLocalPos", &R::reloadFagioliStartLocalPos)
      .Field("reloadFagioliEndLocalPos", &R::reloadFagioliEndLocalPos)
      .Field("cart_front_animator", &R::cart_front_animator)
      .Field("cart_back_animator", &R::cart_back_animator)
      .Field("cart_fagioli_sprite", &R::cart_fagioli_sprite)
      .Field("cartFagioliStartLocalPos", &R::cartFagioliStartLocalPos)
      .Field("cartFagioliEndLocalPos", &R::cartFagioliEndLocalPos)
      .Method("RobottinoSecondaryFire", &R::RobottinoSecondaryFire)
      .Method("RobottinoReload", &R::RobottinoReload)
      .Method("StartRobottinoPhaseII", &R::StartRobottinoPhaseII);
}

}  // namespace qor
