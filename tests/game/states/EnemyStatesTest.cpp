// The enemies' reactions to blows: which reaction a blow calls for, the stun-or-die choice, lying,
// standing up, fake death, the heavy enemies' knock-downs, the specials' holds, the fat charge and the
// two-man throw.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/PickableItemsSpawner.h"
#include "game/core/PickablesManager.h"
#include "game/states/CharacterState_HEAVY.h"
#include "tests/game/characters/AttackFixture.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterState_HITTED;
using qor::CharacterState_HITTED_ENEMY;
using qor::CharacterState_HITTED_HEAVY;
using qor::CharacterState_STUNNED;
using qor::DamagerHitType;
using V3 = engine::Vector3;

namespace {

// Selects the set of state overrides that MakeEnemy installs. ORDINARY and MUSCLED share the same
// DEAD override; FAT has its own.
enum class Kind { ORDINARY, FAT, MUSCLED };

// A cheap copyable handle: both the fighter and the drawer are referred to by pointer, and the
// scene owns the real objects. After DestroyImmediate on the game object these pointers dangle, so
// the loops below destroy the enemy as their last use of it.
struct Enemy {
  Fighter f;
  ScriptedDrawer* d = nullptr;
  [[nodiscard]] qor::CharacterState* state() const { return f.sm->currentState(); }
  // The dynamic_cast matches by inheritance, so asking for CharacterState_STUNNED also finds the
  // enemy, fat and muscled variants. The result is null when another state is current, which the
  // tests use as the answer "not in that state".
  template <typename T>
  [[nodiscard]] T* as() const {
    return dynamic_cast<T*>(state());
  }
  // Reads which clip is assigned to a slot, not whether it is playing. Stun, knock-down and
  // stand-up clips are read from the DEAD slot as well as death clips, so a name found there does
  // not prove that the enemy is dead.
  [[nodiscard]] std::string clip(Anim slot) const { return d->GetAnimationClipName(slot, ""); }
  /// The clip that plays now comes to its end.
  void EndClip() const { d->playing = false; }
};

// Puts the hero at x = -1 while enemies stand at x = 1 unless a test says otherwise. An enemy that
// turns to its attacker therefore has a negative x direction, which is what the facing checks rely
// on.
struct EnemyStatesTest : FighterTest {
  Fighter hero;
  CharacterAttackManager* manager = nullptr;

  void SetUp() override {
    MakeGround(80.0f);
    SetDifficulty(2);
    // The record of clips already reported outlives a single test. The last reaction test in this
    // namespace expects an exact number of warnings, so a kind reported by an earlier test must
    // not still count as known.
    qor::enemy::ResetMissingClipLog();
    hero = MakeFighter("Hero", Character::Faction::GOOD, {-1, 0, 0});
    manager = Child(hero.c->gameObject(), "Attacks")->AddComponent<CharacterAttackManager>();
    runner.Step(1);
  }

  // Hangs the attack under the hero's manager with one target area, so that targetAreas[0] exists
  // for Hit. The clip name and type are set before Initialize, and further areas may be appended
  // afterwards, as the two-victim grab does. The default areaDirY of 90 is the plain blow; the
  // rows for a blow from above pass -30.
  template <typename A = CharacterAttack>
  A* Attack(const std::string& clip, CharacterAttack::TYPE type = CharacterAttack::TYPE::UP, float areaDirY = 90.0f) {
    auto* a = Child(manager->gameObject(), clip + "Attack")->AddComponent<A>();
    a->animationClipName_attack = clip;
    a->type = type;
    CharacterAttack::AttackArea area;
    area.direction = {0.0f, areaDirY, 0.0f};
    area.pushRange = {0.0f, 0.0f};
    area.radius = 3.0f;
    a->targetAreas.push_back(area);
    a->Initialize(manager);
    return a;
  }

  // Builds a fighter, gives it a scripted drawer and swaps in the state variants for its kind.
  // Later code can then ask for a base state, such as CharacterState_HITTED, and receive the
  // variant. The enemy stays in the scene until its object is destroyed, so loops that reuse one
  // position must remove it themselves.
  Enemy MakeEnemy(Kind kind, const V3& pos = {1, 0, 0}, const std::string& name = "Enemy") {
    Enemy e;
    e.f = MakeFighter(name, Character::Faction::EVIL, pos);
    e.d = Child(e.f.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    e.f.stats->maxHealth = e.f.stats->health = 100.0f;
    using namespace qor;
    auto& sm = *e.f.sm;
    switch (kind) {
      case Kind::ORDINARY:
        sm.SetOverride<CharacterState_HITTED, CharacterState_HITTED_ENEMY>();
        sm.SetOverride<CharacterState_STUNNED, CharacterState_STUNNED_ENEMY>();
        sm.SetOverride<CharacterState_DEAD, CharacterState_DEAD_ENEMY>();
        break;
      case Kind::FAT:
        sm.SetOverride<CharacterState_HITTED, CharacterState_HITTED_FAT>();
        sm.SetOverride<CharacterState_STUNNED, CharacterState_STUNNED_FAT>();
        sm.SetOverride<CharacterState_DEAD, CharacterState_DEAD_ENEMYFAT>();
        break;
      case Kind::MUSCLED:
        sm.SetOverride<CharacterState_HITTED, CharacterState_HITTED_MUSCLED>();
        sm.SetOverride<CharacterState_STUNNED, CharacterState_STUNNED_MUSCLED>();
        sm.SetOverride<CharacterState_DEAD, CharacterState_DEAD_ENEMY>();
        break;
    }
    // Idle and walk do not depend on the kind, so they stand outside the switch.
    sm.SetOverride<CharacterState_IDLE, CharacterState_IDLE_ENEMY>();
    sm.SetOverride<CharacterState_WALK, CharacterState_WALK_ENEMY>();
    // One frame runs before the enemy is handed out, so each call also moves the game clock on.
    // Code that measures time must take its start after this call.
    runner.Step(1);
    return e;
  }

  // Enters the hit state directly instead of going through the commander's ProcessAttacked, so a
  // state's right to refuse blows is not exercised here. The area is passed as a pointer into the
  // vector, which growing targetAreas could invalidate.
  static void Hit(const Enemy& e, CharacterAttack* a) {
    e.f.sm->ChangeState<CharacterState_HITTED>()->Initialize(a, &a->targetAreas[0]);
  }
  // Ordinary and heavy enemies use separate hit states, so both are tried. "none" means that the
  // hit state is current but holds no reaction yet; "not hit" means that some other state is
  // current, for example after a blow that stunned at once.
  static std::string ReactionOf(const Enemy& e) {
    if (auto* h = e.as<CharacterState_HITTED_ENEMY>()) return h->currentHit() ? h->currentHit()->Name() : "none";
    if (auto* h = e.as<CharacterState_HITTED_HEAVY>()) return h->currentHit() ? h->currentHit()->Name() : "none";
    return "not hit";
  }
  /// Runs frames until `done` or `seconds` of play have passed.
  template <typename F>
  void RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1 && !done(); ++i) runner.Step(1);
  }
};

