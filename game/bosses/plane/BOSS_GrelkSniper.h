#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class HUDHpBar;

/// The sniper of the plane fight's first phase: from a suspended platform it aims and shoots darts
/// that knock the nearest hero in range down for 4.5 s; each tin can thrown at it takes 5 of its
/// health, and the can that empties it ends the phase.
class BOSS_GrelkSniper : public engine::Component {
 public:
  enum class GrelkSniperState { IDLE = 0, AIM = 1, FIRE = 2, HIT = 3, DEAD = 4 };
  static constexpr float kRange = 13.75f;
  static constexpr float kKnockDown = 4.5f;

  GrelkSniperState state = GrelkSniperState::IDLE;
  engine::Ref<Character> grelk;
  engine::Ref<engine::ParticleSystem> fireParticle_1, fireParticle_2;
  engine::Ref<engine::Object> sniper_dart;
  engine::Ref<HUDHpBar> bossHpBar;
  float timer = 0.0f;

  [[nodiscard]] bool IsInRange(const Character* hero) const;
  [[nodiscard]] bool IsGormInRange() const;
  [[nodiscard]] bool IsValixInRange() const;
  [[nodiscard]] bool IsEnemyInRange() const { return IsGormInRange() || IsValixInRange(); }
  [[nodiscard]] Character* NearestTarget() const;

  void UseSkill_AIM();
  void UpdateSkill_AIM();
  void UseSkill_Fire(Character* target);
  void UseSkill_IDLE() { state = GrelkSniperState::IDLE; }
  /// A tin can reached the sniper.
  void HITTED();

  void OnEnable() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SkillFireRoutine(engine::Ref<Character> target);
  engine::Routine HittedRoutine();
  void ShowBar(bool on);
  engine::RoutineHandle _hitted;
};

}  // namespace qor
