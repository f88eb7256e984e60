/*
 * Plays clips by turning elapsed time into whole frame steps, showing each step's frame on the
 * sprite component of the same object and reporting frame events and completion. Position is kept
 * in frames, not seconds, so a change of rate keeps the place. Starting a clip shows its first
 * frame at once; after that the per-frame advance moves every active animator. Handlers may start,
 * stop or replace clips while they run, so those changes raise a generation counter, and code that
 * called a handler compares it before going on.
 */
#include "engine/sprite/SpriteAnimator.h"

#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteJson.h"

#include "engine/base/InstanceList.h"

namespace engine {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
InstanceList<SpriteAnimator>& Registry() {
  static InstanceList<SpriteAnimator> all;
  return all;
}

// A long frame on a looping clip could pass thousands of frames; deliver at most this many per
// advance (the clip's position is still exact).
constexpr long kMaxStepsPerAdvance = 1024;

}  // namespace

SpriteAnimator::SpriteAnimator() : random_(0x5eed) {}

SpriteAnimator::~SpriteAnimator() {
  // Components destroyed without OnDestroy (world teardown paths) must still leave the registry.
  if (registryIndex_ >= 0) OnDestroy();
}

const std::vector<SpriteAnimator*>& SpriteAnimator::All() { return Registry().items(); }

void SpriteAnimator::Awake() {
  Registry().Add(this, registryIndex_);
  // Seeding from the handle index gives animators with different indices different random
  // sequences, while the same index repeats its own.
  random_.seed(0x5eed + static_cast<unsigned>(handle().index));
  EnsureLibrary();
}

void SpriteAnimator::Start() {
  if (playAutomatically) Play();
}

void SpriteAnimator::OnDestroy() { Registry().Remove(registryIndex_); }

void SpriteAnimator::EnsureLibrary() {
  if (library_ || libraryTried_ || libraryPath.empty()) return;
  // Set before loading, so a failing path is tried and logged once instead of on every Play.
  libraryTried_ = true;
  // The resource route needs the loaders that sprite::Install registers; until then the file is
  // read directly.
  library_ = spritejson::LoadersRegistered() ? Resources::Load<SpriteAnimationLibrary>(libraryPath)
                                             : SpriteAnimationLibrary::LoadFromResources(libraryPath);
  if (!library_) Log::Errorf("Sprite animator on '{}': clip library '{}' not found", name(), libraryPath);
}

// ---- library -----------------------------------------------------------------------------------

void SpriteAnimator::SetLibrary(std::shared_ptr<const SpriteAnimationLibrary> lib) {
  const SpriteAnimationClip* old = CurrentClip();
  // Copied because the old clip lives in the old library, which the assignment below may free.
  // Afterwards the old pointer serves only as a null test.
  const std::string oldName = old ? old->name : std::string();
  library_ = std::move(lib);
  // Also stops EnsureLibrary from loading libraryPath again after a null library was set on
  // purpose.
  libraryTried_ = true;
  if (library_) libraryPath = library_->path;
  // The same clip name carries on in the new library at the same position if the frame exists
  // there. Frame 5 meeting a four-frame clip goes back to 0; a missing name stops playback.
  clipIndex_ = old && library_ ? library_->FindIndex(oldName) : -1;
  singleShown_ = false;
  if (clipIndex_ < 0) {
    playing_ = false;
    paused_ = false;
    clipTime_ = 0;
    step_ = 0;
    frame_ = 0;
  } else if (frame_ >= library_->At(clipIndex_)->frameCount()) {
    frame_ = 0;
    clipTime_ = 0;
    step_ = 0;
  }
  ++generation_;
}

const SpriteAnimationClip* SpriteAnimator::GetClipByName(std::string_view clipName) const {
  return library_ ? library_->Find(clipName) : nullptr;
}

int SpriteAnimator::GetClipIdByName(std::string_view clipName) const { return library_ ? library_->FindIndex(clipName) : -1; }

