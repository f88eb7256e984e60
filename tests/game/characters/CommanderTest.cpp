// Commanders: the input hand-over, registration through switch-offs, AI plugging and blows.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "game/characters/Director.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::InputState;

namespace {

using CommanderTest = FighterTest;

// Counts occurrences instead of testing membership, so a commander registered twice shows up as 2.
// The pointer is compared and never dereferenced, which is why a test can still ask about a
// commander whose object was just destroyed.
int Registrations(qor::LevelManager* hub, qor::CharacterCommander* c) {
  auto all = hub->GetCommanders();
  return static_cast<int>(std::count(all.begin(), all.end(), c));
}

TEST_F(CommanderTest, ProcessInputHandsTheStateTheFrameAndResetsIt) {
  Fighter f = MakeFighter("Hero", Character::Faction::GOOD, {0, 0, 0}, Driver::CPU);
  runner.Step(2);
  qor::CharacterCommander* comm = f.commander();
  ASSERT_NE(comm->input(), nullptr);
  ASSERT_NE(f.sm->currentState(), nullptr);
  // A reference to the source's own state, not a copy: the checks on it after the call see what
  // ProcessInput left behind.
  InputState& in = comm->input()->state();
  in.moveVector = {0.5f, 0.0f, 0.25f};
  in.lookVector = {1.0f, 0.0f, 0.0f};
  in.attack0 = InputState::ButtonState::DOWN;
  in.run = InputState::ButtonState::PRESSING;

  // No runner step lies between writing the state and reading it back, so what is checked below
  // comes from this one hand-over.
  comm->ProcessInput();

  // The character state must hold its own copy, taken before the reset. If both sides shared one
  // InputState, the 0.5 and DOWN expected here could not hold together with the zero and OFF
  // expected below.
  InputState& got = f.sm->currentState()->inputState();
  EXPECT_EQ(got.moveVector, engine::Vector3(0.5f, 0.0f, 0.25f));
  EXPECT_EQ(got.attack0, InputState::ButtonState::DOWN);
  EXPECT_EQ(got.run, InputState::ButtonState::PRESSING);
  EXPECT_EQ(in.moveVector, engine::Vector3(0.0f));
  EXPECT_EQ(in.lookVector, engine::Vector3(0.0f));
  EXPECT_EQ(in.attack0, InputState::ButtonState::OFF);
  EXPECT_EQ(in.run, InputState::ButtonState::OFF);
}

TEST_F(CommanderTest, InputIsResetEvenWithoutACurrentState) {
  Fighter f = MakeFighter("Hero", Character::Faction::GOOD, {0, 0, 0}, Driver::CPU);
  // Done before the first step, so the commander runs its first frames with no state machine to
  // feed. f.sm must not be used from here on; the test goes on through f.commander().
  engine::Object::DestroyImmediate(f.sm->gameObject());
  runner.Step(2);
  qor::CharacterCommander* comm = f.commander();
  ASSERT_NE(comm->input(), nullptr);
  comm->input()->state().attack1 = InputState::ButtonState::DOWN;
  comm->ProcessInput();
  EXPECT_EQ(comm->input()->state().attack1, InputState::ButtonState::OFF);
}

TEST_F(CommanderTest, SwitchingOffAndOnKeepsOneRegistration) {
  for (Driver driver : {Driver::CPU, Driver::Human}) {
    Fighter f = MakeFighter("Hero", Character::Faction::GOOD, {0, 0, 0}, driver);
    runner.Step(1);
    qor::CharacterCommander* comm = f.commander();
    EXPECT_EQ(Registrations(hub(), comm), 1);
    // Two rounds, because leftovers add up: a source added at each switch-on would give a child
    // count of 3 after the loop instead of 1.
    for (int round = 0; round < 2; ++round) {
      comm->gameObject()->SetActive(false);
      // Removal has to show at once, while the registration below is given one frame to happen.
      EXPECT_EQ(Registrations(hub(), comm), 0);
      comm->gameObject()->SetActive(true);
      runner.Step(1);
      EXPECT_EQ(Registrations(hub(), comm), 1) << "round " << round;
    }
    // Re-initialising keeps the one input source it had.
    EXPECT_EQ(comm->gameObject()->transform().childCount(), 1);
    engine::Object::DestroyImmediate(f.c->gameObject());
    EXPECT_EQ(Registrations(hub(), comm), 0);
  }
}

TEST_F(CommanderTest, PlugAIOnAComputerCommanderSwapsTheChart) {
  engine::Object* root = engine::Object::Create("Enemy");
  Character* c = root->AddComponent<Character>();
  c->faction = Character::Faction::EVIL;
  auto* cpu = c->SetCommander<qor::CharacterCommander_CPU>();
  // Set ahead of the step, after which the chart with this name is expected to be running.
  cpu->AI_FC_TemplateName = "Valix/Main";
  runner.Step(1);
  EXPECT_EQ(cpu->currentAIFlowchartName(), "Valix/Main");
  // Kept to prove that plugging a chart reuses the source. The cast gives null for another kind of
  // source, and the assert then stops the test before it is dereferenced.
  auto* source = dynamic_cast<qor::Input_CPU*>(cpu->input());
  ASSERT_NE(source, nullptr);

  cpu->PlugAI<qor::AI_FC>("EnemyBase/SearchTarget");
  EXPECT_EQ(cpu->currentAIFlowchartName(), "EnemyBase/SearchTarget");
  EXPECT_EQ(cpu->input(), source) << "the same source runs the new chart";
  EXPECT_NE(source->currentAI(), nullptr);

  cpu->RemoveAI();
  EXPECT_EQ(source->currentAI(), nullptr);
  // The name outlives the AI, so it does not tell whether a chart is running; currentAI() does.
  EXPECT_EQ(cpu->currentAIFlowchartName(), "EnemyBase/SearchTarget");
}

TEST_F(CommanderTest, TheBaseKindRefusesAIsWithAnErrorNotAThrow) {
  engine::Object* root = engine::Object::Create("Prop");
  Character* c = root->AddComponent<Character>();
  auto* base = c->SetCommander<qor::CharacterCommander>();
  runner.Step(1);
  EXPECT_NO_THROW(base->PlugAI<qor::AI_FC>("SearchTarget"));
  EXPECT_NO_THROW(base->RemoveAI());
  // The log line is the one trace of the refusal. A base commander also has no input source, so
  // code that handles commanders in general has to allow for a null input().
  EXPECT_TRUE(runner.log().Contains("IMPLEMENT HERE"));
  EXPECT_EQ(base->input(), nullptr);
}

TEST_F(CommanderTest, TheDirectorHandsInputToEveryCommanderAlsoWithRulesOff) {
  Fighter a = MakeFighter("A", Character::Faction::GOOD, {0, 0, 0}, Driver::CPU);
  Fighter b = MakeFighter("B", Character::Faction::EVIL, {3, 0, 0}, Driver::CPU);
  runner.Step(2);
  qor::Director* director = qor::Director::instance();
  // Runs with the rules on and then off, to show that the hand-over in Step does not depend on
  // rule evaluation. The button is set anew in each pass because the hand-over resets it.
  for (bool rules : {true, false}) {
    director->ToggleRules(rules);
    for (Fighter* f : {&a, &b}) f->commander()->input()->state().block = InputState::ButtonState::DOWN;
    director->Step();
    for (Fighter* f : {&a, &b}) {
      EXPECT_EQ(f->sm->currentState()->inputState().block, InputState::ButtonState::DOWN) << rules;
      EXPECT_EQ(f->commander()->input()->state().block, InputState::ButtonState::OFF) << rules;
    }
  }
}

TEST_F(CommanderTest, BlowsReachTheCurrentStateThroughTheCommander) {
  // Pinned before the fighter is made, as the health expected below is an absolute number.
  SetDifficulty(2);
  Fighter f = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  runner.Step(2);
  FixedDamager blow(30.0f);
  f.commander()->ProcessHit(&blow, {1, 0, 0}, qor::DamagerHitType::STANDARD);
  EXPECT_FLOAT_EQ(f.stats->health, 70.0f);
  EXPECT_TRUE(f.sm->IsState<qor::CharacterState_HITTED>()) << "the blow reached the state, which reacts";
}

TEST_F(CommanderTest, AMeleeBlowRumblesTheHumansPadOnlyWhileAHumanDrivesTheHero) {
  engine::Joystick* pad = RumblingPad(runner);
  ASSERT_NE(pad, nullptr);
  for (Driver driver : {Driver::CPU, Driver::Human}) {
    // The pad is shared by both passes, so each starts from a still motor and the reading belongs
    // to its own blow.
    pad->StopVibration();
    Fighter f = MakeFighter("Hero", Character::Faction::GOOD, {0, 0, 0}, driver);
    runner.Step(1);
    // A null argument is enough here: the expected strength, 1 or 0, follows from the driver
    // alone.
    f.commander()->ProcessAttacked(nullptr);
    EXPECT_EQ(pad->GetVibration(0), driver == Driver::Human ? 1.0f : 0.0f);
    engine::Object::DestroyImmediate(f.c->gameObject());
  }
}

}  // namespace
