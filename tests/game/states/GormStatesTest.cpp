// Gorm's own states: the keys that reach them, his block kinds and how a block ends, the scrum's
// burst in slowed time, the escape meter of a hold, and his walk, hit, grab and throw forms.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/time/Time.h"
#include "game/core/QorCONSTS.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_GORM.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/characters/AttackFixture.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterState_BLOCK_GORM;
using qor::CharacterState_BLOCKED_GORM;
using qor::InputState;
using Button = InputState::ButtonState;

namespace {

/// The scripted drawer, also keeping the clip names it played in order.
class ClipDrawer : public ScriptedDrawer {
 public:
  // Grows by one entry per PlayAnimation call and is not cleared between cases, so tests read the
  // newest name through last().
  std::vector<std::string> clips;
  // The name is looked up and stored before the call is passed on. A slot with no bound clip adds
  // an empty string, so an empty last() means either that nothing was played or that the last slot
  // had no name.
  bool PlayAnimation(Anim animation, float fps, float startTime) override {
    const std::string* name = BoundClip(animation);
    clips.push_back(name ? *name : std::string());
    return ScriptedDrawer::PlayAnimation(animation, fps, startTime);
  }
  [[nodiscard]] std::string last() const { return clips.empty() ? std::string() : clips.back(); }
  /// The clip playing now ends.
  void End() { playing = false; }
};

// Here the hero is driven by writing straight into the input of his current state and stepping the
// runner. His opponent never swings: its jab is handed to the hero's commander as a finished blow.
struct GormStatesTest : AttackTest {
  // Points to the same component as the fixture's drawer, with the recording type. The engine
  // object owns it.
  ClipDrawer* clips = nullptr;
  Fighter enemy;
  CharacterAttack* jab = nullptr;  // the enemy's

