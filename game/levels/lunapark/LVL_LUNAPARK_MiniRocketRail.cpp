/*
 * Runs a rocket on a rail as a state machine: a worker's punch launches it, it flies at the boss
 * or falls, and it ends as an item that can be put back. Begin starts the punch or reloads the
 * rail, and Update hands each frame to the handler of the current state. Three objects stand for
 * the one rocket: rocketAnimator on the rail, rocketFly in the air and rocketItem on the ground.
 * Each is shown or hidden as the state changes. The interaction opened by the punch is normally
 * held until the rocket has landed or the punch has failed.
 */
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/bosses/lunapark/CharacterState_LUNAPARKBOSS.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

using Anim = CharacterAnimation::Animation;

namespace {
bool IsGorm(const Character* c) { return c && LevelManager::exists() && c == LevelManager::instance()->gorm.Get(); }

// Matches S and anything derived from it. A character without a current state gives false.
template <typename S>
bool In(const Character* c) {
  return c && dynamic_cast<S*>(c->currentState()) != nullptr;
}

// Does nothing for a null object or one without a body, so callers need not check either.
void MakeKinematic(engine::Object* o, bool on) {
  if (auto* body = o ? o->GetComponent<engine::Rigidbody>() : nullptr) body->isKinematic = on;
}

void Play(AudioManager* a, const char* path, const engine::Vector3& at) {
  if (a) a->PlayEvent(path, at, 1.0f);
}
}  // namespace

const char* LVL_LUNAPARK_MiniRocketRail::StateName(STATE s) {
  switch (s) {
    case STATE::DEFAULT: return "DEFAULT";
    case STATE::LAUNCHING: return "LAUNCHING";
    case STATE::MOVING: return "MOVING";
    case STATE::FLYING: return "FLYING";
    case STATE::BOUNCING: return "BOUNCING";
    case STATE::EMPTY: return "EMPTY";
  }
  // Reached only by a value outside the enum, since each named state returns above.
  return "?";
}

std::string LVL_LUNAPARK_MiniRocketRail::Describe() const {
  const Character* w = interactingCharacter();
  return std::string(w ? w->name() : std::string("none")) + "  II:" + (_interacting ? "True" : "False") + "  " +
         StateName(_state);
}

void LVL_LUNAPARK_MiniRocketRail::Initialize() {
  InteractiveItem::Initialize();
  _bossMinigame = engine::Object::FindObjectOfType<Minigame_LVL_LUNAPARKBOSS>(true);
  // Taken before any flight moves the rocket. Begin puts rocketFly back here on reload, and the
  // flight sound is played from this point.
  if (engine::Object* f = rocketFly.Get()) _originalRocketPosition = f->transform().position();
}

// A loaded rail takes any character who is not EVIL, while an empty one takes only somebody whose
// first held item is this rail's own rocket. While the rocket is being punched, flying or
// bouncing, nobody may start.
bool LVL_LUNAPARK_MiniRocketRail::CanInteract(Character* character) const {
  if (!character || character->faction == Character::Faction::EVIL || _interacting) return false;
  if (_state == STATE::DEFAULT) return true;
  if (_state != STATE::EMPTY) return false;
  const CharacterInteractions* in = character->interactions();
  const IPickableItem* held = in ? in->GetFirstItemInHands() : nullptr;
  return held && held == static_cast<const IPickableItem*>(rocketItem.Get());
}

