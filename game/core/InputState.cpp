/*
 * Holds one frame of a fighter's input and gathers short bursts of such frames. A press opens a
 * burst, ProcessBuffers() appends a copy each frame until it closes, and the finished list stays
 * readable until the next press or Empty().
 */
#include "game/core/InputState.h"

#include "engine/time/Time.h"

namespace qor {

InputBuffer& InputState::buffer() {
  if (!_buffer) _buffer = std::make_shared<InputBuffer>();
  return *_buffer;
}

void InputState::CopyFields(const InputState& other) {
  moveVector = other.moveVector;
  lookVector = other.lookVector;
  run = other.run;
  attack0 = other.attack0;
  attack1 = other.attack1;
  take = other.take;
  push = other.push;
  block = other.block;
  grab = other.grab;
}

void InputState::CopyFrom(InputState& other, bool copyBuffer) {
  CopyFields(other);
  // other.buffer() creates a missing buffer first; otherwise both states would later make separate
  // ones.
  if (copyBuffer) {
    (void)other.buffer();
    _buffer = other._buffer;
  }
}

void InputState::Reset() {
  moveVector = engine::Vector3(0.0f);
  lookVector = engine::Vector3(0.0f);
  run = attack0 = attack1 = take = push = block = grab = ButtonState::OFF;
}

bool InputState::Match(const InputState& other) const {
  return attack0 == other.attack0 && attack1 == other.attack1 && run == other.run;
}

// A stored state must not carry the buffer: the buffer would then own itself through its list and
// never be freed.
InputState InputBuffer::CopyWithoutBuffer(const InputState& s) {
  InputState c;
  c.CopyFields(s);
  return c;
}

void InputBuffer::ProcessBuffers(InputState& inputState, bool anyButtonDown, bool noButtonPressing,
                                 const std::shared_ptr<InputBuffer>& self) {
  if (_state == STATE::ON) {
    _time += engine::Time::deltaTime();
    ++_frames;
    _buffer->push_back(CopyWithoutBuffer(inputState));
    // Both limits must be passed: at 50 frames a second the sixth frame after the press closes the
    // burst (0.12 s, 6 frames), leaving seven states.
    if (noButtonPressing || (_time > _timeThreshold && _frames > _framesThreshold)) _state = STATE::OFF;
  } else if (anyButtonDown) {
    _time = 0;
    _frames = 0;
    _buffer = std::make_shared<std::vector<InputState>>();
    _buffer->push_back(CopyWithoutBuffer(inputState));
    _state = STATE::ON;
  }
  inputState.AttachBuffer(self);
}

void InputBuffer::Empty() {
  _buffer = std::make_shared<std::vector<InputState>>();
  _state = STATE::OFF;
}

}  // namespace qor
