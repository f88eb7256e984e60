#pragma once
#include "engine/timeline/TimelineAsset.h"

namespace engine {

/// A track whose bound object is active exactly while the playhead is inside one of its clips.
class ActivationTrack : public TrackAsset {
 public:
  /// What the bound object is left as when the graph stops.
  enum class PostPlaybackState { Active, Inactive, Revert, LeaveAsIs };
  PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

  Playable& CreateTrackMixer(PlayableGraph& graph, Object* owner, int inputCount) override;
  /// Reads "postPlaybackState": "Active" | "Inactive" | "Revert" | "LeaveAsIs".
  void ReadSettings(const nlohmann::json& track, const std::string& file) override;
};

/// The activation track's mixer: any input with weight above 0 makes the bound object active.
class ActivationMixerBehaviour : public PlayableBehaviour {
 public:
  ActivationTrack::PostPlaybackState postPlaybackState = ActivationTrack::PostPlaybackState::LeaveAsIs;
  void OnGraphStart(Playable& p) override;
  void OnGraphStop(Playable& p) override;
  void ProcessFrame(Playable& p, const FrameData& f, Object* playerData) override;

 private:
  Ref<Object> bound_;
  bool wasActive_ = false;
  bool sawBound_ = false;
};

}  // namespace engine
