/*
 * Two components that, when enabled, choose a node name and send the level logic there. Both
 * follow the same path: a flag ends the call early if the choice was already made, `Run` logs the
 * node and jumps to it, and the flag is then set.
 */
#include "game/cutscenes/LVL_PADDOCK_ShowIntroDialogue.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"

namespace qor {

namespace {
// A missing hero, or one without a commander, gives false and so counts as human.
bool DrivenByComputer(const engine::Ref<Character>& hero) {
  const Character* c = hero.Get();
  return c && dynamic_cast<CharacterCommander_CPU*>(c->commander());
}

void Run(const engine::Ref<LevelLogic>& logic, const std::string& node, const char* who) {
  engine::Log::Info(std::string(who) + ": " + node);
  // Without a level logic the failure is only logged; the callers still set their flag, so it is
  // not tried again.
  if (LevelLogic* l = logic.Get())
    l->GoTo(node);
  else
    engine::Log::Error(std::string(who) + ": no level logic to run " + node);
}
}  // namespace

void LVL_PADDOCK_ShowIntroDialogue::OnEnable() {
  if (introOk) return;
  Run(logic, fromLVLSET || PlayerManager::isDirectPlay ? "TR_CS01" : "CS_MGBEER", "LVL_PADDOCK_ShowIntroDialogue");
  introOk = true;
}

void LVL_PADDOCK_SelectCutscene::OnEnable() {
  if (dialogOK) return;
  LevelManager* hub = LevelManager::instance();
  // One computer-driven hero is enough: Gorm human and Valix on CPU gives `LogicSingle`. No level
  // manager gives `LogicMulti`.
  const bool single = hub && (DrivenByComputer(hub->gorm) || DrivenByComputer(hub->valix));
  Run(logic, single ? LogicSingle : LogicMulti, "LVL_PADDOCK_SelectCutscene");
  dialogOK = true;
}

void LVL_PADDOCK_ShowIntroDialogue::Register(engine::TypeRegistry& reg) {
  using S = LVL_PADDOCK_ShowIntroDialogue;
  reg.Class<S>("LVL_PADDOCK_ShowIntroDialogue").Base<engine::Component>().Field("introOk", &S::introOk).Field("logic", &S::logic);
}

void LVL_PADDOCK_SelectCutscene::Register(engine::TypeRegistry& reg) {
  using S = LVL_PADDOCK_SelectCutscene;
  reg.Class<S>("LVL_PADDOCK_SelectCutscene")
      .Base<engine::Component>()
      .Field("logic", &S::logic)
      .Field("LogicSingle", &S::LogicSingle)
      .Field("LogicMulti", &S::LogicMulti)
      .Field("dialogOK", &S::dialogOK);
}

}  // namespace qor
