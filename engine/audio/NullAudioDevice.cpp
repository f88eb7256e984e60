/*
 * Stands in for real output by keeping voices in a map and logging what was started and noted. Ids
 * count up from 1, which leaves 0 free to mean no buffer or no voice.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine::audio {

BufferId NullAudioDevice::CreateBuffer(const SoundData&) { return nextBuffer_++; }

VoiceId NullAudioDevice::StartVoice(BufferId buffer, const SoundData& sound, const VoiceParams& params, double offset) {
  if (buffer == 0) return 0;
  const VoiceId id = nextVoice_++;
  voices_[id] = Voice{sound.key, params, offset};
  // Bounded like the records: long headless runs start many voices.
  if (started_.size() >= kMaxRecords) started_.erase(started_.begin(), started_.begin() + kMaxRecords / 2);
  // At 4096 entries the oldest 2048 have just been dropped, so this makes 2049. Dropping half at
  // once keeps the costly erase at the front rare.
  started_.push_back(sound.key);
  return id;
}

void NullAudioDevice::UpdateVoice(VoiceId voice, const VoiceParams& params) {
  // An id that is unknown or already stopped is ignored.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioDevice::StopVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::Note(const AudioRecord& record) {
  if (records_.size() >= kMaxRecords) records_.pop_front();
  records_.push_back(record);
}

// The pointers lead into the voice map, so each one holds only until its voice is stopped.
std::vector<const NullAudioDevice::Voice*> NullAudioDevice::VoicesOf(std::string_view sound) const {
  std::vector<const Voice*> out;
  for (const auto& [id, v] : voices_)
    if (v.sound == sound) out.push_back(&v);
  return out;
}

int NullAudioDevice::Count(AudioRecord::Kind kind, std::string_view path) const {
  // Counts only the records still kept, so older ones that were pushed out are missed.
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [&](const AudioRecord& r) { return r.kind == kind && r.path == path; }));
}

}  // namespace engine::audio
