#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
class TextMesh;
class Sprite;
class ParticleSystem;
}  // namespace engine

namespace qor {

class CarUserControl;
class DuneBugged_Car;
class HUDHpBar;

/// One line of the top-three board.
class DuneBugged_GUI_Racer : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> rPosition;
  engine::Ref<engine::TextMesh> rName;
  engine::Ref<engine::Sprite> racerPhoto;
  static void Register(engine::TypeRegistry& reg);
};

/// The dune-buggy race: countdown, start, the order of the racers, lap messages, the damage bar,
/// the respawn of a lagging human buggy, the winners' board and the level's end.
class DuneBugged_RaceManager : public engine::Component {
 public:
  enum class RacePhase { START = 0, RACE = 1, WAIT_FOR_RESPAWN = 2, WAIT_FOR_SPEED_UP = 3, FINISH = 4 };

  static inline RacePhase RaceStatus = RacePhase::START;
  static inline int playerCount = 1;
  static inline bool IsStarted = false;
  static inline int TotalLaps = 2;
  static inline float lastPlayerTime = 0;
  static constexpr float EASY_DRAG = 0.3f, EASY_ANGULARDRAG = 0.2f;
  static constexpr float NORMAL_DRAG = 0.25f, NORMAL_ANGULARDRAG = 0.15f;
  static constexpr float HARD_DRAG = 0.2f, HARD_ANGULARDRAG = 0.1f;
  static constexpr float kBarMin = 0.01f, kBarMax = 0.66f;

  [[nodiscard]] static DuneBugged_RaceManager* Instance() { return instance_.Get(); }

  engine::Ref<engine::Object> player1Car, player2Car, player3Car;
  engine::Ref<DuneBugged_GUI_Racer> gui_racer_1, gui_racer_2, gui_racer_3;
  engine::Ref<engine::Object> HUD;
  engine::Ref<HUDHpBar> HUD_HP_BAR;
  engine::Ref<engine::ParticleSystem> damageParticle;
  engine::Ref<engine::TextMesh> StartText, WaitForGormyText, LapTimer;
  std::vector<engine::Ref<engine::TextMesh>> winnersTexts;
  std::vector<engine::Ref<engine::Object>> ActivateOnEnd, DeactivateOnEnd;
  /// Seconds before "Ready?!" (8.5 in the full show; scene data may shorten it).
  float introSeconds = 8.5f;

  // Run-time state.
  std::vector<engine::Ref<CarUserControl>> _playersCarsUserControls;
  std::vector<engine::Ref<DuneBugged_Car>> CarList;
  float _timer = 0;
  int iWinnerIndex = 0;
  float _lapTimer = 0;
  std::vector<std::string> backerNames;
  bool controllerConnected = false, isEnded = false, playerWin = false, logWasEnabled = false;
  int laps = 0;
  std::vector<std::string> winnerPrefix{"1st - ", "2nd - ", "3rd - "};
  engine::Ref<CarUserControl> carToRespawn, carToSlowDown;
  /// The damage bar's value (kept here too, so the race works without a bar in the scene).
  float damageValue = kBarMax;

  DuneBugged_RaceManager();

  void SetupPlayers();
  void StartRace();
  void EndRace();
  void EndLevel();
  void EndLevelGameOver();
  void GameOver();
  void LoadNextLevel();
  void AddTimeToLeaderboard();
  void ShowText(const std::string& text);
  void Laps(int iLaps);
  void NewLap();
  void ShowWinnerText(const std::string& winnerName, float winTime, engine::Object* carGO);
  void DamagePlayerCar(float damage);
  void RepairPlayerCar(float repair);
  void WaitForRespawn(CarUserControl* respawn, CarUserControl* slowDown);
  void CheckPointReached() {}
  /// Orders CarList by route progress, largest first (stable, so ties keep their order).
  void SortCars();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine StartRoutineSteps();
  engine::Routine LapMessage(int lap);
  engine::Routine RespawnSteps();
  void UpdateDamageSmoke();
  void NameHumans(bool withHero);

  static inline engine::Ref<DuneBugged_RaceManager> instance_;
  engine::EventInstance audio_music;
  engine::LogLevel levelBefore_ = engine::LogLevel::Info;
};

}  // namespace qor