TEST_F(EnemyStatesTest, EachBlowGivesTheReactionItsClassTypeAndClipCallFor) {
  struct Case {
    const char* name;
    Kind kind;
    CharacterAttack* attack;
    const char* reaction;
    const char* clip;
  };
  using T = CharacterAttack::TYPE;
  // The rows show an order of precedence. The clip "push" gives HitPush with the default type but
  // Hit90 with DOWN, so type beats clip; the auto-fist with "push" and DOWN still gives
  // HitAutoFist, so class beats both. The attacks are created once with the table and stay on the
  // hero, while the enemies are made anew for each row.
  const Case cases[] = {
      {"a downward push bends over", Kind::ORDINARY, Attack("push", T::DOWN), "Hit90", "hit90_intro"},
      {"a push pushes", Kind::ORDINARY, Attack("push"), "HitPush", "hit_push"},
      {"a double slap", Kind::ORDINARY, Attack("doubleSlap"), "HitDouble", "hitDouble_intro"},
      {"a stamp", Kind::ORDINARY, Attack("stepOn"), "HitStepOn", "hit_step_on"},
      {"a stick from above", Kind::ORDINARY, Attack("fist_stick_down"), "HitHand", "hit_hand"},
      {"any other blow", Kind::ORDINARY, Attack("punch"), "HitSimple", "hit"},
      {"the auto-fist whatever its type", Kind::ORDINARY, Attack<qor::CharacterAttack_AUTOFIST>("push", T::DOWN),
       "HitAutoFist", "autoFist_intro"},
      {"the slaps", Kind::ORDINARY, Attack<qor::CharacterAttack_VEROR>("push"), "HitPungiball", "pungiball"},
      {"the fist from the block", Kind::ORDINARY, Attack<qor::CharacterAttack_BLOCKED_FIST>("stepOn"), "HitBlockedFist",
       "hit_blocked_fist"},
      {"the disarm", Kind::ORDINARY, Attack<qor::CharacterAttack_DISARM>("punch"), "HitDisarm", "fistDisarmed_intro"},
      {"the double grab", Kind::ORDINARY, Attack<qor::CharacterAttack_BATMAN>("punch"), "HitBatman", "hit_push"},
      {"fat: type and clip play no part", Kind::FAT, Attack("push", T::DOWN), "HitSimple", "hit_high"},
      {"fat: a blow from above", Kind::FAT, Attack("punch", T::UP, -30.0f), "HitSimpleDown", "hit_low"},
      {"muscled: a blow from above", Kind::MUSCLED, Attack("punch", T::UP, -30.0f), "HitSimpleDown", "hit"},
      {"fat: the slaps", Kind::FAT, Attack<qor::CharacterAttack_VEROR>("punch"), "HitPungiball", "stunned"},
  };
  for (const Case& k : cases) {
    Enemy e = MakeEnemy(k.kind);
    Hit(e, k.attack);
    EXPECT_EQ(ReactionOf(e), k.reaction) << k.name;
    EXPECT_EQ(e.clip(Anim::HITTED), k.clip) << k.name;
    EXPECT_LT(e.f.c->direction().x, 0.0f) << k.name << ": turned to the attacker on its left";
    // The next enemy is created at the same spot, so this one has to be gone immediately rather
    // than at some later frame.
    engine::Object::DestroyImmediate(e.f.c->gameObject());
  }
}

// Covers the other Initialize overload, which takes a damager, a push vector and a hit type
// instead of an attack and its area. The outcome is read straight after the call with no frame in
// between, so the choice must be made inside Initialize.
TEST_F(EnemyStatesTest, BlowsFromItemsAndBodiesFlinchStunOrKillByKindAndCount) {
  enum class Then { FLINCH, STUNNED, DEAD };
  struct Case {
    const char* name;
    Kind kind;
    bool byFighter;
    DamagerHitType type;
    int countBefore;
    Then then;
    int countAfter;
  };
  using H = DamagerHitType;
  // countAfter separates the rules: an ordinary enemy's stun adds one, a fat enemy's adds two, and
  // flinches add nothing. In the fatal row the count stays at 3, because death is not counted as
  // another stun.
  const Case cases[] = {
      {"a bottle flinches", Kind::ORDINARY, false, H::STANDARD, 0, Then::FLINCH, 0},
      {"a heavy bottle stuns", Kind::ORDINARY, false, H::HEAVY, 0, Then::STUNNED, 1},
      {"a thrown enemy always stuns", Kind::ORDINARY, true, H::STANDARD, 0, Then::STUNNED, 1},
      {"a heavy blow on the thrice stunned kills", Kind::ORDINARY, false, H::HEAVY, 3, Then::DEAD, 3},
      {"fat: a heavy bottle only flinches", Kind::FAT, false, H::HEAVY, 0, Then::FLINCH, 0},
      {"fat: a slide knocks down and counts twice", Kind::FAT, false, H::SLIDE, 0, Then::STUNNED, 2},
      {"fat: a thrown enemy counts twice", Kind::FAT, true, H::STANDARD, 0, Then::STUNNED, 2},
  };
  Fighter thrown = MakeFighter("Thrown", Character::Faction::EVIL, {5, 0, 0});
  FixedDamager bottle(0.0f);
  for (const Case& k : cases) {
    Enemy e = MakeEnemy(k.kind);
    // Set before the blow, since the choice between stun and death reads it during Initialize.
    e.f.stats->stunnedCount = k.countBefore;
    // The two branches have unrelated pointer types, so one is cast to the shared interface to
    // give the conditional expression a single type.
    qor::IDamagerItem* damager = k.byFighter ? static_cast<qor::IDamagerItem*>(thrown.c) : &bottle;
    e.f.sm->ChangeState<CharacterState_HITTED>()->Initialize(damager, V3(1, 0, 0), k.type);
    switch (k.then) {
      case Then::FLINCH:
        EXPECT_EQ(ReactionOf(e), "HitSimple") << k.name;
        // The push is along +x, so the blow came from the -x side and the enemy must face that
        // way.
        EXPECT_LT(e.f.c->direction().x, 0.0f) << k.name << ": faces where the blow came from";
        break;
      case Then::STUNNED:
        EXPECT_NE(e.as<CharacterState_STUNNED>(), nullptr) << k.name;
        break;
      case Then::DEAD:
        EXPECT_NE(e.as<qor::CharacterState_DEAD>(), nullptr) << k.name;
        break;
    }
    EXPECT_EQ(e.f.stats->stunnedCount, k.countAfter) << k.name;
    engine::Object::DestroyImmediate(e.f.c->gameObject());
  }
}

