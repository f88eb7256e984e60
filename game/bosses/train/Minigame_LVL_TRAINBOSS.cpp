/*
 * Runs the train boss fight as two linked state machines, one for the phase (dynamite, gatling,
 * end) and one for what the boss is doing. Update moves the phase first and the boss second, so a
 * phase change found there reaches him in the same frame. A blast that catches the boss opens the
 * gatling phase, and a shot that hits the gatling brings the dynamite back. The two kinds of hit
 * are told apart by the clip name set for the HITTED animation, which therefore has to be changed
 * together with the static hitAnimationName. The fight ends once his health falls to a floor
 * picked by difficulty, and a coroutine then plays the ending.
 */
#include "game/bosses/train/Minigame_LVL_TRAINBOSS.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI_FC.h"
#include "game/bosses/train/TrainBossDynamite.h"
#include "game/bosses/train/TrainBossShooting.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/Director.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/Utils.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "game/services/Achievements.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_EMPTY.h"
#include "game/cutscenes/LVL_WESTERN_TRAIN_CutsceneScript.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDHpBar.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;
using LVL_TRAINBOSS::CrossSight;
using LVL_TRAINBOSS::Pile;
using LVL_TRAINBOSS::TNT;

// A missing hero or one without a commander gives false, since the cast of a null pointer is null.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }

// True while a hit or stun state is running; the callers use it to hold back walking and further
// bullet hits.
bool Reeling(const Character* c) {
  const CharacterState* s = c ? c->currentState() : nullptr;
  return dynamic_cast<const CharacterState_STUNNED*>(s) || dynamic_cast<const CharacterState_HITTED*>(s);
}

// Distance on the floor plane; height is ignored, so a target slightly above or below still counts
// as reached.
float Flat(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(engine::Vector3(a.x - b.x, 0.0f, a.z - b.z)); }

// A null object gives the world origin, so callers need no check of their own.
engine::Vector3 Pos(const engine::Object* o) { return o ? o->transform().position() : engine::Vector3(0.0f); }

void LookRight(Character* c, bool right) {
  if (CharacterInteractions* in = c ? c->interactions() : nullptr)
    in->ForceLookDirection(engine::Vector3(right ? 1.0f : -1.0f, 0.0f, 0.0f));
}
}  // namespace

// ---- the boss's hit ------------------------------------------------------------------------------

void CharacterState_HITTED_TRAINBOSS::Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType) {
  // The clip name is read at the moment of the hit, so whoever causes the hit must set
  // hitAnimationName beforehand. The incoming hit type is dropped and STANDARD is passed on,
  // whatever struck him.
  defaultHitAnimationName = hitAnimationName;
  CharacterState_HITTED_ENEMY::Initialize(damager, pushVector, DamagerHitType::STANDARD);
}

void CharacterState_HITTED_TRAINBOSS::SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* area) {
  CharacterState_HITTED_ENEMY::SelectAnimation(attack, area);
}

void RegisterTrainBossStates() {
  CharacterStateMachine::RegisterState<CharacterState_HITTED_TRAINBOSS>("CharacterState_HITTED_TRAINBOSS");
}

// ---- set-up --------------------------------------------------------------------------------------

float Minigame_LVL_TRAINBOSS::HealthFloor(int difficulty) {
  // Health at which the boss counts as beaten: a higher floor means less damage is needed. Levels
  // outside 0 to 2 give 0, so his whole health has to go.
  switch (difficulty) {
    case 0: return 1000.0f;
    case 1: return 960.0f;
    case 2: return 920.0f;
    default: return 0.0f;
  }
}

// Share of the health above the floor, so the bar is empty exactly when the fight is won. With a
// floor of 920 and a maximum of 1080, health 1000 gives 80 / 160 = 0.5. A maximum at or below the
// floor gives 0 and avoids dividing by zero.
float Minigame_LVL_TRAINBOSS::BarValue() const {
  const CharacterStats* s = boss ? boss->stats() : nullptr;
  if (!s || s->maxHealth <= hp_offset) return 0.0f;
  return std::clamp((s->health - hp_offset) / (s->maxHealth - hp_offset), 0.0f, 1.0f);
}

