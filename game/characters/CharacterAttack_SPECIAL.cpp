/*
 * Runs the special moves that grip, slap, hold or run down opponents. Begin resets the move's
 * clocks and, for the gripping moves, looks for victims in the strike areas and puts them in their
 * hit state, going straight to END when nobody can be gripped. Exec then steps the move by delta
 * time, taking its cues from clip events, clip ends and time limits. The phase and the sync clock
 * are shared with the victim's hit state, so they are set before a victim is seized. The enemy's
 * run has a second state of its own inside the attack phase.
 */
#include "game/characters/CharacterAttack_SPECIAL.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

using V3 = engine::Vector3;

namespace {

/// Up to `count` opposing fighters within `area` (computed in horizontal mode first).
std::vector<Character*> VictimsIn(Character& attacker, CharacterAttack::AttackArea& area, int count) {
  // Without a level there are no victims, which the gripping moves treat as a miss.
  if (!LevelManager::exists()) return {};
  // Must precede the query, which reads the world position written here.
  area.UpdateWorldPosition(attacker, true);
  LevelManager* hub = LevelManager::instance();
  return hub->GetCharactersInArea(hub->GetOppositeCharacters(attacker), area.worldPosition, area.radius, count);
}

/// Puts `target` in its hit state, made to choose the reaction of `attack` through `area`.
void SeizeIntoHitState(Character* target, CharacterAttack* attack, const CharacterAttack::AttackArea& area) {
  CharacterStateMachine* sm = target ? target->stateMachine() : nullptr;
  if (!sm) return;
  if (CharacterState_HITTED* hit = sm->ChangeState<CharacterState_HITTED>()) hit->Initialize(attack, &area);
}

/// Knocks `target` down with `push` and a random decay.
CharacterState_STUNNED* KnockDown(Character* target, const V3& push) {
  // Returns null when the target has no state machine or the change yields no state, so callers
  // check before using the result.
  CharacterStateMachine* sm = target ? target->stateMachine() : nullptr;
  CharacterState_STUNNED* stun = sm ? sm->ChangeState<CharacterState_STUNNED>() : nullptr;
  if (stun) stun->AddPushForce(push, -1.0f);
  return stun;
}

// A missing drawer counts as a finished clip, so phases that wait for a clip move on instead of
// hanging.
bool PlayingSlot(const CharacterDrawer* d, CharacterAnimation::Animation slot) {
  return d && d->IsAnimationPlaying(slot);
}

void BindAndPlay(CharacterDrawer* d, CharacterAnimation::Animation slot, const std::string& clip, float fps) {
  if (!d || clip.empty()) return;
  d->SetAnimationClipName(slot, clip, true);
  d->PlayAnimation(slot, fps, 0.0f);
}

/// The first fighter in `area`, held in its hit state while the attack clip plays on `slot`; none
/// when nobody stands there (nothing is played then).
Character* SeizeFirstVictim(CharacterAttack& attack, Character& me, CharacterAttack::AttackArea& area,
                            CharacterDrawer* d, CharacterAnimation::Animation slot, const std::string& clip,
                            float fps) {
  // The search may return several fighters, but the first alone is seized.
  const std::vector<Character*> found = VictimsIn(me, area, area.maxHittedCharacter);
  if (found.empty()) return nullptr;
  BindAndPlay(d, slot, clip, fps);
  SeizeIntoHitState(found.front(), &attack, area);
  return found.front();
}

/// The attacker's current state, which plays the specials' clips and holds their input.
CharacterState* StateOf(Character* c) { return c ? c->currentState() : nullptr; }

}  // namespace

// ---- auto-fist ----------------------------------------------------------------------------------

void CharacterAttack_AUTOFIST::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  _state = STATE::ATTACK;
  _syncTime = 0.0f;
  _eventSeen = false;
  _target.Reset();
  Character* me = character();
  if (!me) return;
  // Exec puts the attacker back here every frame, undoing any shove it takes during the move.
  _originalPosition = me->transform().position();
  if (targetAreas.empty()) {
    _state = STATE::END;
    return;
  }
  _currentAttackAreaIndex = 0;
  _animationGroup = AnimationFor(group, STATE::ATTACK);
  _target = SeizeFirstVictim(*this, *me, targetAreas[0], drawer(), _animationGroup, animationClipName_attack, 12.0f);
  if (!_target.Get()) _state = STATE::END;
}

