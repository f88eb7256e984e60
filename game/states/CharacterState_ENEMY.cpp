/*
 * Handles an enemy being hit, stunned and killed, and his idle and walk. A blow reaches the hit
 * state through SelectAnimation or Initialize, which set up a reaction object or go straight to a
 * stun or death; Update then runs the reaction until it returns to idle or, once health is gone,
 * rolls between stun and death. A stunned enemy falls, lies as a body that can be picked up, then
 * rises with health again. StunNow and Die pass the push on with AddPushForce after the change,
 * and that call picks the fall clip.
 */
#include "game/states/CharacterState_ENEMY.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/PickableItemsSpawner.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using V3 = engine::Vector3;
using Anim = CharacterAnimation::Animation;

namespace {
constexpr const char* kGrunt = "event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt";
constexpr const char* kHitGround = "event:/ENEMIES/GENERAL GUYS/HIT GROUND/HitGround";

// One log for all enemies, keyed by art and clip, so a crowd sharing a library reports a missing
// clip once.
std::set<std::pair<std::string, std::string>>& MissingClips() {
  static std::set<std::pair<std::string, std::string>> logged;
  return logged;
}

/// The kind of a fighter is its art: the clip library of its first sprite animator.
std::string KindOf(const Character& c) {
  const CharacterDrawer* d = c.drawer();
  const engine::Object* root = d ? d->gameObject() : c.gameObject();
  if (const auto* a = root ? root->GetComponentInChildren<engine::SpriteAnimator>(true) : nullptr)
    if (!a->libraryPath.empty()) return a->libraryPath;
  return c.name();
}

V3 Normalised(const V3& v) {
  // Two fighters on one spot give a length of zero; dividing by it would put NaN into their
  // direction or movement.
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : V3(0.0f);
}

void OneShot(Character& c, const char* event) {
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(event, c.gameObject());
}

/// Turns `c` to face `attacker` (the zero vector when they stand at one point).
void FaceAttacker(Character& c, const CharacterAttack* attack) {
  const Character* attacker = attack ? attack->character() : nullptr;
  if (!attacker) return;
  c.SetDirection(Normalised(attacker->GetPosition() - c.GetPosition()));
}
}  // namespace

namespace enemy {

void PlayClip(CharacterState& state, Anim slot, const std::string& clip, float fps) {
  CharacterDrawer* d = state.drawer();
  Character* c = state.character();
  if (!d || !c) return;
  // A drawer without art (the inert one) has no clip library to be missing from.
  const bool hasArt = c->gameObject()->GetComponentInChildren<engine::SpriteAnimator>(true) != nullptr;
  if (hasArt && !d->GetClipByName(clip)) {
    auto key = std::make_pair(KindOf(*c), clip);
    if (MissingClips().insert(key).second)
      engine::Log::Warningf("Enemy reaction: '{}' has no clip '{}'", key.first, clip);
  }
  state.PlayAnimationByName(slot, clip, fps);
}

// Enemies without a spawner drop nothing. Facing (1, 0, 0), the loot starts 6 above the body with
// the vector (100, 100, 0).
void DropLoot(Character& c) {
  if (auto* spawner = c.gameObject()->GetComponent<PickableItemsSpawner>())
    spawner->Spawn(c.GetPosition() + V3(0.0f, 6.0f, 0.0f), V3(0.0f, 100.0f, 0.0f) + c.direction() * 100.0f);
}

// The tests run from the strongest upward push down, and only a downward push gets as far as x and
// length: (0, -0.3, 0) gives flipFall, (0, -3, 0) doubleFlipFall, (1, -3, 0) pigeonFall.
std::string DeadClipFor(const V3& p) {
  if (p.y > 0.5f) return "backFlip";
  if (p.y > 0.2f) return "angelFall";
  if (p.y >= 0.0f) return "pigeonFall";
  if (p.x > 0.0f) return "pigeonFall";
  return glm::length(p) > 0.4f ? "doubleFlipFall" : "flipFall";
}

std::string Who(const CharacterState& state) {
  const Character* c = state.character();
  return c ? c->name() : std::string("?");
}

void ResetMissingClipLog() { MissingClips().clear(); }

}  // namespace enemy

