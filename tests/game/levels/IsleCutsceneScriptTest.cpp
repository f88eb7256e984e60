// The island's cutscene script and its hut brawl on the shipped scene: K2's men walk off to where
// the script says (SoldatonePupa to Grelk's end), the henchmen's routine sets the hut flag only at its end (also with nobody to
// send in), and the brawl cannot be won before the flag is set.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_ISLE_CutsceneScript.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_ISLEVILLAGE.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Village {
  qortest::Services services;
  qor::LVL_ISLE_CutsceneScript* script = nullptr;
  qor::CutsceneAction record;
  Village() {
    // From the walk on, so that the level's own cutscenes do not run the callbacks too.
    qor::LevelLogic::currentCheckpoint = "TR_WALK";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_ISLE"));
    services.runner.Step(3);
    script = engine::Object::FindObjectOfType<qor::LVL_ISLE_CutsceneScript>();
  }
  ~Village() {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
  }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
};

TEST(IsleCutsceneScript, K2sMenWalkOffToWhereTheScriptSays) {
  Village v;
  ASSERT_NE(v.script, nullptr);
  qor::CutsceneAction_SCRIPT action(v.record);
  const float k2 = v.script->K2->transform().position().x;
  const float grelk = v.script->Grelk->transform().position().x;
  v.script->K2SiAllontana_Start(action);
  v.script->NemiciSiAllontanano_Start(action);
  v.Step(8.5f);  // the walks are over, the walkers not yet gone
  EXPECT_NEAR(v.script->K2->transform().position().x, k2 + 20.0f, 0.01f);
  EXPECT_NEAR(v.script->SoldatonePupa->transform().position().x, grelk + 20.0f, 0.01f)
      << "he ends at Grelk's end, not 20 right of his own start";
  // The soldiers walk to 20 right of where K2 is as each starts: K2 walking, the later ones further.
  EXPECT_GT(v.script->militaryList[1]->transform().position().x, v.script->militaryList[0]->transform().position().x);
  v.Step(6.0f);
  EXPECT_FALSE(v.script->firstCutsceneEnemiesRoot->activeSelf());
  EXPECT_FALSE(v.script->K2->gameObject()->activeSelf());
}

TEST(IsleCutsceneScript, TheHutFlagIsSetOnlyAtTheEndOfTheHenchmensRoutineAndGatesTheBrawl) {
  Village v;
  ASSERT_NE(v.script, nullptr);
  auto* brawl = engine::Object::FindObjectOfType<qor::Minigame_SLAPSBURST_ISLEVILLAGE>(true);
  ASSERT_NE(brawl, nullptr);
  qor::MinigameVerorBurstSlider* bar = brawl->verorSlider.Get();
  ASSERT_NE(bar, nullptr);
  bar->Init(1);
  for (int i = 0; i < 4 && bar->Percentage() < 100.0f; ++i) bar->GormKill(), bar->ValixKill();
  ASSERT_GE(bar->Percentage(), 100.0f);
  EXPECT_FALSE(brawl->CanWin()) << "a full bar before the henchmen are inside wins nothing";

  v.script->listaNemiciCapanna.clear();  // nobody to send in: steps 9 and 10 send nobody
  qor::CutsceneAction_SCRIPT action(v.record);
  v.script->ScagnozziInCapanna_Start(action);
  v.Step(9.0f);
  EXPECT_FALSE(v.script->nemiciNellaCapanna);
  v.Step(1.5f);
  EXPECT_TRUE(v.script->nemiciNellaCapanna);
  EXPECT_FALSE(brawl->CanWin()) << "the bar has drained meanwhile";
  for (int i = 0; i < 4 && bar->Percentage() < 100.0f; ++i) bar->GormKill(), bar->ValixKill();
  EXPECT_TRUE(brawl->CanWin());
  EXPECT_FALSE(v.script->Zoltan->gameObject()->activeSelf());
}

}  // namespace
