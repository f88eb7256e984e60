/*
 * Cycles a seated character through a list of clips and lets outside code stand him up and sit him
 * down again. Looping clips are changed by a timer in Update, while clips that end are changed by
 * the completion callback. The _stop flag holds both off from StopAI until the sit-down clip has
 * finished. Frame events in the clips show and hide the megaphone.
 */
#include "game/levels/set/DirectorAI.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

namespace qor {

void DirectorAI::Start() {
  engine::SpriteAnimator* a = animator.Get();
  if (!a) return;
  // Both callbacks are set before the first Play, so that clip's events and its end are not
  // missed.
  a->SetFrameEventCallback([this](engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int frame) {
    OnFrameEvent(clip, frame);
  });
  a->SetCompletedCallback(
      [this](engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip) { OnClipCompleted(clip); });
  if (!animations.empty()) Play(animations[0]);
}

void DirectorAI::Update() {
  if (Game::exists() && Game::instance()->isPaused()) return;
  if (_stop) return;
  const engine::SpriteAnimator* a = animator.Get();
  const engine::SpriteAnimationClip* clip = a ? a->CurrentClip() : nullptr;
  if (!clip || clip->wrapMode != engine::SpriteWrapMode::Loop) return;  // a clip that ends changes on its end
  _t += engine::Time::deltaTime();
  // Time gathers only while a looping clip plays, and the reset gives the next one a full
  // interval.
  if (_t > _timeLoop) {
    _t = 0.0f;
    NextAnimation();
  }
}

void DirectorAI::StopAI() {
  // The flag goes up first so that the timer cannot replace the stand-up clip.
  _stop = true;
  Play("standup");
}

void DirectorAI::StartAI() {
  // Takes back the shift that was added when the stand-up clip ended, so each StartAI needs a
  // completed stand-up before it or the position drifts. _stop stays set until the sit-down clip
  // ends.
  transform().SetPosition(transform().position() - standUpOffset);
  Play("sitdown");
}

void DirectorAI::NextAnimation() {
  if (animations.empty()) return;
  // Wraps to the start: with three clips, index 2 is followed by 0. The empty list is refused
  // above because the modulo would divide by zero.
  _currentAnimation = (_currentAnimation + 1) % static_cast<int>(animations.size());
  Play(animations[static_cast<std::size_t>(_currentAnimation)]);
}

void DirectorAI::Play(const std::string& clip) {
  if (engine::SpriteAnimator* a = animator.Get()) a->Play(clip);
}

void DirectorAI::OnClipCompleted(const engine::SpriteAnimationClip& clip) {
  if (clip.name == "standup") {
    // The shift waits for the end of the clip, so the standing pose starts at the new place.
    transform().SetPosition(transform().position() + standUpOffset);
    Play("idle");
  } else if (clip.name == "sitdown") {
    _stop = false;
    // The index is not reset: if he stopped at 2 of five clips, clip 0 plays now and clip 3 comes
    // next.
    if (!animations.empty()) Play(animations[0]);  // the cycle goes on from where it was
  } else if (!_stop) {
    // While he is stopped, the end of another clip such as idle starts nothing.
    NextAnimation();
  }
}

void DirectorAI::OnFrameEvent(const engine::SpriteAnimationClip& clip, int frame) {
  // The frame number is checked before it indexes the clip's frames.
  if (frame < 0 || frame >= clip.frameCount()) return;
  const std::string& event = clip.frames[static_cast<std::size_t>(frame)].eventInfo;
  engine::Object* m = megafono.Get();
  if (!m) return;
  // Frames with other event text leave the megaphone as it is.
  if (event == "hideMegafono") m->SetActive(false);
  if (event == "showMegafono") m->SetActive(true);
}

void DirectorAI::Register(engine::TypeRegistry& reg) {
  // The running timer, index and stop flag are registered next to the settings.
  reg.Class<DirectorAI>("DirectorAI")
      .Base<engine::Component>()
      .Field("animator", &DirectorAI::animator)
      .Field("megafono", &DirectorAI::megafono)
      .Field("animations", &DirectorAI::animations)
      .Field("standUpOffset", &DirectorAI::standUpOffset)
      .Field("_t", &DirectorAI::_t)
      .Field("_timeLoop", &DirectorAI::_timeLoop)
      .Field("_currentAnimation", &DirectorAI::_currentAnimation)
      .Field("_stop", &DirectorAI::_stop);
}

}  // namespace qor
