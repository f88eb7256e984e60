/*
 * Shows a combo multiplier on a text and its shadows and runs a timed effect on them.
 * SetMultiplier writes the string and, above 1, calls Show, which restarts FX. FX then drives the
 * object's scale and the text colours, using the colour that Start takes from the text.
 */
#include "game/ui/HUDComboCounter.h"

#include <algorithm>
#include <cstdio>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"

namespace qor {

using engine::Vector3;

// %g keeps up to six significant digits, so 1.234567 reads 1.23457, and its longest result for a
// float fits well within 32 characters.
std::string HUDComboCounter::Text(float x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(x));
  return std::string("COMBO X") + buf;
}

void HUDComboCounter::Start() {
  if (engine::TextMeshBase* t = text.Get()) {
    _orangeColor = t->color();
    if (engine::Material* m = t->material()) {
      m->SetFloat("_Speed", 2.0f);
      m->SetFloat("_IncreaseFXIntensity", 2.0f);
    }
  }
}

void HUDComboCounter::SetMultiplier(float x) {
  const std::string s = Text(x);
  if (engine::TextMeshBase* t = text.Get()) t->SetText(s);
  for (auto& r : textShadows)
    if (engine::TextMeshBase* t = r.Get()) t->SetText(s);
  // At 1 or below the strings still change, but no pop starts and a counter already showing is not
  // hidden.
  if (x > 1.0f) Show();
}

void HUDComboCounter::Show() {
  gameObject()->SetActive(true);
  // An FX still running would compete with the new one for the same scale and colours.
  StopAllRoutines();
  StartRoutine(FX());
}

void HUDComboCounter::Hide() { gameObject()->SetActive(false); }

void HUDComboCounter::Tint(const engine::Color& textColor, const engine::Color& shadowColor) {
  if (engine::TextMeshBase* t = text.Get()) t->SetColor(textColor);
  for (auto& r : textShadows)
    if (engine::TextMeshBase* t = r.Get()) t->SetColor(shadowColor);
}

engine::Routine HUDComboCounter::FX() {
  // These are absolute scales, so FX overrides whatever scale the scene gave the object.
  const Vector3 big(40.0f), held(20.0f), gone(0.0f);
  engine::Transform& tr = transform();
  tr.SetLocalScale(big);
  Tint(_orangeColor, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  co_await engine::WaitForEndOfFrame();
  // The factor 3 finishes the shrink in the first third of the second, then the scale rests at 20.
  // At t = 0.8 the mix is 0.6, giving 28.
  for (float t = 1.0f; t > 0.0f;) {
    t -= engine::Time::deltaTime();
    tr.SetLocalScale(glm::mix(big, held, std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f)));
    co_await engine::WaitForEndOfFrame();
  }
  co_await engine::WaitForSeconds(1.0f);
  for (float t = 1.0f; t > 0.0f;) {
    t -= engine::Time::deltaTime();
    // Scales all four channels, alpha included, so text and shadows fade together; max covers the
    // last step, where t can drop below 0.
    const engine::Color c = _orangeColor * std::max(t, 0.0f);
    Tint(c, c);
    tr.SetLocalScale(glm::mix(big, gone, std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f)));
    co_await engine::WaitForEndOfFrame();
  }
  co_await engine::WaitForEndOfFrame();
}

void HUDComboCounter::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDComboCounter>("HUDComboCounter")
      .Base<engine::Component>()
      .Field("text", &HUDComboCounter::text)
      .Field("textShadows", &HUDComboCounter::textShadows)
      .Method("Show", &HUDComboCounter::Show)
      .Method("Hide", &HUDComboCounter::Hide);
}

}  // namespace qor
