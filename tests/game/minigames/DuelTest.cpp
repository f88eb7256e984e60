/*
 * Steps the duel minigame frame by frame and checks its phases, shots, bullets, seeded target
 * orders, difficulty rows and both outcomes. One group of tests runs on a small scene that the
 * Duel fixture builds by hand; the other loads the DUEL_TEST street and follows the scene played
 * after a win or a loss. Control passes from the lead-in to the draw, the aim, a switch and then
 * success or failure, and tests move it by firing through the hero's state or by writing the
 * node's fields. Two clocks are in play: the aim's timeout runs in real time, while the lead-in
 * and the scenes run in scaled time, so a wait has to use the matching step helper. Checkpoint,
 * difficulty and touch or cabinet switches are static or shared, so they are set before the step
 * that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/sprite/TextMesh.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CabConfig.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/HintManager.h"
#include "game/core/MobileInputManager.h"
#include "game/core/QorCONSTS.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/minigames/duel/DuelTargetParticle.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "game/services/GameConfig.h"
#include "game/states/CharacterState.h"
#include "tests/game/minigames/MinigameFixture.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TestData.h"

namespace {

using namespace qortest;
using Status = qor::Minigame_Duel::StatusMG;
using Bullet = qor::Minigame_Duel::BULLETTIME_STATE;
using Button = qor::InputState::ButtonState;

// Hand-built duel. Tests may still change the node's settings after Make, because the duel
// prepares its targets, bullets and timeout when it is reached.
struct Duel : MinigameLevel {
  qor::Minigame_Duel* node = nullptr;
  qor::LTrigger* failed = nullptr;
  // Filled in the order of the targets, so a target's index also finds its gunman's sprite.
  std::vector<engine::Sprite*> enemySprites;

  // Flags live in a shared GameConfig, so they are cleared here or a clean win in one test would
  // show up in the next.
  void TearDown() override {
    qor::GameConfig::Empty();
    MinigameLevel::TearDown();
  }

  /// A duel "DUEL" with three gunmen targets 2 units apart (the third only in co-op), both sights,
  /// the exits "AFTER" and "RETRY". Gorm is human; Valix as asked.
  void Make(Driver valixDriver = Driver::CPU) {
    // The checkpoint is static and other tests set it, so it is overwritten before the LevelLogic
    // is created.
    qor::LevelLogic::currentCheckpoint = "";
    hub();
    MakeGround(100.0f);
    gorm = MakeFighter("Gorm", qor::Character::Faction::GOOD, {0, 0, 0}, Driver::Human);
    valix = MakeFighter("Valix", qor::Character::Faction::GOOD, {-3, 0, 0}, valixDriver);
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    engine::Object* d = engine::Object::Create("DUEL");
    node = d->AddComponent<qor::Minigame_Duel>();
    node->GoOnSuccess = "AFTER";
    node->GoOnFailed = "RETRY";
    node->ID = "WESTERN_1";
    // Two of the three targets count against a computer partner; with two humans the third joins
    // in.
    node->numEnemiesInSinglePlayer = 2;
    node->crossSpeed = 4.0f;
    // The on-target radius. With targets at x = 10, 12 and 14, the zones around the first two are
    // 9.5 to 10.5 and 11.5 to 12.5, so a sight is never on two targets at once.
    node->precisionDistance = 0.5f;
    for (int i = 0; i < 3; ++i) {
      engine::Object* t = Child(d, "Target" + std::to_string(i), {10.0f + 2.0f * static_cast<float>(i), 2, 0});
      auto* gunman = Child(d, "Gunman" + std::to_string(i), {10.0f + 2.0f * static_cast<float>(i), 0, 0});
      enemySprites.push_back(gunman->AddComponent<engine::Sprite>());
      // Kept parallel to the targets: entry i is the gunman standing below target i.
      node->enemiesPre.emplace_back(gunman->AddComponent<engine::SpriteAnimator>());
      qor::DuelTarget target;
      target.target = t;
      target.onlyCoop = i == 2;
      node->targets.push_back(target);
    }
    for (const char* n : {"GormCross", "ValixCross"}) {
      engine::Object* c = Child(d, n);
      auto* cross = c->AddComponent<qor::DuelCrossSight>();
      cross->crossShight = c->AddComponent<engine::Sprite>();
      cross->player1label = Child(c, std::string(n) + "P1");
      cross->player2label = Child(c, std::string(n) + "P2");
      // Sights start inactive, so a sight found active later was switched on by the duel.
      c->SetActive(false);
      (std::string(n) == "GormCross" ? node->gormCross : node->valixCross) = cross;
    }
    // The exits are found by name, so these objects must be called what GoOnSuccess and GoOnFailed
    // say. They show which way the duel ended by becoming enabled.
    after = engine::Object::Create("AFTER")->AddComponent<qor::LTrigger>();
    failed = engine::Object::Create("RETRY")->AddComponent<qor::LTrigger>();
    runner.Step(2);
  }
  // GoTo makes the duel the current step and one frame lets it begin, which leaves it in TUTORIAL.
  void Reach() {
    qor::LevelLogic::Instance->GoTo("DUEL");
    runner.Step();
  }
  /// From the node's start to the sights sweeping in full bullet time.
  void ToBulletTime() {
    Reach();
    // Each wait overshoots its phase by a tenth of a second: two seconds of lead-in, then one
    // second between the draw and the aim.
    StepScaled(2.1);
    ASSERT_EQ(node->status, Status::TAKEGUNS);
    StepScaled(1.1);
    ASSERT_EQ(node->status, Status::AIM);
    // Bullet time is awaited by its state, not by a duration, because the world's speed changes on
    // the way in. The frame limit turns a duel that never gets there into a failed assert instead
    // of an endless loop.
    for (int i = 0; i < 300 && node->_bulletTimeState != Bullet::ON; ++i) runner.Step();
    ASSERT_EQ(node->_bulletTimeState, Bullet::ON);
  }
  /// The lead-in and the sequences run in the world's (scaled) time.
  void StepScaled(double seconds) { runner.StepSeconds(seconds / engine::Time::timeScale()); }
  // Hands the press straight to the state that holds the hero, so the shot is resolved at once
  // with no frame in between. Two calls in a row therefore fall within the same frame. It fails
  // when the duel does not hold the hero.
  void Fire(Fighter& f) {
    auto* held = dynamic_cast<qor::CharacterState_MINIGAME*>(f.sm->currentState());
    ASSERT_NE(held, nullptr) << f.c->name() << " is not held by the duel";
    qor::InputState in;
    in.attack0 = Button::DOWN;
    held->ProcessInput(in);
  }
  /// Steps until the sight is on a target, then fires; false when it never gets there.
  bool FireOnTarget(Fighter& f) {
    // The sight watched is Gorm's, whoever is passed in, so the fighter given here has to be Gorm.
    for (int i = 0; i < 600; ++i) {
      runner.Step();
      if (node->gormCrossOnTarget) {
        Fire(f);
        return true;
      }
    }
    return false;
  }
  // Steps in tenths of a real second until the status comes up or the time is spent. It reports
  // nothing on a timeout, so the caller has to check the status afterwards.
  void StepUntil(Status s, double seconds) {
    for (double t = 0; t < seconds && node->status != s; t += 0.1) runner.StepSeconds(0.1);
  }
};

TEST_F(Duel, ThePhasesRunFromTheLeadInThroughBulletTimeToAWinAndItsExit) {
  Make();
  Reach();
  EXPECT_EQ(node->status, Status::TUTORIAL);
  EXPECT_EQ(qor::LMinigame::current.Get(), node);
  // Players may not join or leave during the duel, since the mode, the targets and the bullets
  // were settled at its start.
  EXPECT_FALSE(hub()->canPlayerJoinOrLeave());
  // 1.9 seconds stays short of the two-second lead-in; the 0.2 that follows brings it to 2.1.
  StepScaled(1.9);
  EXPECT_EQ(node->status, Status::TUTORIAL) << "two seconds of lead-in";
  StepScaled(0.2);
  EXPECT_EQ(node->status, Status::TAKEGUNS);
  EXPECT_TRUE(node->gormCross->gameObject()->activeSelf());
  EXPECT_FALSE(node->valixCross->gameObject()->activeSelf()) << "the computer partner has no sight";
  // The draw began about 0.1 seconds ago, so this reaches 0.9 of its one second, and the next 0.25
  // passes it.
  StepScaled(0.8);
  EXPECT_EQ(node->status, Status::TAKEGUNS) << "a second between the draw and the aim";
  StepScaled(0.25);
  ASSERT_EQ(node->status, Status::AIM);
  // Half a second of warm-up before the world slows; the sight waits for full bullet time.
  EXPECT_FALSE(runner.log().Contains("NextTarget:"));
  for (int i = 0; i < 300 && node->_bulletTimeState != Bullet::ON; ++i) runner.Step();
  ASSERT_EQ(node->_bulletTimeState, Bullet::ON);
  EXPECT_LT(engine::Time::timeScale(), 0.2f);

  ASSERT_EQ(node->_targets.size(), 2u) << "the co-op target is left out";
  // Bullets go to human heroes; the computer partner gets none and so cannot change the count of
  // shots.
  EXPECT_EQ(node->_gormBullets, 3);
  EXPECT_EQ(node->_valixBullets, 0);
  ASSERT_TRUE(FireOnTarget(gorm));
  EXPECT_TRUE(runner.log().Contains("Yeah! Gorm"));
  // The index still names the target just shot, because the sight has not moved on since the
  // press. It is read before any further step for that reason.
  const int first = node->idEnemyAimedGorm;
  EXPECT_TRUE(node->_targets[static_cast<std::size_t>(first)].hit);
  // A shot gunman is darkened to 0.2; the success check further down expects the full 1.0 again.
  EXPECT_FLOAT_EQ(enemySprites[static_cast<std::size_t>(first)]->color().r, 0.2f);
  // Lets the gap between two shots pass, or the second press would be ignored.
  runner.StepSeconds(0.3);
  ASSERT_TRUE(FireOnTarget(gorm));
  // Two hits out of three bullets: the aim ends because the targets are down, with one bullet left
  // over.
  EXPECT_EQ(node->numHitGorm, 2);
  EXPECT_EQ(node->status, Status::SWITCH);
  EXPECT_FALSE(node->gormCross->gameObject()->activeSelf());
  StepUntil(Status::SUCCESS, 3.0);
  EXPECT_EQ(node->status, Status::SUCCESS);
  EXPECT_FLOAT_EQ(enemySprites[0]->color().r, 1.0f) << "the gunmen are lit again";
  // Long enough for the whole closing sequence, after which the exit is enabled and the heroes are
  // released.
  runner.StepSeconds(12.0);
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_FALSE(failed->IsEnabled());
  EXPECT_TRUE(runner.log().Contains("DUEL: AFTER"));
  // Points may still be moving from the pending amount to the current one, so the sum is compared.
  // With pointsHit at 5, two hits would give 5 * 2 * 100 = 1000.
  EXPECT_FLOAT_EQ(gorm.stats->points.addingPoints() + gorm.stats->points.currentPoints(), node->pointsHit * 2 * 100)
      << "two hits pay the human hero";
  EXPECT_EQ(qor::LMinigame::current.Get(), nullptr);
  EXPECT_TRUE(hub()->canPlayerJoinOrLeave());
  EXPECT_TRUE(Idle(gorm));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase);
  // Cleared at the end so that reaching the same node again prepares it from scratch.
  EXPECT_FALSE(node->isInitialized);
}

TEST_F(Duel, TheTimeRunsOutInRealTimeAndTheLossHurtsOnlyTheHumanHero) {
  Make();
  node->timeout = 3.0f;
  node->precisionDistance = 0.0f;  // never on a target
  engine::Object* look = engine::Object::Create("Look");
  auto* vignette = look->AddComponent<engine::Vignette>();
  auto* letterbox = look->AddComponent<engine::Letterbox>();
  auto* filter = look->AddComponent<engine::PhotoFilter>();
  vignette->contrast = 0.0f;
  letterbox->Aspect = qor::CameraManager::FIXED_ASPECTRATIO;
  filter->Density = 0.0f;
  // The effects start disabled, so finding them enabled in bullet time is the duel's doing.
  for (engine::Component* c : std::initializer_list<engine::Component*>{vignette, letterbox, filter})
    c->SetEnabled(false);
  node->bulletTimeVignette = vignette;
  node->bulletTimeLetterbox = letterbox;
  node->bulletTimePhotoFilter = filter;
  ToBulletTime();
  EXPECT_TRUE(vignette->enabled() && letterbox->enabled() && filter->enabled()) << "the slowed-world look";
  const float before = gorm.stats->health, partner = valix.stats->health;
  // Bullet time slows the world to under a fifth; the aiming clock does not slow with it.
  runner.StepSeconds(2.9 - static_cast<double>(node->_time));
  // The wait above subtracts what the clock has already used. With 0.8 seconds gone it steps 2.1
  // more, leaving the clock at 2.9 of the 3.0 allowed.
  EXPECT_EQ(node->status, Status::AIM);
  // Takes the aiming clock to about 3.1, past the timeout. Had it slowed with the world, it would
  // have gained less than 0.04 seconds here.
  runner.StepSeconds(0.2);
  EXPECT_EQ(node->status, Status::SWITCH);
  EXPECT_TRUE(runner.log().Contains("DUEL: time is up"));
  StepUntil(Status::FAIL, 3.0);
  ASSERT_EQ(node->status, Status::FAIL);
  // The damage and the exit come with the closing sequence, so both are checked after it has run
  // out.
  runner.StepSeconds(8.0);
  EXPECT_FLOAT_EQ(gorm.stats->health, before - node->damagOnFail);
  EXPECT_FLOAT_EQ(valix.stats->health, partner);
  EXPECT_TRUE(failed->IsEnabled());
  EXPECT_FALSE(after->IsEnabled());
  EXPECT_TRUE(runner.log().Contains("DUEL: RETRY"));
  EXPECT_FALSE(vignette->enabled() || letterbox->enabled() || filter->enabled()) << "the look is gone after";
  EXPECT_FALSE(node->isInitialized);

  // Run again after the loss: targets, bullets and hits are prepared anew; the seed carries on.
  const int seedAfter = node->seed;
  qor::LevelLogic::Instance->GoTo("DUEL");
  runner.Step();
  EXPECT_TRUE(node->isInitialized);
  EXPECT_EQ(node->status, Status::TUTORIAL);
  EXPECT_EQ(node->_gormBullets, 3);
  EXPECT_EQ(node->numHitGorm, 0);
  // Building an order raises the seed by one and a rerun does not set it back, so it can only have
  // stayed or grown.
  EXPECT_GE(node->seed, seedAfter);
}

// A radius of zero makes each accepted shot a miss, which leaves the bullet count as the one thing
// that can end this duel.
TEST_F(Duel, MissesSpendBulletsOncePerGapAndTheLastOneEndsTheDuel) {
  Make();
  node->numBulletForPlayer = 2;
  node->precisionDistance = 0.0f;
  // The HUD's bullet bar: an icon whose first child is the bullet.
  engine::Object* hud = engine::Object::Create("HUD");
  node->HUDPortraitGorm = Child(hud, "PortraitGorm");
  node->HUDPortraitValix = Child(hud, "PortraitValix");
  engine::Object* icon = Child(hud, "Icon");
  Child(icon, "Bullet");
  // The icon is only the pattern for the bar, so it stays hidden itself.
  icon->SetActive(false);
  node->HUDBulletSprite = icon;
  ToBulletTime();
  ASSERT_EQ(node->HUDBulletsGorm.size(), 2u);
  EXPECT_TRUE(node->HUDBulletsValix.empty()) << "no bar for the computer partner";
  // Counted once the duel has set up its bar, so the growth checked below comes from the bullet
  // that flies off.
  const int before = hud->transform().childCount();
  Fire(gorm);
  Fire(gorm);  // same frame: inside the gap between shots
  // Two presses spend one bullet of the two, because the second came inside the gap.
  EXPECT_EQ(node->_gormBullets, 1);
  // The bullet is the icon's first child. The icon stays in place when the bullet is spent, so the
  // child's state is what tells.
  auto bulletShown = [&](std::size_t i) {
    return node->HUDBulletsGorm[i]->transform().GetChild(0)->gameObject()->activeSelf();
  };
  EXPECT_TRUE(bulletShown(0));
  // The bar empties from its end: with one bullet left of two, index 1 goes dark and index 0 stays
  // lit.
  EXPECT_FALSE(bulletShown(1)) << "the spent bullet leaves its icon";
  EXPECT_EQ(hud->transform().childCount(), before + 1) << "a missed bullet flies off the bar";
  EXPECT_EQ(runner.log().Count("NOOO! Gorm"), 1);
  EXPECT_TRUE(node->_missedAtLeastOne);
  runner.StepSeconds(0.3);
  Fire(gorm);
  EXPECT_EQ(node->_gormBullets, 0);
  EXPECT_EQ(node->status, Status::SWITCH);
  // Fire also asserts that the hero is still held, so this shows the duel keeps him through the
  // switch.
  Fire(gorm);  // nothing left to fire
  EXPECT_EQ(runner.log().Count("NOOO! Gorm"), 2);
  StepUntil(Status::FAIL, 3.0);
  EXPECT_EQ(node->status, Status::FAIL);
}

TEST_F(Duel, CoopAimsAtEveryTargetWithBothSightsAndBothHeroesBullets) {
  // A second human driver is what turns the duel into co-op; no other setting is needed.
  Make(Driver::Human);
  // The number is per hero, not shared: 4 gives Gorm four bullets and Valix four more.
  node->numBulletForPlayer = 4;
  ToBulletTime();
  EXPECT_TRUE(node->CoopMode);
  // The limit of two holds for a single human; in co-op the third target, marked onlyCoop, is
  // counted too.
  EXPECT_EQ(node->maxEnemies, 3);
  EXPECT_EQ(node->_targets.size(), 3u);
  EXPECT_EQ(node->_gormBullets, 4);
  EXPECT_EQ(node->_valixBullets, 4);
  EXPECT_TRUE(node->valixCross->gameObject()->activeSelf());
  // Player one (Gorm, first slot) and player two are labelled over the heroes while they aim.
  ASSERT_TRUE(node->tPlayerOne && node->tPlayerTwo);
  EXPECT_TRUE(node->tPlayerOne->activeSelf());
  // The label hangs three units above the hero; half a unit of slack allows for small movement.
  EXPECT_LT(glm::distance(node->tPlayerOne->transform().position(), gorm.c->GetPosition() + engine::Vector3(0, 3, 0)),
            0.5f);
  EXPECT_LT(glm::distance(node->tPlayerTwo->transform().position(), valix.c->GetPosition() + engine::Vector3(0, 3, 0)),
            0.5f);
  EXPECT_TRUE(node->gormCross->player1label->activeSelf());
  EXPECT_TRUE(node->valixCross->player2label->activeSelf());
  // Both labels exist on each sight, so the one that does not belong to the player has to stay
  // hidden.
  EXPECT_FALSE(node->gormCross->player2label->activeSelf());
}

TEST_F(Duel, ASingleTargetPathKeepsTheSightOnItUntilItIsShot) {
  Make();
  // Cut down before the duel is reached, so its own list is built from the single target left.
  node->targets.resize(1);
  node->numEnemiesInSinglePlayer = 1;
  ToBulletTime();
  ASSERT_EQ(node->_targets.size(), 1u);
  // An order of one target: the sight reaches it, then has nowhere else to go.
  runner.StepSeconds(2.0);
  // With no next target to sweep to, the sight rests here, so a shot at any later moment would hit
  // as well.
  EXPECT_TRUE(node->gormCrossOnTarget);
  Fire(gorm);
  EXPECT_EQ(node->numHitGorm, 1);
  EXPECT_EQ(node->status, Status::SWITCH);
  StepUntil(Status::SUCCESS, 3.0);
  EXPECT_EQ(node->status, Status::SUCCESS);
}

TEST_F(Duel, OrdersLeaveOutHitTargetsAndTheSightsCurrentGoalsButKeepDecoys) {
  Make(Driver::Human);
  // Prepares the targets without starting the phases, so no step moves the sights or overwrites
  // the goals and hits set by hand below.
  node->Initialize();
  ASSERT_EQ(node->_targets.size(), 3u);
  // Decoys have no object to aim at. Appended after the three real targets, they take the indices
  // 3 and 4.
  qor::DuelTarget decoy;
  decoy.isFakeTarget = true;
  node->_targets.push_back(decoy);
  node->_targets.push_back(decoy);

  // One situation and the indices that may appear in the order; a goal of -1 means that sight is
  // heading nowhere.
  struct Case {
    std::vector<int> hit;
    int gormGoal, valixGoal;
    bool disableOnHit;
    std::set<int> expected;
  };
  // Starting from 0 to 4: a hit on 1 removes it while disableTargetOnHit is set and keeps it
  // otherwise. Goals 0 and 3 are both removed, though 3 is a decoy. With 0, 1 and 2 hit and the
  // goals on 3 and 4, the order comes back empty.
  for (const Case& c :
       {Case{{}, -1, -1, true, {0, 1, 2, 3, 4}}, Case{{1}, -1, -1, true, {0, 2, 3, 4}},
        Case{{1}, -1, -1, false, {0, 1, 2, 3, 4}}, Case{{}, 0, 3, true, {1, 2, 4}}, Case{{0, 1, 2}, 3, 4, true, {}}}) {
    SCOPED_TRACE(testing::Message() << c.gormGoal << " " << c.valixGoal << " " << c.hit.size());
    // The same targets serve all the cases, so hits left by the previous one are wiped first.
    for (auto& t : node->_targets) t.hit = false;
    for (int h : c.hit) node->_targets[static_cast<std::size_t>(h)].hit = true;
    node->_endGormTarget = c.gormGoal;
    node->_endValixTarget = c.valixGoal;
    node->disableTargetOnHit = c.disableOnHit;
    const int seed = node->seed;
    const std::vector<int> order = node->shuffleSequence();
    // Each order uses up one seed, so the next call draws from a different one.
    EXPECT_EQ(node->seed, seed + 1);
    // The order is random, so only its contents are compared. A set would hide a repeated index,
    // which the size check after it catches.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), c.expected);
    EXPECT_EQ(order.size(), c.expected.size()) << "each target once";
  }
  // The decoys do not have to fall for a win.
  for (int i = 0; i < 3; ++i) node->_targets[static_cast<std::size_t>(i)].hit = true;
  // Both decoys are still unhit here, yet the duel counts as won.
  EXPECT_TRUE(node->EnemiesDefetaed());
  node->_targets[1].hit = false;
  EXPECT_FALSE(node->EnemiesDefetaed());
}

// Each generator is drawn exactly once per turn to keep the three in step; an extra draw from one
// of them would break the comparison. Two seeds can agree on a single draw out of seven values, so
// one difference in 200 turns is enough.
TEST_F(Duel, TheSameSeedGivesTheSameDrawsInRange) {
  qor::DuelRandom a(124), b(124), c(125);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const int x = a.Next(7);
    EXPECT_EQ(x, b.Next(7));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 7);
    if (x != c.Next(7)) differs = true;
  }
  EXPECT_TRUE(differs);
}

TEST_F(Duel, ACleanWinOnHardIsRememberedAndTheThreeEarnTheAchievement) {
  Make();
  // A clean duel is remembered when two things hold together: difficulty 2 and no missed shot. The
  // first two cases each break one of them.
  struct Case {
    int difficulty;
    bool missed;
    const char* flag;
  };
  for (const Case& c : {Case{1, false, ""}, Case{2, true, ""}, Case{2, false, "true"}}) {
    SCOPED_TRACE(testing::Message() << c.difficulty << (c.missed ? " missed" : " clean"));
    // Drops the flag a former case may have set, so each case is judged on its own.
    qor::GameConfig::Empty();
    qor::Options::instance().difficultyLevel.valueInt = c.difficulty;
    node->_missedAtLeastOne = c.missed;
    node->ProcessAchievements();
    // The flag's name ends in the node's ID, here WESTERN_1 as given in Make, which keeps the
    // duels apart.
    EXPECT_EQ(qor::GameConfig::instance().GetFlagByID("DUEL_WITH_NO_MISS_WESTERN_1").val, c.flag);
  }
  EXPECT_NE(qor::GameConfig::instance().GetFlagByID("DUEL_WITH_NO_MISS_TRAIN_1").val, "true")
      << "a flag of another duel is not set by this one";
  // The log keeps growing, so this absence has to be checked before the missing flags are added.
  EXPECT_FALSE(runner.log().Contains("TRY TO UNLOCK QUICK_DRAW")) << "two of three duels are missing";
  for (const char* other : {"DUEL_WITH_NO_MISS_WESTERN_2", "DUEL_WITH_NO_MISS_TRAIN_1"})
    qor::GameConfig::instance().SetFlag(other, "true");
  // The last case left difficulty 2, no miss and this duel's flag in place, so the two flags just
  // set complete the three.
  node->ProcessAchievements();
  EXPECT_TRUE(runner.log().Contains("TRY TO UNLOCK QUICK_DRAW")) << "all three clean duels earn it";
}

TEST_F(Duel, TheRowOfTheChosenDifficultyTunesTheDuel) {
  Make();
  // This row fits difficulty 1 but is left disabled. It stands first in the list, so a choice made
  // by difficulty alone would pick its 9 bullets.
  qor::DuelDifficulty off;
  off.difficulty = 1;
  off.numBulletForPlayer = 9;
  qor::DuelDifficulty medium;
  medium.enabled = true;
  medium.difficulty = 1;
  medium.numBulletForPlayer = 5;
  medium.timeout = 7.0f;
  node->difficulties = {off, medium};
  struct Case {
    int difficulty;
    int bullets;
    float timeout;
  };
  // Difficulty 1 takes the enabled row's 5 bullets and 7 seconds. Difficulty 2 has no row, so the
  // node's own 3 and 20 stay.
  for (const Case& c : {Case{1, 5, 7.0f}, Case{2, 3, 20.0f}}) {
    // SetDifficulty writes over these two fields, so they are restored before each case; otherwise
    // the second would start from 5 and 7.
    node->numBulletForPlayer = 3;
    node->timeout = 20.0f;
    qor::Options::instance().difficultyLevel.valueInt = c.difficulty;
    node->SetDifficulty();
    EXPECT_EQ(node->numBulletForPlayer, c.bullets);
    EXPECT_FLOAT_EQ(node->timeout, c.timeout);
  }
}

}  // namespace

namespace {

// The test street's duel as the demonstration plays it: each gunman's target wears its ring, sized
// to the on-target radius, while the heroes aim, and the rings go with the result.
TEST(DuelScene, TheTargetsWearTheirRingsWhileTheHeroesAim) {
  engine::EngineConfig config = qortest::GameConfig();
  // A fixed seed together with the input script makes the demonstration repeatable. Both have to
  // be in the config before the services are built from it.
  config.seed = 7;
  config.inputScript = qortest::TestDataPath("duel_play.script").string();
  qortest::Services services(config);
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  qor::LevelLogic::currentCheckpoint = qor::QorCONSTS::TR_START;
  ASSERT_TRUE(runner.engine().scenes().LoadNow("DUEL_TEST"));
  auto* node = engine::Object::FindObjectOfType<qor::Minigame_Duel>(true);
  ASSERT_NE(node, nullptr);
  for (int i = 0; i < 900 && !runner.log().Contains("DUEL: aim"); ++i) runner.Step();
  ASSERT_FALSE(node->_targets.empty());
  for (const qor::DuelTarget& t : node->_targets) {
    const qor::DuelTargetParticle* ring = t.duelTargetParticle.Get();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ring->radius(), node->precisionDistance);
    // A target without an object has no place to compare with, so just its ring's state and radius
    // are checked.
    if (const engine::Object* aim = t.target.Get()) {
      EXPECT_LT(glm::distance(ring->transform().position(), aim->transform().position()), 1e-4f);
    }
  }
  // The scripted play ends in a loss, and its log line marks the moment from which the rings
  // should be hidden.
  for (int i = 0; i < 1200 && !runner.log().Contains("the duel is lost"); ++i) runner.Step();
  for (const qor::DuelTarget& t : node->_targets)
    if (const qor::DuelTargetParticle* ring = t.duelTargetParticle.Get()) {
      EXPECT_FALSE(ring->gameObject()->activeSelf()) << "hidden with the result";
    }
}

// The street's two duels with their scenes after each outcome: the first duel's waitress runs off
// after a win, the second's deputy gloats over a loss and gives up, hat, trousers and all, after a
// win. The outcome is forced once the sights sweep: every target hit, or the time run out.
struct DuelStreet : ::testing::Test {
  // Declared before the runner reference, which is bound to a member of it; members are
  // initialised in this order.
  qortest::Services services{qortest::GameConfig()};
  engine::testing::Runner& runner = services.runner;
  qor::Minigame_Duel* node = nullptr;

  // Slots and checkpoint are static and are set before the load, so the street starts where the
  // chosen duel is. The node is looked up again after each load, which lets one test call this
  // several times.
  void Play(const std::string& checkpoint, const char* duel) {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = checkpoint;
    ASSERT_TRUE(runner.engine().scenes().LoadNow("DUEL_TEST"));
    engine::Object* o = engine::Object::Find(duel);
    ASSERT_NE(o, nullptr);
    node = o->GetComponent<qor::Minigame_Duel>();
    ASSERT_NE(node, nullptr);
    for (int i = 0; i < 900 && node->status != Status::AIM; ++i) runner.Step();
    ASSERT_EQ(node->status, Status::AIM) << duel << " never reached the aim";
  }
  // Marks the targets as hit without firing, then lets the bullet check notice that none is left
  // standing and end the aim. It expects a duel that has reached AIM.
  void Win() {
    for (int i = 0; i < static_cast<int>(node->_targets.size()); ++i) node->HitEnemy(i);
    node->CheckBullets(false);
  }
  // Moves the clock past its limit, for example to 21 with a timeout of 20. The loss itself comes
  // with the next frames, so Outcome has to step them.
  void Lose() { node->_time = node->timeout + 1.0f; }
  /// Steps until the outcome's scene starts, then returns it.
  qor::CustomScript* Outcome(Status s, const engine::Ref<qor::CustomScript>& script) {
    // The status can change before the script starts, so both are awaited. The result may be null
    // on a failure, which is why callers check it with a cast.
    for (int i = 0; i < 300 && !(node->status == s && script.Get() && script->running()); ++i) runner.Step();
    EXPECT_EQ(node->status, s);
    EXPECT_TRUE(script.Get() && script->running()) << "the outcome's scene plays";
    return script.Get();
  }
  /// The scenes run in the world's time.
  void StepScaled(double seconds) { runner.StepSeconds(seconds / engine::Time::timeScale()); }
  static qor::Character* Townsman(const char* name) {
    engine::Object* o = engine::Object::Find(name);
    return o ? o->GetComponent<qor::Character>() : nullptr;
  }
  // A missing character or drawer counts as not playing, so the expectation fails instead of the
  // test crashing.
  static bool Plays(qor::Character* c, const char* clip) {
    return c && c->drawer() && c->drawer()->IsCutsceneAnimationIsPlaying(clip);
  }
};

TEST_F(DuelStreet, TheFirstDuelLostWaitsItsHalfSecond) {
  Play(qor::QorCONSTS::TR_START, "DUEL");
  Lose();
  qor::CustomScript* scene = Outcome(Status::FAIL, node->scriptFail);
  ASSERT_NE(dynamic_cast<qor::Duel1_fail*>(scene), nullptr);
  // 0.4 seconds is inside the scene's half second, and 0.2 more makes 0.6, beyond it.
  StepScaled(0.4);
  EXPECT_TRUE(scene->running());
  StepScaled(0.2);
  EXPECT_FALSE(scene->running());
}

TEST_F(DuelStreet, TheFirstDuelWonSendsTheWaitressRunningLeftToHerCurtsy) {
  Play(qor::QorCONSTS::TR_START, "DUEL");
  qor::Character* waitress = Townsman("Waitress");
  ASSERT_NE(waitress, nullptr);
  // Read before the win, as the start from which her run is measured.
  const float x0 = waitress->transform().position().x;
  Win();
  qor::CustomScript* scene = Outcome(Status::SUCCESS, node->scriptSuccess);
  ASSERT_NE(dynamic_cast<qor::Duel1_success*>(scene), nullptr);
  StepScaled(2.9);
  EXPECT_FLOAT_EQ(waitress->transform().position().x, x0) << "three seconds before she runs";
  StepScaled(0.2);
  EXPECT_LT(waitress->direction().x, 0.0f);
  EXPECT_TRUE(Plays(waitress, "run"));
  // About 5.1 seconds in she has covered her 15 units and changed from running to the curtsy; by
  // 5.7 the scene is over.
  StepScaled(2.0);
  EXPECT_NEAR(waitress->transform().position().x, x0 - 15.0f, 0.05f);
  EXPECT_TRUE(Plays(waitress, "curtsy"));
  StepScaled(0.6);
  EXPECT_FALSE(scene->running());
}

TEST_F(DuelStreet, TheSecondDuelLostHasTheDeputyGloat) {
  Play("TR_DUEL2", "DUEL2");
  qor::Character* deputy = Townsman("Deputy");
  ASSERT_NE(deputy, nullptr);
  Lose();
  qor::CustomScript* scene = Outcome(Status::FAIL, node->scriptFail);
  ASSERT_NE(dynamic_cast<qor::Duel2_fail*>(scene), nullptr);
  // One frame gives the scene the chance to start its first clip.
  runner.Step();
  EXPECT_TRUE(Plays(deputy, "proud"));
  // The gloating gives way to the idle pose by 0.8 seconds, and the scene has ended by 1.3.
  StepScaled(0.8);
  EXPECT_TRUE(Plays(deputy, "shot01_idle"));
  StepScaled(0.5);
  EXPECT_FALSE(scene->running());
}

TEST_F(DuelStreet, TheSecondDuelWonDisarmsTheDeputyAndHeRunsOff) {
  Play("TR_DUEL2", "DUEL2");
  // Fetched before the win, because the state of its armed figure, deputy and hat has to be seen
  // before the scene changes them.
  auto* scene = dynamic_cast<qor::Duel2_success*>(node->scriptSuccess.Get());
  ASSERT_NE(scene, nullptr);
  engine::Object* armed = scene->preVicesceriffo.Get();
  qor::Character* deputy = scene->vicesceriffo.Get();
  engine::Object* hat = scene->hat.Get();
  ASSERT_TRUE(armed && deputy && hat);
  EXPECT_TRUE(armed->activeSelf());
  EXPECT_FALSE(deputy->gameObject()->activeSelf()) << "hidden until the duel is won";
  Win();
  EXPECT_EQ(Outcome(Status::SUCCESS, node->scriptSuccess), scene);
  // The waits add up from the scene's start: figures swapped by 0.25 seconds, hands on head at
  // 0.35, trousers down at 1.3, idle at 2.5, hat gone by 4.5, running at 6.65, hidden by 9.65 and
  // finished by 10.25. Changing one wait shifts all the checks after it.
  StepScaled(0.25);
  EXPECT_FALSE(armed->activeSelf());
  EXPECT_TRUE(deputy->gameObject()->activeSelf()) << "the disarmed deputy takes his place";
  // Taken while he still stands in his place; the hat's flight and the end of his run are both
  // measured from here.
  const engine::Vector3 at = deputy->transform().position();
  StepScaled(0.1);
  EXPECT_TRUE(Plays(deputy, "handsOnHead"));
  StepScaled(0.95);
  EXPECT_TRUE(Plays(deputy, "pantsDown"));
  // The hat starts about 3.6 units above his feet, so more than one unit from that spot means it
  // has flown off.
  EXPECT_GT(glm::distance(hat->transform().position(), at + engine::Vector3(0, 3.6f, -0.1f)), 1.0f)
      << "the hat is knocked off";
  StepScaled(1.2);
  EXPECT_TRUE(Plays(deputy, "idleNoGun"));
  StepScaled(2.0);
  EXPECT_FALSE(hat->activeSelf());
  StepScaled(2.15);
  EXPECT_LT(deputy->direction().x, 0.0f);
  EXPECT_TRUE(Plays(deputy, "run"));
  StepScaled(3.0);
  EXPECT_NEAR(deputy->transform().position().x, at.x + 25.0f, 0.05f);
  EXPECT_FALSE(deputy->gameObject()->activeSelf());
  StepScaled(0.6);
  EXPECT_FALSE(scene->running());
}

// On the arcade cabinet the sight turning red shows the cabinet's key for the shot in the player's
// colour with its label (the street's human hero is Valix, player one); elsewhere, or with the hints off, no key comes up.
TEST_F(DuelStreet, OnTheCabinetARedSightShowsTheKeyToPress) {
  struct Case {
    const char* name;
    bool cab, hints, keyShown;
  };
  const Case cases[] = {{"cabinet", true, true, true}, {"desktop", false, true, false}, {"hints off", true, false, false}};
  for (const Case& c : cases) {
    // Both switches are static and are set before the scene is loaded and played for this case.
    qor::Game::IS_CAB = c.cab;
    qor::HintManager::toggle = c.hints;
    Play(qor::QorCONSTS::TR_START, "DUEL");
    for (int i = 0; i < 600 && !node->valixCrossOnTarget; ++i) runner.Step();
    ASSERT_TRUE(node->valixCrossOnTarget) << c.name;
    const qor::DuelCrossSight* cross = node->valixCross.Get();
    ASSERT_TRUE(cross->key && cross->btn && cross->text) << "the street's sights carry their buttons";
    EXPECT_EQ(cross->key->gameObject()->activeSelf(), c.keyShown) << c.name;
    EXPECT_FALSE(cross->btn->gameObject()->activeSelf()) << c.name << ": no touch controls, no pad icon";
    if (c.keyShown) {
      EXPECT_TRUE(cross->key->IsPlaying("keybSmall_up"));
      EXPECT_EQ(cross->key->gameObject()->GetComponent<engine::BaseSprite>()->color(), qor::CabConfig::Attack0BtnColor_P1);
      EXPECT_EQ(cross->text->text(), qor::CabConfig::Attack0BtnTxt);
      EXPECT_TRUE(cross->text->gameObject()->activeSelf());
      EXPECT_EQ(cross->text->sortingOrder(), 10000);
    }
  }
  // Puts the static switches back so that the tests after this one do not run as a cabinet or
  // without hints.
  qor::Game::IS_CAB = false;
  qor::HintManager::toggle = true;
}

// With touch controls the duel hides the touch pad and buttons, hands the action button the fire
// button's look at three times its size on the fire spot while the sight is up, shows the pad icon on
// a red sight, and gives everything back with the win.
TEST_F(DuelStreet, TouchControlsLendTheFireButtonToTheAim) {
  // Requested before the load. The steps of Play are written out in this test because the controls
  // below must be attached before the duel gets to the draw.
  qor::MobileInputManager::touchControlsRequested = true;
  qor::PlayerManager::ResetSlots();
  qor::LevelLogic::currentCheckpoint = qor::QorCONSTS::TR_START;
  ASSERT_TRUE(runner.engine().scenes().LoadNow("DUEL_TEST"));
  node = engine::Object::Find("DUEL")->GetComponent<qor::Minigame_Duel>();
  auto sprite = [](const char* name, const char* frame) {
    auto* s = engine::Object::Create(name)->AddComponent<engine::Sprite>();
    s->SetSprite(engine::SpriteCollection::Load("sprites/buttonicons"), frame);
    return s;
  };
  engine::Object* touchRoot = engine::Object::Create("TouchControls");
  auto* arrows = touchRoot->AddComponent<qor::MobileMoveButtons>();
  arrows->btnLeft = engine::Object::Create("Left")->AddComponent<qor::MultiTouchButton>();
  auto* actions = touchRoot->AddComponent<qor::MobileMultiTouchButtons>();
  auto* fire = engine::Object::Create("Fire1")->AddComponent<qor::MultiTouchButton>();
  fire->ButtonName = "Fire1";
  actions->buttons.emplace_back(fire);
  touchRoot->AddComponent<qor::MobileInputManager>();
  engine::Sprite* aUp = sprite("BtnAUp", "pad_A_0");
  // A grey tint and a scale of 2 differ from a plain white sprite at scale 1, so the final checks
  // can tell a true restore from a mere reset.
  aUp->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  aUp->transform().SetLocalScale(engine::Vector3(2.0f));
  node->btnAUpRenderer = aUp;
  node->btnADownRenderer = sprite("BtnADown", "pad_A_1");
  node->btnFireUpRenderer = sprite("FireUp", "padbig_X_0");
  node->btnFireDownRenderer = sprite("FireDown", "padbig_X_1");
  engine::Object* spot = engine::Object::Create("FireSpot");
  node->mobileBtnFireRef = spot;

  for (int i = 0; i < 900 && node->status != Status::TAKEGUNS; ++i) runner.Step();
  EXPECT_FALSE(arrows->IsVisible) << "the pad is hidden through the lead-in";
  EXPECT_FALSE(actions->IsVisible);
  ASSERT_EQ(node->status, Status::TAKEGUNS);
  // The fire frames go in crosswise: the A-up sprite shows the fire-down frame, and the A-down
  // sprite the fire-up one.
  EXPECT_EQ(aUp->CurrentSpriteName(), "padbig_X_1") << "button A looks like the fire button";
  EXPECT_EQ(aUp->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // Three times its own scale of 2, not a fixed size.
  EXPECT_EQ(aUp->transform().localScale(), engine::Vector3(6.0f));
  EXPECT_EQ(node->btnADownRenderer->CurrentSpriteName(), "padbig_X_0");
  EXPECT_EQ(fire->sceneObjectTransform.Get(), spot) << "the fire button sits on its spot";
  for (int i = 0; i < 900 && !node->valixCrossOnTarget; ++i) runner.Step();
  ASSERT_TRUE(node->valixCrossOnTarget);
  EXPECT_TRUE(node->valixCross->btn->gameObject()->activeSelf()) << "the pad icon on the red sight";
  EXPECT_TRUE(node->valixCross->btn->IsPlaying("xbONE_X_up"));

  Win();
  for (int i = 0; i < 300 && node->status != Status::SUCCESS; ++i) runner.Step();
  // The button's look comes back soon after the win, but the pad returns later, which is why a
  // second, longer wait follows before it is checked.
  StepScaled(0.6);
  EXPECT_EQ(aUp->CurrentSpriteName(), "pad_A_0") << "given back with the win";
  EXPECT_EQ(aUp->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(aUp->transform().localScale(), engine::Vector3(2.0f));
  // The fire button is no longer tied to the spot, so it does not keep following that object.
  EXPECT_EQ(fire->sceneObjectTransform.Get(), nullptr);
  StepScaled(3.5);
  EXPECT_TRUE(arrows->IsVisible) << "the pad is back once the guns are put away";
  EXPECT_TRUE(actions->IsVisible);
  // The request is static and would otherwise carry touch controls into the tests that follow.
  qor::MobileInputManager::touchControlsRequested = false;
}

}  // namespace
