// The harbour's objects in the shipped scene: the gate and its lever, the storage lever pair and its
// shutter, the crane hook, the forklift, the container slap burst's countdown and slap rhythm, and the
// flying container's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/LogicNodes.h"
#include "game/core/PlayerManager.h"
#include "engine/physics/Collider.h"
#include "game/levels/harbour/GateHarbor.h"
#include "game/levels/harbour/HookBarricade.h"
#include "game/levels/harbour/HarborProps.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"
#include "game/levels/harbour/MulettoScript.h"
#include "game/levels/supermarket/ConveyorBelt.h"
#include "game/ui/CharDialog.h"
#include "game/core/InputState.h"
#include "game/minigames/Minigame_FLYING_CONTAINER.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_CONTAINER.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/LoadedLevel.h"

namespace {

using engine::Vector3;

/// The harbour loaded headless, one keyboard player on Valix and the computer on Gorm.
struct Harbour : qortest::LoadedLevel {
  explicit Harbour(const char* checkpoint = "TR_START", bool gormPlays = false)
      : LoadedLevel("LVL_HARBOR", checkpoint, gormPlays ? CHARACTER::GORM : CHARACTER::VALIX) {}
  void Seconds(double s) { services.runner.StepSeconds(s); }
  [[nodiscard]] int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : services.runner.log().Lines()) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  qor::Character* Valix() { return qor::LevelManager::instance()->valix.Get(); }
  qor::Character* Gorm() { return qor::LevelManager::instance()->gorm.Get(); }
  /// Puts a hero at `p`, his navigation agent with him.
  static void Put(qor::Character* c, const Vector3& p) {
    c->transform().SetPosition(p);
    if (engine::NavMeshAgent* a = c->agent()) a->Warp(p);
  }
};

TEST(HarbourObjects, TheGateLeverSlidesTheGateAndIgnoresAThrowWhileItMoves) {
  Harbour h;
  auto* lever = h.Get<qor::LVL_HARBOR_SwitchScript>("GateLever");
  auto* gate = h.Get<qor::GateHarbor>("SlidingGate");
  ASSERT_TRUE(lever && gate);
  qor::Character* henchman = h.Get<qor::Character>("Scagnozzo");
  lever->BeginCharacterInteraction(henchman);  // not a hero: this lever lets anyone work it
  EXPECT_TRUE(lever->statusOn);
  EXPECT_TRUE(gate->isMoving);
  EXPECT_FALSE(lever->IsInteracting());  // the throw ends the use at once
  h.Seconds(0.5);
  lever->BeginCharacterInteraction(henchman);  // still sliding: nothing
  EXPECT_TRUE(lever->statusOn);
  h.Seconds(2.0);
  EXPECT_TRUE(gate->IsOpen());
  lever->BeginCharacterInteraction(henchman);
  EXPECT_FALSE(lever->statusOn);
  h.Seconds(2.5);
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_EQ(h.Count("SlidingGate: the gate opens"), 1);
  EXPECT_EQ(h.Count("SlidingGate: the gate closes"), 1);
}

bool Shows(const engine::SpriteAnimator* shutter, const char* clip) {
  return shutter->CurrentClip() && shutter->CurrentClip() == shutter->GetClipByName(clip);
}

