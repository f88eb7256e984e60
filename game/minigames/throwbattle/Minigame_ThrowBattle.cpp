/*
 * Runs the fruit battle from Execute to End. Execute enters the minigame, lets Initialize build
 * one ThrowBattle_EnemyAI and one target marker per enemy, and may add fighters for CPU heroes.
 * Update then steps the fighters, places the markers, refreshes the bar and lets CheckSuccess
 * either send in a reinforcement or close the battle. AIs and targets share one index, and a
 * reinforcement takes over the slot of a downed enemy instead of adding a new one. Start-up and
 * reinforcements run as routines beside Update and talk to it through AIenabled, spawning and
 * freeSlotInList.
 */
#include "game/minigames/throwbattle/Minigame_ThrowBattle.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/Director.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/minigames/throwbattle/ItemGenerator.h"
#include "game/minigames/throwbattle/ThrowBattleAI.h"
#include "game/minigames/throwbattle/ThrowBattleItem.h"
#include "game/services/Achievements.h"
#include "game/services/GameConfig.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/tools/Cheats.h"
#include "game/ui/HUDHpBar.h"

namespace qor {

namespace {
// A null character, or one without a commander, gives false here, so Initialize leaves that hero
// marked as a player.
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
float HealthOf(const Character* c) {
  const CharacterStats* s = c ? c->stats() : nullptr;
  return s ? s->health : 0.0f;
}
void DropAll(Character* c) {
  if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->DropAllItems(1.0f);
}
void Plug(Character* c, const char* chart) {
  if (CharacterCommander* comm = c ? c->commander() : nullptr) comm->PlugAI<AI_FC>(chart);
}
void ToIdle(Character* c) {
  if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) sm->ChangeState<CharacterState_IDLE>();
}
void SetRules(bool on) {
  if (Director* d = Director::instance()) d->ToggleRules(on);
}
}  // namespace

// Null counts as not standing, as does a character without stats, because HealthOf gives 0 for it.
bool Minigame_ThrowBattle::Stands(const Character* c) { return c && HealthOf(c) > 0.0f; }

