/*
 * Implements the robot's bullet and the tin can it leaves behind. Activating a bullet launches it:
 * a tween carries it left, and it ends either by touching a living fighter or by landing, which
 * clones a can from the template; both ways lead back to the pool. A can that is thrown leaves
 * physics and is moved by a routine on the Game object until it reaches its target and hurts it.
 * Explode is the other way a can ends, striking the fighters around it.
 */
#include "game/bosses/plane/RobottinoProjectiles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/plane/BOSS_GrelkSniper.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/PlaneFight.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/DamagerHitType.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

using engine::Vector3;

namespace {
const Vector3 kLeft(-1.0f, 0.0f, 0.0f);
const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
void HitSounds() {
  plane::OneShot("event:/OBJECT/WoodBoxHit");
  plane::OneShot("event:/GORM/PUGNI/FistL");
}
}  // namespace

// ---- the bullet ----------------------------------------------------------------------------------

Vector3 Robottino_Bullet::GetPosition() const { return transform().position(); }

IPoolable* Robottino_Bullet::PushInPool() {
  // The tween is killed first; left running after a hit, it would reach its completion callback
  // and spawn a can as though the bullet had landed.
  twMove.Kill(false);
  gameObject()->SetActive(false);
  return this;
}

// Runs on every activation, so a pooled bullet gets a new flight each time. It has to be placed
// before it is activated, because the landing point is measured from its current position.
void Robottino_Bullet::OnEnable() {
  if (LVL_PLANE_BOSS_ROBOTTINO* phase1 = LVL_PLANE_BOSS_ROBOTTINO::instance.Get())
    RoboTinTemplate = phase1->RoboTinTemplate ? phase1->RoboTinTemplate->gameObject() : nullptr;
  const Vector3 p = transform().position();
  const float r = engine::Random::Range(32.0f, 46.0f);
  const Vector3 s = engine::Random::insideUnitSphere();
  // From x 10 with r 40 and a scatter of 0.5, the landing x is 10 - 40 + 0.5 = -29.5, always at
  // height 0. The scatter shifts it by at most one unit.
  const Vector3 landing(p.x + r * kLeft.x + s.x, 0.0f, p.z + r * kLeft.z + s.z);
  // Gives 2.5 seconds on easy, 2.0 on medium and 1.5 on hard; the distance does not depend on
  // difficulty, so harder bullets are faster.
  const float duration = 2.5f - 0.5f * static_cast<float>(plane::Difficulty());
  engine::Ref<Robottino_Bullet> self(this);
  twMove = engine::Tweens::Jump(transform(), landing, 1.0f, 1, duration)
               .SetEase(engine::Ease::Linear)
               .OnComplete([self] {
                 if (Robottino_Bullet* b = self.Get()) {
                   // The can is spawned before the bullet returns to the pool, while the bullet is
                   // still active and its template reference is in use.
                   b->SpawnRoboTin();
                   b->PushInPool();
                 }
               });
}

void Robottino_Bullet::SpawnRoboTin() {
  engine::Object* tpl = RoboTinTemplate.Get();
  if (!tpl) return;
  engine::Object* can = engine::Object::Instantiate(tpl, tpl->transform().position(), tpl->transform().rotation());
  if (!can) return;
  can->SetActive(true);
  const Vector3 t = tpl->transform().position();
  const float r = engine::Random::Range(2.5f, 4.0f);
  const Vector3 s = engine::Random::insideUnitSphere();
  // A template at x 20 with r 3 and a scatter of 0.2 sends the can to x 23.2 on the ground,
  // however far away the bullet came down.
  const Vector3 to(t.x + r * kRight.x + s.x, 0.0f, t.z + r * kRight.z + s.z);
  engine::Tweens::Jump(can->transform(), to, engine::Random::Range(3.0f, 6.0f), 1, engine::Random::Range(0.65f, 1.0f));
}

void Robottino_Bullet::OnTriggerEnter(engine::Collider& other) {
  // A bullet already returned to the pool is inactive, so a second contact reported in the same
  // step cannot hit another fighter.
  if (!gameObject()->activeInHierarchy()) return;
  Character* c = other.gameObject()->GetComponent<Character>();
  if (!c || plane::IsDead(c)) return;
  tCharacter = c;
  // The fighter is forced to idle first, and the state is read again afterwards, so the hit is
  // handled by the new state and not by the one it interrupted.
  if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  if (CharacterState* st = c->currentState())
    st->ProcessHit(this, kLeft * (c == LevelManager::Gorm() ? 5.0f : 3.0f), DamagerHitType::HEAVY);
  HitSounds();
  PushInPool();
}

void Robottino_Bullet::Register(engine::TypeRegistry& reg) {
  reg.Class<Robottino_Bullet>("Robottino_Bullet")
      .Base<engine::Component>()
      .Field("damage", &Robottino_Bullet::damage)
      .Field("RoboTinTemplate", &Robottino_Bullet::RoboTinTemplate);
}

