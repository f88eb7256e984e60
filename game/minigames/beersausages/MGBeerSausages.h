#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/services/Options.h"

namespace engine {
class ImageEffect;
class Object;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class MGBeerSausagesTrack;

/// One difficulty's tuning of the eating contest.
struct MGBeerSausagesDifficulty {
  bool enabled = false;
  OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS difficulty = OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::EASY;
  float timeout = 180.0f;
  float startSpeed = 0.35f;
  float minSpeed = 0.15f;
  float maxSpeed = 1.0f;
  float incSpeed = 0.01f;
  float drinkRecupSpeed = 3.0f;
  float timeNewSymbol = 2.0f;
  int maxNumSequence = 4;
  float AI_errorMargin = 2.0f;
  float AI_maxSpeedBeforeDrink = 0.6f;
  float AI_minTimeDrink = 4.0f;
  float AI_maxTimeDrink = 7.0f;
};

/// The eating-and-drinking contest between the two heroes at the restaurant's table: each plays
/// his own track of falling direction symbols against the clock; the higher score wins, a tie adds
/// 30 s. A human winner earns his score and the level goes on; the computer's hero winning ends the
/// level in game over.
class MGBeerSausages : public LMinigame {
 public:
  enum class StatusMG { INTRO = 0, COUNTDOWN = 1, CONTEST = 2, END = 3, RESULT = 4 };

  static inline engine::Ref<Character> winner;
  engine::Ref<engine::Object> MG_CameraPosition;
  engine::Vector3 StartCameraPosition{0.0f};
  engine::Ref<MGBeerSausagesTrack> GormTrack, ValixTrack;
  float timeout = 180.0f;
  engine::Ref<engine::TextMesh> countdownTextMesh, countdownShadowTextMesh;
  engine::Ref<engine::TextMesh> winnerTextMesh, winnerShadowTextMesh;
  engine::Ref<engine::Object> exitPosGorm, exitPosValix;
  engine::Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Ref<engine::ImageEffect> preEffect1, preEffect2, postEffect1, postEffect2;
  StatusMG status = StatusMG::INTRO;
  engine::Ref<Character> gorm, valix;
  bool gormIsPlayer = true, valixIsPlayer = true;
  bool isInitialized = false;
  float _time = 0.0f;
  bool _isGameOver = false;
  int _gormPoints = 0, _valixPoints = 0;
  engine::Ref<engine::Object> msgIntro;
  std::vector<MGBeerSausagesDifficulty> difficulties;
  std::string _lastTime;

  void Start() override;
  void Update() override;
  void Execute() override;
  void Initialize();
  void SetDifficulty();
  void ProcessInput(engine::Component* sender, InputState& inputState) override;
  void hOnPlayersChanged();
  void GameOver();
  /// The clock's text: "3:00", "0:59", "0:09"; "" for exactly 0.
  std::string TimeFormatter(float seconds);
  /// Compares the scores when the time is up: true with a winner, false on a tie.
  bool CalculateResult();
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void StartOnGame(engine::Routine r);
  void ShowClock(const std::string& text);
  void SetEffects(bool contest);
  void EndBookkeeping();
  engine::Routine StartIntroMinigame();
  engine::Routine Pulse();
  engine::Routine ResultLine(std::string text);
  engine::Routine StartEndMinigame();
  engine::Routine GameOverLater();
  bool _started = false;
  engine::Connection _playersChanged;
};

}  // namespace qor
