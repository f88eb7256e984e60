// The SDL back end with SDL's dummy drivers: start-up, an empty controller list, and events pushed
// into SDL's own queue going through the engine's input phase.
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/base/Application.h"
#include "engine/input/Input.h"
#include "engine/input/SdlBackend.h"

namespace {

using engine::KeyCode;
using engine::SdlInputBackend;

// Starts an engine with the SDL back end and lets a test push events into SDL's queue; the next
// Step reads them and turns them into input state. If SDL cannot start, SetUp skips the test
// instead of failing it.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cfg = input_test::InputConfig();
    cfg.headless = false;  // windowed runs read SDL; the renderer is not part of this test
    runner = std::make_unique<engine::testing::Runner>(cfg);
    sdl = runner->engine().GetService<SdlInputBackend>();
    ASSERT_NE(sdl, nullptr);
    if (!sdl->initialised()) GTEST_SKIP() << "SDL could not start its event subsystem here";
  }
  void TearDown() override {
    // The engine is taken down first, so it can no longer raise a quit request after the flag is
    // cleared for the next test.
    runner.reset();
    engine::Application::ClearQuit();
  }
  engine::InputManager& input() { return *runner->engine().GetService<engine::InputManager>(); }
  // SDL_PushEvent copies the event, so the address of a local is enough. It returns 1 when the
  // event was queued; 0 means an event filter dropped it, and a negative value is an error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Just the scancode is filled in and the key symbol stays zero, so these tests pass only if the
  // back end works from the physical key.
  static SDL_Event Key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  std::unique_ptr<engine::testing::Runner> runner;
  // Owned by the runner's engine, so it must not be used after TearDown has reset the runner.
  SdlInputBackend* sdl = nullptr;
};

TEST_F(SdlBackendTest, StartsWithNoControllersAndPollsWithoutInput) {
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
  runner->Step(5);
  EXPECT_EQ(sdl->openControllers(), 0);
  EXPECT_EQ(input().joystickCount(), 0);
  auto list = input().controllers();
  // Keyboard and mouse are listed even without a pad, and in this order.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name(), "Keyboard");
  EXPECT_EQ(list[1]->name(), "Mouse");
}

TEST_F(SdlBackendTest, KeyEventsDriveActionsAndRepeatsAreIgnored) {
  int seen = 0;
  const int id = sdl->AddRawEventListener([&](const void*) { ++seen; });
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_J));
  SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_J);
  repeat.key.repeat = 1;
  Push(repeat);
  runner->Step();
  // The raw listener sees the repeat as well, unlike the key state checked below. At least two is
  // asked for, not exactly two, because SDL may put events of its own into the queue.
  EXPECT_GE(seen, 2);
  EXPECT_TRUE(input().GetPlayer(0)->GetButtonDown("Attack0"));
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::J));
  EXPECT_EQ(input().device().keysDownThisFrame().size(), 1u) << "a key repeat is not a new press";
  // The listener holds a reference to the local seen, while the runner lives on until TearDown, so
  // it has to be removed before the test body ends.
  sdl->RemoveRawEventListener(id);

  // Losing focus releases held keys, so none sticks.
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  runner->Step();
  // No key-up event was pushed for J; the release comes from the loss of focus alone.
  EXPECT_TRUE(input().GetPlayer(0)->GetButtonUp("Attack0"));
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::J));
}

TEST_F(SdlBackendTest, QuitAndPauseEvents) {
  std::vector<bool> pauses;
  auto c = engine::Application::onPause().Subscribe([&](bool p) { pauses.push_back(p); });
  Push(Window(SDL_WINDOWEVENT_RESTORED));  // not minimised before: no resume
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  Push(bg);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  Push(bg);
  runner->Step();
  // The handler writes to a local vector, and onPause belongs to Application, which outlives this
  // test, so the subscription is ended here.
  c.Remove();
  // The first restore adds nothing. Minimising and restoring give true and false, then going to
  // the background and returning give true and false again.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(engine::Application::quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  runner->Step();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SdlBackendTest, MousePositionHasItsOriginBottomLeft) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 30;
  e.button.y = 0;  // top row
  Push(e);
  runner->Step();
  // The numbering differs between the two sides: SDL's right button is 3, the engine's is 1.
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(1));
  EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 30.0f);
  // SDL counts y down from the top, the engine up from the bottom, so row 0 becomes height - 1; a
  // window 720 high would give 719. The position comes from the button event itself, as no motion
  // event was pushed.
  EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, static_cast<float>(engine::Screen::height() - 1));
}

// The table favours places where plain offset arithmetic goes wrong. SDL puts 0 after 9, both in
// the number row and on the keypad, and F13 to F15 do not follow F12 directly. A scancode without
// a counterpart must give None.
TEST(SdlScancodes, PhysicalKeysMapToOurNumbers) {
  struct Case {
    SDL_Scancode sc;
    KeyCode key;
  } cases[] = {{SDL_SCANCODE_A, KeyCode::A},
               {SDL_SCANCODE_Z, KeyCode::Z},
               {SDL_SCANCODE_0, KeyCode::Alpha0},
               {SDL_SCANCODE_1, KeyCode::Alpha1},
               {SDL_SCANCODE_9, KeyCode::Alpha9},
               {SDL_SCANCODE_RETURN, KeyCode::Return},
               {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
               {SDL_SCANCODE_SPACE, KeyCode::Space},
               {SDL_SCANCODE_UP, KeyCode::UpArrow},
               {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
               {SDL_SCANCODE_F1, KeyCode::F1},
               {SDL_SCANCODE_F12, KeyCode::F12},
               {SDL_SCANCODE_F15, KeyCode::F15},
               {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
               {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
               {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
               {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
               {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
               {SDL_SCANCODE_UNKNOWN, KeyCode::None},
               {SDL_SCANCODE_AUDIOPLAY, KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(SdlInputBackend::KeyFromScancode(c.sc), c.key) << c.sc;
}

TEST(SdlHeadless, HeadlessRunsUseNoSdlInput) {
  engine::testing::Runner r(input_test::InputConfig());
  // Headless runs do not install the SDL service at all, so code that asks for it must expect
  // null.
  EXPECT_EQ(r.engine().GetService<SdlInputBackend>(), nullptr);
  EXPECT_NE(r.engine().GetService<engine::ScriptedDevice>(), nullptr);
}

}  // namespace
