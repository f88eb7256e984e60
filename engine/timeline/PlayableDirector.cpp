/*
 * Plays a timeline on a component: Play builds a graph from the asset, Tick moves the time,
 * EvaluateAt pushes that time through the tracks, and Stop tears the graph down. Each unmuted
 * track becomes a run, with its mixer and one playable per clip in clip order, held as raw
 * pointers into the graph. Behaviours may call back into the director during an evaluation, so
 * evaluating_ makes Stop wait and SetAsset refuse. evaluatePending_ and seekPending_ carry a start
 * or a seek over to the next evaluation.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

std::vector<PlayableDirector*>& Directors() {
  static std::vector<PlayableDirector*> list;
  return list;
}

// Runs one callback and logs what it throws, so the remaining callbacks still run and EvaluateAt
// still reaches the line that clears evaluating_.
template <typename F>
void Guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("Timeline {} threw: {}", what, e.what());
  } catch (...) {
    Log::Errorf("Timeline {} threw an unknown exception", what);
  }
}

}  // namespace

PlayableDirector::PlayableDirector() { Directors().push_back(this); }
PlayableDirector::~PlayableDirector() {
  auto& l = Directors();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<PlayableDirector*>& PlayableDirector::All() { return Directors(); }

void PlayableDirector::Register(TypeRegistry& reg) {
  reg.Enum<DirectorWrapMode>("DirectorWrapMode",
                             {{"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}, {"None", DirectorWrapMode::None}});
  reg.Enum<DirectorUpdateMode>("DirectorUpdateMode", {{"GameTime", DirectorUpdateMode::GameTime},
                                                      {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime},
                                                      {"Manual", DirectorUpdateMode::Manual}});
  reg.Class<TimelineBinding>("TimelineBinding").Field("track", &TimelineBinding::track).Field("target", &TimelineBinding::target);
  reg.Class<PlayableDirector>("PlayableDirector")
      .Base<Component>()
      .Field("playableAsset", &PlayableDirector::playableAsset)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("wrapMode", &PlayableDirector::wrapMode)
      .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Field("initialTime", &PlayableDirector::initialTime)
      .Field("bindings", &PlayableDirector::bindings);
}

void PlayableDirector::Start() {
  // A graph or a pending seek means the time was already chosen before Start, so it is kept.
  if (!graph_ && !seekPending_) time_ = initialTime;
  if (playOnAwake && !graph_ && asset()) Play();
}

void PlayableDirector::OnDisable() { Stop(); }
void PlayableDirector::OnDestroy() { Stop(); }

std::shared_ptr<TimelineAsset> PlayableDirector::asset() const {
  // loaded_ is set even when the result is null, so a path that gave nothing is not tried again
  // until playableAsset changes.
  if (!loaded_ || loadedPath_ != playableAsset) {
    loaded_ = true;
    loadedPath_ = playableAsset;
    asset_ = playableAsset.empty() ? nullptr : TimelineAsset::Load(playableAsset);
  }
  return asset_;
}

void PlayableDirector::SetAsset(std::shared_ptr<TimelineAsset> a) {
  if (evaluating_) {
    // The running graph points into the current asset; swapping it now would pull it from under us.
    Log::Error("PlayableDirector: the timeline cannot be replaced from inside its own evaluation; ignored");
    return;
  }
  Stop();
  asset_ = std::move(a);
  loaded_ = true;
  // Recording the current path makes asset() return the given timeline until playableAsset is
  // changed.
  loadedPath_ = playableAsset;
}

double PlayableDirector::duration() const {
  // While a graph exists its own asset counts, even if playableAsset has been changed since.
  if (graphAsset_) return graphAsset_->duration();
  auto a = asset();
  return a ? a->duration() : 0.0;
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  if (!track) return nullptr;
  // A binding made in code wins over the serialized ones, even when its target is null or gone.
  if (auto it = codeBindings_.find(track); it != codeBindings_.end()) return it->second.Get();
  for (const auto& b : bindings)
    if (b.track == track->name) return b.target.Get();
  return nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* target) {
  if (track) codeBindings_[track] = Ref<Object>(target);
}

void PlayableDirector::SetGenericBinding(const std::string& trackName, Object* target) {
  for (auto& b : bindings)
    if (b.track == trackName) {
      b.target = Ref<Object>(target);
      return;
    }
  bindings.push_back({trackName, Ref<Object>(target)});
}

void PlayableDirector::BuildGraph() {
  auto a = asset();
  if (!a) return;
  // Shared ownership keeps the tracks and clips alive for as long as the runs point at them.
  graphAsset_ = a;
  graph_ = std::make_unique<PlayableGraph>(this);
  runs_.clear();
  Playable& root = graph_->CreatePlayable(nullptr, 0);
  graph_->SetRoot(&root);
  root.SetDuration(a->duration());
  int slot = 0;
  for (const auto& trackPtr : a->tracks) {
    TrackAsset* track = trackPtr.get();
    if (track->muted) continue;
    TrackRun run;
    run.track = track;
    Guarded("track mixer creation", [&] {
      run.mixer = &track->CreateTrackMixer(*graph_, gameObject(), static_cast<int>(track->GetClips().size()));
    });
    // If creation threw, an empty playable stands in, so slots and clip indexes still line up and
    // evaluation needs no null checks on the mixer.
    if (!run.mixer) run.mixer = &graph_->CreatePlayable(nullptr, static_cast<int>(track->GetClips().size()));
    int i = 0;
    for (const auto& clip : track->GetClips()) {
      Playable* p = nullptr;
      Guarded("clip playable creation", [&] { p = &clip->asset->CreatePlayable(*graph_, gameObject()); });
      if (!p) p = &graph_->CreatePlayable();
      p->SetDuration(clip->duration);
      run.mixer->ConnectInput(i++, p, 0.0f);
      run.clips.push_back(p);
    }
    root.ConnectInput(slot++, run.mixer, 1.0f);
    runs_.push_back(std::move(run));
  }
  // Sent only after the whole graph is connected, so a behaviour can already reach its inputs and
  // the root.
  ForEachBehaviour([](Playable& p, PlayableBehaviour& b) { Guarded("OnGraphStart", [&] { b.OnGraphStart(p); }); });
}

void PlayableDirector::ForEachBehaviour(const std::function<void(Playable&, PlayableBehaviour&)>& fn) {
  if (!graph_) return;
  // Clips of a track before its mixer, tracks in order.
  for (auto& run : runs_) {
    for (Playable* c : run.clips)
      if (c->behaviour()) fn(*c, *c->behaviour());
    if (run.mixer && run.mixer->behaviour()) fn(*run.mixer, *run.mixer->behaviour());
  }
}

// Active clips are paused first, then all behaviours get OnGraphStop, then OnPlayableDestroy. The
// runs go before the graph they point into, and the asset is released last.
void PlayableDirector::DestroyGraph() {
  if (!graph_) return;
  FrameData fd;
  fd.weight = 0;
  for (auto& run : runs_)
    for (Playable* c : run.clips)
      if (c->playing_) {
        c->playing_ = false;
        if (c->behaviour()) Guarded("OnBehaviourPause", [&] { c->behaviour()->OnBehaviourPause(*c, fd); });
      }
  ForEachBehaviour([](Playable& p, PlayableBehaviour& b) { Guarded("OnGraphStop", [&] { b.OnGraphStop(p); }); });
  ForEachBehaviour([](Playable& p, PlayableBehaviour& b) { Guarded("OnPlayableDestroy", [&] { b.OnPlayableDestroy(p); }); });
  runs_.clear();
  graph_.reset();
  graphAsset_.reset();
}

void PlayableDirector::Play() {
  // Play from inside an evaluation cancels a Stop requested earlier in that same evaluation.
  if (evaluating_) stopPending_ = false;
  if (graph_) {
    if (!playing_) Resume();
    return;
  }
  if (!asset()) {
    Log::Errorf("PlayableDirector on \"{}\": no timeline to play", gameObject() ? gameObject()->name : "");
    return;
  }
  BuildGraph();
  if (!graph_) return;
  playing_ = true;
  evaluatePending_ = true;
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> a) {
  if (evaluating_) {
    Log::Error("PlayableDirector: a new timeline cannot start from inside its own evaluation; ignored");
    return;
  }
  SetAsset(std::move(a));
  time_ = initialTime;
  Play();
}

void PlayableDirector::Pause() {
  if (!graph_ || !playing_) return;
  playing_ = false;
  FrameData fd;
  // The clips keep their own playing_ flag, so Resume notifies the same ones.
  for (auto& run : runs_)
    for (Playable* c : run.clips)
      if (c->playing_ && c->behaviour()) Guarded("OnBehaviourPause", [&] { c->behaviour()->OnBehaviourPause(*c, fd); });
}

void PlayableDirector::Resume() {
  if (!graph_ || playing_) return;
  playing_ = true;
  FrameData fd;
  for (auto& run : runs_)
    for (Playable* c : run.clips)
      if (c->playing_ && c->behaviour()) Guarded("OnBehaviourPlay", [&] { c->behaviour()->OnBehaviourPlay(*c, fd); });
}

void PlayableDirector::Stop() {
  if (evaluating_) {
    stopPending_ = true;  // a behaviour asked: the graph goes once this evaluation is over
    return;
  }
  // Calling this again is harmless: without a graph it only resets the flags and the time, as when
  // OnDisable is followed by OnDestroy.
  playing_ = false;
  evaluatePending_ = false;
  DestroyGraph();
  time_ = initialTime;
}

void PlayableDirector::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  const double d = duration();
  // With a duration of 10, a seek to 12 lands on 10 and one to -3 on 0. Nothing is evaluated here;
  // the next playing Tick or Evaluate shows it.
  time_ = std::clamp(seconds, 0.0, d > 0 ? d : 0.0);
  seekPending_ = true;
  evaluatePending_ = true;
}

void PlayableDirector::Evaluate() {
  // Builds a graph without setting playing_, so a timeline can be shown at one time while Tick
  // leaves it still.
  if (!graph_) BuildGraph();
  if (!graph_) return;
  EvaluateAt(time_, 0, seekPending_);
  evaluatePending_ = false;
  seekPending_ = false;
}

void PlayableDirector::EvaluateAt(double t, double delta, bool seeked) {
  if (!graph_ || evaluating_) return;
  evaluating_ = true;
  graph_->root()->SetTime(t);
  FrameData fd;
  fd.deltaTime = delta;
  fd.seeked = seeked;
  for (auto& run : runs_) {
    Object* bound = GetGenericBinding(run.track);
    const auto& clips = run.track->GetClips();
    for (std::size_t i = 0; i < run.clips.size(); ++i) {
      Playable* p = run.clips[i];
      const TimelineClip& clip = *clips[i];
      // The end is exclusive: with clips over 0 to 2 and 2 to 4, only the second is active at t =
      // 2.
      const bool inside = t >= clip.start && t < clip.end();
      // For a clip that starts at 2 and lasts 3, t = 4 gives local time 2 and t = 6 gives 3, so a
      // clip being left sees its end time.
      p->SetTime(std::clamp(t - clip.start, 0.0, clip.duration));
      run.mixer->SetInputWeight(static_cast<int>(i), inside ? 1.0f : 0.0f);
      FrameData cf = fd;
      cf.weight = inside ? 1.0f : 0.0f;
      PlayableBehaviour* b = p->behaviour();
      // Enter and leave callbacks fire only on a change, and the flag is set first so that
      // isPlaying() is already right inside them.
      if (inside != p->playing_) {
        p->playing_ = inside;
        if (b) {
          if (inside) Guarded("OnBehaviourPlay", [&] { b->OnBehaviourPlay(*p, cf); });
          else Guarded("OnBehaviourPause", [&] { b->OnBehaviourPause(*p, cf); });
        }
      }
      if (inside && b) {
        Guarded("PrepareFrame", [&] { b->PrepareFrame(*p, cf); });
        Guarded("ProcessFrame", [&] { b->ProcessFrame(*p, cf, bound); });
      }
    }
    // The mixer runs after its clips because it reads the weights and clip state set for this
    // frame.
    if (PlayableBehaviour* mb = run.mixer->behaviour()) {
      run.mixer->SetTime(t);
      Guarded("PrepareFrame", [&] { mb->PrepareFrame(*run.mixer, fd); });
      Guarded("ProcessFrame", [&] { mb->ProcessFrame(*run.mixer, fd, bound); });
    }
  }
  evaluating_ = false;
  // evaluating_ is already false here, so this Stop really destroys the graph, after the loops
  // over runs_ have ended.
  if (stopPending_) {
    stopPending_ = false;
    Stop();
  }
}

void PlayableDirector::Tick(double scaledDelta, double unscaledDelta) {
  if (!graph_ || !playing_ || timeUpdateMode == DirectorUpdateMode::Manual) return;
  double delta = timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDelta : scaledDelta;
  const bool seeked = seekPending_;
  if (evaluatePending_) {
    delta = 0;  // the first frame after Play or a seek shows the time as it is
  } else {
    time_ += delta;
  }
  // Cleared before evaluating, so a SetTime made by a behaviour stays pending for the next Tick.
  evaluatePending_ = false;
  seekPending_ = false;
  const double d = duration();
  if (time_ >= d) {
    switch (wrapMode) {
      case DirectorWrapMode::Hold:
        time_ = d;
        break;
      case DirectorWrapMode::Loop:
        // The overshoot is kept: with a duration of 10, 10.3 continues at 0.3.
        time_ = d > 0 ? std::fmod(time_, d) : 0.0;
        break;
      case DirectorWrapMode::None:
        time_ = d;
        // The end is shown once before Stop drops the graph and puts the time back to initialTime;
        // the return avoids a second evaluation.
        EvaluateAt(time_, delta, seeked);
        Stop();
        return;
    }
  }
  EvaluateAt(time_, delta, seeked);
}

}  // namespace engine
