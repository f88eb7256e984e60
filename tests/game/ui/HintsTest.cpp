// The button prompts of a human hero in the tutorial: which prompt each situation gives and over
// what, the button of the player's own device, the hide on a hero switch and on the hide-guides
// switch, and a prompt whose target goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/items/BreakableItem.h"
#include "game/items/PickableItem.h"
#include "game/services/KeyboardRemap.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/HUDButtonHint.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/ui/PromptPlayers.h"

using qor::Character;
using qor::HUDButtonHint;

namespace {

// Checks which button prompt the hint manager puts over which element for a human Valix and a
// computer-run Gorm in the tutorial. A test arranges a situation through the level's managers or
// through static switches, steps three frames so that one prompt refresh is sure to fall among
// them, and reads the prompt's target, action, clip or label. Tests that need Gorm as the player's
// hero call Switch first. The static switches, the current cutscene, the counter targets and the
// player slots outlive the level, so the teardown puts them back.
struct HintsTest : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::LevelManager* level = nullptr;
  Character* gorm = nullptr;
  Character* valix = nullptr;

  // The two commander checks pin down what the tests rest on: prompts go to a human's hero, so
  // with the roles the other way round the expectations would fail for the wrong reason. The table
  // test also calls this by hand, at first on top of the level the framework's own call has just
  // loaded, so it must work with a level already in place.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(qortest::LoadTutorialForOneKeyboardPlayer(runner));
    level = qor::LevelManager::instance();
    gorm = level->gorm.Get();
    valix = level->valix.Get();
    ASSERT_NE(gorm, nullptr);
    ASSERT_NE(valix, nullptr);
    ASSERT_TRUE(valix->commander()->isHuman());
    ASSERT_FALSE(gorm->commander()->isHuman());
  }
  // Puts back static state that would otherwise leak into the next test, such as hidden guides or
  // a cutscene that suppresses prompts. It can run twice in a row, since the table test calls it
  // after each case and the framework calls it once more at the end, so each step here has to bear
  // repeating.
  void TearDown() override {
    qor::CharacterState_BLOCK_GORM::ScrumBlock::isRunning = false;
    qor::Cutscene::currentCutscene.Reset();
    qor::KeyboardRemap::Empty();
    qor::HintManager::toggle = true;
    qor::HintManager::CounterTargets::Clear();
    qor::PlayerManager::ResetSlots();
  }
  qor::HintManager& hints() { return level->hintManager(); }
  HUDButtonHint* Prompt(const Character* c) { return hints().ButtonHintOf(c); }
  // A hero without a prompt object counts as not shown, so a negative check passes both for a
  // hidden prompt and for none at all. Tests that read the prompt's fields first assert that it is
  // shown.
  bool Shown(const Character* c) {
    HUDButtonHint* h = Prompt(c);
    return h && h->IsShown();
  }
  // The refresh runs one frame in three.
  void Refresh() { runner.Step(3); }
  // The object is moved before the component is added, so the item is in place from the moment it
  // exists. The tests then register it as a candidate themselves and do not wait for the hero to
  // notice it.
  qor::PickableItem* ItemAt(const engine::Vector3& p) {
    engine::Object* o = engine::Object::Create("Bottle");
    o->transform().SetPosition(p);
    return o->AddComponent<qor::PickableItem>();
  }
  // Passing true brings inactive objects into the search. The first match wins, and null means
  // that no component of this type sits on an object of that name.
  template <typename T>
  static T* Named(const char* name) {
    for (T* c : engine::Object::FindObjectsOfType<T>(true))
      if (c->gameObject()->name == name) return c;
    return nullptr;
  }
  // A thug of the tutorial's fight, brought in beside the hero (they wait inactive for their fight).
  Character* Thug(const char* name) {
    for (Character* c : engine::Object::FindObjectsOfType<Character>(true))
      if (c->gameObject()->name == name) {
        // Switched on first, because an inactive thug could take no part in a hold or be offered
        // for lifting; then placed one unit from Valix along x, which is within his reach.
        c->gameObject()->SetActive(true);
        c->transform().SetPosition(valix->GetPosition() + engine::Vector3(1.0f, 0.0f, 0.0f));
        return c;
      }
    return nullptr;
  }
};

