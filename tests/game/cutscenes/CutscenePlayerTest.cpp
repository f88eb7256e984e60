// The cutscene player: heroes taken and given back, the timeline's timing on its own clock, the
// players' hold and speed-up, and the exit.
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/QorCONSTS.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

using namespace qortest;
using qor::Cutscene;
using qor::TimelineActionType;

namespace {
// Asks the hero's state machine by state type, so it holds only while the CUTSCENE state is the
// current one.
bool InCutsceneState(const Fighter& f) { return f.sm->IsState<qor::CharacterState_CUTSCENE>(); }
bool Idle(const Fighter& f) { return f.sm->IsState<qor::CharacterState_IDLE>(); }
}  // namespace

// StartPlaying goes through the level script's GoTo, as play does, and returns once the timeline
// runs; RunToEnd then steps until IsStarted drops. Between the two, the heroes must be in the
// cutscene state, and after them idle with their input active again.
TEST_F(CutsceneTest, TakesTheHeroesPlaysAndGivesThemBackThenFollowsItsExit) {
  gorm.stats->health = 0.0f;  // a hero down when it starts is stood up again
  cs->duration = 0.5f;
  ASSERT_TRUE(StartPlaying());
  EXPECT_EQ(Cutscene::currentCutscene.Get(), cs);
  EXPECT_FLOAT_EQ(gorm.stats->health, 10.0f);
  EXPECT_TRUE(InCutsceneState(gorm));
  EXPECT_TRUE(InCutsceneState(valix));
  // The clock plays at scale 1, while ordinary play uses timeScaleBase; the end has to put that
  // one back.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(runner.log().Contains("Activate cutscene CS_TEST"));
  // A second run while it plays is ignored.
  const float t = cs->Timer;
  // No frame is stepped between reading t and the comparison, so only a restart by GoTo itself
  // could change Timer.
  logic->GoTo("CS_TEST");
  EXPECT_FLOAT_EQ(cs->Timer, t);

  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(runner.log().Contains("<- CUTSCENE END "));
  EXPECT_EQ(Cutscene::currentCutscene.Get(), nullptr);
  EXPECT_TRUE(Idle(gorm));
  EXPECT_TRUE(Idle(valix));
  EXPECT_TRUE(gorm.commander()->input()->active());
  EXPECT_TRUE(valix.commander()->input()->active());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase);
  EXPECT_TRUE(next->IsEnabled()) << "the exit node runs";
  EXPECT_EQ(logic->currentLogicItem.Get(), next);

  // The node can run again: its clock starts from 0.
  ASSERT_TRUE(StartPlaying());
  // The first run left the clock at about 0.5, so a node that kept its old time would fail this;
  // 0.05 allows about three frames of 1/60 s.
  EXPECT_LT(cs->Timer, 0.05f);
}

// The order of the recorded names, their frame numbers and their clock times together pin down the
// scheduling, so changing when an action starts or ends shows up here.
TEST_F(CutsceneTest, ActionsStartOnePerFrameInOrderAndEndOnTheFirstStepAfterTheirWindow) {
  cs->duration = 2.0f;
  // B is listed before A with the same start, and B is expected first, so ties keep the list's
  // order and are not sorted by name.
  cs->TimelineActions = {Script("B", 0.2f, 0.1f), Script("A", 0.2f, 0.1f), Script("Long", 0.5f, 0.1f),
                         Script("A", 1.9f, 0.5f)};  // its window outlasts the cutscene
  ASSERT_TRUE(StartPlaying());
  ASSERT_TRUE(RunToEnd());
  auto names = RecordingScript::Names();
  // Equal start times: one per frame, in sorted order; the last A never ends (the cutscene ends first).
  const std::vector<std::string> expected{"B_Start", "A_Start", "B_End", "A_End", "Long_Start", "Long_End", "A_Start"};
  EXPECT_EQ(names, expected);
  const auto& c = RecordingScript::calls;
  ASSERT_EQ(c.size(), expected.size());
  // Both starts are due at 0.2, yet only one is taken per frame, so the second callback comes
  // exactly one frame later.
  EXPECT_EQ(c[1].frame, c[0].frame + 1);
  EXPECT_GE(c[0].timer, 0.2f);
  // A start can be late by at most one step of 1/60 s: due at 0.2, it runs before about 0.217. The
  // 1e-4 absorbs float rounding.
  EXPECT_LT(c[0].timer, 0.2f + 1.0f / 60.0f + 1e-4f);
  EXPECT_GT(c[2].timer, 0.3f);  // the first step after the window
  EXPECT_LT(c[2].timer, 0.3f + 1.0f / 60.0f + 1e-4f);
  // The end counts from the stored start, 0.5 + 1.0 = 1.5; with the stored 0.1 it would have come
  // just after 0.6.
  EXPECT_GT(c[5].timer, 1.5f) << "Long's callback lengthened its window to 1 s";
}

