#pragma once
#include <vector>

#include "game/minigames/slapburst/SlapBurstBrawl.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The fun park's arcade brawl: the heroes go in, the strongman steps out, says his line and walks
/// off, a queue of thugs files in, and the thrown thugs burst out through the arcade's windows,
/// breaking them. The heroes stay inside at the end: the exit cutscene brings them out.
class Minigame_SLAPSBURST_ARCADE : public SlapBurstBrawl {
 public:
  static constexpr const char* kFightSound = "event:/LEVELS/LUNAPARK/ENVIROMENT/Game_Fight_EXP";
  static constexpr const char* kMinibossLine = "CS_LUNAPARK02_E_03";

  engine::Ref<Character> Miniboss;
  std::vector<engine::Ref<Character>> enemyQueue;
  bool _startAnimationGormAlreadyPerformed = false;
  bool _startAnimationValixAlreadyPerformed = false;

  /// The heroes go in the moment the level logic reaches the node.
  void Execute() override;
  void OnStart(Character* hero) override;
  void ProcessInput(engine::Component* sender, InputState& inputState) override;

  /// Where queue member `i` starts, and how long it takes to file in.
  [[nodiscard]] static engine::Vector3 QueueStart(int i);
  [[nodiscard]] static float QueueWalkTime(int i);

  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] std::string FightSound() const override { return kFightSound; }
  engine::Vector3 AtThrowPlace(std::size_t place) override;
  engine::Routine OnStartAnimation(engine::Ref<Character> hero) override;
  engine::Routine OnEndAnimation(engine::Ref<Character> hero) override;

 private:
  engine::Routine Intro();
};

}  // namespace qor