TEST_F(EnemyStatesTest, AnEnemyOutOfHealthFallsStunnedFourTimesInFiveUnlessLastOrTwiceStunned) {
  CharacterAttack* punch = Attack("punch");
  // Runs one complete trial and returns true for a stun, false for a death. Each trial uses a new
  // enemy, so neither the count nor the state of an earlier trial can influence it.
  auto outcome = [&](int stunnedCount, int waveCount) {
    Enemy e = MakeEnemy(Kind::ORDINARY);
    e.f.stats->stunnedCount = stunnedCount;
    Hit(e, punch);
    // Health is emptied after the blow so that the reaction has already begun. The stun-or-die
    // choice is then made by the single direct Update below, without running a frame for the rest
    // of the scene.
    e.f.stats->health = 0.0f;
    hub()->enemiesCountOfCurrentLogicElement = waveCount;
    e.state()->Update();
    const bool stunned = e.as<CharacterState_STUNNED>() != nullptr;
    const bool dead = e.as<qor::CharacterState_DEAD>() != nullptr;
    EXPECT_TRUE(stunned || dead);
    if (stunned) {
      EXPECT_EQ(e.f.stats->stunnedCount, stunnedCount + 1);
    }
    engine::Object::DestroyImmediate(e.f.c->gameObject());
    return stunned;
  };
  // Each of these two calls isolates one cause of certain death: the first has company in its wave
  // but two stuns behind it, the second has no stuns but is alone.
  EXPECT_FALSE(outcome(2, 3)) << "twice stunned: dies";
  EXPECT_FALSE(outcome(0, 1)) << "the last of its wave: dies";
  int stunned = 0;
  constexpr int kTries = 200;
  for (int i = 0; i < kTries; ++i) stunned += outcome(0, 3) ? 1 : 0;
  // With four in five, about 160 of 200 trials should stun. The bounds are 130 and 186, roughly
  // five and four and a half standard deviations away, so chance alone should hardly ever fail
  // this, while odds of one half or of certainty would.
  EXPECT_GT(stunned, kTries * 65 / 100);
  EXPECT_LT(stunned, kTries * 93 / 100);
}

TEST_F(EnemyStatesTest, AStunnedEnemyFallsByItsPushLiesPickableAndStandsUpWithFreshHealth) {
  using L = qor::CharacterState_STUNNED_ENEMY::TYPE;
  struct Case {
    V3 push;
    const char* clip;
    L lying;
  };
  // The way the body lies goes with the clip and not with the side it was pushed to: pushes of x =
  // 1 and x = -1 both give pigeonFall and DOWN_RIGHT. For vertical pushes the strength matters
  // too: y = -0.2 gives flipFall, y = -3 gives doubleFlipFall.
  const Case cases[] = {
      {{1, -0.5f, 0}, "pigeonFall", L::DOWN_RIGHT}, {{0, -3, 0}, "doubleFlipFall", L::DOWN_RIGHT},
      {{0, 0.3f, 0}, "angelFall", L::UP_LEFT},      {{-1, -0.2f, 0}, "pigeonFall", L::DOWN_RIGHT},
      {{0, -0.2f, 0}, "flipFall", L::UP_LEFT},      {{0, 0.9f, 0}, "backFlip", L::UP_LEFT},
  };
  for (const Case& k : cases) {
    Enemy e = MakeEnemy(Kind::ORDINARY);
    // The clip and the lying side are checked without stepping a frame, so AddPushForce itself has
    // to settle them.
    e.f.sm->ChangeState<CharacterState_STUNNED>()->AddPushForce(k.push, -1.0f);
    auto* stun = e.as<qor::CharacterState_STUNNED_ENEMY>();
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(e.clip(Anim::DEAD), k.clip) << k.push.x << "," << k.push.y;
    EXPECT_EQ(stun->lying(), k.lying) << k.push.x << "," << k.push.y;
    engine::Object::DestroyImmediate(e.f.c->gameObject());
  }

  // The whole stun after a heavy blow: flight, the floor, the turn, standing up with full health.
  Enemy e = MakeEnemy(Kind::ORDINARY);
  // A maximum other than MakeEnemy's 100 makes the final check meaningful: 60 at the end shows a
  // refill to this enemy's own maximum, starting from zero.
  e.f.stats->maxHealth = 60.0f;
  e.f.stats->health = 0.0f;
  auto* stun = e.f.sm->ChangeState<CharacterState_STUNNED>();
  stun->AddPushForce({1, -0.5f, 0}, -1.0f);
  stun->hitType = DamagerHitType::HEAVY;
  auto* s = e.as<qor::CharacterState_STUNNED_ENEMY>();
  runner.Step(3);
  EXPECT_EQ(s->phase(), qor::CharacterState_STUNNED_ENEMY::STATE::FLYING);
  EXPECT_FALSE(e.f.c->IsPickable());
  // The flight lasts as long as its clip, so the phase moves on only after the clip is ended and a
  // frame has let the state notice it.
  e.EndClip();
  runner.Step(1);
  EXPECT_EQ(s->phase(), qor::CharacterState_STUNNED_ENEMY::STATE::ON_FLOOR);
  EXPECT_TRUE(e.f.c->IsPickable());
  ASSERT_NE(s->pickCollider(), nullptr);
  EXPECT_TRUE(s->pickCollider()->isTrigger);
  EXPECT_FLOAT_EQ(s->pickCollider()->radius, 1.6f);
  // This goes through the commander, unlike Hit, because the refusal of a blow while lying is
  // exactly what is being tested.
  e.f.c->commander()->ProcessAttacked(Attack("punch"));
  EXPECT_EQ(e.state(), s) << "lying, it takes no blows";
  // The time on the floor varies between whole values of 1, 2 and 3 seconds, so the test accepts
  // all three. The wait below allows 4 seconds to cover the longest.
  const float lies = s->stunnedTime();
  EXPECT_TRUE(lies == 1.0f || lies == 2.0f || lies == 3.0f) << lies;
  RunUntil([&] { return s->phase() != qor::CharacterState_STUNNED_ENEMY::STATE::ON_FLOOR; }, 4.0f);
  EXPECT_EQ(s->phase(), qor::CharacterState_STUNNED_ENEMY::STATE::TURNING);
  EXPECT_EQ(e.clip(Anim::DEAD), "standUp_turn");
  e.EndClip();
  runner.Step(1);
  EXPECT_EQ(e.clip(Anim::DEAD), "standUp");
  EXPECT_FALSE(e.f.c->IsPickable()) << "standing up, it is no body to carry";
  e.EndClip();
  runner.Step(1);
  EXPECT_NE(e.as<qor::CharacterState_IDLE_ENEMY>(), nullptr);
  EXPECT_FLOAT_EQ(e.f.stats->health, 60.0f);
  // The collider is looked for one frame after idle begins, so its removal need not take effect in
  // the very frame in which the state changes.
  runner.Step(1);
  EXPECT_EQ(e.f.c->gameObject()->GetComponent<engine::SphereCollider>(), nullptr) << "the pick collider is gone";
}

