/*
 * Drives what the chase shows of the heroes' side: skill icons, sliding background layers and the
 * pictures of their car. An icon changes when InUse or InCooldown is called; both settle the lamps
 * through SetPressed and SetReleased and then animate a bar with one shared tween. The background
 * and the car work per frame instead, reading the car's position or its body's velocity and
 * remembering the last value so that only a change has an effect. References may be left unbound,
 * and the code skips the part that is missing.
 */
#include "game/vehicles/chase/Chase_Look.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/HUDPlayerSkillButton.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"

namespace qor {

namespace {
// Switches the component itself and leaves its object's active state alone; an empty reference is
// skipped.
template <typename R>
void Shown(const engine::Ref<R>& r, bool on) {
  if (R* p = r.Get()) p->SetEnabled(on);
}
}  // namespace

// --- skill icon --------------------------------------------------------------------------------------

void ChaseSkillIcon::Start() {
  if (!hudButton) hudButton = gameObject()->GetComponentInChildren<HUDPlayerSkillButton>(true);
  if (!mySprite) mySprite = GetComponent<engine::Sprite>();
  if (myText) myText->gameObject()->SetActive(false);
  Shown(myButtonSprite, true);
}

// Puts out the green lamp but leaves the red one as it is, because InCooldown sets the red lamp
// before it calls this.
void ChaseSkillIcon::SetPressed() {
  Shown(greenLight, false);
  Shown(myButtonSprite, false);
  if (hudButton) hudButton->SetPressed();
}

// The button is always released, but the lamps stay dark while isInCooldown is set. InUse and
// InCooldown therefore clear that flag before they call this; in the other order the icon would
// stay unlit.
void ChaseSkillIcon::SetReleased() {
  if (hudButton) hudButton->SetReleased();
  if (isInCooldown) return;
  Shown(myButtonSprite, true);
  Shown(greenLight, true);
}

// Raises isInCooldown for the time of use as well, so a SetReleased that arrives while the skill
// runs does not light the icon. A duration of zero or less gives the pressed look without touching
// the bars.
void ChaseSkillIcon::InUse(bool inUse, float useDuration) {
  isInCooldown = inUse;
  if (!inUse) {
    SetReleased();
    return;
  }
  SetPressed();
  if (useDuration <= 0) return;
  engine::SlicedSprite* green = myButtonSprite_Green.Get();
  if (engine::SlicedSprite* red = myButtonSprite_Red.Get()) {
    red->SetDimensions({kBarWidth, kBarHeight});
    red->SetEnabled(true);
  }
  if (!green) return;
  green->SetDimensions({kBarWidth, kBarHeight});
  green->SetEnabled(true);
  // The use bar and the cooldown bar share bar_, so the running tween is ended first; otherwise
  // two tweens could change heights at once. The new one starts from the height just set: with a
  // useDuration of 4 the green bar falls from 64 to 0 and stands at 32 after 2 seconds.
  bar_.Kill();
  bar_ = engine::Tweens::To([green] { return static_cast<int>(green->dimensions().y); },
                            [green](int h) {
                              green->SetDimensions({kBarWidth, static_cast<float>(h)});
                            },
                            0, useDuration, green)
             .SetEase(engine::Ease::Linear);
}

// The lamps and the flag are set before the branch, since SetReleased reads the flag. The red bar
// stays at full height while the background bar grows, and both are hidden when the tween
// completes.
void ChaseSkillIcon::InCooldown(bool inCooldown, float cooldownDuration) {
  Shown(greenLight, !inCooldown);
  Shown(redLight, inCooldown);
  isInCooldown = inCooldown;
  if (!inCooldown) {
    SetReleased();
    return;
  }
  SetPressed();
  if (cooldownDuration <= 0) return;
  engine::SlicedSprite* red = myButtonSprite_Red.Get();
  engine::SlicedSprite* bg = myButtonSprite_Bg.Get();
  if (red) {
    red->SetDimensions({kBarWidth, kBarHeight});
    red->SetEnabled(true);
  }
  if (!bg) return;
  // Growth starts at height 1 and ends at 64, so a cooldown of 6.3 seconds adds about 10 units a
  // second, in whole steps because the tween runs on integers.
  bg->SetDimensions({kBarWidth, 1});
  bg->SetEnabled(true);
  bar_.Kill();
  // The red bar may be unbound, so the completion step asks this handle again instead of using the
  // plain pointer.
  engine::Ref<engine::SlicedSprite> redRef = red;
  bar_ = engine::Tweens::To([bg] { return static_cast<int>(bg->dimensions().y); },
                            [bg](int h) {
                              bg->SetDimensions({kBarWidth, static_cast<float>(h)});
                            },
                            static_cast<int>(kBarHeight), cooldownDuration, bg)
             .SetEase(engine::Ease::Linear)
             .OnComplete([bg, redRef] {
               bg->SetEnabled(false);
               if (engine::SlicedSprite* r = redRef.Get()) r->SetEnabled(false);
             });
}

// mySprite and isInCooldown are not registered: Start looks up the first and the second begins as
// false.
void ChaseSkillIcon::Register(engine::TypeRegistry& reg) {
  reg.Class<ChaseSkillIcon>("ChaseSkillIcon")
      .Base<engine::Component>()
      .Field("hudButton", &ChaseSkillIcon::hudButton)
      .Field("myButtonSprite", &ChaseSkillIcon::myButtonSprite)
      .Field("myButtonSprite_Green", &ChaseSkillIcon::myButtonSprite_Green)
      .Field("myButtonSprite_Red", &ChaseSkillIcon::myButtonSprite_Red)
      .Field("myButtonSprite_Bg", &ChaseSkillIcon::myButtonSprite_Bg)
      .Field("myText", &ChaseSkillIcon::myText)
      .Field("greenLight", &ChaseSkillIcon::greenLight)
      .Field("redLight", &ChaseSkillIcon::redLight);
}

// --- background --------------------------------------------------------------------------------------

void MG_Chase_BG::Start() { lastParentX = car ? car->transform().position().z : 0.0f; }

// Works on the car's z, the direction along the road, although the fields speak of X. Without a
// car nothing moves and lastParentX keeps its old value.
void MG_Chase_BG::Update() {
  if (!car) return;
  const float z = car->transform().position().z;
  deltaPosX = z - lastParentX;
  const engine::Ref<engine::Object>* layers[5] = {&backgruound1, &backgruound2, &backgruound3, &backgruound4,
                                                  &backgruound5};
  // A larger divisor makes a slower layer. When the car advances 12 units, the first layer slides
  // back 2 and the last one 1.
  static constexpr float kFactor[5] = {6, 7, 8, 9, 12};
  for (int k = 0; k < 5; ++k)
    if (engine::Object* layer = layers[k]->Get())
      layer->transform().SetLocalPosition(layer->transform().localPosition() +
                                          engine::Vector3(0, 0, -1) * deltaPosX / kFactor[k]);
  // Stored after the layers have moved, so the next frame measures only the new stretch of road.
  lastParentX = z;
}

void MG_Chase_BG::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_Chase_BG>("MG_Chase_BG")
      .Base<engine::Component>()
      .Field("car", &MG_Chase_BG::car)
      .Field("backgruound1", &MG_Chase_BG::backgruound1)
      .Field("backgruound2", &MG_Chase_BG::backgruound2)
      .Field("backgruound3", &MG_Chase_BG::backgruound3)
      .Field("backgruound4", &MG_Chase_BG::backgruound4)
      .Field("backgruound5", &MG_Chase_BG::backgruound5);
}

