#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_CATCH.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_WALK.h"

namespace qor {

/// The second hero held by two enemies: every press of attack or block kicks ("Blocked_Kick") and
/// returns to the hold, and the presses fill an escape meter that eases back; when it is full he
/// breaks free with a flip (the holders are thrown down) or a stamp on their feet. A computer-played
/// hero presses by himself.
class CharacterState_BLOCKED_VALIX : public CharacterState_BLOCKED {
 public:
  enum class STATE { BLOCKED = 0, HITTED = 1, EXIT = 2 };
  static inline const std::array<std::string, 2> EXIT_NAMES{"Blocked_Flip", "Blocked_Stepon"};
  /// A press adds this much; the meter breaks free once above the threshold.
  static constexpr float PRESS_VALUE = 2.0f;
  static constexpr float ESCAPE_THRESHOLD = 5.0f;

  void Begin() override;
  void Update() override;
  void End() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  /// The computer's presses, at random intervals of 0.2 to 0.5 s (the first at once).
  void UpdateAI();
  /// Releases the holders: thrown down backwards, or into the stamped-feet reaction after a stamp.
  void FreeBlockers();
  /// Lets holders still in their hold attack stand again (a kick cut short never returns to the hold).
  static void ReleaseHolders(const std::vector<engine::Ref<Character>>& holders);
  /// The escape attack struck.
  void hOnLastAttack();
  /// Sets the meter (a new hold carries over the last one's).
  void set_unblock(float v) { _unblock = v; }
  [[nodiscard]] float unblock() const { return _unblock; }
  [[nodiscard]] STATE blockedState() const { return _state; }
  [[nodiscard]] const std::string& currentExitAnimName() const { return _currentExitAnimName; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCKED_VALIX"; }

 private:
  std::string _currentExitAnimName;
  STATE _state = STATE::BLOCKED;
  bool _dontKillBlockersOnEnd = false;
  std::array<engine::Vector3, 2> _hardCodedEnemyPositions{engine::Vector3(1.237455f, 0.0f, 0.7100291f),
                                                          engine::Vector3(-1.162545f, 0.0f, -0.189971f)};
  float _unblock = 0.0f;
  bool _isAI = false;
  /// Shared so that the delayed release still sees a release made by the strike.
  std::shared_ptr<bool> _blockersFreed = std::make_shared<bool>(false);
  float _aiPressMax = 0.0f;
  float _aiPressCounter = 0.0f;
};

/// The second hero's hit reaction: the clip follows where the blow came from; light pushes do not
/// move him, heavy blows knock him down.
class CharacterState_HITTED_VALIX : public CharacterState_HITTED {
 public:
  using CharacterState_HITTED::Initialize;
  void Update() override;
  void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_VALIX"; }

 private:
  DamagerHitType _hitType = DamagerHitType::STANDARD;
};

/// The second hero's throw: the held item forward, or, with someone in front of him, both held
/// items up in the air to catch them again. Melee blows do nothing meanwhile.
class CharacterState_THROW_VALIX : public CharacterState_THROW {
 public:
  class ThrowType {
   public:
    virtual ~ThrowType() = default;
    virtual void Begin(CharacterState_THROW_VALIX* parentState) { _parentState = parentState; }
    virtual void Update() {}

   protected:
    CharacterState_THROW_VALIX* _parentState = nullptr;
  };
  class HorizontalType : public ThrowType {
   public:
    void Begin(CharacterState_THROW_VALIX* parentState) override;
    void Update() override;
  };
  class VerticalType : public ThrowType {
   public:
    explicit VerticalType(Character* other) : _otherCharacter(other) {}
    void Begin(CharacterState_THROW_VALIX* parentState) override;
    void Update() override;

   private:
    engine::Ref<Character> _otherCharacter;
  };

  void Begin() override;
  void Update() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  [[nodiscard]] bool tossesUp() const { return dynamic_cast<VerticalType*>(_currentThrow.get()) != nullptr; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROW_VALIX"; }

 private:
  std::unique_ptr<ThrowType> _currentThrow;
};

/// The second hero catching the items he tossed up: they go into his free hands on the "CATCH" event.
class CharacterState_CATCH_VALIX : public CharacterState_CATCH {
 public:
  void Begin() override;
  void Update() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CATCH_VALIX"; }
};

/// The second hero's walk and run, with transition clips, a turn on the spot while running, half
/// speed in depth, and a fall when he walks off a ledge.
class CharacterState_WALK_VALIX : public CharacterState_WALK {
 public:
  enum class STATE { WALK = 0, WALK_TO_RUN = 1, RUN = 2, RUN_TO_WALK = 3, RUN_FLIP = 4 };
  void Begin() override;
  void Update() override;
  /// "walkback" when he always looks right and walks left, "walk" otherwise.
  [[nodiscard]] std::string GetDefaultWalkAnimName(const engine::Vector3& dir) const;
  [[nodiscard]] STATE valixState() const { return _state; }
  [[nodiscard]] float speed() const { return _speed; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_WALK_VALIX"; }

 private:
  [[nodiscard]] bool lookAlwaysRight() const;
  [[nodiscard]] bool runHeld() const { return _inputState.run == InputState::ButtonState::PRESSING; }
  STATE _state = STATE::WALK;
  engine::Vector3 _walkDirection{1.0f, 0.0f, 0.0f};
  engine::Vector3 _runFlipVector{0.0f};
  float _speed = 1.0f;
  bool _isAI = false;
};

}  // namespace qor