  // The order matters. Drawer and state overrides are in place before the first step, which starts
  // the components, and the time scale is set last, so the tests begin at the game's base scale
  // and not at 1.
  void SetUp() override {
    AttackTest::SetUp();
    // The hero's drawer records clip names; the fixture's plain one goes.
    engine::Object* body = drawer->gameObject();
    // The body is fetched before this line because the old drawer pointer is dead after it. The
    // pointer is set again two lines below, so code of the base fixture that uses it reaches the
    // new drawer.
    engine::Object::DestroyImmediate(drawer);
    clips = body->AddComponent<ClipDrawer>();
    drawer = clips;
    // These are starting names. The tests also expect clips such as walk2run or scrum_loop, which
    // are not bound here.
    for (auto [slot, clip] :
         {std::pair{Anim::GRAB, "grab"}, std::pair{Anim::THROW, "throw_R"}, std::pair{Anim::HITTED, "hit_high"},
          std::pair{Anim::BLOCK, "blocks1_loop"}, std::pair{Anim::WALK, "walk"}})
      clips->SetAnimationClipName(slot, clip, false);
    hero.stats->walkSpeed = 6.0f;
    hero.stats->runSpeed = 9.0f;
    qor::CharacterStateMachine& sm = *hero.sm;
    // After SetOverride a request for the first type creates the second:
    // ChangeState<CharacterState_BLOCKED>() returns a state that casts to
    // CharacterState_BLOCKED_GORM. The tests ask for the plain types and then check the cast.
    sm.SetOverride<qor::CharacterState_BLOCK, CharacterState_BLOCK_GORM>();
    sm.SetOverride<qor::CharacterState_BLOCKED, CharacterState_BLOCKED_GORM>();
    sm.SetOverride<qor::CharacterState_WALK, qor::CharacterState_WALK_GORM>();
    sm.SetOverride<qor::CharacterState_GRAB, qor::CharacterState_GRAB_GORM>();
    sm.SetOverride<qor::CharacterState_HITTED, qor::CharacterState_HITTED_GORM>();
    sm.SetOverride<qor::CharacterState_THROW, qor::CharacterState_THROW_GORM>();
    sm.SetOverride<qor::CharacterState_STUNNED, qor::CharacterState_STUNNED_PLAYER>();
    manager->selectionMode = CharacterAttackManager::SELECTION_MODE::FIRST;
    // There is one attack per group with its own object name, so the name of the current attack
    // tells a plain attack ("Punch") from the burst ("Scrum").
    AddAttack("Punch", CharacterAttack::GROUP::ATTACK0);
    AddAttack("Scrum", CharacterAttack::GROUP::ATTACK1);
    enemy = Enemy({5, 0, 0});
    Child(enemy.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    engine::Object* enemyAttacks = Child(enemy.c->gameObject(), "Attacks");
    enemyAttacks->AddComponent<CharacterAttackManager>();
    jab = Child(enemyAttacks, "Jab")->AddComponent<CharacterAttack>();
    // Punch() writes the damage into front() of this list, which is undefined on an empty vector,
    // so one area has to exist.
    jab->targetAreas.emplace_back();
    runner.Step(1);
    engine::Time::SetTimeScale(qor::QorVARS::timeScaleBase);
  }
  void TearDown() override {
    // The time scale and the scrum flag below are global to the process. Left as they are, they
    // would leak into the next test, for instance when a test stops at a failed assertion in the
    // middle of a slowed burst.
    engine::Time::SetTimeScale(1.0f);
    CharacterState_BLOCK_GORM::ScrumBlock::isRunning = false;
    AttackTest::TearDown();
  }

  qor::CharacterState* state() { return hero.sm->currentState(); }
  // The reference belongs to the state that is current now. A state change brings another input,
  // so call in() again after a step instead of keeping the reference.
  InputState& in() { return state()->inputState(); }
  /// A frame with `set` applied to the hero's input first.
  void Frame(const std::function<void(InputState&)>& set = {}) {
    if (set) set(in());
    runner.Step(1);
  }
  /// Block pressed this frame, then held.
  void PressBlock() {
    Frame([](InputState& s) { s.block = Button::DOWN; });
    // The step above has normally entered the block, so this in() is the block's own input and not
    // the one that received DOWN.
    in().block = Button::PRESSING;
  }
  /// The enemy's jab of `damage`, the enemy facing `facing`.
  CharacterAttack* Punch(Fighter& from, const engine::Vector3& facing, float damage = 1.0f, bool blockable = true) {
    (void)from;
    // There is a single jab, rewritten on each call. Use the returned pointer before calling Punch
    // again, or the earlier blow takes on the later one's damage and blockable flag.
    jab->targetAreas.front().damage = damage;
    jab->isBlockable = blockable;
    // The facing tells the block where a blow comes from. The enemy stays at x = 5, in front of a
    // hero who faces right, yet when it faces {1, 0, 0} the blow counts as coming from behind.
    enemy.c->SetDirection(facing);
    return jab;
  }
  /// The hero facing right, hit by the enemy facing `enemyFacing`: the health lost.
  float HealthLostTo(CharacterAttack* attack) {
    const float before = hero.stats->health;
    // The blow skips swing, reach and collision. The hero is not turned here, so a caller that
    // depends on his facing sets it first.
    hero.c->commander()->ProcessAttacked(attack);
    return before - hero.stats->health;
  }
  /// Enemies of the EVIL faction at `positions`, started.
  std::vector<Fighter> Crowd(const std::vector<engine::Vector3>& positions) {
    std::vector<Fighter> out;
    // Numbering restarts at each call: two calls in one test both make a "Crowd0". Tell these
    // fighters apart by the returned list and not by name.
    for (size_t i = 0; i < positions.size(); ++i) out.push_back(Enemy(positions[i], "Crowd" + std::to_string(i)));
    runner.Step(1);
    return out;
  }
  qor::PickableItem* Hold(int hand) {
    // The crate goes straight into the hand without the grab state, so a throw can be tested
    // without a pick-up first.
    auto* item = engine::Object::Create("Crate")->AddComponent<qor::PickableItem>();
    item->canBeThrown = true;
    hero.c->interactions()->GetHand(hand)->AddItem(item);
    return item;
  }
};

// ---- the keys ----------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::function<void(GormStatesTest&)> press;
  // Asked one frame after press. Some presses set a button and need that frame to take effect;
  // others change the state at once, and then the new state must last through the frame.
  std::function<bool(GormStatesTest&)> reached;
};

TEST_F(GormStatesTest, EachKeyFromStandingReachesGormsOwnFormOfItsState) {
  const KeyCase cases[] = {
      {"block", [](GormStatesTest& t) { t.in().block = Button::DOWN; },
       [](GormStatesTest& t) {
         // The cast fails for a plain block state, so this checks the override as well as the key.
         // A null result gives false instead of a crash.
         auto* b = dynamic_cast<CharacterState_BLOCK_GORM*>(t.state());
         return b && b->isArmBlock();
       }},
      {"move",
       [](GormStatesTest& t) {
         t.in().moveVector = {1, 0, 0};
       },
       [](GormStatesTest& t) { return t.hero.sm->IsState<qor::CharacterState_WALK_GORM>(); }},
      {"throw what he holds",
       [](GormStatesTest& t) {
         t.Hold(qor::CharacterInteractions::RIGHT);
         t.in().attack1 = Button::DOWN;
       },
       [](GormStatesTest& t) { return t.hero.sm->IsState<qor::CharacterState_THROW_GORM>(); }},
      {"a punch taken",
       [](GormStatesTest& t) {
         t.hero.c->commander()->ProcessAttacked(t.Punch(t.enemy, {-1, 0, 0}));
       },
       [](GormStatesTest& t) { return t.hero.sm->IsState<qor::CharacterState_HITTED_GORM>(); }},
      {"held by the director's rule", [](GormStatesTest& t) { t.hero.sm->ChangeState<qor::CharacterState_BLOCKED>(); },
       [](GormStatesTest& t) { return t.hero.sm->IsState<CharacterState_BLOCKED_GORM>(); }},
  };
  for (const KeyCase& k : cases) {
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    // One frame into the throw case no HIT event has come, so the crate is still in his hand.
    // Without this drop the next case would start with it.
    hero.c->interactions()->DropAllItems(0.0f);
    // The last case sets no blockers, so the held state also has to get through a frame with
    // nobody holding him.
    k.press(*this);
    runner.Step(1);
    EXPECT_TRUE(k.reached(*this)) << k.name << ": " << state()->ToString();
  }
}

// ---- the block ---------------------------------------------------------------------------------

TEST_F(GormStatesTest, AnArmBlockHoldsWhileTheButtonIsHeldAndStandsAgainAfterItsOutro) {
  PressBlock();
  auto* block = dynamic_cast<CharacterState_BLOCK_GORM*>(state());
  ASSERT_TRUE(block && block->isArmBlock());
  // Either of two clip sets may be chosen, and both prefixes are seven letters long. The rest of
  // the test compares with the prefix found here. On an empty name substr(0, 7) gives an empty
  // string, so the check below fails without throwing.
  const std::string prefix = clips->last().substr(0, 7);
  EXPECT_TRUE(prefix == "blocks1" || prefix == "blocks2") << clips->last();
  EXPECT_EQ(clips->last(), prefix + "_intro");
  clips->End();
  Frame();
  EXPECT_EQ(clips->last(), prefix + "_loop");
  runner.Step(120);  // the loop clip never ends by itself: the guard must hold, not end
  EXPECT_EQ(state(), block) << "held for two seconds";
  // Release is a one-frame edge: UP starts the outro, and the state changes when that clip ends,
  // not when the button is let go.
  Frame([](InputState& s) { s.block = Button::UP; });
  EXPECT_EQ(clips->last(), prefix + "_outro");
  EXPECT_EQ(state(), block) << "the outro plays first";
  clips->End();
  Frame([](InputState& s) { s.block = Button::OFF; });
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>()) << state()->ToString();
}

