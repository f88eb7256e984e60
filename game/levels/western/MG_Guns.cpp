/*
 * Runs the bottle shooting from aiming to victory or failure. Enter raises a flag, and the next
 * Update takes over the heroes' input, arms the sights and starts the clock; from then on it
 * follows the bullets, plays any computer hero and checks the time limit. Two timers hold the
 * phase: _aimTime is negative while no round runs, and _doneTime is negative until no bottle is
 * left standing. Whatever StartAimMode takes from the heroes has to be given back through
 * LeaveHeroes, on winning, failing or destruction.
 */
#include "game/levels/western/MG_Guns.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/bosses/train/TrainBossShooting.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/Director.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/services/Localization.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
using LVL_TRAINBOSS::CrossSight;
using Button = InputState::ButtonState;

/// A computer hero fires once his mark wobbles this close to his bottle.
constexpr float kOnTarget = 0.3f;
/// A computer hero's pause between a shot and showing his sight again (the shot's clip lasts 1 s).
constexpr float kComputerReload = 1.2f;

// Judged by the commander in charge now, so a hero who changes hands is treated accordingly from
// the next call. A missing hero or commander counts as human.
bool IsComputer(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }

void SetBottle(engine::Object* target, bool standing) {
  if (auto* s = target ? target->GetComponent<engine::BaseSprite>() : nullptr)
    s->SetSprite(standing ? "bottle" : "bottle_broken");
}
}  // namespace

void MG_Guns::Start() {
  if (LevelManager* lm = LevelManager::instance()) {
    _gorm = lm->gorm.Get();
    _valix = lm->valix.Get();
  }
  // Runs parallel to targets by index, so targets must not grow after this without it.
  _broken.assign(targets.size(), false);
  for (CrossSight* s : {gormCrossSight.Get(), valixCrossSight.Get()})
    if (s) s->OnShoot.Subscribe(this, &MG_Guns::OnShot);
}

void MG_Guns::Enter() {
  LMinigame::Enter();
  engine::Log::Info(name() + ": the standoff begins");
  // Only raises the flag; Update does the work, so a scene that sets DebugStartAimMode itself goes
  // through the same path.
  if (aimOnEnter) DebugStartAimMode = true;
}

void MG_Guns::Update() {
  if (DebugStartAimMode) {
    StartAimMode();
    DebugStartAimMode = false;
    // The clock starts only if this is the minigame in progress; otherwise the input is taken over
    // but no round runs.
    if (current.Get() == this) {
      _aimTime = 0.0f;
      // With no bottle to shoot, the round starts out as already won and goes straight to the hold
      // time.
      _doneTime = Standing() > 0 ? -1.0f : 0.0f;
      ArmSights();
    }
  }
  if (_aimTime < 0.0f) return;
  // Returns before the timers move, so a pause costs no aiming time.
  if (Game::exists() && Game::instance()->isPaused()) return;
  const float dt = engine::Time::deltaTime();
  _aimTime += dt;
  if (_doneTime >= 0.0f) {
    _doneTime += dt;
    // A holdTime of zero or less leaves the won round standing until something else calls Exit.
    if (holdTime > 0.0f && _doneTime >= holdTime) Exit();
    return;
  }
  CheckShots();
  // CheckShots may just have broken the last bottle; without this second test the time limit could
  // still fail the round in the update that won it.
  if (_doneTime >= 0.0f) return;
  DriveComputerHero(_gorm.Get(), gormCrossSight.Get(), _cpuWait[0]);
  DriveComputerHero(_valix.Get(), valixCrossSight.Get(), _cpuWait[1]);
  if (timeLimit > 0.0f && _aimTime >= timeLimit) Fail();
}

void MG_Guns::StartAimMode() {
  engine::Log::Info(name() + ": aiming mode");
  if (HUDArrowDirection* hand = HUDArrowDirection::Instance()) hand->Hide();
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->DropAllItems(1.0f);
  if (Director::exists()) Director::instance()->ToggleRules(false);
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) {
      // The handlers are bound to this object, so each take here needs its matching release in
      // LeaveHeroes.
      sm->TakeAttackInputControl(this, &MG_Guns::ProcessAttackInput);
      sm->TakeMoveInputControl(this, &MG_Guns::ProcessMoveInput);
    }
  ++_starts;
}

void MG_Guns::ArmSights() {
  if (targets.empty()) return;
  // Each sight is told its hero before Aim gives it a bottle.
  if (CrossSight* s = gormCrossSight.Get()) s->character = _gorm.Get();
  if (CrossSight* s = valixCrossSight.Get()) s->character = _valix.Get();
  Aim(gormCrossSight.Get(), true);
  Aim(valixCrossSight.Get(), false);
  // Different first waits keep two computer heroes from raising their sights at the same moment.
  _cpuWait = {0.5f, 0.8f};
  ShowText(textAim);
  engine::Log::Info(name() + ": " + std::to_string(Standing()) + " bottles on the fence");
}

