/*
 * Runs the barman as two behaviours chosen by FightMode. Outside a fight Update counts idle time
 * and starts GlassRoutine; in a fight it turns him towards the nearer hero, while attack events
 * and trigger contacts interrupt him. The _moving and _sliding flags are what the routines and
 * handlers use to keep Update from replacing their clips. Completed clips come back through
 * hClipCompleted, which either ends a reaction or picks the next idle clip.
 */
#include "game/levels/western/BarmanAI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"

namespace qor {

void BarmanAI::Clip(const char* name) {
  if (engine::SpriteAnimator* a = animator.Get()) a->Play(name);
}

// Falls back to his own position when the index is out of range or the object is gone, so a move
// to a place that isn't set leaves him where he is.
engine::Vector3 BarmanAI::At(std::size_t i) const {
  const engine::Object* o = i < positions.size() ? positions[i].Get() : nullptr;
  return o ? o->transform().position() : transform().position();
}

void BarmanAI::Start() {
  animator = gameObject()->GetComponent<engine::SpriteAnimator>();
  if (engine::SpriteAnimator* a = animator.Get())
    a->SetCompletedCallback(
        [this](engine::SpriteAnimator& an, const engine::SpriteAnimationClip& c) { hClipCompleted(an, c); });
  // OnTriggerStay depends on a trigger volume, so one is added if the object brings no collider;
  // an existing collider keeps its own settings.
  if (!gameObject()->GetComponent<engine::Collider>()) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
  }
  // Kinematic and without gravity, because tweens move him and the physics must not.
  if (!gameObject()->GetComponent<engine::Rigidbody>()) {
    auto* body = gameObject()->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
  }
  if (LevelManager* lm = LevelManager::instance()) {
    gorm = lm->gorm.Get();
    valix = lm->valix.Get();
  }
  // Both heroes share one handler; the connections are kept so OnDestroy can cut them.
  if (Character* g = gorm.Get()) _gormAttack = g->OnAttack.Subscribe(this, &BarmanAI::hOnAttack);
  if (Character* v = valix.Get()) _valixAttack = v->OnAttack.Subscribe(this, &BarmanAI::hOnAttack);
  if (engine::Object* m = manine.Get()) m->SetActive(false);
  // These draws replace the default pauses before the first idle cycle.
  _timeoutNormalPause = engine::Random::Range(minMaxTimeIdle.x, minMaxTimeIdle.y);
  _timeoutNormalPauseGlasses = engine::Random::Range(minMaxTimeGlasses.x, minMaxTimeGlasses.y);
}

void BarmanAI::OnDestroy() {
  // The subscriptions are bound to this object, so they must end with it or a later blow would
  // call into a destroyed barman.
  _gormAttack.Remove();
  _valixAttack.Remove();
}

void BarmanAI::Update() {
  if (!FightMode) {
    // The idle clock stands still during a glass cycle; GlassRoutine clears the flag and the clock
    // when it ends.
    if (_glasses) return;
    _t += engine::Time::deltaTime();
    if (_t > _timeoutNormalPause) {
      _glasses = true;
      StartRoutine(GlassRoutine());
    }
    return;
  }
  if (_moving || _sliding) return;
  const engine::Vector3 me = transform().position();
  const Character* g = gorm.Get();
  const Character* v = valix.Get();
  // Valix is the default and Gorm has to be strictly nearer to replace him, so a tie goes to
  // Valix; with only one hero present, that one is watched.
  const Character* nearer = v;
  if (g && (!v || glm::distance(g->transform().position(), me) < glm::distance(v->transform().position(), me)))
    nearer = g;
  if (!nearer) return;
  const float dz = nearer->transform().position().z - me.z;
  // Despite its name, frontViewAngle is compared with a distance along z. With the default 1, a
  // hero 0.5 away in z gets the front view, one at +2.5 the left and one at -2.5 the right.
  const char* look = std::abs(dz) < frontViewAngle ? "idleFront" : dz > 0.0f ? "idleLeft" : "idleRight";
  // Playing only on a change keeps the clip from restarting on each update.
  if (engine::SpriteAnimator* a = animator.Get(); a && !a->IsPlaying(look)) a->Play(look);
}

