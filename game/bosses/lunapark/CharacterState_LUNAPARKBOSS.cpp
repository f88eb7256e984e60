/*
 * Runs the Luna Park boss as a set of character states, from his wait and his story through the
 * fight to the dwarf's flight. Idle is the hub: blows, calls for henchmen and charges come back to
 * it, while a rocket hit takes him through hit, stunned and stand-up, which ends in a call or a
 * charge. The base Begin fetches the running fight; phase, charge timer and call timer live there,
 * so they outlast any single state. When a health test finds nothing left he goes to the dwarf's
 * jump, then to the run that closes with the fight's Exit.
 */
#include "game/bosses/lunapark/CharacterState_LUNAPARKBOSS.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/items/PickableItem.h"
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Vector3 = engine::Vector3;

// Draws a random entry with the array size as upper bound, so it relies on the integer Range
// leaving that bound out: for four phrases the index must be 0 to 3. An empty array has no valid
// index.
template <std::size_t N>
const char* Pick(const std::array<const char*, N>& phrases) {
  return phrases[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

}  // namespace

// ---- the base ------------------------------------------------------------------------------------

Minigame_LVL_LUNAPARKBOSS* CharacterState_LUNAPARKBOSS::fight() const { return _bossMinigame.Get(); }

// The fight is read from the static instance once per state. A state that overrides Begin must
// call this one before it uses fight(), which otherwise may give null.
void CharacterState_LUNAPARKBOSS::Begin() {
  CharacterState::Begin();
  _bossMinigame = Minigame_LVL_LUNAPARKBOSS::instance.Get();
}

// Returns true only if the damager is the fight's own rocket and its damage was applied; for
// anything else nothing changes. It asks for the hit state but does not look at the remaining
// health, so a caller that cares about a killing hit runs ZeroHealthTest afterwards.
bool CharacterState_LUNAPARKBOSS::RocketRule(IDamagerItem* damager) {
  const Minigame_LVL_LUNAPARKBOSS* f = fight();
  const PickableItem* rocket = f ? f->pickableRocket.Get() : nullptr;
  // Identity is tested by address, with the rocket cast to the damager's type first, so that both
  // pointers name the same base part of the object.
  if (!damager || !rocket || damager != static_cast<const IDamagerItem*>(rocket)) return false;
  Character* boss = character();
  CharacterStats* stats = boss ? boss->stats() : nullptr;
  if (!stats) return false;
  const float before = stats->health;
  stats->ApplyDamage(damager->GetDamageValue());
  engine::Log::Infof("LUNAPARKBOSS: the rocket hits, health {} -> {}", before, stats->health);
  ChangeState<CharacterState_HITTED_LUNAPARKBOSS>();
  QorGFXS::CreateHitFX(rocket->transform().position());
  return true;
}

void CharacterState_LUNAPARKBOSS::ProcessHit(IDamagerItem* damager, const Vector3&, DamagerHitType) {
  RocketRule(damager);
}

// Makes any blow count as 1 by lowering the damage of the attack's current area while the base
// handles the hit. An area with 12 damage reads 1 during the call and 12 again after it. Without
// an attack or a current area the hit is dropped whole.
void CharacterState_LUNAPARKBOSS::DamageOneRule(CharacterAttack* attack) {
  CharacterAttack::AttackArea* area = attack ? attack->GetCurrentArea() : nullptr;
  if (!area) return;
  const float kept = area->damage;
  area->damage = 1.0f;
  CharacterState::ProcessAttacked(attack);
  ZeroHealthTest();
  // The area belongs to the attacker's attack, not to this state, so the old value must be put
  // back on every path; an early return added above would leave the attack at 1 for its later
  // targets.
  area->damage = kept;
}

// Health of exactly 0 counts as beaten. The return value tells whether the jump was asked for; a
// boss without stats is treated as not beaten.
bool CharacterState_LUNAPARKBOSS::ZeroHealthTest() {
  const Character* boss = character();
  const CharacterStats* stats = boss ? boss->stats() : nullptr;
  if (!stats || stats->health > 0.0f) return false;
  ChangeState<CharacterState_DWARF_JUMP_LUNAPARKBOSS>();
  return true;
}

// Gives null when the boss or the dialog manager is absent, so callers that keep the balloon must
// test it.
CharDialog* CharacterState_LUNAPARKBOSS::Say(const std::string& id, float seconds) {
  Character* boss = character();
  DialogManager* dm = DialogManager::instance();
  return boss && dm ? dm->ShowBaloonID(id, boss, seconds, false) : nullptr;
}

// ---- waiting -------------------------------------------------------------------------------------

void CharacterState_DISABLE_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  // Polls the static instance rather than fight(), which was filled at Begin: a fight that is set
  // up or starts running later is still noticed here.
  if (const Minigame_LVL_LUNAPARKBOSS* f = Minigame_LVL_LUNAPARKBOSS::instance.Get(); f && f->running())
    ChangeState<CharacterState_TALK_LUNAPARKBOSS>();
}

