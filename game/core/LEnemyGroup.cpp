/*
 * Runs one fight of the level script. Awake sums the group's health, FirstFrame makes the enemies
 * idle or hides them, and Execute gives them their hunting charts, raises the fight music and
 * makes the group current. While the node is enabled, Update compares the health of the enemies
 * still standing with a threshold, releases the first horde and follows the exits through Leave.
 * Later hordes are released by the horde before them, so the group watches only the first.
 */
#include "game/core/LEnemyGroup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/ContentLookups.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/states/CharacterState.h"
#include "game/tools/Cheats.h"

namespace qor {

namespace {
bool Paused() {
  if (!Game::exists()) return false;
  Game* g = Game::instance();
  return g && g->isPaused();
}

void SetFight(float value) {
  if (AudioManager::_currentMusicInstanceFight.IsValid()) AudioManager::_currentMusicInstanceFight.SetValue(value);
}

void PrintEnemies(const std::vector<engine::Ref<Character>>& enemies) {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const Character* c = enemies[i].Get();
    if (!c) {
      engine::Log::Infof("{}. (missing)", i);
      continue;
    }
    const CharacterStats* s = c->stats();
    const CharacterState* state = c->currentState();
    engine::Log::Infof("{}. {} - {} - {}", i, c->name(), s ? s->health : 0.0f, state ? state->ToString() : "none");
  }
}
}  // namespace

void LEnemyGroup::Awake() {
  LogicItem::Awake();
  if (enemies.empty())
    for (Character* c : gameObject()->GetComponentsInChildren<Character>(true)) enemies.emplace_back(c);
  // The clamp keeps the threshold in Update between 0 and the full groupHealth.
  percentKill = std::clamp(percentKill, 0, 100);
  floatPerc = static_cast<float>(percentKill) / 100.0f;
  groupHealth = 0.0f;
  for (const auto& e : enemies)
    if (Character* c = e.Get())
      if (CharacterStats* s = c->stats()) groupHealth += s->health;
}

void LEnemyGroup::Start() { FirstFrame(); }

// Also run by Execute: a group the script runs in the level's first frame, before its own first
// frame, must not put its enemies back to idle (or hide them) once they hunt.
void LEnemyGroup::FirstFrame() {
  if (_firstFrameDone) return;
  _firstFrameDone = true;
  for (const auto& e : enemies) {
    Character* c = e.Get();
    if (!c) continue;
    if (CharacterCommander* commander = c->commander()) commander->PlugAI<AI_FC>("EnemyBase/Idle");
    if (ActivateOnExecute) c->gameObject()->SetActive(false);
  }
  // A group that ends on a share of its health has no waves after it.
  if (!GoOnKillAtLeast.empty()) nextHorde.Reset();
}

bool LEnemyGroup::CalculateNewPath(const engine::Vector3& spawnPosition) {
  return LEnemyGroupHorde::CalculateNewPath(spawnPosition);
}

void LEnemyGroup::Execute() {
  FirstFrame();
  LogicItem::Execute();
  // If the base class leaves the node disabled, no enemy is sent and current stays as it was.
  if (!isEnabled) return;
  for (const auto& e : enemies) {
    Character* c = e.Get();
    if (!c) continue;
    // Without a path to the first hero the enemy stays hidden, and so counts as down.
    if (ActivateOnExecute && CalculateNewPath(c->transform().position())) c->gameObject()->SetActive(true);
    // Only a computer commander carries a chart name to hunt with; an enemy with another
    // commander, or none, is skipped with a warning.
    auto* cpu = dynamic_cast<CharacterCommander_CPU*>(c->commander());
    if (!cpu) {
      engine::Log::Warning(name() + ": " + c->name() + " has no computer commander, it is not sent to fight");
      continue;
    }
    const std::string& chart = cpu->AI_FC_TemplateName;
    // Replaces the idle chart from FirstFrame with the one looked up for the enemy's own chart.
    cpu->PlugAI<AI_FC>(contentlookups::SearchChartOf(chart));
  }
  SetFight(1.0f);
  // Update may try to release the same horde later, which is harmless, as a horde ignores a second
  // Execute.
  if (ActivateNextHordeOnExecute)
    if (LEnemyGroupHorde* h = nextHorde.Get()) h->Execute();
  current = this;
}

void LEnemyGroup::Leave(const std::string& exit, const char* what) {
  // Only the group's own claim is dropped. Doing so before the exit is followed keeps the claim of
  // any fight that the exit starts, even this one again.
  if (current.Get() == this) current.Reset();
  FollowExit(exit);
  engine::Log::Info(name() + ": " + what + "->" + exit);
}

