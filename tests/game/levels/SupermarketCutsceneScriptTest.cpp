// The supermarket's cutscene callbacks on the shipped scene: the shop assistant's flight, Tango's men
// turned to face the heroes, Tango's poses, a callback whose scene references are missing, and the
// level ended by the last one.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/Game.h"
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_SUPERMARKET_CutsceneScript.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Market {
  qortest::Services services;
  qor::LVL_SUPERMARKET_CutsceneScript* script = nullptr;
  qor::CutsceneAction record;
  qor::CutsceneAction_SCRIPT action{record};
  Market() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_SUPERMARKET"));
    services.runner.Step(2);
    script = engine::Object::FindObjectOfType<qor::LVL_SUPERMARKET_CutsceneScript>(true);
  }
  ~Market() { qor::PlayerManager::ResetSlots(); }
  void Seconds(float s) { services.runner.StepSeconds(s); }
};

TEST(SupermarketCutscenes, TheAssistantRunsOffRightAndIsGoneAfterHisFlight) {
  Market m;
  ASSERT_TRUE(m.script && m.script->commesso);
  qor::Character* c = m.script->commesso.Get();
  const float x0 = c->transform().position().x;
  m.script->CommessoTurnLeft_Start(m.action);
  EXPECT_LT(c->direction().x, 0.0f);
  m.script->CommessoRunAway_Start(m.action);
  EXPECT_GT(c->direction().x, 0.0f);
  m.Seconds(3.2f);
  EXPECT_GE(c->transform().position().x, x0 + 24.5f) << "25 units off to the right (the intro may send him on too)";
  EXPECT_TRUE(c->gameObject()->activeSelf());
  m.Seconds(1.2f);
  EXPECT_FALSE(c->gameObject()->activeSelf()) << "gone 4.1 s after the start";
}

TEST(SupermarketCutscenes, TangosMenTurnLeftHisPosesBindTheIdleClipAndTheLastCallbackEndsTheLevel) {
  Market m;
  ASSERT_TRUE(m.script);
  auto* fight = engine::Object::FindObjectOfType<qor::LVL_SUPERMARKET_BOSS_TANGO>(true);
  ASSERT_TRUE(fight);
  for (const auto& c : fight->NormalEnemyList) c->SetDirection({1, 0, 0});
  m.script->RotateEnemies_Start(m.action);
  EXPECT_LT(fight->Tango->direction().x, 0.0f);
  for (const auto* list : {&fight->StrongEnemyList, &fight->NormalEnemyList, &fight->MuscledEnemyList})
    for (const auto& c : *list) EXPECT_LT(c->direction().x, 0.0f) << c->name();
  for (const char* pose : {"cry", "fear", "idle"}) {
    if (std::string(pose) == "cry") m.script->TangoCry_Start(m.action);
    if (std::string(pose) == "fear") m.script->TangoFear_Start(m.action);
    if (std::string(pose) == "idle") m.script->TangoIdle_Start(m.action);
    EXPECT_EQ(fight->Tango->drawer()->GetAnimationClipName(qor::CharacterAnimation::Animation::IDLE, ""), pose);
  }
  // The gang's scene is not in this store: the slap and the throw find no boss and do nothing.
  m.script->BossHitGorm_Start(m.action);
  m.script->BossHitGorm_End(m.action);
  m.script->GormSpacca_Start(m.action);
  m.Seconds(5.0f);
  EXPECT_FALSE(qor::Game::instance()->IsState<qor::GameState_LEVELCOMPLETE>());
  m.script->EndLevel_Start(m.action);
  m.script->EndLevel_End(m.action);
  m.services.runner.Step(2);
  EXPECT_TRUE(qor::Game::instance()->IsState<qor::GameState_LEVELCOMPLETE>());
}

}  // namespace