// Sets up the fight in a fixed order: heroes and floor first, then input, sights, piles and AI,
// then the boss, and the running flag last. Exit gives back the input control and the director's
// rules taken here.
void Minigame_LVL_TRAINBOSS::Enter() {
  instance = this;
  if (LevelManager* hub = LevelManager::instance()) {
    _gorm = hub->gorm.Get();
    _valix = hub->valix.Get();
  }
  // Without options the level counts as 2, which makes the floor 920.
  hp_offset = HealthFloor(Options::exists() ? Options::instance().difficultyLevel.valueInt : 2);
  if (Director::exists()) Director::instance()->ToggleRules(false);
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) {
      // Attack and throw presses now go to this minigame; Exit must release both with the same
      // pair of handlers.
      sm->TakeAttackInputControl(this, &Minigame_LVL_TRAINBOSS::ProcessAttackInput);
      sm->TakeThrowInputControl(this, &Minigame_LVL_TRAINBOSS::ProcessThrowInput);
    }
  for (auto [sight, hero] : {std::pair{gormCrossSight.Get(), _gorm.Get()}, std::pair{valixCrossSight.Get(), _valix.Get()}})
    if (sight) {
      // Each sight is tied to its own hero, while both share one target. They start hidden, and
      // each shot they fire is counted by hPlayerShoot.
      sight->character = hero;
      sight->target = gatlingCrossSightTarget;
      sight->Hide();
      sight->OnShoot.Subscribe(this, &Minigame_LVL_TRAINBOSS::hPlayerShoot);
    }
  for (const auto& p : piles)
    if (Pile* pile = p.Get()) pile->OnDestroyEvent.Subscribe(this, &Minigame_LVL_TRAINBOSS::RemovePile);
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->lookAlwaysRightMode = true;
  LMinigame::Enter();
  SyncAIs();
  // Dropping the old subscription first keeps a second Enter from stacking two handlers.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe([this](PlayerManager::MODE) { SyncAIs(); },
                                                                      engine::LifeToken(this));
  if (Character* b = boss.Get()) {
    // He waits off the roof until his fight: nothing on the way (the roof's sweeps, the bandits'
    // brawl) reaches him before.
    if (!b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
    // With commander and agent off, nothing else steers him: MoveBossTo writes his position
    // directly, and an active agent could pull against it.
    if (CharacterCommander* comm = b->commander()) comm->SetEnabled(false);
    if (engine::NavMeshAgent* a = b->agent()) a->SetEnabled(false);
  }
  CharacterState_HITTED_TRAINBOSS::hitAnimationName = "hit";
  // The phase set below is TNT, so the first UpdateBoss turns this into MOVE_TO_TNT after at most
  // one step towards the gatling.
  _bossState = BOSS_STATE::MOVE_TO_GATLING;
  engine::Log::Infof("Minigame_LVL_TRAINBOSS: the fight begins, the boss's floor is {}", hp_offset);
  SwitchToTNTState();
  if (LVL_TRAINBOSS::Gatling* g = gatling.Get()) g->OnHit.Subscribe(this, &Minigame_LVL_TRAINBOSS::hGatlingHitted);
  ShowHpBar(true);
  // Update returns early until this is set, so no frame sees a half-prepared fight.
  _running = true;
}

void Minigame_LVL_TRAINBOSS::ShowHpBar(bool on) {
  // The bar's parent is switched, not the bar itself, so whatever else sits under that parent
  // appears and vanishes with it.
  if (HUDHpBar* bar = bossHpBar.Get())
    if (engine::Transform* p = bar->transform().parent()) p->gameObject()->SetActive(on);
}

void Minigame_LVL_TRAINBOSS::Exit() {
  if (Director::exists()) Director::instance()->ToggleRules(true);
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) {
      sm->LeaveInputControl(this, &Minigame_LVL_TRAINBOSS::ProcessAttackInput);
      sm->LeaveInputControl(this, &Minigame_LVL_TRAINBOSS::ProcessThrowInput);
    }
  _playersChanged.Remove();
  LMinigame::Exit();
}

// Slow motion in the audio is ended here too, in case the object goes away during bullet time. The
// shared instance is cleared only if it still points to this object, so another fight that has
// taken its place keeps it.
void Minigame_LVL_TRAINBOSS::OnDestroy() {
  if (LVL_TRAIN_Audio* a = LVL_TRAIN_Audio::instance.Get()) a->DisableSlowMotion();
  _playersChanged.Remove();
  if (instance.Get() == this) instance.Reset();
  LMinigame::OnDestroy();
}

// The charts are not refreshed here: the OnChanged subscription made in Enter does that through
// SyncAIs.
void Minigame_LVL_TRAINBOSS::hPlayersChanged(std::string_view newMode) { LMinigame::hPlayersChanged(newMode); }

// Puts the fight chart on each hero the computer is steering at this moment. It runs on Enter and
// again on every change of player mode, since such a change can hand a hero over to the computer.
void Minigame_LVL_TRAINBOSS::SyncAIs() {
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (IsCpu(c)) {
      c->commander()->PlugAI<AI_FC>(kFightChart);
      engine::Log::Infof("Minigame_LVL_TRAINBOSS: {} on {}", c->name(), kFightChart);
    }
}

// ---- the heroes' input ---------------------------------------------------------------------------

