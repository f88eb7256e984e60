// AI flow charts (content/AI/): read with every game node class registered, then each node made
// from its template and its parameters bound, as a character's chart does when it starts.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"
#include "game/ai/flowchart/AINode.h"

namespace {

void MakeNodes(std::vector<qor::ZFC::AINodeTemplate>& templates) {
  for (qor::ZFC::AINodeTemplate& t : templates) {
    const engine::TypeInfo* type = t.GetInstanceType();
    if (!type) continue;
    qor::ZFC::NodeInstance inst = qor::ZFC::CreateNode(*type);
    if (!inst.node) continue;
    inst.node->Initialize();
    qor::ZFC::AINode::DumpTemplateParams(inst.self, *inst.type, t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    return true;
  }();
  (void)registered;
  qor_fuzz::Quiet();
  std::string error;
  auto chart = qor::ZFC::AITemplate::Parse(std::string(qor_fuzz::Text(data, size)), error);
  if (!chart) {
    if (error.empty()) qor_fuzz::Fail("a chart refused with no reason");
    return 0;
  }
  (void)chart->MissingLinks();
  (void)chart->GetTemplate(chart->startingNode.next);
  MakeNodes(chart->GetTemplates());
  MakeNodes(chart->GetExecAlwaysTemplates());
  return 0;
}
