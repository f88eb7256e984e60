// The fun park's objects on its shipped scene: the horror-house ride's launches and riders, the
// carousel's horses and its stop, the girl riding one of them, and the punching ball, whose smash
// ends its minigame; the operator cabin the computer Valix climbs over to the carousel's lever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_LUNAPARK_CutsceneScript.h"
#include "game/characters/CharacterCommander.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Cabina.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Carousel.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Dougther.h"
#include "game/levels/lunapark/LVL_LUNAPARK_HorrorHouse.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Pungiball.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/Minigame_FLYING_CONTAINER.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_ARCADE.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_HORRORHOUSE.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::LVL_LUNAPARK_HORRORHOUSE::HorrorHouse;
using qor::LVL_LUNAPARK_HORRORHOUSE::HorrorTrack;

struct Park {
  qortest::Services services;
  Park() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::LevelLogic::currentCheckpoint = "TR_GATE";  // past the opening, whose cutscene holds the heroes
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_LUNAPARK"));
    services.runner.Step(3);
  }
  ~Park() { qor::PlayerManager::ResetSlots(); }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
};

TEST(LunaParkHorrorHouse, CarsLeaveOneSecondInThenEveryFourAndRidersGoOnTheNextCar) {
  Park p;
  auto* ride = engine::Object::FindObjectOfType<HorrorHouse>();
  ASSERT_NE(ride, nullptr);
  ASSERT_EQ(ride->HorrorTraks.size(), 3u);
  p.services.runner.Step();
  const float t0 = engine::Time::time();
  while (ride->iHorrorTrack == 0 && engine::Time::time() - t0 < 2.0f) p.services.runner.Step();
  EXPECT_NEAR(engine::Time::time() - t0, 1.0f, 0.1f) << "the first car leaves a second in";
  p.Step(4.05f);
  EXPECT_EQ(ride->iHorrorTrack, 2);
  p.Step(8.0f);
  EXPECT_EQ(ride->iHorrorTrack, 1) << "after the last car the first goes again";
  const float x0 = ride->HorrorTraks[0]->transform().position().x;
  EXPECT_LT(x0, ride->horrorTraksEndPos->transform().position().x) << "on its way, taken back to the start";

  // A thrown enemy rides out on the car that leaves next; full cars refuse.
  EXPECT_TRUE(ride->EnableEnemy());
  EXPECT_EQ(ride->HorrorTraks[1]->defeatedEnemyCount, 1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ride->EnableEnemy());
  EXPECT_FALSE(ride->EnableEnemy()) << "two riders a car, three cars";
  ride->HorrorTraks[1]->defeatedEnemyCount = 4;
  ride->iHorrorTrack = 1;
  ride->StartTrack();
  EXPECT_FLOAT_EQ(ride->lastIntensity(), 7.0f);
}

TEST(LunaParkCarousel, HorsesFrameAndPlaceAndTheStopBringsTheRideToRest) {
  using H = qor::LVL_LUNAPARK_CarouselHorse;
  EXPECT_EQ(H::FrameOf(0.0f), 4);
  EXPECT_EQ(H::FrameOf(45.0f), 2);
  EXPECT_EQ(H::FrameOf(135.0f), 2) << "the remainder's sign is dropped";
  EXPECT_EQ(H::FrameOf(90.0f + 22.5f * 7), 7);
  Park p;
  auto* ride = engine::Object::FindObjectOfType<qor::LVL_LUNAPARK_Carousel>();
  ASSERT_NE(ride, nullptr);
  H* horse = ride->horses.front().Get();
  horse->offset = 0.0f;
  horse->_time = 0.0f;
  horse->Step(0.0f);
  const engine::Vector3 c = horse->center->transform().position();
  EXPECT_NEAR(horse->transform().position().x, c.x + 1.5f * horse->radius, 1e-4f);
  EXPECT_NEAR(horse->transform().position().z, c.z, 1e-4f);
  EXPECT_EQ(horse->frame, 4);
  p.Step(0.5f);
  EXPECT_FLOAT_EQ(horse->speed, 100.0f) << "the ride's speed goes to every horse";

  auto* stop = ride->gameObject()->AddComponent<qor::LVL_LUNAPARK_StopCarousel>();
  stop->carousel = ride;
  p.services.runner.Step(2);
  EXPECT_LT(horse->angle() - horse->offset, 10.0f) << "the horses jump back to their start angles";
  p.Step(4.0f);
  EXPECT_GT(ride->speed, 0.0f);
  p.Step(1.2f);
  EXPECT_FLOAT_EQ(ride->speed, 0.0f) << "still after five seconds, never below";
}