// ---- talk ----------------------------------------------------------------------------------------

std::string CharacterState_TALK_LUNAPARKBOSS::GetBossSentence(int step) { return "CS_LUNAPARK11_E_" + std::to_string(step); }

// Prepares the story clock: the first sentence is due after 0.5 s, and its length is drawn here
// because Update uses the duration before it draws the next one.
void CharacterState_TALK_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  if (AudioManager* a = AudioManager::instance()) {
    // The music starts with Speed at 0, and its handle goes into the shared static because End
    // raises the parameter through it.
    AudioManager::_currentMusicInstance = a->PlayEvent(kMusic, Vector3(0.0f), 1.0f, {AudioParam("Speed", 0.0f)});
    AudioManager::_currentMusicName = kMusic;
  }
  _inputState.lookVector = Vector3(-1.0f, 0.0f, 0.0f);
  SyncDirection();
  _nextDialogueDuration = engine::Random::Range(4.0f, 6.0f);
  _nextDialogueTimer = 0.5f;
  engine::Log::Info("LUNAPARKBOSS: the story begins");
}

// Shows the sentences one by one against a running clock. The due time grows by each new gap
// instead of restarting from the present frame, so a late frame does not push the later sentences
// back.
void CharacterState_TALK_LUNAPARKBOSS::Update() {
  _talkTime += engine::Time::deltaTime();
  if (_dialogueStep >= dialogueCount) {
    // Set before the state change so that End finds it and leaves the last balloon up, with no
    // closing line. This branch is reached the frame after the last sentence appeared, as the step
    // count is tested before the timer.
    skipLastDialogue = true;
    ChangeState<CharacterState_IDLE_LUNAPARKBOSS>();
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::SAD_STORY);
    engine::Log::Info("LUNAPARKBOSS: the story is told to its end");
  } else if (_talkTime > _nextDialogueTimer) {
    // A balloon's length and the gap after it come from two separate draws, so they can overlap:
    // with 6.0 s and then 4.0 s drawn, the balloon would last 5.5 s but the next is due after 4.0
    // s. The old one is therefore hidden first.
    if (CharDialog* last = lastBaloon.Get(); last && last->enabled())
      if (DialogManager* dm = DialogManager::instance()) dm->HideBaloon(last);
    lastBaloon = Say(GetBossSentence(_dialogueStep), _nextDialogueDuration - 0.5f);
    ++_dialogueStep;
    _nextDialogueDuration = engine::Random::Range(4.0f, 6.0f);
    _nextDialogueTimer += _nextDialogueDuration;
  }
  CharacterState::Update();
}

// Serves both ways out of the story. If it was cut short, the open balloon makes room for the
// closing line; the music's Speed is raised in either case, provided the handle is still valid.
void CharacterState_TALK_LUNAPARKBOSS::End() {
  CharacterState::End();
  if (!skipLastDialogue) {
    if (CharDialog* last = lastBaloon.Get(); last && last->enabled())
      if (DialogManager* dm = DialogManager::instance()) dm->HideBaloon(last);
    Say(kClosingLine, 4.0f);
    engine::Log::Info("LUNAPARKBOSS: the story is cut short");
  }
  if (AudioManager::_currentMusicInstance.IsValid()) AudioManager::_currentMusicInstance.SetParameter("Speed", 50.0f);
}

void CharacterState_TALK_LUNAPARKBOSS::ProcessAttacked(CharacterAttack* attack) {
  DamageOneRule(attack);
  const Character* boss = character();
  // Any blow he survives ends the story. If it took his last health, DamageOneRule has already
  // asked for the dwarf's jump, and this test keeps idle from being asked for on top of it.
  if (boss && boss->stats() && boss->stats()->health > 0.0f) ChangeState<CharacterState_IDLE_LUNAPARKBOSS>();
}

// A rocket ends the story through the hit state, not through idle; other damagers leave it
// running, since RocketRule returns false for them.
void CharacterState_TALK_LUNAPARKBOSS::ProcessHit(IDamagerItem* damager, const Vector3&, DamagerHitType) {
  if (RocketRule(damager)) ZeroHealthTest();
}

// ---- idle ----------------------------------------------------------------------------------------

void CharacterState_IDLE_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  _tauntTime = 0.0f;
  PlayAnimation(Anim::IDLE);
}

