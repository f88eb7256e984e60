#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterComponent.h"
#include "game/core/SpriteAnimatorFrameTracker.h"

namespace engine {
class BaseSprite;
struct SpriteAnimationClip;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One row of a fighter's animation table: a logical animation and the clip that plays it.
class CharacterAnimation {
 public:
  /// The logical animations code asks for (names are data vocabulary: spelled exactly).
  enum class Animation : int {
    IDLE = 0,
    WALK = 1,
    ATTACK0 = 2,
    ATTACK0_MISS = 3,
    ATTACK0_HIT = 4,
    ATTACK1 = 5,
    ATTACK1_MISS = 6,
    ATTACK1_HIT = 7,
    ATTACK2 = 8,
    ATTACK2_MISS = 9,
    ATTACK2_HIT = 10,
    BLOCK = 11,
    JUMP = 12,
    HITTED = 13,
    WALKBACK = 14,
    GRAB = 15,
    RUN = 16,
    DEAD = 17,
    PICKED = 18,
    THROW = 19,
    STAND_UP = 20,
    CUSTOM = 21,
    STUNNED = 22,
  };
  /// The logical animation of this row.
  Animation animation = Animation::IDLE;
  /// The clip of the fighter's animation library that plays it.
  std::string clipName;

  /// The value spelled `name` ("WALK", "ATTACK0_HIT"...), or none.
  [[nodiscard]] static std::optional<Animation> Parse(const std::string& name);
};

/// The one part of a fighter that knows how it looks. States, attacks, effects and scripts ask it to
/// play logical animations or named clips, which frame events fired, where the hands and the body
/// centre are in the current frame, and to fade, flash, freeze, hide or show the fighter. This base
/// holds the table from logical animation to clip name and the answers of a drawer without sprites;
/// the fighters' own drawer is CharacterDrawer_DEFAULT.
class CharacterDrawer : public CharacterComponent {
 public:
  /// The fighter's animation table as scene data sets it.
  std::vector<CharacterAnimation> animations;
  /// Colour of this fighter's lines in speech balloons.
  engine::Color dialogueTextColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  /// Binds to the fighter, then copies `animations` into the clip table in order (later rows win).
  void Initialize() override;
  /// The per-frame step (nothing in the base).
  void Exec() override {}
  /// +1 or -1: the sign of the x scale of the first sprite under the drawer (0 counts as +1).
  [[nodiscard]] virtual float Orientation() const;

