/*
 * Runs the island boss fight, with the bridge's state setting its stages. While the bridge stands,
 * the boss's own commander is off and Update steers him by writing into his current state's input;
 * when it breaks, he drops to the ground and his commander takes over with a chart. Alongside, a
 * routine keeps enemies coming and, until he is on the ground, switches computer-led heroes
 * between the fight chart and the normal one. Enter sets all this up, and Exit, called from the
 * boss's stunned state when he dies, takes it down and knocks out the spawned enemies.
 */
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/HUDHpBar.h"

namespace qor {

namespace {
using Button = InputState::ButtonState;

// Goes by the type of commander the hero has at this moment, so the answer changes when a player
// joins or leaves. Null gives false.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }

// Human-led and missing heroes are passed over, so callers can hand in both heroes without
// checking. IsCpu also proves that the commander used below exists.
void Plug(Character* hero, const char* chart) {
  if (!IsCpu(hero)) return;
  hero->commander()->PlugAI<AI_FC>(chart);
  engine::Log::Infof("Minigame_LVL_ISLEBOSS: {} on {}", hero->name(), chart);
}

// The input belongs to the current state, so fetch it again after a state change instead of
// keeping the pointer.
InputState* BossInput(Character* boss) {
  CharacterState* st = boss ? boss->currentState() : nullptr;
  return st ? &st->inputState() : nullptr;
}

void SetCommander(Character* c, bool on) {
  if (CharacterCommander* comm = c ? c->commander() : nullptr) comm->SetEnabled(on);
}
}  // namespace

// ---- the coconut ---------------------------------------------------------------------------------

namespace LVL_ISLEBOSS {
// Ignores the direction asked for: a coconut dropped from the bridge goes straight down.
void Coconut::Throw(const engine::Vector3&) { PickableItem::Throw(engine::Vector3(0.0f, -1.0f, 0.0f)); }

void Coconut::OnGround(engine::Collider*) {
  // Only a landing below height 2 costs it health; one touching down on something higher, such as
  // at 2.5, loses none.
  if (transform().position().y < 2.0f) SubtractHealth(100.0f);
}

void Coconut::Register(engine::TypeRegistry& reg) {
  reg.Class<Coconut>("QOR.LVL_ISLEBOSS.Coconut").Base<PickableItem>();
}
}  // namespace LVL_ISLEBOSS

// ---- the fight -----------------------------------------------------------------------------------

void Minigame_LVL_ISLEBOSS::Enter() {
  LMinigame::Enter();
  // The boss's states find the fight and its bridge through this pointer.
  instance = this;
  _running = true;
  if (LevelManager* hub = LevelManager::instance()) {
    _gorm = hub->gorm.Get();
    _valix = hub->valix.Get();
  }
  // Needs the heroes fetched just above; before that both are still unset and no chart would be
  // plugged.
  SyncAIs();
  // Drops any earlier subscription first, so entering again does not leave two of them.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe(
      [this](PlayerManager::MODE) { SyncAIs(); }, engine::LifeToken(this));
  if (LVL_ISLE_Bridge* b = bridge.Get()) {
    // Exit removes these handlers with the same object and method pairs, so keep the two lists in
    // step.
    b->OnSecond.Subscribe(this, &Minigame_LVL_ISLEBOSS::hOnBridgeChangedToSecondState);
    b->OnBreak.Subscribe(this, &Minigame_LVL_ISLEBOSS::hOnBridgeChangedToBreakState);
  }
  if (Character* z = boss.Get()) {
    // The commander would compete with the input WalkingStep writes, and the agent would pull him
    // off the deck towards the mesh below.
    SetCommander(z, false);
    if (engine::NavMeshAgent* a = z->agent()) a->SetEnabled(false);
  }
  enemiesInstances.clear();
  // Set before the routine starts, since its loop tests the flag first.
  _spawnEnemies = true;
  if (Game* g = Game::instance()) g->StartRoutine(SpawnEnemies(), this);
  ShowHpBar(true);
  engine::Log::Info("Minigame_LVL_ISLEBOSS: the fight begins");
}

void Minigame_LVL_ISLEBOSS::ShowHpBar(bool on) {
  // Switches the bar's parent, so whatever else sits under that parent appears and disappears with
  // it.
  if (HUDHpBar* bar = bossHpBar.Get())
    if (engine::Transform* p = bar->transform().parent()) p->gameObject()->SetActive(on);
}

