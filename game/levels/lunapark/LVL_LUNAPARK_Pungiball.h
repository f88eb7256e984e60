#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/items/InteractiveItem.h"

namespace engine {
class BaseSprite;
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class HUDArrowDirection;
class MinigamePowerSlider;
class Minigame_PUNGIBALL;

/// The fun park's strength tester: while a hero stands at the ball his gauge swings; a punch with
/// the gauge above its goal smashes the ball (lights out, the strongman drops, the tickets show, the
/// punching-ball minigame ends). Otherwise the ball swings back and may be tried again.
class LVL_LUNAPARK_Pungiball : public InteractiveItem {
 public:
  enum class STATE { DEFAULT = 0, HITTING = 1, HITTED = 2, DESTROYED = 3 };
  static constexpr const char* kHit = "event:/LEVELS/LUNAPARK/ENVIROMENT/Pungiball_HIT";
  static constexpr const char* kReset = "event:/LEVELS/LUNAPARK/ENVIROMENT/Pungiball_Reset";
  static constexpr const char* kSmash = "event:/LEVELS/LUNAPARK/ENVIROMENT/Pungiball_GORMHIT";

  engine::Ref<engine::SpriteAnimator> pungiballSpriteAnimator;
  engine::Ref<engine::SpriteAnimator> pungiballLightHitted;
  engine::Ref<MinigamePowerSlider> powerSliderGorm;
  engine::Ref<MinigamePowerSlider> powerSliderValix;
  engine::Ref<Minigame_PUNGIBALL> _pungiballMinigame;
  std::vector<engine::Ref<engine::BaseSprite>> PungiballLightsList;
  engine::Ref<Character> miniboss;
  engine::Vector3 TreTrigriControTreTrigri{0.0f};
  int _valixTries = 0;

  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] bool CanInteract(Character* character) const override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Update() override;
  /// The ball's clip ended (the animator's callback).
  void OnClipEnd(const std::string& clip);

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  void Begin() override;

 private:
  void Smash();
  void Miss();
  [[nodiscard]] MinigamePowerSlider* SliderOf(const Character* c) const;
  STATE _state = STATE::DEFAULT;
  bool _gormInside = false, _valixInside = false;
  engine::Ref<HUDArrowDirection> _HUDArrow;
};

}  // namespace qor