void LEnemyGroup::Update() {
  if (Paused() || !isEnabled) return;
  float remaining = 0.0f;
  // Hidden or disabled enemies count as down and add nothing to the remaining health.
  const bool allDown = EnemiesDown(enemies, remaining);
  // With the whole share to beat the threshold is 0, which no health falls below: once nobody
  // stands the share is beaten too.
  const bool beaten = allDown || remaining < groupHealth * (1.0f - floatPerc);
  // With groupHealth 200 and percentKill 70, the share is beaten once less than about 60 health is
  // left. With percentKill 0 the threshold is the whole 200, so the first loss takes this exit,
  // while the horde below waits for everyone to be down.
  if (!GoOnKillAtLeast.empty() && beaten) {
    Leave(GoOnKillAtLeast, "GoOnKillAtLeast");
    // Following an exit may disable the node; going on would then risk taking the second exit in
    // the same frame.
    if (!isEnabled) return;
  }
  if (LEnemyGroupHorde* h = nextHorde.Get(); h && !h->IsExecuted())
    if (percentKill <= 0 ? allDown : beaten) h->Execute();
  const LEnemyGroupHorde* h = nextHorde.Get();
  // A horde counts as defeated only once its successor is, so the first horde's flag speaks for
  // the whole chain. Without a horde the group's own enemies decide.
  const bool defeated = h ? h->isDefeated : true;
  if (!GoOnKillAll.empty() && defeated && allDown) {
    // Lowered before the exit is followed, because a fight started by that exit raises it to 1
    // again and must not be muted afterwards.
    SetFight(0.0f);
    Leave(GoOnKillAll, "GoOnKillAll");
    ActiveteDeactivateItems();
    if (!isEnabled) return;
  }
  if (Cheats::OnKillAllEnemies()) KillAll();
}

void LEnemyGroup::KillAll() {
  // The enemies are disabled but not hidden, which is enough for the next Update to find them all
  // down.
  StrikeDown(enemies, 10, false);
  if (LEnemyGroupHorde* h = nextHorde.Get()) {
    h->KillEveryone();
    // With the chain gone, Update no longer waits for any horde.
    nextHorde.Reset();
  }
}

void LEnemyGroup::OnDestroy() {
  if (current.Get() == this) current.Reset();
}

// ---- debug dump ------------------------------------------------------------------------------

void LEnemyGroup::getnumOrde(const LEnemyGroupHorde* horde) {
  std::vector<const LEnemyGroupHorde*> seen;
  for (const LEnemyGroupHorde* h = horde; h; h = h->nextHorde.Get()) {
    // A chain wired back onto itself would loop forever without this check.
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) break;
    seen.push_back(h);
    ++nOrde;
  }
}

void LEnemyGroup::PrintNextHorde(const LEnemyGroupHorde* horde) {
  std::vector<const LEnemyGroupHorde*> seen;
  for (const LEnemyGroupHorde* h = horde; h; h = h->nextHorde.Get()) {
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) break;
    seen.push_back(h);
    engine::Log::Infof("Next horde: {} enemies:", h->enemies.size());
    PrintEnemies(h->enemies);
  }
}

void LEnemyGroup::DebugInfo() {
  engine::Log::Info("--->" + name() + ":  IsEnabled: " + (isEnabled ? "true" : "false"));
  engine::Log::Info("GoOnKillAll: " + GoOnKillAll + "  ---  GoOnKillAtLeast: " + GoOnKillAtLeast);
  // getnumOrde only adds, so the count restarts at 1 for the group itself: a group with two hordes
  // prints 3.
  nOrde = 1;
  getnumOrde(nextHorde.Get());
  engine::Log::Infof("n. orde: {}", nOrde);
  engine::Log::Infof("Main: {} enemies:", enemies.size());
  PrintEnemies(enemies);
  PrintNextHorde(nextHorde.Get());
}

void LEnemyGroup::Register(engine::TypeRegistry& reg) {
  LEnemyGroupHorde::Register(reg);
  reg.Class<LEnemyGroup>("LEnemyGroup")
      .Base<LogicItem>()
      .Field("GoOnKillAll", &LEnemyGroup::GoOnKillAll)
      .Field("GoOnKillAtLeast", &LEnemyGroup::GoOnKillAtLeast)
      .Field("enemies", &LEnemyGroup::enemies)
      .Field("percentKill", &LEnemyGroup::percentKill)
      .Field("ActivateOnExecute", &LEnemyGroup::ActivateOnExecute)
      .Field("ActivateNextHordeOnExecute", &LEnemyGroup::ActivateNextHordeOnExecute)
      .Field("nextHorde", &LEnemyGroup::nextHorde)
      .Field("groupHealth", &LEnemyGroup::groupHealth)
      .Field("floatPerc", &LEnemyGroup::floatPerc)
      .Field("nOrde", &LEnemyGroup::nOrde);
}

}  // namespace qor
