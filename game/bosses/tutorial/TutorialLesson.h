#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/core/LMinigame.h"
#include "game/minigames/Minigame.h"
#include "game/states/CharacterStateMachine.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class HUDButtonHint;

/// What the tutorial's two lessons share: one enemy, a button prompt, both heroes held in the
/// minigame state while the lesson runs, and the same ending (the lesson ends only when its enemy
/// is dead). Each lesson says what it teaches and how its opening goes.
class TutorialLesson : public LMinigame {
 public:
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;
  engine::Ref<HUDButtonHint> tutorial_hint;
  /// The lesson's enemies; only the first is used.
  std::vector<engine::Ref<Character>> EnemyList;
  /// The taught press is allowed.
  bool gormCanBlock = false;
  float lastAttackTimer = 0.0f;
  /// The taught move has been triggered at least once.
  bool unlockAttack = false;
  /// Where the enemy slides to at the start, from the taught hero's feet: the heroes arrive at the
  /// lesson wherever they walked, so the place is taken beside the hero, on his left.
  engine::Vector3 enemyOffset{-2.2f, 0.0f, 0.0f};

  /// The node's step: the base step, then the lesson runs; switching heroes and joining are off.
  void Execute() override;
  void Start() override;
  void Update() override;
  void ProcessInput(engine::Component* sender, InputState& inputState) override;

  virtual void Init() {}
  virtual void RunMinigame() = 0;
  virtual void MinigameUpdate() {}
  virtual void EndMinigame() = 0;
  virtual void GormInputEvent(InputState& inputState) = 0;
  virtual void ValixInputEvent(InputState& inputState) = 0;

  [[nodiscard]] Character* Enemy() const;
  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Steps 2 to 6 of the start: the enemy slides into place, the hand and the HUD hide, both heroes
  /// are held by the lesson, `taught` stays a target, and the opening starts.
  void Prepare(Character* taught);
  /// Everything the end does after `state` became END.
  void Finish();
  /// The prompt over `over` for the human player: `over`'s own when a human drives him, else the
  /// other hero's.
  void ShowHint(Character* over, Character* other, const std::string& action);
  /// Writes the press debug lines of attack0 and attack1 (the lessons ignore them otherwise).
  static void LogPresses(const char* hero, const InputState& inputState);
  virtual void StartOpening() = 0;

 private:
  bool _started = false;
};

namespace lesson {
using Button = InputState::ButtonState InputState::*;
/// A hero faces along `x` (1 right, -1 left): his direction and his state's look vector.
void Face(Character* c, float x);
/// The hero faces the enemy (nothing without one): the taught move goes at it, whatever way the
/// player is pushing the stick.
void FaceTowards(Character* c, const Character* enemy);
/// `button` goes DOWN in the fighter's current state's input and in his input source's state.
void Press(Character* c, Button button);
/// `button` goes OFF in both, as Press.
void Release(Character* c, Button button);
/// The fighter is driven by the computer.
[[nodiscard]] bool IsCpu(const Character* c);
/// The fighter's current state is a T (or derives from it).
template <typename T>
[[nodiscard]] bool In(const Character* c) {
  const CharacterStateMachine* sm = c ? c->stateMachine() : nullptr;
  return sm && sm->IsState<T>();
}
/// The hero back in the minigame state with `node` as its minigame.
void HoldInMinigame(Character* c, LMinigame& node);
}  // namespace lesson

}  // namespace qor