// Take the hero's facing {1, 0, 0} times the attacker's: -1 is from the front and blocked, 1 is
// from behind and hurts, and 0, at right angles, still falls on the blocked side. The scrum
// ignores this product, and an unblockable blow passes both kinds.
TEST_F(GormStatesTest, AnArmBlockStopsBlowsFromTheFrontOnlyTheScrumFromEverySideNeitherAnUnblockableOne) {
  struct Case {
    const char* name;
    bool scrum;
    engine::Vector3 attackerFacing;  // the hero faces right
    bool blockable;
    bool hurts;
  };
  const Case cases[] = {
      {"arm, from the front", false, {-1, 0, 0}, true, false}, {"arm, from behind", false, {1, 0, 0}, true, true},
      {"arm, at right angles", false, {0, 0, 1}, true, false}, {"arm, unblockable", false, {-1, 0, 0}, false, true},
      {"scrum, from behind", true, {1, 0, 0}, true, false},    {"scrum, unblockable", true, {-1, 0, 0}, false, true},
  };
  for (const Case& k : cases) {
    std::vector<Fighter> crowd;
    // Four enemies at (±1, ±1) stand about 1.41 units away, which is near enough for a scrum. In
    // the arm cases the fixture's enemy, 5 units away, is the nearest one.
    if (k.scrum) crowd = Crowd({{1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}});
    // An earlier case may have left him blocking or hit. From idle, PressBlock enters a new block
    // with this case's crowd already in place.
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    hero.c->SetDirection({1, 0, 0});
    hero.stats->health = 100.0f;
    PressBlock();
    auto* block = dynamic_cast<CharacterState_BLOCK_GORM*>(state());
    ASSERT_NE(block, nullptr) << k.name;
    ASSERT_EQ(block->isScrum(), k.scrum) << k.name;
    // False in the scrum does not mean that an attack press is ignored: another test below leaves
    // the scrum with attack0.
    EXPECT_EQ(block->CanAttack(), !k.scrum) << k.name;
    const float lost = HealthLostTo(Punch(enemy, k.attackerFacing, 1.0f, k.blockable));
    EXPECT_EQ(lost > 0.0f, k.hurts) << k.name;
    // The crowd must go before the next case, because four enemies left standing would turn an arm
    // block into a scrum.
    for (Fighter& f : crowd) engine::Object::DestroyImmediate(f.c->gameObject());
    runner.Step(1);
  }
}

