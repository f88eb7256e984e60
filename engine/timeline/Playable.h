#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

class Object;
class Playable;
class PlayableGraph;
class PlayableDirector;

/// What a behaviour learns about the frame being evaluated.
struct FrameData {
  double deltaTime = 0;  ///< seconds the playhead moved this frame (0 on a seek or the first frame)
  float weight = 1;      ///< this playable's weight in its mixer
  bool seeked = false;   ///< the time was set rather than advanced
};

/// Run-time logic attached to a playable: a clip's behaviour or a track's mixer. Copyable, so a
/// clip asset can keep a template and hand each graph a copy. A Ref to one reads as none once its
/// graph is gone.
class PlayableBehaviour : public Trackable {
 public:
  PlayableBehaviour() = default;
  PlayableBehaviour(const PlayableBehaviour&) = default;
  PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
  ~PlayableBehaviour() override = default;

  /// The graph starts playing (once per Play after a Stop).
  virtual void OnGraphStart(Playable&) {}
  /// The graph stops (Stop, or the end with wrap mode None).
  virtual void OnGraphStop(Playable&) {}
  /// A clip becomes active (the playhead enters it) or the director resumes.
  virtual void OnBehaviourPlay(Playable&, const FrameData&) {}
  /// A clip becomes inactive (the playhead leaves it), or the director pauses or stops.
  virtual void OnBehaviourPause(Playable&, const FrameData&) {}
  /// Before ProcessFrame, each frame while active.
  virtual void PrepareFrame(Playable&, const FrameData&) {}
  /// Each frame while active; `playerData` is the object bound to the track (may be none).
  virtual void ProcessFrame(Playable&, const FrameData&, Object* playerData) { (void)playerData; }
  /// The graph is being destroyed.
  virtual void OnPlayableDestroy(Playable&) {}
};

/// A node of a playable graph: a behaviour (or none), a local time, weighted inputs.
class Playable {
 public:
  Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, int inputCount);

  [[nodiscard]] PlayableGraph& graph() const { return *graph_; }
  [[nodiscard]] PlayableBehaviour* behaviour() const { return behaviour_.get(); }
  template <typename T>
  [[nodiscard]] T* GetBehaviour() const { return dynamic_cast<T*>(behaviour_.get()); }

  /// Local time in seconds (a clip's time since its start; the root's is the timeline's time).
  [[nodiscard]] double time() const { return time_; }
  void SetTime(double t) { time_ = t; }
  [[nodiscard]] double duration() const { return duration_; }
  void SetDuration(double d) { duration_ = d; }

  [[nodiscard]] int inputCount() const { return static_cast<int>(inputs_.size()); }
  void SetInputCount(int n);
  /// Input `i` (nullptr when out of range or unconnected).
  [[nodiscard]] Playable* GetInput(int i) const;
  [[nodiscard]] float GetInputWeight(int i) const;
  void SetInputWeight(int i, float w);
  /// Connects `input` to slot `i` (the graph owns both).
  void ConnectInput(int i, Playable* input, float weight = 0.0f);

  /// Active: the playhead is inside this clip (mixers and the root are always active).
  [[nodiscard]] bool isPlaying() const { return playing_; }

 private:
  friend class PlayableDirector;
  PlayableGraph* graph_;
  std::unique_ptr<PlayableBehaviour> behaviour_;
  struct Input {
    Playable* playable = nullptr;
    float weight = 0;
  };
  std::vector<Input> inputs_;
  double time_ = 0;
  double duration_ = 0;
  bool playing_ = false;
};

/// Owns the playables that one director builds from its timeline.
class PlayableGraph {
 public:
  explicit PlayableGraph(PlayableDirector* director = nullptr) : director_(director) {}
  PlayableGraph(const PlayableGraph&) = delete;
  PlayableGraph& operator=(const PlayableGraph&) = delete;

  /// A new playable owning `behaviour` (may be none).
  Playable& CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour = nullptr, int inputCount = 0);
  /// A playable whose behaviour is a copy of `templ` (the per-clip copy of a template behaviour).
  template <typename T>
  Playable& CreateScriptPlayable(const T& templ, int inputCount = 0) {
    static_assert(std::is_base_of_v<PlayableBehaviour, T> && std::is_copy_constructible_v<T>);
    return CreatePlayable(std::make_unique<T>(templ), inputCount);
  }
  /// A playable with a default-made behaviour of type T.
  template <typename T>
  Playable& CreateScriptPlayable(int inputCount = 0) {
    return CreatePlayable(std::make_unique<T>(), inputCount);
  }

  /// The timeline's playable: its time is the director's time.
  [[nodiscard]] Playable* root() const { return root_; }
  void SetRoot(Playable* p) { root_ = p; }
  [[nodiscard]] double rootTime() const { return root_ ? root_->time() : 0.0; }
  [[nodiscard]] PlayableDirector* director() const { return director_; }
  [[nodiscard]] const std::vector<std::unique_ptr<Playable>>& playables() const { return playables_; }

 private:
  PlayableDirector* director_;
  std::vector<std::unique_ptr<Playable>> playables_;
  Playable* root_ = nullptr;
};

}  // namespace engine
