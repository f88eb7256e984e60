/*
 * Makes the built-in image effects known to a type registry by running each class's own Register,
 * the colour effects first, then the screen effects and the blooms. A new effect needs its own
 * line in this list to be registered with them.
 */
#include "engine/render/effects/Effects.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"

namespace engine::render {

void RegisterEffects(TypeRegistry& reg) {
  ColorBlend::Register(reg);
  Grayscale::Register(reg);
  PhotoFilter::Register(reg);
  Posterize::Register(reg);
  HueSaturation::Register(reg);
  BrightnessContrastGamma::Register(reg);
  ColorCorrectionCurves::Register(reg);
  VintageFilter::Register(reg);
  AnalogTV::Register(reg);
  Vignette::Register(reg);
  Noise::Register(reg);
  RadialBlur::Register(reg);
  LowColorPalette::Register(reg);
  Letterbox::Register(reg);
  Glitch::Register(reg);
  Bloom::Register(reg);
  BloomOptimized::Register(reg);
}

}  // namespace engine::render
