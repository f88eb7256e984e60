// The train boss fight on its shipped scene: the fight's opening, the bar and the health floor, a
// shot at the manned gatling (damage, back to the dynamite), a blast beside the boss (to the
// gatling), cover behind a pile, the bullet-time cycle, a stick's blast and a pile stopping the
// gatling's bullets, and the computer hero's chart.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/render/effects/ScreenEffects.h"
#include "game/bosses/train/Minigame_LVL_TRAINBOSS.h"
#include "game/bosses/train/TrainBossDynamite.h"
#include "game/bosses/train/TrainBossShooting.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/items/BreakableItem.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Fight = qor::Minigame_LVL_TRAINBOSS;
using Phase = Fight::MINIGAME_STATE;
using qor::LVL_TRAINBOSS::CrossSight;

// Each test builds its own Roof, so it starts from a freshly loaded scene. `services` owns the
// running engine and is declared first, so it is ready before the constructor body loads the scene
// and is torn down only after the destructor body has run. The raw pointers stay null when the
// lookup fails, which is why tests check `fight` before using it.
struct Roof {
  qortest::Services services;
  Fight* fight = nullptr;
  qor::Character* boss = nullptr;
  qor::Character* valix = nullptr;  // the human
  qor::Character* gorm = nullptr;   // the computer
  Roof() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    // Set before the load, since the scene reads its starting point from here; without it the run
    // would begin with the fight on the roofs.
    qor::LevelLogic::currentCheckpoint = "TR_BOSS";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TRAINBOSS"));
    // The fight needs this time to get going: the first test expects it to be running as soon as
    // the constructor returns.
    Step(1.6f);
    fight = engine::Object::FindObjectOfType<Fight>();
    boss = fight ? fight->boss.Get() : nullptr;
    if (qor::LevelManager* hub = qor::LevelManager::instance()) {
      valix = hub->valix.Get();
      gorm = hub->gorm.Get();
    }
  }
  // The slots are static and outlive the scene, so they are cleared for whatever test runs next.
  ~Roof() { qor::PlayerManager::ResetSlots(); }
  // Takes seconds of real time, not of the slowed game clock: at a time scale of 0.2, waiting 0.8
  // s by the game clock would take 4 s of frames. The small tolerance keeps rounding from adding a
  // frame at the end.
  void Step(float s) {
    const float t0 = engine::Time::unscaledTime();
    while (engine::Time::unscaledTime() - t0 < s - 1e-4f) services.runner.Step();
  }
  /// A live bullet of `faction` placed at `at`.
  qor::Bullet* Shot(const engine::Object* tmpl, qor::Character::Faction faction, const engine::Vector3& at) {
    return qor::Bullet::Fire(tmpl, faction, 2.0f, at, {1.0f, 0.0f, 0.0f}, 0.0f);
  }
};

TEST(TrainBoss, TheFightOpensInTheDynamitePhaseWithTheFloorOfTheDifficulty) {
  EXPECT_FLOAT_EQ(Fight::HealthFloor(0), 1000.0f);
  EXPECT_FLOAT_EQ(Fight::HealthFloor(1), 960.0f);
  EXPECT_FLOAT_EQ(Fight::HealthFloor(2), 920.0f);
  // The floor drops by 40 per difficulty, but a value outside the table gives 0 and does not carry
  // the line on, which would give 720 here.
  EXPECT_FLOAT_EQ(Fight::HealthFloor(7), 0.0f);
  Roof r;
  ASSERT_NE(r.fight, nullptr);
  ASSERT_TRUE(r.fight->running());
  EXPECT_EQ(r.fight->_minigameState, Phase::TNT);
  EXPECT_NE(r.fight->_bossState, Fight::BOSS_STATE::MOVE_TO_GATLING) << "he goes to his throwing spot";
  EXPECT_NE(r.fight->_bossState, Fight::BOSS_STATE::USING_GATLING);
  r.boss->stats()->health = r.boss->stats()->maxHealth;
  EXPECT_FLOAT_EQ(r.fight->BarValue(), 1.0f);
  // `hp_offset` is the floor of the fight now running, so the bar counts from there and not from
  // zero health.
  r.boss->stats()->health = r.fight->hp_offset;
  EXPECT_FLOAT_EQ(r.fight->BarValue(), 0.0f) << "the bar is empty at the floor, whatever the floor";
  r.boss->stats()->health = r.boss->stats()->maxHealth;
  // The cast gives null unless the computer commands Gorm. The chart carries Valix's name although
  // Gorm is the one running it.
  const auto* cpu = dynamic_cast<qor::CharacterCommander_CPU*>(r.gorm->commander());
  ASSERT_NE(cpu, nullptr);
  EXPECT_EQ(cpu->currentAIFlowchartName(), "Valix/MG_WesternBossAI");
}

