/*
 * Runs a fighter through a loop of three states, one step per Do: pick a far point at the view's
 * edge, walk toward it, then play the attack named "Charge" until that attack is over. Each step
 * leaves its outcome in _state and _cornerWS, so a change of state takes effect on the next Do.
 * The target type it writes to the fighter's stats is what MOVE_AWAY_ENEMIES_TO_AVOID reads, which
 * makes a partner flee it during the charge.
 */
#include "game/ai/nodes/EnemyFatNodes.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_HITTED.h"

namespace qor {

using BS = InputState::ButtonState;
using engine::Vector3;
using nodes::Me;

namespace {
constexpr float kPi = 3.14159265358979f;

void SetTargetType(Character& c, CharacterStats::TARGET_TYPE t) {
  if (CharacterStats* s = c.stats()) s->targetTypeForOtherAIs = t;
}

/// Forces the named attack; a set without it keeps its own choice (the set logs the missing name
/// once), so no stand-in attack is played under that name.
void Force(Character& c, const std::string& name) {
  CharacterAttackManager* attacks = c.attacks();
  if (!attacks) return;
  if (CharacterAttack* a = attacks->GetNamed(name)) attacks->SetAttack(a);
}
}  // namespace

void EnemyFat_FSM::Do() {
  // Cleared on each call, so the yes given in GotoCorner lasts for that one Do.
  _result = false;
  if (!character() || !LevelManager::exists()) return;
  switch (_state) {
    case STATE::SELECT_CORNER:
      SelectCorner();
      break;
    case STATE::GOTO_CORNER:
      GotoCorner();
      break;
    case STATE::CHARGE:
      Charge();
      break;
  }
}

void EnemyFat_FSM::SelectCorner() {
  LevelManager* level = LevelManager::instance();
  const Character* g = level->gorm.Get();
  const Character* v = level->valix.Get();
  if (!g && !v) return;
  // One hero missing: the other stands for both.
  const Vector3 a = g ? Me(*g) : Me(*v);
  const Vector3 b = v ? Me(*v) : a;
  const Vector3 m = (a + b) * 0.5f;
  _playerMidPointWS = m;
  const CameraManager* cam = CameraManager::Current();
  Vector3 best = m;
  float bestSqr = std::numeric_limits<float>::lowest();
  // Twelve directions, 30 degrees apart; the candidate still farthest from the midpoint after
  // clamping wins. With the midpoint at x = 5 and a view that clamps x to 0..20, the right edge is
  // 15 away and the left one 5, so the fighter goes right.
  for (int deg = 0; deg < 360; deg += 30) {
    const float r = static_cast<float>(deg) * kPi / 180.0f;
    // Far out in x, then clamped to the view: the candidates lie on the screen's edges.
    Vector3 cand = m + Vector3{160.0f * std::cos(r), 0.0f, 8.0f * std::sin(r)};
    if (cam) cand = cam->ClampInCamera2(cand, 0.0f);
    const float sqr = engine::Vec::SqrMagnitude(cand - m);
    if (sqr > bestSqr) {
      best = cand;
      bestSqr = sqr;
    }
  }
  _cornerWS = Utils::GetNavMeshPoint(best, 10.0f);
  _state = STATE::GOTO_CORNER;
}

void EnemyFat_FSM::GotoCorner() {
  Character* c = character();
  SetTargetType(*c, CharacterStats::TARGET_TYPE::TO_ATTACK);
  const Vector3 me = Me(*c);
  const Vector3 target = Utils::GetNavMeshPoint(_cornerWS, me, 10.0f);
  bool found = false;
  const Vector3 waypoint = Utils::GetFirstPathNode(me, target, found);
  // No way to the corner: the next Do picks a new one from where the heroes are by then.
  if (!found) {
    _state = STATE::SELECT_CORNER;
    return;
  }
  // Measured to the path's next node, not to the corner itself. This branch returns before the
  // slap checks, so "Slap" cannot replace the attack picked for the charge.
  if (engine::Vec::Distance(me, waypoint) < moveMaxDist) {
    _result = true;
    Force(*c, "Charge");
    if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_ATTACK0>();
    engine::Log::Infof("AI: {} charges", c->name());
    _state = STATE::CHARGE;
    return;
  }
  input().moveVector = nodes::Normalise(waypoint - me);
  input().lookVector = input().moveVector;
  LevelManager* level = LevelManager::instance();
  // These must follow the walk input, because a slap overwrites its direction. When both heroes
  // qualify, the second check has the last word.
  SlapCheck(level->gorm.Get());
  SlapCheck(level->valix.Get());
}

void EnemyFat_FSM::SlapCheck(Character* hero) {
  Character* c = character();
  if (!hero || hero == c) return;
  bool slap = engine::Vec::Distance(Me(*hero), Me(*c)) < 2.0f;
  // Beyond the 2 unit reach a hero is still slapped while the fighter is in the HITTED state
  // caused by that hero's attack.
  if (!slap) {
    const CharacterStateMachine* sm = c->stateMachine();
    const auto* hit = sm ? dynamic_cast<const CharacterState_HITTED*>(sm->currentState()) : nullptr;
    const CharacterAttack* by = hit ? hit->attack() : nullptr;
    slap = by && by->character() == hero;
  }
  if (!slap) return;
  const Vector3 u = nodes::Normalise(Me(*hero) - Me(*c));
  input().moveVector = u;
  input().lookVector = u;
  Force(*c, "Slap");
  input().attack0 = BS::DOWN;
}

void EnemyFat_FSM::Charge() {
  Character* c = character();
  SetTargetType(*c, CharacterStats::TARGET_TYPE::TO_AVOID);
  // Leaving ATTACK0 in any way ends the charge, an interruption included. TO_AVOID stays set until
  // GotoCorner runs again.
  if (!nodes::IsAttacking0(*c)) _state = STATE::SELECT_CORNER;
}

void RegisterEnemyFatNodes(engine::TypeRegistry& reg) { reg.Class<EnemyFat_FSM>("EnemyFat_FSM").Base<ZFC::YesNo>(); }

}  // namespace qor
