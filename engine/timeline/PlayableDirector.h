#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

class TypeRegistry;

/// What the director does at the end of its timeline.
enum class DirectorWrapMode {
  Hold,  ///< stays on the last frame, still playing
  Loop,  ///< goes round from the start
  None,  ///< stops (the graph stops, the time goes back to the initial time)
};

/// The clock a director follows.
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };

enum class PlayState { Paused, Playing };

/// A scene binding: the object a track (by name) drives.
struct TimelineBinding {
  std::string track;
  Ref<Object> target;
};

/// Plays a timeline on the scene: builds its playable graph on Play, advances it every frame in
/// Engine::Phase::Animation (before the animators), and tears it down on Stop. Play mode only.
class PlayableDirector : public Component {
 public:
  /// Resource path of the timeline ("timelines/Trailer_01").
  std::string playableAsset;
  bool playOnAwake = true;
  DirectorWrapMode wrapMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  double initialTime = 0;
  std::vector<TimelineBinding> bindings;

  PlayableDirector();
  ~PlayableDirector() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Starts playing (building the graph), or resumes when paused. The first evaluation is at the
  /// current time, in this frame's timeline step.
  void Play();
  /// Plays `asset` instead of the current one (stopping the current graph).
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Pause();
  void Resume();
  /// Stops: clips are paused, every behaviour's OnGraphStop runs, the graph goes and the time
  /// returns to `initialTime`.
  void Stop();
  /// Evaluates the graph now at the current time (building it, paused, when there is none).
  void Evaluate();

  /// Seconds into the timeline.
  [[nodiscard]] double time() const { return time_; }
  /// Seeks: the next evaluation is at `seconds` (clamped to 0..duration).
  void SetTime(double seconds);
  [[nodiscard]] double duration() const;
  [[nodiscard]] PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  [[nodiscard]] bool isPlaying() const { return playing_; }

  /// The timeline (loaded from `playableAsset` on first use); nullptr when none or missing.
  [[nodiscard]] std::shared_ptr<TimelineAsset> asset() const;
  void SetAsset(std::shared_ptr<TimelineAsset> asset);

  /// The object bound to `track` (set in code, else the scene binding of its name); none if unbound.
  [[nodiscard]] Object* GetGenericBinding(const TrackAsset* track) const;
  void SetGenericBinding(const TrackAsset* track, Object* target);
  void SetGenericBinding(const std::string& trackName, Object* target);

  /// The running graph (nullptr before Play and after Stop).
  [[nodiscard]] PlayableGraph* playableGraph() const { return graph_.get(); }

  /// One frame of the director's clock (the timeline phase calls it).
  void Tick(double scaledDelta, double unscaledDelta);

  static void Register(TypeRegistry& reg);
  static const std::vector<PlayableDirector*>& All();

 private:
  struct TrackRun {
    TrackAsset* track = nullptr;
    Playable* mixer = nullptr;
    std::vector<Playable*> clips;
  };
  void BuildGraph();
  void DestroyGraph();
  void EvaluateAt(double t, double delta, bool seeked);
  void ForEachBehaviour(const std::function<void(Playable&, PlayableBehaviour&)>& fn);

  mutable std::shared_ptr<TimelineAsset> asset_;
  mutable std::string loadedPath_;
  mutable bool loaded_ = false;
  std::shared_ptr<TimelineAsset> graphAsset_;  // kept alive while its graph runs
  std::unique_ptr<PlayableGraph> graph_;
  std::vector<TrackRun> runs_;
  std::map<const TrackAsset*, Ref<Object>> codeBindings_;
  double time_ = 0;
  bool playing_ = false;
  bool evaluatePending_ = false;
  bool seekPending_ = false;
  bool evaluating_ = false;
  bool stopPending_ = false;
};

}  // namespace engine
