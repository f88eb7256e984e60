/*
 * Runs a flow chart for one fighter. Initialize takes the shared template, builds this runner's
 * own nodes from it, links them by ID and notes the entry node; Exec then runs the chain from
 * context.firstNode, the exec-always nodes and, last, any chart change. The node maps own the
 * nodes, while links, the exec-always order and context.firstNode are bare pointers to them. A
 * chart change keeps the old nodes alive, so such pointers stay valid across it.
 */
#include "game/ai/AI_FC.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"

namespace qor {

using engine::Log;

Character* AIContext::character() const {
  auto* c = dynamic_cast<CharacterCommander*>(commander.Get());
  return c ? c->character() : nullptr;
}

AI_FC::~AI_FC() = default;

void AI_FC::Initialize(const std::string& flowChartTemplateName, bool cache) {
  _templateName = flowChartTemplateName;
  _cache = cache;
  std::shared_ptr<ZFC::AITemplate> chart = ZFC::AITemplate::Get(flowChartTemplateName);
  if (!chart) {
    // A first plug without a chart leaves the fighter idle; a failed change keeps the chart it had.
    if (!cache) {
      _flowChartTemplate.reset();
      _nodeInstancesByID.reset();
      _execAlwaysNodesByID.reset();
      _execAlwaysOrder.clear();
      _firstNodeID.clear();
    }
    return;
  }
  _flowChartTemplate = std::move(chart);
  const std::size_t slash = flowChartTemplateName.rfind('/');
  // The folder keeps its slash so that later chart names can be appended directly: "Goblin/Main"
  // gives "Goblin/", and a name without a slash gives an empty folder.
  _relativePath = slash == std::string::npos ? "" : flowChartTemplateName.substr(0, slash + 1);
  _debugCurrentChartName = flowChartTemplateName;
  InitializeNodeInstances(cache);
  _firstNodeID = _flowChartTemplate->startingNode.next;
  _loggedNoStart = false;
}

void AI_FC::InitializeNodeInstances(bool cache) {
  // With the cache on, nodes already made are kept and only IDs not met before get a new object,
  // so an ID shared by two charts keeps its first node.
  if (!cache || !_nodeInstancesByID) {
    _nodeInstancesByID = std::make_unique<Instances>();
    _execAlwaysNodesByID = std::make_unique<Instances>();
    _execAlwaysOrder.clear();
  }
  auto make = [](ZFC::AINodeTemplate& t) {
    ZFC::NodeInstance inst;
    // The chart was checked when it was loaded: every class exists and fits.
    if (const engine::TypeInfo* type = t.GetInstanceType()) inst = ZFC::CreateNode(*type);
    if (inst.node) {
      inst.node->Initialize();
      ZFC::AINode::DumpTemplateParams(inst.self, *inst.type, t);
    }
    return inst;
  };
  for (ZFC::AINodeTemplate& t : _flowChartTemplate->GetTemplates())
    if (!_nodeInstancesByID->count(t.ID)) {
      ZFC::NodeInstance inst = make(t);
      if (inst.node) (*_nodeInstancesByID)[t.ID] = std::move(inst);
    }
  // Linking waits until the nodes exist, because a chart may point forward or loop back. It covers
  // kept nodes too, so their links follow the chart loaded now.
  for (ZFC::AINodeTemplate& t : _flowChartTemplate->GetTemplates()) LinkNode(t);
  for (ZFC::AINodeTemplate& t : _flowChartTemplate->GetExecAlwaysTemplates())
    if (!_execAlwaysNodesByID->count(t.ID)) {
      ZFC::NodeInstance inst = make(t);
      if (!inst.node) continue;
      // The bare pointer outlives the move below, which passes on ownership and leaves the node in
      // place.
      _execAlwaysOrder.push_back(inst.node.get());
      (*_execAlwaysNodesByID)[t.ID] = std::move(inst);
    }
}

void AI_FC::LinkNode(ZFC::AINodeTemplate& t) {
  ZFC::AINode* node = GetNode(t.ID);
  if (!node) return;
  using B = ZFC::AINodeTemplate::BASETYPE;
  // An empty or unknown target ID links to null. A node whose class does not match the template's
  // base type is left unlinked.
  switch (t.baseType) {
    case B::TASK:
      if (auto* n = dynamic_cast<ZFC::Task*>(node)) n->next = GetNode(t.next);
      break;
    case B::YESNO:
      if (auto* n = dynamic_cast<ZFC::YesNo*>(node)) {
        n->yes = GetNode(t.yes);
        n->no = GetNode(t.no);
      }
      break;
    case B::RESTART:
      if (auto* n = dynamic_cast<ZFC::RESTART*>(node)) n->firstNode = GetNode(t.restartFrom);
      break;
    case B::CHANGECHART:
      if (auto* n = dynamic_cast<ZFC::CHANGECHART*>(node)) n->otherChartName = t.labelName;
      break;
    case B::EMPTY:
      break;
  }
}

ZFC::AINode* AI_FC::GetNode(const std::string& nodeID) {
  if (nodeID.empty()) return nullptr;
  if (!_nodeInstancesByID) {
    _nodeInstancesByID = std::make_unique<Instances>();
    _execAlwaysNodesByID = std::make_unique<Instances>();
  }
  auto it = _nodeInstancesByID->find(nodeID);
  return it == _nodeInstancesByID->end() ? nullptr : it->second.node.get();
}

ZFC::AINode* AI_FC::GetExecAlwaysNode(const std::string& nodeID) {
  if (!_execAlwaysNodesByID) return nullptr;
  auto it = _execAlwaysNodesByID->find(nodeID);
  return it == _execAlwaysNodesByID->end() ? nullptr : it->second.node.get();
}

InputState& AI_FC::Exec(AIContext& context) {
  if (!_flowChartTemplate) return context.inputState;
  context.stepsThisFrame = 0;
  context.chainCut = false;
  ZFC::AINode* start = context.firstNode;
  if (!start) {
    // Without a resume node, as after a chart change, the run begins at the chart's entry.
    start = GetNode(_firstNodeID);
    context.firstNode = start;
  }
  if (start) {
    start->Exec(context);
  } else if (!_loggedNoStart) {
    _loggedNoStart = true;
    Log::Warning("Flow chart '" + _templateName + "' has no node after its entry: the fighter gets no input");
  }
  if (context.chainCut && !_loggedCut) {
    _loggedCut = true;
    Log::Error("Flow chart '" + _templateName + "' ran " + std::to_string(ZFC::AITemplate::MAX_CHAIN_STEPS) +
               " nodes in one frame without a wait: the chain is cut there each frame");
  }
  // Exec-always nodes run alone (unlinked); they get a step budget of their own.
  for (ZFC::AINode* n : _execAlwaysOrder) {
    context.stepsThisFrame = 0;
    n->Exec(context);
  }
  // Applied after the loop because loading a chart can append to _execAlwaysOrder, which would
  // invalidate the iteration.
  ExecChangeChart(context);
  _currentContextDebugString = context.debugStr;
  return context.inputState;
}

void AI_FC::ExecChangeChart(AIContext& context) {
  // The context's request loads first, then the runner's own, each relative to the folder current
  // at that moment. From folder "A/", the requests "B/X" and "Y" load "A/B/X" and then "A/B/Y".
  if (!context.changeChartName.empty()) {
    Initialize(_relativePath + context.changeChartName, true);
    // Cleared even if the load failed, so the next frame starts at the entry of the chart still
    // held.
    context.firstNode = nullptr;
  }
  if (!_changeChartName.empty()) {
    Initialize(_relativePath + _changeChartName, true);
    context.firstNode = nullptr;
  }
  context.changeChartName.clear();
  _changeChartName.clear();
}

}  // namespace qor