void CharacterAttack_AUTOFIST::Exec() {
  Character* me = character();
  if (!me) return;
  me->transform().SetPosition(_originalPosition);
  CharacterDrawer* d = drawer();
  if (_state == STATE::ATTACK) {
    if (!PlayingSlot(d, _animationGroup)) {
      // Binds the clip without playing it: the hit phase picks its frames from _syncTime, so time,
      // not the clip's end, closes that phase.
      if (d && !animationClipName_hit.empty()) d->SetAnimationClipName(_animationGroup, animationClipName_hit, true);
      _state = STATE::HIT;
    }
    return;
  }
  if (_state != STATE::HIT) return;
  _syncTime += engine::Time::deltaTime();
  if (d) d->SetAnimationFrame(_animationGroup, _syncTime, true);
  Character* target = _target.Get();
  // The conditional makes a temporary string, which the reference keeps alive to the end of the
  // function.
  const std::string& ev = targetAreas.empty() ? std::string() : targetAreas[0].animationEventName;
  const bool fired = d && !ev.empty() && d->HasEvent(ev);
  // Strikes on the rising edge: an event reported on two frames in a row lands one blow, not two.
  // An event can only have fired if targetAreas has an element, so the indexing below is in range.
  if (fired && !_eventSeen && target && target->commander()) {
    target->commander()->ProcessAttacked(this);
    targetAreas[0].UpdateWorldPosition(*me, true);
    // Puts the victim back at the centre of the area after the blow, ready for the next one.
    target->transform().SetPosition(targetAreas[0].worldPosition);
  }
  _eventSeen = fired;
  // Gives up after 3 s, or as soon as the victim is gone or can be ignored.
  if (_syncTime > 3.0f || !target || target->IsIgnorable()) _state = STATE::END;
}

// ---- fist from the block and disarm ---------------------------------------------------------------

void CharacterAttack_BLOCKED_FIST::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  _state = STATE::ATTACK;
  _syncTime = 0.0f;
  _blockTime = 0.0f;
  _target.Reset();
  Character* me = character();
  // Ends at once without an attacker or an area, since the seizing below needs both.
  if (!me || targetAreas.empty()) {
    _state = STATE::END;
    return;
  }
  _currentAttackAreaIndex = 0;
  _animationGroup = AnimationFor(group, STATE::ATTACK);
  _target = SeizeFirstVictim(*this, *me, targetAreas[0], drawer(), _animationGroup, animationClipName_attack, 10.0f);
  if (!_target.Get()) _state = STATE::END;
}

void CharacterAttack_BLOCKED_FIST::Exec() {
  CharacterDrawer* d = drawer();
  const float dt = engine::Time::deltaTime();
  if (_state == STATE::ATTACK) {
    _blockTime += dt;
    // Both conditions must hold: a clip that is over after 0.5 s still grips until 0.85 s have
    // passed, and a longer clip is played to its end.
    if (!PlayingSlot(d, _animationGroup) && _blockTime > 0.85f) {
      PlayAttackAnimation(animationClipName_hit);  // still the ATTACK slot
      _state = STATE::HIT;
    }
    return;
  }
  if (_state != STATE::HIT) return;
  _syncTime += dt;
  Character* target = _target.Get();
  const CharacterStats* ts = target ? target->stats() : nullptr;
  // A victim with 5 health or less skips the random draw and falls as soon as the delay is over.
  const bool weak = ts && ts->health <= 5.0f;
  // The draw is repeated every frame, so it merely scatters the moment of the fall: past the
  // delay, the chance of still standing roughly halves per frame, to about 3% after five.
  if (target && (weak || engine::Random::Range(0, 100) < 50) && _syncTime > KnockDownAfter()) {
    // The blow comes before the knock-down, so the stunned state is the last one the victim is put
    // in.
    if (DealsBlow() && target->commander()) target->commander()->ProcessAttacked(this);
    KnockDown(target, V3(0.0f, -2.0f, 0.0f));
    _state = STATE::END;
  } else if (!PlayingSlot(d, _animationGroup)) {
    // The clip ran out before a draw succeeded, so the grip ends without a knock-down.
    _state = STATE::END;
  }
}

