// Stats' damage scaling and the least drawer: clip table, mirroring, fades.
#include <gtest/gtest.h>

#include "engine/sprite/Sprite.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterAnimation;

namespace {

using StatsTest = FighterTest;

// A blow of 10 on 100 health costs GOOD 2, 7 and 10 at difficulties 0, 1 and 2, but EVIL 20 at 0
// and 10 at 2. Difficulty 7 acts like 2, a multiplier of 0.5 halves the loss to 5, and 40 on 15
// health stops at 0 instead of -25.
TEST_F(StatsTest, DamageIsScaledByDifficultyAndFactionAndNeverPassesZero) {
  struct Case {
    int difficulty;
    Character::Faction faction;
    float multiplier, health, blow, expected;
  } cases[] = {
      {0, Character::Faction::GOOD, 1.0f, 100, 10, 98},    {0, Character::Faction::EVIL, 1.0f, 100, 10, 80},
      {1, Character::Faction::GOOD, 1.0f, 100, 10, 93},    {1, Character::Faction::NEUTRAL, 1.0f, 100, 10, 88},
      {2, Character::Faction::GOOD, 1.0f, 100, 10, 90},    {2, Character::Faction::EVIL, 1.0f, 100, 10, 90},
      {7, Character::Faction::EVIL, 1.0f, 100, 10, 90},    {2, Character::Faction::EVIL, 0.5f, 100, 10, 95},
      {2, Character::Faction::EVIL, 1.0f, 15, 40, 0},
  };
  for (const Case& k : cases) {
    Fighter f = MakeBareFighter("F", k.faction, {0, 0, 0});
    SetDifficulty(k.difficulty);
    // No frame runs between these writes and the blow, so only ApplyDamage can move the health.
    f.stats->damageMultiplier = k.multiplier;
    f.stats->health = k.health;
    f.stats->ApplyDamage(k.blow);
    EXPECT_NEAR(f.stats->health, k.expected, 1e-4f) << "difficulty " << k.difficulty;
    // Each case gets a fresh fighter, removed at once so that none pile up in the scene.
    engine::Object::DestroyImmediate(f.c->gameObject());
  }
}

TEST_F(StatsTest, MaxHealthFollowsTheStartingHealthAndAThrownBodyHitsTenfold) {
  Fighter f = MakeBareFighter("F", Character::Faction::EVIL, {0, 0, 0});
  // Must be set before the first step, which is when the maximum is taken from the current health.
  f.stats->health = 60.0f;
  f.stats->strength = 3.0f;
  runner.Step(1);
  EXPECT_FLOAT_EQ(f.stats->maxHealth, 60.0f);
  EXPECT_FLOAT_EQ(f.c->GetDamageValue(), 30.0f);
}

using DrawerTest = FighterTest;

TEST_F(DrawerTest, TheClipTableTakesTheLastRowAndLaterBindings) {
  Fighter f = MakeBareFighter("F", Character::Faction::GOOD, {0, 0, 0});
  qor::CharacterDrawer* d = AddDrawer(f.c);
  d->animations = {{CharacterAnimation::Animation::WALK, "walk_a"}, {CharacterAnimation::Animation::WALK, "walk_b"}};
  // Called by hand because this test runs no frames; it turns the rows into the table, where the
  // later WALK row replaces the earlier.
  d->Initialize();
  EXPECT_EQ(d->GetAnimationClipName(CharacterAnimation::Animation::WALK, "none"), "walk_b");
  d->SetAnimationClipName(CharacterAnimation::Animation::WALK, "walk_c", false);
  EXPECT_EQ(d->GetAnimationClipName(CharacterAnimation::Animation::WALK, "none"), "walk_c");
  EXPECT_EQ(d->GetAnimationClipName(CharacterAnimation::Animation::RUN, "none"), "none");
  // The result tells whether a clip name is bound, not whether such a clip exists.
  EXPECT_FALSE(d->PlayAnimation(CharacterAnimation::Animation::RUN)) << "nothing bound";
  EXPECT_TRUE(d->PlayAnimation(CharacterAnimation::Animation::WALK)) << "bound, though the art lacks the clip";
}

TEST_F(DrawerTest, SpritesMirrorToTheFacingAndAnUnboundDrawerNeverFlips) {
  Fighter f = MakeBareFighter("F", Character::Faction::GOOD, {0, 0, 0});
  qor::CharacterDrawer* d = AddDrawer(f.c);
  auto* sprite = d->gameObject()->AddComponent<engine::Sprite>();
  runner.Step(1);
  f.c->SetDirection({-1, 0, 0});
  runner.Step(1);
  EXPECT_TRUE(d->flipped());
  EXPECT_TRUE(sprite->flipX());
  f.c->SetDirection({1, 0, 0});
  runner.Step(1);
  EXPECT_FALSE(sprite->flipX());

  // This drawer has no fighter above it and never runs a frame, so flipped() must answer without
  // either.
  engine::Object* loose = engine::Object::Create("Loose");
  auto* unbound = loose->AddComponent<qor::CharacterDrawer_DEFAULT>();
  EXPECT_FALSE(unbound->flipped());
}

TEST_F(DrawerTest, FadeOutThenFadeInCancelsTheFirstAndEndsVisible) {
  Fighter f = MakeBareFighter("F", Character::Faction::GOOD, {0, 0, 0});
  qor::CharacterDrawer* d = AddDrawer(f.c);
  auto* sprite = d->gameObject()->AddComponent<engine::Sprite>();
  runner.Step(1);
  d->FadeOut();
  runner.StepSeconds(0.3);
  const float midway = d->fadeValue();
  EXPECT_GT(midway, 0.1f);
  EXPECT_LT(midway, 1.0f);
  // Alpha is one minus the fade value: a fade of 0.3 leaves the sprite at 0.7.
  EXPECT_NEAR(sprite->color().a, 1.0f - midway, 0.05f);
  d->FadeIn();
  runner.StepSeconds(1.0);
  // The raw value runs past its end, below 0 here and to 1 or more after fading out, while alpha
  // stops at exactly 1 or 0. Compare the value with < and >=, not with equality.
  EXPECT_LT(d->fadeValue(), 0.0f);
  EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
  d->FadeOut();
  runner.StepSeconds(2.0);
  EXPECT_GE(d->fadeValue(), 1.0f);
  EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
}

}  // namespace
