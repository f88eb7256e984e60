#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
class SlicedSprite;
class BaseSprite;
class Material;
}  // namespace engine

namespace qor {

/// One piece of the special charge bar: white and glowing once full, grey while filling.
class HUDSpecialChargeBarPiece : public engine::Component {
 public:
  /// Tint of a piece that is not full.
  static constexpr engine::Color COLOR_OFF{0.375f, 0.375f, 0.375f, 0.75f};

  /// The piece's fill and trailing part.
  engine::Ref<engine::SlicedSprite> positiveSprite;
  engine::Ref<engine::SlicedSprite> negativeSprite;
  /// The piece's fill (0..1), written by the bar every frame.
  float value = 0.0f;

  /// The refused-special shake of the piece's glow.
  void ErrorFX();

  [[nodiscard]] const engine::Vector2& positiveSize() const { return _positiveSize; }
  [[nodiscard]] const engine::Vector2& negativeSize() const { return _negativeSize; }
  [[nodiscard]] float negativeValue() const { return _negativeValue; }

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine FullAnimation();
  engine::Routine FullAnimationV2();
  engine::Routine ErrorAnimation();
  void SetOnBoth(const char* name, float v) const;
  [[nodiscard]] engine::Material* FillMaterial() const;

  engine::Vector2 _positiveSize{0.0f};
  engine::Vector2 _negativeSize{0.0f};
  float _positiveValue = 0.0f;
  float _negativeValue = 0.0f;
  engine::Ref<engine::BaseSprite> _thisSprite;
  float _lastValue = 1.0f;
  float _flashCounter = 180.0f;
  float _errorCounter = 180.0f;
};

}  // namespace qor