// The storage lever pair: the second pulled within the first one's 3 s opens the shutter fully when
// those 3 s are over, and shows the way out to the port; a fighter other than the heroes gets nothing.
// The levers are pulled by the computer's Gorm, so no partner is called.
TEST(HarbourObjects, TheStorageLeversTogetherOpenTheShutterAndTheWayToThePort) {
  Harbour h;
  auto* a = h.Get<qor::LVL_HARBOR_SwitchScript>("StorageLever_A");
  auto* b = h.Get<qor::LVL_HARBOR_SwitchScript>("StorageLever_B");
  auto* shutter = h.Get<engine::SpriteAnimator>("Shutter");
  ASSERT_TRUE(a && b && shutter && !a->activateOnEnd.empty());
  engine::Object* way = a->activateOnEnd.front().Get();  // the hidden way out, the same for both levers
  ASSERT_TRUE(way && way->name == "TR_TOPORT" && b->activateOnEnd.front().Get() == way);
  EXPECT_FALSE(way->activeSelf());
  a->BeginCharacterInteraction(h.Get<qor::Character>("Operator"));
  EXPECT_FALSE(a->statusOn);
  a->BeginCharacterInteraction(h.Gorm());
  EXPECT_TRUE(a->statusOn);
  EXPECT_TRUE(Shows(shutter, "shutter_open_half"));
  h.Seconds(2.9);
  b->BeginCharacterInteraction(h.Gorm());
  EXPECT_TRUE(b->statusOn);
  EXPECT_FALSE(way->activeSelf());  // the first lever's wait decides, at its end
  h.Seconds(0.3);
  EXPECT_TRUE(Shows(shutter, "shutter_open_full"));
  EXPECT_TRUE(way->activeSelf());
  h.Seconds(4.0);  // on for good: neither springs back
  EXPECT_TRUE(a->statusOn && b->statusOn);
  EXPECT_EQ(a->numTentativi + b->numTentativi, 0);
  EXPECT_EQ(h.Count("StorageLever_A: the shutter opens"), 1);
  EXPECT_EQ(h.Count("StorageLever_B: the shutter opens"), 0);
}

// The second lever pulled too late: the first springs back, the shutter drops, and the hint comes
// over the hero who pulled it: the first failure's sentence once, the later one's after; the second
// lever's pull starts a wait of its own, which fails the same way.
TEST(HarbourObjects, TheSecondStorageLeverTooLateSpringsTheFirstBackWithTheHint) {
  Harbour h;
  auto* a = h.Get<qor::LVL_HARBOR_SwitchScript>("StorageLever_A");
  auto* b = h.Get<qor::LVL_HARBOR_SwitchScript>("StorageLever_B");
  auto* shutter = h.Get<engine::SpriteAnimator>("Shutter");
  ASSERT_TRUE(a && b && shutter);
  const auto hint = [](const qor::LVL_HARBOR_SwitchScript* lever) {
    const qor::CharDialog* d = lever->dialogue.Get();
    return d ? d->ID : std::string();
  };
  a->BeginCharacterInteraction(h.Gorm());
  h.Seconds(3.1);
  EXPECT_FALSE(a->statusOn);
  EXPECT_TRUE(Shows(shutter, "shutter_close_half"));
  EXPECT_EQ(hint(a), "");  // half a second later
  b->BeginCharacterInteraction(h.Gorm());
  EXPECT_TRUE(Shows(shutter, "shutter_open_half"));
  h.Seconds(0.5);
  EXPECT_EQ(hint(a), "CS_HARBOR02_01");
  EXPECT_EQ(a->dialogue->myCharacter.Get(), h.Gorm());
  h.Seconds(2.7);
  EXPECT_FALSE(b->statusOn);
  EXPECT_EQ(b->numTentativi, 1);
  EXPECT_FALSE(a->activateOnEnd.front()->activeSelf());
  a->BeginCharacterInteraction(h.Gorm());
  h.Seconds(3.7);
  EXPECT_EQ(a->numTentativi, 2);
  EXPECT_EQ(hint(a), "CS_HARBOR02_02");
  EXPECT_EQ(h.Count("the shutter opens"), 0);
}