// ---- reactions ------------------------------------------------------------------------------------

using HE = CharacterState_HITTED_ENEMY;

bool HE::HitType::ClipEnded() const { return !_parentState || !Playing(*_parentState, Anim::HITTED); }
void HE::HitType::Play(const std::string& clip, float fps) {
  if (_parentState) enemy::PlayClip(*_parentState, Anim::HITTED, clip, fps);
}
void HE::HitType::BackToIdle() {
  if (_parentState) _parentState->ChangeState<CharacterState_IDLE>();
}

void HE::HitType3Times::Update() {
  // The step is read once, so one that moves on lets the next start a frame later.
  switch (_state) {
    case STATE::INTRO:
      Intro();
      break;
    case STATE::LOOP:
      Loop();
      break;
    case STATE::OUTRO:
      Outro();
      break;
  }
}

void HE::HitSimple::Begin(HE* parent) {
  HitType::Begin(parent);
  Play(parent->defaultHitAnimationName, 8.0f);
}
void HE::HitSimple::Update() {
  // Only the direction of the push counts: he drifts at 2 units a second, and not at all for a
  // zero push.
  if (Character* c = _parentState->character())
    c->Move(Normalised(_parentState->push()) * 2.0f * engine::Time::deltaTime());
  if (ClipEnded()) BackToIdle();
}

void HE::HitPush::Begin(HE* parent) {
  HitType::Begin(parent);
  Play("hit_push", 12.0f);
}
void HE::HitPush::Update() {
  CharacterDrawer* d = _parentState->drawer();
  if (d && d->HasEvent("STOP")) {
    // The slide ends where the clip has its STOP event, while the clip itself plays on; the flag
    // keeps it ended on later frames.
    _stop = true;
    _parentState->push() = V3(0.0f);
  }
  if (!_stop)
    if (Character* c = _parentState->character())
      c->Move(Normalised(_parentState->push()) * pushSpeed * engine::Time::deltaTime());
  if (ClipEnded()) BackToIdle();
}

void HE::HitPushWithTarget::Begin(HE* parent) {
  HitType::Begin(parent);
  Play("hit_push", 24.0f);
}
void HE::HitPushWithTarget::Update() {
  CharacterDrawer* d = _parentState->drawer();
  if (d && d->HasEvent("STOP")) {
    _stop = true;
    _parentState->push() = V3(0.0f);
  }
  Character* c = _parentState->character();
  if (!_stop && c) {
    const V3 pos = c->transform().position();
    // Covers a share of the way left: at 0.02 seconds a frame 14 percent, so 1.4 of the first 10
    // units. The clamp keeps a frame longer than 1/7 second from overshooting the target.
    c->transform().SetPosition(pos + (_target - pos) * std::clamp(7.0f * engine::Time::deltaTime(), 0.0f, 1.0f));
  }
  if (!ClipEnded()) return;
  // Copied: a callback may drop this reaction by changing the enemy's state.
  std::vector<EVENT> callbacks = std::exchange(OnEnd, {});
  HE* parent = _parentState;
  for (EVENT& cb : callbacks)
    if (cb) cb();
  CharacterStateMachine* sm = parent ? parent->stateMachine() : nullptr;
  // A callback may have put the enemy in another state, which going idle would undo.
  if (sm && sm->currentState() == parent) BackToIdle();
}

