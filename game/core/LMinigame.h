#pragma once
#include <string>
#include <string_view>

#include "engine/base/Handle.h"
#include "game/core/LogicItem.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class InputState;

/// The level-logic node that is the base of every minigame and boss fight: it takes the play over
/// from the level graph and hands it back.
class LMinigame : public LogicItem {
 public:
  /// The minigame now running; none otherwise.
  static inline engine::Ref<LMinigame> current;
  std::string GoOnSuccess;
  std::string GoOnFailed;

  void Execute() override;
  virtual void Enter();
  /// Won: the switch permission comes back and the success exit runs.
  virtual void Exit();
  /// Each frame's input of a fighter held by the minigame.
  virtual void ProcessInput(engine::Component* sender, InputState& inputState) {
    (void)sender;
    (void)inputState;
  }
  virtual void hPlayersChanged(std::string_view newMode) { (void)newMode; }
  [[nodiscard]] virtual bool CanSwitch() const { return false; }
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Gives the play back without following an exit: switching as it was at entry, no current node.
  void Leave();

 private:
  bool _entered = false;
  bool _originalSwitchableCharacterToggle = true;
};

}  // namespace qor
