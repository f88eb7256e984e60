// The state machine and the standing, walking, inert and death states.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/states/CharacterState_EMPTY.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_WALK.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterState_DEAD;
using qor::CharacterState_IDLE;
using qor::CharacterState_WALK;
using qor::InputState;

namespace {

using StatesTest = FighterTest;

// A row scales the stat speed it uses: the backwards row expects 4 × 0.5 = 2 units a second, the
// running row 9 × 1 = 9.
struct WalkCase {
  const char* name;
  engine::Vector3 move, look;
  bool run;
  float speedFactor;  // of walkSpeed (run: of runSpeed)
};

TEST_F(StatesTest, AWalkMovesAtWalkSpeedBackwardsAtHalfAndRunsWhenRunIsHeld) {
  MakeGround(40.0f);
  const WalkCase cases[] = {
      {"forward", {1, 0, 0}, {1, 0, 0}, false, 1.0f},
      {"backwards", {-1, 0, 0}, {1, 0, 0}, false, 0.5f},
      {"across the look", {0, 0, 1}, {1, 0, 0}, false, 1.0f},
      {"running", {1, 0, 0}, {1, 0, 0}, true, 1.0f},
  };
  for (const WalkCase& k : cases) {
    // Every case gets its own fighter at the origin, and the end of the loop destroys it at once,
    // so no walker of an earlier row stands in the path of the next.
    Fighter f = MakeBareFighter("Walker", Character::Faction::GOOD, {0, 0, 0});
    f.stats->walkSpeed = 4.0f;
    f.stats->runSpeed = 9.0f;
    runner.Step(1);
    CharacterState_WALK* walk = f.sm->ChangeState<CharacterState_WALK>();
    ASSERT_NE(walk, nullptr);
    walk->inputState().moveVector = k.move;
    walk->inputState().lookVector = k.look;
    walk->inputState().run = k.run ? InputState::ButtonState::PRESSING : InputState::ButtonState::OFF;
    if (k.run) {
      // Called by hand before the start position is taken, so the change from walk to run falls
      // outside the measured stretch; otherwise part of it could pass at walk speed.
      walk->UpdateWalk();  // the walk turns into a run from the next frame on
      EXPECT_EQ(walk->walkState(), CharacterState_WALK::STATE::RUN) << k.name;
    }
    const engine::Vector3 start = f.c->transform().position();
    constexpr int kFrames = 30;
    runner.Step(kFrames);
    ASSERT_EQ(f.sm->currentState(), walk) << k.name;
    const float speed = (k.run ? f.stats->runSpeed : f.stats->walkSpeed) * k.speedFactor;
    const float travelled = glm::length(f.c->transform().position() - start);
    // 30 frames at 60 a second are half a second, so the rows expect 2, 1, 2 and 4.5 units, with
    // 0.05 to spare.
    EXPECT_NEAR(travelled, speed * kFrames / 60.0f, 0.05f) << k.name;
    engine::Object::DestroyImmediate(f.c->gameObject());
  }
}

TEST_F(StatesTest, IdleWalksOnAnyMoveAndAWalkThatBarelyMovesStopsAtOnce) {
  Fighter f = MakeBareFighter("Walker", Character::Faction::GOOD, {0, 0, 0});
  runner.Step(1);
  ASSERT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << "the default entry state";
  EXPECT_EQ(f.c->direction(), engine::Vector3(1, 0, 0));

  f.sm->currentState()->inputState().moveVector = {0, 0, 0};
  runner.Step(1);
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << "a zero move stands";

  // 0.0005 lies between the two thresholds: more than zero, so the idle starts a walk, yet not
  // above 0.001, so the walk goes back to idle one frame later.
  f.sm->currentState()->inputState().moveVector = {0.0005f, 0, 0};
  f.sm->currentState()->inputState().lookVector = {-1, 0, 0};
  runner.Step(1);
  EXPECT_TRUE(f.sm->IsState<CharacterState_WALK>());
  EXPECT_EQ(f.c->direction(), engine::Vector3(-1, 0, 0)) << "the idle turns the fighter before walking";
  runner.Step(1);
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>()) << "a walk treats lengths up to 0.001 as standing";
}