// --- heroes' car pictures ----------------------------------------------------------------------------

HornsCar_RotationClamper::Names HornsCar_RotationClamper::Stem(const std::string& stem, bool wheels) {
  // SetSprites uses the heading's number as the index, so this order has to match the values of
  // CarDirection. Wheel names take a dash and later get a frame suffix, as in
  // lvl_chase_continental01_wheels-001-N_001.
  if (wheels) return {stem + "-000", stem + "-001-N", stem + "-002-N", stem + "-001-S", stem + "-002-S"};
  return {stem + "_000", stem + "_001-N", stem + "_002-N", stem + "_001-S", stem + "_002-S"};
}

// A velocity of 3 gives RIGHT01 and -7 gives LEFT02, while exactly 5 still counts as the mild
// heading. A value of exactly 0.1 or -0.1, or one that is not a number, matches no test and
// returns the heading passed in.
CarDirection HornsCar_RotationClamper::HeadingFor(float v, CarDirection keep) {
  if (v > -0.1f && v < 0.1f) return CarDirection::FORWARD;
  if (v < -5) return CarDirection::LEFT02;
  if (v < -0.1f) return CarDirection::LEFT01;
  if (v > 5) return CarDirection::RIGHT02;
  if (v > 0.1f) return CarDirection::RIGHT01;
  return keep;
}

