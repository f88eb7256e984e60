/*
 * Follows a chosen key from the settings document to the controls. Codes are stored in
 * KeyboardRemap's player1 and player2 entries, survive through Save, and reach the input manager's
 * keyboard maps only when Apply is called. Apply takes a player index from 0, so index 0 belongs
 * to player1. The tests read the maps back to see the effect, and one also presses scripted keys.
 */
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "game/services/KeyboardRemap.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::KeyCode;
using qor::KeyboardRemap;

// The document is a singleton, so it is emptied on both sides of each test. The services member is
// built before the constructor's body and destroyed after the destructor's, so both calls run
// while the services exist.
struct Remap : ::testing::Test {
  qortest::Services services;
  Remap() { KeyboardRemap::Empty(); }
  ~Remap() override { KeyboardRemap::Empty(); }
  engine::InputManager& input() { return *engine::InputManager::Current(); }
  engine::ControllerMap& Map(int player) {
    return *input().GetPlayer(player)->GetKeyboardMap("BeatEmUp", player == 0 ? "Default" : "Alternative");
  }
  // An axis action has one binding for each pole, so the action name alone would not tell left
  // from right. Gives None if nothing matches, and the last match if several do.
  KeyCode KeyOf(int player, const char* action, engine::Pole pole = engine::Pole::Positive) {
    KeyCode k = KeyCode::None;
    for (const auto& b : Map(player).ElementMapsWithAction(input().GetActionId(action)))
      if (b.axisContribution == pole) k = b.keyCode;
    return k;
  }
  engine::ScriptedDevice& device() { return *services.runner.engine().GetService<engine::ScriptedDevice>(); }
};

TEST_F(Remap, FreshDocumentLeavesMapsAlone) {
  KeyboardRemap& remap = KeyboardRemap::instance();
  EXPECT_FALSE(remap.player1.attack0.isUserAssigned());
  // Comparing the whole saved text catches a change to any binding, not just the ones looked at
  // below.
  const std::string before = input().SaveMaps();
  remap.Apply(0, false);
  remap.Apply(1, false);
  EXPECT_EQ(input().SaveMaps(), before);
  EXPECT_EQ(remap.player1.moveLeft.action, "AxisX");
  EXPECT_EQ(remap.player1.moveLeft.boundElementMap.keyCode, KeyCode::A);
  EXPECT_EQ(remap.GetCurrentKeyName(0, remap.player1.attack0), remap.player1.attack0.boundElementMap.elementName());
}

TEST_F(Remap, SavedRemapChangesWhatAKeyDoesInPlay) {
  KeyboardRemap::instance().player1.attack0.keyCodeInt = static_cast<int>(KeyCode::U);
  KeyboardRemap::instance().player1.moveLeft.keyCodeInt = static_cast<int>(KeyCode::Z);
  KeyboardRemap::instance().Save();
  // Drops the document in memory, so the next instance() has to read what was saved.
  KeyboardRemap::Empty();

  KeyboardRemap& loaded = KeyboardRemap::instance();
  ASSERT_TRUE(loaded.fromSave);
  EXPECT_EQ(loaded.player1.attack0.keyCodeInt, static_cast<int>(KeyCode::U));
  loaded.Apply(0, false);
  EXPECT_EQ(KeyOf(0, "Attack0"), KeyCode::U);
  EXPECT_EQ(KeyOf(0, "AxisX", engine::Pole::Negative), KeyCode::Z);
  // Left and right share AxisX; rebinding the negative pole must leave D on the positive one.
  EXPECT_EQ(KeyOf(0, "AxisX", engine::Pole::Positive), KeyCode::D);

  engine::InputPlayer& p0 = *input().GetPlayer(0);
  device().PressKey(KeyCode::U);
  device().PressKey(KeyCode::Z);
  services.runner.Step(1);
  EXPECT_TRUE(p0.GetButtonDown("Attack0"));
  EXPECT_LT(p0.GetAxis("AxisX"), -0.5f);
  device().ReleaseKey(KeyCode::U);
  device().ReleaseKey(KeyCode::Z);
  // A frame with the keys up ends the press of U. Otherwise Attack0 could still be held when J is
  // tested.
  services.runner.Step(1);
  device().PressKey(KeyCode::J);  // the shipped key no longer attacks
  services.runner.Step(1);
  EXPECT_FALSE(p0.GetButton("Attack0"));
}