struct EmptyHeld : qor::CharacterState_EMPTY {};
struct WalkGorm : CharacterState_WALK {};
struct WalkValix : CharacterState_WALK {};
// Deriving from WalkValix means a dynamic_cast to WalkValix accepts this type too, so a check that
// must tell the two apart has to compare typeid.
struct WalkGorm2 : WalkValix {};
struct BeginSpy : qor::CharacterState {
  // Stays null unless Begin runs and finds a current state, so the comparison in the test also
  // proves that Begin was called.
  qor::CharacterState* currentAtBegin = nullptr;
  void Begin() override { currentAtBegin = stateMachine()->currentState(); }
};

TEST_F(StatesTest, OverridesReplaceStatesByNameTheLaterPairWinningButNotTheEntryState) {
  qor::CharacterStateMachine::RegisterState<WalkGorm>("CharacterState_WALK_GORM");
  qor::CharacterStateMachine::RegisterState<WalkValix>("CharacterState_WALK_VALIX");
  qor::CharacterStateMachine::RegisterState<EmptyHeld>("CharacterState_EMPTY_HELD");
  Fighter f = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  f.sm->entryState = "CharacterState_EMPTY";
  // The pairs leave out the CharacterState_ prefix that registration and entryState spell out.
  // They are in place before the first step, in which the entry state is made and the unregistered
  // NOPE is logged. WALK appears twice, so the list order matters: the pair that names WALK_VALIX
  // comes last and wins.
  f.sm->statesOverrides = {{"WALK", "WALK_GORM"}, {"WALK", "WALK_VALIX"}, {"EMPTY", "EMPTY_HELD"}, {"IDLE", "NOPE"}};
  runner.Step(1);
  qor::CharacterState* entry = f.sm->currentState();
  EXPECT_EQ(typeid(*entry), typeid(qor::CharacterState_EMPTY)) << "the entry state is made by its own name";
  EXPECT_TRUE(runner.log().Contains("unknown state in override"));

  qor::CharacterState* old = f.sm->currentState();
  BeginSpy* spy = f.sm->ChangeState<BeginSpy>();
  EXPECT_EQ(spy->currentAtBegin, old) << "Begin runs before the new state becomes current";
  EXPECT_EQ(f.sm->previousState(), old);

  CharacterState_WALK* w = f.sm->ChangeState<CharacterState_WALK>();
  EXPECT_NE(dynamic_cast<WalkValix*>(w), nullptr);

  // An override of an override is not followed; a run-time override takes effect at the next change.
  f.sm->SetOverride<WalkValix, WalkGorm2>();
  // WALK leads to WalkValix, and WalkValix now leads to WalkGorm2, but the lookup takes one step
  // and stops at WalkValix.
  EXPECT_EQ(f.sm->GetOverrideType<CharacterState_WALK>(), std::type_index(typeid(WalkValix)));
  EXPECT_EQ(typeid(*f.sm->ChangeState<CharacterState_WALK>()), typeid(WalkValix));
  f.sm->SetOverride<CharacterState_WALK, WalkGorm>();
  EXPECT_NE(dynamic_cast<WalkValix*>(f.sm->currentState()), nullptr);
  EXPECT_NE(dynamic_cast<WalkGorm*>(f.sm->ChangeState<CharacterState_WALK>()), nullptr);
}

TEST_F(StatesTest, AnUnknownEntryStateIsReportedAndTheFighterStandsIdle) {
  Fighter f = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  f.sm->entryState = "CharacterState_FLY";
  runner.Step(1);
  EXPECT_TRUE(runner.log().Contains("unknown entry state"));
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>());
}

