// The fighter root: parts found at creation, the set-up at start, the late step's flags, pick
// candidates, being carried and thrown, slot booking and commander replacement.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/characters/FootStepPlayer.h"
#include "game/core/CameraManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/SpriteAnimatorFrameTracker.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_PICKED.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;

namespace {

using FighterRootTest = FighterTest;

/// A fighter whose parts exist before its root wakes up, as in scene data. `withAll` adds the
/// commander, slots and attack manager too.
Fighter MakeAwakeFighter(const std::string& name, Character::Faction faction, bool withAll = false) {
  // Builds the fighter by hand because MakeFighter and MakeBareFighter do not let a test leave
  // parts out. No drawer is added in either form, so one missing-part error is expected even with
  // `withAll`.
  Fighter f;
  engine::Object* root = engine::Object::Create(name);
  // The root stays inactive while its children are added, so the fighter does not wake before its
  // parts are there to be found.
  root->SetActive(false);
  f.stats = Child(root, "Stats")->AddComponent<qor::CharacterStats>();
  f.sm = Child(root, "StateMachine")->AddComponent<qor::CharacterStateMachine>();
  Child(root, "Interactions")->AddComponent<qor::CharacterInteractions>();
  // Left out by default: these three are the parts whose error lines the missing-part test looks
  // for.
  if (withAll) {
    f.slots = Child(root, "Slots")->AddComponent<qor::CharacterSlotsManager>();
    Child(root, "Attacks")->AddComponent<qor::CharacterAttackManager>();
    Child(root, "Controller")->AddComponent<qor::CharacterCommander_CPU>();
  }
  f.c = root->AddComponent<Character>();
  // Set before the root is switched on, so whatever runs at waking sees the right side rather than
  // a default.
  f.c->faction = faction;
  // The fighter wakes here, inside this call. Callers can check what waking did, such as the score
  // factor or the logged errors, without stepping a frame.
  root->SetActive(true);
  return f;
}

// Shared start of the missing-part error. The tests add a part's name to look for one line, or
// count the bare prefix to find how many parts were reported.
constexpr const char* kMissing = "Please add a child to Character gameObject with a ";

// The name is matched anywhere in the object's name and without regard to case: "CPU_vAlIx_2"
// gives 2, while "EnemyVal" holds only the first letters and stays at 1. No frame is stepped, so
// the factor must be set at waking.
TEST_F(FighterRootTest, TheSecondHeroScoresDoubleWhateverTheLetterCase) {
  struct Case {
    const char* name;
    float mul;
  } cases[] = {{"Valix", 2.0f}, {"CPU_vAlIx_2", 2.0f}, {"Gorm", 1.0f}, {"EnemyVal", 1.0f}};
  for (const Case& k : cases) {
    Fighter f = MakeAwakeFighter(k.name, Character::Faction::GOOD);
    EXPECT_FLOAT_EQ(f.stats->attackerPointsMul, k.mul) << k.name;
  }
}

// The names are compared as log text, and they are not all class names: the attack manager is
// reported as CharacterAttacksManager and the commander as CharacterController. Changing the
// wording of the message breaks this test.
TEST_F(FighterRootTest, AMissingPartIsLoggedByItsOwnNameAndTheFighterGoesOn) {
  Fighter some = MakeAwakeFighter("Partial", Character::Faction::EVIL);
  const auto& log = runner.log();
  EXPECT_TRUE(log.Contains(std::string(kMissing) + "CharacterAttacksManager attached", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains(std::string(kMissing) + "CharacterController attached", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains(std::string(kMissing) + "CharacterSlotsManager attached", engine::LogLevel::Error));
  // A part that is present must not be reported, or the three lines above would prove nothing.
  EXPECT_FALSE(log.Contains(std::string(kMissing) + "CharacterStats attached"));
  EXPECT_EQ(some.c->attacks(), nullptr);
  EXPECT_EQ(some.c->stats(), some.stats);

  // The first fighter's errors would otherwise be counted in with those of the second.
  runner.log().Clear();
  Fighter whole = MakeAwakeFighter("Whole", Character::Faction::EVIL, true);
  EXPECT_EQ(runner.log().Count(kMissing), 1) << "only the drawer is missing";
  EXPECT_TRUE(runner.log().Contains(std::string(kMissing) + "CharacterDrawer attached"));
  EXPECT_NE(whole.c->attacks(), nullptr);
  // A fighter without a drawer must still start and reach a state, so the logged error is not the
  // end of it.
  runner.Step(2);
  EXPECT_NE(whole.sm->currentState(), nullptr);
}

// Sizes are chosen per fighter. The heroes' centres are half their heights, 4.75 / 2 = 2.375 and
// 4.3 / 2 = 2.15. The enemy's centre is 0.5 in spite of its height of 4.3, and its stats radius of
// 2 becomes a capsule radius of 1.
TEST_F(FighterRootTest, EachFighterGetsItsCapsuleAtStartOnlyInALevel) {
  Fighter gorm = MakeFighter("Gorm", Character::Faction::GOOD, {0, 0, 0});
  Fighter valix = MakeFighter("Valix", Character::Faction::GOOD, {3, 0, 0});
  Fighter enemy = MakeFighter("Enemy", Character::Faction::EVIL, {6, 0, 0});
  // The hub has to know both heroes before the first step, because the capsule is made at start
  // and the two get different heights.
  hub()->gorm = gorm.c;
  hub()->valix = valix.c;
  // Changed before the step as well, since the radius is read when the capsule is made.
  enemy.stats->radius = 2.0f;
  runner.Step(1);
  struct Case {
    Fighter* f;
    float height, centre, radius;
  } cases[] = {{&gorm, 4.75f, 2.375f, 0.375f}, {&valix, 4.3f, 2.15f, 0.375f}, {&enemy, 4.3f, 0.5f, 1.0f}};
  for (const Case& k : cases) {
    auto* capsule = k.f->c->gameObject()->GetComponent<engine::CapsuleCollider>();
    // Asserted because the lines below read through the pointer.
    ASSERT_NE(capsule, nullptr) << k.f->c->gameObject()->name;
    EXPECT_FLOAT_EQ(capsule->height, k.height);
    EXPECT_EQ(capsule->center, engine::Vector3(0.0f, k.centre, 0.0f));
    EXPECT_FLOAT_EQ(capsule->radius, k.radius);
    EXPECT_EQ(capsule->direction, 1);
  }
}

TEST_F(FighterRootTest, WithoutALevelThereIsNoCapsule) {
  Fighter f = MakeBareFighter("Loner", Character::Faction::EVIL, {0, 0, 0});
  // A precondition of the test: were a hub left alive, the fighter would get a capsule as in the
  // test above and the last check would fail for the wrong reason.
  ASSERT_FALSE(qor::LevelManager::exists());
  runner.Step(1);
  EXPECT_EQ(f.c->gameObject()->GetComponent<engine::CapsuleCollider>(), nullptr);
}

// Both sides get an agent, but only the hero gets its own avoidance priority, the camera clamp and
// the footstep player.
TEST_F(FighterRootTest, HeroesGetTheirHelpersAndAPriorityAgentEnemiesNeither) {
  Fighter hero = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  Fighter enemy = MakeBareFighter("Enemy", Character::Faction::EVIL, {5, 0, 0});
  runner.Step(1);
  engine::NavMeshAgent* ha = hero.c->navMeshAgent();
  engine::NavMeshAgent* ea = enemy.c->navMeshAgent();
  ASSERT_NE(ha, nullptr);
  ASSERT_NE(ea, nullptr);
  EXPECT_EQ(ha->avoidancePriority, 40);
  // Compared with a freshly built agent instead of a number, so the test holds when the engine's
  // default changes.
  EXPECT_EQ(ea->avoidancePriority, engine::NavMeshAgent{}.avoidancePriority);
  // The agents have no speed, turning or acceleration of their own, on either side. Giving them
  // any would let them move a fighter beside its own movement.
  for (engine::NavMeshAgent* a : {ha, ea}) {
    EXPECT_FLOAT_EQ(a->radius, 0.375f);
    EXPECT_EQ(a->speed, 0.0f);
    EXPECT_EQ(a->angularSpeed, 0.0f);
    EXPECT_EQ(a->acceleration, 0.0f);
  }
  EXPECT_NE(hero.c->gameObject()->GetComponent<qor::ClampInCameraArea>(), nullptr);
  auto* steps = hero.c->gameObject()->GetComponent<qor::FootStepPlayer>();
  ASSERT_NE(steps, nullptr);
  // The footstep player is added by code, not by scene data, so the fighter must also hand itself
  // over to it.
  EXPECT_EQ(steps->character.Get(), hero.c);
  EXPECT_EQ(enemy.c->gameObject()->GetComponent<qor::ClampInCameraArea>(), nullptr);
  EXPECT_EQ(enemy.c->gameObject()->GetComponent<qor::FootStepPlayer>(), nullptr);
}

// The two settings differ in outcome: `ignoreNavmesh` means no agent is made and both getters give
// null, while `disableNavMeshAgentOnStart` leaves an agent that exists but is switched off. Code
// that uses the agent has to cope with both.
TEST_F(FighterRootTest, TemplateSettingsSkipOrSwitchOffTheAgent) {
  Fighter skip = MakeBareFighter("NoMesh", Character::Faction::EVIL, {0, 0, 0});
  // Both flags are set before the step because the agent is made at start.
  skip.c->ignoreNavmesh = true;
  Fighter off = MakeBareFighter("Off", Character::Faction::EVIL, {4, 0, 0});
  off.c->disableNavMeshAgentOnStart = true;
  runner.Step(1);
  EXPECT_EQ(skip.c->navMeshAgent(), nullptr);
  EXPECT_EQ(skip.c->agent(), nullptr);
  ASSERT_NE(off.c->agent(), nullptr);
  EXPECT_FALSE(off.c->agent()->enabled());
}

/// The fat enemy's stun leaves it a target.
struct FatStun : qor::CharacterState_STUNNED {
  // Derives from the plain stun but answers differently, so the late step has to ask the state
  // itself. A check on the state's type would make this fighter ignorable too.
  [[nodiscard]] bool ignorableState() const override { return false; }
};

TEST_F(FighterRootTest, TheLateStepMakesTheDeadCarriedThrownAndMostStunnedIgnorable) {
  // Needed by the IsInView check after the loop.
  MakeCamera();
  Fighter f = MakeBareFighter("Enemy", Character::Faction::EVIL, {0, 0, 0});
  runner.Step(1);
  struct Case {
    const char* name;
    // Lambdas without captures turn into plain function pointers, so each row can carry its own
    // ChangeState type. "dead" comes last because the checks after the loop need a dead fighter.
    void (*enter)(qor::CharacterStateMachine&);
    bool ignorable;
  } cases[] = {
      {"stunned", [](qor::CharacterStateMachine& sm) { sm.ChangeState<qor::CharacterState_STUNNED>(); }, true},
      {"fat stun", [](qor::CharacterStateMachine& sm) { sm.ChangeState<FatStun>(); }, false},
      {"carried", [](qor::CharacterStateMachine& sm) { sm.ChangeState<qor::CharacterState_PICKED>(); }, true},
      {"thrown", [](qor::CharacterStateMachine& sm) { sm.ChangeState<qor::CharacterState_THROWED>(); }, true},
      {"minigame", [](qor::CharacterStateMachine& sm) { sm.ChangeState<qor::CharacterState_MINIGAME>(); }, true},
      {"idle", [](qor::CharacterStateMachine& sm) { sm.ChangeState<qor::CharacterState_IDLE>(); }, false},
      {"dead", [](qor::CharacterStateMachine& sm) { sm.ChangeState<qor::CharacterState_DEAD>(); }, true},
  };
  for (const Case& k : cases) {
    k.enter(*f.sm);
    // The flag is worked out in the late step, not in ChangeState, so reading it before a frame
    // has run would show the previous row's answer.
    runner.Step(1);
    EXPECT_EQ(f.c->IsIgnorable(), k.ignorable) << k.name;
  }
  EXPECT_TRUE(f.c->IsInView());
  // No step follows, so `canBeIgnored` must count when IsIgnorable is asked and not only when the
  // late step runs.
  f.c->canBeIgnored = false;
  EXPECT_FALSE(f.c->IsIgnorable()) << "dead, but level scripts keep it a target";
}

// The comparison is strict: with 4 asked for, a strength of 4 makes no pair and 5 does. Entering
// also needs the fighter to be pickable, while leaving checks neither and just removes the pair.
TEST_F(FighterRootTest, APickerNeedsMoreStrengthThanTheFighterAsksAndLeavingAlwaysUnpairs) {
  Fighter enemy = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0});
  Fighter hero = MakeFighter("Hero", Character::Faction::GOOD, {1, 0, 0});
  // Handed straight to the trigger methods, so the contacts do not depend on physics. The fighter
  // is found from the collider's object.
  auto* heroBody = hero.c->gameObject()->AddComponent<engine::BoxCollider>();
  runner.Step(1);
  qor::PickablesManager& pm = hub()->pickablesManager();
  enemy.stats->strengthNeededToBePicked = 4.0f;

  // Strong enough from the start, so the empty result below can only come from the fighter not
  // being pickable.
  hero.stats->strength = 5.0f;
  enemy.c->OnTriggerEnter(*heroBody);
  EXPECT_TRUE(pm.GetCharactersThatCanPickMe(enemy.c).empty()) << "not pickable yet";

  enemy.c->SetPickable(true);
  hero.stats->strength = 4.0f;
  enemy.c->OnTriggerEnter(*heroBody);
  EXPECT_TRUE(pm.GetCharactersThatCanPickMe(enemy.c).empty()) << "equal strength is not enough";

  hero.stats->strength = 5.0f;
  enemy.c->OnTriggerEnter(*heroBody);
  EXPECT_EQ(pm.GetCharactersThatCanPickMe(enemy.c), std::vector<Character*>{hero.c});

  // The hero is now too weak to be paired. If leaving repeated the strength check, the pair would
  // stay behind after the hero had gone.
  hero.stats->strength = 0.0f;
  enemy.c->OnTriggerExit(*heroBody);
  EXPECT_TRUE(pm.GetCharactersThatCanPickMe(enemy.c).empty());

  // A contact with an object that is no fighter changes nothing.
  auto* crate = engine::Object::Create("Crate")->AddComponent<engine::BoxCollider>();
  // The crate has a collider but no fighter, so both methods must cope with finding none.
  enemy.c->OnTriggerEnter(*crate);
  enemy.c->OnTriggerExit(*crate);
  EXPECT_TRUE(pm.GetCharactersThatCanPickMe(enemy.c).empty());
}

TEST_F(FighterRootTest, APickedFighterGoesIntoTheHandAndIntoTheCarriedState) {
  Fighter enemy = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0});
  Fighter hero = MakeFighter("Hero", Character::Faction::GOOD, {1, 0, 0});
  runner.Step(1);
  enemy.c->SetPickable(true);
  // The pair is entered by hand, without a trigger contact, so that the check below can see the
  // pick remove it.
  hub()->pickablesManager().AddCandidateBind(hero.c, enemy.c);
  qor::CharacterHand& hand = *hero.c->interactions()->GetHand(qor::CharacterInteractions::LEFT);

  EXPECT_TRUE(enemy.c->TryToPick(hero.c, &hand));
  EXPECT_EQ(hand.item(), enemy.c);
  // Cleared by the pick itself, which keeps a carried fighter from being paired with the next hero
  // it touches.
  EXPECT_FALSE(enemy.c->IsPickable());
  EXPECT_TRUE(hub()->pickablesManager().GetCharactersThatCanPickMe(enemy.c).empty());
  // The state changes within TryToPick: no frame is stepped, and the cast gives null if any other
  // state is current.
  auto* picked = dynamic_cast<qor::CharacterState_PICKED*>(enemy.sm->currentState());
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->picker(), hero.c);
  EXPECT_EQ(picked->pickerHand(), &hand);

  // Held already: a second carrier cannot take it out of the first one's hand.
  Fighter other = MakeFighter("Other", Character::Faction::GOOD, {2, 0, 0});
  runner.Step(1);
  EXPECT_FALSE(enemy.c->TryToPick(other.c, other.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)));
  // The same state object, not just the same type: a refused pick must not enter the carried state
  // afresh.
  EXPECT_EQ(enemy.sm->currentState(), picked);
  EXPECT_EQ(picked->picker(), hero.c);
  // The refused hand has to stay empty, or two hands would hold one fighter.
  EXPECT_TRUE(other.c->interactions()->IsHandFree(qor::CharacterInteractions::RIGHT));

  // The carrier goes away: the carried state reads neither it nor its hand any more.
  engine::Object::DestroyImmediate(hero.c->gameObject());
  // `picked` may still be read because it is the enemy's state and the enemy is alive. Only its
  // links to the carrier have gone null.
  EXPECT_EQ(picked->picker(), nullptr);
  EXPECT_EQ(picked->pickerHand(), nullptr);
}