void HE::Hit90::Begin(HE* parent) {
  HitType3Times::Begin(parent);
  _time = 0.0f;
  // The loop lasts a whole number of seconds, at least 2, drawn anew for each hit.
  _loopTime = static_cast<float>(engine::Random::Range(2, 6));
  Play(std::string(Prefix()) + "_intro");
}
void HE::Hit90::Intro() {
  if (!ClipEnded()) return;
  Play(std::string(Prefix()) + "_loop");
  _state = STATE::LOOP;
}
void HE::Hit90::Loop() {
  _time += engine::Time::deltaTime();
  if (_time <= _loopTime) return;
  Play(std::string(Prefix()) + "_outro");
  _state = STATE::OUTRO;
}
void HE::Hit90::Outro() {
  if (ClipEnded()) BackToIdle();
}

void HE::HitStepOn::Begin(HE* parent) {
  HitType::Begin(parent);
  Play(Clip());
}
void HE::HitStepOn::Update() {
  _time += engine::Time::deltaTime();
  // Ends after 4 seconds even if the clip is still playing, so a looping clip cannot hold the
  // enemy here.
  if (_time > 4.0f || ClipEnded()) BackToIdle();
}

HE::HitPungiball::HitPungiball(CharacterAttack_VEROR* attack, const char* clip) : _attack(attack), _clip(clip) {}
// Replays slow down as the time runs out. With a maximum of 3, at 0.5 seconds the rate is 4 *
// floor(3.5) = 12, at 1.2 it is 8 and at 2.5 it is 4; below the maximum it cannot fall under 4.
float HE::HitPungiball::ReplayRate() const { return 4.0f * std::floor(_hitTimeMax - _hitTime + 1.0f); }
void HE::HitPungiball::Begin(HE* parent) {
  HitType::Begin(parent);
  const auto* slaps = dynamic_cast<const CharacterAttack_VEROR*>(_attack.Get());
  Play(_clip, slaps ? slaps->animSpeed() : 12.0f);
}
void HE::HitPungiball::Update() {
  _hitTime += engine::Time::deltaTime();
  if (_hitTime >= _hitTimeMax) {
    BackToIdle();
    return;
  }
  if (!ClipEnded()) return;
  if (CharacterDrawer* d = _parentState->drawer()) d->StopAnimation();
  Play(_clip, ReplayRate());
}

HE::HitAutoFist::HitAutoFist(CharacterAttack_AUTOFIST* attack) : _attack(attack) {}
void HE::HitAutoFist::Begin(HE* parent) {
  HitType3Times::Begin(parent);
  const CharacterAttack* a = _attack.Get();
  // If the attack is already past its ATTACK state, the intro would come late, so he starts in the
  // loop.
  if (a && a->currentState() == CharacterAttack::STATE::ATTACK) {
    Play("autoFist_intro");
  } else {
    Play("autoFist_loop");
    _state = STATE::LOOP;
  }
}
void HE::HitAutoFist::Intro() {
  if (!ClipEnded()) return;
  Play("autoFist_loop");
  _state = STATE::LOOP;
}
void HE::HitAutoFist::Loop() {
  const auto* a = dynamic_cast<const CharacterAttack_AUTOFIST*>(_attack.Get());
  // The frame is set from the attack's own clock, so victim and fist stay in step.
  if (a)
    if (CharacterDrawer* d = _parentState->drawer()) d->SetAnimationFrame(Anim::HITTED, a->GetSyncTime(), true);
  // A fist that is gone has ended too.
  if (a && !a->IsEnded()) return;
  // Ends in a stun and not in idle. In CharacterState_STUNNED_ENEMY the push (0, -3, 0) is longer
  // than 0.4 with no x, which gives doubleFlipFall and a turn before he stands up.
  if (auto* stun = _parentState->ChangeState<CharacterState_STUNNED>())
    stun->AddPushForce(V3(0.0f, -3.0f, 0.0f), -1.0f);
}

