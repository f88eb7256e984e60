#pragma once

#include "engine/base/Math.h"

namespace engine {
class SpriteAnimator;
}  // namespace engine

namespace qor {

class CharacterAttack;

/// Small drawing helpers shared by fighters, items and effects: the ground shadow and the hit
/// sparks. The screen-camera helpers come with the effects.
class QorGFXS {
 public:
  /// Makes a ground shadow of the animator's sprite: a copy of its object named "<name>_Shadow"
  /// under a new "<name>_ShadowParent" that hangs under the object itself, flattened onto the
  /// ground, mirrored upside down, tinted dark and drawn behind the sprite with the shadow shader.
  /// Returns the copy's animator (none without a source).
  static engine::SpriteAnimator* CreateShadowFromSprite(engine::SpriteAnimator* animator);
  /// Lifts a point up and towards the viewer, so that an effect drawn there is in front of the
  /// fighters around it.
  [[nodiscard]] static engine::Vector3 PutOnFront(const engine::Vector3& position);
  /// A hit spark at a world position: the pooled "HitFX" effect, back in its pool 0.1 s later.
  static void CreateHitFX(const engine::Vector3& position);
  /// The hit spark of a landed attack at the attacking limb, placed once this frame's sprites show.
  static void CreateAttackHitFX(CharacterAttack* attack);
};

}  // namespace qor
