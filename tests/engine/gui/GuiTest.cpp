/*
 * Runs small OnGUI behaviours in a test engine and inspects the commands that the GUI system
 * recorded for the last frame. Each test builds a Runner first, because Spawn and System need a
 * live engine, and then switches the headless pass on, without which OnGUI is not called under the
 * null renderer. Stepping the runner performs the passes. Input takes longer than drawing: a
 * simulated click is seen in one pass and returned by the control in the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/gui/GuiSystem.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace {

using engine::GUI;
using engine::GuiCommand;
using engine::GuiRect;

/// A banner at depth 5, like a title screen.
struct Title : engine::GuiBehaviour {
  int calls = 0;
  void OnGUI() override {
    ++calls;
    GUI::SetDepth(5);
    GUI::SetColor({0, 0, 0, 1});
    GUI::Label({5, 1, 1280, 50}, "banner");
    GUI::SetColor({1, 1, 1, 1});
    if (GUI::Button({100, 100, 300, 40}, "Under")) ++underClicks;
  }
  // A count and not a flag, so that a click reported twice would show.
  int underClicks = 0;
};

/// A sheet at depth -10 drawn over the title, with a button that closes it.
struct Sheet : engine::GuiBehaviour {
  int calls = 0;
  bool sound = false;
  void OnGUI() override {
    ++calls;
    GUI::SetDepth(-10);
    GUI::SetBackgroundColor({0, 0, 0, 1});
    GUI::Box({240, 25, 800, 500});
    GUI::Label({595, 27, 90, 30}, "CONTROLS");
    // The widget keeps no value of its own here: the current one goes in and the new one comes
    // back, so the result must be stored on each pass.
    sound = GUI::Toggle({10, 10, 100, 20}, sound, "Sound");
    // A colour holds for the controls that follow it, so this red reaches the button but not the
    // label above.
    GUI::SetColor({1, 0, 0, 1});
    if (GUI::Button({100, 100, 300, 40}, "Main Menu")) gameObject()->SetActive(false);
  }
};

// Records one label before it throws, which shows that commands issued ahead of the exception are
// kept.
struct Thrower : engine::GuiBehaviour {
  void OnGUI() override {
    GUI::Label({0, 0, 10, 10}, "before");
    throw std::runtime_error("broken widget");
  }
};

class Gui : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    auto cfg = engine::testing::Runner::DefaultConfig();
    cfg.install = &engine::gui::Install;
    cfg.registerTypes = &engine::gui::RegisterTypes;
    return cfg;
  }
  template <typename T>
  static T* Spawn(const char* name) {
    return engine::Object::Create(name)->AddComponent<T>();
  }
  static engine::GuiSystem& System() { return *engine::GuiSystem::Current(); }
};

TEST_F(Gui, InertInHeadlessRunsUnlessAsked) {
  engine::testing::Runner runner(Config());
  Title* t = Spawn<Title>("title");
  runner.Step(3);
  EXPECT_EQ(t->calls, 0);
  EXPECT_TRUE(System().lastFrame().empty());
  EXPECT_FALSE(System().drawing());
  // Outside a pass the calls draw nothing and hand their input back.
  EXPECT_FALSE(GUI::Button({0, 0, 10, 10}, "x"));
  EXPECT_TRUE(GUI::Toggle({0, 0, 10, 10}, true, "x"));
  EXPECT_EQ(GUI::HorizontalSlider({0, 0, 10, 10}, 0.5f, 0, 1), 0.5f);
  EXPECT_EQ(GUI::TextField({0, 0, 10, 10}, "abc"), "abc");

  System().SetHeadlessPass(true);
  runner.Step();
  EXPECT_EQ(t->calls, 1);
  EXPECT_FALSE(System().drawing());  // null renderer: recorded, never drawn
  // The title's label and button; colour and depth calls record no command of their own.
  EXPECT_EQ(System().lastFrame().size(), 2u);
}

TEST_F(Gui, LowerDepthDrawsOnTopWithItsOwnColours) {
  engine::testing::Runner runner(Config());
  System().SetHeadlessPass(true);
  Sheet* s = Spawn<Sheet>("sheet");  // created first, drawn last
  Title* t = Spawn<Title>("title");
  runner.Step();
  const auto& f = System().lastFrame();
  // Two commands from the title, then four from the sheet: box, label, toggle and button. The
  // higher depth comes first in the list, since later commands are drawn on top.
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0].text, "banner");
  EXPECT_EQ(f[0].depth, 5);
  EXPECT_EQ(f[0].textColor, engine::Color(0, 0, 0, 1));
  EXPECT_EQ(f[1].text, "Under");
  EXPECT_EQ(f[2].kind, GuiCommand::Kind::Box);
  EXPECT_EQ(f[2].depth, -10);
  EXPECT_EQ(f[2].rect, (GuiRect{240, 25, 800, 500}));
  EXPECT_EQ(f[2].backgroundColor.x, 0.0f);
  EXPECT_EQ(f[3].text, "CONTROLS");
  EXPECT_EQ(f[3].textColor, engine::Color(1, 1, 1, 1));  // colours start from white in each OnGUI
  EXPECT_EQ(f[5].text, "Main Menu");
  EXPECT_EQ(f[5].textColor, engine::Color(1, 0, 0, 1));

  // Disabled or inactive behaviours are not called.
  t->SetEnabled(false);
  runner.Step();
  EXPECT_EQ(t->calls, 1);
  s->gameObject()->SetActive(false);
  runner.Step();
  // One call in each of the two steps before the sheet was deactivated, and none after.
  EXPECT_EQ(s->calls, 2);
  EXPECT_TRUE(System().lastFrame().empty());
}

TEST_F(Gui, AClickGoesToTheTopmostControlAndIsReportedNextPass) {
  engine::testing::Runner runner(Config());
  System().SetHeadlessPass(true);
  Title* t = Spawn<Title>("title");
  Sheet* s = Spawn<Sheet>("sheet");
  runner.Step();
  // Both buttons span x 100 to 400 and y 100 to 140, so (250, 120) falls inside each.
  System().SimulateClick({250, 120});  // both buttons are here; the sheet's is on top
  runner.Step();                       // the pass that sees the click
  EXPECT_TRUE(s->gameObject()->activeSelf());
  runner.Step();  // the button reports it
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(t->underClicks, 0);

  // With the sheet closed, the title's button takes the next click, once.
  System().SimulateClick({250, 120});
  // More steps than the click needs, so a repeated report would push the count past 1.
  runner.Step(4);
  EXPECT_EQ(t->underClicks, 1);

  s->gameObject()->SetActive(true);
  runner.Step();
  // Inside the toggle, which covers x 10 to 110 and y 10 to 30.
  System().SimulateClick({20, 15});
  runner.Step(2);
  EXPECT_TRUE(s->sound);  // the toggle flipped
}

TEST_F(Gui, AThrowingOnGuiIsLoggedAndTheOthersStillDraw) {
  engine::testing::Runner runner(Config());
  System().SetHeadlessPass(true);
  Spawn<Thrower>("broken");
  Spawn<Title>("title");
  runner.Step();
  EXPECT_TRUE(runner.log().Contains("broken widget", engine::LogLevel::Error));
  // One label from the broken behaviour plus two commands from the title.
  EXPECT_EQ(System().lastFrame().size(), 3u);
}

TEST_F(Gui, DrawsWithDearImGuiWhenAGlWindowExists) {
  auto cfg = Config();
  cfg.nullRenderer = false;
  cfg.windowWidth = 320;
  cfg.windowHeight = 200;
  // Setting this variable to a path saves a picture of frame 3, the last one stepped below.
  if (const char* shot = std::getenv("QOR_GUI_SHOT")) {
    cfg.screenshotPath = shot;
    cfg.screenshotFrame = 3;
  }
  // The config has one install hook, so the lambda calls both modules.
  cfg.install = [](engine::Engine& e) {
    engine::render::Install(e);
    engine::gui::Install(e);
  };
  engine::testing::Runner runner(cfg);
  System().SetHeadlessPass(true);
  Spawn<Sheet>("sheet");
  Spawn<Title>("title");
  runner.Step(3);
  // A machine without a GL context skips the test instead of failing it, so the checks below run
  // only when drawing really happened.
  if (!System().drawing()) GTEST_SKIP() << "no GL context here";
  EXPECT_EQ(System().lastFrame().size(), 6u);
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);
}

}  // namespace
