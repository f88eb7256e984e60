#pragma once
#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/vehicles/chase/Chase_Car.h"

namespace engine {
class TypeRegistry;
class Rigidbody;
class Sprite;
class SlicedSprite;
class TextMesh;
}  // namespace engine

namespace qor {

class HUDPlayerSkillButton;

/// One HUD icon of a passenger skill: the bound button, ready and not-ready lamps, and a bar that
/// empties while the skill runs and fills while it recharges.
class ChaseSkillIcon : public engine::Component {
 public:
  static constexpr float kBarWidth = 66, kBarHeight = 64;
  engine::Ref<HUDPlayerSkillButton> hudButton;
  engine::Ref<engine::Sprite> mySprite;
  engine::Ref<engine::Sprite> myButtonSprite;
  engine::Ref<engine::SlicedSprite> myButtonSprite_Green, myButtonSprite_Red, myButtonSprite_Bg;
  engine::Ref<engine::TextMesh> myText;
  engine::Ref<engine::Sprite> greenLight, redLight;
  bool isInCooldown = false;

  void SetPressed();
  void SetReleased();
  void InUse(bool inUse, float useDuration);
  void InCooldown(bool inCooldown, float cooldownDuration);

  void Start() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Tween bar_;
};

/// Five background layers that slide back by fractions of the heroes' progress along the road.
class MG_Chase_BG : public engine::Component {
 public:
  engine::Ref<engine::Object> car;
  engine::Ref<engine::Object> backgruound1, backgruound2, backgruound3, backgruound4, backgruound5;
  float lastParentX = 0, deltaPosX = 0;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The drawing of the heroes' car: body, driver, passenger, wheels and shadow chosen by its sideways
/// heading, with the right hero at the wheel.
class HornsCar_RotationClamper : public engine::Component {
 public:
  using Names = std::array<std::string, 5>;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Sprite> carSprite, carShadowSprite, carWheelsSprite;
  engine::Ref<engine::Sprite> gormDriverSprite, valixDriverSprite, gormPassengerSprite, valixPassengerSprite;
  engine::Ref<engine::Object> gormDriverIcon, valixDriverIcon, gormPassengerIcon, valixPassengerIcon, gormDriverP1Icon,
      valixDriverP1Icon;
  CarDirection direction = CarDirection::FORWARD;
  int lastDirection = -1;
  std::string car_wheel_suffix03 = "_001", car_wheel_suffix03a = "_001", car_wheel_suffix03b = "_002";
  float lastZ = 0;
  Names carSpriteNames = Stem("lvl_chase_continental01"), gormDriverSpriteNames = Stem("lvl_chase_gorm-driver"),
        valixDriverSpriteNames = Stem("lvl_chase_valix-driver"),
        valixPassengerSpriteNames = Stem("lvl_chase_valix-passenger"),
        gormPassengerSpriteNames = Stem("lvl_chase_gorm-passenger"),
        carShadowSpriteNames = Stem("lvl_chase_continental01_shadow");
  Names carWheelsSpriteNames = Stem("lvl_chase_continental01_wheels", true);

  /// Heading of the heroes' car for a sideways velocity: the strong heading only beyond 5.
  [[nodiscard]] static CarDirection HeadingFor(float vx, CarDirection keep);
  [[nodiscard]] static Names Stem(const std::string& stem, bool wheels = false);
  void SetSprites();

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