TEST(LunaParkPungiball, AStrongPunchSmashesTheBallEndsItsMinigameAndScores) {
  Park p;
  auto* ball = engine::Object::FindObjectOfType<qor::LVL_LUNAPARK_Pungiball>();
  ASSERT_NE(ball, nullptr);
  qor::Character* gorm = qor::LevelManager::instance()->gorm.Get();
  qor::Character* valix = qor::LevelManager::instance()->valix.Get();
  qor::LevelLogic::Instance->GoTo("MG_PUNGIBALL");
  p.services.runner.Step();
  qor::Character* strongman = engine::Object::Find("Miniboss")->GetComponent<qor::Character>();
  strongman->SetFaction(qor::Character::Faction::EVIL);
  EXPECT_FALSE(ball->CanInteract(strongman)) << "enemies cannot punch the ball";
  strongman->SetFaction(qor::Character::Faction::NEUTRAL);

  // A weak punch: the ball swings back and is free only once its reset clip has ended.
  qor::MinigamePowerSlider* gauge = ball->powerSliderValix.Get();
  gauge->StartPowerBar(valix);
  gauge->powerBarScale.x = 0.2f;
  ball->BeginCharacterInteraction(valix);
  EXPECT_EQ(ball->state(), qor::LVL_LUNAPARK_Pungiball::STATE::HITTING);
  for (int i = 0; i < 120 && ball->state() == qor::LVL_LUNAPARK_Pungiball::STATE::HITTING; ++i) p.services.runner.Step();
  EXPECT_EQ(ball->state(), qor::LVL_LUNAPARK_Pungiball::STATE::HITTED);
  EXPECT_FALSE(ball->CanInteract(gorm)) << "swinging back";
  for (int i = 0; i < 240 && ball->state() != qor::LVL_LUNAPARK_Pungiball::STATE::DEFAULT; ++i) p.services.runner.Step();
  EXPECT_EQ(ball->state(), qor::LVL_LUNAPARK_Pungiball::STATE::DEFAULT);

  // A strong one by Valix after his miss: 100 points, the minigame's success exit, no achievement.
  const float points = valix->stats()->points.addingPoints();
  gauge->StartPowerBar(valix);
  gauge->powerBarScale.x = 0.95f;
  ball->BeginCharacterInteraction(valix);
  for (int i = 0; i < 120 && ball->state() == qor::LVL_LUNAPARK_Pungiball::STATE::HITTING; ++i) p.services.runner.Step();
  EXPECT_EQ(ball->state(), qor::LVL_LUNAPARK_Pungiball::STATE::DESTROYED);
  EXPECT_GT(valix->stats()->points.addingPoints(), points) << "he scores";
  auto* tickets = engine::Object::FindObjectOfType<qor::LVL_LUNAPARK_tickets>();
  ASSERT_NE(tickets, nullptr);
  EXPECT_TRUE(tickets->drawer->activeSelf()) << "the tickets are shown";
  EXPECT_FALSE(ball->CanInteract(gorm)) << "smashed for good";
  p.services.runner.Step();
  EXPECT_EQ(p.services.runner.log().Count("TRY TO UNLOCK PUNCHING_BALL"), 0) << "not after a miss";
  auto* node = engine::Object::Find("MG_PUNGIBALL")->GetComponent<qor::Minigame_PUNGIBALL>();
  EXPECT_EQ(node->state, qor::MinigameState::END);
}

}  // namespace

