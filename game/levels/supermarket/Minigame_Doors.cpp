/*
 * Runs a wave of enemies through doors, with Update as the clock and one EnterEnemy routine per
 * entrance. Execute releases the first enemy at once; after that, each elapsed timeout moves
 * _currentEnemy on and SpawnEnemy chooses the next door. Release restarts the clock and starts the
 * routine, which records the enemy in enemySpawnIds, and that record is what lets the index
 * advance. When no enemy is left active, Update switches the node off and exits.
 */
#include "game/levels/supermarket/Minigame_Doors.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/PlayerManager.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
// Awaited after each timed wait in EnterEnemy, so that an entrance does not carry on into its next
// step during a pause.
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }
void Sfx(const std::string& path, engine::Object* at) {
  if (path.empty()) return;
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path, at);
}
}  // namespace

void Minigame_Doors::Awake() {
  LMinigame::Awake();
  // The waits in EnterEnemy add up to 1.3 s (0.2 + 0.8 + 0.2 + 0.1), so a shorter pause could send
  // the next enemy out before the previous entrance has finished.
  TimeBetweenDoorsMin = std::max(TimeBetweenDoorsMin, 1.3f);
}

void Minigame_Doors::Start() {
  // The group is gathered once the scene's objects are all made.
  if (enemies.empty())
    for (Character* c : gameObject()->GetComponentsInChildren<Character>(false)) enemies.emplace_back(c);
  enemySpawnIds.clear();
}

void Minigame_Doors::Execute() {
  LMinigame::Execute();
  // Dropping the old connection first keeps a repeated Execute from leaving two handlers
  // subscribed.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe(
      [this](PlayerManager::MODE) { hPlayersChanged(""); }, engine::LifeToken(this));
  engine::Log::Infof("Minigame_Doors: the doors open ({} enemies, {} doors)", enemies.size(), doorItems.size());
  SpawnEnemy();
}

void Minigame_Doors::OnDestroy() {
  _playersChanged.Remove();
  LMinigame::OnDestroy();
}

void Minigame_Doors::hPlayersChanged(std::string_view) {
  if (HUDManager* hud = HUDManager::instance.Get()) hud->ShowPlayerIndicatorsOnCharacters();
}

// Each release draws a new pause, so the initial timeout lasts only until the first one.
void Minigame_Doors::Release(int door, int enemy) {
  _t = 0.0f;
  timeout = engine::Random::Range(TimeBetweenDoorsMin, TimeBetweenDoorsMax);
  if (Game* g = Game::instance()) g->StartRoutine(EnterEnemy(door, enemy), this);
}

void Minigame_Doors::SpawnEnemy() {
  const int n = static_cast<int>(enemies.size());
  const int doors = static_cast<int>(doorItems.size());
  if (_currentEnemy < n && doors > 0) {
    // The draw repeats until the door differs from the last one; a single door is exempt, or the
    // loop would never end. As _currentDoor starts at 0, the first enemy does not use door 0 when
    // there are others.
    int door = engine::Random::Range(0, doors);
    while (doors >= 2 && door == _currentDoor) door = engine::Random::Range(0, doors);
    _currentDoor = door;
    Release(door, _currentEnemy);
    return;
  }
  // Past the end of the list, nothing remains to do if as many entrances are recorded as there are
  // enemies.
  if (static_cast<int>(enemySpawnIds.size()) >= n || doors == 0) return;
  engine::Log::Error("MG_Door:Un nemico non è stato spawnato!!!!");
  // Sends out the first index with no recorded entrance, by door 0, and returns, so at most one
  // leaves per call.
  for (int i = 0; i < n; ++i) {
    if (EnemySpawned(i)) continue;
    engine::Log::Error("-->" + (enemies[static_cast<std::size_t>(i)] ? enemies[static_cast<std::size_t>(i)]->name() : std::string()));
    Release(0, i);
    return;
  }
}

bool Minigame_Doors::EnemySpawned(int idEnemy) const {
  return std::find(enemySpawnIds.begin(), enemySpawnIds.end(), idEnemy) != enemySpawnIds.end();
}

// An empty reference counts as defeated, and so does an empty list. Enemies still waiting behind
// the doors must therefore be active and enabled, or the wave ends early.
bool Minigame_Doors::AllDefeated() const {
  return std::none_of(enemies.begin(), enemies.end(),
                      [](const engine::Ref<Character>& c) { return c && c->isActiveAndEnabled(); });
}

