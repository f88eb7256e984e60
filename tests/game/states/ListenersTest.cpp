// The button listeners of the standing state in their priority order, the combos of the press
// buffer, and the attack state's charge test with its fallback.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/CharacterAttackManager.h"
#include "game/core/PickablesManager.h"
#include "game/items/InteractiveItem.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_WALK.h"
#include "tests/game/characters/AttackFixture.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterAttack;
using qor::InputState;
using Group = CharacterAttack::GROUP;
using Button = InputState::ButtonState;

namespace {

// Gives one fighter with an attack manager and one attack for each group under test. Most tests
// hand an InputState straight to the current state instead of pressing keys on a device, so what
// they check is the state's own choice.
struct ListenersTest : FighterTest {
  Fighter hero;
  qor::CharacterAttackManager* manager = nullptr;
  CharacterAttack *punch = nullptr, *kick = nullptr, *combo = nullptr, *fallback = nullptr;

  void SetUp() override {
    SetDifficulty(2);
    hero = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
    manager = Child(hero.c->gameObject(), "Attacks")->AddComponent<qor::CharacterAttackManager>();
    // FIRST makes the choice within a group predictable, so the tests can name the attack they
    // expect.
    manager->selectionMode = qor::CharacterAttackManager::SELECTION_MODE::FIRST;
    punch = AddAttack("Punch", Group::ATTACK0);
    kick = AddAttack("Kick", Group::ATTACK1);
    fallback = AddAttack("Shove", Group::ATTACK1_FALLBACK);
    combo = AddAttack("Triple", Group::COMBO0);
    // The combo is the first attack button twice and then the second one.
    combo->combo.inputStates = {Step(Button::DOWN, Button::OFF), Step(Button::DOWN, Button::OFF),
                                Step(Button::OFF, Button::DOWN)};
  }
  // Puts the attack on a child of the manager's object. The group decides which button or combo it
  // answers to.
  CharacterAttack* AddAttack(const std::string& name, Group g) {
    auto* a = Child(manager->gameObject(), name)->AddComponent<CharacterAttack>();
    a->group = g;
    return a;
  }
  // Builds one press. The run button defaults to OFF, so a step of a combo names only the two
  // attack buttons.
  static InputState Step(Button a0, Button a1, Button run = Button::OFF) {
    InputState s;
    s.attack0 = a0;
    s.attack1 = a1;
    s.run = run;
    return s;
  }
  // Asks the machine each time, because one press can replace the state and a kept pointer would
  // then show the old one.
  qor::CharacterState* state() { return hero.sm->currentState(); }
  InputState& in() { return state()->inputState(); }
  // Null unless the fighter is in the attack state, so a comparison with an attack checks both the
  // state and the attack chosen.
  CharacterAttack* performing() {
    auto* a = dynamic_cast<qor::CharacterState_ATTACK0*>(state());
    return a ? a->currentAttack() : nullptr;
  }
  /// An item put straight into the hero's right hand.
  qor::PickableItem* HoldItem(bool throwable) {
    // No pick-up state is involved, so the fighter is still standing when the button under test is
    // pressed.
    auto* item = engine::Object::Create("Crate")->AddComponent<qor::PickableItem>();
    item->canBeThrown = throwable;
    hero.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)->AddItem(item);
    return item;
  }
};

struct Taker {
  int calls = 0;
  void Take(Character*, InputState&) { ++calls; }
};

// press arranges the surroundings and fills in the buttons, then one Update runs, and reached
// judges the outcome. reached may also undo what press set up.
struct PriorityCase {
  const char* name;
  std::function<void(ListenersTest&, InputState&)> press;
  std::function<bool(ListenersTest&)> reached;
};

