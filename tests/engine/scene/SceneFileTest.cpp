/*
 * Builds scenes from JSON and checks the resulting objects, the errors logged and the switch from
 * one scene to the next. Holder offers a field of each kind under test, RegisterHolder gives the
 * type registry its JSON keys, and Load parses, builds and activates a text held in memory. Tests
 * that need files write them to a temporary content folder and point the Runner's contentDir at
 * it. Component types have to be registered before a file that names them is loaded, and scene
 * requests take effect only when frames are stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/CallbackList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "tests/engine/scene/Probe.h"

using engine::Object;
using engine::Ref;

namespace {

// A file may give the name or a declared number: 1 loads as LARGE, while 3 and the lower-case
// "large" are refused.
enum class Kind { SMALL, LARGE };

// A plain struct, not a component: it is registered without a base and read from a nested JSON
// object.
struct Stats {
  int hp = 0;
  std::vector<float> curve;
};

// The initialisers matter to the tests, as they are what a refused value leaves behind. slot
// starts at 1 rather than 0 so that a kept default can be told from a zeroed field.
struct Holder : engine::Component {
  int count = 0;
  float speed = 0;
  std::string title;
  Kind kind = Kind::SMALL;
  engine::Vector3 offset{0.0f};
  engine::Color tint{1.0f};
  Ref<Object> target;
  Ref<Holder> peer;
  Stats stats;
  std::vector<std::string> names;
  engine::CallbackList onClick;
  int slot = 1;  // indexes a three-entry table
  int clicks = 0;
  // Reached by its registered name through onClick; the counter shows which Holder was called and
  // how often.
  void Click() { ++clicks; }
};

// The strings are the keys a file uses. clicks is left out on purpose of loading, so only Click
// changes it. The range on slot includes both ends: 2 loads, 3 and -1 are refused.
void RegisterHolder() {
  auto& reg = engine::TypeRegistry::Get();
  reg.Enum<Kind>("Kind", {{"SMALL", Kind::SMALL}, {"LARGE", Kind::LARGE}});
  reg.Class<Stats>("Stats").Field("hp", &Stats::hp).Field("curve", &Stats::curve);
  reg.Class<Holder>("Holder")
      .Base<engine::Component>()
      .Field("count", &Holder::count)
      .Field("speed", &Holder::speed)
      .Field("title", &Holder::title)
      .Field("kind", &Holder::kind)
      .Field("offset", &Holder::offset)
      .Field("tint", &Holder::tint)
      .Field("target", &Holder::target)
      .Field("peer", &Holder::peer)
      .Field("stats", &Holder::stats)
      .Field("names", &Holder::names)
      .Field("onClick", &Holder::onClick)
      .Field("slot", &Holder::slot, {.range = engine::IntRange{0, 2}})
      .Method("Click", &Holder::Click);
}

// Returns the root objects in file order, or an empty list if the text does not parse. "test.json"
// is the file name that error lines carry. Activation is a separate step after the whole document
// is built.
std::vector<Object*> Load(const std::string& text) {
  nlohmann::json doc;
  if (!engine::SceneLoader::Parse(text, "test.json", doc)) return {};
  auto roots = engine::SceneLoader::Build(doc, "test.json", false);
  engine::SceneLoader::Activate(roots);
  return roots;
}

// Each test gets its own Runner, and with it a fresh log and world. The pointers Load returns are
// therefore good only within one test.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHolder();
    probe::Probe::Register(engine::TypeRegistry::Get());
    probe::Journal().clear();
  }
  engine::testing::Runner runner;
};

}  // namespace

TEST_F(SceneFiles, EveryFieldKindLoadsAndReferencesResolveInsideTheFile) {
  // A refers to B and B/C, which come later in the file, so references can only be resolved once
  // all objects exist. A path runs from a root's name down through its children, and it finds C
  // although C is inactive.
  auto roots = Load(R"({"objects": [
    {"name": "A", "tag": "Player", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Holder", "count": 3, "speed": 1.5, "title": "hi", "kind": "LARGE",
                     "offset": [1, 0, -1], "tint": "#FF000080", "target": {"ref": "B/C"}, "peer": {"ref": "B"},
                     "stats": {"hp": 40, "curve": [0, 0.5, 1]}, "names": ["x", "y"],
                     "onClick": [{"target": "B", "method": "Click"}]}]},
    {"name": "B", "active": true, "components": [{"type": "Holder"}],
     "children": [{"name": "C", "active": false}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);
  Object* a = roots[0];
  auto* h = a->GetComponent<Holder>();
  EXPECT_EQ(a->tag, "Player");
  // The file gives the layer by name, and "UI" is number 5.
  EXPECT_EQ(a->layer, 5);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_EQ(h->title, "hi");
  EXPECT_EQ(h->kind, Kind::LARGE);
  EXPECT_EQ(h->offset, engine::Vector3(1, 0, -1));
  // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(h->stats.hp, 40);
  EXPECT_EQ(h->stats.curve.size(), 3u);
  EXPECT_EQ(h->names, (std::vector<std::string>{"x", "y"}));
  ASSERT_TRUE(h->target);
  EXPECT_EQ(h->target->name, "C");
  EXPECT_FALSE(h->target->activeSelf());
  // The path names an object, but the field holds a component, so the reference lands on the
  // Holder attached to B.
  EXPECT_EQ(h->peer.Get(), roots[1]->GetComponent<Holder>());
  // The entry names only a target and a method; the call still finds Click on B's Holder and
  // raises its count from 0 to 1.
  h->onClick.Invoke();
  EXPECT_EQ(roots[1]->GetComponent<Holder>()->clicks, 1);
}

// The name does two jobs: it becomes the test's name, so it must be made of letters, digits or
// underscores, and a "SyntaxError" prefix tells the test not to expect a surviving object.
struct BadCase {
  const char* name;
  const char* text;
  const char* logged;  // part of the error line: the element's path or the problem
};

// Inherits the fixture, so every case runs with a log of its own and can't pass on another case's
// error.
class SceneFileErrors : public SceneFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneFileErrors, AreLoggedWithFileAndPathAndTheRestLoads) {
  auto roots = Load(GetParam().text);
  EXPECT_TRUE(runner.log().Contains("test.json", engine::LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains(GetParam().logged, engine::LogLevel::Error)) << GetParam().logged;
  // rfind with position 0 is a prefix test, so it covers both syntax error cases. Text that does
  // not parse yields no document, and so no objects at all.
  if (std::string(GetParam().name).rfind("SyntaxError", 0) != 0) {
    EXPECT_NE(Object::Find("Survivor"), nullptr);  // the rest of the file loaded
  }
}

// Several numbers sit just where a narrowing cast would hide the problem. 4294967296 is 2^32,
// which cut to 32 bits becomes 0 and would pass as SMALL or as a valid count, so the range has to
// be checked on the wide value. 1e300 fits a double but not a float, so the field refuses it;
// 1e400 fits neither, so the parser already fails. A new case needs an object named "Survivor"
// unless its text is meant not to parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadCase{"SyntaxError", R"({"objects": [ {"name": "A",, } ]})", "syntax error"},
        BadCase{"UnknownComponent",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Holder", "count": 2}]},
                                {"name": "Survivor"}]})",
                "objects[0](A).components[0]: unknown component type 'Nope'"},
        BadCase{"UnknownField",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "cuont": 2}]}]})",
                "cuont: unknown field of Holder"},
        BadCase{
            "WrongValueType",
            R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "count": "three", "speed": 2}]}]})",
            "(Holder).count: expected an integer"},
        BadCase{"BadEnumName",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "kind": "large"}]}]})",
                "'large' is not a value of Kind"},
        BadCase{
            "UnresolvedReference",
            R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "target": {"ref": "Ghost/X"}}]}]})",
            "reference 'Ghost/X' does not resolve"},
        BadCase{"BadTransform", R"({"objects": [{"name": "Survivor", "position": [1, 2]}]})",
                "(Survivor).position: expected [x, y, z]"},
        // Values of the wrong kind or beyond their field's range: logged and skipped, never thrown
        // or stored.
        BadCase{"SyntaxErrorNumberBeyondADouble", R"({"objects": [{"name": "A", "scale": 1e400}]})", "syntax error"},
        BadCase{"NameNotAString", R"({"objects": [{"name": 5}, {"name": "Survivor"}]})",
                "objects[0](GameObject).name: expected a string"},
        BadCase{"ChildNameNotAString", R"({"objects": [{"name": "Survivor", "children": [{"name": ["x"]}]}]})",
                "(Survivor)/children[0](GameObject).name: expected a string"},
        BadCase{"EnumNumberNotDeclared",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "kind": 3}]}]})",
                "(Holder).kind: 3 is not a value of Kind"},
        BadCase{"EnumNumberBeyondItsStorage",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "kind": 4294967296}]}]})",
                "(Holder).kind: 4294967296 is not a value of Kind"},
        BadCase{"IndexOutOfItsRange",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "slot": 3}]}]})",
                "(Holder).slot: 3 is out of range [0, 2]"},
        BadCase{"IntBeyondInt32",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "count": 4294967296}]}]})",
                "(Holder).count: 4294967296 is out of range"},
        BadCase{"FloatBeyondAFloat",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "speed": 1e300}]}]})",
                "(Holder).speed: expected a number within a float's range"},
        BadCase{"PositionBeyondAFloat", R"({"objects": [{"name": "Survivor", "position": [0, 1e308, 0]}]})",
                "(Survivor).position: expected [x, y, z]"},
        BadCase{"LayerOutOfRange", R"({"objects": [{"name": "Survivor", "layer": 99}]})",
                "(Survivor).layer: layer 99 is out of range [0, 31]"},
        BadCase{"EnabledNotABoolean",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder", "enabled": 1}]}]})",
                "(Holder).enabled: expected true or false"},
        BadCase{"CallbackComponentNotAString",
                R"({"objects": [{"name": "Survivor", "components": [{"type": "Holder",
                    "onClick": [{"target": "Survivor", "method": "Click", "component": 3}]}]}]})",
                "onClick[0].component: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, WrongFieldKeepsItsDefaultAndLaterFieldsStillLoad) {
  // The bad count comes before speed, so stopping at the first error would leave speed at 0.
  auto roots = Load(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "x", "speed": 2}]}]})");
  auto* h = roots.at(0)->GetComponent<Holder>();
  EXPECT_EQ(h->count, 0);
  EXPECT_FLOAT_EQ(h->speed, 2.0f);
}

TEST_F(SceneFiles, OutOfRangeNumbersKeepTheFieldsDefaultsAndInRangeOnesLoad) {
  // Bad misses each limit in its own way: kind 3 is undeclared, slot -1 is below 0, -1e39 is
  // beyond a float and 9999999999 is above the int limit of 2147483647. Good stays just inside,
  // with 3.4e38 a little under the largest float, about 3.4028e38.
  auto roots = Load(R"({"objects": [
    {"name": "Bad", "components": [{"type": "Holder", "kind": 3, "slot": -1, "count": 1e3, "speed": -1e39,
                                    "stats": {"hp": 9999999999, "curve": [1, 1e39, 3]}}]},
    {"name": "Good", "components": [{"type": "Holder", "kind": 1, "slot": 2, "count": -7, "speed": 3.4e38}]}]})");
  ASSERT_EQ(roots.size(), 2u);
  const auto* bad = roots[0]->GetComponent<Holder>();
  EXPECT_EQ(bad->kind, Kind::SMALL);
  EXPECT_EQ(bad->slot, 1);
  EXPECT_EQ(bad->count, 0) << "1e3 is written as a fraction, not an integer";
  EXPECT_EQ(bad->speed, 0.0f);
  EXPECT_EQ(bad->stats.hp, 0);
  // The refused middle element keeps its place as 0. Dropping it would shift 3 from index 2 to
  // index 1.
  EXPECT_EQ(bad->stats.curve, (std::vector<float>{1, 0, 3})) << "the bad element keeps its default";
  const auto* good = roots[1]->GetComponent<Holder>();
  EXPECT_EQ(good->kind, Kind::LARGE);
  EXPECT_EQ(good->slot, 2);
  EXPECT_EQ(good->count, -7);
  EXPECT_FLOAT_EQ(good->speed, 3.4e38f);
}

namespace {
// A content folder of its own with two scenes.
struct TempContent {
  // The process id and the test's name keep test processes that run side by side out of each
  // other's folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qor-scenes-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Each scene holds one Probe with its own label, so the journal shows which scene a call came
  // from.
  TempContent() {
    std::filesystem::create_directories(dir / "scenes");
    Write("ONE", R"({"objects": [{"name": "One", "components": [{"type": "Probe", "label": "one"}]}]})");
    Write("TWO", R"({"objects": [{"name": "Two", "components": [{"type": "Probe", "label": "two"}]}]})");
  }
  // The tests declare their content before the Runner. Locals are destroyed in reverse order, so
  // the engine is gone before its folder is deleted.
  ~TempContent() { std::filesystem::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when this returns. Writing the same name again replaces the text.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / "scenes" / (name + ".json")) << text;
  }
};
}  // namespace

TEST(SceneLoading, LoadsAtTheEndOfTheFrameOldSceneTornDownFirstAndKeptObjectsSurvive) {
  TempContent content;
  auto cfg = engine::testing::Runner::DefaultConfig();
  // Set before the Runner is built, because the constructor takes the configuration.
  cfg.contentDir = content.dir;
  engine::testing::Runner runner(cfg);
  probe::Probe::Register(engine::TypeRegistry::Get());
  probe::Journal().clear();
  // LoadNow loads within the call, so the test starts with ONE in place and no frame stepped.
  ASSERT_TRUE(runner.engine().scenes().LoadNow("ONE"));
  Object* kept = Object::Create("Kept");
  Object::DontDestroyOnLoad(kept);
  runner.Step();

  // This only files a request; the switch happens at the end of the next stepped frame.
  engine::SceneManager::LoadScene("TWO");
  EXPECT_NE(Object::Find("One"), nullptr);  // the caller finishes its frame in the old scene
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "ONE");
  runner.Step();
  EXPECT_EQ(Object::Find("One"), nullptr);
  EXPECT_NE(Object::Find("Two"), nullptr);
  EXPECT_EQ(Object::Find("Kept"), kept);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "TWO");
  auto& j = probe::Journal();
  auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
  // The journal still holds the entries of both scenes, so comparing their positions shows that
  // the old one was torn down before the new one woke.
  EXPECT_LT(pos("one.OnDestroy"), pos("two.Awake"));
}

TEST(SceneLoading, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
  TempContent content;
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.contentDir = content.dir;
  engine::testing::Runner runner(cfg);
  probe::Probe::Register(engine::TypeRegistry::Get());
  ASSERT_TRUE(runner.engine().scenes().LoadNow("ONE"));
  // The text breaks off after the opening bracket, so the file exists but does not parse, unlike
  // MISSING, which has no file.
  content.Write("BROKEN", R"({"objects": [)");
  // This failure comes before the subscription below, so it is not among the names collected
  // there.
  EXPECT_FALSE(runner.engine().scenes().LoadNow("BROKEN")) << "a broken file is no loaded scene";
  // Whoever leads the player hears of every failed request, found or broken, direct or async.
  std::vector<std::string> failed;
  auto sub = engine::SceneManager::onLoadFailed().Subscribe([&](const std::string& s) { failed.push_back(s); });
  engine::SceneManager::LoadScene("MISSING");
  // A name that climbs out of the scenes folder is refused. Its operation still ends up done, so a
  // routine waiting on it would not hang.
  auto op = engine::SceneManager::LoadSceneAsync("../ONE");
  runner.Step(2);
  engine::SceneManager::LoadScene("BROKEN");
  runner.Step();
  auto broken = engine::SceneManager::LoadSceneAsync("BROKEN");
  runner.Step(2);
  // The callback writes to a local list by reference, so it is removed before that list goes out
  // of scope.
  sub.Remove();
  // The first two were requested before the same Step and are reported in the order of the
  // requests. BROKEN appears twice, once for the direct load and once for the async one.
  EXPECT_EQ(failed, (std::vector<std::string>{"MISSING", "../ONE", "BROKEN", "BROKEN"}));
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(broken->isDone());
  EXPECT_TRUE(runner.log().Contains("Scene 'MISSING' couldn't be loaded", engine::LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("refused", engine::LogLevel::Error));
  EXPECT_NE(Object::Find("One"), nullptr);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "ONE");
}

TEST(SceneLoading, AsyncLoadCompletesAnOperationARoutineCanWaitOn) {
  TempContent content;
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.contentDir = content.dir;
  engine::testing::Runner runner(cfg);
  probe::Probe::Register(engine::TypeRegistry::Get());
  struct Loader : engine::Component {
    bool resumed = false;
  };
  // The routine belongs to a component on this object, so the object has to outlive the scene
  // switch for the routine to be there when the load completes.
  Object* keeper = Object::Create("Keeper");
  Object::DontDestroyOnLoad(keeper);
  auto* loader = keeper->AddComponent<Loader>();
  loader->StartRoutine([](Loader* self) -> engine::Routine {
    auto op = engine::SceneManager::LoadSceneAsync("TWO");
    co_await engine::WaitFor(op);
    // Becomes true only if the routine wakes and the new scene's object can already be found, so
    // one flag checks both.
    self->resumed = Object::Find("Two") != nullptr;
  }(loader));
  runner.Step(3);
  EXPECT_TRUE(loader->resumed);
}

namespace {
// The base constructor runs first and makes the content folder with its scenes; this adds the
// templates folder beside them.
struct TemplateContent : TempContent {
  TemplateContent() { std::filesystem::create_directories(dir / "templates"); }
  void WriteTemplate(const std::string& name, const std::string& text) const {
    std::ofstream(dir / "templates" / (name + ".json")) << text;
  }
};
}  // namespace

// An instance is the template's root with the entry's keys laid over it: children and components
// matched by name and type change in place, others are added; references that start with the
// template's root name stay inside each instance, others reach the file.
TEST(SceneTemplates, AnInstanceLaysItsKeysOverTheTemplateAndKeepsItsReferencesInside) {
  TemplateContent content;
  // "Guard/Arm" starts with the template's root name, which marks it as an inner reference even
  // when the instance is called Left or Right.
  content.WriteTemplate("Guard", R"({"objects": [{"name": "Guard", "position": [1, 2, 3], "children": [
      {"name": "Body", "components": [{"type": "Holder", "count": 1, "title": "body", "peer": {"ref": "Guard/Arm"}}]},
      {"name": "Arm", "components": [{"type": "Holder", "count": 2}]}]}]})");
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.contentDir = content.dir;
  engine::testing::Runner runner(cfg);
  // This test does not use the SceneFiles fixture, so it has to register Holder itself.
  RegisterHolder();
  // Left moves the root, raises Body's count from 1 to 7, gives it a target in the file and adds a
  // child. Right changes nothing but the name, so it shows the bare template.
  auto roots = Load(R"({"objects": [
      {"name": "Left", "template": "Guard", "position": [-5, 0, 0],
       "children": [{"name": "Body", "components": [{"type": "Holder", "count": 7, "target": {"ref": "Marker"}}]},
                    {"name": "Extra"}]},
      {"name": "Right", "template": "Guard"},
      {"name": "Marker"}]})");
  ASSERT_EQ(roots.size(), 3u);
  Object* left = roots[0];
  Object* right = roots[1];
  EXPECT_EQ(left->name, "Left");
  EXPECT_EQ(left->transform().localPosition(), engine::Vector3(-5, 0, 0));
  EXPECT_EQ(right->transform().localPosition(), engine::Vector3(1, 2, 3)) << "the template's own keys stay";
  auto* body = left->transform().Find("Body")->gameObject()->GetComponent<Holder>();
  EXPECT_EQ(body->count, 7);
  EXPECT_EQ(body->title, "body") << "fields the instance leaves alone keep the template's values";
  // A single Holder shows that the entry was merged into the template's component and not added as
  // a second one.
  EXPECT_EQ(left->transform().Find("Body")->gameObject()->GetComponents<Holder>().size(), 1u);
  EXPECT_NE(left->transform().Find("Extra"), nullptr);
  EXPECT_EQ(body->target.Get(), roots[2]) << "a path outside the template resolves in the file";
  Holder* leftArm = left->transform().Find("Arm")->gameObject()->GetComponent<Holder>();
  Holder* rightArm = right->transform().Find("Arm")->gameObject()->GetComponent<Holder>();
  // Each Body points to the Arm of its own instance, so the two guards share no state through the
  // template.
  EXPECT_EQ(body->peer.Get(), leftArm);
  EXPECT_EQ(right->transform().Find("Body")->gameObject()->GetComponent<Holder>()->peer.Get(), rightArm);
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);
}

TEST(SceneTemplates, AMissingOrSelfIncludingTemplateIsLoggedAndTheRestLoads) {
  TemplateContent content;
  // The template includes itself through its child, so expanding it would never end without the
  // depth limit of 8.
  content.WriteTemplate("Loop",
                        R"({"objects": [{"name": "Loop", "children": [{"name": "Again", "template": "Loop"}]}]})");
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.contentDir = content.dir;
  engine::testing::Runner runner(cfg);
  auto roots = Load(R"({"objects": [{"name": "A", "template": "Nowhere"}, {"name": "B", "template": "Loop"},
      {"name": "C"}]})");
  EXPECT_TRUE(runner.log().Contains("test.json: objects[0](template Nowhere): template 'Nowhere' not found",
                                    engine::LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("templates nested deeper than 8", engine::LogLevel::Error));
  // A has no template to build from and yields no root, so B moves up to index 0. B itself stays:
  // only the nesting beyond the limit is cut off.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name, "B");
  EXPECT_EQ(roots[1]->name, "C");
}