TEST(TrainBoss, AShotAtTheMannedGatlingHurtsTheBossAndOnlyThen) {
  Roof r;
  ASSERT_NE(r.fight, nullptr);
  qor::LVL_TRAINBOSS::Gatling* gun = r.fight->gatling.Get();
  ASSERT_NE(gun, nullptr);
  const engine::Object* tmpl = r.fight->valixCrossSight->bulletTemplate.Get();
  // Not manned: the shot bursts on the gun and counts for nothing.
  r.Shot(tmpl, qor::Character::Faction::GOOD, gun->hitBoxOrigin->transform().position());
  r.services.runner.Step(2);
  EXPECT_EQ(r.fight->nbHits, 0);
  // Manned: the gatling phase with the boss at his gun.
  r.fight->SwitchToGatlingState();
  // The switch only starts the phase; the boss still has to reach his gun. The state is asserted
  // afterwards because a shot at an unmanned gun counts for nothing, as shown above.
  r.Step(4.0f);
  ASSERT_EQ(r.fight->_bossState, Fight::BOSS_STATE::USING_GATLING);
  EXPECT_FALSE(gun->paused) << "the gun runs while he stands at it";
  const float hp = r.boss->stats()->health;
  r.Shot(tmpl, qor::Character::Faction::GOOD, gun->hitBoxOrigin->transform().position());
  r.services.runner.Step(2);
  EXPECT_EQ(r.fight->nbHits, 1);
  EXPECT_LT(r.boss->stats()->health, hp);
  EXPECT_EQ(r.fight->_minigameState, Phase::TNT) << "back to the dynamite";
  // The name is a static member, so it is read from the class and not from the boss.
  EXPECT_EQ(qor::CharacterState_HITTED_TRAINBOSS::hitAnimationName, "gatling_hit");
}

TEST(TrainBoss, ABlastBesideTheBossSendsHimToTheGatlingAndHurtsEveryoneNear) {
  Roof r;
  ASSERT_NE(r.fight, nullptr);
  engine::Object* copy = engine::Object::Instantiate(r.fight->bossTNTTemplate.Get(), nullptr);
  // The copy is placed one unit to the boss's side before it is activated, then exploded by hand
  // so that the fuse plays no part.
  copy->transform().SetPosition(r.boss->transform().position() + engine::Vector3(-1.0f, 0.5f, 0.0f));
  copy->SetActive(true);
  auto* tnt = copy->GetComponent<qor::LVL_TRAINBOSS::TNT>();
  ASSERT_NE(tnt, nullptr);
  const float hp = r.boss->stats()->health;
  tnt->Explode();
  r.services.runner.Step(2);
  EXPECT_LT(r.boss->stats()->health, hp);
  EXPECT_EQ(r.fight->_minigameState, Phase::GATLING);
}

TEST(TrainBoss, TheFuseBurnsOutInAboutSixAndAHalfSeconds) {
  Roof r;
  engine::Object* copy = engine::Object::Instantiate(r.fight->bossTNTTemplate.Get(), nullptr);
  copy->transform().SetPosition({2.0f, 0.2f, -4.0f});
  copy->SetActive(true);
  // The stick destroys itself when it blows, so it is held by a Ref, which then tests false; a raw
  // pointer would dangle in the loop below.
  engine::Ref<qor::LVL_TRAINBOSS::TNT> tnt = copy->GetComponent<qor::LVL_TRAINBOSS::TNT>();
  const float t0 = engine::Time::time();
  while (tnt && engine::Time::time() - t0 < 8.0f) r.services.runner.Step();
  EXPECT_FALSE(tnt) << "blown up";
  // 10 / 1.5 is about 6.67 s, so 6.47 to 6.87 passes. The loop's limit of 8 s lies outside that,
  // so a stick that never blows ends the loop and fails both checks.
  EXPECT_NEAR(engine::Time::time() - t0, 10.0f / 1.5f, 0.2f);
}

