// The hero panels: the two-part bar, the special charge pieces, the pending-points text, and the
// tutorial's panels bound to the slots' heroes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/PlayerManager.h"
#include "game/ui/HUDCharacter.h"
#include "game/ui/HUDManager.h"
#include "game/ui/HUDPlayer.h"
#include "tests/game/services/ServicesFixture.h"

using namespace qortest;
using qor::HUDCharacter;
using qor::HUDHpBar;
using qor::HUDSpecialChargeBar;
using qor::HUDSpecialChargeBarPiece;

namespace {

// Checks the hero panels at two levels: bars, charge pieces and panels built by hand without a
// level, and then, through the derived fixture, the HUD that comes with the tutorial level. Most
// tests write a value, step the runner for a number of frames and read back widths, colours, texts
// or routine counts, because the widgets ease towards a value over several frames. The helpers
// hand over the fill and trail sprites before the first frame runs. The tutorial tests also share
// the player slots, which outlive a test and are therefore reset before and after each one.
struct HUDTest : ::testing::Test {
  Services services;
  engine::testing::Runner& runner = services.runner;

  // Each sprite gets a child object of its own because a widget hides a part by switching off that
  // part's object; on a shared object, hiding the fill would take the whole bar with it.
  engine::SlicedSprite* Part(engine::Object* parent, const char* name) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o->AddComponent<engine::SlicedSprite>();
  }
  // Both parts are assigned before the bar is returned, so the component is complete when the
  // caller steps the first frame.
  HUDHpBar* MakeBar() {
    engine::Object* o = engine::Object::Create("Bar");
    auto* bar = o->AddComponent<HUDHpBar>();
    bar->positiveBar = Part(o, "Fill");
    bar->negativeBar = Part(o, "Trail");
    return bar;
  }
  // Parenting does not register the piece with a charge bar: the caller still has to push it into
  // the bar's list.
  HUDSpecialChargeBarPiece* MakePiece(engine::Object* parent) {
    engine::Object* o = engine::Object::Create("Piece");
    o->transform().SetParent(&parent->transform(), false);
    auto* p = o->AddComponent<HUDSpecialChargeBarPiece>();
    p->positiveSprite = Part(o, "Fill");
    p->negativeSprite = Part(o, "Trail");
    return p;
  }
  // Converts seconds to frames at 60 a second. Rounding matters because a plain cast would lose a
  // frame whenever the float product lands just under a whole number; 0.2 s gives 12 frames.
  void Seconds(float s) { runner.Step(static_cast<int>(std::lround(s * 60.0f))); }
};

