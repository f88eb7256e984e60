// Joysticks, vibration, connection events, key codes and the virtual touch controls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InputFixture.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace {

using engine::ControllerType;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using input_test::InputTest;

// Saved data and HUD code compare these numbers.
static_assert(static_cast<int>(ControllerType::Keyboard) == 0 && static_cast<int>(ControllerType::Mouse) == 1 &&
              static_cast<int>(ControllerType::Joystick) == 2 && static_cast<int>(ControllerType::Custom) == 3);

// Each row is checked in both directions: code to name and display text, then name and decimal
// number back to the code. Changing a number breaks whatever has stored it.
TEST(KeyCodes, NumbersAreFixedAndNamed) {
  struct Case {
    KeyCode code;
    int number;
    const char* name;
    const char* display;
  } cases[] = {
      {KeyCode::Backspace, 8, "Backspace", "Backspace"},
      {KeyCode::Return, 13, "Return", "Return"},
      {KeyCode::Escape, 27, "Escape", "Escape"},
      {KeyCode::Space, 32, "Space", "Space"},
      {KeyCode::Alpha0, 48, "Alpha0", "0"},
      {KeyCode::Backslash, 92, "Backslash", "\\"},
      {KeyCode::A, 97, "A", "A"},
      {KeyCode::Z, 122, "Z", "Z"},
      {KeyCode::Delete, 127, "Delete", "Delete"},
      {KeyCode::Keypad0, 256, "Keypad0", "Keypad 0"},
      {KeyCode::KeypadEnter, 271, "KeypadEnter", "Keypad Enter"},
      {KeyCode::UpArrow, 273, "UpArrow", "Up Arrow"},
      {KeyCode::LeftArrow, 276, "LeftArrow", "Left Arrow"},
      {KeyCode::F1, 282, "F1", "F1"},
      {KeyCode::F15, 296, "F15", "F15"},
      {KeyCode::RightShift, 303, "RightShift", "Right Shift"},
      {KeyCode::LeftControl, 306, "LeftControl", "Left Control"},
      {KeyCode::Menu, 319, "Menu", "Menu"},
      {KeyCode::Mouse0, 323, "Mouse0", "Mouse Button 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.code), c.number) << c.name;
    EXPECT_EQ(engine::KeyCodeName(c.code), c.name);
    EXPECT_EQ(engine::KeyDisplayName(c.code), c.display);
    EXPECT_EQ(engine::ParseKeyCode(c.name), c.code);
    EXPECT_EQ(engine::ParseKeyCode(std::to_string(c.number)), c.code);
  }
  EXPECT_EQ(engine::KeyCodeName(static_cast<KeyCode>(-1)), "");
  // 200 lies between listed codes but has no entry, so it has no name, and its decimal text does
  // not parse either.
  EXPECT_EQ(engine::KeyCodeName(static_cast<KeyCode>(200)), "");
  EXPECT_FALSE(engine::ParseKeyCode("space"));  // names are case-sensitive
  EXPECT_FALSE(engine::ParseKeyCode("200"));
  EXPECT_FALSE(engine::ParseKeyCode(""));
  // Mouse buttons share the number range with the keys, so a code being listed does not make it a
  // keyboard key.
  EXPECT_FALSE(engine::IsKeyboardKey(KeyCode::Mouse0));
  // The table is sorted and every entry round-trips.
  int last = 0;
  for (const auto& k : engine::AllKeyCodes()) {
    // Strictly rising from 0 proves that there are no duplicates and that no listed code is zero
    // or negative.
    EXPECT_GT(static_cast<int>(k.code), last);
    last = static_cast<int>(k.code);
    EXPECT_LT(last, engine::kKeyCodeLimit);
    EXPECT_EQ(engine::ParseKeyCode(k.name), k.code);
  }
}

TEST_F(InputTest, RumbleLevelsAreClampedToZeroToOne) {
  engine::Joystick& j = input().ConnectJoystick("Pad", 2);
  EXPECT_TRUE(j.supportsVibration());
  EXPECT_EQ(j.vibrationMotorCount(), 2);
  // NaN needs its own row because every ordered comparison with it is false, so a clamp written as
  // plain comparisons can let it through. It must read as 0, while infinity reads as full
  // strength.
  struct Case {
    float level;
    float expected;
  } cases[] = {{0.5f, 0.5f},
               {1.0f, 1.0f},
               {3.0f, 1.0f},
               {6.0f, 1.0f},
               {-1.0f, 0.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  // Drops what was logged while connecting, so the count below covers the SetVibration calls
  // alone.
  runner->log().Clear();
  for (const auto& c : cases) {
    j.SetVibration(0, c.level);
    EXPECT_FLOAT_EQ(j.GetVibration(0), c.expected) << c.level;
  }
  EXPECT_EQ(runner->log().Lines().size(), 0u) << "levels above 1 mean full strength: nothing is logged";
  // An index past the last motor is ignored on write and reads as 0.
  j.SetVibration(5, 1.0f);  // no such motor
  EXPECT_FLOAT_EQ(j.GetVibration(5), 0.0f);
  j.StopVibration();
  EXPECT_FLOAT_EQ(j.GetVibration(0), 0.0f);

  // Through a player: only joysticks that vibrate take the level; the stop reaches them all.
  engine::Joystick& still = input().ConnectJoystick("No motors", 0);
  EXPECT_FALSE(still.supportsVibration());
  input().AssignJoystick(player(0), j);
  input().AssignJoystick(player(0), still);
  // The level 6 is clamped to 1 on this path too, and the joystick without motors keeps reading 0.
  player(0).SetVibration(1, 6.0f);
  EXPECT_FLOAT_EQ(j.GetVibration(1), 1.0f);
  EXPECT_FLOAT_EQ(still.GetVibration(1), 0.0f);
  input().StopAllVibrations();
  EXPECT_FLOAT_EQ(j.GetVibration(1), 0.0f);
}

TEST_F(InputTest, JoysticksConnectAssignDriveActionsAndDisconnect) {
  // The handlers below write here by reference, so this is declared before them and outlives their
  // handles. The sign in front of a name tells connecting from disconnecting.
  std::vector<std::string> events;
  auto c1 = input().controllerConnected().Subscribe(
      [&](const engine::ControllerStatus& s) { events.push_back("+" + s.name); });
  auto c2 = input().controllerDisconnected().Subscribe(
      [&](const engine::ControllerStatus& s) { events.push_back("-" + s.name); });
  device().ConnectJoystick(0, "First Pad");
  device().ConnectJoystick(1, "Second Pad");
  EXPECT_TRUE(events.empty()) << "events come in the input phase, not at the call";
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"+First Pad", "+Second Pad"}));
  // Without any AssignJoystick call, the pads are shared out in connection order, one to each
  // player.
  ASSERT_EQ(player(0).joystickCount(), 1);
  EXPECT_EQ(player(0).joysticks()[0]->name(), "First Pad");
  EXPECT_EQ(player(1).joysticks()[0]->name(), "Second Pad");
  auto list = input().controllers();
  // Keyboard and mouse come first, then the two pads.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->type(), ControllerType::Keyboard);
  EXPECT_EQ(list[1]->type(), ControllerType::Mouse);
  EXPECT_EQ(list[2]->type(), ControllerType::Joystick);

  device().SetAxis(1, GamepadAxis::LeftX, 0.75f);
  device().SetAxis(0, GamepadAxis::LeftY, 0.1f);  // inside the dead zone
  device().SetButton(0, GamepadButton::X, true);
  Step();
  // A value beyond the dead zone comes through unscaled, 0.75 as 0.75, while the 0.1 on the other
  // pad reads as exactly 0.
  EXPECT_FLOAT_EQ(player(1).GetAxis("AxisX"), 0.75f);
  EXPECT_FLOAT_EQ(player(0).GetAxis("AxisY"), 0.0f);
  EXPECT_TRUE(player(0).GetButtonDown("Attack0"));
  // The button was pressed on the first pad, so the second player must not see it.
  EXPECT_FALSE(player(1).GetButton("Attack0"));
  EXPECT_EQ(input().lastActiveControllerType(), ControllerType::Joystick);
  EXPECT_EQ(player(0).lastActiveController()->name(), "First Pad");

  // The invert flag of an axis binding flips the value.
  auto* map = player(1).GetMaps(ControllerType::Joystick).at(0);
  auto axisBinding = map->AxisMapsWithAction(input().GetActionId("AxisX"));
  // The next line indexes the first element, which is undefined on an empty vector, so the test
  // has to stop here if nothing is bound.
  ASSERT_FALSE(axisBinding.empty());
  ASSERT_TRUE(map->SetInvert(axisBinding[0].id, true));
  Step();
  // The stick was not moved again: the device still reports 0.75, and the changed binding alone
  // turns it into -0.75.
  EXPECT_FLOAT_EQ(player(1).GetAxis("AxisX"), -0.75f);

  // Remove all joysticks: the players stop reading them, the controllers stay known.
  input().RemoveAllJoysticks();
  Step();
  EXPECT_EQ(player(0).joystickCount(), 0);
  // X is still held on the device, so reading false proves that the player lost the pad, not that
  // the button was released.
  EXPECT_FALSE(player(0).GetButton("Attack0"));
  EXPECT_EQ(input().joystickCount(), 2);

  // Taken before the unplugging, to show that a Ref kept by other code turns empty when its
  // joystick goes.
  engine::Ref<engine::Controller> held = input().joysticks()[0];
  device().DisconnectJoystick(0);
  Step();
  EXPECT_EQ(events.back(), "-First Pad");
  EXPECT_FALSE(held) << "a Ref to an unplugged joystick reads as none";
  EXPECT_EQ(input().joystickCount(), 1);
}

