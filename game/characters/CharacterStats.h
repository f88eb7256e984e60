#pragma once
#include "game/characters/CharacterComponent.h"
#include "game/characters/CharacterPoint.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A fighter's numbers: health, strength, speeds, special charge, adrenaline, scoring factors, the
/// flags rules and AIs test and the counters achievements and the HUD read. It owns the fighter's
/// score and advances it every frame. Damage taken goes through ApplyDamage, scaled by difficulty.
class CharacterStats : public CharacterComponent {
 public:
  /// How AIs treat the fighter.
  enum class TARGET_TYPE { TO_ATTACK = 0, TO_AVOID = 1 };
  /// Combinable flags.
  enum TAGS : int {
    DEFAULT = 1, BOSS = 2, CAN_CLIMB = 4, CAN_RECEIVE_AUTOFIST = 8, CAN_RECEIVE_DISARM = 16,
    CAN_BLOCK = 32, ISMUSCLED = 64, ISFAT = 128,
  };
  /// The full special charge; the charge refills toward it at SPECIAL_CHARGE_PER_SECOND.
  static constexpr float MAX_SPECIAL_CHARGE = 100.0f;
  static constexpr float SPECIAL_CHARGE_PER_SECOND = 2.0f;

  int tags = DEFAULT;
  /// Whether blows may stun the fighter.
  bool isStunnable = true;
  TARGET_TYPE targetTypeForOtherAIs = TARGET_TYPE::TO_ATTACK;
  /// Body radius on the ground plane.
  float radius = 0.75f;
  /// Units per second walking and running.
  float walkSpeed = 6.0f;
  float runSpeed = 10.0f;
  /// Base damage factor of the fighter's blows; a picker's must exceed strengthNeededToBePicked.
  float strength = 5.0f;
  /// Current health, never below 0 after ApplyDamage.
  float health = 100.0f;
  /// Set to health at start.
  float maxHealth = 100.0f;
  /// Factor on damage taken; power-ups lower it for a while.
  float damageMultiplier = 1.0f;
  /// A picker's strength must be strictly greater.
  float strengthNeededToBePicked = 4.0f;
  /// How fast adrenaline decays toward 0.
  float adrenalineToZeroSpeed = 1.0f;
  /// Grows with blows given and taken, decays toward 0; above 0.5 the heroes take their fight pose.
  float adrenaline = 0.0f;
  /// Special charge, 0 to 100, full at start.
  float specialAttackCharge = MAX_SPECIAL_CHARGE;
  /// The fighter's score.
  CharacterPoint points;
  /// Factor on and addition to the points of the blows this fighter lands.
  float attackerPointsMul = 1.0f;
  float attackerPointsAdd = 0.0f;
  /// Factor on and addition to the points others earn by hitting this fighter.
  float attackTargetPointsMul = 1.0f;
  float attackTargetPointsAdd = 0.0f;
  /// Times the fighter was knocked down in its life.
  int stunnedCount = 0;
  /// Melee blows landed and taken.
  int attacksQTY = 0;
  int hitsQTY = 0;
  /// Power-ups consumed in this level.
  int consumedPowerupQTY = 0;
  /// Times this fighter, flying as a thrown body, hurt someone.
  int throwhits = 0;
  /// Revivals of this hero by the friend.
  int resQTY = 0;
  /// Slips on banana power-ups.
  int BananawhooshQTY = 0;
  /// Set by the fighter's first idle.
  bool firstIdle = false;

  /// True when every flag of `tag` is set (a combination asks for all of them).
  [[nodiscard]] bool HasTag(int tag) const { return (tags & tag) == tag; }
  /// Below half of the maximum health (the heroes' aching poses).
  [[nodiscard]] bool isAching() const { return health < maxHealth * 0.5f; }
  /// The damage factor of the fighter's blows: strength plus the damage of damaging items in hand.
  [[nodiscard]] float currentDamageValue() const;
  /// Takes `damage`, scaled by the chosen difficulty and the fighter's faction, off health.
  void ApplyDamage(float damage);
  /// The difficulty factor on damage taken by a fighter of `faction` (GOOD or not).
  [[nodiscard]] static float DifficultyFactor(int difficultyLevel, bool good);
  /// Adds `amount` to the special charge, kept within 0..100 (drains pass a negative amount).
  void AddSpecialCharge(float amount);
  /// Takes `amount` straight off health (no difficulty scaling), never below 0.
  void TakeHealth(float amount);

  /// Start: binds to the fighter; the maximum health is the template's health.
  void Initialize() override;
  /// The per-frame step: the score, adrenaline decay and special-charge refill.
  void Exec() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