// Each case runs in a freshly loaded level, because stunned heroes, registered items and a started
// cutscene would otherwise carry over into the next. An empty action name marks the cases that
// expect no prompt; the others must name both the action and the element it hangs over.
TEST_F(HintsTest, EachSituationPromptsItsActionOverItsTarget) {
  struct Case {
    const char* name;
    // Sets the situation up; returns the element the prompt must follow (none: no prompt).
    std::function<qor::IGameElement*(HintsTest&)> setUp;
    const char* action;
  };
  const Case cases[] = {
      {"nothing around", [](HintsTest&) -> qor::IGameElement* { return nullptr; }, ""},
      {"an item at his feet",
       [](HintsTest& t) -> qor::IGameElement* {
         qor::PickableItem* item = t.ItemAt(t.valix->GetPosition());
         t.level->pickablesManager().AddCandidateBind(t.valix, item);
         return item;
       },
       "Grab"},
      {"a stunned thug he can lift",
       [](HintsTest& t) -> qor::IGameElement* {
         Character* thug = t.Thug("Thug_A");
         if (!thug) return nullptr;
         t.level->pickablesManager().AddCandidateBind(t.valix, thug);
         return thug;
       },
       "Grab"},
      {"his downed friend beside him, an item too",
       [](HintsTest& t) -> qor::IGameElement* {
         // The item is registered first and would earn a Grab prompt of its own, so the friend
         // being the target proves that reviving him takes precedence.
         t.level->pickablesManager().AddCandidateBind(t.valix, t.ItemAt(t.valix->GetPosition()));
         t.gorm->transform().SetPosition(t.valix->GetPosition() + engine::Vector3(1.5f, 0.0f, 0.0f));
         t.gorm->stateMachine()->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
         return t.gorm;
       },
       "Grab"},
      {"his downed friend on a diagonal the revive reaches",
       [](HintsTest& t) -> qor::IGameElement* {
         // Each axis under 3 units apart, though more than 3 in a straight line.
         t.gorm->transform().SetPosition(t.valix->GetPosition() + engine::Vector3(2.5f, 0.0f, 2.5f));
         // The offset of 2.5 on x and z is about 3.54 units in a straight line, so a check by
         // distance would refuse it while the check by axis accepts it.
         t.gorm->stateMachine()->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
         return t.gorm;
       },
       "Grab"},
      {"his downed friend far away",
       [](HintsTest& t) -> qor::IGameElement* {
         // Eight units on x is past the limit of 3 on that axis, so the friend is downed yet no
         // prompt may appear.
         t.gorm->transform().SetPosition(t.valix->GetPosition() + engine::Vector3(8.0f, 0.0f, 0.0f));
         t.gorm->stateMachine()->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
         return nullptr;
       },
       ""},
      {"a crate within reach on the side he faces",
       [](HintsTest& t) -> qor::IGameElement* {
         t.valix->transform().SetPosition(engine::Vector3(8.8f, 0.0f, 1.0f));
         t.valix->SetDirection(engine::Vector3(-1.0f, 0.0f, 0.0f));
         return t.Named<qor::BreakableItem>("Crate_1");
       },
       "Attack0"},
      {"a crate within reach behind him",
       [](HintsTest& t) -> qor::IGameElement* {
         // Same spot as in the case before, with the facing alone reversed, so the missing prompt
         // can be put down to the direction and not to the distance.
         t.valix->transform().SetPosition(engine::Vector3(8.8f, 0.0f, 1.0f));
         t.valix->SetDirection(engine::Vector3(1.0f, 0.0f, 0.0f));
         return nullptr;
       },
       ""},
      {"an item at his feet during a cutscene",
       [](HintsTest& t) -> qor::IGameElement* {
         // The item alone would give a Grab prompt, as the second case shows, so its absence here
         // comes from the cutscene.
         t.level->pickablesManager().AddCandidateBind(t.valix, t.ItemAt(t.valix->GetPosition()));
         qor::Cutscene::currentCutscene = engine::Object::Create("Cutscene")->AddComponent<qor::Cutscene>();
         return nullptr;
       },
       ""},
      {"the computer's hero next to an item",
       [](HintsTest& t) -> qor::IGameElement* {
         t.level->pickablesManager().AddCandidateBind(t.gorm, t.ItemAt(t.gorm->GetPosition()));
         return nullptr;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    qor::IGameElement* target = c.setUp(*this);
    Refresh();
    EXPECT_FALSE(Shown(gorm)) << "the computer's hero gets no prompt";
    // This branch has to tear down before it moves on, since continue skips the call at the end of
    // the loop.
    if (c.action[0] == '\0') {
      EXPECT_FALSE(Shown(valix));
      TearDown();
      continue;
    }
    // Also catches a setup that found no thug or crate: it returns null although the case names an
    // action.
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(Shown(valix));
    EXPECT_EQ(Prompt(valix)->gameElement(), target);
    EXPECT_EQ(Prompt(valix)->actionName(), c.action);
    TearDown();
  }
}

// The prompt hangs over Valix himself and not over the thug who holds him. Twenty refreshes are
// sixty frames, and the prompt has to stay up through all of them while its action changes.
TEST_F(HintsTest, AHeldHeroSeesTheTwoAttackButtonsAlternate) {
  // Held by a thug: a hold without holders lets him stand again at once.
  Character* holder = Thug("Thug_A");
  ASSERT_NE(holder, nullptr);
  auto* hold = valix->stateMachine()->ChangeState<qor::CharacterState_BLOCKED>();
  ASSERT_NE(hold, nullptr);
  hold->SetBlockers({holder});
  std::string seen;
  for (int i = 0; i < 20; ++i) {
    Refresh();
    ASSERT_TRUE(Shown(valix));
    EXPECT_EQ(Prompt(valix)->gameElement(), static_cast<qor::IGameElement*>(valix));
    const std::string& a = Prompt(valix)->actionName();
    // Appends a name the first time it turns up, so the string ends as both names joined and
    // doubles as the failure message.
    if (seen.find(a) == std::string::npos) seen += a;
  }
  EXPECT_NE(seen.find("Attack0"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Attack1"), std::string::npos) << seen;
}

// The table gives each action a different key and pad letter, so an answer taken from the wrong
// device cannot match by chance. Gorm's Grab is Y although the pad binding is A, which tells the
// default letters apart from the bound ones.
TEST_F(HintsTest, ThePromptShowsTheButtonOfThePlayersOwnDevice) {
  // Keyboard: the bound key on a cap, not the pad letter the player does not have.
  qor::PickablesManager& picks = level->pickablesManager();
  picks.AddCandidateBind(valix, ItemAt(valix->GetPosition()));
  Refresh();
  ASSERT_TRUE(Shown(valix));
  EXPECT_EQ(Prompt(valix)->shownClip(), "keybSmall");
  EXPECT_EQ(Prompt(valix)->shownLabel(), "I");
  struct Binding {
    const char* action;
    const char* key;
    const char* pad;
  };
  const Binding bindings[] = {{"Attack0", "J", "X"}, {"Attack1", "K", "Y"}, {"Block", "L", "B"}, {"Grab", "I", "A"}};
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.action);
    const qor::ButtonPrompt p = HUDButtonHint::ButtonFor(valix, b.action);
    EXPECT_EQ(p.type, engine::ControllerType::Keyboard);
    EXPECT_EQ(p.buttonName, b.key);
  }
  // The computer's hero has no device of his own: the pad's default letters.
  EXPECT_EQ(HUDButtonHint::ButtonFor(gorm, "Grab").buttonName, "Y");
  EXPECT_EQ(HUDButtonHint::ButtonFor(gorm, "Grab").type, engine::ControllerType::Joystick);

  // Pad: the button bound on the pad (the map binds Grab to A), after the player used it.
  qortest::UsePad(runner);
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.action);
    const qor::ButtonPrompt p = HUDButtonHint::ButtonFor(valix, b.action);
    EXPECT_EQ(p.type, engine::ControllerType::Joystick);
    EXPECT_EQ(p.buttonName, b.pad);
  }
  // ButtonFor answers for the current device at once, but the prompt on screen was drawn for the
  // keyboard and needs a refresh to change. The pad clip already carries its letter, so the label
  // must be empty, whereas the key cap needs the label to say which key it is.
  Refresh();
  ASSERT_TRUE(Shown(valix));
  EXPECT_EQ(Prompt(valix)->shownClip(), "xbONE_A");
  EXPECT_EQ(Prompt(valix)->shownLabel(), "");
}