void Minigame_LVL_ISLEBOSS::Exit() {
  if (!_running) return;  // a second death report ends nothing more
  _running = false;
  // The routine tests this after its waits, so it stops at its next check and spawns no further
  // wave.
  _spawnEnemies = false;
  _playersChanged.Remove();
  if (LVL_ISLE_Bridge* b = bridge.Get()) {
    b->OnSecond.Remove(this, &Minigame_LVL_ISLEBOSS::hOnBridgeChangedToSecondState);
    b->OnBreak.Remove(this, &Minigame_LVL_ISLEBOSS::hOnBridgeChangedToBreakState);
  }
  engine::Log::Info("Minigame_LVL_ISLEBOSS: the boss is beaten");
  LMinigame::Exit();
  gameObject()->SetActive(false);
  ShowHpBar(false);
  // Every spawned enemy still standing is knocked out by one last blow of Gorm's.
  Character* gorm = _gorm.Get();
  CharacterStats* gs = gorm ? gorm->stats() : nullptr;
  const float strength = gs ? gs->strength : 0.0f;
  // Raised only for the loop below and put back after it: a strength of 12 becomes 10000 and then
  // 12 again. Any early return added in between would leave Gorm with the raised value.
  if (gs) gs->strength = 10000.0f;
  for (const auto& ref : enemiesInstances) {
    Character* e = ref.Get();
    if (!e || !e->enabled()) continue;
    // Idle comes before disabling, so he leaves whatever state he was in while he is still
    // enabled.
    if (CharacterStateMachine* sm = e->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
    e->SetEnabled(false);
    if (CharacterStats* s = e->stats()) s->stunnedCount = 10;
    if (CharacterCommander* comm = e->commander()) comm->ProcessHit(gorm, {0.0f, -10.0f, 0.0f}, DamagerHitType::STANDARD);
  }
  if (gs) gs->strength = strength;
}

void Minigame_LVL_ISLEBOSS::OnDestroy() {
  _spawnEnemies = false;
  _playersChanged.Remove();
  // Clears the pointer only if it is still this fight, so a newer one is not lost. Between Exit
  // and this point it stays set, which is why users must ask running() as well.
  if (instance.Get() == this) instance.Reset();
  LMinigame::OnDestroy();
}

void Minigame_LVL_ISLEBOSS::Update() {
  if (_running) UpdateBoss();
}

// Neither step runs once the bridge is broken, because by then the commander drives the boss. The
// bar gets a fraction, such as 0.25 for 30 of 120, and zero when maxHealth is not positive, which
// avoids a division by zero.
void Minigame_LVL_ISLEBOSS::UpdateBoss() {
  const LVL_ISLE_Bridge* b = bridge.Get();
  if (b && b->state == LVL_ISLE_Bridge::STATE::FIRST) UpperLevelStep();
  if (b && b->state == LVL_ISLE_Bridge::STATE::SECOND) LowerLevelStep();
  if (HUDHpBar* bar = bossHpBar.Get())
    if (const CharacterStats* s = boss ? boss->stats() : nullptr) bar->SetValue(s->maxHealth > 0.0f ? s->health / s->maxHealth : 0.0f);
}

void Minigame_LVL_ISLEBOSS::UpperLevelStep() {
  _bossStateTime += engine::Time::deltaTime();
  // Drawn each frame at about one in a hundred, so at 60 frames a second it comes up every 1.7
  // seconds or so. One success fetches a coconut and a later one throws it.
  if (engine::Random::Range(0, 100) == 0) GrabCoconutAndThrow();
  WalkingStep();
}

void Minigame_LVL_ISLEBOSS::LowerLevelStep() {
  _bossStateTime += engine::Time::deltaTime();
  if (engine::Random::Range(0, 100) == 0) {
    Character* z = boss.Get();
    // The whip is selected before the button goes down, so that the press uses it.
    if (CharacterAttackManager* am = z ? z->attacks() : nullptr) am->SetAttack(kWhip);
    if (InputState* in = BossInput(z)) in->attack0 = Button::DOWN;
  }
  WalkingStep();
}

// Walks the boss to and fro by a small state machine of its own, separate from his character
// states. It relies on the caller having advanced _bossStateTime this frame.
void Minigame_LVL_ISLEBOSS::WalkingStep() {
  Character* z = boss.Get();
  InputState* in = BossInput(z);
  if (!z || !in) return;
  const LVL_ISLE_Bridge* b = bridge.Get();
  const float x = z->transform().position().x;
  const engine::Object* leftEnd = b ? b->left.Get() : nullptr;
  const engine::Object* rightEnd = b ? b->right.Get() : nullptr;
  // The clock must restart here, or the next state would also be over on its first frame. A draw
  // below 50 takes the first state, the rest the second.
  auto leave = [this](BOSS_STATE below50, BOSS_STATE otherwise) {
    _bossStateTime = 0.0f;
    _bossState = engine::Random::Range(0, 100) < 50 ? below50 : otherwise;
  };
  switch (_bossState) {
    case BOSS_STATE::WALK_LEFT:
      in->moveVector = in->lookVector = engine::Vector3(-1.0f, 0.0f, 0.0f);
      // Ends after a second or at the bridge's end, whichever comes first; without an end marker
      // only time counts. If STOP sends him left again while he is already at the end, that walk
      // lasts a single frame.
      if (_bossStateTime > 1.0f || (leftEnd && x <= leftEnd->transform().position().x))
        leave(BOSS_STATE::WALK_RIGHT, BOSS_STATE::STOP);
      break;
    case BOSS_STATE::STOP:
      // Only movement is cleared, so he keeps facing the way he last walked.
      in->moveVector = engine::Vector3(0.0f);
      if (_bossStateTime > 1.0f) leave(BOSS_STATE::WALK_LEFT, BOSS_STATE::WALK_RIGHT);
      break;
    case BOSS_STATE::WALK_RIGHT:
      in->moveVector = in->lookVector = engine::Vector3(1.0f, 0.0f, 0.0f);
      if (_bossStateTime > 1.0f || (rightEnd && x >= rightEnd->transform().position().x))
        leave(BOSS_STATE::WALK_LEFT, BOSS_STATE::STOP);
      break;
  }
}

// Does one half of the job per call: with empty hands he fetches a coconut, with one in his hands
// he throws it. While the grab is still under way the call does nothing.
void Minigame_LVL_ISLEBOSS::GrabCoconutAndThrow() {
  Character* z = boss.Get();
  CharacterStateMachine* sm = z ? z->stateMachine() : nullptr;
  if (!sm) return;
  const bool grabbing = sm->IsState<CharacterState_GRAB>();
  const CharacterInteractions* in = z->interactions();
  if (in && in->HasItemInHands() && !grabbing) {
    sm->ChangeState<CharacterState_THROW>();
    engine::Log::Info("Minigame_LVL_ISLEBOSS: Zoltan throws a coconut");
    return;
  }
  if ((in && in->HasItemInHands()) || grabbing) return;
  const PickableItem* tmpl = coconutTemplate.Get();
  if (!tmpl) return;
  engine::Object* copy = engine::Object::Instantiate(tmpl->gameObject(), nullptr);
  auto* coconut = copy->GetComponent<PickableItem>();
  if (!coconut) {
    // The copy is already in the scene, so it has to be removed when it cannot be picked up.
    engine::Object::Destroy(copy);
    return;
  }
  if (Game* g = Game::instance()) g->AddToBeatEmUp(copy->transform());
  copy->transform().SetPosition(z->transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f));
  coconut->SetDontCheckDistance(true);
  coconut->SetStartInDefaultState(false);
  coconut->SetPickable(z);
  if (auto* grab = sm->ChangeState<CharacterState_GRAB>()) grab->SetItem(coconut);
  // Activated last, after its place, its flags and its holder are set.
  copy->SetActive(true);
  engine::Log::Info("Minigame_LVL_ISLEBOSS: Zoltan fetches a coconut");
}

