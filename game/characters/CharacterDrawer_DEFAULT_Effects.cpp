// The fighter drawer's looks that leave the animation alone: fades, the white flash when hit, the
// power-up glows, hiding, the shadow switch and the sprites' on-screen hints. Timed effects run on
// the game object so they go on while the fighter is switched off, and freeze with pause.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/QorCONSTS.h"

namespace qor {

namespace {

using Self = engine::Ref<CharacterDrawer_DEFAULT>;

}  // namespace

// The game as host can outlive the drawer, which is why the routines started here take a `Ref` and
// look the drawer up after each wait. With an inactive host nothing is started and the handle
// returned is empty. The cast is needed because the two branches have unrelated pointer types.
engine::RoutineHandle CharacterDrawer_DEFAULT::StartOnGame(engine::Routine r) {
  // Without a game (menus, previews) the drawer hosts its own effects.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) return {};
  return host->StartRoutine(std::move(r));
}

// The shared material is tested first, so that `material()`, the renderer's own instance, is asked
// for only where the property exists. Before initialisation the list is empty and nothing is
// written.
void CharacterDrawer_DEFAULT::SetMaterialFloat(const std::string& property, float value) {
  for (engine::MeshRenderer* r : renderers()) {
    const std::shared_ptr<engine::Material>& shared = r->sharedMaterial();
    if (shared && shared->HasProperty(property)) r->material()->SetFloat(property, value);
  }
}

// Uses the first live renderer in `_renderers`, without going through the animators. It is null
// when no renderer is left, so callers test it.
engine::Material* CharacterDrawer_DEFAULT::MainMaterial() {
  EnsureInitialized();
  for (const RendererEntry& e : _renderers)
    if (engine::MeshRenderer* r = e.renderer.Get()) return r->material();
  return nullptr;
}

// Gives a zero vector when there is no camera.
engine::Vector4 CharacterDrawer_DEFAULT::ViewportPosition() const {
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return engine::Vector4(0.0f);
  const Character* c = character();
  const engine::Vector3 v = cam->WorldToViewportPoint(c ? c->GetPosition() : transform().position());
  return {v.x, v.y, v.z, 0.0f};
}

// ---- fades -------------------------------------------------------------------------------------

void CharacterDrawer_DEFAULT::SetFade(float fadeValue) {
  // Writes the look only and does not change `_fadeValue`, so a later `FadeIn` or `FadeOut` starts
  // from the amount of the last timed fade.
  EnsureInitialized();
  const float v = std::clamp(fadeValue, 0.0f, 1.0f);
  for (const RendererEntry& e : _renderers) {
    engine::MeshRenderer* r = e.renderer.Get();
    if (!r) continue;
    const std::shared_ptr<engine::Material>& shared = r->sharedMaterial();
    if (shared && shared->HasProperty("_FadeOut")) {
      r->material()->SetFloat("_FadeOut", v);
    } else {
      // Materials without the fighter shader's fade (the shadow, plain sprites) fade by the tint.
      engine::Color c = r->color();
      // Worked out from the base alpha and not the current one, so repeated calls do not compound.
      // A base of 0.5 at fade 0.25 gives 0.375, and fade 0 restores 0.5 exactly.
      c.a = e.baseAlpha * (1.0f - v);
      r->SetColor(c);
    }
  }
}

engine::Routine CharacterDrawer_DEFAULT::FadeRoutine(Self self, float rate) {
  // At least one pass: a fade asked for after SetFade (which leaves the amount alone) must still
  // write its end value, or a fighter set gone and then faded in would stay invisible.
  for (;;) {
    CharacterDrawer_DEFAULT* d = self.Get();
    if (!d) co_return;
    // The amount itself is not clamped, only what `SetFade` writes. It carries over between fades,
    // so one that is interrupted turns round from where it stood: a fade-in begun at 0.6 with rate
    // -4 takes about 0.15 s.
    d->_fadeValue += rate * engine::Time::deltaTime();
    d->SetFade(d->_fadeValue);
    // The sign of the rate picks the end test. Fading in ends strictly below 0, by which time the
    // clamped value written is exactly 0.
    if (rate > 0.0f ? d->_fadeValue >= 1.0f : d->_fadeValue < 0.0f) co_return;
    // The pause is waited out before the next frame's time is added, so the amount stands still
    // meanwhile.
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::NextFrame();
  }
}

// Both handles are stopped because either routine adds to the same `_fadeValue`; running together
// they would pull it in opposite directions. From 0, rate 2 reaches 1 in half a second.
void CharacterDrawer_DEFAULT::FadeOut() {
  StopRoutine(fadeIn);
  StopRoutine(fadeOut);
  fadeOut = StartOnGame(FadeRoutine(Self(this), 2.0f));
}

void CharacterDrawer_DEFAULT::FadeIn() {
  StopRoutine(fadeIn);
  StopRoutine(fadeOut);
  fadeIn = StartOnGame(FadeRoutine(Self(this), -4.0f));
}

// ---- white flash -------------------------------------------------------------------------------

engine::Routine CharacterDrawer_DEFAULT::WhiteFlashRoutine(Self self) {
  if (CharacterDrawer_DEFAULT* d = self.Get()) d->SetMaterialFloat("_WhiteFlash", 1.0f);
  co_await engine::WaitFor(Game::stopOnPause());
  co_await QorCONSTS::WAIT_FOR_SECONDS_010;
  if (CharacterDrawer_DEFAULT* d = self.Get()) d->SetMaterialFloat("_WhiteFlash", 0.0f);
}

void CharacterDrawer_DEFAULT::WhiteFlash() {
  EnsureInitialized();
  // A new blow restarts the flash: the earlier one must not end it early.
  StopRoutine(_whiteFlash);
  _whiteFlash = StartOnGame(WhiteFlashRoutine(Self(this)));
}

// Stopping the routine skips its last step, which clears the flash, so the property is set back to
// 0 here.
void CharacterDrawer_DEFAULT::StopWhiteFlash() {
  StopRoutine(_whiteFlash);
  _whiteFlash = {};
  SetMaterialFloat("_WhiteFlash", 0.0f);
}

// ---- power-up glows ----------------------------------------------------------------------------

engine::Routine CharacterDrawer_DEFAULT::PowerupRoutine(Self self) {
  co_await QorCONSTS::WAIT_FOR_SECONDS_005;
  float t = 0.0f;
  // The screen position is taken once as the glow begins; it does not follow the fighter
  // afterwards.
  if (CharacterDrawer_DEFAULT* d = self.Get())
    if (engine::Material* m = d->MainMaterial()) m->SetVector("_VSpos", d->ViewportPosition());
  // With frames of 0.25 s this writes 0, 0.25, 0.5 and 0.75; the value 1 itself is not written.
  // The drawer and its material are fetched anew on each pass, as either may change during the
  // waits.
  while (t < 1.0f) {
    CharacterDrawer_DEFAULT* d = self.Get();
    if (!d) co_return;
    if (engine::Material* m = d->MainMaterial()) m->SetFloat("_HpFlash", t);
    t += engine::Time::deltaTime();
    co_await engine::WaitFor(Game::stopOnPause());
    co_await QorCONSTS::WAIT_FOR_END_OF_FRAME;
  }
}

// The kind is written at once, while the rising value starts only after the routine's first wait.
void CharacterDrawer_DEFAULT::PowerupFX(float type) {
  if (engine::Material* m = MainMaterial()) m->SetFloat("_FXType", type);
  StartOnGame(PowerupRoutine(Self(this)));
}

engine::Routine CharacterDrawer_DEFAULT::TimedPowerupRoutine(Self self, float duration) {
  co_await QorCONSTS::WAIT_FOR_SECONDS_005;
  float t = 0.0f;
  if (CharacterDrawer_DEFAULT* d = self.Get())
    if (engine::Material* m = d->MainMaterial()) m->SetVector("_VSpos", d->ViewportPosition());
  // A duration of 0 or less skips the loop, so the division below never sees zero, and the effect
  // goes straight to its reset. With duration 4, the value at t = 1 is 0.25.
  while (t < duration) {
    CharacterDrawer_DEFAULT* d = self.Get();
    if (!d) co_return;
    if (engine::Material* m = d->MainMaterial()) m->SetFloat("_TimedFX", t / duration);
    t += engine::Time::deltaTime();
    co_await engine::WaitFor(Game::stopOnPause());
    co_await QorCONSTS::WAIT_FOR_END_OF_FRAME;
  }
  if (CharacterDrawer_DEFAULT* d = self.Get())
    if (engine::Material* m = d->MainMaterial()) {
      // Unlike the one-shot glow, this one takes its kind back to 0 when its time is up.
      m->SetFloat("_FXType", 0.0f);
      m->SetFloat("_TimedFX", 0.0f);
    }
}

void CharacterDrawer_DEFAULT::TimedPowerupFX(float type, float duration) {
  if (engine::Material* m = MainMaterial()) m->SetFloat("_FXType", type);
  StartOnGame(TimedPowerupRoutine(Self(this), duration));
}

// ---- visibility --------------------------------------------------------------------------------

void CharacterDrawer_DEFAULT::Toggle(bool toggle) {
  // Only the renderers are switched, so the objects stay active and the clips keep running and
  // reporting events while hidden.
  EnsureInitialized();
  for (engine::MeshRenderer* r : renderers()) r->SetEnabled(toggle);
}

// This switches the shadow's whole object, separately from the renderer flag that `Toggle` sets:
// `Toggle(true)` does not bring back a shadow switched off here.
void CharacterDrawer_DEFAULT::ToggleShadow(bool toggle) {
  EnsureInitialized();
  for (engine::SpriteAnimator* s : shadows())
    if (s->gameObject()) s->gameObject()->SetActive(toggle);
}

// The sprite is returned so the caller can go on working with it; it is null when there is no main
// sprite or its object has no `BaseSprite`.
engine::BaseSprite* CharacterDrawer_DEFAULT::ToggleChangeMaterialByAnimator(bool toggle) {
  EnsureInitialized();
  engine::SpriteAnimator* first = _animators.empty() ? nullptr : _animators.front().Get();
  engine::BaseSprite* sprite = first && first->gameObject() ? first->gameObject()->GetComponent<engine::BaseSprite>()
                                                            : nullptr;
  if (sprite) sprite->SetAllowMaterialChange(toggle);
  return sprite;
}

engine::Routine CharacterDrawer_DEFAULT::SpriteOptimizationsRoutine(Self self) {
  co_await engine::NextFrame();
  for (;;) {
    CharacterDrawer_DEFAULT* d = self.Get();
    if (!d) co_return;
    // Without a character or a camera the sprites count as visible, so nothing is skipped by
    // mistake.
    bool visible = true;
    if (const Character* c = d->character())
      if (const CameraManager* cm = CameraManager::Current()) visible = cm->IsInViewPort(c->GetPosition(), 1.0f);
    // The loop suspends between sprites, and `CollectParts` may rebuild `_animators` in that time,
    // which would invalidate an iteration over the member. The copy holds `Ref`s, so an animator
    // destroyed meanwhile resolves to null and is passed over.
    const std::vector<engine::Ref<engine::SpriteAnimator>> list = d->_animators;
    for (const auto& ref : list) {
      engine::SpriteAnimator* a = ref.Get();
      engine::BaseSprite* s = a ? a->sprite() : nullptr;
      if (!s) continue;
      s->SetOnScreen(visible);
      // Waiting after each sprite spreads the updates over time. `visible` is measured once per
      // pass, so all layers get the same answer.
      co_await QorCONSTS::WAIT_FOR_SECONDS_005;
    }
    co_await QorCONSTS::WAIT_FOR_SECONDS_025;
  }
}

engine::Routine CharacterDrawer_DEFAULT::EnableSpriteOptimizations() { return SpriteOptimizationsRoutine(Self(this)); }

}  // namespace qor
