// The character selection of the scene "MENU", reached through New Game and driven by the keys of
// the two keyboard players (player one: A/D, player two: keypad 4/6).
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMesh.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/ButtonIcons.h"
#include "game/ui/CharacterSelectorCharacterInfo.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/MainMenu.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using CONTROLLER = qor::Player::CONTROLLER;
using CHARACTER = qor::Player::CHARACTER;
using STATE = qor::PlayerAssignmentState::STATE;

struct Selection {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::MainMenu* menu = nullptr;
  qor::CharacterSelector* selector = nullptr;

  Selection() {
    qor::PlayerManager::ResetSlots();
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENU"));
    runner.Step(3);
    menu = qor::MainMenu::instance();
    if (!menu) return;
    Tap(engine::KeyCode::Return);  // New Game
    runner.StepSeconds(1.5);
    engine::Object* o = menu->characterSelector.Get();
    selector = o ? o->GetComponentInChildren<qor::CharacterSelector>() : nullptr;
  }
  engine::ScriptedDevice& keys() { return *runner.engine().GetService<engine::ScriptedDevice>(); }
  void Tap(engine::KeyCode key) {
    keys().PressKey(key);
    runner.Step();
    keys().ReleaseKey(key);
    runner.Step();
  }
  [[nodiscard]] int Value(int player) { return selector->playersAssignment()[static_cast<size_t>(player)].value; }
  [[nodiscard]] engine::Material& Hero(int value) {
    return *(value == -1 ? selector->gormRenderer : selector->valixRenderer)->material();
  }
  [[nodiscard]] bool WindowOpen() const { return selector->menu->gameObject()->activeSelf(); }
};

constexpr engine::KeyCode kRight[2] = {engine::KeyCode::D, engine::KeyCode::Keypad6};
constexpr engine::KeyCode kLeft[2] = {engine::KeyCode::A, engine::KeyCode::Keypad4};

TEST(CharacterSelection, OpensAfterNewGameWithBothPlayersInTheCentre) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_TUTORIAL");
  ASSERT_EQ(s.selector->playersAssignment().size(), 2u);
  EXPECT_EQ(s.Value(0), 0);
  EXPECT_EQ(s.Value(1), 0);
  EXPECT_FALSE(s.WindowOpen()) << "nobody holds a hero yet";
}

// Keyboard players see their move keys under their pointers (player one's W, A, S, D as arrows);
// a player who steps onto a hero no longer needs them, the other keeps his.
TEST(CharacterSelection, MoveKeysShowUntilThePlayerChooses) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  qor::KeyboardAxisIcon* icons[2] = {s.selector->keybMoveP1.Get(), s.selector->keybMoveP2.Get()};
  for (qor::KeyboardAxisIcon* icon : icons) {
    ASSERT_NE(icon, nullptr) << "the scene places both icons";
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    ASSERT_NE(icon->buttonTextR.Get(), nullptr);
    EXPECT_FALSE(icon->buttonTextR->enabled()) << "an arrow, not a letter";
  }
  s.Tap(kLeft[0]);
  ASSERT_EQ(s.Value(0), -1);
  EXPECT_FALSE(icons[0]->gameObject()->activeSelf());
  EXPECT_TRUE(icons[1]->gameObject()->activeSelf());
}

// Moving onto the hero the partner holds pushes the partner to the other hero; both flash in their
// own colours. A push toward the hero already held changes nothing and flashes nothing.
TEST(CharacterSelection, ClaimingThePartnersHeroPushesThePartnerAcross) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  s.Tap(kRight[1]);
  EXPECT_EQ(s.Value(1), 1);
  EXPECT_TRUE(s.WindowOpen());
  s.Tap(kRight[0]);
  EXPECT_EQ(s.Value(0), 1);
  EXPECT_EQ(s.Value(1), -1);
  EXPECT_EQ(s.Hero(-1).GetColor("_FXColor"), qor::CharacterSelector::kPlayerColors[1]) << "Gorm in blue";
  EXPECT_EQ(s.Hero(1).GetColor("_FXColor"), qor::CharacterSelector::kPlayerColors[0]) << "Valix in red";

  s.runner.StepSeconds(1.0);  // the flashes end
  EXPECT_EQ(s.Hero(1).GetFloat("_HpFlash"), 0.0f);
  s.Tap(kRight[0]);
  s.runner.Step(2);
  EXPECT_EQ(s.Value(0), 1);
  EXPECT_EQ(s.Value(1), -1);
  EXPECT_EQ(s.Hero(1).GetFloat("_HpFlash"), 0.0f) << "no flash for a push that changes nothing";
}

