#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/characters/CharacterAttack.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// The specials that seize opponents: the attacker plays its move while each victim plays the
/// matching reaction of its hit state, which reads the attack's phase and clock to stay in step.
/// Their steps leave the base attack clock at 0.

/// Pins one opponent and lands a blow on every frame event of the hit clip, for at most 3 s.
class CharacterAttack_AUTOFIST : public CharacterAttack {
 public:
  void Begin(bool dontAddCharge) override;
  void Exec() override;
  [[nodiscard]] float GetSyncTime() const { return _syncTime; }
  [[nodiscard]] Character* target() const { return _target.Get(); }

 protected:
  engine::Ref<Character> _target;
  CharacterAnimation::Animation _animationGroup = CharacterAnimation::Animation::ATTACK0;
  float _syncTime = 0.0f;
  engine::Vector3 _originalPosition{0.0f};
  bool _eventSeen = false;
};

/// Grips one opponent, then knocks it down (with a blow for the fist, without for the disarm).
class CharacterAttack_BLOCKED_FIST : public CharacterAttack {
 public:
  void Begin(bool dontAddCharge) override;
  void Exec() override;
  [[nodiscard]] float GetSyncTime() const { return _syncTime; }
  [[nodiscard]] Character* target() const { return _target.Get(); }

 protected:
  /// Seconds into the hit phase before the knock-down may come.
  [[nodiscard]] virtual float KnockDownAfter() const { return 0.3f; }
  [[nodiscard]] virtual bool DealsBlow() const { return true; }

  engine::Ref<Character> _target;
  CharacterAnimation::Animation _animationGroup = CharacterAnimation::Animation::ATTACK0;
  float _blockTime = 0.0f;
  float _syncTime = 0.0f;
};

/// Grips one opponent and throws it down without hurting it.
class CharacterAttack_DISARM : public CharacterAttack_BLOCKED_FIST {
 protected:
  [[nodiscard]] float KnockDownAfter() const override { return 0.2f; }
  [[nodiscard]] bool DealsBlow() const override { return false; }
};

/// Lifts one opponent in each hand and smashes them together (the victims are marked to die).
class CharacterAttack_BATMAN : public CharacterAttack {
 public:
  /// Uses of this attack object (the achievement comes at the third use by a human).
  int gormmanQTY = 0;

  void Start() override;
  void Begin(bool dontAddCharge) override;
  void Exec() override;

 protected:
  engine::Ref<Character> _targetA, _targetB;
  engine::Vector3 _handA{0.0f}, _handB{0.0f};
  CharacterAnimation::Animation _animationGroup = CharacterAnimation::Animation::ATTACK0;
};

/// A slapping flurry kept going by mashing the second attack button while the charge lasts.
class CharacterAttack_VEROR : public CharacterAttack {
 public:
  void Begin(bool dontAddCharge) override;
  void Exec() override;
  [[nodiscard]] float GetSyncTime() const { return _syncTime; }
  [[nodiscard]] float animSpeed() const { return _animSpeed; }

 protected:
  engine::Ref<Character> _target;
  CharacterAnimation::Animation _animationGroup = CharacterAnimation::Animation::IDLE;
  float _syncTime = 0.0f;
  engine::Vector3 _originalPosition{0.0f};
  int _areaIndex = 0;
  float _animSpeed = 12.0f;
  float _playedSpeed = 0.0f;  // the rate the hit clip was last played at
};

/// A hold that never ends by itself: it ends when its fighter leaves the attack state.
class CharacterAttack_BLOCK : public CharacterAttack {
 public:
  void Begin(bool dontAddCharge) override;
  void Exec() override {}
  void End() override { _state = STATE::END; }
};

/// The fat enemy's belly charge: a 1 s wind-up facing a hero, a run that strikes all in its way and
/// slows down, and a stop when it runs out or is held.
class CharacterAttack_ENEMYFAT_RUNCHARGE : public CharacterAttack {
 public:
  enum class CHARGE_STATE { PRE_CARGE = 0, CHARGE = 1, STOP = 2 };

  void Begin(bool dontAddCharge) override;
  void Exec() override;
  void End() override;
  void PreCharge();
  /// Faces a hero drawn at random, toward the first corner of the path to it.
  void SetDirection();
  /// One hit step of `radius` around the body.
  void PEHPEH(float radius, bool inflictDamageAlsoIfTargetAlreadyHit);
  /// A small camera shake, repeated every second while the charge runs.
  void Shake();

  [[nodiscard]] CHARGE_STATE chargeState() const { return _chargeState; }
  [[nodiscard]] const engine::Vector3& chargeDirection() const { return _direction; }
  [[nodiscard]] float chargeTime() const { return _chargeTime; }

 protected:
  engine::Vector3 _direction{0.0f};
  float _chargeTime = 0.0f;
  float _preChargeTime = 0.0f;
  engine::Vector3 _lastPosition{0.0f};
  CHARGE_STATE _chargeState = CHARGE_STATE::PRE_CARGE;
  float _shakeClock = -1.0f;  // below 0: no repeated shake
};

/// Makes the specials known to scene data.
void RegisterSpecialAttacks(engine::TypeRegistry& reg);

}  // namespace qor