TEST_F(CutsceneTest, AWindowJumpedOverEndsFirstAndAMissingCallbackIsLoggedNotFatal) {
  cs->duration = 0.6f;
  // With steps of 1/60 s the clock goes from 0.1 to about 0.117, so a window of no length at 0.105
  // is never landed on, only passed.
  cs->TimelineActions = {Script("A", 0.105f, 0.0f), Script("B", 0.105f, 0.0f), Script("Missing", 0.3f, 0.1f)};
  ASSERT_TRUE(StartPlaying());
  ASSERT_TRUE(RunToEnd());
  // Both windows are shorter than a frame: the first step after them ends both (exactly once), then
  // the starts come one per frame when their turns come.
  const std::vector<std::string> expected{"A_End", "B_End", "A_Start", "B_Start"};
  EXPECT_EQ(RecordingScript::Names(), expected);
  EXPECT_TRUE(runner.log().Contains("Method 'Missing_Start' not found on RecordingScript", engine::LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("Method 'Missing_End' not found on RecordingScript", engine::LogLevel::Error));
  // Reaching the exit node shows that the two failed lookups did not stop the timeline.
  EXPECT_TRUE(next->IsEnabled());
}

// Long_Start sets the duration to 1 s while its window is open. The end must be judged by the new
// value: 0.1 + 1.0 = 1.1, not the stored 0.2.
TEST_F(CutsceneTest, ALengthenedWindowDelaysItsEnd) {
  cs->duration = 2.0f;
  cs->TimelineActions = {Script("Long", 0.1f, 0.1f)};
  ASSERT_TRUE(StartPlaying());
  ASSERT_TRUE(RunToEnd());
  const auto* end = RecordingScript::Find("Long_End");
  ASSERT_NE(end, nullptr);
  EXPECT_GT(end->timer, 1.1f);
  EXPECT_LT(end->timer, 1.1f + 1.0f / 60.0f + 1e-4f);
}

TEST_F(CutsceneTest, AScriptSettingTheTimerPastTheDurationEndsItWithoutSteppingActions) {
  cs->duration = 5.0f;
  cs->TimelineActions = {Script("A", 0.1f, 1.0f)};
  ASSERT_TRUE(StartPlaying());
  runner.StepSeconds(0.3);
  ASSERT_EQ(RecordingScript::Names(), std::vector<std::string>{"A_Start"});
  // A's window runs from 0.1 to 1.1, and 6.0 is past both that and the duration of 5. A player
  // that stepped its actions before testing for the end would still call A_End here.
  cs->Timer = cs->duration + 1.0f;
  runner.Step();
  EXPECT_FALSE(cs->IsStarted);
  EXPECT_EQ(RecordingScript::Names(), std::vector<std::string>{"A_Start"}) << "no end step after the end";
}

TEST_F(CutsceneTest, APressToContinueBalloonHoldsTheClockAndRoutinesUntilContinued) {
  cs->duration = 2.0f;
  auto talk = Record(TimelineActionType::TALK, "Valix", 0.2f, 0.5f, "HELLO");  // float list empty: press to continue
  cs->TimelineActions = {talk, Script("A", 0.3f, 0.1f)};
  ASSERT_TRUE(StartPlaying());
  // Without the hold the clock would read about 0.4 by now; it stops in the frame or so after 0.2,
  // when the balloon opens.
  runner.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(cs->cutsceneTimescale, 0.0f);
  const float held = cs->Timer;
  EXPECT_GE(held, 0.2f);
  EXPECT_LT(held, 0.25f);
  qor::DialogManager* dm = qor::DialogManager::Current();
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(dm->GetNumOpenDialogs(), 1);
  EXPECT_EQ(dm->OpenDialogsList[0]->ID, "HELLO");
  // Routines that wait with the pause wait hold too.
  bool resumed = false;
  // The flag comes in as a parameter, not a capture: the lambda is a temporary, and its captures
  // would be gone when the coroutine resumes. The reference stays valid because resumed outlives
  // the wait.
  qor::Game::instance()->StartRoutine([](bool& flag) -> engine::Routine {
    co_await engine::WaitFor(qor::Game::stopOnPause());
    flag = true;
  }(resumed));
  runner.Step(10);
  EXPECT_FLOAT_EQ(cs->Timer, held);
  EXPECT_FALSE(resumed);
  // A is due at 0.3, after the held time, so nothing may have been called yet.
  EXPECT_TRUE(RecordingScript::calls.empty());

  cs->Continue();
  runner.Step(2);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(dm->GetNumOpenDialogs(), 0) << "the press closes the balloon";
  EXPECT_GT(cs->Timer, held);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(RecordingScript::Names(), (std::vector<std::string>{"A_Start", "A_End"}));
}

TEST_F(CutsceneTest, AnOrdinaryBalloonStaysUpForItsWindowAndCloses) {
  cs->duration = 2.0f;
  auto talk = Record(TimelineActionType::TALK, "Gorm", 0.1f, 1.4f, "HELLO");
  // The 1 makes the balloon run with the clock, so its window from 0.1 to 1.5 decides when it
  // closes.
  talk.floatList = {1.0f};
  cs->TimelineActions = {talk};
  ASSERT_TRUE(StartPlaying());
  runner.StepSeconds(0.2);
  qor::DialogManager* dm = qor::DialogManager::Current();
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(dm->GetNumOpenDialogs(), 1);
  EXPECT_FLOAT_EQ(cs->cutsceneTimescale, 1.0f);
  dm->HideBaloons();  // closed by something else: it comes back within its window
  // Thirty frames bring the clock to about 0.7, still well inside the window.
  runner.Step(30);
  EXPECT_EQ(dm->GetNumOpenDialogs(), 1);
  // Now at about 1.7: past the window but short of the cutscene's 2.0, so it is the window that
  // closes the balloon, not the end of the cutscene.
  runner.StepSeconds(1.0);
  EXPECT_EQ(dm->GetNumOpenDialogs(), 0);
}

TEST_F(CutsceneTest, HoldingGrabSpeedsUpTheClockAndReleasingEasesBack) {
  engine::InputManager* input = engine::InputManager::Current();
  ASSERT_NE(input, nullptr);
  ASSERT_GT(input->playerCount(), 0) << "the keyboard maps give the first player Grab on I";
  // Long enough that the clock, four times as fast for about a second, does not run out while the
  // key is held.
  cs->duration = 10.0f;
  ASSERT_TRUE(StartPlaying());
  device().PressKey(engine::KeyCode::I);
  runner.Step(3);
  EXPECT_TRUE(cs->isAccelerated);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4.0f);
  const float before = cs->Timer;
  runner.Step(60);
  EXPECT_NEAR(cs->Timer - before, 4.0f, 0.1f) << "one real second is four on the clock";
  device().ReleaseKey(engine::KeyCode::I);
  runner.Step(2);
  EXPECT_FALSE(cs->isAccelerated);
  // Two frames after the release the scale must lie strictly between 4 and 1: it eases down and
  // does not jump.
  EXPECT_LT(engine::Time::timeScale(), 4.0f);
  EXPECT_GT(engine::Time::timeScale(), 1.0f);
  runner.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CutsceneTest, AContinueKeyLetsAHeldClockRunAndDoesNothingWhileItRuns) {
  cs->duration = 3.0f;
  cs->TimelineActions = {Record(TimelineActionType::TALK, "Gorm", 0.2f, 1.0f, "HELLO")};
  ASSERT_TRUE(StartPlaying());
  // Pressed before the balloon opens at 0.2. Were this press kept for later, the clock would not
  // be found held below.
  device().PressKey(engine::KeyCode::Space);  // running clock: no effect
  runner.Step();
  device().ReleaseKey(engine::KeyCode::Space);
  runner.StepSeconds(0.3);
  ASSERT_FLOAT_EQ(cs->cutsceneTimescale, 0.0f);
  const float held = cs->Timer;
  device().PressKey(engine::KeyCode::J);  // Attack0 of the first keyboard player
  runner.Step(2);
  device().ReleaseKey(engine::KeyCode::J);
  runner.Step(5);
  EXPECT_FLOAT_EQ(cs->cutsceneTimescale, 1.0f);
  EXPECT_GT(cs->Timer, held);
}