void Minigame_LVL_TRAINBOSS::ProcessAttackInput(Character* character, InputState& input) {
  // Outside the gatling phase attack presses are swallowed here. Inside it, they go to the sight
  // of the hero who pressed, and any other character is ignored.
  if (_minigameState != MINIGAME_STATE::GATLING) return;
  CrossSight* sight = character == _gorm.Get() ? gormCrossSight.Get() : character == _valix.Get() ? valixCrossSight.Get() : nullptr;
  if (sight) sight->ProcessInput(input);
}

void Minigame_LVL_TRAINBOSS::ProcessThrowInput(Character* character, InputState& input) {
  if (_minigameState == MINIGAME_STATE::TNT && (input.attack0 != Button::OFF || input.attack1 != Button::OFF))
    ThrowTNT(character);
}

// Sends the held item off through the THROW state. Dynamite gets a landing point near the boss
// first, while another kind of item is thrown without one.
void Minigame_LVL_TRAINBOSS::ThrowTNT(Character* character) {
  CharacterInteractions* in = character ? character->interactions() : nullptr;
  IPickableItem* item = in ? in->GetFirstItemInHands() : nullptr;
  if (!item) return;
  if (auto* tnt = dynamic_cast<TNT*>(item)) {
    // A stick that is not yet throwable stays in his hands and the press has no effect.
    if (!tnt->IsThrowable()) return;
    // The scatter is whole units, with the upper bound left out: -2 to 1 in depth and -10 to 9
    // along the train, the latter subtracted. With the boss at x 20, z 0, b 1 and d 4 aim at x 16,
    // z 1.
    const int b = engine::Random::Range(-2, 2);
    const int d = engine::Random::Range(-10, 10);
    const engine::Vector3 bp = Pos(boss ? boss->gameObject() : nullptr);
    const engine::Vector3 point =
        bp + engine::Vector3(0.0f, 0.0f, static_cast<float>(b)) + engine::Vector3(-static_cast<float>(d), 0.0f, 0.0f);
    tnt->targetPosition = Utils::GetNavMeshPoint(point, bp, 10.0f);
    engine::Log::Infof("Minigame_LVL_TRAINBOSS: {} throws the dynamite back", character->name());
  }
  if (CharacterStateMachine* sm = character->stateMachine()) sm->ChangeState<CharacterState_THROW>();
}

void Minigame_LVL_TRAINBOSS::RemovePile(Pile* pile) {
  // Empty references are swept out along with the pile, so the list that InCover and the computer
  // hero read holds standing piles only.
  std::erase_if(piles, [pile](const engine::Ref<Pile>& r) { return !r || r.Get() == pile; });
  engine::Log::Infof("Minigame_LVL_TRAINBOSS: a pile is gone, {} left", piles.size());
}

// Counts only while the boss is manning the gun; shots that land at other times change neither the
// phase nor nbHits.
void Minigame_LVL_TRAINBOSS::hGatlingHitted(Bullet* bullet) {
  if (_bossState != BOSS_STATE::USING_GATLING) return;
  ++nbHits;
  Character* b = boss.Get();
  // Both names must change before ProcessHit. The clip must differ from "hit", or UpdateMinigame
  // would take this reaction for a blast and jump straight back to the gatling phase.
  if (CharacterDrawer* d = b ? b->drawer() : nullptr) d->SetAnimationClipName(Anim::HITTED, "gatling_hit", true);
  CharacterState_HITTED_TRAINBOSS::hitAnimationName = "gatling_hit";
  engine::Log::Info("Minigame_LVL_TRAINBOSS: a shot hits the gatling");
  if (CharacterCommander* comm = b ? b->commander() : nullptr)
    comm->ProcessHit(bullet, engine::Vector3(1.0f, 0.0f, 0.0f), DamagerHitType::STANDARD);
  SwitchToTNTState();
}

void Minigame_LVL_TRAINBOSS::hPlayerShoot(Bullet*) { ++nbShots; }

// ---- phases --------------------------------------------------------------------------------------

void Minigame_LVL_TRAINBOSS::SwitchToTNTState() {
  // Only the phase is set; UpdateBoss sees it on its next run and sends the boss to his throwing
  // spot. Open sights are hidden, which also lets bullet time run out.
  _minigameState = MINIGAME_STATE::TNT;
  for (CrossSight* s : {gormCrossSight.Get(), valixCrossSight.Get()})
    if (s && s->isOn()) s->Hide();
  engine::Log::Info("Minigame_LVL_TRAINBOSS: the dynamite phase");
}

void Minigame_LVL_TRAINBOSS::SwitchToGatlingState() {
  _minigameState = MINIGAME_STATE::GATLING;
  if (CharacterDrawer* d = boss ? boss->drawer() : nullptr) d->SetAnimationClipName(Anim::IDLE, "gatling_shoot", true);
  engine::Log::Info("Minigame_LVL_TRAINBOSS: the gatling phase");
}