void LVL_LUNAPARK_MiniRocketRail::Begin() {
  engine::Log::Info(" BEGIN INTERACTION: _interactingCharacter" + Describe());
  InteractiveItem::Begin();
  Character* worker = interactingCharacter();
  // CanInteract refuses only EVIL, so a worker of some other faction can get this far and is let
  // go with the state untouched.
  if (!worker || worker->faction != Character::Faction::GOOD) {
    EndCharacterInteraction();
    return;
  }
  CharacterInteractions* in = worker->interactions();
  PickableItem* rocket = rocketItem.Get();
  if (_state == STATE::EMPTY && in && rocket && in->GetFirstItemInHands() == static_cast<IPickableItem*>(rocket)) {
    // The rocket leaves the hands before its object is switched off, so the worker is not left
    // holding an inactive item. The rail's sprite then takes its place.
    in->DropFirstItem(0.0f);
    rocket->gameObject()->SetActive(false);
    if (engine::Object* f = rocketFly.Get()) f->transform().SetPosition(_originalRocketPosition);
    if (engine::SpriteAnimator* a = rocketAnimator.Get()) {
      a->gameObject()->SetActive(true);
      a->Play("boss_razzetto_start");
    }
    _state = STATE::DEFAULT;
    EndCharacterInteraction();
    engine::Log::Info("LVL_LUNAPARK_MiniRocketRail: the rocket is back on the rail");
    return;
  }
  if (_state == STATE::DEFAULT) {
    // The interaction stays open on this path. UpdateLaunching waits for the blow and needs the
    // worker to read it from.
    _state = STATE::LAUNCHING;
    _launchTime = 0.0f;
    if (CharacterDrawer* d = worker->drawer()) {
      d->SetAnimationClipName(Anim::ATTACK0, "fist_R_D", false);
      d->PlayAnimation(Anim::ATTACK0, 0.0f, 0.0f);
    }
    someoneAlreadyUsedMe = true;
    return;
  }
  EndCharacterInteraction();
}

// The log line is written after the base call and includes the state, so callers that change
// _state do it before calling this.
void LVL_LUNAPARK_MiniRocketRail::EndCharacterInteraction() {
  InteractiveItem::EndCharacterInteraction();
  engine::Log::Info(" END INTERACTION: _interactingCharacter" + Describe());
}

// Idle and calling reinforcements count on either side of the rail, but talking counts only to its
// right. With the rail at x = 10, a talking boss at 12 is a target and one at 8 is not. No fight
// or no boss means no target.
bool LVL_LUNAPARK_MiniRocketRail::OnTarget() const {
  const Minigame_LVL_LUNAPARKBOSS* fight = _bossMinigame.Get();
  const Character* boss = fight ? fight->boss.Get() : nullptr;
  if (!boss) return false;
  if (In<CharacterState_TALK_LUNAPARKBOSS>(boss) && boss->GetPosition().x > transform().position().x) return true;
  return In<CharacterState_IDLE_LUNAPARKBOSS>(boss) || In<CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>(boss);
}

// Waits for the HIT event of the punch clip, so the rocket reacts when the blow lands and not when
// the clip starts. If the worker or his drawer is gone, no event can come and the timeout frees
// the rail.
void LVL_LUNAPARK_MiniRocketRail::UpdateLaunching(float dt) {
  Character* worker = interactingCharacter();
  CharacterDrawer* d = worker ? worker->drawer() : nullptr;
  if (d && d->HasEvent("HIT")) {
    engine::Vector3 hand(0.0f);
    if (!d->GetHandPosition(0, hand)) hand = worker->GetPosition();
    QorGFXS::CreateHitFX(hand);
    // The clip chosen here only shows the outcome. UpdateMoving tests for Gorm again when it ends
    // to decide whether the rocket flies.
    if (engine::SpriteAnimator* a = rocketAnimator.Get()) a->Play(IsGorm(worker) ? "boss_razzetto_giro" : "boss_razzetto_fail");
    AudioManager* audio = AudioManager::instance();
    Play(audio, kFist, hand);
    if (audio) _loopSound = audio->PlayEvent(kLoop, hand, 1.0f);
    _state = STATE::MOVING;
    engine::Log::Infof("LVL_LUNAPARK_MiniRocketRail: {} punches the rocket", worker->name());
    return;
  }
  _launchTime += dt;
  if (_launchTime > kLaunchTimeout) {
    // The blow never landed: the rail is free again and the worker stands up, not left waiting.
    _state = STATE::DEFAULT;
    _launchTime = 0.0f;
    EndCharacterInteraction();
  }
}

