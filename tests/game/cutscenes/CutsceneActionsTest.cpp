// The timeline's actions stepped on a clock the test sets, the script dispatch by name, and the
// character escaper.
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/cutscenes/CharacterEscaper.h"
#include "tests/game/cutscenes/CutsceneFixture.h"
// after the fixture, which brings gtest in
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using engine::Vector3;
using qor::TimelineActionType;

namespace {
qor::CutsceneAction_MOVE MakeMove(const Vector3& from, const Vector3& to) {
  qor::CutsceneAction r = CutsceneTest::Record(TimelineActionType::MOVE, "Prop", 1.0f, 2.0f);
  r.Vector3List = {from, to};
  return qor::CutsceneAction_MOVE(r);
}
}  // namespace

TEST_F(CutsceneTest, AMoveFollowsTheClockBothWaysAndLandsOnItsEndWhenJumpedOver) {
  engine::Object* prop = engine::Object::Create("Prop");
  const Vector3 a{0, 0, 0}, b{4, 0, 2};
  struct Case {
    std::vector<float> clock;  // the times stepped, in order
    Vector3 expected;
  };
  const Vector3 start{1, 0, 0}, end{5, 0, 0};
  for (const Case& k : std::vector<Case>{{{1.5f}, {2, 0, 0}},     // halfway through the first half
                                         {{2.0f, 3.5f}, end},     // after the window: at the end
                                         {{1.5f, 0.5f}, start},   // rewound before it: back at the start
                                         {{0.2f, 5.0f}, end},     // the window jumped over
                                         {{2.9f, 3.0f}, end}}) {  // the last instant is inside
    prop->transform().SetPosition(a);
    auto move = MakeMove(start, end);
    for (float t : k.clock) move.Step(t);
    EXPECT_LT(glm::distance(prop->transform().position(), k.expected), 1e-4f) << k.clock.back();
  }
  // No start position: it starts from where the actor stands when it starts.
  prop->transform().SetPosition(b);
  auto fromHere = MakeMove(Vector3(0.0f), Vector3(8, 0, 2));
  fromHere.Step(2.0f);
  EXPECT_LT(glm::distance(prop->transform().position(), Vector3(6, 0, 2)), 1e-4f);
}

TEST_F(CutsceneTest, RecordsBecomeActionsOfTheirKindWithTheirListsCompleted) {
  struct Case {
    int kind;
    bool made;
  };
  for (const Case k : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true},
                       Case{6, true}, Case{7, true}, Case{8, false}}) {
    qor::CutsceneAction r;
    r.myType = static_cast<TimelineActionType>(k.kind);
    auto a = qor::EvolveAction(r);
    ASSERT_EQ(a != nullptr, k.made) << k.kind;
    if (!a) continue;
    if (k.kind == 3) {
      EXPECT_EQ(a->Vector3List.size(), 2u);
    } else {
      EXPECT_EQ(a->stringList.size(), 1u);
    }
  }
  // A move stored with one position gets its end back (the origin) instead of reading past the list.
  qor::CutsceneAction one = Record(TimelineActionType::MOVE, "Prop", 0, 1);
  one.Vector3List = {Vector3(3, 0, 0)};
  qor::CutsceneAction_MOVE single(one);
  ASSERT_EQ(single.Vector3List.size(), 2u);
  EXPECT_EQ(single.StartMovePosition(), Vector3(3, 0, 0));
  EXPECT_EQ(single.EndMovePosition(), Vector3(0.0f));
  // A talk record without floats waits for a press; 1 lets it run.
  qor::CutsceneAction talk = Record(TimelineActionType::TALK, "Gorm", 0, 1, "HELLO");
  EXPECT_TRUE(qor::CutsceneAction_TALK(talk).PressToSkip());
  talk.floatList = {1.0f};
  EXPECT_FALSE(qor::CutsceneAction_TALK(talk).PressToSkip());
}

TEST_F(CutsceneTest, ScriptCallbacksAreFoundByTheirExactNameAndTheirArguments) {
  qor::CutsceneAction_SCRIPT action(Script("A", 0, 1));
  EXPECT_TRUE(script->Execute("A_Start", &action));
  EXPECT_TRUE(script->Execute("Talk", nullptr));  // a talk item's call takes nothing
  EXPECT_EQ(RecordingScript::Names(), (std::vector<std::string>{"A_Start", "Talk"}));
  EXPECT_FALSE(script->Execute("a_start", &action));  // case-sensitive
  EXPECT_FALSE(script->Execute("Talk", &action));
  EXPECT_TRUE(
      runner.log().Contains("Method 'Talk' of RecordingScript does not take that argument", engine::LogLevel::Error));
  // An actor without a script is reported, not fatal.
  engine::Object::Create("NoScript");
  qor::CutsceneAction_SCRIPT orphan(Record(TimelineActionType::SCRIPT, "NoScript", 0, 1, "A"));
  orphan.Start();
  EXPECT_TRUE(runner.log().Contains("CutsceneAction_SCRIPT: no cutscene script on 'NoScript' for A_Start",
                                    engine::LogLevel::Error));
  EXPECT_EQ(RecordingScript::calls.size(), 2u);
}