HE::HitDisarm::HitDisarm(CharacterAttack_DISARM* attack) : _attack(attack) {}
void HE::HitDisarm::Begin(HE* parent) {
  HitType3Times::Begin(parent);
  const CharacterAttack* a = _attack.Get();
  if (a && a->currentState() == CharacterAttack::STATE::ATTACK) {
    Play("fistDisarmed_intro");
  } else {
    Play("fistDisarmed_loop");
    _state = STATE::LOOP;
  }
}
void HE::HitDisarm::Intro() {
  if (!ClipEnded()) return;
  Play("fistDisarmed_loop");
  _state = STATE::LOOP;
}
void HE::HitDisarm::Loop() {
  const CharacterAttack* a = _attack.Get();
  // Held until the attack lands or ends; an attack that is gone counts as ended, or he would stay
  // in the loop for good.
  if (a && a->currentState() != CharacterAttack::STATE::HIT && !a->IsEnded()) return;
  Play("fistDisarmed_outro");
  _state = STATE::OUTRO;
}
void HE::HitDisarm::Outro() {
  const CharacterAttack* a = _attack.Get();
  // Waits for the attack and not for the clip, so he is not back to idle while the attack still
  // runs.
  if (!a || a->IsEnded()) BackToIdle();
}

HE::HitBlockedFist::HitBlockedFist(CharacterAttack_BLOCKED_FIST* attack) : _attack(attack) {}
void HE::HitBlockedFist::Begin(HE* parent) {
  HitType3Times::Begin(parent);
  // One clip serves all three steps; after the intro they only follow the attack's state.
  Play("hit_blocked_fist", 8.0f);
  const CharacterAttack* a = _attack.Get();
  if (!a || a->currentState() != CharacterAttack::STATE::ATTACK) _state = STATE::LOOP;
}
void HE::HitBlockedFist::Intro() {
  if (ClipEnded()) _state = STATE::LOOP;
}
void HE::HitBlockedFist::Loop() {
  const CharacterAttack* a = _attack.Get();
  if (!a || a->currentState() == CharacterAttack::STATE::HIT || a->IsEnded()) _state = STATE::OUTRO;
}
void HE::HitBlockedFist::Outro() {
  const CharacterAttack* a = _attack.Get();
  if (!a || a->IsEnded()) BackToIdle();
}

HE::HitBatman::HitBatman(CharacterAttack_BATMAN* attack) : _attack(attack) {}
void HE::HitBatman::Begin(HE* parent) {
  HitType::Begin(parent);
  const CharacterAttack* a = _attack.Get();
  if (a && a->currentState() == CharacterAttack::STATE::ATTACK) Play("hit_push");
}

// ---- CharacterState_HITTED_ENEMY --------------------------------------------------------------------

void HE::BeginHit(std::unique_ptr<HitType> hit) {
  // This destroys the reaction before it, so a reaction that gets here from its own Update must
  // not touch its members afterwards.
  _currentHit = std::move(hit);
  _currentHit->Begin(this);
  engine::Log::Infof("Enemy {}: reaction {}", enemy::Who(*this), _currentHit->Name());
}

void HE::SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea*) {
  _attack = attack;
  std::unique_ptr<HitType> hit;
  if (attack) {
    // Special attacks are told by class first, as their reactions keep hold of the attack object
    // itself; type and clip name decide only for the others.
    if (auto* a = dynamic_cast<CharacterAttack_AUTOFIST*>(attack)) {
      hit = std::make_unique<HitAutoFist>(a);
    } else if (auto* b = dynamic_cast<CharacterAttack_DISARM*>(attack)) {
      hit = std::make_unique<HitDisarm>(b);
    } else if (auto* c = dynamic_cast<CharacterAttack_BATMAN*>(attack)) {
      hit = std::make_unique<HitBatman>(c);
    } else if (auto* v = dynamic_cast<CharacterAttack_VEROR*>(attack)) {
      hit = std::make_unique<HitPungiball>(v);
    } else if (auto* f = dynamic_cast<CharacterAttack_BLOCKED_FIST*>(attack)) {
      hit = std::make_unique<HitBlockedFist>(f);
    }
  }
  if (!hit) {
    const std::string clip = attack ? attack->animationClipName_attack : std::string();
    if (attack && attack->type == CharacterAttack::TYPE::DOWN)
      hit = std::make_unique<Hit90>();
    else if (clip == "doubleSlap")
      hit = std::make_unique<HitDouble>();
    else if (clip == "push")
      hit = std::make_unique<HitPush>();
    else if (clip == "stepOn")
      hit = std::make_unique<HitStepOn>();
    else if (clip == "fist_stick_down")
      hit = std::make_unique<HitHand>();
    else
      hit = std::make_unique<HitSimple>();
  }
  if (Character* c = character()) {
    FaceAttacker(*c, attack);
    BeginHit(std::move(hit));
    OneShot(*c, kGrunt);
  }
}