// Decides whether to strike and turns his look toward the target. A hero inside one of the current
// attack's areas is preferred, Gorm being tested before Valix in each area; failing that, any
// opposite character counted within 2.0 is enough to return true.
bool CharacterState_IDLE_LUNAPARKBOSS::WantsToAttack() {
  Character* boss = character();
  if (!boss || !LevelManager::exists()) return false;
  LevelManager* hub = LevelManager::instance();
  const std::size_t near = hub->GetOppositeCharacters(*boss, 2.0f, CharacterStats::BOSS).size();
  // A stunned hero is not picked as an area target, though he may still be part of the count
  // within 2.0 above.
  auto open = [](const Character* hero) {
    return hero && !dynamic_cast<CharacterState_STUNNED_PLAYER*>(hero->currentState());
  };
  const Character* target = nullptr;
  CharacterAttackManager* attacks = boss->attacks();
  if (CharacterAttack* attack = attacks ? attacks->GetCurrentAttack() : nullptr) {
    for (CharacterAttack::AttackArea& area : attack->targetAreas) {
      area.UpdateWorldPosition(*boss, true);
      if (Character* g = hub->gorm.Get(); g && area.Contains(*g) && open(g)) target = g;
      else if (Character* v = hub->valix.Get(); v && area.Contains(*v) && open(v)) target = v;
      if (target) break;
    }
  }
  if (!target && near == 0) return false;
  // He turns to the one he strikes (or the nearest hero, for anyone else within reach).
  if (!target) target = hub->gorm.Get();
  if (target) {
    const float dx = target->GetPosition().x - boss->GetPosition().x;
    // Only the side matters, so the look becomes plain 1 or -1 in x. When both stand at nearly the
    // same x there is no side to choose and the former look stays.
    if (std::fabs(dx) > 1e-3f) _inputState.lookVector = Vector3(dx > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  }
  return true;
}

// Taunts, then looks for a reason to leave. The attack, charge and call checks run one after
// another with no early return, so the code after a ChangeState still runs on this object in the
// same frame.
void CharacterState_IDLE_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  Character* boss = character();
  if (!boss) return;
  _tauntTime += engine::Time::deltaTime();
  // The limit of 2, 3 or 4 s is drawn afresh each frame, so the taunt usually comes soon after 2 s
  // and at the latest just past 4 s.
  if (_tauntTime > static_cast<float>(engine::Random::Range(2, 5))) {
    PlayAnimationByName(Anim::CUSTOM, "taunt");
    // Starting from -3 puts at least 5 s between two taunts: 3 s to get back to zero and 2 s to
    // pass the lowest limit.
    _tauntTime = -3.0f;
    if (AudioManager* a = AudioManager::instance())
      a->PlayEvent("event:/ENEMIES/BOSS/Lunapark_BOSS/Laught", boss->GetPosition(), 1.0f);
  }
  // Brings the idle clip back once the taunt is over, without cutting into a taunt that still
  // plays.
  if (!Playing(*this, Anim::CUSTOM) && !Playing(*this, Anim::IDLE)) PlayAnimation(Anim::IDLE);
  // The decision goes through the input state, so an attack button already down there leads to the
  // same blow.
  if (WantsToAttack()) _inputState.attack1 = InputState::ButtonState::DOWN;
  if (_inputState.attack1 == InputState::ButtonState::DOWN) ChangeState<CharacterState_ATTACK_LUNAPARKBOSS>();
  ListenSwitchToCharge();
  ListenSwitchToCall();
}

// Counts toward the next charge and asks for it when the phase's limit is passed. The time is
// added only in idle frames, so blows and calls do not bring the charge nearer.
bool CharacterState_IDLE_LUNAPARKBOSS::ListenSwitchToCharge() {
  Minigame_LVL_LUNAPARKBOSS* f = fight();
  if (!f) return false;
  using RS = LVL_LUNAPARK_MiniRocketRail::STATE;
  if (const LVL_LUNAPARK_MiniRocketRail* rail = f->rocketRail.Get()) {
    const RS s = rail->state();
    // While the rocket is launching, moving or flying, the return comes before the timer is
    // raised: the count is held, not reset, and goes on where it stopped.
    if (s == RS::LAUNCHING || s == RS::MOVING || s == RS::FLYING) return false;
  }
  f->chargeTime += engine::Time::deltaTime();
  bool charge = false;
  switch (f->state) {
    case Minigame_LVL_LUNAPARKBOSS::STATE::PHASE_A: charge = f->chargeTime > 1.0f; break;
    case Minigame_LVL_LUNAPARKBOSS::STATE::PHASE_B:
      // Redrawn each frame like the taunt limit, so the charge may come from just past 10 s and is
      // certain once the timer is over 19 s. The phase below works the same with 4 to 9.
      charge = f->chargeTime > static_cast<float>(engine::Random::Range(10, 20));
      break;
    case Minigame_LVL_LUNAPARKBOSS::STATE::PHASE_C:
      charge = f->chargeTime > static_cast<float>(engine::Random::Range(4, 10));
      break;
    case Minigame_LVL_LUNAPARKBOSS::STATE::INTRO: break;
  }
  if (!charge) return false;
  ChangeState<CharacterState_CHARGE_LUNAPARKBOSS>();
  // The timer lives in the fight, so it has to be cleared here; otherwise the next idle would
  // start another charge at once.
  f->chargeTime = 0.0f;
  return true;
}