namespace {
struct Escape {
  qor::CharacterEscaper* escaper = nullptr;
  std::vector<engine::Object*> points;
  qor::PathEscape* Path(const std::string& name, const std::vector<Vector3>& at) {
    auto* p = engine::Object::Create(name)->AddComponent<qor::PathEscape>();
    for (std::size_t i = 0; i < at.size(); ++i) {
      engine::Object* o = engine::Object::Create(name + "_" + std::to_string(i));
      o->transform().SetPosition(at[i]);
      p->wayPoints.emplace_back(o);
    }
    return p;
  }
};
}  // namespace

TEST_F(CutsceneTest, TheEscaperRunsEachCharacterAlongItsPathOneAfterAnother) {
  engine::Random::InitState(7);
  Escape e;
  e.escaper = engine::Object::Create("Escaper")->AddComponent<qor::CharacterEscaper>();
  qor::PathEscape* road = e.Path("Road", {{10, 0, 0}, {15, 0, 0}});
  qor::PathEscape* spot = e.Path("Spot", {{-6, 0, 3}});
  Fighter runnerA = MakeBareFighter("RunnerA", Character::Faction::EVIL, {30, 0, 0});
  Fighter runnerB = MakeBareFighter("RunnerB", Character::Faction::EVIL, {30, 0, 0});
  Fighter stayer = MakeBareFighter("Stayer", Character::Faction::EVIL, {30, 0, 0});
  e.escaper->enemies = {{runnerA.c, false, road}, {runnerB.c, false, road}, {stayer.c, true, spot}};
  runner.Step();
  e.escaper->Escape();
  EXPECT_EQ(runnerA.c->transform().position(), Vector3(10, 0, 0)) << "put on the first point at once";
  EXPECT_EQ(runnerB.c->transform().position().x, 30.0f) << "the next one starts later";
  const float scale = engine::Time::timeScale();
  runner.StepSeconds(0.3 / scale);  // scaled 0.3 s: the first is on his way, the second has not started
  const float ax = runnerA.c->transform().position().x;
  EXPECT_GT(ax, 11.0f);
  EXPECT_LT(ax, 15.0f);
  EXPECT_EQ(runnerB.c->transform().position().x, 30.0f);
  EXPECT_GT(runnerA.c->direction().x, 0.0f) << "faces where he runs";
  runner.StepSeconds(0.4 / scale);  // the second is on the road, the first nearly there
  EXPECT_LT(runnerB.c->transform().position().x, 15.0f);
  runner.StepSeconds(1.5 / scale);
  for (Fighter* f : {&runnerA, &runnerB}) {
    const Vector3 p = f->c->transform().position();
    EXPECT_LT(glm::distance(Vector3(p.x, 0, p.z), Vector3(15, 0, 0)), 1.0f) << "within the random offset";
    EXPECT_NEAR(p.y, 0.0f, 0.1f) << "never the height (the fighter stands on the ground)";
    EXPECT_TRUE(f->c->gameObject()->activeSelf());
  }
  // A path of one point: put there and finished at once, deactivated as asked.
  EXPECT_EQ(stayer.c->transform().position(), Vector3(-6, 0, 3));
  EXPECT_FALSE(stayer.c->gameObject()->activeSelf());
}

TEST_F(CutsceneTest, ASpriteAnimationShowsTheFrameOfTheClockAndAOnceClipSetsItsOwnLength) {
  auto lib = std::make_shared<engine::SpriteAnimationLibrary>();
  auto clip = [](const std::string& name, int frames, float fps, engine::SpriteWrapMode wrap) {
    engine::SpriteAnimationClip c;
    c.name = name;
    c.fps = fps;
    c.wrapMode = wrap;
    c.frames.resize(static_cast<std::size_t>(frames));
    return c;
  };
  lib->clips = {clip("wave", 10, 10.0f, engine::SpriteWrapMode::Once),
                clip("spin", 4, 8.0f, engine::SpriteWrapMode::Loop)};
  engine::Object* sign = engine::Object::Create("Sign");
  auto* animator = sign->AddComponent<engine::SpriteAnimator>();
  animator->SetLibrary(lib);
  struct Case {
    std::string clip;
    float storedDuration, expectedDuration, elapsed;
    int expectedFrame;
  };
  for (const Case& k : {Case{"wave", 5.0f, 1.0f, 0.55f, 5}, Case{"spin", 3.0f, 3.0f, 0.7f, 1}}) {
    SCOPED_TRACE(k.clip);
    qor::CutsceneAction_SPRITE_ANIMATION a(
        Record(TimelineActionType::SPRITE_ANIMATION, "Sign", 1.0f, k.storedDuration, k.clip));
    EXPECT_FLOAT_EQ(a.duration, k.expectedDuration);
    a.Step(1.0f + k.elapsed);
    EXPECT_TRUE(a.isAnimationPlaying);
    ASSERT_NE(animator->CurrentClip(), nullptr);
    EXPECT_EQ(animator->CurrentClip()->name, k.clip);
    EXPECT_EQ(animator->CurrentFrame(), k.expectedFrame);
    a.Step(1.0f + k.expectedDuration + 0.1f);  // after the window: the rest pose, its last frame
    EXPECT_FALSE(a.isAnimationPlaying);
    EXPECT_EQ(animator->CurrentFrame(), animator->CurrentClip()->frameCount() - 1);
  }
}
