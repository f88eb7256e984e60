/*
 * Turns chart text into checked node templates and runs the nodes made from them. Parse reads the
 * JSON, refuses nodes whose class or parameters do not fit, then indexes the rest by ID; Get puts
 * the resource cache in front of that. At run time a node's End calls the next node's Exec, so a
 * frame's chain is a nest of calls that ends at a null link, a restart, a chart change or the step
 * limit. The nodes share the AIContext, which carries the step count, the next starting node and
 * the requested chart.
 */
#include "game/ai/flowchart/AINode.h"

#include <filesystem>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"

namespace qor::ZFC {

using engine::Log;
namespace jv = engine::jsonval;

// ---- templates -----------------------------------------------------------------------------------

const engine::TypeInfo* AINodeTemplate::GetInstanceType() const {
  const engine::TypeRegistry& reg = engine::TypeRegistry::Get();
  const engine::TypeInfo* node = reg.Of<AINode>();
  // A name registered for a class that is not a node counts as not found, so the lookup goes on to
  // the prefixed name: "Task" is tried as written, then as "ZFC.Task".
  auto fits = [node](const engine::TypeInfo* t) { return t && node && t->IsA(node); };
  if (const engine::TypeInfo* t = reg.Find(typeName); fits(t)) return t;
  if (const engine::TypeInfo* t = reg.Find(std::string(NAMESPACE) + typeName); fits(t)) return t;
  Log::Error(typeName + "  NOT FOUND");
  return nullptr;
}

void AITemplate::Initialize() {
  // These overwrite what the file gave for the entry, but its `next` link is kept, and that is
  // what leads into the chart.
  startingNode.baseType = AINodeTemplate::BASETYPE::TASK;
  startingNode.typeName = "Task";
  startingNode.labelName = "ENTRY NODE";
  _byID.clear();
  // A later node with an ID already present replaces the earlier one.
  for (std::size_t i = 0; i < nodeTemplates.size(); ++i) _byID[nodeTemplates[i].ID] = i;
  // The index holds positions, not pointers, so it survives a reallocation of the vector; after
  // adding, removing or reordering nodes, Initialize must run again.
  _indexed = true;
}

AINodeTemplate* AITemplate::GetTemplate(const std::string& id) {
  if (id.empty()) return nullptr;
  if (!_indexed) Initialize();
  auto it = _byID.find(id);
  // The pointer goes into `nodeTemplates` and dangles once that vector reallocates. Nodes of the
  // list that runs every frame are not indexed and cannot be found by ID.
  return it == _byID.end() ? nullptr : &nodeTemplates[it->second];
}

namespace {

std::optional<AINodeTemplate> ParseNode(const jv::Json& j, const std::string& where, std::string& error) {
  if (!j.is_object()) {
    error = where + ": a node is not an object";
    return std::nullopt;
  }
  std::string bad;
  auto report = [&bad, &where](std::string_view key, std::string_view expected) {
    // Only the first problem is kept; reading goes on and the node is refused at the end.
    if (bad.empty()) bad = where + ": '" + std::string(key) + "' is not " + std::string(expected);
  };
  AINodeTemplate t;
  t.ID = jv::StringOr(j, "ID", "", report);
  t.typeName = jv::StringOr(j, "typeName", "", report);
  t.labelName = jv::StringOr(j, "labelName", "", report);
  t.next = jv::StringOr(j, "next", "", report);
  t.yes = jv::StringOr(j, "yes", "", report);
  t.no = jv::StringOr(j, "no", "", report);
  t.restartFrom = jv::StringOr(j, "restartFrom", "", report);
  if (const jv::Json* b = jv::Find(j, "baseType")) {
    static const char* names[] = {"EMPTY", "TASK", "YESNO", "RESTART", "CHANGECHART"};
    // Both spellings are accepted: "YESNO" and 2 give the same base type. An unknown name, or a
    // value that is neither string nor integer, leaves -1 and is refused, while a missing key
    // keeps EMPTY.
    int value = -1;
    if (const std::string* s = jv::String(*b)) {
      for (int i = 0; i < 5; ++i)
        if (*s == names[i]) value = i;
    } else if (auto n = jv::Int(*b)) {
      value = *n;
    }
    if (value < 0 || value > 4) {
      error = where + ": baseType is not one of EMPTY, TASK, YESNO, RESTART, CHANGECHART";
      return std::nullopt;
    }
    t.baseType = static_cast<AINodeTemplate::BASETYPE>(value);
  }
  if (const jv::Json* d = jv::Find(j, "data"); d && !d->is_null()) {
    auto list = [&](const char* key, auto&& take) {
      const jv::Json* l = jv::Find(*d, key);
      // A missing or null list is simply empty; whether the class needs more entries is decided
      // later by CheckTemplateParams.
      if (!l || l->is_null()) return;
      if (!l->is_array()) {
        if (bad.empty()) bad = where + ": data." + key + " is not a list";
        return;
      }
      for (const jv::Json& e : *l)
        if (!take(e) && bad.empty()) bad = where + ": data." + key + " holds a value of the wrong kind";
    };
    list("floats", [&t](const jv::Json& e) {
      auto f = jv::Float(e);
      if (f) t.data.floats.push_back(*f);
      return f.has_value();
    });
    list("strings", [&t](const jv::Json& e) {
      const std::string* s = jv::String(e);
      if (s) t.data.strings.push_back(*s);
      return s != nullptr;
    });
    list("bools", [&t](const jv::Json& e) {
      auto b = jv::Bool(e);
      if (b) t.data.bools.push_back(*b);
      return b.has_value();
    });
  }
  // The editor rectangle never makes a chart invalid: without exactly four entries the default
  // stays, and an entry that is not a number becomes 0.
  if (const jv::Json* r = jv::Find(j, "editorRect"); r && r->is_array() && r->size() == 4)
    for (int i = 0; i < 4; ++i) t.editorRect[i] = jv::Float((*r)[static_cast<std::size_t>(i)]).value_or(0.0f);
  if (!bad.empty()) {
    error = bad;
    return std::nullopt;
  }
  return t;
}

/// The class a base type asks for.
const engine::TypeInfo* BaseClassOf(AINodeTemplate::BASETYPE b) {
  const engine::TypeRegistry& reg = engine::TypeRegistry::Get();
  switch (b) {
    case AINodeTemplate::BASETYPE::TASK:
      return reg.Of<Task>();
    case AINodeTemplate::BASETYPE::YESNO:
      return reg.Of<YesNo>();
    case AINodeTemplate::BASETYPE::RESTART:
      return reg.Of<RESTART>();
    case AINodeTemplate::BASETYPE::CHANGECHART:
      return reg.Of<CHANGECHART>();
    default:
      // EMPTY asks for nothing more specific, so any node class fits it.
      return reg.Of<AINode>();
  }
}

/// Why a node cannot be made from the template: class unknown, wrong base, bad parameter slot.
std::string CheckNode(const AINodeTemplate& t) {
  const engine::TypeInfo* type = t.GetInstanceType();
  if (!type) return "node '" + t.ID + "': class '" + t.typeName + "' not found";
  const engine::TypeInfo* base = BaseClassOf(t.baseType);
  // The base type decides which links are used, so a class must match it: a YesNo class declared
  // as TASK would have its `yes` and `no` ignored by MissingLinks.
  if (!base || !type->IsA(base)) return "node '" + t.ID + "': class '" + t.typeName + "' does not fit its base type";
  return AINode::CheckTemplateParams(*type, t);
}

}  // namespace

std::shared_ptr<AITemplate> AITemplate::Parse(const std::string& text, std::string& error) {
  std::string parseError;
  auto doc = jv::Parse(text, &parseError);
  if (!doc || !doc->is_object()) {
    error = doc ? "the chart is not an object" : "malformed JSON: " + parseError;
    return nullptr;
  }
  auto chart = std::make_shared<AITemplate>();
  auto readList = [&](const char* key, std::vector<AINodeTemplate>& out) {
    const jv::Json* l = jv::Find(*doc, key);
    if (!l || l->is_null()) return true;
    if (!l->is_array()) {
      error = std::string(key) + " is not a list";
      return false;
    }
    for (std::size_t i = 0; i < l->size(); ++i) {
      // The index goes into the message, so a fault in the fourth node is reported under
      // "nodeTemplates[3]".
      auto n = ParseNode((*l)[i], std::string(key) + "[" + std::to_string(i) + "]", error);
      if (!n) return false;
      out.push_back(std::move(*n));
    }
    return true;
  };
  if (!readList("nodeTemplates", chart->nodeTemplates)) return nullptr;
  if (!readList("nodesTemplatesExecAlways", chart->nodesTemplatesExecAlways)) return nullptr;
  // The entry skips CheckNode because Initialize replaces its class with the plain task. Without
  // this key the entry has no successor.
  if (const jv::Json* s = jv::Find(*doc, "startingNode"); s && !s->is_null()) {
    auto n = ParseNode(*s, "startingNode", error);
    if (!n) return nullptr;
    chart->startingNode = std::move(*n);
  }
  // The checks need the type registry filled beforehand; with the node classes unregistered, the
  // first node would be refused as not found.
  for (const auto* list : {&chart->nodeTemplates, &chart->nodesTemplatesExecAlways})
    for (const AINodeTemplate& t : *list)
      if (std::string why = CheckNode(t); !why.empty()) {
        error = why;
        return nullptr;
      }
  chart->Initialize();
  return chart;
}

std::vector<std::string> AITemplate::MissingLinks() {
  std::vector<std::string> out;
  auto check = [&](const AINodeTemplate& t, const char* field, const std::string& id) {
    if (!id.empty() && !GetTemplate(id))
      out.push_back("node '" + t.ID + "' " + field + " -> '" + id + "', which is not in the chart");
  };
  using B = AINodeTemplate::BASETYPE;
  // Only the links that the base type uses are checked, so a leftover `yes` on a TASK is not
  // reported.
  for (const AINodeTemplate& t : nodeTemplates) switch (t.baseType) {
      case B::TASK:
        check(t, "next", t.next);
        break;
      case B::YESNO:
        check(t, "yes", t.yes);
        check(t, "no", t.no);
        break;
      case B::RESTART:
        check(t, "restartFrom", t.restartFrom);
        break;
      default:
        break;
    }
  check(startingNode, "next", startingNode.next);
  return out;
}

std::shared_ptr<AITemplate> AITemplate::Get(const std::string& chartName) {
  // Charts live in the engine's resource cache: loaded once per run, dropped with the resources.
  static const bool registered = [] {
    engine::Resources::RegisterLoader<AITemplate>(&Load);
    return true;
  }();
  (void)registered;
  return engine::Resources::Load<AITemplate>(chartName);
}

std::shared_ptr<AITemplate> AITemplate::Load(const std::string& chartName) {
  // A chart name is a path under AI/: nothing absolute, nothing that climbs out.
  const std::filesystem::path p(chartName);
  // Backslashes are refused on every platform, because where they are not separators the loop
  // below would see "..\x" as one ordinary part.
  bool safe =
      !chartName.empty() && !p.is_absolute() && chartName.front() != '/' && chartName.find('\\') == std::string::npos;
  for (const auto& part : p)
    if (part == "..") safe = false;
  if (!safe) {
    Log::Error("Flow chart name '" + chartName + "' is not a relative resource path");
    return nullptr;
  }
  auto file = engine::Resources::FindFile(std::string(AI_PATH) + chartName, {".json"});
  std::optional<std::string> text;
  if (file) text = engine::Resources::ReadText(*file);
  // A file that was found but could not be read ends here too, with the same message.
  if (!text) {
    Log::Error("Flow chart '" + chartName + "' not found in resources!");
    return nullptr;
  }
  std::string error;
  auto chart = Parse(*text, error);
  if (!chart) {
    Log::Error("Flow chart '" + chartName + "' refused: " + error);
    return nullptr;
  }
  // A dangling link ends the chain there (the chart still runs), but it is almost always a typo.
  for (const std::string& why : chart->MissingLinks()) Log::Error("Flow chart '" + chartName + "': " + why);
  return chart;
}

// ---- nodes ---------------------------------------------------------------------------------------

void AINode::Exec(AIContext& context) {
  // Set before anything else, since Do and End of the derived nodes use it without a null test.
  _context = &context;
  // With a limit of 256, step 256 still runs and step 257 returns before Begin. This also bounds
  // the depth of the nested calls. A node that is cut does nothing, so a restart cut here leaves
  // `firstNode` as it was.
  if (++context.stepsThisFrame > AITemplate::MAX_CHAIN_STEPS) {
    context.chainCut = true;
    return;
  }
  Begin();
  Do();
  End();
}

std::string AINode::CheckTemplateParams(const engine::TypeInfo& type, const AINodeTemplate& tmpl) {
  // Binding pads in declaration order, so follow the sizes it will leave.
  std::size_t sizes[3] = {tmpl.data.floats.size(), tmpl.data.strings.size(), tmpl.data.bools.size()};
  static const char* names[3] = {"floats", "strings", "bools"};
  for (const engine::FieldInfo* f : type.Fields()) {
    if (!f->attrs.chartParam) continue;
    const engine::ChartParam& cp = *f->attrs.chartParam;
    const auto list = static_cast<std::size_t>(cp.list);
    // One short is padded at binding; more is a gap the data cannot mean.
    if (cp.slot < 0 || static_cast<std::size_t>(cp.slot) > sizes[list])
      return "node '" + tmpl.ID + "': " + f->name + " takes " + names[list] + "[" + std::to_string(cp.slot) +
             "] but the list has " + std::to_string(sizes[list]) + " entries";
    // Counts the entry that binding will append. With one float and fields on slots 0, 1 and 2,
    // the size grows from 1 to 2 to 3 and all fit; a lone field on slot 2 is refused, since 2
    // exceeds 1.
    if (static_cast<std::size_t>(cp.slot) == sizes[list]) ++sizes[list];
  }
  return {};
}

void AINode::DumpTemplateParams(void* self, const engine::TypeInfo& type, AINodeTemplate& tmpl) {
  for (const engine::FieldInfo* f : type.Fields()) {
    if (!f->attrs.chartParam) continue;
    const auto slot = static_cast<std::size_t>(f->attrs.chartParam->slot);
    void* at = type.FieldAddress(self, *f);
    switch (f->attrs.chartParam->list) {
      case engine::ChartParam::List::Floats:
        // Slots past the end by more than one are skipped without a message, so
        // CheckTemplateParams should have passed first. The appended value stays in the template,
        // and later nodes made from it find the list already long enough.
        if (tmpl.data.floats.size() == slot) tmpl.data.floats.push_back(0.0f);
        // A field whose type does not match the list keeps its own value, since writing through
        // the cast pointer would corrupt it.
        if (slot < tmpl.data.floats.size() && f->type.kind == engine::FieldKind::Float)
          *static_cast<float*>(at) = tmpl.data.floats[slot];
        break;
      case engine::ChartParam::List::Strings:
        if (tmpl.data.strings.size() == slot) tmpl.data.strings.emplace_back();
        if (slot < tmpl.data.strings.size() && f->type.kind == engine::FieldKind::String)
          *static_cast<std::string*>(at) = tmpl.data.strings[slot];
        break;
      case engine::ChartParam::List::Bools:
        if (tmpl.data.bools.size() == slot) tmpl.data.bools.push_back(false);
        if (slot < tmpl.data.bools.size() && f->type.kind == engine::FieldKind::Bool)
          *static_cast<bool*>(at) = tmpl.data.bools[slot];
        break;
    }
  }
}

void Task::End() {
  if (next) next->Exec(*_context);
}

void YesNo::End() {
  // Nothing here resets `_result`, so a condition's Do has to set it on each run, false included,
  // or the previous answer decides again.
  if (_result)
    Yes();
  else
    No();
}

void YesNo::Yes() {
  if (yes) yes->Exec(*_context);
}

void YesNo::No() {
  if (no) no->Exec(*_context);
}

// Only the context is written; the caller that starts the next frame reads it there.
void RESTART::Do() { _context->firstNode = firstNode; }

// Only the name is noted, as the nodes of the current chain are still on the call stack.
void CHANGECHART::Do() { _context->changeChartName = otherChartName; }

NodeInstance CreateNode(const engine::TypeInfo& type) {
  NodeInstance out;
  const engine::TypeInfo* nodeType = engine::TypeRegistry::Get().Of<AINode>();
  // A class without a factory, or one not derived from AINode, gives an instance with a null
  // `node`, which the caller has to test.
  if (!type.create || !nodeType || !type.IsA(nodeType)) return out;
  void* self = type.create();
  // Walk the registered bases up to AINode to get the node's base pointer.
  void* p = self;
  // With several bases the AINode part may lie at another address than the object itself, so each
  // step converts the pointer; a base without a conversion shares the address.
  for (const engine::TypeInfo* t = &type; t && t != nodeType; t = t->Base()) p = t->toBase ? t->toBase(p) : p;
  // `node` owns the object and deletes it through the virtual destructor. `self` is the same
  // object seen as its own class, needed for field addresses, and must not outlive `node`.
  out.node.reset(static_cast<AINode*>(p));
  out.self = self;
  out.type = &type;
  return out;
}

void Register(engine::TypeRegistry& reg) {
  // The declared bases are what IsA follows, so a class registered without its base would fail the
  // checks in GetInstanceType and CreateNode.
  reg.Class<AINode>("ZFC.AINode");
  reg.Class<Task>("ZFC.Task").Base<AINode>();
  reg.Class<YesNo>("ZFC.YesNo").Base<AINode>();
  reg.Class<RESTART>("ZFC.RESTART").Base<AINode>();
  reg.Class<CHANGECHART>("ZFC.CHANGECHART").Base<AINode>();
}

}  // namespace qor::ZFC