// The same scheme as the charge, with its own timer and longer waits that shrink from phase to
// phase. It does not look at the rocket, so this timer runs on while the charge timer is held.
bool CharacterState_IDLE_LUNAPARKBOSS::ListenSwitchToCall() {
  Minigame_LVL_LUNAPARKBOSS* f = fight();
  if (!f) return false;
  f->callTime += engine::Time::deltaTime();
  bool call = false;
  switch (f->state) {
    case Minigame_LVL_LUNAPARKBOSS::STATE::PHASE_A:
      call = f->callTime > static_cast<float>(engine::Random::Range(50, 120));
      break;
    case Minigame_LVL_LUNAPARKBOSS::STATE::PHASE_B:
      call = f->callTime > static_cast<float>(engine::Random::Range(30, 50));
      break;
    case Minigame_LVL_LUNAPARKBOSS::STATE::PHASE_C:
      call = f->callTime > static_cast<float>(engine::Random::Range(20, 30));
      break;
    case Minigame_LVL_LUNAPARKBOSS::STATE::INTRO: break;
  }
  if (!call) return false;
  ChangeState<CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>();
  f->callTime = 0.0f;
  return true;
}

void CharacterState_IDLE_LUNAPARKBOSS::ProcessAttacked(CharacterAttack* attack) { DamageOneRule(attack); }

// The health test runs only after a true rocket hit, so other thrown things cost him nothing here.
void CharacterState_IDLE_LUNAPARKBOSS::ProcessHit(IDamagerItem* damager, const Vector3&, DamagerHitType) {
  if (RocketRule(damager)) ZeroHealthTest();
}

// ---- attack --------------------------------------------------------------------------------------

void CharacterState_ATTACK_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  engine::Log::Info("ATTACK");
  SyncDirection();
  Character* boss = character();
  CharacterAttackManager* attacks = boss ? boss->attacks() : nullptr;
  _currentAttack = attacks ? attacks->GetCurrentAttack() : nullptr;
  if (CharacterAttack* a = _currentAttack.Get()) a->Begin(false);
}

// Steps the attack taken at Begin until it reports its end. With no attack available he falls back
// to idle on the first update instead of staying here.
void CharacterState_ATTACK_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  CharacterAttack* a = _currentAttack.Get();
  if (a) a->Exec();
  if (!a || a->IsEnded()) ChangeState<CharacterState_IDLE_LUNAPARKBOSS>();
}

void CharacterState_ATTACK_LUNAPARKBOSS::ProcessAttacked(CharacterAttack* attack) { DamageOneRule(attack); }

void CharacterState_ATTACK_LUNAPARKBOSS::ProcessHit(IDamagerItem* damager, const Vector3&, DamagerHitType) {
  if (RocketRule(damager)) ZeroHealthTest();
}

// ---- reinforcements ------------------------------------------------------------------------------

void CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  PlayAnimationByName(Anim::CUSTOM, "call");
  Say(Pick(CallPhrases), 2.5f);
  engine::Log::Info("LUNAPARKBOSS: he calls his henchmen");
}

void CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  // The henchmen appear when the call clip is over, not when it starts. The state change follows
  // straight after, which keeps the spawn to one per call.
  if (Playing(*this, Anim::CUSTOM)) return;
  if (Minigame_LVL_LUNAPARKBOSS* f = fight()) f->SpawnEnemies();
  ChangeState<CharacterState_IDLE_LUNAPARKBOSS>();
}

// ---- hit by the rocket ---------------------------------------------------------------------------

void CharacterState_HITTED_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  PlayAnimation(Anim::HITTED);
}

// Waits for the hit clip and then puts him on the floor; the length of this state is that of the
// clip alone.
void CharacterState_HITTED_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  if (!Playing(*this, Anim::HITTED)) ChangeState<CharacterState_STUNNED_LUNAPARKBOSS>();
}

// ---- stunned -------------------------------------------------------------------------------------

void CharacterState_STUNNED_LUNAPARKBOSS::Begin() {
  SetAutoChangeToHitted(false);
  CharacterState_LUNAPARKBOSS::Begin();
  Say(Pick(CallPhrases), 2.5f);
  engine::Log::Info("LUNAPARKBOSS: down on the floor");
  // Henchmen come at once here, without the call state; the fight's call timer is left as it is,
  // so a regular call may follow soon.
  if (Minigame_LVL_LUNAPARKBOSS* f = fight()) f->SpawnEnemies();
}