// Moves both machines to END together. The boss state matters most: the health check in UpdateBoss
// looks at it, so the ending cannot be started a second time.
void Minigame_LVL_TRAINBOSS::SwitchToEndState() {
  _minigameState = MINIGAME_STATE::END;
  _bossState = BOSS_STATE::END;
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->set_gameOverAllowed(false);
}

// ---- each frame ----------------------------------------------------------------------------------

void Minigame_LVL_TRAINBOSS::Update() {
  if (!_running) return;
  UpdateMinigame();
  UpdateBoss();
}

// Looks for the event that ends the current phase and runs the heroes' side of the fight in both
// playable phases.
void Minigame_LVL_TRAINBOSS::UpdateMinigame() {
  switch (_minigameState) {
    case MINIGAME_STATE::TNT: {
      UpdateGatlingCharacters();
      Character* b = boss.Get();
      CharacterDrawer* d = b ? b->drawer() : nullptr;
      // The state alone is not enough, because a shot at the gatling also puts him in a hit state.
      // Only the clip "hit", set again when he starts throwing, stands for a blast.
      if (b && dynamic_cast<CharacterState_HITTED*>(b->currentState()) && d &&
          d->GetAnimationClipName(Anim::HITTED, "") == "hit") {
        engine::Log::Info("Minigame_LVL_TRAINBOSS: a blast catches the boss");
        SwitchToGatlingState();
      }
      break;
    }
    case MINIGAME_STATE::GATLING:
      UpdateGatlingCharacters();
      for (Character* c : {_gorm.Get(), _valix.Get()})
        if (CharacterInteractions* in = c ? c->interactions() : nullptr)
          if (in->HasItemInHands()) in->ThrowFirstItem(1.0f);
      break;
    case MINIGAME_STATE::END:
      break;
  }
}

// Walks the boss one frame closer and returns true once he stands on the target. At walk speed 3
// and a frame of 0.02 s he covers 0.06; the step never exceeds the distance left, so he cannot
// overshoot.
bool Minigame_LVL_TRAINBOSS::MoveBossTo(const engine::Object* target) {
  Character* b = boss.Get();
  if (!b || !target) return false;
  const engine::Vector3 from = b->transform().position();
  const engine::Vector3 to = target->transform().position();
  const float d = Flat(from, to);
  CharacterDrawer* dr = b->drawer();
  if (d > 0.1f) {
    const engine::Vector3 dir = glm::normalize(engine::Vector3(to.x - from.x, 0.0f, to.z - from.z));
    const float walk = b->stats() ? b->stats()->walkSpeed : 3.0f;
    const float step = std::min(d, walk * engine::Time::deltaTime());
    b->transform().SetPosition(from + dir * step);
    if (dr) dr->PlayAnimation(Anim::WALK);
  } else if (dr) {
    dr->PlayAnimation(Anim::IDLE, 0.0f);
  }
  if (Flat(b->transform().position(), to) <= 0.1f) {
    // The last 0.1 is closed by a snap that also takes over the target's height, which the walk
    // leaves alone.
    b->transform().SetPosition(to);
    return true;
  }
  return false;
}