// ---- double grab ---------------------------------------------------------------------------------

void CharacterAttack_BATMAN::Start() {
  // Replaces any radius set in scene data, so tuning it there has no effect on this move.
  for (AttackArea& a : targetAreas) a.radius = 1.0f;
  sfxHit = "event:/GORM/SPECIALS/Batman";
}

void CharacterAttack_BATMAN::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  engine::Log::Info("BATMAN");
  _state = STATE::ATTACK;
  _targetA.Reset();
  _targetB.Reset();
  Character* me = character();
  if (!me || targetAreas.size() < 2) {
    _state = STATE::END;
    return;
  }
  const std::vector<Character*> a = VictimsIn(*me, targetAreas[0], 1);
  const std::vector<Character*> b = VictimsIn(*me, targetAreas[1], 1);
  // Both hands need a victim. Nobody has been touched yet, so a lone opponent is left as it was.
  if (a.empty() || b.empty()) {
    _state = STATE::END;
    return;
  }
  _targetA = a.front();
  _targetB = b.front();
  _animationGroup = AnimationFor(group, STATE::ATTACK);
  BindAndPlay(drawer(), _animationGroup, animationClipName_attack, animationFPS);
  SeizeIntoHitState(a.front(), this, targetAreas[0]);
  SeizeIntoHitState(b.front(), this, targetAreas[1]);
  // Counts successful grabs over the life of this object; Begin does not reset it. The test for
  // exactly 3 asks for the achievement once, not again on the fourth grab.
  ++gormmanQTY;
  if (gormmanQTY == 3 && me->commander() && me->commander()->isHuman())
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::GORMMAN);
}

void CharacterAttack_BATMAN::Exec() {
  Character* me = character();
  CharacterDrawer* d = drawer();
  if (!me) return;
  if (_state == STATE::ATTACK) {
    const V3 pos = me->transform().position();
    if (d) {
      d->GetHandPosition(0, _handA);
      d->GetHandPosition(1, _handB);
    }
    // Only the x of each hand is kept: height and depth follow the attacker, so the victims stay
    // on its ground line even while the hands rise.
    for (V3* h : {&_handA, &_handB}) {
      h->y = pos.y;
      h->z = pos.z - 0.05f;
    }
    if (Character* a = _targetA.Get()) {
      a->transform().SetPosition(_handA);
      a->SetDirection(V3(1.0f, 0.0f, 0.0f));
    }
    if (Character* b = _targetB.Get()) {
      b->transform().SetPosition(_handB);
      b->SetDirection(V3(-1.0f, 0.0f, 0.0f));
    }
    const bool hit = d && d->HasEvent("HIT");
    // Holds the victims until the event or the end of the clip, whichever is first, so a clip
    // without the event still finishes the move.
    if (PlayingSlot(d, _animationGroup) && !hit) return;
    const float damage = targetAreas.empty() ? 0.0f : targetAreas[0].damage;
    // A victim may have vanished while held, so each reference is checked again in both loops.
    for (Character* t : {_targetA.Get(), _targetB.Get()}) {
      if (!t) continue;
      if (CharacterState_STUNNED* s = KnockDown(t, V3(0.0f, 0.3f, 0.0f))) s->GoingToDie();
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(sfxHit, me->gameObject());
    // Takes the health directly instead of through ProcessAttacked, with the first area's damage
    // for both victims.
    for (Character* t : {_targetA.Get(), _targetB.Get()})
      if (CharacterStats* s = t ? t->stats() : nullptr) s->health -= damage;
    if (CharacterStats* mine = me->stats()) mine->points.AddPoint(points);
    _state = STATE::HIT;
    return;
  }
  // The smash is done once; what remains is to let the clip play out.
  if (_state == STATE::HIT && !PlayingSlot(d, _animationGroup)) _state = STATE::END;
}

// ---- slaps --------------------------------------------------------------------------------------

void CharacterAttack_VEROR::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  _state = STATE::ATTACK;
  _syncTime = 0.0f;
  _animSpeed = 12.0f;
  _areaIndex = 0;
  _target.Reset();
  BindAndPlay(drawer(), _animationGroup, animationClipName_attack, 18.0f);
  Character* me = character();
  if (!me) return;
  _originalPosition = me->transform().position();
  points = 0.1f;
  // Finding nobody does not end this move: the flurry then goes on with no target, until the time
  // or the charge runs out.
  if (targetAreas.empty()) return;
  _currentAttackAreaIndex = 0;
  const std::vector<Character*> found = VictimsIn(*me, targetAreas[0], targetAreas[0].maxHittedCharacter);
  if (!found.empty()) _target = found.front();
}

