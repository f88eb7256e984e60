#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AudioListener::OnEnable() {
  if (AudioSystem* sys = AudioSystem::Current()) sys->SetListener(gameObject());
}

void AudioListener::OnDisable() {
  // Another listener may have taken over since; leave it alone then.
  if (AudioSystem* sys = AudioSystem::Current(); sys && sys->listener() == gameObject()) sys->SetListener(nullptr);
}

void AudioListener::Register(TypeRegistry& reg) { reg.Class<AudioListener>("AudioListener").Base<Component>(); }

}  // namespace engine
