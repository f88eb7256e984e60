#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

/// Reads a sound file of the content (WAV, Ogg Vorbis, FLAC) through libsndfile.
class SoundFile {
 public:
  /// Finds `key` (a resource path without extension) and reads it; nullopt (logged) when it is missing or
  /// unreadable. With `samples` false only the length is read.
  [[nodiscard]] static std::optional<SoundData> Load(const std::string& key, bool samples);
};

}  // namespace engine::audio
