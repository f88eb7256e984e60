// The supermarket's cutscene callbacks on the shipped scene: the shop assistant's flight, the gang's
// scene at the checkout played by its timeline through to the stock room, Tango's men turned to face
// the heroes, Tango's poses, and the level ended by the last one.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/levels/supermarket/DamagerCart.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_SUPERMARKET_CutsceneScript.h"
#include "game/items/BreakableItem.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Market {
  qortest::Services services;
  qor::LVL_SUPERMARKET_CutsceneScript* script = nullptr;
  qor::CutsceneAction record;
  qor::CutsceneAction_SCRIPT action{record};
  explicit Market(const char* checkpoint = "TR_START") {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = checkpoint;
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_SUPERMARKET"));
    services.runner.Step(2);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    script = engine::Object::FindObjectOfType<qor::LVL_SUPERMARKET_CutsceneScript>(true);
  }
  ~Market() { qor::PlayerManager::ResetSlots(); }
  void Seconds(float s) { services.runner.StepSeconds(s); }
  /// Where each line first shows in the log (-1 when it never does).
  [[nodiscard]] long At(const std::string& line) {
    const auto& lines = services.runner.log().Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(line) != std::string::npos) return static_cast<long>(i);
    return -1;
  }
  /// Steps until the line is logged (a minute of frames at most).
  void Until(const std::string& line) {
    for (int i = 0; i < 3600 && At(line) < 0; ++i) services.runner.Step();
  }
};

std::string Cb(const char* name) { return std::string("LVL_SUPERMARKET_CutsceneScript: ") + name; }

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
  // Called out of their scenes, the slap, the throw and the break do not end the level.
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

// The gang's scene as the checkout's timeline plays it: the gang runs in, their boss walks up and
// slaps Gorm, Gorm throws him past the dodging Valix into the cart, which rolls off to the left; the
// gang fights; then the heroes are taken to the stock room, where Tango's men turn to them, a crate
// breaks and the fight begins.
TEST(SupermarketCutscenes, TheGangsSceneRunsItsCallbacksInTimelineOrderThroughToTheStockRoom) {
  Market m("TR_CHECKOUT");  // the heroes short of the checkout's trigger
  ASSERT_TRUE(m.script && m.script->escaperTeppisti && m.script->BossTeppisti && m.script->posHitGorm && m.script->cart);
  qor::Character* gorm = qor::LevelManager::Gorm();
  qor::Character* valix = qor::LevelManager::Valix();
  ASSERT_TRUE(gorm && valix);
  gorm->transform().SetPosition({58.0f, 0.0f, 0.0f});  // into the checkout's trigger
  valix->transform().SetPosition({57.5f, 0.0f, 2.0f});
  qor::Character* boss = m.script->BossTeppisti.Get();
  const engine::Vector3 mark = m.script->posHitGorm->transform().position();
  const float cartX = m.script->cart->transform().position().x;

  m.Until(Cb("BossHitGorm_Start"));
  EXPECT_NEAR(boss->transform().position().x, 65.0f, 1.1f) << "the gang ran in from the right";
  m.Seconds(1.5f);  // he walks up to Gorm
  EXPECT_NEAR(boss->transform().position().x, mark.x, 0.2f);
  EXPECT_LT(boss->direction().x, 0.0f) << "he walked left to Gorm";
  m.Until(Cb("BossHitGorm_End"));
  const float valixZ = valix->transform().position().z;
  m.Seconds(1.6f);  // the throw
  EXPECT_NEAR(boss->transform().position().x, mark.x - 7.0f, 0.6f) << "thrown past Valix into the cart";
  EXPECT_LT(gorm->direction().x, 0.0f) << "Gorm turned to throw him";
  EXPECT_NEAR(valix->transform().position().z, valixZ + 1.5f, 0.1f) << "Valix dodged him";
  m.Seconds(0.5f);
  EXPECT_LT(m.script->cart->transform().position().x, cartX - 1.0f) << "the crash pushed the cart left";

  // The gang fights (beaten all at once); then the stock room.
  m.Until("<- CUTSCENE END");
  for (const char* man : {"Gang_Boss", "Gang_1", "Gang_2"}) {
    qor::Character* c = engine::Object::Find(man)->GetComponent<qor::Character>();
    c->stats()->health = 0.0f;
    c->stateMachine()->ChangeState<qor::CharacterState_DEAD>();
  }
  m.Until(Cb("MoveToStorage_Start"));
  m.Seconds(4.6f);
  EXPECT_NEAR(gorm->transform().position().x, m.script->gormStorageMark.x, 0.3f);
  EXPECT_NEAR(valix->transform().position().x, m.script->valixStorageMark.x, 0.3f);
  m.Until("LVL_SUPERMARKET_BOSS_TANGO: the fight begins");

  const std::vector<std::string> order = {Cb("ArrivoTeppisti_Start"), Cb("BossHitGorm_Start"), Cb("BossHitGorm_End"),
                                          "EG_GANG: GoOnKillAll->CS_STOCKROOM", Cb("MoveToStorage_Start"),
                                          Cb("RotateEnemies_Start"), Cb("GormSpacca_Start"),
                                          "LVL_SUPERMARKET_BOSS_TANGO: the fight begins"};
  long last = -1;
  for (const std::string& line : order) {
    const long at = m.At(line);
    EXPECT_GT(at, last) << line << " comes after the line before it";
    last = std::max(last, at);
  }
  engine::Object* crate = engine::Object::Find("BreakableCutscene");
  EXPECT_TRUE(!crate || crate->GetComponent<qor::BreakableItem>()->broken()) << "Gorm broke the crate";
}

}  // namespace
