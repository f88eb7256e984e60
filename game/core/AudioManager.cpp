/*
 * Plays sound events and keeps track of the current music. Both PlayEvent overloads build their
 * instance through Create, then set position and volume before starting it; the static music calls
 * go through instance() to reach PlayEvent. The music handles and name are static, so they outlive
 * a single manager. Without a current audio system, Create gives an empty instance and the
 * one-shots do nothing.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace qor {

namespace {
// The platform's vector equality: squared distance below 1e-5 squared.
bool IsOrigin(const engine::Vector3& p) { return glm::dot(p, p) < 9.9999994e-11f; }
}  // namespace

// The result is kept in _instance, so the search runs only while that is empty.
AudioManager* AudioManager::instance() {
  if (AudioManager* m = _instance.Get()) return m;
  AudioManager* found = engine::Object::FindObjectOfType<AudioManager>();
  if (!found) found = engine::Object::Create("_AUDIOMANAGER")->AddComponent<AudioManager>();
  _instance = found;
  return found;
}

// The first manager keeps the slot; a later one leaves it alone, and OnDestroy empties it only for
// the manager that holds it.
void AudioManager::Awake() {
  if (!_instance) _instance = this;
}

void AudioManager::OnDestroy() {
  if (!dontCleanBusOnDestroy)
    if (auto* audio = engine::AudioSystem::Current()) audio->GetBus("bus:/").StopAllEvents(engine::StopMode::Immediate);
  // PlayMusic compares against this name, so clearing it lets the next scene start the same track
  // again.
  _currentMusicName.clear();
  if (_instance.Get() == this) _instance.Reset();
}

engine::EventInstance AudioManager::Create(const std::string& path, const std::vector<AudioParam>& parameters) {
  auto* audio = engine::AudioSystem::Current();
  if (path.empty() || !audio) return {};
  engine::EventInstance e = audio->CreateInstance(path);
  // Parameters the event doesn't have are skipped, so one list can serve different events.
  for (const AudioParam& p : parameters)
    if (e.HasParameter(p.name)) e.SetParameter(p.name, p.val);
  return e;
}

engine::EventInstance AudioManager::PlayEvent(const std::string& path, const engine::Vector3& position, float volume,
                                              const std::vector<AudioParam>& parameters) {
  engine::EventInstance e = Create(path, parameters);
  if (!e.IsValid()) return e;
  if (!IsOrigin(position)) e.Set3DAttributes(position);
  e.SetVolume(volume);
  e.Start();
  if (RELEASE_EVENT_AFTER_USE) e.Release();
  return e;
}

engine::EventInstance AudioManager::PlayEvent(const std::string& path, engine::Transform* source, float volume,
                                              bool releaseAfterStart, const std::vector<AudioParam>& parameters) {
  engine::EventInstance e = Create(path, parameters);
  if (!e.IsValid()) return e;
  if (source) e.Set3DAttributes(source->position());
  e.SetVolume(volume);
  e.Start();
  if (releaseAfterStart) e.Release();
  return e;
}

engine::EventInstance AudioManager::PlayMusic(const std::string& path, float volume) {
  // A track whose instance is no longer valid doesn't count as playing, so its name is dropped and
  // the same path can start again. While it is still valid, asking for it again returns an empty
  // instance and leaves the music alone.
  if (path == _currentMusicName && !_currentMusicInstance.IsValid()) _currentMusicName.clear();
  if (path == _currentMusicName) return {};
  StopMusic();
  // The path "stop" is a command, not an event: the call above has already ended the music, and
  // nothing new starts.
  if (path == "stop") return {};
  _currentMusicInstance = instance()->PlayEvent(path, engine::Vector3(0.0f), volume);
  _currentMusicInstanceFight = _currentMusicInstance.GetParameter("Fight");
  _currentMusicName = path;
  return _currentMusicInstance;
}

void AudioManager::StopMusic() {
  if (_currentMusicInstance.IsValid()) {
    _currentMusicInstance.Stop(engine::StopMode::AllowFadeout);
    _currentMusicInstance.Release();
  }
  _currentMusicInstance = {};
  _currentMusicName.clear();
}

// Unlike PlayMusic, this doesn't compare paths, so the same path starts over.
engine::EventInstance AudioManager::PlaySecondaryMusic(const std::string& path, float volume) {
  StopSecondaryMusic();
  _currentSecondaryMusicInstance = instance()->PlayEvent(path, engine::Vector3(0.0f), volume);
  return _currentSecondaryMusicInstance;
}

void AudioManager::StopSecondaryMusic() {
  if (_currentSecondaryMusicInstance.IsValid()) {
    _currentSecondaryMusicInstance.Stop(engine::StopMode::AllowFadeout);
    _currentSecondaryMusicInstance.Release();
  }
  _currentSecondaryMusicInstance = {};
}

void AudioManager::PlayOneShot(const std::string& path) {
  if (path.empty()) return;
  // Unpositioned: a 3D event at the world origin would fade out with the camera far away.
  if (auto* audio = engine::AudioSystem::Current()) audio->PlayOneShot(path);
}

void AudioManager::PlayOneShot(const std::string& path, engine::Object* sceneObject) {
  if (path.empty()) return;
  if (auto* audio = engine::AudioSystem::Current()) audio->PlayOneShot(path, sceneObject);
}

void AudioManager::Register(engine::TypeRegistry& reg) {
  reg.Class<AudioManager>("AudioManager")
      .Base<engine::Component>()
      .Field("dontCleanBusOnDestroy", &AudioManager::dontCleanBusOnDestroy);
}

}  // namespace qor
