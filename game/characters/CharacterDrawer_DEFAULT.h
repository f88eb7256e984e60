#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterDrawer.h"

namespace engine {
class Material;
class MeshRenderer;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The drawer of every fighter: one or more sprite animators (body and further layers) playing the
/// same clips in step, plus a ground shadow made at start from the first. It mirrors the sprites to
/// the facing, keeps the shadow on the ground, collects the main sprite's frame events until they
/// are asked for, scrubs and freezes the clips, maps the frame's attach points to the world, and
/// fades, flashes and lights the fighter through its own material instances.
class CharacterDrawer_DEFAULT : public CharacterDrawer {
 public:
  /// Collects the animators and renderers, makes the shadow and hooks the frame events.
  void Initialize() override;
  /// Mirrors the sprites to the facing and pins the shadow to the ground.
  void Exec() override;

  bool PlayAnimation(CharacterAnimation::Animation animation, float fps = 0.0f, float startTime = 0.0f) override;
  void StopAnimation() override;
  void ResumeAnimation() override;
  void PauseAnimation() override;
  [[nodiscard]] bool IsAnimationPlaying(CharacterAnimation::Animation animation) const override;
  bool HasEvent(const std::string& eventName) override;
  void ClearEvents() override;
  void PlayCutsceneAnimation(const std::string& animationClipName) override;
  [[nodiscard]] bool IsCutsceneAnimationIsPlaying(const std::string& animationClipName) const override;
  [[nodiscard]] bool IsCurrentAnimationNameContains(const std::string& animNameSubStr) const override;
  [[nodiscard]] std::string GetCurrentSpriteName() const override;
  [[nodiscard]] SpriteAnimationFramePoint GetCurrentFramePoint(const std::string& libID) const override;
  [[nodiscard]] const engine::SpriteAnimationClip* GetCurrentClip() const override;
  [[nodiscard]] const engine::SpriteAnimationClip* GetClipByName(const std::string& animationClipName) const override;
  [[nodiscard]] const engine::SpriteAnimationClip* GetClipByCharacterAnimationName(
      const std::string& animationClipName) const override;
  int SetAnimationFrame(CharacterAnimation::Animation animation, float time,
                        bool convertNegativeFramesToPositive) override;
  int SetAnimationFrame(CharacterAnimation::Animation animation, const std::string& animationClipName, float time,
                        bool convertNegativeFramesToPositive) override;
  void StillFrame(int frames) override;
  void StillFrame(const engine::WaitForSeconds& time) override;
  /// The world position of a hand or foot point of the current frame (see GetPointOfCurrentFrame).
  std::optional<SpriteAnimationFramePoint> GetHandPosition(int handID, engine::Vector3& worldPosition) override;
  /// The world position of the point `libID` of the current frame; a frame without that point, or
  /// no frame at all, gives the mid point. Returns the recorded point ((0, 0) when there is none),
  /// or none without a frame.
  std::optional<SpriteAnimationFramePoint> GetPointOfCurrentFrame(const std::string& libID,
                                                                  engine::Vector3& worldPosition) override;
  [[nodiscard]] engine::Vector3 GetMidPoint() override;

  void FadeOut() override;
  void SetFade(float fadeValue) override;
  void FadeIn() override;
  void WhiteFlash() override;
  void StopWhiteFlash() override;
  void Toggle(bool toggle) override;
  engine::BaseSprite* ToggleChangeMaterialByAnimator(bool toggle) override;
  void ToggleShadow(bool toggle) override;

  /// The one-shot power-up glow of kind `type` ("_FXType"), "_HpFlash" rising over 1 s of play.
  void PowerupFX(float type);
  /// The timed power-up glow: "_TimedFX" rises over `duration` s of play, then the effect ends.
  void TimedPowerupFX(float type, float duration);
  /// A routine that tells the sprites whether they are on screen (for the sprite toolkit to skip
  /// work); nothing starts it by itself.
  engine::Routine EnableSpriteOptimizations();