// Two things end separately here: the worker returns to idle once his punch clip is over, and the
// rocket leaves the rail once its own clip is over. The idle test keeps the state from being
// entered again each frame.
void LVL_LUNAPARK_MiniRocketRail::UpdateMoving() {
  Character* worker = interactingCharacter();
  if (worker)
    if (CharacterDrawer* d = worker->drawer(); d && !d->IsAnimationPlaying(Anim::ATTACK0) &&
                                               !dynamic_cast<CharacterState_IDLE*>(worker->currentState()))
      if (CharacterStateMachine* sm = worker->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  engine::SpriteAnimator* a = rocketAnimator.Get();
  // A missing animator does not block the rail: the code goes straight on to the result.
  if (a && a->Playing()) return;
  if (_loopSound.IsValid()) _loopSound.Stop(engine::StopMode::AllowFadeout);
  if (IsGorm(worker)) {
    if (a) a->gameObject()->SetActive(false);
    const Minigame_LVL_LUNAPARKBOSS* fight = _bossMinigame.Get();
    const Character* boss = fight ? fight->boss.Get() : nullptr;
    // Fixed once at take-off, so the rocket does not follow a boss who walks away. A boss at (20,
    // 0, 0) gives the target (20, 8, 0).
    _bossTarget = (boss ? boss->GetPosition() : transform().position()) + engine::Vector3(0.0f, 8.0f, 0.0f);
    if (AudioManager* audio = AudioManager::instance()) _flightSound = audio->PlayEvent(kFlight, _originalRocketPosition, 1.0f);
    _state = STATE::FLYING;
  } else {
    _state = STATE::DEFAULT;
    EndCharacterInteraction();
  }
}

// Hit or miss is decided anew each frame through OnTarget, so a boss who changes state in
// mid-flight can turn a sure hit into a fall, and the other way round.
void LVL_LUNAPARK_MiniRocketRail::UpdateFlying(float dt) {
  engine::Object* fly = rocketFly.Get();
  if (!fly) {
    BecomeItem();
    return;
  }
  if (!fly->activeSelf()) fly->SetActive(true);
  engine::Transform& t = fly->transform();
  if (OnTarget()) {
    const engine::Vector3 d = _bossTarget - t.position();
    const float len = glm::length(d);
    // At 60 frames per second the step is 30 / 60 = 0.5 units; from 0.1 s per frame upward it
    // stays at 3. The length test avoids dividing by zero at the target.
    if (len > 1e-6f) t.SetPosition(t.position() + d / len * std::clamp(dt * kSpeed, 0.0f, kMaxStep));
    // When an earlier miss has added a body, physics must let go of the rocket while it is moved
    // by hand.
    MakeKinematic(fly, true);
    if (len < 0.5f) {
      const Minigame_LVL_LUNAPARKBOSS* fight = _bossMinigame.Get();
      Character* boss = fight ? fight->boss.Get() : nullptr;
      engine::Log::Info("LVL_LUNAPARK_MiniRocketRail: the rocket hits the boss");
      if (CharacterCommander* comm = boss ? boss->commander() : nullptr)
        comm->ProcessHit(rocketItem.Get(), d, DamagerHitType::STANDARD);
      // The default is where the rocket is now. With no landing points the next bounce step finds
      // it already there and turns it into an item on the spot.
      _bounceTarget = t.position();
      if (fight && !fight->rocketTargets.empty()) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(fight->rocketTargets.size())));
        if (const engine::Object* at = fight->rocketTargets[pick].Get()) _bounceTarget = at->transform().position();
      }
      Play(AudioManager::instance(), kFist, t.position());
      if (_flightSound.IsValid()) _flightSound.Stop(engine::StopMode::AllowFadeout);
      _state = STATE::BOUNCING;
    }
    return;
  }
  // Missed: the rocket is thrown in an arc and falls.
  auto* body = fly->GetComponent<engine::Rigidbody>();
  // The throw is given once, when the body is added. If a body exists already, it is only handed
  // back to physics.
  if (!body) {
    body = fly->AddComponent<engine::Rigidbody>();
    body->AddForce(engine::Vector3(900.0f, 1300.0f, 0.0f));
    engine::Log::Info("LVL_LUNAPARK_MiniRocketRail: the rocket misses");
  } else {
    body->isKinematic = false;
  }
  // The ground is judged by height alone. A rocket at y = 0.4 is lifted to 1, and BecomeItem then
  // lays the item at that height.
  if (t.position().y < 0.5f) {
    engine::Vector3 p = t.position();
    p.y = 1.0f;
    t.SetPosition(p);
    engine::Object::Destroy(body);
    if (_flightSound.IsValid()) _flightSound.Stop(engine::StopMode::AllowFadeout);
    BecomeItem();
  }
}