// Game hosts the routine if it exists and is active in the hierarchy; otherwise this node does.
// The life token is built from this node in both cases, because the routines go on using its
// members after their waits.
void Minigame_ThrowBattle::StartOnGame(engine::Routine r) {
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  if (!host || !host->gameObject()->activeInHierarchy()) host = this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

// Execute calls this itself when it comes first, so _started keeps a later call from reading the
// heroes and counting the enemies a second time.
void Minigame_ThrowBattle::Start() {
  if (_started) return;
  _started = true;
  if (LevelManager* lm = LevelManager::instance()) {
    gorm = lm->gorm.Get();
    valix = lm->valix.Get();
  }
  // An enemy list filled in beforehand wins; the children are searched just when it is empty.
  if (enemies.empty())
    for (Character* c : gameObject()->GetComponentsInChildren<Character>(true)) enemies.emplace_back(c);
  // The bar counts fighters, not hit points: 4 enemies and 3 reinforcements give a total of 7.
  totalHealth = currentHealth = static_cast<float>(numExtraEnemies + static_cast<int>(enemies.size()));
}

void Minigame_ThrowBattle::Enter() {
  // Kept here rather than in the base: the battle's end gives switching back without taking an exit.
  if (LevelManager* hub = LevelManager::instance()) {
    // The old value has to be read before switching is turned off, since LeaveBookkeeping puts
    // back what is saved here.
    _savedSwitch = hub->canSwitchCharacters();
    hub->SetCanSwitchCharacters(false);
  }
  current = this;
}

void Minigame_ThrowBattle::LeaveBookkeeping() {
  if (LevelManager* hub = LevelManager::instance()) hub->SetCanSwitchCharacters(_savedSwitch);
  _entered = false;
  // Cleared just when it still points here, so a minigame that has become current in the meantime
  // keeps its place.
  if (current.Get() == this) current.Reset();
}

void Minigame_ThrowBattle::Execute() {
  if (!_started) Start();
  // _entered holds until LeaveBookkeeping, so running Execute again during a battle does not call
  // Enter from here and overwrite _savedSwitch.
  if (!_entered) Enter();
  _entered = true;
  LogicItem::Execute();
  if (!isEnabled) return;
  // Lets a node that was won before be won again; CheckSuccess does nothing more on a finished
  // battle while this is set.
  _won = false;
  // Must come before the lines below: it decides gormIsPlayer and valixIsPlayer, and it fills the
  // AIs that StartRoutineAIs enables.
  Initialize();
  if (LevelManager* lm = LevelManager::instance()) lm->SetCanPlayerJoinOrLeave(false);
  DropAll(gorm.Get());
  DropAll(valix.Get());
  // A CPU hero's usual chart is replaced for the length of the battle; End plugs "Valix/Main" back
  // in.
  if (!gormIsPlayer) Plug(gorm.Get(), "Valix/Idle");
  if (!valixIsPlayer) Plug(valix.Get(), "Valix/Idle");
  if (CameraManager* cm = CameraManager::instance()) cm->SetFree();
  SetRules(false);

  ItemGenerator* pileAI = itemAI.Get();
  // CPU heroes join the fight when they have launch positions and a pile of at least two items.
  // Their fighters are held apart from AIs, so they count neither for the bar nor for the win, and
  // SetDifficulty does not tune them.
  if (!launchPositionsAI.empty() && pileAI && pileAI->items.size() >= 2) {
    auto heroAI = [&](Character* hero) {
      auto ai = std::make_shared<ThrowBattle_EnemyAI>();
      ai->host = this;
      std::vector<engine::Ref<Character>> list(enemies.begin(), enemies.end());
      ai->Init(hero, pileAI, launchPositionsAI, std::move(list), true);
      return ai;
    };
    if (!gormIsPlayer && gorm) aiGorm = heroAI(gorm.Get());
    if (!valixIsPlayer && valix) aiValix = heroAI(valix.Get());
  }
  StartOnGame(StartRoutineAIs());
  if (engine::Object* bar = healthBar.Get())
    engine::Tweens::LocalMoveY(bar->transform(), 1000.0f, 0.4f).SetEase(engine::Ease::Flash);
  if (HUDHpBar* b = _healthBar.Get()) b->SetValue(1.0f);
  engine::Log::Info(name() + ": the throw battle begins");
}

// Sets up one battle. The flag makes repeated calls harmless until End clears it, after which the
// next Execute builds fighters and markers afresh.
void Minigame_ThrowBattle::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  AIs.clear();
  targets.clear();
  // Both heroes count as players unless a CPU commander is found.
  gormIsPlayer = valixIsPlayer = true;
  if (IsCpu(valix.Get())) valixIsPlayer = false;
  if (IsCpu(gorm.Get())) gormIsPlayer = false;
  for (const engine::Ref<Character>& e : enemies) {
    auto ai = std::make_shared<ThrowBattle_EnemyAI>();
    ai->host = this;
    std::vector<engine::Ref<Character>> list;
    // A human hero goes into the list twice and a CPU hero once, which weights the random choice
    // of target. With gorm human and valix on the CPU the list is gorm, gorm, valix, so two of its
    // three entries are gorm.
    if (gormIsPlayer) list.push_back(gorm);
    if (valixIsPlayer) list.push_back(valix);
    list.push_back(gorm);
    list.push_back(valix);
    ai->Init(e.Get(), itemEnemies.Get(), launchPositions, std::move(list), false);
    // Taken before the push, so it equals the fighter's own index: the first enemy uses item 0 of
    // the pile, the second item 1. An index past the end of the pile makes FindItem look for the
    // nearest fruit instead.
    ai->idItem = static_cast<int>(AIs.size());
    AIs.push_back(ai);
    engine::Object* marker = nullptr;
    if (const engine::Object* model = targetModel.Get()) {
      marker = engine::Object::Instantiate(model);
      marker->SetActive(false);
    }
    // An empty entry is added even without a marker model, so that targets[i] keeps belonging to
    // AIs[i].
    targets.emplace_back(marker);
  }
  // The heroes' state machines now call into this node. End and OnDestroy release the control with
  // the same object and method, and both must stay in step with this call.
  for (Character* hero : {gorm.Get(), valix.Get()})
    if (CharacterStateMachine* sm = hero ? hero->stateMachine() : nullptr)
      sm->TakeGrabInputControl(this, &Minigame_ThrowBattle::ProcessGrabInput);
  if (engine::Object* bar = healthBar.Get()) {
    bar->SetActive(true);
    _healthBar = bar->GetComponentInChildren<HUDHpBar>(true);
  }
  // Has to follow the loop above, because it copies the tuning into the fighters already in AIs.
  SetDifficulty();
  // End compares against these values to tell whether a player lost health.
  _gormOriginalHP = HealthOf(gorm.Get());
  _valixOriginalHP = HealthOf(valix.Get());
  numHitGorm = numHitValix = 0.0f;
  // A new run of this battle has to earn its no-hit flag again; End sets it when no player hero
  // finishes below the starting health.
  if (ID == "SUPERMARKET_1") GameConfig::instance().SetFlag(NO_HITS + ID, "false");
}