TEST(TrainBoss, APileStopsTheGatlingsBulletsAndChipsItsBottomCrate) {
  Roof r;
  qor::LVL_TRAINBOSS::Pile* pile = r.fight->piles[0].Get();
  ASSERT_NE(pile, nullptr);
  qor::BreakableItem* bottom = pile->items[0].Get();
  const float hp = bottom->hp;
  const engine::Object* tmpl = r.fight->gatling->bulletTemplate.Get();
  qor::Bullet* b = r.Shot(tmpl, qor::Character::Faction::EVIL, pile->transform().position() + engine::Vector3(0, 2, 0));
  engine::Ref<qor::Bullet> ref(b);
  r.services.runner.Step(2);
  // A stopped bullet may already be destroyed or only marked as exploded; either counts, and the
  // empty Ref is tested first.
  EXPECT_TRUE(!ref || ref->exploded);
  EXPECT_NEAR(bottom->hp, hp - 0.1f, 1e-4f);
  // The heroes' own shots pass untouched.
  engine::Ref<qor::Bullet> good(r.Shot(r.fight->valixCrossSight->bulletTemplate.Get(), qor::Character::Faction::GOOD,
                                       pile->transform().position() + engine::Vector3(0, 2, 0)));
  r.services.runner.Step(2);
  ASSERT_TRUE(good);
  EXPECT_FALSE(good->exploded);
}

TEST(TrainBoss, CoverIsWithinOneOfAPilesCoverPoint) {
  Roof r;
  qor::LVL_TRAINBOSS::Pile* pile = r.fight->piles[0].Get();
  const engine::Vector3 cover = pile->transform().position() + engine::Vector3(-1.4f, 0.0f, 0.0f);
  // The cover point lies 1.4 to the pile's left. 0.99 away is inside and exactly 1.0 is outside,
  // so the limit itself gives no cover. All piles are passed in, so the second spot must be out of
  // reach of the others too.
  r.valix->transform().SetPosition(cover + engine::Vector3(0.99f, 0.0f, 0.0f));
  EXPECT_TRUE(Fight::InCover(r.valix, r.fight->piles));
  r.valix->transform().SetPosition(cover + engine::Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_FALSE(Fight::InCover(r.valix, r.fight->piles));
}

TEST(TrainBoss, ASightNeedsTwoPressesAndBulletTimeLastsWhileOneIsUp) {
  Roof r;
  CrossSight* sight = r.fight->valixCrossSight.Get();
  ASSERT_NE(sight, nullptr);
  r.fight->SwitchToGatlingState();
  qor::InputState press;
  press.attack0 = qor::InputState::ButtonState::DOWN;
  // The press goes straight to the fight, without keyboard or frame, so the sight and the shot
  // count can be checked at once.
  r.fight->ProcessAttackInput(r.valix, press);
  EXPECT_TRUE(sight->isOn()) << "the first press shows it";
  const int shots = r.fight->nbShots;
  EXPECT_EQ(shots, 0) << "and does not fire";
  r.Step(0.8f);
  EXPECT_EQ(r.fight->_bulletTimeState, Fight::BULLETTIME_STATE::ON);
  EXPECT_LT(engine::Time::timeScale(), 0.2f);
  ASSERT_TRUE(r.fight->bulletTimeVignette);
  EXPECT_TRUE(r.fight->bulletTimeVignette->enabled()) << "the dark look is on";
  EXPECT_GT(r.fight->bulletTimeVignette->contrast, 100.0f) << "settled in real time, whatever the slowed clock";
  press.attack0 = qor::InputState::ButtonState::DOWN;
  r.fight->ProcessAttackInput(r.valix, press);
  EXPECT_FALSE(sight->isOn());
  EXPECT_EQ(r.fight->nbShots, 1) << "the second fires";
  // Bullet time ends on a later frame, not inside the press, and only when neither hero's sight is
  // up.
  r.services.runner.Step(2);
  EXPECT_EQ(r.fight->_bulletTimeState, Fight::BULLETTIME_STATE::OFF);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), Fight::kTimeScaleBase);
  // The dark look takes longer to clear than the state, which was already OFF after two frames.
  r.Step(1.0f);
  EXPECT_FALSE(r.fight->bulletTimeVignette->enabled()) << "and off again";
}

}  // namespace
