#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "tests/game/core/LevelFixture.h"

using qor::GameState_LEVELCOMPLETE;

namespace {
struct LevelComplete : qortest::LevelTest {
  qor::Game* game = nullptr;
  GameState_LEVELCOMPLETE* state = nullptr;
  engine::Object* points = nullptr;
  engine::Object* list = nullptr;
  engine::Object* portrait = nullptr;

  void SetUp() override {
    LevelTest::SetUp();
    nlohmann::json doc;
    engine::SceneLoader::Parse(qortest::kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    game = qor::Game::instance();
    state = game->levelCompleteState.Get();
    // The points panel with the gorm portrait under it, and the level-list panel.
    points = qortest::Child(state->gameObject(), "Points");
    portrait = qortest::Child(points, "GormPortrait");
    portrait->SetActive(false);
    state->gorm = portrait->AddComponent<engine::SpriteRenderer>();
    list = qortest::Child(state->gameObject(), "LevelList");
    list->SetActive(false);
    state->pointsState = points;
    state->nextLevelState = list;
  }
  // Holds the key for one frame and releases it for another, so a following call counts as a fresh
  // press and each call costs two frames.
  void Press() {
    auto* d = runner.engine().GetService<engine::ScriptedDevice>();
    d->PressKey(engine::KeyCode::Space);
    runner.Step();
    d->ReleaseKey(engine::KeyCode::Space);
    runner.Step();
  }
};
}  // namespace

TEST_F(LevelComplete, PostsTheSummedScoreResetsTheCheckpointAndAwardsTrueFriend) {
  auto gorm = qortest::MakeFighter("Gorm", qor::Character::Faction::GOOD, {0, 0, 0}, qortest::Driver::CPU);
  auto valix = qortest::MakeFighter("Valix", qor::Character::Faction::GOOD, {1, 0, 0}, qortest::Driver::Human);
  hub()->gorm = gorm.c;
  hub()->valix = valix.c;
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  gorm.stats->points.AddPoint(12.007f);
  gorm.stats->points.DumpAddingPointsToCurrentPoint();
  valix.stats->points.AddPoint(3.0f);  // paid just before the end: still pending, and it counts
  gorm.stats->resQTY = 3;  // revived three times while a human drove the other hero
  // Any value other than TR_START will do here; it makes the reset visible.
  qor::LevelLogic::currentCheckpoint = "TR_SOMEWHERE";
  game->LevelCompleteState();
  runner.Step();
  EXPECT_EQ(qor::LevelLogic::currentCheckpoint, "TR_START");
  // The sum is 12.007 + 3.0 = 15.007. Without Valix's pending 3 the posted number would begin with
  // 12.
  EXPECT_TRUE(runner.log().Contains("SCORE 1500"));
  EXPECT_TRUE(runner.log().Contains("TRY TO UNLOCK TRUE_FRIEND", engine::LogLevel::Info));
  EXPECT_FALSE(runner.log().Contains("TRY TO UNLOCK", engine::LogLevel::Warning)) << "a routine trace, not an error";
}

TEST_F(LevelComplete, KeysWaitForThePortraitsThenShowTheListThenLoadOnce) {
  game->LevelCompleteState();
  runner.Step();
  Press();  // the title still animates: ignored
  EXPECT_TRUE(points->activeSelf());
  // At speed 1.4 the 2 s animation takes about 1.43 s, so even with the extra 0.2 s the portraits
  // are up before these 2.0 s end.
  runner.StepSeconds(2.0);  // 2 s of animation at play speed 1.4, plus 0.2 s
  EXPECT_TRUE(portrait->activeSelf());
  Press();
  EXPECT_FALSE(points->activeSelf());
  EXPECT_TRUE(list->activeSelf());
  Press();
  EXPECT_TRUE(state->jumped());
  Press();
  // The press after the jump must not start a second load, so the count stays at one.
  EXPECT_EQ(runner.log().Count("---->NEXT LEVEL", engine::LogLevel::Info), 1);
  EXPECT_FALSE(runner.log().Contains("---->NEXT LEVEL", engine::LogLevel::Warning)) << "a routine trace, not an error";
}