TEST_F(ListenersTest, TheStandingStateHearsThrowAttackGrabMoveAndBlockInThatOrder) {
  using T = ListenersTest;
  // Static so that the lambdas can use it without capturing it. Its count lasts from case to case,
  // so each case that uses it sets it to zero first.
  static Taker taker;
  const PriorityCase cases[] = {
      {"attack0 attacks with the first button's attack", [](T&, InputState& i) { i.attack0 = Button::DOWN; },
       [](T& t) { return t.performing() == t.punch; }},
      {"both buttons in one frame: the second attack replaces the first, and the run speed-up ends",
       [](T& t, InputState& i) {
         // The speed-up starts at 2, so reading 0 afterwards shows that it was ended and not
         // merely absent.
         t.manager->extraSpeed = 2.0f;
         i.attack0 = i.attack1 = Button::DOWN;
       },
       [](T& t) { return t.performing() == t.kick && t.manager->extraSpeed == 0.0f; }},
      {"attack1 with an item in hand throws it",
       [](T& t, InputState& i) {
         // The same button without an item would start the kick, so this case shows that throwing
         // is heard before attacking.
         t.HoldItem(true);
         i.attack1 = Button::DOWN;
       },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_THROW>(); }},
      {"grab with an item that cannot be thrown drops it and stands",
       [](T& t, InputState& i) {
         // False means the item cannot be thrown, which turns the grab from a throw into a drop.
         t.HoldItem(false);
         i.grab = Button::DOWN;
       },
       [](T& t) {
         // IDLE alone would also hold if the press had done nothing, so the empty hands are what
         // prove the drop.
         return t.hero.sm->IsState<qor::CharacterState_IDLE>() && !t.hero.c->interactions()->HasItemInHands();
       }},
      {"grab with a body in reach picks it up",
       [](T& t, InputState& i) {
         Fighter body = MakeBareFighter("Body", Character::Faction::EVIL, {1, 0, 0});
         // The body is entered as a candidate by hand, since no frame runs between the press and
         // the check.
         t.hub()->pickablesManager().AddCandidateBind(t.hero.c, body.c);
         i.grab = Button::DOWN;
       },
       [](T& t) {
         auto* g = dynamic_cast<qor::CharacterState_GRAB*>(t.state());
         // The state alone is not enough: the thing held has to be that very body.
         return g && g->item() == engine::Object::Find("Body")->GetComponent<Character>();
       }},
      {"block", [](T&, InputState& i) { i.block = Button::DOWN; },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_BLOCK>(); }},
      {"a move with block pressed blocks",
       [](T&, InputState& i) {
         // Block wins over the move. The next case sends the same move without it and walks.
         i.moveVector = {1, 0, 0};
         i.block = Button::DOWN;
       },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_BLOCK>(); }},
      {"a move alone walks",
       [](T&, InputState& i) {
         i.moveVector = {1, 0, 0};
       },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_WALK>(); }},
      {"a taken attack button is handed to the callback, every frame, whatever the buttons",
       [](T& t, InputState& i) {
         taker.calls = 0;
         t.hero.sm->TakeAttackInputControl(&taker, &Taker::Take);
         i.attack0 = Button::DOWN;
       },
       [](T& t) {
         // The result is taken before control is given back. Without LeaveInputControl the
         // callback would go on taking the attack buttons from the cases that follow, as they use
         // the same hero.
         const bool ok = t.hero.sm->IsState<qor::CharacterState_IDLE>() && taker.calls == 1;
         t.hero.sm->LeaveInputControl(&taker, &Taker::Take);
         return ok;
       }},
      {"a taken grab button never picks anything up",
       [](T& t, InputState& i) {
         taker.calls = 0;
         Fighter body = MakeBareFighter("Body2", Character::Faction::EVIL, {1, 0, 0});
         // With this body in reach an ordinary grab would pick it up, as in the case above, so
         // staying in IDLE shows that the callback came first.
         t.hub()->pickablesManager().AddCandidateBind(t.hero.c, body.c);
         t.hero.sm->TakeGrabInputControl(&taker, &Taker::Take);
         i.grab = Button::DOWN;
       },
       [](T& t) {
         const bool ok = t.hero.sm->IsState<qor::CharacterState_IDLE>() && taker.calls == 1;
         t.hero.sm->LeaveInputControl(&taker, &Taker::Take);
         return ok;
       }},
      {"an item that takes the attack button is used with it",
       [](T& t, InputState& i) {
         auto* lever = engine::Object::Create("Lever")->AddComponent<qor::InteractiveItem>();
         // With the flag set, the first attack button uses the lever and does not punch. The next
         // case clears it and gets the punch.
         lever->canInteractByAttackButton = true;
         t.hero.c->interactions()->SetNearInteractiveItem(lever);
         i.attack0 = Button::DOWN;
       },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_INTERACT>(); }},
      {"one that does not: attack0 attacks",
       [](T& t, InputState& i) {
         auto* lever = engine::Object::Create("Lever")->AddComponent<qor::InteractiveItem>();
         lever->canInteractByAttackButton = false;
         t.hero.c->interactions()->SetNearInteractiveItem(lever);
         i.attack0 = Button::DOWN;
       },
       [](T& t) { return t.performing() == t.punch; }},
      {"and grab uses it",
       [](T& t, InputState& i) {
         auto* lever = engine::Object::Create("Lever")->AddComponent<qor::InteractiveItem>();
         // The flag for the attack button keeps its default here, as grab is the button under
         // test.
         t.hero.c->interactions()->SetNearInteractiveItem(lever);
         i.grab = Button::DOWN;
       },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_INTERACT>(); }},
      {"grab with the friend down but out of reach stands and goes on (here: walks nowhere)",
       [](T& t, InputState& i) {
         // The friend lies 30 units away, and the hub is told that these two fighters are the
         // heroes so that they count as friends.
         Fighter fr = MakeBareFighter("Friend", Character::Faction::GOOD, {30, 0, 0});
         fr.sm->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
         t.hub()->gorm = t.hero.c;
         t.hub()->valix = fr.c;
         i.grab = Button::DOWN;
       },
       [](T& t) { return t.hero.sm->IsState<qor::CharacterState_IDLE>(); }},
  };
  for (const PriorityCase& k : cases) {
    hero.c->gameObject()->name = "Hero";
    runner.Step(1);
    // One hero serves all the cases, so each begins from a newly begun standing state, whatever
    // the last one left him in.
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    // An item kept from the previous case would draw the attack or grab button to itself.
    hero.c->interactions()->SetNearInteractiveItem(nullptr);
    InputState press;
    k.press(*this, press);
    // Called by hand, without the runner, so exactly one decision is made from exactly this press.
    state()->ProcessInput(press);
    state()->Update();
    EXPECT_TRUE(k.reached(*this)) << k.name << " (state " << state()->ToString() << ")";
    // Each case starts with empty hands and nothing around.
    for (int h : {0, 1}) hero.c->interactions()->GetHand(h)->RemoveItem();
    // Find gives one object at a time, so the loop goes on until no object of that name is left.
    for (const char* name : {"Body", "Body2", "Lever", "Friend", "Crate"})
      while (engine::Object* o = engine::Object::Find(name)) engine::Object::DestroyImmediate(o);
    // The friend case makes the hero and his friend the hub's two heroes; later cases must not
    // start with that pair.
    hub()->gorm.Reset();
    hub()->valix.Reset();
  }
}

