#pragma once
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/core/LMinigame.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class Motorcycle;
class RollingBarrel;

/// The heroes ride motorcycles after a plane taking off: each hero's input steers a bike on a fixed
/// screen while the runway scrolls; barrels stop a human rider for a moment and slow the world.
/// Catching the plane before the countdown ends rides both bikes up into it; running out of time is
/// game over.
class Minigame_PLANECHASE : public LMinigame {
 public:
  enum class MINIGAME_STATE { INTRO = 0, PLANE_FAR = 1, END = 2, GAMEOVER = 3 };
  static constexpr float BASESPEED = 30.0f;

  MINIGAME_STATE state = MINIGAME_STATE::INTRO;
  engine::Ref<Motorcycle> gormMoto, valixMoto;
  engine::Ref<engine::Object> scrollableBG;
  float scrollableBGSpeed = 30.0f;
  engine::Vector3 _cameraFixedPosition{-218.29f, -3.0f, 3.14f};
  std::vector<engine::Ref<engine::Object>> itemsToSpawn;
  engine::Ref<engine::Object> itemSpawner;
  engine::Ref<engine::Object> airplane;
  float airplaneX = 30.0f, playersX = 0.0f, airplaneDX = 0.0f;
  float countdown = 60.0f, _startCountDown = 60.0f;
  engine::Ref<engine::Object> HUDroot;
  engine::Ref<engine::Object> planeTick, gormTick, valixTick;
  engine::Ref<engine::Object> endSpawnPoint;
  engine::Ref<engine::Object> objToActivate;
  /// The on-screen arrows, and where they stand during the chase (left unset: the scene's own arrows).
  engine::Ref<engine::Object> btnUp, btnDown, btnLeft, btnRight;
  engine::Ref<engine::Object> btnUpRef, btnDownRef, btnLeftRef, btnRightRef;
  float difficultyMultiplier = 1.0f;
  float _introTime = 0.0f, _endTime = 0.0f;
  engine::Vector3 _aiMoveVector{0.0f};
  float _spawnBarrelTime = 0.0f, _nextSpawnTime = 1.0f;
  std::vector<engine::Ref<RollingBarrel>> _barrels;
  int _hittedBarrels = 0;
  /// The stretch of road the bikes keep to (x and z), so that they stay on screen.
  engine::Vector3 roadMin{-14.0f, 0.0f, -9.0f}, roadMax{13.0f, 0.0f, -1.0f};

  /// 0.75 on easy, 1 on medium, 1.25 on hard.
  [[nodiscard]] static float GetDifficulty();
  void Enter() override;
  void ProcessInput(engine::Component* sender, InputState& input) override;
  void UpdateCharacter(Character* hero, Motorcycle* moto, InputState& input);
  void UpdateBarrels();
  void StopMoto(Motorcycle* moto, RollingBarrel* barrel);
  void EndMoveMotor(Motorcycle* moto, float z);
  void SetCharactersOnSpawnPointsOnEnd();
  void ExitFromMinigame();
  void hRemoveBarrel(RollingBarrel* barrel);
  /// A player joining or leaving: each player's mark over the bike of the hero he drives.
  void hPlayersChanged(std::string_view newMode) override;
  [[nodiscard]] bool entered() const { return _entered; }

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void PlacePlane();
  /// The touch arrows moved up for the ride and the action buttons hidden, or put back at the end.
  void TouchButtonsForTheChase(bool riding);
  bool _entered = false;
};

}  // namespace qor