// Holds him on the floor for 5 s counted from the start of the state. Blows change the clip but
// not the clock, so hitting him does not keep him down longer.
void CharacterState_STUNNED_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  Character* boss = character();
  if (!boss) return;
  if (!Playing(*this, Anim::DEAD)) {
    // The flag limits the shift to the first time the lying clip starts. This branch is entered
    // again after each hit clip, and without the flag he would slide 3.1 further every time: from
    // x 10 to 13.1, then 16.2.
    if (!_alreadyAddedAnimOffset) {
      _alreadyAddedAnimOffset = true;
      boss->transform().SetPosition(boss->transform().position() + Vector3(3.1f, 0.0f, 0.0f));
    }
    PlayAnimationByName(Anim::DEAD, "idleDown");
  }
  _stunnedTime += engine::Time::deltaTime();
  if (_stunnedTime > 5.0f) ChangeState<CharacterState_STANDUP_LUNAPARKBOSS>();
}

// Picks the reaction to a hit on the floor: the hit clip while health remains, after which Update
// returns to the lying one, or the dwarf's jump when it is used up. Missing stats count as used up
// here, unlike in ZeroHealthTest.
void CharacterState_STUNNED_LUNAPARKBOSS::FloorTest() {
  const Character* boss = character();
  if (boss && boss->stats() && boss->stats()->health > 0.0f)
    PlayAnimationByName(Anim::DEAD, "hitDown");
  else
    ChangeState<CharacterState_DWARF_JUMP_LUNAPARKBOSS>();
}

void CharacterState_STUNNED_LUNAPARKBOSS::ProcessAttacked(CharacterAttack* attack) {
  CharacterState::ProcessAttacked(attack);
  FloorTest();
}

void CharacterState_STUNNED_LUNAPARKBOSS::ProcessHit(IDamagerItem* damager, const Vector3&, DamagerHitType) {
  RocketRule(damager);
  FloorTest();
}

// ---- stand-up ------------------------------------------------------------------------------------

void CharacterState_STANDUP_LUNAPARKBOSS::Begin() {
  SetAutoChangeToHitted(false);
  CharacterState_LUNAPARKBOSS::Begin();
  PlayAnimationByName(Anim::DEAD, "standUpAttack");
}

// Rising is itself an attack: the blow falls on the frame where the clip raises its HIT event, and
// what he does next is chosen once the clip has ended.
void CharacterState_STANDUP_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  Character* boss = character();
  if (!boss) return;
  if (CharacterDrawer* d = drawer(); d && d->HasEvent("HIT"))
    if (CharacterAttackManager* m = boss->attacks())
      if (CharacterAttack* a = m->GetCurrentAttack()) a->PerformAttack(true);
  if (Playing(*this, Anim::DEAD)) return;
  Minigame_LVL_LUNAPARKBOSS* f = fight();
  // Values 50 to 99 of 0 to 99 give the call, the rest the charge, so the odds are even. The timer
  // of the chosen move is cleared as idle would do it, so that the same move does not come again
  // right after.
  if (engine::Random::Range(0, 100) > 49) {
    ChangeState<CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>();
    if (f) f->callTime = 0.0f;
  } else {
    ChangeState<CharacterState_CHARGE_LUNAPARKBOSS>();
    if (f) f->chargeTime = 0.0f;
  }
}

void CharacterState_STANDUP_LUNAPARKBOSS::ProcessAttacked(CharacterAttack* attack) {
  CharacterState::ProcessAttacked(attack);
  if (const CharacterAttack::AttackArea* area = attack ? attack->GetCurrentArea() : nullptr)
    if (Character* boss = character(); boss && boss->stats()) boss->stats()->ApplyDamage(area->damage);
  ZeroHealthTest();
}

void CharacterState_STANDUP_LUNAPARKBOSS::ProcessHit(IDamagerItem* damager, const Vector3&, DamagerHitType) {
  RocketRule(damager);
  if (damager)
    if (Character* boss = character(); boss && boss->stats()) boss->stats()->ApplyDamage(damager->GetDamageValue());
  ZeroHealthTest();
}

// ---- charge --------------------------------------------------------------------------------------

void CharacterState_CHARGE_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  PlayAnimationByName(Anim::ATTACK0, "charge_intro");
  Say(Pick(ChargePhrases), 1.75f);
  const Minigame_LVL_LUNAPARKBOSS* f = fight();
  const engine::Object* mn = f ? f->bossEndPositionMin.Get() : nullptr;
  const engine::Object* mx = f ? f->bossEndPositionMax.Get() : nullptr;
  // The fallback target is his own place. With no minimum marker the forward run then finds itself
  // at its end on its first frame and goes on to the pause.
  if (Character* boss = character()) chargeTarget = boss->GetPosition();
  if (mn) {
    chargeTarget = mn->transform().position();
    const float z0 = mn->transform().position().z;
    const float z1 = mx ? mx->transform().position().z : z0;
    // The lane is random between the depths of the two markers, which may stand in either order: 4
    // and 1 give a range of 1 to 4. With only the minimum marker its own depth is used.
    chargeTarget.z = engine::Random::Range(std::min(z0, z1), std::max(z0, z1));
  }
  engine::Log::Info("LUNAPARKBOSS: the charge");
}

