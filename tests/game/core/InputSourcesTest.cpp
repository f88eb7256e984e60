/*
 * Checks how keys, computer commanders and gamepad settings become the input state that characters
 * read each frame. The fixture starts the services, loads the shared game scene and creates a
 * player source for slot 0; tests then press scripted keys, step frames and read the state.
 * Buttons pass through down, pressing, up and off, and a run can come from its own button or from
 * a double tap, which has a small state machine of its own. A plugged AI takes the place of the
 * keys and writes into its own context. The exact number of frames between press and release
 * matters in most cases.
 */
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/time/Time.h"
#include "game/ai/AI.h"
#include "game/core/Input_CPU.h"
#include "game/core/Input_PLAYER.h"
#include "game/services/KeyboardRemap.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::KeyCode;
using qor::InputState;
using BS = InputState::ButtonState;
using Run = qor::Input_PLAYER::DOUBLE_CLICK_RUN_STATE;

// The key remaps are emptied before the scene is built and again at the end, so that no test
// starts with keys changed by another one.
struct InputScene {
  qortest::Services services;
  qor::Game* game = nullptr;
  InputScene() {
    qor::KeyboardRemap::Empty();
    nlohmann::json doc;
    engine::SceneLoader::Parse(qortest::kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    game = qor::Game::instance();
  }
  ~InputScene() { qor::KeyboardRemap::Empty(); }
  engine::ScriptedDevice& device() { return *services.runner.engine().GetService<engine::ScriptedDevice>(); }
  void Step(int n = 1) { services.runner.Step(n); }
};

// The source is created with slot, which is declared ahead of it. SetUp then steps two frames, so
// tests begin with a source that has already been updated.
struct InputSources : ::testing::Test {
  InputScene scene;
  qor::Player slot{0};
  qor::Input_PLAYER* source = nullptr;
  void SetUp() override {
    ASSERT_NE(scene.game, nullptr);
    scene.game->controllerConnected = true;
    source = qor::Input_PLAYER::Create(slot);
    scene.Step(2);
  }
  // The key is still down when this returns. Holding a second key therefore adds to the first, and
  // a later Release has to name the key.
  void Hold(KeyCode k, int frames) {
    scene.device().PressKey(k);
    scene.Step(frames);
  }
  void Release(KeyCode k, int frames) {
    scene.device().ReleaseKey(k);
    scene.Step(frames);
  }
};

// DOWN and UP last a single frame each. A character that misses that frame sees PRESSING or OFF.
TEST_F(InputSources, ButtonsAndAxesFromTheInputLayer) {
  EXPECT_NE(engine::Object::Find("_INPUT_PLAYER_0"), nullptr);
  scene.device().PressKey(KeyCode::J);
  scene.device().PressKey(KeyCode::A);
  scene.Step(1);
  EXPECT_EQ(source->state().attack0, BS::DOWN);
  EXPECT_LT(source->state().moveVector.x, -0.5f);
  // With no look input of its own, the look direction follows the movement.
  EXPECT_EQ(source->state().lookVector, source->state().moveVector);
  scene.Step(1);
  EXPECT_EQ(source->state().attack0, BS::PRESSING);
  scene.device().ReleaseKey(KeyCode::J);
  scene.Step(1);
  EXPECT_EQ(source->state().attack0, BS::UP);
  scene.Step(1);
  EXPECT_EQ(source->state().attack0, BS::OFF);
}

// A tap, a stop and a second tap in the same direction are needed, each noticed as its own state
// before the run begins.
TEST_F(InputSources, DoubleTapRuns) {
  Hold(KeyCode::D, 3);
  EXPECT_EQ(source->doubleClickRunState(), Run::FIRST_MOVE);
  Release(KeyCode::D, 3);
  EXPECT_EQ(source->doubleClickRunState(), Run::MID_STOP);
  Hold(KeyCode::D, 1);  // the second press starts the run, which shows from the next frame
  EXPECT_EQ(source->doubleClickRunState(), Run::SECOND_MOVE);
  scene.Step(1);
  EXPECT_EQ(source->state().run, BS::PRESSING);
  scene.Step(40);  // held on: the run lasts as long as the direction
  EXPECT_EQ(source->state().run, BS::PRESSING);
  // The run's minimum time has passed during the 40 frames, so letting go ends it at once and the
  // state machine starts over.
  Release(KeyCode::D, 1);
  EXPECT_EQ(source->state().run, BS::OFF);
  EXPECT_EQ(source->doubleClickRunState(), Run::BEGIN);
}

// A run lasts a minimum time even when the direction is let go at once. After two more frames it
// still goes on; after another 30 it has ended by itself.
TEST_F(InputSources, DoubleTapRunOutlastsAQuickRelease) {
  Hold(KeyCode::D, 3);
  Release(KeyCode::D, 3);
  Hold(KeyCode::D, 2);
  Release(KeyCode::D, 2);  // well within the run's first 0.3 s
  EXPECT_EQ(source->state().run, BS::PRESSING);
  scene.Step(30);
  EXPECT_EQ(source->state().run, BS::OFF);
}

TEST_F(InputSources, TapsThatDoNotRun) {
  // A first tap held too long fails until released.
  Hold(KeyCode::D, 40);
  // A hold of 40 frames is too long for a tap, and the failed state stays until the key is let go.
  EXPECT_EQ(source->doubleClickRunState(), Run::FAILED);
  Release(KeyCode::D, 1);
  EXPECT_EQ(source->doubleClickRunState(), Run::BEGIN);
  // A second tap the other way goes back to the start.
  scene.Step(30);
  Hold(KeyCode::D, 3);
  Release(KeyCode::D, 3);
  Hold(KeyCode::A, 1);
  EXPECT_EQ(source->state().run, BS::OFF);
  EXPECT_NE(source->doubleClickRunState(), Run::SECOND_MOVE);
}

TEST_F(InputSources, AttackReleaseEndsADoubleTapRun) {
  // Attack is held from before the run, so it can be released while the direction is still down.
  // The run must then end although D has not been let go.
  Hold(KeyCode::J, 2);
  Hold(KeyCode::D, 3);
  Release(KeyCode::D, 3);
  Hold(KeyCode::D, 2);
  EXPECT_EQ(source->state().run, BS::PRESSING);
  Release(KeyCode::J, 1);
  EXPECT_EQ(source->state().run, BS::OFF);
}

// A run ended by an attack must not start again while the button is still held. The release clears
// that block and still reports UP, and the next press begins with DOWN.
TEST_F(InputSources, RunButtonAbortedByAttackStaysOffUntilReleased) {
  Hold(KeyCode::LeftShift, 1);
  EXPECT_EQ(source->state().run, BS::DOWN);
  Hold(KeyCode::J, 1);
  EXPECT_EQ(source->state().run, BS::PRESSING);
  Release(KeyCode::J, 1);  // attack released: the run ends
  scene.Step(1);
  EXPECT_EQ(source->state().run, BS::OFF);
  Release(KeyCode::LeftShift, 1);
  EXPECT_EQ(source->state().run, BS::UP);
  Hold(KeyCode::LeftShift, 1);
  EXPECT_EQ(source->state().run, BS::DOWN);
}

struct ScriptedAI : qor::IAI {
  // Returns the state inside the context it was given, so that reference lives as long as the
  // context does.
  qor::InputState& Exec(qor::AIContext& context) override {
    context.inputState.attack1 = BS::DOWN;
    ++calls;
    return context.inputState;
  }
  [[nodiscard]] std::string ToString() const override { return "Scripted"; }
  // Shared by all instances and never reset, so tests compare it with a value taken beforehand.
  static inline int calls = 0;
};

// The AI's attack1 arrives while the pressed J is ignored, although the source was set inactive.
// Plugging also moves the source under the commander's object.
TEST_F(InputSources, PluggedAIDrivesEvenAnInactiveHumanSource) {
  engine::Object* commander = engine::Object::Create("commander");
  auto* host = commander->AddComponent<engine::Component>();
  source->PlugAI<ScriptedAI>(*host, "");
  source->set_active(false);
  scene.device().PressKey(KeyCode::J);
  scene.Step(1);
  EXPECT_EQ(source->state().attack1, BS::DOWN);
  EXPECT_EQ(source->state().attack0, BS::OFF);
  EXPECT_EQ(source->transform().parent(), &commander->transform());
  source->RemoveAI();
  source->set_active(true);
  scene.Step(1);
  // PRESSING and not DOWN, because J has been held since an earlier frame.
  EXPECT_EQ(source->state().attack0, BS::PRESSING);
}

TEST_F(InputSources, PluggingASecondAIKeepsTheLastStateReadable) {
  engine::Object* commander = engine::Object::Create("commander");
  auto* host = commander->AddComponent<engine::Component>();
  source->PlugAI<ScriptedAI>(*host, "");
  scene.Step(1);
  ASSERT_EQ(source->state().attack1, BS::DOWN);
  // The first AI and its context go now; the frame's state must not go with them.
  const InputState* inOldContext = &source->state();
  source->PlugAI<ScriptedAI>(*host, "");
  // A different address with the same content: the state was copied out before the old context
  // went.
  EXPECT_NE(&source->state(), inOldContext);
  EXPECT_EQ(source->state().attack1, BS::DOWN);
  // Has to act on the kept copy, otherwise the old attack would be delivered a second time.
  source->state().Reset();  // what the commander does after delivering it
  EXPECT_EQ(source->state().attack1, BS::OFF);
  scene.Step(1);
  EXPECT_EQ(source->state().attack1, BS::DOWN);
}

TEST_F(InputSources, ComputerSource) {
  engine::Object* commander = engine::Object::Create("cpu");
  auto* host = commander->AddComponent<engine::Component>();
  // Without a host the source is still created, but it holds no AI.
  EXPECT_EQ(qor::Input_CPU::Create<qor::AI_FC>(nullptr, "SearchTarget")->currentAI(), nullptr);
  qor::Input_CPU* cpu = qor::Input_CPU::Create<ScriptedAI>(host, "x");
  ASSERT_NE(cpu->currentAI(), nullptr);
  qor::Input_CPU* fc = qor::Input_CPU::Create<qor::AI_FC>(host, "Valix/Main");
  // The object's name ends in the name of the AI type.
  EXPECT_NE(engine::Object::Find("_INPUT_CPU_AI_FC"), nullptr);
  EXPECT_EQ(static_cast<qor::AI_FC*>(fc->currentAI())->templateName(), "Valix/Main");
  EXPECT_FALSE(static_cast<qor::AI_FC*>(fc->currentAI())->cached());
  const int before = ScriptedAI::calls;
  scene.Step(1);
  EXPECT_EQ(cpu->state().attack1, BS::DOWN);
  EXPECT_NE(cpu->ToString().find("|AI=Scripted"), std::string::npos);
  cpu->set_active(false);
  scene.Step(2);
  // One call from the first step and none from the two steps after the source was set inactive.
  EXPECT_EQ(ScriptedAI::calls, before + 1);
}

TEST_F(InputSources, VibrationFollowsTheOption) {
  scene.device().ConnectJoystick(0, "Pad", 2);
  scene.Step(2);
  engine::InputManager& input = *engine::InputManager::Current();
  engine::Joystick* pad = input.GetJoystick(0);
  ASSERT_NE(pad, nullptr);
  // The source belongs to slot 0, so the pad has to be given to player 0 to receive its vibration.
  input.AssignJoystick(*input.GetPlayer(0), *pad);
  qor::Options::instance().vibration.valueInt = 0;
  source->VibrateGamepad(1, 1, 0.1f);
  // With the option at 0 the request is dropped and not stored for later.
  EXPECT_EQ(pad->GetVibration(0), 0.0f);
  qor::Options::instance().vibration.valueInt = 1;
  // The first two values go to motors 0 and 1, and the last is the duration in seconds, well over
  // after the 30 frames below.
  source->VibrateGamepad(1, 0.5f, 0.1f);
  EXPECT_EQ(pad->GetVibration(0), 1.0f);
  EXPECT_EQ(pad->GetVibration(1), 0.5f);
  scene.Step(30);
  EXPECT_EQ(pad->GetVibration(0), 0.0f);
}

TEST_F(InputSources, ActionButtonNames) {
  // Passed by reference and rewritten: a joystick is asked for, none is connected, and the call
  // answers with Keyboard. That also happens for an unknown action, whose name comes back empty.
  engine::ControllerType type = engine::ControllerType::Joystick;
  EXPECT_EQ(source->GetActionButton("NoSuchAction", type), "");
  EXPECT_EQ(type, engine::ControllerType::Keyboard);
  EXPECT_FALSE(source->GetActionButton("Attack0", type).empty());
}

}  // namespace
