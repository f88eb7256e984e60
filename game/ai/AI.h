#pragma once
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/InputState.h"

namespace qor {

/// What an AI works with each frame: its own input state and the commander it drives.
class AIContext {
 public:
  /// The state the AI fills; each context has its own.
  InputState state;
  /// The commander the AI drives (set by the input source right after construction).
  engine::Ref<engine::Component> commander;
};

/// An AI: one frame of thinking that yields the input state it wants this frame.
class IAI {
 public:
  virtual ~IAI() = default;
  /// Runs one frame; the returned state lives in `context` (or in the AI) until the next call.
  virtual InputState& Exec(AIContext& context) = 0;
  /// Short text for debug dumps.
  [[nodiscard]] virtual std::string ToString() const { return "AI"; }
};

/// Makes AIs by type.
class AI {
 public:
  /// A new AI of type T each call; nothing is cached.
  template <typename T>
  [[nodiscard]] static std::unique_ptr<IAI> Get() {
    return std::make_unique<T>();
  }
};

}  // namespace qor
