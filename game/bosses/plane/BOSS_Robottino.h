#pragma once
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class Object;
class ParticleSystem;
class Sprite;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharacterCommander;
class HUDHpBar;

/// The robot of the plane boss fight: it drives along a diagonal rail on the right of the cargo hold
/// with its pilot, fires pairs of bullets to the left, hurts whoever it touches while it drives, and
/// goes back to the reload station at the top of the rail when its load is spent. In the first
/// phase it cannot be destroyed; from the second it is faster, may charge, shows its bar, and its
/// destruction ends the fight.
class BOSS_Robottino : public engine::Component, public IDamageableItem, public IDamagerItem {
 public:
  enum class RobottinoState { WAIT = 0, IDLE = 1, FIRE = 2, MOVE = 3, RELOADING = 4, DAMAGED = 5 };
  enum class RobottinoMoveType { TO_RELOAD = 0, TO_AIM = 1, TO_HIT = 2, BACK = 3 };
  static constexpr const char* kBulletTemplate = "RobottinoBullet";

  RobottinoState state = RobottinoState::IDLE;
  RobottinoMoveType movementType = RobottinoMoveType::TO_AIM;
  engine::Ref<Character> rangedTarget;
  engine::Vector3 meleeTargetPos{0.0f};
  engine::Vector3 backPos{0.0f};
  int _ammo = 20, _max_ammo = 20;
  engine::Vector3 moveUpVector{-0.70710677f, 0.0f, 0.70710677f};
  engine::Vector3 _reloadPos{36.9f, 1.0f, 6.2f};
  float speed = 2.0f;
  bool isFreeToMove = false;
  float hp = 999.0f, hp_max = 999.0f;
  float damageMelee = 10.0f;
  engine::Ref<HUDHpBar> bossHpBar;
  engine::Ref<engine::SpriteAnimator> cannon_left_animator, cannon_right_animator;
  engine::Vector3 _cannon_sx_offset{-1.5f, 0.5f, -0.1f}, _cannon_dx_offset{-1.5f, 0.5f, -0.1f};
  engine::Ref<engine::ParticleSystem> fireParticleSx_1, fireParticleDx_1;
  engine::Ref<engine::SpriteAnimator> cud_animator, crl_animator, light_animator;
  engine::Ref<Character> character_K2_fake;
  float waitStartTime = 0.0f, waitTimeOut = 0.0f;
  float fireStartTime = 0.0f, fireTimeOut = 0.0f;
  engine::EventInstance movement_sound_event;
  std::vector<engine::Ref<CharacterCommander>> _currentAttackTargets;

  // The reload station.
  engine::Ref<engine::SpriteAnimator> reload_locker_animator;
  engine::Ref<engine::Sprite> reload_fagioli_sprite;
  engine::Vector3 reloadFagioliStartLocalPos{36.91f, 7.27f, 7.05f};
  engine::Vector3 reloadFagioliEndLocalPos{36.91f, 5.49f, 7.05f};
  bool isCartReady = true;
  engine::Ref<engine::SpriteAnimator> cart_front_animator, cart_back_animator;
  engine::Ref<engine::Sprite> cart_fagioli_sprite;
  engine::Vector3 cartFagioliStartLocalPos{36.74f, 8.83f, 7.02f};
  engine::Vector3 cartFagioliEndLocalPos{-13.8f, 7.27f, 7.05f};

  [[nodiscard]] const engine::Vector3& ReloadePos() const { return _reloadPos; }

  // Queries.
  [[nodiscard]] Character* NearestTarget() const;
  [[nodiscard]] bool IsInLineOfFire(const Character* hero) const;
  [[nodiscard]] bool IsGormInLineOfFire() const;
  [[nodiscard]] bool IsValixInLineOfFire() const;
  [[nodiscard]] bool IsEnemyInLineOfFire() const { return IsGormInLineOfFire() || IsValixInLineOfFire(); }
  [[nodiscard]] bool IsRangedTargetInLineOfFire() const;
  [[nodiscard]] bool IsNearestTargetInLineOfFire() const;
  [[nodiscard]] bool IsOutOfAmmo() const { return _ammo <= 0; }
  [[nodiscard]] engine::Vector3 ShootPosSx() const;
  [[nodiscard]] engine::Vector3 ShootPosDx() const;
  [[nodiscard]] engine::Vector3 GetPosOnReloadAxis() const;
  [[nodiscard]] bool ImOnReloadAxis() const;
  /// The closest-point meeting of two 3D lines; zero when they do not meet or are parallel.
  [[nodiscard]] static engine::Vector3 LineLineIntersection(const engine::Vector3& p1, const engine::Vector3& d1,
                                                           const engine::Vector3& p2, const engine::Vector3& d2);

  // IDamageableItem, IDamagerItem
  void ApplyDamage(float damage, const engine::Vector3& push) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  [[nodiscard]] float GetDamageValue() const override { return damageMelee; }

  // The state machine's steps.
  void RobottinoFire();
  void RobottinoSecondaryFire();
  void RobottinoMoveToFire();
  void RobottinoMoveToHit();
  void RobottinoMoveBack();
  void RobottinoMoveToReload();
  void StopMovement();
  void Robottino_Wait();
  void SelectRandomAttack();
  void PlayMoveSound();
  void ChangeState(RobottinoState s) { state = s; }
  void RobottinoIdle() { state = RobottinoState::IDLE; }
  /// Asks for a reload: at the station it starts at once, elsewhere the robot drives there first.
  void RobottinoReload();
  void ReloadCompleted();
  void StartRobottinoPhaseII();
  void DestroyRobottino();

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void MoveStep(float dt);
  /// A straight step toward `goal` by at most `maxStep`; true once within 0.05 of it.
  bool StepToward(const engine::Vector3& goal, float maxStep);
  void FireOne(const engine::Vector3& at);
  void ShowBar(bool on);
  engine::Routine ReloadRoutine();
  engine::Routine ReloadCartRoutine();
  engine::EventInstance _cartSound;
};

}  // namespace qor
