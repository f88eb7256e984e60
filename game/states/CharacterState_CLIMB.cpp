/*
 * Takes a fighter up a ledge. SetClimbable puts a floor and a roof point on the nav mesh, picks
 * one of three climb kinds and ties it to this state; until it has run, Update only counts time.
 * The kinds share the state's points, ledge and input: all walk to the floor point through
 * Approach, then the two box kinds finish in ClimbAndStandUp, while the bar kind hangs in Loop
 * until the fighter climbs, jumps to another bar or lets go. End turns the nav agent back on
 * however the climb ended.
 */
#include "game/states/CharacterState_CLIMB.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/items/ClimbableElement.h"
#include "game/items/JumpableElement.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/ui/HUDSwingHint.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;
using State = CharacterState_CLIMB::ClimbType::State;

constexpr int kKindH = 0, kKindL = 1, kKindOlioCuore = 2;
// Taken off x when the hang on a left bar starts and given back when he climbs up, so both places
// need the same value.
constexpr float kLeftBarShift = 0.72f;
constexpr const char* kSwingHintTemplate = "Prefabs/HUDSwingHint";

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

ClimbSettings SettingsOf(const ClimbableElement* e) {
  const auto* i = dynamic_cast<const IClimbableElement*>(e);
  return i ? i->GetClimbSettings() : ClimbSettings{};
}
}  // namespace

// ---- CharacterState_CLIMB -----------------------------------------------------------------------

const IClimbableElement* CharacterState_CLIMB::Edge() const {
  return dynamic_cast<const IClimbableElement*>(_climbableElement.Get());
}

ClimbSettings CharacterState_CLIMB::Settings() const { return SettingsOf(_climbableElement.Get()); }

void CharacterState_CLIMB::SetClimbable(ClimbableElement* element) {
  _climbableElement = element;
  Character* c = character();
  const IClimbableElement* edge = Edge();
  if (!c || !edge) {
    ChangeState<CharacterState_IDLE>();  // nothing to climb
    return;
  }
  const ClimbSettings set = edge->GetClimbSettings();
  const engine::Vector3 pos = c->GetPosition();
  _climbFloorPoint = CharacterState_JUMP::GroundedMeshPoint(edge->GetNearestFloorPoint(pos));
  const engine::Vector3 r = edge->GetNearestRoofPoint(pos) + set.roofNavMeshRayCastOffset;
  _climbRoofPoint = Utils::GetNavMeshPoint(r, 10.0f);
  // The height test uses the roof point before it is moved to the nav mesh. With the floor at 1, a
  // roof point at 5.5 is 4.5 above and makes a bar; one at exactly 5 does not.
  if (r.y - _climbFloorPoint.y > BAR_HEIGHT) {
    _climb = std::make_unique<ClimbTypeH>(set.isLeft ? -1.0f : 1.0f);
  } else if (set.canClimbup) {
    _climb = std::make_unique<ClimbTypeL>();
  } else {
    const engine::Vector3 atFloor(pos.x, _climbFloorPoint.y, pos.z);
    // For a vault the roof is asked for again from floor height and then pressed down to it, so
    // the target lies at ground level and ClimbAndStandUp puts him there instead of on top.
    engine::Vector3 roof = edge->GetNearestRoofPoint(atFloor);
    roof.y = _climbFloorPoint.y;
    _climbRoofPoint = Utils::GetNavMeshPoint(roof, 10.0f);
    _climb = std::make_unique<ClimbTypeOlioCuore>();
  }
  // Hands over the parent pointer, which Approach uses unchecked, so it must come before the
  // kind's first Update.
  _climb->Begin(this);
}

void CharacterState_CLIMB::Begin() {
  CharacterState::Begin();
  if (CharacterDrawer* d = drawer()) d->ToggleShadow(false);
}

void CharacterState_CLIMB::Update() {
  _stateTime += engine::Time::deltaTime();
  if (_climb) _climb->Update();
}

void CharacterState_CLIMB::End() {
  // The climb may end at any step with the agent still off, so it is turned on here and not in the
  // kinds.
  SetAgent(character(), true);
  if (_climb) _climb->End();
  if (CharacterDrawer* d = drawer()) d->ToggleShadow(true);
}

// ---- ClimbType ----------------------------------------------------------------------------------

void CharacterState_CLIMB::ClimbType::Exit() {
  CharacterState_CLIMB* st = _parentState;
  Character* c = st ? st->character() : nullptr;
  if (CharacterInteractions* in = c ? c->interactions() : nullptr) {
    in->jumpableOffset = engine::Vector3(0.0f);
    in->showHints = true;
  }
  if (st) st->ChangeState<CharacterState_IDLE>();
}

