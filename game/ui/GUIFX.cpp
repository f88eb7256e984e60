/*
 * Plays border and flash accents by writing shader parameters from coroutines. The FX_Enter
 * methods start a routine on an active object; it waits out its delay, puts the effect shader on
 * the object's material, then updates the parameters once per frame until its duration is over.
 * Time and colour are local to each run, so runs meet only in the material.
 */
#include "game/ui/GUIFX.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace qor {

namespace {

// Radians per second of the blink's cosine: one cycle lasts about 0.63 s, and the border is dark
// for the half where the cosine is negative.
constexpr float kPulseSpeed = 10.0f;

// Looked up again for each write, since the renderer can disappear while a routine is suspended;
// the callers skip the write on null.
engine::Material* FxMaterial(const engine::Ref<engine::Renderer>& r) {
  engine::Renderer* renderer = r.Get();
  return renderer ? renderer->material() : nullptr;
}

engine::Ref<engine::Renderer> TakeRenderer(engine::Object* o) {
  engine::Ref<engine::Renderer> r = o ? o->GetComponent<engine::Renderer>() : nullptr;
  if (engine::Material* m = FxMaterial(r))
    if (auto s = engine::Shader::Find("Qor/GenericGUIFX")) m->SetShader(s);
  return r;
}

}  // namespace

void GUIFX::FX_Enter_PULSE(const engine::Color& color, float delay, float duration) {
  if (gameObject()->activeInHierarchy()) StartRoutine(Pulse(color, delay, duration));
}

void GUIFX::FX_Enter_FLASH(const engine::Color& color, float delay, float duration) {
  if (gameObject()->activeInHierarchy()) StartRoutine(Flash(color, delay, duration));
}

// The colour is taken by value because the routine outlives the call: after the delay, a reference
// to the caller's colour could dangle.
engine::Routine GUIFX::Pulse(engine::Color color, float delay, float duration) {
  co_await engine::WaitForSeconds(delay);
  float t = 0.0f;
  const engine::Ref<engine::Renderer> r = TakeRenderer(gameObject());
  if (engine::Material* m = FxMaterial(r)) m->SetColor("_BorderColor", color);
  // A duration of zero or less skips the loop, so the division below never meets zero.
  while (t < duration) {
    if (engine::Material* m = FxMaterial(r)) {
      m->SetFloat("_InnerBorder", 1.0f);
      m->SetFloat("_OuterBorder", std::clamp(std::cos(kPulseSpeed * t), 0.0f, 1.0f));
      // With a duration of 0.5, t = 0.1 gives an outer border of cos(1) = 0.54 and a strength of
      // 0.8; at t = 0.2 the cosine is negative and clamps to 0.
      m->SetFloat("_BorderMul", (duration - t) / duration);
    }
    t += engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop ends with a strength above zero, so the border has to be switched off here.
  if (engine::Material* m = FxMaterial(r)) m->SetFloat("_BorderMul", 0.0f);
}

engine::Routine GUIFX::Flash(engine::Color color, float delay, float duration) {
  engine::Color current = color;
  co_await engine::WaitForSeconds(delay);
  float t = 0.0f;
  const engine::Ref<engine::Renderer> r = TakeRenderer(gameObject());
  while (t < duration) {
    // Written before the alpha is recomputed: the first frame shows the caller's alpha, later ones
    // the remaining share of the duration.
    if (engine::Material* m = FxMaterial(r)) m->SetColor("_FlashColor", current);
    current.a = (duration - t) / duration;
    t += engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  current.a = 0.0f;
  if (engine::Material* m = FxMaterial(r)) m->SetColor("_FlashColor", current);
}

void GUIFX::Register(engine::TypeRegistry& reg) { reg.Class<GUIFX>("GUIFX").Base<engine::Component>(); }

}  // namespace qor
