// The fun park's boss fight on its shipped scene: the rocket rail's states and which punches fly,
// the rocket as the one hit that hurts the boss, the boss's state table, the rocket kept inside the
// arena, the computer heroes' charts, the boss's panel, and the carousel's partner chart.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI_FC.h"
#include "game/bosses/lunapark/CharacterState_LUNAPARKBOSS.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDCharacter.h"
#include "game/states/CharacterState_IDLE.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::LVL_LUNAPARK_MiniRocketRail;
using RAIL = LVL_LUNAPARK_MiniRocketRail::STATE;
using FIGHT = qor::Minigame_LVL_LUNAPARKBOSS;

struct Arena {
  qortest::Services services;
  FIGHT* fight = nullptr;
  LVL_LUNAPARK_MiniRocketRail* rail = nullptr;
  qor::Character *boss = nullptr, *gorm = nullptr, *valix = nullptr;
  explicit Arena(qor::Player::CONTROLLER valixController = qor::Player::CONTROLLER::CPU) {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
    qor::PlayerManager::Join(1, valixController, qor::Player::CHARACTER::VALIX);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_LUNAPARK"));
    services.runner.Step(3);
    services.runner.Step(9 * 60);  // the opening's cutscene holds the heroes for eight seconds
    fight = FIGHT::instance.Get();
    rail = fight ? fight->rocketRail.Get() : nullptr;
    boss = fight ? fight->boss.Get() : nullptr;
    gorm = qor::LevelManager::instance()->gorm.Get();
    valix = qor::LevelManager::instance()->valix.Get();
  }
  ~Arena() { qor::PlayerManager::ResetSlots(); }
  void Begin() {
    qor::LevelLogic::Instance->GoTo("MG_LUNAPARKBOSS");
    services.runner.Step(2);
  }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
  template <typename S>
  bool BossIn() const {
    return dynamic_cast<S*>(boss->currentState()) != nullptr;
  }
  template <typename S>
  S* Force() {
    S* s = boss->stateMachine()->ChangeState<S>();
    services.runner.Step();
    return s;
  }
  /// The hero walks up to the rail and works it (as the grab button would).
  void Work(qor::Character* hero) {
    hero->transform().SetPosition(rail->interactionPoints.front()->transform().position());
    ASSERT_TRUE(rail->CanInteract(hero));
    rail->BeginCharacterInteraction(hero);
  }
  /// Runs until the rail leaves `s`, at most `seconds`.
  void While(RAIL s, float seconds) {
    const float t0 = engine::Time::time();
    while (rail->state() == s && engine::Time::time() - t0 < seconds) services.runner.Step();
  }
};

TEST(LunaParkRail, GormsPunchFliesValixsFailsAndEnemiesNeverWorkIt) {
  Arena a(qor::Player::CONTROLLER::KEYBOARD);
  ASSERT_NE(a.rail, nullptr);
  ASSERT_NE(a.boss, nullptr);
  a.Begin();
  EXPECT_TRUE(a.BossIn<qor::CharacterState_TALK_LUNAPARKBOSS>()) << "the fight's start starts the talk";
  EXPECT_FALSE(a.rail->CanInteract(a.boss)) << "an enemy never works the rail";

  // Valix's punch: the fail clip, the rocket stays, the rail counts as used all the same.
  a.Work(a.valix);
  EXPECT_EQ(a.rail->state(), RAIL::LAUNCHING);
  EXPECT_FALSE(a.rail->CanInteract(a.gorm)) << "in use";
  a.While(RAIL::LAUNCHING, 2.5f);
  EXPECT_EQ(a.rail->state(), RAIL::MOVING);
  a.While(RAIL::MOVING, 3.0f);
  EXPECT_EQ(a.rail->state(), RAIL::DEFAULT);
  EXPECT_TRUE(a.rail->someoneAlreadyUsedMe);

  // Gorm's: the rocket flies to the talking boss, right of the rail, and hits him.
  const float health = a.boss->stats()->health;
  a.Work(a.gorm);
  a.While(RAIL::LAUNCHING, 2.5f);
  a.While(RAIL::MOVING, 3.0f);
  EXPECT_EQ(a.rail->state(), RAIL::FLYING);
  EXPECT_NEAR(a.rail->bossTarget().y, a.boss->GetPosition().y + 8.0f, 1e-3f);
  a.While(RAIL::FLYING, 3.0f);
  EXPECT_LT(a.boss->stats()->health, health);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_HITTED_LUNAPARKBOSS>());
  a.While(RAIL::BOUNCING, 3.0f);
  EXPECT_EQ(a.rail->state(), RAIL::EMPTY);
  qor::PickableItem* rocket = a.fight->pickableRocket.Get();
  EXPECT_TRUE(rocket->gameObject()->activeSelf()) << "the rocket lies at the landing point as an item";
  EXPECT_NEAR(rocket->transform().position().x, a.fight->rocketTargets.front()->transform().position().x, 1e-3f);

  // The empty rail takes only a hero carrying the rocket.
  EXPECT_FALSE(a.rail->CanInteract(a.gorm));
  a.gorm->transform().SetPosition(rocket->transform().position());
  a.services.runner.Step();
  ASSERT_TRUE(rocket->TryToPick(a.gorm, a.gorm->interactions()->GetHand(0)));
  EXPECT_TRUE(a.rail->CanInteract(a.gorm));
  a.Work(a.gorm);
  EXPECT_EQ(a.rail->state(), RAIL::DEFAULT) << "loaded again";
  EXPECT_FALSE(rocket->gameObject()->activeSelf());
  EXPECT_FALSE(a.gorm->interactions()->HasItemInHands());
}

