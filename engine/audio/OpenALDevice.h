#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

/// Sound output through OpenAL Soft. Distance attenuation is the event system's; OpenAL pans,
/// pitches and filters. ALSOFT_DRIVERS=null gives OpenAL Soft's silent output (CI).
class OpenALDevice final : public AudioDevice {
 public:
  /// Opens the default output; check isOpen() (the audio system falls back to the null device).
  OpenALDevice();
  ~OpenALDevice() override;
  OpenALDevice(const OpenALDevice&) = delete;
  OpenALDevice& operator=(const OpenALDevice&) = delete;

  [[nodiscard]] std::string_view name() const override { return "OpenAL"; }
  [[nodiscard]] bool isOpen() const override;
  BufferId CreateBuffer(const SoundData& sound) override;
  VoiceId StartVoice(BufferId buffer, const SoundData& sound, const VoiceParams& params, double offset) override;
  void UpdateVoice(VoiceId voice, const VoiceParams& params) override;
  void StopVoice(VoiceId voice) override;
  /// Voices playing now (tests).
  [[nodiscard]] int ActiveVoices() const;

  static constexpr int kMaxVoices = 96;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::audio