TEST_F(EnemyStatesTest, AStunMarkedToDieEndsInDeathWithoutLyingAndDeathClipsFollowThePush) {
  Enemy e = MakeEnemy(Kind::ORDINARY);
  // The mark is set before the push and the clip still plays out in full. Death replaces the floor
  // phase at the end of the fall, so there is no moment at which the body could be picked up.
  e.f.sm->ChangeState<CharacterState_STUNNED>()->GoingToDie()->AddPushForce({0, 0.3f, 0}, -1.0f);
  e.EndClip();
  runner.Step(1);
  EXPECT_NE(e.as<qor::CharacterState_DEAD>(), nullptr);
  EXPECT_FALSE(e.f.c->IsPickable());

  // Death picks its clips by rules of its own, not by those of the stun. A push of {-1, -0.2, 0}
  // gives doubleFlipFall here but pigeonFall in the stun table, so the two tables must not be
  // merged.
  const std::pair<V3, const char*> deaths[] = {
      {{-1, -0.2f, 0}, "doubleFlipFall"}, {{0, -3, 0}, "doubleFlipFall"}, {{0, -0.1f, 0}, "flipFall"},
      {{1, -0.1f, 0}, "pigeonFall"},      {{0, 0.1f, 0}, "pigeonFall"},   {{0, 0.6f, 0}, "backFlip"},
  };
  for (const auto& [push, clip] : deaths) {
    Enemy d = MakeEnemy(Kind::ORDINARY);
    d.f.sm->ChangeState<qor::CharacterState_DEAD>()->AddPushForce(push);
    EXPECT_EQ(d.clip(Anim::DEAD), clip) << push.x << "," << push.y;
    engine::Object::DestroyImmediate(d.f.c->gameObject());
  }
}

TEST_F(EnemyStatesTest, AFakeDeadEnemyLiesUntilItsHealthComesBackThenRises) {
  Enemy e = MakeEnemy(Kind::ORDINARY);
  // Replaces the DEAD override that MakeEnemy installed, so asking for CharacterState_DEAD now
  // gives the fake one. It has to happen before that state is entered.
  e.f.sm->SetOverride<qor::CharacterState_DEAD, qor::CharacterState_FAKEDEAD_ENEMY>();
  e.f.stats->health = 0.0f;
  e.f.sm->ChangeState<qor::CharacterState_DEAD>()->AddPushForce({0, 0.3f, 0});
  auto* fake = e.as<qor::CharacterState_FAKEDEAD_ENEMY>();
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(e.clip(Anim::DEAD), "angelFall");
  e.EndClip();
  // Two seconds with health still at zero: time alone must not make it rise, nor switch the object
  // off as part of a blink.
  runner.Step(120);
  EXPECT_EQ(fake->phase(), qor::CharacterState_FAKEDEAD_ENEMY::STATE::ON_FLOOR);
  EXPECT_TRUE(e.f.c->gameObject()->activeSelf()) << "no blink: it is only pretending";
  // One point is enough to trigger the rise. The full 100 at the end therefore comes from standing
  // up, not from this line.
  e.f.stats->health = 1.0f;
  runner.Step(1);
  EXPECT_EQ(fake->phase(), qor::CharacterState_FAKEDEAD_ENEMY::STATE::STANDUP);
  EXPECT_EQ(e.clip(Anim::DEAD), "standUp");
  e.EndClip();
  runner.Step(1);
  EXPECT_NE(e.as<qor::CharacterState_IDLE>(), nullptr);
  EXPECT_FLOAT_EQ(e.f.stats->health, 100.0f);
}

TEST_F(EnemyStatesTest, HeavyEnemiesGetUpAfterTwoSecondsWithLessHealthEachTimeAndDieAtTheThird) {
  Enemy fat = MakeEnemy(Kind::FAT);
  // Health is refilled on entering the knock-down, not on getting up: all of the maximum the first
  // time and half of it the second. The test never sets the stun count, so the state has to keep
  // it across the passes of this loop.
  for (float expected : {100.0f, 50.0f}) {
    fat.f.stats->health = 0.0f;
    fat.f.sm->ChangeState<CharacterState_STUNNED>();
    ASSERT_NE(fat.as<qor::CharacterState_STUNNED_FAT>(), nullptr);
    EXPECT_FLOAT_EQ(fat.f.stats->health, expected);
    EXPECT_EQ(fat.clip(Anim::DEAD), "stunned");
    runner.Step(60);
    EXPECT_NE(fat.as<qor::CharacterState_STUNNED_FAT>(), nullptr) << "still down after 1 s";
    // Brings the total to 140 frames, about 2.3 seconds. No clip is ended here, so the fat enemy
    // must get up by its own timer.
    runner.Step(80);
    EXPECT_NE(fat.as<qor::CharacterState_IDLE>(), nullptr) << "up after 2 s";
  }
  fat.f.sm->ChangeState<CharacterState_STUNNED>();
  // The third knock-down enters the stun first and turns into death within the next frame, hence
  // the step before the check.
  runner.Step(1);
  EXPECT_NE(fat.as<qor::CharacterState_DEAD_ENEMYFAT>(), nullptr) << "the third knock-down kills";
  EXPECT_EQ(fat.clip(Anim::DEAD), "fall");

  Enemy muscled = MakeEnemy(Kind::MUSCLED, {10, 0, 0});
  // The facing is set before the fall because the hop goes against it. Facing +x from x = 10, the
  // body should come to rest at x = 7.
  muscled.f.c->SetDirection({1, 0, 0});
  muscled.f.sm->ChangeState<CharacterState_STUNNED>();
  const float x0 = muscled.f.c->transform().position().x;
  // The muscled clip is "standup" with a small u, whereas ordinary enemies use "standUp". The
  // comparison is case-sensitive, so mixing them up would make this wait run out.
  RunUntil([&] { return muscled.clip(Anim::DEAD) == "standup"; }, 3.0f);
  EXPECT_NEAR(muscled.f.c->transform().position().x, x0 - 3.0f, 0.05f) << "hops back against its facing";
  muscled.EndClip();
  runner.Step(1);
  EXPECT_NE(muscled.as<qor::CharacterState_IDLE>(), nullptr);
}

TEST_F(EnemyStatesTest, TheAutoFistHoldsItsVictimUntilItEndsAndTheDoubleGrabNeedsTwoVictims) {
  auto* fist = Attack<qor::CharacterAttack_AUTOFIST>("autoFist");
  auto* grab = Attack<qor::CharacterAttack_BATMAN>("batman");
  // Copied by value, because push_back below may move the vector's storage. The copy lies 30 units
  // off along z with a radius of 0.5, so the grab has two areas of which only the first can find
  // the enemy made later.
  CharacterAttack::AttackArea far = grab->targetAreas[0];
  far.point = {0, 0, 30};
  far.radius = 0.5f;
  grab->targetAreas.push_back(far);

  // Has to come before the enemy is created: this is the case with nobody to hold.
  fist->Begin(false);
  EXPECT_TRUE(fist->IsEnded()) << "nobody in reach: over at once";

  Enemy e = MakeEnemy(Kind::ORDINARY, {0.5f, 0, 0});
  grab->Begin(false);
  EXPECT_TRUE(grab->IsEnded()) << "one victim only: nothing happens";
  // The failed grab must leave its one victim untouched, not half held. The same enemy is also the
  // auto-fist's victim next, so it has to be free.
  EXPECT_NE(e.as<qor::CharacterState_IDLE>(), nullptr);

  fist->Begin(false);
  ASSERT_FALSE(fist->IsEnded());
  EXPECT_EQ(ReactionOf(e), "HitAutoFist");
  // Ending the attack does not release the victim at once. Two frames are needed: the first takes
  // it from the ended intro into the loop, the second lets the loop see that the fist is over and
  // start the knock-down.
  fist->End();
  e.EndClip();  // the intro, then the loop sees the end
  runner.Step(2);
  auto* stun = e.as<CharacterState_STUNNED>();
  ASSERT_NE(stun, nullptr) << "the end of the fist knocks the victim down";
  EXPECT_EQ(e.clip(Anim::DEAD), "doubleFlipFall");
}