  /// Every mesh renderer of the fighter (shadow included), collected at initialisation.
  [[nodiscard]] std::vector<engine::MeshRenderer*> renderers() const;
  /// The animators playing the fighter's clips: the main sprite first, the shadow's last.
  [[nodiscard]] std::vector<engine::SpriteAnimator*> animators() const;
  /// The shadow animators this drawer made.
  [[nodiscard]] std::vector<engine::SpriteAnimator*> shadows() const;
  /// Rebuilds the animators and renderers from what is under the drawer now (after sprite objects
  /// were swapped) and hooks the frame events on the new main sprite.
  void RefreshAnimators();
  /// Makes every animator's sprite rebuild its mesh now.
  void UpdateGeoms();
  /// Mirrors every active sprite to the facing.
  void SyncFlip();
  /// The current fade amount (0 visible, 1 gone; slightly below 0 after a fade-in).
  [[nodiscard]] float fadeValue() const override { return _fadeValue; }
  /// The ground height last measured under the drawer.
  [[nodiscard]] float groundY() const { return _groundY; }

  void OnEnable() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Starts a timed effect on the game object (on the drawer itself without a game).
  engine::RoutineHandle StartOnGame(engine::Routine r);
  /// Whether `renderers` holds this renderer.
  [[nodiscard]] bool HoldsRenderer(const engine::MeshRenderer* r) const;
  /// Draws a further sprite layer with the fighter: its renderer joins `renderers` and its animator
  /// (when any) plays every clip in step.
  void AddPart(engine::MeshRenderer* r, engine::SpriteAnimator* a);
  /// Leaves a sprite layer out of `renderers` and the animators.
  void RemovePart(const engine::MeshRenderer* r, const engine::SpriteAnimator* a);

 private:
  struct RendererEntry {
    engine::Ref<engine::MeshRenderer> renderer;
    float baseAlpha = 1.0f;  // the tint's own alpha, for materials that cannot fade themselves
  };

  void CollectParts();
  void OnFrameEvent(const engine::SpriteAnimationClip& clip, int frame);
  int ScrubTo(CharacterAnimation::Animation animation, float time, bool convertNegativeFramesToPositive);
  [[nodiscard]] engine::Vector3 MapPoint(const engine::Vector2& px) const;
  [[nodiscard]] engine::Vector3 FighterPosition() const;
  void SetMaterialFloat(const std::string& property, float value);
  [[nodiscard]] engine::Material* MainMaterial();
  [[nodiscard]] engine::Vector4 ViewportPosition() const;
  void SetAllPaused(bool paused);

  static engine::Routine FadeRoutine(engine::Ref<CharacterDrawer_DEFAULT> self, float rate);
  static engine::Routine WhiteFlashRoutine(engine::Ref<CharacterDrawer_DEFAULT> self);
  static engine::Routine PowerupRoutine(engine::Ref<CharacterDrawer_DEFAULT> self);
  static engine::Routine TimedPowerupRoutine(engine::Ref<CharacterDrawer_DEFAULT> self, float duration);
  static engine::Routine SpriteOptimizationsRoutine(engine::Ref<CharacterDrawer_DEFAULT> self);
  static engine::Routine FreezeFrames(engine::Ref<CharacterDrawer_DEFAULT> self, int frames);
  static engine::Routine FreezeFor(engine::Ref<CharacterDrawer_DEFAULT> self, engine::WaitForSeconds wait);

  std::vector<engine::Ref<engine::SpriteAnimator>> _animators;
  std::vector<RendererEntry> _renderers;
  std::vector<engine::Ref<engine::SpriteAnimator>> _shadows;
  std::vector<std::string> _events;
  mutable std::string _currentSpriteName;
  float _lastY = 0.0f;
  float _groundY = 0.0f;
  std::vector<std::string> _reportedMissing;  // scrub errors logged once per clip name
  // The clip and frame scrubbed to last: a scrub that reaches a new frame reports its event, as
  // playing would (the specials run their hit clips by their own clock).
  const engine::SpriteAnimationClip* _scrubClip = nullptr;
  int _scrubFrame = -1;

  float _fadeValue = 0.0f;
  engine::RoutineHandle fadeOut;
  engine::RoutineHandle fadeIn;
  engine::RoutineHandle _whiteFlash;
  engine::Ref<engine::SpriteAnimator> _hooked;  // the animator whose frame events we hear
};

}  // namespace qor
