/*
 * Switches a track's bound object on and off from the clip weights of its mixer. The track copies
 * its parsed setting into a mixer template, and the graph owns the copy made from it. ProcessFrame
 * drives the object and remembers it together with its earlier state, which OnGraphStop then
 * needs.
 */
#include "engine/timeline/ActivationTrack.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace engine {

Playable& ActivationTrack::CreateTrackMixer(PlayableGraph& graph, Object*, int inputCount) {
  ActivationMixerBehaviour templ;
  templ.postPlaybackState = postPlaybackState;
  return graph.CreateScriptPlayable(templ, inputCount);
}

void ActivationTrack::ReadSettings(const nlohmann::json& track, const std::string& file) {
  if (!track.contains("postPlaybackState")) return;
  const auto& v = track["postPlaybackState"];
  // A value that is not a string becomes "" and ends in the warning, with the field left
  // unchanged.
  const std::string s = v.is_string() ? v.get<std::string>() : "";
  if (s == "Active") postPlaybackState = PostPlaybackState::Active;
  else if (s == "Inactive") postPlaybackState = PostPlaybackState::Inactive;
  else if (s == "Revert") postPlaybackState = PostPlaybackState::Revert;
  else if (s == "LeaveAsIs") postPlaybackState = PostPlaybackState::LeaveAsIs;
  else Log::Warningf("{}: track \"{}\": unknown postPlaybackState \"{}\"; LeaveAsIs is used", file, name, s);
}

void ActivationMixerBehaviour::OnGraphStart(Playable&) { sawBound_ = false; }

void ActivationMixerBehaviour::ProcessFrame(Playable& p, const FrameData&, Object* playerData) {
  if (!playerData) return;
  // Taken once per graph start, before the first SetActive, so Revert restores the state from
  // before the timeline touched the object.
  if (!sawBound_) {
    sawBound_ = true;
    bound_ = Ref<Object>(playerData);
    wasActive_ = playerData->activeSelf();
  }
  bool on = false;
  for (int i = 0; i < p.inputCount(); ++i) on = on || p.GetInputWeight(i) > 0.0f;
  if (playerData->activeSelf() != on) playerData->SetActive(on);
}

void ActivationMixerBehaviour::OnGraphStop(Playable&) {
  // Empty when no frame reached a bound object, or when that object is gone.
  Object* o = bound_.Get();
  if (!o) return;
  switch (postPlaybackState) {
    case ActivationTrack::PostPlaybackState::Active: o->SetActive(true); break;
    case ActivationTrack::PostPlaybackState::Inactive: o->SetActive(false); break;
    case ActivationTrack::PostPlaybackState::Revert: o->SetActive(wasActive_); break;
    case ActivationTrack::PostPlaybackState::LeaveAsIs: break;
  }
}

}  // namespace engine
