// The tutorial's cutscene script on its shipped draft scene: the heroes turn to and from the fire, and
// the opening titles show their cards in order (the first at once, as the action starts).
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_TUTORIAL_CutsceneScript.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ENEMY.h"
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

/// A fighter of the draft (its thug by default), renamed to one of the enemies the script looks up,
/// and shown.
qor::Character* Enemy(const char* name, const char* from = "Thug_A") {
  for (qor::Character* c : engine::Object::FindObjectsOfType<qor::Character>(true))
    if (c->name() == from) {
      c->gameObject()->name = name;
      c->gameObject()->SetActive(true);
      return c;
    }
  return nullptr;
}

// The first run only stuns the enemy again; the second also gives him the enemies' death. (The
// draft's thugs die as enemies from the start, so a fighter without that override plays him.)
TEST(TutorialCutsceneScript, TheStunnedEnemyDiesAsTheEnemiesDoOnlyTheSecondTime) {
  Draft d;
  ASSERT_NE(d.script, nullptr);
  qor::Character* enemy = Enemy("EnemyBase_Western (4)", "Gorm");
  ASSERT_NE(enemy, nullptr);
  d.services.runner.Step(2);
  qor::CutsceneAction_SCRIPT action(d.record);
  auto overridden = [&] {
    return enemy->stateMachine()->GetOverrideType<qor::CharacterState_DEAD>() ==
           std::type_index(typeid(qor::CharacterState_DEAD_ENEMY));
  };
  ASSERT_FALSE(overridden());
  d.script->NemicoScemo_Start(action);
  EXPECT_FLOAT_EQ(enemy->stats()->health, 25.0f);
  d.services.runner.StepSeconds(1.5);
  EXPECT_EQ(d.script->storditoCounter, 1);
  EXPECT_FALSE(overridden());

  d.script->NemicoScemo_Start(action);
  d.services.runner.StepSeconds(0.5);
  EXPECT_FALSE(overridden()) << "not before 0.666 s after the re-stun";
  d.services.runner.StepSeconds(1.0);
  EXPECT_TRUE(overridden());
  EXPECT_EQ(d.script->storditoCounter, 2);
}

// The pan kicked out of the fire lands as an item: the camp's own pan, spun and thrown by its two
// parents, goes from the fire and the item shows.
TEST(TutorialCutsceneScript, TheKickedPanLandsAsAnItem) {
  Draft d;
  ASSERT_NE(d.script, nullptr);
  ASSERT_NE(Enemy("EnemyBase_Western (3)"), nullptr);
  engine::Object* jumper = engine::Object::Find("PanJumper");
  engine::Object* pan = engine::Object::Find("Pan");
  ASSERT_NE(jumper, nullptr);
  ASSERT_NE(pan, nullptr);
  ASSERT_NE(engine::Object::Find("PanRotator"), nullptr);
  const engine::Vector3 from = jumper->transform().localPosition();
  engine::Object* item = engine::Object::Create("PanItem");
  item->SetActive(false);
  d.script->padella = pan;
  d.script->padellaPickable = item;
  qor::CutsceneAction_SCRIPT action(d.record);
  d.script->NemicoRovesciaPadella_Start(action);
  d.services.runner.StepSeconds(0.5);
  EXPECT_TRUE(pan->activeSelf()) << "still in the air";
  d.services.runner.StepSeconds(1.0);
  EXPECT_FALSE(pan->activeSelf());
  EXPECT_TRUE(item->activeSelf());
  EXPECT_NEAR(jumper->transform().localPosition().x, from.x + 2.0f, 1e-3f);
  EXPECT_NEAR(jumper->transform().localPosition().z, from.z - 2.0f, 1e-3f);
}

}  // namespace
