// The tutorial's first fight while two of its thugs hold Gorm: the holders still stand in their
// wave, so the fight goes on until they are really down.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/characters/DirectorRules.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LEnemyGroupHorde.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// The fighter `name` among `enemies` (the thugs wait switched off until their fight runs).
qor::Character* Named(const std::vector<engine::Ref<qor::Character>>& enemies, const char* name) {
  for (const auto& e : enemies)
    if (qor::Character* c = e.Get(); c && c->gameObject()->name == name) return c;
  return nullptr;
}

TEST(WaveHold, ThugsHoldingGormStillStandInTheirWaveUntilTheyAreDown) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  struct SlotsBack {
    ~SlotsBack() {
      qor::PlayerManager::ResetSlots();
      qor::LevelLogic::currentCheckpoint = "TR_START";
    }
  } slotsBack;
  // A human on Gorm: he stays held until his player hammers the buttons.
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::VALIX);
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
  runner.Step(2);
  qor::LEnemyGroup* group = nullptr;
  for (qor::LEnemyGroup* g : engine::Object::FindObjectsOfType<qor::LEnemyGroup>(true))
    if (g->gameObject()->name == "EG_FIRST") group = g;
  ASSERT_NE(group, nullptr);
  const qor::LEnemyGroupHorde* horde = group->nextHorde.Get();
  ASSERT_NE(horde, nullptr);
  qor::Character* front = Named(group->enemies, "Thug_A");
  qor::Character* back = Named(group->enemies, "Thug_B");
  qor::Character* third = Named(horde->enemies, "Thug_C");
  qor::LevelManager* hub = qor::LevelManager::instance();
  qor::Character* gorm = hub ? hub->gorm.Get() : nullptr;
  ASSERT_TRUE(front && back && third && gorm && gorm->stateMachine());

  group->Execute();  // the heroes walked into the fight
  runner.Step(2);
  third->gameObject()->SetActive(false);  // the horde's thug is beaten
  ASSERT_TRUE(qor::ForceAttack(front, "BlockF"));
  ASSERT_TRUE(qor::ForceAttack(back, "BlockB"));
  auto* held = gorm->stateMachine()->ChangeState<qor::CharacterState_BLOCKED>();
  ASSERT_NE(held, nullptr);
  held->SetBlockers({front, back});
  for (int frame = 0; frame < 90; ++frame) {
    runner.Step();
    ASSERT_EQ(hub->enemiesCountOfCurrentLogicElement, 2) << "frame " << frame << " of the hold";
    ASSERT_EQ(qor::LEnemyGroup::current.Get(), group) << "frame " << frame << " of the hold";
    ASSERT_TRUE(gorm->stateMachine()->IsState<qor::CharacterState_BLOCKED>()) << "frame " << frame << " of the hold";
  }
  EXPECT_FALSE(runner.log().Contains("EG_FIRST: GoOnKillAll")) << "the wave ended with Gorm still held";

  front->gameObject()->SetActive(false);  // both holders beaten: now the wave is over
  back->gameObject()->SetActive(false);
  runner.Step(2);
  EXPECT_EQ(hub->enemiesCountOfCurrentLogicElement, 0);
  EXPECT_TRUE(runner.log().Contains("EG_FIRST: GoOnKillAll->TR_AFTER_FIGHT"));
}

}  // namespace
