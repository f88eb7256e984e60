#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace qor {

class InputBuffer;

/// One frame of a fighter's input, whatever produced it.
class InputState {
 public:
  enum class ButtonState { OFF = 0, DOWN = 1, PRESSING = 2, UP = 3 };

  engine::Vector3 moveVector{0.0f};
  engine::Vector3 lookVector{0.0f};
  ButtonState run = ButtonState::OFF;
  ButtonState attack0 = ButtonState::OFF;
  ButtonState attack1 = ButtonState::OFF;
  ButtonState take = ButtonState::OFF;
  ButtonState push = ButtonState::OFF;
  ButtonState block = ButtonState::OFF;
  ButtonState grab = ButtonState::OFF;

  /// `attack1` under its other name.
  [[nodiscard]] ButtonState& drop() { return attack1; }

  /// The attached press buffer; an empty one is made on first read when none is attached.
  [[nodiscard]] InputBuffer& buffer();
  [[nodiscard]] bool hasBuffer() const { return static_cast<bool>(_buffer); }
  void AttachBuffer(std::shared_ptr<InputBuffer> b) { _buffer = std::move(b); }

  /// Copies the vectors and buttons; with copyBuffer this state then shares `other`'s buffer.
  void CopyFrom(InputState& other, bool copyBuffer);
  /// Every button off and both vectors zero; the buffer stays attached and untouched.
  void Reset();
  /// Equal attack0, attack1 and run (how combo steps compare).
  [[nodiscard]] bool Match(const InputState& other) const;
  /// The vectors and buttons of `other`, no buffer.
  void CopyFields(const InputState& other);

 private:
  std::shared_ptr<InputBuffer> _buffer;
};

/// The input states of one short burst of presses, for combos and simultaneous presses.
class InputBuffer {
 public:
  enum class STATE { OFF = 0, ON = 1 };
  using List = std::shared_ptr<std::vector<InputState>>;

  /// The current list (replaced, not cleared, when a burst starts or the buffer empties).
  [[nodiscard]] const List& inputStates() const { return _buffer; }
  [[nodiscard]] bool isEmpy() const { return _buffer->empty(); }
  [[nodiscard]] STATE state() const { return _state; }

  /// Once a frame, after a human source filled `inputState`.
  void ProcessBuffers(InputState& inputState, bool anyButtonDown, bool noButtonPressing,
                      const std::shared_ptr<InputBuffer>& self);
  void Empty();

 private:
  static InputState CopyWithoutBuffer(const InputState& s);
  List _buffer = std::make_shared<std::vector<InputState>>();
  STATE _state = STATE::OFF;
  float _time = 0;
  float _timeThreshold = 0.1f;
  int _frames = 0;
  int _framesThreshold = 5;
};

}  // namespace qor