// Takes the body from the parent object, since the pictures hang below the car. It only switches
// off the pair that is not in use; the other pair has to be active already. Without a manager Gorm
// is taken as the driver.
void HornsCar_RotationClamper::Start() {
  if (engine::Transform* p = transform().parent()) rigidbody = p->gameObject()->GetComponent<engine::Rigidbody>();
  const MG_Chase_Manager* m = MG_Chase_Manager::Instance();
  const bool gormDrives = !m || m->isGormDriving;
  auto off = [](engine::Object* o) {
    if (o) o->SetActive(false);
  };
  auto offSprite = [&](const engine::Ref<engine::Sprite>& s) { off(s ? s->gameObject() : nullptr); };
  if (gormDrives) {
    offSprite(valixDriverSprite);
    offSprite(gormPassengerSprite);
    off(valixDriverIcon.Get());
    off(valixDriverP1Icon.Get());
    off(gormPassengerIcon.Get());
  } else {
    offSprite(gormDriverSprite);
    offSprite(valixPassengerSprite);
    off(gormDriverIcon.Get());
    off(gormDriverP1Icon.Get());
    off(valixPassengerIcon.Get());
  }
}

// Also sets pictures of the pair that Start switched off, which does no harm. Recording
// lastDirection at the end keeps Update from redrawing until the heading changes; its initial -1
// matches no heading and so forces the first draw.
void HornsCar_RotationClamper::SetSprites() {
  const std::size_t d = static_cast<std::size_t>(direction);
  auto set = [d](const engine::Ref<engine::Sprite>& s, const Names& names) {
    if (s) s->SetSprite(names[d]);
  };
  set(carSprite, carSpriteNames);
  set(gormDriverSprite, gormDriverSpriteNames);
  set(valixPassengerSprite, valixPassengerSpriteNames);
  set(gormPassengerSprite, gormPassengerSpriteNames);
  set(valixDriverSprite, valixDriverSpriteNames);
  set(carShadowSprite, carShadowSpriteNames);
  if (carWheelsSprite) carWheelsSprite->SetSprite(carWheelsSpriteNames[d] + car_wheel_suffix03);
  lastDirection = static_cast<int>(direction);
}

// In phase 5 the heading is frozen, but the wheels go on turning with the body's speed.
void HornsCar_RotationClamper::Update() {
  const engine::Rigidbody* body = rigidbody.Get();
  if (ChasePhase() != 5 && body) direction = HeadingFor(body->velocity().x, direction);
  if (static_cast<int>(direction) != lastDirection) SetSprites();
  // Adds up distance rather than time, so the wheels turn faster at higher speed and stand still
  // without a body. At speed 20 and frames of 0.02 seconds each frame adds 0.4; the third reaches
  // 1.2, swaps the wheel picture and restarts the sum from 0.
  lastZ += engine::Time::deltaTime() * (body ? glm::length(body->velocity()) : 0.0f);
  if (lastZ > 1) {
    car_wheel_suffix03 = car_wheel_suffix03 == car_wheel_suffix03a ? car_wheel_suffix03b : car_wheel_suffix03a;
    if (carWheelsSprite)
      carWheelsSprite->SetSprite(carWheelsSpriteNames[static_cast<std::size_t>(direction)] + car_wheel_suffix03);
    lastZ = 0;
  }
}

void HornsCar_RotationClamper::Register(engine::TypeRegistry& reg) {
  reg.Class<HornsCar_RotationClamper>("HornsCar_RotationClamper")
      .Base<engine::Component>()
      .Field("carSprite", &HornsCar_RotationClamper::carSprite)
      .Field("carShadowSprite", &HornsCar_RotationClamper::carShadowSprite)
      .Field("carWheelsSprite", &HornsCar_RotationClamper::carWheelsSprite)
      .Field("gormDriverSprite", &HornsCar_RotationClamper::gormDriverSprite)
      .Field("valixDriverSprite", &HornsCar_RotationClamper::valixDriverSprite)
      .Field("gormPassengerSprite", &HornsCar_RotationClamper::gormPassengerSprite)
      .Field("valixPassengerSprite", &HornsCar_RotationClamper::valixPassengerSprite)
      .Field("gormDriverIcon", &HornsCar_RotationClamper::gormDriverIcon)
      .Field("valixDriverIcon", &HornsCar_RotationClamper::valixDriverIcon)
      .Field("gormPassengerIcon", &HornsCar_RotationClamper::gormPassengerIcon)
      .Field("valixPassengerIcon", &HornsCar_RotationClamper::valixPassengerIcon)
      .Field("gormDriverP1Icon", &HornsCar_RotationClamper::gormDriverP1Icon)
      .Field("valixDriverP1Icon", &HornsCar_RotationClamper::valixDriverP1Icon);
}

}  // namespace qor
