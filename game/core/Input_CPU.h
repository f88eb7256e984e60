#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ai/AI.h"
#include "game/ai/AI_FC.h"
#include "game/core/IInput.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A computer-driven fighter's input: the plugged AI's state of each frame.
class Input_CPU : public engine::Component, public IInput {
 public:
  /// A new object "_INPUT_CPU_<type>" with a source driven by a new AI of type T.
  template <typename T>
  static Input_CPU* Create(engine::Component* commander, const std::string& templateName);

  [[nodiscard]] InputState& state() override { return *_current; }
  [[nodiscard]] bool active() const override { return _active; }
  void set_active(bool on) override { _active = on; }

  /// Does nothing without a commander.
  template <typename T>
  void PlugAI(engine::Component* commander, const std::string& templateName);
  void RemoveAI();
  [[nodiscard]] IAI* currentAI() const { return _currentAI.get(); }
  [[nodiscard]] std::string ToString() const;

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

  /// The type's name as the object name shows it.
  template <typename T>
  [[nodiscard]] static std::string TypeName() {
    if constexpr (std::is_same_v<T, AI_FC>) return "AI_FC";
    else return typeid(T).name();
  }

 private:
  void AfterPlug(engine::Component& commander);
  /// Points state() back at the source's own copy before the AI's context goes.
  void KeepLastState();
  bool _active = true;
  InputState _state;
  InputState* _current = &_state;
  std::unique_ptr<IAI> _currentAI;
  std::unique_ptr<AIContext> _context;
};

template <typename T>
Input_CPU* Input_CPU::Create(engine::Component* commander, const std::string& templateName) {
  engine::Object* o = engine::Object::Create("_INPUT_CPU_" + TypeName<T>());
  Input_CPU* source = o->AddComponent<Input_CPU>();
  source->PlugAI<T>(commander, templateName);
  return source;
}

template <typename T>
void Input_CPU::PlugAI(engine::Component* commander, const std::string& templateName) {
  if (!commander) return;
  KeepLastState();
  _currentAI = AI::Get<T>();
  _context = std::make_unique<AIContext>();
  _context->commander = commander;
  if constexpr (std::is_same_v<T, AI_FC>) static_cast<AI_FC&>(*_currentAI).Initialize(templateName, false);
  AfterPlug(*commander);
}

}  // namespace qor
