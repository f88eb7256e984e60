/*
 * Takes a hero up or down a ladder by stepping a paused clip by hand and shifting the body once
 * per clip cycle. Begin has to run before SetLadder, which uses the hero it identified and picks
 * the end to enter from. From the floor the climb starts at once; from the roof ENTER_UP waits
 * first, then hands over to CLIMB. Update leaves CLIMB through ExitUp at the top, where EXIT_UP
 * waits for the exit clip, or straight through Exit at the foot.
 */
#include "game/states/CharacterState_LADDER.h"

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/items/InteractiveItem.h"
#include "game/items/ItemInterfaces.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;

/// How far above the hero's feet it reaches the top from (first hero, other hero).
constexpr float kReachGorm = 3.105f, kReachOther = 3.45f;
/// The second hero starts the exit clip this much lower.
constexpr float kExitDropOther = 0.575f;
/// Shift to the left off the top (first hero, other hero).
constexpr float kExitLeftGorm = 0.5f, kExitLeftOther = 2.0f;
/// Seconds lying at the top before the first step down.
constexpr float kEnterUpTime = 0.35f;
constexpr int kLastClipFrame = 7;
}  // namespace

void CharacterState_LADDER::Begin() {
  CharacterState::Begin();
  Character* c = character();
  // Without the null check, a missing character would equal a missing first hero and count as him.
  _isGorm = c && LevelManager::Gorm() == c;
}

engine::Vector3 CharacterState_LADDER::Roof() const {
  const auto* ladder = dynamic_cast<const ILadderItem*>(_ladder.Get());
  return ladder ? ladder->GetRoofPosition() : engine::Vector3(0.0f);
}

void CharacterState_LADDER::SetLadder(InteractiveItem* ladder) {
  _ladder = ladder;
  Character* c = character();
  if (!c || !dynamic_cast<const ILadderItem*>(ladder)) {
    Exit();
    return;
  }
  const engine::Vector3 roof = Roof();
  const float y = c->GetPosition().y;
  const engine::Vector3 foot = ladder->interactionPoints.empty() || !ladder->interactionPoints.front()
                                   ? ladder->transform().position()
                                   : ladder->interactionPoints.front()->transform().position();
  // A tie counts as the roof. With the roof at 10, the foot at 0 and the hero at 6, the distances
  // are 4 and 6, so the hero enters from the top.
  _mode = std::fabs(y - roof.y) <= std::fabs(y - foot.y) ? MODE::ROOF : MODE::FLOOR;
  if (_mode == MODE::FLOOR) {
    SwitchToClimb(engine::Vector3(0.0f, OFFSETY * 0.1f, 0.0f));
    // Read after SwitchToClimb, so the lift it applied is kept and only the depth changes.
    engine::Vector3 p = c->GetPosition();
    p.z = roof.z;
    c->transform().SetPosition(p);
  } else {
    engine::Vector3 p = c->GetPosition();
    p.z = roof.z;
    c->transform().SetPosition(p);
    PlayAnimationByName(Anim::IDLE, _isGorm ? "stunned_dead" : "stunned");
    _state = STATE::ENTER_UP;
  }
}

void CharacterState_LADDER::SwitchToClimb(const engine::Vector3& offset) {
  if (CharacterDrawer* d = drawer()) {
    // The climbing clip takes over the IDLE slot, so Exit has to put the idle clip back.
    d->SetAnimationClipName(Anim::IDLE, "ladder_up", false);
    d->PlayAnimation(Anim::IDLE);
    d->PauseAnimation();
  }
  Character* c = character();
  SetAgent(c, false);
  if (c) c->transform().SetLocalPosition(c->transform().localPosition() + offset);
  _state = STATE::CLIMB;
}

void CharacterState_LADDER::ExitUp() {
  if (CharacterDrawer* d = drawer()) d->ResumeAnimation();
  PlayAnimationByName(Anim::IDLE, "ladder_exit");
  _state = STATE::EXIT_UP;
}

void CharacterState_LADDER::Exit() {
  if (CharacterDrawer* d = drawer()) {
    d->ResumeAnimation();
    d->SetAnimationClipName(Anim::IDLE, "idle", false);
  }
  ChangeState<CharacterState_IDLE>();
}

int CharacterState_LADDER::ShowFrame() {
  CharacterDrawer* d = drawer();
  return d ? d->SetAnimationFrame(Anim::IDLE, _frame, true) : 0;
}

void CharacterState_LADDER::Update() {
  const float dt = engine::Time::deltaTime();
  Character* c = character();
  if (!c) return;
  switch (_state) {
    case STATE::ENTER_UP:
      _enterTime += dt;
      if (_enterTime > kEnterUpTime) SwitchToClimb(engine::Vector3(0.0f, -OFFSETY, 0.0f));
      break;
    case STATE::EXIT_UP:
      if (!Playing(*this, Anim::IDLE)) {
        engine::Vector3 p = c->GetPosition();
        p.y = Roof().y;
        p.x -= _isGorm ? kExitLeftGorm : kExitLeftOther;
        c->transform().SetPosition(p);
        Exit();
      }
      break;
    case STATE::CLIMB: {
      const float m = _inputState.moveVector.z;
      // Upward input is ignored while time gathered in ENTER_UP remains; the branch below spends
      // it by stepping down without input.
      if (m > 0.0f && _enterTime <= 0.0f) {
        _frame += dt;
        const int f = ShowFrame();
        // The body stays put between wraps, so the shown frame supplies the height gained within a
        // cycle: frame 4 adds 4 * 0.125 * 2.3 = 1.15, which puts the first hero's reach 4.255
        // above its position.
        const float reach =
            c->GetPosition().y + static_cast<float>(f) * 0.125f * OFFSETY + (_isGorm ? kReachGorm : kReachOther);
        if (reach >= Roof().y) {
          if (!_isGorm) c->Move(engine::Vector3(0.0f, -kExitDropOther, 0.0f));
          ExitUp();
          break;
        }
        // One frame can last several updates; acting only on a change keeps a single wrap from
        // moving the hero repeatedly.
        if (f != lastFrameI) {
          if (f == 0) c->Move(engine::Vector3(0.0f, OFFSETY, 0.0f));  // the clip wrapped: one step up
          lastFrameI = f;
        }
      } else if (m < 0.0f || _enterTime > 0.0f) {
        _enterTime -= dt;
        _frame -= dt;
        const int f = ShowFrame();
        if (f != lastFrameI) {
          lastFrameI = f;
          if (f == kLastClipFrame) {  // wrapped back: one step down
            c->Move(engine::Vector3(0.0f, -OFFSETY, 0.0f));
            // Tested only after a whole step down, so the hero leaves on the first step that ends
            // at or below the foot.
            if (_ladder.Get() && c->GetPosition().y <= _ladder->transform().position().y) {
              Exit();
              break;
            }
          }
        }
      }
      break;
    }
  }
  _stateTime += dt;
}

// Gives back the agent that SwitchToClimb switched off.
void CharacterState_LADDER::End() { SetAgent(character(), true); }

}  // namespace qor
