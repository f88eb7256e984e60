#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/sprite/SpriteAnimationClip.h"

namespace engine {

class BaseSprite;
class TypeRegistry;

/// Plays named clips of a clip library on the sprite of its object. Advanced once a frame in the
/// Animation phase with the scaled frame time.
///
/// Rules the game relies on: Play with start time 0 of the clip already running changes only the
/// rate; a start time above 0 jumps there; a finished non-looping clip is not running, so Play
/// restarts it; Stop then Play restarts. Every frame shown delivers its event once, in order, also
/// when a long frame passes several; the completed callback of a non-looping clip fires once, after
/// the last frame's event. Play shows its first frame at once and delivers that frame's event inside
/// the call; handlers may play, stop or replace clips, which ends the delivery of the old clip's frames.
class SpriteAnimator : public Component {
 public:
  /// (animator, clip, frame number): the frame carries an event (clip.frames[frame].eventInfo).
  using FrameEventCallback = std::function<void(SpriteAnimator&, const SpriteAnimationClip&, int)>;
  /// (animator, clip): a non-looping clip ran past its last frame.
  using CompletedCallback = std::function<void(SpriteAnimator&, const SpriteAnimationClip&)>;

  // Scene data (registered fields).
  /// Resource path of the clip library ("sprites/demo": the "clips" of that file).
  std::string libraryPath;
  /// Clip played by Play() and at start when playAutomatically.
  std::string defaultClipName;
  bool playAutomatically = false;

  SpriteAnimator();
  ~SpriteAnimator() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Library.
  [[nodiscard]] const std::shared_ptr<const SpriteAnimationLibrary>& library() const { return library_; }
  /// Replaces the clip library. The current clip carries over by name when the new library has one
  /// of that name; otherwise the animator stops and has no current clip.
  void SetLibrary(std::shared_ptr<const SpriteAnimationLibrary> lib);
  [[nodiscard]] const SpriteAnimationClip* GetClipByName(std::string_view clipName) const;
  /// Index in the library, or -1.
  [[nodiscard]] int GetClipIdByName(std::string_view clipName) const;
  [[nodiscard]] bool HasClip(std::string_view clipName) const { return GetClipByName(clipName) != nullptr; }
  [[nodiscard]] std::vector<std::string> ClipNames() const;
  /// The default clip (by defaultClipName, else the library's first), or nullptr.
  [[nodiscard]] const SpriteAnimationClip* DefaultClip() const;

  // Playing.
  /// Plays the default clip.
  void Play();
  /// Plays the clip of that name from its start; logged and ignored when the library has none.
  void Play(std::string_view clipName);
  /// Plays `clipName` `startTime` seconds in, at `fps` frames per second (0 or less: the clip's rate).
  void Play(std::string_view clipName, float startTime, float fps = 0.0f);
  /// Same for a clip of the library (a clip from elsewhere is logged and ignored).
  void Play(const SpriteAnimationClip* clip, float startTime = 0.0f, float fps = 0.0f);
  /// Plays from a frame number instead of a time.
  void PlayFromFrame(std::string_view clipName, int frame);
  /// Stops the clip; it stays current and its frame stays shown.
  void Stop();
  void Pause();
  void Resume();
  /// Makes `clip` current without playing it (nullptr clears). Time goes back to its start.
  void SetClip(const SpriteAnimationClip* clip);
  /// Shows frame `frame` of the current clip (wrapped into range) and continues from there when playing.
  void SetFrame(int frame, bool triggerEvent = false);

  // State.
  [[nodiscard]] const SpriteAnimationClip* CurrentClip() const;
  /// Frame of the current clip shown (0 when there is none).
  [[nodiscard]] int CurrentFrame() const { return frame_; }
  [[nodiscard]] int FrameCount() const;
  /// A clip is running: started, not stopped, not finished (pausing keeps it running).
  [[nodiscard]] bool Playing() const { return playing_; }
  [[nodiscard]] bool Paused() const { return paused_; }
  /// Running `clipName` now.
  [[nodiscard]] bool IsPlaying(std::string_view clipName) const;
  [[nodiscard]] bool IsPlaying(const SpriteAnimationClip* clip) const;
  /// Rate in use: the override when above 0, else the current clip's own.
  [[nodiscard]] float ClipFps() const;
  /// Sets the rate override (0 or less: the clip's own rate).
  void SetClipFps(float fps) { rateOverride_ = fps; }
  /// Seconds into the current clip.
  [[nodiscard]] float ClipTimeSeconds() const;

  // Callbacks.
  /// One slot: setting replaces the previous callback (none clears).
  void SetFrameEventCallback(FrameEventCallback cb) { frameEvent_ = std::move(cb); }
  [[nodiscard]] bool HasFrameEventCallback() const { return static_cast<bool>(frameEvent_); }
  /// The assignable completed callback (replaces the previous one); `completed` is the subscribable one.
  void SetCompletedCallback(CompletedCallback cb) { completedSlot_ = std::move(cb); }
  /// Raised after the completed callback slot.
  Event<SpriteAnimator&, const SpriteAnimationClip&> completed;

  /// The sprite the frames are shown on (the object's own), or nullptr.
  [[nodiscard]] BaseSprite* sprite() const;

  /// Moves time on by `dt` seconds (the frame loop calls it; tests may too).
  void Advance(float dt);

  /// Every live animator (awake, not destroyed), in creation order.
  [[nodiscard]] static const std::vector<SpriteAnimator*>& All();
  /// Advances every active, enabled animator by the scaled frame time (the Animation hook).
  static void AdvanceAll(float dt);

  static void Register(TypeRegistry& reg);

 private:
  void StartClip(int index, float startTime, float fps);
  /// Frame shown at unwrapped step `step`; -1 when a non-looping clip has run out.
  int FrameForStep(const SpriteAnimationClip& clip, long step);
  void ShowFrame(const SpriteAnimationClip& clip, int frame);
  /// Shows a frame and delivers its event; false when a callback changed what plays.
  bool ShowAndNotify(const SpriteAnimationClip& clip, int frame, std::uint64_t gen);
  void FireEvent(const SpriteAnimationClip& clip, int frame);
  void FireCompleted(const SpriteAnimationClip& clip);
  void EnsureLibrary();

  std::shared_ptr<const SpriteAnimationLibrary> library_;
  int clipIndex_ = -1;
  double clipTime_ = 0;  // in frames
  long step_ = 0;        // unwrapped frame step shown last
  int frame_ = 0;
  float rateOverride_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool singleShown_ = false;  // a Single clip is on show (Play of it again changes nothing)
  std::uint64_t generation_ = 0;  // changes whenever what plays changes (callbacks may do it)
  int randomStart_ = 0;
  std::minstd_rand random_;
  FrameEventCallback frameEvent_;
  CompletedCallback completedSlot_;
  mutable Ref<BaseSprite> sprite_;
  int registryIndex_ = -1;
  bool libraryTried_ = false;
};

}  // namespace engine
