/*
 * Checks how two static player slots, each pairing a controller with a hero, decide who drives
 * Gorm and Valix. With a level present, Bind, Switch, Join and Leave change the slot and also the
 * hero's commander, so the tests compare the two. CanSwitch weighs the controllers, the heroes'
 * health and the level's flag, unless a running minigame answers instead. The slots outlive a
 * test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LMinigame.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/Cutscene.h"
#include "tests/game/core/LevelFixture.h"

namespace {

using qor::PlayerManager;
using C = qor::Player::CONTROLLER;
using H = qor::Player::CHARACTER;
using M = PlayerManager::MODE;
using qortest::Fighter;
using qortest::MakeFighter;

struct Slots : qortest::LevelTest {
  Fighter gorm, valix;
  // The hub must know both heroes before any slot is bound, because binding looks for the hero to
  // command there. The frame at the end lets them start.
  void SetUp() override {
    LevelTest::SetUp();
    PlayerManager::ResetSlots();
    gorm = MakeFighter("Gorm", qor::Character::Faction::GOOD, {0, 0, 0});
    valix = MakeFighter("Valix", qor::Character::Faction::GOOD, {2, 0, 0});
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    runner.Step(1);
  }
  void TearDown() override { PlayerManager::ResetSlots(); }
  static bool Human(const Fighter& f) { return dynamic_cast<qor::CharacterCommander_PLAYER*>(f.commander()) != nullptr; }
  // Gives -1 when no player commands the hero, which can't be mistaken for slot 0.
  static int PlayerIdOf(const Fighter& f) {
    auto* p = dynamic_cast<qor::CharacterCommander_PLAYER*>(f.commander());
    return p ? p->playerID : -1;
  }
  // Gives an empty name when the hero is not under computer control.
  static std::string ChartOf(const Fighter& f) {
    auto* c = dynamic_cast<qor::CharacterCommander_CPU*>(f.commander());
    return c ? c->AI_FC_TemplateName : "";
  }
};

TEST_F(Slots, LevelStartedOnItsOwn) {
  PlayerManager::Setup();
  EXPECT_EQ(PlayerManager::players[0].controller(), C::KEYBOARD);
  EXPECT_EQ(PlayerManager::players[0].character(), H::VALIX);
  EXPECT_EQ(PlayerManager::players[1].controller(), C::CPU);
  EXPECT_EQ(PlayerManager::players[1].character(), H::GORM);
  EXPECT_TRUE(Human(valix));
  EXPECT_EQ(PlayerIdOf(valix), 0);
  EXPECT_FALSE(Human(gorm));
  EXPECT_EQ(ChartOf(gorm), "Valix/Main");
  EXPECT_EQ(PlayerManager::mode(), M::GORM_CPU_VALIX_PLAYER);
}

// Switch trades the heroes between the slots and leaves the controllers where they are. In the
// first row the keyboard slot goes from Valix to Gorm, so Gorm becomes human and Valix passes to
// the computer.
TEST_F(Slots, SwitchTable) {
  struct Side {
    C controller;
    H character;
  };
  // The last two rows have the same kind of controller on both sides, so the mode stays as it was
  // and no report may come.
  struct Case {
    Side before0, before1;
    H after0, after1;
    bool gormHumanAfter, valixHumanAfter;
    M modeAfter;
  } cases[] = {
      {{C::KEYBOARD, H::VALIX}, {C::CPU, H::GORM}, H::GORM, H::VALIX, true, false, M::GORM_PLAYER_VALIX_CPU},
      {{C::GAMEPAD, H::GORM}, {C::CPU, H::VALIX}, H::VALIX, H::GORM, false, true, M::GORM_CPU_VALIX_PLAYER},
      {{C::CPU, H::VALIX}, {C::KEYBOARD, H::GORM}, H::GORM, H::VALIX, false, true, M::GORM_CPU_VALIX_PLAYER},
      {{C::KEYBOARD, H::GORM}, {C::GAMEPAD, H::VALIX}, H::VALIX, H::GORM, true, true, M::BOTH_PLAYER},
      {{C::CPU, H::GORM}, {C::CPU, H::VALIX}, H::VALIX, H::GORM, false, false, M::BOTH_CPU},
  };
  PlayerManager& watcher = PlayerManager::gameInstance();
  std::vector<M> reports;
  watcher.OnChanged.Subscribe([&](M m) { reports.push_back(m); });
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    PlayerManager::players[0].Bind("", c.before0.controller, c.before0.character);
    PlayerManager::players[1].Bind("", c.before1.controller, c.before1.character);
    // Lets the reports caused by the two binds arrive, so that clearing the list leaves only what
    // Switch causes.
    runner.Step(2);
    reports.clear();
    const M before = PlayerManager::mode();
    PlayerManager::Switch();
    EXPECT_EQ(PlayerManager::players[0].character(), c.after0);
    EXPECT_EQ(PlayerManager::players[1].character(), c.after1);
    EXPECT_EQ(PlayerManager::players[0].controller(), c.before0.controller);
    EXPECT_EQ(Human(gorm), c.gormHumanAfter);
    EXPECT_EQ(Human(valix), c.valixHumanAfter);
    if (c.gormHumanAfter) {
      // The player id follows the slot that now holds Gorm. In the fourth row slot 0 ends with
      // Valix, so Gorm answers to player 1.
      EXPECT_EQ(PlayerIdOf(gorm), c.after0 == H::GORM ? 0 : 1);
    }
    EXPECT_EQ(PlayerManager::mode(), c.modeAfter);
    // The reports are read after a frame has run, while the mode itself is already right straight
    // after Switch.
    runner.Step(1);
    if (before != c.modeAfter) {
      EXPECT_EQ(reports, std::vector<M>{c.modeAfter});
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

TEST_F(Slots, JoinLeaveAndAuto) {
  PlayerManager::players[1].Bind("", C::CPU, H::GORM);
  // AUTO keeps the hero the slot already holds, here Gorm.
  PlayerManager::Join(1, C::KEYBOARD, H::AUTO);
  EXPECT_EQ(PlayerManager::players[1].character(), H::GORM);
  EXPECT_TRUE(Human(gorm));
  EXPECT_EQ(PlayerIdOf(gorm), 1);
  engine::LogCapture log;
  // A slot that a human holds refuses a second join, logs an error and keeps its controller; it
  // has to be left first.
  PlayerManager::Join(1, C::GAMEPAD, H::VALIX);
  EXPECT_TRUE(log.Contains("ALREADY JOINED", engine::LogLevel::Error));
  EXPECT_EQ(PlayerManager::players[1].controller(), C::KEYBOARD);
  PlayerManager::Leave(1);
  EXPECT_EQ(PlayerManager::players[1].controller(), C::CPU);
  EXPECT_FALSE(Human(gorm));
  // NONE and AUTO bind VALIX.
  PlayerManager::players[0].Bind("", C::KEYBOARD, H::NONE);
  EXPECT_TRUE(Human(valix));
  PlayerManager::players[0].Bind("", C::CPU, H::AUTO);
  EXPECT_FALSE(Human(valix));
  // NONE belongs to no slot and gives slot 0, which holds Valix at this point.
  EXPECT_EQ(&PlayerManager::GetPlayerByCharacter(H::NONE), &PlayerManager::players[0]);
}

TEST_F(Slots, CanSwitchWithAHeroDown) {
  PlayerManager::players[0].Bind("", C::KEYBOARD, H::GORM);
  PlayerManager::players[1].Bind("", C::CPU, H::VALIX);
  EXPECT_TRUE(PlayerManager::CanSwitch());
  // Switching now would hand the human a hero with no health left.
  valix.stats->health = 0;  // the computer's hero is out
  EXPECT_FALSE(PlayerManager::CanSwitch());
  // Each condition is put back before the next is tried, so every refusal has a single cause.
  valix.stats->health = 50;
  gorm.stats->health = 0;  // the human's own hero may be handed over
  EXPECT_TRUE(PlayerManager::CanSwitch());
  gorm.stats->health = 50;
  hub()->SetCanSwitchCharacters(false);
  EXPECT_FALSE(PlayerManager::CanSwitch());
  hub()->SetCanSwitchCharacters(true);
  // With two humans there is no computer hero to trade with, so switching is refused although the
  // flag is set and both heroes are up.
  PlayerManager::Join(1, C::GAMEPAD, H::AUTO);
  EXPECT_FALSE(PlayerManager::CanSwitch());
  EXPECT_EQ(PlayerManager::mode(), M::BOTH_PLAYER);
}

// A minigame that lets the heroes be swapped while it runs.
struct SwappableMinigame : qor::LMinigame {
  bool allow = true;
  [[nodiscard]] bool CanSwitch() const override { return allow; }
};

// The minigame's answer replaces the level's rules in both directions: it allows a switch that
// they forbid, and forbids one that they allow.
TEST_F(Slots, ARunningMinigameDecidesTheSwitchAlone) {
  PlayerManager::players[0].Bind("", C::KEYBOARD, H::GORM);
  PlayerManager::players[1].Bind("", C::CPU, H::VALIX);
  auto* mg = engine::Object::Create("Duel")->AddComponent<SwappableMinigame>();
  mg->Enter();  // clears the level's switch flag, as every minigame does
  ASSERT_FALSE(hub()->canSwitchCharacters());
  EXPECT_TRUE(PlayerManager::CanSwitch());
  valix.stats->health = 0;  // what the level alone would forbid does not count either
  EXPECT_TRUE(PlayerManager::CanSwitch());
  mg->allow = false;
  valix.stats->health = 50;
  // Sets the flag by hand and heals Valix above, so the minigame's refusal is the only thing left
  // to stop a switch.
  hub()->SetCanSwitchCharacters(true);
  EXPECT_FALSE(PlayerManager::CanSwitch());
  // After the exit the level's own rules count again, and they all hold.
  mg->Exit();
  EXPECT_TRUE(PlayerManager::CanSwitch());
}

TEST_F(Slots, BindingWithoutLevelOnlyStoresAndNotifies) {
  // Immediate removal is needed, as the level must be gone before the bind below.
  engine::Object::DestroyImmediate(hub()->gameObject());
  ASSERT_FALSE(qor::LevelManager::exists());
  int changes = 0;
  PlayerManager::players[0].OnChange.Subscribe([&] { ++changes; });
  PlayerManager::players[0].Bind("", C::KEYBOARD, H::GORM);
  EXPECT_EQ(changes, 1);
  // The hero object still exists, but without a level the bind does not reach it.
  EXPECT_FALSE(Human(gorm));
  EXPECT_EQ(PlayerManager::players[0].ToString(), "[ ID:0 ][ U: ][ KEYBOARD ][ GORM ]");
}

}  // namespace
