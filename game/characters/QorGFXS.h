#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {
class BaseSprite;
class Component;
class Object;
class SpriteAnimator;
}  // namespace engine

namespace qor {

class CharacterDrawer;

/// Small drawing helpers shared by fighters, items, effects and the HUD: a point in front of the
/// play field, the game world seen on the screen camera (where the HUD lives), button-icon clip
/// names, ground shadows and the hit spark of a blow.
class QorGFXS {
 public:
  /// Up and towards the viewer, 10 units: an effect drawn there is in front of the fighters around it.
  static inline const engine::Vector3 SAFE_FRONT_OFFSET =
      glm::normalize(engine::Vector3(0.0f, 1.0f, 0.0f) + engine::Vector3(0.0f, 0.0f, -1.0f)) * 10.0f;

  /// `position` + SAFE_FRONT_OFFSET.
  [[nodiscard]] static engine::Vector3 PutOnFront(const engine::Vector3& position);
  /// Where a HUD element must stand in the screen camera's world to appear over a point of the game
  /// world (z -5). With a border, both viewport axes are clamped to border..1-border, so elements of
  /// objects out of view stick to the screen edge. Without the cameras: the point itself at z -5.
  [[nodiscard]] static engine::Vector3 GameWorldToScreenCamera(const engine::Vector3& gameWorldPosition,
                                                               float normalizedBorderX = 0.0f,
                                                               float normalizedBorderY = 0.0f);
  /// The last result of GameWorldToScreenCamera.
  [[nodiscard]] static const engine::Vector3& lastScreenPoint() { return _tempVector; }
  /// Hangs the object under the screen camera, keeping its world placement (logged without one).
  static void PutUnderScreenCamera(engine::Object* gameObject);
  /// The button-icon clip of an input element: "xbONE_" + FilterButtonName(name).
  [[nodiscard]] static std::string GetButtonAnimationName(const std::string& elementIdentifierName);
  /// The name without every " button", then without every " Button" (case-sensitive).
  [[nodiscard]] static std::string FilterButtonName(const std::string& elementIdentifierName);

  /// Makes a ground shadow of the animator's sprite: a copy of its object named "<name>_Shadow"
  /// under a new "<name>_ShadowParent" that hangs under the object itself, flattened onto the
  /// ground, mirrored upside down, tinted dark and drawn behind the sprite with the shadow shader.
  /// Returns the copy's animator (none without a source).
  static engine::SpriteAnimator* CreateShadowFromSprite(engine::SpriteAnimator* animator);
  /// The same for a still sprite (items); the sorting order is left as it is. Returns the copy's sprite.
  static engine::BaseSprite* CreateShadowFromSprite(engine::BaseSprite* sprite);

  /// A pooled hit spark ("HitFX") in front of a world point for 0.1 s; nothing when the pool has none.
  static void CreateHitFX(const engine::Vector3& position);
  /// The hand id whose point an attack's limb strikes with: FOOT_L (3) the foot (2), HAND_L (1) the
  /// left hand (1), anything else the right hand (0).
  [[nodiscard]] static int HandIdOfLimb(int limb);
  /// The spark of a landed attack at the attacking limb, shown at the end of this frame (when every
  /// sprite shows this frame's picture): nothing when the attack or the drawer is gone by then.
  static void CreateAttackHitFX(engine::Component* attack, CharacterDrawer* attackerDrawer, int limb);

 private:
  static inline engine::Vector3 _tempVector{0.0f};
};

}  // namespace qor
