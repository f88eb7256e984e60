#pragma once
#include <string>

#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_WALK.h"

namespace qor {

/// Gorm's walk with a heavy run: he speeds up into the run through "walk2run", slows down through
/// "run2walk" and turns on the spot with "runFlip". His walk never resets the attacks' speed-up.
class CharacterState_WALK_GORM : public CharacterState_WALK {
 public:
  enum class STATE { WALK = 0, WALK_TO_RUN = 1, RUN = 2, RUN_TO_WALK = 3, RUN_FLIP = 4 };
  /// How long the current run has lasted (0 at every walk's Begin); the shove's force reads it.
  static inline float lastRunTime = 0.0f;

  void Begin() override;
  void Update() override;
  /// "walkback" when walking left in look-always-right mode, "walk" otherwise.
  [[nodiscard]] std::string GetDefaultWalkAnimName(const engine::Vector3& dir) const;
  /// One frame of walking and running; `idle` is set when there is no move input.
  void UpdateStandardMode(bool& idle);

  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] float speed() const { return _speed; }
  [[nodiscard]] const engine::Vector3& walkDirection() const { return _walkDirection; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_WALK_GORM"; }

 private:
  [[nodiscard]] bool lookAlwaysRight() const;
  void PlayCustom(const char* clip);
  [[nodiscard]] bool CustomEnded() const;

  STATE _state = STATE::WALK;
  engine::Vector3 _walkDirection{1.0f, 0.0f, 0.0f};
  engine::Vector3 _runFlipVector{0.0f};
  float _speed = 1.0f;
  bool _isAI = false;
};

/// Gorm's grab: the item is taken on the grab clip's "PICK" event, and melee blows do nothing
/// while he grabs.
class CharacterState_GRAB_GORM : public CharacterState_GRAB {
 public:
  void Update() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_GRAB_GORM"; }

 private:
  bool _picked = false;
};

/// Gorm's hit reaction: the clip tells where the blow came from, light blows do not move him,
/// heavy ones knock him down; he can hit back out of it.
class CharacterState_HITTED_GORM : public CharacterState_HITTED {
 public:
  /// Pushes shorter than this do not move him.
  static constexpr float LIGHT_PUSH = 2.0f;
  /// An area of this damage or more knocks him down.
  static constexpr float HEAVY_DAMAGE = 3.0f;

  using CharacterState_HITTED::Initialize;
  void Update() override;
  void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) override;
  [[nodiscard]] const std::string& clip() const { return _clip; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_GORM"; }

 private:
  DamagerHitType _hitType = DamagerHitType::STANDARD;
  std::string _clip;
};

/// Gorm's throw: right-hand, left-hand or held-enemy clips; the charge clip shows one frame, then
/// the throw lets go at force 3 on the "HIT" event.
class CharacterState_THROW_GORM : public CharacterState_THROW {
 public:
  enum class STATE { CHARGE = 0, THROW = 1 };
  static constexpr const char* animRcharge = "throw_R_charge";
  static constexpr const char* animR = "throw_R";
  static constexpr const char* animLcharge = "throw_L_charge";
  static constexpr const char* animL = "throw_L";
  static constexpr const char* animEnemyCharge = "throw_R_enemy_charge";
  static constexpr const char* animEnemy = "throw_R_enemy";

  void Begin() override;
  void Update() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] float force() const { return _force; }
  [[nodiscard]] const std::string& chargeClip() const { return animCharge; }
  [[nodiscard]] const std::string& throwClip() const { return anim; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROW_GORM"; }

 private:
  STATE _state = STATE::CHARGE;
  float _force = 0.5f;
  std::string animCharge = animRcharge;
  std::string anim = animR;
};

/// Gorm's states by name, for the state table.
template <typename Add>
void RegisterGormStates(Add& add) {
  add.template operator()<CharacterState_BLOCKED_GORM>("CharacterState_BLOCKED_GORM");
  add.template operator()<CharacterState_WALK_GORM>("CharacterState_WALK_GORM");
  add.template operator()<CharacterState_GRAB_GORM>("CharacterState_GRAB_GORM");
  add.template operator()<CharacterState_HITTED_GORM>("CharacterState_HITTED_GORM");
  add.template operator()<CharacterState_THROW_GORM>("CharacterState_THROW_GORM");
}

}  // namespace qor