// One human plays: he pulls a lever of the pair and the computer's Gorm walks across to the other
// one and pulls it in time; the shutter opens and the human walks through it out of the warehouse.
TEST(HarbourObjects, TheComputerPartnerPullsTheOtherStorageLeverAndTheWayLeadsOut) {
  Harbour h("TR_STORAGE");
  // Past the warehouse fight: the hook drops on the barricade and the logic waits at the hidden way out.
  h.Get<qor::LTrigger>("TR_STORAGE")->SetEnabled(false);
  qor::LevelLogic::Instance->GoTo("HB_BARRICADE");
  auto* hook = h.Get<qor::LVL_HARBOR_Gancio>("Hook");
  ASSERT_TRUE(hook);
  hook->TakeHook();
  h.Seconds(3.5);
  hook->transform().SetPosition({118.0f, hook->takeHeight, 0.0f});
  hook->AttackHook();
  h.Seconds(0.6);
  ASSERT_EQ(qor::LevelLogic::currentLogicItemName, "TR_TOPORT");
  qor::Character* valix = h.Valix();
  qor::Character* gorm = h.Gorm();
  auto* a = h.Get<qor::LVL_HARBOR_SwitchScript>("StorageLever_A");
  auto* b = h.Get<qor::LVL_HARBOR_SwitchScript>("StorageLever_B");
  ASSERT_TRUE(valix && gorm && a && b);
  h.Put(valix, {122.5f, 0.0f, 3.6f});
  h.Put(gorm, {120.0f, 0.0f, 0.0f});
  h.Seconds(0.5);
  a->BeginCharacterInteraction(valix);
  EXPECT_EQ(h.Count("StorageLever_A: Gorm goes to pull StorageLever_B"), 1);
  // He walks there and pulls it from its stand, in time.
  double t = 0.0;
  for (; t < 3.0 && !b->statusOn; t += 0.05) h.Seconds(0.05);
  EXPECT_TRUE(b->statusOn);
  EXPECT_GT(t, 1.0);
  EXPECT_NEAR(gorm->GetPosition().x, 131.5f, 0.3f);
  h.Seconds(3.3 - t);
  EXPECT_EQ(h.Count("StorageLever_A: the shutter opens"), 1);
  EXPECT_EQ(a->numTentativi, 0);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_TOPORT");
  h.Put(valix, {127.0f, 0.0f, 3.5f});
  h.Seconds(0.5);
  EXPECT_EQ(h.Count("TR_TOPORT: GoOnEnter->CS_TOPORT"), 1);
}

TEST(HarbourObjects, TheCraneHookRisesStrikesOnlyAtItsHeightAndTravelsInItsArea) {
  Harbour h;
  auto* hook = h.Get<qor::LVL_HARBOR_Gancio>("Hook");
  ASSERT_TRUE(hook);
  hook->AttackHook();  // down on the floor: not at the travel height
  EXPECT_FALSE(hook->_hitting);
  hook->TakeHook();
  EXPECT_TRUE(hook->_taking);
  h.Seconds(3.2);
  EXPECT_TRUE(hook->canMove);
  EXPECT_FLOAT_EQ(hook->transform().position().y, hook->takeHeight);
  // Stopped a hair below its height the hook takes neither a strike nor a lowering.
  Vector3 p = hook->transform().position();
  hook->transform().SetPosition({p.x, hook->takeHeight - 0.01f, p.z});
  hook->AttackHook();
  hook->LeaveHook();
  EXPECT_FALSE(hook->_hitting);
  EXPECT_FALSE(hook->_leaving);
  hook->transform().SetPosition(p);
  // Travel stops at the area's edge.
  for (int i = 0; i < 600; ++i) {
    hook->Move({1.0f, 0.0f, 0.0f});
    h.services.runner.Step(1);
  }
  EXPECT_FLOAT_EQ(hook->transform().position().x, 118.0f);
  hook->AttackHook();
  EXPECT_TRUE(hook->_hitting);
  h.Seconds(0.4);
  EXPECT_FLOAT_EQ(hook->transform().position().y, hook->leaveHeight);
  h.Seconds(3.5);  // back up after the blow
  EXPECT_FLOAT_EQ(hook->transform().position().y, hook->takeHeight);
  EXPECT_FALSE(hook->_hitting);
}