void HE::Initialize(IDamagerItem* damager, const V3& pushVector, DamagerHitType hitType) {
  CharacterState_HITTED::Initialize(damager, pushVector, hitType);
  Character* c = character();
  if (!c) return;
  const bool byFighter = dynamic_cast<Character*>(damager) != nullptr;
  if (!byFighter && hitType == DamagerHitType::STANDARD) {
    // Turned against the push, as there is no attacker to face: a push of (1, 0, 0) makes him look
    // along (-1, 0, 0).
    c->SetDirection(-pushVector);
    BeginHit(std::make_unique<HitSimple>());
    OneShot(*c, kGrunt);
    return;
  }
  const CharacterStats* stats = c->stats();
  // The count can kill at full health: each stun given here adds one, so after three of them the
  // fourth blow of this sort is death.
  if (!stats || stats->health <= 0.0f || stats->stunnedCount >= 3) {
    Die();
    return;
  }
  StunNow(hitType, true);
}

void HE::StunNow(DamagerHitType hitType, bool count) {
  Character* c = character();
  // Fighter and push are taken before the change, since after it this state is no longer the
  // current one and may be gone.
  const V3 push = _pushVector;
  CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>();
  if (!stun) return;
  stun->AddPushForce(push, -1.0f);
  // The stunned state reads this when he rises, to decide how much health he gets.
  stun->hitType = hitType;
  if (count && c)
    if (CharacterStats* stats = c->stats()) ++stats->stunnedCount;
}

void HE::Update() {
  _hitTime += engine::Time::deltaTime();
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!c || !stats) return;
  if (stats->health > 0.0f) {
    UpdatePushVector();
    if (_currentHit) _currentHit->Update();
    return;
  }
  const int r = engine::Random::Range(0, 100);
  const int others = LevelManager::exists() ? LevelManager::instance()->enemiesCountOfCurrentLogicElement : 0;
  // Without a level the count of enemies is 0, which is below 2 and so means death. With 3 enemies
  // and no earlier stun, death comes in about one case in five.
  if (r >= 80 || stats->stunnedCount >= 2 || others < 2)
    Die();
  else
    StunNow(DamagerHitType::STANDARD, true);
}

void HE::Die() {
  Character* c = character();
  const V3 push = _pushVector;
  // AddPushForce must follow the change, as it chooses and starts the death clip.
  if (CharacterState_DEAD* dead = ChangeState<CharacterState_DEAD>()) dead->AddPushForce(push);
  if (c) enemy::DropLoot(*c);
}

void HE::SetStepOn() { BeginHit(std::make_unique<HitStepOn>()); }

HE::HitPushWithTarget* HE::SetPushWithTarget(const V3& targetPosition) {
  auto hit = std::make_unique<HitPushWithTarget>(targetPosition);
  // Taken before the move, which empties the owner. The caller may add to OnEnd through it, but
  // only while this state keeps the reaction.
  HitPushWithTarget* raw = hit.get();
  BeginHit(std::move(hit));
  return raw;
}

// ---- CharacterState_STUNNED_ENEMY ------------------------------------------------------------------

void CharacterState_STUNNED_ENEMY::Begin() {
  CharacterState_STUNNED::Begin();
  _stunnedTime = static_cast<float>(engine::Random::Range(1, 4));
}

