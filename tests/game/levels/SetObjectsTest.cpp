// The film set's objects in the shipped scene: the director's clip loop, his megaphone and his
// standing up and sitting down; the barrel course's barrels (their looks, a hit on a hero standing
// and on a climber) and junctions; the course's node; the heroes' walk to their marks.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/bosses/set/MG_DK.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/items/InteractiveItems.h"
#include "game/levels/set/DirectorAI.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_LADDER.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/LoadedLevel.h"

namespace {

using engine::Vector3;

/// The film set loaded headless, one keyboard player on Valix and the computer on Gorm; from the
/// course's checkpoint the waiting room's scene is not played.
struct FilmSet : qortest::LoadedLevel {
  explicit FilmSet(const char* checkpoint = "TR_COURSE") : LoadedLevel("LVL_SET", checkpoint) {}
  /// `s` seconds of game time (the game runs at its base time scale, faster than the clock).
  void Seconds(double s) { services.runner.StepSeconds(s / engine::Time::timeScale()); }
  qor::Character* Valix() { return qor::LevelManager::instance()->valix.Get(); }
  qor::Character* Gorm() { return qor::LevelManager::instance()->gorm.Get(); }
  /// A barrel of the course's template, made at `at` heading along `dir`.
  /// A junction of the course by name (they wait inactive until the course begins).
  qor::MG_DKbivio* Junction(const std::string& name) {
    for (qor::MG_DKbivio* j : engine::Object::FindObjectsOfType<qor::MG_DKbivio>(true))
      if (j->gameObject()->name == name) return j;
    return nullptr;
  }
  qor::MG_DKdamager* Barrel(const Vector3& at, const Vector3& dir) {
    auto* junction = Junction("J_Emit");
    if (!junction) return nullptr;
    qor::MG_DKdamager* d = junction->GenerateDamager();
    if (!d) return nullptr;
    d->transform().SetPosition(at);
    d->direction = dir;
    return d;
  }
};

std::string Clip(const qor::DirectorAI* d) {
  const engine::SpriteAnimationClip* c = d && d->animator ? d->animator->CurrentClip() : nullptr;
  return c ? c->name : "";
}

TEST(SetObjects, TheDirectorHoldsALoopingClipThreeSecondsAndAClipThatEndsUntilItEnds) {
  FilmSet s;
  auto* director = s.Get<qor::DirectorAI>("Man");
  engine::Object* megaphone = engine::Object::Find("Megafono");
  ASSERT_TRUE(director && megaphone);
  EXPECT_EQ(Clip(director), "seated");
  s.Seconds(2.8);
  EXPECT_EQ(Clip(director), "seated");
  s.Seconds(0.4);  // past 3 s: the next clip of the cycle, one that ends by itself
  EXPECT_EQ(Clip(director), "shout");
  EXPECT_FALSE(megaphone->activeSelf()) << "its first frame hides the megaphone";
  s.Seconds(0.6);
  EXPECT_EQ(Clip(director), "shout") << "no timer change on a clip that ends";
  s.Seconds(0.6);  // four frames at 4 fps: it ended and the cycle went round to the start
  EXPECT_EQ(Clip(director), "seated");
  EXPECT_TRUE(megaphone->activeSelf()) << "its last frame showed the megaphone again";
  EXPECT_EQ(director->_currentAnimation, 0);
}

TEST(SetObjects, TheDirectorStandsUpAndSitsDownWhereHeWasAndGoesOnWithHisCycle) {
  FilmSet s;
  auto* director = s.Get<qor::DirectorAI>("Man");
  ASSERT_TRUE(director);
  const Vector3 seat = director->transform().position();
  s.Seconds(3.2);
  ASSERT_EQ(Clip(director), "shout");
  director->StopAI();
  EXPECT_EQ(Clip(director), "standup");
  s.Seconds(1.0);
  EXPECT_EQ(Clip(director), "idle");
  EXPECT_NEAR(director->transform().position().x, seat.x + director->standUpOffset.x, 1e-4);
  s.Seconds(5.0);
  EXPECT_EQ(Clip(director), "idle") << "standing, he does not cycle";
  director->StartAI();
  EXPECT_EQ(Clip(director), "sitdown");
  EXPECT_NEAR(director->transform().position().x, seat.x, 1e-4);
  s.Seconds(1.0);
  EXPECT_EQ(Clip(director), "seated");
  EXPECT_FALSE(director->_stop);
  EXPECT_EQ(director->_currentAnimation, 1) << "the cycle index is kept: the next change goes on from it";
  s.Seconds(3.2);
  EXPECT_EQ(Clip(director), "seated") << "index 1 + 1 wraps to the first clip";
}

TEST(SetObjects, ABarrelLooksRollingOrFallingByItsDirection) {
  FilmSet s;
  struct Case {
    Vector3 dir;
    bool falling;
    float scaleX;
  } cases[] = {{{0, -1, 0}, true, 1.0f}, {{-1, 0, 0}, false, 1.0f}, {{1, 0, 0}, false, -1.0f}, {{0, 1, 0}, false, -1.0f}};
  for (const Case& c : cases) {
    qor::MG_DKdamager* d = s.Barrel({20, 6, -4}, c.dir);
    ASSERT_TRUE(d);
    s.Seconds(0.05);
    EXPECT_EQ(d->falling->activeSelf(), c.falling) << c.dir.x << "," << c.dir.y;
    EXPECT_EQ(d->rotate->activeSelf(), !c.falling);
    EXPECT_FLOAT_EQ(d->transform().localScale().x, c.scaleX);
    EXPECT_GT(glm::dot(d->transform().position() - Vector3(20, 6, -4), c.dir), 0.0f) << "it travels";
  }
}

TEST(SetObjects, ABarrelStrikesAStandingHeroAndBreaksAndOneStruckBreaksToo) {
  FilmSet s;
  qor::Character* valix = s.Valix();
  ASSERT_TRUE(valix && valix->stats());
  s.Gorm()->transform().SetPosition(valix->transform().position() + Vector3(-8, 0, 0));  // out of the way
  const float before = valix->stats()->health;
  const Vector3 at = valix->transform().position();
  qor::MG_DKdamager* d = s.Barrel(at + Vector3(3, 0.5f, 0), {-1, 0, 0});
  ASSERT_TRUE(d);
  s.Seconds(1.2);
  EXPECT_TRUE(d->exploded);
  EXPECT_LT(valix->stats()->health, before);
  EXPECT_TRUE(d->exploding->activeSelf());
  EXPECT_FALSE(d->rotate->activeSelf());
  const Vector3 stopped = d->transform().position();
  s.Seconds(0.3);
  EXPECT_EQ(d->transform().position(), stopped) << "a broken barrel no longer moves";

  qor::MG_DKdamager* struck = s.Barrel({20, 6, -4}, {-1, 0, 0});
  ASSERT_TRUE(struck);
  struck->ApplyDamage(5.0f, Vector3(1, 0, 0));
  EXPECT_TRUE(struck->exploded);
}

// On a ladder the raw damage comes off his health, never below 1 once it would go negative, and he
// stays on it.
TEST(SetObjects, ABarrelOnAClimberTakesTheRawDamageDownToOne) {
  struct Case {
    float health;
    float expected;
  } cases[] = {{10.0f, 6.0f}, {2.0f, 1.0f}, {4.0f, 0.0f}};
  for (const Case& c : cases) {
    FilmSet s;
    qor::Character* gorm = s.Gorm();
    auto* ladder = s.Get<qor::LadderItem>("Ladder");
    ASSERT_TRUE(gorm && ladder);
    s.Valix()->transform().SetPosition(gorm->transform().position() + Vector3(-8, 0, 0));  // out of the way
    qor::MG_DKdamager* d = s.Barrel(gorm->transform().position() + Vector3(0, 8, 0), {-1, 0, 0});
    ASSERT_TRUE(d);
    auto* st = gorm->stateMachine()->ChangeState<qor::CharacterState_LADDER>();
    st->SetLadder(ladder);
    gorm->stats()->health = c.health;
    // The barrel's contact with the climber, as the physics step reports it.
    d->OnTriggerEnter(*gorm->gameObject()->GetComponent<engine::Collider>());
    EXPECT_TRUE(d->exploded);
    EXPECT_FLOAT_EQ(gorm->stats()->health, c.expected) << "from " << c.health;
    EXPECT_TRUE(gorm->stateMachine()->IsState<qor::CharacterState_LADDER>()) << "not knocked off";
  }
}

TEST(SetObjects, AnIdleJunctionLetsABarrelByAndAWorkingOneTurnsIt) {
  FilmSet s;
  auto* junction = s.Junction("J_DropLast");
  ASSERT_TRUE(junction);
  junction->transform().parent()->gameObject()->SetActive(true);  // the course's junctions at work
  s.Seconds(0.05);
  junction->working = false;
  const Vector3 at = junction->transform().position();
  qor::MG_DKdamager* d = s.Barrel(at + Vector3(1.5f, 0, 0), {-1, 0, 0});
  ASSERT_TRUE(d);
  s.Seconds(0.6);
  EXPECT_EQ(d->direction, Vector3(-1, 0, 0));
  junction->working = true;
  qor::MG_DKdamager* e = s.Barrel(at + Vector3(1.5f, 0, 0), {-1, 0, 0});
  s.Seconds(0.6);
  EXPECT_NEAR(e->direction.y, -1.0f, 1e-5) << "sent down to its target below";
}

TEST(SetObjects, TheCourseNarrowsTheHeroesOnceAndItsEndGivesThemBack) {
  FilmSet s;
  auto* course = s.Get<qor::MG_DK>("MG_DK");
  ASSERT_TRUE(course && s.Valix()->agent());
  const float radius = s.Valix()->agent()->radius;
  course->Execute();
  EXPECT_FLOAT_EQ(s.Valix()->agent()->radius, 0.1f);
  course->Execute();  // again: the saved radius stays the hero's own
  EXPECT_FLOAT_EQ(course->valixRadius, radius);
  course->end();
  EXPECT_FLOAT_EQ(s.Valix()->agent()->radius, radius);
  EXPECT_TRUE(qor::LevelManager::instance()->canPlayerJoinOrLeave());
}

TEST(SetObjects, TheHeroesWalkToTheirMarksInTheWaitingRoom) {
  FilmSet s("TR_START");
  s.Seconds(15.0);  // the intro, the cutscene's placement, then the walk's 9.5 s
  EXPECT_NEAR(s.Gorm()->transform().position().x, 32.0f, 0.3f);
  EXPECT_NEAR(s.Valix()->transform().position().x, 33.0f, 0.3f);
}

}  // namespace
