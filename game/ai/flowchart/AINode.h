#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ai/AI.h"

namespace engine {
struct TypeInfo;
class TypeRegistry;
}  // namespace engine

namespace qor {
class Character;
}

namespace qor::ZFC {

/// One node of a chart as the chart file holds it.
class AINodeTemplate {
 public:
  enum class BASETYPE { EMPTY = 0, TASK = 1, YESNO = 2, RESTART = 3, CHANGECHART = 4 };
  static constexpr const char* NAMESPACE = "ZFC.";

  struct Params {
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<bool> bools;
  };

  std::string ID;
  BASETYPE baseType = BASETYPE::EMPTY;
  std::string typeName;
  std::string labelName;
  Params data;
  std::string next, yes, no, restartFrom;
  float editorRect[4] = {0.0f, 0.0f, 200.0f, 30.0f};

  /// The node class: `typeName`, else "ZFC." + `typeName`; none (logged "<name>  NOT FOUND").
  [[nodiscard]] const engine::TypeInfo* GetInstanceType() const;
};

class AINode;

/// A loaded chart: its nodes, its entry and the nodes that run every frame. Shared by every AI that
/// runs it (loaded once per run).
class AITemplate {
 public:
  static constexpr const char* AI_PATH = "AI/";
  /// Steps one frame's chain may take before it is cut (a chart that loops without a wait).
  static constexpr int MAX_CHAIN_STEPS = 256;

  std::vector<AINodeTemplate> nodeTemplates;
  AINodeTemplate startingNode;
  std::vector<AINodeTemplate> nodesTemplatesExecAlways;

  /// Forces the entry to a plain task and indexes the nodes by ID.
  void Initialize();
  /// The node with that ID, or none (also for an empty ID).
  [[nodiscard]] AINodeTemplate* GetTemplate(const std::string& id);
  [[nodiscard]] std::vector<AINodeTemplate>& GetTemplates() { return nodeTemplates; }
  [[nodiscard]] std::vector<AINodeTemplate>& GetExecAlwaysTemplates() { return nodesTemplatesExecAlways; }
  /// Each link (entry included) that names an ID the chart does not hold, as a readable line.
  [[nodiscard]] std::vector<std::string> MissingLinks();

  /// The cached chart, else loaded from "AI/<name>" and cached; none (logged) when the name is not
  /// a plain relative path, the file is missing or its data is invalid.
  static std::shared_ptr<AITemplate> Get(const std::string& chartName);
  /// Parses a chart's text; none with `error` set when it is invalid.
  static std::shared_ptr<AITemplate> Parse(const std::string& text, std::string& error);

 private:
  std::map<std::string, std::size_t> _byID;
  bool _indexed = false;
  static std::shared_ptr<AITemplate> Load(const std::string& chartName);
};

/// Base of every chart node.
class AINode {
 public:
  virtual ~AINode() = default;
  /// Stores the context and runs Begin, Do, End.
  virtual void Exec(AIContext& context);
  /// Once after creation, before the parameters are bound.
  virtual void Initialize() {}
  virtual void Begin() {}
  virtual void Do() {}
  virtual void End() {}
  /// Sets the marked fields from the template's data; a list one short is padded (in the shared
  /// template). `self` points to the node as its own class `type`.
  static void DumpTemplateParams(void* self, const engine::TypeInfo& type, AINodeTemplate& tmpl);
  /// Why the template's data cannot fill the class's marked fields (a slot past the list's end).
  [[nodiscard]] static std::string CheckTemplateParams(const engine::TypeInfo& type, const AINodeTemplate& tmpl);

  /// The fighter the AI drives.
  [[nodiscard]] Character* character() const { return _context ? _context->character() : nullptr; }
  [[nodiscard]] AIContext* context() const { return _context; }
  [[nodiscard]] InputState& input() const { return _context->inputState; }

 protected:
  AIContext* _context = nullptr;
};

/// An action with one successor.
class Task : public AINode {
 public:
  AINode* next = nullptr;
  void End() override;
};

/// A condition: `yes` runs when Do set the result, else `no`.
class YesNo : public AINode {
 public:
  AINode* yes = nullptr;
  AINode* no = nullptr;
  [[nodiscard]] bool result() const { return _result; }
  void End() override;
  void Yes();
  void No();

 protected:
  bool _result = false;
};

/// Ends the frame's chain; the next frame starts at `firstNode` (none: at the entry).
class RESTART : public AINode {
 public:
  AINode* firstNode = nullptr;
  RESTART() = default;
  explicit RESTART(AINode* first) : firstNode(first) {}
  void Do() override;
  void End() override {}
};

/// Ends the frame's chain and switches to another chart at the end of the frame.
class CHANGECHART : public AINode {
 public:
  std::string otherChartName;
  CHANGECHART() = default;
  explicit CHANGECHART(std::string name) : otherChartName(std::move(name)) {}
  void Do() override;
  void End() override {}
};

/// A node made from a registered class: the instance and its class (for the binding).
struct NodeInstance {
  std::unique_ptr<AINode> node;
  void* self = nullptr;
  const engine::TypeInfo* type = nullptr;
};
/// A new node of the class `type` (which must derive from AINode), or none.
[[nodiscard]] NodeInstance CreateNode(const engine::TypeInfo& type);

/// The library's own classes.
void Register(engine::TypeRegistry& reg);

}  // namespace qor::ZFC