std::vector<std::string> SpriteAnimator::ClipNames() const { return library_ ? library_->ClipNames() : std::vector<std::string>{}; }

// Falls back to the first clip when no default is named or the name is not found; an empty library
// gives null.
const SpriteAnimationClip* SpriteAnimator::DefaultClip() const {
  if (!library_) return nullptr;
  if (!defaultClipName.empty())
    if (const auto* c = library_->Find(defaultClipName)) return c;
  return library_->At(0);
}

const SpriteAnimationClip* SpriteAnimator::CurrentClip() const { return library_ ? library_->At(clipIndex_) : nullptr; }

int SpriteAnimator::FrameCount() const {
  const auto* c = CurrentClip();
  return c ? c->frameCount() : 0;
}

// ---- playing -----------------------------------------------------------------------------------

void SpriteAnimator::Play() {
  EnsureLibrary();
  const SpriteAnimationClip* c = DefaultClip();
  if (!c) {
    Log::Warningf("Sprite animator on '{}': no default clip to play", name());
    return;
  }
  Play(c, 0.0f, 0.0f);
}

void SpriteAnimator::Play(std::string_view clipName) { Play(clipName, 0.0f, 0.0f); }

void SpriteAnimator::Play(std::string_view clipName, float startTime, float fps) {
  EnsureLibrary();
  const int index = GetClipIdByName(clipName);
  if (index < 0) {
    Log::Warningf("Sprite animator on '{}': no clip named '{}'", name(), clipName);
    return;
  }
  StartClip(index, startTime, fps);
}

void SpriteAnimator::Play(const SpriteAnimationClip* clip, float startTime, float fps) {
  if (!clip) return;
  // Clips are matched by address, not by name, so a copy of a library clip is refused.
  int index = -1;
  if (library_)
    for (int i = 0; i < library_->Count(); ++i)
      if (library_->At(i) == clip) index = i;
  if (index < 0) {
    Log::Warningf("Sprite animator on '{}': clip '{}' is not in its library", name(), clip->name);
    return;
  }
  StartClip(index, startTime, fps);
}

void SpriteAnimator::PlayFromFrame(std::string_view clipName, int frame) {
  const auto* c = GetClipByName(clipName);
  if (!c) {
    Log::Warningf("Sprite animator on '{}': no clip named '{}'", name(), clipName);
    return;
  }
  const float fps = c->fps > 0 ? c->fps : 1.0f;
  Play(c, static_cast<float>(std::max(0, frame)) / fps, 0.0f);
}

