// The heroes' knock-down: fall, lie waiting for the friend's revive, or stand up again.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;

namespace {
// Both AddPushForce overrides pass this to the base class and drop the caller's second argument,
// so callers in this program can hand over -1.
constexpr float kFallDecay = 5.0f;
/// The kick from the ground lands this far behind the hero; it needs more than kKickRoom of floor.
constexpr float kKickBack = 4.5f;
constexpr float kKickRoom = 3.0f;

// Keeps a blend factor within 0..1, so that a long frame reaches the target at most and does not
// overshoot: a dt of 1.5 counts as 1.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The null test comes first because two null pointers would compare equal when there is no such
// hero.
bool IsFirstHero(const Character* c) {
  return c && LevelManager::Gorm() == c;
}
bool IsSecondHero(const Character* c) {
  return c && LevelManager::Valix() == c;
}
// Returns a reference, so the fallback has to be a static string that outlives the call.
const std::string& NameOf(const Character* c) {
  static const std::string none = "(none)";
  return c && c->gameObject() ? c->gameObject()->name : none;
}
bool Alive(const Character* c) { return c && c->gameObject() && c->gameObject()->activeInHierarchy(); }

/// "Front" when the push points the way the hero faces or across, else "Back".
std::string SideOf(const Character* c, const engine::Vector3& push) {
  // A push of zero length gives a dot product of 0 and so counts as "Front", as does a missing
  // character.
  if (!c) return "Front";
  return glm::dot(c->direction(), push) >= 0.0f ? "Front" : "Back";
}

/// The prompt template is user-interface data that may be missing: said once, then skipped.
engine::Object* MakeHint() {
  engine::Object* templ = engine::Resources::LoadTemplate(CharacterState_STUNNED_PLAYER::HINT_TEMPLATE);
  if (!templ) {
    // The flag is shared by all knock-downs, so a missing template is logged for the first one
    // only.
    if (!CharacterState_STUNNED_PLAYER::hintMissingReported)
      engine::Log::Error(std::string("Knock-down: the help prompt template \"") +
                         CharacterState_STUNNED_PLAYER::HINT_TEMPLATE + "\" is missing; no prompt is shown");
    CharacterState_STUNNED_PLAYER::hintMissingReported = true;
    return nullptr;
  }
  return engine::Object::Instantiate(templ);
}
}  // namespace

// ---- CharacterState_STUNNED_PLAYER ---------------------------------------------------------------

void CharacterState_STUNNED_PLAYER::Begin() {
  CharacterState_STUNNED::Begin();
  Character* c = character();
  if (!c) return;
  // The first hero's clips carry no side: "stunned", "stunned_dead", "stunned_standup". The others
  // get names such as "stunnedBack_standup".
  if (IsFirstHero(c)) suffixDirection.clear();
  CharacterStats* stats = c->stats();
  // Raised before any revival can happen, because AddResCount divides by this count plus one.
  if (stats) ++stats->stunnedCount;
  if (LevelManager::exists()) {
    Character* f = LevelManager::instance()->GetFriend(c);
    // GetFriend may give back the hero himself; that is not kept, or he would count as his own
    // helper.
    if (f != c) _friend = f;
  }
  PlayAnimationByName(Anim::DEAD, "stunned" + suffixDirection);
  engine::Log::Infof("Knock-down: {} is down (knock-down {})", NameOf(c), stats ? stats->stunnedCount : 0);
  if (engine::Object* h = MakeHint()) {
    _hint = h;
    if (bindHint) bindHint(*h, *c);
  }
}

// The side is known only once the push arrives, so the clip is chosen here again. A hero facing +x
// and pushed towards -x gets a negative dot product and plays "stunnedBack".
void CharacterState_STUNNED_PLAYER::AddPushForce(const engine::Vector3& pushVector, float) {
  CharacterState_STUNNED::AddPushForce(pushVector, kFallDecay);
  Character* c = character();
  suffixDirection = IsFirstHero(c) ? std::string() : SideOf(c, pushVector);
  PlayAnimationByName(Anim::DEAD, "stunned" + suffixDirection);
}

// Gives the friend while he is alive, else null. The first time a friend who had been set is found
// gone, it also logs and removes the prompt; _friendLost keeps that from repeating, since Update
// calls this each frame.
Character* CharacterState_STUNNED_PLAYER::LiveFriend() {
  Character* f = _friend.Get();
  if (Alive(f)) return f;
  // The friend was destroyed or switched off: nobody can come to help, so the prompt goes.
  if (!_friendLost && _friend.id().generation != 0) {
    engine::Log::Warning("Knock-down: " + NameOf(character()) + "'s friend is gone; the help prompt is cleared");
    _friendLost = true;
    ClearHint();
  }
  return nullptr;
}

// Compares each axis by itself, so the reach is a box and not a sphere: a friend just under
// RES_DISTANCE away on both x and z still counts.
bool CharacterState_STUNNED_PLAYER::IsFriendNearEnough(const Character* friendHero) const {
  const Character* c = character();
  if (!c || !Alive(friendHero)) return false;
  const engine::Vector3 d = glm::abs(friendHero->transform().position() - c->transform().position());
  return d.x < RES_DISTANCE && d.y < RES_DISTANCE && d.z < RES_DISTANCE;
}

