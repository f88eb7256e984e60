// The second hero's own states: the block kinds his stick and surroundings choose, the dodges and
// the leap over a reeling enemy, the escape meter of his hold, his hit clips, the toss-up throw and
// the half-speed walk in depth.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterSlot.h"
#include "game/items/PickableItem.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK_VALIX.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_VALIX.h"
#include "tests/game/characters/AttackFixture.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterState_ATTACK0;
using qor::CharacterState_BLOCK;
using qor::CharacterState_BLOCK_VALIX;
using qor::CharacterState_BLOCKED;
using qor::CharacterState_BLOCKED_VALIX;
using qor::CharacterState_IDLE;
using qor::InputState;
using Button = InputState::ButtonState;
using V3 = engine::Vector3;

namespace {

/// An enemy in the middle of an attack that never ends by itself.
class Attacking : public CharacterState_ATTACK0 {
 public:
  void Begin() override {}
  void Update() override {}
};

// Stages one hero on open ground with his own state overrides, a front slot, a scripted drawer and
// a set of attacks. Tests write input straight into his current state, step frames, and play the
// part of the animation through the drawer: playing = false ends the clip, an inserted event marks
// a frame of it. Enemies are added per test.
struct ValixStatesTest : FighterTest {
  Fighter valix;
  ScriptedDrawer* drawer = nullptr;
  CharacterAttackManager* manager = nullptr;