// Takes the first enabled row for the chosen difficulty and copies it over the node's own fields.
// Without such a row those fields keep their values, and they are still handed to the fighters and
// the fruit below.
void Minigame_ThrowBattle::SetDifficulty() {
  const auto level = Options::instance().difficultyLevel.enumValue();
  const auto row = std::find_if(difficulties.begin(), difficulties.end(),
                                [&](const ThrowBattle_Difficulty& d) { return d.enabled && d.difficulty == level; });
  if (row != difficulties.end()) {
    speedEnemies = row->speedEnemies;
    minPauseBetweenThrow = row->minPauseBetweenThrow;
    maxPauseBetweenThrow = row->maxPauseBetweenThrow;
    delayShowTarget = row->delayShowTarget;
    speedItem = row->speedItem;
    damageItem = row->damageItem;
    numExtraEnemies = row->numExtraEnemies;
  }
  for (const std::shared_ptr<ThrowBattle_EnemyAI>& ai : AIs) {
    ai->speed = speedEnemies;
    ai->minPauseBetweenThrow = minPauseBetweenThrow;
    ai->maxPauseBetweenThrow = maxPauseBetweenThrow;
    ai->delayShowTarget = delayShowTarget;
  }
  if (ItemGenerator* g = itemEnemies.Get())
    for (const engine::Ref<engine::Object>& it : g->items) {
      auto* fruit = it ? it->GetComponent<ThrowBattle_Item>() : nullptr;
      // ThrowBattle_ItemPlayer derives from ThrowBattle_Item, so the lookup above can find one
      // too; it is left out to keep the enemies' speed and damage off it.
      if (!fruit || dynamic_cast<ThrowBattle_ItemPlayer*>(fruit)) continue;
      fruit->speed = speedItem;
      fruit->rangedDamageAdd = damageItem;
    }
}

// Wakes the enemies one after another so that they do not all act in step. With 4 enemies and no
// pause they start at 0, 0.3, 0.6 and 0.9 seconds, and the CPU heroes follow at 1.2. The size is
// read again after each wait.
engine::Routine Minigame_ThrowBattle::StartRoutineAIs() {
  for (std::size_t i = 0; i < AIs.size(); ++i) {
    if (i < AIs.size()) AIs[i]->AIenabled = true;
    co_await engine::WaitForSeconds(0.3f);
    co_await engine::WaitFor(Game::stopOnPause());
  }
  if (aiGorm) aiGorm->AIenabled = true;
  if (aiValix) aiValix->AIenabled = true;
}

