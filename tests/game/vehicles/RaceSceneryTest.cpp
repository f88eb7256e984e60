// The race's scenery and boards: sandy ground and oil acting on a buggy, the crowd, the picture
// slots, the damage bar, the winners' board and the respawn of a lagging second player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointCircuit.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/PlayerManager.h"
#include "game/vehicles/cameras/AutoCam.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/DuneBugged_Look.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"
#include "game/vehicles/race/DuneBugged_Scenery.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TestData.h"

namespace {

using qor::DuneBugged_RaceManager;

// A buggy as the race scene builds it: body and car on the root, the bottom collider two levels down.
struct Buggy {
  engine::Object* root;
  qor::CarController* car;
  engine::Rigidbody* body;
  // The collider the sand and the oil answer to. The tests pass it straight to the trigger
  // callbacks, so no physics overlap has to happen first.
  engine::BoxCollider* bottom;
  // Sits beside the bottom collider under the same shell. It shows that a touch by another part of
  // the buggy changes nothing.
  engine::BoxCollider* other;
};

// Builds the hierarchy by hand and returns plain pointers into it. The callers construct
// qortest::Services first and keep it alive while they use the buggy.
Buggy MakeBuggy(const char* name = "DuneBuggy_AI_1") {
  Buggy b{};
  b.root = engine::Object::Create(name);
  b.body = b.root->AddComponent<engine::Rigidbody>();
  b.car = b.root->AddComponent<qor::CarController>();
  engine::Object* shell = engine::Object::Create("Body");
  shell->transform().SetParent(&b.root->transform(), false);
  engine::Object* bottom = engine::Object::Create("ColliderBottom");
  bottom->transform().SetParent(&shell->transform(), false);
  b.bottom = bottom->AddComponent<engine::BoxCollider>();
  engine::Object* roof = engine::Object::Create("ColliderTop");
  roof->transform().SetParent(&shell->transform(), false);
  b.other = roof->AddComponent<engine::BoxCollider>();
  return b;
}

// Follows one steering limit through 25, 15 and 45. Leaving the sand ends at 45 and not at the 25
// set before, so the exit does not restore the angle the buggy came in with.
TEST(RaceGround, SandNarrowsTheSteeringAndLeavingItOpensToFortyFive) {
  qortest::Services services;
  Buggy b = MakeBuggy();
  auto* sand = engine::Object::Create("Dune")->AddComponent<qor::DuneBuggedGroundMaterial>();
  // Differs from both 15 and 45, so a callback that did nothing could not pass for one that
  // worked.
  b.car->m_MaximumSteerAngle = 25;
  sand->OnTriggerEnter(*b.other);  // only the bottom counts
  EXPECT_FLOAT_EQ(b.car->m_MaximumSteerAngle, 25);
  sand->OnTriggerEnter(*b.bottom);
  EXPECT_FLOAT_EQ(b.car->m_MaximumSteerAngle, 15);
  sand->OnTriggerExit(*b.bottom);
  EXPECT_FLOAT_EQ(b.car->m_MaximumSteerAngle, 45);
}

TEST(RaceGround, OilSpinsTheWayTheBuggySteersWithinAFiniteSpin) {
  qortest::Services services;
  struct Case {
    float steer, expectedSign;
  };
  // Only the direction of the spin is listed, not its size. A steer of 10 either way must leave
  // the body still while 20 must turn it, so the limit lies somewhere from 10 up to 20.
  const Case cases[] = {{20, 1}, {-20, -1}, {10, 0}, {-10, 0}, {0, 0}};
  for (const Case& c : cases) {
    // A new body for each case, because the spin builds up in the angular velocity and would
    // otherwise run into the next row.
    Buggy b = MakeBuggy();
    auto* oil = engine::Object::Create("Oil")->AddComponent<qor::DuneBuggedObstacle_Oil>();
    // Set by hand with no frame stepped afterwards, so the car's own update cannot replace the
    // angle before the oil reads it.
    b.car->m_SteerAngle = c.steer;
    for (int i = 0; i < 30; ++i) oil->OnTriggerStay(*b.bottom);
    const float spin = b.body->angularVelocity().y;
    if (c.expectedSign == 0) {
      EXPECT_FLOAT_EQ(spin, 0) << c.steer;
    } else {
      // Multiplying by the expected sign lets one check serve both directions: for a steer of -20
      // the spin is negative, and times -1 it has to exceed 1.
      EXPECT_GT(spin * c.expectedSign, 1.0f) << c.steer;
      // A whole second of 12500 a step must not fling the body into a thousand turns a second.
      EXPECT_LE(std::abs(spin), qor::DuneBuggedObstacle_Oil::kMaxSpin) << c.steer;
    }
  }
}

// Wakes 240 fans, 80 for each side, lets them run and then sorts them by what their sprites and
// animation fields show. Which fans hide is left to chance, so the test checks counts and name
// prefixes, not single fans.
TEST(RaceCrowd, FrontKeepsStillOthersCheerAndAboutOneInSixIsHidden) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  auto make = [](const std::string& name, qor::DuneBugged_Crowd::DuneBugged_Crowd_Side side) {
    engine::Object* o = engine::Object::Create(name);
    o->SetActive(false);  // woken once its sprites are set, as a scene would load it
    auto* fan = o->AddComponent<qor::DuneBugged_Crowd>();
    fan->side = side;
    for (const char* part : {"Body", "Legs"}) {
      engine::Object* p = engine::Object::Create(part);
      p->transform().SetParent(&o->transform(), false);
      auto* s = p->AddComponent<engine::Sprite>();
      s->collectionPath = "sprites/racescenery";
      // The comparison goes through std::string so that it compares the text; two const char
      // pointers would be compared by address.
      s->spriteName = part == std::string("Body") ? "lvl_racetrack_crowd_A01_001" : "lvl_racetrack_crowd_legs_sit_A01";
      (part == std::string("Body") ? fan->bodySprite : fan->legsSprite) = s;
    }
    o->SetActive(true);
    return fan;
  };
  using Side = qor::DuneBugged_Crowd::DuneBugged_Crowd_Side;
  std::vector<qor::DuneBugged_Crowd*> fans;
  for (int i = 0; i < 240; ++i)
    fans.push_back(make("Fan" + std::to_string(i), i % 3 == 0   ? Side::FRONT
                                                   : i % 3 == 1 ? Side::DIAGONAL
                                                                : Side::BACK));
  // Long enough for every visible fan outside the front to have started a body animation, which
  // the cheering count below demands without exception.
  runner.StepSeconds(30.0);
  int hidden = 0, cheering = 0, stoodUp = 0, front = 0;
  for (auto* f : fans) {
    // A hidden fan has its own object switched off. It is counted and skipped here, so the checks
    // that follow see visible fans only.
    if (!f->gameObject()->activeSelf()) {
      ++hidden;
      continue;
    }
    const std::string body = f->bodySprite->CurrentSpriteName();
    // A front fan must still show the two sprites given in make, even after thirty seconds of
    // frames.
    if (f->side == Side::FRONT) {
      ++front;
      EXPECT_EQ(body, "lvl_racetrack_crowd_A01_001");
      EXPECT_EQ(f->legsSprite->CurrentSpriteName(), "lvl_racetrack_crowd_legs_sit_A01");
      continue;
    }
    cheering += f->iBodyAnimationIndex > 0 ? 1 : 0;
    if (f->side == Side::BACK) {
      EXPECT_FALSE(f->canSit);
      // rfind with start position 0 is a prefix test: it returns 0 if the name begins with the
      // text and npos otherwise. The last digits of the name may therefore vary with the animation
      // frame.
      EXPECT_EQ(f->legsSprite->CurrentSpriteName().rfind("lvl_racetrack_legs_standC0", 0), 0u);
      EXPECT_EQ(body.rfind("lvl_racetrack_crowdC0", 0), 0u) << body;
    } else {
      // Two entries in legsAnimation count as having stood up. Not every diagonal fan does so,
      // hence the check below asks only for more than zero.
      stoodUp += f->legsAnimation.size() == 2 ? 1 : 0;
      EXPECT_EQ(body.rfind("lvl_racetrack_crowd_A0", 0), 0u) << body;
    }
  }
  EXPECT_GT(front, 0);
  // Every visible fan is either in front or cheering, so the three counts must add up to 240. With
  // 43 hidden and 66 in front, for example, 131 must cheer.
  EXPECT_EQ(cheering, 240 - hidden - front);
  EXPECT_GT(stoodUp, 0);
  // 0.9 of 0..5 hides: 18 in a hundred.
  EXPECT_GT(hidden, 240 * 8 / 100);
  // The limits are wide because the draw is random: the integer divisions give 19 and 72, while 18
  // in a hundred of 240 is about 43.
  EXPECT_LT(hidden, 240 * 30 / 100);
  // The limit itself belongs to the hidden side: 0.9 hides the fan and 0.91 already shows it.
  EXPECT_FALSE(qor::DuneBugged_Crowd::Shows(0.9f));
  EXPECT_TRUE(qor::DuneBugged_Crowd::Shows(0.91f));
}