TEST_F(EnemyStatesTest, TheFatChargeWindsUpRunsAtAHeroStrikesAndStops) {
  // Both hero slots of the hub point at the same fighter, so the charge finds this hero whichever
  // slot it picks.
  hub()->gorm = hero.c;
  hub()->valix = hero.c;
  Enemy fat = MakeEnemy(Kind::FAT, {8, 0, 0});
  // The fixture's manager belongs to the hero, so the fat enemy needs one of its own for the
  // charge to act on the right body.
  auto* attacks = Child(fat.f.c->gameObject(), "Attacks")->AddComponent<CharacterAttackManager>();
  auto* charge = Child(attacks->gameObject(), "Charge")->AddComponent<qor::CharacterAttack_ENEMYFAT_RUNCHARGE>();
  CharacterAttack::AttackArea area;
  area.damage = 2.0f;
  charge->targetAreas.push_back(area);
  charge->Initialize(attacks);
  runner.Step(1);
  hero.stats->health = 100.0f;
  using CS = qor::CharacterAttack_ENEMYFAT_RUNCHARGE::CHARGE_STATE;
  charge->Begin(false);
  EXPECT_LT(charge->chargeDirection().x, 0.0f) << "faces the hero";
  // The direction is not a unit vector: its length of 0.5 is part of what the charge promises, so
  // code that uses it must not assume length 1.
  EXPECT_FLOAT_EQ(glm::length(charge->chargeDirection()), 0.5f);
  const float x0 = fat.f.c->transform().position().x;
  // 55 frames is just under a second and falls inside the wind-up. Exec is called by hand after
  // each frame because no attack state is driving the charge here.
  for (int i = 0; i < 55; ++i) {
    runner.Step(1);
    charge->Exec();
  }
  EXPECT_EQ(charge->chargeState(), CS::PRE_CARGE);
  EXPECT_FLOAT_EQ(fat.f.c->transform().position().x, x0) << "the wind-up stands";
  // The frame limit only guards against an endless run; the check after the loop tells a real stop
  // from running out.
  for (int i = 0; i < 400 && charge->chargeState() != CS::STOP; ++i) {
    runner.Step(1);
    charge->Exec();
  }
  EXPECT_EQ(charge->chargeState(), CS::STOP);
  EXPECT_LT(fat.f.c->transform().position().x, x0 - 3.0f) << "it ran at the hero";
  EXPECT_LT(hero.stats->health, 100.0f) << "and struck him on the way";
  // Reaching STOP does not end the attack. The stopping clip has to finish and Exec has to run
  // once more to see it.
  fat.EndClip();
  charge->Exec();
  EXPECT_TRUE(charge->IsEnded());

  // Thrown as a body, the fat one strikes with the same attack; its next charge still hits the hero.
  charge->PEHPEH(1.0f, true);
  // Both fighters go back to their starting places because the first charge moved the fat one.
  // With the hero's health restored too, any loss measured below belongs to the second charge.
  fat.f.c->transform().SetPosition({8, 0, 0});
  hero.c->transform().SetPosition({-1, 0, 0});
  hero.stats->health = 100.0f;
  charge->Begin(false);
  for (int i = 0; i < 500 && charge->chargeState() != CS::STOP; ++i) {
    runner.Step(1);
    charge->Exec();
  }
  EXPECT_LT(hero.stats->health, 100.0f) << "a hero struck by an earlier charge is struck again";
}

// Sets up a throw along -x with the front thrower at x = 3, the fat enemy at 5 and the back
// thrower at 7. The three state pointers belong to the enemies and are valid only while those
// enemies exist.
struct ThrowTest : EnemyStatesTest {
  Enemy fat, front, back;
  qor::CharacterState_THROWED_FAT* flight = nullptr;
  qor::CharacterState_THROW_MUSCLED *thrower0 = nullptr, *thrower1 = nullptr;
  void SetUp() override {
    EnemyStatesTest::SetUp();
    fat = MakeEnemy(Kind::FAT, {5, 0, 0}, "Fat");
    front = MakeEnemy(Kind::MUSCLED, {3, 0, 0}, "Front");
    back = MakeEnemy(Kind::MUSCLED, {7, 0, 0}, "Back");
    const V3 dir(-1, 0, 0);
    // The fat enemy's state is entered first because both throwers are handed its pointer. No
    // frame runs between a ChangeState and its Begin call, so no state is updated before it knows
    // its partner and direction.
    flight = fat.f.sm->ChangeState<qor::CharacterState_THROWED_FAT>();
    flight->BeginThrow(dir);
    thrower0 = front.f.sm->ChangeState<qor::CharacterState_THROW_MUSCLED>();
    thrower0->BeginFront(flight, dir);
    thrower1 = back.f.sm->ChangeState<qor::CharacterState_THROW_MUSCLED>();
    thrower1->BeginBack(flight, dir);
  }
};

TEST_F(ThrowTest, TheThrowersLetGoAsTheFatEnemyFliesAndItLandsWithinOneAndAHalfSeconds) {
  EXPECT_EQ(front.clip(Anim::THROW), "throw_front");
  EXPECT_EQ(back.clip(Anim::THROW), "throw_back");
  EXPECT_EQ(fat.clip(Anim::THROW), "throwed");
  runner.Step(5);
  EXPECT_EQ(front.state(), thrower0) << "holding on while the fat one is lifted";
  fat.f.c->commander()->ProcessAttacked(Attack("punch"));
  EXPECT_EQ(fat.state(), flight) << "blows do nothing during the throw";
  // Only the fat enemy's clip is ended. The throwers' clips are still running, so their return to
  // idle below must be caused by the flight having begun.
  fat.EndClip();
  // Two frames let the flight start and then let both throwers notice it, whichever of the three
  // is updated first.
  runner.Step(2);
  EXPECT_TRUE(flight->IsFlying());
  EXPECT_NE(front.as<qor::CharacterState_IDLE>(), nullptr);
  EXPECT_NE(back.as<qor::CharacterState_IDLE>(), nullptr);
  RunUntil([&] { return flight->phase() == qor::CharacterState_THROWED_FAT::STATE::END; }, 1.6f);
  EXPECT_EQ(flight->phase(), qor::CharacterState_THROWED_FAT::STATE::END);
  // The flight is limited to 1.5 seconds; the extra 0.02 allows for overshooting by one frame of
  // 1/60 second.
  EXPECT_LE(flight->flyTime(), 1.52f);
  EXPECT_EQ(fat.clip(Anim::THROW), "stop");
  fat.EndClip();
  runner.Step(1);
  EXPECT_NE(fat.as<qor::CharacterState_IDLE>(), nullptr);
}

