/*
 * Loads a sound file as 16-bit samples, or just its format and length, using libsndfile. Files
 * that aren't mono or stereo, or are too long, are refused before any samples are allocated.
 */
#include "engine/audio/SoundFile.h"

#include <sndfile.h>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace engine::audio {

namespace {
// Placeholder sounds are seconds long; anything beyond this is not ours to hold in memory.
constexpr sf_count_t kMaxFrames = sf_count_t(48000) * 600;
}  // namespace

std::optional<SoundData> SoundFile::Load(const std::string& key, bool samples) {
  auto file = Resources::FindFile(key, {".wav", ".ogg", ".flac"});
  if (!file) {
    Log::Warningf("Audio: sound file \"{}\" not found", key);
    return std::nullopt;
  }
  // libsndfile expects the format field to be zero when opening for reading.
  SF_INFO info{};
  SNDFILE* sf = sf_open(file->string().c_str(), SFM_READ, &info);
  if (!sf) {
    // There is no handle after a failed open, so null asks for the library's last general error.
    Log::Errorf("Audio: cannot read \"{}\": {}", file->string(), sf_strerror(nullptr));
    return std::nullopt;
  }
  SoundData data;
  data.key = key;
  data.channels = info.channels;
  data.sampleRate = info.samplerate;
  data.frames = info.frames;
  // The limit counts frames, not time: 28,800,000 frames are 600 s at 48000 Hz but 300 s at 96000
  // Hz.
  bool ok =
      info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 && info.frames <= kMaxFrames;
  if (!ok) Log::Errorf("Audio: \"{}\" is not a mono or stereo sound of sensible length", file->string());
  if (ok && samples) {
    data.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(sf, data.samples.data(), info.frames);
    // Fewer frames may be read than the header promised, so length and samples are cut to what
    // arrived.
    data.frames = got;
    data.samples.resize(static_cast<std::size_t>(got * info.channels));
  }
  sf_close(sf);
  if (!ok) return std::nullopt;
  return data;
}

}  // namespace engine::audio