TEST(HarbourObjects, TheSlapSoundStageFollowsTheRhythmOfThePresses) {
  const engine::EventInstance none;
  const std::pair<float, int> cases[] = {{0.5f, 1}, {0.41f, 1}, {0.35f, 2}, {0.25f, 3}, {0.15f, 4}, {0.1f, 5}, {0.05f, 5}};
  for (const auto& [interval, stage] : cases)
    EXPECT_EQ(qor::Minigame_SLAPSBURST_CONTAINER::SetVerorStage(interval, none), stage) << interval;
}

TEST(HarbourObjects, TheContainerSlapBurstIsLostWhenTheCountdownRunsOut) {
  Harbour h;
  auto* mg = h.Get<qor::Minigame_SLAPSBURST_CONTAINER>("MG_SLAPS_CONTAINER");
  ASSERT_TRUE(mg);
  mg->timeout = 14.0f;  // counted on real time, while play runs faster
  mg->InitCountdown();
  mg->canProcessInput = true;
  h.Seconds(1.0);
  EXPECT_FALSE(mg->countdownTextMesh->gameObject()->activeSelf());  // shown only under 11 s
  h.Seconds(5.0);
  EXPECT_TRUE(mg->countdownTextMesh->gameObject()->activeSelf());
  EXPECT_LE(mg->lastSec, 10);
  EXPECT_GE(mg->lastSec, 0);
  const float health = h.Valix()->stats()->health;
  for (int i = 0; i < 1200 && h.Count("MG_SLAPS_CONTAINER: the time is up") == 0; ++i) h.services.runner.Step(1);
  EXPECT_EQ(h.Count("MG_SLAPS_CONTAINER: the brawl is lost"), 1);
  EXPECT_FALSE(mg->canProcessInput);
  EXPECT_FLOAT_EQ(mg->_t_countdown, mg->timeout);
  EXPECT_FALSE(mg->countdownTextMesh->gameObject()->activeSelf());
  // The heroes are thrown out, beaten (a quarter of their health, scaled by the difficulty), and the brawl starts over.
  h.Seconds(7.0);
  EXPECT_TRUE(mg->canProcessInput);
  EXPECT_LT(h.Valix()->stats()->health, health);
}

TEST(HarbourObjects, TheFlyingContainerEndsOnlyWhenEveryEnemyCameOutAndNoneStands) {
  Harbour h;
  auto* mg = h.Get<qor::Minigame_FLYING_CONTAINER>("MG_FLYING_CONTAINER");
  ASSERT_TRUE(mg);
  mg->RunMinigame();
  h.Seconds(7.0);  // three spawns, each after 0.25 to 2 s
  ASSERT_EQ(mg->iSpawnedEnemy, 3);
  ASSERT_EQ(mg->SpawnedEnemiesList.size(), 3u);
  EXPECT_EQ(mg->state, qor::MinigameState::RUNNING);
  mg->SpawnedEnemiesList[0]->stats()->health = 0.0f;
  mg->SpawnedEnemiesList[1]->gameObject()->SetActive(false);  // gone from play counts as finished
  h.Seconds(0.2);
  EXPECT_EQ(mg->state, qor::MinigameState::RUNNING);
  mg->SpawnedEnemiesList.back()->stats()->health = 0.0f;
  h.Seconds(0.2);
  EXPECT_EQ(mg->state, qor::MinigameState::END);
  mg->EndMinigame();  // a second end follows the exit no more
  EXPECT_EQ(h.Count("MG_FLYING_CONTAINER: GoOnLeave->TR_LIFT"), 1);
}

