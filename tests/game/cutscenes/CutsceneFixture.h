#pragma once
// A level in miniature for the cutscene tests: "_GAME" with play running, the level hub with two
// heroes on flat ground, the level script with an exit node, a cutscene node and a script object
// whose callbacks record when they ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedDevice.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneScript.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace qortest {

/// Records every callback with the cutscene clock; "Long" lengthens its window to 1 s.
class RecordingScript : public qor::CutsceneScript {
 public:
  struct Call {
    std::string name;
    float timer;
    long frame;
  };
  static inline std::vector<Call> calls;
  void Note(const std::string& n) {
    const qor::Cutscene* c = qor::Cutscene::currentCutscene.Get();
    calls.push_back({n, c ? c->Timer : -1.0f, engine::Time::frameCount()});
  }
  void A_Start(qor::CutsceneAction_SCRIPT&) { Note("A_Start"); }
  void A_End(qor::CutsceneAction_SCRIPT&) { Note("A_End"); }
  void B_Start(qor::CutsceneAction_SCRIPT&) { Note("B_Start"); }
  void B_End(qor::CutsceneAction_SCRIPT&) { Note("B_End"); }
  void Long_Start(qor::CutsceneAction_SCRIPT& a) {
    Note("Long_Start");
    a.duration = 1.0f;
  }
  void Long_End(qor::CutsceneAction_SCRIPT&) { Note("Long_End"); }
  void Talk() { Note("Talk"); }
  static void Register(engine::TypeRegistry& reg) {
    reg.Class<RecordingScript>("RecordingScript")
        .Base<qor::CutsceneScript>()
        .Method("A_Start", &RecordingScript::A_Start)
        .Method("A_End", &RecordingScript::A_End)
        .Method("B_Start", &RecordingScript::B_Start)
        .Method("B_End", &RecordingScript::B_End)
        .Method("Long_Start", &RecordingScript::Long_Start)
        .Method("Long_End", &RecordingScript::Long_End)
        .Method("Talk", &RecordingScript::Talk);
  }
  /// The names called, in order.
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name);
    return out;
  }
  static const Call* Find(const std::string& n) {
    for (auto& c : calls)
      if (c.name == n) return &c;
    return nullptr;
  }
};

struct CutsceneTest : ::testing::Test {
  Services services;
  engine::testing::Runner& runner = services.runner;
  engine::TypeRegistry::Scope scope;
  Fighter gorm, valix;
  qor::LevelLogic* logic = nullptr;
  qor::LTrigger* next = nullptr;
  qor::Cutscene* cs = nullptr;
  /// A second cutscene node for chains.
  qor::Cutscene* second = nullptr;
  RecordingScript* script = nullptr;

  CutsceneTest() {
    RecordingScript::Register(engine::TypeRegistry::Get());
    RecordingScript::calls.clear();
    nlohmann::json doc;
    engine::SceneLoader::Parse(kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    MakeGround();
    gorm = MakeFighter("Gorm", Character::Faction::GOOD, {0, 0, 0});
    valix = MakeFighter("Valix", Character::Faction::GOOD, {2, 0, 0});
    auto* lm = qor::LevelManager::instance();
    lm->gorm = gorm.c;
    lm->valix = valix.c;
    qor::LevelLogic::currentCheckpoint = "";
    logic = engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    next = engine::Object::Create("NEXT")->AddComponent<qor::LTrigger>();
    script = engine::Object::Create("Script")->AddComponent<RecordingScript>();
    cs = Node("CS_TEST");
    second = Node("CS_SECOND");
    runner.Step(2);
  }
  ~CutsceneTest() override {
    qor::Cutscene::currentCutscene.Reset();
    engine::Time::SetTimeScale(1.0f);
  }

  qor::Cutscene* Node(const std::string& name) {
    auto* c = engine::Object::Create(name)->AddComponent<qor::Cutscene>();
    c->GoOnCutsceneEnd = "NEXT";
    c->duration = 1.0f;
    return c;
  }
  static qor::CutsceneAction Record(qor::TimelineActionType kind, const std::string& actor, float start, float dur,
                                    const std::string& param = "") {
    qor::CutsceneAction a;
    a.myType = kind;
    a.actor.name = actor;
    a.startTime = start;
    a.duration = dur;
    if (!param.empty()) a.stringList = {param};
    return a;
  }
  static qor::CutsceneAction Script(const std::string& name, float start, float dur) {
    return Record(qor::TimelineActionType::SCRIPT, "Script", start, dur, name);
  }
  /// Runs the node and steps until its timeline plays (false when it never does).
  bool StartPlaying(qor::Cutscene* c = nullptr, int maxFrames = 600) {
    c = c ? c : cs;
    logic->GoTo(c->name());
    for (int i = 0; i < maxFrames && !c->IsRunning(); ++i) runner.Step();
    return c->IsRunning();
  }
  /// Steps until the node has ended (false when it does not within maxFrames).
  bool RunToEnd(qor::Cutscene* c = nullptr, int maxFrames = 2000) {
    c = c ? c : cs;
    for (int i = 0; i < maxFrames && c->IsStarted; ++i) runner.Step();
    return !c->IsStarted;
  }
  engine::ScriptedDevice& device() { return *runner.engine().GetService<engine::ScriptedDevice>(); }
};

}  // namespace qortest
