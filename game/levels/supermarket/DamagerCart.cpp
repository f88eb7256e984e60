/*
 * Keeps a physics-driven cart, its sound and its hits in step through the shared speed field.
 * Blows reach ApplyDamage and become impulses; Update reads the resulting velocity back into
 * speed, drives the moving sound with it and then applies the range limits. OnTriggerEnter uses
 * the last speed to decide whether a character is hit or merely stops the cart. Stop works over
 * two frames: it makes the body kinematic, and a later Update clears the velocity and hands the
 * body back to physics.
 */
#include "game/levels/supermarket/DamagerCart.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/items/TrapBody.h"
#include "game/levels/supermarket/LVL_SUPERMARKET.h"

namespace qor {

using engine::Vector3;

namespace {
void OneShot(const std::string& path, engine::Object* on) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, on);
}
// A range of (0, 0) means no limit on that axis. One zero end is still a limit: (-4, 0) confines
// the cart.
bool Limited(const engine::Vector2& range) { return range.x != 0.0f || range.y != 0.0f; }
}  // namespace

void DamagerCart::Awake() { MakeTrapBody(*gameObject(), collider, rigidbody); }

void DamagerCart::Start() {
  // With no sound path the event stays invalid, and Update then takes its silent branch that only
  // refreshes speed.
  if (movingSound.empty()) return;
  if (AudioManager* a = AudioManager::instance()) _eventInstance = a->PlayEvent(movingSound, transform().position(), 0.0f);
}

void DamagerCart::OnDestroy() {
  if (_eventInstance.IsValid()) {
    _eventInstance.Stop(engine::StopMode::Immediate);
    _eventInstance.Release();
  }
}

Vector3 DamagerCart::GetPosition() const { return transform().position(); }

void DamagerCart::ApplyDamage(float blow, const Vector3& push) {
  engine::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  // A push of almost no length gives a zero direction, because normalizing it would divide by
  // zero; the blow then moves nothing.
  const Vector3 dir = glm::length(push) > 1e-5f ? glm::normalize(push) : Vector3(0.0f);
  // Half the blow, held between 0.5 and 2, scales the impulse. With forceMultiplier 1, a blow of
  // 0.4 gives 0.5, a blow of 3 gives 1.5 and a blow of 10 gives 2.
  body->AddForce(dir * forceMultiplier * std::clamp(blow * 0.5f, 0.5f, 2.0f), engine::ForceMode::Impulse);
}

void DamagerCart::Stop() {
  if (engine::Rigidbody* body = rigidbody.Get()) body->isKinematic = true;
  speed = 0.0f;
}

void DamagerCart::Update() {
  // The early return also keeps a pending stop: a body made kinematic before the pause stays so
  // until Update runs again.
  if (Game::exists() && Game::instance()->isPaused()) return;
  engine::Rigidbody* body = rigidbody.Get();
  if (body && body->isKinematic) {  // a stop lasts one frame and ends the motion
    body->SetVelocity(Vector3(0.0f));
    body->isKinematic = false;
  }
  if (_eventInstance.IsValid() && body) {
    const Vector3 v = body->velocity();
    // The squared length avoids a root; 1e-10 here corresponds to a speed of 0.00001.
    if (glm::dot(v, v) >= 1e-10f) {
      speed = glm::length(v);
      _eventInstance.SetParameter(nameSpeedParamater, speed * speedParamMultiplier);
      // The curve shapes the volume only below speed 1; from there on it is the flat maxVolume.
      _eventInstance.SetVolume(speed < 1.0f ? volumeCurve.Evaluate(speed) : maxVolume);
    } else {
      _eventInstance.SetVolume(0.0f);
    }
  } else if (body) {
    speed = glm::length(body->velocity());
  }
  // The limits come last because they may call Stop, whose zero speed would otherwise be
  // overwritten by the velocity read above.
  ApplyLimits();
}

void DamagerCart::ApplyLimits() {
  Vector3 p = transform().position();
  const Vector3 before = p;
  // std::clamp needs the low end in x and the high end in y. With (-5, 5), a cart at 5.3 is put
  // back to 5.
  if (Limited(xConstraints)) p.x = std::clamp(p.x, xConstraints.x, xConstraints.y);
  if (Limited(zConstraints)) p.z = std::clamp(p.z, zConstraints.x, zConstraints.y);
  // Clamping returns an inside value unchanged, so this exact comparison holds and the stop and
  // its sound happen only on a real overrun.
  if (p == before) return;
  Stop();
  transform().SetPosition(p);
  OneShot(constraintsSound, gameObject());
  engine::Tweens::MoveX(transform(), p.x, 0.5f).SetEase(engine::Ease::InOutBounce);
}

void DamagerCart::OnTriggerEnter(engine::Collider& other) {
  engine::Object* o = other.gameObject();
  if (!o) return;
  engine::Rigidbody* body = rigidbody.Get();
  if (o->CompareTag("CartObstacle")) {
    // The velocity is copied before it is zeroed, so the force below can still point against the
    // old motion.
    const Vector3 v = body ? body->velocity() : Vector3(0.0f);
    speed = 0.0f;
    if (body) {
      body->SetVelocity(Vector3(0.0f));
      body->AddForce(-v, engine::ForceMode::Force);
    }
    OneShot(hitSound, gameObject());
    return;
  }
  Character* c = o->GetComponent<Character>();
  if (!c || IsHero(c)) return;
  // At speed 1 or less the contact only halts the cart: no hit, no sound and no kill counted.
  if (speed <= 1.0f) {
    Stop();
    return;
  }
  const Vector3 v = body ? body->velocity() : Vector3(0.0f);
  // Health is read before the hit so that only a drop from above zero counts as a kill. A true
  // value also implies that stats() was not null.
  const bool wasAlive = c->stats() && c->stats()->health > 0.0f;
  if (CharacterCommander* cmd = c->commander())
    cmd->ProcessHit(this, glm::length(v) > 1e-5f ? glm::normalize(v) : Vector3(0.0f), DamagerHitType::HEAVY);
  // Stop must follow the hit, since it zeroes speed and GetDamageValue multiplies by it: damage 1
  // at speed 2 is worth 30 before this line and 0 after it.
  if (stopOnHitEnemy) Stop();
  OneShot(hitSound, gameObject());
  // An enemy already down is not finished a second time.
  if (wasAlive && c->stats()->health <= 0.0f)
    if (LVL_SUPERMARKET* hub = LVL_SUPERMARKET::instance.Get()) {
      hub->ProcessAchievement();
      engine::Log::Error("DAMAGE CART DEATH ++");
    }
}

void DamagerCart::Register(engine::TypeRegistry& reg) {
  using D = DamagerCart;
  // The body and collider references are not registered; Awake passes them to MakeTrapBody
  // instead.
  reg.Class<D>("DamagerCart")
      .Base<engine::Component>()
      .Field("damage", &D::damage)
      .Field("forceMultiplier", &D::forceMultiplier)
      .Field("xConstraints", &D::xConstraints)
      .Field("zConstraints", &D::zConstraints)
      .Field("stopOnHitEnemy", &D::stopOnHitEnemy)
      .Field("constraintsSound", &D::constraintsSound)
      .Field("hitSound", &D::hitSound)
      .Field("movingSound", &D::movingSound)
      .Field("maxVolume", &D::maxVolume)
      .Field("nameSpeedParamater", &D::nameSpeedParamater)
      .Field("speedParamMultiplier", &D::speedParamMultiplier)
      .Field("volumeCurve", &D::volumeCurve);
}

}  // namespace qor
