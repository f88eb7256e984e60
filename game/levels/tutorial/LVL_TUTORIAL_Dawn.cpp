/*
 * Applies one dawn value to the tutorial's scene objects and, in a separate component, makes the
 * fire's two sprites flicker. In both components Start turns key lists loaded as scene data into a
 * curve, and Update writes fresh values from it. The dawn half also gathers its background sprites
 * in Start, so Update only walks those lists. A reference that resolves to nothing is skipped, so
 * a scene may leave out any of the targets.
 */
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "game/characters/Scroller.h"

namespace qor {

engine::Color LVL_TUTORIAL_Dawn::FadeColor(float d) const {
  // The inner clamp holds the fade until 1.2, the factor 3 finishes it within a third of a unit,
  // and the outer clamp stops it there: d = 1.3 gives t = 0.3, while d = 2 gives 3, cut to 1.
  const float t = std::clamp(3.0f * std::clamp(d - 1.2f, 0.0f, 1.0f), 0.0f, 1.0f);
  return {_fadeStartColor.r + (_fadeEndColor.r - _fadeStartColor.r) * t,
          _fadeStartColor.g + (_fadeEndColor.g - _fadeStartColor.g) * t,
          _fadeStartColor.b + (_fadeEndColor.b - _fadeStartColor.b) * t,
          _fadeStartColor.a + (_fadeEndColor.a - _fadeStartColor.a) * t};
}

// Rises at half the dawn value until it meets the cap at d = 0.8; d = 0.5 gives 0.25.
float LVL_TUTORIAL_Dawn::GrainIntensity(float d) { return std::clamp(d * 0.5f, 0.0f, 0.4f); }

void LVL_TUTORIAL_Dawn::Start() {
  if (!orangeBlendCurveKeys.empty()) orangeBlendCurve = engine::AnimationCurve(orangeBlendCurveKeys);
  // Sprites are collected once, so a child added under a root later is not recoloured.
  for (const auto& root : fadeBG) {
    engine::Object* o = root.Get();
    if (!o) continue;
    for (engine::BaseSprite* s : o->GetComponentsInChildren<engine::BaseSprite>(true))
      _fadeBGsCollectionSprite.emplace_back(s);
    for (engine::SpriteRenderer* s : o->GetComponentsInChildren<engine::SpriteRenderer>(true))
      _fadeBGsSprite.emplace_back(s);
  }
}

void LVL_TUTORIAL_Dawn::Update() {
  const float d = dawnValue;
  // Past 1 the sky and the vintage look keep the last values written; without this limit
  // VintageAmount would turn negative.
  if (d <= 1.0f) {
    if (engine::Renderer* r = sky.Get())
      if (engine::Material* m = r->material()) m->SetFloat("_Dawn", d);
    if (engine::VintageFilter* v = vintageSutro.Get()) v->amount = VintageAmount(d);
  }
  if (engine::Noise* g = grain.Get()) g->intensity = GrainIntensity(d);
  const engine::Color c = FadeColor(d);
  // An object with NOFADE anywhere in its name keeps its own colour; the name is tested on each
  // update, not when the lists are built.
  auto fades = [](const engine::Component& s) { return s.gameObject()->name.find("NOFADE") == std::string::npos; };
  for (const auto& s : _fadeBGsCollectionSprite)
    if (engine::BaseSprite* sprite = s.Get(); sprite && fades(*sprite)) sprite->SetColor(c);
  for (const auto& s : _fadeBGsSprite)
    if (engine::SpriteRenderer* sprite = s.Get(); sprite && fades(*sprite)) sprite->SetColor(c);
  // The scroller's position follows the value directly rather than adding up over time: 0.5 puts
  // it at -100, and a value running backwards scrolls it back.
  if (Scroller* sc = scroller.Get()) sc->x = d * -200.0f;
  if (engine::ColorBlend* b = orangeBlend.Get()) b->amount = orangeBlendCurve.Evaluate(d);
}

void LVL_TUTORIAL_Dawn::Register(engine::TypeRegistry& reg) {
  // The scene's "orangeBlendCurve" fills the key list, not the curve itself, which is why Start
  // has to build the curve.
  reg.Class<LVL_TUTORIAL_Dawn>("LVL_TUTORIAL_Dawn")
      .Base<engine::Component>()
      .Field("dawnValue", &LVL_TUTORIAL_Dawn::dawnValue)
      .Field("sky", &LVL_TUTORIAL_Dawn::sky)
      .Field("vintageSutro", &LVL_TUTORIAL_Dawn::vintageSutro)
      .Field("scroller", &LVL_TUTORIAL_Dawn::scroller)
      .Field("orangeBlend", &LVL_TUTORIAL_Dawn::orangeBlend)
      .Field("orangeBlendCurve", &LVL_TUTORIAL_Dawn::orangeBlendCurveKeys)
      .Field("fadeBG", &LVL_TUTORIAL_Dawn::fadeBG)
      .Field("_fadeStartColor", &LVL_TUTORIAL_Dawn::_fadeStartColor)
      .Field("_fadeEndColor", &LVL_TUTORIAL_Dawn::_fadeEndColor)
      .Field("grain", &LVL_TUTORIAL_Dawn::grain);
}

void LVL_TUTORIAL_Fire::Start() {
  if (!lightCurveKeys.empty()) lightCurve = engine::AnimationCurve(lightCurveKeys);
}

void LVL_TUTORIAL_Fire::Update() {
  const float glow = lightCurve.Evaluate(engine::Time::time());
  // Maps one draw onto a range: a draw of 0.5 over 0.8 to 1.0 gives 0.9, so a glow of 0.5 shows
  // the light at alpha 0.45.
  auto between = [this](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(flicker.NextDouble()); };
  if (engine::BaseSprite* l = lightColor.Get()) l->SetColor({1, 1, 1, glow * between(0.8f, 1.0f)});
  if (engine::BaseSprite* s = shadowColor.Get()) s->SetColor({1, 1, 1, glow * between(0.2f, 0.4f)});
}

void LVL_TUTORIAL_Fire::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_TUTORIAL_Fire>("LVL_TUTORIAL_Fire")
      .Base<engine::Component>()
      .Field("lightColor", &LVL_TUTORIAL_Fire::lightColor)
      .Field("shadowColor", &LVL_TUTORIAL_Fire::shadowColor)
      .Field("lightCurve", &LVL_TUTORIAL_Fire::lightCurveKeys);
}

}  // namespace qor
