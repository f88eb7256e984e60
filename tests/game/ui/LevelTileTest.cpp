// The level tile's looks: locked and unlocked, selected with its over picture, text and pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "game/services/GameConfig.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Builds one level tile by hand, without loading a scene, and checks how locking, selecting and
// deselecting change its child objects and its sprite. The fixture wires a picture, a lock and a
// label into the tile. The first test drives it through its looks in order, each step starting
// from the state the last one left; the second puts questions to the static playability check
// through the shared GameConfig.
struct LevelTileTest : ::testing::Test {
  qortest::Services services;
  qor::GUILevelButton* tile = nullptr;
  engine::Sprite* picture = nullptr;

  engine::Object* Child(engine::Object* parent, const char* name) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o;
  }
  void SetUp() override {
    engine::Object* o = engine::Object::Create("Tile");
    // The tile is put together while inactive and switched on last, so whatever it does on
    // activation finds its picture, lock, label and level ID in place.
    o->SetActive(false);
    tile = o->AddComponent<qor::GUILevelButton>();
    engine::Object* pic = Child(o, "Picture");
    picture = pic->AddComponent<engine::Sprite>();
    picture->collectionPath = "sprites/screens";
    picture->spriteName = "level_picture";
    tile->levelSprite = picture;
    tile->pictureObject = pic;
    tile->overSprite = "level_button";
    tile->lockObject = Child(o, "Lock");
    tile->labelObject = Child(o, "Label");
    tile->levelID = "LVL_TUTORIAL";
    o->SetActive(true);
  }
  // -1 marks a picture without a material. It lies outside the 0 to 1 pulse, so a missing material
  // fails the checks on the high value and on the final zero.
  float Flash() const { return picture->material() ? picture->material()->GetFloat("_HpFlash") : -1.0f; }
};

TEST_F(LevelTileTest, LockedAndUnlockedLooks) {
  EXPECT_FALSE(tile->labelObject->activeSelf()) << "the list's tiles show their text only while selected";

  tile->SetLocked(true);
  EXPECT_TRUE(tile->lockObject->activeSelf());
  EXPECT_FALSE(tile->pictureObject->activeSelf());
  EXPECT_FALSE(tile->labelObject->activeSelf());
  EXPECT_FALSE(tile->interactable) << "a locked tile cannot be chosen";
  tile->Select();
  EXPECT_FALSE(tile->labelObject->activeSelf()) << "no text over a lock";

  tile->SetLocked(false);
  tile->Select();
  EXPECT_FALSE(tile->lockObject->activeSelf());
  EXPECT_TRUE(tile->pictureObject->activeSelf());
  EXPECT_TRUE(tile->labelObject->activeSelf());
  EXPECT_EQ(picture->CurrentSpriteName(), "level_button") << "the over picture while selected";
  // The flash pulses between 0 and 1 while selected.
  float lo = 2.0f, hi = -1.0f;
  // The start values 2 and -1 lie outside the pulse, so the first sample replaces both. The 70
  // steps must be enough of the pulse to come near each end.
  for (int i = 0; i < 70; ++i) {
    services.runner.Step();
    lo = std::min(lo, Flash());
    hi = std::max(hi, Flash());
  }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);

  tile->Deselect();
  // SetUp gives the tile no default sprite; the expected name is the one the picture itself
  // started with, which has to survive the swap to the over picture.
  EXPECT_EQ(tile->defaultSprite(), "level_picture");
  EXPECT_EQ(picture->CurrentSpriteName(), "level_picture");
  EXPECT_FALSE(tile->labelObject->activeSelf());
  // No step runs after Deselect, so the flash must be cleared by the call itself, wherever in the
  // pulse it stopped.
  EXPECT_FLOAT_EQ(Flash(), 0.0f);
}

TEST_F(LevelTileTest, OnlyAnUnlockedLevelWithAShippedSceneIsPlayable) {
  qor::GameConfig& config = qor::GameConfig::instance();
  ASSERT_NE(config.GetLevelByID("LVL_TUTORIAL"), nullptr);
  EXPECT_EQ(tile->sceneName(), "LVL_TUTORIAL");
  EXPECT_TRUE(qor::GUILevelButton::IsPlayable("LVL_TUTORIAL"));
  EXPECT_FALSE(qor::GUILevelButton::IsPlayable("NO_SUCH_LEVEL"));
  // Unlocked but not in this build: still not playable.
  qor::GameConfig::Level missing;  // every level of the list ships: one whose scene is not there
  missing.ID = "LVL_NOT_BUILT";
  missing.sceneName = "LVL_NOT_BUILT";
  missing.unlocked = true;
  // With the entry present and unlocked, neither a missing ID nor the lock can explain the false
  // answer below; only the scene is left.
  config.levels.push_back(missing);
  EXPECT_FALSE(qor::GUILevelButton::IsPlayable("LVL_NOT_BUILT"));
}

}  // namespace
