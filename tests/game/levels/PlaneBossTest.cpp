// The plane boss fight on its shipped scene: the robot's reload cycle at its station (the cart away
// holds the next reload), its volleys and line of fire, its bullets' hits and cans, the cans' flight
// at the sniper, the sniper's aim and dart, and each phase's end only on its own condition.
#include <gtest/gtest.h>

#include "engine/base/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Time.h"
#include "game/bosses/plane/BOSS_GrelkSniper.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/CameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::BOSS_GrelkSniper;
using qor::BOSS_Robottino;
using RS = BOSS_Robottino::RobottinoState;
using engine::Vector3;

// Each test builds its own Hold, so every fight starts from a freshly loaded scene. The raw
// pointers are borrowed from that scene and are not owned here; services is declared first, so it
// outlives them all and is destroyed last.
struct Hold {
  qortest::Services services;
  BOSS_Robottino* robot = nullptr;
  BOSS_GrelkSniper* sniper = nullptr;
  qor::LVL_PLANE_BOSS_ROBOTTINO* phase1 = nullptr;
  qor::LVL_PLANE_BOSS_ROBOTTINO_2* phase2 = nullptr;
  qor::Character* gorm = nullptr;
  qor::Character* valix = nullptr;
  explicit Hold(int humans = 1) {
    // The slots and the checkpoint are static and carry over between tests, so they are set anew
    // before the scene loads. By default Valix is on the keyboard and Gorm is run by the computer,
    // which the flowchart test at the end relies on.
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, humans > 1 ? qor::Player::CONTROLLER::KEYBOARD : qor::Player::CONTROLLER::CPU,
                             qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_PLANE"));
    // Past the boarding, which holds the heroes while it plays; then at the hold's door with the
    // camera kept to the hold, the guards not yet out.
    services.runner.Step(3);
    // The wait is capped at 1800 steps so a level that never gets to the hold fails instead of
    // hanging. The check after it is non-fatal, since gtest's fatal assertions cannot be used in a
    // constructor, so the setup below still runs.
    for (int i = 0; i < 1800 && qor::LevelLogic::currentLogicItemName != "TR_HOLD"; ++i) services.runner.Step();
    EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_HOLD");
    qor::LevelManager::instance()->gorm->transform().SetPosition({-3.0f, 0.0f, 0.0f});
    qor::LevelManager::instance()->valix->transform().SetPosition({-4.0f, 0.0f, 1.0f});
    if (auto* area = engine::Object::Find("Area_Hold")->GetComponent<qor::CameraArea>()) qor::CameraManager::Current()->SetArea(area);
    services.runner.Step(120);
    robot = engine::Object::FindObjectOfType<BOSS_Robottino>(true);
    sniper = engine::Object::FindObjectOfType<BOSS_GrelkSniper>(true);
    phase1 = engine::Object::FindObjectOfType<qor::LVL_PLANE_BOSS_ROBOTTINO>(true);
    phase2 = engine::Object::FindObjectOfType<qor::LVL_PLANE_BOSS_ROBOTTINO_2>(true);
    gorm = qor::LevelManager::instance()->gorm.Get();
    valix = qor::LevelManager::instance()->valix.Get();
  }
  ~Hold() { qor::PlayerManager::ResetSlots(); }
  void Step(float s) {
    // Steps whole frames until s seconds of game time have passed. The small tolerance absorbs
    // float rounding: at 60 frames a second 0.1 s is 6 frames, and a sum of 0.09999999 would
    // otherwise cost a seventh.
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
  /// Straight into the fight's first phase (the guards and the robot's cutscene skipped).
  void Fight() { qor::LevelLogic::Instance->GoTo("MG_BOSS_ROBOTTINO"); }
  /// Both heroes parked far left of the robot's rail and out of the sniper's reach.
  void ParkHeroes() {
    gorm->transform().SetPosition({-1.0f, 0.0f, -4.5f});
    valix->transform().SetPosition({0.0f, 0.0f, -4.5f});
  }
  // Clones the can template held by the first phase, which the second phase's test uses as well.
  // The copy is switched on explicitly, so the result does not depend on whether the template
  // itself is active.
  qor::RoboTin* ThrowableCan() {
    engine::Object* copy = engine::Object::Instantiate(phase1->RoboTinTemplate->gameObject());
    copy->SetActive(true);
    return copy->GetComponent<qor::RoboTin>();
  }
};

TEST(PlaneRobot, AReloadAtTheStationTakesNineSecondsAndTheCartAwayHoldsTheNext) {
  Hold h;
  ASSERT_NE(h.robot, nullptr);
  EXPECT_FALSE(h.robot->enabled()) << "held until the fight";
  // Emptied first, so the full count checked at the end can only come from the reload.
  h.robot->_ammo = 0;
  h.robot->RobottinoReload();  // the cutscene's call, the robot component still disabled
  EXPECT_EQ(h.robot->state, RS::RELOADING);
  h.Step(2.5f);
  EXPECT_FALSE(h.robot->isCartReady) << "the cart rides off with the funnel locked and the batch dropping";
  // 2.5 + 6.1 = 8.6 s in, just short of the nine; the next second takes it to 9.6 s, just past.
  h.Step(6.1f);
  EXPECT_EQ(h.robot->state, RS::RELOADING);
  h.Step(1.0f);  // 9 s of waits, each followed by a frame's pause test
  EXPECT_EQ(h.robot->state, RS::IDLE);
  EXPECT_EQ(h.robot->_ammo, h.robot->_max_ammo);
  // Straight into a second reload: the funnel waits for the cart (22 s after it left).
  h.robot->RobottinoReload();
  // About 19.6 s since the first reload began, still short of the cart's 22 s round.
  h.Step(10.0f);
  EXPECT_EQ(h.robot->state, RS::RELOADING) << "still waiting for the cart";
  EXPECT_FALSE(h.robot->isCartReady);
  // Now about 25.1 s, so the cart is back and the held reload has gone on to its batch without
  // being finished.
  h.Step(5.5f);
  EXPECT_EQ(h.robot->state, RS::RELOADING);
  EXPECT_TRUE(h.robot->reload_fagioli_sprite->gameObject()->activeSelf()) << "the batch drops once the cart is back";
  h.Step(8.0f);
  EXPECT_EQ(h.robot->state, RS::IDLE);
}

TEST(PlaneRobot, AReloadAwayFromTheStationDrivesThereFirst) {
  Hold h;
  h.robot->SetEnabled(true);
  // The offset lies on the robot's diagonal rail, where a step of -4 in z goes with +4 in x. Its
  // length is the square root of 32, about 5.66, so the drive takes some 2.8 s and the 3.2 s below
  // leave a little slack.
  h.robot->transform().SetPosition(h.robot->_reloadPos + Vector3(4.0f, 0.0f, -4.0f));
  h.robot->_ammo = 0;
  h.robot->RobottinoReload();
  EXPECT_EQ(h.robot->state, RS::MOVE);
  EXPECT_EQ(h.robot->movementType, BOSS_Robottino::RobottinoMoveType::TO_RELOAD);
  h.Step(3.2f);  // 5.66 units at 2 a second
  EXPECT_EQ(h.robot->state, RS::RELOADING);
  EXPECT_LT(engine::Vec::Distance(h.robot->transform().position(), h.robot->_reloadPos), 0.05f);
}

TEST(PlaneRobot, LineOfFireAndTheRailPoint) {
  Hold h;
  h.robot->transform().SetPosition({40.0f, 1.0f, 2.0f});
  // The line of fire is a strip to the robot's left, less than 1.25 to either side in z. With the
  // robot at z 2, 3.24 is inside while 3.25 and 0.75, exactly 1.25 off, are outside; the hero at x
  // 41 is behind the robot. Height plays no part: the heroes stand at 0 and the robot at 1.
  struct Case {
    Vector3 hero;
    bool inLine;
  } cases[] = {{{30, 0, 2}, true}, {{30, 0, 3.24f}, true}, {{30, 0, 3.25f}, false}, {{30, 0, 0.75f}, false},
               {{41, 0, 2}, false}};
  for (const Case& c : cases) {
    h.valix->transform().SetPosition(c.hero);
    EXPECT_EQ(h.robot->IsValixInLineOfFire(), c.inLine) << c.hero.x << " " << c.hero.z;
  }
  const Vector3 rail = h.robot->GetPosOnReloadAxis();
  const Vector3 station = h.robot->_reloadPos;
  // The rail runs at 45 degrees through the station: the rail point keeps the robot's y and z, and
  // each unit of z beyond the station moves it one unit left.
  const float railX = station.x - (2.0f - station.z);
  EXPECT_NEAR(rail.x, railX, 1e-3f);
  EXPECT_NEAR(rail.y, 1.0f, 1e-4f);
  EXPECT_NEAR(rail.z, 2.0f, 1e-4f);
  // On the rail: less than 0.5 left of its rail point and less than 5 right of it.
  for (const auto& [dx, on] : {std::pair{-0.6f, false}, std::pair{-0.4f, true}, std::pair{4.9f, true}, std::pair{5.1f, false}}) {
    const float x = railX + dx;
    // Only x changes, because railX was worked out for z 2 and would not hold at another depth.
    h.robot->transform().SetPosition({x, 1.0f, 2.0f});
    EXPECT_EQ(h.robot->ImOnReloadAxis(), on) << x;
  }
}

TEST(PlaneRobot, WithOneShotLeftAVolleyFiresOneBulletAndItsCanLandsBesideTheTemplate) {
  Hold h;
  h.Fight();
  h.ParkHeroes();
  h.robot->_ammo = 1;
  h.robot->RobottinoFire();
  EXPECT_EQ(h.robot->_ammo, 0);
  h.Step(0.3f);
  EXPECT_EQ(h.robot->_ammo, 0) << "the second cannon has nothing to fire";
  // Counts only bullets active in the scene, since a spent bullet is switched off and returned to
  // the pool rather than destroyed.
  auto flying = [] {
    int n = 0;
    for (auto* b : engine::Object::FindObjectsOfType<qor::Robottino_Bullet>()) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(flying(), 1);
  // Taken while the bullet is still in flight, so the check after it lands measures only the can
  // it adds.
  const std::size_t cansBefore = engine::Object::FindObjectsOfType<qor::RoboTin>().size();
  h.Step(2.2f);  // medium: 2 s of flight
  EXPECT_EQ(flying(), 0);
  const auto cans = engine::Object::FindObjectsOfType<qor::RoboTin>();
  // Names the hero if the bullet struck one after all, which would explain a missing can before
  // the fatal check below stops the test.
  for (auto* b : engine::Object::FindObjectsOfType<qor::Robottino_Bullet>(true))
    if (b->tCharacter) ADD_FAILURE() << "the bullet hit " << b->tCharacter->name();
  ASSERT_EQ(cans.size(), cansBefore + 1) << "a bullet that hits nobody leaves a can";
  h.Step(1.1f);
  const Vector3 tpl = h.phase1->RoboTinTemplate->transform().position();
  const Vector3 at = cans.back()->transform().position();
  EXPECT_GT(at.x, tpl.x + 1.4f);
  EXPECT_LT(at.x, tpl.x + 5.1f);
}

TEST(PlaneRobot, ABulletKnocksTheFirstHeroFartherAndMakesNoCan) {
  Hold h;
  h.Fight();
  for (qor::Character* hero : {h.gorm, h.valix}) {
    // Parks both heroes again each round, so the one not under test is out of the bullet's path
    // and the one hit earlier does not stay where it was pushed.
    h.ParkHeroes();
    hero->transform().SetPosition({20.0f, 0.0f, 0.0f});
    h.Step(0.1f);
    const float health = hero->stats()->health;
    const float x0 = hero->transform().position().x;
    // Takes a bullet straight from the pool, without a volley, and places it 1.5 to the hero's
    // right before switching it on.
    auto* b = qor::PoolManager::instance()->Get<qor::Robottino_Bullet>(BOSS_Robottino::kBulletTemplate);
    ASSERT_NE(b, nullptr);
    b->transform().SetPosition({21.5f, 1.0f, 0.0f});
    b->gameObject()->SetActive(true);
    const std::size_t cans = engine::Object::FindObjectsOfType<qor::RoboTin>().size();
    h.Step(0.6f);
    EXPECT_LT(hero->stats()->health, health) << hero->name();
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(engine::Object::FindObjectsOfType<qor::RoboTin>().size(), cans);
    EXPECT_LT(hero->transform().position().x, x0 - 0.5f) << hero->name() << " pushed left";
  }
}

TEST(PlaneSniper, RangeAimAndADartThatKnocksTheNearestHeroDown) {
  Hold h;
  const Vector3 s = h.sniper->transform().position();
  h.gorm->transform().SetPosition(s + Vector3(-13.75f, 0.0f, 0.0f));
  h.valix->transform().SetPosition(s + Vector3(-13.7f, 0.0f, 0.0f));
  EXPECT_FALSE(h.sniper->IsGormInRange()) << "exactly 13.75 away is out of range";
  EXPECT_TRUE(h.sniper->IsValixInRange());
  h.gorm->transform().SetPosition(s + Vector3(0.0f, 0.0f, -8.0f));
  h.valix->transform().SetPosition(s + Vector3(0.0f, 0.0f, -8.0f));
  EXPECT_EQ(h.sniper->NearestTarget(), h.gorm) << "a tie goes to the first hero";

  h.Fight();
  h.robot->SetEnabled(false);  // the sniper alone
  EXPECT_TRUE(h.sniper->enabled());
  h.sniper->UseSkill_Fire(h.valix);
  EXPECT_EQ(h.sniper->state, BOSS_GrelkSniper::GrelkSniperState::FIRE);
  h.Step(0.2f);
  // The cast gives null for any other state, so the fatal check must come before wait_time is
  // read.
  auto* down = dynamic_cast<qor::CharacterState_STUNNED_PLAYER*>(h.valix->currentState());
  ASSERT_NE(down, nullptr) << h.valix->currentState()->ToString();
  EXPECT_FLOAT_EQ(down->wait_time, BOSS_GrelkSniper::kKnockDown);
  // Valix was placed only 8 from the sniper, well within 13.75, so it is the knock-down and not
  // the distance that rules him out.
  EXPECT_FALSE(h.sniper->IsValixInRange()) << "a downed hero is not shot again";
  h.gorm->transform().SetPosition({-1.0f, 0.0f, -4.5f});  // out of reach: no second shot
  h.Step(0.3f);
  EXPECT_EQ(h.sniper->state, BOSS_GrelkSniper::GrelkSniperState::AIM) << "back to aiming after the shot";
}

TEST(PlaneSniper, EachCanTakesFiveAndOnlyTheEmptyingCanEndsTheFirstPhase) {
  Hold h;
  h.Fight();
  h.ParkHeroes();
  qor::CharacterStats* s = h.sniper->gameObject()->GetComponent<qor::Character>()->stats();
  // Fatal, because the numbers below rest on it: 10, then 5 after the can, then nothing after the
  // next hit.
  ASSERT_FLOAT_EQ(s->health, 10.0f);
  qor::RoboTin* can = h.ThrowableCan();
  can->transform().SetPosition({5.0f, 1.0f, 0.0f});
  can->Throw({-50.0f, 0.0f, 0.0f});  // thrown the wrong way: it still homes in
  h.Step(1.2f);
  EXPECT_FLOAT_EQ(s->health, 10.0f) << "1.25 s of flight";
  h.Step(0.1f);
  EXPECT_FLOAT_EQ(s->health, 5.0f);
  // Longer than the 2.25 s ending, so a phase still running proves that no ending was started.
  h.Step(3.0f);
  EXPECT_EQ(h.phase1->state, qor::MinigameState::RUNNING) << "a sniper with health left ends nothing";
  h.sniper->HITTED();
  EXPECT_LE(s->health, 0.0f);
  h.sniper->HITTED();  // a second can at once starts no second ending
  h.Step(0.2f);
  EXPECT_EQ(h.phase1->state, qor::MinigameState::RUNNING) << "the ending takes 2.25 s";
  h.Step(2.3f);
  EXPECT_EQ(h.phase1->state, qor::MinigameState::END);
  EXPECT_FALSE(h.robot->enabled());
  EXPECT_FALSE(h.sniper->enabled());
  EXPECT_EQ(qor::LVL_PLANE_BOSS_ROBOTTINO::instance.Get(), h.phase1) << "kept for the bullets of the second phase";
}

TEST(PlaneBoss, TheSecondPhaseEndsOnlyWhenTheRobotIsDestroyed) {
  Hold h;
  h.Fight();
  h.ParkHeroes();
  // Jumps there without finishing the first phase, so the sniper still has health and only the
  // phase change can have switched it off.
  qor::LevelLogic::Instance->GoTo("MG_BOSS_ROBOTTINO_2");
  qor::Character* mb = h.phase2->GrelkMiniboss.Get();
  EXPECT_TRUE(mb->gameObject()->activeSelf());
  EXPECT_FALSE(h.sniper->gameObject()->activeSelf());
  h.Step(1.9f);
  EXPECT_FALSE(h.robot->isFreeToMove) << "the robot comes back after 2 s";
  h.Step(0.2f);
  EXPECT_TRUE(h.robot->isFreeToMove);
  EXPECT_FLOAT_EQ(h.robot->speed, 4.0f);
  // Cans now fly at the robot, 10 a can.
  qor::RoboTin* can = h.ThrowableCan();
  EXPECT_EQ(can->target.Get(), h.robot->gameObject());
  const float hp = h.robot->hp;
  can->transform().SetPosition({5.0f, 1.0f, 0.0f});
  can->Throw({0.0f, 0.0f, 0.0f});
  // Leaves time for the can's 1.25 s of flight.
  h.Step(1.4f);
  EXPECT_FLOAT_EQ(h.robot->hp, hp - 10.0f);
  mb->stats()->health = 0.0f;  // the mini-boss beaten first: the phase waits for the robot
  h.Step(1.0f);
  EXPECT_EQ(h.phase2->state, qor::MinigameState::RUNNING);
  h.robot->hp = 0.0f;
  h.Step(0.1f);
  EXPECT_FALSE(h.robot->enabled());
  h.Step(4.3f);
  EXPECT_EQ(h.phase2->state, qor::MinigameState::END);
  EXPECT_TRUE(h.services.runner.log().Contains("LVL_PLANE_BOSS_ROBOTTINO_2: second phase over"));
}

TEST(PlaneBoss, OnlyTheComputerHeroTakesTheFightChartAndGetsItsOwnBack) {
  Hold h;
  h.Fight();
  // Reads which flowchart drives a hero; a commander that is not the computer's fails the cast and
  // reads as "human".
  auto chart = [](qor::Character* c) {
    auto* cpu = dynamic_cast<qor::CharacterCommander_CPU*>(c->commander());
    return cpu ? cpu->currentAIFlowchartName() : std::string("human");
  };
  EXPECT_EQ(chart(h.gorm), "Valix/MG_RobottinoBossAI");
  EXPECT_EQ(chart(h.valix), "human");
  h.phase1->EndBossFirstPhase();
  // Outlasts the 2.25 s ending, by which time the computer's hero must be back on its usual chart.
  h.Step(2.5f);
  EXPECT_EQ(chart(h.gorm), "Valix/Main");
}

}  // namespace
