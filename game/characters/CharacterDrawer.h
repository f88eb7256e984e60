#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterComponent.h"

namespace engine {
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One row of a fighter's animation table: a logical animation and the clip that plays it.
class CharacterAnimation {
 public:
  /// The logical animations code asks for (names are data vocabulary: spelled exactly).
  enum class Animation : int {
    IDLE = 0, WALK = 1, ATTACK0 = 2, ATTACK0_MISS = 3, ATTACK0_HIT = 4, ATTACK1 = 5, ATTACK1_MISS = 6,
    ATTACK1_HIT = 7, ATTACK2 = 8, ATTACK2_MISS = 9, ATTACK2_HIT = 10, BLOCK = 11, JUMP = 12, HITTED = 13,
    WALKBACK = 14, GRAB = 15, RUN = 16, DEAD = 17, PICKED = 18, THROW = 19, STAND_UP = 20, CUSTOM = 21,
    STUNNED = 22,
  };
  Animation animation = Animation::IDLE;
  std::string clipName;
};

/// How a fighter looks: plays logical animations through its clip table on the fighter's sprite
/// animators, mirrors them to the facing, and fades or hides the sprites. So far only that much;
/// frame events, attach points, freezes, flashes and shadows come with the full sprite drawer.
class CharacterDrawer : public CharacterComponent {
 public:
  /// The fighter's animation table as scene data sets it.
  std::vector<CharacterAnimation> animations;

  /// Binds `clipName` to `animation` (an existing binding is overwritten either way).
  void SetAnimationClipName(CharacterAnimation::Animation animation, const std::string& clipName, bool replace);
  /// The clip bound to `animation`, or `defaultName`.
  [[nodiscard]] std::string GetAnimationClipName(CharacterAnimation::Animation animation,
                                                 const std::string& defaultName) const;
  /// True when bound to a fighter that faces left.
  [[nodiscard]] bool flipped() const;

  /// Plays the clip bound to `animation` on every animator (fps 0 or less: the clip's rate); false
  /// when nothing is bound. A clip missing from an animator's library is skipped quietly.
  virtual bool PlayAnimation(CharacterAnimation::Animation animation, float fps = 0.0f, float startTime = 0.0f);
  /// Plays a clip by its own name, bypassing the table.
  virtual void PlayCutsceneAnimation(const std::string& animationClipName);
  virtual void StopAnimation();
  virtual void PauseAnimation();
  virtual void ResumeAnimation();
  /// Whether the first animator plays the clip bound to `animation`.
  [[nodiscard]] virtual bool IsAnimationPlaying(CharacterAnimation::Animation animation) const;
  /// Whether the first animator's current clip name contains the text (case-sensitive).
  [[nodiscard]] virtual bool IsCurrentAnimationNameContains(const std::string& animNameSubStr) const;

  /// Fades the fighter out (about half a second of play, freezing with pause).
  virtual void FadeOut();
  /// Fades the fighter back in (about a quarter of a second), from wherever the fade stands.
  virtual void FadeIn();
  /// Sets the fade: 0 opaque, 1 gone (clamped).
  virtual void SetFade(float fadeValue);
  /// Shows or hides every renderer under the drawer.
  virtual void Toggle(bool toggle);
  /// The current fade amount (0 visible, 1 gone).
  [[nodiscard]] float fadeValue() const { return _fadeValue; }

  /// Fills the clip table and collects the animators (also run on first use before Start).
  virtual void Initialize();
  /// Mirrors every sprite to the facing.
  void SyncFlip();

  void Start() override;
  void Update() override;
  void OnEnable() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] std::vector<engine::SpriteAnimator*> Animators() const;
  void EnsureInitialized();
  void StartFade(float rate);
  static engine::Routine FadeRoutine(engine::Ref<CharacterDrawer> self, int generation, float rate);

  std::map<CharacterAnimation::Animation, std::string> _animationsClips;
  std::vector<engine::Ref<engine::SpriteAnimator>> _animators;
  float _fadeValue = 0.0f;
  int _fadeGeneration = 0;  // a new fade cancels the running one
  bool _initialized = false;
};

}  // namespace qor
