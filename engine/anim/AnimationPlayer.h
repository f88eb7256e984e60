#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// Plays keyframe clips on its object and the objects below it: a default clip and named clips.
/// Clips advance on scaled time in Engine::Phase::Animation.
class AnimationPlayer : public Component {
 public:
  /// Resource path of the default clip ("animations/Bridge_collapse").
  std::string clip;
  /// Resource paths of the other clips, played by their names.
  std::vector<std::string> clips;
  /// Plays the default clip when the object first becomes active.
  bool playAutomatically = true;
  /// Rate factor of playback.
  float speed = 1.0f;

  AnimationPlayer();
  ~AnimationPlayer() override;

  void Awake() override;
  void Start() override;

  /// Plays the default clip (false, logged, when there is none). A clip already playing goes on.
  bool Play();
  /// Plays the clip named `name` (the default one or one of `clips`); false (logged) when unknown.
  /// The clip already playing goes on; a finished or other one starts from its beginning.
  bool Play(const std::string& name);
  /// Starts `name` from its beginning even when it is playing.
  bool PlayFromStart(const std::string& name);
  /// Stops playback; the pose stays as it is.
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  [[nodiscard]] bool IsPlaying(const std::string& name) const;

  /// The default clip (nullptr when none or missing).
  [[nodiscard]] std::shared_ptr<AnimationClip> defaultClip() const;
  /// A clip by name among the default and the named ones.
  [[nodiscard]] std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
  /// The clip playing or last played.
  [[nodiscard]] const std::shared_ptr<AnimationClip>& currentClip() const { return current_; }
  /// Playback seconds into the current clip (not wrapped).
  [[nodiscard]] float time() const { return time_; }
  /// Jumps to `seconds` into the current clip and shows that pose now.
  void SetTime(float seconds);
  /// Adds a clip made in code, under its name.
  void AddClip(std::shared_ptr<AnimationClip> c);

  /// Advances by `delta` seconds and writes the pose (the animation phase calls it).
  void Advance(float delta);

  static void Register(TypeRegistry& reg);
  /// Every live player (the animation phase walks this).
  static const std::vector<AnimationPlayer*>& All();

 private:
  void LoadClips() const;
  bool Start(std::shared_ptr<AnimationClip> c, bool restart);
  mutable std::shared_ptr<AnimationClip> default_;
  mutable std::vector<std::shared_ptr<AnimationClip>> named_;
  std::vector<std::shared_ptr<AnimationClip>> added_;  // made in code
  mutable std::string loadedClip_;
  mutable std::vector<std::string> loadedClips_;
  std::shared_ptr<AnimationClip> current_;
  float time_ = 0;
  bool playing_ = false;
  mutable bool loaded_ = false;
};

}  // namespace engine
