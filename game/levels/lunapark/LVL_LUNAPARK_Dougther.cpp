/*
 * Copies a carousel horse's current frame onto the rider's sprite and paces a list of other
 * animators by how quickly that frame changes. Start hides the girl's fighter at her seat and
 * starts the clock that LateUpdate measures from. LateUpdate then does the copying and pacing, and
 * OnDisable stops the paced animators. Without a horse, LateUpdate does nothing at all.
 */
#include "game/levels/lunapark/LVL_LUNAPARK_Dougther.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Carousel.h"

namespace qor {

namespace {
void HideGirl(Character* girl, const engine::Vector3& seat) {
  if (!girl) return;
  if (CharacterDrawer* d = girl->drawer()) d->Toggle(false);
  girl->transform().SetLocalPosition(seat);
}
}  // namespace

// Her seat and her hidden fighter need the girl's drawer made, so this waits for the start.
void LVL_LUNAPARK_Dougther::Start() {
  littlePinkGirlLocalPos = engine::Vector3(-0.39f, -2.4f, 0.0f);
  HideGirl(littlePinkGirl.Get(), littlePinkGirlLocalPos);
  if (engine::SpriteAnimator* a = animator.Get(); a && a->HasClip("horse")) a->Play("horse");
  m_lastTimer = engine::Time::time();
}

void LVL_LUNAPARK_Dougther::LateUpdate() {
  const LVL_LUNAPARK_CarouselHorse* h = horse.Get();
  if (!h) return;
  if (engine::SpriteAnimator* a = animator.Get()) a->SetFrame(h->frame);
  // The pace is worked out only when the frame changes, so between changes the animators keep
  // their last rate.
  if (h->frame != lastFrame) {
    // Four frames of the riders' own clips for each frame the horse turns.
    const float now = engine::Time::time();
    const float since = now - m_lastTimer;
    // A horse frame that lasted 0.3 s gives 4 / 0.3 = 13.3, which the cast below cuts to 13 fps.
    // Two changes at the same clock time give 0 instead of a division by zero.
    m_fps = since > 0.0f ? 4.0f / since : 0.0f;
    m_lastTimer = now;
    for (const auto& r : animatorsToStop)
      if (engine::SpriteAnimator* a = r.Get()) a->SetClipFps(static_cast<float>(static_cast<int>(m_fps)));
  }
  lastFrame = h->frame;
  // Repeated each frame, so a drawer switched on or a fighter moved elsewhere is put back here.
  HideGirl(littlePinkGirl.Get(), littlePinkGirlLocalPos);
}

void LVL_LUNAPARK_Dougther::OnDisable() {
  for (const auto& r : animatorsToStop)
    if (engine::SpriteAnimator* a = r.Get()) a->Stop();
}

void LVL_LUNAPARK_Dougther::Register(engine::TypeRegistry& reg) {
  using D = LVL_LUNAPARK_Dougther;
  reg.Class<D>("LVL_LUNAPARK_Dougther")
      .Base<engine::Component>()
      .Field("horse", &D::horse)
      .Field("animator", &D::animator)
      .Field("littlePinkGirl", &D::littlePinkGirl)
      .Field("animatorsToStop", &D::animatorsToStop);
}

}  // namespace qor