engine::Routine BarmanAI::GlassRoutine() {
  co_await engine::WaitForSeconds(0.1f);
  // The same clip serves for taking out and putting away; hClipCompleted tells them apart with
  // _pickTrop, going to "idleGlasses" after the first and "idle" after the second.
  Clip("takeTrop");
  co_await engine::WaitForSeconds(_timeoutNormalPauseGlasses);
  Clip("takeTrop");
  _glasses = false;
  _t = 0.0f;
  _timeoutNormalPause = engine::Random::Range(minMaxTimeIdle.x, minMaxTimeIdle.y);
  _timeoutNormalPauseGlasses = engine::Random::Range(minMaxTimeGlasses.x, minMaxTimeGlasses.y);
}

void BarmanAI::hClipCompleted(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip) {
  if (FightMode) {
    // This ends the scared reaction: once its clip is over, Update may choose his facing again.
    _moving = false;
    return;
  }
  if (clip.name == "takeTrop") {
    Clip(_pickTrop ? "idleGlasses" : "idle");
    _pickTrop = !_pickTrop;
  }
}

void BarmanAI::SwitchToFightMode(bool enable) {
  engine::Log::Info(std::string("Barman: fight mode ") + (enable ? "True" : "False"));
  FightMode = enable;
  Clip("idle");
  if (!enable) return;
  // Set before the routine starts, so Update does not put a facing clip over the walk.
  _moving = true;
  StartRoutine(WalkToFight());
}

engine::Routine BarmanAI::WalkToFight() {
  // Each leg's wait matches its 2 second tween, so the second move does not start while the first
  // is still running.
  engine::Tweens::Move(transform(), At(3), 2.0f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(2.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  Clip("idleFront");
  engine::Tweens::Move(transform(), At(0), 2.0f).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(2.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  // Start hid this object; it appears once he has reached his place.
  if (engine::Object* m = manine.Get()) m->SetActive(true);
  _moving = false;
}

void BarmanAI::hOnAttack() {
  if (!FightMode) return;
  engine::Log::Info("*** Ahia che botta");
  if (engine::Random::Range(1, 4) >= 2) {
    // Holds Update off until the "scared" clip completes and hClipCompleted clears the flag.
    _moving = true;
    Clip("scared");
  }
}

void BarmanAI::OnTriggerStay(engine::Collider& other) {
  // Contact is reported for as long as it lasts, so the _sliding test keeps one bump from starting
  // a slide each time.
  if (!FightMode || _sliding) return;
  const engine::Object* o = other.gameObject();
  const bool hero = (gorm && o == gorm->gameObject()) || (valix && o == valix->gameObject());
  if (!hero) return;
  if (!positions.empty()) {
    Clip("move");
    StartRoutine(Slide(At(static_cast<std::size_t>(_currentPos))));
    // The places are used in turn, 0, 1, 2 and back to 0, advancing after the current one has been
    // handed to Slide.
    _currentPos = _currentPos + 1 > 2 ? 0 : _currentPos + 1;
  }
  engine::Log::Info("*** E spostati!!!");
}

// The target is taken by value because the coroutine's frame must own it across the waits.
engine::Routine BarmanAI::Slide(engine::Vector3 to) {
  _sliding = true;
  engine::Tweens::Move(transform(), to, 1.5f).SetEase(engine::Ease::Linear);
  // Half a second longer than the tween, which leaves him a short rest before another bump can
  // move him.
  co_await engine::WaitForSeconds(2.0f);
  Clip("idleFront");
  _sliding = false;
}

void BarmanAI::Register(engine::TypeRegistry& reg) {
  reg.Class<BarmanAI>("BarmanAI")
      .Field("minMaxTimeIdle", &BarmanAI::minMaxTimeIdle)
      .Field("minMaxTimeGlasses", &BarmanAI::minMaxTimeGlasses)
      .Field("frontViewAngle", &BarmanAI::frontViewAngle)
      .Field("positions", &BarmanAI::positions)
      .Field("manine", &BarmanAI::manine)
      .Field("FightMode", &BarmanAI::FightMode);
}

}  // namespace qor
