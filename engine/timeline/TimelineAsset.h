#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/timeline/Playable.h"

namespace engine {

class Object;
class TrackAsset;
class TimelineClip;

/// Length a clip gets when neither the file nor its asset says.
inline constexpr double kDefaultClipDuration = 5.0;

/// A clip's asset: makes the clip's playable for a graph. Custom clip types derive from it and are
/// registered by name (TimelineTypes); their registered fields are read from the timeline file.
class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  /// The clip's natural length (used when the file gives the clip no duration).
  [[nodiscard]] virtual double duration() const { return kDefaultClipDuration; }
  /// The clip's playable; `owner` is the director's object. The default has no behaviour.
  virtual Playable& CreatePlayable(PlayableGraph& graph, Object* owner);
};

/// A clip on a track: its asset placed from `start` for `duration` seconds (active on [start, end)).
class TimelineClip {
 public:
  std::string displayName;
  double start = 0;
  double duration = kDefaultClipDuration;
  std::unique_ptr<PlayableAsset> asset;
  TrackAsset* parentTrack = nullptr;
  [[nodiscard]] double end() const { return start + duration; }
};

/// A track: ordered clips and the mixer that drives them. Custom track types derive from it and
/// override CreateTrackMixer.
class TrackAsset {
 public:
  virtual ~TrackAsset() = default;
  std::string name;
  bool muted = false;
  [[nodiscard]] const std::vector<std::unique_ptr<TimelineClip>>& GetClips() const { return clips_; }
  /// Adds a clip (code-built timelines); returns it.
  TimelineClip& CreateClip(std::unique_ptr<PlayableAsset> asset, double start, double duration);
  /// The mixer playable with `inputCount` inputs (one per clip, in clip order). `owner` is the
  /// director's object; the default mixer has no behaviour.
  virtual Playable& CreateTrackMixer(PlayableGraph& graph, Object* owner, int inputCount);
  /// Reads type-specific settings of the track element (called by the loader after its fields).
  virtual void ReadSettings(const nlohmann::json& track, const std::string& file);

 private:
  std::vector<std::unique_ptr<TimelineClip>> clips_;
};

/// A timeline from content/timelines/<name>.json: tracks of clips.
class TimelineAsset {
 public:
  std::string name;
  /// Fixed length in seconds; below 0: the latest clip end.
  double fixedDuration = -1;
  std::vector<std::unique_ptr<TrackAsset>> tracks;

  [[nodiscard]] double duration() const;
  [[nodiscard]] TrackAsset* FindTrack(const std::string& trackName) const;
  /// Adds a track (code-built timelines).
  template <typename T = TrackAsset>
  T& CreateTrack(const std::string& trackName) {
    auto t = std::make_unique<T>();
    t->name = trackName;
    T& ref = *t;
    tracks.push_back(std::move(t));
    return ref;
  }

  /// Builds a timeline from JSON; nullptr (logged with `file`) when it is broken. Unknown track or
  /// clip types are skipped with an error; the rest loads.
  static std::shared_ptr<TimelineAsset> FromJson(const std::string& text, const std::string& file);
  /// Loads "timelines/<name>" through Resources; nullptr (logged) when missing or broken.
  static std::shared_ptr<TimelineAsset> Load(const std::string& path);
};

/// Track and clip types by the names timeline files use. "Track" (a plain track), "PlayableAsset"
/// (a clip with no behaviour) and "ActivationTrack" are built in.
class TimelineTypes {
 public:
  template <typename T>
  static void RegisterTrack(const std::string& typeName) {
    Tracks()[typeName] = [] { return std::unique_ptr<TrackAsset>(std::make_unique<T>()); };
  }
  template <typename T>
  static void RegisterClip(const std::string& typeName) {
    Clips()[typeName] = [] { return std::unique_ptr<PlayableAsset>(std::make_unique<T>()); };
  }
  [[nodiscard]] static std::unique_ptr<TrackAsset> CreateTrack(const std::string& typeName);
  [[nodiscard]] static std::unique_ptr<PlayableAsset> CreateClip(const std::string& typeName);
  /// The built-in types and the resource loader.
  static void RegisterBuiltIns();

 private:
  static std::map<std::string, std::function<std::unique_ptr<TrackAsset>()>>& Tracks();
  static std::map<std::string, std::function<std::unique_ptr<PlayableAsset>()>>& Clips();
};

}  // namespace engine