// Runs one step of the boss's state machine, then refreshes the bar and checks for defeat. The
// phase is compared after the movement in each walking state, so a phase change wins over an
// arrival in the same frame.
void Minigame_LVL_TRAINBOSS::UpdateBoss() {
  Character* b = boss.Get();
  LVL_TRAINBOSS::Gatling* gun = gatling.Get();
  // The gun fires only while he mans it and is idle; a hit or stun silences it in the same frame.
  const bool gunOn = _bossState == BOSS_STATE::USING_GATLING && b && dynamic_cast<CharacterState_IDLE*>(b->currentState());
  if (gun) gun->Toggle(gunOn);
  switch (_bossState) {
    case BOSS_STATE::MOVE_TO_GATLING:
      if (!Reeling(b) && MoveBossTo(bossGatlingTarget.Get())) _bossState = BOSS_STATE::START_USING_GATLING;
      if (_minigameState == MINIGAME_STATE::TNT) _bossState = BOSS_STATE::MOVE_TO_TNT;
      break;
    case BOSS_STATE::MOVE_TO_TNT:
      if (!Reeling(b) && MoveBossTo(bossTNTTarget.Get())) {
        for (CrossSight* s : {gormCrossSight.Get(), valixCrossSight.Get()})
          if (s) s->Hide();
        _bossState = BOSS_STATE::START_USING_TNT;
      }
      if (_minigameState == MINIGAME_STATE::GATLING) _bossState = BOSS_STATE::MOVE_TO_GATLING;
      break;
    case BOSS_STATE::START_USING_GATLING:
      if (b) {
        // Direction, position and animation are set again here, as he may arrive facing the way he
        // walked.
        b->SetDirection({-1.0f, 0.0f, 0.0f});
        if (CharacterState* st = b->currentState()) {
          st->SyncDirection();
          b->transform().SetPosition(Pos(bossGatlingTarget.Get()));
          st->PlayAnimationByName(Anim::IDLE, "gatling_shoot", 0.0f);
        }
      }
      _bossState = BOSS_STATE::USING_GATLING;
      engine::Log::Info("Minigame_LVL_TRAINBOSS: the boss mans the gatling");
      break;
    case BOSS_STATE::USING_GATLING:
      // Losing the idle state sends him back to the gun's spot to man it afresh, unless the phase
      // is TNT, in which case the next line overrides this.
      if (!gunOn) _bossState = BOSS_STATE::MOVE_TO_GATLING;
      if (_minigameState == MINIGAME_STATE::TNT) _bossState = BOSS_STATE::MOVE_TO_TNT;
      AimGatling();
      break;
    case BOSS_STATE::START_USING_TNT:
      if (_minigameState != MINIGAME_STATE::GATLING) {
        _bossState = BOSS_STATE::USING_TNT;
        // Restores the blast reaction after a gatling hit. From here on a hit in the dynamite
        // phase can switch to the gatling phase.
        if (CharacterDrawer* d = b ? b->drawer() : nullptr) d->SetAnimationClipName(Anim::HITTED, "hit", true);
        CharacterState_HITTED_TRAINBOSS::hitAnimationName = "hit";
        // One routine handles one throw; at its end it puts the state back to START_USING_TNT,
        // which starts the next one here.
        if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(BossThrowTNT(), engine::LifeToken(this));
      } else {
        _bossState = BOSS_STATE::MOVE_TO_GATLING;
        return;  // the health check comes a frame later
      }
      break;
    case BOSS_STATE::USING_TNT:
      if (_minigameState == MINIGAME_STATE::GATLING) _bossState = BOSS_STATE::MOVE_TO_GATLING;
      break;
    case BOSS_STATE::END:
      break;
  }
  if (HUDHpBar* bar = bossHpBar.Get()) bar->SetValue(BarValue());
  const CharacterStats* s = b ? b->stats() : nullptr;
  // The END test makes this fire once. The floor itself counts as beaten, matching an empty bar.
  if (_bossState != BOSS_STATE::END && s && s->health <= hp_offset) {
    engine::Log::Info("Minigame_LVL_TRAINBOSS: the boss is beaten");
    if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(EndSequence(), engine::LifeToken(this));
    SwitchToEndState();
    // Given when no shot was wasted: nbShots grows with each shot of either sight, nbHits only
    // with hits on the manned gun, so a single miss keeps them apart.
    if (nbHits == nbShots) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::SPAGHETTI_SNIPER);
  }
}

// Points the gun at the hero closest to its mouth, aiming 2 above his position. With no hero
// present the last direction stays.
void Minigame_LVL_TRAINBOSS::AimGatling() {
  LVL_TRAINBOSS::Gatling* gun = gatling.Get();
  if (!gun) return;
  const engine::Vector3 mouth = Pos(gun->mouth ? gun->mouth.Get() : gun->gameObject());
  engine::Vector3 best(0.0f);
  bool any = false;
  for (Character* c : {_gorm.Get(), _valix.Get()}) {  // Valix wins a tie
    if (!c) continue;
    const engine::Vector3 v = c->transform().position() + engine::Vector3(0.0f, 2.0f, 0.5f) - mouth;
    if (!any || glm::length(v) <= glm::length(best)) best = v;
    any = true;
  }
  if (!any || glm::length(best) < 1e-5f) return;
  // The unit direction is stretched to 10 before noise of up to 0.2 is added, so a shot strays by
  // little more than one degree.
  const engine::Vector3 d = glm::normalize(best) * 10.0f + engine::Random::insideUnitSphere() * 0.2f;
  gun->direction = glm::normalize(d);
}