// Gorm takes the bottles from the left end of the fence, Valix from the right.
void MG_Guns::Aim(CrossSight* sight, bool fromTheLeft) {
  if (!sight) return;
  // Signed, so that n - 1 - k can mirror the index: with five bottles the left side tries 0, 1, 2
  // and the right side 4, 3, 2. If nothing is standing the sight keeps its old target.
  const int n = static_cast<int>(targets.size());
  for (int k = 0; k < n; ++k) {
    const int i = fromTheLeft ? k : n - 1 - k;
    if (!_broken[static_cast<std::size_t>(i)] && targets[static_cast<std::size_t>(i)].Get()) {
      sight->target = targets[static_cast<std::size_t>(i)].Get();
      return;
    }
  }
}

void MG_Guns::ProcessAttackInput(Character* character, InputState& input) {
  // Swallowed in every case; while there are bottles to shoot, a human's press works his sight.
  if (_aimTime < 0.0f || _doneTime >= 0.0f || IsComputer(character)) return;
  if (CrossSight* s = SightOf(character)) s->ProcessInput(input);
}

void MG_Guns::ProcessMoveInput(Character* character, InputState& input) {
  // Computer heroes are left out here and in the attack handler because DriveComputerHero works
  // their sights directly.
  if (_aimTime < 0.0f || _doneTime >= 0.0f || IsComputer(character)) return;
  if (CrossSight* s = SightOf(character)) s->Steer(input.moveVector);
}

void MG_Guns::DriveComputerHero(Character* hero, CrossSight* sight, float& wait) {
  if (!hero || !sight || !IsComputer(hero)) return;
  // The wait is passed by reference, so it carries over between updates in the hero's own slot of
  // _cpuWait.
  wait -= engine::Time::deltaTime();
  if (wait > 0.0f) return;
  InputState press;
  press.attack0 = Button::DOWN;
  // One press shows the sight and a later one fires. The wait stays run out after the first press,
  // so the shot comes as soon as the wobble brings the mark within kOnTarget.
  if (!sight->isOn()) {
    sight->ProcessInput(press);
  } else if (glm::length(CrossSight::Offset(sight->_time)) <= kOnTarget) {
    sight->ProcessInput(press);
    wait = kComputerReload;
  }
}

void MG_Guns::OnShot(Bullet* bullet) {
  // Keeping the muzzle position gives the first check a start for its path, so a bottle passed in
  // the very first step is not missed.
  if (bullet) _shots.push_back({bullet, bullet->GetPosition()});
}

// A shot hits a bottle where it passes the fence's depth: the bottle whose shape (`hitRadius` either
// side, `hitHeight` up and down) holds that point. A shot aimed at one bottle that flies past its
// neighbours on the way does not touch them.
void MG_Guns::CheckShots() {
  for (Shot& shot : _shots) {
    Bullet* b = shot.bullet.Get();
    if (!b || b->exploded) continue;
    const engine::Vector3 from = shot.last, to = b->GetPosition();
    // Moved on before any bottle is tested, so the next update's path begins exactly where this
    // one ends.
    shot.last = to;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      engine::Object* t = targets[i].Get();
      if (!t || _broken[i]) continue;
      const engine::Vector3 p = t->transform().position();
      // A positive product means both ends lie on the same side of the bottle's depth, so the shot
      // did not pass it. The second test guards the division below against a path with no depth.
      if ((from.z - p.z) * (to.z - p.z) > 0.0f || std::abs(to.z - from.z) < 1e-6f) continue;
      // Finds the point at the bottle's depth: going from z = 0 to z = 4 past a bottle at z = 3
      // takes 0.75 of the step, so an x running from 0 to 2 is 1.5 there.
      const engine::Vector3 at = from + (to - from) * ((p.z - from.z) / (to.z - from.z));
      if (std::abs(at.x - p.x) > hitRadius || std::abs(at.y - p.y) > hitHeight) continue;
      b->Explode();
      Break(t);
      // A bullet is spent on one bottle, so the rest are not tested against it.
      break;
    }
    if (_doneTime >= 0.0f) break;
  }
  // Removal waits until the loop over the shots is done, since erasing inside it would invalidate
  // the reference in use.
  std::erase_if(_shots, [](const Shot& s) { return !s.bullet.Get() || s.bullet.Get()->exploded; });
}

void MG_Guns::Break(engine::Object* target) {
  // Marked first, because both the count and the search for a new target below read _broken.
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i].Get() == target) _broken[i] = true;
  SetBottle(target, false);
  if (AudioManager* audio = AudioManager::instance(); audio && !soundHit.empty())
    audio->PlayEvent(soundHit, target->transform().position(), 1.0f);
  const int left = Standing();
  engine::Log::Info(name() + ": " + target->name + " is hit, " + std::to_string(left) + " left");
  if (left > 0) {
    // A sight whose bottle is gone moves on to the next one.
    for (auto [sight, fromTheLeft] : {std::pair{gormCrossSight.Get(), true}, std::pair{valixCrossSight.Get(), false}})
      if (sight && sight->target.Get() == target) Aim(sight, fromTheLeft);
    return;
  }
  engine::Log::Info(name() + ": every bottle is down");
  for (CrossSight* s : {gormCrossSight.Get(), valixCrossSight.Get()})
    if (s) s->Hide();
  ShowText(textWon);
  // Ends shooting and starts the hold time that Update counts before calling Exit.
  _doneTime = 0.0f;
}

