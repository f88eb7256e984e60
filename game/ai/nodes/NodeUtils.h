#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Vector.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterSlot.h"

namespace qor::nodes {

/// The fighter's transform position.
[[nodiscard]] engine::Vector3 Me(const Character& c);
/// A unit vector, or zero for a vector of length 1e-5 or less.
[[nodiscard]] inline engine::Vector3 Normalise(const engine::Vector3& v) { return engine::Vec::Normalized(v); }
/// The fighter's booked slot (none without one).
[[nodiscard]] CharacterSlot* Booked(const Character* c);
/// The booked slot's owner (none without a slot or owner).
[[nodiscard]] Character* BookedOwner(const Character* c);
/// The fighter's current state is a DEAD or STUNNED one.
[[nodiscard]] bool IsDead(const Character& c);
[[nodiscard]] bool IsStunned(const Character& c);
/// The fighter's current state is an attack state (or one derived from it).
[[nodiscard]] bool IsAttacking0(const Character& c);
/// Logs `text` once per key for the whole run (a node waiting for a part the game lacks yet).
void LogOnce(const std::string& key, const std::string& text);

}  // namespace qor::nodes