TEST(LunaParkRail, APunchWithoutItsBlowFreesTheRailAfterTwoSeconds) {
  Arena a(qor::Player::CONTROLLER::KEYBOARD);
  a.Begin();
  a.rail->BeginCharacterInteraction(a.gorm);  // straight in, without the punch clip's state
  a.gorm->stateMachine()->ChangeState<qor::CharacterState_IDLE_PLAYER>();
  a.services.runner.Step();
  a.gorm->drawer()->PlayAnimation(qor::CharacterAnimation::Animation::IDLE);  // no "HIT" will come
  a.Step(1.9f);
  EXPECT_EQ(a.rail->state(), RAIL::LAUNCHING);
  a.Step(0.2f);
  EXPECT_EQ(a.rail->state(), RAIL::DEFAULT);
  EXPECT_FALSE(a.rail->IsInteracting()) << "the worker is let go, not left waiting";
}

// Where the flying rocket finds the boss: talking only right of the rail; idle or calling anywhere.
TEST(LunaParkRail, TheRocketHitsOnlyAnOpenBoss) {
  Arena a(qor::Player::CONTROLLER::KEYBOARD);
  a.Begin();
  const float railX = a.rail->transform().position().x;
  struct Case {
    const char* what;
    float dx;
    int state;  // 0 talk, 1 idle, 2 call, 3 charge
    bool hit;
  };
  for (const Case& c : {Case{"talking on the right", 5, 0, true}, Case{"talking on the left", -5, 0, false},
                        Case{"idle on the left", -5, 1, true}, Case{"calling on the right", 5, 2, true},
                        Case{"charging", 5, 3, false}}) {
    a.boss->transform().SetPosition(engine::Vector3(railX + c.dx, 0.0f, 0.0f));
    switch (c.state) {
      case 0: a.boss->stateMachine()->ChangeState<qor::CharacterState_TALK_LUNAPARKBOSS>(); break;
      case 1: a.boss->stateMachine()->ChangeState<qor::CharacterState_IDLE_LUNAPARKBOSS>(); break;
      case 2: a.boss->stateMachine()->ChangeState<qor::CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>(); break;
      default: a.boss->stateMachine()->ChangeState<qor::CharacterState_CHARGE_LUNAPARKBOSS>(); break;
    }
    a.services.runner.Step();
    EXPECT_EQ(a.rail->OnTarget(), c.hit) << c.what;
  }
}

TEST(LunaParkBoss, OnlyTheFightsRocketHurtsHimThroughAHit) {
  Arena a;
  a.Begin();
  a.Force<qor::CharacterState_IDLE_LUNAPARKBOSS>();
  qor::CharacterStats* s = a.boss->stats();
  const float before = s->health;
  ASSERT_NE(engine::Object::Find("Bottle_1"), nullptr);
  qor::PickableItem* bottle = engine::Object::Find("Bottle_1")->GetComponent<qor::PickableItem>();
  a.boss->commander()->ProcessHit(bottle, {1, 0, 0}, qor::DamagerHitType::STANDARD);
  a.boss->commander()->ProcessHit(a.gorm, {1, 0, 0}, qor::DamagerHitType::STANDARD);
  a.services.runner.Step();
  EXPECT_FLOAT_EQ(s->health, before) << "a bottle or a thrown body does nothing";
  EXPECT_TRUE(a.BossIn<qor::CharacterState_IDLE_LUNAPARKBOSS>());
  a.boss->commander()->ProcessHit(a.fight->pickableRocket.Get(), {1, 0, 0}, qor::DamagerHitType::STANDARD);
  a.services.runner.Step();
  EXPECT_LT(s->health, before);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_HITTED_LUNAPARKBOSS>());
  // In the charge nothing touches him, not even the rocket.
  a.Force<qor::CharacterState_CHARGE_LUNAPARKBOSS>();
  const float charging = s->health;
  a.boss->commander()->ProcessHit(a.fight->pickableRocket.Get(), {1, 0, 0}, qor::DamagerHitType::STANDARD);
  EXPECT_FLOAT_EQ(s->health, charging);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_CHARGE_LUNAPARKBOSS>());
}

