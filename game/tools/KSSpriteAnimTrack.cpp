/*
 * Drives sprite animators from a timeline track. Building the mixer stamps the bound object and
 * the owning clip into the clip assets, and CreatePlayable copies both, with the animation's name
 * and facing, into a run-time behaviour, so a playable made before the stamping would lack them.
 * While the graph runs, the mixer passes its root time to the behaviours, which compare it with
 * their clip's span and start or stop the animators at the edges. The flag isPlayheadInside limits
 * this to one start per entry.
 */
#include "game/tools/KSSpriteAnimTrack.h"

#include "engine/base/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/timeline/PlayableDirector.h"

namespace qor {

namespace {
constexpr float kEntryFps = 12.0f;

std::vector<engine::SpriteAnimator*> HierarchyAnimators(engine::Object* o) {
  return o ? o->GetComponentsInChildren<engine::SpriteAnimator>(true) : std::vector<engine::SpriteAnimator*>{};
}

// Plays the current clip (the default one when there is none) from its start at its own rate; an
// animator already running it keeps running.
void PlayCurrent(engine::SpriteAnimator* a) {
  const engine::SpriteAnimationClip* clip = a->CurrentClip() ? a->CurrentClip() : a->DefaultClip();
  if (clip) a->Play(clip, 0.0f, 0.0f);
}
}  // namespace

// ---- behaviour ------------------------------------------------------------------------------

void KSSpriteAnimPlayableBehavior::PlayEvent() {
  engine::Object* target = TrackTargetObject.Get();
  if (!target) return;  // an unbound track has nothing to play on
  // Facing is the sign of the x scale. With both flags set the right turn wins because it is
  // written last; with neither, the scale stays as it was.
  if (turnLeft) target->transform().SetLocalScale({-1, 1, 1});
  if (turnRight) target->transform().SetLocalScale({1, 1, 1});
  // Kept for UpdateBehaviour, whose preview stepping is skipped until an entry has set it.
  animator = engine::Ref<engine::SpriteAnimator>(target->GetComponent<engine::SpriteAnimator>());
  if (engine::SpriteAnimator* a = animator.Get()) a->Play(nameAnim, 0.0f, kEntryFps);
  // Asked again by name at the clip's own rate: for the bound animator this only resets the rate.
  for (engine::SpriteAnimator* a : HierarchyAnimators(target)) a->Play(nameAnim, 0.0f, 0.0f);
}

void KSSpriteAnimPlayableBehavior::OnEnter() {
  if (isPlayheadInside) return;
  PlayEvent();
  isPlayheadInside = true;
}

void KSSpriteAnimPlayableBehavior::OnExit() {
  // UpdateBehaviour calls this on frames outside the span too. Without the flag, a clip that is
  // over would keep stopping animators that another clip on the same object has started.
  if (!isPlayheadInside) return;
  engine::Object* target = TrackTargetObject.Get();
  if (target) {
    if (auto* own = target->GetComponent<engine::SpriteAnimator>()) own->Stop();
    for (engine::SpriteAnimator* a : HierarchyAnimators(target)) a->Stop();
  }
  isPlayheadInside = false;
}

void KSSpriteAnimPlayableBehavior::UpdateBehaviour(float time) {
  // The end is exclusive: for a clip from 2 to 5, time 2 is inside and time 5 is not, so two
  // abutting clips do not both claim the seam.
  if (time < clipStart || time >= clipEnd) {
    OnExit();
    return;
  }
  if (!engine::Application::isPlaying() && animator) {
    // An editing preview scrubs the timeline: step the animators by hand.
    const float step = time - _lastTime;
    engine::Object* target = TrackTargetObject.Get();
    std::vector<engine::SpriteAnimator*> all = HierarchyAnimators(target);
    if (engine::SpriteAnimator* own = animator.Get()) all.insert(all.begin(), own);
    for (engine::SpriteAnimator* a : all) {
      if (!a->IsPlaying(nameAnim)) PlayCurrent(a);
      // Going from 1.0 to 1.1 advances by 0.1, and scrubbing back gives a negative step. A forward
      // jump of 2 or more is not stepped, though _lastTime still catches up below.
      if (step < 2.0f) a->Advance(step);
    }
    _lastTime = time;
  }
  if (!isPlayheadInside) {
    PlayEvent();
    isPlayheadInside = true;
  }
}

void KSSpriteAnimPlayableBehavior::OnGraphStart(engine::Playable&) {
  engine::Object* target = TrackTargetObject.Get();
  if (!target) return;
  // The animators run from the graph's start, before the playhead reaches a clip, so this uses
  // their own current or default clip and not nameAnim.
  if (auto* own = target->GetComponent<engine::SpriteAnimator>()) PlayCurrent(own);
  for (engine::SpriteAnimator* a : HierarchyAnimators(target)) PlayCurrent(a);
}

void KSSpriteAnimPlayableBehavior::OnGraphStop(engine::Playable&) {
  engine::Object* target = TrackTargetObject.Get();
  if (!target) return;
  // Stops without asking isPlayheadInside, since OnGraphStart sets the animators running outside
  // the clip's span as well.
  if (auto* own = target->GetComponent<engine::SpriteAnimator>()) own->Stop();
  for (engine::SpriteAnimator* a : HierarchyAnimators(target)) a->Stop();
}

// ---- clip asset -----------------------------------------------------------------------------

double KSSpriteAnimPlayable::duration() const {
  // A named animation gets the timeline's default length, not the length of the sprite clip
  // itself.
  return nameAnim.empty() ? static_cast<double>(eventLength) : engine::kDefaultClipDuration;
}

engine::Playable& KSSpriteAnimPlayable::CreatePlayable(engine::PlayableGraph& graph, engine::Object*) {
  engine::Playable& p = graph.CreateScriptPlayable(template_);
  auto* b = p.GetBehaviour<KSSpriteAnimPlayableBehavior>();
  b->TrackTargetObject = TrackTargetObject;
  b->nameAnim = nameAnim;
  b->turnLeft = turnLeft;
  b->turnRight = turnRight;
  b->OwningClip = OwningClip;
  // The default span of 0 to 0 contains no time, so a behaviour that keeps it does not start from
  // UpdateBehaviour.
  if (OwningClip) {
    b->clipStart = OwningClip->start;
    b->clipEnd = OwningClip->end();
  }
  behavior = b;
  return p;
}

// ---- mixer and track ------------------------------------------------------------------------

void CSSubtitleMixerBehaviour::ProcessFrame(engine::Playable& p, const engine::FrameData&, engine::Object*) {
  // Clip spans are stored in timeline time, so the behaviours need the graph's root time and not a
  // time local to an input.
  const auto time = static_cast<float>(p.graph().rootTime());
  for (int i = 0; i < p.inputCount(); ++i)
    if (engine::Playable* in = p.GetInput(i))
      if (auto* b = in->GetBehaviour<KSSpriteAnimPlayableBehavior>()) b->UpdateBehaviour(time);
}

engine::Playable& KSSpriteAnimTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::Object*, int inputCount) {
  engine::PlayableDirector* director = graph.director();
  // Without a director or a binding the target is empty, and the behaviours then return early or
  // skip their animators.
  engine::Object* bound = director ? director->GetGenericBinding(this) : nullptr;
  for (const auto& clip : GetClips())
    if (auto* asset = dynamic_cast<KSSpriteAnimPlayable*>(clip->asset.get())) {
      asset->TrackTargetObject = engine::Ref<engine::Object>(bound);
      asset->OwningClip = clip.get();
    }
  return graph.CreateScriptPlayable<CSSubtitleMixerBehaviour>(inputCount);
}

void RegisterKSSpriteAnimTrack(engine::TypeRegistry& reg) {
  engine::TimelineTypes::RegisterTrack<KSSpriteAnimTrack>("KSSpriteAnimTrack");
  engine::TimelineTypes::RegisterClip<KSSpriteAnimPlayable>("KSSpriteAnimPlayable");
  // TrackTargetObject and OwningClip are not registered as fields, because CreateTrackMixer fills
  // them in.
  reg.Class<KSSpriteAnimPlayable>("KSSpriteAnimPlayable")
      .Field("eventLength", &KSSpriteAnimPlayable::eventLength)
      .Field("nameAnim", &KSSpriteAnimPlayable::nameAnim)
      .Field("turnLeft", &KSSpriteAnimPlayable::turnLeft)
      .Field("turnRight", &KSSpriteAnimPlayable::turnRight);
}

}  // namespace qor