TEST_F(ListenersTest, ACombosStepsMatchInOrderSkippingOtherPressesAndNeedAsMuchChargeAsTheyCost) {
  runner.Step(1);
  struct ComboCase {
    const char* name;
    std::vector<InputState> buffered;
    float charge;
    bool recognised;
  };
  const ComboCase cases[] = {
      {"the steps with a run press between",
       {Step(Button::DOWN, Button::OFF), Step(Button::OFF, Button::OFF, Button::DOWN), Step(Button::DOWN, Button::OFF),
        Step(Button::OFF, Button::DOWN)},
       100.0f,
       true},
      {"the steps out of order",
       {Step(Button::OFF, Button::DOWN), Step(Button::DOWN, Button::OFF), Step(Button::DOWN, Button::OFF)},
       100.0f,
       false},
      {"a combo costing exactly the charge",
       {Step(Button::DOWN, Button::OFF), Step(Button::DOWN, Button::OFF), Step(Button::OFF, Button::DOWN)},
       40.0f,
       true},
      {"a combo costing more than the charge",
       {Step(Button::DOWN, Button::OFF), Step(Button::DOWN, Button::OFF), Step(Button::OFF, Button::DOWN)},
       39.0f,
       false},
  };
  // The last two cases stand on either side of this cost: a charge of 40 is just enough for the
  // combo to be recognised, and 39 is not.
  combo->specialChargeNeeded = 40.0f;
  for (const ComboCase& k : cases) {
    hero.stats->specialAttackCharge = k.charge;
    qor::CharacterState* s = hero.sm->ChangeState<qor::CharacterState_IDLE>();
    qor::InputBuffer& buffer = s->inputState().buffer();
    // Empty clears the buffer, whereas isEmpty below only asks. The steps have to be the only
    // presses in it.
    buffer.Empty();
    // Pushed in directly, so the matching is tested by order alone, without frames passing between
    // the presses.
    for (const InputState& e : k.buffered) buffer.inputStates()->push_back(e);
    // The return value says whether the combo was recognised, and if so the fighter has already
    // changed to the attack state.
    EXPECT_EQ(s->ListenAttackComboInput<qor::CharacterState_ATTACK0>(buffer, Group::COMBO0), k.recognised) << k.name;
    // The attack state then wants strictly more charge than the combo costs, else its fallback.
    CharacterAttack* expected = !k.recognised ? nullptr : k.charge > 40.0f ? combo : fallback;
    // Two different comparisons meet here. At 100 the combo is performed; at 40 it is recognised,
    // but 40 > 40 is false, so the fallback is performed; at 39 no attack starts at all.
    EXPECT_EQ(performing(), expected) << k.name;
    if (k.recognised) {
      EXPECT_TRUE(buffer.isEmpy()) << k.name << ": the same presses fire no second combo";
      // The buffer was emptied by the first recognition, so asking again finds no steps to match.
      EXPECT_FALSE(s->ListenAttackComboInput<qor::CharacterState_ATTACK0>(buffer, Group::COMBO0)) << k.name;
    }
  }
}