// Reacts to the press itself, not to a held button. A hero with something in hand throws it;
// otherwise a free hand takes the first pickable item around.
void Minigame_ThrowBattle::ProcessGrabInput(Character* character, InputState& input) {
  if (!character || input.grab != InputState::ButtonState::DOWN) return;
  CharacterInteractions* in = character->interactions();
  CharacterStateMachine* sm = character->stateMachine();
  if (in && sm) {
    if (in->GetFirstItemInHands()) {
      sm->ChangeState<CharacterState_THROW>();
      // Counts throws, whether or not they hit anything. CheckSuccess later adds the number to the
      // points of a human hero.
      float& count = character == gorm.Get() ? numHitGorm : numHitValix;
      count += 1.0f;
      engine::Log::Infof("{}: {} throws ({})", gameObject()->name, character->name(), count);
    } else if (in->HaveISomePickableItemsAround() && in->HaveIAFreeHand()) {
      if (IPickableItem* item = in->GetFirstPickableItem())
        if (auto* grab = sm->ChangeState<CharacterState_GRAB>()) grab->SetItem(item);
    }
  }
  LevelManager* lm = LevelManager::instance();
  Character* other = lm ? lm->GetFriend(character) : nullptr;
  CharacterStateMachine* osm = other ? other->stateMachine() : nullptr;
  auto* downed = osm ? dynamic_cast<CharacterState_STUNNED_PLAYER*>(osm->currentState()) : nullptr;
  // The same press also counts towards reviving a downed partner, whatever it did above. The
  // helper is brought back to idle first.
  if (downed) {
    if (sm && !sm->IsState<CharacterState_IDLE>()) sm->ChangeState<CharacterState_IDLE>();
    downed->AddResCount(character);
  }
}

void Minigame_ThrowBattle::Update() {
  if (!isEnabled) return;
  for (std::size_t i = 0; i < AIs.size(); ++i) {
    ThrowBattle_EnemyAI& ai = *AIs[i];
    ai.Update();
    engine::Object* marker = i < targets.size() ? targets[i].Get() : nullptr;
    if (!marker) continue;
    // Standing is tested here as well, because a downed fighter's Update returns early and can
    // leave showTarget set; the marker would otherwise stay on screen.
    if (ai.showTarget && Stands(ai.enemy.Get())) {
      marker->SetActive(true);
      marker->transform().SetPosition(ai.currentTarget);
    } else {
      marker->SetActive(false);
    }
  }
  if (aiGorm) aiGorm->Update();
  if (aiValix) aiValix->Update();
  // The bar comes before the win check, so the 0 that End writes is not overwritten in the same
  // frame.
  UpdateHealthBar();
  CheckSuccess();
  // CheckSuccess may just have won and disabled the node, so isEnabled is tested again before the
  // cheat is looked at. The second CheckSuccess then ends the battle within this frame.
  if (isEnabled && Cheats::OnKillAllEnemies()) {
    ForceSuccess();
    CheckSuccess();
  }
}

void Minigame_ThrowBattle::UpdateHealthBar() {
  const float before = currentHealth;
  int standing = 0;
  for (const auto& ai : AIs)
    if (!ai->IsDeath()) ++standing;
  // Reinforcements still to come count as much as enemies on their feet. Out of a total of 7, one
  // enemy down with 3 in reserve leaves 3 + 3 = 6, and the bar shows about 0.86.
  currentHealth = static_cast<float>(numExtraEnemies + standing);
  if (HUDHpBar* b = _healthBar.Get(); b && currentHealth <= before && totalHealth > 0.0f)
    b->SetValue(std::clamp(currentHealth / totalHealth, 0.0f, 1.0f));
}