TEST_F(InputTest, VirtualButtonsAnswerOnlyWithTheTouchLayerAndReleaseByName) {
  // The press is kept although the layer is hidden: once the layer is shown, the button reads as
  // held without a second press.
  Input::PressVirtualButton("Fire1");
  Step();
  EXPECT_FALSE(Input::GetButton("Fire1")) << "a desktop without the touch layer reads nothing";
  Input::SetTouchLayerShown(true);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  Input::ReleaseVirtualButton("Fire1");
  Input::ReleaseVirtualButton("Jump");  // never pressed: nothing happens
  EXPECT_TRUE(Input::GetButton("Fire1")) << "a release is seen from the next frame on";
  Step();
  EXPECT_FALSE(Input::GetButton("Fire1"));
  // The release edge belongs to the same frame in which the button first reads as up.
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  EXPECT_FALSE(Input::GetButton("Jump"));

  Input::PressVirtualButton("Fire2");
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));
  EXPECT_TRUE(Input::GetButtonDown("Fire2")) << "every caller in the frame sees the edge";
  Step();
  EXPECT_FALSE(Input::GetButtonDown("Fire2"));
  EXPECT_TRUE(Input::GetButton("Fire2"));

  // Axes differ from buttons: the value can be read at once, without a Step. It is clamped as
  // well, so 2 reads as 1.
  Input::SetVirtualAxis("Horizontal", 2.0f);
  Input::SetVirtualAxis("Vertical", -0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
  // Hiding the layer takes effect at once and masks input that is still set: Fire2 was not
  // released, yet it reads as up.
  Input::SetTouchLayerShown(false);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::GetButton("Fire2"));
}

TEST_F(InputTest, DeviceQueriesKeysMouseAndTouches) {
  // The three commands are queued before one Step, so they all land in the same frame. ASSERT is
  // used because the checks below mean nothing if a command was refused.
  ASSERT_TRUE(device().Next("press Space"));
  ASSERT_TRUE(device().Next("mouse 10 20"));
  ASSERT_TRUE(device().Next("touch 0 100 50"));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::Touch::Phase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(100, 50));
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger counts as the first mouse button";
  // The touch position wins over the mouse position of (10, 20) set in the same frame.
  EXPECT_EQ(Input::mousePosition(), engine::Vector2(100, 50));
  EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: a default touch
  device().Next("untouch 0");
  device().Next("release Space");
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A lifted finger stays in the list for one more frame with phase Ended, so callers can react to
  // it; the Step after that removes it.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::Touch::Phase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-5)));  // out of range keys read as released
}

// A plain TEST without the fixture, so no Runner is alive here. The static queries must cope with
// a missing engine and return their neutral values.
TEST(InputWithoutEngine, QueriesReadAsReleased) {
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Input::PressVirtualButton("Fire1");  // no engine: ignored
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
