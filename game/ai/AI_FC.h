#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ai/AI.h"
#include "game/ai/flowchart/AINode.h"

namespace qor {

/// The flow-chart AI: loads a chart (shared by every fighter that runs it), makes this fighter's
/// own node instances, and runs the chain from the resume node once per frame, then the
/// exec-always nodes, then any chart change asked for.
class AI_FC : public IAI {
 public:
  AI_FC() = default;
  ~AI_FC() override;
  AI_FC(const AI_FC&) = delete;
  AI_FC& operator=(const AI_FC&) = delete;

  /// Loads the chart `name` ("AI/" + name) and makes its nodes (fresh ones when `cache` is false,
  /// else keeping those of charts loaded before). A chart that cannot be loaded leaves the runner
  /// idle: its frame step gives no input.
  void Initialize(const std::string& flowChartTemplateName, bool cache);
  InputState& Exec(AIContext& context) override;
  /// Applies the chart changes asked for during the frame.
  void ExecChangeChart(AIContext& context);
  /// A change to the chart `chartName` (relative to the current folder) at the end of the next frame.
  void ChangeChartTemplate(const std::string& chartName) { _changeChartName = chartName; }
  /// Loads the chart `chartName` (relative to the current folder) now.
  void ChangeChart(const std::string& chartName) { Initialize(_relativePath + chartName, true); }
  /// The instance with that ID, or none.
  [[nodiscard]] ZFC::AINode* GetNode(const std::string& nodeID);
  [[nodiscard]] ZFC::AINode* GetExecAlwaysNode(const std::string& nodeID);

  [[nodiscard]] std::string ToString() const override {
    return _debugCurrentChartName + " " + _currentContextDebugString;
  }
  /// The chart asked for last.
  [[nodiscard]] const std::string& templateName() const { return _templateName; }
  [[nodiscard]] bool cached() const { return _cache; }
  /// A chart is loaded and its nodes made.
  [[nodiscard]] bool ready() const { return _flowChartTemplate != nullptr; }
  [[nodiscard]] const std::string& relativePath() const { return _relativePath; }

 private:
  using Instances = std::map<std::string, ZFC::NodeInstance>;
  void InitializeNodeInstances(bool cache);
  void LinkNode(ZFC::AINodeTemplate& t);

  std::shared_ptr<ZFC::AITemplate> _flowChartTemplate;
  std::unique_ptr<Instances> _nodeInstancesByID;
  std::unique_ptr<Instances> _execAlwaysNodesByID;
  std::vector<ZFC::AINode*> _execAlwaysOrder;
  std::string _firstNodeID;
  std::string _changeChartName;
  std::string _relativePath;
  std::string _debugCurrentChartName, _currentContextDebugString;
  std::string _templateName;
  bool _cache = false;
  bool _loggedCut = false;
  bool _loggedNoStart = false;
};

}  // namespace qor
