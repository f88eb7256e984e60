// The tutorial's cutscene script on its shipped draft scene: the heroes turn to and from the fire, and
// the opening titles show their cards in order (the first at once, as the action starts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_TUTORIAL_CutsceneScript.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Draft {
  qortest::Services services;
  qor::LVL_TUTORIAL_CutsceneScript* script = nullptr;
  qor::CutsceneAction record;
  Draft() {
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TUTORIAL_draft"));
    services.runner.Step(3);
    script = engine::Object::FindObjectOfType<qor::LVL_TUTORIAL_CutsceneScript>();
  }
};

TEST(TutorialCutsceneScript, TheHeroesTurnToTheFireAndAwayForTheRideOff) {
  Draft d;
  ASSERT_NE(d.script, nullptr);
  qor::CutsceneAction_SCRIPT action(d.record);
  qor::LevelManager* hub = qor::LevelManager::instance();
  d.script->LookFire_Start(action);
  EXPECT_GT(hub->gorm->direction().x, 0.0f);
  EXPECT_LT(hub->valix->direction().x, 0.0f);
  d.script->LookFirePartenza_Start(action);
  EXPECT_LT(hub->gorm->direction().x, 0.0f);
  EXPECT_GT(hub->valix->direction().x, 0.0f);
  d.script->GormLeft_Start(action);
  EXPECT_LT(hub->gorm->direction().x, 0.0f);
}

TEST(TutorialCutsceneScript, TheOpeningTitlesShowTheirCardsInTurn) {
  Draft d;
  ASSERT_NE(d.script, nullptr);
  engine::Ref<engine::Object>* cards[] = {&d.script->GormTitle,    &d.script->ValixTitle, &d.script->MirovellTitle,
                                          &d.script->sorvaneTitle, &d.script->gormyTile,  &d.script->externalsTitle};
  for (auto* card : cards) {
    engine::Object* o = engine::Object::Create("Title");
    o->SetActive(false);
    *card = o;
  }
  qor::CutsceneAction_SCRIPT action(d.record);
  d.script->Titoli_Start(action);
  auto shown = [&] {
    std::string s;
    for (auto* card : cards) s += (*card)->activeSelf() ? '1' : '0';
    return s;
  };
  // The cards on screen, each change in turn, over the titles' half minute.
  std::vector<std::string> seen = {shown()};
  for (int frame = 0; frame < 40 * 60; ++frame) {
    d.services.runner.Step();
    if (shown() != seen.back()) seen.push_back(shown());
  }
  const std::vector<std::string> expected = {"100000", "110000", "111000", "000000", "000100",
                                             "000000", "000010", "000000", "000001", "000000"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
