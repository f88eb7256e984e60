#include "game/core/SceneAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"

namespace qor {

void EnvironmentAudio::Play() {
  if (_eventInstance.IsValid()) _eventInstance.Stop(engine::StopMode::AllowFadeout);
  // A released instance stays usable while it plays, so the level logic can still stop and tune it.
  _eventInstance = AudioManager::instance()->PlayEvent(eventPath, transform().position(), volume);
  _lastVolume = volume;
}

void EnvironmentAudio::Play(const std::string& path) {
  if (path == eventPath) return;
  if (!path.empty()) eventPath = path;
  Play();
}

void EnvironmentAudio::SetParameter(const std::string& name, float value) {
  if (_eventInstance.IsValid()) _eventInstance.SetParameter(name, value);
}

void EnvironmentAudio::Stop() {
  eventPath.clear();
  if (_eventInstance.IsValid()) _eventInstance.Stop(engine::StopMode::AllowFadeout);
}

void EnvironmentAudio::Start() {
  if (!eventPath.empty()) Invoke("Play", [this] { Play(); }, delay);
}

void EnvironmentAudio::Update() {
  if (!_eventInstance.IsValid()) return;
  if (volume != _lastVolume) {
    _eventInstance.SetVolume(volume);
    _lastVolume = volume;
  }
  if (syncPosition) _eventInstance.Set3DAttributes(transform().position());
}

void LevelAudio::Start() {
  auto* audio = engine::AudioSystem::Current();
  if (!audio || background.empty()) return;
  _backgroundEvent = audio->CreateInstance(background);
  _backgroundEvent.Start();
}

void ObjectAudio::Start() {
  if (auto* animator = GetComponent<engine::SpriteAnimator>())
    animator->SetFrameEventCallback([this](engine::SpriteAnimator& a, const engine::SpriteAnimationClip& c, int f) {
      OnFrameEvent(a, c, f);
    });
  if (!LoopAudioFx.empty()) {
    _eventInstance = AudioManager::instance()->PlayEvent(LoopAudioFx, transform().position(), volume);
  }
  if (playRandom) _randomTimeout = engine::Random::Range(minRandomTime, maxRandomTime);
}

void ObjectAudio::OnFrameEvent(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int frame) {
  if (!animationName.empty() && animationName != clip.name) return;
  if (frame < 0 || frame >= clip.frameCount()) return;
  if (clip.frames[static_cast<std::size_t>(frame)].eventInfo != animationTrigger) return;
  AudioManager::instance()->PlayOneShot(oneShotAudioFx, gameObject());
}

void ObjectAudio::Update() {
  if (!playRandom) return;
  if (Game::exists())
    if (Game* g = Game::instance(); g && g->isPaused()) return;
  _t += engine::Time::deltaTime();
  if (_t > _randomTimeout) {
    _t = 0;
    _randomTimeout = engine::Random::Range(minRandomTime, maxRandomTime);
    AudioManager::instance()->PlayOneShot(oneShotAudioFx, gameObject());
  }
}

void PlayAudioEvent::Play() {
  _eventInstance = AudioManager::instance()->PlayEvent(eventPath, transform().position(), volume);
}

void PlayAudioEvent::Start() { Invoke("Play", [this] { Play(); }, delay); }

void PlayAudioEvent::Update() {
  if (syncPosition && _eventInstance.IsValid()) _eventInstance.Set3DAttributes(transform().position());
}

void RegisterSceneAudio(engine::TypeRegistry& reg) {
  reg.Class<EnvironmentAudio>("EnvironmentAudio")
      .Base<engine::Component>()
      .Field("eventPath", &EnvironmentAudio::eventPath)
      .Field("volume", &EnvironmentAudio::volume)
      .Field("delay", &EnvironmentAudio::delay)
      .Field("syncPosition", &EnvironmentAudio::syncPosition)
      .Method("Play", static_cast<void (EnvironmentAudio::*)()>(&EnvironmentAudio::Play))
      .Method("Stop", &EnvironmentAudio::Stop);
  reg.Class<LevelAudio>("LevelAudio").Base<engine::Component>().Field("background", &LevelAudio::background);
  reg.Class<ObjectAudio>("ObjectAudio")
      .Base<engine::Component>()
      .Field("LoopAudioFx", &ObjectAudio::LoopAudioFx)
      .Field("volume", &ObjectAudio::volume)
      .Field("oneShotAudioFx", &ObjectAudio::oneShotAudioFx)
      .Field("animationName", &ObjectAudio::animationName)
      .Field("animationTrigger", &ObjectAudio::animationTrigger)
      .Field("playRandom", &ObjectAudio::playRandom)
      .Field("minRandomTime", &ObjectAudio::minRandomTime)
      .Field("maxRandomTime", &ObjectAudio::maxRandomTime);
  reg.Class<PlayAudioEvent>("PlayAudioEvent")
      .Base<engine::Component>()
      .Field("eventPath", &PlayAudioEvent::eventPath)
      .Field("volume", &PlayAudioEvent::volume)
      .Field("delay", &PlayAudioEvent::delay)
      .Field("syncPosition", &PlayAudioEvent::syncPosition)
      .Method("Play", &PlayAudioEvent::Play);
}

}  // namespace qor