// The warehouse's belt lever starts the belt, which carries the pipe lying on it to the right at its
// speed, and stops it at the next throw.
TEST(HarbourObjects, TheBeltLeverRunsTheBeltThatCarriesWhatLiesOnIt) {
  Harbour h;
  auto* lever = h.Get<qor::LVL_HARBOR_SwitchScript>("BeltLever");
  auto* belt = h.Get<qor::ConveyorBelt>("Belt");
  engine::Object* pipe = engine::Object::Find("Pipe_Belt");
  ASSERT_TRUE(lever && belt && pipe);
  h.Seconds(1.0);  // the pipe settles on the stopped belt
  float x = pipe->transform().position().x;
  EXPECT_FALSE(belt->IsEnabled);
  h.Seconds(1.0);
  EXPECT_NEAR(pipe->transform().position().x, x, 0.05f);
  lever->BeginCharacterInteraction(h.Valix());
  EXPECT_TRUE(belt->IsEnabled);
  EXPECT_EQ(belt->direction, qor::ConveyorBelt::ConveyorBeltDirection::RIGHT);
  x = pipe->transform().position().x;
  h.Seconds(2.0);
  EXPECT_NEAR(pipe->transform().position().x, x + 2.0f * belt->speed, 0.2f);
  lever->BeginCharacterInteraction(h.Valix());
  EXPECT_FALSE(belt->IsEnabled);
  x = pipe->transform().position().x;
  h.Seconds(1.0);
  EXPECT_NEAR(pipe->transform().position().x, x, 0.05f);
  EXPECT_EQ(h.Count("BeltLever: belt Belt on"), 1);
}

// The port's platform volume keeps Valix's jump area live only while a human plays Valix; the area shows
// the landing mark on the crates while Valix stands at them, again on each visit; the level lets players
// join from its start.
TEST(HarbourObjects, ThePortsPlatformVolumeAndJumpAreaFollowWhoPlaysAndWhoEnters) {
  Harbour h;
  EXPECT_TRUE(qor::LevelManager::instance()->canPlayerJoinOrLeave());
  auto* platforms = h.Get<qor::LVL_HARBOR_InitializePlatfroms>("Platforms");
  auto* area = h.Get<qor::LVL_HARBOR_ActivateJumpOnArea>("JumpArea");
  ASSERT_TRUE(platforms && area && !area->activateObjects.empty());
  engine::Object* mark = area->activateObjects.front().Get();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->name, "JumpMark");
  engine::Collider* valix = h.Valix()->gameObject()->GetComponentInChildren<engine::Collider>();
  engine::Collider* gorm = h.Gorm()->gameObject()->GetComponentInChildren<engine::Collider>();
  ASSERT_TRUE(valix && gorm);
  area->gameObject()->SetActive(false);
  platforms->OnTriggerEnter(*gorm);  // the computer's hero changes nothing
  EXPECT_FALSE(area->gameObject()->activeSelf());
  platforms->OnTriggerEnter(*valix);  // Valix human, Gorm computer: Valix's lists
  EXPECT_TRUE(area->gameObject()->activeSelf());
  EXPECT_FALSE(mark->activeSelf());
  for (int visit = 0; visit < 2; ++visit) {
    area->OnTriggerEnter(*gorm);
    EXPECT_FALSE(mark->activeSelf());
    area->OnTriggerEnter(*valix);
    EXPECT_TRUE(mark->activeSelf());
    area->OnTriggerExit(*valix);
    EXPECT_FALSE(mark->activeSelf());
  }
}

}  // namespace

