/*
 * Turns an accepted blow into a timed sweep during which the trigger can hurt enemies. ApplyDamage
 * filters the blow by direction and starts Sweep as a routine on Game; Sweep moves the object and
 * raises _hitting, and OnTriggerEnter acts only while that flag is up. The same flag blocks new
 * blows, so sweeps do not overlap while it is set.
 */
#include "game/levels/supermarket/InvisibleFist.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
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
}  // namespace

void InvisibleFist::Awake() { MakeTrapBody(*gameObject(), collider, rigidbody); }

Vector3 InvisibleFist::GetPosition() const { return transform().position(); }

void InvisibleFist::ApplyDamage(float, const Vector3& push) {
  // A second sweep begun midway would take the moving position as its rest place and leave the
  // object displaced.
  if (_hitting) return;
  // The negated test also turns away a push with x equal to 0, which only BOTH accepts. The
  // strength of the blow plays no part.
  if (ActivationHitDir == ActivationHitDirection::LEFTtoRIGHT && !(push.x > 0.0f)) return;
  if (ActivationHitDir == ActivationHitDirection::RIGHTtoLEFT && !(push.x < 0.0f)) return;
  OneShot(sound, gameObject());
  if (animator && !nameAnimation.empty()) animator->Play(nameAnimation);
  if (Game* g = Game::instance()) g->StartRoutine(Sweep(), this);
}

// With the default offsets and a rest place at x = 10, the object jumps to 11, glides to 9 and
// returns to 10.
engine::Routine InvisibleFist::Sweep() {
  const Vector3 rest = transform().position();
  transform().SetPosition(rest + startPos);
  _hitting = true;
  engine::Tweens::Move(transform(), rest + endPos, 0.8f);
  // This wait matches the tween's 0.8 s; a shorter one would end the hitting and reset the
  // position while the tween still runs.
  co_await engine::WaitForSeconds(0.8f);
  co_await engine::WaitFor(Game::stopOnPause());
  // The flag drops before the jump back, so a contact made by returning to rest does no harm.
  _hitting = false;
  transform().SetPosition(rest);
}

void InvisibleFist::OnTriggerEnter(engine::Collider& other) {
  // At rest the trigger stays in the scene but touching it has no effect.
  if (!_hitting) return;
  engine::Object* o = other.gameObject();
  Character* c = o ? o->GetComponent<Character>() : nullptr;
  if (!c || IsHero(c)) return;
  const Vector3 d = endPos - startPos;
  // The push follows the sweep, not the enemy's side. The defaults give (-2, 0, 0), normalized to
  // (-1, 0, 0), times 3 times 0.2, so (-0.6, 0, 0). Equal offsets give no push.
  const Vector3 push = (glm::length(d) > 1e-5f ? glm::normalize(d) : Vector3(0.0f)) * force * 0.2f;
  // A clerk already down (his body still in the sweep's way) is not finished a second time.
  const bool wasAlive = c->stats() && c->stats()->health > 0.0f;
  if (CharacterCommander* cmd = c->commander()) cmd->ProcessHit(this, push, DamagerHitType::HEAVY);
  OneShot(hitSound, gameObject());
  // The stats pointer is not tested again because wasAlive is true only when it was present.
  if (wasAlive && c->stats()->health <= 0.0f)
    if (LVL_SUPERMARKET* hub = LVL_SUPERMARKET::instance.Get()) {
      hub->ProcessAchievement();
      engine::Log::Error("INVISIBLE FIST DEATH ++");
    }
}

void InvisibleFist::Register(engine::TypeRegistry& reg) {
  using F = InvisibleFist;
  reg.Enum<F::ActivationHitDirection>("InvisibleFist.ActivationHitDirection",
                                      {{"LEFTtoRIGHT", F::ActivationHitDirection::LEFTtoRIGHT},
                                       {"RIGHTtoLEFT", F::ActivationHitDirection::RIGHTtoLEFT},
                                       {"BOTH", F::ActivationHitDirection::BOTH}});
  reg.Class<F>("InvisibleFist")
      .Base<engine::Component>()
      .Field("ActivationHitDir", &F::ActivationHitDir)
      .Field("damage", &F::damage)
      .Field("force", &F::force)
      .Field("startPos", &F::startPos)
      .Field("endPos", &F::endPos)
      .Field("sound", &F::sound)
      .Field("hitSound", &F::hitSound)
      .Field("animator", &F::animator)
      .Field("nameAnimation", &F::nameAnimation);
}

}  // namespace qor
