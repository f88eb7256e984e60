/*
 * Carries out calls on a weak sound handle by turning its three numbers back into the live
 * instance inside the current audio system. A call that finds no system or no matching instance
 * returns a neutral value and changes nothing. The methods are const because they alter the shared
 * instance, not the handle, so copies of a handle act on the same sound. Simple settings are
 * written straight into the instance, while starting, stopping and releasing go through
 * AudioState. ParameterHandle sits on top and forwards to the instance handle by parameter name.
 */
#include "engine/audio/EventInstance.h"

#include <cmath>

#include "engine/audio/AudioState.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

namespace engine {

using namespace audio;

// Every call resolves the handle afresh, so a stale one (freed, or from an engine that is gone) is inert.
#define QOR_AUDIO_INSTANCE(ret)                             \
  AudioSystem* sys = AudioSystem::Current();                \
  if (!sys) return ret;                                     \
  AudioState& s = *sys->state_;                             \
  Instance* inst = s.Resolve(system_, index_, generation_); \
  if (!inst) return ret

bool EventInstance::IsValid() const {
  // The lookup is the whole test: it leaves with false unless an instance was found.
  QOR_AUDIO_INSTANCE(false);
  (void)inst;
  return true;
}

void EventInstance::Start() const {
  // The argument is empty in void methods, so the macro's early exits become a plain return.
  QOR_AUDIO_INSTANCE();
  s.Start(*inst);
}

void EventInstance::Stop(StopMode mode) const {
  QOR_AUDIO_INSTANCE();
  s.Stop(*inst, mode);
}

void EventInstance::SetPaused(bool paused) const {
  QOR_AUDIO_INSTANCE();
  // Repeating the current setting stops here, so the records hold real changes only.
  if (inst->paused == paused) return;
  inst->paused = paused;
  s.Note(paused ? AudioRecord::Kind::Paused : AudioRecord::Kind::Resumed, inst->path);
}

bool EventInstance::GetPaused() const {
  QOR_AUDIO_INSTANCE(false);
  return inst->paused;
}

PlaybackState EventInstance::GetPlaybackState() const {
  QOR_AUDIO_INSTANCE(PlaybackState::Stopped);
  return inst->state;
}

// An invalid handle reads as Stopped and so gives false; Stopping still counts as playing.
bool EventInstance::IsPlaying() const { return GetPlaybackState() != PlaybackState::Stopped; }

void EventInstance::Release() const {
  QOR_AUDIO_INSTANCE();
  // An instance that isn't playing may be freed inside this call, so inst must not be used after
  // it.
  s.Release(*inst);
}

void EventInstance::SetVolume(float volume) const {
  QOR_AUDIO_INSTANCE();
  // The finite test comes first because clamp would let NaN through. A volume of 20 becomes 16, -1
  // becomes 0, and NaN or infinity gives silence.
  inst->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 16.0f) : 0.0f;
  s.Note(AudioRecord::Kind::Volume, inst->path, {}, inst->volume);
}

float EventInstance::GetVolume() const {
  QOR_AUDIO_INSTANCE(0.0f);
  return inst->volume;
}

void EventInstance::SetPitch(float pitch) const {
  QOR_AUDIO_INSTANCE();
  // The lower bound keeps pitch above zero, so 0 becomes 0.01. A value that isn't finite falls
  // back to normal pitch.
  inst->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 16.0f) : 1.0f;
}

float EventInstance::GetPitch() const {
  QOR_AUDIO_INSTANCE(1.0f);
  return inst->pitch;
}

void EventInstance::Set3DAttributes(const Attributes3D& attributes) const {
  QOR_AUDIO_INSTANCE();
  const auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  // One bad component rejects the whole update, and the instance keeps its earlier position and
  // velocity.
  if (!finite(attributes.position) || !finite(attributes.velocity)) return;
  inst->attrs = attributes;
  inst->has3D = true;
}

void EventInstance::Set3DAttributes(const Vector3& position, const Vector3& velocity) const {
  Set3DAttributes(Attributes3D{position, velocity});
}

Attributes3D EventInstance::Get3DAttributes() const {
  QOR_AUDIO_INSTANCE(Attributes3D{});
  return inst->attrs;
}

void EventInstance::AttachTo(Object* object) const {
  QOR_AUDIO_INSTANCE();
  inst->attached = Ref<Object>(object);
  // Records that an object was given, separately from the reference itself.
  inst->attachedSet = object != nullptr;
  inst->havePrev = false;
  if (object) {
    // Takes the position now, so the instance has a place before the next attachment update.
    // Detaching skips this and leaves the last position and has3D as they were.
    inst->attrs.position = object->transform().position();
    inst->has3D = true;
  }
}

bool EventInstance::SetParameter(std::string_view name, float value) const {
  QOR_AUDIO_INSTANCE(false);
  // An instance without an event is treated like an unknown name, so both end in -1.
  const int i = inst->event ? inst->event->ParameterIndex(name) : -1;
  if (i < 0) return false;
  // params runs parallel to the event's parameter list, so one index serves both. The value is
  // clamped to the parameter's own limits, and the call still returns true when that changed it.
  inst->params[i] = inst->event->parameters[i].Clamp(value);
  s.Note(AudioRecord::Kind::Parameter, inst->path, inst->event->parameters[i].name, inst->params[i]);
  return true;
}

std::optional<float> EventInstance::GetParameterValue(std::string_view name) const {
  QOR_AUDIO_INSTANCE(std::nullopt);
  const int i = inst->event ? inst->event->ParameterIndex(name) : -1;
  // An empty optional keeps a missing parameter apart from one whose value is 0.
  if (i < 0) return std::nullopt;
  return inst->params[i];
}

bool EventInstance::HasParameter(std::string_view name) const {
  QOR_AUDIO_INSTANCE(false);
  return inst->event && inst->event->ParameterIndex(name) >= 0;
}

ParameterHandle EventInstance::GetParameter(std::string_view name) const {
  QOR_AUDIO_INSTANCE(ParameterHandle{});
  const int i = inst->event ? inst->event->ParameterIndex(name) : -1;
  if (i < 0) return {};
  return ParameterHandle(*this, i, inst->event->parameters[i].name);
}

// Returns a copy, so the text stays usable after the instance is freed.
std::string EventInstance::path() const {
  QOR_AUDIO_INSTANCE(std::string());
  return inst->path;
}

bool EventInstance::IsSnapshot() const {
  QOR_AUDIO_INSTANCE(false);
  return inst->snapshot != nullptr;
}

#undef QOR_AUDIO_INSTANCE

bool ParameterHandle::IsValid() const { return index_ >= 0 && instance_.IsValid(); }

// The value is set by name on each call; the stored index only tells whether the lookup that made
// this handle succeeded.
void ParameterHandle::SetValue(float value) const {
  if (index_ >= 0) instance_.SetParameter(name_, value);
}

// A parameter that can't be read gives 0, which looks the same as a real 0; IsValid tells them
// apart.
float ParameterHandle::GetValue() const { return instance_.GetParameterValue(name_).value_or(0.0f); }

}  // namespace engine
