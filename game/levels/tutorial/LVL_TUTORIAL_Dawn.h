#pragma once
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/base/SeededRandom.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Object;
class Renderer;
class BaseSprite;
class SpriteRenderer;
class VintageFilter;
class ColorBlend;
class Noise;
}  // namespace engine

namespace qor {

class Scroller;

/// The tutorial's sunrise: one value, tweened by the level's cutscene script, drives the sky's
/// "_Dawn", the vintage look, the grain, the parallax scroller, an orange blend and (past 1.2) the
/// background sprites' colour.
class LVL_TUTORIAL_Dawn : public engine::Component {
 public:
  float dawnValue = 0.0f;
  engine::Ref<engine::Renderer> sky;
  engine::Ref<engine::VintageFilter> vintageSutro;
  engine::Ref<Scroller> scroller;
  engine::Ref<engine::ColorBlend> orangeBlend;
  engine::AnimationCurve orangeBlendCurve;
  std::vector<engine::Keyframe> orangeBlendCurveKeys;  ///< scene data: the curve's keys (none: keep the curve)
  std::vector<engine::Ref<engine::Object>> fadeBG;     // the background roots whose sprites fade
  engine::Color _fadeStartColor{1.0f};
  engine::Color _fadeEndColor{1.0f};
  engine::Ref<engine::Noise> grain;

  std::vector<engine::Ref<engine::BaseSprite>> _fadeBGsCollectionSprite;
  std::vector<engine::Ref<engine::SpriteRenderer>> _fadeBGsSprite;

  /// The background colour at dawn value `d`: the start colour up to 1.2, the end colour from 1.5333.
  [[nodiscard]] engine::Color FadeColor(float d) const;
  /// The vintage amount at `d` (while d <= 1).
  [[nodiscard]] static float VintageAmount(float d) { return (1.0f - d) * 0.842f; }
  /// The grain's intensity at `d`.
  [[nodiscard]] static float GrainIntensity(float d);

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

/// The camp fire's glow: its light and shadow sprites flicker along a curve over time. The flicker
/// draws from a generator of its own, so the look never shifts the game's seeded dice (a fight
/// plays the same with the fire in the scene or not).
class LVL_TUTORIAL_Fire : public engine::Component {
 public:
  engine::Ref<engine::BaseSprite> lightColor;
  engine::Ref<engine::BaseSprite> shadowColor;
  engine::AnimationCurve lightCurve;
  std::vector<engine::Keyframe> lightCurveKeys;  ///< scene data: the curve's keys (none: keep the curve)
  engine::SeededRandom flicker{1};

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