// ---- the tin can ---------------------------------------------------------------------------------

Vector3 RoboTin::RoboTinDamager::GetPosition() const {
  // The damager can outlive its can through the shared pointer; it then reports the origin instead
  // of following a dead reference.
  const RoboTin* c = parent.Get();
  return c ? c->transform().position() : Vector3(0.0f);
}

void RoboTin::Update() {
  // Runs down at one and a half times game speed: from 10 it reaches zero after about 6.7 seconds.
  timer -= 1.5f * engine::Time::deltaTime();
  PickableItem::Update();
}

// The aimed force is ignored and the base class gets a zero one, since Flight sets the path. The
// body is made kinematic so that physics does not pull against the positions written there.
void RoboTin::Throw(const Vector3&) {
  PickableItem::Throw(Vector3(0.0f));
  _simulateThrow = true;
  _damageMeOnGenericHit = false;  // the flight, not the landing test, decides where it ends
  _explosionDamagerItem = std::make_shared<RoboTinDamager>(this);
  if (engine::Rigidbody* b = _rigidBody.Get()) b->isKinematic = true;
  _flying = true;
  engine::Log::Info("RoboTin: thrown at its target");
  plane::RunOnGame(Flight(), this);
}

engine::Routine RoboTin::Flight() {
  engine::Ref<RoboTin> self(this);
  const Vector3 start = transform().position();
  if (engine::BaseSprite* s = gameObject()->GetComponentInChildren<engine::BaseSprite>()) s->SetSortingOrder(3);
  float t = 0.0f;
  while (t < 1.0f) {
    RoboTin* can = self.Get();
    if (!can) co_return;
    engine::Object* tgt = can->target.Get();
    // Checked every frame: if the target is destroyed or switched off in mid-flight, the can ends
    // here and deals no damage.
    if (!tgt || !tgt->activeInHierarchy()) {
      can->Hit();
      co_return;
    }
    // Recomputed each frame from the target's present position, 2 units above it, which is what
    // makes the can home in on a moving target.
    const Vector3 end = tgt->transform().position() + kUp * 2.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    // A straight line plus a sine arch: at t 0.5 the can is halfway and 4 units above the line,
    // and at both ends the arch adds nothing.
    can->transform().SetPosition(start + (end - start) * k + kUp * (4.0f * std::sin(t * 3.14159265f)));
    // At 0.8 per second the flight takes 1.25 seconds whatever the distance.
    t += 0.8f * engine::Time::deltaTime();
    co_await plane::PauseHold();
    co_await engine::WaitForEndOfFrame();
  }
  RoboTin* can = self.Get();
  if (!can) co_return;
  can->_flying = false;
  if (engine::Object* tgt = can->target.Get()) {
    // The two kinds of target are told apart by component: the sniper is notified through its own
    // method, while the robot loses 10 hp directly.
    if (auto* sniper = tgt->GetComponent<BOSS_GrelkSniper>()) sniper->HITTED();
    if (auto* robot = tgt->GetComponent<BOSS_Robottino>()) {
      robot->hp -= 10.0f;
      engine::Log::Infof("RoboTin: the robot is hit ({} left)", robot->hp);
    }
  }
  can->Destroy();
}

void RoboTin::Hit() {
  _flying = false;
  HitSounds();
  Destroy();
}

void RoboTin::Explode() {
  // A can that was thrown already has its damager; one that explodes without a throw gets it here.
  if (!_explosionDamagerItem) _explosionDamagerItem = std::make_shared<RoboTinDamager>(this);
  for (engine::Collider* col : engine::Physics::OverlapSphere(transform().position(), 3.0f)) {
    Character* c = col ? col->gameObject()->GetComponent<Character>() : nullptr;
    if (CharacterState* st = c ? c->currentState() : nullptr)
      st->ProcessHit(_explosionDamagerItem.get(), kLeft * 3.0f, DamagerHitType::HEAVY);
  }
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(this);
  // The holder is kept in a local before Drop lets go of the can. If it was in the middle of
  // throwing, it is sent back to idle, as there is nothing left to throw.
  if (Character* holder = picker()) {
    Drop(Vector3(1.0f));
    if (CharacterStateMachine* sm = holder->stateMachine(); sm && sm->IsState<CharacterState_THROW>())
      sm->ChangeState<CharacterState_IDLE>();
  }
  if (AudioManager* a = AudioManager::instance()) a->PlayEvent("event:/GeneralSFX/Dynamite", transform().position(), 1.0f);
  if (CameraManager* cam = CameraManager::instance()) cam->Shake(0.2f, 0.5f, true);
  Destroy();
}

void RoboTin::Register(engine::TypeRegistry& reg) {
  reg.Class<RoboTin>("RoboTin")
      .Base<PickableItem>()
      .Field("target", &RoboTin::target)
      .Field("timer", &RoboTin::timer)
      .Method("Explode", &RoboTin::Explode);
}

}  // namespace qor