/// A drawer that shows one named sprite frame.
struct FrameDrawer : qor::CharacterDrawer_DEFAULT {
  std::string sprite;
  // Lets a test name the frame directly, with no clip playing.
  [[nodiscard]] std::string GetCurrentSpriteName() const override { return sprite; }
};

// The results are the points stored for the frame, as they stand, and the fighter's own position
// of (5, 1, 2) plays no part in them. The order is pick point, then midPoint, then the feet.
TEST_F(FighterRootTest, ACarriedFighterIsHeldAtThePickPointOfItsCurrentFrame) {
  Fighter enemy = MakeBareFighter("Enemy", Character::Faction::EVIL, {5, 1, 2});
  auto* drawer = Child(enemy.c->gameObject(), "Body")->AddComponent<FrameDrawer>();
  drawer->sprite = "enemy_stunned_3";
  qor::SpriteAnimatorFrameTracker* tracker = qor::SpriteAnimatorFrameTracker::instance();
  // The library of the shared tracker, the same one the fighter asks, so a frame added here is
  // found by GetPickHandlePosition.
  qor::SpriteAnimationTrackerLibrary& lib = tracker->GetLibrary("PickPoint");
  lib.frames.push_back({"enemy_stunned_3", "", {120.0f, 40.0f}, 0.0f, false, {0.0f, 0.0f}});
  lib.Initialize();
  EXPECT_EQ(enemy.c->GetPickHandlePosition(), engine::Vector3(120.0f, 40.0f, 0.0f));
  // A frame without the point is held by its body centre, else by its feet: pixel (0, 0) would
  // hang it far beside the carrier's hand.
  drawer->sprite = "enemy_idle_0";
  // This frame has neither a pick point nor a midPoint yet, so the last choice is used.
  EXPECT_EQ(enemy.c->GetPickHandlePosition(), engine::Vector3(128.0f, 200.0f, 0.0f));
  // GetPoint hands back a reference, so the assignment changes the tracker's own entry. With a
  // midPoint in place the same frame is no longer held by its feet.
  tracker->GetPoint("midPoint", "enemy_idle_0").point = {126.0f, 150.0f};
  EXPECT_EQ(enemy.c->GetPickHandlePosition(), engine::Vector3(126.0f, 150.0f, 0.0f));
}

