#pragma once
#include "engine/scene/CallbackList.h"
#include "game/items/JumpableElement.h"

namespace qor {

/// A ledge that can also be hung from and climbed; the flags say what the climber may do there
/// (read by the climb state) and two notifications tell level scripts how the climb ended.
class ClimbableElement : public JumpableElement, public IClimbableElement {
 public:
  /// The hanging climber may pull up onto the roof.
  bool canClimbup = true;
  /// Swings up; when false it climbs as a wall.
  bool canSwing = true;
  /// A grab press flips the climber over the edge.
  bool canFlip = false;
  /// Pulling back lets the climber fall off.
  bool canFall = true;
  /// The climber hangs facing left.
  bool isLeft = false;
  /// Added to the roof point before the navigation-mesh check of where the climber lands.
  engine::Vector3 roofNavMeshRayCastOffset{0.0f};
  /// Listeners (scene data) told that a fighter has landed on the element.
  engine::CallbackList onGrounded;
  /// Listeners (scene data) told that a fighter fell away from the element.
  engine::CallbackList onFallAway;

  [[nodiscard]] ClimbSettings GetClimbSettings() const override {
    return {isLeft, canClimbup, canSwing, canFlip, canFall, roofNavMeshRayCastOffset};
  }

  /// Raises onGrounded.
  void FireOnGrounded() const { onGrounded.Invoke(); }
  /// Raises onFallAway.
  void FireOnFallAway() const { onFallAway.Invoke(); }

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