// One throw by the boss: wait, get a stick into his hands, aim near a hero, throw, then ask for
// the next round. The state is tested again after the waits because the phase may have changed
// meanwhile.
engine::Routine Minigame_LVL_TRAINBOSS::BossThrowTNT() {
  co_await engine::WaitForSeconds(1.0f);
  co_await engine::WaitForSeconds(1.0f);
  // If he is still reeling after two seconds he gets one more before reaching for a stick.
  if (dynamic_cast<CharacterState_HITTED*>(boss ? boss->currentState() : nullptr)) co_await engine::WaitForSeconds(1.0f);
  if (_bossState != BOSS_STATE::USING_TNT) co_return;
  for (;;) {
    Character* b = boss.Get();
    if (!b || _bossState != BOSS_STATE::USING_TNT) co_return;
    // A stick already lying within 2 of him is used first; a new one is copied from the template
    // only if none is found.
    if (!_bossTNT) {
      for (engine::Collider* c : engine::Physics::OverlapSphere(b->transform().position(), 2.0f, ~0u))
        if (TNT* t = c ? c->gameObject()->GetComponent<TNT>() : nullptr) {
          _bossTNT = t;
          break;
        }
      if (!_bossTNT && bossTNTTemplate) {
        engine::Object* copy = engine::Object::Instantiate(bossTNTTemplate.Get(), nullptr);
        copy->transform().SetPosition(Pos(tntSpawnPoint ? tntSpawnPoint.Get() : b->gameObject()));
        copy->SetActive(true);
        if (Game* g = Game::exists() ? Game::instance() : nullptr) g->AddToBeatEmUp(copy->transform());
        _bossTNT = copy->GetComponent<TNT>();
      }
    }
    CharacterStateMachine* sm = b->stateMachine();
    if (TNT* t = _bossTNT.Get(); t && sm && !sm->IsState<CharacterState_GRAB>()) {
      // The distance check is switched off because the stick may appear at the spawn point, away
      // from his hands.
      t->SetDontCheckDistance(true);
      t->SetPickable(b);
      if (auto* grab = sm->ChangeState<CharacterState_GRAB>()) grab->SetItem(t);
    }
    // The grab gets two frames to put the stick in his hands. If they are still empty the
    // reference is dropped and the search begins again.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    b = boss.Get();
    if (b && b->interactions() && b->interactions()->HasItemInHands()) break;
    _bossTNT.Reset();
  }
  co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 0.9f));
  co_await engine::WaitFor(Game::stopOnPause());
  Character* b = boss.Get();
  // The blast or the end may have come during the wait, in which case he does not throw.
  if (b && _minigameState == MINIGAME_STATE::TNT) {
    if (CharacterState* st = b->currentState()) st->inputState().lookVector = engine::Vector3(-1.0f, 0.0f, 0.0f);
    b->SetDirection({-1.0f, 0.0f, 0.0f});
    if (CharacterState* st = b->currentState()) st->SyncDirection();
    // The draw covers 0 to 99, so each hero is picked half the time; if the chosen one is missing
    // the other is taken.
    Character* hero = engine::Random::Range(0, 100) >= 50 ? _valix.Get() : _gorm.Get();
    if (!hero) hero = _gorm ? _gorm.Get() : _valix.Get();
    CharacterInteractions* in = b->interactions();
    if (auto* t = in ? dynamic_cast<TNT*>(in->GetFirstItemInHands()) : nullptr; t && hero) {
      const engine::Vector3 hp = hero->transform().position();
      // Each offset is a whole number from -7 to 6. With the hero at x 10, z 0, fd -4 and fb 3
      // give a point at x 14, z 3.
      const auto fb = static_cast<float>(engine::Random::Range(-7, 7));
      const auto fd = static_cast<float>(engine::Random::Range(-7, 7));
      t->targetPosition = Utils::GetNavMeshPoint(hp + engine::Vector3(-fd, 0.0f, fb), hp, 10.0f);
    }
    if (CharacterStateMachine* sm = b->stateMachine()) sm->ChangeState<CharacterState_THROW>();
    engine::Log::Info("Minigame_LVL_TRAINBOSS: the boss throws a stick of dynamite");
  }
  _bossTNT.Reset();
  co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 0.9f));
  co_await engine::WaitFor(Game::stopOnPause());
  // Asks for another throw only if nothing has moved him on; otherwise a phase change would be
  // overwritten.
  if (_minigameState == MINIGAME_STATE::TNT && _bossState == BOSS_STATE::USING_TNT) _bossState = BOSS_STATE::START_USING_TNT;
}

// Plays the ending: the boss dies, the film set replaces the background, the director speaks and
// the level completes. It runs beside Update, which has nothing left to do in the END states but
// refresh the hidden bar.
engine::Routine Minigame_LVL_TRAINBOSS::EndSequence() {
  // The wagon's camera shake of the train's cutscene script ends with the boss.
  if (auto* script = engine::Object::FindObjectOfType<LVL_WESTERN_TRAIN_CutsceneScript>()) script->stopShake = true;
  ShowHpBar(false);
  if (Character* b = boss.Get())
    if (CharacterStateMachine* sm = b->stateMachine())
      if (CharacterState* st = sm->ChangeState<CharacterState_EMPTY>()) st->PlayAnimationByName(Anim::CUSTOM, "death", 0.0f);
  co_await engine::WaitForEndOfFrame();
  co_await engine::WaitForSeconds(2.0f);
  if (engine::Object* s = set.Get()) s->SetActive(true);
  if (engine::Object* g = bg.Get()) g->SetActive(false);
  engine::Log::Info("Minigame_LVL_TRAINBOSS: the train was a film set");
  co_await engine::WaitForSeconds(1.0f);
  Character* director = regista ? regista->GetComponent<Character>() : nullptr;
  if (DialogManager* dm = DialogManager::instance())
    if (director) dm->ShowBaloonID("CS_WESTERN_TRAIN03_01", director, 9.0f, false);
  co_await engine::WaitForSeconds(12.0f);
  _running = false;
  // Bullet time is no longer updated in the END phase, so the normal time scale has to be put back
  // here before the level completes.
  engine::Time::SetTimeScale(kTimeScaleBase);
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->LevelCompleteState();
}