TEST(RaceLook, TheSixthPictureSlotStartsTheSecondRow) {
  qortest::Services services;
  auto* atlas = engine::Object::Create("_RACE")->AddComponent<qor::DuneBugged_CarAtlasManager>();
  // A copy taken before the first Add, to measure the later offsets against.
  const engine::Vector3 origin = atlas->_origin;
  const float s = 256 * qor::CameraManager::FIXED_PIXEL;
  std::vector<int> slots;
  for (int i = 0; i < 6; ++i) {
    auto* car = engine::Object::Create("Model" + std::to_string(i))->AddComponent<qor::DuneBugged_CarAtlas>();
    // Checked before the sixth Add, since _offset and _uvOffset describe the slot that the next
    // car will get and Add moves them on.
    if (i == 5) {
      // Five slots fill a row: the next one is back at the left, one row down, in place and texture.
      EXPECT_FLOAT_EQ(atlas->_offset.x, origin.x);
      EXPECT_FLOAT_EQ(atlas->_offset.y, origin.y - s);
      EXPECT_NEAR(atlas->_uvOffset.x, 0, 1e-5f);
      // Texture rows count down from the top: with 256 of 720 pixels a row, the second row starts
      // at 1 - 512 / 720, about 0.289.
      EXPECT_NEAR(atlas->_uvOffset.y, 1 - 2 * 256.0f / 720.0f, 1e-5f);
    }
    slots.push_back(atlas->Add(*car));
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The sixth Add has moved on by one column, a fifth of the texture's width, and stays in the
  // second row.
  EXPECT_NEAR(atlas->_uvOffset.x, 0.2f, 1e-5f);
}

// A race controller with no scene around it (no bar, no texts).
DuneBugged_RaceManager* BareRace() { return engine::Object::Create("_RACE")->AddComponent<DuneBugged_RaceManager>(); }

// Runs damage and repair on one race, so each step starts from the value the step before left. The
// smoke has to follow the value in both directions, starting below the middle and stopping again
// after the big repair.
TEST(RaceBoard, DamageBarStaysInItsRangeAndSmokesBelowHalf) {
  qortest::Services services;
  DuneBugged_RaceManager* race = BareRace();
  engine::Object* smokeObject = engine::Object::Create("Smoke");
  auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>();
  // The bare race has no smoke of its own, so the test hands it one that it can watch.
  race->damageParticle = smoke;
  struct Step {
    float damage;  // negative: a repair
    float value;
    bool smoking;
  };
  // The first row implies a start at 0.66. From there 0.66 - 0.1 = 0.56, then 0.56 - 0.06 = 0.5,
  // where smoke already shows. A damage of 5 stops at 0.01, a repair of 0.2 gives 0.21, and a
  // repair of 9 stops at 0.66.
  const Step steps[] = {
      {0.1f, 0.56f, false}, {0.06f, 0.5f, true}, {5, 0.01f, true}, {-0.2f, 0.21f, true}, {-9, 0.66f, false}};
  for (const Step& s : steps) {
    if (s.damage >= 0)
      race->DamagePlayerCar(s.damage);
    else
      race->RepairPlayerCar(-s.damage);
    EXPECT_NEAR(race->damageValue, s.value, 1e-5f) << s.damage;
    EXPECT_EQ(smoke->isPlaying(), s.smoking) << s.damage;
    if (s.smoking) {
      // The smoke thickens as the value falls: 11 a second at 0.5, 0.29 * 110 + 11 = 42.9 at 0.21
      // and 0.49 * 110 + 11 = 64.9 at 0.01.
      EXPECT_NEAR(smoke->rateOverTime, (0.5f - s.value) * 110 + 11, 1e-3f) << s.damage;
    }
  }
}

TEST(RaceBoard, ThreeWinnersFillTheBoardAndAFourthWithNoHumanEndsTheGame) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  DuneBugged_RaceManager* race = BareRace();
  for (int i = 0; i < 3; ++i) {
    engine::Object* t = engine::Object::Create("Winner" + std::to_string(i));
    // The lines start switched off, so finding one active later proves that ShowWinnerText turned
    // it on.
    t->SetActive(false);
    race->winnersTexts.push_back(t->AddComponent<engine::TextMesh>());
  }
  race->ShowWinnerText("Scorpion", 48.5f, nullptr);
  race->ShowWinnerText("Oasis", 50.25f, nullptr);
  race->ShowWinnerText("Drift", 61.5f, nullptr);
  EXPECT_EQ(race->winnersTexts[0]->text(), "1st - Scorpion - 0:48.50");
  // Whole minutes are split off and the seconds padded to two digits: 61.5 becomes 1 minute and
  // 01.50.
  EXPECT_EQ(race->winnersTexts[2]->text(), "3rd - Drift - 1:01.50");
  EXPECT_TRUE(race->winnersTexts[1]->gameObject()->activeSelf());
  // Filling the last line is not enough to end the race; that takes a further finisher.
  EXPECT_FALSE(race->isEnded);
  engine::Object* timer = engine::Object::Create("LapTimer");
  race->LapTimer = timer->AddComponent<engine::TextMesh>();
  // Puts the race in its running phase with a clock text attached, so that the frames stepped next
  // can move the lap clock before the race is lost.
  DuneBugged_RaceManager::RaceStatus = DuneBugged_RaceManager::RacePhase::RACE;
  runner.Step(2);
  // There are three lines and all are taken, so this finisher gets none and the race counts as
  // lost.
  race->ShowWinnerText("Mesa", 70, nullptr);
  EXPECT_TRUE(race->isEnded);
  EXPECT_TRUE(runner.log().Contains("Race: lost"));
  // Read after the loss and compared a second later; the same text means that the clock no longer
  // advances.
  const std::string stopped = race->LapTimer->text();
  runner.StepSeconds(1.0);
  EXPECT_EQ(race->LapTimer->text(), stopped) << "the lap clock stops with the lost race";
  race->GameOver();
  for (const auto& t : race->winnersTexts) EXPECT_FALSE(t->gameObject()->activeSelf()) << "no lines over the menu";
  // RaceStatus is static and outlives this race object, so it goes back to START for the tests
  // that run after this one.
  DuneBugged_RaceManager::RaceStatus = DuneBugged_RaceManager::RacePhase::START;
}

