#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/minigames/Minigame.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A place an enemy of a slap burst comes out of, with the push it gets there.
struct Minigame_SLAPSBURST_ThrowEnemyPoint {
  engine::Ref<engine::Object> go;
  engine::Vector3 force{0.0f};
};

/// The plainest slap burst: the heroes step into the building, every attack press throws one
/// enemy out of it, and after the set number the heroes come back out. No bar, no way to lose.
class Minigame_SLAPSBURST : public Minigame {
 public:
  /// Inactive template of a thrown enemy: a sprite animator with the fall clips, a rigid body.
  engine::Ref<engine::Object> minigameEnemy;
  std::vector<Minigame_SLAPSBURST_ThrowEnemyPoint> ThrowPoints;
  std::vector<std::string> EnemiesFallAnimations{"angelFall", "backFlip", "doubleFlipFall", "flipFall", "pigeonFall"};
  bool canProcessInput = false;
  /// The heroes' exit time, shared by both heroes' end routines.
  float totalEndAnimationTimer = 1.0f;
  int enemyThrowed = 0;
  int enemyCount = 20;

  /// The enemy count of a slap burst for the difficulty and the heroes' drivers, scaled.
  [[nodiscard]] static int GetDifficulty(float multiplier);

  void OnStart(Character* hero) override;
  void OnEnd(Character* hero) override;
  void ProcessInput(engine::Component* sender, InputState& inputState) override;
  void GormInputEvent(InputState& inputState) override;
  void ValixInputEvent(InputState& inputState) override;
  void ThrowEnemy();
  /// The count that ends the brawl: a scene count of 0 or less ends it at the first throw rather
  /// than never.
  [[nodiscard]] int ThrowsToEnd() const { return enemyCount > 0 ? enemyCount : 1; }

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine OnStartAnimation(engine::Ref<Character> hero);
  engine::Routine OnEndAnimation(engine::Ref<Character> hero);
  void StartOnGame(engine::Routine r);
  void PlayAtMinigame(const char* sfx);
};

namespace slapburst {
/// The walk-in shared by the slap bursts: input off, the hero made ignorable, walking (agent off)
/// towards 4 units behind his trigger, at most 2 units in 1 s, and put into the minigame state.
void WalkIn(Minigame& node, Character& hero);
/// The hero held in the minigame again (ignorable, agent off, in its state): the node before may
/// hand the heroes back in the frame this one takes them. Nothing without a hero.
void HoldHero(Minigame& node, Character* hero);
/// The hero back to play: idle, agent on, not ignorable.
void GiveBack(Character& hero);
/// The camera shake of a slap or a thrown enemy; the camera goes back to its rest place after.
void ShakeCamera();
}  // namespace slapburst

}  // namespace qor