// ---- the heroes' side: cover, bullets, facing, bullet time ---------------------------------------

bool Minigame_LVL_TRAINBOSS::InCover(const Character* hero, const std::vector<engine::Ref<Pile>>& piles) {
  if (!hero) return false;
  for (const auto& p : piles)
    if (const Pile* pile = p.Get())
      if (glm::length(hero->transform().position() - (pile->transform().position() + engine::Vector3(-1.4f, 0.0f, 0.0f))) < 1.0f)
        return true;
  return false;
}

void Minigame_LVL_TRAINBOSS::UpdateGatlingCharacters() {
  for (Character* c : {_gorm.Get(), _valix.Get()}) {
    CharacterInteractions* in = c ? c->interactions() : nullptr;
    if (!in) continue;
    const bool cover = InCover(c, piles);
    // The clip is swapped only when cover changes, so the idle animation is not set anew every
    // frame.
    if (in->stealthMode != cover) {
      in->stealthMode = cover;
      if (CharacterDrawer* d = c->drawer()) d->SetAnimationClipName(Anim::IDLE, cover ? "stealth_idle" : "idle", true);
    }
  }
  ProcessBulletHit(_gorm.Get());
  ProcessBulletHit(_valix.Get());
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) {
      // A bullet hit turns this mode off so the hero can face the shot; it comes back once he is
      // idle again.
      if (dynamic_cast<CharacterState_IDLE*>(c->currentState())) in->lookAlwaysRightMode = true;
      if (in->lookAlwaysRightMode) LookRight(c, true);
    }
  UpdateBulletTime();
}

// Finds enemy bullets in a sphere of radius 1 around the hero's chest and turns them into heavy
// hits that push him left.
void Minigame_LVL_TRAINBOSS::ProcessBulletHit(Character* character) {
  if (!character) return;
  for (engine::Collider* col :
       engine::Physics::OverlapSphere(character->transform().position() + engine::Vector3(0.0f, 2.0f, 0.0f), 1.0f, ~0u)) {
    Bullet* b = col ? col->gameObject()->GetComponent<Bullet>() : nullptr;
    if (!b || b->faction != Character::Faction::EVIL || b->exploded) continue;
    // The bullet is used up even if the hero is already reeling, but then it does no further harm.
    // Marking it first also keeps it from striking again.
    b->Explode();
    if (Reeling(character)) continue;
    // Must be cleared before he is turned, or UpdateGatlingCharacters would face him right again
    // in the same frame.
    if (CharacterInteractions* in = character->interactions()) in->lookAlwaysRightMode = false;
    LookRight(character, false);
    character->SetDirection({-1.0f, 0.0f, 0.0f});
    if (CharacterState* st = character->currentState()) {
      st->SyncDirection();
      st->ProcessHit(b, engine::Vector3(-3.0f, 0.0f, 0.0f), DamagerHitType::HEAVY);
    }
  }
}

