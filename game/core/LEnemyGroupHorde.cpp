#include "game/core/LEnemyGroupHorde.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"

namespace qor {

namespace {
// Half the view plus a little: a point this far beside the heroes' middle is off the screen.
constexpr float kOutOfScreen = 15.0f;
constexpr float kLethalStrength = 10000.0f;

Character* Hero(bool second, std::string_view step) {
  return LevelManager::exists() ? LevelManager::instance()->Hero(second, step) : nullptr;
}

std::vector<Character*> CharactersUnder(const engine::Component& owner) {
  return owner.gameObject()->GetComponentsInChildren<Character>(true);
}
}  // namespace

// ---- shared by the group and its hordes -------------------------------------------------------

bool EnemyIsStanding(const Character* enemy) { return enemy && enemy->isActiveAndEnabled(); }

bool EnemiesDown(const std::vector<engine::Ref<Character>>& enemies, float& remaining) {
  bool allDown = true;
  remaining = 0.0f;
  for (const auto& e : enemies) {
    Character* c = e.Get();
    if (!EnemyIsStanding(c)) continue;
    allDown = false;
    if (CharacterStats* s = c->stats()) remaining += s->health;
  }
  return allDown;
}

void StrikeDown(const std::vector<engine::Ref<Character>>& enemies, int stunnedCount, bool hide) {
  Character* gorm = Hero(false, "KillAll");
  CharacterStats* gormStats = gorm ? gorm->stats() : nullptr;
  const float strength = gormStats ? gormStats->strength : 0.0f;
  if (gormStats) gormStats->strength = kLethalStrength;
  for (const auto& e : enemies) {
    Character* c = e.Get();
    if (!c) continue;
    c->SetEnabled(false);
    // Without the first hero there is nobody to deal the blow: the enemy just leaves the fight.
    if (hide || !gorm) c->gameObject()->SetActive(false);
    if (CharacterStats* s = c->stats()) s->stunnedCount = stunnedCount;
    if (!gorm) continue;
    if (CharacterCommander* commander = c->commander()) {
      try {
        commander->ProcessHit(gorm, engine::Vector3(0.0f, -10.0f, 0.0f), DamagerHitType::STANDARD);
      } catch (const std::exception& ex) {
        engine::Log::Errorf("KillAll: the blow on {} failed: {}", c->name(), ex.what());
      }
    }
  }
  if (gormStats) gormStats->strength = strength;
}

// ---- LEnemyGroupHorde --------------------------------------------------------------------------

void LEnemyGroupHorde::Awake() {
  if (respawnPoints.empty())
    for (auto* p : gameObject()->GetComponentsInChildren<LEnemyGroupHordeRespawner>(true))
      respawnPoints.emplace_back(p);
  if (enemies.empty())
    for (Character* c : CharactersUnder(*this)) enemies.emplace_back(c);
  percentageKill = std::clamp(percentageKill, 0.0f, 100.0f);
  floatPerc = percentageKill / 100.0f;
  groupHealth = 0.0f;
  for (const auto& e : enemies)
    if (Character* c = e.Get())
      if (CharacterStats* s = c->stats()) groupHealth += s->health;
}

void LEnemyGroupHorde::HideEnemies() {
  if (_hidden) return;
  _hidden = true;
  for (const auto& e : enemies)
    if (Character* c = e.Get()) c->gameObject()->SetActive(false);
}

// A horde released before its first frame (by a group run in the same frame) must not be hidden
// again afterwards, so hiding happens once, whichever comes first.
void LEnemyGroupHorde::Start() {
  if (!executed) HideEnemies();
}

void LEnemyGroupHorde::Execute() {
  if (executed) return;
  HideEnemies();
  executed = true;
  for (const auto& e : enemies) {
    Character* c = e.Get();
    if (!c) continue;
    engine::NavMeshAgent* agent = c->agent();
    if (agent) agent->SetEnabled(false);
    c->transform().SetPosition(SelectRespawnPoint());
    if (agent) agent->SetEnabled(true);
    c->gameObject()->SetActive(true);
    if (CharacterDrawer* d = c->drawer()) d->FadeIn();
  }
}

engine::Vector3 LEnemyGroupHorde::SelectRespawnPoint() {
  engine::Vector3 p = BringOutOfScreen(transform().position());
  if (!respawnPoints.empty()) {
    const int n = static_cast<int>(respawnPoints.size());
    const int i = ((currentRespawnPoint % n) + n) % n;
    if (LEnemyGroupHordeRespawner* r = respawnPoints[static_cast<std::size_t>(i)].Get()) {
      p = r->transform().position();
      if (!r->fadeEnemy) p = BringOutOfScreen(p);
    }
  }
  ++currentRespawnPoint;
  if (CalculateNewPath(p)) return p;
  Character* gorm = Hero(false, "SelectRespawnPoint");
  return gorm ? Utils::GetNavMeshPoint(p, gorm->transform().position(), 32.0f) : p;
}

engine::Vector3 LEnemyGroupHorde::BringOutOfScreen(const engine::Vector3& point) {
  // With one hero missing, the other one is the middle; with none, nothing moves.
  Character* g = Hero(false, "BringOutOfScreen");
  Character* v = Hero(true, "BringOutOfScreen");
  if (!g && !v) return point;
  const float gx = g ? g->transform().position().x : v->transform().position().x;
  const float vx = v ? v->transform().position().x : gx;
  const float m = (gx + vx) / 2.0f - point.x;
  engine::Vector3 p = point;
  if (m > 0.0f && m < kOutOfScreen)
    p.x -= kOutOfScreen;
  else if (m < 0.0f && m > -kOutOfScreen)
    p.x += kOutOfScreen;
  return p;
}

bool LEnemyGroupHorde::CalculateNewPath(const engine::Vector3& spawnPosition) {
  engine::Log::Info("New path calculated");
  Character* gorm = Hero(false, "CalculateNewPath");
  // Nobody to walk to: the place is taken as it is.
  if (!gorm) return true;
  engine::NavMeshPath path;
  return engine::NavMesh::CalculatePath(spawnPosition, gorm->transform().position(), engine::NavMesh::AllAreas, path) &&
         path.status == engine::NavMeshPathStatus::PathComplete;
}

void LEnemyGroupHorde::Update() {
  // An empty wave is beaten at once: it still hands over to the next one, or the fight would
  // never end.
  if (!executed || isDefeated) return;
  float remaining = 0.0f;
  const bool allDown = EnemiesDown(enemies, remaining);
  if (LEnemyGroupHorde* next = nextHorde.Get()) {
    if (percentageKill > 0.0f) {
      // As for the group: nobody standing beats even the whole share.
      if (allDown || remaining < groupHealth * (1.0f - floatPerc)) next->Execute();
    } else if (allDown && !next->IsExecuted()) {
      next->Execute();
    }
  }
  LEnemyGroupHorde* next = nextHorde.Get();
  if (allDown && (!next || next->isDefeated)) isDefeated = true;
}

void LEnemyGroupHorde::KillEveryone() {
  std::vector<LEnemyGroupHorde*> seen;
  for (LEnemyGroupHorde* h = this; h; h = h->nextHorde.Get()) {
    // A chain wired back onto itself is walked once.
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) break;
    seen.push_back(h);
    // Released and beaten, so that no wave of the chain sends its struck enemies back in later.
    h->executed = true;
    h->isDefeated = true;
    StrikeDown(h->enemies, 0, true);
  }
}

void LEnemyGroupHorde::Register(engine::TypeRegistry& reg) {
  reg.Class<LEnemyGroupHordeRespawner>("LEnemyGroupHordeRespawner")
      .Base<engine::Component>()
      .Field("fadeEnemy", &LEnemyGroupHordeRespawner::fadeEnemy);
  reg.Class<LEnemyGroupHorde>("LEnemyGroupHorde")
      .Base<engine::Component>()
      .Field("isDefeated", &LEnemyGroupHorde::isDefeated)
      .Field("enemies", &LEnemyGroupHorde::enemies)
      .Field("respawnPoints", &LEnemyGroupHorde::respawnPoints)
      .Field("nextHorde", &LEnemyGroupHorde::nextHorde)
      .Field("percentageKill", &LEnemyGroupHorde::percentageKill)
      .Field("currentRespawnPoint", &LEnemyGroupHorde::currentRespawnPoint)
      .Field("groupHealth", &LEnemyGroupHorde::groupHealth)
      .Field("floatPerc", &LEnemyGroupHorde::floatPerc)
      .Field("executed", &LEnemyGroupHorde::executed);
}

}  // namespace qor
