#pragma once
#include "game/characters/CharacterComponent.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A fighter's numbers: health, strength, speeds and the counters others read. Damage taken goes
/// through ApplyDamage, scaled by difficulty. Timed modifiers, adrenaline, special charge and the
/// score come later.
class CharacterStats : public CharacterComponent {
 public:
  /// How AIs treat the fighter.
  enum class TARGET_TYPE { TO_ATTACK = 0, TO_AVOID = 1 };
  /// Combinable flags.
  enum TAGS : int {
    DEFAULT = 1, BOSS = 2, CAN_CLIMB = 4, CAN_RECEIVE_AUTOFIST = 8, CAN_RECEIVE_DISARM = 16,
    CAN_BLOCK = 32, ISMUSCLED = 64, ISFAT = 128,
  };

  /// Body radius on the ground plane.
  float radius = 0.75f;
  /// Units per second walking and running.
  float walkSpeed = 6.0f;
  float runSpeed = 10.0f;
  /// Current health, never below 0 after ApplyDamage.
  float health = 100.0f;
  /// Set to health at start.
  float maxHealth = 100.0f;
  /// Factor on damage taken.
  float damageMultiplier = 1.0f;
  /// Times the fighter was knocked down in its life.
  int stunnedCount = 0;
  int tags = DEFAULT;
  float strength = 5.0f;
  /// Power-ups consumed and revivals in this level (end-of-level achievements read them).
  int consumedPowerupQTY = 0;
  int resQTY = 0;
  float strengthNeededToBePicked = 4.0f;
  TARGET_TYPE targetTypeForOtherAIs = TARGET_TYPE::TO_ATTACK;
  /// Set by the fighter's first idle.
  bool firstIdle = false;

  /// The damage factor of the fighter's blows: its strength (held damaging items add to it later).
  [[nodiscard]] float currentDamageValue() const { return strength; }
  /// Takes `damage`, scaled by the chosen difficulty and the fighter's faction, off health.
  void ApplyDamage(float damage);
  /// The difficulty factor on damage taken by a fighter of `faction` (GOOD or not).
  [[nodiscard]] static float DifficultyFactor(int difficultyLevel, bool good);

  void Start() override { maxHealth = health; }

  /// True when every flag of `tag` is set (a combination asks for all of them).
  [[nodiscard]] bool HasTag(int tag) const { return (tags & tag) == tag; }

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