void Minigame_LVL_ISLEBOSS::KnockDownBoss() {
  Character* z = boss.Get();
  if (!z) return;
  // Cleared before the state change, because this input belongs to the state he is about to leave.
  if (InputState* in = BossInput(z)) in->moveVector = engine::Vector3(0.0f);
  if (CharacterStateMachine* sm = z->stateMachine())
    if (auto* stun = sm->ChangeState<CharacterState_STUNNED>()) stun->AddPushForce(engine::Vector3(0.0f), -1.0f);
}

// At this stage he stays on the bridge and, since it is not yet broken, stands up with full
// health.
void Minigame_LVL_ISLEBOSS::hOnBridgeChangedToSecondState() { KnockDownBoss(); }

void Minigame_LVL_ISLEBOSS::hOnBridgeChangedToBreakState() {
  Character* z = boss.Get();
  if (!z) return;
  engine::Vector3 p = z->transform().position();
  // Only depth is set; x and height stay as they were. His agent is not switched on here:
  // CharacterState_STUNNED_ZOLTAN does that.
  p.z = -0.93f;
  z->transform().SetPosition(p);
  KnockDownBoss();
  if (CharacterAttackManager* am = z->attacks()) am->RemoveAttack(kWhip);
  SetCommander(z, true);
  if (CharacterCommander* comm = z->commander()) comm->PlugAI<AI_FC>(kBossGroundChart);
  // From now on the spawning routine leaves the heroes' charts alone.
  _zoltanOnGround = true;
  engine::Log::Info("Minigame_LVL_ISLEBOSS: Zoltan falls to the ground");
  PlugStarndardAI(_gorm.Get());
  PlugStarndardAI(_valix.Get());
}