std::string Minigame_Doors::ChartFor(const std::string& name) {
  // The search is case-sensitive and the order matters: a name containing both words gets the
  // muscled chart.
  if (name.find("Muscled") != std::string::npos) return "EnemyMuscled/SearchTarget";
  if (name.find("Fat") != std::string::npos) return "EnemyFat/SearchTarget";
  return "EnemyBase/SearchTarget";
}

void Minigame_Doors::Update() {
  if (!isEnabled) return;
  _t += engine::Time::deltaTime();
  if (_t > timeout) {
    // The index moves on only once the entrance is recorded; otherwise the same enemy is tried
    // again.
    if (EnemySpawned(_currentEnemy)) ++_currentEnemy;
    SpawnEnemy();
  }
  if (AllDefeated()) {
    engine::Log::Info("Minigame_Doors: every enemy is down");
    // Cleared before Exit so that a later Update returns at its first line and cannot exit twice.
    isEnabled = false;
    Exit();
    SetEnabled(false);
  }
}

// Timeline without pauses: door opens at 0 s, walk starts at 0.2, AI is plugged in at 1.0, door
// closes at 1.2 and the agent returns at 1.3.
engine::Routine Minigame_Doors::EnterEnemy(int idDoor, int idEnemy) {
  enemySpawnIds.push_back(idEnemy);
  // The door item is copied and the enemy held by reference handle, so neither depends on the
  // vectors after a wait. Each step calls Get() again because the object may have gone meanwhile.
  const Minigame_DoorItem item = doorItems[static_cast<std::size_t>(idDoor)];
  engine::Ref<Character> enemy = enemies[static_cast<std::size_t>(idEnemy)];
  engine::Log::Infof("Minigame_Doors: {} comes out of door {}", enemy ? enemy->name() : std::string("?"), idDoor);
  if (Character* e = enemy.Get()) {
    if (item.doorSpawn) e->transform().SetPosition(item.doorSpawn->transform().position());
    if (CharacterDrawer* d = e->drawer()) d->PlayAnimation(CharacterAnimation::Animation::WALK);
    // The agent is off while the tween drives the position, so the two do not compete for it.
    SetAgent(e, false);
  }
  if (engine::SpriteAnimator* door = item.door.Get()) {
    door->Play(animOpenName);
    Sfx(openDoorSfx, door->gameObject());
  }
  co_await engine::WaitForSeconds(0.2f);
  co_await Hold();
  if (Character* e = enemy.Get())
    engine::Tweens::Move(e->transform(), e->transform().position() + engine::Vector3(0.0f, 0.0f, -4.0f), 0.8f);
  co_await engine::WaitForSeconds(0.8f);
  co_await Hold();
  // The AI is plugged in after the walk, when the tween no longer moves the enemy.
  if (Character* e = enemy.Get())
    if (CharacterCommander* cmd = e->commander()) cmd->PlugAI<AI_FC>(ChartFor(e->name()));
  co_await engine::WaitForSeconds(0.2f);
  co_await Hold();
  if (engine::SpriteAnimator* door = item.door.Get()) {
    door->Play(animCloseName);
    Sfx(closeDoorSfx, door->gameObject());
  }
  co_await engine::WaitForSeconds(0.1f);
  co_await Hold();
  SetAgent(enemy.Get(), true);
}

void Minigame_Doors::Register(engine::TypeRegistry& reg) {
  reg.Class<Minigame_DoorItem>("Minigame_DoorItem")
      .Field("door", &Minigame_DoorItem::door)
      .Field("doorSpawn", &Minigame_DoorItem::doorSpawn);
  using M = Minigame_Doors;
  reg.Class<M>("Minigame_Doors")
      .Base<LMinigame>()
      .Field("animOpenName", &M::animOpenName)
      .Field("animCloseName", &M::animCloseName)
      .Field("openDoorSfx", &M::openDoorSfx)
      .Field("closeDoorSfx", &M::closeDoorSfx)
      .Field("TimeBetweenDoorsMin", &M::TimeBetweenDoorsMin)
      .Field("TimeBetweenDoorsMax", &M::TimeBetweenDoorsMax)
      .Field("doorItems", &M::doorItems)
      .Field("enemies", &M::enemies)
      .Field("timeout", &M::timeout);
}

}  // namespace qor