TEST_F(ThrowTest, AFatEnemyRemovedMidThrowLeavesItsThrowersFreeWhenTheirClipEnds) {
  runner.Step(2);
  // The throwers were given a pointer to a state of this enemy, which is now gone. They must get
  // by without reading it, and the test itself no longer uses the flight pointer from here on.
  engine::Object::DestroyImmediate(fat.f.c->gameObject());
  runner.Step(3);
  EXPECT_EQ(front.state(), thrower0) << "still lifting: its clip plays on";
  // With no flight left to release them, the end of their own clips is the throwers' remaining way
  // out. In the previous test they were freed while those clips were still playing.
  front.EndClip();
  back.EndClip();
  runner.Step(1);
  EXPECT_NE(front.as<qor::CharacterState_IDLE>(), nullptr);
  EXPECT_NE(back.as<qor::CharacterState_IDLE>(), nullptr);
}

TEST_F(EnemyStatesTest, AReactionClipTheArtLacksIsLoggedOncePerKindOfFighter) {
  CharacterAttack* down = Attack("punch", CharacterAttack::TYPE::DOWN);
  // The library path is what makes two fighters the same kind here; their names differ on purpose
  // to show that the name plays no part.
  auto withArt = [&](const std::string& library, const std::string& name) {
    Enemy e = MakeEnemy(Kind::ORDINARY, {1, 0, 0}, name);
    e.d->gameObject()->AddComponent<engine::SpriteAnimator>()->libraryPath = library;
    return e;
  };
  engine::LogCapture log;
  Enemy a = withArt("fighters/one", "A"), b = withArt("fighters/one", "B"), c = withArt("fighters/two", "C");
  // Four blows fall on three enemies from two libraries. The first and third enemies hit give one
  // warning each, while the second shares a library with the first and the last is a repeat, so
  // the count is 2.
  for (const Enemy* e : {&a, &b, &c, &a}) Hit(*e, down);
  EXPECT_EQ(log.Count("has no clip 'hit90_intro'", engine::LogLevel::Warning), 2);
  EXPECT_EQ(ReactionOf(a), "Hit90") << "the reaction still runs";
}

}  // namespace