  void SetUp() override {
    MakeGround(80.0f);
    SetDifficulty(2);
    // No commander: nothing overwrites the state's input between frames.
    valix = MakeBareFighter("Valix", Character::Faction::GOOD, {0, 0, 0});
    engine::Object* slots = Child(valix.c->gameObject(), "Slots");
    valix.slots = slots->AddComponent<qor::CharacterSlotsManager>();
    auto* front = Child(slots, "M_FT", {1.5f, 0, 0})->AddComponent<qor::CharacterSlot>();
    front->isFrontForDirection = 1;  // in front when he faces right
    valix.slotList.push_back(front);
    drawer = Child(valix.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    manager = Child(valix.c->gameObject(), "Attacks")->AddComponent<CharacterAttackManager>();
    manager->selectionMode = CharacterAttackManager::SELECTION_MODE::FIRST;
    for (const char* name : {"Punch", "DoubleKickBack", "Blocked_Kick", "Blocked_Flip", "Blocked_Stepon"})
      AddAttack(name);
    auto& sm = *valix.sm;
    // Overrides go in before a test asks for a state by its base type:
    // ChangeState<CharacterState_BLOCK>() then makes a CharacterState_BLOCK_VALIX, which the casts
    // in the helpers and tests depend on.
    sm.SetOverride<CharacterState_BLOCK, CharacterState_BLOCK_VALIX>();
    sm.SetOverride<CharacterState_BLOCKED, CharacterState_BLOCKED_VALIX>();
    sm.SetOverride<qor::CharacterState_HITTED, qor::CharacterState_HITTED_VALIX>();
    sm.SetOverride<qor::CharacterState_STUNNED, qor::CharacterState_STUNNED_PLAYER>();
    sm.SetOverride<qor::CharacterState_THROW, qor::CharacterState_THROW_VALIX>();
    sm.SetOverride<qor::CharacterState_WALK, qor::CharacterState_WALK_VALIX>();
    sm.SetOverride<qor::CharacterState_CATCH, qor::CharacterState_CATCH_VALIX>();
    valix.stats->walkSpeed = 6.0f;
    valix.stats->runSpeed = 11.0f;
    runner.Step(1);
    // The last leap target is static and outlives a test. Left in place, it could make the first
    // leap of the next test count as a repeat.
    CharacterState_BLOCK_VALIX::Horse::_lastTarget.Reset();
  }

  CharacterAttack* AddAttack(const std::string& name, CharacterAttack::GROUP group = CharacterAttack::GROUP::ATTACK0) {
    auto* a = Child(manager->gameObject(), name)->AddComponent<CharacterAttack>();
    // The group argument matters for Punch alone; other names land in COMBO0, out of the ATTACK0
    // group, whatever the caller passes.
    a->group = name == "Punch" ? group : CharacterAttack::GROUP::COMBO0;
    a->animationClipName_attack = name;
    CharacterAttack::AttackArea area;
    area.radius = 1.0f;
    area.damage = 5.0f;
    a->targetAreas.push_back(area);
    a->Initialize(manager);
    return a;
  }

  /// An enemy with the ordinary enemy's hit reactions and a body collider.
  Fighter Enemy(const V3& pos, const std::string& name = "Thug") {
    Fighter e = MakeBareFighter(name, Character::Faction::EVIL, pos);
    e.c->SetCommander<qor::CharacterCommander>();
    e.c->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    Child(e.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    e.stats->maxHealth = e.stats->health = 100.0f;
    e.sm->SetOverride<qor::CharacterState_HITTED, qor::CharacterState_HITTED_ENEMY>();
    e.sm->SetOverride<qor::CharacterState_STUNNED, qor::CharacterState_STUNNED_ENEMY>();
    // One frame lets the new components start, and the sync brings the collider to its place
    // before a physics query looks for it. The frame also advances the hero, so adding an enemy in
    // the middle of a measured stretch shifts the result.
    runner.Step(1);
    engine::Physics::SyncTransforms();
    return e;
  }
  /// Puts `e` into the hit reaction `attack` calls for (a downward push bends it over).
  void Reel(const Fighter& e, CharacterAttack::TYPE type) {
    // The attack is made under the hero's manager, as one of his own. Neither name is Punch, so it
    // stays out of ATTACK0 and does not compete with his real punch.
    CharacterAttack* a = AddAttack(type == CharacterAttack::TYPE::DOWN ? "PushDown" : "PushUp");
    a->type = type;
    a->animationClipName_attack = "push";
    // The state is handed a pointer into targetAreas, so nothing may be added to that vector while
    // the reaction still uses it, or the pointer dangles.
    e.sm->ChangeState<qor::CharacterState_HITTED>()->Initialize(a, &a->targetAreas[0]);
  }

  /// A punch of `e`'s own attack manager, of `damage` per area.
  static CharacterAttack* Punch(const Fighter& e, float damage) {
    auto* m = Child(e.c->gameObject(), "Attacks")->AddComponent<CharacterAttackManager>();
    auto* a = Child(m->gameObject(), "Punch")->AddComponent<CharacterAttack>();
    CharacterAttack::AttackArea area;
    area.damage = damage;
    a->targetAreas.push_back(area);
    a->Initialize(m);
    return a;
  }
  qor::CharacterState* state() const { return valix.sm->currentState(); }
  CharacterState_BLOCK_VALIX* block() const { return dynamic_cast<CharacterState_BLOCK_VALIX*>(state()); }
  /// Presses block with the stick at `move` (and grab held when asked), and runs the first frame.
  CharacterState_BLOCK_VALIX* PressBlock(const V3& move, bool grabHeld = false) {
    // The state comes first and its input second, since input lives in the state. The pointer is
    // taken before the frame because that frame may already lead on to an attack; block() would
    // then give null, while the returned block can still be asked which kind it chose.
    valix.sm->ChangeState<CharacterState_BLOCK>();
    InputState& in = state()->inputState();
    in.moveVector = move;
    in.block = Button::PRESSING;
    in.grab = grabHeld ? Button::PRESSING : Button::OFF;
    auto* b = block();
    runner.Step(1);
    return b;
  }
  std::string Chosen(CharacterState_BLOCK_VALIX* b) const {
    if (!b) return "not a block";
    return b->currentBlock() ? b->currentBlock()->Name() : "none";
  }
  std::string Clip(Anim slot) const { return drawer->GetAnimationClipName(slot, ""); }
  template <typename F>
  void RunUntil(F done, float seconds) {
    // The condition is tested before each frame, so no frame runs once it holds. The limit rounds
    // down and adds one: 0.5 seconds gives at most 31 frames. Running out of time is silent, so
    // the caller has to check the condition again.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1 && !done(); ++i) runner.Step(1);
  }
};

TEST_F(ValixStatesTest, TheStickAndWhatIsInFrontChooseTheBlockKind) {
  struct Case {
    const char* name;
    std::function<void(ValixStatesTest&)> arrange;
    V3 move;
    bool grab;
    std::vector<std::string> kinds;  // any of them
  };
  using T = ValixStatesTest;
  const Case cases[] = {
      {"stick at rest: a dodge down to either side", [](T&) {}, {0, 0, 0}, false, {"DodgeDownR", "DodgeDownL"}},
      {"stick at rest with grab held: the arm block", [](T&) {}, {0, 0, 0}, true, {"ArmBlock"}},
      {"stick sideways on open ground: the dodge forward", [](T&) {}, {1, 0, 0}, false, {"DodgeFront"}},
      {"stick sideways at the mesh's edge: the jump back",
       [](T& t) {
         t.valix.c->transform().SetPosition({38.5f, 0, 0});
       },
       {1, 0, 0},
       false,
       {"DodgeBack"}},
      {"stick sideways with an enemy attacking from a front slot: the jump back",
       [](T& t) {
         Fighter e = t.Enemy({1.5f, 0, 0});
         // The case builds the whole situation: the enemy booked into the slot, the slot marked
         // full, and an attack that does not end, so it is still running when the block makes its
         // choice.
         t.valix.slotList[0]->Book(e.c);
         t.valix.slotList[0]->SetState(qor::CharacterSlot::State::FULL);
         e.sm->ChangeState<Attacking>();
       },
       {1, 0, 0},
       false,
       {"DodgeBack"}},
      {"stick into the screen: the step up", [](T&) {}, {0.2f, 0, 1}, false, {"StepUp"}},
      {"stick out of the screen: the step down", [](T&) {}, {0, 0, -1}, false, {"StepDown"}},
      {"an enemy bent over in front: the leap, whatever the stick",
       [](T& t) {
         t.Reel(t.Enemy({2, 0, 0}), CharacterAttack::TYPE::DOWN);
       },
       {0, 0, -1},
       false,
       {"Horse"}},
      {"an enemy in another hit reaction: no leap",
       [](T& t) {
         // Grab is held in this row so that the fallback is the single ArmBlock; with the stick at
         // rest and no grab the answer would be either of two dodges.
         t.Reel(t.Enemy({2, 0, 0}), CharacterAttack::TYPE::UP);
       },
       {0, 0, 0},
       true,
       {"ArmBlock"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Enemies of the previous row must be gone at once, or a bent or attacking one would decide
    // this row too. The slot is freed as well, and his direction is set again because the dodge
    // forward turns him round.
    for (Character* ch : engine::Object::FindObjectsOfType<Character>())
      if (ch != valix.c) engine::Object::DestroyImmediate(ch->gameObject());
    valix.slotList[0]->UnBook();
    valix.slotList[0]->SetState(qor::CharacterSlot::State::FREE);
    valix.c->transform().SetPosition({0, 0, 0});
    valix.c->SetDirection({1, 0, 0});
    valix.sm->ChangeState<CharacterState_IDLE>();
    c.arrange(*this);
    // Positions were set outside a frame, so the colliders are brought up to date before the block
    // looks at what is in front of him.
    engine::Physics::SyncTransforms();
    const std::string got = Chosen(PressBlock(c.move, c.grab));
    EXPECT_TRUE(std::find(c.kinds.begin(), c.kinds.end(), got) != c.kinds.end()) << got;
  }
}

TEST_F(ValixStatesTest, AKickBackSurfaceInFrontStartsTheDoubleKickAndSetsHimBackWhenItEnds) {
  engine::Object* wall = engine::Object::Create("Wall");
  wall->layer = engine::Layers::NameToLayer("BreakableItem");
  wall->transform().SetPosition({1.5f, 0, 0});
  wall->AddComponent<engine::BoxCollider>()->size = {0.5f, 2, 2};
  runner.Step(1);
  engine::Physics::SyncTransforms();
  CharacterState_BLOCK_VALIX* b = PressBlock({1, 0, 0});
  EXPECT_EQ(b->currentBlock(), nullptr);
  auto* atk = dynamic_cast<CharacterState_ATTACK0*>(state());
  ASSERT_NE(atk, nullptr);
  CharacterAttack* kick = manager->GetByName("DoubleKickBack");
  EXPECT_EQ(atk->currentAttack(), kick);
  EXPECT_FLOAT_EQ(kick->animationFPS, 12.0f);
  EXPECT_FALSE(kick->animSpeedUp);
  EXPECT_FLOAT_EQ(kick->targetAreas[0].damage, 40.0f);
  EXPECT_FALSE(kick->hitOnBreakableObjectEnabled);
  const float x = valix.c->GetPosition().x;
  // The step back happens while the attack state is being left: no frame runs between the change
  // and the check. From x he ends at x - 1.7.
  valix.sm->ChangeState<CharacterState_IDLE>();
  EXPECT_NEAR(valix.c->GetPosition().x, x - 1.7f, 1e-4f);
}

TEST_F(ValixStatesTest, TheDodgeForwardPassesThroughTheCrowdAndGivesHisWidthBackHoweverItEnds) {
  engine::NavMeshAgent* agent = valix.c->navMeshAgent();
  ASSERT_NE(agent, nullptr);
  const float radius = agent->radius;
  ASSERT_EQ(Chosen(PressBlock({1, 0, 0})), "DodgeFront");
  // The agent is shrunk to almost nothing for the length of the dodge, so leaving the state has to
  // restore it however that comes about. The test covers two ways: the clip running out and a
  // change of state from outside.
  EXPECT_FLOAT_EQ(agent->radius, 0.01f);
  drawer->playing = false;
  runner.Step(1);
  EXPECT_FLOAT_EQ(agent->radius, radius);
  // Just two frames have run; at his run speed of 11 that would be about 0.37 units, so the end of
  // the clip must complete the distance.
  EXPECT_NEAR(valix.c->GetPosition().x, 2.4f, 0.05f);
  EXPECT_LT(valix.c->direction().x, 0.0f) << "he turns to face the crowd he passed";
  EXPECT_NE(dynamic_cast<CharacterState_IDLE*>(state()), nullptr) << "nobody near";

  ASSERT_EQ(Chosen(PressBlock({-1, 0, 0})), "DodgeFront");
  valix.sm->ChangeState<qor::CharacterState_CUTSCENE>();  // cut short from outside
  EXPECT_FLOAT_EQ(agent->radius, radius);
}

TEST_F(ValixStatesTest, ADodgeStopsEveryBlowButTheArmBlockLetsOneFromBehindThrough) {
  Fighter e = Enemy({1.5f, 0, 0});
  CharacterAttack* punch = Punch(e, 10.0f);
  CharacterAttack::AttackArea area = punch->targetAreas[0];
  CharacterState_BLOCK_VALIX* dodge = PressBlock({0, 0, -1});
  ASSERT_EQ(Chosen(dodge), "StepDown");
  // The enemy still stands in front at x = 1.5; what changes is its facing. The filter goes by
  // directions: an enemy facing the same way as the hero counts as behind him.
  e.c->SetDirection({1, 0, 0});  // from behind: the step still avoids it
  EXPECT_EQ(dodge->FilterAttackDamage(punch, &area, 10.0f), 0.0f);

  CharacterState_BLOCK_VALIX* arm = PressBlock({0, 0, 0}, true);
  ASSERT_EQ(Chosen(arm), "ArmBlock");
  e.c->SetDirection({-1, 0, 0});  // facing his front
  EXPECT_EQ(arm->FilterAttackDamage(punch, &area, 10.0f), 0.0f);
  // The arm block's boundary: opposite facings have a dot product of -1 and are stopped, a right
  // angle gives 0 and is still stopped, the same facing gives 1 and lets damage through.
  e.c->SetDirection({0, 0, 1});  // at right angles
  EXPECT_EQ(arm->FilterAttackDamage(punch, &area, 10.0f), 0.0f);
  e.c->SetDirection({1, 0, 0});  // behind him, facing his back
  EXPECT_GT(arm->FilterAttackDamage(punch, &area, 10.0f), 0.0f);
}

TEST_F(ValixStatesTest, TheArmBlockHoldsWhileBlockIsHeldAndTheDodgeDownEndsAfterAFifthOfASecond) {
  CharacterState_BLOCK_VALIX* arm = PressBlock({0, 0, 0}, true);
  ASSERT_EQ(Chosen(arm), "ArmBlock");
  EXPECT_EQ(Clip(Anim::BLOCK), "block_intro");
  drawer->playing = false;
  runner.Step(1);
  EXPECT_EQ(Clip(Anim::BLOCK), "block_loop");
  runner.Step(30);
  EXPECT_EQ(state(), arm) << "held block keeps the guard";
  arm->inputState().block = Button::OFF;
  runner.Step(1);
  EXPECT_EQ(Clip(Anim::BLOCK), "block_outro");
  drawer->playing = false;
  runner.Step(1);
  EXPECT_NE(dynamic_cast<CharacterState_IDLE*>(state()), nullptr) << "released: he stands again";

  CharacterState_BLOCK_VALIX* dodge = PressBlock({0, 0, 0});
  const std::string prefix = Chosen(dodge) == "DodgeDownR" ? "dodge_R" : "dodge_L";
  drawer->playing = false;
  runner.Step(1);
  ASSERT_EQ(Clip(Anim::BLOCK), prefix + "_loop");
  // Block is not released here, so the loop has to end on its own timer. The one second is a cap,
  // not the expected length.
  RunUntil([&] { return Clip(Anim::BLOCK) == prefix + "_outro"; }, 1.0f);
  EXPECT_EQ(Clip(Anim::BLOCK), prefix + "_outro") << "block still held";
  EXPECT_EQ(state(), dodge);
}

TEST_F(ValixStatesTest, TheSideStepMovesInDepthBetweenItsFrameEvents) {
  CharacterState_BLOCK_VALIX* step = PressBlock({0, 0, 1});
  ASSERT_EQ(Chosen(step), "StepUp");
  EXPECT_EQ(Clip(Anim::BLOCK), "step_side_up");
  runner.Step(5);
  EXPECT_FLOAT_EQ(valix.c->GetPosition().z, 0.0f) << "no move before MOVE";
  drawer->events.insert("MOVE");
  runner.Step(10);
  const float z = valix.c->GetPosition().z;
  EXPECT_GT(z, 1.0f);
  drawer->events.insert("STOP");
  runner.Step(1);
  runner.Step(5);
  // He made more than 1 unit in 10 frames, over 0.1 a frame, so 6 more moving frames would add
  // about 0.6. The 0.25 allowed leaves room for a short run-out but not for that.
  EXPECT_NEAR(valix.c->GetPosition().z, z, 0.25f) << "STOP ends the move";
  drawer->playing = false;
  runner.Step(1);
  EXPECT_NE(dynamic_cast<CharacterState_IDLE*>(state()), nullptr);
}

TEST_F(ValixStatesTest, TheLeapPinsTheReelingEnemyAndLandsBehindItFacingBack) {
  manager->GetByName("Punch")->group = CharacterAttack::GROUP::ATTACK0;
  Fighter e = Enemy({2, 0, 0});
  Reel(e, CharacterAttack::TYPE::DOWN);
  runner.Step(1);
  engine::Physics::SyncTransforms();
  CharacterState_BLOCK_VALIX* b = PressBlock({0, 0, 0});
  ASSERT_EQ(Chosen(b), "Horse");
  const V3 pinned = e.c->GetPosition();
  RunUntil([&] { return Clip(Anim::BLOCK) == "jumpHorse"; }, 0.5f);
  ASSERT_EQ(Clip(Anim::BLOCK), "jumpHorse") << "he reached the enemy";
  EXPECT_LT(std::fabs(e.c->GetPosition().x - pinned.x), 1e-4f) << "the enemy does not move";
  const float x = valix.c->GetPosition().x;
  drawer->playing = false;
  runner.Step(1);
  // The landing is measured from where he stood when the jump clip took over, and the 3 units are
  // applied when that clip ends.
  EXPECT_NEAR(valix.c->GetPosition().x, x + 3.0f, 1e-3f);
  EXPECT_LT(valix.c->direction().x, 0.0f) << "he turns to strike it from behind";
  EXPECT_NE(dynamic_cast<CharacterState_ATTACK0*>(state()), nullptr);
}

TEST_F(ValixStatesTest, ALeapThatCannotReachTheEnemyInHalfASecondEndsStanding) {
  Fighter e = Enemy({2, 0, 0});
  Reel(e, CharacterAttack::TYPE::DOWN);
  runner.Step(1);
  engine::Physics::SyncTransforms();
  // At 0.5 units a second he gains about 0.25 units in the half second allowed, with the enemy 2
  // away.
  valix.stats->runSpeed = 0.5f;  // too slow to get there
  ASSERT_EQ(Chosen(PressBlock({0, 0, 0})), "Horse");
  RunUntil([&] { return dynamic_cast<CharacterState_IDLE*>(state()) != nullptr; }, 1.0f);
  EXPECT_NE(dynamic_cast<CharacterState_IDLE*>(state()), nullptr);
  EXPECT_NE(Clip(Anim::BLOCK), "jumpHorse");
}

struct RecordingAchievements : qor::AchievementsService {
  // Points into the test's own vector, while the service itself belongs to the Achievements
  // singleton. The service must be replaced before that vector goes out of scope, which the test
  // does last.
  std::vector<qor::ACHIEVEMENTS>* got = nullptr;
  void UnlockAchievement(qor::ACHIEVEMENTS a) override { got->push_back(a); }
};

TEST_F(ValixStatesTest, TheSecondLeapInARowOverTheSameEnemyByAPlayerEarnsHORSE) {
  std::vector<qor::ACHIEVEMENTS> got;
  auto service = std::make_unique<RecordingAchievements>();
  service->got = &got;
  qor::Achievements::instance().SetService(std::move(service));
  valix.c->SetCommander<qor::CharacterCommander_PLAYER>();
  Fighter a = Enemy({2, 0, 0}, "A");
  Fighter b = Enemy({2, 0, -6}, "B");
  Reel(a, CharacterAttack::TYPE::DOWN);
  Reel(b, CharacterAttack::TYPE::DOWN);
  runner.Step(1);
  auto leapOver = [&](const Fighter& e) {
    valix.sm->ChangeState<CharacterState_IDLE>();
    // He is put 2 units to the left of the enemy, facing it, and idle, so the next press starts a
    // new leap. One frame is enough: the achievement is counted when the leap is chosen, and he
    // need not land.
    valix.c->transform().SetPosition(e.c->GetPosition() - V3(2, 0, 0));
    valix.c->SetDirection({1, 0, 0});
    engine::Physics::SyncTransforms();
    EXPECT_EQ(Chosen(PressBlock({0, 0, 0})), "Horse");
  };
  leapOver(a);
  EXPECT_TRUE(got.empty()) << "the first leap";
  leapOver(a);
  EXPECT_EQ(got, std::vector<qor::ACHIEVEMENTS>{qor::ACHIEVEMENTS::HORSE}) << "the second over the same enemy";
  // The order A, A, B, A makes one repeat. The leap over B replaces the remembered target, so the
  // last one over A is a first again.
  leapOver(b);
  leapOver(a);
  EXPECT_EQ(got.size(), 1u) << "a leap over another enemy in between starts over";
  qor::Achievements::instance().SetService(std::make_unique<qor::AchievementsService>());
}

// ---- The hold -----------------------------------------------------------------------------------

struct ValixHoldTest : ValixStatesTest {
  Fighter a, b;
  void SetUp() override {
    ValixStatesTest::SetUp();
    a = Enemy({1.2f, 0, 0.7f}, "HolderA");
    b = Enemy({-1.2f, 0, -0.2f}, "HolderB");
  }
  // Entering a hold sets this static hook. It is cleared so that a later test's attack selection
  // does not ask about a hero who is gone.
  void TearDown() override { qor::CharacterAttackSelector_VALIX::isHeldState = nullptr; }
  CharacterState_BLOCKED_VALIX* Hold() {
    auto* h = dynamic_cast<CharacterState_BLOCKED_VALIX*>(valix.sm->ChangeState<CharacterState_BLOCKED>());
    // The holders have to be given before the first frame, since a hold that finds none lets him
    // stand.
    h->SetBlockers({a.c, b.c});
    return h;
  }
  CharacterState_BLOCKED_VALIX* held() const { return dynamic_cast<CharacterState_BLOCKED_VALIX*>(state()); }
  /// One frame with `buttons` down in the hold; a kick returns to the hold at once.
  void Press(std::initializer_list<Button InputState::*> buttons) {
    // The buttons are pointers to members of InputState, so any mix can go down in the same frame.
    // A press that breaks free stays in the hold for that frame, so the kick branch is skipped.
    for (auto b : buttons) state()->inputState().*b = Button::DOWN;
    runner.Step(1);
    if (auto* kick = dynamic_cast<CharacterState_ATTACK0*>(state())) {
      EXPECT_EQ(kick->currentAttack(), manager->GetByName("Blocked_Kick"));
      EXPECT_FALSE(kick->canListenCombos);
      kick->backState();
    }
  }
};

TEST_F(ValixHoldTest, PressesFillTheEscapeMeterOncePerFrameAndCarryOverEachKick) {
  Hold();
  ASSERT_TRUE(qor::CharacterAttackSelector_VALIX::isHeldState);
  EXPECT_TRUE(qor::CharacterAttackSelector_VALIX::isHeldState(*valix.c)) << "his selector takes the held set";
  Press({&InputState::attack0, &InputState::attack1, &InputState::block});
  ASSERT_NE(held(), nullptr) << "back in the hold after the kick";
  // One frame's press is worth 2, less a little easing. The kick leaves the hold and comes back to
  // it, so both the meter and the list of holders must be carried over. Quick presses run 2, 4 and
  // then break free, where 6 would be reached.
  EXPECT_NEAR(held()->unblock(), 2.0f, 0.1f) << "three buttons in one frame count once";
  const std::vector<Character*> holders = held()->blockers();
  EXPECT_EQ(holders, (std::vector<Character*>{a.c, b.c}));
  Press({&InputState::attack0});
  EXPECT_NEAR(held()->unblock(), 4.0f, 0.2f);
  Press({&InputState::block});
  ASSERT_NE(held(), nullptr);
  EXPECT_EQ(held()->blockedState(), CharacterState_BLOCKED_VALIX::STATE::EXIT) << "the third quick press breaks free";
  runner.Step(1);
  auto* exit = dynamic_cast<CharacterState_ATTACK0*>(state());
  ASSERT_NE(exit, nullptr);
  const std::string name = exit->currentAttack() ? exit->currentAttack()->gameObject()->name : "";
  EXPECT_TRUE(name == "Blocked_Flip" || name == "Blocked_Stepon") << name;
}

TEST_F(ValixHoldTest, SpacedPressesEaseBackAndKeepHimHeld) {
  Hold();
  for (int i = 0; i < 5; ++i) {
    Press({&InputState::attack0});
    ASSERT_NE(held(), nullptr);
    EXPECT_NE(held()->blockedState(), CharacterState_BLOCKED_VALIX::STATE::EXIT) << "press " << i;
    // 180 frames take the meter from about 2 to below 0.2, so five presses do not add up, though
    // three quick ones would break the hold.
    runner.Step(180);  // three seconds: the meter eases back most of the way
    EXPECT_LT(held()->unblock(), 0.2f);
  }
}

TEST_F(ValixHoldTest, TheFlipEscapeThrowsBothHoldersDownWhenItStrikes) {
  // Four enemies around him make the escape the flip.
  Enemy({0.5f, 0, 1}, "C");
  Enemy({-0.5f, 0, -1}, "D");
  Hold();
  for (int i = 0; i < 3; ++i) Press({&InputState::attack0});
  runner.Step(1);
  auto* exit = dynamic_cast<CharacterState_ATTACK0*>(state());
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->currentAttack(), manager->GetByName("Blocked_Flip"));
  EXPECT_EQ(dynamic_cast<qor::CharacterState_STUNNED*>(a.sm->currentState()), nullptr) << "not before the strike";
  // The strike is raised by hand instead of playing the clip to its hit frame; the holders are
  // thrown down by this event, not by the start of the attack.
  exit->OnAttack.Raise();
  EXPECT_NE(dynamic_cast<qor::CharacterState_STUNNED*>(a.sm->currentState()), nullptr);
  EXPECT_NE(dynamic_cast<qor::CharacterState_STUNNED*>(b.sm->currentState()), nullptr);
}

TEST_F(ValixHoldTest, APunchOnTheHeldHeroHurtsHimAndAtZeroHealthKnocksHimDownAndFreesTheHolders) {
  // With punches of 5, 8 health takes two: 3 is left after the first and the second brings it to
  // zero. The first just switches the hold's own inner state, so h is still the current state for
  // the second.
  valix.stats->maxHealth = valix.stats->health = 8.0f;
  CharacterState_BLOCKED_VALIX* h = Hold();
  CharacterAttack* punch = Punch(a, 5.0f);
  h->ProcessAttacked(punch);
  EXPECT_LT(valix.stats->health, 8.0f);
  EXPECT_EQ(h->blockedState(), CharacterState_BLOCKED_VALIX::STATE::HITTED);
  EXPECT_EQ(Clip(Anim::HITTED), "blocked_hit");
  h->ProcessAttacked(punch);
  EXPECT_NE(dynamic_cast<qor::CharacterState_STUNNED*>(state()), nullptr);
  EXPECT_NE(dynamic_cast<qor::CharacterState_STUNNED*>(a.sm->currentState()), nullptr) << "thrown down";
}

TEST_F(ValixHoldTest, AHoldWhoseHoldersAreGoneLetsHimStand) {
  Hold();
  runner.Step(1);
  ASSERT_NE(held(), nullptr);
  engine::Object::DestroyImmediate(a.c->gameObject());
  engine::Object::DestroyImmediate(b.c->gameObject());
  runner.Step(1);
  EXPECT_NE(dynamic_cast<CharacterState_IDLE*>(state()), nullptr);
}

// ---- Hit, throw, walk ---------------------------------------------------------------------------

TEST_F(ValixStatesTest, TheHitClipFollowsWhereTheBlowCameFromAndHeavyBlowsKnockHimDown) {
  // He faces +x, so a push towards -x comes from the front and one towards +x from behind. The
  // sign of y then picks the clip: from the front up is hit_high and down hit_low, from behind up
  // is hit_low and down hit_back.
  struct Case {
    const char* name;
    V3 push;
    qor::DamagerHitType type;
    const char* clip;
    bool down;
  };
  using H = qor::DamagerHitType;
  const Case cases[] = {
      {"from the front, upward", {-3, 1, 0}, H::STANDARD, "hit_high", false},
      {"from the front, downward", {-3, -1, 0}, H::STANDARD, "hit_low", false},
      {"from behind, downward", {3, -1, 0}, H::STANDARD, "hit_back", false},
      {"from behind, upward", {3, 1, 0}, H::STANDARD, "hit_low", false},
      {"a heavy blow", {-3, 0, 0}, H::HEAVY, "hit_low", true},
  };
  FixedDamager damager(1.0f);
  valix.stats->maxHealth = valix.stats->health = 100.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    valix.sm->ChangeState<CharacterState_IDLE>();
    valix.c->SetDirection({1, 0, 0});
    auto* hit = valix.sm->ChangeState<qor::CharacterState_HITTED>();
    // Initialize can move on by itself: the heavy blow puts him in the stunned state within this
    // call, so the state is read without running a frame.
    hit->Initialize(&damager, c.push, c.type);
    EXPECT_EQ(Clip(Anim::HITTED), c.clip);
    EXPECT_EQ(dynamic_cast<qor::CharacterState_STUNNED*>(state()) != nullptr, c.down);
    // Knocked down, his fall clip plays at its own rate at once.
    if (!c.down) {
      EXPECT_FLOAT_EQ(drawer->lastFps, 12.0f);
    }
  }
  valix.sm->ChangeState<CharacterState_IDLE>();
  auto* light = valix.sm->ChangeState<qor::CharacterState_HITTED>();
  // The length is 1.5, under the limit of 2, so the push is dropped to zero; the pushes in the
  // table are at least 3 long.
  light->Initialize(&damager, V3(1.5f, 0, 0), H::STANDARD);
  EXPECT_EQ(light->pushVector(), V3(0.0f)) << "a push shorter than 2 does not move him";
}

TEST_F(ValixStatesTest, WithAnEnemyInFrontTheThrowTossesUpAndTheEnemyLooksUp) {
  Fighter e = Enemy({1.5f, 0, 0});
  // The enemy already stands 1.5 units in front, yet the throw is ordinary: what counts is the
  // full slot. The kind is settled on entry, so the state is entered anew once the slot is booked.
  auto* t = dynamic_cast<qor::CharacterState_THROW_VALIX*>(valix.sm->ChangeState<qor::CharacterState_THROW>());
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->tossesUp());
  EXPECT_EQ(Clip(Anim::THROW), "throw");
  valix.slotList[0]->Book(e.c);
  valix.slotList[0]->SetState(qor::CharacterSlot::State::FULL);
  t = dynamic_cast<qor::CharacterState_THROW_VALIX*>(valix.sm->ChangeState<qor::CharacterState_THROW>());
  EXPECT_TRUE(t->tossesUp());
  EXPECT_EQ(Clip(Anim::THROW), "throw_up");
  EXPECT_TRUE(e.c->interactions()->lookInAir);
  EXPECT_EQ(t->FilterAttackDamage(nullptr, nullptr, 10.0f), 0.0f);
}

TEST_F(ValixStatesTest, WalkingInDepthMovesAtHalfTheSpeedOfWalkingAcross) {
  auto walkFor = [&](const V3& move) {
    valix.c->transform().SetPosition({0, 0, 0});
    valix.sm->ChangeState<qor::CharacterState_WALK>();
    state()->inputState().moveVector = move;
    runner.Step(30);
    return valix.c->GetPosition();
  };
  const V3 across = walkFor({1, 0, 0});
  const V3 deep = walkFor({0, 0, 1});
  // Guards the division: without it a hero who did not move at all would divide by zero. The ratio
  // is compared rather than the distances, so a gradual start matters less.
  ASSERT_GT(across.x, 1.0f);
  EXPECT_NEAR(deep.z / across.x, 0.5f, 0.1f);
}

TEST_F(ValixStatesTest, TheCatchTakesTheTossedItemsOnItsFrameEventIntoFreeHandsOnly) {
  qor::CharacterInteractions* in = valix.c->interactions();
  auto item = [](const char* name) { return engine::Object::Create(name)->AddComponent<qor::PickableItem>(); };
  qor::PickableItem* first = item("Bottle");
  qor::PickableItem* second = item("Pipe");
  in->GetHand(qor::CharacterInteractions::RIGHT)->AddItem(first);
  in->GetHand(qor::CharacterInteractions::LEFT)->AddItem(second);
  // Each item keeps the hand it left: when just the left hand is free, it is the Pipe from the
  // left that comes back, not the Bottle.
  in->ThrowBothItemsInAir();
  ASSERT_EQ(in->itemsToReCatch().size(), 2u);
  qor::PickableItem* taken = item("Crate");
  in->GetHand(qor::CharacterInteractions::RIGHT)->AddItem(taken);  // the right hand is full again
  auto* c = dynamic_cast<qor::CharacterState_CATCH_VALIX*>(valix.sm->ChangeState<qor::CharacterState_CATCH>());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Clip(Anim::THROW), "catch_up");
  c->Update();
  EXPECT_TRUE(in->IsHandFree(qor::CharacterInteractions::LEFT)) << "nothing before CATCH";
  drawer->events.insert("CATCH");
  c->Update();
  EXPECT_EQ(in->GetHand(qor::CharacterInteractions::RIGHT)->item(), taken) << "a full hand is skipped";
  EXPECT_EQ(in->GetHand(qor::CharacterInteractions::LEFT)->item(), second);
  EXPECT_EQ(c->FilterAttackDamage(nullptr, nullptr, 10.0f), 0.0f);
}

TEST_F(ValixStatesTest, WalkingOffALedgeFallsToTheLowerGround) {
  auto floor = [](const char* name, float x, float top, const char* tag) {
    engine::Object* o = engine::Object::Create(name);
    o->layer = engine::Layers::NameToLayer("Ground");
    o->tag = tag;
    // The box is 1 high, so its centre sits half a unit below the wanted top. With a width of 4,
    // Upper covers x from -2 to 2 and Lower from 2 to 6, 3 units down; he starts at 1.4, 0.6 from
    // the ledge.
    o->transform().SetPosition({x, top - 0.5f, 0});
    o->AddComponent<engine::BoxCollider>()->size = {4, 1, 10};
  };
  ASSERT_NE(hub(), nullptr);  // the level's hub asks for the ground
  floor("Upper", 0.0f, 0.0f, "Wood");
  floor("Lower", 4.0f, -3.0f, "Untagged");
  valix.c->transform().SetPosition({1.4f, 0, 0});
  runner.Step(1);
  engine::Physics::SyncTransforms();
  valix.sm->ChangeState<qor::CharacterState_WALK>();
  state()->inputState().moveVector = {1, 0, 0};
  RunUntil([&] { return dynamic_cast<qor::CharacterState_FALL*>(state()) != nullptr; }, 1.0f);
  auto* fall = dynamic_cast<qor::CharacterState_FALL*>(state());
  ASSERT_NE(fall, nullptr);
  EXPECT_NEAR(fall->groundPoint().y, -3.0f, 0.01f) << "the lower ground is the landing point";
  EXPECT_EQ(valix.c->interactions()->groundTag, "Wood") << "the footsteps hear the ground he walked on";
}

TEST_F(ValixStatesTest, RunHeldGoesThroughWalkToRunAndReversingTurnsOnTheSpot) {
  valix.sm->ChangeState<qor::CharacterState_WALK>();
  auto* w = dynamic_cast<qor::CharacterState_WALK_VALIX*>(state());
  ASSERT_NE(w, nullptr);
  using S = qor::CharacterState_WALK_VALIX::STATE;
  w->inputState().moveVector = {1, 0, 0};
  w->inputState().run = Button::PRESSING;
  runner.Step(1);
  EXPECT_EQ(w->valixState(), S::WALK_TO_RUN);
  EXPECT_EQ(Clip(Anim::CUSTOM), "walk2run");
  drawer->playing = false;
  // The clip has ended, so the run takes over; the 30 frames give the speed time to climb to 11.
  runner.Step(30);
  EXPECT_EQ(w->valixState(), S::RUN);
  EXPECT_NEAR(w->speed(), 11.0f, 0.1f) << "run speed reached smoothly";
  w->inputState().moveVector = {-1, 0, 0};
  runner.Step(1);
  EXPECT_EQ(w->valixState(), S::RUN_FLIP);
  const float x = valix.c->GetPosition().x;
  runner.Step(5);
  EXPECT_FLOAT_EQ(valix.c->GetPosition().x, x) << "he does not move during the turn";
  drawer->playing = false;
  runner.Step(10);
  EXPECT_EQ(w->valixState(), S::RUN);
  EXPECT_LT(valix.c->GetPosition().x, x);
  w->inputState().run = Button::OFF;
  runner.Step(1);
  EXPECT_EQ(w->valixState(), S::RUN_TO_WALK);
  EXPECT_EQ(Clip(Anim::CUSTOM), "run2walk");
}

}  // namespace