TEST_F(GormStatesTest, FourEnemiesWithinThreeUnitsMakeTheScrumThreeAnArmBlock) {
  // Three enemies at 2 units, plus the fixture's own at 5 units. If that far one counted, this
  // would already be four and a scrum.
  std::vector<Fighter> crowd = Crowd({{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}});
  PressBlock();
  EXPECT_TRUE(dynamic_cast<CharacterState_BLOCK_GORM*>(state())->isArmBlock());
  EXPECT_FALSE(runner.log().Contains("SCRUM"));
  hero.sm->ChangeState<qor::CharacterState_IDLE>();
  // The fourth stands at 2.5 units, inside the limit of three, and is added while the hero is
  // idle, so the next press finds all four.
  crowd.push_back(Crowd({{0, 0, -2.5f}}).front());
  PressBlock();
  EXPECT_TRUE(dynamic_cast<CharacterState_BLOCK_GORM*>(state())->isScrum());
  EXPECT_TRUE(runner.log().Contains("SCRUM"));
  EXPECT_TRUE(CharacterState_BLOCK_GORM::ScrumBlock::isRunning == false) << "only a human's scrum is flagged";
}

// A release before the duration is over is remembered. UP is sent once at about 1 s and OFF after
// it, yet the burst still comes later without another release.
TEST_F(GormStatesTest, TheScrumBurstsOutWithScrumInSlowedTimeOnlyWhenLetGoAfterItsDuration) {
  // All four are within three units, so the scrum forms. The first two are then inspected: at 1.5
  // units an enemy is told to strike, at 2 units to walk in, so the border lies between those
  // distances.
  std::vector<Fighter> crowd = Crowd({{1.5f, 0, 0}, {-2, 0, 0}, {0, 0, 2.2f}, {0, 0, -1}});
  PressBlock();
  auto* block = dynamic_cast<CharacterState_BLOCK_GORM*>(state());
  ASSERT_TRUE(block && block->isScrum());
  clips->End();
  Frame();
  EXPECT_EQ(clips->last(), "scrum_loop");

  // The near ones strike at the ball, the far ones are pulled in.
  crowd[0].c->currentState()->inputState() = InputState();
  crowd[1].c->currentState()->inputState() = InputState();
  Frame();
  EXPECT_EQ(crowd[0].c->currentState()->inputState().attack0, Button::DOWN) << "1.5 units away";
  EXPECT_NEAR(crowd[1].c->currentState()->inputState().moveVector.x, 1.0f, 1e-4f) << "2 units away: drawn in";

  // Released at about 1 s of scaled time: nothing yet.
  while (dynamic_cast<CharacterState_BLOCK_GORM::ScrumBlock*>(block->currentBlock())->time() < 1.0f) Frame();
  Frame([](InputState& s) { s.block = Button::UP; });
  ASSERT_EQ(state(), block) << "too early to burst";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase);
  in().block = Button::OFF;
  // The state is compared first: once the burst has begun the block is no longer current, and
  // short-circuiting keeps the loop from reading it. The two time limits end the loop if no burst
  // comes, and the null check below then fails.
  while (state() == block && block->stateTime() < 5.0f &&
         dynamic_cast<CharacterState_BLOCK_GORM::ScrumBlock*>(block->currentBlock())->time() < 2.0f)
    Frame();
  auto* burst = dynamic_cast<qor::CharacterState_ATTACK0*>(state());
  ASSERT_NE(burst, nullptr) << state()->ToString();
  ASSERT_NE(burst->currentAttack(), nullptr);
  EXPECT_EQ(burst->currentAttack()->gameObject()->name, "Scrum");
  // Play normally runs at timeScaleBase, so a scale of 1 is the slowed one here.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the burst runs slowed";
  // The attack is cut off by a state change instead of being played out, so the scale must be
  // restored on leaving the state, however it ends.
  hero.sm->ChangeState<qor::CharacterState_IDLE>();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase) << "back when the attack state ends";
}

TEST_F(GormStatesTest, AnAttackPressLeavesTheScrumForAPlainAttackWithoutTheBurst) {
  // The returned list can be dropped, since the fighters live in the scene and not in the vector.
  Crowd({{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}});
  PressBlock();
  ASSERT_TRUE(dynamic_cast<CharacterState_BLOCK_GORM*>(state())->isScrum());
  // Block is still held in this frame. The attack press wins, with no outro and no wait for the
  // scrum's duration, and the time scale stays at its base.
  Frame([](InputState& s) { s.attack0 = Button::DOWN; });
  auto* attack = dynamic_cast<qor::CharacterState_ATTACK0*>(state());
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->currentAttack()->gameObject()->name, "Punch");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase);
}

// ---- held by two enemies -----------------------------------------------------------------------

