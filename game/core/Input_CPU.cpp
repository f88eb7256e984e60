/*
 * Feeds a fighter from a plugged AI: each Update runs the AI on its context and points the current
 * state at the one Exec returns. Before an AI and its context go, that state is copied into the
 * source's own, so the pointer is never left on freed memory.
 */
#include "game/core/Input_CPU.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void Input_CPU::AfterPlug(engine::Component& commander) {
  transform().SetParent(&commander.transform(), false);
  transform().SetLocalPosition(engine::Vector3(0.0f));
}

void Input_CPU::KeepLastState() {
  // The last state lived in the context that goes now: keep it readable until the next frame.
  if (_current != &_state) _state.CopyFrom(*_current, true);
  _current = &_state;
}

void Input_CPU::RemoveAI() {
  if (_currentAI) KeepLastState();
  _currentAI.reset();
  _context.reset();
}

std::string Input_CPU::ToString() const {
  const InputState& s = *_current;
  auto b = [](InputState::ButtonState v) { return std::to_string(static_cast<int>(v)); };
  std::string text = "move(" + std::to_string(s.moveVector.x) + "," + std::to_string(s.moveVector.z) +
                     ") run=" + b(s.run) + " a0=" + b(s.attack0) + " a1=" + b(s.attack1) + " block=" + b(s.block) +
                     " grab=" + b(s.grab);
  return text + "|AI=" + (_currentAI ? _currentAI->ToString() : std::string());
}

void Input_CPU::Update() {
  // A source that is switched off runs no AI and leaves the pointer alone, so readers keep seeing
  // the last state.
  if (_currentAI && _context && _active) _current = &_currentAI->Exec(*_context);
}

void Input_CPU::Register(engine::TypeRegistry& reg) { reg.Class<Input_CPU>("Input_CPU").Base<engine::Component>(); }

}  // namespace qor
