// Input scripts: parsing, bad lines, and a script file played through the real loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputFixture.h"
#include "engine/base/Application.h"
#include "engine/input/Input.h"

namespace {

using Kind = engine::ScriptedDevice::Command::Kind;
using engine::KeyCode;
using input_test::InputTest;

// ParseCommand gives a value that tests as true on success, and otherwise fills in the reason. The
// good commands show that a key can be written by name or by number, and that connect may leave
// out the motor count and the name.
TEST(ScriptCommands, ParseGoodAndRefuseBadCommands) {
  struct Good {
    const char* text;
    Kind kind;
  } good[] = {
      {"press Space", Kind::Press},        {"release 32", Kind::Release},
      {"button 0 A down", Kind::Button},   {"axis 1 LeftX -0.5", Kind::Axis},
      {"connect 0", Kind::Connect},        {"connect 2 0 Arcade Stick fpc", Kind::Connect},
      {"disconnect 0", Kind::Disconnect},  {"mouse 10.5 20", Kind::Mouse},
      {"touch 1 5 6", Kind::Touch},        {"untouch 1", Kind::Untouch},
      {"vpress Fire1", Kind::VPress},      {"vrelease Jump", Kind::VRelease},
      {"vaxis Horizontal 1", Kind::VAxis}, {"quit", Kind::Quit},
  };
  for (const auto& g : good) {
    std::string why;
    auto c = engine::ScriptedDevice::ParseCommand(g.text, &why);
    ASSERT_TRUE(c) << g.text << ": " << why;
    EXPECT_EQ(c->kind, g.kind) << g.text;
  }
  // The words after connect are the pad's number, its motor count and then the name, which takes
  // the rest of the line including its spaces. Pad 2 thus gets 0 motors and a name of three words.
  auto named = engine::ScriptedDevice::ParseCommand("connect 2 0 Arcade Stick fpc");
  EXPECT_EQ(named->name, "Arcade Stick fpc");
  EXPECT_EQ(named->motors, 0);

  // These cover missing words, surplus words, unknown commands and names, a negative pad number,
  // and axis values that are not finite: "nan", and "1e999", which is too large for a double.
  // "Spacebar" shows that a key name must match as a whole, not just by its start.
  const char* bad[] = {"",
                       "jump",
                       "press",
                       "press Spacebar",
                       "press Space Space",
                       "button 0 A",
                       "button -1 A up",
                       "button 0 Z up",
                       "button 0 A sideways",
                       "axis 0 LeftX",
                       "axis 0 Wheel 1",
                       "axis 0 LeftX nan",
                       "axis 0 LeftX 1e999",
                       "mouse 1",
                       "touch 1 2",
                       "vaxis Horizontal",
                       "quit now",
                       "connect x"};
  for (const char* b : bad) {
    std::string why;
    EXPECT_FALSE(engine::ScriptedDevice::ParseCommand(b, &why)) << b;
    // A refusal without a reason also fails the test, because the caller needs the text to say
    // what was wrong with the command.
    EXPECT_FALSE(why.empty()) << b;
  }
}

// Gives a test a script file on disk and cleans up after it. The files are remembered in files_ so
// that TearDown can remove them even when an assertion ended the test early.
class ScriptFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    // The path is built from the seed and the test's name, so tests with different names do not
    // share a file, but a second Write within one test replaces the first text.
    auto p = std::filesystem::temp_directory_path() /
             ("qor_input_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to a Runner.
    std::ofstream(p) << text;
    files_.push_back(p);
    return p;
  }
  void TearDown() override {
    for (auto& f : files_) std::filesystem::remove(f);
    // The quit request is held by Application and not by the Runner, so the script's "quit" would
    // otherwise still be set when the next test starts.
    engine::Application::ClearQuit();
  }
  std::vector<std::filesystem::path> files_;
};