// Slows the game while at least one sight is showing. The stages are a short warm-up, an easing
// down of the time scale, and a steady slow state left when both sights are gone.
void Minigame_LVL_TRAINBOSS::UpdateBulletTime() {
  const CrossSight* gs = gormCrossSight.Get();
  const CrossSight* vs = valixCrossSight.Get();
  const bool any = (gs && gs->isOn()) || (vs && vs->isOn());
  // Real time is used so the easing does not slow itself down. A frame of 0.02 s gives 0.2, which
  // takes a scale of 1 to 0.836; frames of 0.1 s or more jump straight to the target.
  const float k = std::clamp(engine::Time::unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
  LVL_TRAIN_Audio* audio = LVL_TRAIN_Audio::instance.Get();
  switch (_bulletTimeState) {
    case BULLETTIME_STATE::OFF:
      if (any) _bulletTimeState = BULLETTIME_STATE::TURINING_ON_PT0;
      break;
    case BULLETTIME_STATE::TURINING_ON_PT0:
      bulletWarm += engine::Time::deltaTime();
      // The warm-up runs its course even if the sight closes; the next stage then notices and
      // returns to OFF.
      if (bulletWarm > 0.3f) _bulletTimeState = BULLETTIME_STATE::TURINING_ON_PT1;
      break;
    case BULLETTIME_STATE::TURINING_ON_PT1: {
      bulletWarm = 0.0f;
      const float s = engine::Time::timeScale();
      engine::Time::SetTimeScale(s + (0.18f - s) * k);
      // The easing heads for 0.18 and only nears it, so the stage ends at 0.2, a value it is sure
      // to pass.
      if (engine::Time::timeScale() < 0.2f) {
        if (audio) audio->EnableSlowMotion();
        _bulletTimeState = BULLETTIME_STATE::ON;
        engine::Log::Info("Minigame_LVL_TRAINBOSS: bullet time");
      }
      if (!any) {
        engine::Time::SetTimeScale(kTimeScaleBase);
        _bulletTimeState = BULLETTIME_STATE::OFF;
      }
      break;
    }
    case BULLETTIME_STATE::ON:
      if (!any) {
        engine::Time::SetTimeScale(kTimeScaleBase);
        _bulletTimeState = BULLETTIME_STATE::OFF;
        if (audio) audio->DisableSlowMotion();
      }
      break;
  }
  UpdateBulletTimeLook();
}

// Eases the screen effects in or out, then enables each one only while its strength is noticeable,
// so they fade away rather than cut off.
void Minigame_LVL_TRAINBOSS::UpdateBulletTimeLook() {
  const bool active = _bulletTimeState != BULLETTIME_STATE::OFF;
  const float k = std::clamp(engine::Time::unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
  auto toward = [k](float& v, float target) { v += (target - v) * k; };
  constexpr float kFixedAspect = 640.0f / 360.0f;
  engine::Vignette* v = bulletTimeVignette.Get();
  if (v) {
    toward(v->darkness, active ? 35.0f : 0.0f);
    toward(v->sharpness, active ? 25.0f : 0.0f);
    toward(v->contrast, active ? 110.0f : 0.0f);
    toward(v->redCoeff, active ? 0.0f : 1.0f);
    v->SetEnabled(v->contrast > 0.01f);
  }
  if (engine::Letterbox* l = bulletTimeLetterbox.Get()) {
    toward(l->Aspect, active ? 2.3f : kFixedAspect);
    // The vignette's contrast decides this, so it has to be eased first; without a vignette the
    // letterbox stays off.
    l->SetEnabled(v && v->contrast > kFixedAspect + 0.01f);
  }
  bool filterOn = false;
  if (engine::PhotoFilter* f = bulletTimePhotoFilter.Get()) {
    toward(f->Density, active ? 1.0f : 0.0f);
    filterOn = f->Density > 0.01f;
    f->SetEnabled(filterOn);
  }
  if (engine::LowColorPalette* p = bulletLowFi.Get()) p->SetEnabled(filterOn);
  // The gatling pulses between 0 and 1 during bullet time, and writing 0 otherwise clears the
  // flash left on the material.
  const float flash = active ? std::abs(std::cos(10.0f * engine::Time::time())) : 0.0f;
  for (const auto& r : gatlingMainRenderers)
    if (engine::Renderer* rr = r.Get())
      if (engine::Material* m = rr->material()) m->SetFloat("_HpFlash", flash);
}

// Lists the links to scene objects by name; running state such as the phases and shot counts is
// left out.
void Minigame_LVL_TRAINBOSS::Register(engine::TypeRegistry& reg) {
  using M = Minigame_LVL_TRAINBOSS;
  reg.Class<M>("Minigame_LVL_TRAINBOSS")
      .Base<LMinigame>()
      .Field("boss", &M::boss)
      .Field("bossGatlingTarget", &M::bossGatlingTarget)
      .Field("bossTNTTarget", &M::bossTNTTarget)
      .Field("gatling", &M::gatling)
      .Field("gatlingCrossSightTarget", &M::gatlingCrossSightTarget)
      .Field("bossHpBar", &M::bossHpBar)
      .Field("gormCrossSight", &M::gormCrossSight)
      .Field("valixCrossSight", &M::valixCrossSight)
      .Field("piles", &M::piles)
      .Field("bossTNTTemplate", &M::bossTNTTemplate)
      .Field("tntSpawnPoint", &M::tntSpawnPoint)
      .Field("set", &M::set)
      .Field("bg", &M::bg)
      .Field("regista", &M::regista)
      .Field("bulletTimeVignette", &M::bulletTimeVignette)
      .Field("bulletTimeLetterbox", &M::bulletTimeLetterbox)
      .Field("bulletTimePhotoFilter", &M::bulletTimePhotoFilter)
      .Field("bulletLowFi", &M::bulletLowFi)
      .Field("gatlingMainRenderers", &M::gatlingMainRenderers);
}

}  // namespace qor
