/*
 * Holds the chase state that other code reaches through Instance() and the public members. The
 * scene supplies the roots, icons and texts; the opening and truck routines move chase_phase
 * forward, and the Update methods read it to decide which rules apply. The private helpers cover Z
 * positions, remarks and HUD movement.
 */
#pragma once
#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
class TextMesh;
class Transform;
}  // namespace engine

namespace qor {

class Chase_NPC_Spawner;
class Horns_StreetDecorations;

/// The highway chase's flow: the opening, the phase every car reads, reaching the truck, losing the
/// chase, the distance bar, the traffic spacing, the decoration requests and the heroes' remarks.
class MG_Chase_Manager : public engine::Component {
 public:
  [[nodiscard]] static MG_Chase_Manager* Instance() { return instance_.Get(); }

  // -1 opening, 0 pursuit towards the truck, 1 hand-over, 2 second stretch; TruckReachedSteps
  // leaves a value of 5 untouched.
  int chase_phase = -1;
  bool isGormDriving = true;
  engine::Ref<engine::TextMesh> gormText, valixText;
  // Optional replacements: Awake copies the matching pair over gormText and valixText.
  engine::Ref<engine::TextMesh> gormText_Russian, valixText_Russian, gormText_Chinese, valixText_Chinese;
  // Null until InitDriverAndPassenger assigns them from the two character texts.
  engine::Ref<engine::TextMesh> driverText, passengerText;
  engine::Ref<Chase_NPC_Spawner> carNpcSpawner;
  engine::Ref<Horns_StreetDecorations> decorationsSpawner;
  engine::Ref<engine::Object> CarRoot, BossRoot;
  engine::Ref<engine::Object> workingArea;
  // The car's Z when Start ran; the zero point of the phase 0 bar.
  float StartZ = 0;
  std::array<float, 4> StreetLanesX{7, 11, 15, 19};
  float _timerUpdateObstaclesSpawn = 0;
  // Car Z at the last traffic request and the last decoration request.
  float lastCarZ = 0, lastCarZDecorations = 0;
  engine::Ref<engine::Object> cadillacIcon, bossIcon;
  engine::Ref<engine::Object> HUD_CHASE;
  float distance = 0;
  float barLenght = 720;
  // Gap at which the second phase's icons reach the ends of the bar; must not be zero, as it is a
  // divisor.
  float MaxDistanceSecondPhase = 100;
  // Set while a scripted line or crash remark is running; CrashDialogue gives up when it is true.
  bool areTalking = false;
  std::array<std::string, 4> ID_Dialogue_GenericCrash_Driver{"CS_CHASE04_06", "CS_CHASE03_V_05", "CS_CHASE04_01",
                                                             "CS_CHASE03_V_06"};
  int iDialogue_GenericCrash_Driver = 0;
  std::array<std::string, 8> ID_Dialogue_GenericCrash_Passenger{"CS_CHASE03_G_03", "CS_CHASE03_G_01", "CS_CHASE04_02",
                                                                "CS_CHASE04_04",   "CS_CHASE03_04",   "CS_CHASE04_03",
                                                                "CS_CHASE03_02",   "CS_CHASE04_05"};
  int iDialogue_GenericCrash_Passenger = 0;

  [[nodiscard]] float GoalZ() const;
  [[nodiscard]] float MaxDistance() const;
  [[nodiscard]] float CadillacDistance() const;
  [[nodiscard]] float BossDistance() const;

  void InitDriverAndPassenger();
  void TruckReached();
  void CrashDialogue();
  void CloseCrashDialogue();
  void CheckPointReached() {}

  void UpdateGui();
  void UpdateNPCSpawn();
  void UpdateDecorationsSpawn();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine OpeningCutscene();
  engine::Routine TruckReachedSteps();
  engine::Routine Dialogue_GenericCrash();
  void SetText(engine::TextMesh* t, const std::string& id);
  void SlideHud(float height, float seconds);
  [[nodiscard]] float CarZ() const;
  [[nodiscard]] float BossZ() const;

  static inline engine::Ref<MG_Chase_Manager> instance_;
  // The latest crash remark, kept so that it can be stopped when the truck is reached.
  engine::RoutineHandle crashRemark_;
  bool lostLogged_ = false;
};

}  // namespace qor
