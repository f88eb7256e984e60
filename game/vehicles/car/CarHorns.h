#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/CarUserControl.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace qor {

/// Wheel physics for a car among the chase's lane cars: the heading is the steering angle, steering
/// pushes the car sideways, lane cars it meets crash and throw glass.
class CarHornsController : public CarController {
 public:
  engine::Quaternion velRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::ParticleSystem> glassParticle;
  std::string wood_smash_path = "event:/OBJECT/WoodBoxSmash";

  void Move(float steering, float accel, float footbrake, float handbrake, bool nitro) override;
  void OnCollisionEnter(const engine::Collision& c) override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void SteerHelper() override;
  void CheckForWheelSpin() override;

 private:
  [[nodiscard]] bool IsExactlyPlayerBuggy() const;
};

/// The horn car's driver: steering and throttle every physics step, the horn that makes the lane car
/// ahead give way, and the passenger's repair-arrow game.
class CarHornsUserControl : public CarUserControl {
 public:
  engine::Ref<engine::Object> gamepadTriggerHint;
  /// The five arrow objects of the repair sequence, in order; their parent shakes on a wrong arrow.
  std::vector<engine::Ref<engine::Object>> RepairArrowSpriteRenderers;
  std::string arrows_path = "event:/VEHICLE/Dunebuggy/Arrows";
  std::string fail_path = "event:/VEHICLE/Dunebuggy/BuggyFail";
  std::string fix_path = "event:/VEHICLE/Dunebuggy/BuggyFix";

  static constexpr int kSequenceLength = 5;

  void InitCommandList() override;
  /// One frame of the repair-arrow game with the directions released this frame (Up, Down, Right,
  /// Left, checked in that order); exposed for tests.
  void UpdateRepair(bool up, bool down, bool right, bool left);
  /// The steering and throttle the next physics step hands the car; exposed for tests.
  void ReadHornControls(float& steering, float& throttle);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void FadeOut() override;
  void FadeIn() override;

 private:
  void Honk();
  void RepairArrow(RepairCommandListType direction);
  engine::Tween shake_;
};

}  // namespace qor