// Looks through the slots once, then either ends the battle or starts one reinforcement. With no
// slots at all and no reserve, the battle counts as won.
void Minigame_ThrowBattle::CheckSuccess() {
  bool someDown = false;
  bool anyStands = false;
  for (std::size_t i = 0; i < AIs.size(); ++i) {
    if (AIs[i]->IsDeath()) {
      // The last downed slot found is kept: with slots 1 and 3 down, slot 3 is the one to be
      // filled.
      freeSlotInList = static_cast<int>(i);
      someDown = true;
    } else {
      anyStands = true;
    }
  }
  if (numExtraEnemies <= 0 && !anyStands) {
    // A node left enabled after its win would otherwise end and take its exit again every frame.
    if (_won) return;
    // Set before End and the exit, so that later frames stop at the test above.
    _won = true;
    for (const engine::Ref<engine::Object>& m : targets)
      if (engine::Object* o = m.Get()) o->SetActive(false);
    // End leaves the throw counts alone, so they can still be turned into points after it;
    // Initialize is what sets them to zero.
    End();
    if (Character* g = gorm.Get(); g && gormIsPlayer)
      if (CharacterStats* s = g->stats()) s->points.AddPoint(numHitGorm);
    if (Character* v = valix.Get(); v && valixIsPlayer)
      if (CharacterStats* s = v->stats()) s->points.AddPoint(numHitValix);
    isEnabled = !DisableOnExit;
    ActiveteDeactivateItems();
    engine::Log::Info(gameObject()->name + ": " + GoOnSuccess);
    if (LevelLogic* l = LevelLogic::Instance.Get()) l->GoTo(GoOnSuccess);
    return;
  }
  if (!someDown || spawning) return;
  // Lets in one newcomer at a time. SpawnRoutine clears the flag once the newcomer has its slot,
  // and CheckSuccess then looks for the next gap.
  spawning = true;
  engine::Object* model = extraEnemyTemplate.Get();
  if (numExtraEnemies > 0 && model && spawnPoint) {
    // Taken off the reserve at once, so until the slot is filled the newcomer is in neither half
    // of the count in UpdateHealthBar.
    --numExtraEnemies;
    engine::Object* copy = engine::Object::Instantiate(model, &transform());
    copy->SetActive(true);
    if (Character* c = copy->GetComponent<Character>()) {
      engine::Log::Infof("{}: a reinforcement comes, {} left", gameObject()->name, numExtraEnemies);
      StartOnGame(SpawnRoutine(engine::Ref<Character>(c)));
    }
  }
}

// Places a newcomer and hands it a downed enemy's slot. The reference is looked up again after the
// waits, because the fighter may disappear during them.
engine::Routine Minigame_ThrowBattle::SpawnRoutine(engine::Ref<Character> fighter) {
  co_await engine::WaitForSeconds(0.1f);
  co_await engine::WaitFor(Game::stopOnPause());
  // The agent stays off while the position is set by hand and comes back on after the move.
  SetAgent(fighter.Get(), false);
  co_await engine::WaitForSeconds(0.1f);
  co_await engine::WaitFor(Game::stopOnPause());
  Character* c = fighter.Get();
  if (!c) {
    spawning = false;  // the newcomer is gone already: let the next one come
    co_return;
  }
  Plug(c, "EnemyBase/Idle");
  if (const engine::Object* sp = spawnPoint.Get())
    c->transform().SetPosition(sp->transform().position() + engine::Vector3(15.0f, 0.0f, 0.0f));
  c->SetDirection(engine::Vector3(-1.0f, 0.0f, 0.0f));
  SetAgent(c, true);
  // Just the enemy is swapped: the slot's fighter keeps its state, item index and tuning, and
  // IsDeath turns false again if the newcomer has health. This must come before spawning is
  // cleared, or CheckSuccess would still see the slot as down and send another.
  if (freeSlotInList >= 0 && freeSlotInList < static_cast<int>(AIs.size()))
    AIs[static_cast<std::size_t>(freeSlotInList)]->enemy = c;
  spawning = false;
}

