/*
 * Steps a test engine frame by frame to check how a level script passes control between named
 * nodes. GoTo runs a node by its object's name. The node then chains at once through GoOnEnable,
 * or stays live until an exit such as a hero passing its x, a clip ending or a minigame finishing.
 * The usual order is to create the script, make and link the nodes, then run a frame, because the
 * script has to gather the nodes before CheckLogic or GoTo can use them. Results are read from
 * which nodes are live, from the script's current item and checkpoint, and from the captured log.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/time/Time.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/core/LMinigame.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicDebug.h"
#include "game/core/LogicNodes.h"
#include "game/services/Options.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/game/services/ServicesFixture.h"

using qor::LevelLogic;
using qor::LTrigger;

namespace {
// A level script with nodes made in code: the script first, then the nodes, then one frame so that
// the script gathers them.
struct Logic : ::testing::Test {
  // Declared ahead of the reference below, which binds to a member of this object.
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  LevelLogic* logic = nullptr;

  // Makes a new object on each call, so calling it twice with one name gives two nodes that clash.
  template <typename T>
  T* Node(const std::string& name) {
    return engine::Object::Create(name)->AddComponent<T>();
  }
  // The checkpoint is static and would otherwise carry over from an earlier test. It is set before
  // the component is added, so the script can't start with the old value.
  void Begin(const std::string& start = "") {
    LevelLogic::currentCheckpoint = start;
    logic = engine::Object::Create("LevelLogic")->AddComponent<LevelLogic>();
  }
  void Run() { runner.Step(); }
};
}  // namespace

// The links run nested: A starts B, B starts C, and only then do the outer calls finish. That is
// why a single GoTo, with no frame after it, is enough to reach C.
TEST_F(Logic, AGoOnEnableChainRunsInsideTheFirstGoTo) {
  Begin();
  auto* a = Node<LTrigger>("A");
  auto* b = Node<LTrigger>("B");
  Node<LTrigger>("C");
  a->GoOnEnable = "B";
  b->GoOnEnable = "C";
  b->DisableOnExit = false;
  Run();
  EXPECT_TRUE(logic->CheckLogic());
  // GoTo returns the node that was asked for, not the one where the chain stopped;
  // currentLogicItem tells the latter.
  EXPECT_EQ(logic->GoTo("A"), a);
  EXPECT_EQ(logic->currentLogicItem.Get()->name(), "C");  // each run records itself before it runs
  EXPECT_FALSE(a->IsEnabled());
  EXPECT_TRUE(b->IsEnabled());  // DisableOnExit false keeps it live
  auto& lines = runner.log().Lines();
  std::vector<std::string> chain;
  for (auto& l : lines)
    if (l.text.find("GoOnEnable->") != std::string::npos) chain.push_back(l.text);
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0], "B: GoOnEnable->C");  // the last node of the chain logs first
  EXPECT_EQ(chain[1], "A: GoOnEnable->B");
  // An unknown name gives null, yet it is still recorded as the current item name.
  EXPECT_EQ(logic->GoTo("Nowhere"), nullptr);
  EXPECT_EQ(LevelLogic::currentLogicItemName, "Nowhere");
}

// CheckLogic finds the loop from the links alone, without running any node. GoTo has a guard of
// its own, which refuses a node whose run has not finished yet.
TEST_F(Logic, AGoOnEnableLoopIsCutWhereItClosesAndReported) {
  Begin();
  auto* a = Node<LTrigger>("A");
  auto* b = Node<LTrigger>("B");
  auto* c = Node<LTrigger>("C");
  a->GoOnEnable = "B";
  b->GoOnEnable = "C";
  c->GoOnEnable = "A";
  Run();
  EXPECT_FALSE(logic->CheckLogic());
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: GoOnEnable loop A -> B -> C -> A", engine::LogLevel::Error));
  EXPECT_EQ(logic->GoTo("A"), a);  // returns instead of running round for ever
  // C stays current because the second run of A is refused before A can record itself.
  EXPECT_EQ(logic->currentLogicItem.Get(), c);
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: A reached again through GoOnEnable while it runs; not run again",
                                    engine::LogLevel::Error));
  std::vector<std::string> chain;
  for (auto& l : runner.log().Lines())
    if (l.text.find("GoOnEnable->") != std::string::npos) chain.push_back(l.text);
  // C's step to A is logged even though A is not run again, so the log still shows all three
  // links, innermost first.
  EXPECT_EQ(chain, (std::vector<std::string>{"C: GoOnEnable->A", "B: GoOnEnable->C", "A: GoOnEnable->B"}));
  c->GoOnEnable = "C";  // a node naming itself is a loop too
  EXPECT_FALSE(logic->CheckLogic());
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: GoOnEnable loop C -> C", engine::LogLevel::Error));
  EXPECT_EQ(logic->GoTo("C"), c);
}

// The guard concerns nodes that are still running, not nodes that have run before. Door waits for
// its enter exit, so its run is over by the time Hall comes back to it, and the circle may repeat
// without limit.
TEST_F(Logic, LoopsThroughOtherExitsRunAgain) {
  Begin();
  auto* door = Node<LTrigger>("Door");
  auto* hall = Node<LTrigger>("Hall");
  door->GoOnEnter = "Hall";
  hall->GoOnEnable = "Door";  // back to the door each time it is passed
  auto* gate = Node<qor::LCollider>("Gate");
  gate->GoOnEnable = "Door";  // colliders follow GoOnEnable their own way; no loop here
  Run();
  EXPECT_TRUE(logic->CheckLogic());
  logic->GoTo("Door");
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(door->IsEnabled());
    // Following the exit disables Door, runs Hall, and Hall's GoOnEnable enables Door again, all
    // within this call.
    door->FollowExit(door->GoOnEnter);        // the hero walks in
    EXPECT_TRUE(door->IsEnabled()) << round;  // the hall ran the door again
  }
  EXPECT_FALSE(runner.log().Contains("reached again"));
  // With both links on GoOnEnable nothing waits in between, so the pair is now a true loop, even
  // though one of the nodes is a collider.
  hall->GoOnEnable = "Gate";
  gate->GoOnEnable = "Hall";
  EXPECT_FALSE(logic->CheckLogic());
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: GoOnEnable loop Gate -> Hall -> Gate", engine::LogLevel::Error));
  EXPECT_EQ(logic->GoTo("Gate"), gate);
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: Gate reached again through GoOnEnable while it runs; not run again"));
}

// Names must be unique across node kinds, not just within one, because links and GoTo find nodes
// by name alone.
TEST_F(Logic, CheckLogicReportsDuplicatesAndBadLinks) {
  Begin();
  Node<qor::LAnimation>("Twin");
  auto* t = Node<LTrigger>("Twin");
  Run();
  EXPECT_FALSE(logic->CheckLogic());
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: Logic levels with same name (Twin) found", engine::LogLevel::Error));
  EXPECT_NE(dynamic_cast<qor::LAnimation*>(logic->GoTo("Twin")), nullptr);  // the earlier kind wins
  // No frame runs between the rename and the check, so CheckLogic has to read the object's name at
  // call time for the message to say Other.
  t->gameObject()->name = "Other";
  t->GoOnEnter = "Missing";
  EXPECT_FALSE(logic->CheckLogic());
  EXPECT_TRUE(runner.log().Contains("LOGIC CHECK: trigger Item Other contains an inconsistent link (Missing)",
                                    engine::LogLevel::Error));
}

TEST_F(Logic, CheckpointsFollowTheDifficulty) {
  struct Case {
    int difficulty;
    bool easy, medium;
    bool moves;
  };
  // A medium checkpoint counts at difficulty 1 and 2 but not at 0, and an easy one counts at 0 but
  // not at 1. For example, Case{0, false, true, false} runs CP0m at difficulty 0 and the
  // checkpoint stays empty.
  for (Case c : {Case{0, false, true, false}, Case{1, false, true, true}, Case{2, false, true, true},
                 Case{0, true, false, true}, Case{1, true, false, false}}) {
    qor::Options::instance().difficultyLevel.valueInt = c.difficulty;
    Begin("");
    // Each row gets its own name, CP0m to CP1e, so a checkpoint left by one row can't pass for the
    // next row's.
    auto* cp = Node<LTrigger>("CP" + std::to_string(c.difficulty) + (c.easy ? "e" : "m"));
    cp->isEasyCheckpoint = c.easy;
    cp->isMediumCheckpoint = c.medium;
    Run();
    logic->GoTo(cp->name());
    EXPECT_EQ(LevelLogic::currentCheckpoint == cp->name(), c.moves) << c.difficulty << c.easy;
    // Destroy needs a frame to take effect, hence the Run below; the next row then starts without
    // this script and node.
    engine::Object::Destroy(cp->gameObject());
    engine::Object::Destroy(logic->gameObject());
    Run();
  }
}

TEST_F(Logic, ATriggerFiresWhenAHeroPassesItsXAndNotWhilePaused) {
  Begin();
  auto* hub = qor::LevelManager::instance();
  auto hero = qortest::MakeFighter("Valix", qor::Character::Faction::GOOD, {0, 0, 0}, qortest::Driver::Human);
  // Only Valix is given to the hub, so the pass check also meets an empty Gorm slot on each frame.
  hub->valix = hero.c;
  auto* gate = Node<LTrigger>("Gate");
  gate->transform().SetPosition({5, 0, 0});
  gate->GoOnEnter = "Next";
  auto* next = Node<LTrigger>("Next");
  Run();
  // Gate stands at x 5 and the hero at 0, so two frames pass without firing. Moving him to 6 puts
  // him past it, and the next frame follows the exit.
  logic->GoTo("Gate");
  runner.Step(2);
  EXPECT_FALSE(next->IsEnabled());
  hero.c->transform().SetPosition({6, 0, 0});
  runner.Step();
  EXPECT_TRUE(next->IsEnabled());
  EXPECT_FALSE(gate->IsEnabled());
  EXPECT_TRUE(runner.log().Contains("Gate: GoOnPassX->Next"));
  // The scene has no Gorm: the checks skipped him, saying so once however many frames ran.
  int missing = 0;
  // The comparison yields 0 or 1, so the sum counts the matching lines.
  for (const auto& l : runner.log().Lines()) missing += l.text.find("no gorm in this scene") != std::string::npos;
  EXPECT_EQ(missing, 1);
}

namespace {
// A clamp that notes where its hero stood each time it was switched on or off.
struct ClampSpy : qor::ClampInCameraArea {
  // Each entry holds the new state and the x at that moment, which shows whether the hero was
  // moved before or after the switch.
  std::vector<std::pair<bool, float>> events;
  void OnEnable() override { events.emplace_back(true, transform().position().x); }
  void OnDisable() override { events.emplace_back(false, transform().position().x); }
};
}  // namespace

TEST_F(Logic, TheHeroesClampsAreOffWhileTheyArePutAtTheCheckpointAndOnAfterwards) {
  auto* hub = qor::LevelManager::instance();
  auto gorm = qortest::MakeFighter("Gorm", qor::Character::Faction::GOOD, {-20, 0, 0});
  auto valix = qortest::MakeFighter("Valix", qor::Character::Faction::GOOD, {-21, 0, 0});
  hub->gorm = gorm.c;
  hub->valix = valix.c;
  runner.Step();  // the heroes start and get their clamps
  auto* spy = gorm.c->gameObject()->AddComponent<ClampSpy>();
  auto* valixClamp = valix.c->gameObject()->GetComponent<qor::ClampInCameraArea>();
  ASSERT_NE(valixClamp, nullptr);
  valixClamp->SetEnabled(false);  // a script had let him walk out of the view
  // The checkpoint node exists before Begin, so the script can find it in its first frame and
  // place the heroes there.
  auto* checkpoint = Node<LTrigger>("CP");
  checkpoint->transform().SetPosition({10, 0, 0});
  Begin("CP");
  // Drops whatever was noted before the placement, since the exact list is compared below.
  spy->events.clear();
  Run();
  // The checkpoint is at x 10: Gorm is put 3 units short of it and Valix 4.
  EXPECT_FLOAT_EQ(gorm.c->transform().position().x, 7.0f);
  EXPECT_FLOAT_EQ(valix.c->transform().position().x, 6.0f);
  // Off at the old x and on at the new one means the move happened between the two, with no
  // further toggles.
  const std::vector<std::pair<bool, float>> expected{{false, -20.0f}, {true, 7.0f}};
  EXPECT_EQ(spy->events, expected);
  // The clamp is on at the end even though it was off before, so the placement does not restore
  // the earlier state.
  EXPECT_TRUE(valixClamp->enabled());
}

// Live time adds up over separate runs of the node: 0.6 s, then a second run of 0.6 s, makes 1.2 s
// against a limit of 1.0 s.
TEST_F(Logic, AchievementAfterTheWatchedNodeWasLiveLongEnoughInTotal) {
  Begin();
  auto* node = Node<LTrigger>("Survive");
  node->GoOnTimeout = "Survive";  // never fires before the test ends (timeout 3000 s)
  auto* award = Node<qor::UnlockAchievementByTrigger>("Award");
  award->logicItem = node;
  award->achievementToUnlock = "SECRET_STAR";
  award->maxTime = 1.0f;
  engine::Time::SetTimeScale(1.0f);
  Run();
  logic->GoTo("Survive");
  runner.StepSeconds(0.6);
  node->DisableOnExit = true;
  // An empty name leads nowhere, but following it still disables the node because DisableOnExit is
  // set.
  node->FollowExit("");  // no longer live
  // If this idle second counted too, the total would be 1.6 s and the award would come too early.
  runner.StepSeconds(1.0);
  EXPECT_FALSE(runner.log().Contains("TRY TO UNLOCK"));
  logic->GoTo("Survive");
  runner.StepSeconds(0.6);
  EXPECT_EQ(runner.log().Count("TRY TO UNLOCK SECRET_STAR"), 1);
  runner.StepSeconds(2.0);
  EXPECT_EQ(runner.log().Count("TRY TO UNLOCK SECRET_STAR"), 1);  // once
}

TEST_F(Logic, DebugDumpOnTheLogChord) {
  Begin();
  auto* t = Node<LTrigger>("Door");
  t->GoOnEnter = "Door";
  auto* dump = Node<qor::DebugLogic>("Debug");
  Run();
  // The dump keeps a trail of the names it is given. Ghost has no node but still shows in the
  // trail, and Door stays disabled because recording does not run it.
  dump->go("Door");
  dump->go("Ghost");
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  // Both keys go down before the frame, so the dump sees the whole chord in one update.
  keys->PressKey(engine::KeyCode::Z);
  keys->PressKey(engine::KeyCode::X);
  Run();
  EXPECT_TRUE(runner.log().Contains("**********LOGIC DEBUG**********"));
  EXPECT_TRUE(runner.log().Contains(" -> Door -> Ghost"));
  EXPECT_TRUE(runner.log().Contains("--->Door:  IsEnabled: false"));
  EXPECT_TRUE(runner.log().Contains("GoOnPassX: True"));
}

TEST_F(Logic, AMinigameNodeEntersOnceAndHandsTheSwitchPermissionBack) {
  Begin();
  auto* hub = qor::LevelManager::instance();
  auto* mg = Node<qor::LMinigame>("Duel");
  mg->GoOnSuccess = "After";
  auto* after = Node<LTrigger>("After");
  Run();
  EXPECT_TRUE(logic->CheckLogic());
  EXPECT_TRUE(hub->canSwitchCharacters());
  logic->GoTo("Duel");
  // A second entry must not store the already cleared permission as the one to give back, or the
  // single Exit below would leave switching forbidden.
  logic->GoTo("Duel");  // running it twice enters once
  EXPECT_EQ(qor::LMinigame::current.Get(), mg);
  EXPECT_FALSE(hub->canSwitchCharacters());
  // Exit gives the permission back, clears the current minigame and follows GoOnSuccess to After.
  mg->Exit();
  EXPECT_TRUE(hub->canSwitchCharacters());
  EXPECT_EQ(qor::LMinigame::current.Get(), nullptr);
  EXPECT_TRUE(after->IsEnabled());
}

// The animation node runs its clip (the shipped half-second door) and follows its frame exit once the
// clip's time passes `animFrame` and its end exit once the clip ends; an exit that disables the node
// (the default) is the last it follows.
TEST_F(Logic, TheAnimationNodeFollowsItsFrameAndEndExits) {
  struct Case {
    const char* frameExit;
    const char* endExit;
    bool disableOnExit;
    bool frameFires, endFires;
  };
  // The last two rows differ only in DisableOnExit. With it set, the frame exit at 0.2 s disables
  // the node and the end exit never comes; without it, both fire.
  for (const Case& c : {Case{"", "Done", true, false, true}, Case{"Half", "", true, true, false},
                        Case{"Half", "Done", true, true, false}, Case{"Half", "Done", false, true, true}}) {
    SCOPED_TRACE(std::string("frame exit '") + c.frameExit + "', end exit '" + c.endExit + "'" +
                 (c.disableOnExit ? "" : ", stays live"));
    Begin();
    engine::Object* door = engine::Object::Create("Door");
    auto* player = door->AddComponent<engine::AnimationPlayer>();
    // Keeps the clip still until the node starts it, so IsPlaying after GoTo proves that the node
    // did.
    player->playAutomatically = false;
    player->clip = "animations/Sample_DoorOpen";
    auto* node = door->AddComponent<qor::LAnimation>();
    node->GoOnAnimationFrame = c.frameExit;
    node->GoOnEndAnimation = c.endExit;
    node->animFrame = 0.2f;
    node->DisableOnExit = c.disableOnExit;
    auto* half = Node<LTrigger>("Half");
    auto* done = Node<LTrigger>("Done");
    Run();
    logic->GoTo("Door");
    ASSERT_TRUE(player->IsPlaying());
    // A value of -1 means not fired yet.
    float halfAt = -1, doneAt = -1, last = 0;
    bool endedBeforeDone = false;
    // The cap ends the rows in which Done never fires.
    for (int i = 0; i < 120 && doneAt < 0; ++i) {
      // Taken before the frame, because the player may have moved on or stopped by the time the
      // exits are checked.
      last = player->time();
      const bool wasPlaying = player->IsPlaying();
      Run();
      if (halfAt < 0 && half->IsEnabled()) {
        halfAt = player->time();
        // The node reads the clip's time as of its own update: at most a frame late.
        EXPECT_LT(last, 0.2f + 2 * engine::Time::deltaTime()) << "fired when the time passed";
      }
      if (done->IsEnabled()) {
        doneAt = last;
        // Accepts a clip that stopped either before this frame or during it.
        endedBeforeDone = !wasPlaying || !player->IsPlaying();
      }
    }
    EXPECT_EQ(halfAt >= 0, c.frameFires);
    if (c.frameFires) {
      EXPECT_GT(halfAt, 0.2f);
    }
    EXPECT_EQ(doneAt >= 0, c.endFires);
    if (c.endFires) {
      EXPECT_TRUE(endedBeforeDone) << "the end exit waits for the clip's end";
    }
    // Removed at once rather than at the next frame, since the next row creates objects with the
    // same names.
    for (engine::Object* o : {door, half->gameObject(), done->gameObject(), logic->gameObject()})
      engine::Object::DestroyImmediate(o);
  }
}