void CharacterState_CHARGE_LUNAPARKBOSS::Footstep() {
  Character* boss = character();
  if (!boss) return;
  const Vector3 at = boss->GetPosition();
  if (AudioManager* a = AudioManager::instance()) a->PlayEvent(kFootstep, at, 1.0f);
  if (CameraManager* cam = CameraManager::Current()) {
    cam->Shake(0.1f, 0.1f, true);
    cam->ResetChildCameraPosition();
  }
  if (const Minigame_LVL_LUNAPARKBOSS* f = fight())
    if (engine::ParticleSystem* dust = f->footstepsParticle.Get()) {
      dust->transform().SetPosition(at);
      dust->Emit(engine::Random::Range(15, 45));
    }
  if (AudioManager* a = AudioManager::instance()) a->PlayEvent(kWalk, at, 1.0f);
}

// Clip events open and close the stretch in which he may move, with a footstep at both. If MOVE
// and STOP fall in one frame, STOP is handled last and he stands still.
void CharacterState_CHARGE_LUNAPARKBOSS::StepEvents() {
  CharacterDrawer* d = drawer();
  if (!d) return;
  if (d->HasEvent("MOVE")) {
    _moving = true;
    Footstep();
  }
  if (d->HasEvent("STOP")) {
    _moving = false;
    Footstep();
  }
}

// Takes the length of the step from the drawn foot: as the foot goes back in x, the body is to go
// forward by as much. A foot going from 1.2 to 0.9 gives 0.3; from 0.9 to 1.2 it gives 0, but the
// new place is remembered. The result is capped at 3.0 a frame.
float CharacterState_CHARGE_LUNAPARKBOSS::StepWidth() {
  CharacterDrawer* d = drawer();
  if (!d) return 0.0f;
  Vector3 world(0.0f);
  const auto fp = d->GetHandPosition(2, world);
  if (!fp) {
    // Art without a foot point: the legs push at his run speed.
    const Character* boss = character();
    return _moving && boss && boss->stats() ? boss->stats()->runSpeed * engine::Time::deltaTime() : 0.0f;
  }
  const Vector3 foot(fp->point.x / CameraManager::PIXELS_PER_METERS, fp->point.y / CameraManager::PIXELS_PER_METERS,
                     0.0f);
  // A foot that has hardly moved is not recorded, so very slow motion adds up until it passes the
  // limit instead of being lost.
  if (glm::length(foot - _lastFootPosition) < 1e-5f) return 0.0f;
  // A zero vector means that no foot has been seen yet. The first sample is only stored, since the
  // difference from zero would be a false step.
  if (glm::length(_lastFootPosition) < 1e-12f) {
    _lastFootPosition = foot;
    return 0.0f;
  }
  const float decrease = _lastFootPosition.x - foot.x;
  _lastFootPosition = foot;
  return decrease > 0.0f ? std::min(decrease, 3.0f) : 0.0f;
}

// Steps toward the target in x and z by at most the given width, keeping his own height. A width
// of 0 or less does nothing, so the result of StepWidth can be passed on untested.
void CharacterState_CHARGE_LUNAPARKBOSS::MoveToward(const Vector3& target, float width) {
  Character* boss = character();
  if (!boss || width <= 0.0f) return;
  const Vector3 p = boss->transform().position();
  boss->transform().SetPosition(engine::Tweens::TowardsAtMost(p, Vector3(target.x, p.y, target.z), width));
}

// Strikes whoever is found around a point 2.0 ahead of him, using the first area of his current
// attack. It keeps no record of those already struck.
void CharacterState_CHARGE_LUNAPARKBOSS::ContactProbe() {
  Character* boss = character();
  if (!boss || !LevelManager::exists()) return;
  CharacterAttackManager* m = boss->attacks();
  CharacterAttack* attack = m ? m->GetCurrentAttack() : nullptr;
  if (!attack || attack->targetAreas.empty()) return;
  LevelManager* hub = LevelManager::instance();
  const Vector3 ahead = boss->GetPosition() + boss->direction() * 2.0f;
  const std::vector<Character*> struck = hub->GetCharactersInArea(hub->GetAllCharacters(boss), ahead, 0.5f, INT_MAX);
  // Handles are taken before the first strike and read again one by one, so a character that goes
  // away during the loop gives null and is skipped.
  std::vector<engine::Ref<Character>> refs(struck.begin(), struck.end());
  for (const auto& r : refs)
    if (Character* c = r.Get(); c && c != boss) attack->PerformAttack(attack->targetAreas.front(), *c);
}

