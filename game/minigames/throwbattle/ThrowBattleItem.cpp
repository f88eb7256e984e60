/*
 * Moves a thrown fruit along a computed arc in place of free physics. A throw runs the base
 * release, turns gravity off and clears the velocity, then starts a routine that sets the position
 * step by step and takes all the fruit's health once the arc is done. The holder decides the
 * flight: a human holder gets the hero's low throw, any other holder the high throw at `target`,
 * which has to be set before Throw is called.
 */
#include "game/minigames/throwbattle/ThrowBattleItem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/services/Options.h"

namespace qor {

namespace throwbattle {
// The rise is added to the straight line from s to e, so the two ends may lie at different
// heights. From y 1.5 to y 0 with height 1, p 0.5 gives 0.75 + 1 = 1.75.
engine::Vector3 ArcPoint(const engine::Vector3& s, const engine::Vector3& e, float p, float height) {
  constexpr float kPi = 3.14159265358979f;
  const float t = std::clamp(p, 0.0f, 1.0f);
  return s + (e - s) * t + engine::Vector3(0.0f, height * std::sin(p * kPi), 0.0f);
}
}  // namespace throwbattle

namespace {
void PlayAt(const char* sfx, engine::Object* at) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(sfx, at);
}
}  // namespace

void ThrowBattle_Item::Initialize() { PickableItem::Initialize(); }

// With three rates, difficulty 5 reads index 2 and -1 reads index 0. An empty list gives 1, a
// flight of one second, and returns before `last` could become -1.
float ThrowBattle_Item::EnemySpeed(int difficulty) const {
  if (speeds.empty()) return 1.0f;
  const int last = static_cast<int>(speeds.size()) - 1;
  return speeds[static_cast<std::size_t>(std::clamp(difficulty, 0, last))];
}

// The Game component hosts the routine while its object is active, otherwise the fruit does. The
// life token names the fruit in both cases, so the flight is tied to the fruit and not to its
// host.
void ThrowBattle_Item::StartOnGame(engine::Routine r) {
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  if (!host || !host->gameObject()->activeInHierarchy()) host = this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void ThrowBattle_Item::ReleaseForFlight(const engine::Vector3& push) {
  PickableItem::Throw(push);
  // These settings must follow the base throw: whatever velocity that gave is cleared here, and
  // the arc alone then moves the fruit.
  _damageMeOnGenericHit = false;
  _simulateThrow = true;
  if (engine::Rigidbody* b = _rigidBody.Get()) {
    b->useGravity = false;
    b->isKinematic = false;
    b->SetVelocity(engine::Vector3(0.0f));
  }
}

void ThrowBattle_Item::ThrowAsHero(const engine::Vector3& force) {
  ReleaseForFlight(engine::Vector3(0.0f));
  // Normalizing a zero force would divide by zero. A zero direction instead lets the fruit rise
  // and come down at its own x.
  direction = glm::length(force) < 0.00001f ? engine::Vector3(0.0f) : glm::normalize(force);
  StartOnGame(HeroFlight());
  PlayAt("event:/LEVELS/SUPERMARKET/ENVIROMENT/Fruit_Woosh", gameObject());
}

void ThrowBattle_Item::Throw(const engine::Vector3& force) {
  Character* holder = picker();
  if (!holder) return;  // nothing holds it: there is no throw
  const CharacterCommander* comm = holder->commander();
  if (comm && comm->isHuman()) {
    speed = 0.6f;
    ThrowAsHero(force);
    return;
  }
  speed = 0.4f;
  ReleaseForFlight(engine::Vector3(-1.0f, 0.0f, 0.0f));
  StartOnGame(EnemyFlight());
}

void ThrowBattle_Item::OnEnemyHit() { PlayAt("event:/ENEMIES/GENERAL GUYS/PUGNI/FistL", gameObject()); }

void ThrowBattle_Item::OnObjectHit() { PlayAt("event:/LEVELS/SUPERMARKET/ENVIROMENT/Fruit_Hit", gameObject()); }

engine::Routine ThrowBattle_Item::HeroFlight() {
  const engine::Vector3 s = transform().position();
  // Of the direction just x counts, and z stays as it was. A force of (3, 0, 4) has direction x
  // 0.6, so the fruit lands 24 units away, at y 0.
  const engine::Vector3 e(s.x + 40.0f * direction.x, 0.0f, s.z);
  engine::Log::Infof("Fruit: {} flies from x {:.1f} to x {:.1f}", gameObject()->name, s.x, e.x);
  float p = 0.0f;
  // The fruit can be destroyed while the routine waits, so this is tested again before each move
  // and once more before the health is taken.
  while (!destroyed()) {
    transform().SetPosition(throwbattle::ArcPoint(s, e, p, 1.0f));
    p += engine::Time::deltaTime() * speed;
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
    if (p >= 1.0f) break;
  }
  if (!destroyed()) SubtractHealth(health);
}

engine::Routine ThrowBattle_Item::EnemyFlight() {
  const engine::Vector3 s = transform().position();
  // The shift is written to the field itself: target x -5 becomes -8, so each throw needs its
  // target set anew.
  target.x -= 3.0f;
  const engine::Vector3 e = target;
  const float rate = EnemySpeed(Options::instance().difficultyLevel.valueInt);
  engine::Log::Infof("Fruit: {} flies from x {:.1f} to x {:.1f} z {:.1f}", gameObject()->name, s.x, e.x, e.z);
  float p = 0.0f;
  while (!destroyed()) {
    transform().SetPosition(throwbattle::ArcPoint(s, e, p, 4.0f));
    p += engine::Time::deltaTime() * rate;
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
    if (p >= 1.0f) break;
  }
  if (!destroyed()) SubtractHealth(health);
}

void ThrowBattle_ItemPlayer::Initialize() {
  ThrowBattle_Item::Initialize();
  SetDontCheckDistance(true);
}

// The holder is not asked whether it is human, so a computer's throw takes the hero flight too, at
// the rate held in `speed`.
void ThrowBattle_ItemPlayer::Throw(const engine::Vector3& force) {
  if (!picker()) return;
  ThrowAsHero(force);
}

void ThrowBattle_Item::Register(engine::TypeRegistry& reg) {
  reg.Class<ThrowBattle_Item>("ThrowBattle_Item")
      .Base<PickableItem>()
      .Field("speed", &ThrowBattle_Item::speed)
      .Field("speeds", &ThrowBattle_Item::speeds)
      .Field("target", &ThrowBattle_Item::target)
      .Field("direction", &ThrowBattle_Item::direction);
}

void ThrowBattle_ItemPlayer::Register(engine::TypeRegistry& reg) {
  reg.Class<ThrowBattle_ItemPlayer>("ThrowBattle_ItemPlayer").Base<ThrowBattle_Item>();
}

}  // namespace qor
