#include <gtest/gtest.h>

#include "engine/audio/AudioEventEmitter.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/CharacterStats.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_SALOON.h"
#include "game/states/CharacterState.h"
#include "game/ui/HUDButtonMG.h"
#include "tests/game/minigames/MinigameFixture.h"

namespace {

using namespace qortest;
using qor::MinigameState;
using qor::MinigameTriggerType;

struct Saloon : MinigameLevel {
  qor::Minigame_SLAPSBURST_SALOON* node = nullptr;
  qor::MinigameVerorBurstSlider* bar = nullptr;

  /// The saloon, its trigger at x = 10, an enemy sprite, three throw places and the tug bar.
  void Make(Driver valix = Driver::CPU) { node = MakeAs<qor::Minigame_SLAPSBURST_SALOON>(valix); }
  /// The same rig for another kind of the family.
  template <typename T>
  T* MakeAs(Driver valix = Driver::CPU) {
    T* brawl = Build<T>(true, true, {MinigameTriggerType::GormAndValix}, valix);
    Rig(brawl);
    return brawl;
  }
  void Rig(qor::SlapBurstBrawl* brawl) {
    engine::Object* enemy = Child(brawl->gameObject(), "Enemy");
    enemy->AddComponent<engine::SpriteAnimator>();
    enemy->AddComponent<engine::Rigidbody>()->useGravity = false;
    enemy->SetActive(false);
    brawl->minigameEnemy = enemy;
    for (int i = 0; i < 3; ++i)
      brawl->ThrowPoints.push_back({Child(brawl->gameObject(), "Place" + std::to_string(i), {8.0f + 2 * i, 3, 2}), {}});
    engine::Object* o = engine::Object::Create("VerorSlider");
    bar = o->AddComponent<qor::MinigameVerorBurstSlider>();
    bar->powerBarGorm = Child(o, "Gorm")->AddComponent<engine::SlicedSprite>();
    bar->powerBarValix = Child(o, "Valix")->AddComponent<engine::SlicedSprite>();
    brawl->verorSlider = bar;
    qor::Options::instance().difficultyLevel.valueInt = 0;  // easy: 18, 11 with a computer partner
  }
  /// Gorm slaps until the bar is full (one press of both buttons a frame).
  void SlapToTheTop() {
    for (int i = 0; i < 200 && node->canProcessInput; ++i) {
      Press(gorm, true, true);
      runner.Step();
    }
  }
};

TEST_F(Saloon, ReachingTheNodeStartsTheBrawlWithTheHeroesSetDownAroundTheSaloon) {
  Make();
  Reach();
  EXPECT_EQ(node->state, MinigameState::RUNNING) << "no trigger to walk into";
  EXPECT_EQ(node->EnteredTrigger(gorm.c), triggers[0]);
  EXPECT_EQ(node->EnteredTrigger(valix.c), triggers[0]);
  for (int i = 0; i < 60 && !node->canProcessInput; ++i) runner.Step();
  EXPECT_TRUE(node->canProcessInput);
  EXPECT_EQ(node->difficulty, 11);
  EXPECT_EQ(bar->enemyCount, 9);
  EXPECT_NEAR(bar->Percentage(), 25.0f, 0.1f) << "only the human's part counts";
  EXPECT_NEAR(gorm.c->transform().position().x, 11.0f, 1e-3f);
  EXPECT_NEAR(valix.c->transform().position().x, 9.0f, 1e-3f);
  // Their contacts with the saloon's trigger during the brawl start nothing over.
  runner.Step(3);
  EXPECT_TRUE(runner.log().Contains("MG: the brawl is on (11 enemies)"));
  EXPECT_EQ(runner.log().Count("MG: the brawl is on"), 1);
}

TEST_F(Saloon, SlapsThrowEnemiesAndAFullBarWinsPayingTheSlapsOnce) {
  Make();
  Reach();
  runner.StepSeconds(0.6);
  Press(gorm, true, true);  // two slaps in one frame
  EXPECT_GE(node->iGormHit, 2);
  EXPECT_LE(node->iGormHit, 4);
  Press(valix, true, true);  // the partner's slaps throw enemies too, but never move the bar
  SlapToTheTop();
  EXPECT_GT(node->enemyThrowed, 0);
  EXPECT_TRUE(runner.log().Contains("MG: the brawl is won"));
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  const float points = node->pointsGorm;
  EXPECT_GT(points, 0.0f);
  EXPECT_FLOAT_EQ(gorm.stats->points.addingPoints(), points * 100.0f);
  runner.StepSeconds(1.5);
  EXPECT_EQ(node->state, MinigameState::END);
  EXPECT_EQ(runner.log().Count("MG: the slap burst is over"), 1);
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_TRUE(Idle(gorm));
  EXPECT_TRUE(Idle(valix));
  runner.StepSeconds(2.0);  // the thrown enemies blink out and go
  EXPECT_TRUE(node->throwedEnemies.empty());
}

TEST_F(Saloon, AnEmptyBarThrowsTheHeroesOutBeatsThemAndStartsOver) {
  Make();
  Reach();
  runner.StepSeconds(0.6);
  Press(gorm, true, true);
  for (int i = 0; i < 6; ++i) Press(gorm, true, false);  // past the threshold: one enemy, some points
  ASSERT_GT(node->pointsGorm, 0.0f);
  const float gormHealth = gorm.stats->health;
  runner.StepSeconds(6.0);  // idle: the bar drains to nothing
  EXPECT_TRUE(runner.log().Contains("MG: the brawl is lost"));
  EXPECT_FLOAT_EQ(node->pointsGorm, 0.0f) << "the points of a lost try are forfeit";
  EXPECT_FALSE(node->canProcessInput);
  for (int i = 0; i < 400 && !node->canProcessInput; ++i) runner.Step();
  EXPECT_TRUE(node->canProcessInput) << "back in for another try";
  EXPECT_LT(gorm.stats->health, gormHealth);
  EXPECT_NEAR(bar->Percentage(), 25.0f, 0.1f);
  EXPECT_EQ(runner.log().Count("MG: the brawl is lost"), 1);
  EXPECT_NE(dynamic_cast<qor::CharacterState_MINIGAME*>(gorm.sm->currentState()), nullptr);
  EXPECT_EQ(node->state, MinigameState::RUNNING);
}

// Two human heroes get their four pad prompts; one human (as on a phone) gets the touch-button
// artwork instead, which goes again when the brawl is won.
TEST_F(Saloon, PromptsFollowTheHumanHeroes) {
  for (Driver valix : {Driver::Human, Driver::CPU}) {
    SCOPED_TRACE(valix == Driver::Human ? "two humans" : "one human");
    Make(valix);
    std::vector<qor::HUDButtonMG*> prompts;
    for (auto* slot : {&node->btnAplayer1, &node->btnBplayer1, &node->btnAplayer2, &node->btnBplayer2}) {
      prompts.push_back(engine::Object::Create("Prompt")->AddComponent<qor::HUDButtonMG>());
      *slot = prompts.back();
    }
    engine::Object* mobile = engine::Object::Create("TouchArt");
    mobile->SetActive(false);
    node->btnMobile = mobile;
    Reach();
    for (int i = 0; i < 60 && !node->canProcessInput; ++i) runner.Step();
    ASSERT_TRUE(node->canProcessInput);
    if (valix == Driver::Human) {
      EXPECT_EQ(prompts[2]->character.Get(), this->valix.c);
      EXPECT_EQ(prompts[0]->character.Get(), gorm.c);
      EXPECT_EQ(prompts[1]->action, qor::HUDButtonMG::Action::Attack1);
      EXPECT_EQ(prompts[1]->startFrame, 1);
      EXPECT_FALSE(mobile->activeSelf());
    } else {
      EXPECT_TRUE(mobile->activeSelf());
      SlapToTheTop();
      EXPECT_FALSE(mobile->activeSelf());
    }
    engine::Object::Destroy(node->gameObject());
    engine::Object::Destroy(bar->gameObject());
    for (Fighter* f : {&gorm, &this->valix}) engine::Object::Destroy(f->c->gameObject());
    runner.Step();
  }
}

TEST_F(Saloon, TheFightSoundStageFollowsTheBar) {
  struct Case {
    float percentage;
    int stage;
  };
  for (const Case& c :
       {Case{0, 1}, Case{19.9f, 1}, Case{20, 2}, Case{59.9f, 3}, Case{60, 4}, Case{80, 5}, Case{200, 5}})
    EXPECT_EQ(qor::Minigame_SLAPSBURST_SoundFX::StageOf(c.percentage), c.stage) << c.percentage;
}

// The family's sound emitter among the brawl's children, read before each of 13 throws: its
// "Destroy" value (-1 while unset).
std::vector<float> DestroyAtEachThrow(qor::SlapBurstBrawl* brawl) {
  auto* emitter = Child(brawl->gameObject(), "Sound")->AddComponent<engine::AudioEventEmitter>();
  brawl->OnStart(nullptr);
  EXPECT_EQ(brawl->audio_event_emitter.Get(), emitter);
  std::vector<float> seen;
  for (int i = 0; i < 13; ++i) {
    brawl->ThrowEnemy();
    float v = -1;
    for (const engine::AudioEmitterParameter& p : emitter->parameters)
      if (p.name == "Destroy") v = p.value;
    seen.push_back(v);
  }
  EXPECT_EQ(brawl->enemyThrowed, 13);
  return seen;
}

// The count thrown out so far in sixes: 0 for the first six enemies, 1 from the seventh, 2 from the
// thirteenth.
TEST_F(Saloon, TheFamilysEmitterDestroyParameterFollowsTheThrownCount) {
  EXPECT_EQ(DestroyAtEachThrow(MakeAs<qor::SlapBurstBrawl>()),
            (std::vector<float>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
  EXPECT_TRUE(runner.log().Contains("MG: Destroy 2"));
}

TEST_F(Saloon, TheSaloonLeavesItsEmitterDestroyParameterAlone) {
  Make();
  EXPECT_EQ(DestroyAtEachThrow(node), std::vector<float>(13, -1.0f));
}

}  // namespace