// The expected width is value * 228 + 10, capped at 228: 0.5 gives 124, while 1.0 would give 238
// and stops at 228. For 0.03 the share is 0.03 * 228 = 6.84, under ten units, so both parts are
// switched off and no width is compared.
TEST_F(HUDTest, BarWidthFollowsTheValueAndHidesBelowTenUnits) {
  struct Case {
    float value;
    bool shown;
    float width;
  };
  for (const Case& c : {Case{1.0f, true, 228.0f}, Case{0.5f, true, 124.0f}, Case{0.03f, false, 0.0f}}) {
    SCOPED_TRACE(c.value);
    HUDHpBar* bar = MakeBar();
    runner.Step();
    bar->SetValue(c.value);
    Seconds(4.0f);
    EXPECT_EQ(bar->positiveBar->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(bar->negativeBar->gameObject()->activeSelf(), c.shown) << "an empty fill hides the trailing part";
    if (c.shown) {
      EXPECT_NEAR(bar->positiveBar->dimensions().x, c.width, 0.5f);
      EXPECT_FLOAT_EQ(bar->positiveBar->dimensions().y, 8.0f);
      // Filled from empty: an increase, so the trailing part stays at its minimum.
      EXPECT_FLOAT_EQ(bar->negativeBar->dimensions().x, 10.0f);
    }
    // Removed at once so that the next case starts with a new bar filling from empty, which is
    // what the trailing part's minimum width depends on.
    engine::Object::DestroyImmediate(bar->gameObject());
  }
}

// The first fill from empty is a rise, so the trail's target is still 0 when the loss comes. The
// checks then straddle the 1.1 s wait, which is 66 frames: after 1 + 60 = 61 frames the target has
// not moved, after 12 more, at 73, it is 0.6. The trail ends at 0.6 * 228 + 10 = 146.8 units.
TEST_F(HUDTest, ALossFlashesTheFillAndTheTrailFollowsOnlyAfterASecond) {
  HUDHpBar* bar = MakeBar();
  runner.Step();
  bar->SetValue(1.0f);
  Seconds(4.0f);
  bar->SetValue(0.6f);
  runner.Step();
  EXPECT_FLOAT_EQ(bar->positiveTarget(), 0.6f);
  Seconds(1.0f);
  EXPECT_NEAR(bar->positiveValue(), 0.6f, 0.01f) << "the fill eases down at once";
  EXPECT_FLOAT_EQ(bar->negativeTarget(), 0.0f) << "the trail waits 1.1 s before it moves";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->negativeTarget(), 0.6f);
  Seconds(3.0f);
  EXPECT_NEAR(bar->negativeBar->dimensions().x, 0.6f * 228.0f + 10.0f, 1.0f);

  // A rise moves the fill only.
  bar->SetValue(0.9f);
  // Three seconds is well past the 1.1 s wait, so a trail that reacted to rises would have changed
  // its target by now.
  Seconds(3.0f);
  EXPECT_NEAR(bar->positiveValue(), 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(bar->negativeTarget(), 0.6f);
}

// The routine count shows whether a call began a new animation: the first 0.66 starts one, and
// repeating it must leave the count at one rather than restart or stack it. An input of 1.7 is
// held at 1.0, so the width cannot pass 228.
TEST_F(HUDTest, SettingTheSameValueAgainStartsNothingAndOutOfRangeIsClamped) {
  HUDHpBar* bar = MakeBar();
  runner.Step();
  bar->SetValue(0.66f);
  const std::size_t afterFirst = bar->RoutineCount();
  EXPECT_EQ(afterFirst, 1u);
  bar->SetValue(0.66f);
  EXPECT_EQ(bar->RoutineCount(), afterFirst);
  Seconds(3.0f);
  EXPECT_NEAR(bar->positiveValue(), 0.66f, 0.01f);

  bar->SetValue(1.7f);
  runner.Step();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  Seconds(3.0f);
  EXPECT_LE(bar->positiveBar->dimensions().x, 228.0f);
}

// A piece's share is the value times the piece count, less its index, held between 0 and 1. For
// 0.4 and three pieces the product is 1.2, which gives 1.0, 0.2 and 0.0. The function is static,
// so no scene is needed.
TEST_F(HUDTest, ChargeIsSharedOutAmongThePiecesLeftToRight) {
  struct Case {
    float value;
    float pieces[3];
  };
  for (const Case& c : {Case{0.5f, {1.0f, 0.5f, 0.0f}}, Case{0.4f, {1.0f, 0.2f, 0.0f}}, Case{1.0f, {1.0f, 1.0f, 1.0f}},
                        Case{0.0f, {0.0f, 0.0f, 0.0f}}}) {
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(HUDSpecialChargeBar::PieceValue(i, 3, c.value), c.pieces[i], 1e-5f) << c.value << " piece " << i;
  }
}

// At 0.4 the shares are 1, 0.2 and 0. A full piece is 70 wide, so the second is 0.2 * 70 = 14; the
// empty one keeps a minimum of 3.5 but its fill object is off.
TEST_F(HUDTest, PiecesDrawTheirShareAndTurnWhiteWhenFull) {
  engine::Object* o = engine::Object::Create("Charge");
  auto* bar = o->AddComponent<HUDSpecialChargeBar>();
  for (int i = 0; i < 3; ++i) bar->pieces.push_back(MakePiece(o));
  runner.Step();
  bar->value = 0.4f;
  Seconds(3.0f);
  auto& p = bar->pieces;
  EXPECT_FLOAT_EQ(p[0]->positiveSize().x, 70.0f);
  EXPECT_FLOAT_EQ(p[1]->positiveSize().x, 14.0f);
  EXPECT_FLOAT_EQ(p[2]->positiveSize().x, 3.5f);
  EXPECT_FALSE(p[2]->positiveSprite->gameObject()->activeSelf());
  EXPECT_EQ(p[0]->positiveSprite->color(), engine::Color(1.0f));
  EXPECT_EQ(p[1]->positiveSprite->color(), HUDSpecialChargeBarPiece::COLOR_OFF);

  bar->value = 1.0f;
  // Two frames are enough for the bar to pass on the new value, and the counts are read while the
  // effects of the newly filled pieces are still running.
  runner.Step(2);
  for (auto& piece : p) EXPECT_EQ(piece->positiveSprite->color(), engine::Color(1.0f));
  EXPECT_EQ(p[0]->RoutineCount(), 0u) << "a piece that stayed full starts nothing";
  EXPECT_EQ(p[1]->RoutineCount(), 2u) << "the full effects start when a piece fills";
  EXPECT_EQ(p[2]->RoutineCount(), 2u);
}

// Points below one give no text, and from one upwards they round up, so 12.2 shows as +13. The
// multiplier appears when it is above one and loses its fraction, so 3.5 shows as X3. The two
// spaces before the X stay even when there are no points in front of it.
TEST_F(HUDTest, PendingTextShowsWholePointsRoundedUpAndTheMultiplier) {
  struct Case {
    float addings, mul;
    const char* text;
  };
  for (const Case& c : {Case{0.6f, 1.0f, ""}, Case{12.2f, 1.0f, "+13"}, Case{12.2f, 2.0f, "+13  X2"},
                        Case{1.0f, 1.0f, "+1"}, Case{0.6f, 3.5f, "  X3"}})
    EXPECT_EQ(HUDCharacter::AddingsText(c.addings, c.mul), c.text) << c.addings << " x" << c.mul;
}

TEST_F(HUDTest, APanelOnAMissingSlotLogsAndStaysUnbound) {
  engine::Object* o = engine::Object::Create("Panel");
  auto* panel = o->AddComponent<HUDCharacter>();
  auto* slot = o->AddComponent<qor::HUDPlayer>();
  slot->playerID = 2;
  slot->hudCharacter = panel;
  runner.Step(3);
  EXPECT_TRUE(runner.log().Contains("no player slot 2", engine::LogLevel::Error));
  EXPECT_FALSE(panel->character);
  EXPECT_EQ(o->transform().localPosition(), engine::Vector3(0.0f)) << "an unbound panel stays where it is";
}

// The tutorial's HUD as the game runs it.
struct TutorialHUDTest : HUDTest {
  // Gives null when the HUD, the path or the component is absent, so callers assert on the result
  // before using it.
  HUDCharacter* Panel(const char* path) {
    engine::Object* hud = engine::Object::Find("HUD");
    engine::Transform* t = hud ? hud->transform().Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<HUDCharacter>() : nullptr;
  }
  // An unassigned text yields a visible marker, so the comparison fails with a readable message
  // instead of dereferencing null.
  static std::string Text(const engine::Ref<engine::TextMeshBase>& t) { return t ? t->text() : "<none>"; }
  // The slots are reset before the load because the level's panels bind to the heroes the slots
  // name; a slot joined or switched earlier would put other heroes on them. The five frames let
  // the panels bind before a test reads them.
  void SetUp() override {
    qor::PlayerManager::ResetSlots();
    engine::SceneManager::LoadScene("LVL_TUTORIAL");
    runner.Step(5);
  }
  void TearDown() override { qor::PlayerManager::ResetSlots(); }
};

TEST_F(TutorialHUDTest, PanelsShowTheSlotsHeroesWithTheirCommanders) {
  ASSERT_TRUE(qor::HUDManager::instance);
  HUDCharacter* p1 = Panel("Bars/P1");
  HUDCharacter* p2 = Panel("Bars/P2");
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  // A level started on its own: slot 0 is the keyboard's VALIX, slot 1 the computer's GORM.
  ASSERT_TRUE(p1->character);
  ASSERT_TRUE(p2->character);
  EXPECT_EQ(p1->character->gameObject()->name, "Valix");
  EXPECT_EQ(p2->character->gameObject()->name, "Gorm");
  EXPECT_EQ(Text(p1->textCharacterName), "VALIX");
  EXPECT_EQ(Text(p1->textCharacterNameShadow), "VALIX");
  EXPECT_EQ(Text(p2->textCharacterName), "GORM");
  EXPECT_EQ(p1->portrait->CurrentSpriteName(), "HUDportrait_VALIX");
  EXPECT_EQ(p2->portrait->CurrentSpriteName(), "HUDportrait_GORM");
  EXPECT_EQ(p1->commanderIcon->CurrentSpriteName(), "commander_P1");
  EXPECT_EQ(p2->commanderIcon->CurrentSpriteName(), "commander_CPU");
  EXPECT_FALSE(p1->isCPU());
  EXPECT_FALSE(p1->insertCoin->activeSelf());
  EXPECT_TRUE(p2->isCPU());
  EXPECT_EQ(Text(p1->textCurrentPoints), "0");

  // The computer's insert-coin blinks every half second.
  bool seenOn = false, seenOff = false;
  // Seventy frames are about 1.17 s, longer than a full on and off cycle of one second, so both
  // states turn up wherever in the cycle the loop begins.
  for (int i = 0; i < 70; ++i) {
    runner.Step();
    (p2->insertCoin->activeSelf() ? seenOn : seenOff) = true;
  }
  EXPECT_TRUE(seenOn && seenOff);

  // A human on slot 1 shows the second player's icon, and the panels rebind on the slot's change.
  qor::PlayerManager::Join(1, qor::PlayerManager::CONTROLLER::GAMEPAD, qor::PlayerManager::CHARACTER::AUTO);
  runner.Step(2);
  EXPECT_EQ(p2->commanderIcon->CurrentSpriteName(), "commander_P2");
  EXPECT_FALSE(p2->isCPU());
  EXPECT_FALSE(p2->insertCoin->activeSelf());

  // The panels stay with their slots while the heroes trade places, so the left panel must now
  // take over Gorm's name and portrait.
  qor::PlayerManager::Switch();
  runner.Step(2);
  EXPECT_EQ(p1->character->gameObject()->name, "Gorm");
  EXPECT_EQ(p2->character->gameObject()->name, "Valix");
  EXPECT_EQ(Text(p1->textCharacterName), "GORM");
  EXPECT_EQ(p1->portrait->CurrentSpriteName(), "HUDportrait_GORM");
}

// Health is written straight into the stats with no call to the bar, so the panel itself has to
// pick it up while frames run. Four seconds cover the trail's 1.1 s wait and its easing; at half
// health both parts end at 0.5 * 228 + 10 = 124.
TEST_F(TutorialHUDTest, TheHealthBarFollowsTheHerosHealth) {
  HUDCharacter* p1 = Panel("Bars/P1");
  ASSERT_NE(p1, nullptr);
  ASSERT_TRUE(p1->character && p1->hpBar && p1->hpBar->positiveBar && p1->hpBar->negativeBar);
  auto* stats = p1->character->stats();
  ASSERT_NE(stats, nullptr);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(p1->hpBar->value(), stats->health / stats->maxHealth);
  EXPECT_NEAR(p1->hpBar->positiveBar->dimensions().x, 228.0f, 0.5f);

  stats->health = stats->maxHealth * 0.5f;
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(p1->hpBar->value(), 0.5f);
  EXPECT_NEAR(p1->hpBar->positiveBar->dimensions().x, 124.0f, 1.0f);
  EXPECT_NEAR(p1->hpBar->negativeBar->dimensions().x, 124.0f, 2.0f) << "the trail has caught up";

  stats->specialAttackCharge = 40.0f;
  // Few frames on purpose: the charge keeps refilling, and a longer wait would carry it out of the
  // 0.01 tolerance around 40 / 100.
  runner.Step(3);
  EXPECT_NEAR(p1->specialChargeBar->value, 0.4f, 0.01f) << "the charge refills slowly on its own";
}

TEST_F(TutorialHUDTest, PointsAndACallForHelpShowOnThePanel) {
  HUDCharacter* p1 = Panel("Bars/P1");
  ASSERT_NE(p1, nullptr);
  ASSERT_TRUE(p1->character);
  const engine::Vector3 home = p1->transform().localPosition();

  p1->character->stats()->points.AddPoint(0.12f);
  Seconds(1.0f);
  EXPECT_EQ(Text(p1->textAddingsPoints), "+12");
  EXPECT_EQ(Text(p1->textAddingsPointsShadow), "+12");

  p1->character->events().CallAskFriendHelp();
  float maxOffset = 0.0f;
  for (int i = 0; i < 60; ++i) {
    runner.Step();
    maxOffset = std::max(maxOffset, glm::length(p1->transform().localPosition() - home));
  }
  EXPECT_GT(maxOffset, 0.0f);
  // The shake may move the panel up to 9 units on each of two axes, so the farthest corner is 9 *
  // sqrt(2), about 12.73 units from home.
  EXPECT_LE(maxOffset, 9.0f * std::sqrt(2.0f) + 1e-3f);
  runner.Step(30);
  EXPECT_EQ(p1->transform().localPosition(), home) << "the shake ends after a second";

  // Unbound from the hero: its events no longer reach the panel.
  p1->Initialize(nullptr);
  // The hero is still reached through the panel, so this relies on the character reference
  // outlasting the unbinding. The first shake has run out by now, so a help time above zero could
  // come from this second call alone.
  p1->character->events().CallAskFriendHelp();
  EXPECT_LE(p1->helpTime(), 0.0f);
}

// The end heights are compared exactly, so each slide has to land on 300 or 0 within its second
// and not merely ease close to it.
TEST_F(TutorialHUDTest, HidingSlidesTheBarsUpAndShowingBringsThemBack) {
  auto& hud = *qor::HUDManager::instance;
  hud.Hide();
  Seconds(1.0f);
  EXPECT_FALSE(hud.IsVisible);
  EXPECT_FLOAT_EQ(hud.bars->transform().localPosition().y, 300.0f);
  hud.Show();
  Seconds(1.0f);
  EXPECT_TRUE(hud.IsVisible);
  EXPECT_FLOAT_EQ(hud.bars->transform().localPosition().y, 0.0f);
}

}  // namespace