bool CharacterState_CLIMB::ClimbType::Approach(int kind) {
  CharacterState_CLIMB* st = _parentState;
  Character* c = st->character();
  const float dt = engine::Time::deltaTime();
  const ClimbSettings set = st->Settings();
  if (kind != kKindH) SetAgent(c, false);
  const float face = kind == kKindH ? (set.isLeft ? -1.0f : 1.0f)
                                    : (Sign(st->_climbRoofPoint.x - st->_climbFloorPoint.x) < 0.0f ? -1.0f : 1.0f);
  st->_inputState.lookVector = engine::Vector3(face, 0.0f, 0.0f);
  st->SyncDirection();

  const engine::Vector3 to = st->_climbFloorPoint - c->GetPosition();
  const float dist = glm::length(to);
  const float step = (c->stats() ? c->stats()->walkSpeed : CharacterStats{}.walkSpeed) * dt;
  if (dist > 0.0f) c->Move(to / dist * std::min(dist, step));
  // True when he stands on the side he is to face, so he must back up to the point: facing +1,
  // with x 3 and the floor point at 2, a bar gets the walkback clip.
  const bool offsetMatchesFacing = Sign(c->GetPosition().x - st->_climbFloorPoint.x) == face;
  if (kind == kKindH)
    st->PlayAnimationByName(Anim::WALK, offsetMatchesFacing ? "walkback" : "walk");
  else if (kind == kKindOlioCuore)
    st->PlayAnimationByName(Anim::WALK, offsetMatchesFacing ? "walk" : "walkback");
  else
    st->PlayAnimation(Anim::WALK);

  if (glm::length(st->_climbFloorPoint - c->GetPosition()) < dt + 0.1f) {
    c->transform().SetPosition(st->_climbFloorPoint);
    ClimbableElement* element = st->_climbableElement.Get();
    if (kind == kKindH) {
      st->PlayAnimationByName(Anim::JUMP, set.canSwing ? "climb_jump" : "climb_wall_jump");
      // The bar counts as his ground from the jump on; the box kind waits until its jump clip is
      // over, and the vault does not set it.
      if (CharacterInteractions* in = c->interactions()) in->SetCurrentClimbableElementGround(element);
      if (element) element->FireOnGrounded();
      _state = State::JUMP_BEGIN;
    } else {
      st->PlayAnimationByName(Anim::JUMP, kind == kKindL ? "climb_box_jump" : "jump_box");
      _state = State::JUMP_CLIMB;
    }
    return true;
  }
  _time += dt;
  if (_time > 1.0f) Exit();  // the floor point is out of reach
  return false;
}

void CharacterState_CLIMB::ClimbType::ClimbAndStandUp() {
  CharacterState_CLIMB* st = _parentState;
  Character* c = st->character();
  if (_state == State::JUMP_CLIMB) {
    // Both steps wait on the JUMP slot: first for the jump clip, then for standup. He is moved to
    // the roof only when the jump clip has played out, since his position stays behind while it
    // runs.
    if (Playing(*st, Anim::JUMP)) return;
    SetAgent(c, false);
    c->transform().SetPosition(st->_climbRoofPoint);
    st->PlayAnimationByName(Anim::JUMP, "standup");
    _state = State::STAND_UP;
  } else if (_state == State::STAND_UP) {
    if (Playing(*st, Anim::JUMP)) return;
    SetAgent(c, false);
    c->transform().SetPosition(st->_climbRoofPoint);
    Exit();
  }
}

void CharacterState_CLIMB::ClimbTypeL::Update() {
  CharacterState_CLIMB* st = _parentState;
  Character* c = st ? st->character() : nullptr;
  if (!c) return;
  if (_state == State::MOVE_TO_JUMP_POINT) {
    Approach(kKindL);
    return;
  }
  // The same test ClimbAndStandUp makes below, and that call then moves on to STAND_UP, so the
  // ledge is reported once per climb.
  if (_state == State::JUMP_CLIMB && !Playing(*st, Anim::JUMP)) {
    // Standing on the box now: the ledge is the ground under the fighter.
    ClimbableElement* element = st->_climbableElement.Get();
    if (CharacterInteractions* in = c->interactions()) in->SetCurrentClimbableElementGround(element);
    if (element) element->FireOnGrounded();
  }
  ClimbAndStandUp();
}

