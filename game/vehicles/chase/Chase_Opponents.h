#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "game/vehicles/chase/Chase_Car.h"

namespace engine {
class TextMesh;
class ParticleSystem;
}  // namespace engine

namespace qor {

class Chase_Obstacle;

/// The truck the heroes chase: a steady pace while they try to reach it, a rubber band around their
/// car afterwards, an odd lane change toward a freer lane and a swerve around road works.
class Chase_BOSS : public Chase_Car {
 public:
  engine::Ref<engine::TextMesh> distanceTextMesh;
  std::string car_engine_path = "event:/VEHICLE/Truck/TruckEngine";
  std::string workAreaName = "WorkArea", workAreaTop = "Hight", workAreaMid = "Medium", workAreaBot = "Bot";
  engine::Ref<engine::ParticleSystem> glassParticle;

  /// Target speed and push of the truck `ahead` units before the heroes' car in the second phase.
  static void RubberBand(float ahead, float& tMaxSpeedOut, float& accelerationOut);
  void AvoidWorkingArea(const Chase_Obstacle& obstacle);

  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void InitialStep() override;
  void EnableStep() override;
  void FrameStep() override;
  void PhysicsStep() override;
  void ContactStep(const engine::Collision& c) override;

 private:
  engine::EventInstance audio_engine_event;
};

/// An enemy car: waits ahead of the heroes, catches up from behind and rams them within 10 units.
class Chase_Enemy : public Chase_Car {
 public:
  static void Register(engine::TypeRegistry& reg);

 protected:
  void InitialStep() override;
  void EnableStep() override;
  void FrameStep() override;
  void PhysicsStep() override;
  void ContactStep(const engine::Collision& c) override;
};

/// A traffic motorbike whose rider gets random colours each time the pool releases it.
class Chase_Motorbike : public Chase_Car {
 public:
  std::string bikerName;
  engine::Ref<engine::Sprite> bikerJacket, bikerHelmet, bikerShoes, bikerPants, bikerPrecolor;
  std::string bikerJacket_suffix01 = "_jacket", bikerHelmet_suffix01 = "_helmet", bikerShoes_suffix01 = "_shoes",
              bikerPants_suffix01 = "_pants", bikerPrecolor_suffix01 = "_precolor";
  static void Register(engine::TypeRegistry& reg);

 protected:
  void EnableStep() override;
  void FrameStep() override;
};

/// The vehicle's hit sounds of the truck and the enemy cars, at `at`.
void PlayVehicleHit(const engine::Vector3& at, float relativeSpeed);

}  // namespace qor
