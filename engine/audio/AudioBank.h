#pragma once
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bank document (content/audio/bank.json):
//   "soundFolder": "audio/sounds"                 bare sound names are looked up here
//   "buses":  {"bus:/SFX": {"parent": "bus:/", "volume": 1}}       "bus:/" always exists
//   "vcas":   {"vca:/SFX": {"buses": ["bus:/SFX"]}}
//   "snapshots": {"snapshot:/Pause": {"fadeIn": 0.3, "fadeOut": 0.5,
//                 "buses": {"bus:/SFX": {"volume": 0.4, "pitch": 1, "lowpass": 900}}, "vcas": {"vca:/MUSIC": 0.5}}}
//   "presets": {"hit": {...event fields...}}       an event's "preset" is merged under its own fields
//   "events": {"event:/GUI/Select": {
//       "bus", "volume", "pitch", "spatial": "2D"|"3D", "minDistance", "maxDistance", "rolloff": "linear"|"inverse",
//       "fadeOut": seconds of a stop with fade,
//       "parameters": {"Stage": {"min": 0, "max": 6, "default": 0}}   (or a list of names),
//       "volumeBy"/"pitchBy": {"RPM": [[620, 0.8], [4000, 1.9]]}       piecewise-linear factors,
//       "layers": [{"segments": [...], "when": {"Fight": [0.5, 1]}, "gateFade", "volume", "pitch",
//                   "volumeBy", "pitchBy"}],
//       segment: {"sound": "click" | "sounds": [...random pick...], "loop": sustain, "when": {"Stage": [1, 1.5]},
//                 "volume", "pitch"}}}
// Shorthands: a layer without "segments" is one segment; an event without "layers" is one layer.
// A layer's "when" gates its gain (it keeps time, muted). A segment's "when" selects it: at the start the
// first selected segment plays; a sustain loop repeats while selected, and at its end goes to the first
// other selected segment (or holds); a one-time segment is followed by the next selected one after it,
// and when none is, the layer ends. The instance ends when all its layers have.

namespace engine::audio {

inline constexpr float kNoLowpass = 22000.0f;  ///< cutoff that means "no filter"

/// A piecewise-linear map from one parameter's value to a factor (clamped at both ends).
struct Curve {
  int parameter = -1;  ///< index into the event's parameters
  std::vector<std::pair<float, float>> points;
  [[nodiscard]] float Evaluate(float x) const;
};

/// True while a parameter lies in [min, max].
struct Condition {
  int parameter = -1;
  float min = -std::numeric_limits<float>::infinity();
  float max = std::numeric_limits<float>::infinity();
  [[nodiscard]] bool Holds(const std::vector<float>& values) const;
};

/// One stretch of a layer's timeline: a sound (one of several picked at random), played once or as a
/// sustain loop that repeats while its condition holds.
struct SegmentDef {
  std::vector<std::string> sounds;  ///< resource paths without extension
  bool loop = false;
  std::optional<Condition> when;  ///< selects this segment at a start or a segment boundary
  float volume = 1.0f;
  float pitch = 1.0f;
};

/// A track of an event; all layers of an event play side by side.
struct LayerDef {
  std::vector<SegmentDef> segments;
  std::optional<Condition> when;  ///< gates the layer's gain (it keeps playing in time, muted)
  float gateFade = 0.1f;          ///< seconds to fade the gate in or out
  float volume = 1.0f;
  float pitch = 1.0f;
  std::vector<Curve> volumeBy, pitchBy;
};

struct ParameterDef {
  std::string name;
  float min = -std::numeric_limits<float>::infinity();
  float max = std::numeric_limits<float>::infinity();
  float initial = 0.0f;
  [[nodiscard]] float Clamp(float v) const;
};

enum class Rolloff { Linear, Inverse };

struct EventDef {
  std::string path;
  std::string bus = "bus:/";
  float volume = 1.0f;
  float pitch = 1.0f;
  bool spatial = false;  ///< 3D: attenuated by distance to the listener and panned
  float minDistance = 1.0f;
  float maxDistance = 20.0f;
  Rolloff rolloff = Rolloff::Linear;
  float fadeOut = 0.0f;  ///< seconds of a stop that allows fade-out
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;
  std::vector<Curve> volumeBy, pitchBy;
  /// Index of a parameter: exact name first, then ignoring case; -1 when the event has none.
  [[nodiscard]] int ParameterIndex(std::string_view name) const;
};

struct BusDef {
  std::string path;
  std::string parent;  ///< "" only for the master bus "bus:/"
  float volume = 1.0f;
};

struct VcaDef {
  std::string path;
  std::vector<std::string> buses;  ///< buses whose volume this group scales
  float volume = 1.0f;
};

/// What a snapshot does to a bus at full intensity.
struct SnapshotTarget {
  float volume = 1.0f;
  float pitch = 1.0f;
  float lowpass = kNoLowpass;  ///< cutoff in Hz
};

struct SnapshotDef {
  std::string path;
  float fadeIn = 0.0f;
  float fadeOut = 0.0f;
  std::map<std::string, SnapshotTarget> buses;
  std::map<std::string, float> vcas;  ///< volume factors of volume groups
};

/// The audio bank: events, buses, volume groups and snapshots, read from JSON.
struct Bank {
  std::map<std::string, std::shared_ptr<const EventDef>, std::less<>> events;
  std::map<std::string, BusDef, std::less<>> buses;
  std::map<std::string, VcaDef, std::less<>> vcas;
  std::map<std::string, std::shared_ptr<const SnapshotDef>, std::less<>> snapshots;

  /// Parses a bank document; bad entries are logged (naming `file`) and skipped. Never throws.
  /// A document that does not parse gives an empty bank with the master bus only.
  [[nodiscard]] static std::shared_ptr<Bank> Parse(std::string_view text, const std::string& file);
  /// A bank with the master bus only.
  [[nodiscard]] static std::shared_ptr<Bank> Empty();
};

}  // namespace engine::audio
