#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBank.h"
#include "engine/base/Math.h"

namespace engine::audio {

using BufferId = std::uint32_t;  ///< 0: none
using VoiceId = std::uint32_t;   ///< 0: none

/// Decoded (or only measured) sound: 16-bit interleaved frames.
struct SoundData {
  std::string key;  ///< resource path without extension
  int channels = 1;
  int sampleRate = 44100;
  std::int64_t frames = 0;
  std::vector<std::int16_t> samples;  ///< empty when the device did not ask for them
  [[nodiscard]] double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

/// Everything a voice needs each frame; the event system has already mixed buses, groups,
/// snapshots, fades and distance into `gain`.
struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool spatial = false;
  Vector3 position{0.0f};  ///< relative to the listener, in the listener's axes (+x right, +y up, +z ahead)
  Vector3 velocity{0.0f};  ///< relative to the listener, same axes
  float lowpass = kNoLowpass;
  bool looping = false;
  bool paused = false;
  [[nodiscard]] bool operator==(const VoiceParams&) const = default;
};

/// An event-level action the system reports to the device (the null device keeps them for tests and
/// headless runs; real devices ignore them).
struct AudioRecord {
  enum class Kind { Started, Stopped, Ended, Freed, Paused, Resumed, Parameter, Volume, GroupVolume, BusStopAll };
  Kind kind = Kind::Started;
  std::string path;    ///< event, snapshot, bus or group path
  std::string detail;  ///< parameter name, "fade" or "immediate"
  float value = 0.0f;
};

/// A sound output: buffers and voices. Main thread only.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  [[nodiscard]] virtual std::string_view name() const = 0;
  /// False when the device could not start (the system then falls back to the null device).
  [[nodiscard]] virtual bool isOpen() const = 0;
  /// Whether buffers need decoded samples (the null device needs lengths only).
  [[nodiscard]] virtual bool wantsSamples() const { return true; }
  /// Uploads a sound; 0 when it cannot.
  virtual BufferId CreateBuffer(const SoundData& sound) = 0;
  /// Starts a voice `offset` seconds into the buffer; 0 when no voice is free.
  virtual VoiceId StartVoice(BufferId buffer, const SoundData& sound, const VoiceParams& params, double offset) = 0;
  virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  /// After each audio update.
  virtual void EndFrame() {}
  /// Whether Note is wanted (records cost allocations every parameter write).
  [[nodiscard]] virtual bool wantsRecords() const { return false; }
  virtual void Note(const AudioRecord&) {}
};

}  // namespace engine::audio
