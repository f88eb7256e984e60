// The train-roof fight on its shipped scene: the obstacle strikes a fighter who did not duck while
// it sweeps, and spares a hero whose player pressed block in the window (a computer hero always
// ducks), and after two obstacles the heroes move on to the next carriage.
#include <gtest/gtest.h>

#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/train/Minigame_TRAINROOF.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Roof = qor::Minigame_TRAINROOF;
using Phase = Roof::TrainRoofPhase;

struct Carriage {
  qortest::Services services;
  Roof* roof = nullptr;
  qor::Character* valix = nullptr;  // the human
  qor::Character* gorm = nullptr;   // the computer
  Carriage() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TRAINBOSS"));
    services.runner.Step(10);
    roof = engine::Object::FindObjectOfType<Roof>();
    if (qor::LevelManager* hub = qor::LevelManager::instance()) {
      valix = hub->valix.Get();
      gorm = hub->gorm.Get();
    }
  }
  ~Carriage() { qor::PlayerManager::ResetSlots(); }
  /// Frames until the phase is `p`, at most `frames`.
  bool Until(Phase p, int frames) {
    for (int i = 0; i < frames && roof->state != p; ++i) services.runner.Step();
    return roof->state == p;
  }
};

TEST(TrainRoof, TheObstacleStrikesWhoeverDidNotDuckAndSparesWhoPressedBlock) {
  Carriage c;
  ASSERT_NE(c.roof, nullptr);
  c.roof->quicktimePerRoof = 2;  // the fight's own default (the shipped roofs have one each)
  ASSERT_TRUE(c.Until(Phase::FIGHT, 60));
  c.roof->_deltaTimeFight = 14.99f;  // the fifteenth second of the wave
  ASSERT_TRUE(c.Until(Phase::QUICKTIME, 10));
  EXPECT_LT(engine::Time::timeScale(), 1.4f) << "time slows";
  ASSERT_TRUE(c.roof->grayscale) << "found on the game camera";
  EXPECT_TRUE(c.roof->grayscale->enabled()) << "the picture turns grey";

  // First obstacle: the human does not press block.
  ASSERT_TRUE(c.Until(Phase::DAMAGER, 400));
  EXPECT_TRUE(c.roof->gormDodge) << "the computer hero always ducks";
  EXPECT_FALSE(c.roof->valixDodge);
  const float hp = c.valix->stats()->health;
  c.roof->OnCharacterHitted(c.valix, c.roof->roofDamager.Get());
  EXPECT_LT(c.valix->stats()->health, hp) << "a heavy blow";
  const float gormHp = c.gorm->stats()->health;
  c.roof->OnCharacterHitted(c.gorm, c.roof->roofDamager.Get());
  EXPECT_FLOAT_EQ(c.gorm->stats()->health, gormHp);
  ASSERT_TRUE(c.Until(Phase::FIGHT, 400)) << "the sweep over, the next wave";

  // Second obstacle: block pressed in the window.
  c.roof->_deltaTimeFight = 14.99f;
  ASSERT_TRUE(c.Until(Phase::QUICKTIME, 10));
  qor::InputState block;
  block.block = qor::InputState::ButtonState::DOWN;
  c.roof->ProcessInput(c.valix, block);
  EXPECT_TRUE(c.roof->valixDodge);
  ASSERT_TRUE(c.Until(Phase::DAMAGER, 400));
  const float hp2 = c.valix->stats()->health;
  c.roof->OnCharacterHitted(c.valix, c.roof->roofDamager.Get());
  EXPECT_FLOAT_EQ(c.valix->stats()->health, hp2) << "he dodged";
  ASSERT_TRUE(c.Until(Phase::WAIT, 400)) << "two obstacles: on to the next carriage";
  EXPECT_EQ(c.roof->carrozza, 1);
}

}  // namespace
