// The combo counter's pop, hold and fade, and the player markers over the heroes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/HUDComboCounter.h"
#include "game/ui/HUDManager.h"
#include "game/ui/HUDPlayerIndicator.h"
#include "tests/game/services/ServicesFixture.h"

using qor::HUDComboCounter;
using qor::HUDPlayerIndicator;

namespace {

// Runs the combo counter and the hero markers frame by frame and reads the results off the live
// objects. ComboTest wires a counter by hand: SetMultiplier writes the number into the text and
// its shadow and starts the pop, and the stepped frames then carry it through hold and fade. The
// marker tests derive from it for the runner and Play, but work in a loaded level, where markers
// are looked up by the object they hover over.
struct ComboTest : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  HUDComboCounter* combo = nullptr;
  engine::TextMesh* shadow = nullptr;

  void SetUp() override {
    engine::Object* o = engine::Object::Create("Combo");
    // Starts inactive, so a test can tell whether SetMultiplier switched the counter on: 1 leaves
    // it off, 2 turns it on.
    o->SetActive(false);
    combo = o->AddComponent<HUDComboCounter>();
    auto child = [o](const char* name) {
      engine::Object* c = engine::Object::Create(name);
      c->transform().SetParent(&o->transform(), false);
      return c->AddComponent<engine::TextMesh>();
    };
    engine::TextMesh* text = child("Text");
    // Alpha starts at 1, the value the hold must keep and the fade must lower.
    text->SetColor(engine::Color(1.0f, 0.6f, 0.0f, 1.0f));
    combo->text = text;
    shadow = child("Shadow");
    combo->textShadows.emplace_back(shadow);
  }
  float Scale() const { return combo->transform().localScale().x; }
  // Seconds of play time (a level runs at its own time scale).
  void Play(double seconds) { runner.StepSeconds(seconds / engine::Time::timeScale()); }
};

TEST_F(ComboTest, MultiplierOneSetsTheTextButDoesNotShow) {
  combo->SetMultiplier(1.0f);
  EXPECT_EQ(combo->text->text(), "COMBO X1");
  EXPECT_EQ(shadow->text(), "COMBO X1");
  EXPECT_FALSE(combo->gameObject()->activeSelf());
  // A fraction is kept and a whole number drops its decimals: 2.5 gives X2.5, 1.0 gives X1.
  EXPECT_EQ(HUDComboCounter::Text(2.5f), "COMBO X2.5");
}

TEST_F(ComboTest, PopsHoldsFadesAndRestartsOnANewHit) {
  combo->SetMultiplier(2.0f);
  EXPECT_TRUE(combo->gameObject()->activeSelf());
  EXPECT_EQ(combo->text->text(), "COMBO X2");
  runner.Step();
  EXPECT_GT(Scale(), 35.0f) << "pops in big";
  runner.StepSeconds(0.5);
  EXPECT_NEAR(Scale(), 20.0f, 0.01f) << "shrunk to its hold size within a third of a second";

  // A second hit during the hold starts over at 40 with the new number.
  combo->SetMultiplier(3.0f);
  runner.Step();
  EXPECT_EQ(combo->text->text(), "COMBO X3");
  EXPECT_GT(Scale(), 35.0f);
  // Times count from the second hit: 1.9 s is still hold, 2.5 s is inside the fade, and at 3.5 s
  // the counter has shrunk to nothing.
  runner.StepSeconds(1.9);
  EXPECT_NEAR(Scale(), 20.0f, 0.01f) << "still held";
  EXPECT_FLOAT_EQ(combo->text->color().a, 1.0f);
  runner.StepSeconds(0.6);
  EXPECT_LT(combo->text->color().a, 0.8f) << "fading";
  EXPECT_LT(shadow->color().a, 0.8f) << "the shadows fade with it, in orange";
  EXPECT_FLOAT_EQ(shadow->color().r, combo->text->color().r);
  runner.StepSeconds(1.0);
  EXPECT_NEAR(Scale(), 0.0f, 1e-3f);
  EXPECT_LE(combo->text->color().a, 0.02f);
  EXPECT_TRUE(combo->gameObject()->activeSelf()) << "invisible but still active";
  // No routine may remain, neither the one that just ended nor one left over from the first hit.
  EXPECT_EQ(combo->RoutineCount(), 0u);
}