TEST_F(StatesTest, ALethalBlowKillsAndTheDeadFighterIsSwitchedOffAfterItsBlink) {
  SetDifficulty(2);
  Fighter f = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  f.stats->health = 40.0f;
  f.stats->isStunnable = false;
  runner.Step(2);
  auto* source = dynamic_cast<qor::Input_CPU*>(f.commander()->input());
  ASSERT_NE(source, nullptr);
  FixedDamager blow(40.0f);  // exactly the health left
  // ProcessHit takes the health and enters the hit state within the call, so both are checked with
  // no frame in between. The push of 2 along x would show up as movement if the hit state applied
  // it before seeing zero health.
  f.commander()->ProcessHit(&blow, {2, 0, 0}, qor::DamagerHitType::HEAVY);
  ASSERT_TRUE(f.sm->IsState<qor::CharacterState_HITTED>()) << "every blow goes through the hit state";
  EXPECT_FLOAT_EQ(f.stats->health, 0.0f);
  const engine::Vector3 start = f.c->GetPosition();
  runner.Step(1);
  ASSERT_TRUE(f.sm->IsState<CharacterState_DEAD>()) << "no stun for this fighter: the hit state kills it";
  EXPECT_EQ(f.c->GetPosition(), start) << "the hit state at zero health changes state before it pushes";
  EXPECT_EQ(source->currentAI(), nullptr) << "the dead have no AI";

  runner.StepSeconds(2.0);
  EXPECT_TRUE(f.c->gameObject()->activeInHierarchy()) << "down, still blinking";
  // Two checks bracket the moment: still active after about 2 seconds, inactive after about 3. The
  // exact length of the blink is left open.
  runner.StepSeconds(1.0);
  EXPECT_FALSE(f.c->gameObject()->activeInHierarchy());
  EXPECT_FALSE(f.c->isActiveAndEnabled());
}

TEST_F(StatesTest, BlowsOnTheDeadAndOnTheInertStateDoNothing) {
  SetDifficulty(2);
  Fighter f = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  f.stats->isStunnable = false;
  runner.Step(2);
  FixedDamager blow(150.0f);
  f.commander()->ProcessHit(&blow, {0, 0, 0}, qor::DamagerHitType::STANDARD);
  runner.Step(1);
  // Kept as a pointer because IsState would also accept a second, freshly entered dead state;
  // comparing addresses shows that the blow caused no new change.
  qor::CharacterState* dead = f.sm->currentState();
  ASSERT_TRUE(f.sm->IsState<CharacterState_DEAD>());
  f.stats->health = 5.0f;  // as if revived by a script: the state alone decides
  f.commander()->ProcessHit(&blow, {0, 0, 0}, qor::DamagerHitType::STANDARD);
  EXPECT_EQ(f.sm->currentState(), dead);
  EXPECT_FLOAT_EQ(f.stats->health, 5.0f);

  f.sm->ChangeState<qor::CharacterState_EMPTY>();
  f.commander()->ProcessHit(&blow, {0, 0, 0}, qor::DamagerHitType::STANDARD);
  EXPECT_FLOAT_EQ(f.stats->health, 5.0f);
  EXPECT_TRUE(f.sm->IsState<qor::CharacterState_EMPTY>());
}

TEST_F(StatesTest, AHitWithoutTheAutomaticChangeStillHurtsButKeepsTheState) {
  SetDifficulty(2);
  Fighter f = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  runner.Step(2);
  // The switch is set on the current state object. The hit still lowers the health, which stops at
  // zero under a blow of 500, and he stays idle because nothing changes the state within the call.
  f.sm->currentState()->SetAutoChangeToHitted(false);
  FixedDamager blow(500.0f);
  f.commander()->ProcessHit(&blow, {0, 0, 0}, qor::DamagerHitType::SLIDE);
  EXPECT_FLOAT_EQ(f.stats->health, 0.0f);
  EXPECT_TRUE(f.sm->IsState<CharacterState_IDLE>());
}

}  // namespace

namespace {

TEST_F(StatesTest, AFighterDestroyedWhileBlinkingLeavesTheBlinkHarmless) {
  SetDifficulty(2);
  // With the game object present the blink runs there, so it outlives the fighter.
  nlohmann::json doc;
  engine::SceneLoader::Parse(kGameScene, "game.json", doc);
  engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
  Fighter f = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  AddDrawer(f.c);
  f.stats->isStunnable = false;
  runner.Step(2);
  FixedDamager blow(1000.0f);
  f.commander()->ProcessHit(&blow, {0, 0, 0}, qor::DamagerHitType::STANDARD);
  runner.Step(1);
  ASSERT_TRUE(f.sm->IsState<CharacterState_DEAD>());
  // The destruction has to land inside the blink, which the lethal blow test shows still running
  // at 2 seconds and over by 3. The second after it carries the blink past its end with its
  // fighter gone.
  runner.StepSeconds(2.1);
  engine::Object::Destroy(f.c->gameObject());
  runner.StepSeconds(1.0);
  EXPECT_EQ(engine::Object::Find("Enemy"), nullptr);
}

}  // namespace
