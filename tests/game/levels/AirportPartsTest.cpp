// The airport's parts in the shipped scene: an enemy motorbike's ride, blows and fall; the scroll
// stretch's pace and the enemies it releases ahead; the boss fight's end waiting for every spawned
// enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/scene/Transform.h"
#include "game/bosses/airport/MG_AIRPORT_BOSS.h"
#include "game/bosses/airport/MG_AIRPORT_SCROLL.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/FlashDestroyer.h"
#include "game/levels/airport/LVL_AIRPORT_Motorbike.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

// An empty script name means no keys are pressed at all, so nobody plays the heroes from the
// keyboard. Clearing stopAfter keeps a log line from ending the run early, which leaves the frame
// limit to end it.
LevelPlay Airport(long frames, const char* script = "airport_level.script") {
  LevelPlay play;
  play.scene = "LVL_AIRPORT";
  play.script = script[0] ? DataScript(script) : std::string();
  play.maxFrames = frames;
  play.stopAfter.clear();
  return play;
}

// Everything is observed from the per-frame callback and judged after the run. The bike is made at
// frame 30, looked at from frame 32, struck at 300 and looked for again at 305. The flags start
// false, so a moment that never comes fails the test instead of passing unnoticed.
TEST(AirportMotorbike, RidesOffTurnsAtItsGoalSurvivesItsHitPointsAndFallsBelowZero) {
  engine::Ref<qor::LVL_AIRPORT_ENEMY_MOTORBIKE> bike;
  engine::Ref<qor::Character> rider;
  engine::Ref<qor::CharacterDrawer> drawer;
  long frame = 0;
  float startX = 0.0f, topSpeed = 0.0f, speedAtTurn = -1.0f, speedLater = -1.0f;
  long turnedAt = -1;
  bool rodeLeft = false, hurtsWhileRiding = false, harmlessWhileWaiting = false, survivedTen = false, fell = false, riderStands = false, blinks = false;
  Play(Airport(600, ""), [&](engine::testing::Runner&) {
    ++frame;
    if (frame == 30) {  // a copy of the boss fight's biker, as its spawner makes it
      const engine::Object* node = engine::Object::Find("MG_AIRPORT_BOSS");
      const qor::MG_AIRPORT_BOSS* fight = node ? node->GetComponent<qor::MG_AIRPORT_BOSS>() : nullptr;
      const engine::Object* tmpl = fight ? fight->motorbikeTemplate.Get() : nullptr;
      // A failed assertion here leaves only the callback, not the test, and the run goes on. That
      // is why the later frames check for a missing bike before using it.
      ASSERT_NE(tmpl, nullptr);
      engine::Object* copy = engine::Object::Instantiate(tmpl, engine::Vector3(20.0f, 0.0f, 1.0f), engine::Quaternion(1, 0, 0, 0));
      copy->SetActive(true);
      bike = copy->GetComponent<qor::LVL_AIRPORT_ENEMY_MOTORBIKE>();
      // The rider and the picture get references of their own because they are examined after the
      // bike is gone and can no longer be reached through it.
      rider = bike->biker;
      drawer = bike->spriteDrawer;
      startX = copy->transform().position().x;
      return;
    }
    qor::LVL_AIRPORT_ENEMY_MOTORBIKE* b = bike.Get();
    if (frame == 32 && b) {
      rodeLeft = b->state == qor::MotorbikeState::SX && b->goalPos.x <= startX;
      hurtsWhileRiding = b->GetDamageValue() == 1.0f;
    }
    if (b && b->riding()) topSpeed = std::max(topSpeed, b->tSpeed);
    // Only the first wait after frame 32 is taken as the turn, since turnedAt is set just once.
    // The speed is read in that same frame, as the bike is expected to be still rolling while it
    // has already stopped dealing damage.
    if (b && turnedAt < 0 && b->state == qor::MotorbikeState::WAIT && frame > 32) {
      turnedAt = frame;
      speedAtTurn = b->tSpeed;
      harmlessWhileWaiting = b->GetDamageValue() == 0.0f;
    }
    if (b && turnedAt > 0 && frame == turnedAt + 10) speedLater = b->tSpeed;
    if (frame == 300 && b) {
      // The argument is read before the blow lands, so the hit points come to exactly 0, and that
      // must not destroy the bike. The half point that follows takes them to -0.5, below zero,
      // which does.
      b->ApplyDamage(b->hp, engine::Vector3(0.0f));  // exactly its hit points: it holds
      survivedTen = b->state != qor::MotorbikeState::DESTROYED;
      b->ApplyDamage(0.5f, engine::Vector3(0.0f));
    }
    if (frame == 305) {
      fell = !bike.Get();
      qor::Character* r = rider.Get();
      // It is not enough that the rider still exists: he has to be active, and his parent must no
      // longer be the bike.
      riderStands = r && r->gameObject()->activeInHierarchy() && !r->transform().parent()->gameObject()->GetComponent<qor::LVL_AIRPORT_ENEMY_MOTORBIKE>();
      qor::CharacterDrawer* d = drawer.Get();
      // A picture that is already gone passes as well as one that carries the blinking component,
      // because the blinking may have ended by this frame.
      blinks = !d || d->gameObject()->GetComponent<qor::FlashDestroyer>();
    }
  });
  EXPECT_TRUE(rodeLeft) << "a new bike facing left rides off at once toward a goal behind it";
  EXPECT_TRUE(hurtsWhileRiding && harmlessWhileWaiting) << "a riding bike deals damage, one that turns or waits none";
  EXPECT_GT(topSpeed, 5.0f);
  // The limit is 1.5 * 15 = 22.5, with a little room for rounding.
  EXPECT_LE(topSpeed, 1.5f * 15.0f + 0.01f);
  ASSERT_GT(turnedAt, 0) << "the bike turned at its goal";
  EXPECT_GT(speedAtTurn, 0.0f) << "it keeps going for a moment after the turn";
  EXPECT_LT(speedLater, speedAtTurn) << "and slows down";
  EXPECT_TRUE(survivedTen) << "hits totalling its hit points leave it standing";
  EXPECT_TRUE(fell) << "the next blow brings it down";
  EXPECT_TRUE(riderStands) << "the rider jumps off as a fighter of his own";
  EXPECT_TRUE(blinks) << "a non-persistent bike's picture blinks away";
}

