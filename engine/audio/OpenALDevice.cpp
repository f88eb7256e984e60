/*
 * Plays voices through a pool of OpenAL sources that grows on demand and is reused. A sound is
 * first uploaded with CreateBuffer, and the id it returns is then passed to StartVoice, which
 * claims a source and applies the parameters. UpdateVoice sends later changes, and StopVoice gives
 * the source back. If the output can't be opened the context stays null, no buffer or voice is
 * ever created, and the calls do nothing.
 */
#include "engine/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"

namespace engine::audio {

namespace {
// Engine axes are left-handed (+z ahead); OpenAL's are right-handed (-z ahead).
void SetVector(ALuint src, ALenum what, const Vector3& v) { alSource3f(src, what, v.x, v.y, -v.z); }
}  // namespace

struct OpenALDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<ALuint> buffers;  // index + 1 is the BufferId
  struct Source {
    ALuint id = 0;
    ALuint filter = 0;
    // 0 marks the source as free for the next voice.
    VoiceId voice = 0;
    // What was last sent to OpenAL, so that Apply can skip unchanged updates.
    VoiceParams last;
  };
  std::vector<Source> sources;
  // Holds positions in sources rather than pointers, because growing the vector moves its
  // elements. Sources aren't removed before the destructor, so a position stays right.
  std::map<VoiceId, std::size_t> voices;
  VoiceId nextVoice = 1;
  bool warnedFull = false;
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;

  // With first set, the comparisons against last are bypassed, since a reused source still carries
  // the settings of its previous voice.
  void Apply(Source& s, const VoiceParams& p, bool first) {
    if (!first && p == s.last) return;
    // Loud groups (volume up to 10) are allowed; beyond 4 it only clips.
    alSourcef(s.id, AL_GAIN, std::clamp(p.gain, 0.0f, 4.0f));
    alSourcef(s.id, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
    alSourcei(s.id, AL_LOOPING, p.looping ? AL_TRUE : AL_FALSE);
    // Sources are relative to the listener, so a sound that isn't spatial sits at the origin,
    // right on the listener.
    SetVector(s.id, AL_POSITION, p.spatial ? p.position : Vector3(0.0f));
    SetVector(s.id, AL_VELOCITY, p.spatial ? p.velocity : Vector3(0.0f));
    if (s.filter && (first || p.lowpass != s.last.lowpass)) {
      // Maps the cutoff to a high-frequency gain: 5000 gives 0.25, and 100 would give 0.005 but is
      // held at 0.02.
      const float hf = p.lowpass >= kNoLowpass ? 1.0f : std::clamp(p.lowpass / 20000.0f, 0.02f, 1.0f);
      filterf(s.filter, AL_LOWPASS_GAIN, 1.0f);
      filterf(s.filter, AL_LOWPASS_GAINHF, hf);
      // OpenAL copies the filter's settings when it is attached, so it must be attached again
      // after each change to be heard.
      alSourcei(s.id, AL_DIRECT_FILTER, static_cast<ALint>(s.filter));
    }
    if (!first && p.paused != s.last.paused) {
      ALint state = 0;
      alGetSourcei(s.id, AL_SOURCE_STATE, &state);
      // A one-time sound that ran out just before a pause must not start over on resume.
      if (p.paused && state == AL_PLAYING)
        alSourcePause(s.id);
      else if (!p.paused && state == AL_PAUSED)
        alSourcePlay(s.id);
    }
    s.last = p;
  }
};

OpenALDevice::OpenALDevice() : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.device = alcOpenDevice(nullptr);
  if (!m.device) return;
  m.context = alcCreateContext(m.device, nullptr);
  // On failure everything opened so far is undone and both pointers are cleared, which is what
  // isOpen and the destructor go by.
  if (!m.context || !alcMakeContextCurrent(m.context)) {
    if (m.context) alcDestroyContext(m.context);
    alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
    return;
  }
  // Turns off OpenAL's own distance attenuation, which would otherwise come on top of the gain
  // passed in. This needs the context to be current already.
  alDistanceModel(AL_NONE);
  if (alcIsExtensionPresent(m.device, "ALC_EXT_EFX")) {
    m.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    m.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    m.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    m.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    // The filter functions are used all together or not at all; a null genFilters alone switches
    // filtering off.
    if (!m.genFilters || !m.deleteFilters || !m.filteri || !m.filterf) m.genFilters = nullptr;
  }
  const ALCchar* which = alcGetString(m.device, ALC_DEVICE_SPECIFIER);
  Log::Infof("Audio: OpenAL output \"{}\"", which ? which : "?");
}

