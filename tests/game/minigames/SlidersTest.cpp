#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite/SlicedSprite.h"
#include "game/minigames/MinigameSliders.h"
#include "tests/game/minigames/MinigameFixture.h"

namespace {

using namespace qortest;
using qor::MinigamePowerSlider;
using qor::MinigameVerorBurstSlider;

engine::SlicedSprite* Bar(engine::Object* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<engine::SlicedSprite>();
}

struct Sliders : MinigameLevel {
  MinigameVerorBurstSlider* bar = nullptr;
  /// The heroes (Valix driven as asked) and a tug bar with both parts.
  void Make(Driver valixDriver) {
    Build<qor::Minigame>(true, true, {}, valixDriver);
    engine::Object* o = engine::Object::Create("VerorSlider");
    bar = o->AddComponent<MinigameVerorBurstSlider>();
    bar->powerBarGorm = Bar(o, "Gorm");
    bar->powerBarValix = Bar(o, "Valix");
  }
  [[nodiscard]] float GormWidth() const { return bar->powerBarGorm->dimensions().x; }
};

TEST_F(Sliders, PowerGaugeSweepsAndOnlyAStopAboveTheGoalCounts) {
  Build<qor::Minigame>(true, true, {});
  engine::Object* o = engine::Object::Create("Power");
  auto* gauge = o->AddComponent<MinigamePowerSlider>();
  gauge->powerBar = Bar(o, "Bar");
  gauge->StartPowerBar(gorm.c);
  EXPECT_FLOAT_EQ(gauge->powerBar->dimensions().x, 7.0f);
  runner.StepSeconds(1.5);  // up to 1, then back down
  EXPECT_FALSE(gauge->increasing);
  EXPECT_NEAR(gauge->value(), 0.5f, 0.05f);
  EXPECT_NEAR(gauge->powerBar->dimensions().x, gauge->value() * 100.0f + 7.0f, 1e-3f);

  struct Case {
    float value;
    bool strong;
  };
  for (const Case& c : {Case{0.8f, false}, Case{0.81f, true}, Case{1.0f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.value);
    gauge->StartPowerBar(gorm.c);
    gauge->powerBarScale.x = c.value;
    EXPECT_EQ(gauge->CheckPower(), c.strong);
    runner.StepSeconds(0.9);
    EXPECT_FLOAT_EQ(gauge->value(), c.value) << "stopped";
    runner.StepSeconds(0.3);
    // A weak stop moves on by itself a second later; a strong one stays where it was stopped.
    EXPECT_EQ(gauge->value() != c.value, !c.strong);
    gauge->CancelInvoke();
  }
}

TEST_F(Sliders, OnlyHumanHeroesFillTheBarFromAQuarterOrAHalf) {
  struct Case {
    Driver valix;
    float start;
  };
  for (const Case& c : {Case{Driver::CPU, 25.0f}, Case{Driver::Human, 50.0f}}) {
    Make(c.valix);
    EXPECT_FLOAT_EQ(bar->Percentage(), 50.0f) << "idle before Init";
    bar->Init(12);  // counted as 10 enemies: one part each
    EXPECT_FLOAT_EQ(bar->Percentage(), c.start);
    bar->ValixKill();  // a computer partner's throws never move the bar
    EXPECT_FLOAT_EQ(bar->Percentage(), c.start + (c.valix == Driver::Human ? 10.0f : 0.0f));
    for (int i = 0; i < 100; ++i) bar->GormKill();
    EXPECT_FLOAT_EQ(bar->GormCurrentSlider(), 10.0f) << "a part never exceeds 10";
    EXPECT_FLOAT_EQ(GormWidth(), 573.0f);
    engine::Object::Destroy(bar->gameObject());
    for (Fighter* f : {&gorm, &valix}) engine::Object::Destroy(f->c->gameObject());
    runner.Step();
  }
}

TEST_F(Sliders, AnIdleHumanDrainsAndLosesAnEnemyEverySecondFromFourSeconds) {
  Make(Driver::CPU);
  bar->Init(12);
  bar->enemiesDefeatedByGorm = 2;  // as if thrown off before, without a throw's reset of the idle time
  runner.StepSeconds(3.9);
  EXPECT_NEAR(bar->GormHpLost, 1.95f, 0.02f);
  EXPECT_EQ(bar->enemiesDefeatedByGorm, 2) << "no penalty in the first 4 s";
  runner.StepSeconds(0.2);
  EXPECT_EQ(bar->enemiesDefeatedByGorm, 1);
  // Slapping every frame cancels the drain and holds the penalty off.
  const float lost = bar->GormHpLost;
  for (int i = 0; i < 90; ++i) {
    bar->GormHit();
    runner.Step();
  }
  EXPECT_NEAR(bar->GormHpLost, lost, 0.01f);
  EXPECT_EQ(bar->enemiesDefeatedByGorm, 1);
  runner.StepSeconds(1.1);
  EXPECT_EQ(bar->enemiesDefeatedByGorm, 0);
  runner.StepSeconds(1.0);
  EXPECT_EQ(bar->enemiesDefeatedByGorm, 0) << "never below none";
  EXPECT_FLOAT_EQ(bar->Percentage(), 0.0f) << "drained: the brawl is lost";
  EXPECT_FALSE(bar->powerBarGorm->enabled());
}

TEST_F(Sliders, ABrawlOfOneEnemyStillHasABarAndHintsOffHideIt) {
  Make(Driver::CPU);
  bar->Init(1);  // 1 / 1.2 leaves no enemy to share the bar by
  EXPECT_FALSE(std::isnan(bar->Percentage()));
  EXPECT_FLOAT_EQ(bar->Percentage(), 25.0f);
  bar->GormKill();
  EXPECT_GE(bar->Percentage(), 100.0f);
  qor::HintManager::toggle = false;
  runner.Step();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