// The scroll stretch: the guide travels at its speed, the section does not end while it travels, and
// every enemy is released 20 units ahead of the guide.
TEST(AirportScroll, TheCameraGuideKeepsItsPaceAndEnemiesComeAhead) {
  engine::Ref<qor::MG_AIRPORT_SCROLL> scroll;
  long frame = 0, startedAt = -1;
  float guideAtStart = 0.0f, guideAfterOneSecond = 0.0f, timeAtStart = 0.0f, timeAfterOneSecond = 0.0f;
  float worstRelease = 0.0f;
  bool won = false;
  bool endedWhileTravelling = false, aheadOfTheGuide = true;
  std::size_t releases = 0;
  int released = 0;
  Play(Airport(1500), [&](engine::testing::Runner&) {
    ++frame;
    // The section is looked up each frame until it appears, and measuring starts on the frame
    // after it is found.
    if (!scroll) {
      if (engine::Object* o = engine::Object::Find("MG_AIRPORT_SCROLL")) scroll = o->GetComponent<qor::MG_AIRPORT_SCROLL>();
      return;
    }
    qor::MG_AIRPORT_SCROLL* s = scroll.Get();
    if (!s) return;
    const engine::Object* guide = s->scrollSceneObject.Get();
    // The first running frame fixes the starting point for both distance and time, so the approach
    // to the section does not count toward the pace.
    if (startedAt < 0 && s->state == qor::MinigameState::RUNNING) {
      startedAt = frame;
      guideAtStart = guide->transform().position().x;
      timeAtStart = engine::Time::time();
    }
    // The game time is recorded along with the position, so the pace comes from the time that
    // really passed and does not rely on 60 frames lasting exactly one second.
    if (startedAt > 0 && frame == startedAt + 60) {
      guideAfterOneSecond = guide->transform().position().x;
      timeAfterOneSecond = engine::Time::time();
    }
    won = won || s->state == qor::MinigameState::END;
    if (s->isScrolling && s->state == qor::MinigameState::END) endedWhileTravelling = true;
    // A release is seen as growth of the list since the last frame, and the newest enemy is its
    // last entry. He is measured at once, before he or the guide has moved far.
    if (s->SpawnedEnemiesList.size() > releases) {
      ++released;
      const qor::Character* c = s->SpawnedEnemiesList.back().Get();
      const float ahead = c ? c->transform().position().x - guide->transform().position().x : 0.0f;
      if (std::abs(ahead - 20.0f) > std::abs(worstRelease - 20.0f)) worstRelease = ahead;
      // Anything from 19 to 21 units ahead passes. An entry without a character is measured as 0
      // ahead, so it fails.
      if (std::abs(ahead - 20.0f) > 1.0f) aheadOfTheGuide = false;
    }
    // The size is stored every frame, also when the list shrinks. If it goes from 3 to 2 and back
    // to 3, the return to 3 counts as a new release.
    releases = s->SpawnedEnemiesList.size();
  });
  ASSERT_GT(startedAt, 0);
  EXPECT_NEAR((guideAfterOneSecond - guideAtStart) / (timeAfterOneSecond - timeAtStart), 2.5f, 0.1f)
      << "2.5 units a second of game time, as the scene sets";
  EXPECT_FALSE(endedWhileTravelling);
  EXPECT_GE(released, 2) << "enemies keep coming while the camera travels";
  EXPECT_TRUE(aheadOfTheGuide) << "released " << worstRelease << " units from the guide";
  EXPECT_TRUE(won) << "won once the guide arrived and the enemies are down";
}