TEST_F(ScriptFileTest, AScriptFilePlaysThroughTheLoopAndBadLinesAreSkipped) {
  auto cfg = input_test::InputConfig();
  cfg.inputScript = Write(
      "# player 1 attacks, player 2's pad pushes right\n"
      "frame 2 press J\n"
      "frame 3 release J   # comment after a command\n"
      "\n"
      "frame 3 teleport 5\n"
      "frame two press J\n"
      "press K\n"
      "frame 0 press K\n"
      "frame 4 axis 0 LeftX 0.5\n"
      "frame 5 vpress Fire1\n"
      "frame 6 quit\n");
  engine::testing::Runner r(cfg);
  auto& input = *r.engine().GetService<engine::InputManager>();
  for (int line : {5, 6, 7, 8})
    EXPECT_TRUE(r.log().Contains("line " + std::to_string(line) + ":", engine::LogLevel::Error)) << line;
  // Exactly four errors means that the good lines, the blank line and the comments are not
  // reported.
  EXPECT_EQ(r.log().CountAtLeast(engine::LogLevel::Error), 4);

  auto* p0 = input.GetPlayer(0);
  r.Step();  // frame 1
  EXPECT_FALSE(p0->GetButton("Attack0"));
  r.Step();  // frame 2
  EXPECT_TRUE(p0->GetButtonDown("Attack0"));
  r.Step();  // frame 3
  EXPECT_TRUE(p0->GetButtonUp("Attack0"));
  r.Step();  // frame 4: a gamepad used before any connect is connected for the script
  ASSERT_EQ(input.joystickCount(), 1);
  EXPECT_FLOAT_EQ(p0->GetAxis("AxisX"), 0.5f) << "the first free player takes the new pad";
  engine::Input::SetTouchLayerShown(true);
  r.Step();  // frame 5: scripted virtual presses count in their own frame
  EXPECT_TRUE(engine::Input::GetButtonDown("Fire1"));
  // The quit belongs to frame 6, so it must not show a frame early.
  EXPECT_FALSE(engine::Application::quitRequested());
  r.Step();  // frame 6
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ScriptFileTest, AMissingScriptIsLoggedAndTheRunGoesOn) {
  auto cfg = input_test::InputConfig();
  cfg.inputScript = "/nonexistent/qor/script.txt";
  engine::testing::Runner r(cfg);
  EXPECT_TRUE(r.log().Contains("could not be read", engine::LogLevel::Error));
  r.Step(3);
  // Nothing was queued by the failed read, and the three steps before this ran normally.
  EXPECT_EQ(r.engine().GetService<engine::ScriptedDevice>()->pending(), 0u);
}

TEST_F(InputTest, ConnectionEventsAndTheFpcNameReachHandlers) {
  std::vector<std::string> names;
  auto c = input().controllerConnected().Subscribe([&](const engine::ControllerStatus& s) {
    EXPECT_EQ(s.controllerType, engine::ControllerType::Joystick);
    // The controller list already holds the new joystick when the event arrives.
    EXPECT_NE(input().GetJoystick(s.controllerId), nullptr);
    names.push_back(s.name);
  });
  // The command is due in frame 3: after two steps the handler has seen nothing, and the third
  // step delivers the event. An extra step before this point would shift the count.
  device().At(3, "connect 0 2 uinput-fpc");
  Step(2);
  EXPECT_TRUE(names.empty());
  Step();
  EXPECT_EQ(names, std::vector<std::string>{"uinput-fpc"});
  EXPECT_EQ(input().joysticks()[0]->vibrationMotorCount(), 2);
  // Next queues the command for the coming step, whatever the frame number is by now.
  device().Next("connect 0");  // already connected: a warning, no second pad
  Step();
  EXPECT_EQ(input().joystickCount(), 1);
  EXPECT_TRUE(runner->log().Contains("already connected", engine::LogLevel::Warning));
}

}  // namespace

namespace {

TEST(InputMapsMissing, TwoEmptyPlayersStandIn) {
  auto dir = std::filesystem::temp_directory_path() / "qor_input_empty_content";
  std::filesystem::create_directories(dir);
  auto cfg = input_test::InputConfig();
  cfg.contentDir = dir;
  // Both folders point at the same empty directory, so the maps file can be found in neither of
  // them.
  cfg.generatedDir = dir;
  engine::testing::Runner r(cfg);
  auto& input = *r.engine().GetService<engine::InputManager>();
  EXPECT_TRUE(r.log().Contains("not found in the content folders", engine::LogLevel::Error));
  ASSERT_EQ(input.playerCount(), 2);
  r.engine().GetService<engine::ScriptedDevice>()->PressKey(engine::KeyCode::J);
  r.Step();
  EXPECT_FALSE(input.GetPlayer(1)->GetButton("Attack0"));
  // anyKeyDown reports the key press itself, so this check does not depend on an action being
  // bound to J.
  EXPECT_TRUE(input.anyKeyDown());
  std::filesystem::remove_all(dir);
}

}  // namespace
