#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/minigames/Minigame.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// The airport's scroll stretch: the camera follows a guide object travelling right at
/// `scrollSpeed` while enemies keep appearing ahead of it; once the guide reaches `endPosition` and
/// the last released enemy is down, the stretch is won. A human hero who came through without a
/// hit earns THE_LAST_VALZER.
class MG_AIRPORT_SCROLL : public LMinigame {
 public:
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;
  bool isScrolling = false;
  engine::Ref<engine::Object> scrollSceneObject;
  float scrollSpeed = 1.0f;
  engine::Ref<engine::Object> endPosition;
  std::vector<engine::Ref<engine::Object>> enemyTemplates;
  std::vector<engine::Ref<Character>> SpawnedEnemiesList;
  bool isSpawning = true;

  void Execute() override;
  void Update() override;
  void EndMinigame();
  static void Register(engine::TypeRegistry& reg);

 private:
  void StartScroll();
  engine::Routine SpawnEnemy();
  [[nodiscard]] engine::Vector3 SpawnPoint() const;
};

}  // namespace qor