void CharacterAttack_VEROR::Exec() {
  Character* me = character();
  if (!me) return;
  me->transform().SetPosition(_originalPosition);
  CharacterState* st = StateOf(me);
  if (st) st->SyncDirection();
  CharacterDrawer* d = drawer();
  switch (_state) {
    case STATE::ATTACK:
      if (!PlayingSlot(d, _animationGroup)) {
        if (st) st->PlayAnimationByName(_animationGroup, animationClipName_hit, _animSpeed);
        _playedSpeed = _animSpeed;
        _state = STATE::HIT;
      }
      break;
    case STATE::HIT: {
      _syncTime += engine::Time::deltaTime();
      if (!targetAreas.empty()) {
        // _areaIndex runs from 0 to 3 whatever the number of areas. With two areas, steps 2 and 3
        // both listen for the second area's event.
        const int i = std::clamp(_areaIndex, 0, static_cast<int>(targetAreas.size()) - 1);
        if (d && d->HasEvent(targetAreas[static_cast<std::size_t>(i)].animationEventName)) {
          if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent(sfxMiss, me->GetPosition(), 1.0f);
          // Gives two slaps in a row to the right hand, then two to the left.
          limb = (_areaIndex == 2 || _areaIndex == 3) ? LIMB::HAND_L : LIMB::HAND_R;
          PerformAttack(true);
          _areaIndex = (_areaIndex + 1) % 4;
        }
      }
      CharacterStats* stats = me->stats();
      if (st && st->inputState().attack1 == InputState::ButtonState::DOWN) {
        // Each press quickens the clip by 1 up to 40 and takes 0.2 s off the clock, so about five
        // presses per second hold it still. Without presses the flurry ends after 1 s.
        _animSpeed = std::clamp(_animSpeed + 1.0f, 12.0f, 40.0f);
        _syncTime = std::clamp(_syncTime - 0.2f, 0.0f, 2.0f);
        // Matches the still frame to the clip rate: at 20 it is 0.05 s.
        customStillFrameLen = 1.0f / _animSpeed;
        // Not clamped, so the charge can drop below 0; the test for a spent charge allows for
        // that. A charge of 100 lasts 25 presses.
        if (stats) stats->specialAttackCharge -= 4.0f;
      }
      Character* target = _target.Get();
      const bool spent = stats && stats->specialAttackCharge <= 0.0f;
      if (_syncTime > 1.0f || spent || (target && target->IsIgnorable())) {
        if (st) st->PlayAnimationByName(_animationGroup, animationClipName_miss);
        _state = STATE::MISS;
      } else if (st && (_playedSpeed != _animSpeed || !PlayingSlot(d, _animationGroup))) {
        // Played again only for a new rate or when over: a replay starts the clip from its first
        // frame, and one every frame would never reach the frames whose events slap.
        st->PlayAnimationByName(_animationGroup, animationClipName_hit, _animSpeed);
        // Remembers the rate just played, so the exact comparison above holds until the next press
        // changes it.
        _playedSpeed = _animSpeed;
      }
      break;
    }
    case STATE::MISS:
      if (!PlayingSlot(d, _animationGroup)) _state = STATE::END;
      break;
    case STATE::END:
      break;
  }
}