struct GormHoldTest : GormStatesTest {
  Fighter front, back;
  // The same object as the hero's current state while he is held. Compare it with state() before
  // reading from it.
  CharacterState_BLOCKED_GORM* held = nullptr;
  // This hides the base fixture's Hold(int), so in tests of this fixture a plain Hold() means
  // being held by two enemies, not holding a crate.
  void Hold() {
    front = Enemy({3, 0, 0}, "HolderF");
    back = Enemy({-3, 0, 0}, "HolderB");
    Child(front.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    Child(back.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    runner.Step(1);
    auto* blocked = hero.sm->ChangeState<qor::CharacterState_BLOCKED>();
    held = dynamic_cast<CharacterState_BLOCKED_GORM*>(blocked);
    // A fatal assertion in a helper ends the helper and not the calling test, and it requires the
    // helper to return void.
    ASSERT_NE(held, nullptr);
    blocked->SetBlockers({front.c, back.c});
  }
};

// The first press falls on frame 0. At a gap of 6 the third comes on frame 12, 0.2 s in, and frees
// him; at 12 the fourth comes on frame 36, at 0.6 s. At 30 the meter eases back between presses,
// and 20 presses in 600 frames are not enough.
TEST_F(GormHoldTest, TheEscapeMeterCountsOnePressAFrameAndEasesBackSoOnlyFastPressesBreakFree) {
  struct Case {
    int framesBetweenPresses;  // at 60 frames a second
    int pressesToBreakFree;    // 0: never
  };
  for (const Case k : {Case{6, 3}, Case{12, 4}, Case{30, 0}}) {
    // Going through idle and a new Hold() gives each pace a hold of its own; a meter carried over
    // would spoil the press counts.
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    Hold();
    int presses = 0;
    for (int frame = 0; frame < 600 && state() == held; ++frame) {
      const bool press = frame % k.framesBetweenPresses == 0;
      presses += press ? 1 : 0;
      // Every button at once still counts once.
      Frame([press](InputState& s) {
        // The frames between presses write OFF, so that a DOWN is not left in the input to be read
        // again as a new press.
        const Button b = press ? Button::DOWN : Button::OFF;
        s.attack0 = s.attack1 = s.block = b;
      });
      // The frame may just have freed him, and then held is no longer the current state and must
      // not be read.
      if (state() == held) {
        EXPECT_LE(held->unblock(), 5.0f + 2.0f);
      }
    }
    if (k.pressesToBreakFree == 0) {
      EXPECT_EQ(state(), held) << "a press every " << k.framesBetweenPresses << " frames never breaks free";
    } else {
      auto* burst = dynamic_cast<qor::CharacterState_ATTACK0*>(state());
      ASSERT_NE(burst, nullptr) << k.framesBetweenPresses;
      EXPECT_EQ(presses, k.pressesToBreakFree) << "a press every " << k.framesBetweenPresses << " frames";
      EXPECT_EQ(burst->currentAttack()->gameObject()->name, "Scrum");
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase) << "breaking free is not slowed";
      for (Fighter* h : {&front, &back}) {
        EXPECT_TRUE(h->sm->IsState<qor::CharacterState_STUNNED>()) << "both holders fall";
      }
    }
    // Hold() makes a new pair for each case, so the old pair is removed first.
    engine::Object::DestroyImmediate(front.c->gameObject());
    engine::Object::DestroyImmediate(back.c->gameObject());
  }
}

TEST_F(GormHoldTest, HoldersAreDrawnInFrontAndBehindAPunchHurtsWithTheirHitClipsAndAGoneHolderIsSkipped) {
  Hold();
  runner.Step(60);
  // The two places are not mirror images. Each holder stands 1.2 from a point 0.037455 in front of
  // the hero: 0.037455 + 1.2 = 1.237455 and 0.037455 - 1.2 = -1.162545. The tolerance of 0.01 is
  // tight enough to notice if they were made symmetric.
  EXPECT_NEAR(front.c->GetPosition().x, hero.c->GetPosition().x + 1.237455f, 0.01f);
  EXPECT_NEAR(back.c->GetPosition().x, hero.c->GetPosition().x - 1.162545f, 0.01f);
  EXPECT_EQ(front.c->direction(), engine::Vector3(-1, 0, 0));
  EXPECT_EQ(back.c->direction(), engine::Vector3(1, 0, 0));

  Fighter& puncher = enemy;
  const float lost = HealthLostTo(Punch(puncher, {-1, 0, 0}));
  EXPECT_GT(lost, 0.0f);
  EXPECT_EQ(state(), held);
  // Being hit while held is a phase inside the same state. Going to the ordinary hit state would
  // end the hold, which is why the state is compared as well.
  EXPECT_EQ(held->phase(), CharacterState_BLOCKED_GORM::STATE::HITTED);
  EXPECT_EQ(clips->last(), "blocked_hit");
  // Both parts are added up, so points still waiting to be credited would be noticed too.
  EXPECT_EQ(puncher.stats->points.addingPoints() + puncher.stats->points.currentPoints(), 0.0f)
      << "no points for hitting a held hero";

  // The holder disappears while the hit phase is running, so the return to BLOCKED and the blows
  // after it all run with one of the two blockers destroyed.
  engine::Object::DestroyImmediate(back.c->gameObject());
  clips->End();
  runner.Step(2);
  EXPECT_EQ(held->phase(), CharacterState_BLOCKED_GORM::STATE::BLOCKED);
  HealthLostTo(Punch(puncher, {-1, 0, 0}));  // with one holder gone
  // Health is set to zero by hand, and the next blow is what brings the stun and ends the hold.
  hero.stats->health = 0.0f;
  HealthLostTo(Punch(puncher, {-1, 0, 0}));
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_STUNNED>()) << "no health left: stunned";
  EXPECT_TRUE(front.sm->IsState<qor::CharacterState_STUNNED>()) << "the holder left falls";
}

