#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace qor {

class Character;
class ItemGenerator;

/// Drives one fighter of the throw battle through its cycle: find a fruit, walk to it, pick it up,
/// take aim and choose a throwing spot, walk there, throw, pause, and again. It steers the fighter
/// only through its input's move and look vectors and the throw state, so the fighter's own
/// states walk and throw. A plain object: the battle node runs its step each frame.
class ThrowBattle_EnemyAI : public std::enable_shared_from_this<ThrowBattle_EnemyAI> {
 public:
  enum class TB_State {
    FIND_ITEM = 0,
    GOTO_ITEM = 1,
    PICK_ITEM = 2,
    FIND_BETTERPOS = 3,
    GOTO_BETTERPOS = 4,
    THROW = 5,
    MOVING = 6
  };

  float speed = 5.0f;
  float minPauseBetweenThrow = 3.0f;
  float maxPauseBetweenThrow = 5.0f;
  float delayShowTarget = 0.0f;
  bool showTarget = false;
  /// Index of this AI's own fruit in its pile; -1 takes the nearest free fruit.
  int idItem = -1;
  /// Where it aims: its target's position when it took aim.
  engine::Vector3 currentTarget{0.0f};
  /// Fighters it may aim at; one listed twice is aimed at twice as often.
  std::vector<engine::Ref<Character>> targetCharacters;
  TB_State state = TB_State::FIND_ITEM;
  engine::Ref<Character> enemy;
  engine::Ref<ItemGenerator> itemGenerator;
  std::vector<engine::Ref<engine::Object>> positions;
  engine::Ref<Character> gorm, valix;
  bool AIenabled = false;
  /// Plays on the heroes' side (throws rightward, never shows a marker).
  bool IsPlayer = false;
  engine::Vector3 launchDirection{-1.0f, 0.0f, 0.0f};
  /// Lowest and highest x it walks to for fruit.
  engine::Vector2 minMaxPosition{0.0f};
  float _timeout = 0.0f;
  engine::Ref<engine::Object> targetItem;
  engine::Ref<engine::Object> betterPosition;
  /// The component whose liveness bounds the AI's timed routines (they run on the game object).
  engine::Ref<engine::Component> host;

  void Init(Character* fighter, ItemGenerator* generator, const std::vector<engine::Ref<engine::Object>>& spots,
            std::vector<engine::Ref<Character>> targets, bool isPlayer);
  /// One frame of the cycle.
  void Update();
  /// The fighter is missing or at health 0 or below.
  [[nodiscard]] bool IsDeath() const;

  // The cycle's steps, public for the node's forced moves and for checks.
  void FindItem();
  void GoToItem();
  void PickItem();
  void FindBetterPosition();
  void GoToBetterPosition();

 private:
  void StartOnGame(engine::Routine r);
  /// Writes the move toward `goal` (first path corner, flat) and faces the throwing direction.
  void Steer(const engine::Vector3& goal, bool logMissingPath);
  void Face();
  void ClearMove();
  static engine::Routine ShowTargetRoutine(std::weak_ptr<ThrowBattle_EnemyAI> self, float delay);
  static engine::Routine ThrowRoutine(std::weak_ptr<ThrowBattle_EnemyAI> self);
};

}  // namespace qor
