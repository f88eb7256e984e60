/*
 * Scrolls the airport stretch by moving a guide object right, with the camera following it, while
 * a routine releases enemies ahead. Execute starts both once; after that Update moves the guide,
 * drops fallen enemies from SpawnedEnemiesList and ends the stretch when scrolling is over and the
 * list is empty. The routine fills that same list and keeps going until Update clears isSpawning
 * on arrival. Hit counts zeroed at the start are read again at the end for the achievement.
 */
#include "game/bosses/airport/MG_AIRPORT_SCROLL.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/Options.h"
#include "game/tools/Cheats.h"

namespace qor {

namespace {
// Falls back to 1 when there are no options, so the spawn pause can still be worked out.
int Difficulty() { return Options::exists() ? Options::instance().difficultyLevel.valueInt : 1; }

// Starts the count from zero, so EndMinigame judges only hits taken during this stretch.
void ResetHits(const engine::Ref<Character>& hero) {
  if (CharacterStats* s = hero ? hero->stats() : nullptr) s->hitsQTY = 0;
}

// A missing hero or missing stats counts as not having come through, so an absent hero cannot earn
// the achievement.
bool CameThroughUnhit(const engine::Ref<Character>& hero, bool cpu) {
  const CharacterStats* s = hero ? hero->stats() : nullptr;
  return s && s->hitsQTY == 0 && !cpu;
}
}  // namespace

void MG_AIRPORT_SCROLL::Execute() {
  LMinigame::Execute();
  // A repeated call stops here, so a second spawning routine is not started and the hit counts are
  // not reset midway.
  if (state != MinigameState::WAIT_FOR_PLAYERS) return;
  StartScroll();
  if (Game* g = Game::instance()) g->StartRoutine(SpawnEnemy(), engine::LifeToken(this));
  state = MinigameState::RUNNING;
  if (LevelManager* hub = LevelManager::instance()) {
    ResetHits(hub->gorm);
    ResetHits(hub->valix);
  }
  engine::Log::Info("MG_AIRPORT_SCROLL: the scroll begins");
}

void MG_AIRPORT_SCROLL::StartScroll() {
  isScrolling = true;
  engine::Object* guide = scrollSceneObject.Get();
  if (CameraManager* cam = CameraManager::Current(); cam && guide) cam->FollowObjects({&guide->transform()}, 1.0f);
}

void MG_AIRPORT_SCROLL::Update() {
  if (state != MinigameState::RUNNING) return;
  if (isScrolling) {
    engine::Object* guide = scrollSceneObject.Get();
    const engine::Object* end = endPosition.Get();
    if (guide) {
      engine::Vector3 p = guide->transform().position();
      // Speed is in units per second: at scrollSpeed 1 and a frame of 0.02 s the guide moves 0.02.
      p.x += scrollSpeed * engine::Time::deltaTime();
      guide->transform().SetPosition(p);
    }
    // A missing guide or end point counts as arrival, so the stretch can still finish.
    if (!guide || !end || guide->transform().position().x >= end->transform().position().x) {
      isScrolling = false;
      isSpawning = false;
      engine::Log::Info("MG_AIRPORT_SCROLL: the end point is reached");
    }
  }
  // The developers' kill-all chord knocks out the enemies already out, as it does a wave's.
  if (Cheats::OnKillAllEnemies()) StrikeDown(SpawnedEnemiesList, 10, false);
  for (auto it = SpawnedEnemiesList.begin(); it != SpawnedEnemiesList.end(); ++it) {
    Character* c = it->Get();
    const bool gone = !c || !c->gameObject()->activeInHierarchy() || !c->enabled() || !c->stats() ||
                      c->stats()->health <= 0.0f;
    if (gone) {
      // Erasing invalidates the iterator, so the loop breaks and at most one entry goes per frame.
      // Three enemies falling together take three frames to clear.
      SpawnedEnemiesList.erase(it);
      break;
    }
  }
  // An empty list alone is not enough, because it is also empty between two releases while the
  // guide still travels.
  if (!isScrolling && SpawnedEnemiesList.empty()) EndMinigame();
}

void MG_AIRPORT_SCROLL::EndMinigame() {
  if (LevelManager* hub = LevelManager::instance())
    if (CameThroughUnhit(hub->gorm, PlayerManager::IsGormCPU()) || CameThroughUnhit(hub->valix, PlayerManager::IsValixCPU()))
      Achievements::instance().UnlockAchievement(ACHIEVEMENTS::THE_LAST_VALZER);
  state = MinigameState::END;
  engine::Log::Info("MG_AIRPORT_SCROLL: the scroll is won");
  engine::Log::Info(name() + ": GoOnSuccess->" + GoOnSuccess);
  LMinigame::Exit();
  SetEnabled(false);
}

engine::Vector3 MG_AIRPORT_SCROLL::SpawnPoint() const {
  const engine::Object* guide = scrollSceneObject.Get();
  const engine::Vector3 base = guide ? guide->transform().position() : transform().position();
  // 20 units to the right of the guide, at a random depth up to 5 either way.
  return base + engine::Vector3(20.0f, 0.0f, engine::Random::Range(-5.0f, 5.0f));
}

engine::Routine MG_AIRPORT_SCROLL::SpawnEnemy() {
  co_await engine::WaitForSeconds(2.5f);
  co_await engine::WaitFor(Game::stopOnPause());
  while (isSpawning && !enemyTemplates.empty()) {
    const engine::Object* tmpl =
        enemyTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemyTemplates.size())))].Get();
    engine::Object* copy = tmpl ? engine::Object::Instantiate(tmpl, SpawnPoint(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) : nullptr;
    Character* fighter = copy ? copy->GetComponentInChildren<Character>(true) : nullptr;
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitFor(Game::stopOnPause());
    if (fighter) {
      if (Game* g = Game::instance()) g->AddToBeatEmUp(fighter->transform());
      // The point is worked out again because the guide has moved on during the wait; this also
      // draws a new depth.
      fighter->transform().SetPosition(SpawnPoint());
      fighter->gameObject()->SetActive(true);
      SpawnedEnemiesList.emplace_back(fighter);
      engine::Log::Infof("MG_AIRPORT_SCROLL: enemy {} released", SpawnedEnemiesList.size());
    }
    // Higher difficulty shortens the pause: difficulty 1 halves it to 1.5 to 3.75 s, difficulty 2
    // cuts it to 1 to 2.5 s.
    co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 7.5f) / static_cast<float>(Difficulty() + 1));
    co_await engine::WaitFor(Game::stopOnPause());
  }
}

void MG_AIRPORT_SCROLL::Register(engine::TypeRegistry& reg) {
  using M = MG_AIRPORT_SCROLL;
  reg.Class<M>("MG_AIRPORT_SCROLL")
      .Base<LMinigame>()
      .Field("scrollSceneObject", &M::scrollSceneObject)
      .Field("scrollSpeed", &M::scrollSpeed)
      .Field("endPosition", &M::endPosition)
      .Field("enemyTemplates", &M::enemyTemplates)
      .Field("isSpawning", &M::isSpawning);
}

}  // namespace qor
