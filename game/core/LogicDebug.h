#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class LEnemyGroup;
class LEnemyGroupHorde;
class LogicItem;

/// Prints, on the developers' log chord, the route the level script has taken and its nodes' state.
class DebugLogic : public engine::Component {
 public:
  std::string logicItemSequence;
  std::vector<std::string> executedLogicItems;
  int nOrde = 0;

  void Start() override;
  /// Prints the dump in the frame the developers' log chord fires.
  void Update() override;
  void go(const std::string& logicitem);
  void PrintLogicDebug();
  [[nodiscard]] static LogicItem* getItem(const std::string& nameItem);
  static void PrintEnemyGroupInfo(LEnemyGroup& enemyGroup);
  /// Adds 1 to nOrde per horde of the chain from `enemyGroupHorde`.
  void getnumOrde(const LEnemyGroupHorde* enemyGroupHorde);
};

/// Awards an achievement once a logic node has been live long enough in total.
class UnlockAchievementByTrigger : public engine::Component {
 public:
  enum class MODE { TIMER_WHEN_ENABLED = 0 };
  engine::Ref<LogicItem> logicItem;
  std::string achievementToUnlock;
  MODE mode = MODE::TIMER_WHEN_ENABLED;
  float maxTime = 60.0f;
  void Update() override;

 private:
  float _time = 0.0f;
};

void RegisterLogicDebug(engine::TypeRegistry& reg);

}  // namespace qor