// One call is one helping push from the reviver. It returns false when nothing was counted, and
// true otherwise, including the push that completes the revival. The counter has to climb past
// RES_NEEDED while Update lets it sink again in the DEAD phase.
bool CharacterState_STUNNED_PLAYER::AddResCount(Character* reviver) {
  if (!IsFriendNearEnough(reviver)) return false;
  Character* c = character();
  if (!c) return false;
  _resCounter += 1.0f;
  if (CharacterState* st = reviver->currentState()) st->PlayAnimationByName(Anim::CUSTOM, "help_friend");
  if (Character* f = LiveFriend()) {
    engine::Vector3 away = f->transform().position() - c->transform().position();
    const float len = glm::length(away);
    // Two heroes on the same spot give a zero vector instead of a division by zero.
    away = len > 0.00001f ? away / len : engine::Vector3(0.0f);
    // Only the x part is kept and it is not scaled up again: an offset of (3, 0, 4) becomes (0.6,
    // 0, 0).
    f->SetDirection(engine::Vector3(away.x, 0.0f, 0.0f));
  }
  if (_resCounter > RES_NEEDED) {
    CharacterStats* s = c->stats();
    if (s && s->health <= 0.0f) {
      // Each knock-down makes the revival weaker. With maxHealth 100, the first gives 100 / 2 = 50
      // and the second 100 / 3, about 33. Health that is still above zero is left as it is.
      s->health = s->maxHealth / static_cast<float>(s->stunnedCount + 1);
      ++s->resQTY;
    }
    engine::Log::Infof("Knock-down: {} revived by {} (revival {}, health {})", NameOf(c), NameOf(reviver),
                       s ? s->resQTY : 0, s ? s->health : 0.0f);
    ChangeState<CharacterState_IDLE>();
    if (CharacterDrawer* d = reviver->drawer()) d->PlayAnimation(Anim::IDLE);
  }
  return true;
}

// Ends the fall of the second hero. Lying on his back with enough floor behind him, he kicks up
// into an attack about half the time; in the other cases he plays the stand-up clip.
void CharacterState_STUNNED_PLAYER::ProcessValixException() {
  Character* c = character();
  if (!c) return;
  if (suffixDirection == "Back") {
    const engine::Vector3 pos = c->transform().position();
    engine::Vector3 back = -c->direction();
    back.y = 0.0f;
    if (glm::length(back) > 0.00001f) back = glm::normalize(back);
    // The wished landing point is snapped to the walkable floor, and the distance to the snapped
    // point shows how much room there is. If the floor ends 2 units behind him, 2 is not above
    // kKickRoom and he stands up normally.
    const engine::Vector3 p = Utils::GetNavMeshPoint(pos + back * kKickBack, 10.0f);
    CharacterAttackManager* attacks = c->attacks();
    CharacterAttack* kick = attacks ? attacks->GetNamed("KickFromGround") : nullptr;
    if (kick && glm::length(p - pos) > kKickRoom && engine::Random::Range(0, 100) < 50) {
      attacks->SetAttack(kick);
      // Set before the change: should this state stay current, the next update finds no clip
      // playing and moves on to STANDUP.
      _state = STATE::DYING;
      engine::Log::Infof("Knock-down: {} kicks up from the ground", NameOf(c));
      engine::Ref<Character> who(c);
      if (auto* attack = ChangeState<CharacterState_ATTACK0>()) {
        // The callback runs when the attack ends, so it holds a Ref and not a raw pointer, and
        // reads the facing at that moment before shifting him by kKickBack.
        attack->OnEnd.Subscribe([who] {
          if (Character* h = who.Get()) {
            engine::Vector3 b = -h->direction();
            b.y = 0.0f;
            if (glm::length(b) > 0.00001f) h->Move(glm::normalize(b) * kKickBack);
          }
        });
      }
      return;
    }
  }
  PlayAnimationByName(Anim::DEAD, "stunned" + suffixDirection + "_standup");
  _state = STATE::DYING;
}

