/*
 * Adds the audio system to an engine and ties it to the frame loop. Install picks the output
 * device from the configuration, and InstallWith does the rest for whatever device it is handed.
 * Two hooks after LateUpdate then drive attachments and the system's own update.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/audio/AudioEventEmitter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine::audio {

void RegisterTypes(TypeRegistry& reg) {
  AudioListener::Register(reg);
  AudioEventEmitter::Register(reg);
}

void InstallWith(Engine& engine, std::unique_ptr<AudioDevice> device) {
  AudioSystem& sys = engine.AddService<AudioSystem>(std::make_unique<AudioSystem>(std::move(device)));
  sys.LoadBank("audio/bank");
  // The hooks keep this plain pointer, so the service must live as long as they can run.
  AudioSystem* s = &sys;
  // Sound runs on real time: pauses and slow motion change the clock, not the music.
  engine.AddHook(
      Engine::Phase::AfterLateUpdate, [s] { s->UpdateAttachments(Time::unscaledDeltaTime()); }, -100);
  // Same phase as the hook above; -100 and 100 set the two apart.
  engine.AddHook(
      Engine::Phase::AfterLateUpdate, [s] { s->Update(Time::unscaledDeltaTime()); }, 100);
}

void Install(Engine& engine) {
  std::unique_ptr<AudioDevice> device;
  if (engine.config().headless)
    device = std::make_unique<NullAudioDevice>();
  else
    device = std::make_unique<OpenALDevice>();
  InstallWith(engine, std::move(device));
}

}  // namespace engine::audio
