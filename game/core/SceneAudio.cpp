/*
 * Starts, stops and tunes the sounds of a scene: ambience, level backgrounds, animation and random
 * sounds, and delayed events. Components that must adjust a sound later keep its event handle and
 * check that it is valid before using it. Trigger volumes play nothing themselves: they write a
 * volume, path and parameters to an EnvironmentAudio, which restarts only when the path changes.
 */
#include "game/core/SceneAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"

namespace qor {

void EnvironmentAudio::Play() {
  // The old event has to be stopped before its handle is overwritten below, as this component
  // could not reach it afterwards.
  if (_eventInstance.IsValid()) _eventInstance.Stop(engine::StopMode::AllowFadeout);
  // A released instance stays usable while it plays, so the level logic can still stop and tune it.
  _eventInstance = AudioManager::instance()->PlayEvent(eventPath, transform().position(), volume);
  _lastVolume = volume;
}

void EnvironmentAudio::Play(const std::string& path) {
  // Asking again for the current path leaves the sound running, so several triggers can share one
  // ambience without restarting it.
  if (path == eventPath) return;
  if (!path.empty()) eventPath = path;
  Play();
}

void EnvironmentAudio::SetParameter(const std::string& name, float value) {
  if (_eventInstance.IsValid()) _eventInstance.SetParameter(name, value);
}

void EnvironmentAudio::Stop() {
  // Forgetting the path makes a later request for the same one count as a change, so it starts
  // again.
  eventPath.clear();
  if (_eventInstance.IsValid()) _eventInstance.Stop(engine::StopMode::AllowFadeout);
}

void EnvironmentAudio::Start() {
  if (!eventPath.empty()) Invoke("Play", [this] { Play(); }, delay);
}

void EnvironmentAudio::Update() {
  if (!_eventInstance.IsValid()) return;
  // A write to the public volume field reaches the running event here, and only when it differs
  // from the last value sent.
  if (volume != _lastVolume) {
    _eventInstance.SetVolume(volume);
    _lastVolume = volume;
  }
  if (syncPosition) _eventInstance.Set3DAttributes(transform().position());
}

void LevelAudio::Start() {
  auto* audio = engine::AudioSystem::Current();
  if (!audio || background.empty()) return;
  // This instance comes straight from the audio system, not through AudioManager, so no position
  // or volume is passed with it.
  _backgroundEvent = audio->CreateInstance(background);
  _backgroundEvent.Start();
}

void ObjectAudio::Start() {
  if (auto* animator = GetComponent<engine::SpriteAnimator>())
    // The animator may outlive this component: the callback checks it is still there.
    animator->SetFrameEventCallback([self = engine::Ref<ObjectAudio>(this)](engine::SpriteAnimator& a,
                                                                          const engine::SpriteAnimationClip& c, int f) {
      if (ObjectAudio* o = self.Get()) o->OnFrameEvent(a, c, f);
    });
  if (!LoopAudioFx.empty()) {
    _eventInstance = AudioManager::instance()->PlayEvent(LoopAudioFx, transform().position(), volume);
  }
  // Drawn here so that the first wait is random too: 4 to 10 seconds with the default limits.
  if (playRandom) _randomTimeout = engine::Random::Range(minRandomTime, maxRandomTime);
}

// Plays the one-shot when clip, frame and event text all match; an empty animationName accepts
// every clip. The range check has to come before the frame is used as an index.
void ObjectAudio::OnFrameEvent(engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip, int frame) {
  if (!animationName.empty() && animationName != clip.name) return;
  if (frame < 0 || frame >= clip.frameCount()) return;
  if (clip.frames[static_cast<std::size_t>(frame)].eventInfo != animationTrigger) return;
  AudioManager::instance()->PlayOneShot(oneShotAudioFx, gameObject());
}

void ObjectAudio::Update() {
  if (!playRandom) return;
  // Time is not added during a pause, so the rest of the wait carries over. Without a Game the
  // timer simply runs.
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
  // Each call replaces the handle, so position syncing follows only the newest event.
  _eventInstance = AudioManager::instance()->PlayEvent(eventPath, transform().position(), volume);
}

void PlayAudioEvent::Start() { Invoke("Play", [this] { Play(); }, delay); }

void PlayAudioEvent::Update() {
  if (syncPosition && _eventInstance.IsValid()) _eventInstance.Set3DAttributes(transform().position());
}

void CameraAudioBackground::Start() {
  eventInstance = AudioManager::instance()->PlayEvent(backgroundFx, transform().position(), 1.0f);
}

void CameraAudioBackground::Update() {
  CameraManager* cam = CameraManager::Current();  // no camera in the scene: nothing to follow, no log per frame
  engine::Transform* handler = cam ? cam->gameCameraHandler() : nullptr;
  // Equal limits would make the division below divide by zero.
  if (!handler || maxCameraXPos == minCameraXPos) return;
  // With limits 0 and 100, a camera at x = 25 gives 0.5 and one at 120 gives 2.4.
  position = (handler->position().x - minCameraXPos) / (maxCameraXPos - minCameraXPos) * 2.0f;
  if (eventInstance.IsValid()) eventInstance.SetParameter("position", position);
}

void TriggerEnvironmentAudio::Start() {
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
  if (auto* c = GetComponent<engine::Collider>()) {
    c->isTrigger = true;
    // An existing body is reused; turning gravity off keeps it from pulling the volume down.
    auto* body = gameObject()->GetOrAddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = false;
  }
}

bool TriggerEnvironmentAudio::IsPlayer(engine::Collider& c) {
  Character* ch = c.gameObject() ? c.gameObject()->GetComponent<Character>() : nullptr;
  // A null commander also yields false, since dynamic_cast of a null pointer gives null.
  return ch && dynamic_cast<CharacterCommander_PLAYER*>(ch->commander()) != nullptr;
}

void TriggerEnvironmentAudio::Apply() {
  EnvironmentAudio* env = environmentSfx.Get();
  if (!env) return;
  // Set before Play so that a new event starts at this volume. If the path is unchanged, Play
  // returns early and the ambience's own Update sends the volume instead.
  env->volume = volume;
  // Has to precede the parameters, because it may replace the event instance they are meant for.
  env->Play(eventPath);
  // A values list shorter than the names is a scene-data fault: the names without a value are skipped.
  for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i)
    if (env->eventInstance().IsValid()) env->SetParameter(parameters[i], values[i]);
}