OpenALDevice::~OpenALDevice() {
  Impl& m = *impl_;
  if (!m.context) return;
  for (auto& s : m.sources) {
    alSourceStop(s.id);
    // A buffer can't be deleted while a source still uses it, so the sources let go of theirs
    // before the buffers are deleted below.
    alSourcei(s.id, AL_BUFFER, 0);
    alDeleteSources(1, &s.id);
    // A filter id exists only if all four functions were found, so deleteFilters is not null here.
    if (s.filter) m.deleteFilters(1, &s.filter);
  }
  if (!m.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(m.buffers.size()), m.buffers.data());
  // The context must stop being current before it is destroyed, and the device can close only
  // after its context is gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m.context);
  alcCloseDevice(m.device);
}

bool OpenALDevice::isOpen() const { return impl_->context != nullptr; }

BufferId OpenALDevice::CreateBuffer(const SoundData& sound) {
  Impl& m = *impl_;
  if (!m.context || sound.samples.empty() || sound.channels < 1 || sound.channels > 2) return 0;
  // Clears any older error, so the check below reports on this upload alone.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  // The size is in bytes: one second of stereo at 48000 Hz is 96000 samples, or 192000 bytes.
  alBufferData(id, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
               static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    Log::Errorf("Audio: OpenAL refused the sound \"{}\"", sound.key);
    return 0;
  }
  m.buffers.push_back(id);
  // The size after the push is the new index plus one, so the first buffer gets 1 and 0 stays free
  // for failure.
  return static_cast<BufferId>(m.buffers.size());
}

VoiceId OpenALDevice::StartVoice(BufferId buffer, const SoundData& sound, const VoiceParams& params, double offset) {
  Impl& m = *impl_;
  if (!m.context || buffer == 0 || buffer > m.buffers.size()) return 0;
  // Starts one past the end, which means no free source was found unless the loop sets it.
  std::size_t slot = m.sources.size();
  for (std::size_t i = 0; i < m.sources.size(); ++i)
    if (m.sources[i].voice == 0) {
      slot = i;
      break;
    }
  if (slot == m.sources.size()) {
    ALuint id = 0;
    alGetError();
    // At kMaxVoices no source is asked for and id stays 0, so a full pool and a refusal by OpenAL
    // end in the same branch.
    if (m.sources.size() < static_cast<std::size_t>(kMaxVoices)) alGenSources(1, &id);
    if (id == 0 || alGetError() != AL_NO_ERROR) {
      if (!m.warnedFull)
        Log::Warningf("Audio: no free OpenAL voice for \"{}\"; sounds beyond {} are dropped", sound.key,
                      m.sources.size());
      // The warning is logged once per device, not for each dropped sound.
      m.warnedFull = true;
      return 0;
    }
    Impl::Source s;
    s.id = id;
    if (m.genFilters) {
      m.genFilters(1, &s.filter);
      m.filteri(s.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    m.sources.push_back(s);
  }
  Impl::Source& s = m.sources[slot];
  s.voice = m.nextVoice++;
  m.voices[s.voice] = slot;
  alSourcei(s.id, AL_BUFFER, static_cast<ALint>(m.buffers[buffer - 1]));
  m.Apply(s, params, true);
  const double length = sound.length();
  // Wraps the offset into the sound: 7.5 s into a 3 s sound starts at 1.5 s. The length test also
  // avoids a division by zero in fmod.
  if (length > 0 && offset > 0) alSourcef(s.id, AL_SEC_OFFSET, static_cast<float>(std::fmod(offset, length)));
  if (!params.paused) alSourcePlay(s.id);
  return s.voice;
}

void OpenALDevice::UpdateVoice(VoiceId voice, const VoiceParams& params) {
  auto it = impl_->voices.find(voice);
  if (it != impl_->voices.end()) impl_->Apply(impl_->sources[it->second], params, false);
}

void OpenALDevice::StopVoice(VoiceId voice) {
  Impl& m = *impl_;
  auto it = m.voices.find(voice);
  if (it == m.voices.end()) return;
  Impl::Source& s = m.sources[it->second];
  alSourceStop(s.id);
  // The source must be stopped first, as OpenAL refuses to change the buffer of one that is
  // playing.
  alSourcei(s.id, AL_BUFFER, 0);
  // Frees the slot but keeps the source and its filter for the next StartVoice.
  s.voice = 0;
  m.voices.erase(it);
}

int OpenALDevice::ActiveVoices() const {
  int n = 0;
  for (const auto& s : impl_->sources) {
    if (s.voice == 0) continue;
    ALint state = 0;
    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
    // A sound that ran out by itself isn't counted, though it holds its source until StopVoice.
    if (state == AL_PLAYING) ++n;
  }
  return n;
}

}  // namespace engine::audio
