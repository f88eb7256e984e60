/*
 * Writes small JSON charts as test resources, loads them through the shared template lookup or a
 * plugged runner, and steps them with one Exec call per frame. Node types declared here are
 * registered by name in SetUp, which has to happen before a chart naming them is loaded. A chart
 * must also be written before its first lookup, since later lookups return the same loaded
 * template. Results are read from three places: counters on the runner's own node instances, the
 * context passed to Exec, and captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ai/AI_FC.h"
#include "game/ai/flowchart/AINode.h"
#include "game/ai/nodes/SmallNodes.h"
#include "tests/game/ai/AIFixture.h"

using qor::AI_FC;
using qor::AIContext;
using qor::ZFC::AITemplate;
using BS = qor::InputState::ButtonState;

namespace {

/// Counts its runs and presses attack0; its float and bool parameters are bound from the chart.
struct COUNTER : qor::ZFC::Task {
  // The defaults differ from what padding gives, so the two can be told apart: with floats [2.5],
  // a becomes 2.5 and b becomes 0, and a 7 left in either would mean that the field was not bound.
  float a = 7.0f;
  float b = 7.0f;
  bool flag = true;
  int runs = 0;
  void Do() override {
    ++runs;
    input().attack0 = BS::DOWN;
  }
};

/// Takes the third float only: the data must give the two before it.
struct GAP : qor::ZFC::Task {
  float third = 0.0f;
};

/// Answers what the test sets.
struct ANSWER : qor::ZFC::YesNo {
  bool answer = false;
  void Do() override { _result = answer; }
};

void RegisterTestNodes() {
  using CP = engine::ChartParam;
  auto& reg = engine::TypeRegistry::Get();
  // The number in each CP is an index into the list of that kind in the node's data: floats[0]
  // goes to a, floats[1] to b and bools[0] to flag.
  reg.Class<COUNTER>("COUNTER")
      .Base<qor::ZFC::Task>()
      .Field("a", &COUNTER::a, {.chartParam = CP{CP::List::Floats, 0}})
      .Field("b", &COUNTER::b, {.chartParam = CP{CP::List::Floats, 1}})
      .Field("flag", &COUNTER::flag, {.chartParam = CP{CP::List::Bools, 0}});
  reg.Class<GAP>("GAP").Base<qor::ZFC::Task>().Field("third", &GAP::third, {.chartParam = CP{CP::List::Floats, 2}});
  reg.Class<ANSWER>("ANSWER").Base<qor::ZFC::YesNo>();
}

struct FlowChart : qortest::AITest {
  void SetUp() override {
    AITest::SetUp();
    RegisterTestNodes();
  }
  // GoogleTest builds a new fixture for each test, so this starts fresh there, but within a test
  // it carries input, resume node and idle time from one Exec to the next.
  AIContext context;
  /// A runner on `chart`, plugged as the input sources plug it.
  std::unique_ptr<AI_FC> Plug(const std::string& chart) {
    auto ai = std::make_unique<AI_FC>();
    ai->Initialize(chart, false);
    return ai;
  }
  template <typename T>
  T* Node(AI_FC& ai, const std::string& id) {
    // Gives null both for an unknown ID and for a node of another class. The pointer is into the
    // runner, so it must not be used after the runner is gone.
    return dynamic_cast<T*>(ai.GetNode(id));
  }
};

TEST_F(FlowChart, LoadingRefusesBadChartsWithAClearLine) {
  WriteChart("Bad/Malformed", "{ not json");
  WriteChart("Bad/UnknownClass", R"({"startingNode": {"next": "n"},
    "nodeTemplates": [{"ID": "n", "baseType": "TASK", "typeName": "NO_SUCH_NODE"}]})");
  // RANDOM exists but is a yes/no node, so this fails on the TASK base type and not on the class
  // lookup.
  WriteChart("Bad/WrongBase", R"({"startingNode": {"next": "n"},
    "nodeTemplates": [{"ID": "n", "baseType": "TASK", "typeName": "RANDOM"}]})");
  // One entry is given and index 2 is wanted, so index 1 would be missing as well. Compare COUNTER
  // in T/Params, where index 1 is the next free place after one entry and is padded.
  WriteChart("Bad/SlotGap", R"({"startingNode": {"next": "n"},
    "nodeTemplates": [{"ID": "n", "baseType": "TASK", "typeName": "GAP", "data": {"floats": [1]}}]})");
  WriteChart("Bad/BadBaseType", R"({"nodeTemplates": [{"ID": "n", "baseType": "SOMETIMES", "typeName": "Task"}]})");
  WriteChart("Bad/WrongKind", R"({"nodeTemplates": [{"ID": "n", "baseType": "TASK", "typeName": "Task",
    "data": {"floats": ["one"]}}]})");
  struct Case {
    std::string name;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"Nowhere/Chart", "Flow chart 'Nowhere/Chart' not found in resources!"},
      {"../scenes/LVL_TUTORIAL", "is not a relative resource path"},
      {"/etc/passwd", "is not a relative resource path"},
      {"", "is not a relative resource path"},
      {"Bad/Malformed", "Flow chart 'Bad/Malformed' refused: malformed JSON"},
      {"Bad/UnknownClass", "NO_SUCH_NODE  NOT FOUND"},
      {"Bad/WrongBase", "does not fit its base type"},
      {"Bad/SlotGap", "third takes floats[2] but the list has 1 entries"},
      {"Bad/BadBaseType", "baseType is not one of"},
      {"Bad/WrongKind", "data.floats holds a value of the wrong kind"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's error from satisfying this one. The line
    // is checked before Plug, so it has to come from the lookup itself.
    engine::LogCapture log;
    EXPECT_EQ(AITemplate::Get(c.name), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(c.line, engine::LogLevel::Error)) << c.name;
    // A refused chart leaves the fighter idle: no input, no crash.
    auto ai = Plug(c.name);
    EXPECT_FALSE(ai->ready());
    context.inputState.Reset();
    EXPECT_EQ(ai->Exec(context).attack0, BS::OFF);
  }
}

TEST_F(FlowChart, ChartsAreLoadedOnceAndSharedButNodesArePerRunner) {
  WriteChart("T/Count", R"({"startingNode": {"next": "c"},
    "nodeTemplates": [{"ID": "c", "baseType": "TASK", "typeName": "COUNTER", "next": "r"},
                      {"ID": "r", "baseType": "RESTART", "typeName": "ZFC.RESTART", "restartFrom": "c"}]})");
  auto first = AITemplate::Get("T/Count");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AITemplate::Get("T/Count"), first);
  // The JSON gives the starting node only a next link; its type and label are filled in without
  // the chart naming them.
  EXPECT_EQ(first->startingNode.typeName, "Task");
  EXPECT_EQ(first->startingNode.labelName, "ENTRY NODE");
  auto a = Plug("T/Count");
  auto b = Plug("T/Count");
  // The resume node in a context points at one runner's own node instance, so the second runner
  // needs a context of its own.
  AIContext other;
  for (int i = 0; i < 3; ++i) (void)a->Exec(context);
  (void)b->Exec(other);
  EXPECT_EQ(Node<COUNTER>(*a, "c")->runs, 3);
  EXPECT_EQ(Node<COUNTER>(*b, "c")->runs, 1);
  EXPECT_EQ(context.inputState.attack0, BS::DOWN);
  // RESTART stores the node named by restartFrom and ends the frame. That is why three Exec calls
  // give three runs.
  EXPECT_EQ(context.firstNode, a->GetNode("c"));
  EXPECT_EQ(a->relativePath(), "T/");
}

TEST_F(FlowChart, ParametersAreBoundAndAShortListIsPaddedInTheSharedTemplate) {
  WriteChart("T/Params", R"({"startingNode": {"next": "c"},
    "nodeTemplates": [{"ID": "c", "baseType": "TASK", "typeName": "COUNTER", "data": {"floats": [2.5]}},
                      {"ID": "y", "baseType": "YESNO", "typeName": "RANDOM", "data": {"floats": [0, 1, 2]}}]})");
  auto ai = Plug("T/Params");
  auto* c = Node<COUNTER>(*ai, "c");
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->a, 2.5f);
  // Not in the chart: 0 and false, whatever the class's own defaults.
  EXPECT_FLOAT_EQ(c->b, 0.0f);
  EXPECT_FALSE(c->flag);
  AITemplate* chart = AITemplate::Get("T/Params").get();
  // Padding changes the template and not only the node: floats grows from one entry to two, and
  // the absent bools list to one.
  EXPECT_EQ(chart->GetTemplate("c")->data.floats.size(), 2u);
  EXPECT_EQ(chart->GetTemplate("c")->data.bools.size(), 1u);
  auto* r = Node<qor::RANDOM>(*ai, "y");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->randomMAX, 1.0f);
  EXPECT_FLOAT_EQ(r->randomVALUE, 2.0f);
  // "Task" and "ZFC.Task" name the same class.
  qor::ZFC::AINodeTemplate t;
  t.typeName = "Task";
  const engine::TypeInfo* bare = t.GetInstanceType();
  t.typeName = "ZFC.Task";
  EXPECT_EQ(t.GetInstanceType(), bare);
  // The comparison above would also hold if both names resolved to nothing; this one ties the
  // result to the registry's entry for the class.
  EXPECT_EQ(bare, engine::TypeRegistry::Get().Of<qor::ZFC::Task>());
}

TEST_F(FlowChart, ConditionsRestartsAndExecAlwaysNodes) {
  // The ID "c" is used in both lists on purpose: each list has its own lookup, and the two entries
  // become separate nodes.
  WriteChart("T/Branch", R"({"startingNode": {"next": "q"},
    "nodeTemplates": [{"ID": "q", "baseType": "YESNO", "typeName": "ANSWER", "yes": "c", "no": "missing"},
                      {"ID": "c", "baseType": "TASK", "typeName": "COUNTER", "next": "r"},
                      {"ID": "r", "baseType": "RESTART", "typeName": "RESTART"}],
    "nodesTemplatesExecAlways": [{"ID": "c", "baseType": "TASK", "typeName": "COUNTER", "next": "q"},
                                 {"ID": "r2", "baseType": "RESTART", "typeName": "RESTART"}]})");
  // Must exist before Plug, because the dangling link is reported while loading.
  engine::LogCapture log;
  auto ai = Plug("T/Branch");
  // A dangling link is named at load; the chart still runs.
  EXPECT_TRUE(log.Contains("Flow chart 'T/Branch': node 'q' no -> 'missing', which is not in the chart",
                           engine::LogLevel::Error));
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1);
  auto* q = Node<ANSWER>(*ai, "q");
  auto* c = Node<COUNTER>(*ai, "c");
  auto* always = dynamic_cast<COUNTER*>(ai->GetExecAlwaysNode("c"));
  ASSERT_TRUE(q && c && always);
  EXPECT_NE(always, c);
  // No: the missing link ends the chain; the exec-always copy runs alone, unlinked.
  (void)ai->Exec(context);
  EXPECT_EQ(c->runs, 0);
  EXPECT_EQ(always->runs, 1);
  EXPECT_EQ(context.firstNode, nullptr);  // the exec-always RESTART clears the resume node
  // With the resume node cleared, the next Exec enters at the start and asks q again.
  q->answer = true;
  (void)ai->Exec(context);
  // Had the exec-always copy followed its next link to q, the yes branch would have run c a second
  // time in this frame.
  EXPECT_EQ(c->runs, 1);
  EXPECT_EQ(always->runs, 2);
}

TEST_F(FlowChart, ChartChangesKeepNodesAndContext) {
  WriteChart("T/A", R"({"startingNode": {"next": "c"},
    "nodeTemplates": [{"ID": "c", "baseType": "TASK", "typeName": "COUNTER", "next": "go"},
                      {"ID": "go", "baseType": "CHANGECHART", "typeName": "ZFC.CHANGECHART", "labelName": "B"}]})");
  // Label names are resolved against the current chart's folder, so "A" here means T/A.
  WriteChart("T/B", R"({"startingNode": {"next": "b"},
    "nodeTemplates": [{"ID": "b", "baseType": "TASK", "typeName": "COUNTER", "next": "back"},
                      {"ID": "back", "baseType": "CHANGECHART", "typeName": "CHANGECHART", "labelName": "A"}]})");
  auto ai = Plug("T/A");
  context.idleTime = 2.0f;
  (void)ai->Exec(context);
  EXPECT_EQ(ai->templateName(), "T/B");
  // The old resume node belongs to the chart just left, so it is dropped with the change, and the
  // request is emptied once served.
  EXPECT_EQ(context.firstNode, nullptr);
  EXPECT_TRUE(context.changeChartName.empty());
  (void)ai->Exec(context);  // runs B, goes back to A
  EXPECT_EQ(ai->templateName(), "T/A");
  (void)ai->Exec(context);
  // A's node kept its state across both changes; the context kept its idle time.
  EXPECT_EQ(Node<COUNTER>(*ai, "c")->runs, 2);
  // A new chart first runs on the following Exec: the calls run c, b, c. The third call switches
  // to B again, yet b stays at 1, and c can still be found although its chart is not the current
  // one.
  EXPECT_EQ(Node<COUNTER>(*ai, "b")->runs, 1);
  EXPECT_FLOAT_EQ(context.idleTime, 2.0f);
  // A change to a chart that is not there keeps the chart the runner has.
  engine::LogCapture log;
  ai->ChangeChartTemplate("Nowhere");
  (void)ai->Exec(context);
  EXPECT_TRUE(log.Contains("Flow chart 'T/Nowhere' not found in resources!", engine::LogLevel::Error));
  EXPECT_TRUE(ai->ready());
}

TEST_F(FlowChart, AChainThatNeverWaitsIsCutAndLoggedOnce) {
  WriteChart("T/Loop", R"({"startingNode": {"next": "a"},
    "nodeTemplates": [{"ID": "a", "baseType": "TASK", "typeName": "COUNTER", "next": "b"},
                      {"ID": "b", "baseType": "TASK", "typeName": "COUNTER", "next": "a"}]})");
  engine::LogCapture log;
  auto ai = Plug("T/Loop");
  (void)ai->Exec(context);
  (void)ai->Exec(context);
  const int runs = Node<COUNTER>(*ai, "a")->runs + Node<COUNTER>(*ai, "b")->runs;
  // The limit applies to each Exec, so two calls give twice the limit. Both counters are summed
  // because the steps alternate between a and b.
  EXPECT_EQ(runs, 2 * AITemplate::MAX_CHAIN_STEPS);
  // The second call is cut too but adds no further line.
  EXPECT_EQ(log.Count("without a wait", engine::LogLevel::Error), 1);
}

TEST_F(FlowChart, EveryChartTheGamePlugsLoads) {
  engine::LogCapture log;
  for (const char* name :
       {"SearchTarget", "SearchTarget/SearchTarget", "EnemyBase/SearchTarget", "EnemyBase/Idle",
        "EnemyFat/SearchTarget", "EnemyMuscled/SearchTarget", "EnemyFat/Idle", "EnemyMuscled/Idle", "Valix/Main",
        "Valix/Idle", "EnemyItems/SearchTarget", "EnemyItems/Idle", "Valix/MG_BumperAI"}) {
    auto ai = Plug(name);
    EXPECT_TRUE(ai->ready()) << name;
    // A fresh context per chart, since the runner and its nodes are destroyed at the end of each
    // pass and a kept resume node would dangle.
    AIContext c;
    (void)ai->Exec(c);  // no fighter: every node copes
  }
  // Being ready is not enough: a chart with a dangling link or an endless chain still loads, and
  // shows up only as an error line here.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
}

}  // namespace
