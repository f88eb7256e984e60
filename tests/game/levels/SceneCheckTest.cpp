// Every shipped level's scene file holds what the game relies on: it loads without an error (no
// unresolved reference, unknown field or missing template), has `_GAME` with its play, pause and game-over states, the
// pause and game-over stages each with their own camera, and, in a level run by the level logic, a
// first camera area that the heroes start inside. Every sprite animator in it, shown or not yet, has
// a sprite on its own object to show its frames on (an animator with none draws nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/core/CameraArea.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/LogicItem.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// The levels of the shipped settings whose scene file exists, and the development menu's drafts that
// exist, read from the files themselves (the list is made before any engine runs).
std::vector<std::string> ShippedLevels() {
  const std::filesystem::path content = std::filesystem::path(QOR_SOURCE_DIR) / "content";
  std::ifstream in(content / "resources" / "Settings" / "GAMECONFIG.xml");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> out;
  static const std::regex kScene("sceneName=\"([A-Za-z0-9_]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kScene); it != std::sregex_iterator(); ++it)
    if (std::filesystem::exists(content / "scenes" / ((*it)[1].str() + ".json"))) out.push_back((*it)[1].str());
  for (const char* draft : {"LVL_WESTERN_draft", "LVL_TRAIN_draft", "LVL_SET_draft", "LVL_TUTORIAL_draft"})
    if (std::filesystem::exists(content / "scenes" / (std::string(draft) + ".json"))) out.emplace_back(draft);
  return out;
}

class SceneCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneCheck, HoldsWhatTheGameNeeds) {
  const std::string& scene = GetParam();
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(runner.engine().scenes().LoadNow(scene));
  for (const auto& line : runner.log().Lines())
    EXPECT_LT(line.level, engine::LogLevel::Error) << scene << " loads with: " << line.text;

  engine::Object* game = engine::Object::Find("_GAME");
  ASSERT_NE(game, nullptr) << scene;
  ASSERT_NE(game->GetComponent<qor::Game>(), nullptr) << scene;
  for (const char* state : {"BEATEMUP", "PAUSE", "GAMEOVER"})
    EXPECT_NE(game->transform().Find(state), nullptr) << scene << ": _GAME/" << state;
  // The pause and game-over stages are drawn by cameras of their own, not by the level's.
  for (const char* stage : {"PAUSE/Stage", "GAMEOVER/Stage"}) {
    engine::Transform* t = game->transform().Find(stage);
    ASSERT_NE(t, nullptr) << scene << ": _GAME/" << stage;
    EXPECT_FALSE(t->gameObject()->GetComponentsInChildren<engine::Camera>(true).empty())
        << scene << ": _GAME/" << stage << " has no camera";
  }

  runner.Step(3);
  qor::LevelLogic* logic = qor::LevelLogic::Instance.Get();
  if (!logic) return;  // the vehicle levels run without the level logic
  const std::string entry = logic->startNode.empty() ? qor::LevelLogic::currentCheckpoint : logic->startNode;
  engine::Object* first = engine::Object::Find(entry);
  ASSERT_NE(first, nullptr) << scene << ": no first node " << entry;
  auto* node = first->GetComponent<qor::LogicItem>();
  ASSERT_NE(node, nullptr);
  ASSERT_FALSE(node->cameraArea.empty()) << scene << ": " << entry << " names no camera area";
  engine::Object* areaObject = engine::Object::Find(node->cameraArea);
  ASSERT_NE(areaObject, nullptr) << scene << ": no camera area " << node->cameraArea;
  auto* area = areaObject->GetComponent<qor::CameraArea>();
  ASSERT_NE(area, nullptr) << scene << ": " << node->cameraArea << " is no camera area";
  qor::LevelManager* hub = qor::LevelManager::instance();
  for (qor::Character* hero : {hub->gorm.Get(), hub->valix.Get()}) {
    ASSERT_NE(hero, nullptr) << scene;
    EXPECT_TRUE(area->IsInside(hero->GetPosition(), true))
        << scene << ": " << hero->name() << " starts outside " << node->cameraArea;
  }
}

/// "Parent/Child/Object" from the root down.
std::string PathOf(const engine::Transform* t) {
  std::string path = t->gameObject()->name;
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

TEST_P(SceneCheck, EverySpriteAnimatorHasASpriteToShowItsFramesOn) {
  const std::string& scene = GetParam();
  qortest::Services services;
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow(scene));
  const auto animators = engine::Object::FindObjectsOfType<engine::SpriteAnimator>(true);
  for (const engine::SpriteAnimator* a : animators)
    EXPECT_NE(a->sprite(), nullptr) << scene << ": " << PathOf(&a->transform()) << " animates no sprite";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SceneCheck, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