namespace {

TEST_F(EnemyStatesTest, TheEnemyIdleShowsItsMoodAndLooksUpOnlyInEvenSeconds) {
  struct Case {
    float adrenaline, health;
    std::vector<std::string> clips;
  };
  // Low health wins over high adrenaline: with adrenaline at 1, health 100 gives a fighting clip
  // and health 40 gives idle_stunned. The fighting clip may be any one of three, so the test
  // accepts the whole set.
  const Case cases[] = {
      {0.0f, 100.0f, {"idle"}},
      {1.0f, 100.0f, {"idle_fight", "idle_fight2", "idle_fight3"}},
      {1.0f, 40.0f, {"idle_stunned"}},
  };
  for (const Case& k : cases) {
    Enemy e = MakeEnemy(Kind::ORDINARY);
    e.f.stats->adrenaline = k.adrenaline;
    e.f.stats->health = k.health;
    e.f.sm->ChangeState<qor::CharacterState_IDLE>();
    EXPECT_NE(std::find(k.clips.begin(), k.clips.end(), e.clip(Anim::IDLE)), k.clips.end()) << e.clip(Anim::IDLE);
    engine::Object::DestroyImmediate(e.f.c->gameObject());
  }

  Enemy e = MakeEnemy(Kind::ORDINARY);
  auto* in = e.f.c->interactions();
  e.f.sm->ChangeState<qor::CharacterState_IDLE>();
  in->lookInAir = true;
  runner.Step(1);
  EXPECT_EQ(e.clip(Anim::IDLE), "lookUp");
  // Together with the step before it this makes 71 frames, about 1.2 seconds into the idle. The
  // request has run out, but the second now running is an odd one, so the clip on show is kept.
  runner.Step(70);
  EXPECT_FALSE(in->lookInAir) << "cleared after a second";
  EXPECT_EQ(e.clip(Anim::IDLE), "lookUp") << "the calm clip waits for an even second";
  // Entering idle again restarts its clock, so the 65 frames below end in the second that runs
  // from 1.0 to 2.0.
  e.f.sm->ChangeState<qor::CharacterState_IDLE>();
  runner.Step(65);  // into the idle's second second
  in->lookInAir = true;
  runner.Step(1);
  EXPECT_NE(e.clip(Anim::IDLE), "lookUp") << "a request in an odd second is not shown";
  // The request is used up even though nothing was shown, so it cannot pop up later when an even
  // second begins.
  EXPECT_FALSE(in->lookInAir);
}

TEST_F(EnemyStatesTest, TheEnemyNeverRunsBackwardsAndLimpsWhenHurt) {
  Enemy e = MakeEnemy(Kind::ORDINARY);
  e.f.stats->walkSpeed = 4.0f;
  e.f.stats->runSpeed = 9.0f;
  auto* walk = e.f.sm->ChangeState<qor::CharacterState_WALK>();
  ASSERT_NE(dynamic_cast<qor::CharacterState_WALK_ENEMY*>(walk), nullptr);
  EXPECT_EQ(e.clip(Anim::WALK), "walk");
  // Moving left while looking right is walking backwards, and the run button is held as well.
  // UpdateWalk is called directly, with no frame in between, so it works on exactly this input.
  walk->inputState().moveVector = {-1, 0, 0};
  walk->inputState().lookVector = {1, 0, 0};
  walk->inputState().run = qor::InputState::ButtonState::PRESSING;
  walk->UpdateWalk();
  walk->UpdateWalk();
  EXPECT_EQ(walk->walkState(), qor::CharacterState_WALK::STATE::WALK);

  e.f.stats->health = 40.0f;
  const V3 start = e.f.c->transform().position();
  walk->inputState().moveVector = {1, 0, 0};
  constexpr int kSteps = 10;
  for (int i = 0; i < kSteps; ++i) walk->UpdateWalk();
  EXPECT_EQ(e.clip(Anim::WALK), "walk_aching");
  // The limp goes at 3 units a second, not at the walkSpeed of 4. Ten steps of 1/60 second give
  // 0.5 units; at walking speed it would be about 0.67, far outside the tolerance of 0.01.
  EXPECT_NEAR(e.f.c->transform().position().x - start.x, 3.0f * kSteps * engine::Time::deltaTime(), 0.01f);
  EXPECT_GT(e.f.c->direction().x, 0.0f) << "the limp looks where it goes";
}

TEST_F(EnemyStatesTest, TimedReactionsHoldTheirLoopAndReplayAndCallBackOnce) {
  // Bent over: the loop lasts a whole number of seconds from 2 to 5.
  Enemy bent = MakeEnemy(Kind::ORDINARY);
  Hit(bent, Attack("punch", CharacterAttack::TYPE::DOWN));
  auto* h90 = dynamic_cast<CharacterState_HITTED_ENEMY::Hit90*>(bent.as<CharacterState_HITTED_ENEMY>()->currentHit());
  ASSERT_NE(h90, nullptr);
  // The length is drawn when the reaction starts, so it is read here and the later steps are
  // measured against it.
  const float loop = h90->loopTime();
  EXPECT_TRUE(loop == 2.0f || loop == 3.0f || loop == 4.0f || loop == 5.0f) << loop;
  bent.EndClip();
  runner.Step(1);
  EXPECT_EQ(bent.clip(Anim::HITTED), "hit90_loop");
  // Stops 0.2 seconds short of the loop's end: for a loop of 2 seconds that is about 108 frames.
  // The 30 frames that follow reach 0.3 seconds past the end, so the change to the outro is caught
  // between the two checks.
  runner.Step(static_cast<int>((loop - 0.2f) * 60.0f));
  EXPECT_EQ(bent.clip(Anim::HITTED), "hit90_loop");
  runner.Step(30);
  EXPECT_EQ(bent.clip(Anim::HITTED), "hit90_outro");
  bent.EndClip();
  runner.Step(1);
  EXPECT_NE(bent.as<qor::CharacterState_IDLE>(), nullptr);

  // Slapped: replays slow down as the six seconds run out, then it is over.
  Enemy slapped = MakeEnemy(Kind::ORDINARY);
  Hit(slapped, Attack<qor::CharacterAttack_VEROR>("slaps"));
  // The first replay comes about half a second in and runs at 24 frames a second. After 300 more
  // frames the clock is near 5.5 of the 6 seconds and the replay runs at 4. Another 40 frames pass
  // the limit, and the timer ends the reaction without the clip being ended.
  runner.Step(30);
  slapped.EndClip();
  runner.Step(1);
  EXPECT_FLOAT_EQ(slapped.d->lastFps, 24.0f);
  runner.Step(300);
  slapped.EndClip();
  runner.Step(1);
  EXPECT_FLOAT_EQ(slapped.d->lastFps, 4.0f);
  runner.Step(40);
  EXPECT_NE(slapped.as<qor::CharacterState_IDLE>(), nullptr);

  // Pushed to a point: a STOP freezes the approach; the end calls back once, then idles.
  Enemy pushed = MakeEnemy(Kind::ORDINARY, {0, 0, 0});
  auto* hit = dynamic_cast<CharacterState_HITTED_ENEMY*>(pushed.f.sm->ChangeState<CharacterState_HITTED>());
  auto* toTarget = hit->SetPushWithTarget({10, 0, 0});
  int calls = 0;
  // Starts as true so that a callback that never runs also fails the check below, instead of
  // passing by default.
  bool idleWhenCalled = true;
  toTarget->OnEnd.push_back([&] {
    ++calls;
    idleWhenCalled = pushed.as<qor::CharacterState_IDLE>() != nullptr;
  });
  runner.Step(5);
  const float x = pushed.f.c->transform().position().x;
  EXPECT_GT(x, 0.5f);
  // The tolerance of 0.6 allows for movement in the frame that picks up the event. The position is
  // then read again and must stay exactly the same over three more frames.
  pushed.d->events.insert("STOP");
  runner.Step(5);
  EXPECT_NEAR(pushed.f.c->transform().position().x, x, 0.6f) << "frozen where the STOP found it";
  const float frozen = pushed.f.c->transform().position().x;
  runner.Step(3);
  EXPECT_FLOAT_EQ(pushed.f.c->transform().position().x, frozen);
  pushed.EndClip();
  // More frames than the ending needs, so that a second callback would have time to show up in the
  // count.
  runner.Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(idleWhenCalled);
  EXPECT_NE(pushed.as<qor::CharacterState_IDLE>(), nullptr);
}

TEST_F(EnemyStatesTest, TheFistFromTheBlockKnocksAWeakVictimDownAfterAThirdOfASecondAndTheDisarmNeverHurts) {
  auto* fist = Attack<qor::CharacterAttack_BLOCKED_FIST>("blockFist");
  auto* disarm = Attack<qor::CharacterAttack_DISARM>("disarm");
  fist->animationClipName_hit = disarm->animationClipName_hit = "blow";
  // The hero needs a drawer of his own here, since it is his clip, not the victim's, that the test
  // ends to finish the grip.
  auto* heroDrawer = Child(hero.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
  Enemy weak = MakeEnemy(Kind::ORDINARY, {0.5f, 0, 0});
  weak.f.stats->health = 5.0f;
  fist->Begin(false);
  ASSERT_FALSE(fist->IsEnded());
  EXPECT_EQ(ReactionOf(weak), "HitBlockedFist");
  float hitPhase = -1.0f, knockedAt = -1.0f, t = 0.0f;
  for (int i = 0; i < 200 && !fist->IsEnded(); ++i) {
    runner.Step(1);
    t += engine::Time::deltaTime();
    // The clip is reported as finished from 0.5 seconds on, yet the grip must last beyond 0.85.
    // That shows a minimum holding time which an early end of the clip cannot shorten.
    if (t > 0.5f && fist->currentState() == CharacterAttack::STATE::ATTACK) heroDrawer->playing = false;  // the grip
    fist->Exec();
    if (hitPhase < 0.0f && fist->currentState() == CharacterAttack::STATE::HIT) hitPhase = t;
    if (fist->IsEnded()) knockedAt = t;
  }
  ASSERT_GT(hitPhase, 0.85f) << "the grip lasts more than 0.85 s";
  // The expected delay is 0.3 seconds. At 60 frames a second the margins allow about one frame
  // early and two late.
  EXPECT_GT(knockedAt - hitPhase, 0.3f - 0.02f);
  EXPECT_LT(knockedAt - hitPhase, 0.3f + 0.04f);
  EXPECT_NE(weak.as<CharacterState_STUNNED>(), nullptr);
  EXPECT_LT(weak.f.stats->health, 5.0f) << "the fist lands a blow";
  // The next enemy stands at the same spot, and the disarm must find that one alone.
  engine::Object::DestroyImmediate(weak.f.c->gameObject());

  Enemy armed = MakeEnemy(Kind::ORDINARY, {0.5f, 0, 0});
  disarm->Begin(false);
  ASSERT_FALSE(disarm->IsEnded());
  for (int i = 0; i < 400 && !disarm->IsEnded(); ++i) {
    runner.Step(1);
    // The grip's clip is kept playing for the first half second and then ended, so the attack can
    // leave its ATTACK stage.
    if (i > 30 && disarm->currentState() == CharacterAttack::STATE::ATTACK) heroDrawer->playing = false;
    disarm->Exec();
  }
  EXPECT_TRUE(disarm->IsEnded());
  EXPECT_FLOAT_EQ(armed.f.stats->health, 100.0f);
}

}  // namespace

namespace {

TEST_F(EnemyStatesTest, ADeadFatEnemyBouncesThreeTimesAndLiesStill) {
  Enemy fat = MakeEnemy(Kind::FAT, {4, 0, 0});
  fat.f.sm->ChangeState<qor::CharacterState_DEAD>();
  auto* dead = fat.as<qor::CharacterState_DEAD_ENEMYFAT>();
  ASSERT_NE(dead, nullptr);
  float highest = 0.0f;
  for (int i = 0; i < 240; ++i) {
    runner.Step(1);
    // The peak has to be recorded on the way: once the body is at rest its height no longer tells
    // whether it ever left the floor.
    highest = std::max(highest, fat.f.c->transform().position().y);
  }
  EXPECT_EQ(dead->bounces(), 3);
  EXPECT_GT(highest, 0.2f) << "the body leaves the floor";
  const V3 still = fat.f.c->transform().position();
  runner.Step(30);
  EXPECT_NEAR(fat.f.c->transform().position().y, still.y, 1e-4f);
}

}  // namespace

namespace {

TEST_F(EnemyStatesTest, ADyingEnemyDropsItsLootOnce) {
  // The template deliberately carries no PickableItem, so each attempt to drop it produces one
  // warning. Counting those warnings counts the drops.
  engine::Object* loot = engine::Object::Create("Loot");
  loot->SetActive(false);
  Enemy e = MakeEnemy(Kind::ORDINARY, {2, 0, 0});
  auto* spawner = e.f.c->gameObject()->AddComponent<qor::PickableItemsSpawner>();
  spawner->templates.emplace_back(loot);
  engine::LogCapture log;
  FixedDamager bottle(0.0f);
  e.f.stats->health = 0.0f;
  // The count of earlier stuns is zero, and a heavy blow would normally stun. With no health left
  // the enemy dies instead, within this same call.
  e.f.sm->ChangeState<CharacterState_HITTED>()->Initialize(&bottle, V3(1, 0, 0), DamagerHitType::HEAVY);
  ASSERT_NE(e.as<qor::CharacterState_DEAD>(), nullptr);
  // Half a second of being dead gives a second drop time to appear if the loot were released again
  // on a later frame.
  runner.Step(30);
  EXPECT_EQ(log.Count("has no PickableItem to drop", engine::LogLevel::Warning), 1);
}

}  // namespace

namespace {

TEST_F(EnemyStatesTest, MashingKeepsTheSlapsGoingWhileEachSlapLandsOnItsFrameEvent) {
  auto* slaps = Attack<qor::CharacterAttack_VEROR>("slaps");
  slaps->animationClipName_hit = "slaps_hit";
  slaps->animationClipName_miss = "slaps_end";
  auto* heroDrawer = Child(hero.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
  hero.stats->specialAttackCharge = 100.0f;
  Enemy e = MakeEnemy(Kind::ORDINARY, {0.5f, 0, 0});
  slaps->Begin(false);
  heroDrawer->playing = false;  // the wind-up is over
  runner.Step(1);
  slaps->Exec();
  ASSERT_EQ(slaps->currentState(), CharacterAttack::STATE::HIT);
  // The number of plays so far serves as a mark. If the hit clip were started anew during the next
  // ten frames, the list would grow.
  const std::size_t plays = heroDrawer->played.size();
  const float health = e.f.stats->health;
  for (int i = 0; i < 10; ++i) {
    runner.Step(1);
    // The event is put in after the frame and before Exec, so that Exec finds it on this pass.
    heroDrawer->events.insert("HIT");
    slaps->Exec();
  }
  EXPECT_EQ(heroDrawer->played.size(), plays) << "the hit clip runs on, not restarted every frame";
  EXPECT_LT(e.f.stats->health, health) << "slaps landed on the events";
  // Mashing: each press speeds the clip up and wins back time, at a cost of charge.
  for (int i = 0; i < 90; ++i) {
    runner.Step(1);
    // One press every sixth frame makes 15 presses in 90 frames. The press is written into the
    // hero's current state after the frame has run, since that is where the attack reads its input
    // from.
    if (i % 6 == 0) hero.c->currentState()->inputState().attack1 = qor::InputState::ButtonState::DOWN;
    slaps->Exec();
  }
  EXPECT_EQ(slaps->currentState(), CharacterAttack::STATE::HIT) << "still slapping after 1.5 s of mashing";
  EXPECT_GT(slaps->animSpeed(), 12.0f);
  EXPECT_LT(hero.stats->specialAttackCharge, 100.0f);
  // The loop ends as soon as the flurry does. With no further presses, 70 frames, a little under
  // 1.2 seconds, must be enough to use up the time won by mashing.
  for (int i = 0; i < 70 && slaps->currentState() == CharacterAttack::STATE::HIT; ++i) {
    runner.Step(1);
    slaps->Exec();
  }
  EXPECT_EQ(slaps->currentState(), CharacterAttack::STATE::MISS) << "without presses the flurry stops";
}

}  // namespace

namespace {

TEST_F(EnemyStatesTest, ALyingEnemyIsOfferedToAStrongHeroBesideItUntilItStandsUp) {
  (void)hub();  // made first, so that the heroes get their body colliders at start
  // The two heroes stand 0.8 units from the enemy's starting place, one on each side. Distance is
  // the same for both, so a different answer can come only from their strength.
  Fighter strong = MakeFighter("Strong", Character::Faction::GOOD, {1.2f, 0, 0});
  Fighter weak = MakeFighter("Weak", Character::Faction::GOOD, {2.8f, 0, 0});
  strong.stats->strength = 10.0f;
  weak.stats->strength = 1.0f;
  Enemy e = MakeEnemy(Kind::ORDINARY, {2, 0, 0});
  e.f.sm->ChangeState<CharacterState_STUNNED>()->AddPushForce({0, 0.1f, 0}, 100.0f);
  auto* s = e.as<qor::CharacterState_STUNNED_ENEMY>();
  qor::PickablesManager& pickables = hub()->pickablesManager();
  e.EndClip();
  runner.Step(5);
  ASSERT_EQ(s->phase(), qor::CharacterState_STUNNED_ENEMY::STATE::ON_FLOOR);
  EXPECT_TRUE(pickables.HaveCharacterSomePickableItemsAround(strong.c));
  EXPECT_FALSE(pickables.HaveCharacterSomePickableItemsAround(weak.c)) << "too weak to carry it";
  RunUntil([&] { return s->phase() == qor::CharacterState_STUNNED_ENEMY::STATE::STANDUP; }, 4.0f);
  // The offer need not vanish in the frame in which the enemy starts to rise; it has two more
  // frames to be withdrawn.
  runner.Step(2);
  EXPECT_FALSE(pickables.HaveCharacterSomePickableItemsAround(strong.c)) << "standing up, it is no longer offered";
}

}  // namespace
