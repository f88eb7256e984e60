#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/tween/Tween.h"
#include "game/vehicles/chase/Chase_Car.h"

namespace engine {
class InputPlayer;
class ParticleSystem;
class RadialBlur;
class Sprite;
class Transform;
}  // namespace engine

namespace qor {

class ChaseSkillIcon;
class HUDPlayerSkillButton;

/// The heroes' car: player one drives it across the lanes, player two works the horn, the turbo and
/// the super horn; it drives itself through the opening and shows its crashes.
class Chase_Cadillac : public Chase_Car {
 public:
  int playerOne = -1, playerTwo = -1;
  engine::Ref<engine::InputPlayer> rePlayerOne, rePlayerTwo;
  int playerCount = 1;
  engine::Ref<ChaseSkillIcon> hornIcon, nitroIcon, superHornIcon;
  engine::Ref<HUDPlayerSkillButton> gasSkillButton;
  /// The chase scene keeps the four skill hints in view after they are bound.
  bool keepSkillHintsShown = true;
  engine::Ref<engine::Object> lancettaSpeed;
  float lancettaRotationZGoal = 0;
  engine::Vector3 lancettaRotationEuler{0.0f};
  engine::Ref<engine::Object> brokenGlass;
  engine::Ref<engine::ParticleSystem> glassParticle;
  engine::Tween tw;
  std::string car_engine_path = "event:/VEHICLE/Bullcar/BullEngine";
  float RPM = 620, rpm_min = 620, rpm_max = 2000;
  std::array<float, 4> maxSpeedsByPhase{10, 20, 20, 25};
  float tAcceleration = 20;
  float TURBO = 1;
  float accelerator = 0, steering = 0;
  bool fakeController = false;
  bool isDumb = true;
  engine::Ref<engine::Object> gamepadTriggerHint;
  bool backToFagioli = false;
  bool safetyFirst = true;

  // Passenger's skills.
  std::string car_horn_path = "event:/VEHICLE/Dunebuggy/Horn_B";
  std::array<std::string, 4> car_horns_paths{"event:/LEVELS/HIGHWAY/BigHorn_LOOP", "event:/VEHICLE/Dunebuggy/Horn_A",
                                             "event:/VEHICLE/Dunebuggy/Horn_B", "event:/VEHICLE/Dunebuggy/Horn_C"};
  float nitroDuration = 3.5f, cdNitro = 8.9f;
  bool nitroInUse = false, nitroInCooldown = false;
  float nitroInUseTimer = 0, nitroCooldownTimer = 0;
  float cdSuperHorns = 5;
  bool superhornsInCooldown = false;
  float timerSuperHorns = 0;
  engine::Ref<engine::RadialBlur> blur;
  engine::Tween twBlur;
  engine::Ref<engine::ParticleSystem> turboParticleSystem, nitroLensFlareParticle, waveParticleSystem;
  std::vector<engine::Ref<engine::Sprite>> nitroLights, mphSprites;
  std::array<float, 8> mphSpeeds{45, 49, 53, 57, 61, 65, 70, 88};

  /// The drive strength's band in `phase` at `difficulty`.
  [[nodiscard]] float StrengthFloor(int phase, int difficulty) const;
  [[nodiscard]] float StrengthCeiling(int phase) const;
  /// Strength a crash at `relativeSpeed` costs.
  [[nodiscard]] static float CrashCost(float relativeSpeed);

  void UpdateNearestLane() override {}
  void PlayerOneControls();
  void PassengerControls();

  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void InitialStep() override;
  void EnableStep() override {}
  void FrameStep() override;
  void PhysicsStep() override;
  void ContactStep(const engine::Collision& c) override;

 private:
  void SelfDrivingStep();
  void Needle();
  void SuperHornBlast();
  void TurboStart();
  void TurboEnd();
  void Crack(float relativeSpeed);
  [[nodiscard]] int Difficulty() const;
  engine::EventInstance audio_engine_event, audio_horn_event, audio_turbo_event;
  std::array<engine::EventInstance, 4> audio_horns_events;
};

}  // namespace qor
