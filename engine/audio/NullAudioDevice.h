#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

/// Plays nothing; keeps what was started, stopped and set, so tests and headless runs can read it.
class NullAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    std::string sound;  ///< the sound's resource path
    VoiceParams params;
    double startOffset = 0.0;
  };

  [[nodiscard]] std::string_view name() const override { return "null"; }
  [[nodiscard]] bool isOpen() const override { return true; }
  [[nodiscard]] bool wantsSamples() const override { return false; }
  [[nodiscard]] bool wantsRecords() const override { return true; }
  BufferId CreateBuffer(const SoundData& sound) override;
  VoiceId StartVoice(BufferId buffer, const SoundData& sound, const VoiceParams& params, double offset) override;
  void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
  void StopVoice(VoiceId voice) override;
  void Note(const AudioRecord& record) override;

  /// Voices sounding now, by id.
  [[nodiscard]] const std::map<VoiceId, Voice>& voices() const { return voices_; }
  /// Voices sounding now that play `sound` (a resource path).
  [[nodiscard]] std::vector<const Voice*> VoicesOf(std::string_view sound) const;
  /// Every voice ever started, in order (sound paths).
  [[nodiscard]] const std::vector<std::string>& started() const { return started_; }
  /// Event-level records, oldest first; only the newest kMaxRecords are kept.
  [[nodiscard]] const std::deque<AudioRecord>& records() const { return records_; }
  [[nodiscard]] int Count(AudioRecord::Kind kind, std::string_view path) const;
  void ClearRecords() {
    records_.clear();
    started_.clear();
  }

  static constexpr std::size_t kMaxRecords = 4096;

 private:
  std::map<VoiceId, Voice> voices_;
  std::vector<std::string> started_;
  std::deque<AudioRecord> records_;
  BufferId nextBuffer_ = 1;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine::audio