// The index must be valid in a non-null library_; the Play overloads check this before calling. A
// startTime of 0 or less counts as "from the start".
void SpriteAnimator::StartClip(int index, float startTime, float fps) {
  // Holds the library while handlers run: one that calls SetLibrary would otherwise leave the clip
  // reference dangling.
  const auto keep = library_;
  const SpriteAnimationClip& clip = *library_->At(index);
  // The clip already running, from time 0: only the rate changes (callers ask every frame).
  if (playing_ && index == clipIndex_ && startTime <= 0.0f) {
    rateOverride_ = fps;
    return;
  }
  // A still clip already shown is "running" for this rule too: asking again every frame must not
  // deliver its frame event again.
  if (singleShown_ && index == clipIndex_ && startTime <= 0.0f) {
    rateOverride_ = fps;
    return;
  }
  singleShown_ = false;
  randomStart_ = 0;
  clipIndex_ = index;
  rateOverride_ = fps;
  paused_ = false;
  // Remembered so that ShowAndNotify can tell whether a handler has changed the playback started
  // here.
  const std::uint64_t gen = ++generation_;
  if (clip.empty()) {
    playing_ = false;
    frame_ = 0;
    return;
  }
  const int n = clip.frameCount();
  if (clip.wrapMode == SpriteWrapMode::Single) {
    // One still frame: shown, never running.
    playing_ = false;
    clipTime_ = 0;
    step_ = 0;
    singleShown_ = true;
    ShowAndNotify(clip, 0, gen);
    return;
  }
  playing_ = true;
  const float rate = ClipFps();
  // Seconds become frames at the effective rate: 0.5 s at 10 fps is position 5. Frames before the
  // start position are passed over without their events.
  clipTime_ = std::max(0.0, static_cast<double>(startTime) * rate);
  if (!std::isfinite(clipTime_)) clipTime_ = 0;  // an endless start time cannot be placed
  if (clip.wrapMode == SpriteWrapMode::RandomLoop) {
    // The random start is added to the position and remembered, so ClipTimeSeconds can take it off
    // again. With six frames and a draw of 4, frames 4, 5, 0, 1 follow.
    randomStart_ = static_cast<int>(random_() % static_cast<unsigned>(n));
    clipTime_ += randomStart_;
  }
  // Four frames at 10 fps started at 0.6 s give position 6, which is past the end.
  if (clip.wrapMode == SpriteWrapMode::Once && clipTime_ >= n) {
    // Started past the end: the last frame shows once and the clip completes.
    clipTime_ = n;
    step_ = n - 1;
    if (!ShowAndNotify(clip, n - 1, gen)) return;
    // Cleared before the completion handler runs, so that a Play of the same clip from there
    // restarts it instead of taking the "already running" return above.
    playing_ = false;
    FireCompleted(clip);
    return;
  }
  step_ = static_cast<long>(std::floor(clipTime_));
  ShowAndNotify(clip, FrameForStep(clip, step_), gen);
}

void SpriteAnimator::Stop() {
  singleShown_ = false;
  playing_ = false;
  paused_ = false;
  // Makes an Advance that is waiting on a handler give up its remaining steps. The clip and the
  // frame shown stay as they are.
  ++generation_;
}

// Only Advance looks at this flag: the position is kept, and IsPlaying stays true during a pause.
void SpriteAnimator::Pause() { paused_ = true; }

void SpriteAnimator::Resume() { paused_ = false; }

// Selects a clip without showing a frame. Null is accepted and leaves no current clip, in which
// case Advance does nothing.
void SpriteAnimator::SetClip(const SpriteAnimationClip* clip) {
  int index = -1;
  if (clip && library_)
    for (int i = 0; i < library_->Count(); ++i)
      if (library_->At(i) == clip) index = i;
  if (clip && index < 0) {
    Log::Warningf("Sprite animator on '{}': clip '{}' is not in its library", name(), clip->name);
    return;
  }
  clipIndex_ = index;
  clipTime_ = 0;
  step_ = 0;
  frame_ = 0;
  singleShown_ = false;
  ++generation_;
}

void SpriteAnimator::SetFrame(int frame, bool triggerEvent) {
  const SpriteAnimationClip* clip = CurrentClip();
  if (!clip || clip->empty()) return;
  const int n = clip->frameCount();
  // Frames past the end wrap: 6 in a four-frame clip becomes 2. Negative ones become 0.
  frame = frame < 0 ? 0 : frame % n;
  clipTime_ = frame;
  step_ = frame;
  if (clip->wrapMode == SpriteWrapMode::RandomLoop) randomStart_ = 0;
  if (triggerEvent)
    ShowAndNotify(*clip, frame, generation_);
  else
    ShowFrame(*clip, frame);
}

bool SpriteAnimator::IsPlaying(std::string_view clipName) const {
  const auto* c = CurrentClip();
  return playing_ && c && c->name == clipName;
}

bool SpriteAnimator::IsPlaying(const SpriteAnimationClip* clip) const { return playing_ && clip && CurrentClip() == clip; }

float SpriteAnimator::ClipFps() const {
  // An override of 0 or less means the clip's own rate, which is why the simple Play calls pass 0.
  if (rateOverride_ > 0) return rateOverride_;
  const auto* c = CurrentClip();
  return c ? c->fps : 0.0f;
}