// Phases run WAIT, FALLING, DYING, then DEAD or STANDUP. The clip's end drives the steps after
// WAIT, and _goingToDie chooses the branch.
void CharacterState_STUNNED_PLAYER::Update() {
  CharacterState_STUNNED::Update();
  Character* c = character();
  if (!c) return;
  const float dt = engine::Time::deltaTime();
  CharacterDrawer* d = drawer();
  // Read before the switch, so a clip started in this update is first tested in the next one.
  const bool playing = d && d->IsAnimationPlaying(Anim::DEAD);
  LiveFriend();  // notices a friend that went away, whatever the phase
  switch (_state) {
    case STATE::WAIT:
      if (_stateTime > wait_time) _state = STATE::FALLING;
      break;
    case STATE::FALLING:
      c->Move(_pushVector * dt);
      // The push fades by the share dt of itself: at dt 0.1 a push of 10 becomes 9.
      _pushVector -= _pushVector * Clamp01(dt);
      if (!playing) {
        if (_goingToDie) {
          PlayAnimationByName(Anim::DEAD, "stunned" + suffixDirection + "_dead");
          _state = STATE::DYING;
        } else if (IsSecondHero(c)) {
          ProcessValixException();
          if (stateMachine() && stateMachine()->currentState() != this) return;  // kicked up from the ground
        } else {
          PlayAnimationByName(Anim::DEAD, "stunned" + suffixDirection + "_standup");
          _state = STATE::DYING;
        }
      }
      break;
    case STATE::DYING:
      // DYING waits for either clip, the death or the stand-up, so the flag has to tell them
      // apart.
      if (!playing) _state = _goingToDie ? STATE::DEAD : STATE::STANDUP;
      break;
    case STATE::DEAD:
      // The revive counter is shown as a position in the clip: a counter of 5 gives 0.45.
      if (d) d->SetAnimationFrame(Anim::DEAD, "stunnedRes", _resCounter * 0.09f, false);
      // Above 1 the counter sinks, so help must come faster than it drains: 4 at dt 0.1 falls to
      // 3.8. At 1 or below it follows a cosine between 0 and 1, which keeps the lying hero moving
      // a little.
      if (_resCounter > 1.0f)
        _resCounter -= _resCounter * Clamp01(dt * 0.5f);
      else
        _resCounter += (std::fabs(std::cos(engine::Time::time())) - _resCounter) * Clamp01(dt);
      break;
    case STATE::STANDUP:
      engine::Log::Infof("Knock-down: {} gets up (health {})", NameOf(c), c->stats() ? c->stats()->health : 0.0f);
      ChangeState<CharacterState_IDLE>();
      return;
  }
  CallForHelp();
}

// Raises the help event on a press, or for a CPU hero on a small random chance rolled anew at each
// call. Update skips it once the state has been left.
void CharacterState_STUNNED_PLAYER::CallForHelp() {
  Character* c = character();
  if (!c) return;
  const bool pressed = _inputState.attack0 == Button::DOWN || _inputState.attack1 == Button::DOWN ||
                       _inputState.grab == Button::DOWN || _inputState.block == Button::DOWN;
  const bool cpu = dynamic_cast<CharacterCommander_CPU*>(c->commander()) != nullptr;
  if (pressed || (cpu && engine::Random::Range(0, 100) <= 4)) c->events().CallAskFriendHelp();
}

// Can run twice in one knock-down, from LiveFriend and from End; the emptied reference makes the
// second call do nothing.
void CharacterState_STUNNED_PLAYER::ClearHint() {
  if (engine::Object* h = _hint.Get()) engine::Object::Destroy(h);
  _hint.Reset();
}

void CharacterState_STUNNED_PLAYER::End() {
  CharacterState_STUNNED::End();
  ClearHint();
}

// ---- CharacterState_NARCOTIZED_PLAYER ------------------------------------------------------------

void CharacterState_NARCOTIZED_PLAYER::Begin() {
  // Calls the base class and not the knock-down above, so there is no friend and no prompt here.
  // The count still rises, which lowers the health of a later revival.
  CharacterState_STUNNED::Begin();
  _state = STATE::WAIT;
  Character* c = character();
  if (CharacterStats* s = c ? c->stats() : nullptr) ++s->stunnedCount;
  PlayAnimationByName(Anim::STUNNED, "stunned" + suffixDirection);
}

void CharacterState_NARCOTIZED_PLAYER::AddPushForce(const engine::Vector3& pushVector, float) {
  CharacterState_STUNNED::AddPushForce(pushVector, kFallDecay);
  Character* c = character();
  suffixDirection = IsFirstHero(c) ? std::string() : SideOf(c, pushVector);
  PlayAnimationByName(Anim::STUNNED, "stunned" + suffixDirection);
}

void CharacterState_NARCOTIZED_PLAYER::Update() {
  CharacterState_STUNNED::Update();
  // Waiting and leaving take two updates: the first past wait_time only sets STANDUP, the next
  // changes to idle.
  if (_state == STATE::WAIT && _stateTime > wait_time) {
    _state = STATE::STANDUP;
  } else if (_state == STATE::STANDUP) {
    ChangeState<CharacterState_IDLE>();
  }
}

void CharacterState_NARCOTIZED_PLAYER::ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector,
                                                  DamagerHitType hitType) {
  // A blow ends this state early. The change to idle comes first, so the base class handles the
  // blow when the hero is already out of it.
  ChangeState<CharacterState_IDLE>();
  CharacterState_STUNNED::ProcessHit(damager, pushVector, hitType);
}

void CharacterState_NARCOTIZED_PLAYER::End() {
  CharacterState_STUNNED::End();
  // From now on this hero's knock-downs are the real ones.
  if (CharacterStateMachine* sm = stateMachine())
    sm->SetOverride("CharacterState_STUNNED", "CharacterState_STUNNED_PLAYER");
}

}  // namespace qor