namespace {

int Logged(qortest::Services& s, const std::string& text) {
  int n = 0;
  for (const auto& l : s.runner.log().Lines()) n += l.text == text ? 1 : 0;
  return n;
}

// Each thug thrown in the horror house turns up as one of the ride's riders, no copy flies out, and
// the fight sound's "Destroy" grows every six; with every rider out the thug is only counted.
TEST(LunaParkSlapBursts, HorrorHouseThrowsShowTheRidersAndRaiseDestroyEverySix) {
  Park p;
  auto* node = engine::Object::Find("MG_HORRORHOUSE");
  ASSERT_NE(node, nullptr);
  auto* brawl = node->GetComponent<qor::Minigame_SLAPSBURST_HORRORHOUSE>();
  ASSERT_NE(brawl, nullptr);
  EXPECT_EQ(brawl->hitToKillAnEnemy, 8);
  auto* ride = engine::Object::FindObjectOfType<HorrorHouse>();
  auto riders = [&] {
    int n = 0;
    for (const auto& car : ride->HorrorTraks) n += car->defeatedEnemyCount;
    return n;
  };
  ASSERT_EQ(riders(), 0);
  std::vector<engine::Object*> car0Riders;
  for (const auto& r : ride->HorrorTraks[0]->DisabledHorrorTrackEnemies) car0Riders.push_back(r.Get());
  ASSERT_EQ(car0Riders.size(), 2u);
  const int children = node->transform().childCount();
  for (int i = 0; i < 13; ++i) brawl->ThrowEnemy();
  EXPECT_EQ(riders(), 6) << "three cars of two riders, all out";
  for (const auto& car : ride->HorrorTraks) EXPECT_TRUE(car->DisabledHorrorTrackEnemies.empty());
  for (const engine::Object* rider : car0Riders) EXPECT_TRUE(rider->activeSelf());
  EXPECT_EQ(brawl->enemyThrowed, 13);
  EXPECT_EQ(node->transform().childCount(), children) << "no thrown copy is made";
  EXPECT_EQ(Logged(p.services, "MG_HORRORHOUSE: Destroy 0"), 6);
  EXPECT_EQ(Logged(p.services, "MG_HORRORHOUSE: Destroy 1"), 6);
  EXPECT_EQ(Logged(p.services, "MG_HORRORHOUSE: Destroy 2"), 1);
}

// The arcade's thugs come out of its windows: each window breaks (its picture goes off) the first
// time and stays a way out afterwards.
TEST(LunaParkSlapBursts, ArcadeWindowsBreakOnceAndStillLetThugsOut) {
  Park p;
  auto* brawl = engine::Object::Find("MG_ARCADE")->GetComponent<qor::Minigame_SLAPSBURST_ARCADE>();
  ASSERT_NE(brawl, nullptr);
  ASSERT_EQ(brawl->WindowsList.size(), 3u);
  for (int i = 0; i < 24; ++i) brawl->ThrowEnemy();
  EXPECT_EQ(brawl->throwedEnemies.size(), 24u);
  for (const auto& w : brawl->WindowsList) {
    auto* glass = w->GetComponent<engine::Renderer>();
    ASSERT_NE(glass, nullptr);
    EXPECT_FALSE(glass->enabled()) << w->name;
  }
}

}  // namespace


namespace {

bool Shown(qor::CharacterDrawer* drawer) {
  auto* d = dynamic_cast<qor::CharacterDrawer_DEFAULT*>(drawer);
  if (!d) return false;
  for (engine::MeshRenderer* r : d->renderers())
    if (r->enabled()) return true;
  return false;
}

// The girl on her carousel horse: her sprite shows her horse's frame while her fighter stays hidden;
// the park's stop brings her horse round to her getting-off place, she gets off, and only then is
// her fighter shown.
TEST(LunaParkCarousel, TheGirlRidesHerHorsesFrameAndGetsOffWhenTheRideStops) {
  Park p;
  engine::Object* girlObject = engine::Object::Find("Doughter");
  ASSERT_NE(girlObject, nullptr);
  auto* rider = girlObject->GetComponent<qor::LVL_LUNAPARK_Dougther>();
  auto* animator = girlObject->GetComponent<engine::SpriteAnimator>();
  engine::Object* bambina = engine::Object::Find("Bambina");
  ASSERT_TRUE(rider && animator && bambina);
  qor::CharacterDrawer* girl = bambina->GetComponent<qor::Character>()->drawer();
  ASSERT_NE(girl, nullptr);
  for (int i = 0; i < 40; ++i) {
    p.services.runner.Step();
    ASSERT_EQ(animator->CurrentFrame(), rider->horse->frame) << "frame " << i;
  }
  EXPECT_FALSE(Shown(girl)) << "her fighter stays hidden while she rides";

  const qor::CutsceneAction record;
  qor::CutsceneAction_SCRIPT action{record};
  auto* script = engine::Object::FindObjectOfType<qor::LVL_LUNAPARK_CutsceneScript>();
  ASSERT_NE(script, nullptr);
  script->StopHorses_Start(action);
  auto* ride = engine::Object::FindObjectOfType<qor::LVL_LUNAPARK_Carousel>();
  p.Step(2.0f);
  EXPECT_GE(ride->speed, 10.0f) << "the crawl never goes below 10 before her place comes round";
  std::string riding;  // the last frame she showed on the horse
  for (int i = 0; i < 900 && ride->speed > 0.0f; ++i) {
    if (animator->sprite()->CurrentSpriteName().rfind("C_doughter_carousel_", 0) == 0) riding = animator->sprite()->CurrentSpriteName();
    p.services.runner.Step();
  }
  EXPECT_EQ(ride->speed, 0.0f);
  EXPECT_EQ(riding, "C_doughter_carousel_008") << "stopped at her getting-off place";
  EXPECT_FALSE(rider->enabled());
  EXPECT_TRUE(animator->IsPlaying("dismountLong"));
  EXPECT_FALSE(Shown(girl)) << "still on the horse's side while she gets off";
  p.Step(2.0f);
  EXPECT_FALSE(animator->sprite()->enabled());
  EXPECT_TRUE(Shown(girl)) << "down on the ground";
}

}  // namespace