float SpriteAnimator::ClipTimeSeconds() const {
  const float fps = ClipFps();
  // Without the random offset, a RandomLoop clip reads 0 at its start: begun at frame 3 and now at
  // position 8 with 10 fps, it gives 0.5 s.
  return fps > 0 ? static_cast<float>((clipTime_ - randomStart_) / fps) : 0.0f;
}

// ---- time --------------------------------------------------------------------------------------

int SpriteAnimator::FrameForStep(const SpriteAnimationClip& clip, long step) {
  // Steps count up without wrapping; this maps them to frames, and -1 means the clip has ended.
  // RandomFrame draws anew on each call, so a step should be mapped just once.
  const long n = clip.frameCount();
  if (n <= 0) return -1;
  switch (clip.wrapMode) {
    case SpriteWrapMode::Loop:
    case SpriteWrapMode::RandomLoop:
      return static_cast<int>(step % n);
    case SpriteWrapMode::LoopSection: {
      const long start = clip.loopStart;
      if (step < start) return static_cast<int>(step);
      // With five frames and loopStart 2, steps 0 to 4 show themselves, then step 5 gives 2 and
      // step 6 gives 3. loopStart must be below the frame count, or the divisor is not positive.
      return static_cast<int>(start + (step - start) % (n - start));
    }
    case SpriteWrapMode::PingPong: {
      // One frame would make the period 0, and the remainder below would divide by it.
      if (n == 1) return 0;
      // The end frames are not doubled: four frames have period 6 and run 0, 1, 2, 3, 2, 1.
      const long period = 2 * n - 2;
      const long p = step % period;
      return static_cast<int>(p < n ? p : period - p);
    }
    case SpriteWrapMode::RandomFrame:
      return static_cast<int>(random_() % static_cast<unsigned>(n));
    case SpriteWrapMode::Once:
      return step < n ? static_cast<int>(step) : -1;
    case SpriteWrapMode::Single:
      return 0;
  }
  return 0;
}

void SpriteAnimator::Advance(float dt) {
  if (!playing_ || paused_ || !(dt > 0) || !std::isfinite(dt)) return;
  const auto keep = library_;  // a callback may replace the library while its clip is in use
  const SpriteAnimationClip* clip = CurrentClip();
  if (!clip || clip->empty()) return;
  const float rate = ClipFps();
  if (rate <= 0) return;
  clipTime_ += static_cast<double>(dt) * rate;
  const long target = static_cast<long>(std::floor(clipTime_));
  // The position grows even when no new frame is due, so short time steps add up.
  if (target <= step_) return;
  const std::uint64_t gen = generation_;
  // Passed steps are shown one by one so their events arrive in order: from step 2, a position of
  // 5.4 shows 3, 4 and 5. If too many are due, the oldest are dropped: from step 0 to 5000 the
  // loop begins at 3977.
  long s = std::max(step_ + 1, target - kMaxStepsPerAdvance + 1);
  for (; s <= target; ++s) {
    const int f = FrameForStep(*clip, s);
    if (f < 0) {
      // A non-looping clip ran past its last frame: it ends there, after that frame's event.
      clipTime_ = clip->frameCount();
      // Must come before the completion handler, or a handler that replays this clip would find it
      // still running and only change its rate.
      playing_ = false;
      FireCompleted(*clip);
      return;
    }
    // Stored before the frame shows, so a handler already sees the position of its own frame.
    step_ = s;
    // False means a handler took over; its new state must not be overwritten by the remaining
    // steps.
    if (!ShowAndNotify(*clip, f, gen)) return;
  }
}

void SpriteAnimator::AdvanceAll(float dt) {
  // Callbacks may create or destroy animators: walk a snapshot of handles.
  const std::vector<Ref<SpriteAnimator>> snapshot = Registry().Snapshot();
  for (auto& ref : snapshot) {
    SpriteAnimator* a = ref.Get();
    // Checked at each animator's turn, since an earlier one's handler may have destroyed or
    // disabled it.
    if (!a || !a->isActiveAndEnabled()) continue;
    // Caught per animator, so one that throws does not keep the rest from advancing.
    try {
      a->Advance(dt);
    } catch (const std::exception& e) {
      Log::Errorf("Sprite animator on '{}' threw: {}", a->name(), e.what());
    } catch (...) {
      Log::Errorf("Sprite animator on '{}' threw", a->name());
    }
  }
}