void CharacterState_STUNNED_ENEMY::AddPushForce(const V3& p, float speed) {
  CharacterState_STUNNED::AddPushForce(p, speed);
  std::string clip = enemy::DeadClipFor(p);
  if (p.y > 0.2f) {
    _type = TYPE::UP_LEFT;
  } else if (p.y >= 0.0f) {
    // lies as it did
  } else if (p.x != 0.0f) {
    // Any sideways push that also goes down uses pigeonFall here, while DeadClipFor does so only
    // for a positive x: (-1, -0.1, 0) would give doubleFlipFall there.
    clip = "pigeonFall";
    _type = TYPE::DOWN_RIGHT;
  } else {
    _type = glm::length(p) > 0.4f ? TYPE::DOWN_RIGHT : TYPE::UP_LEFT;
  }
  enemy::PlayClip(*this, Anim::DEAD, clip);
  _state = STATE::FLYING;
  engine::Log::Infof("Enemy {}: stunned ({})", enemy::Who(*this), clip);
}

void CharacterState_STUNNED_ENEMY::Update() {
  CharacterState_STUNNED::Update();
  Character* c = character();
  if (!c) return;
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case STATE::FLYING:
      _time += dt;
      if (Playing(*this, Anim::DEAD)) return;
      if (_goingToDie) {
        ChangeState<CharacterState_DEAD>();
        return;
      }
      _state = STATE::ON_FLOOR;
      // From here the timer measures the lying, so the length of the fall must not count.
      _time = 0.0f;
      CreatePickCollider();
      c->SetPickable(true);
      OneShot(*c, kHitGround);
      break;
    case STATE::ON_FLOOR:
      _time += dt;
      if (_time <= _stunnedTime) return;
      // DOWN_RIGHT falls need an extra turn before the stand-up clip; UP_LEFT goes to it directly.
      if (_type == TYPE::DOWN_RIGHT) {
        enemy::PlayClip(*this, Anim::DEAD, "standUp_turn");
        _state = STATE::TURNING;
      } else {
        StandUp();
      }
      break;
    case STATE::TURNING:
      if (!Playing(*this, Anim::DEAD)) StandUp();
      break;
    case STATE::STANDUP:
      if (Playing(*this, Anim::DEAD)) return;
      if (CharacterStats* s = c->stats()) {
        // A knock-down by a heavy blow refills all; one from lost health gives 100, never above
        // the enemy's own maximum.
        const bool heavy = hitType == DamagerHitType::HEAVY || hitType == DamagerHitType::SLIDE;
        // With a maximum of 250 a heavy blow gives 250 and lost health 100; with a maximum of 60
        // both give 60.
        s->health = heavy ? s->maxHealth : std::min(100.0f, s->maxHealth);
      }
      ChangeState<CharacterState_IDLE>();
      break;
  }
}

void CharacterState_STUNNED_ENEMY::StandUp() {
  if (Character* c = character()) {
    if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(c);
    // Standing, it is a fighter again and no carried body.
    c->SetPickable(false);
  }
  enemy::PlayClip(*this, Anim::DEAD, "standUp");
  DestroyPickCollider();
  _state = STATE::STANDUP;
}

void CharacterState_STUNNED_ENEMY::CreatePickCollider() {
  Character* c = character();
  // A second landing keeps the sphere already there, so the fighter does not collect several.
  if (!c || _pickCollider.Get()) return;
  auto* sphere = c->gameObject()->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 1.6f;
  auto* body = c->gameObject()->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  _pickCollider = sphere;
  _pickRigidBody = body;
}

void CharacterState_STUNNED_ENEMY::DestroyPickCollider() {
  if (engine::Component* b = _pickRigidBody.Get()) engine::Object::Destroy(b);
  if (engine::Component* s = _pickCollider.Get()) engine::Object::Destroy(s);
  // Cleared so that the next landing can build a new pair and a second call finds nothing to
  // destroy.
  _pickRigidBody.Reset();
  _pickCollider.Reset();
}