void CharacterState_CLIMB::ClimbTypeOlioCuore::Update() {
  CharacterState_CLIMB* st = _parentState;
  if (!st || !st->character()) return;
  if (_state == State::MOVE_TO_JUMP_POINT) {
    Approach(kKindOlioCuore);
    return;
  }
  ClimbAndStandUp();
}

// ---- ClimbTypeH ---------------------------------------------------------------------------------

float CharacterState_CLIMB::ClimbTypeH::MidFrame(const std::string& clip) const {
  // A clip that is not in the table starts from 0, so a new loop clip needs its entry there to
  // swing about its middle.
  auto it = _midFrames.find(clip);
  return it == _midFrames.end() ? 0.0f : it->second;
}

void CharacterState_CLIMB::ClimbTypeH::SyncSwingAnim(bool swingingOrAttacking) {
  _swingingOrAttacking = swingingOrAttacking;
  _frameMul = swingingOrAttacking ? 0.1f : 0.2f;
  // The clip name is built from side, strength and direction, and must match a key of _midFrames.
  // Facing right and swinging hard forward gives climb_loop_RR+, a calm backward swing on the left
  // climb_loop_L-.
  std::string side = _direction >= 0.0f ? "R" : "L";
  if (swingingOrAttacking) side += side;
  _swingCurrentAnim = "climb_loop_" + side + (_swingDir > 0.0f ? "+" : "-");
  if (_parentState) _parentState->PlayAnimationByName(Anim::JUMP, _swingCurrentAnim);
}

void CharacterState_CLIMB::ClimbTypeH::CreateHint() {
  if (!HintManager::toggle || _hint.Get()) return;
  // The swing prompt is optional art: without its template the climb goes on unprompted.
  static bool reported = false;
  static bool missing = false;
  // Shared by all climbers: after one failed load nobody tries again, as Loop comes here every
  // frame on a bar that can swing.
  if (missing) return;
  engine::Object* tpl = engine::Resources::LoadTemplate(kSwingHintTemplate);
  if (!tpl) {
    missing = true;
    if (!reported) engine::Log::Warning(std::string("Climb: no swing prompt template \"") + kSwingHintTemplate + "\"");
    reported = true;
    return;
  }
  _hint = engine::Object::Instantiate(tpl);
  // The prompt shows the keys of the hero's own player and follows him.
  Character* c = _parentState ? _parentState->character() : nullptr;
  HUDSwingHint* swing = _hint ? _hint.Get()->GetComponent<HUDSwingHint>() : nullptr;
  if (c && swing) {
    const CharacterCommander* comm = c->commander();
    const auto* human = comm ? dynamic_cast<const Input_PLAYER*>(comm->input()) : nullptr;
    swing->Initialize(human ? human->playerId() : 0, &c->transform(), c);
  }
}

void CharacterState_CLIMB::ClimbTypeH::End() {
  if (engine::Object* hint = _hint.Get()) engine::Object::Destroy(hint);
  // End runs both when the state ends and when he changes bars; the reset lets CreateHint make a
  // new prompt and a second End find nothing.
  _hint.Reset();
}

