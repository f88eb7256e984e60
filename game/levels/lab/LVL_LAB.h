#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class PhotoFilter;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class LVL_LAB_Stealth_TriggerArea;

/// The laboratory's level object: the alarm (its cutscene, sound, count and the pulsing red tint)
/// and the security monitors' views the cutscenes switch. One per lab scene; every alarm call goes
/// through `Instance`.
class LVL_LAB : public engine::Component {
 public:
  static inline engine::Ref<LVL_LAB> Instance;

  engine::Ref<engine::Object> securityCamera_Stairs, securityCamera_Elevator, securityCamera_Corridor2,
      securityCamera_Rocket;
  bool isAlarmActive = false;
  engine::Ref<engine::PhotoFilter> alarmFilter;
  int alarmCount = 0;
  engine::EventInstance alarmSoundEvent;

  /// Raises the alarm once (further calls while it is on do nothing): the tint, the alarm cutscene
  /// ("CS_ALARM" the first time, else "CS_ALARM_MID" past x -125 or "CS_ALARM_SHORT"), the sound.
  static void AlarmOn();
  /// Switches it off; "CS_ALARM" may play again. The count is kept.
  static void AlarmOff();
  /// The alarm cutscene the next alarm plays.
  [[nodiscard]] std::string AlarmNode() const;

  void Awake() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Tween _pulse;
  void On();
  void Off();
  void PulseIn();
  void PulseOut();
};

/// A stealth obstacle: may the requesting hero pass it now. The base always lets him.
class LVL_LAB_StealthObstacle : public engine::Component {
 public:
  engine::Ref<LVL_LAB_Stealth_TriggerArea> myStealthArea;
  virtual bool IsSafe(Character* requester);
  static void Register(engine::TypeRegistry& reg);
};

/// A waypoint of a stealth area: which hero stands in its trigger, and whether the obstacles on the
/// way to it are safe.
class LVL_LAB_Stealth_SafeNode : public engine::Component {
 public:
  static inline engine::Ref<LVL_LAB_Stealth_SafeNode> GormOnSafeNode, ValixOnSafeNode;
  std::vector<engine::Ref<LVL_LAB_StealthObstacle>> NextObstables;
  bool _isSafe = true;

  /// Every obstacle is asked (also after an unsafe one); an empty list is safe.
  bool IsSafe(Character* requester);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

/// A stealth area: entering it swaps a computer hero's chart for its stealth chart, frames the area
/// and gives each hero its first waypoint; leaving gives the normal chart back.
class LVL_LAB_Stealth_TriggerArea : public engine::Component {
 public:
  static inline engine::Ref<LVL_LAB_Stealth_TriggerArea> currentStealthTriggerArea;
  std::vector<engine::Ref<engine::Object>> CharactersOnAreaList;
  std::vector<engine::Ref<LVL_LAB_Stealth_SafeNode>> SafeNodes;
  engine::Ref<LVL_LAB_Stealth_SafeNode> GormStartNode, ValixStartNode;

  [[nodiscard]] LVL_LAB_Stealth_SafeNode* GormNextNode() const;
  [[nodiscard]] LVL_LAB_Stealth_SafeNode* ValixNextNode() const;
  /// Some waypoint lists a laser among its obstacles.
  [[nodiscard]] bool IsLaser() const;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] LVL_LAB_Stealth_SafeNode* NextNode(LVL_LAB_Stealth_SafeNode* on,
                                                   LVL_LAB_Stealth_SafeNode* start) const;
  void Enter(Character* hero, bool gorm);
  void Exit(Character* hero);
};

/// The hero whose scene object `o` is: Gorm, Valix or none.
Character* LabHeroOf(const engine::Object* o);
/// The fighter is driven by a human player.
bool LabIsHuman(const Character* c);

}  // namespace qor
