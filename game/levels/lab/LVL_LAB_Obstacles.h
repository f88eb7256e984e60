#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/Tween.h"
#include "game/core/IGameElement.h"
#include "game/levels/lab/LVL_LAB.h"

namespace engine {
class Collider;
class Sprite;
}  // namespace engine

namespace qor {

class CharacterDrawer;

/// A security camera: its floor spot patrols `positions`, the picture turns to follow it, four
/// particle lines draw its cone, and its sight raises the alarm on a human's hero.
class LVL_LAB_SecurityCam : public LVL_LAB_StealthObstacle, public IGameElement {
 public:
  std::vector<engine::Vector3> positions;
  int iPosition = 0;
  float speed = 1.0f;
  engine::Ref<engine::Object> groundParticle;
  engine::Ref<engine::Sprite> cameraSprite;
  int cameraRotation = 1;
  std::vector<engine::Vector3> rotationOffsets;
  engine::Ref<engine::ParticleSystem> m_System, m_System2, m_System3, m_System4;
  bool visible = true;
  engine::Vector3 vecCam{0.0f};
  engine::RaycastHit hit;

  /// Safe while the spot is more than 2 units nearer or farther in depth than the hero.
  bool IsSafe(Character* requester) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  /// The picture number for a spot at local depth `z`: 1 at -3.5 .. 6 at 3.5, clamped.
  [[nodiscard]] static int PictureFor(float z);

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  std::vector<engine::Particle> m_Particles, m_Particles2, m_Particles3, m_Particles4;
  void Layout();
};

/// A laser beam that moves between heights; safe to walk under when it is above 4.5.
class LVL_LAB_Laser : public LVL_LAB_StealthObstacle {
 public:
  std::vector<float> positions;
  int iPosition = 0;
  float speed = 1.0f;
  engine::Ref<engine::ParticleSystem> laserShadow, laserShadow2, laserShadow3;
  engine::Vector3 vecLaser{0.0f};
  engine::RaycastHit hit;

  bool IsSafe(Character* requester) override;
  void Update() override;
  void FixedUpdate() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The guard behind the window: he patrols, pauses and looks into the room; a hero standing still
/// behind a hideout is hidden; a human's hero seen near him after his reaction time raises the alarm.
class LVL_LAB_WindowGuard : public LVL_LAB_StealthObstacle {
 public:
  enum class LVL_LAB_WindowGuardEnemyStatus { SX = 0, DX = 1, STAND = 2, GUARD = 3 };
  engine::Ref<CharacterDrawer> enemy;
  LVL_LAB_WindowGuardEnemyStatus enemy_guard_status = LVL_LAB_WindowGuardEnemyStatus::STAND;
  std::string sx_anim = "walk", stand_anim = "idle", dx_anim = "walk";
  std::vector<engine::Ref<engine::Collider>> hideoutsList;
  std::vector<float> positions;
  int iPosition = 0;
  engine::Vector3 _goaltPos{0.0f};
  float speed = 1.0f;
  float pauseTime = 2.0f;
  float guardReactionTime = 1.0f;
  float guardTotalTime = 5.0f;
  float pauseTimer = 0.0f;
  float SAFE_DISTANCE = 5.0f;
  bool _isGormHidden = false, _isValixHidden = false;
  engine::Tween GormFadeTweener, ValixFadeTweener;

  bool IsSafe(Character* requester) override;
  engine::Vector3 GoalPosition();
  void AdvanceGoal();
  [[nodiscard]] bool IsGormOnTrigger() const;
  [[nodiscard]] bool IsValixOnTrigger() const;
  [[nodiscard]] bool IsGormHidden() const;
  [[nodiscard]] bool IsValixHidden() const;
  [[nodiscard]] bool IsGormVisible() const { return IsGormOnTrigger() && !IsGormHidden(); }
  [[nodiscard]] bool IsValixVisible() const { return IsValixOnTrigger() && !IsValixHidden(); }
  void HideGorm(bool hide);
  void HideValix(bool hide);
  void GuardCheckFront();
  void GuardCheckSx();
  void GuardCheckDx();
  void GuardCheckInGuard();
  void GuardInGuard();
  void UpdateHiddenCharacters();

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] float GuardX() const;
  [[nodiscard]] bool HiddenBehind(const Character* hero) const;
  void Hide(Character* hero, bool hide, bool& flag, engine::Tween& tweener, const char* clip);
  void NextGoal();
  void Sees(bool (*side)(float heroX, float guardX));
};

}  // namespace qor
