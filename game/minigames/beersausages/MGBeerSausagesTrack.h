#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class SpriteAnimator;
class SpriteAnimationClip;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class InputState;
class MGBeerAnimDirector;
class MGBeerBoccale;
class MGBeerSpeedBar;

/// One falling symbol of a contest track: the direction (or button) it asks for, drawn as an arrow
/// with a glow that lights inside the hit area.
class MGBeerSausagesSymbol : public engine::Component {
 public:
  enum class Input { Left = 0, Right = 1, Up = 2, Down = 3, Attack0 = 4, Attack1 = 5, Block = 6, RANDOM = 7 };
  engine::Ref<engine::TextMesh> textMesh, textMeshShadow;
  engine::Ref<engine::SpriteAnimator> symbol, background, highlight;
  float progress = 0.0f;
  Input input = Input::Down;
  int priority = 0;
  engine::Color priorityColor{1.0f, 1.0f, 1.0f, 1.0f};

  void Update() override;
  void SetInput(Input in, Character* player);
  void SetInputDrink(Character* player, bool animated);
  void SetColorButton(const engine::Color& c);
  void Highlight();
  /// The removal: a green (hit) or red flash, a squeeze and the object is gone.
  void Destroy(bool success);
  [[nodiscard]] static const char* Name(Input in);
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine DestroyRoutine(bool success);
};

/// One contestant's lane of the eating contest: symbols fall from `startPosition` to `endPosition`;
/// the matching direction pressed while the lowest symbol is between the hit-area marks is a hit
/// (a point, and the track speeds up), any other press a miss, a symbol off the bottom a loss (a
/// point each). Grab starts a drink, which slows the track and earns a point a second. A track whose
/// hero the computer drives plays itself.
class MGBeerSausagesTrack : public engine::Component {
 public:
  enum class STATUS { IDLE = 0, EATING = 1, DRINKING = 2, END = 3 };
  using Input = MGBeerSausagesSymbol::Input;

  engine::Ref<Character> player;
  engine::Ref<MGBeerSausagesSymbol> symbolModel, symbolDrinkStatic, symbolDrinkDynamic;
  float startSpeed = 0.35f;
  float minSpeed = 0.2f;
  float maxSpeed = 1.0f;
  float incSpeed = 0.05f;
  float minimumSpeedDrink = 0.25f;
  float drinkRecupMultiplier = 1.0f;
  float timeNewSymbol = 2.0f;
  int maxNumSequence = 4;
  engine::Ref<engine::Object> startPosition, endPosition, startOkArea, endOkArea;
  std::string soundSuccess, soundFailed, soundExpired, soundDrinking;
  engine::EventInstance drinkingEvent;
  float AI_ErrorMargin = 2.0f;
  float AI_MaxSpeedBeforeDrink = 0.6f;
  float AI_MinTimeDrink = 3.0f, AI_MaxTimeDrink = 6.0f;
  engine::Ref<engine::TextMesh> scoreTextMesh, scoreShadowTextMesh;
  engine::Ref<MGBeerSpeedBar> speedBar;
  engine::Ref<MGBeerAnimDirector> animDirector;
  int numKeysOkForBite = 3;
  engine::Ref<MGBeerBoccale> boccale;
  float drinkTimePoints = 1.0f;
  engine::Ref<engine::TextMesh> drinkText, drinkTextShadow;
  int numSuccess = 0, numFail = 0, numExpired = 0;
  int points = 0;
  int consecutiveFails = 0;
  float currentSpeed = 0.2f;
  STATUS status = STATUS::IDLE;
  std::vector<engine::Ref<MGBeerSausagesSymbol>> symbols;
  engine::Ref<MGBeerSausagesSymbol> currentSymbol;
  float _t = 0.0f;
  float extraTime = 0.0f;
  engine::Vector3 moveVector{0.0f};
  bool moveInputReady = true;
  bool enableAI = false;
  float AIhitPosition = 0.0f;
  bool EnableInputDrinking = false;
  float _tInputDrink = 0.0f;
  float _tDrinkScore = 0.0f;
  bool isDrinking = false;
  int numKeyOk = 0;
  engine::Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Vector3 posScoreText{0.0f};
  float _tanimDrinkText = 0.0f;
  bool _showingDrinkText = false;
  int errorCounterDrinkText = 0;

  void Start() override;
  void Update() override;
  void Initialize();
  void ProcessInput(Character* sender, InputState& input);
  void CreateNewSymbol(Input kind);
  [[nodiscard]] bool SymbolInSuccessArea();
  [[nodiscard]] bool CanDrink() const;
  void StartDrink();
  void PlayDrinkSound();
  void PressBtnEvent(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip, int frame);
  void PressOK();
  void PressKO();
  void UpdatePoints();
  /// The computer-driven hero's play of one frame.
  void ProcessAI();
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] bool IsComputer() const;
  void MoveSymbols();
  void ExpiredSymbol();
  void NextKey(bool success);
  void Judge(Input asked, bool click);
  void SetSpeed(float s);
  void HideDrinkText();
  void UpdateDrinkLogic();
  void UpdateDrinkTextAnim();
  void EndDrinkNow();
  void PlayAt(const std::string& path, const engine::Object* at);
  void StartOnGame(engine::Routine r);
  engine::Routine Flash(bool success, bool drink);
  engine::Routine IntroDrink();
  engine::Routine OutroDrink();
  engine::Routine AIDrink();
  engine::Routine DrinkSoundLater();
  bool _started = false;
};

}  // namespace qor
