#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SlicedSprite;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// A timing gauge that sweeps up and down until the player stops it; a stop above the goal counts.
class MinigamePowerSlider : public engine::Component {
 public:
  engine::Ref<engine::TextMeshBase> textMesh;
  engine::Ref<engine::SlicedSprite> bgBar;
  engine::Ref<engine::SlicedSprite> powerBar;
  /// x is the gauge value, 0..1.
  engine::Vector3 powerBarScale{0.0f};
  float speed = 1.0f;
  float goalPower = 0.8f;
  bool increasing = true;
  bool isUpdating = false;

  void StartPowerBar(Character* character);
  void Show(bool show);
  /// Stops the gauge: true above the goal; otherwise it moves on again a second later.
  bool CheckPower();
  void EnableUpdate() { isUpdating = true; }
  [[nodiscard]] float value() const { return powerBarScale.x; }

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Redraw();
};

/// The tug bar of the slap bursts: each human hero's part grows with the enemies he throws off and
/// drains with time and idleness; the parts together at the top win, at nothing lose.
class MinigameVerorBurstSlider : public engine::Component {
 public:
  static constexpr float kPixelsPerPart = 57.3f;
  static constexpr float kMaxPart = 10.0f;

  engine::Ref<engine::TextMeshBase> textMesh;
  engine::Vector3 textStartPosition{0.0f};
  engine::Ref<engine::SlicedSprite> powerBarGorm;
  engine::Ref<engine::SlicedSprite> powerBarValix;
  int enemyCount = 0;
  float barScaleIncrementForEnemy = 0.0f;
  int enemiesDefeatedByGorm = 0;
  int enemiesDefeatedByValix = 0;
  float GormHpLost = 0.0f;
  float ValixHpLost = 0.0f;
  float startingHp = 2.5f;
  float dangerForGormTimer = 0.0f;
  float dangerForValixTimer = 0.0f;
  bool isUpdating = false;

  void Init(int enemyCount);
  void Show(bool show);
  void GormHit();
  void ValixHit();
  void GormKill();
  void ValixKill();
  void EnemyHitGorm();
  void EnemyHitValix();
  void EnableUpdate() { isUpdating = true; }

  [[nodiscard]] float GormCurrentSlider() const;
  [[nodiscard]] float ValixCurrentSlider() const;
  [[nodiscard]] float Percentage() const;
  [[nodiscard]] static float ScaleToPixels(float part);

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] static float Part(const Character* hero, float increment, int defeated, float start, float lost);
  void RedrawGorm();
  void RedrawValix();
  void PunchLabel(float x, float duration);
};

}  // namespace qor
