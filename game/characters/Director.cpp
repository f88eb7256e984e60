#include "game/characters/Director.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/DirectorRules.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/Cutscene.h"

namespace qor {

Director* Director::instance() {
  if (Director* d = _instance.Get()) return d;
  if (Director* d = engine::Object::FindObjectOfType<Director>(true)) {
    _instance = d;
    return d;
  }
  engine::Object* o = engine::Object::Create("_DIRECTOR");
  Director* d = o->AddComponent<Director>();
  _instance = d;
  return d;
}

bool Director::BuildRules() {
  if (_rulesBuilt) return true;
  if (!LevelManager::exists()) return false;
  LevelManager* hub = LevelManager::instance();
  Character* gorm = hub->gorm.Get();
  Character* valix = hub->valix.Get();
  // The heroes may be put on the hub after the director started: the rules wait for them.
  if (!gorm || !valix || !gorm->gameObject() || !valix->gameObject()) return false;
  _rules = MakeDirectorRules(gorm->gameObject()->name, valix->gameObject()->name);
  // Every level rolls the same dice from its start, whatever was played before it.
  SeedDirectorDice(5489u);
  _rulesBuilt = true;
  return true;
}

void Director::RunRules() {
  if (Cutscene::currentCutscene.Get()) return;
  if (!BuildRules()) return;
  // A copy: a rule's move may end the level and with it this director.
  const std::vector<std::shared_ptr<DirectorRule>> rules = _rules;
  for (const auto& rule : rules) {
    if (!rule->CheckConditions()) continue;
    rule->Exec();
    if (rule->isExclusive) break;
  }
}

void Director::Step() {
  if (_toggleRules) RunRules();
  if (!LevelManager::exists()) return;
  // Held weakly: a state change inside one hand-over may take another fighter away.
  std::vector<engine::Ref<CharacterCommander>> commanders;
  for (CharacterCommander* c : LevelManager::instance()->GetCommanders()) commanders.emplace_back(c);
  for (const auto& r : commanders)
    if (CharacterCommander* c = r.Get()) c->ProcessInput();
}

void Director::Awake() {
  if (!_instance.Get()) _instance = this;
  ClearDirectorRuleTargets();
}

void Director::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
  // The targets are class-wide and would otherwise outlive the scene's fighters.
  ClearDirectorRuleTargets();
}

void Director::Register(engine::TypeRegistry& reg) { reg.Class<Director>("Director").Base<engine::Component>(); }

}  // namespace qor