namespace {

TEST(HarbourObjects, TheForkliftParkedBeforeTheWallWithItsForksUpOpensTheWayOver) {
  Harbour h;
  auto* forklift = h.Get<qor::MulettoScript>("Forklift");
  ASSERT_TRUE(forklift);
  engine::Object* way = forklift->activateObject.Get();
  ASSERT_TRUE(way);
  EXPECT_FALSE(way->activeSelf());  // hidden until the forklift is in place
  qor::Character* driver = h.Valix();
  forklift->BeginCharacterInteraction(driver);
  ASSERT_TRUE(forklift->_working);
  EXPECT_TRUE(forklift->_hint) << "the driver is shown his steering keys";
  EXPECT_EQ(h.Count("CS_HARBOR") + h.Count("HINT_HARBOR_FORKLIFT"), 0) << "sentences are shown by their text";
  EXPECT_FALSE(forklift->CanInteract(h.Gorm()));  // one driver at a time
  qor::InputState drive;
  drive.moveVector = {1.0f, 0.0f, 0.0f};
  float x = forklift->transform().position().x;
  for (int i = 0; i < 240; ++i) {
    forklift->ProcessMoveInput(driver, drive);
    h.services.runner.Step(1);
  }
  // It stops within 6 units of the wall and moves no more, either way.
  EXPECT_GT(forklift->transform().position().x, x + 4.0f);
  EXPECT_LT(forklift->_distance, forklift->minDistToActivate);
  x = forklift->transform().position().x;
  drive.moveVector = {-1.0f, 0.0f, 0.0f};
  for (int i = 0; i < 30; ++i) forklift->ProcessMoveInput(driver, drive);
  EXPECT_FLOAT_EQ(forklift->transform().position().x, x);
  EXPECT_FALSE(way->activeSelf());  // forks still down
  qor::InputState lift;
  lift.moveVector = {0.0f, 0.0f, 0.5f};  // a push of 0.8 or less does nothing
  forklift->ProcessMoveInput(driver, lift);
  EXPECT_FALSE(forklift->_elevatormoving);
  lift.moveVector = {0.0f, 0.0f, 1.0f};
  forklift->ProcessMoveInput(driver, lift);
  EXPECT_TRUE(forklift->_elevatormoving);
  h.Seconds(1.5);
  EXPECT_TRUE(way->activeSelf());
  EXPECT_TRUE(forklift->climbable->activeSelf());
  EXPECT_FALSE(forklift->_working);  // the driver got out by himself
  EXPECT_FALSE(forklift->_hint) << "the steering keys go with the driver";
  EXPECT_EQ(h.Count("Forklift: in place, the way over the gate is open"), 1);
  EXPECT_NEAR(driver->transform().position().x, 12.0f, 0.5f);  // at the exit point
}

}  // namespace

namespace {

// The hook's blow lands on whoever it falls on, once per contact; a kill earns WARNING only when a
// human last worked the crane lever, and the hook keeps that worker after he lets go.
TEST(HarbourObjects, TheHookStrikesWhoeverItFallsOnAndAHumanWorkersKillEarnsWarning) {
  Harbour h("TR_STORAGE");  // the heroes on foot in the warehouse
  auto* hook = h.Get<qor::LVL_HARBOR_Gancio>("Hook");
  auto* lever = h.Get<qor::LVL_HARBOR_SwitchScript>("CraneLever");
  qor::Character* op = h.Get<qor::Character>("Operator");
  ASSERT_TRUE(hook && lever && op);
  const char* warning = "TRY TO UNLOCK WARNING";
  // Strikes with the hook held over `victim` until the blow lands (the computer's hero walks on
  // meanwhile), and lets the strike end.
  const auto strike = [&](qor::Character* victim) {
    const auto over = [&] {
      const Vector3 v = victim->transform().position();
      hook->transform().SetPosition({v.x, hook->transform().position().y, v.z});
    };
    const float before = victim->stats()->health;
    over();
    hook->AttackHook();
    EXPECT_TRUE(hook->_hitting);
    for (int i = 0; i < 30; ++i) {
      if (victim->stats()->health == before) over();
      h.services.runner.Step(1);
    }
  };
  const auto rise = [&] {
    h.Seconds(3.5);
    ASSERT_TRUE(hook->canMove);
  };

  // The human's hero takes the crane lever: a blow that does not kill earns nothing, and a fighter
  // left standing under the hook is hit once.
  lever->BeginCharacterInteraction(h.Valix());
  EXPECT_EQ(hook->interactingCharacter.Get(), h.Valix());
  rise();
  const float full = op->stats()->health;
  strike(op);
  const float hit = op->stats()->health;
  EXPECT_LT(hit, full);
  EXPECT_GT(hit, 0.0f);
  h.Seconds(0.5);
  EXPECT_FLOAT_EQ(op->stats()->health, hit);
  EXPECT_EQ(h.Count(warning), 0);
  rise();

  // The lever's worker stays the hook's: the blow that fells the computer's hero earns WARNING.
  h.Gorm()->stats()->health = 1.0f;
  strike(h.Gorm());
  EXPECT_LE(h.Gorm()->stats()->health, 0.0f);
  const int unlocked = h.Count(warning);
  EXPECT_GE(unlocked, 1);
  rise();

  // Worked last by the computer's hero: a kill earns nothing.
  hook->interactingCharacter = h.Gorm();
  op->stats()->health = 1.0f;
  strike(op);
  EXPECT_LE(op->stats()->health, 0.0f);
  EXPECT_EQ(h.Count(warning), unlocked);
}

}  // namespace