// Plays the charge in order: intro, run to the far side, pause, run home, turn. The contact probe
// at the bottom runs in all of them except while the intro clip plays, where the early return
// skips it.
void CharacterState_CHARGE_LUNAPARKBOSS::LateUpdate() {
  Character* boss = character();
  const Minigame_LVL_LUNAPARKBOSS* f = fight();
  if (!boss) return;
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case STATE::CHARGE:
      if (Playing(*this, Anim::ATTACK0)) return;
      PlayAnimationByName(Anim::WALK, "charge");
      // One fixed lunge of up to 2.0 opens the run, before the foot-driven steps take over.
      MoveToward(chargeTarget, 2.0f);
      Footstep();
      _state = STATE::MOVEFWD;
      break;
    case STATE::MOVEFWD: {
      StepEvents();
      // Measured each frame even when he may not move, so that the stored foot stays current;
      // otherwise the first step after a MOVE event would include the foot's whole swing since the
      // last one.
      const float w = StepWidth();
      if (_moving) MoveToward(chargeTarget, w);
      const engine::Object* mn = f ? f->bossEndPositionMin.Get() : nullptr;
      const float endX = mn ? mn->transform().position().x : chargeTarget.x;
      // Only x decides the arrival, with a small slack for rounding; he need not have reached the
      // drawn depth.
      if (boss->GetPosition().x <= endX + 1e-4f) {
        _timer = 0.0f;
        // Forgets the foot before the way back, so that the last pose of this run is not compared
        // with the first pose of the next.
        _lastFootPosition = Vector3(0.0f);
        PlayAnimation(Anim::IDLE);
        _state = STATE::PAUSE;
      }
      break;
    }
    case STATE::PAUSE:
      _timer += dt;
      if (_timer > 1.0f) {
        _inputState.lookVector = Vector3(1.0f, 0.0f, 0.0f);
        boss->SetDirection(_inputState.lookVector);
        PlayAnimationByName(Anim::WALK, "charge");
        _state = STATE::MOVEBCK;
      }
      break;
    case STATE::MOVEBCK: {
      StepEvents();
      const float w = StepWidth();
      const engine::Object* start = f ? f->bossStartPosition.Get() : nullptr;
      const Vector3 home = start ? start->transform().position() : boss->GetPosition();
      if (_moving) MoveToward(home, w);
      const CharacterDrawer* d = drawer();
      // Being home is not enough: he also waits for the clip's END event, so the turn starts from
      // a finished stride. Without a start marker, home is his own place and END alone decides.
      if (boss->GetPosition().x >= home.x - 1e-4f && d && const_cast<CharacterDrawer*>(d)->HasEvent("END")) {
        PlayAnimationByName(Anim::WALK, "turn_intro");
        _state = STATE::TURN_INTRO;
      }
      break;
    }
    case STATE::TURN_INTRO:
    case STATE::TURN_OUTRO:
      if (!Playing(*this, Anim::WALK)) {
        _inputState.lookVector = Vector3(-1.0f, 0.0f, 0.0f);
        boss->SetDirection(_inputState.lookVector);
        ChangeState<CharacterState_IDLE_LUNAPARKBOSS>();
      }
      break;
  }
  ContactProbe();
}

// ---- the defeat ----------------------------------------------------------------------------------

void CharacterState_DWARF_JUMP_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  PlayAnimationByName(Anim::DEAD, "jumpDwarf");
  AudioManager::StopMusic();
  engine::Log::Info("LUNAPARKBOSS: beaten, the dwarf jumps out");
}

// The handover waits for the jump clip. Then the dwarf's own object is shown, the boss is left as
// a pair of legs, and his collider and agent are switched off before the run state starts moving
// him by hand.
void CharacterState_DWARF_JUMP_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  if (Playing(*this, Anim::DEAD)) return;
  Character* boss = character();
  if (const Minigame_LVL_LUNAPARKBOSS* f = fight())
    if (engine::SpriteAnimator* dwarf = f->dwarf.Get()) dwarf->gameObject()->SetActive(true);
  PlayAnimationByName(Anim::DEAD, "onlyLegs");
  if (boss) {
    if (auto* col = boss->gameObject()->GetComponent<engine::Collider>()) col->SetEnabled(false);
    if (engine::NavMeshAgent* agent = boss->agent()) agent->SetEnabled(false);
  }
  ChangeState<CharacterState_DWARF_RUN_LUNAPARKBOSS>();
}

void CharacterState_DWARF_RUN_LUNAPARKBOSS::Begin() {
  CharacterState_LUNAPARKBOSS::Begin();
  Minigame_LVL_LUNAPARKBOSS* f = fight();
  if (f) f->KnockOutHenchmen();
  if (f) {
    if (engine::SpriteAnimator* dwarf = f->dwarf.Get()) dwarf->transform().SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
    f->HideHUD();
  }
}

