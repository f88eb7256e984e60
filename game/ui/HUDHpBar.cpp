/*
 * Draws a bar whose fill and trailing part ease towards separate targets. SetValue only stores the
 * number and, on a change, starts a routine; that routine drives the material effects and, after a
 * loss, sets the trail's target. Update does the movement and resizing each frame. The routines
 * can run on the game root, so they recheck the bar after their waits.
 */
#include "game/ui/HUDHpBar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

namespace qor {

void StartHUDRoutine(engine::Component& host, engine::Routine r) {
  if (Game::exists()) {
    if (Game* g = Game::instance(); g && g->gameObject()->activeInHierarchy()) {
      g->StartRoutine(std::move(r), &host);
      return;
    }
  }
  // With both the game root and the host inactive, r is not started at all.
  if (host.gameObject()->activeInHierarchy()) host.StartRoutine(std::move(r), &host);
}

engine::Material* HUDHpBar::FillMaterial() const { return positiveBar ? positiveBar->material() : nullptr; }
engine::Material* HUDHpBar::TrailMaterial() const { return negativeBar ? negativeBar->material() : nullptr; }

void HUDHpBar::Start() {
  if (!material.empty() && positiveBar) {
    // The material is swapped before the floats below are set, so they land on the new one.
    if (auto m = engine::Resources::Load<engine::Material>(material)) positiveBar->SetSharedMaterial(m);
    else engine::Log::Errorf("HUDHpBar on '{}': material '{}' not found", gameObject()->name, material);
  }
  _positiveSize.y = BAR_H;
  _negativeSize.y = BAR_H;
  if (auto* m = FillMaterial()) {
    // A bar mirrored by a negative x scale tells the shader so through _Side.
    m->SetFloat("_Side", transform().localScale().x >= 0.0f ? 1.0f : -1.0f);
    m->SetFloat("_IncreaseFXIntensity", 0.0f);
  }
}

void HUDHpBar::SetValue(float v) {
  _lastValue = _value;
  _value = v;
  if (_value != _lastValue) OnValueUpdated(_value - _lastValue >= 0.0f ? 1 : -1);
}

void HUDHpBar::OnValueUpdated(int sign) {
  _positiveTarget = _value;
  StartHUDRoutine(*this, sign <= 0 ? OnValueDecreased() : OnValueIncreased());
}

engine::Routine HUDHpBar::OnValueDecreased() {
  // The value is copied now, so overlapping losses each pass on their own figure. A drop to 0.8
  // and another to 0.5 move the trail to 0.8 first, then to 0.5.
  const float v = _value;
  engine::Ref<HUDHpBar> self = this;
  if (auto* m = FillMaterial()) m->SetFloat("_WhiteFlash", 1.0f);
  co_await engine::WaitForSeconds{0.1f};
  if (!self) co_return;
  if (auto* m = FillMaterial()) m->SetFloat("_WhiteFlash", 0.0f);
  co_await engine::WaitForSeconds{1.0f};
  if (!self) co_return;
  // The trail's target is written only here; a gain leaves it alone.
  _negativeTarget = v;
}

engine::Routine HUDHpBar::OnValueIncreased() {
  engine::Ref<HUDHpBar> self = this;
  // The angle climbs 50 degrees a second, so the glow lasts about 3.6 seconds and peaks at 3
  // halfway, at 90 degrees.
  for (float a = 0.0f; a < 180.0f; a += 50.0f * engine::Time::deltaTime()) {
    if (!self) co_return;
    if (auto* m = FillMaterial()) m->SetFloat("_IncreaseFXIntensity", 3.0f * std::sin(glm::radians(a)));
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds{1.0f};
}

void HUDHpBar::Update() {
  const float dt = engine::Time::deltaTime();
  _value = std::clamp(_value, 0.0f, 1.0f);
  // A frame of 0.02 s closes a tenth of the fill's gap and 6% of the trail's. The clamp stops a
  // long frame from overshooting the target.
  _positiveValue += (_positiveTarget - _positiveValue) * std::clamp(5.0f * dt, 0.0f, 1.0f);
  _negativeValue += (_negativeTarget - _negativeValue) * std::clamp(3.0f * dt, 0.0f, 1.0f);
  // At the default width of 228 the bar disappears once the fill is at about 0.044 or less.
  const bool shown = _positiveValue * BAR_W > 10.0f;
  if (shown) {
    // The extra 10 units keep a minimum width: 0.5 of 228 gives 124, and anything above about
    // 0.956 draws at full width.
    _positiveSize = {std::clamp(_positiveValue * BAR_W + 10.0f, 10.0f, BAR_W), BAR_H};
    _negativeSize = {std::clamp(_negativeValue * BAR_W + 10.0f, 10.0f, BAR_W), BAR_H};
    if (positiveBar) positiveBar->SetDimensions(_positiveSize);
    if (negativeBar) negativeBar->SetDimensions(_negativeSize);
  }
  if (positiveBar) positiveBar->gameObject()->SetActive(shown);
  if (negativeBar) negativeBar->gameObject()->SetActive(shown);
  if (auto* m = TrailMaterial()) m->SetFloat("_WhiteFlash", std::abs(std::cos(10.0f * engine::Time::time())));
}

void HUDHpBar::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDHpBar>("HUDHpBar")
      .Base<engine::Component>()
      .Field("BAR_W", &HUDHpBar::BAR_W)
      .Field("BAR_H", &HUDHpBar::BAR_H)
      .Field("material", &HUDHpBar::material)
      .Field("positiveBar", &HUDHpBar::positiveBar)
      .Field("negativeBar", &HUDHpBar::negativeBar);
}

}  // namespace qor
