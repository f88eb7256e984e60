#pragma once
#include "game/characters/CharacterComponent.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A fighter's numbers. So far only what the level hub and its registries read; damage,
/// modifiers and charge come with the fighters.
class CharacterStats : public CharacterComponent {
 public:
  /// How AIs treat the fighter.
  enum class TARGET_TYPE { TO_ATTACK = 0, TO_AVOID = 1 };
  /// Combinable flags.
  enum TAGS : int {
    DEFAULT = 1, BOSS = 2, CAN_CLIMB = 4, CAN_RECEIVE_AUTOFIST = 8, CAN_RECEIVE_DISARM = 16,
    CAN_BLOCK = 32, ISMUSCLED = 64, ISFAT = 128,
  };

  float health = 100.0f;
  /// Body radius on the ground plane.
  float radius = 1.0f;
  int tags = DEFAULT;
  float strength = 5.0f;
  /// Power-ups consumed and revivals in this level (end-of-level achievements read them).
  int consumedPowerupQTY = 0;
  int resQTY = 0;
  float strengthNeededToBePicked = 4.0f;
  TARGET_TYPE targetTypeForOtherAIs = TARGET_TYPE::TO_ATTACK;

  /// True when every flag of `tag` is set (a combination asks for all of them).
  [[nodiscard]] bool HasTag(int tag) const { return (tags & tag) == tag; }

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