  /// Plays the clip bound to `animation` from `startTime` seconds in, at `fps` (0 or less: the
  /// clip's rate), forgetting the events collected so far; false when nothing is bound.
  virtual bool PlayAnimation(CharacterAnimation::Animation animation, float fps = 0.0f, float startTime = 0.0f) = 0;
  /// Stops the current clip (and forgets the collected events).
  virtual void StopAnimation() = 0;
  /// Resumes the current clip (and forgets the collected events).
  virtual void ResumeAnimation() = 0;
  /// Pauses the current clip (and forgets the collected events).
  virtual void PauseAnimation() = 0;
  /// Whether the clip bound to `animation` is the one playing (a one-shot clip stops at its end).
  [[nodiscard]] virtual bool IsAnimationPlaying(CharacterAnimation::Animation animation) const = 0;
  /// Whether the frame event fired since the last play, stop, pause, resume or clear; asking consumes it.
  virtual bool HasEvent(const std::string& eventName) = 0;
  /// Forgets the collected frame events.
  virtual void ClearEvents() = 0;
  /// Plays a clip by its own name, bypassing the table.
  virtual void PlayCutsceneAnimation(const std::string& animationClipName) = 0;
  /// Whether the clip of that name is playing.
  [[nodiscard]] virtual bool IsCutsceneAnimationIsPlaying(const std::string& animationClipName) const;
  /// Whether the current clip's name contains the text (case-sensitive).
  [[nodiscard]] virtual bool IsCurrentAnimationNameContains(const std::string& animNameSubStr) const;
  /// Name of the sprite frame shown now (empty when none).
  [[nodiscard]] virtual std::string GetCurrentSpriteName() const;
  /// The clip playing or shown now, or none.
  [[nodiscard]] virtual const engine::SpriteAnimationClip* GetCurrentClip() const;
  /// The clip of that name in the fighter's library, or none.
  [[nodiscard]] virtual const engine::SpriteAnimationClip* GetClipByName(const std::string& animationClipName) const;
  /// The clip bound to the logical animation spelled `animationClipName`, or none.
  [[nodiscard]] virtual const engine::SpriteAnimationClip* GetClipByCharacterAnimationName(
      const std::string& animationClipName) const;
  /// Stops animating and shows the frame of the bound clip at `time` seconds; returns the frame.
  virtual int SetAnimationFrame(CharacterAnimation::Animation animation, float time,
                                bool convertNegativeFramesToPositive) = 0;
  /// The same after binding `animationClipName` to `animation`.
  virtual int SetAnimationFrame(CharacterAnimation::Animation animation, const std::string& animationClipName,
                                float time, bool convertNegativeFramesToPositive) = 0;
  /// Freezes the drawing for `frames` frames (hit-stop).
  virtual void StillFrame(int frames) = 0;
  /// Freezes the drawing for one shared wait.
  virtual void StillFrame(const engine::WaitForSeconds& time) = 0;
  /// The point `libID` of the frame shown now, in frame pixels: the sprite frame's own point when it
  /// carries one (generated sheets do), else the frame tracker's; (0, 0) when neither has it.
  [[nodiscard]] virtual SpriteAnimationFramePoint GetCurrentFramePoint(const std::string& libID) const;
  /// World position of "Hand0" (0), "Foot1" (2) or "Hand1" (anything else) in the current frame.
  virtual std::optional<SpriteAnimationFramePoint> GetHandPosition(int handID, engine::Vector3& worldPosition);
  /// World position of the point `libID` in the current frame.
  virtual std::optional<SpriteAnimationFramePoint> GetPointOfCurrentFrame(const std::string& libID,
                                                                          engine::Vector3& worldPosition);
  /// The body centre in the current frame (the fighter's position without one).
  [[nodiscard]] virtual engine::Vector3 GetMidPoint();
  /// Fades the fighter out.
  virtual void FadeOut() = 0;
  /// Sets the fade: 0 opaque, 1 gone.
  virtual void SetFade(float fadeValue) = 0;
  /// Fades the fighter back in.
  virtual void FadeIn() = 0;
  /// A short white flash (a blow taken).
  virtual void WhiteFlash() = 0;
  /// Cancels a running white flash.
  virtual void StopWhiteFlash() = 0;
  /// Shows or hides every renderer of the fighter.
  virtual void Toggle(bool toggle) = 0;
  /// Allows or forbids the animation to replace the main sprite's material; returns the main sprite.
  virtual engine::BaseSprite* ToggleChangeMaterialByAnimator(bool toggle) = 0;
  /// Shows or hides the ground shadow.
  virtual void ToggleShadow(bool toggle) = 0;

  /// Binds `clipName` to `animation` (an existing binding is overwritten either way).
  void SetAnimationClipName(CharacterAnimation::Animation animation, const std::string& clipName, bool replace);
  /// The clip bound to `animation`, or `defaultName`.
  [[nodiscard]] std::string GetAnimationClipName(CharacterAnimation::Animation animation,
                                                 const std::string& defaultName) const;
  /// True when bound to a fighter that faces left.
  [[nodiscard]] bool flipped() const;
  /// How far the fighter has faded (0 visible, 1 gone); a drawer without sprites never fades.
  [[nodiscard]] virtual float fadeValue() const { return 0.0f; }

  void Start() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Runs Initialize once: states may ask for clips before the drawer's own start.
  void EnsureInitialized();
  /// The bound clip name, or none.
  [[nodiscard]] const std::string* BoundClip(CharacterAnimation::Animation animation) const;

  std::map<CharacterAnimation::Animation, std::string> _animationsClips;
  bool _initialized = false;
};

}  // namespace qor