// SetUp does not call the base version, so combo and shadow stay null here and Scale must not be
// used.
struct MarkerTest : ComboTest {
  void SetUp() override {
    qor::PlayerManager::ResetSlots();
    engine::SceneManager::LoadScene("LVL_TUTORIAL");
    runner.Step(5);
  }
  // Slots are reset before and after, so bindings from one test cannot decide which marker another
  // one gets.
  void TearDown() override { qor::PlayerManager::ResetSlots(); }
  static HUDPlayerIndicator* Make(engine::Object* target) {
    engine::Object* o = engine::Object::Create("Marker");
    auto* m = o->AddComponent<HUDPlayerIndicator>();
    m->SetTarget(&target->transform());
    return m;
  }
};

TEST_F(MarkerTest, EachHeroGetsItsSlotsMarkerAndANewOneReplacesIt) {
  qor::HUDManager* hud = qor::HUDManager::instance.Get();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->combo.Get(), nullptr) << "the HUD reaches its combo counter";
  EXPECT_EQ(qor::HUDManager::IndicatorTemplate(0, qor::Player::CONTROLLER::KEYBOARD), "HUD/HUDP1Indicator");
  EXPECT_EQ(qor::HUDManager::IndicatorTemplate(1, qor::Player::CONTROLLER::GAMEPAD), "HUD/HUDP2Indicator");
  // The computer's marker takes precedence over the slot's: slot 1 gives P2 for a gamepad but CPU
  // for the computer.
  EXPECT_EQ(qor::HUDManager::IndicatorTemplate(1, qor::Player::CONTROLLER::CPU), "HUD/HUDCPUIndicator");

  qor::LevelManager* lm = qor::LevelManager::instance();
  hud->ShowPlayerIndicatorsOnCharacters();
  runner.Step();
  HUDPlayerIndicator* overValix = HUDPlayerIndicator::For(lm->valix->gameObject());
  HUDPlayerIndicator* overGorm = HUDPlayerIndicator::For(lm->gorm->gameObject());
  ASSERT_NE(overValix, nullptr);
  ASSERT_NE(overGorm, nullptr);
  // Slot 0 is the keyboard's Valix, slot 1 the computer's Gorm.
  EXPECT_EQ(overValix->gameObject()->name.rfind("HUDP1Indicator", 0), 0u) << overValix->gameObject()->name;
  // rfind from position 0 matches only the start of the name, so whatever follows the prefix does
  // not matter.
  EXPECT_EQ(overGorm->gameObject()->name.rfind("HUDCPUIndicator", 0), 0u) << overGorm->gameObject()->name;
  // Hovering 200 units above the hero's screen point, bouncing up to 72 more.
  const engine::Vector3 at = HUDPlayerIndicator::GameWorldToScreenCamera(lm->valix->transform().position());
  const float above = overValix->transform().localPosition().y - at.y;
  EXPECT_GE(above, 199.9f);
  EXPECT_LE(above, 272.1f);

  // A change within four seconds replaces each marker at once.
  engine::Ref<HUDPlayerIndicator> first = overValix;
  // After one second the first marker still has about three to live, so its end below can only
  // come from the replacement.
  Play(1.0);
  hud->ShowPlayerIndicatorsOnCharacters();
  runner.Step();
  EXPECT_FALSE(first) << "the older marker is gone";
  engine::Ref<HUDPlayerIndicator> second = HUDPlayerIndicator::For(lm->valix->gameObject());
  ASSERT_TRUE(second);
  // One marker for each hero: the replaced pair no longer counts.
  EXPECT_EQ(HUDPlayerIndicator::LiveCount(), 2u);
  Play(3.5);
  EXPECT_TRUE(second) << "lives four seconds";
  Play(1.0);
  EXPECT_FALSE(second);
  EXPECT_EQ(HUDPlayerIndicator::LiveCount(), 0u);
}

TEST_F(MarkerTest, AGoneTargetsEntryNeverDestroysANewMarker) {
  engine::Object* a = engine::Object::Create("A");
  HUDPlayerIndicator* onA = Make(a);
  // The target goes at once while its marker stays, so a following object may get the same
  // address.
  engine::Object::DestroyImmediate(a);
  // New objects, possibly at the old address: their markers are theirs alone.
  for (int i = 0; i < 4; ++i) {
    engine::Object* b = engine::Object::Create("B");
    engine::Ref<HUDPlayerIndicator> onB = Make(b);
    runner.Step();
    EXPECT_TRUE(onB);
    EXPECT_EQ(HUDPlayerIndicator::For(b), onB.Get());
  }
  // Only four frames have passed, far less than a marker's four seconds, so the plain pointer can
  // still be used.
  EXPECT_NE(onA, nullptr);
  // The marker of the gone target lives on and ends on its own.
  engine::Ref<HUDPlayerIndicator> lone = onA;
  Play(4.5);
  EXPECT_FALSE(lone);
}

}  // namespace
