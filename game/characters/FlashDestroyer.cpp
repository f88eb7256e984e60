/*
 * Timed endings and blinking for short-lived objects. FlashDestroyer and FlashRenderer look up
 * their targets once in Start and then hand over to a static routine, which holds the component by
 * handle because it can be destroyed while the routine waits. SelfDestruction needs no routine and
 * passes its delay straight to Destroy.
 */
#include "game/characters/FlashDestroyer.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterDrawer.h"

namespace qor {

namespace {
constexpr float kFirstBlink = 0.1f;
constexpr float kFastBlink = 0.05f;
constexpr int kFastBlinks = 5;
}  // namespace

void FlashDestroyer::VisibilityToggle(bool toggle) {
  if (engine::Renderer* r = _renderer.Get()) r->SetEnabled(toggle);
  if (CharacterDrawer* d = _characterDrawer.Get()) d->Toggle(toggle);
}

void FlashDestroyer::Start() {
  _renderer = gameObject()->GetComponent<engine::Renderer>();
  _characterDrawer = gameObject()->GetComponent<CharacterDrawer>();
  // With maxTime 2 the wait falls between 1.5 and 2.5 s, so objects spawned together do not all
  // blink in step.
  StartRoutine(Blink(engine::Ref<FlashDestroyer>(this), engine::Random::Range(maxTime - 0.5f, maxTime + 0.5f)));
}

// After the first wait come one slow blink (0.1 s hidden, 0.1 s shown) and five fast ones (0.05 s
// each way), 0.7 s in all; a first wait of 2 s thus destroys the object at about 2.7 s. A maxTime
// below 0.5 can draw a negative wait, which counts as zero. Test self again after every wait
// before using it.
engine::Routine FlashDestroyer::Blink(engine::Ref<FlashDestroyer> self, float firstWait) {
  co_await engine::WaitForSeconds{std::max(firstWait, 0.0f)};
  // The routine runs on the component, so it ends with it; the checks guard a destroy in between.
  if (!self) co_return;
  self->VisibilityToggle(false);
  co_await engine::WaitForSeconds{kFirstBlink};
  if (!self) co_return;
  self->VisibilityToggle(true);
  co_await engine::WaitForSeconds{kFirstBlink};
  for (int i = 0; i < kFastBlinks; ++i) {
    if (!self) co_return;
    self->VisibilityToggle(false);
    co_await engine::WaitForSeconds{kFastBlink};
    if (!self) co_return;
    self->VisibilityToggle(true);
    co_await engine::WaitForSeconds{kFastBlink};
  }
  if (!self) co_return;
  self->VisibilityToggle(false);
  engine::Object::Destroy(self->gameObject());
}

void FlashDestroyer::Register(engine::TypeRegistry& reg) {
  reg.Class<FlashDestroyer>("FlashDestroyer").Base<engine::Component>().Field("maxTime", &FlashDestroyer::maxTime);
}

void FlashRenderer::Start() {
  _renderer = gameObject()->GetComponent<engine::Renderer>();
  StartRoutine(Flip(engine::Ref<FlashRenderer>(this)));
}

engine::Routine FlashRenderer::Flip(engine::Ref<FlashRenderer> self) {
  while (self) {
    // A wait of zero or less still yields a frame, so a bad setting cannot hang the game.
    if (self->wait > 0.0f)
      co_await engine::WaitForSeconds{self->wait};
    else
      co_await engine::NextFrame();
    if (!self) co_return;
    // Flips whatever state the renderer is in now, so a change made elsewhere shifts the rhythm
    // and is not undone.
    if (engine::Renderer* r = self->_renderer.Get()) r->SetEnabled(!r->enabled());
  }
}

void FlashRenderer::Register(engine::TypeRegistry& reg) {
  reg.Class<FlashRenderer>("FlashRenderer").Base<engine::Component>().Field("wait", &FlashRenderer::wait);
}

void SelfDestruction::Start() { engine::Object::Destroy(gameObject(), std::max(timer, 0.0f)); }

void SelfDestruction::Register(engine::TypeRegistry& reg) {
  reg.Class<SelfDestruction>("SelfDestruction").Base<engine::Component>().Field("timer", &SelfDestruction::timer);
}

}  // namespace qor
