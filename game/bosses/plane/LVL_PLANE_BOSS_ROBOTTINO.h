#pragma once
#include <string_view>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/minigames/Minigame.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class BOSS_GrelkSniper;
class BOSS_Robottino;
class Character;
class RoboTin;

/// The plane boss fight's first phase: the heroes fight on foot while the robot drives its rail and
/// fires and the sniper shoots darts from its platform; cans the robot's bullets leave, thrown, fly
/// at the sniper. The phase ends when the sniper's health is gone: it falls off its platform.
class LVL_PLANE_BOSS_ROBOTTINO : public LMinigame {
 public:
  static constexpr const char* kFightChart = "Valix/MG_RobottinoBossAI";
  static constexpr const char* kNormalChart = "Valix/Main";
  /// The phase-1 node; set on execution and kept after the end (the bullets read it in phase 2).
  static inline engine::Ref<LVL_PLANE_BOSS_ROBOTTINO> instance;

  engine::Ref<RoboTin> RoboTinTemplate;
  engine::Ref<BOSS_Robottino> robottino;
  engine::Ref<BOSS_GrelkSniper> grelkSniper;
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;

  void Execute() override;
  /// The sniper's health is gone: the ending routine starts on `Game`.
  void EndBossFirstPhase();
  void hOnPlayersChanged();
  void SyncAIs();
  static void InitAI(Character* hero);
  static void ResetAI(Character* hero);
  void ResetAIs();
  void EndMinigame();
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine EndBossFirstPhaseRoutine();
  engine::Connection _playersChanged;
  bool _ending = false;
};

/// The second phase: the sniper stands up as a mini-boss fighter, the robot comes back two seconds
/// later faster and able to charge, with its bar; cans now fly at the robot. The robot's destruction
/// ends the phase: the mini-boss dies with it, three explosions, the pilot and the remote fall off.
class LVL_PLANE_BOSS_ROBOTTINO_2 : public LMinigame {
 public:
  static constexpr const char* kMinibossChart = "EnemyBase/SearchTarget";
  static inline engine::Ref<LVL_PLANE_BOSS_ROBOTTINO_2> instance;

  engine::Ref<RoboTin> RoboTinTemplate;
  engine::Ref<BOSS_Robottino> robottino;
  engine::Ref<BOSS_GrelkSniper> grelkSniper;
  engine::Ref<Character> GrelkMiniboss;
  engine::Ref<engine::Object> boss_explosion_1, boss_explosion_2, boss_explosion_3;
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;

  void Execute() override;
  void WakeUpGrelk();
  void StartRobottinoAgain();
  /// The robot's health is gone (called by the robot).
  void DestroyRobottino();
  void EndBossSecondPhase() { DestroyRobottino(); }
  void EndMinigame();
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine EndBossSecondPhaseRoutine();
  bool _ending = false;
};

}  // namespace qor
