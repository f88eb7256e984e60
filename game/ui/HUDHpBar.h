#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
class SlicedSprite;
class Material;
}  // namespace engine

namespace qor {

/// A two-part bar: the fill eases to the value, the trailing part follows a loss a little later.
/// Used by the hero panels and by any other bar of play (bosses, minigames, races).
class HUDHpBar : public engine::Component {
 public:
  /// Full width and height in sprite units.
  float BAR_W = 228.0f;
  float BAR_H = 8.0f;
  /// Resource path of the material the fill takes at start (empty: the fill keeps its own).
  std::string material;
  /// The fill and the trailing part.
  engine::Ref<engine::SlicedSprite> positiveBar;
  engine::Ref<engine::SlicedSprite> negativeBar;

  /// The stored value (0..1 after the next step).
  [[nodiscard]] float value() const { return _value; }
  /// Stores v; a change starts the loss flash or the gain glow.
  void SetValue(float v);

  /// Drawn fractions and their targets (for panels and checks).
  [[nodiscard]] float positiveValue() const { return _positiveValue; }
  [[nodiscard]] float negativeValue() const { return _negativeValue; }
  [[nodiscard]] float positiveTarget() const { return _positiveTarget; }
  [[nodiscard]] float negativeTarget() const { return _negativeTarget; }
  /// The sizes last given to the fill and the trailing part.
  [[nodiscard]] const engine::Vector2& positiveSize() const { return _positiveSize; }
  [[nodiscard]] const engine::Vector2& negativeSize() const { return _negativeSize; }

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void OnValueUpdated(int sign);
  engine::Routine OnValueDecreased();
  engine::Routine OnValueIncreased();
  [[nodiscard]] engine::Material* FillMaterial() const;
  [[nodiscard]] engine::Material* TrailMaterial() const;

  engine::Vector2 _positiveSize{0.0f};
  engine::Vector2 _negativeSize{0.0f};
  float _positiveValue = 0.0f;
  float _negativeValue = 0.0f;
  float _value = 0.0f;
  float _lastValue = 0.0f;
  float _positiveTarget = 0.0f;
  float _negativeTarget = 0.0f;
};

/// Starts `r` on the game root when there is one (so it outlives a panel switched off), else on
/// `host`; in both cases it stops once `host` is gone.
void StartHUDRoutine(engine::Component& host, engine::Routine r);

}  // namespace qor
