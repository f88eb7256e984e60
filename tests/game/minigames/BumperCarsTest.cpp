/*
 * Checks the bumper car minigame from the pure look and aim functions up to a whole arena run
 * headless. A shared fixture builds two heroes, the cars with their hidden drivers, two respawners
 * and a node that comes on when the arena is won. Tests then start the arena through the level
 * logic and step the runner, or call a car's contact and damage methods directly so that each rule
 * is met alone. Cars move between a few statuses, and many tests set one by hand just before the
 * contact they examine. The last group runs the computer partner's decision node on its own and
 * reads the input it produces.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/sprite/Sprite.h"
#include "game/characters/CharacterCommander.h"
#include "game/minigames/bumpercars/MG_BUMPER_NODE.h"
#include "game/ai/AI.h"
#include "tests/game/ai/AIFixture.h"
#include "game/minigames/bumpercars/Bumpercar.h"
#include "game/minigames/bumpercars/Minigame_BUMPERCARS.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/minigames/MinigameFixture.h"

namespace {

using namespace qortest;
using qor::Bumpercar;
using Status = qor::Bumpercar::Status;
using engine::Vector3;

// ---- the look and the aim --------------------------------------------------------------------

TEST(BumpercarLook, DirectionClassClipAngleAndObstacleShare) {
  // One direction and the look expected for it. Left and right twins share class and clip and
  // differ only in angle, so a clip covers both sides and the drawing is flipped.
  struct Case {
    Vector3 dir;
    int cls;
    std::string clip;
    float angle, share;
  };
  // Half the square root of two, the x and z share of a unit diagonal.
  const float h = 0.70710678f;
  const Case cases[] = {
      {{1, 0, 0}, 0, "dir0", 0.0f, 1.0f},     {{-1, 0, 0}, 0, "dir0", 180.0f, 1.0f},
      {{h, 0, h}, 1, "dir-45", -45.0f, 0.8f}, {{-h, 0, h}, 1, "dir-45", -135.0f, 0.8f},
      {{h, 0, -h}, 2, "dir45", 45.0f, 0.8f},  {{-h, 0, -h}, 2, "dir45", 135.0f, 0.8f},
      {{0, 0, 1}, 3, "dir-90", -90.0f, 1.0f}, {{0, 0, -1}, 4, "dir90", 90.0f, 1.0f},
      {{0, 0, 0}, 4, "dir90", 90.0f, 1.0f},  // never steered to, still drawn
  };
  for (const Case& c : cases) {
    const auto look = qor::bumpercars::LookOf(c.dir);
    EXPECT_EQ(look.cls, c.cls) << c.dir.x << "," << c.dir.z;
    EXPECT_EQ(look.clip, c.clip) << c.dir.x << "," << c.dir.z;
    EXPECT_FLOAT_EQ(look.angle, c.angle) << c.dir.x << "," << c.dir.z;
    EXPECT_FLOAT_EQ(look.obstacleScale, c.share) << c.dir.x << "," << c.dir.z;
  }
}

// The result snaps to one of eight unit directions. The depth share, |z| over the distance,
// chooses between sideways, diagonal and straight: (10, 0.5) gives about 0.05 and goes sideways,
// while (0.1, 0.2) gives 0.2 / 0.2236 = 0.894 and is still diagonal.
TEST(BumpercarAim, EightWaysTowardTheTargetWithTheSideFromX) {
  struct Case {
    Vector3 car, target, expected;
  };
  const float h = 0.70710678f;
  // Deliberately not a unit vector and equal to no expected result, so a function that merely
  // handed the old direction back would fail every case.
  const Vector3 old{0.3f, 0.0f, 0.3f};
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, -10}, {0, 0, -1}},     // straight back
      {{0, 0, 0}, {0, 0, 10}, {0, 0, 1}},       // straight ahead
      {{0, 0, 0}, {10, 0, 0.5f}, {1, 0, 0}},    // mostly sideways, right
      {{5, 0, 0}, {-5, 0, 0.5f}, {-1, 0, 0}},   // left: the car is right of the target
      {{0, 0, 0}, {5, 0, 5}, {h, 0, h}},        // diagonal forward
      {{0, 0, 0}, {-5, 0, -5}, {-h, 0, -h}},    // diagonal back, left
      {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}},        // on the target: no depth share, sideways
      {{0, 0, 0}, {0.1f, 0, 0.2f}, {h, 0, h}},  // band edge 0.894: diagonal
  };
  for (const Case& c : cases) {
    const Vector3 d = qor::bumpercars::AimTowards(c.car, c.target, old);
    EXPECT_NEAR(d.x, c.expected.x, 1e-4f) << c.target.x << "," << c.target.z;
    EXPECT_NEAR(d.z, c.expected.z, 1e-4f) << c.target.x << "," << c.target.z;
    EXPECT_EQ(d.y, 0.0f);
  }
}

// ---- the arena -------------------------------------------------------------------------------

struct BumperArena : LevelTest {
  Fighter gorm, valix;
  qor::Minigame_BUMPERCARS* arena = nullptr;
  // The node the arena leads to on success; the tests read whether it is enabled as the sign that
  // the arena is won.
  qor::LTrigger* after = nullptr;
  std::vector<qor::Bumpercars_respawner*> respawners;

  // Builds the whole scene but does not start the arena: cars stay FREE until Reach. By default
  // Gorm is the human and Valix the computer partner.
  void Build(std::vector<Vector3> cars, Driver valixDriver = Driver::CPU) {
    // The checkpoint is static and outlives a test, so it is set here instead of being inherited
    // from whichever test ran before.
    qor::LevelLogic::currentCheckpoint = "";
    hub();
    MakeGround(400.0f);
    gorm = MakeFighter("Gorm", Character::Faction::GOOD, {0, 0, 0}, Driver::Human);
    valix = MakeFighter("Valix", Character::Faction::GOOD, {-3, 0, 0}, valixDriver);
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    engine::Object* mg = engine::Object::Create("ARENA");
    arena = mg->AddComponent<qor::Minigame_BUMPERCARS>();
    // The exit is given by name, and the object called AFTER is only created further down; it has
    // to exist by the time the arena ends.
    arena->GoOnSuccess = "AFTER";
    for (std::size_t i = 0; i < cars.size(); ++i) MakeCar("Car" + std::to_string(i), cars[i]);
    // The order matters: respawns are handed out in list order, so the first goes to x = 20 and
    // the second to x = -20.
    for (const Vector3& at : {Vector3(20, 0, 0), Vector3(-20, 0, 0)}) {
      auto* r = Child(mg, "Respawn" + std::to_string(respawners.size()), at)->AddComponent<qor::Bumpercars_respawner>();
      respawners.push_back(r);
      arena->respawners.emplace_back(r);
    }
    after = engine::Object::Create("AFTER")->AddComponent<qor::LTrigger>();
    // Two frames for the new components to start; the arena's own car list, which Cars() reads, is
    // filled by then.
    runner.Step(2);
  }
  // A car here is three objects: the car itself with a trigger body below it, a separate drawer
  // holding the sprite, and a driver.
  Bumpercar* MakeCar(const std::string& name, const Vector3& at) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* car = o->AddComponent<Bumpercar>();
    car->Drawer = engine::Object::Create(name + "Drawer");
    car->Drawer->AddComponent<engine::Sprite>();
    Fighter driver = MakeFighter(name + "Driver", Character::Faction::EVIL, at);
    // The driver waits inactive inside the car; the car activates him when it is wasted.
    driver.c->gameObject()->SetActive(false);
    car->EnemyDriver = driver.c;
    auto* box = Child(o, "Body")->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    return car;
  }
  [[nodiscard]] std::vector<Bumpercar*> Cars() const {
    std::vector<Bumpercar*> out;
    for (auto& r : arena->bumpercars) out.push_back(r.Get());
    return out;
  }
  void Reach() {
    qor::LevelLogic::Instance->GoTo("ARENA");
    runner.Step();
  }
  // Car bumps count only while the drawer is visible. The mark belongs to the current frame, so a
  // test sets it again after every step.
  static void SeenOnScreen(Bumpercar& car) {
    car.Drawer->GetComponentInChildren<engine::Renderer>()->SetVisibleThisFrame(true);
  }
};

TEST_F(BumperArena, CarsStandUntilTheArenaRunsThenChaseTheNearestHero) {
  Build({{30, 0, 0}});
  Bumpercar* car = Cars().at(0);
  runner.StepSeconds(1.0);
  EXPECT_EQ(car->status, Status::FREE);
  EXPECT_FLOAT_EQ(car->transform().position().x, 30.0f) << "a FREE car does not move";
  Reach();
  EXPECT_EQ(qor::LMinigame::current.Get(), arena);
  EXPECT_FALSE(hub()->canSwitchCharacters());
  // Aimed at once at Gorm (the nearest hero, straight left of it): that is a half turn, refused.
  EXPECT_EQ(car->status, Status::PURSUIT_FAILED);
  runner.StepSeconds(3.0);
  EXPECT_GT(car->transform().position().x, 30.0f) << "it drove on along its old direction";
  EXPECT_LE(car->currentSpeed(), car->speed);
  // Index and letter go together: 0 is the part ending in a, 6 the one ending in g.
  EXPECT_EQ(car->lastClip(0), "bumper_dir0_a_") << "driving right, the main sprite is flipped";
  EXPECT_EQ(car->lastClip(6), "bumper_dir0_g_");
}

// From (-30, -20) the nearest hero is Valix at (-3, 0), offset (27, 20). The depth share is about
// 0.6, so the aim is the diagonal, just 45 degrees off the starting direction (1, 0, 0), and the
// turn is accepted.
TEST_F(BumperArena, APursuingCarTurnsAtMost45DegreesTowardItsTarget) {
  Build({{-30, 0, -20}});
  Bumpercar* car = Cars().at(0);
  car->currentDir = {1, 0, 0};
  Reach();
  runner.StepSeconds(2.5);
  ASSERT_EQ(car->status, Status::PURSUIT);
  EXPECT_NEAR(car->currentDir.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(car->currentDir.z, 0.7071f, 1e-3f);
  EXPECT_EQ(car->lastRot(), 1);
}

// Stamina starts at 100 and runs 40, 0, -0.5 through the three blows. Only a value below zero
// wastes the car, which is why the last blow is as small as a half.
TEST_F(BumperArena, DamageWearsTheCarDownAndBelowZeroItIsWasted) {
  Build({{30, 0, 0}, {40, 0, 0}});
  Bumpercar* car = Cars().at(0);
  // Before it ever steered: the damage counts, no clip plays.
  car->ApplyDamage(60.0f, {});
  EXPECT_FLOAT_EQ(car->stamina, 40.0f);
  EXPECT_EQ(car->lastClip(0), "");
  EXPECT_FALSE(car->AnimIsCompleted);
  // Puts both clip flags back by hand, as if the clips had finished, so that the next blow starts
  // from a car at rest.
  car->AnimIsCompleted = car->AnimDamagedIsCompleted = true;
  Reach();
  car->ApplyDamage(40.0f, {});
  EXPECT_FLOAT_EQ(car->stamina, 0.0f);
  EXPECT_NE(car->status, Status::WASTED) << "exactly 0 is not used up";
  EXPECT_EQ(car->lastClip(0), "bumper_damaged0_a_");
  EXPECT_FALSE(car->IsWasted());
  car->ApplyDamage(0.5f, {});
  EXPECT_EQ(car->status, Status::WASTED);
  EXPECT_TRUE(runner.log().Contains("WASTED"));
  EXPECT_EQ(car->lastClip(0), "bumper_wasted0_a_");
  Character* driver = car->EnemyDriver.Get();
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->gameObject()->activeSelf()) << "the driver is thrown out";
  // Passing true includes inactive children, so a collider left on anywhere under the car would be
  // found.
  for (engine::Collider* c : car->gameObject()->GetComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(c->enabled());
  // The WASTED status and IsWasted() are different things: the status comes with the fatal blow,
  // while IsWasted() waits until the driver is gone too, and the arena's win depends on that.
  EXPECT_FALSE(car->IsWasted()) << "still counts while its driver is in play";
  runner.Step(3);
  EXPECT_NE(dynamic_cast<qor::CharacterState_STUNNED*>(driver->stateMachine()->currentState()), nullptr);
  // Wasted is final: no more damage, contacts or driving.
  car->ApplyDamage(10.0f, {});
  car->OnContact(*gorm.c->gameObject());
  EXPECT_FLOAT_EQ(car->stamina, -0.5f);
  EXPECT_EQ(car->status, Status::WASTED);

  engine::Object::Destroy(driver->gameObject());
  runner.Step(2);
  EXPECT_TRUE(car->IsWasted());
  EXPECT_FALSE(after->IsEnabled()) << "the other car still runs";
}

// The box is added below the car after the arena is built and still finds it: 100 - 7 = 93.
TEST_F(BumperArena, TheHitBoxForwardsBlowsToItsCar) {
  Build({{30, 0, 0}});
  Bumpercar* car = Cars().at(0);
  auto* box = Child(car->gameObject(), "HitBox")->AddComponent<qor::Bumpercars_damage>();
  box->ApplyDamage(7.0f, {1, 0, 0});
  EXPECT_FLOAT_EQ(car->stamina, 93.0f);
  EXPECT_EQ(box->GetPosition(), car->GetPosition());
  // A loose hit box (no car above it) is harmless.
  engine::Object::Create("LooseBox")->AddComponent<qor::Bumpercars_damage>()->ApplyDamage(5.0f, {});
}

TEST_F(BumperArena, CarBumpsCountOnlyOnScreenAndCanRunStaminaBelowZero) {
  Build({{30, 0, 0}, {33, 0, 0}});
  Bumpercar* a = Cars().at(0);
  Bumpercar* b = Cars().at(1);
  Reach();
  // Each bump costs 10, so 15 goes to 5 and then to -5. Unlike ApplyDamage, a bump does not waste
  // the car when it passes zero; the following blow of 1 does.
  a->stamina = 15.0f;
  a->status = Status::PURSUIT;
  a->Drawer->GetComponentInChildren<engine::Renderer>()->SetVisibleThisFrame(false);
  a->OnContact(*b->gameObject());
  EXPECT_FLOAT_EQ(a->stamina, 15.0f) << "off screen nothing happens";
  EXPECT_EQ(a->status, Status::PURSUIT);

  // A new frame before the next contact, since a touch repeated within one step can be ignored, as
  // the edge test below shows.
  runner.Step();
  SeenOnScreen(*a);
  const Vector3 dir = a->currentDir;
  a->OnContact(*b->gameObject());
  EXPECT_FLOAT_EQ(a->stamina, 5.0f);
  EXPECT_EQ(a->status, Status::HIT_ENEMY);
  EXPECT_EQ(a->currentDir, -dir);
  EXPECT_FALSE(a->AnimIsCompleted);
  runner.Step();
  SeenOnScreen(*a);
  a->OnContact(*b->gameObject());
  EXPECT_FLOAT_EQ(a->stamina, -5.0f);
  EXPECT_EQ(a->status, Status::PURSUIT_FAILED) << "a second bump while backing off";
  EXPECT_NE(a->status, Status::WASTED);
  a->ApplyDamage(1.0f, {});
  EXPECT_EQ(a->status, Status::WASTED) << "the next blow finishes it";
}

// After the blow the car stays in HIT_PLAYER for two phases, first still and then reversing,
// before it returns to PURSUIT_FAILED. The checks fall inside the phases and not on their borders,
// so small timing changes do not break them.
TEST_F(BumperArena, RammingAFighterHitsHimThenTheCarPausesBacksOffAndSwerves) {
  Build({{2, 0, 0}});
  Bumpercar* car = Cars().at(0);
  Reach();
  // Status and direction are forced because the start of the arena has already aimed the car; the
  // reversal checked below needs a known direction to the left.
  car->status = Status::PURSUIT_FAILED;
  car->currentDir = {-1, 0, 0};
  const float health = gorm.stats->health;
  car->OnContact(*gorm.c->gameObject());
  EXPECT_EQ(car->status, Status::HIT_PLAYER);
  EXPECT_LT(gorm.stats->health, health) << "the car's blow reached Gorm through his commander";
  EXPECT_EQ(car->currentDir, Vector3(1, 0, 0));
  const float x0 = car->transform().position().x;
  // The arena plays at 1.4 times real time: 0.42, 0.70 and 1.12 s of game time.
  runner.StepSeconds(0.3);
  EXPECT_EQ(car->status, Status::HIT_PLAYER);
  EXPECT_FLOAT_EQ(car->transform().position().x, x0) << "standing still first";
  runner.StepSeconds(0.2);
  EXPECT_GT(car->transform().position().x, x0) << "then backing away";
  EXPECT_EQ(car->status, Status::HIT_PLAYER);
  runner.StepSeconds(0.3);
  EXPECT_EQ(car->status, Status::PURSUIT_FAILED);
  // The swerve may go to either side, so only the sizes are checked here; x must still be
  // negative, toward Gorm.
  EXPECT_NEAR(std::abs(car->currentDir.x), 0.7071f, 1e-3f) << "reversed again, swerved 45 degrees";
  EXPECT_NEAR(std::abs(car->currentDir.z), 0.7071f, 1e-3f);
  EXPECT_LT(car->currentDir.x, 0.0f);
}

// The reflect vector decides what an edge does: one along z sends the car to the next respawner,
// one along y switches its collisions off, and one along x stops it and sets it pursuing again.
TEST_F(BumperArena, EdgesRespawnRedirectOrReaim) {
  Build({{30, 0, 0}});
  Bumpercar* car = Cars().at(0);
  Reach();
  // The helper adds no collider, so an edge acts only when a test passes it to OnContact.
  auto edge = [&](const Vector3& reflect) {
    auto* o = engine::Object::Create("Edge");
    o->AddComponent<qor::Bumbercars_border>()->reflectVector = reflect;
    return o;
  };
  engine::Object* zEdge = edge({0, 0, -1});
  engine::Object* yEdge = edge({0, 1, 0});
  engine::Object* plain = edge({1, 0, 0});

  car->status = Status::PURSUIT_FAILED;
  car->OnContact(*zEdge);
  EXPECT_EQ(car->transform().position(), Vector3(20, 0, 0));
  EXPECT_EQ(car->status, Status::PURSUIT_FAILED) << "a respawn keeps the status";
  EXPECT_EQ(car->currentDir, Vector3(-1, 0, 0));
  car->OnContact(*zEdge);  // the same edge through the car's second collider, same step
  EXPECT_EQ(car->transform().position(), Vector3(20, 0, 0)) << "one touch per step";
  runner.Step();
  car->OnContact(*zEdge);
  EXPECT_EQ(car->transform().position(), Vector3(-20, 0, 0)) << "round robin";
  runner.Step();
  car->OnContact(*zEdge);
  EXPECT_EQ(car->transform().position(), Vector3(20, 0, 0));

  // No step since the last z edge, yet this touch counts: the limit of one touch per step holds
  // for the same edge, not across different ones.
  car->OnContact(*yEdge);
  EXPECT_EQ(car->currentDir, Vector3(-1, 0, 0));
  EXPECT_TRUE(car->disableCollision);
  // Forced to show the effect of the y edge: without it a bump would keep the car backing off for
  // longer than a single frame.
  car->status = Status::HIT_ENEMY;
  runner.Step();
  EXPECT_EQ(car->status, Status::PURSUIT_FAILED) << "after a y edge a bump ends at once";

  car->OnContact(*plain);
  EXPECT_EQ(car->status, Status::PURSUIT);
  EXPECT_EQ(car->currentDir, Vector3(1, 0, 0));
  EXPECT_EQ(car->currentSpeed(), 0.0f);
  // Anything that is neither edge, car nor fighter is ignored.
  car->OnContact(*engine::Object::Create("Crate"));
  EXPECT_EQ(car->status, Status::PURSUIT);
}

// With one entry the round robin has to wrap back to it on each call instead of running past the
// end of the list.
TEST_F(BumperArena, ASingleRespawnerTakesEveryRespawn) {
  Build({{30, 0, 0}});
  arena->respawners.resize(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(arena->GetNextRespawner(), Vector3(20, 0, 0));
}

TEST_F(BumperArena, AnEmptyArenaIsWonAtOnceAndTheExitIsFollowedOnce) {
  Build({});
  // Keeps the node enabled after the win, so the five further frames would show an end that fired
  // again.
  arena->DisableOnExit = false;
  Reach();
  runner.Step(5);
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_TRUE(arena->ended());
  EXPECT_EQ(runner.log().Count("ARENA: every bumper car is wasted"), 1)
      << "the node stays enabled, the end does not repeat";
  EXPECT_EQ(qor::LMinigame::current.Get(), nullptr);
  EXPECT_TRUE(hub()->canSwitchCharacters()) << "switching comes back with the win";
}

// Neither car is damaged; distance alone takes them out, along x as well as z. A car starting 40
// units away still counts as running in the damage test, so the limit lies between that and 120.
TEST_F(BumperArena, CarsFarFromGormCountAsWasted) {
  Build({{150, 0, 0}, {0, 0, 120}});
  Reach();
  runner.Step(2);
  EXPECT_TRUE(after->IsEnabled());
}

TEST_F(BumperArena, TheArenaIsWonWhenTheLastCarsDriverIsGone) {
  Build({{30, 0, 0}});
  Bumpercar* car = Cars().at(0);
  Reach();
  // 100 - 101 = -1, just below zero, so the car is wasted in one blow and only its driver keeps
  // the arena open.
  car->ApplyDamage(101.0f, {});
  runner.Step(3);
  EXPECT_FALSE(after->IsEnabled());
  // Deactivating the driver is enough; the damage test destroys him instead, and both count as
  // gone.
  car->EnemyDriver->gameObject()->SetActive(false);
  runner.Step(2);
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_TRUE(gorm.c->agent() == nullptr || gorm.c->agent()->enabled()) << "the heroes' agents come back";
}

TEST_F(BumperArena, MainAiFollowsEnemiesNearValixWithHumanHeroes) {
  Build({{30, 0, 0}}, Driver::Human);
  Reach();
  runner.Step();
  EXPECT_FALSE(arena->mainAi);
  EXPECT_EQ(arena->playerAI.Get(), nullptr);
  // Five units from Valix, who stands at x = -3; the later move to x = -30 puts 27 between them
  // and the flag drops again.
  Fighter thug = MakeFighter("Thug", Character::Faction::EVIL, {-8, 0, 0});
  runner.Step(2);
  EXPECT_TRUE(arena->mainAi);
  thug.c->transform().SetPosition({-30, 0, 0});
  runner.Step(2);
  EXPECT_FALSE(arena->mainAi);
}

TEST_F(BumperArena, GormIsThePartnerWhenBothHeroesAreComputerDriven) {
  Build({{30, 0, 0}});
  // Swapped before Reach, so that the arena finds two computer heroes when it starts and has to
  // choose between them.
  gorm.c->SetCommander<qor::CharacterCommander_CPU>();
  Reach();
  runner.Step();
  EXPECT_EQ(arena->playerAI.Get(), gorm.c);
}

/// The partner's node run for one frame on Valix (the computer partner).
using Button = qor::InputState::ButtonState;

struct BumperNode : BumperArena {
  qor::MG_BUMPER_NODE node;
  qor::AIContext context;
  // The camera has to exist before the node runs, because fleeing picks a side that is on screen.
  void Make(std::vector<Vector3> cars) {
    Build(std::move(cars));
    qortest::MakeCamera();
    Reach();
    context.commander = valix.commander();
  }
  // Clears the input and the step count first, so each call shows one decision alone and can be
  // repeated without stepping the runner.
  void Run() {
    context.inputState.Reset();
    context.stepsThisFrame = 0;
    node.Exec(context);
  }
  [[nodiscard]] const qor::InputState& in() const { return context.inputState; }
};

TEST_F(BumperNode, HitsTheFirstCarWithinReachInTheListEvenWhenAnotherIsNearer) {
  // The cars are 4 and 1.5 units from Valix, both within reach; list order wins over distance, and
  // the move is the raw offset of length 4.
  Make({{-3, 0, 4}, {-3, 0, 1.5f}});  // valix stands at (-3, 0, 0)
  Run();
  EXPECT_FALSE(node.result()) << "its answer is always no";
  EXPECT_EQ(in().attack0, Button::DOWN);
  EXPECT_LT(glm::distance(in().moveVector, Vector3(0, 0, 4)), 0.01f) << "toward the first car, not normalised";
  EXPECT_GT(valix.c->direction().z, 0.0f);
  Cars().at(0)->ApplyDamage(200.0f, {});
  Cars().at(1)->ApplyDamage(200.0f, {});
  Run();
  EXPECT_EQ(in().attack0, Button::OFF) << "wasted cars are out of the game";
}

TEST_F(BumperNode, FarFromTheOtherHeroItRunsBackOtherwiseItStandsWithNoCarNear) {
  struct Case {
    const char* name;
    Vector3 valixAt;
    Vector3 move;
    bool run;
  };
  const Case cases[] = {
      {"15 units from Gorm: back to him, running", {-15, 0, 0}, {1, 0, 0}, true},
      {"beside Gorm, every car far: standing still", {-3, 0, 0}, {0, 0, 0}, false},
  };
  // One car far enough off that neither hitting nor fleeing applies, which leaves only the
  // distance to Gorm to decide.
  Make({{60, 0, 0}});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    valix.c->transform().SetPosition(k.valixAt);
    Run();
    EXPECT_LT(glm::distance(in().moveVector, k.move), 1e-4f);
    EXPECT_EQ(in().run == Button::PRESSING, k.run);
  }
}

TEST_F(BumperNode, FleesToTheRoomiestSideOnScreenAtWalkingPaceAndSidestepsACarDrivingThatWay) {
  // Gorm beside Valix; a car 8.4 units to Valix's right (squared 70.6): flee, walking, to the left.
  Make({{5.4f, 0, 0}});
  Run();
  EXPECT_EQ(in().attack0, Button::OFF);
  EXPECT_NE(in().run, Button::PRESSING) << "a car at a squared distance of 70 is no reason to run";
  EXPECT_LT(in().moveVector.x, -0.5f) << "away from the car";
  // A car close behind on the left, driving left as well: the left flight turns 45 degrees.
  Bumpercar* car = Cars().at(0);
  // Now 4.5 units from Valix, 20.25 squared, which is near enough to make him run where 70.6 was
  // not.
  car->transform().SetPosition({1.5f, 0, 0});
  car->currentDir = Vector3(-1, 0, 0);
  Run();
  EXPECT_EQ(in().run, Button::PRESSING);
  // The plain flight would be (-1, 0, 0), right along the car's path. The turned vector is not
  // normalised, so its length is about 1.41.
  EXPECT_LT(glm::distance(in().moveVector, Vector3(-1, 0, -1)), 1e-4f) << "sidestepping the car's path";
}

}  // namespace
