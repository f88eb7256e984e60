// The train chase's pieces on its shipped scene: the ridden horse's lanes and its jump's arc, a
// barrel's strike on a human's horse (health and its bar, push back, chase meter) and none on the
// computer's, the chase meter on the HUD, and the rolling barrel's bounces.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::Horse;

// Each test builds its own ride, so none inherits another's chase meter or barrels. The two horse
// pointers stay null if the scene holds no chase, which is why the tests assert on what they use
// before touching it.
struct Ride {
  qortest::Services services;
  qor::Minigame_TRAINCHASE* chase = nullptr;
  Horse* valix = nullptr;  // the human's
  Horse* gorm = nullptr;   // the computer's
  Ride() {
    // The slots are static and outlive a single ride, so they are emptied before the two joins and
    // again in the destructor.
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TRAINCHASE"));
    Step(1.8f);  // into the chase, past its intro
    chase = engine::Object::FindObjectOfType<qor::Minigame_TRAINCHASE>();
    valix = chase ? chase->valixHorse.Get() : nullptr;
    gorm = chase ? chase->gormHorse.Get() : nullptr;
  }
  ~Ride() { qor::PlayerManager::ResetSlots(); }
  void Step(float s) {
    // Runs whole frames until the game clock has moved on by s. The small tolerance keeps float
    // rounding from adding one more frame when the sum falls just short of s.
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
};

TEST(TrainChaseHorse, TheJumpArcPeaksAndLandsAndCannotBeRestarted) {
  EXPECT_FLOAT_EQ(Horse::JumpArc(0.0f), 0.0f);
  // The peak lies halfway through the flight: 11/24 s is half of the 11/12 s after which the arc
  // is zero again.
  EXPECT_NEAR(Horse::JumpArc(11.0f / 24.0f), 4.5f, 1e-4f) << "the peak";
  EXPECT_FLOAT_EQ(Horse::JumpArc(11.0f / 12.0f + 0.01f), 0.0f) << "back on the ground from 11/12 s";
  Ride r;
  ASSERT_NE(r.valix, nullptr);
  ASSERT_TRUE(r.chase->entered());
  r.valix->Jump();
  ASSERT_EQ(r.valix->state, Horse::STATE::JUMPING);
  // 0.45 s is just short of the peak at 11/24 s (about 0.458 s), so the height should be close to
  // 4.5.
  r.Step(0.45f);
  EXPECT_GT(r.valix->transform().position().y, 4.0f) << "near the top of the arc";
  r.valix->Jump();  // no second jump in the air
  // A restarted jump would have put this clock back near zero, while the running one stands at
  // about 0.45.
  EXPECT_GT(r.valix->_jumpTime, 0.4f);
  // Brings the total to about 1.15 s, past the landing at about 0.917 s, so both the height and
  // the state have settled.
  r.Step(0.7f);
  EXPECT_EQ(r.valix->state, Horse::STATE::RUNNING) << "the jump clip is over";
  EXPECT_LT(r.valix->transform().position().y, 0.1f);
}

TEST(TrainChaseHorse, TheRiderSteersAcrossTheLanesWithinTheTrack) {
  Ride r;
  ASSERT_NE(r.valix, nullptr);
  qor::InputState in;
  in.moveVector = {0.0f, 0.0f, -1.0f};
  // Steering is called directly with no frame run in between, so nothing else in the scene moves
  // the horse or the meter during these loops.
  for (int i = 0; i < 120; ++i) r.chase->UpdateCharacter(nullptr, r.valix, in);
  EXPECT_FLOAT_EQ(r.valix->transform().position().z, r.chase->trackMin.z) << "the near edge of the track";
  in.moveVector = {0.0f, 0.0f, 1.0f};
  // Twice as many calls as before, since the horse now starts from the near edge and has the whole
  // width to cross.
  for (int i = 0; i < 240; ++i) r.chase->UpdateCharacter(nullptr, r.valix, in);
  EXPECT_FLOAT_EQ(r.valix->transform().position().z, r.chase->trackMax.z) << "the far edge, by the rails";
  in.moveVector = engine::Vector3(0.0f);
  const float before = r.chase->chaseValue;
  for (int i = 0; i < 600; ++i) r.chase->UpdateCharacter(nullptr, r.valix, in);
  EXPECT_FLOAT_EQ(r.valix->transform().position().x, r.chase->trackMin.x) << "pushed back to the left end";
  EXPECT_GT(r.chase->chaseValue, before) << "riding at all closes in";
}

TEST(TrainChaseHorse, ABarrelStrikesTheHumansHorseButNeverTheComputers) {
  Ride r;
  ASSERT_NE(r.valix, nullptr);
  ASSERT_FALSE(r.chase->itemsToSpawn.empty());
  // Spawning is put off so that the list holds just the two barrels added below, which the later
  // count of one relies on.
  r.chase->_nextSpawnTime = 1000.0f;  // only the barrels placed here
  r.chase->chaseValue = 20.0f;
  const float hp = r.valix->hp;
  // Both horses get the same barrel at the same offset, so a difference in outcome comes from who
  // rides.
  for (Horse* h : {r.valix, r.gorm}) {
    engine::Object* copy = engine::Object::Instantiate(r.chase->itemsToSpawn[0].Get(), nullptr);
    copy->transform().SetPosition(h->transform().position() + engine::Vector3(0.5f, 0.5f, 0.0f));
    copy->SetActive(true);
    auto* b = copy->GetComponent<qor::RollingBarrel>();
    // These copies are added by hand, so the removal handler is hooked up here too; the struck
    // barrel leaves the list through it.
    b->OnExplode.Subscribe(r.chase, &qor::Minigame_TRAINCHASE::hRemoveBarrel);
    r.chase->_barrels.emplace_back(b);
  }
  const float x = r.valix->transform().position().x;
  r.Step(0.1f);
  EXPECT_FLOAT_EQ(r.valix->hp, hp - 1.0f);
  EXPECT_EQ(r.valix->state, Horse::STATE::HIT);
  EXPECT_EQ(r.chase->_hittedBarrels, 1) << "the computer's horse is not struck";
  // Compared with the human horse's starting health, so this also relies on both horses starting
  // equal.
  EXPECT_FLOAT_EQ(r.gorm->hp, hp);
  EXPECT_EQ(r.chase->_barrels.size(), 1u) << "the struck barrel broke and left the list";
  ASSERT_NE(r.valix->hpBar.Get(), nullptr) << "the horse's health bar is over its saddle";
  EXPECT_LT(r.valix->hpBar->color().g, 0.9f) << "the struck horse's bar reddens";
  EXPECT_FLOAT_EQ(r.gorm->hpBar->color().g, 1.0f);
  // The push back is spread over time, so position and meter are read only once the horse has
  // recovered.
  r.Step(1.2f);
  EXPECT_EQ(r.valix->state, Horse::STATE::RUNNING);
  EXPECT_LT(r.valix->transform().position().x, x - 4.0f) << "pushed back";
  // The meter must fall from 20 to below 10, even though riding on adds to it meanwhile.
  EXPECT_LT(r.chase->chaseValue, 20.0f - 10.0f) << "the train gets away";
}

// The chase meter comes down onto the screen while the train is far; the train's tick closes in on
// the heroes' as the chase fills.
TEST(TrainChaseHorse, TheChaseMeterShowsWhileTheTrainIsFarAndItsTicksCloseIn) {
  Ride r;
  ASSERT_NE(r.chase->HUDroot.Get(), nullptr);
  ASSERT_NE(r.chase->trainTick.Get(), nullptr);
  ASSERT_NE(r.chase->valixTick.Get(), nullptr);
  r.chase->chaseValue = 0.0f;
  r.Step(1.0f);
  EXPECT_NEAR(r.chase->HUDroot->transform().localPosition().y, 1037.0f, 5.0f);
  // The distance between the two ticks is compared, not their places, so the check holds whichever
  // of them moves.
  const float gap = r.chase->trainTick->transform().localPosition().x - r.chase->valixTick->transform().localPosition().x;
  r.chase->chaseValue = 0.8f * r.chase->chaseMax;
  r.Step(1.0f);
  EXPECT_LT(r.chase->trainTick->transform().localPosition().x - r.chase->valixTick->transform().localPosition().x, gap - 300.0f);
}

TEST(TrainChaseHorse, ABarrelBouncesAtHalfItsSpeed) {
  Ride r;
  ASSERT_FALSE(r.chase->itemsToSpawn.empty());
  engine::Object* copy = engine::Object::Instantiate(r.chase->itemsToSpawn[0].Get(), nullptr);
  copy->transform().SetPosition({30.0f, 0.0f, 0.0f});
  copy->SetActive(true);
  auto* b = copy->GetComponent<qor::RollingBarrel>();
  b->_yForce = -4.0f;
  r.services.runner.Step();
  // A fall at -4 turns into a rise at 2; the margin of 0.6 leaves room for the change of speed
  // within that one frame.
  EXPECT_NEAR(b->_yForce, 2.0f, 0.6f) << "up again at half the speed";
  ASSERT_TRUE(b->bounceGO);
  EXPECT_TRUE(b->bounceGO->activeSelf()) << "the dust of the first bounce";
}

}  // namespace
