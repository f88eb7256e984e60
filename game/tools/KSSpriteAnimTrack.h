#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One clip's run-time behaviour: while the timeline's time lies in the clip, the bound object and
/// every sprite animator below it play `nameAnim` (started once on entry, stopped on exit).
class KSSpriteAnimPlayableBehavior : public engine::PlayableBehaviour {
 public:
  std::string nameAnim;
  bool turnLeft = false;
  bool turnRight = false;
  engine::Ref<engine::Object> TrackTargetObject;
  /// The clip's span on the timeline, copied from its clip ([start, end)).
  const engine::TimelineClip* OwningClip = nullptr;
  double clipStart = 0, clipEnd = 0;

  bool isPlayheadInside = false;
  engine::Ref<engine::SpriteAnimator> animator;
  float _lastTime = 0.0f;

  void PlayEvent();
  void OnEnter();
  void OnExit();
  void UpdateBehaviour(float time);
  void OnGraphStart(engine::Playable& p) override;
  void OnGraphStop(engine::Playable& p) override;
};

/// The clip asset: names the sprite animation and the facing.
class KSSpriteAnimPlayable : public engine::PlayableAsset {
 public:
  KSSpriteAnimPlayableBehavior template_;
  engine::Ref<engine::Object> TrackTargetObject;
  /// The clip's length when it names no animation.
  float eventLength = 0.0f;
  KSSpriteAnimPlayableBehavior* behavior = nullptr;
  std::string nameAnim;
  bool turnLeft = false;
  bool turnRight = false;
  const engine::TimelineClip* OwningClip = nullptr;

  [[nodiscard]] double duration() const override;
  engine::Playable& CreatePlayable(engine::PlayableGraph& graph, engine::Object* owner) override;
};

/// The track's mixer: hands the timeline's time to every clip behaviour each frame.
class CSSubtitleMixerBehaviour : public engine::PlayableBehaviour {
 public:
  void ProcessFrame(engine::Playable& p, const engine::FrameData& f, engine::Object* playerData) override;
};

/// A track bound to a scene object whose clips play sprite animations on it.
class KSSpriteAnimTrack : public engine::TrackAsset {
 public:
  engine::Playable& CreateTrackMixer(engine::PlayableGraph& graph, engine::Object* owner, int inputCount) override;
};

/// Registers the track and clip types with the timeline loader and the clip's fields.
void RegisterKSSpriteAnimTrack(engine::TypeRegistry& reg);

}  // namespace qor