// Does not end the battle itself; it creates the conditions CheckSuccess tests for, so that a
// forced win takes the same way out as a real one.
void Minigame_ThrowBattle::ForceSuccess() {
  numExtraEnemies = 0;
  for (const auto& ai : AIs)
    if (Character* c = ai->enemy.Get())
      if (CharacterStats* s = c->stats()) s->health = 0.0f;
}

// Undoes what Execute and Initialize set up, then judges the no-hit run. It does not follow the
// exit; CheckSuccess does that after this returns.
void Minigame_ThrowBattle::End() {
  if (HUDHpBar* b = _healthBar.Get()) b->SetValue(0.0f);
  LevelManager* lm = LevelManager::instance();
  if (lm) lm->SetCanPlayerJoinOrLeave(true);
  // The level's present heroes are preferred, with those remembered by Start as the fallback when
  // there is no LevelManager.
  Character* g = lm ? lm->gorm.Get() : gorm.Get();
  Character* v = lm ? lm->valix.Get() : valix.Get();
  ToIdle(g);
  DropAll(g);
  ToIdle(v);
  DropAll(v);
  SetRules(true);
  if (IsCpu(g)) Plug(g, "Valix/Main");
  if (IsCpu(v)) Plug(v, "Valix/Main");
  SetAgent(g, true);
  SetAgent(v, true);
  // Goes through the remembered heroes, since those are the ones whose grab button Initialize took
  // over.
  for (Character* hero : {gorm.Get(), valix.Get()})
    if (CharacterStateMachine* sm = hero ? hero->stateMachine() : nullptr)
      sm->LeaveInputControl(this, &Minigame_ThrowBattle::ProcessGrabInput);
  LeaveBookkeeping();
  for (ItemGenerator* pile : {itemEnemies.Get(), itemAI.Get()}) {
    if (!pile) continue;
    pile->gameObject()->SetActive(false);
    // The items are switched off one by one as well, so this does not depend on their being
    // children of the pile.
    for (const engine::Ref<engine::Object>& it : pile->items)
      if (engine::Object* o = it.Get()) o->SetActive(false);
  }
  for (const engine::Ref<engine::Object>& o : activateOnEnd)
    if (o) o->SetActive(true);
  for (const engine::Ref<engine::Object>& o : deactivateOnEnd)
    if (o) o->SetActive(false);
  if (engine::Object* bar = healthBar.Get())
    engine::Tweens::LocalMoveY(bar->transform(), 740.0f, 0.3f).SetEase(engine::Ease::Flash);
  // Without this the next Execute would skip Initialize and go on with the old fighters.
  isInitialized = false;
  for (const auto& ai : AIs) ai->AIenabled = false;
  if (aiGorm) aiGorm->AIenabled = false;
  if (aiValix) aiValix->AIenabled = false;

  // Compares the health at the end with that at the start, so damage healed in the meantime does
  // not count: a hero who starts at 80 and ends at 80 is unhurt. CPU heroes are ignored.
  const bool gormHurt = gormIsPlayer && HealthOf(gorm.Get()) < _gormOriginalHP;
  const bool valixHurt = valixIsPlayer && HealthOf(valix.Get()) < _valixOriginalHP;
  engine::Log::Infof("{}: the throw battle is won, {} and {} throws", gameObject()->name, numHitGorm, numHitValix);
  if (gormHurt || valixHurt) return;
  GameConfig& cfg = GameConfig::instance();
  // Stored before the test below, so the second of the two battles can unlock the achievement in
  // the very run that completes the pair.
  cfg.SetFlag(NO_HITS + ID, "true");
  if (cfg.GetFlagByID(NO_HITS + "SUPERMARKET_1").val == "true" &&
      cfg.GetFlagByID(NO_HITS + "SUPERMARKET_2").val == "true")
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::FRUIT);
}

