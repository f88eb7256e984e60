#pragma once
#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Rigidbody;
class WheelCollider;
class Transform;
struct Collision;
}  // namespace engine

namespace qor {

class WheelEffects;
class DuneBugged_RotationClamper;
class CarUserControl;

enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType { MPH = 0, KPH = 1 };

/// One dune buggy on four wheel colliders (0, 1 front; 2, 3 rear). A driver calls Move every physics
/// step; the controller steers, drives, caps the speed, changes gears and watches flight and skids.
class CarController : public engine::Component {
 public:
  static constexpr float kMphPerUnit = 2.23693629f;
  static constexpr int NoOfGears = 5;

  std::vector<engine::Ref<engine::Object>> ruotineMie;
  CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
  std::vector<engine::Ref<engine::WheelCollider>> m_WheelColliders;
  std::vector<engine::Ref<engine::Object>> m_WheelMeshes;
  std::vector<engine::Ref<WheelEffects>> m_WheelEffects;
  engine::Vector3 m_CentreOfMassOffset{0.0f};
  float m_MaximumSteerAngle = 25.0f;
  float m_SteerHelper = 0.6f;
  float m_TractionControl = 0.5f;
  float m_FullTorqueOverAllWheels = 2500.0f;
  float m_ReverseTorque = 500.0f;
  float m_MaxHandbrakeTorque = 0.0f;
  float m_Downforce = 100.0f;
  SpeedType m_SpeedType = SpeedType::MPH;
  float m_Topspeed = 88.0f;
  float m_RevRangeBoundary = 1.0f;
  float m_SlipLimit = 0.8f;
  float m_BrakeTorque = 20000.0f;
  std::string car_hit_path = "event:/VEHICLE/Dunebuggy/HitBuggy";
  std::string car_fall_path = "event:/VEHICLE/Dunebuggy/Fall";
  std::string car_object_path = "event:/VEHICLE/Dunebuggy/RaceObject";

  // Run-time state.
  float m_SteerAngle = 0.0f;
  int m_GearNum = 0;
  float m_GearFactor = 0.0f;
  float m_OldRotation = 0.0f;
  float m_CurrentTorque = 0.0f;
  bool m_nitro = false;
  engine::Vector3 forwardWithoutY{0.0f, 0.0f, 1.0f};
  bool isFlyng = false, wasFlyng = false;
  float skidIntensity = 0.0f;
  float isFlyngTimer = 0.0f;

  [[nodiscard]] float CurrentSpeed() const;
  [[nodiscard]] float MaxSpeed() const { return m_Topspeed; }
  [[nodiscard]] float Revs() const { return revs_; }
  [[nodiscard]] float AccelInput() const { return accelInput_; }
  [[nodiscard]] float BrakeInput() const { return brakeInput_; }
  [[nodiscard]] float CurrentSteerAngle() const { return m_SteerAngle; }
  [[nodiscard]] bool Skidding() const { return skidding_; }
  [[nodiscard]] engine::Rigidbody* body() const { return m_Rigidbody.Get(); }

  virtual void Move(float steering, float accel, float footbrake, float handbrake, bool nitro);
  void PlayVehicleFallEvent(float intensity);
  void PlayVehicleHitEvent(float intensity);
  void PlayVehicleHitObjectEvent(float intensity);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// The wheel meshes put where their colliders are.
  void PoseWheelMeshes();
  /// The driver's input clamped (steering -1..1, accel -0.5..1, footbrake 0..1 from its negative
  /// half, handbrake 0..1) and kept, and the front wheels steered by it.
  void TakeInput(float& steering, float& accel, float& footbrake, float& handbrake);
  /// The end of a move: the handbrake on the rear wheels, revs and gear, down force, wheel spin and
  /// traction control.
  void FinishMove(float handbrake);
  virtual void SteerHelper();
  virtual void CheckForWheelSpin();
  void ApplyDrive(float accel, float footbrake);
  void CapSpeed();
  void AddDownForce();
  void TractionControl();
  void GearChanging();
  void CalculateRevs();
  void RefreshForwardWithoutY();
  [[nodiscard]] bool AllWheelsGrounded() const;
  [[nodiscard]] bool IsPlayerBuggy() const;
  void PlayEvent(const std::string& path, float intensity);

  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<DuneBugged_RotationClamper> renderingRotationClamper;
  std::vector<engine::Quaternion> m_WheelMeshLocalRotations;
  float revs_ = 0.0f, accelInput_ = 0.0f, brakeInput_ = 0.0f;
  bool skidding_ = false;
};

}  // namespace qor