TEST_F(HintsTest, ASwitchHidesBothPromptsAndTheHideGuidesSwitchStopsTheRefresh) {
  level->pickablesManager().AddCandidateBind(valix, ItemAt(valix->GetPosition()));
  Refresh();
  ASSERT_TRUE(Shown(valix));
  // No frame is stepped before the checks, so the hiding has to happen inside the switch itself
  // and cannot wait for the next refresh.
  qor::PlayerManager::Switch();
  EXPECT_FALSE(Shown(valix)) << "hidden at once";
  EXPECT_FALSE(Shown(gorm));

  qor::PlayerManager::Switch();
  // Ten frames hold at least three refreshes, enough for the prompt to return once Valix is the
  // player's hero again.
  runner.Step(10);
  ASSERT_TRUE(Shown(valix));
  qor::HintManager::toggle = false;
  // Hidden by hand so that a refresh is the one thing that could bring it back; the item is still
  // a candidate, as the last check shows.
  Prompt(valix)->Hide();
  Refresh();
  EXPECT_FALSE(Shown(valix)) << "no refresh while the guides are hidden";
  qor::HintManager::toggle = true;
  Refresh();
  EXPECT_TRUE(Shown(valix));
}

// One frame is stepped instead of a full refresh period, because a prompt left to the refresh
// could hang over a missing item for up to two more frames. The element must read as null too, so
// that nobody follows a pointer to the destroyed item.
TEST_F(HintsTest, APromptWhoseTargetIsDestroyedHidesTheSameFrame) {
  qor::PickableItem* item = ItemAt(valix->GetPosition());
  level->pickablesManager().AddCandidateBind(valix, item);
  Refresh();
  ASSERT_TRUE(Shown(valix));
  engine::Object::Destroy(item->gameObject());
  runner.Step(1);
  EXPECT_FALSE(Shown(valix));
  EXPECT_EQ(Prompt(valix)->gameElement(), nullptr);
}