TEST_F(ListenersTest, ASingleAttackNeedsStrictlyMoreChargeElseTheFallbackIsPerformedAndTheHudTold) {
  runner.Step(1);
  // Never reset between the cases, so the table holds running totals: 1, 2, 2, 2.
  int told = 0;
  auto conn = hero.c->events().OnNotEnoughSpecialCharge.Subscribe([&] { ++told; });
  struct ChargeCase {
    float needed, charge;
    CharacterAttack* performed;
    int told;
  };
  // With a need of 0 and a charge of 0 even a free attack fails, as 0 > 0 is false. 40 against 40
  // fails in the same way, while 41 against 40 and 0.5 against 0 pass and leave the total at 2.
  const ChargeCase cases[] = {{0, 0, fallback, 1}, {40, 40, fallback, 2}, {40, 41, punch, 2}, {0, 0.5f, punch, 2}};
  for (const ChargeCase& k : cases) {
    punch->specialChargeNeeded = k.needed;
    hero.stats->specialAttackCharge = k.charge;
    // Going through IDLE ends the attack of the previous case before the next one is chosen.
    hero.sm->ChangeState<qor::CharacterState_IDLE>();
    // The attack has to be set before the change, since the attack state takes the manager's
    // choice when it begins.
    manager->SetAttack(punch);
    auto* attack = hero.sm->ChangeState<qor::CharacterState_ATTACK0>();
    EXPECT_EQ(attack->currentAttack(), k.performed) << k.needed << " at " << k.charge;
    EXPECT_EQ(told, k.told) << k.needed << " at " << k.charge;
    EXPECT_EQ(k.performed->dontAddCharge(), k.performed == fallback) << "the fallback earns no charge";
  }
  conn.Remove();

  // The fallback group missing: an attack of the first button is performed.
  engine::Object::DestroyImmediate(fallback->gameObject());
  // A second fighter whose manager has never held a fallback attack.
  Fighter other = MakeBareFighter("Other", Character::Faction::GOOD, {5, 0, 0});
  auto* m = Child(other.c->gameObject(), "Attacks")->AddComponent<qor::CharacterAttackManager>();
  m->selectionMode = qor::CharacterAttackManager::SELECTION_MODE::FIRST;
  // No group is set here, so the jab keeps its default one.
  auto* jab = Child(m->gameObject(), "Jab")->AddComponent<CharacterAttack>();
  jab->specialChargeNeeded = 50.0f;
  runner.Step(1);
  // 10 is less than the 50 needed, so the charge test fails. With no fallback to turn to, the jab
  // is performed all the same, but it earns no charge.
  other.stats->specialAttackCharge = 10.0f;
  auto* st = other.sm->ChangeState<qor::CharacterState_ATTACK0>();
  EXPECT_EQ(st->currentAttack(), jab);
  EXPECT_TRUE(jab->dontAddCharge());
}