TEST_F(Remap, ResetRestoresShippedKeysOfChosenKeysOnly) {
  KeyboardRemap& remap = KeyboardRemap::instance();
  remap.Apply(1, false);  // remembers the shipped bindings
  remap.player2.block.keyCodeInt = static_cast<int>(KeyCode::B);
  remap.Apply(1, false);
  EXPECT_EQ(KeyOf(1, "Block"), KeyCode::B);
  remap.ResetAll();
  // The reset puts the shipped key back in the map and also writes its code into the entry that
  // was changed. Entries nobody touched keep -1, which stands for no choice.
  EXPECT_EQ(KeyOf(1, "Block"), KeyCode::Keypad3);
  EXPECT_EQ(remap.player2.block.keyCodeInt, static_cast<int>(KeyCode::Keypad3));
  EXPECT_EQ(remap.player2.grab.keyCodeInt, -1);
  EXPECT_EQ(remap.player1.attack0.keyCodeInt, -1);
}

TEST_F(Remap, Conflicts) {
  KeyboardRemap& remap = KeyboardRemap::instance();
  remap.player1.grab.keyCodeInt = 120;
  EXPECT_TRUE(remap.CheckConflicts(120, 1));
  EXPECT_FALSE(remap.CheckConflicts(120, 0));
}

TEST_F(Remap, UnknownSavedKeyCodeKeepsTheShippedBinding) {
  // Saved before the first instance() call, since that is when the document is read. 987654 is no
  // known key, so it is read as -1 and reported, while the valid 98 beside it still becomes B.
  qortest::Services::Saved("KEYBOARDREMAP",
                           "<KeyboardRemap version=\"1\"><Player1><Attack0>987654</Attack0><Block>98</Block>"
                           "</Player1><Player2/></KeyboardRemap>");
  engine::LogCapture log;
  KeyboardRemap& remap = KeyboardRemap::instance();
  EXPECT_EQ(remap.player1.attack0.keyCodeInt, -1);
  EXPECT_EQ(remap.player1.block.keyCodeInt, 98);
  remap.Apply(0, false);
  EXPECT_EQ(KeyOf(0, "Attack0"), KeyCode::J);
  EXPECT_EQ(KeyOf(0, "Block"), KeyCode::B);
  EXPECT_TRUE(log.Contains("987654", engine::LogLevel::Error));
}

TEST_F(Remap, MissingBindingIsLoggedAndSkipped) {
  // Takes away the bindings that the two remaps below would need: all of Switch, and the half of
  // AxisY that means down. Apply must report each gap, and must not fall back to the other pole,
  // which would turn W into X.
  engine::ControllerMap& map = Map(0);
  for (const auto& b : map.ElementMapsWithAction(input().GetActionId("Switch"))) map.DeleteElementMap(b.id);
  // Only the positive pole of AxisY is left.
  for (const auto& b : map.ElementMapsWithAction(input().GetActionId("AxisY")))
    if (b.axisContribution == engine::Pole::Negative) map.DeleteElementMap(b.id);
  KeyboardRemap& remap = KeyboardRemap::instance();
  remap.player1.switchPlayer.keyCodeInt = static_cast<int>(KeyCode::X);
  remap.player1.moveDown.keyCodeInt = static_cast<int>(KeyCode::X);
  engine::LogCapture log;
  remap.Apply(0, false);
  EXPECT_TRUE(log.Contains("CANT FIND Switch", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("CANT FIND AxisY", engine::LogLevel::Error));
  EXPECT_EQ(KeyOf(0, "AxisY", engine::Pole::Positive), KeyCode::W);  // up was not turned into down
}

}  // namespace
