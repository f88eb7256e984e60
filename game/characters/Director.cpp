#include "game/characters/Director.h"

#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterCommander.h"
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

void Director::RunRules() {
  if (Cutscene::currentCutscene.Get()) return;
  // The combat rules are evaluated here, in their fixed order, once they exist.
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
}

void Director::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void Director::Register(engine::TypeRegistry& reg) { reg.Class<Director>("Director").Base<engine::Component>(); }

}  // namespace qor