void TriggerEnvironmentAudio::OnTriggerEnter(engine::Collider& other) {
  if (!onEnter || !IsPlayer(other)) return;
  // In this mode entering only silences the ambience; the path, volume and parameters are not
  // applied.
  if (StopCurrentSoundOnEnter) {
    if (EnvironmentAudio* env = environmentSfx.Get()) env->Stop();
    return;
  }
  Apply();
}

void TriggerEnvironmentAudio::OnTriggerStay(engine::Collider& other) {
  // Stay callbacks repeat while the overlap lasts, so played limits them to one Apply. Entering
  // does not set it, so with both switches on each route can apply.
  if (!onTriggerStay || played || !IsPlayer(other)) return;
  Apply();
  played = true;
}

void RegisterSceneAudio(engine::TypeRegistry& reg) {
  reg.Class<CameraAudioBackground>("CameraAudioBackground")
      .Base<engine::Component>()
      .Field("backgroundFx", &CameraAudioBackground::backgroundFx)
      .Field("minCameraXPos", &CameraAudioBackground::minCameraXPos)
      .Field("maxCameraXPos", &CameraAudioBackground::maxCameraXPos);
  reg.Class<TriggerEnvironmentAudio>("TriggerEnvironmentAudio")
      .Base<engine::Component>()
      .Field("environmentSfx", &TriggerEnvironmentAudio::environmentSfx)
      .Field("StopCurrentSoundOnEnter", &TriggerEnvironmentAudio::StopCurrentSoundOnEnter)
      .Field("eventPath", &TriggerEnvironmentAudio::eventPath)
      .Field("volume", &TriggerEnvironmentAudio::volume)
      .Field("parameters", &TriggerEnvironmentAudio::parameters)
      .Field("values", &TriggerEnvironmentAudio::values)
      .Field("onEnter", &TriggerEnvironmentAudio::onEnter)
      .Field("onTriggerStay", &TriggerEnvironmentAudio::onTriggerStay);
  // Play is overloaded, so the cast below selects the version without arguments.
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