void CharacterState_CLIMB::ClimbTypeH::Update() {
  CharacterState_CLIMB* st = _parentState;
  Character* c = st ? st->character() : nullptr;
  if (!c) return;
  const float dt = engine::Time::deltaTime();
  const ClimbSettings set = st->Settings();
  switch (_state) {
    case State::MOVE_TO_JUMP_POINT:
      Approach(kKindH);
      break;
    case State::JUMP_BEGIN:
      if (Playing(*st, Anim::JUMP)) break;
      c->SetDirection(engine::Vector3(1.0f, 0.0f, 0.0f));
      if (set.canSwing) st->PlayAnimationByName(Anim::JUMP, _swingCurrentAnim);
      SyncSwingAnim(false);
      if (CharacterDrawer* d = st->drawer()) d->SetAnimationFrame(Anim::JUMP, MidFrame(_swingCurrentAnim), true);
      _state = State::JUMP_LOOP;
      if (set.isLeft) c->Move(engine::Vector3(-kLeftBarShift, 0.0f, 0.0f));
      break;
    case State::JUMP_LOOP:
      Loop();
      break;
    case State::SWING_JUMP_CLIMB:
      SetAgent(c, false);
      if (Playing(*st, Anim::JUMP)) break;
      _swingForce = 0.0f;
      _swingDir = 1.0f;
      _swingAmp = 1.0f;
      _swingAng = 0.0f;
      _swingAngSmooth = 0.0f;
      if (const IClimbableElement* edge = st->Edge()) {
        const engine::Vector3 pos = c->GetPosition();
        st->_climbFloorPoint = CharacterState_JUMP::GroundedMeshPoint(edge->GetNearestFloorPoint(pos));
        // Climbing up from the new bar ends on its own top, not on the first bar's.
        st->_climbRoofPoint = Utils::GetNavMeshPoint(
            edge->GetNearestRoofPoint(pos) + edge->GetClimbSettings().roofNavMeshRayCastOffset, 10.0f);
      }
      c->transform().SetPosition(st->_climbFloorPoint);
      if (set.canSwing) st->PlayAnimationByName(Anim::JUMP, _swingCurrentAnim);
      SyncSwingAnim(false);
      if (CharacterDrawer* d = st->drawer()) d->SetAnimationFrame(Anim::JUMP, MidFrame(_swingCurrentAnim), true);
      _state = State::JUMP_LOOP;
      break;
    case State::SWING_JUMP_FALL:
      break;
    case State::JUMP_CLIMB:
    case State::STAND_UP:
      ClimbAndStandUp();
      break;
    case State::JUMP_ABORT:
      if (!Playing(*st, Anim::JUMP)) Exit();
      break;
    case State::FALL_RIGHT:
      if (Playing(*st, Anim::JUMP)) break;
      SetAgent(c, false);
      c->Move(engine::Vector3(4.0f, 0.0f, 0.0f));
      st->PlayAnimationByName(Anim::JUMP, "climb_abort");
      _groundPoint = c->GetPosition();
      if (LevelManager::exists())
        _groundPoint = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(_groundPoint);
      _groundPoint = Utils::GetNavMeshPoint(_groundPoint, 0.1f);
      _state = State::FALLING_RIGHT;
      break;
    case State::FALLING_RIGHT: {
      SetAgent(c, false);
      // A steady 15 units a second without acceleration, so a drop of 3 takes 0.2 seconds. The
      // last step may go below the ground and is set back to it.
      c->Move(engine::Vector3(0.0f, -15.0f * dt, 0.0f));
      engine::Vector3 p = c->GetPosition();
      if (p.y < _groundPoint.y) {
        p.y = _groundPoint.y;
        c->transform().SetPosition(p);
        st->PlayAnimationByName(Anim::JUMP, "standup");
        _state = State::JUMP_ABORT;
      }
      break;
    }
  }
}