// The boss down, one spawned foot enemy standing keeps the fight going; once he is down too the heroes
// lift the bikes and the fight ends.
TEST(AirportBoss, TheEndWaitsForTheBossAndEverySpawnedEnemy) {
  engine::Ref<qor::MG_AIRPORT_BOSS> fight;
  engine::Ref<qor::Character> straggler;
  long frame = 0, bossDownAt = -1;
  bool heldOn = false, lifted = false, ended = false;
  LevelPlay play = Airport(2400);
  Play(play, [&](engine::testing::Runner&) {
    ++frame;
    if (!fight) {
      if (engine::Object* o = engine::Object::Find("MG_AIRPORT_BOSS")) fight = o->GetComponent<qor::MG_AIRPORT_BOSS>();
      return;
    }
    qor::MG_AIRPORT_BOSS* f = fight.Get();
    // The end is examined before the return below, which drops every frame in which the fight is
    // not running. Once both heroes have been seen ready, ended stays set.
    if (f && f->state == qor::MinigameState::END) {
      lifted = f->isGormReady && f->isValixReady;
      ended = ended || lifted;
    }
    if (!f || f->state != qor::MinigameState::RUNNING) return;
    const qor::Character* boss = f->boss.Get();
    // The extra enemy is added on the first running frame seen, ahead of the check on the boss's
    // health. Entering him in SpawnedEnemiesList is what makes the fight wait for him.
    if (!straggler) {  // a foot enemy of the fight's own template, out of reach of the chord
      const engine::Object* tmpl = f->normalEnemyTemplate.Get();
      engine::Object* copy = engine::Object::Instantiate(tmpl, engine::Vector3(100.0f, 0.0f, 4.0f), engine::Quaternion(1, 0, 0, 0));
      straggler = copy->GetComponentInChildren<qor::Character>(true);
      f->SpawnedEnemiesList.emplace_back(straggler.Get());
      return;
    }
    // Only the first frame with the boss's health at zero or less is kept, so the wait below is
    // counted from his fall.
    if (boss && boss->stats() && boss->stats()->health <= 0.0f && bossDownAt < 0) bossDownAt = frame;
    // This point is reached only while the fight is running. Had it ended within the 60 frames
    // after the boss fell, heldOn would stay false and the test would fail.
    if (bossDownAt > 0 && frame == bossDownAt + 60) {
      heldOn = f->state == qor::MinigameState::RUNNING;
      // Setting the health to 0 directly puts the straggler down without a blow, which removes the
      // last thing the fight was waiting for.
      if (qor::Character* s = straggler.Get()) s->stats()->health = 0.0f;
    }
  });
  ASSERT_GT(bossDownAt, 0) << "the boss went down";
  EXPECT_TRUE(heldOn) << "a spawned fighter still standing keeps the fight going";
  EXPECT_TRUE(lifted && ended) << "then both heroes lift their bikes and the fight ends";
}

}  // namespace