TEST_F(FighterRootTest, DropAndThrowOfACarriedFighterAreTheSame) {
  const engine::Vector3 force{300.0f, 150.0f, 0.0f};
  // One pass calls Drop and the other Throw, with the same force, and both must pass the same
  // checks.
  for (bool throwIt : {false, true}) {
    Fighter enemy = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0});
    Fighter hero = MakeFighter("Hero", Character::Faction::GOOD, {1, 0, 0});
    runner.Step(1);
    // Entered so that the later check can show the flight removes the pair; without it the list
    // would be empty anyway.
    hub()->pickablesManager().AddCandidateBind(hero.c, enemy.c);
    if (throwIt)
      enemy.c->Throw(force);
    else
      enemy.c->Drop(force);
    // Read without a step, so the change of state has to happen inside the call. The force must
    // arrive unchanged as the push.
    auto* flight = dynamic_cast<qor::CharacterState_THROWED*>(enemy.sm->currentState());
    ASSERT_NE(flight, nullptr) << throwIt;
    EXPECT_EQ(flight->pushVector(), force);
    EXPECT_TRUE(hub()->pickablesManager().GetCharactersThatCanPickMe(enemy.c).empty());
    // Both fighters go at once, so the second pass does not share the level with the first pair.
    engine::Object::DestroyImmediate(enemy.c->gameObject());
    engine::Object::DestroyImmediate(hero.c->gameObject());
  }
}