// The numbered steps depend on their order: a kick changes the amplitude the swing uses and the
// input that letting go reads, and jumping across or climbing returns before the later steps run.
void CharacterState_CLIMB::ClimbTypeH::Loop() {
  CharacterState_CLIMB* st = _parentState;
  Character* c = st->character();
  const float dt = engine::Time::deltaTime();
  const ClimbSettings set = st->Settings();
  InputState& input = st->_inputState;
  CharacterInteractions* in = c->interactions();

  // 1. Kicks at the enemies below the bar.
  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    const std::vector<Character*> near =
        hub->GetCharactersInArea(hub->GetCommandersByFaction(Character::Faction::EVIL), c->GetPosition(), 2.0f, 4);
    const bool press = input.attack0 == Button::DOWN || input.attack1 == Button::DOWN;
    const bool swingInto = glm::length(input.moveVector) > 0.5f && _swingAmp > 3.0f;
    if (!near.empty() && (press || swingInto)) {
      _swingAmp = 3.5f;
      CharacterAttack* kick = c->attacks() ? c->attacks()->GetByName("Kick") : nullptr;
      // Kept as Refs and looked up one by one, since a blow may remove a fighter who is still
      // waiting in the list.
      std::vector<engine::Ref<Character>> targets(near.begin(), near.end());
      for (const engine::Ref<Character>& t : targets)
        if (Character* target = t.Get())
          if (CharacterCommander* comm = target->commander(); comm && kick) comm->ProcessAttacked(kick);
      // One pass counts as one kick, however many it hits. The fourth writes the input that step 8
      // reads this same frame, so he drops only from a bar with canFall set.
      if (++_attacks >= 4) input.moveVector.z = -1.0f;  // enough kicks from this bar: let go
    }
  }

  // 2. The swing.
  if (set.canSwing) {
    // Pushing either way adds 1 a second up to 10; without input the amplitude eases back to 1.5.
    // At a steady 2 the angle moves (0.5 + 2) * 2 = 5 units a second, at 4 it is 12.
    const float a = _swingAmp;
    const float x = std::clamp(input.moveVector.x, -1.0f, 1.0f);
    if (x != 0.0f)
      _swingAmp = std::clamp(a + dt, 1.5f, 10.0f);
    else
      _swingAmp = a + (1.5f - a) * std::clamp(dt, 0.0f, 1.0f);
    _swingAng += (a * 0.25f + 2.0f) * _swingDir * dt * _swingAmp;
    CreateHint();
  }
  // 3. Near the still point the clip follows how hard the fighter swings.
  if (std::floor(_swingAng * _frameMul) == 0.0f) SyncSwingAnim(_swingAmp > 2.4f);
  // 4. Reversal: the backward swing is shorter unless the fighter swings hard.
  if (_swingDir > 0.0f && _swingAng >= _swingAmp) {
    _swingDir = -1.0f;
    SyncSwingAnim(_swingingOrAttacking);
  } else if (_swingDir < 0.0f && _swingAng <= -_swingAmp * (_swingingOrAttacking ? 1.0f : 0.6f)) {
    // At amplitude 2 a calm swing turns at 2 in front and already at -1.2 behind; a hard one at 4
    // goes back to -4.
    _swingDir = 1.0f;
    SyncSwingAnim(_swingingOrAttacking);
  }
  // 5. The hanging clip is stepped by the angle.
  _swingAngSmooth = _swingAng;
  // On a hard swing to the right at angle 3 the frame is 0.42 + 0.1 * 3 + 0.03 = 0.75. The clamp
  // stops swings wider than 4 from moving it further.
  if (CharacterDrawer* d = st->drawer())
    d->SetAnimationFrame(Anim::JUMP,
                         MidFrame(_swingCurrentAnim) + _frameMul * std::clamp(_swingAng, -4.0f, 4.0f) +
                             (_swingAmp > 2.4f ? 0.03f : 0.0f),
                         true);
  // 6. At the forward end of the swing, another bar ahead may be jumped to.
  if (in) {
    if (_swingAng > 2.3f) {
      in->jumpableOffset = engine::Vector3(5.0f, 1.0f, 0.0f);
      in->showHints = true;
      JumpableElement* found = nullptr;
      auto* next = in->HaveISomeJumpableElementAbove(found) ? dynamic_cast<ClimbableElement*>(found) : nullptr;
      // Held, not just pressed, so the button may go down before the bar comes in reach. His own
      // bar is left out, or he would jump to where he already hangs.
      if (next && input.grab == Button::PRESSING && next != st->_climbableElement.Get()) {
        in->showHints = false;
        in->jumpableOffset = engine::Vector3(0.0f);
        st->_climbableElement = next;
        in->SetCurrentClimbableElementGround(next);
        st->PlayAnimationByName(Anim::JUMP, "climb_jump_R_climb");
        _state = State::SWING_JUMP_CLIMB;
        End();
        CreateHint();
        // The local settings are still the old bar's, so the steps below must not run on this
        // frame.
        return;
      }
    } else {
      if (set.canFlip && input.grab == Button::DOWN) _direction = -_direction;
      in->jumpableOffset = engine::Vector3(0.0f);
      in->showHints = false;
    }
  }
  // 7. Climb up.
  if (!st->_climbUp && input.moveVector.z > 0.5f && set.canClimbup) st->_climbUp = true;
  // The wish to climb is kept: a swinging bar waits for the END event of its clip, and the return
  // below rules out letting go meanwhile.
  if (st->_climbUp) {
    CharacterDrawer* d = st->drawer();
    if ((d && d->HasEvent("END")) || !set.canSwing) {
      st->PlayAnimationByName(Anim::JUMP, "climb_end");
      _state = State::JUMP_CLIMB;
      SetAgent(c, false);
      if (set.isLeft) {
        c->Move(engine::Vector3(kLeftBarShift, 0.0f, 0.0f));
        c->SetDirection(engine::Vector3(-1.0f, 0.0f, 0.0f));
      }
    }
    return;
  }
  // 8. Let go.
  if (set.canFall && input.moveVector.z < -0.95f) {
    // Letting go in a hard swing throws him to the right and he falls to the ground there; from a
    // calm hang he only plays the abort clip.
    if (_swingingOrAttacking) {
      c->Move(engine::Vector3(0.2f, 0.0f, 0.0f));
      st->PlayAnimationByName(Anim::JUMP, "climb_jump_R_fall");
      _state = State::FALL_RIGHT;
    } else {
      st->PlayAnimationByName(Anim::JUMP, "climb_abort");
      _state = State::JUMP_ABORT;
    }
  }
}

}  // namespace qor