engine::SphereCollider* CharacterState_STUNNED_ENEMY::pickCollider() const {
  return dynamic_cast<engine::SphereCollider*>(_pickCollider.Get());
}

void CharacterState_STUNNED_ENEMY::End() {
  // Repeats what StandUp did, because a stun can end without it, for example when the dead state
  // follows the fall.
  DestroyPickCollider();
  // Whatever ends the lying (a pick-up, a blow, a script), the body is no longer on the floor.
  if (Character* c = character()) {
    if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(c);
    c->SetPickable(false);
  }
  CharacterState_STUNNED::End();
}

// ---- CharacterState_STUNNED_DEAD ---------------------------------------------------------------------

void CharacterState_STUNNED_DEAD::Begin() {
  CharacterState::PlayAnimation(Anim::DEAD);
  // Loot falls here because the change below goes straight to the dead state and not through Die.
  if (Character* c = character()) enemy::DropLoot(*c);
}

void CharacterState_STUNNED_DEAD::Update() {
  if (!_changed) {
    _changed = true;
    ChangeState<CharacterState_DEAD>();
  }
}

// ---- CharacterState_DEAD_ENEMY -----------------------------------------------------------------------

void CharacterState_DEAD_ENEMY::AddPushForce(const V3& pushVector) {
  // Stored before the base call, which starts the clip that PlayAnimation picks from this push.
  _push = pushVector;
  CharacterState_DEAD::AddPushForce(pushVector);
}

void CharacterState_DEAD_ENEMY::Begin() {
  CharacterState_DEAD::Begin();
  engine::Log::Infof("Enemy {}: dead", enemy::Who(*this));
}

void CharacterState_DEAD_ENEMY::PlayAnimation() { enemy::PlayClip(*this, Anim::DEAD, enemy::DeadClipFor(_push)); }

void CharacterState_DEAD_ENEMY::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  // The slide fades by twice the frame time: at 0.02 seconds a push of 1 drops to 0.96 and moves
  // him 0.192. In all he slides about 5 times the push.
  _push = _push + (V3(0.0f) - _push) * std::clamp(2.0f * dt, 0.0f, 1.0f);
  if (Character* c = character()) c->Move(_push * 10.0f * dt);
}

// ---- CharacterState_FAKEDEAD_ENEMY -------------------------------------------------------------------

void CharacterState_FAKEDEAD_ENEMY::PlayAnimation() {
  enemy::PlayClip(*this, Anim::DEAD, enemy::DeadClipFor(pushVector()));
  _state = STATE::FLYING;
  engine::Log::Infof("Enemy {}: fake dead", enemy::Who(*this));
}

void CharacterState_FAKEDEAD_ENEMY::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  Character* c = character();
  if (!c) return;
  switch (_state) {
    case STATE::FLYING:
      _time += dt;
      if (Playing(*this, Anim::DEAD)) return;
      _state = STATE::ON_FLOOR;
      _time = 0.0f;
      OneShot(*c, kHitGround);
      break;
    case STATE::ON_FLOOR:
    case STATE::TURNING:
      _time += dt;
      // Nothing here ends the lying by time; he rises once something else has raised his health
      // above 0.
      if (const CharacterStats* s = c->stats(); s && s->health > 0.0f) StandUp();
      break;
    case STATE::STANDUP:
      if (Playing(*this, Anim::DEAD)) return;
      if (CharacterStats* s = c->stats()) s->health = 100.0f;
      ChangeState<CharacterState_IDLE>();
      break;
  }
}

void CharacterState_FAKEDEAD_ENEMY::StandUp() {
  if (Character* c = character(); c && LevelManager::exists())
    LevelManager::instance()->pickablesManager().ClearPickableItem(c);
  enemy::PlayClip(*this, Anim::DEAD, "standUp");
  _state = STATE::STANDUP;
  engine::Log::Infof("Enemy {}: rises", enemy::Who(*this));
}

// ---- CharacterState_IDLE_ENEMY -----------------------------------------------------------------------