// ---- hold ------------------------------------------------------------------------------------------

void CharacterAttack_BLOCK::Begin(bool dontAddCharge) {
  // Both are set before the base Begin runs and override whatever scene data gave them.
  blockOnAttackedAfterTime = -1.0f;
  stopOnHit = false;
  CharacterAttack::Begin(dontAddCharge);
}

// ---- fat enemy's charge ---------------------------------------------------------------------------

void CharacterAttack_ENEMYFAT_RUNCHARGE::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  // A flight as a thrown body strikes with this attack too: who it hit then is no excuse now.
  ClearAlreadyAttacked();
  _state = STATE::ATTACK;
  // A provisional value, replaced by 4 when the run starts.
  _chargeTime = 2.0f;
  _shakeClock = -1.0f;
  PreCharge();
}

void CharacterAttack_ENEMYFAT_RUNCHARGE::PreCharge() {
  _chargeState = CHARGE_STATE::PRE_CARGE;
  _preChargeTime = 0.0f;
  Character* me = character();
  if (CharacterState* st = StateOf(me)) st->PlayAnimationByName(CharacterAnimation::Animation::CUSTOM, "idle_fight");
  // Faces a hero for the wind-up; the aim is taken again when the run starts, because the hero may
  // have moved and the draw may pick the other one.
  SetDirection();
  if (me) _lastPosition = me->transform().position();
}