// Also runs on each change of player mode, since a hero just handed to the computer needs a chart.
void Minigame_LVL_ISLEBOSS::SyncAIs() {
  PlugMinigameAI(_gorm.Get());
  PlugMinigameAI(_valix.Get());
}

void Minigame_LVL_ISLEBOSS::PlugMinigameAI(Character* hero) { Plug(hero, kFightChart); }
void Minigame_LVL_ISLEBOSS::PlugStarndardAI(Character* hero) { Plug(hero, kNormalChart); }

// Counts the EVIL side within 10 units of the point midway between the heroes, not only those
// spawned here. With heroes at x 0 and 8 the centre is 4, so along that line it reaches from -6 to
// 14. A missing hub or hero gives 0, which the routine takes as room for more.
int Minigame_LVL_ISLEBOSS::GetEnemiesCount() const {
  LevelManager* hub = LevelManager::instance();
  const Character* g = _gorm.Get();
  const Character* v = _valix.Get();
  if (!hub || !g || !v) return 0;
  const engine::Vector3 gp = g->transform().position();
  const engine::Vector3 mid = gp + (v->transform().position() - gp) * 0.5f;
  return static_cast<int>(hub->GetCharactersInArea(hub->GetCommandersByFaction(Character::Faction::EVIL), mid, 10.0f,
                                                   std::numeric_limits<int>::max())
                              .size());
}

void Minigame_LVL_ISLEBOSS::SpawnPass() {
  if (!enabled() || !gameObject()->activeInHierarchy()) return;
  if (enemiesSpawnPoints.empty() || enemiesTemplates.empty()) return;
  const engine::Object* at =
      enemiesSpawnPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemiesSpawnPoints.size())))].Get();
  const engine::Object* tmpl =
      enemiesTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemiesTemplates.size())))].Get();
  // An empty entry in either list simply costs this pass its enemy.
  if (!at || !tmpl) return;
  engine::Object* copy = engine::Object::Instantiate(tmpl, nullptr);
  if (Game* g = Game::instance()) g->AddToBeatEmUp(copy->transform());
  copy->transform().SetPosition(at->transform().position());
  copy->transform().SetRotation(at->transform().rotation());
  copy->SetActive(true);
  // Entries are not removed during the fight, so the list grows to everyone spawned and Exit skips
  // those gone or disabled. A copy without a Character is placed but not recorded.
  if (auto* c = copy->GetComponent<Character>()) enemiesInstances.emplace_back(c);
  engine::Log::Infof("Minigame_LVL_ISLEBOSS: enemy {} spawned", enemiesInstances.size());
}

engine::Routine Minigame_LVL_ISLEBOSS::SpawnEnemies() {
  while (_spawnEnemies) {
    // Waits until at most one enemy is near the heroes, then adds up to two.
    while (GetEnemiesCount() > 1) {
      if (!_zoltanOnGround) {
        // While enemies remain, each computer-led hero is redrawn separately on every round: about
        // 70% of the time he gets the normal chart, otherwise the fight chart.
        Plug(_valix.Get(), engine::Random::Range(0, 100) <= 69 ? kNormalChart : kFightChart);
        Plug(_gorm.Get(), engine::Random::Range(0, 100) <= 69 ? kNormalChart : kFightChart);
      }
      co_await engine::WaitFor(Game::stopOnPause());
      co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(1, 3)));
    }
    // The fight may have ended during the waits above, so the flag is tested again before anyone
    // is spawned.
    if (!_spawnEnemies) break;
    SpawnPass();
    SpawnPass();
    // A fresh wave puts both heroes back on the fight chart until the next draw.
    if (!_zoltanOnGround) {
      PlugMinigameAI(_valix.Get());
      PlugMinigameAI(_gorm.Get());
    }
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(2, 5)));
  }
}

void Minigame_LVL_ISLEBOSS::Register(engine::TypeRegistry& reg) {
  using M = Minigame_LVL_ISLEBOSS;
  // enemiesInstances is left out because Enter clears it and SpawnPass fills it during the fight.
  reg.Class<M>("Minigame_LVL_ISLEBOSS")
      .Base<LMinigame>()
      .Field("bridge", &M::bridge)
      .Field("boss", &M::boss)
      .Field("coconutTemplate", &M::coconutTemplate)
      .Field("enemiesSpawnPoints", &M::enemiesSpawnPoints)
      .Field("enemiesTemplates", &M::enemiesTemplates)
      .Field("bossHpBar", &M::bossHpBar);
}

}  // namespace qor
