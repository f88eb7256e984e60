#pragma once

namespace qor {

/// The kind of a non-melee blow (items, projectiles, thrown bodies, level objects).
enum class DamagerHitType { STANDARD = 0, HEAVY = 1, SLIDE = 2 };

}  // namespace qor