// ---- walk, hit, grab, throw --------------------------------------------------------------------

TEST_F(GormStatesTest, RunHeldRunsThroughItsTransitionClipsAndTheDepthMovesAtHalfSpeed) {
  MakeGround(200.0f);
  using W = qor::CharacterState_WALK_GORM;
  Frame([](InputState& s) { s.moveVector = {1, 0, 0}; });
  auto* walk = dynamic_cast<W*>(state());
  ASSERT_NE(walk, nullptr);
  Frame([](InputState& s) {
    s.moveVector = {1, 0, 0};  // the new state's own input (no commander here to hand it on)
    s.run = Button::PRESSING;
  });
  ASSERT_EQ(state(), walk);
  EXPECT_EQ(walk->phase(), W::STATE::WALK_TO_RUN);
  EXPECT_EQ(clips->last(), "walk2run");
  clips->End();
  Frame();
  EXPECT_EQ(walk->phase(), W::STATE::RUN);
  EXPECT_EQ(clips->last(), "run");
  runner.Step(60);
  EXPECT_NEAR(walk->speed(), 9.0f, 0.01f) << "the run speed reached smoothly";
  EXPECT_GT(W::lastRunTime, 1.0f);

  // Turning round with run held: the flip, on the spot.
  const engine::Vector3 before = hero.c->GetPosition();
  // Run is not set again: the walk state stays current throughout, and its input keeps PRESSING
  // from the earlier frame.
  Frame([](InputState& s) { s.moveVector = {-1, 0, 0}; });
  EXPECT_EQ(walk->phase(), W::STATE::RUN_FLIP);
  EXPECT_EQ(clips->last(), "runFlip");
  runner.Step(3);
  EXPECT_EQ(hero.c->GetPosition(), before) << "he does not move during the flip";
  clips->End();
  Frame();
  EXPECT_EQ(walk->phase(), W::STATE::RUN);
  EXPECT_EQ(hero.c->direction(), engine::Vector3(-1, 0, 0));

  Frame([](InputState& s) { s.run = Button::OFF; });
  EXPECT_EQ(walk->phase(), W::STATE::RUN_TO_WALK);
  EXPECT_EQ(clips->last(), "run2walk");
  clips->End();
  Frame();
  EXPECT_EQ(walk->phase(), W::STATE::WALK);
  Frame();
  EXPECT_FLOAT_EQ(walk->speed(), 6.0f) << "walking is at walk speed exactly";

  const engine::Vector3 start = hero.c->GetPosition();
  // Both parts of the normalized vector are 0.7071, so a difference between the distances comes
  // from the walk state. If he moved 2 units along x, z must be 1 within 0.02.
  in().moveVector = glm::normalize(engine::Vector3(1, 0, 1));
  runner.Step(30);
  const engine::Vector3 d = hero.c->GetPosition() - start;
  EXPECT_NEAR(d.z, d.x * 0.5f, 0.02f) << "depth at half the speed";
}

TEST_F(GormStatesTest, LookingAlwaysRightHeNeverStartsARunBackwardsNorFlips) {
  MakeGround(200.0f);
  using W = qor::CharacterState_WALK_GORM;
  hero.c->interactions()->lookAlwaysRightMode = true;
  Frame([](InputState& s) { s.moveVector = {-1, 0, 0}; });
  auto* walk = dynamic_cast<W*>(state());
  ASSERT_NE(walk, nullptr);
  // Run is held for ten frames, so a run that began a few frames late would be caught too.
  for (int i = 0; i < 10; ++i)
    Frame([](InputState& s) {
      s.moveVector = {-1, 0, 0};
      s.run = Button::PRESSING;
    });
  EXPECT_EQ(walk->phase(), W::STATE::WALK) << "no run backwards";
  EXPECT_EQ(clips->last(), "walkback");
  EXPECT_EQ(hero.c->direction(), engine::Vector3(1, 0, 0));

  // Run is still PRESSING from the loop, so changing the direction alone is enough to start the
  // run.
  in().moveVector = {1, 0, 0};
  Frame();
  ASSERT_EQ(walk->phase(), W::STATE::WALK_TO_RUN);
  clips->End();
  Frame();
  ASSERT_EQ(walk->phase(), W::STATE::RUN);
  // The same input starts RUN_FLIP in the test before this one; with lookAlwaysRightMode set, the
  // phase stays RUN.
  Frame([](InputState& s) { s.moveVector = {-1, 0, 0}; });
  EXPECT_EQ(walk->phase(), W::STATE::RUN) << "no flip";
}