namespace {

/// Drives `forklift` with `driver` up to the yard wall and raises its forks.
void DriveToTheWallAndLift(Harbour& h, qor::MulettoScript* forklift, qor::Character* driver) {
  forklift->BeginCharacterInteraction(driver);
  qor::InputState drive;
  drive.moveVector = {1.0f, 0.0f, 0.0f};
  for (int i = 0; i < 240 && forklift->_distance >= forklift->minDistToActivate; ++i) {
    forklift->ProcessMoveInput(driver, drive);
    h.services.runner.Step(1);
  }
  qor::InputState lift;
  lift.moveVector = {0.0f, 0.0f, 1.0f};
  forklift->ProcessMoveInput(driver, lift);
}

// The human drives Gorm: once the forks reach over the wall, the computer's Valix is walked under
// the ledge, jumps the wall, works the lever behind it, the yard gate opens and the logic goes on.
TEST(HarbourObjects, TheComputersValixGoesOverTheWallTheForkliftOpenedAndOpensTheGate) {
  Harbour h("TR_STORAGE", true);
  auto* forklift = h.Get<qor::MulettoScript>("Forklift");
  auto* gate = h.Get<qor::GateHarbor>("YardGate");
  ASSERT_TRUE(forklift && gate);
  // Both heroes back on the quay before the wall, which the way's obstacle closes.
  h.Seconds(1.0);
  h.Put(h.Gorm(), {14.0f, 0.0f, -2.0f});
  h.Put(h.Valix(), {18.0f, 0.0f, 1.0f});
  h.Seconds(0.2);
  DriveToTheWallAndLift(h, forklift, h.Gorm());
  EXPECT_LT(h.Valix()->transform().position().x, 26.0f) << "the partner starts on the near side";
  float farthest = 0.0f;
  for (int i = 0; i < 1200 && !gate->IsOpen(); ++i) {
    h.services.runner.Step(1);
    farthest = std::max(farthest, h.Valix()->transform().position().x);
  }
  EXPECT_EQ(h.Count("Forklift: in place, the way over the gate is open"), 1);
  EXPECT_GT(farthest, 34.0f) << "over the wall";
  EXPECT_EQ(h.Count("TR_YARDGATE: GoOnPressAction->COL_YARD"), 1);
  h.Seconds(2.5);
  EXPECT_TRUE(gate->IsOpen());
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_STORAGE");
}

// Two humans: the second hero who gets in is refused with his line and only the first one drives.
TEST(HarbourObjects, WithTwoPlayersOnlyGormDrivesTheForklift) {
  qortest::Services services;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  qor::LevelLogic::currentCheckpoint = "TR_STORAGE";
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_HARBOR"));
  services.runner.Step(2);
  auto* forklift = engine::Object::Find("Forklift")->GetComponent<qor::MulettoScript>();
  qor::LevelManager* hub = qor::LevelManager::instance();
  forklift->BeginCharacterInteraction(hub->valix.Get());
  EXPECT_FALSE(forklift->_working);
  EXPECT_FALSE(forklift->_hint);
  forklift->BeginCharacterInteraction(hub->gorm.Get());
  EXPECT_TRUE(forklift->_working);
  EXPECT_TRUE(forklift->_hint);
  qor::PlayerManager::ResetSlots();
  qor::LevelLogic::currentCheckpoint = "TR_START";
}

// The crane lever: the worker's steering keys for three seconds, a push past 0.8 moves the hook and
// one of 0.8 or less does not, grab lowers it and lets go; players may not join while it is held.
TEST(HarbourObjects, TheCraneLeverSteersTheHookUnderAPromptAndLetsGoOnGrab) {
  Harbour h("TR_STORAGE");
  auto* hook = h.Get<qor::LVL_HARBOR_Gancio>("Hook");
  auto* lever = h.Get<qor::LVL_HARBOR_SwitchScript>("CraneLever");
  ASSERT_TRUE(hook && lever);
  qor::Character* worker = h.Valix();
  lever->BeginCharacterInteraction(worker);
  EXPECT_FALSE(lever->_canInteract);
  EXPECT_TRUE(lever->_hint) << "the steering keys over the worker";
  EXPECT_FALSE(qor::LevelManager::instance()->canPlayerJoinOrLeave());
  h.Seconds(3.5);  // the hook rises; the prompt has gone
  EXPECT_FALSE(lever->_hint);
  ASSERT_TRUE(hook->canMove);
  const auto push = [&](float x, float z, int frames) {
    qor::InputState in;
    in.moveVector = {x, 0.0f, z};
    for (int i = 0; i < frames; ++i) {
      lever->ProcessMoveInput(worker, in);
      h.services.runner.Step(1);
    }
  };
  const Vector3 at = hook->transform().position();
  push(0.8f, -0.8f, 20);
  EXPECT_FLOAT_EQ(hook->transform().position().x, at.x);
  EXPECT_FLOAT_EQ(hook->transform().position().z, at.z);
  push(1.0f, 0.0f, 30);
  EXPECT_GT(hook->transform().position().x, at.x + 1.0f);
  push(1.0f, 0.0f, 600);
  EXPECT_FLOAT_EQ(hook->transform().position().x, 118.0f) << "stopped at the crane's reach";
  qor::InputState letGo;
  letGo.grab = qor::InputState::ButtonState::DOWN;
  lever->ProcessMoveInput(worker, letGo);
  h.Seconds(0.3);
  EXPECT_TRUE(lever->_canInteract);
  EXPECT_TRUE(qor::LevelManager::instance()->canPlayerJoinOrLeave());
}

// The crates across the warehouse go only under the hook's blow, and only once the logic has come
// to them: a blow beside them does nothing; then the way opens and the logic goes on to the door.
TEST(HarbourObjects, TheWarehouseBarricadeGoesOnlyUnderTheHooksBlow) {
  Harbour h("TR_STORAGE");
  auto* hook = h.Get<qor::LVL_HARBOR_Gancio>("Hook");
  auto* barricade = h.Get<qor::LVL_HARBOR_HookBarricade>("HB_BARRICADE");
  ASSERT_TRUE(hook && barricade && !barricade->crates.empty());
  const auto strikeAt = [&](float x) {
    hook->transform().SetPosition({x, hook->takeHeight, 0.0f});
    hook->AttackHook();
    h.Seconds(0.6);
  };
  hook->TakeHook();
  h.Seconds(3.5);
  strikeAt(118.0f);  // before the logic comes to the barricade
  EXPECT_FALSE(barricade->smashed);
  h.Seconds(3.5);
  qor::LevelLogic::Instance->GoTo("HB_BARRICADE");
  strikeAt(110.0f);  // beside it
  EXPECT_FALSE(barricade->smashed);
  h.Seconds(3.5);
  strikeAt(118.0f);
  EXPECT_TRUE(barricade->smashed);
  EXPECT_FALSE(barricade->crates.front()->activeSelf());
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_TOPORT");
  EXPECT_EQ(h.Count("HB_BARRICADE: smashed by the hook"), 1);
}

}  // namespace
