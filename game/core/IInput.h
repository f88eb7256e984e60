#pragma once
#include "game/core/InputState.h"

namespace qor {

/// A fighter's input source: the frame's input state, and whether it still writes it.
class IInput {
 public:
  virtual ~IInput() = default;
  /// The input state of the current frame.
  [[nodiscard]] virtual InputState& state() = 0;
  [[nodiscard]] virtual bool active() const = 0;
  /// An inactive source stops writing its state.
  virtual void set_active(bool on) = 0;
};

}  // namespace qor