TEST(RaceBoard, LinesShowTheLeadersNamesAndPhotos) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  // The player slots are shared between tests; clearing them before the load keeps an earlier
  // test's players out of this scene.
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_DUNEBUGGY"));
  runner.Step(3);
  DuneBugged_RaceManager* race = DuneBugged_RaceManager::Instance();
  ASSERT_NE(race, nullptr);
  // The three lines below need three racers to name.
  ASSERT_GE(race->CarList.size(), 3u);
  runner.StepSeconds(0.3);
  for (auto& line : {race->gui_racer_1, race->gui_racer_2, race->gui_racer_3}) {
    ASSERT_TRUE(line && line->racerPhoto && line->rName);
    // The photo of the racer named on the line (a computer racer's full name, or the hero's).
    const qor::DuneBugged_Car* shown = nullptr;
    // A line offers only text, so its racer is looked up by short name among the cars, skipping
    // empty references. The car found then supplies the expected photo through gvName.
    for (auto& c : race->CarList)
      if (c && c->gvShortName == line->rName->text()) shown = c.Get();
    ASSERT_NE(shown, nullptr) << line->rName->text();
    EXPECT_EQ(line->racerPhoto->CurrentSpriteName(), shown->gvName);
  }
}

TEST(RaceRespawn, ALaggingSecondPlayerIsPutBehindTheFirstAndDrivenForAWhile) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  // Both players join before the scene loads, because the race takes its player count and its
  // second buggy from the slots.
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_DUNEBUGGY"));
  runner.Step(3);
  EXPECT_EQ(DuneBugged_RaceManager::playerCount, 2);
  engine::Object* p1 = engine::Object::Find("DuneBuggy_PLAYER");
  engine::Object* p2 = engine::Object::Find("DuneBuggy_PLAYER2");
  ASSERT_TRUE(p1 && p2);
  ASSERT_TRUE(p2->activeInHierarchy());
  EXPECT_EQ(p2->GetComponentInChildren<qor::DuneBugged_Car>()->gvShortName, "P2 Valix");
  // Carries the race past its countdown; the wait for a lagging player is tested from the RACE
  // phase.
  runner.StepSeconds(10.0);
  ASSERT_EQ(DuneBugged_RaceManager::RaceStatus, DuneBugged_RaceManager::RacePhase::RACE);
  // The first buggy is far ahead on the route: the second is out of the camera's view.
  auto* t1 = p1->GetComponent<qor::WaypointProgressTracker>();
  auto* t2 = p2->GetComponent<qor::WaypointProgressTracker>();
  auto* circuit = engine::Object::Find("Circuit")->GetComponent<engine::WaypointCircuit>();
  // The progress and the body are moved together to 150 on the route, so the tracker's target and
  // the buggy's real place agree. The 0.6 lifts the body off the route point.
  t1->progressDistance = 150;
  p1->GetComponent<engine::Rigidbody>()->SetPosition(circuit->GetRoutePosition(150) + engine::Vector3(0, 0.6f, 0));
  // Taken before the half second is stepped, so the five seconds measured below include it.
  const float waitStart = engine::Time::time();
  runner.StepSeconds(0.5);
  EXPECT_EQ(DuneBugged_RaceManager::RaceStatus, DuneBugged_RaceManager::RacePhase::WAIT_FOR_RESPAWN);
  EXPECT_TRUE(runner.log().Contains("Race: Wait for your GORMdy!!!"));
  // Five seconds of race time later the lagging buggy is put back, 20 units of route behind its friend.
  while (DuneBugged_RaceManager::RaceStatus == DuneBugged_RaceManager::RacePhase::WAIT_FOR_RESPAWN &&
         engine::Time::time() - waitStart < 10)
    runner.Step();
  // The loop above also gives up after ten seconds, so a race that never leaves the wait fails
  // here and does not hang.
  EXPECT_EQ(DuneBugged_RaceManager::RaceStatus, DuneBugged_RaceManager::RacePhase::WAIT_FOR_SPEED_UP);
  EXPECT_NEAR(engine::Time::time() - waitStart, 5, 0.2f);
  // Only the buggy that was put back is driven for its player; the leader keeps his own controls.
  EXPECT_TRUE(p2->GetComponent<qor::CarUserControl>()->isControlledByAI);
  EXPECT_FALSE(p1->GetComponent<qor::CarUserControl>()->isControlledByAI);
  // Both distances are read now, after the leader's progress may have changed, and the 2 units
  // allow for movement since the put-back.
  EXPECT_NEAR(t2->progressDistance, t1->progressDistance - 20, 2);
  // Outlasts the assisted stretch, after which the phase must have returned to RACE by itself.
  runner.StepSeconds(3.2);
  EXPECT_EQ(DuneBugged_RaceManager::RaceStatus, DuneBugged_RaceManager::RacePhase::RACE);
  // The race's player count is shared state: leave it as a scene started alone finds it.
  DuneBugged_RaceManager::playerCount = 1;
  qor::PlayerManager::ResetSlots();
}

}  // namespace

