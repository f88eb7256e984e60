#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class SpriteAnimator;
struct SpriteAnimationClip;
}  // namespace engine

namespace qor {

/// Looping ambience that triggers and the level logic can swap.
class EnvironmentAudio : public engine::Component {
 public:
  std::string eventPath;
  float volume = 1.0f;
  float delay = 0.0f;
  bool syncPosition = false;

  /// Restarts `eventPath` at the object's position (the running one fades out first).
  void Play();
  /// Switches to `path` when it differs from the current one; an empty path restarts the current one.
  void Play(const std::string& path);
  void SetParameter(const std::string& name, float value);
  void Stop();
  [[nodiscard]] const engine::EventInstance& eventInstance() const { return _eventInstance; }

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::EventInstance _eventInstance;
  float _lastVolume = 1.0f;
};

/// A plain level background, started once and left to the audio front to stop.
class LevelAudio : public engine::Component {
 public:
  std::string background;
  void Start() override;

 private:
  engine::EventInstance _backgroundEvent;
};

/// Sounds bound to sprite-animation frames, a loop, or one-shots at random intervals.
class ObjectAudio : public engine::Component {
 public:
  std::string LoopAudioFx;
  float volume = 1.0f;
  std::string oneShotAudioFx;
  std::string animationName;
  std::string animationTrigger;
  bool playRandom = false;
  float minRandomTime = 4.0f;
  float maxRandomTime = 10.0f;

  void Start() override;
  void Update() override;
  void OnFrameEvent(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip, int frame);

 private:
  engine::EventInstance _eventInstance;
  float _randomTimeout = 4.0f;
  float _t = 0.0f;
};

/// A delayed one-off event.
class PlayAudioEvent : public engine::Component {
 public:
  std::string eventPath;
  float volume = 1.0f;
  float delay = 0.0f;
  bool syncPosition = false;
  void Play();
  void Start() override;
  void Update() override;

 private:
  engine::EventInstance _eventInstance;
};

/// A background whose "position" parameter follows the camera across the level (0 at the minimum, 2 at
/// the maximum, unclamped).
class CameraAudioBackground : public engine::Component {
 public:
  std::string backgroundFx;
  float minCameraXPos = 0.0f;
  float maxCameraXPos = 100.0f;
  float position = 0.0f;
  void Start() override;
  void Update() override;

 private:
  engine::EventInstance eventInstance;
};

/// A volume that changes the ambience when a human-controlled hero walks in.
class TriggerEnvironmentAudio : public engine::Component {
 public:
  engine::Ref<EnvironmentAudio> environmentSfx;
  bool StopCurrentSoundOnEnter = false;
  std::string eventPath;
  float volume = 1.0f;
  std::vector<std::string> parameters;
  std::vector<float> values;
  bool onEnter = true;
  bool onTriggerStay = false;
  bool played = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  /// A collider of a fighter that a human drives.
  [[nodiscard]] static bool IsPlayer(engine::Collider& c);

 private:
  void Apply();
};

void RegisterSceneAudio(engine::TypeRegistry& reg);

}  // namespace qor