const std::vector<std::string> CharacterState_IDLE_ENEMY::_idleFigthAnimNames = {"idle_fight", "idle_fight2",
                                                                                 "idle_fight3"};

void CharacterState_IDLE_ENEMY::InitAnimations() { PlayIdleAnimation(); }

void CharacterState_IDLE_ENEMY::PlayIdleAnimation() {
  Character* c = character();
  const CharacterStats* s = c ? c->stats() : nullptr;
  std::string clip = "idle";
  if (s && s->adrenaline >= 0.5f)
    clip = _idleFigthAnimNames[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_idleFigthAnimNames.size())))];
  // Checked last, so aching wins over the fight clips, which are drawn at random from adrenaline
  // 0.5 up.
  if (s && s->isAching()) clip = "idle_stunned";
  if (CharacterDrawer* d = drawer()) d->SetAnimationClipName(Anim::IDLE, clip, true);
  CharacterState::PlayAnimation(Anim::IDLE);
}

void CharacterState_IDLE_ENEMY::Update() {
  Character* c = character();
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  const bool flag = in && in->lookInAir;
  if (_lookInAir != flag && static_cast<int>(_stateTime) % 2 == 0) {
    if (flag) {
      if (CharacterDrawer* d = drawer()) {
        d->SetAnimationClipName(Anim::IDLE, "lookUp", true);
        d->StopAnimation();
      }
      CharacterState::PlayAnimation(Anim::IDLE);
    } else {
      PlayIdleAnimation();
    }
  }
  _lookInAir = flag;
  if (flag && _stateTime > 1.0f) in->lookInAir = false;
  CharacterState_IDLE::Update();
}

void CharacterState_IDLE_ENEMY::ListenChangeState() {
  Character* c = character();
  const CharacterInteractions* in = c ? c->interactions() : nullptr;
  // While he looks up the base class is not asked, so idle is not left through it.
  if (in && in->lookInAir) return;
  CharacterState_IDLE::ListenChangeState();
}

void CharacterState_IDLE_ENEMY::End() {
  // Otherwise the flag would still hold ListenChangeState back in his next idle state.
  if (Character* c = character())
    if (CharacterInteractions* in = c->interactions()) in->lookInAir = false;
  CharacterState_IDLE::End();
}

// ---- CharacterState_WALK_ENEMY -----------------------------------------------------------------------

void CharacterState_WALK_ENEMY::Begin() {
  CharacterState_WALK::Begin();
  PlayAnimationByName(Anim::WALK, "walk");
}

bool CharacterState_WALK_ENEMY::UpdateWalk() {
  Character* c = character();
  const CharacterStats* s = c ? c->stats() : nullptr;
  if (!s || !s->isAching()) {
    // Opposite signs mean he walks backwards, as with look 1 and move -0.5, and then he may not
    // run.
    if (_inputState.lookVector.x * _inputState.moveVector.x < 0.0f) _inputState.run = InputState::ButtonState::OFF;
    return CharacterState_WALK::UpdateWalk();
  }
  CharacterDrawer* d = drawer();
  // The name is compared first, so the clip is started once and not every frame.
  if (d && d->GetAnimationClipName(Anim::WALK, "") != "walk_aching") enemy::PlayClip(*this, Anim::WALK, "walk_aching");
  const V3 move = _inputState.moveVector;
  // Written as a negation so that a NaN length also counts as standing still.
  if (!(glm::length(move) > 0.001f)) return true;
  _inputState.lookVector = move;
  SyncDirection();
  const int frame = d ? d->SetAnimationFrame(Anim::WALK, _stateTime, true) : 0;
  // The limp moves him only during the first part of the clip: past frame 44 he stands while it
  // plays on. Without a drawer the frame is 0 and he keeps moving.
  if (frame > 44) return false;
  c->transform().SetPosition(
      Utils::GetNavMeshPoint(c->transform().position() + move * 3.0f * engine::Time::deltaTime(), 10.0f));
  return false;
}

}  // namespace qor
