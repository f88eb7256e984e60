#pragma once
#include "engine/base/Handle.h"

namespace engine {
class BoxCollider;
class Object;
class Rigidbody;
}  // namespace engine

namespace qor {

class Character;

/// Gives a trap its trigger box and its light, free body (mass 0.1, drag 1, no gravity), using the
/// ones the object already has, and keeps both in `collider` and `rigidbody`.
void MakeTrapBody(engine::Object& o, engine::Ref<engine::BoxCollider>& collider,
                  engine::Ref<engine::Rigidbody>& rigidbody);

/// `c` is one of the level's two heroes, whom the traps spare (false without a level).
[[nodiscard]] bool IsHero(const Character* c);

}  // namespace qor