void Minigame_ThrowBattle::OnDestroy() {
  // The heroes outlive the node: their grab button must not call into it any more.
  for (Character* hero : {gorm.Get(), valix.Get()})
    if (CharacterStateMachine* sm = hero ? hero->stateMachine() : nullptr)
      sm->LeaveInputControl(this, &Minigame_ThrowBattle::ProcessGrabInput);
  LMinigame::OnDestroy();
}

void Minigame_ThrowBattle::Register(engine::TypeRegistry& reg) {
  using D = OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS;
  // Registered just when the registry does not have it yet, so another class may have added the
  // same enum first.
  if (!reg.Of<D>())
    reg.Enum<D>("OptionsEnum_DIFFICULTYLEVEL.DIFFICULTY_LEVELS",
                {{"EASY", D::EASY}, {"MEDIUM", D::MEDIUM}, {"HARD", D::HARD}});
  // SetDifficulty copies these values field by field, so a new tuning field needs a line there as
  // well as here.
  reg.Class<ThrowBattle_Difficulty>("ThrowBattle_Difficulty")
      .Field("enabled", &ThrowBattle_Difficulty::enabled)
      .Field("difficulty", &ThrowBattle_Difficulty::difficulty)
      .Field("speedEnemies", &ThrowBattle_Difficulty::speedEnemies)
      .Field("minPauseBetweenThrow", &ThrowBattle_Difficulty::minPauseBetweenThrow)
      .Field("maxPauseBetweenThrow", &ThrowBattle_Difficulty::maxPauseBetweenThrow)
      .Field("delayShowTarget", &ThrowBattle_Difficulty::delayShowTarget)
      .Field("speedItem", &ThrowBattle_Difficulty::speedItem)
      .Field("damageItem", &ThrowBattle_Difficulty::damageItem)
      .Field("numExtraEnemies", &ThrowBattle_Difficulty::numExtraEnemies);
  // Running state such as AIs, targets, totalHealth and the throw counts is left out; Start and
  // Initialize build it.
  reg.Class<Minigame_ThrowBattle>("Minigame_ThrowBattle")
      .Base<LMinigame>()
      .Field("ID", &Minigame_ThrowBattle::ID)
      .Field("difficulties", &Minigame_ThrowBattle::difficulties)
      .Field("enemies", &Minigame_ThrowBattle::enemies)
      .Field("itemEnemies", &Minigame_ThrowBattle::itemEnemies)
      .Field("itemAI", &Minigame_ThrowBattle::itemAI)
      .Field("launchPositions", &Minigame_ThrowBattle::launchPositions)
      .Field("launchPositionsAI", &Minigame_ThrowBattle::launchPositionsAI)
      .Field("targetModel", &Minigame_ThrowBattle::targetModel)
      .Field("spawnPoint", &Minigame_ThrowBattle::spawnPoint)
      .Field("extraEnemyTemplate", &Minigame_ThrowBattle::extraEnemyTemplate)
      .Field("activateOnEnd", &Minigame_ThrowBattle::activateOnEnd)
      .Field("deactivateOnEnd", &Minigame_ThrowBattle::deactivateOnEnd)
      .Field("healthBar", &Minigame_ThrowBattle::healthBar)
      .Field("speedEnemies", &Minigame_ThrowBattle::speedEnemies)
      .Field("minPauseBetweenThrow", &Minigame_ThrowBattle::minPauseBetweenThrow)
      .Field("maxPauseBetweenThrow", &Minigame_ThrowBattle::maxPauseBetweenThrow)
      .Field("delayShowTarget", &Minigame_ThrowBattle::delayShowTarget)
      .Field("speedItem", &Minigame_ThrowBattle::speedItem)
      .Field("damageItem", &Minigame_ThrowBattle::damageItem)
      .Field("numExtraEnemies", &Minigame_ThrowBattle::numExtraEnemies);
}

}  // namespace qor