namespace {

// The carousel's lever with the computer on Valix: when the level logic reaches it, Valix takes the
// carousel's chart, climbs the rungs of the operator cabin onto its roof, walks on to its far end,
// drops down behind it and works the lever, which gives him his fighting chart back.
TEST(LunaParkCabina, TheComputerValixClimbsOverTheCabinToTheLeverAndWorksIt) {
  qortest::Services services;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::VALIX);
  qor::LevelLogic::currentCheckpoint = "TR_GATE";
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_LUNAPARK"));
  services.runner.Step(3);
  auto* cabin = engine::Object::Find("Cabina")->GetComponent<qor::LVL_LUNAPARK_Cabina>();
  qor::Character* valix = qor::LevelManager::instance()->valix.Get();
  ASSERT_TRUE(cabin && valix);
  auto chart = [&] {
    auto* cpu = dynamic_cast<qor::CharacterCommander_CPU*>(valix->commander());
    return cpu ? cpu->currentAIFlowchartName() : std::string();
  };
  // The carousel's thugs, beaten at once.
  auto* thugs = engine::Object::Find("EG_CAROUSEL")->GetComponent<qor::LEnemyGroup>();
  qor::LevelLogic::Instance->GoTo("EG_CAROUSEL");
  for (int i = 0; i < 10 * 60 && qor::LevelLogic::currentLogicItemName != "CarouselLever"; ++i) {
    if (i % 30 == 0) thugs->KillAll();
    services.runner.Step();
  }
  ASSERT_EQ(qor::LevelLogic::currentLogicItemName, "CarouselLever");
  services.runner.Step(2);
  EXPECT_EQ(chart(), "Valix/MG_LunaParkHorsesAI");
  float highest = 0.0f;
  bool worked = false;
  for (int i = 0; i < 30 * 60 && !worked; ++i) {
    services.runner.Step();
    highest = std::max(highest, valix->GetPosition().y);
    for (const auto& l : services.runner.log().Lines())
      worked = worked || l.text.find("CarouselLever: GoOnPressAction->CS_CAROUSEL_STOP") != std::string::npos;
  }
  EXPECT_EQ(cabin->climbs, 1) << "up on the roof once";
  EXPECT_GE(highest, 6.0f);
  EXPECT_EQ(cabin->drops, 1) << "and down behind the cabin";
  ASSERT_TRUE(worked) << "Valix at " << valix->GetPosition().x << ", " << valix->GetPosition().y << ", "
                      << valix->GetPosition().z;
  EXPECT_LT(std::abs(valix->GetPosition().x - engine::Object::Find("cabinaFloorTarget")->transform().position().x), 3.0f);
  services.runner.Step(3);
  EXPECT_EQ(chart(), "Valix/Main");
  qor::PlayerManager::ResetSlots();
}

}  // namespace