namespace {

TEST(RaceRespawn, AComputerBuggyLostInTheAirIsPutBackOnTheRoute) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_DUNEBUGGY"));
  runner.StepSeconds(10.0);
  ASSERT_TRUE(DuneBugged_RaceManager::IsStarted);
  engine::Object* ai = engine::Object::Find("DuneBuggy_AI_2");
  auto* body = ai->GetComponent<engine::Rigidbody>();
  body->SetPosition(body->position() + engine::Vector3(0, 400, 0));  // thrown far above the track
  runner.StepSeconds(3.0);
  // Still high after three seconds, so the put-back has not come yet and the drop seen below
  // happens in the second half.
  EXPECT_GT(body->position().y, 100.0f);
  // More than seven seconds in the air: back on the route, two units up, like a human buggy.
  runner.StepSeconds(3.0);
  // Falling alone would not get it here: at a gravity of 9.81, six seconds cover about 177 of the
  // 400 units.
  EXPECT_LT(body->position().y, 5.0f);
}

}  // namespace

namespace {

// The recorded keyboard race (throttle held from GO, steering tapped through the corners) of the
// headless demonstration, replayed on the null renderer: first over the line, and the level ends.
TEST(RaceScene, AScriptedRaceIsWonAndEndsTheLevel) {
  engine::EngineConfig config = qortest::GameConfig();
  // The script holds only the inputs, so the random draws must repeat as well for the race to run
  // the same way. Seed and script go into the config before Services is built from it.
  config.seed = 7;
  config.inputScript = qortest::TestDataPath("race_play.script").string();
  qortest::Services services(config);
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_DUNEBUGGY"));
  int frames = 0;
  // Stops at the end of the level or after 2900 frames, so a lost or stalled replay ends in a
  // failed check and not in an endless loop.
  for (; frames < 2900 && !runner.log().Contains("Race: EndLevel"); ++frames) runner.Step();
  ASSERT_TRUE(runner.log().Contains("Race: EndLevel"));
  // The last finish switched the rig off: the picture fades out all the same before the next level.
  qor::AutoCam* rig = qor::AutoCam::Instance();
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(rig->enabled());
  engine::Ref<engine::ColorBlend> blend =
      rig->screenCamera ? rig->screenCamera->gameObject()->GetComponent<engine::ColorBlend>() : nullptr;
  ASSERT_TRUE(blend);
  // Keeps the highest blend amount seen. The fade is sampled after every step, because the
  // component may be switched off or gone by the time the loop ends.
  float darkest = blend->amount;
  int steps = 0;
  for (; steps < 360 && blend && blend->enabled() && !runner.log().Contains("---->NEXT LEVEL"); ++steps) {
    // The step may change the scene, which is why blend is tested again before its amount is read.
    runner.Step();
    if (blend && blend->enabled()) darkest = std::max(darkest, blend->amount);
  }
  EXPECT_GT(darkest, 0.99f) << "the screen is dark before the next scene";
  frames += steps;
  runner.Step(2900 - frames);
  EXPECT_TRUE(runner.log().Contains("Race: FINAL LAP!"));
  EXPECT_TRUE(runner.log().Contains("Race result: 1st - P1 - "));
  EXPECT_TRUE(runner.log().Contains("Race: EndLevel"));
  EXPECT_FALSE(runner.log().Contains("Race: lost"));
  EXPECT_GT(DuneBugged_RaceManager::lastPlayerTime, 0.0f);
}

}  // namespace
