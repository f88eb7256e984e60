#pragma once
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/ai/behaviourtree/BTContext.h"
#include "game/core/InputState.h"

namespace qor {

class Character;
class BreakableItem;
class PickableItem;

namespace ZFC {
class AINode;
}

/// What an AI works with each frame: its own input state, the commander it drives, the chart's
/// resume node and the memories the nodes share.
class AIContext : public BTContext {
 public:
  /// The state the AI fills; each context has its own.
  InputState inputState;
  /// The commander the AI drives (set by the input source right after construction).
  engine::Ref<engine::Component> commander;
  /// Where the next frame's chain starts; none: at the chart's entry.
  ZFC::AINode* firstNode = nullptr;
  /// Seconds spent idle on a booked slot.
  float idleTime = 0.0f;
  /// The chart a node asked to switch to this frame (relative to the current chart's folder).
  std::string changeChartName;
  /// The item and the prop chosen by the item-seeking nodes.
  engine::Ref<engine::Component> pickableItem;
  engine::Ref<engine::Component> breakableItem;
  /// Debug text of the behaviour-tree leaves.
  std::string debugStr;
  /// Nodes run in the current frame (a chart looping without a wait is cut at a bound).
  int stepsThisFrame = 0;
  bool chainCut = false;

  /// The fighter driven through `commander` (none without one).
  [[nodiscard]] Character* character() const;
  /// The context itself when it is an AI context, else none.
  [[nodiscard]] static AIContext* Wrap(BTContext* context) { return dynamic_cast<AIContext*>(context); }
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
