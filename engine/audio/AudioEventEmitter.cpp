/*
 * Plays one audio event on behalf of a scene object, through a single instance handle that each
 * Play replaces. The serialized parameter list holds the starting values: Play copies them to the
 * new instance, and SetParameter updates both list and instance, so changes survive a replay.
 */
#include "engine/audio/AudioEventEmitter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

void AudioEventEmitter::Start() {
  if (playOnStart) Play();
}

void AudioEventEmitter::OnDestroy() {
  if (!instance_.IsValid()) return;
  // With stopOnDestroy off, the handle is released without a stop request.
  if (stopOnDestroy) instance_.Stop(allowFadeout ? StopMode::AllowFadeout : StopMode::Immediate);
  instance_.Release();
  instance_ = {};
}

void AudioEventEmitter::Play() {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return;
  // A replay cuts the previous instance at once, whatever allowFadeout says.
  if (instance_.IsValid()) {
    instance_.Stop(StopMode::Immediate);
    instance_.Release();
  }
  instance_ = sys->CreateInstance(eventPath);
  if (!instance_.IsValid()) return;
  // Parameters, position and volume are set before Start, because the first segment of each layer
  // is chosen at the start from the parameter values.
  for (const AudioEmitterParameter& p : parameters) instance_.SetParameter(p.name, p.value);
  instance_.Set3DAttributes(transform().position());
  if (followObject) instance_.AttachTo(gameObject());
  instance_.SetVolume(volume);
  instance_.Start();
}

void AudioEventEmitter::Stop() {
  if (instance_.IsValid()) instance_.Stop(allowFadeout ? StopMode::AllowFadeout : StopMode::Immediate);
}

void AudioEventEmitter::SetParameter(std::string_view name, float value) {
  bool stored = false;
  // Updates each entry of that name, since Play applies them in order and a stale later duplicate
  // would win.
  for (AudioEmitterParameter& p : parameters)
    if (p.name == name) {
      p.value = value;
      stored = true;
    }
  if (!stored) parameters.push_back({std::string(name), value});
  instance_.SetParameter(name, value);
}

void AudioEventEmitter::Register(TypeRegistry& reg) {
  reg.Class<AudioEmitterParameter>("AudioEmitterParameter")
      .Field("name", &AudioEmitterParameter::name)
      .Field("value", &AudioEmitterParameter::value);
  reg.Class<AudioEventEmitter>("AudioEventEmitter")
      .Base<Component>()
      .Field("eventPath", &AudioEventEmitter::eventPath)
      .Field("playOnStart", &AudioEventEmitter::playOnStart)
      .Field("stopOnDestroy", &AudioEventEmitter::stopOnDestroy)
      .Field("allowFadeout", &AudioEventEmitter::allowFadeout)
      .Field("followObject", &AudioEventEmitter::followObject)
      .Field("volume", &AudioEventEmitter::volume)
      .Field("parameters", &AudioEventEmitter::parameters)
      .Method("Play", &AudioEventEmitter::Play)
      .Method("Stop", &AudioEventEmitter::Stop);
}

}  // namespace engine
