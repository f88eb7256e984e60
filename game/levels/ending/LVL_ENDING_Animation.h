#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class ColorBlend;
class Object;
class Renderer;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// The closing scene: the camera glides along the beach to the two heroes, they exchange eight
/// lines while their pictures turn to each other, the end-of-game achievements are granted, the
/// music turns from strings to voices, the picture blends out and the credits come.
class LVL_ENDING_Animation : public engine::Component {
 public:
  engine::Ref<engine::Object> cameraHandler;
  float scrollTime = 20.0f;
  engine::Ref<Character> gorm, valix;
  engine::Ref<engine::SpriteAnimator> gormAnim, valixAnim;
  engine::Ref<engine::Object> credits;
  engine::Ref<engine::ColorBlend> blend;
  engine::Ref<engine::Object> nearCloudsPosition, farCloudsPosition;
  engine::EventInstance bgsfx;
  engine::Ref<engine::Renderer> sea, sea1;

  void Start() override;
  void Update() override;
  /// Counts the levels won in hard mode and grants TO_BE_CONTINUED (and TO_BE_CONTINUED_HARD from
  /// twelve such levels); returns the count.
  static int EndOfGameAchievements();
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Closing();
  void Say(const engine::Ref<Character>& who, const char* id, float seconds);
  static void Play(const engine::Ref<engine::SpriteAnimator>& anim, const char* clip);
};

/// A piece of debris bobbing on the sea: `mag` high around its start height at about `speed`
/// radians per second.
class LVL_ENDING_FloatingDebris : public engine::Component {
 public:
  float mag = 1.0f;
  float speed = 8.0f;
  engine::Vector3 _originalPosition{0.0f};
  float _time = 0.0f;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The credits object of the closing scene: enabled, it hands over to the credits scene.
class LVL_ENDING_RollCredits : public engine::Component {
 public:
  std::string sceneName = "CREDITS";
  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