void CharacterAttack_ENEMYFAT_RUNCHARGE::SetDirection() {
  Character* me = character();
  // When no level or hero is there, the previous direction is kept.
  if (!me || !LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  Character* hero = engine::Random::Range(0, 100) < 50 ? hub->gorm.Get() : hub->valix.Get();
  // If the drawn hero is absent, the other one is taken.
  if (!hero) hero = hub->gorm.Get() ? hub->gorm.Get() : hub->valix.Get();
  if (!hero) return;
  const V3 from = me->transform().position();
  bool found = false;
  V3 destination = Utils::GetFirstPathNode(from, hero->transform().position(), found);
  // With no path, heads straight for the hero.
  if (!found) destination = hero->transform().position();
  V3 d = destination - from;
  // Drops the height difference, so a hero higher up neither tilts nor slows the run.
  d.y = 0.0f;
  const float len = glm::length(d);
  // The direction has length 0.5, not 1, and the run's speed factor of 2 makes up for it. Standing
  // on the destination gives a zero direction instead of a division by zero.
  _direction = len > 0.00001f ? d / len * 0.5f : V3(0.0f);
  if (CharacterState* st = StateOf(me)) {
    st->inputState().moveVector = _direction;
    st->inputState().lookVector = _direction;
    st->SyncDirection();
  }
}

// The flag and radius are written before the strike so that it can use them, and both stay changed
// after the call.
void CharacterAttack_ENEMYFAT_RUNCHARGE::PEHPEH(float radius, bool inflictDamageAlsoIfTargetAlreadyHit) {
  _inflictDamageAlsoIfTargetAlreadyHit = inflictDamageAlsoIfTargetAlreadyHit;
  if (targetAreas.empty()) return;
  targetAreas[0].radius = radius;
  PerformAttack(true);
  if (Character* me = character()) targetAreas[0].UpdateWorldPosition(*me, false);
  PerformAttackOnOtherColliders(targetAreas[0], 2.0f);
}

void CharacterAttack_ENEMYFAT_RUNCHARGE::Shake() {
  Character* me = character();
  // An inactive attacker also stops the repeats, by setting the clock below 0.
  if (!me || !me->gameObject()->activeInHierarchy()) {
    _shakeClock = -1.0f;
    return;
  }
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(0.1f, 0.04f, false);
}

void CharacterAttack_ENEMYFAT_RUNCHARGE::Exec() {
  Character* me = character();
  if (!me) return;
  const float dt = engine::Time::deltaTime();
  CharacterDrawer* d = drawer();
  if (_shakeClock >= 0.0f) {
    _shakeClock += dt;
    if (_shakeClock >= 1.0f) {
      // Keeps the remainder: a clock at 1.02 restarts from 0.02, so the shakes do not drift later
      // with the frame length.
      _shakeClock -= 1.0f;
      Shake();
    }
  }
  switch (_chargeState) {
    case CHARGE_STATE::PRE_CARGE:
      _preChargeTime += dt;
      if (_preChargeTime > 1.0f) {
        SetDirection();
        _chargeTime = 4.0f;
        if (CharacterState* st = StateOf(me)) st->PlayAnimationByName(CharacterAnimation::Animation::CUSTOM, "run");
        _chargeState = CHARGE_STATE::CHARGE;
        // Set before the first shake, because Shake may switch the clock off again and that must
        // not be overwritten.
        _shakeClock = 0.0f;
        Shake();
      }
      break;
    case CHARGE_STATE::CHARGE: {
      // The half-length direction times 2 gives _chargeTime + 5 units per second: 9 at the start,
      // slowing to about 5.2 at the end.
      me->Move(_direction * dt * (_chargeTime + 5.0f) * 2.0f);
      _inflictDamageAlsoIfTargetIsInHitState = false;
      PEHPEH(0.5f, false);
      // Drains about 57 charge over a full run, but an empty charge does not stop it.
      if (CharacterStats* s = me->stats()) s->specialAttackCharge -= 15.0f * dt;
      _chargeTime -= dt;
      const V3 now = me->transform().position();
      const V3 back = _lastPosition - now;
      const float bl = glm::length(back);
      const float dl = glm::length(_direction);
      // Compares the heading with the way back to the last position. A free run gives -1; an
      // attacker that is held has not moved and gets 0, as does one with no direction.
      const float along = (bl > 0.00001f && dl > 0.00001f) ? glm::dot(_direction / dl, back / bl) : 0.0f;
      // Stops on being held or turned more than about 45 degrees off course (the cosine limit is
      // 0.7), or after roughly 3.8 s of running.
      if (_chargeTime < 0.2f || along > -0.7f) {
        if (CharacterState* st = StateOf(me)) st->PlayAnimationByName(CharacterAnimation::Animation::CUSTOM, "stop");
        _chargeState = CHARGE_STATE::STOP;
        _shakeClock = -1.0f;
      }
      // Updated after the test, so the next frame measures its own step alone.
      _lastPosition = now;
      break;
    }
    case CHARGE_STATE::STOP:
      if (!PlayingSlot(d, CharacterAnimation::Animation::CUSTOM)) _state = STATE::END;
      break;
  }
}

// Silences the repeated shake when the charge is cut short, since the stop branch in Exec may not
// have run.
void CharacterAttack_ENEMYFAT_RUNCHARGE::End() {
  _shakeClock = -1.0f;
  _state = STATE::END;
}

void RegisterSpecialAttacks(engine::TypeRegistry& reg) {
  reg.Class<CharacterAttack_AUTOFIST>("CharacterAttack_AUTOFIST").Base<CharacterAttack>();
  reg.Class<CharacterAttack_BLOCKED_FIST>("CharacterAttack_BLOCKED_FIST").Base<CharacterAttack>();
  reg.Class<CharacterAttack_DISARM>("CharacterAttack_DISARM").Base<CharacterAttack_BLOCKED_FIST>();
  // Exposes the grab counter under this name, so scene data can set the count it starts from.
  reg.Class<CharacterAttack_BATMAN>("CharacterAttack_BATMAN")
      .Base<CharacterAttack>()
      .Field("gormmanQTY", &CharacterAttack_BATMAN::gormmanQTY);
  reg.Class<CharacterAttack_VEROR>("CharacterAttack_VEROR").Base<CharacterAttack>();
  reg.Class<CharacterAttack_BLOCK>("CharacterAttack_BLOCK").Base<CharacterAttack>();
  reg.Class<CharacterAttack_ENEMYFAT_RUNCHARGE>("CharacterAttack_ENEMYFAT_RUNCHARGE").Base<CharacterAttack>();
}

}  // namespace qor