void MG_Guns::Fail() {
  engine::Log::Info(name() + ": out of time, " + std::to_string(Standing()) + " bottles left");
  for (CrossSight* s : {gormCrossSight.Get(), valixCrossSight.Get()})
    if (s) s->Hide();
  if (AudioManager* audio = AudioManager::instance(); audio && !soundLost.empty())
    audio->PlayEvent(soundLost, transform().position(), 1.0f);
  ShowText(textLost);
  // The deputy sets the bottles up again for the next try.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    _broken[i] = false;
    SetBottle(targets[i].Get(), true);
  }
  // Bullets still in flight are forgotten, so a late one cannot break a bottle that was just set
  // up again.
  _shots.clear();
  // Stops Update from running the round any further; only a new aim mode sets the clock going
  // again.
  _aimTime = -1.0f;
  ReleaseButtons();
  Leave();
  // Comes after the input is released and the minigame left, so the level moves on with the heroes
  // already free.
  if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnFailed);
}

int MG_Guns::Standing() const {
  int n = 0;
  // A target whose object is gone is not counted. The size test lets this be asked before Start
  // has sized _broken; such bottles count as standing.
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i].Get() && !(i < _broken.size() && _broken[i])) ++n;
  return n;
}

bool MG_Guns::IsStanding(const engine::Object* target) const {
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (target && targets[i].Get() == target) return !(i < _broken.size() && _broken[i]);
  // A null or unlisted object is not standing.
  return false;
}

CrossSight* MG_Guns::SightOf(const Character* character) const {
  if (!character) return nullptr;
  if (character == _gorm.Get()) return gormCrossSight.Get();
  if (character == _valix.Get()) return valixCrossSight.Get();
  return nullptr;
}

void MG_Guns::ShowText(const std::string& id) {
  engine::TextMesh* t = text.Get();
  // An empty id leaves the current text and its visibility as they are.
  if (!t || id.empty()) return;
  t->SetText(Localization::GetSentence(id));
  t->gameObject()->SetActive(true);
}

void MG_Guns::ReleaseButtons() {
  // Turns back on the rules that StartAimMode switched off. LeaveHeroes is kept apart so that
  // destruction can release the heroes without touching the director.
  if (Director::exists()) Director::instance()->ToggleRules(true);
  LeaveHeroes();
}

void MG_Guns::LeaveHeroes() {
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) {
      sm->LeaveInputControl(this, &MG_Guns::ProcessAttackInput);
      sm->LeaveInputControl(this, &MG_Guns::ProcessMoveInput);
    }
}

void MG_Guns::Exit() {
  // Both timers return to their idle values, so Update does nothing until aim mode is started
  // again.
  _aimTime = -1.0f;
  _doneTime = -1.0f;
  engine::Log::Info(name() + ": guns down");
  for (CrossSight* s : {gormCrossSight.Get(), valixCrossSight.Get()})
    if (s && s->isOn()) s->Hide();
  if (engine::TextMesh* t = text.Get()) t->gameObject()->SetActive(false);
  ReleaseButtons();
  LMinigame::Exit();
}

void MG_Guns::OnDestroy() {
  // The heroes outlive the node: their buttons and movement must not call into it any more.
  LeaveHeroes();
  LMinigame::OnDestroy();
}

void MG_Guns::Register(engine::TypeRegistry& reg) {
  // The timers, broken flags and shots are left out, so a scene sets up the round but cannot load
  // one half played.
  reg.Class<MG_Guns>("MG_Guns")
      .Base<LMinigame>()
      .Field("DebugStartAimMode", &MG_Guns::DebugStartAimMode)
      .Field("aimOnEnter", &MG_Guns::aimOnEnter)
      .Field("holdTime", &MG_Guns::holdTime)
      .Field("timeLimit", &MG_Guns::timeLimit)
      .Field("hitRadius", &MG_Guns::hitRadius)
      .Field("hitHeight", &MG_Guns::hitHeight)
      .Field("gormCrossSight", &MG_Guns::gormCrossSight)
      .Field("valixCrossSight", &MG_Guns::valixCrossSight)
      .Field("targets", &MG_Guns::targets)
      .Field("text", &MG_Guns::text)
      .Field("textAim", &MG_Guns::textAim)
      .Field("textWon", &MG_Guns::textWon)
      .Field("textLost", &MG_Guns::textLost)
      .Field("soundHit", &MG_Guns::soundHit)
      .Field("soundLost", &MG_Guns::soundLost);
}

}  // namespace qor