// A fighter keeps a single booked slot, and RemoveBooking clears it whichever slot it is given. A
// caller cannot use it to give up one slot while keeping another.
TEST_F(FighterRootTest, RemovingAnyBookingClearsTheBookedSlot) {
  Fighter target = MakeFighter("Target", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU, {{2, 0, 0}, {-2, 0, 0}});
  Fighter hero = MakeFighter("Hero", Character::Faction::GOOD, {5, 0, 0});
  hero.c->AddBooking(target.slotList[0]);
  EXPECT_EQ(hero.c->GetBookedSlot(), target.slotList[0]);
  // The hero stands at x = 5 and the slot at x = 2, which gives 3.
  EXPECT_FLOAT_EQ(hero.c->GetSlotDistance(*target.slotList[0]), 3.0f);
  // This slot was never booked by the hero.
  hero.c->RemoveBooking(target.slotList[1]);
  EXPECT_EQ(hero.c->GetBookedSlot(), nullptr);
}

TEST_F(FighterRootTest, APlayerCommanderReplacesTheComputerOneUnderASingleController) {
  Fighter f = MakeFighter("Hero", Character::Faction::GOOD, {0, 0, 0}, Driver::CPU);
  runner.Step(1);
  auto* human = f.c->SetCommander<qor::CharacterCommander_PLAYER>();
  // A frame passes before the count, so the replaced commander need not vanish within the call
  // itself.
  runner.Step(1);
  int controllers = 0;
  for (engine::Transform* t : f.c->transform().children())
    if (t->gameObject()->name == "Controller") {
      ++controllers;
      // Checked on each child of that name, so a leftover controller fails here as well as in the
      // count.
      EXPECT_EQ(t->gameObject()->GetComponent<qor::CharacterCommander>(), human);
    }
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(f.c->commander(), human);
}