TEST(LunaParkBoss, TheStateTableFromTheTalkToTheEscape) {
  Arena a;
  EXPECT_TRUE(a.BossIn<qor::CharacterState_DISABLE_LUNAPARKBOSS>()) << "waits for the fight";
  a.Step(1.0f);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_DISABLE_LUNAPARKBOSS>());
  a.Begin();
  EXPECT_TRUE(a.BossIn<qor::CharacterState_TALK_LUNAPARKBOSS>());

  // Idle in INTRO: never a charge nor a call, however long.
  a.fight->state = FIGHT::STATE::INTRO;
  a.Force<qor::CharacterState_IDLE_LUNAPARKBOSS>();
  a.Step(30.0f);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_IDLE_LUNAPARKBOSS>() || a.BossIn<qor::CharacterState_ATTACK_LUNAPARKBOSS>());
  // PHASE_A: the charge once a second of idle has passed (the rocket's flight not counted).
  a.fight->state = FIGHT::STATE::PHASE_A;
  a.fight->chargeTime = 0.0f;
  a.Step(1.1f);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_CHARGE_LUNAPARKBOSS>());
  EXPECT_LT(a.fight->chargeTime, 0.2f) << "reset by the charge";

  // The rocket's hit: reeling, then down on the floor, with henchmen.
  a.Force<qor::CharacterState_IDLE_LUNAPARKBOSS>();
  const std::size_t henchmen = a.fight->SpawnedEnemies.size();
  a.boss->commander()->ProcessHit(a.fight->pickableRocket.Get(), {1, 0, 0}, qor::DamagerHitType::STANDARD);
  a.Step(1.5f);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_STUNNED_LUNAPARKBOSS>());
  const std::size_t batch = a.fight->SpawnedEnemies.size() - henchmen;
  EXPECT_GE(batch, 4u);
  EXPECT_LE(batch, 7u);
  EXPECT_EQ(a.fight->SpawnedEnemies.back()->gameObject()->name, "BossNanoScagnozzo" + std::to_string(batch - 1));
  // Up after five seconds on the floor, then a call or a charge.
  a.fight->KnockOutHenchmen();
  a.Step(5.2f);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_STANDUP_LUNAPARKBOSS>() ||
              a.BossIn<qor::CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>() ||
              a.BossIn<qor::CharacterState_CHARGE_LUNAPARKBOSS>());

  // No health left: the dwarf jumps out, the legs run, and the fight ends 22 s into the run, once.
  a.Force<qor::CharacterState_IDLE_LUNAPARKBOSS>();
  a.boss->stats()->health = 1.0f;
  a.boss->commander()->ProcessHit(a.fight->pickableRocket.Get(), {1, 0, 0}, qor::DamagerHitType::STANDARD);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_DWARF_JUMP_LUNAPARKBOSS>());
  for (int i = 0; i < 600 && !a.BossIn<qor::CharacterState_DWARF_RUN_LUNAPARKBOSS>(); ++i) a.services.runner.Step();
  ASSERT_TRUE(a.BossIn<qor::CharacterState_DWARF_RUN_LUNAPARKBOSS>());
  EXPECT_TRUE(a.fight->dwarf->gameObject()->activeSelf());
  a.Step(21.8f);
  EXPECT_TRUE(a.fight->running()) << "not before 22 s";
  a.Step(0.4f);
  EXPECT_FALSE(a.fight->running());
  EXPECT_EQ(a.services.runner.log().Count("Minigame_LVL_LUNAPARKBOSS: the boss has run away"), 1);
}