// The push is the way the blow drives him, so +x on a hero facing right comes from behind. From
// the front an upward part chooses hit_high and a level push hit_low. The last two cases share one
// push, so the hit type alone makes the difference between standing and falling.
TEST_F(GormStatesTest, TheHitClipTellsWhereTheBlowCameFromLightBlowsDoNotMoveHimHeavyOnesKnockHimDown) {
  struct Case {
    const char* name;
    engine::Vector3 push;  // the hero faces right
    qor::DamagerHitType type;
    const char* clip;
    bool knockedDown;
  };
  const Case cases[] = {
      {"light, from behind", {1, 0, 0}, qor::DamagerHitType::STANDARD, "hit_back", false},
      {"from the front, upward", {-3, 1, 0}, qor::DamagerHitType::STANDARD, "hit_high", false},
      {"from the front, level", {-3, 0, 0}, qor::DamagerHitType::STANDARD, "hit_low", false},
      {"heavy", {-3, 0, 0}, qor::DamagerHitType::HEAVY, "hit_low", true},
  };
  FixedDamager damager(1.0f);
  for (const Case& k : cases) {
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    hero.c->SetDirection({1, 0, 0});
    hero.stats->health = 100.0f;
    const engine::Vector3 at = hero.c->GetPosition();
    auto* hit = hero.sm->ChangeState<qor::CharacterState_HITTED>();
    // Initialize does its work at once, with no frame in between. A heavy blow changes the state
    // inside this call, after which hit is no longer the current state.
    hit->Initialize(&damager, k.push, k.type);
    EXPECT_EQ(hero.sm->IsState<qor::CharacterState_STUNNED>(), k.knockedDown) << k.name;
    if (k.knockedDown) {
      // The knock-down plays its own fall clip over the hit clip at once.
      EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_STUNNED_PLAYER>()) << k.name << ": his own stunned form";
      continue;
    }
    EXPECT_EQ(clips->last(), k.clip) << k.name;
    // The lengths are 1 for the first case and about 3.16 and 3 for the other two that stay
    // standing, so the place is compared for the first one alone.
    if (glm::length(k.push) < 2.0f) {
      runner.Step(3);
      EXPECT_EQ(hero.c->GetPosition(), at) << k.name << ": a light blow does not move him";
    }
    clips->End();
    runner.Step(1);
    EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>()) << k.name << ": stands when the clip ends";
  }
}

TEST_F(GormStatesTest, AHeavyBlowWithoutAStunnedFormOfHisOwnIsAPlainHitNotAFallHeNeverGetsUpFrom) {
  // Overriding a state with itself undoes the override from SetUp, so a request for STUNNED would
  // give the plain form again. The blow below is the same as the heavy case of the test above.
  hero.sm->SetOverride<qor::CharacterState_STUNNED, qor::CharacterState_STUNNED>();
  FixedDamager damager(1.0f);
  auto* hit = hero.sm->ChangeState<qor::CharacterState_HITTED>();
  hit->Initialize(&damager, {-3, 0, 0}, qor::DamagerHitType::HEAVY);
  EXPECT_EQ(state(), hit);
  clips->End();
  runner.Step(1);
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>());
}

TEST_F(GormStatesTest, TheGrabTakesTheItemOnItsPickEventAndMeleeBlowsDoNothingMeanwhile) {
  auto* item = engine::Object::Create("Bottle")->AddComponent<qor::PickableItem>();
  runner.Step(1);
  // The distance check is turned off so that the item stays in reach without being placed beside
  // him.
  item->SetDontCheckDistance(true);
  item->SetPickable(hero.c);  // in reach
  auto* grab = hero.sm->ChangeState<qor::CharacterState_GRAB>();
  ASSERT_NE(dynamic_cast<qor::CharacterState_GRAB_GORM*>(grab), nullptr);
  // The state is entered first and told its item afterwards, before any frame has run.
  grab->SetItem(item);
  runner.Step(2);
  EXPECT_FALSE(grab->grabbed()) << "nothing before the event";
  // The jab neither costs health nor breaks off the grab, although it is blockable and comes from
  // the front.
  EXPECT_EQ(HealthLostTo(Punch(enemy, {-1, 0, 0})), 0.0f);
  EXPECT_EQ(state(), grab);
  // The scripted drawer reports the clip event when its name is put into this set, so the test
  // decides the frame of the pick-up.
  clips->events.insert("PICK");
  runner.Step(1);
  EXPECT_TRUE(grab->grabbed());
  EXPECT_EQ(hero.c->interactions()->GetItemInHand(qor::CharacterInteractions::RIGHT), item);
  clips->End();
  runner.Step(1);
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>());
}

