#pragma once
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "game/core/LMinigame.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class MinigameTrigger;

enum class MinigameState { WAIT_FOR_PLAYERS = 0, RUNNING = 1, END = 2 };

/// A minigame started by its trigger volumes: once the level logic reaches it, it switches its
/// triggers on and waits for the heroes it needs to stand in them; then it takes the heroes over
/// (the kinds put them into the minigame state, whose input comes here), steps each frame, and at
/// the end gives them back and follows its success exit.
class Minigame : public LMinigame {
 public:
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;
  bool isGormNeeded = true;
  bool isValixNeeded = true;
  bool isGormReady = false;
  bool isValixReady = false;
  std::vector<engine::Ref<MinigameTrigger>> TriggersList;
  /// The trigger each hero entered (the first one while he stays inside).
  std::vector<std::pair<engine::Ref<Character>, engine::Ref<MinigameTrigger>>> EnteredCharacter;

  void Start() override;
  void Update() override;
  void Execute() override;
  void ProcessInput(engine::Component* sender, InputState& inputState) override;

  virtual void RunMinigame();
  virtual void EndMinigame();
  virtual void Init() {}
  virtual void OnEnter(Character* character, MinigameTrigger* trigger) {
    (void)character;
    (void)trigger;
  }
  virtual void OnLeave(Character* character) { (void)character; }
  virtual void OnStart(Character* character) { (void)character; }
  virtual void OnEnd(Character* character) { (void)character; }
  virtual void MinigameUpdate() {}
  virtual void GormInputEvent(InputState& inputState);
  virtual void ValixInputEvent(InputState& inputState);

  void OnCharacterEnter(Character* triggerEnterCharacter, MinigameTrigger* triggerEntrance);
  void OnCharacterLeave(Character* triggerLeaveCharacter);
  void PlayerReady(Character* character);
  void PlayerLeave(Character* character);
  void PauseIfNoJoystick() {}

  /// The trigger recorded for the hero, or none.
  [[nodiscard]] MinigameTrigger* EnteredTrigger(const Character* character) const;
  /// Every trigger object on or off.
  void SetTriggersActive(bool active);
  [[nodiscard]] static Character* Gorm();
  [[nodiscard]] static Character* Valix();

  static void Register(engine::TypeRegistry& reg);

 private:
  /// The start step; also run by an Execute that comes before the node's first frame, so that
  /// the triggers are known when they must be switched on.
  void StartOnce();
  bool _started = false;
};

}  // namespace qor
