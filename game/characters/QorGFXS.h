#pragma once

namespace engine {
class SpriteAnimator;
}  // namespace engine

namespace qor {

/// Small drawing helpers shared by fighters, items and effects. So far only the ground shadow;
/// the hit sparks and the screen-camera helpers come with the effects.
class QorGFXS {
 public:
  /// Makes a ground shadow of the animator's sprite: a copy of its object named "<name>_Shadow"
  /// under a new "<name>_ShadowParent" that hangs under the object itself, flattened onto the
  /// ground, mirrored upside down, tinted dark and drawn behind the sprite with the shadow shader.
  /// Returns the copy's animator (none without a source).
  static engine::SpriteAnimator* CreateShadowFromSprite(engine::SpriteAnimator* animator);
};

}  // namespace qor
