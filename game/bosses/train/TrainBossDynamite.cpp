/*
 * Burns a stick's fuse, flies it to its target and sets off the blast, and keeps the crate piles
 * that stop the gatling's bullets. A stick's Update counts the fuse down while the coroutine begun
 * by Throw may be moving it, so a stick can blow up in flight. Explode runs once, guarded by
 * _exploded. A pile watches only its bottom crate, lowers the rest when that one goes, and raises
 * OnDestroyEvent before destroying itself once it has no crates left.
 */
#include "game/bosses/train/TrainBossDynamite.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/train/TrainBossShooting.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/items/BreakableItem.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor::LVL_TRAINBOSS {

// The stick is reached through a Ref, so a damager asked after its stick is gone answers with the
// origin.
engine::Vector3 TNT::TNTDamager::GetPosition() const {
  const TNT* t = _parent.Get();
  return t ? t->transform().position() : engine::Vector3(0.0f);
}

void TNT::Update() {
  if (_exploded) return;
  // The fuse burns 1.5 units a second: from the default 10 it lasts about 6.7 s, and the flashing
  // below 5 fills the second half.
  _timer -= engine::Time::deltaTime() * 1.5f;
  if (_timer < 5.0f) {
    if (!_renderer) _renderer = gameObject()->GetComponentInChildren<engine::Renderer>();
    // k climbs from 0 to 5 and is squared in the phase, so the flashes quicken: the phase is 2 at
    // k = 1 but 50 at k = 5. The absolute value keeps the flash between 0 and 1.
    const float k = 5.0f - _timer;
    if (engine::Renderer* r = _renderer.Get())
      if (engine::Material* m = r->material()) m->SetFloat("_WhiteFlash", std::abs(std::sin(2.0f * k * k)));
  }
  if (_timer <= 0.0f) Explode();
}

void TNT::Throw(const engine::Vector3& force) {
  // The base throw always runs, but with no force when the coroutine is to do the moving.
  PickableItem::Throw(useStandardThrow ? force : engine::Vector3(0.0f));
  if (useStandardThrow) return;
  _simulateThrow = true;
  if (!_explosionDamagerItem) _explosionDamagerItem = std::make_unique<TNTDamager>(this);
  // Kinematic, so that gravity and collisions do not pull the stick off the arc that SimulateThrow
  // writes each frame.
  if (engine::Rigidbody* rb = gameObject()->GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(SimulateThrow(), engine::LifeToken(this));
}

// At 0.8 a second the flight takes 1.25 s, with the sine adding its full 4 units of height
// halfway, at about 0.63 s. targetPosition is read on each pass, so changing it in mid-air bends
// the path.
engine::Routine TNT::SimulateThrow() {
  const engine::Vector3 start = transform().position();
  float i = 0.0f;
  while (i < 1.0f) {
    transform().SetPosition(start + (targetPosition - start) * std::clamp(i, 0.0f, 1.0f) +
                            engine::Vector3(0.0f, 4.0f * std::sin(i * std::numbers::pi_v<float>), 0.0f));
    i += engine::Time::deltaTime() * 0.8f;
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
  }
}

void TNT::Explode() {
  if (_exploded) return;
  // Set before any hit is dealt, so a hit that leads back here returns at once.
  _exploded = true;
  const engine::Vector3 at = transform().position();
  if (!_explosionDamagerItem) _explosionDamagerItem = std::make_unique<TNTDamager>(this);
  // A fighter with several colliders is listed once and so struck once. The Refs are looked up
  // again before each hit, which skips a fighter removed by an earlier one.
  std::vector<engine::Ref<Character>> struck;
  for (engine::Collider* c : engine::Physics::OverlapSphere(at, 3.0f, ~0u))
    if (Character* ch = c ? c->gameObject()->GetComponent<Character>() : nullptr)
      if (std::find_if(struck.begin(), struck.end(), [ch](const auto& r) { return r.Get() == ch; }) == struck.end())
        struck.emplace_back(ch);
  for (const engine::Ref<Character>& r : struck)
    if (Character* ch = r.Get())
      if (CharacterState* st = ch->currentState())
        st->ProcessHit(_explosionDamagerItem.get(), engine::Vector3(-3.0f, 0.0f, 0.0f), DamagerHitType::HEAVY);
  engine::Log::Info("TNT: the dynamite blows up");
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(this);
  if (Character* carrier = picker()) {
    CharacterStateMachine* sm = carrier->stateMachine();
    // Read before DropItem, so it tells the state in which the blast found the carrier. One caught
    // in the middle of a throw is sent to idle, as the stick he was throwing is gone.
    const bool throwing = sm && sm->IsState<CharacterState_THROW>();
    if (CharacterInteractions* in = carrier->interactions()) in->DropItem(this, 1.0f);
    if (throwing) sm->ChangeState<CharacterState_IDLE>();
  }
  if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent("event:/GeneralSFX/Dynamite", at, 1.0f);
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(0.2f, 0.5f, true);
  Destroy();
}

void Pile::Start() {
  if (!items.empty() && items[0]) _offsetY = items[0]->transform().localPosition().y;
}

void Pile::Update() {
  if (_gone) return;
  if (items.empty()) {
    _gone = true;
    OnDestroyEvent.Raise(this);
    OnDestroyEvent.Clear();
    engine::Object::Destroy(gameObject());
    return;
  }
  const BreakableItem* bottom = items[0].Get();
  // One crate at most is removed per frame. A crate broken higher up stays in the list until those
  // below it are gone.
  if (!bottom || bottom->hp <= 0.0f || !bottom->gameObject()->activeInHierarchy()) {
    items.erase(items.begin());
    // The stack settles at once (the crates drop by a crate's height each).
    for (std::size_t i = 0; i < items.size(); ++i)
      if (BreakableItem* b = items[i].Get()) {
        engine::Vector3 p = b->transform().localPosition();
        // With _offsetY at 0.5, the new bottom crate goes to 0.5 and the next to 2.77.
        p.y = static_cast<float>(i) * 2.27f + _offsetY;
        b->transform().SetLocalPosition(p);
      }
  }
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position() + engine::Vector3(0.0f, 2.0f, 0.0f), 1.0f, ~0u)) {
    Bullet* b = c ? c->gameObject()->GetComponent<Bullet>() : nullptr;
    if (!b || b->faction != Character::Faction::EVIL || b->exploded) continue;
    // Marks the bullet as exploded, so it chips the crate once although it lingers in the sphere
    // while it bursts.
    b->Explode();
    if (!items.empty())
      if (BreakableItem* crate = items[0].Get()) crate->ApplyDamage(0.1f, engine::Vector3(-0.01f, 0.0f, 0.0f));
  }
}

void TNT::Register(engine::TypeRegistry& reg) {
  reg.Class<TNT>("QOR.LVL_TRAINBOSS.TNT")
      .Base<PickableItem>()
      .Field("targetPosition", &TNT::targetPosition)
      .Field("_timer", &TNT::_timer)
      .Field("useStandardThrow", &TNT::useStandardThrow);
  reg.Class<Pile>("QOR.LVL_TRAINBOSS.Pile")
      .Base<engine::Component>()
      .Field("items", &Pile::items)
      .Field("safePosition", &Pile::safePosition);
}

}  // namespace qor::LVL_TRAINBOSS
