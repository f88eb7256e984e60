#include "game/states/CharacterStateMachine.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/states/CharacterState_EMPTY.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_WALK.h"

namespace qor {

namespace {
/// A state's step must not take the frame down with it.
template <typename F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("CharacterStateMachine ") + what + ": " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("CharacterStateMachine ") + what + ": unknown error");
  }
}
}  // namespace

std::map<std::string, CharacterStateMachine::StateEntry>& CharacterStateMachine::StateTable() {
  static std::map<std::string, StateEntry> table = [] {
    std::map<std::string, StateEntry> t;
    auto add = [&t]<typename T>(const char* name) {
      t[name] = {std::type_index(typeid(T)), [] { return std::make_shared<T>(); }};
    };
    add.operator()<CharacterState_IDLE>("CharacterState_IDLE");
    add.operator()<CharacterState_WALK>("CharacterState_WALK");
    add.operator()<CharacterState_EMPTY>("CharacterState_EMPTY");
    add.operator()<CharacterState_DEAD>("CharacterState_DEAD");
    add.operator()<CharacterState_BLOCKED>("CharacterState_BLOCKED");
    add.operator()<CharacterState_STUNNED_PLAYER>("CharacterState_STUNNED_PLAYER");
    add.operator()<CharacterState_MINIGAME>("CharacterState_MINIGAME");
    return t;
  }();
  return table;
}

std::shared_ptr<CharacterState> CharacterStateMachine::CreateState(const std::string& name) {
  auto& table = StateTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second.make();
}

bool CharacterStateMachine::SetOverride(const std::string& baseStateName, const std::string& overrideStateName) {
  auto& table = StateTable();
  auto base = table.find(baseStateName);
  auto over = table.find(overrideStateName);
  if (base == table.end() || over == table.end()) {
    engine::Log::Error("CharacterStateMachine: unknown state in override " + baseStateName + " -> " +
                       overrideStateName);
    return false;
  }
  _overrides[base->second.type] = over->second;
  return true;
}

std::shared_ptr<CharacterState> CharacterStateMachine::MakeOverride(const std::type_index& type) const {
  auto it = _overrides.find(type);
  return it == _overrides.end() ? nullptr : it->second.make();
}

void CharacterStateMachine::ReportBadOverride(const char* requested) {
  engine::Log::Error(std::string("CharacterStateMachine: the override of ") + requested +
                     " does not derive from it; the state itself is used");
}

void CharacterStateMachine::Install(std::shared_ptr<CharacterState> next) {
  next->Initialize(*this);
  next->Begin();
  _previousState = std::move(_currentState);
  _currentState = std::move(next);
}

void CharacterStateMachine::Initialize() {
  if (_initialized) return;
  _initialized = true;
  for (const CharacterStateOverride& pair : statesOverrides)
    SetOverride(CHARACTER_STATE_PREFIX + pair.stateToOverride, CHARACTER_STATE_PREFIX + pair.overriderState);
  if (Character* c = character()) c->SetDirection(entryDirection);
  StartFromEntryState();
}

void CharacterStateMachine::StartFromEntryState() {
  std::shared_ptr<CharacterState> entry = CreateState(entryState);
  if (!entry) {
    engine::Log::Error("CharacterStateMachine: unknown entry state \"" + entryState + "\"; starting idle");
    entry = std::make_shared<CharacterState_IDLE>();
  }
  entry->Initialize(*this);
  entry->Begin();
  _currentState = std::move(entry);
}

void CharacterStateMachine::Start() {
  Guarded("start", [this] { Initialize(); });
}

void CharacterStateMachine::Update() {
  if (std::shared_ptr<CharacterState> s = _currentState) Guarded("update", [&] { s->Update(); });
}

void CharacterStateMachine::LateUpdate() {
  if (std::shared_ptr<CharacterState> s = _currentState) Guarded("late update", [&] { s->LateUpdate(); });
}

void CharacterStateMachine::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterStateOverride>("CharacterStateOverride")
      .Field("stateToOverride", &CharacterStateOverride::stateToOverride)
      .Field("overriderState", &CharacterStateOverride::overriderState);
  reg.Class<CharacterStateMachine>("CharacterStateMachine")
      .Base<engine::Component>()
      .Field("entryState", &CharacterStateMachine::entryState)
      .Field("entryDirection", &CharacterStateMachine::entryDirection)
      .Field("statesOverrides", &CharacterStateMachine::statesOverrides);
}

}  // namespace qor