// ---- showing and callbacks ---------------------------------------------------------------------

BaseSprite* SpriteAnimator::sprite() const {
  // Looked up again while no sprite is held, so a sprite component added later is still found.
  if (!sprite_ && gameObject()) sprite_ = Ref<BaseSprite>(gameObject()->GetComponent<BaseSprite>());
  return sprite_.Get();
}

// The frame must lie within the clip, as it indexes the vector directly. It is recorded even when
// there is no sprite, so events and timing work without one.
void SpriteAnimator::ShowFrame(const SpriteAnimationClip& clip, int frame) {
  frame_ = frame;
  const SpriteAnimationFrame& f = clip.frames[static_cast<std::size_t>(frame)];
  if (BaseSprite* s = sprite()) s->SetSprite(f.collection, f.spriteId);
}

// Returns false once a handler has started, stopped or swapped the playback, or destroyed the
// animator; the caller must then return without touching its state.
bool SpriteAnimator::ShowAndNotify(const SpriteAnimationClip& clip, int frame, std::uint64_t gen) {
  ShowFrame(clip, frame);
  if (clip.frames[static_cast<std::size_t>(frame)].triggerEvent()) FireEvent(clip, frame);
  return gen == generation_ && IsAlive();
}

void SpriteAnimator::FireEvent(const SpriteAnimationClip& clip, int frame) {
  if (!frameEvent_) return;
  FrameEventCallback cb = frameEvent_;  // the handler may replace the slot while it runs
  try {
    cb(*this, clip, frame);
  } catch (const std::exception& e) {
    Log::Errorf("Frame event handler of '{}' threw: {}", name(), e.what());
  } catch (...) {
    Log::Errorf("Frame event handler of '{}' threw", name());
  }
}

void SpriteAnimator::FireCompleted(const SpriteAnimationClip& clip) {
  // Raised before the handlers, so any caller still holding the earlier value stops too.
  ++generation_;
  if (completedSlot_) {
    CompletedCallback cb = completedSlot_;
    try {
      cb(*this, clip);
    } catch (const std::exception& e) {
      Log::Errorf("Clip-completed handler of '{}' threw: {}", name(), e.what());
    } catch (...) {
      Log::Errorf("Clip-completed handler of '{}' threw", name());
    }
  }
  // The slot handler may have destroyed the animator, hence the test. Listeners are still told if
  // that handler threw.
  if (IsAlive()) completed.Raise(*this, clip);
}

void SpriteAnimator::Register(TypeRegistry& reg) {
  // ParseWrap holds the same names for clip files, so a new mode needs an entry in both tables and
  // a case in FrameForStep.
  reg.Enum<SpriteWrapMode>("SpriteWrapMode", {{"Loop", SpriteWrapMode::Loop},
                                              {"LoopSection", SpriteWrapMode::LoopSection},
                                              {"Once", SpriteWrapMode::Once},
                                              {"PingPong", SpriteWrapMode::PingPong},
                                              {"RandomFrame", SpriteWrapMode::RandomFrame},
                                              {"RandomLoop", SpriteWrapMode::RandomLoop},
                                              {"Single", SpriteWrapMode::Single}});
  // The "library" field is the path, not the loaded object; EnsureLibrary loads the clips from it.
  reg.Class<SpriteAnimator>("SpriteAnimator")
      .Base<Component>()
      .Field("library", &SpriteAnimator::libraryPath)
      .Field("defaultClip", &SpriteAnimator::defaultClipName)
      .Field("playAutomatically", &SpriteAnimator::playAutomatically);
}

}  // namespace engine
