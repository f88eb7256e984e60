#pragma once
#include <string>

#include "game/ai/AI.h"

namespace qor {

/// The flow-chart AI. So far only what the input sources use: the chart it was initialised with.
/// Running the chart's nodes belongs to the flow-chart code; until then it yields its context's state.
class AI_FC : public IAI {
 public:
  /// Remembers the chart "AI/" + name to run (fresh node instances when `cache` is false).
  void Initialize(const std::string& flowChartTemplateName, bool cache) {
    _templateName = flowChartTemplateName;
    _cache = cache;
  }
  InputState& Exec(AIContext& context) override { return context.state; }
  [[nodiscard]] std::string ToString() const override { return "AI_FC(" + _templateName + ")"; }
  [[nodiscard]] const std::string& templateName() const { return _templateName; }
  [[nodiscard]] bool cached() const { return _cache; }

 private:
  std::string _templateName;
  bool _cache = false;
};

}  // namespace qor
