#pragma once
#include <string>

#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

/// The island boss's knock-down: he falls, lies a second and always stands up again, 1.4 units
/// further left, with full health while the bridge still holds. Lying with no health left, he dies
/// and the island fight ends.
class CharacterState_STUNNED_ZOLTAN : public CharacterState_STUNNED {
 public:
  enum class STATE { FLYING = 0, ON_FLOOR = 1, TURNING = 2, STANDUP = 3 };

  void Begin() override;
  void Update() override;
  void AddPushForce(const engine::Vector3& pushVector, float speed) override;
  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] float stunnedTime() const { return _stunnedTime; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_ZOLTAN"; }

 private:
  void StandUp();
  STATE _state = STATE::FLYING;
  float _time = 0.0f;
  float _stunnedTime = 4.0f;
};

/// The boss's standing: now and then proud, and now and then looking round while the bridge holds.
class CharacterState_IDLE_ZOLTAN : public CharacterState_IDLE {
 public:
  void InitAnimations() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_IDLE_ZOLTAN"; }
};

/// The boss's hit: a light blow does not move him, only a strong one (a fat enemy's charge, or an
/// area of damage 10 and more) knocks him down; the reaction lasts as long as its clip.
class CharacterState_HITTED_ZOLTAN : public CharacterState_HITTED {
 public:
  using CharacterState_HITTED::Initialize;

  void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) override;
  void Update() override;
  /// Whether the blow knocks the boss down.
  [[nodiscard]] static bool IsStrong(const CharacterAttack* attack, const CharacterAttack::AttackArea* area);
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_ZOLTAN"; }
};

/// The boss's walk: on the bridge's deck (above the play field, off the navigation mesh) he walks
/// along it at his walking speed and keeps its height; on the ground he walks as an enemy does.
class CharacterState_WALK_ZOLTAN : public CharacterState_WALK_ENEMY {
 public:
  bool UpdateWalk() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_WALK_ZOLTAN"; }
};

/// Makes the four states known to the state table by name.
void RegisterZoltanStates();

}  // namespace qor