// A held key moves the pointer once; it must come back to rest before the next move.
TEST(CharacterSelection, AHeldKeyMovesOnce) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  s.Tap(kLeft[0]);
  ASSERT_EQ(s.Value(0), -1);
  s.keys().PressKey(kRight[0]);
  s.runner.StepSeconds(1.0);
  EXPECT_EQ(s.Value(0), 0);
  EXPECT_EQ(s.selector->playersAssignment()[0].state(), STATE::LISTEN_NO_INPUT);
  s.keys().ReleaseKey(kRight[0]);
  s.runner.Step();
  s.Tap(kRight[0]);
  EXPECT_EQ(s.Value(0), 1);
}

// The final binding for every pair of choices: a human on each claimed hero, the computer on the
// other; with nobody on a hero slot 0 drives Gorm. Slots left bound to humans by an earlier game
// are rebound (a human left on a slot must not block the join).
TEST(CharacterSelection, BindsTheSlotsFromTheChoices) {
  struct Case {
    int v0, v1;
    CONTROLLER c0;
    CHARACTER h0;
    CONTROLLER c1;
    CHARACTER h1;
  };
  const Case cases[] = {
      {-1, 0, CONTROLLER::KEYBOARD, CHARACTER::GORM, CONTROLLER::CPU, CHARACTER::VALIX},
      {0, 1, CONTROLLER::CPU, CHARACTER::GORM, CONTROLLER::KEYBOARD, CHARACTER::VALIX},
      {0, -1, CONTROLLER::CPU, CHARACTER::VALIX, CONTROLLER::KEYBOARD, CHARACTER::GORM},
      {1, -1, CONTROLLER::KEYBOARD, CHARACTER::VALIX, CONTROLLER::KEYBOARD, CHARACTER::GORM},
      {0, 0, CONTROLLER::CPU, CHARACTER::GORM, CONTROLLER::CPU, CHARACTER::VALIX},
  };
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  const std::string level = qor::CharacterSelector::nextLevelName;
  qor::CharacterSelector::nextLevelName.clear();  // bind only; the load is another test's
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v0) + "," + std::to_string(c.v1));
    qor::PlayerManager::players[0].Bind("", CONTROLLER::KEYBOARD, CHARACTER::VALIX);
    qor::PlayerManager::players[1].Bind("", CONTROLLER::KEYBOARD, CHARACTER::GORM);
    s.selector->playersAssignment()[0].value = c.v0;
    s.selector->playersAssignment()[1].value = c.v1;
    s.selector->AssignPlayersAndLoadTheGame();
    EXPECT_EQ(qor::PlayerManager::players[0].controller(), c.c0);
    EXPECT_EQ(qor::PlayerManager::players[0].character(), c.h0);
    EXPECT_EQ(qor::PlayerManager::players[1].controller(), c.c1);
    EXPECT_EQ(qor::PlayerManager::players[1].character(), c.h1);
  }
  qor::CharacterSelector::nextLevelName = level;
}

// Confirming with both in the centre counts down with the window closed and starts the level with
// the computer on both heroes, slot 0 on Gorm.
TEST(CharacterSelection, ConfirmInTheCentreStartsTheLevelWithTheComputerOnBoth) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  s.selector->hClickOnConfirm();
  s.runner.Step(2);
  EXPECT_TRUE(s.selector->countingDown());
  EXPECT_FALSE(s.WindowOpen());
  EXPECT_EQ(s.selector->playersAssignment()[0].state(), STATE::LOCK);
  ASSERT_NE(s.selector->countDown.Get(), nullptr);
  s.runner.StepSeconds(0.5);  // the menu runs faster than real time
  EXPECT_TRUE(s.selector->countDown->gameObject()->activeSelf());
  EXPECT_EQ(s.selector->countDown->text(), "4");
  s.runner.StepSeconds(1.5);
  EXPECT_EQ(s.selector->countDown->text(), "READY!") << "the last step reads the sentence";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");
  s.runner.StepSeconds(1.0);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LVL_TUTORIAL");
  EXPECT_TRUE(qor::PlayerManager::AreBothCPU());
  EXPECT_EQ(qor::PlayerManager::players[0].character(), CHARACTER::GORM);
}