TEST_F(FighterRootTest, AttackAndHudEventsReachTheirListenersInOrder) {
  Fighter f = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  f.c->FireAttackEvent();  // no listeners: nothing happens
  std::string heard;
  // The returned connection is dropped, yet this listener hears both calls: letting go of a
  // connection does not end the subscription, only Remove does.
  f.c->OnAttack.Subscribe([&] { heard += "a"; });
  engine::Connection second = f.c->OnAttack.Subscribe([&] { heard += "b"; });
  f.c->events().OnNotEnoughSpecialCharge.Subscribe([&] { heard += "charge"; });
  f.c->events().OnAskFriendHelp.Subscribe([&] { heard += "help"; });
  f.c->FireAttackEvent();
  second.Remove();
  f.c->FireAttackEvent();
  f.c->events().CallNotEnoughSpecialCharge();
  f.c->events().CallAskFriendHelp();
  // Read in pieces: "ab" from the first call, "a" once the second listener is removed, then
  // "charge" and "help".
  EXPECT_EQ(heard, "abachargehelp");
}

TEST_F(FighterRootTest, PartsBindToTheFighterOnTheirParentAndStepEachFrame) {
  struct Counting : qor::CharacterComponent {
    int steps = 0;
    // Counts its calls, so a part that missed a frame or ran twice in one shows up.
    void Exec() override { ++steps; }
  };
  Fighter f = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  auto* part = Child(f.c->gameObject(), "Part")->AddComponent<Counting>();
  runner.Step(3);
  EXPECT_EQ(part->character(), f.c);
  // Three frames give three steps, so the frame in which the part starts counts too.
  EXPECT_EQ(part->steps, 3);
}

// Move adds to the position at once: (1, 0, 2) plus (0.5, 0, -1) gives (1.5, 0, 1), with no frame
// in between.
TEST_F(FighterRootTest, MoveIsAWorldTranslationAndTheDebugLineNamesStateHealthAndCommander) {
  Fighter f = MakeFighter("Hero", Character::Faction::GOOD, {1, 0, 2});
  runner.Step(1);
  f.c->Move({0.5f, 0.0f, -1.0f});
  EXPECT_EQ(f.c->GetPosition(), engine::Vector3(1.5f, 0.0f, 1.0f));
  f.stats->health = 75.0f;
  const std::string line = f.c->DebugText();
  // rfind from position 0 only matches at the very start, so this compares the beginning of the
  // line and leaves the text after the last bar free. Health of 75.0 is printed without decimals.
  EXPECT_EQ(line.rfind("[Hero]STATE:CharacterState_IDLE|HP:75|", 0), 0u) << line;
  f.c->DebugLog();
  EXPECT_TRUE(runner.log().Contains(line));
}

}  // namespace
