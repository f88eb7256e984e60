#pragma once
#include "engine/base/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "game/characters/CharacterAttack.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The heroes' charging specials: the attacker travels along the sideways move input it had at the
/// start and strikes everything in its way in every frame of its active window (each fighter and
/// prop once per use), draining the special charge. They leave the base attack clock at 0.

/// The second hero's running kick: a run-up whose "BEGIN" event opens the window, then a flying
/// kick that slows down until its "END" event closes it.
class CharacterAttack_RUNKICK : public CharacterAttack {
 public:
  void Begin(bool dontAddCharge) override;
  void Exec() override;

  [[nodiscard]] const engine::Vector3& travelDirection() const { return _direction; }
  [[nodiscard]] float speed() const { return _speed; }
  [[nodiscard]] bool attackFrames() const { return _attackFrames; }

 protected:
  CharacterAnimation::Animation _animationGroup = CharacterAnimation::Animation::ATTACK0;
  engine::Vector3 _direction{0.0f};
  float _speed = 10.0f;
  bool _attackFrames = false;
};

/// The first hero's shoulder slide: the longer he ran before, the stronger the slide; it stops when
/// its force is spent, its clip ends or the charge runs out, then a short recovery.
class CharacterAttack_SHOVE : public CharacterAttack {
 public:
  enum class SHOVE_STATE { SLIDE = 0, STOP = 1 };

  void Begin(bool dontAddCharge) override;
  void Exec() override;
  void End() override;

  [[nodiscard]] SHOVE_STATE shoveState() const { return _shoveState; }
  [[nodiscard]] float force() const { return _force; }
  /// Whether the dust trail emits (while sliding).
  [[nodiscard]] bool smokeEmitting() const { return _smoke; }

  /// The dust trail kicked up along the slide (scene data; a child of the attack in the template).
  engine::Ref<engine::ParticleSystem> smoke;

 protected:
  CharacterAnimation::Animation _animationGroup = CharacterAnimation::Animation::ATTACK0;
  engine::Vector3 _direction{0.0f};
  float _force = 20.0f;
  float _stopTime = 0.0f;
  /// Switches the dust trail on or off; its last puffs fade out by themselves.
  void SetSmoke(bool on);

  bool _smoke = false;
  SHOVE_STATE _shoveState = SHOVE_STATE::SLIDE;
};

/// Makes the charging specials known to scene data.
void RegisterChargingAttacks(engine::TypeRegistry& reg);

}  // namespace qor