TEST_F(HintsTest, TheCounterPromptPointsAtTheTargetAndGoesWithIt) {
  qor::PlayerManager::Switch();  // the first hero is the player's now
  runner.Step(2);
  Character* thug = Thug("Thug_A");
  ASSERT_NE(thug, nullptr);
  // The target is static and is set directly, so no fight has to be played to reach this
  // situation. It is cleared in the teardown.
  qor::HintManager::CounterTargets::gormAutofist = thug;
  qor::Cutscene::currentCutscene = engine::Object::Create("Cutscene")->AddComponent<qor::Cutscene>();
  Refresh();
  EXPECT_FALSE(Shown(gorm)) << "no counter prompt while a cutscene plays";
  qor::Cutscene::currentCutscene.Reset();
  Refresh();
  ASSERT_TRUE(Shown(gorm));
  EXPECT_EQ(Prompt(gorm)->actionName(), "Block");
  EXPECT_EQ(Prompt(gorm)->gameElement(), static_cast<qor::IGameElement*>(thug));
  engine::Object::Destroy(thug->gameObject());
  runner.Step(1);
  EXPECT_FALSE(Shown(gorm)) << "no prompt over a destroyed enemy";
  // The single frame above checks that the prompt drops its target; this refresh checks that the
  // manager does not put it back from a counter target that still refers to the destroyed thug.
  Refresh();
  EXPECT_FALSE(Shown(gorm));
}

// Thirty refreshes are ninety frames, and both counts must be above zero: a steady prompt would
// leave hidden at 0 and a missing one would leave shown at 0. Whenever it is up, it must ask for
// Block over Gorm himself.
TEST_F(HintsTest, TheScrumBlockBlinksTheBlockPromptOverTheFirstHero) {
  qor::PlayerManager::Switch();  // the first hero is the player's now
  runner.Step(2);
  qor::CharacterState_BLOCK_GORM::ScrumBlock::isRunning = true;
  int shown = 0, hidden = 0;
  for (int i = 0; i < 30; ++i) {
    Refresh();
    if (!Shown(gorm)) {
      ++hidden;
      continue;
    }
    ++shown;
    EXPECT_EQ(Prompt(gorm)->actionName(), "Block");
    EXPECT_EQ(Prompt(gorm)->gameElement(), static_cast<qor::IGameElement*>(gorm));
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(hidden, 0) << "a blink";
}

TEST_F(HintsTest, TheReviveKeyLabelFitsItsCapForEveryKeyName) {
  // The revive prompt over the downed friend, then every name a bound key or a pad button drawn
  // on a cap can show: the label stays inside the cap.
  gorm->transform().SetPosition(valix->GetPosition() + engine::Vector3(1.5f, 0.0f, 0.0f));
  gorm->stateMachine()->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
  Refresh();
  ASSERT_TRUE(Shown(valix));
  HUDButtonHint* prompt = Prompt(valix);
  // These three are pad button names that are drawn as text on a cap; the loop below adds the
  // display name of each key code the engine lists.
  std::vector<std::string> names = {"Right Shoulder", "Left Stick Button", "Back"};
  for (const engine::KeyInfo& k : engine::AllKeyCodes()) names.emplace_back(k.displayName);
  for (const std::string& name : names) {
    // The label is set directly and measured without stepping a frame, so the cap and the text
    // must have their new bounds as soon as this call returns. It also keeps a refresh from
    // putting the real binding back in between.
    prompt->SetAnimationAccordingToActionButton(engine::ControllerType::Keyboard, name, "Grab");
    const engine::Bounds cap = prompt->keyboardButton->gameObject()->GetComponent<engine::Renderer>()->bounds();
    const engine::Bounds label = prompt->keyboardText->bounds();
    // An empty label would lie inside any cap and pass the four checks below, so a width above
    // zero is required first.
    ASSERT_GT(label.size().x, 0.0f) << name;
    EXPECT_GE(label.min().x, cap.min().x) << name;
    EXPECT_LE(label.max().x, cap.max().x) << name;
    EXPECT_GE(label.min().y, cap.min().y) << name;
    EXPECT_LE(label.max().y, cap.max().y) << name;
  }
}

}  // namespace
