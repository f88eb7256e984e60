#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class SlicedSprite;
class Sprite;
class SpriteAnimator;
class SpriteAnimationClip;
class TextMesh;
class Texture;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The speed bar beside a contestant's track: its height shows the track's speed against its full
/// scale, its colour goes from green to red as the speed rises.
class MGBeerSpeedBar : public engine::Component {
 public:
  engine::Ref<engine::SlicedSprite> sprite;
  float currentValue = 0.0f;
  float maxValueSpeed = 0.9f;
  engine::Color color1{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color color2{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color color3{1.0f, 0.4f, 0.0f, 1.0f};
  engine::Color color4{1.0f, 0.0f, 0.0f, 1.0f};
  float maxValueBar = 200.0f;
  float _lastvalue = 0.0f;

  void Awake() override;
  void Update() override;
  /// Redraws the bar for `currentValue`.
  void Draw();
  /// The colour of a speed (the raw speed, not its share of the full scale).
  [[nodiscard]] engine::Color ColorFor(float speed) const;
  static void Register(engine::TypeRegistry& reg);
};

/// A contestant's beer mug: the beer's level goes down a quarter per sip; the fourth sip empties it
/// and it is poured full again, which takes 1 / `velocitaSpillatura` seconds.
class MGBeerBoccale : public engine::Component {
 public:
  engine::Ref<engine::SlicedSprite> livelloBirra;
  engine::Ref<engine::Object> schiuma;
  engine::Ref<engine::SpriteAnimator> spillata;
  std::string player = "Gorm";
  int sorsiTotali = 4;
  int sorsiRimanenti = 4;
  bool D_bevuta = false;
  float startYbirra = 0.0f;
  engine::Vector3 startSchiuma{0.0f};
  bool SPILLANDO = false;
  float velocitaSpillatura = 0.4f;
  float livelloSpillatura = 0.0f;
  int numeroBoccali = 0;
  std::string soundSpillatrice;

  void Awake() override;
  void Update() override;
  void Initialize();
  /// One sip (ignored while the mug is poured).
  void Bevi();
  /// Shows the beer at `l` (0 empty, 1 full).
  void SetLivello(float l);
  static void Register(engine::TypeRegistry& reg);

 private:
  void StartPouring();
};

/// A contestant's body at the table: takes sausages off the board, bites and chews them, lifts the
/// mug, drinks and puts it down, as the track signals; cheers or sulks at the end.
class MGBeerAnimDirector : public engine::Component {
 public:
  enum class MGAnimation {
    IDLE = 0,
    TAKE_SAUSAGE = 1,
    FIRST_BITE = 2,
    CHEW = 3,
    LAST_CHEW = 4,
    BITE = 5,
    LAST_BITE = 6,
    TAKE_BEER = 7,
    DRINK_BEER = 8,
    LEAVE_BEER = 9,
    SUCCESS = 10,
    FAIL = 11,
    EXIT = 12
  };
  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<engine::SpriteAnimator> animatorArm;
  std::string player = "Gorm";
  MGAnimation status = MGAnimation::IDLE;
  int numSausageBites = 4;
  std::vector<engine::Ref<engine::Object>> spadiniSalsicce;
  std::vector<engine::Ref<engine::Object>> spadini;
  std::vector<engine::Ref<engine::Object>> salsicce;
  engine::Ref<engine::Object> tagliere;
  engine::Ref<MGBeerBoccale> boccaleStatic;
  engine::Ref<engine::TextMesh> dialogueText;
  std::string sentenceWinID;
  std::string soundCounter;
  int numSausages = 0;
  int numSpadini = 0;
  int currentBite = 0;
  bool lastBite = false;
  engine::Vector3 tagliereStartPosition{0.0f};
  bool D_eatOk = false, D_drink = false, D_stopDrink = false, D_fatigue = false;

  void Awake() override;
  void Update() override;
  void Initialize();
  /// Puts the mug down when drinking (the contest is over).
  void EndAnimation();
  void HideShowBeerEvent(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip, int frame);
  /// Whether the body plays `prefix` + `player`.
  [[nodiscard]] bool Playing(const std::string& prefix) const;
  static void Register(engine::TypeRegistry& reg);

 private:
  void PlayBody(const std::string& prefix);
  void ClearSignals();
  void Mangia();
  void TakeSausage();
  void EatSausage();
  void Refill();
  void StartOnGame(engine::Routine r);
  engine::Routine Drink();
  engine::Routine PutDown();
  engine::Routine SwapBoard();
  engine::Routine WinSentence();
  engine::Routine Final(bool success);
};

}  // namespace qor