void LVL_LUNAPARK_MiniRocketRail::UpdateBouncing(float dt) {
  engine::Object* fly = rocketFly.Get();
  if (!fly) {
    BecomeItem();
    return;
  }
  engine::Transform& t = fly->transform();
  const engine::Vector3 d = _bounceTarget - t.position();
  const float len = glm::length(d);
  // Within half a unit the rocket snaps to the landing point, so the item lies exactly there.
  if (len < 0.5f) {
    t.SetPosition(_bounceTarget);
    BecomeItem();
    return;
  }
  t.SetPosition(t.position() + d / len * (dt * kSpeed));
}

// Swaps the flying rocket for the item at the same place, or at the rail if there is no rocketFly.
// The item is made kinematic so that it rests where it is put.
void LVL_LUNAPARK_MiniRocketRail::BecomeItem() {
  engine::Vector3 at = transform().position();
  if (engine::Object* fly = rocketFly.Get()) {
    at = fly->transform().position();
    fly->SetActive(false);
  }
  if (PickableItem* rocket = rocketItem.Get()) {
    rocket->transform().SetPosition(at);
    rocket->gameObject()->SetActive(true);
    MakeKinematic(rocket->gameObject(), true);
  }
  _state = STATE::EMPTY;
  engine::Log::Infof("LVL_LUNAPARK_MiniRocketRail: the rocket lies at ({}, {}, {})", at.x, at.y, at.z);
  // The interaction may have been ended during the flight, so it is closed only if still open.
  if (_interacting) EndCharacterInteraction();
}

// One handler runs per frame, so a state set by a handler gets its first step on the next frame.
// DEFAULT and EMPTY wait for Begin.
void LVL_LUNAPARK_MiniRocketRail::Update() {
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case STATE::LAUNCHING: UpdateLaunching(dt); break;
    case STATE::MOVING: UpdateMoving(); break;
    case STATE::FLYING: UpdateFlying(dt); break;
    case STATE::BOUNCING: UpdateBouncing(dt); break;
    case STATE::DEFAULT:
    case STATE::EMPTY: break;
  }
}

void LVL_LUNAPARK_RocketItem::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LUNAPARK_RocketItem>("LVL_LUNAPARK_RocketItem")
      .Base<PickableItem>()
      .Field("hitDamage", &LVL_LUNAPARK_RocketItem::hitDamage);
}

void LVL_LUNAPARK_MiniRocketRail::Register(engine::TypeRegistry& reg) {
  using R = LVL_LUNAPARK_MiniRocketRail;
  reg.Class<R>("LVL_LUNAPARK_MiniRocketRail")
      .Base<InteractiveItem>()
      .Field("rocketFly", &R::rocketFly)
      .Field("rocketAnimator", &R::rocketAnimator)
      .Field("rocketItem", &R::rocketItem)
      .Field("someoneAlreadyUsedMe", &R::someoneAlreadyUsedMe);
}

}  // namespace qor
