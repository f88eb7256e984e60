/*
 * Turns a callback name from a timeline or talk item into a call on the concrete script object, by
 * way of the type registry. Execute finds the registered type behind this component and invokes
 * the named method on it, so a callback can be reached only if it was registered. Run hands
 * routines to Game with the script as their owner. The test script shows the pattern, with
 * callbacks that log, turn a fighter or change the calling action.
 */
#include "game/cutscenes/CutsceneScript.h"

#include <typeindex>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/core/Game.h"
#include "game/cutscenes/CutsceneAction.h"

namespace qor {

bool CutsceneScript::Execute(const std::string& name, CutsceneAction_SCRIPT* action) {
  engine::TypeRegistry& reg = engine::TypeRegistry::Get();
  const engine::TypeInfo* type = reg.TypeOfComponent(this);
  // The registry logs a missing or mismatched operation; the timeline goes on without it.
  if (!type) {
    engine::Log::Error("CutsceneScript: " + name + " called on an unregistered script");
    return false;
  }
  // The registry calls methods through an untyped pointer, so the component is first converted to
  // the address its registered type uses.
  void* self = type->fromComponent(this);
  if (!action) return reg.Invoke(self, type, name);
  return reg.Invoke(self, type, name, action, std::type_index(typeid(CutsceneAction_SCRIPT)));
}

void CutsceneScript::Run(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r), this);
}

void CutsceneScript::Register(engine::TypeRegistry& reg) {
  reg.Class<CutsceneScript>("CutsceneScript").Base<engine::Component>();
}

// ---- the test scene's script -----------------------------------------------------------------

void TestCutsceneScript::Turn_Start(CutsceneAction_SCRIPT&) {
  engine::Log::Info("TestCutsceneScript: Turn_Start");
  if (Character* c = character.Get()) c->SetDirection(-c->direction());
}

void TestCutsceneScript::Turn_End(CutsceneAction_SCRIPT&) {
  engine::Log::Info("TestCutsceneScript: Turn_End");
  // Negating again restores the direction: x = 1 becomes -1 in Turn_Start and 1 here, provided
  // nothing else turned him in between.
  if (Character* c = character.Get()) c->SetDirection(-c->direction());
}

void TestCutsceneScript::Hold_Start(CutsceneAction_SCRIPT& a) {
  engine::Log::Info("TestCutsceneScript: Hold_Start");
  // The action comes by reference, so this write changes the caller's own duration.
  a.duration = holdTime;
}

void TestCutsceneScript::Hold_End(CutsceneAction_SCRIPT&) { engine::Log::Info("TestCutsceneScript: Hold_End"); }

void TestCutsceneScript::Cheer() { engine::Log::Info("TestCutsceneScript: Cheer"); }

void TestCutsceneScript::Register(engine::TypeRegistry& reg) {
  reg.Class<TestCutsceneScript>("TestCutsceneScript")
      .Base<CutsceneScript>()
      .Field("character", &TestCutsceneScript::character)
      .Field("holdTime", &TestCutsceneScript::holdTime)
      .Method("Turn_Start", &TestCutsceneScript::Turn_Start)
      .Method("Turn_End", &TestCutsceneScript::Turn_End)
      .Method("Hold_Start", &TestCutsceneScript::Hold_Start)
      .Method("Hold_End", &TestCutsceneScript::Hold_End)
      .Method("Cheer", &TestCutsceneScript::Cheer);
}

}  // namespace qor