// During the countdown a push joins late: a player on Valix whose partner is in the centre moves
// to Gorm, then the partner takes Valix. Back cancels the countdown and keeps the choices; a second
// back returns to the main menu.
TEST(CharacterSelection, LateJoinDuringTheCountdownAndBackCancels) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  s.Tap(kRight[0]);
  ASSERT_EQ(s.Value(0), 1);
  s.Tap(engine::KeyCode::Return);  // the window's confirm control
  ASSERT_TRUE(s.selector->countingDown());
  s.Tap(kRight[0]);
  EXPECT_EQ(s.Value(0), -1) << "on Valix with the partner in the centre: moves to Gorm";
  s.Tap(kLeft[1]);
  EXPECT_EQ(s.Value(1), 1) << "the late player takes the free hero";

  s.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(s.selector->countingDown());
  EXPECT_EQ(s.Value(0), -1);
  EXPECT_EQ(s.Value(1), 1);
  EXPECT_TRUE(s.WindowOpen());
  s.runner.StepSeconds(3.5);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU") << "the cancelled countdown loads nothing";

  s.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(s.menu->characterSelector->activeSelf());
  EXPECT_TRUE(s.menu->mainWindow->gameObject()->activeSelf()) << "back to the main window after New Game";
}

// With the on-screen controls and no gamepad only player one chooses, through the touch buttons.
TEST(CharacterSelection, TouchButtonsMoveOnlyPlayerOne) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  engine::InputManager::Current()->SetTouchLayerShown(true);
  s.selector->MobileSelectValix();
  s.runner.Step(2);
  EXPECT_EQ(s.Value(0), 1);
  EXPECT_EQ(s.Value(1), 0);
  s.Tap(kLeft[1]);
  EXPECT_EQ(s.Value(1), 0) << "keys do not move pointers on touch";
  s.selector->MobileSelectGorm();
  s.runner.Step(2);
  EXPECT_EQ(s.Value(0), 0);
  EXPECT_EQ(s.Value(1), 0);
  engine::InputManager::Current()->SetTouchLayerShown(false);
}

// Each hero's help panel follows the player on it, tinted by that player; a confirm makes both
// pulse and a cancel ends the pulse.
TEST(CharacterSelection, HelpPanelsFollowThePlayerOnEachHero) {
  Selection s;
  ASSERT_NE(s.selector, nullptr);
  qor::CharacterSelectorCharacterInfo* gorm = s.selector->gormInfo.Get();
  qor::CharacterSelectorCharacterInfo* valix = s.selector->valixInfo.Get();
  ASSERT_TRUE(gorm && valix && gorm->bgSprite && valix->bgSprite);
  EXPECT_FALSE(gorm->visible());
  s.Tap(kLeft[1]);
  EXPECT_TRUE(gorm->visible());
  EXPECT_EQ(gorm->playerIndex(), 1);
  EXPECT_EQ(gorm->bgSprite->color(), qor::CharacterSelectorCharacterInfo::P2COLOR);
  s.Tap(kLeft[0]);  // player one takes Gorm, player two is pushed onto Valix
  EXPECT_EQ(gorm->playerIndex(), 0);
  EXPECT_EQ(gorm->bgSprite->color(), qor::CharacterSelectorCharacterInfo::P1COLOR);
  EXPECT_TRUE(valix->visible());
  EXPECT_EQ(valix->playerIndex(), 1);

  s.Tap(engine::KeyCode::Return);
  s.runner.StepSeconds(0.4);
  engine::Material& bg = *gorm->bgSprite->material();
  EXPECT_EQ(bg.GetFloat("_OuterBorder"), 1.0f);
  EXPECT_NE(bg.GetColor("_BorderColor"), engine::Color(0.0f));
  s.Tap(engine::KeyCode::Escape);
  EXPECT_EQ(bg.GetFloat("_OuterBorder"), 0.0f);
  EXPECT_EQ(bg.GetColor("_BorderColor"), engine::Color(0.0f));

  s.Tap(kRight[0]);  // back to the centre: Gorm is free
  EXPECT_FALSE(gorm->visible());
}

// The gamepad test skips the fpc family of devices (a pad name with "fpc" in any case); any other
// joystick counts.
TEST(CharacterSelection, GamepadTestSkipsFpcDevices) {
  struct Case {
    const char* name;
    bool counts;
  };
  const Case cases[] = {{"uinput-fpc", false}, {"FPC Touch Pad", false}, {"My fpc1020", false}, {"Wireless Gamepad", true}};
  qortest::Services services;
  engine::InputManager* input = engine::InputManager::Current();
  ASSERT_NE(input, nullptr);
  EXPECT_FALSE(qor::CharacterSelector::GamepadPresent()) << "the keyboard is no gamepad";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Joystick& j = input->ConnectJoystick(c.name, 0);
    EXPECT_EQ(qor::CharacterSelector::GamepadPresent(), c.counts);
    input->DisconnectJoystick(j.id());
  }
}

}  // namespace