TEST_F(GormStatesTest, TheThrowShowsItsChargeForOneFrameThenThrowsOnHitWithTheClipsOfTheHand) {
  using T = qor::CharacterState_THROW_GORM;
  struct Case {
    const char* name;
    int hand;
    const char* charge;
    const char* clip;
  };
  const Case cases[] = {{"right hand", qor::CharacterInteractions::RIGHT, T::animRcharge, T::animR},
                        {"left hand", qor::CharacterInteractions::LEFT, T::animLcharge, T::animL}};
  for (const Case& k : cases) {
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    qor::PickableItem* item = Hold(k.hand);
    auto* t = dynamic_cast<T*>(hero.sm->ChangeState<qor::CharacterState_THROW>());
    ASSERT_NE(t, nullptr);
    // No frame has run yet, so the charge clip is started on entering the state; the throw clip
    // follows on the first frame.
    EXPECT_EQ(clips->last(), k.charge) << k.name;
    runner.Step(1);
    EXPECT_EQ(clips->last(), k.clip) << k.name;
    EXPECT_FLOAT_EQ(t->force(), 3.0f);
    runner.Step(1);
    // This frame runs without the HIT event, which shows that the event and not the start of the
    // throw clip lets the item go.
    EXPECT_EQ(hero.c->interactions()->GetFirstItemInHands(), item) << k.name << ": nothing before HIT";
    clips->events.insert("HIT");
    runner.Step(1);
    EXPECT_EQ(hero.c->interactions()->GetFirstItemInHands(), nullptr) << k.name;
    clips->End();
    runner.Step(1);
    EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>()) << k.name;
  }
  // A held enemy has its own clips.
  hero.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)->AddItem(enemy.c);
  auto* t = dynamic_cast<T*>(hero.sm->ChangeState<qor::CharacterState_THROW>());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->chargeClip(), T::animEnemyCharge);
  EXPECT_EQ(t->throwClip(), T::animEnemy);
  // This throw gets no HIT event, so the enemy would still be in the hand at the end of the test.
  hero.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)->AddItem(nullptr);
}

}  // namespace

namespace {

// The test writes no input at all, so the presses that free him must come from the held state
// itself. Ten seconds, 600 frames, is the limit.
TEST_F(GormHoldTest, AComputerPlayedGormHammersTheButtonsHimselfAndBreaksFree) {
  // The fixed seed makes random choices repeat from run to run, so the time he needs does not
  // vary.
  engine::Random::InitState(7);
  Fighter cpu = MakeFighter("Partner", Character::Faction::GOOD, {0, 0, 6}, Driver::CPU);
  Child(cpu.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
  engine::Object* attacks = Child(cpu.c->gameObject(), "Attacks");
  attacks->AddComponent<CharacterAttackManager>();
  // Breaking free bursts out with the attack named Scrum, and SetUp gave attacks and overrides to
  // the hero alone, so this fighter gets his own.
  Child(attacks, "Scrum")->AddComponent<CharacterAttack>();
  cpu.sm->SetOverride<qor::CharacterState_BLOCKED, CharacterState_BLOCKED_GORM>();
  // Both holders stand at depth 6 beside the partner, away from the hero at the origin.
  front = Enemy({3, 0, 6}, "HolderF");
  back = Enemy({-3, 0, 6}, "HolderB");
  runner.Step(1);
  auto* blocked = cpu.sm->ChangeState<qor::CharacterState_BLOCKED>();
  blocked->SetBlockers({front.c, back.c});
  auto* gormHeld = dynamic_cast<CharacterState_BLOCKED_GORM*>(blocked);
  ASSERT_NE(gormHeld, nullptr);
  EXPECT_TRUE(gormHeld->isAI());
  int frames = 0;
  while (cpu.sm->currentState() == blocked && frames < 600) {
    runner.Step(1);
    ++frames;
  }
  EXPECT_NE(cpu.sm->currentState(), blocked) << "still held after 10 s";
  EXPECT_TRUE(front.sm->IsState<qor::CharacterState_STUNNED>());
  EXPECT_TRUE(back.sm->IsState<qor::CharacterState_STUNNED>());
}

}  // namespace