// Both intros must bring the hero to the same mark; the frames counted before the timeline runs
// tell them apart.
TEST_F(CutsceneTest, TheHeroesWalkToTheirMarksOrWarpThere) {
  struct Case {
    Cutscene::GormAndValixIntroType intro;
    int maxFramesToPlay;
  };
  for (const Case k :
       {Case{Cutscene::GormAndValixIntroType::WARP, 5}, Case{Cutscene::GormAndValixIntroType::WALK, 300}}) {
    SCOPED_TRACE(static_cast<int>(k.intro));
    // The previous case left him on his mark; without this the walk would have no distance to
    // cover.
    gorm.c->transform().SetPosition({0, 0, 0});
    cs->gormAndValixIntroType = k.intro;
    cs->duration = 0.2f;
    cs->Actors.clear();
    qor::TimeLineGuiActor mark;
    mark.name = "Gorm";
    mark.actorStartingPos = {-4.0f, 0.0f, 1.0f};
    cs->Actors.push_back(mark);
    logic->GoTo("CS_TEST");
    runner.Step(3);
    if (k.intro == Cutscene::GormAndValixIntroType::WALK) {
      EXPECT_FALSE(gorm.commander()->input()->active()) << "the intro drives the hero";
    }
    int frames = 0;
    // The limit of 600 lies above both cases' maximum, so a slow intro fails on its frame count
    // and not on a timeline that never ran.
    while (!cs->IsRunning() && frames < 600) {
      runner.Step();
      ++frames;
    }
    ASSERT_TRUE(cs->IsRunning());
    EXPECT_LE(frames, k.maxFramesToPlay);
    if (k.intro == Cutscene::GormAndValixIntroType::WALK) {
      EXPECT_GT(frames, 20) << "he walked there";
    }
    EXPECT_LT(glm::distance(gorm.c->transform().position(), mark.actorStartingPos), 0.3f);
    // The node must have ended before the next case, since GoTo is ignored while it plays.
    ASSERT_TRUE(RunToEnd());
  }
}