namespace {

// ---- From the keys ------------------------------------------------------------------------------

using ValixKeysTest = FighterTest;

TEST_F(ValixKeysTest, TheTutorialsKeysReachEachBlockKindThroughHisTemplate) {
  struct Case {
    const char* name;
    std::vector<engine::KeyCode> held;  // pressed a few frames before block (L)
    std::vector<std::string> kinds;
  };
  using K = engine::KeyCode;
  const Case cases[] = {
      {"block alone", {}, {"DodgeDownR", "DodgeDownL"}},
      {"grab held", {K::I}, {"ArmBlock"}},
      {"up held", {K::W}, {"StepUp"}},
      {"down held", {K::S}, {"StepDown"}},
      {"right held", {K::D}, {"DodgeFront"}},
  };
  // Here the hero comes from the level's own scene, not from overrides set by hand, and input
  // starts at the scripted keyboard instead of in the state, so a break anywhere along that way
  // shows.
  engine::SceneManager::LoadScene("LVL_TUTORIAL");
  runner.Step(5);
  engine::Object* o = engine::Object::Find("Valix");
  Character* valix = o ? o->GetComponent<Character>() : nullptr;
  ASSERT_NE(valix, nullptr);
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    valix->stateMachine()->ChangeState<CharacterState_IDLE>();
    runner.Step(2);
    for (K k : c.held) keys->PressKey(k);
    // The other keys go down first, so they already count as held in the frame in which block is
    // pressed and the kind is chosen.
    runner.Step(3);
    keys->PressKey(K::L);
    CharacterState_BLOCK_VALIX* block = nullptr;
    // A key may need a few frames to become a block state, so up to 5 are allowed; one more frame
    // then runs so that the block has picked its kind.
    for (int i = 0; i < 5 && !block; ++i) {
      runner.Step(1);
      block = dynamic_cast<CharacterState_BLOCK_VALIX*>(valix->currentState());
    }
    ASSERT_NE(block, nullptr) << valix->currentState()->ToString();
    runner.Step(1);
    const std::string got = block->currentBlock() ? block->currentBlock()->Name() : "none";
    EXPECT_TRUE(std::find(c.kinds.begin(), c.kinds.end(), got) != c.kinds.end()) << got;
    keys->ReleaseKey(K::L);
    for (K k : c.held) keys->ReleaseKey(k);
    runner.Step(40);
  }
}

}  // namespace
