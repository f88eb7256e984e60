#pragma once
#include "engine/scene/CallbackList.h"
#include "game/items/JumpableElement.h"

namespace qor {

/// A ledge a fighter climbs onto and stands on. So far only the two notifications the fighters
/// fire; the climb settings and edge queries come with the level objects.
class ClimbableElement : public JumpableElement {
 public:
  /// Listeners (scene data) told that a fighter has landed on the element.
  engine::CallbackList onGrounded;
  /// Listeners (scene data) told that a fighter fell away from the element.
  engine::CallbackList onFallAway;

  /// Raises onGrounded.
  void FireOnGrounded() const { onGrounded.Invoke(); }
  /// Raises onFallAway.
  void FireOnFallAway() const { onFallAway.Invoke(); }

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