// Plays the closing scene from a table of times, one step a frame at most. The index is tested
// against the table's size before the table is read, so the last entry ends the scene without a
// read past it.
void CharacterState_DWARF_RUN_LUNAPARKBOSS::Update() {
  CharacterState::Update();
  Character* boss = character();
  if (!boss) return;
  const float dt = engine::Time::deltaTime();
  if (static_cast<std::size_t>(iLastCutsceneIndex) < LastCutsceneTimers.size() &&
      _stateTime > LastCutsceneTimers[static_cast<std::size_t>(iLastCutsceneIndex)]) {
    DialogManager* dm = DialogManager::instance();
    switch (iLastCutsceneIndex) {
      case 0: {
        LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr;
        Character* g = hub ? hub->gorm.Get() : nullptr;
        Character* v = hub ? hub->valix.Get() : nullptr;
        const Vector3 b = boss->GetPosition();
        Character* nearer = g;
        // The nearer hero speaks; at equal distance, or without Valix, it is Gorm. With neither
        // present the line is left out but the scene goes on.
        if (v && (!g || glm::length(v->GetPosition() - b) < glm::length(g->GetPosition() - b))) nearer = v;
        if (dm && nearer) dm->ShowBaloonID("CS_LUNAPARK12_T_01", nearer, 3.75f, false);
        break;
      }
      case 1: Say("CS_LUNAPARK12_E_02", 3.75f); break;
      case 2: Say("CS_LUNAPARK12_E_03", 3.5f); break;
      case 3:
        if (CharacterDrawer* d = drawer())
          if (Game* game = Game::instance()) game->AddToBeatEmUp(d->transform());
        break;
      default: break;
    }
    ++iLastCutsceneIndex;
  }
  // The run begins once step 3 is done and has no end here, so it continues after Exit has been
  // called. At 6 units a second, a frame of 0.02 s moves him 0.12 to the left, and the cry comes
  // after about 9 units.
  if (iLastCutsceneIndex > 3) {
    screamCounter += dt;
    boss->transform().SetPosition(boss->transform().position() + Vector3(-6.0f * dt, 0.0f, 0.0f));
    // Started only if not yet playing, as restarting it each frame would hold the clip on its
    // first picture.
    if (const Minigame_LVL_LUNAPARKBOSS* f = fight())
      if (engine::SpriteAnimator* dwarf = f->dwarf.Get(); dwarf && !dwarf->IsPlaying("runDwarf")) dwarf->Play("runDwarf");
    if (!screamDone && screamCounter > 1.5f) {
      screamDone = true;
      Say("CS_LUNAPARK12_E_04", 3.75f);
    }
  }
  // The index reaches 5 through the empty default step, so the fifth time in the table sets when
  // the fight closes. The flag and the extra increment keep Exit to a single call.
  if (iLastCutsceneIndex == 5 && !_exitCalled) {
    _exitCalled = true;
    ++iLastCutsceneIndex;
    if (Minigame_LVL_LUNAPARKBOSS* f = fight()) f->Exit();
  }
}

// ---- ignore-hit ----------------------------------------------------------------------------------

void CharacterState_IGNOREHITTED_LUNAPARKBOSS::Update() { ChangeState<CharacterState_IDLE_LUNAPARKBOSS>(); }

// Ties each concrete state to its class name as text. A new state needs its own line here, with
// the string spelled like the class; the shared base is not registered.
void RegisterLunaParkBossStates() {
  using M = CharacterStateMachine;
  M::RegisterState<CharacterState_DISABLE_LUNAPARKBOSS>("CharacterState_DISABLE_LUNAPARKBOSS");
  M::RegisterState<CharacterState_TALK_LUNAPARKBOSS>("CharacterState_TALK_LUNAPARKBOSS");
  M::RegisterState<CharacterState_IDLE_LUNAPARKBOSS>("CharacterState_IDLE_LUNAPARKBOSS");
  M::RegisterState<CharacterState_ATTACK_LUNAPARKBOSS>("CharacterState_ATTACK_LUNAPARKBOSS");
  M::RegisterState<CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>("CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS");
  M::RegisterState<CharacterState_HITTED_LUNAPARKBOSS>("CharacterState_HITTED_LUNAPARKBOSS");
  M::RegisterState<CharacterState_STUNNED_LUNAPARKBOSS>("CharacterState_STUNNED_LUNAPARKBOSS");
  M::RegisterState<CharacterState_STANDUP_LUNAPARKBOSS>("CharacterState_STANDUP_LUNAPARKBOSS");
  M::RegisterState<CharacterState_CHARGE_LUNAPARKBOSS>("CharacterState_CHARGE_LUNAPARKBOSS");
  M::RegisterState<CharacterState_DWARF_JUMP_LUNAPARKBOSS>("CharacterState_DWARF_JUMP_LUNAPARKBOSS");
  M::RegisterState<CharacterState_DWARF_RUN_LUNAPARKBOSS>("CharacterState_DWARF_RUN_LUNAPARKBOSS");
  M::RegisterState<CharacterState_IGNOREHITTED_LUNAPARKBOSS>("CharacterState_IGNOREHITTED_LUNAPARKBOSS");
}

}  // namespace qor
