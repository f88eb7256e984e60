/*
 * Holds two independent helpers for level scripts. One collects the node names handed to go() and,
 * on request, looks each up in the scene again and logs its present state. The other adds up the
 * time a node is live, asks for an achievement and then switches itself off.
 */
#include "game/core/LogicDebug.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/LogicNodes.h"
#include "game/services/Achievements.h"
#include "game/tools/Cheats.h"

namespace qor {

namespace {
void FirstLine(const LogicItem& item) {
  engine::Log::Info("--->" + item.name() + ":  IsEnabled: " + (item.IsEnabled() ? "true" : "false"));
}
}  // namespace

void DebugLogic::Start() {
  logicItemSequence.clear();
  executedLogicItems.clear();
}

void DebugLogic::Update() {
  if (Cheats::OnLog()) PrintLogicDebug();
}

void DebugLogic::PrintEnemyGroupInfo(LEnemyGroup& enemyGroup) { enemyGroup.DebugInfo(); }

// The chain is scene data and may loop back on itself, so visited hordes are remembered and the
// walk ends at the first repeat: A, B, A adds 2.
void DebugLogic::getnumOrde(const LEnemyGroupHorde* enemyGroupHorde) {
  std::vector<const LEnemyGroupHorde*> seen;
  for (const LEnemyGroupHorde* h = enemyGroupHorde; h; h = h->nextHorde.Get()) {
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) break;
    seen.push_back(h);
    ++nOrde;
  }
}

// Keeps the route twice, as text for the log and as names for the lookup. After go("A") and
// go("B") the text is " -> A -> B".
void DebugLogic::go(const std::string& logicitem) {
  logicItemSequence += " -> " + logicitem;
  executedLogicItems.push_back(logicitem);
}

LogicItem* DebugLogic::getItem(const std::string& nameItem) {
  // Nodes are told apart by name alone, so the first match is returned when two share one.
  for (LogicItem* item : engine::Object::FindObjectsOfType<LogicItem>(true))
    if (item->name() == nameItem) return item;
  return nullptr;
}

void DebugLogic::PrintLogicDebug() {
  engine::Log::Info("**********LOGIC DEBUG**********");
  engine::Log::Info(logicItemSequence);
  for (const std::string& n : executedLogicItems) {
    LogicItem* item = getItem(n);
    // A name without a node is skipped here but still shows in the sequence line above.
    if (!item) continue;
    // The three casts are separate tests, and a node of none of these kinds logs nothing. A node
    // visited twice is logged twice, both times with its state of now, not that of the visit.
    if (auto* t = dynamic_cast<LTrigger*>(item)) {
      FirstLine(*t);
      engine::Log::Info("GoOnEnter: " + t->GoOnEnter + "  ---  GoOnLeave: " + t->GoOnLeave +
                        " --- GoOnPressAction: " + t->GoOnPressAction + " --- GoOnTimeout: " + t->GoOnTimeout);
      engine::Log::Info(std::string("GoOnPassX: ") + (t->GoOnPassX ? "True" : "False"));
    }
    if (auto* g = dynamic_cast<LEnemyGroup*>(item)) PrintEnemyGroupInfo(*g);
    if (auto* c = dynamic_cast<LCutsecene*>(item)) FirstLine(*c);
  }
}

void UnlockAchievementByTrigger::Update() {
  LogicItem* item = logicItem.Get();
  if (!item || mode != MODE::TIMER_WHEN_ENABLED) return;
  // The total is kept while the node is off: with maxTime 60, 40 s live, a break and a little over
  // 20 s more are enough.
  if (item->IsEnabled()) _time += engine::Time::deltaTime();
  if (_time > maxTime) {
    // A name that does not parse unlocks nothing, and the component is switched off either way.
    if (auto a = ParseAchievement(achievementToUnlock)) Achievements::instance().UnlockAchievement(*a);
    // Stops further updates, so the unlock is not asked for again each frame.
    SetEnabled(false);
  }
}

void RegisterLogicDebug(engine::TypeRegistry& reg) {
  reg.Class<DebugLogic>("DebugLogic").Base<engine::Component>();
  reg.Enum<UnlockAchievementByTrigger::MODE>("UnlockAchievementByTrigger.MODE",
                                             {{"TIMER_WHEN_ENABLED", UnlockAchievementByTrigger::MODE::TIMER_WHEN_ENABLED}});
  reg.Class<UnlockAchievementByTrigger>("UnlockAchievementByTrigger")
      .Base<engine::Component>()
      .Field("logicItem", &UnlockAchievementByTrigger::logicItem)
      .Field("achievementToUnlock", &UnlockAchievementByTrigger::achievementToUnlock)
      .Field("mode", &UnlockAchievementByTrigger::mode)
      .Field("maxTime", &UnlockAchievementByTrigger::maxTime);
}

}  // namespace qor