TEST_F(ListenersTest, TheAttackStateEndsOnceHowEverItIsLeftAndIgnoresBlowsOnceItsAttackHasGotGoing) {
  // The scripted drawer lets the test decide through playing when the clip is over.
  auto* body = Child(hero.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
  punch->animationClipName_attack = "punch";
  runner.Step(1);
  int ends = 0;
  manager->SetAttack(punch);
  auto* st = hero.sm->ChangeState<qor::CharacterState_ATTACK0>();
  // OnEnd belongs to this state object, so a second attack state needs a subscription of its own.
  auto conn = st->OnEnd.Subscribe([&] { ++ends; });
  FixedDamager rock(10.0f);
  runner.Step(1);
  st->ProcessHit(&rock, {0, 0, 0}, qor::DamagerHitType::STANDARD);  // 1/60 s in: interrupted
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_HITTED>());
  // One blow of 10 from a full health of 100.
  EXPECT_FLOAT_EQ(hero.stats->health, 90.0f);
  // The blow both interrupts the attack and leads to another state, and still OnEnd fires only
  // once.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(punch->IsEnded());
  conn.Remove();

  // Half a second for the blow's effect to pass before the second attack.
  runner.Step(30);
  manager->SetAttack(punch);
  st = hero.sm->ChangeState<qor::CharacterState_ATTACK0>();
  // Set to zero so that the second half counts only its own ending.
  ends = 0;
  conn = st->OnEnd.Subscribe([&] { ++ends; });
  runner.StepSeconds(0.2);  // past the 0.15 s after which blows no longer interrupt
  // Asserted first because the next line calls the state through st, which is of use only while it
  // is the current state.
  ASSERT_EQ(hero.sm->currentState(), st);
  st->ProcessHit(&rock, {0, 0, 0}, qor::DamagerHitType::STANDARD);
  // Still the 90 left by the first blow; a blow that counted would have made it 80.
  EXPECT_FLOAT_EQ(hero.stats->health, 90.0f) << "not even damage";
  EXPECT_EQ(hero.sm->currentState(), st);
  body->playing = false;  // the clip ends: the attack ends and the fighter stands
  runner.Step(3);
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>());
  // An attack that ends with its clip also fires OnEnd once, as the interrupted one did.
  EXPECT_EQ(ends, 1);
  conn.Remove();
}

// ChangeState returns the type that was asked for even when an override supplies another state, so
// a state used in place of a base state has to derive from it. Checked when compiling.
static_assert(std::is_base_of_v<qor::CharacterState_STUNNED, qor::CharacterState_STUNNED_PLAYER>);
static_assert(std::is_base_of_v<qor::CharacterState_BLOCK, qor::CharacterState_BLOCK_GORM>);
static_assert(std::is_base_of_v<qor::CharacterState_IDLE, qor::CharacterState_IDLE_PLAYER>);

TEST_F(ListenersTest, TheHeroesIdleTakesItsPoseFromAdrenalineAndEndsTheRunOfBlowsAfterHalfASecond) {
  auto* body = Child(hero.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
  runner.Step(1);
  struct PoseCase {
    float adrenaline;
    bool stealth;
    const char* clip;
  };
  // The step from calm to fighting pose lies between 0.2 and 0.5. In the last case stealth wins,
  // although an adrenaline of 0.9 would call for the fighting pose.
  for (const PoseCase& k :
       {PoseCase{0.2f, false, "idle"}, PoseCase{0.5f, false, "idle_fight"}, PoseCase{0.9f, true, "stealth_idle"}}) {
    // Set again for each case, as the state changes the clip and one case's pose must not be taken
    // for the next one's.
    body->SetAnimationClipName(Anim::IDLE, "stealth_idle", true);
    hero.stats->adrenaline = k.adrenaline;
    hero.c->interactions()->stealthMode = k.stealth;
    hero.sm->ChangeState<qor::CharacterState_IDLE_PLAYER>();
    EXPECT_EQ(body->GetAnimationClipName(Anim::IDLE, ""), k.clip) << k.adrenaline;
  }
  hero.c->interactions()->stealthMode = false;
  manager->extraSpeed = 2.0f;
  // Entered anew, so the half second is counted from here and not from the last pose case.
  hero.sm->ChangeState<qor::CharacterState_IDLE_PLAYER>();
  runner.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(manager->extraSpeed, 2.0f);
  // 0.6 seconds in all. The speed-up was whole at 0.4, so it ended between the two checks.
  runner.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(manager->extraSpeed, 0.0f) << "a pause in attacking ends the speed-up";
}

}  // namespace
