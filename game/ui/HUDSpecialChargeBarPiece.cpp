/*
 * Turns `value` into a drawn piece of the bar. Each Update sets the fill to the value at once,
 * lets the trailing part ease after it, and tints the piece by whether it is full. Reaching full
 * starts two routines that pulse shader floats over the next frames, and ErrorFX starts a third.
 * The routines run beside Update and write only material floats, so size and tint stay with
 * Update.
 */
#include "game/ui/HUDSpecialChargeBarPiece.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/time/Time.h"

namespace qor {

namespace {
// Below 0.05 the width stays at 3.5, which is 0.05 * 70, so the sprite never shrinks under that;
// above 1 it stays at 70. A value of 0.5 gives 35.
float PartWidth(float f) { return f < 0.05f ? 3.5f : std::min(f, 1.0f) * 70.0f; }
}  // namespace

engine::Material* HUDSpecialChargeBarPiece::FillMaterial() const {
  return positiveSprite ? positiveSprite->material() : nullptr;
}

void HUDSpecialChargeBarPiece::SetOnBoth(const char* name, float v) const {
  if (auto* m = FillMaterial()) m->SetFloat(name, v);
  if (_thisSprite) {
    if (auto* m = _thisSprite->material()) m->SetFloat(name, v);
  }
}

void HUDSpecialChargeBarPiece::Start() {
  _positiveSize.y = 7.0f;
  _negativeSize.y = 7.0f;
  _thisSprite = gameObject()->GetComponent<engine::BaseSprite>();
  if (auto* m = FillMaterial()) m->SetFloat("_FlashH", 1.0f);
  // Update plays the full effect only on a change, so a piece that is already full here stays
  // quiet on its first frame.
  _lastValue = value;
}

void HUDSpecialChargeBarPiece::Update() {
  _positiveValue = value;
  // Closes a share of the gap each frame: 6.4% at a 0.016 s step. The clamp stops a step above
  // 0.25 s from overshooting the value.
  _negativeValue += (value - _negativeValue) * std::clamp(4.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  _positiveSize = {PartWidth(_positiveValue), 7.0f};
  _negativeSize = {PartWidth(_negativeValue), 7.0f};
  if (positiveSprite) {
    positiveSprite->SetDimensions(_positiveSize);
    positiveSprite->gameObject()->SetActive(value > 0.05f);
  }
  if (negativeSprite) {
    negativeSprite->SetDimensions(_negativeSize);
    negativeSprite->gameObject()->SetActive(_negativeValue > 0.05f);
  }
  if (auto* m = FillMaterial()) m->SetFloat("_Toggle", _positiveValue >= 1.0f ? 1.0f : 0.0f);
  if (value != _lastValue && value >= 1.0f) {
    _flashCounter = 180.0f;
    StartRoutine(FullAnimation(), this);
    StartRoutine(FullAnimationV2(), this);
  }
  const engine::Color tint = value >= 1.0f ? engine::Color(1.0f) : COLOR_OFF;
  if (positiveSprite) positiveSprite->SetColor(tint);
  if (_thisSprite) _thisSprite->SetColor(tint);
  _lastValue = value;
}

engine::Routine HUDSpecialChargeBarPiece::FullAnimation() {
  while (_flashCounter > 0.0f) {
    // From 180 to 0 at 100 per second takes 1.8 s; the sine rises from 0 to 1 at 90 degrees and
    // falls back.
    _flashCounter -= 100.0f * engine::Time::deltaTime();
    SetOnBoth("_FullFX", std::sin(glm::radians(_flashCounter)));
    co_await engine::NextFrame();
  }
}

engine::Routine HUDSpecialChargeBarPiece::FullAnimationV2() {
  // The angle is local to the routine, so this pulse does not depend on _flashCounter. It peaks at
  // 3 after about 0.9 s.
  for (float a = 0.0f; a < 180.0f; a += 100.0f * engine::Time::deltaTime()) {
    if (auto* m = FillMaterial()) m->SetFloat("_IncreaseFXIntensity", 3.0f * std::sin(glm::radians(a)));
    co_await engine::WaitForEndOfFrame();
  }
  co_await engine::WaitForSeconds{1.0f};
}

void HUDSpecialChargeBarPiece::ErrorFX() {
  // At 400 per second the pulse lasts 0.45 s.
  _errorCounter = 180.0f;
  if (gameObject()->activeInHierarchy()) StartRoutine(ErrorAnimation(), this);
}

engine::Routine HUDSpecialChargeBarPiece::ErrorAnimation() {
  while (_errorCounter > 0.0f) {
    _errorCounter -= 400.0f * engine::Time::deltaTime();
    SetOnBoth("_ErrorFX", std::sin(glm::radians(_errorCounter)));
    co_await engine::NextFrame();
  }
}

void HUDSpecialChargeBarPiece::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDSpecialChargeBarPiece>("HUDSpecialChargeBarPiece")
      .Base<engine::Component>()
      .Field("positiveSprite", &HUDSpecialChargeBarPiece::positiveSprite)
      .Field("negativeSprite", &HUDSpecialChargeBarPiece::negativeSprite)
      .Field("value", &HUDSpecialChargeBarPiece::value)
      .Method("ErrorFX", &HUDSpecialChargeBarPiece::ErrorFX);
}

}  // namespace qor