TEST_F(CutsceneTest, AnExitIntoAnotherCutsceneLeavesThatOneCurrent) {
  cs->GoOnCutsceneEnd = "CS_SECOND";
  cs->duration = 0.2f;
  second->duration = 0.2f;
  ASSERT_TRUE(StartPlaying());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Cutscene::currentCutscene.Get(), second) << "the next one plays: play must stay held";
  ASSERT_TRUE(second->IsStarted);
  // Stepped by hand because StartPlaying would call GoTo again, and here the first node's exit has
  // to be what starts the second.
  for (int i = 0; i < 300 && !second->IsRunning(); ++i) runner.Step();
  ASSERT_TRUE(RunToEnd(second));
  EXPECT_EQ(Cutscene::currentCutscene.Get(), nullptr);
  EXPECT_TRUE(next->IsEnabled());
}

TEST_F(CutsceneTest, PressesInThePauseMenuNeitherContinueNorSpeedUp) {
  cs->duration = 3.0f;
  cs->TimelineActions = {Record(TimelineActionType::TALK, "Gorm", 0.1f, 1.0f, "HELLO")};
  ASSERT_TRUE(StartPlaying());
  runner.StepSeconds(0.2);
  ASSERT_FLOAT_EQ(cs->cutsceneTimescale, 0.0f);
  qor::Game* game = qor::Game::instance();
  game->Pause();
  runner.Step();
  ASSERT_TRUE(game->isPaused());
  for (engine::KeyCode k : {engine::KeyCode::J, engine::KeyCode::I}) {
    device().PressKey(k);
    runner.Step(3);
    device().ReleaseKey(k);
    runner.Step(2);
  }
  EXPECT_FLOAT_EQ(cs->cutsceneTimescale, 0.0f) << "the balloon still waits";
  EXPECT_FALSE(cs->isAccelerated);
  EXPECT_EQ(qor::DialogManager::Current()->GetNumOpenDialogs(), 1);
}