TEST(LunaParkBoss, ABlowCutsTheTalkShortAndEveryBlowCostsTheSame) {
  Arena a;
  a.Begin();
  qor::CharacterStats* s = a.boss->stats();
  qor::CharacterAttack* punch = a.gorm->attacks()->GetCurrentAttack();
  ASSERT_NE(punch, nullptr);
  punch->targetAreas.front().damage = 7.0f;  // a heavy blow counts as the attacker's damage value alone
  const float before = s->health;
  a.boss->currentState()->ProcessAttacked(punch);
  a.services.runner.Step();
  const float one = before - s->health;
  EXPECT_GT(one, 0.0f);
  EXPECT_TRUE(a.BossIn<qor::CharacterState_IDLE_LUNAPARKBOSS>());
  EXPECT_EQ(a.services.runner.log().Count("LUNAPARKBOSS: the story is cut short"), 1);
  punch->targetAreas.front().damage = 1.0f;
  const float mid = s->health;
  a.boss->currentState()->ProcessAttacked(punch);
  EXPECT_FLOAT_EQ(mid - s->health, one) << "the same whatever the area's damage";
  EXPECT_FLOAT_EQ(punch->targetAreas.front().damage, 1.0f) << "the area's damage is put back";

  // A last blow in the talk beats him: the dwarf jumps out, the talk's own change to idle does not
  // undo it.
  a.Force<qor::CharacterState_TALK_LUNAPARKBOSS>();
  s->health = 0.5f;
  a.boss->currentState()->ProcessAttacked(punch);
  a.services.runner.Step();
  EXPECT_TRUE(a.BossIn<qor::CharacterState_DWARF_JUMP_LUNAPARKBOSS>());
}

TEST(LunaParkBoss, TheRocketStaysInsideTheArenaAndTheChartsFollowTheFight) {
  Arena a;
  a.Begin();
  qor::PickableItem* rocket = a.fight->pickableRocket.Get();
  rocket->gameObject()->SetActive(true);
  rocket->transform().SetPosition(engine::Vector3(60.0f, 1.0f, -12.0f));
  a.services.runner.Step();
  EXPECT_FLOAT_EQ(rocket->transform().position().z, FIGHT::kRocketMinZ);
  EXPECT_FLOAT_EQ(rocket->transform().position().x, 60.0f);

  auto chart = [](qor::Character* hero) {
    return dynamic_cast<qor::CharacterCommander_CPU*>(hero->commander())->currentAIFlowchartName();
  };
  EXPECT_EQ(chart(a.valix), FIGHT::kValixChart) << "the computer Valix takes the fight's chart at once";
}

}  // namespace

namespace {

// The boss's panel: hidden above the screen until the fight, slid down into view when it begins and
// left there (the panel's own shake does not pull it back), its bar following the boss's health.
TEST(LunaParkBoss, HisPanelSlidesInWithTheFightAndShowsHisHealth) {
  Arena a;
  qor::HUDCharacter* panel = a.fight->HUDboss.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "no boss panel before the fight";
  a.Begin();
  a.Step(1.0f);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_NEAR(panel->transform().localPosition().y, -256.0f, 0.5f) << "slid down into view and kept there";
  a.Step(0.5f);
  EXPECT_NEAR(panel->transform().localPosition().y, -256.0f, 0.5f);
  ASSERT_NE(panel->hpBar.Get(), nullptr);
  EXPECT_FLOAT_EQ(panel->hpBar->value(), 1.0f);
  a.Force<qor::CharacterState_IDLE_LUNAPARKBOSS>();
  a.boss->commander()->ProcessHit(a.fight->pickableRocket.Get(), {1, 0, 0}, qor::DamagerHitType::STANDARD);
  a.services.runner.Step(2);
  EXPECT_NEAR(panel->hpBar->value(), a.boss->stats()->health / a.boss->stats()->maxHealth, 1e-4f);
  EXPECT_LT(panel->hpBar->value(), 1.0f);
}

}  // namespace

namespace {

// The carousel's partner chart, plugged into the computer Valix on the shipped park: he heads for
// the cabin's roof mark first, not for the lever.
TEST(LunaParkCarouselPartner, TheHorsesChartSendsValixToTheCabinRoofFirst) {
  Arena a;
  engine::Object* roof = engine::Object::Find("cabinaRoofTarget");
  ASSERT_TRUE(roof && engine::Object::Find("cabinaFloorTarget"));
  a.valix->commander()->PlugAI<qor::AI_FC>("Valix/MG_LunaParkHorsesAI");
  auto distance = [&] { return glm::distance(a.valix->GetPosition(), roof->transform().position()); };
  const float before = distance();
  a.Step(1.0f);
  EXPECT_EQ(dynamic_cast<qor::CharacterCommander_CPU*>(a.valix->commander())->currentAIFlowchartName(),
            "Valix/MG_LunaParkHorsesAI");
  EXPECT_LT(distance(), before - 2.0f) << "walking to the roof mark";
}

}  // namespace
