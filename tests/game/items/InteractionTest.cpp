/*
 * Drives dialogs, crates and ladders against real fighters and checks who may use an item, how the
 * use ends and what is handed back afterwards. The fixture puts Gorm, Valix and a neutral man in
 * the hub and counts the talk's OnEnd events, so a talk that ended twice or not at all shows in
 * the count. The tests write straight into the fighters' input sources and then step frames,
 * because items and character states act on that input only while the runner advances.
 */
#include <gtest/gtest.h>

#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"
#include "game/items/InteractiveItems.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "tests/game/items/ItemsFixture.h"

using qor::DialogItem;
using qor::DialogSentence;
using qortest::Fighter;
using V3 = engine::Vector3;
using Faction = qor::Character::Faction;

namespace {

// Shared cast for the tests: the talk sits on the neutral man at x 2, while the sentences in it
// may be spoken by any fighter.
struct Talks : qortest::ItemsTest {
  Fighter gorm, valix, man;
  DialogItem* talk = nullptr;
  int ends = 0;
  qor::Character* endSaw = nullptr;

  void SetUp() override {
    ItemsTest::SetUp();
    gorm = qortest::MakeToucher("Gorm", Faction::GOOD, {0, 0, 0});
    valix = qortest::MakeToucher("Valix", Faction::GOOD, {-1, 0, 0});
    man = qortest::MakeToucher("Man", Faction::NEUTRAL, {2, 0, 0});
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    talk = man.c->gameObject()->AddComponent<DialogItem>();
    // The talker is read inside the callback, so the tests can check that the item still knows its
    // user at the moment it reports the end.
    talk->OnEnd.Subscribe([this](qor::InteractiveItem* i) {
      ++ends;
      endSaw = i->interactingCharacter();
    });
    // The commanders make their own input sources when they start, so one frame has to pass before
    // the test's sources replace them.
    runner.Step(1);
    for (const Fighter* f : {&gorm, &valix, &man}) qortest::GiveTestInput(*f);
  }
  void Say(std::vector<DialogSentence>& list, qor::Character* who, const std::string& id, float length) {
    DialogSentence s;
    s.character = who;
    s.id_sentence = id;
    s.length = length;
    list.push_back(s);
  }
};

TEST_F(Talks, SentencesRunSkipAndGiveEverythingBack) {
  Say(talk->sentencesGorm, man.c, "TUT_HELLO", 2.0f);
  Say(talk->sentencesGorm, gorm.c, "TUT_HI", 2.0f);
  talk->sentencesGorm[0].freezeValix = true;
  talk->sentencesGorm[1].direction = DialogSentence::DIR::LOOKATPLAYER;
  // The man is turned to +x, away from Gorm at x 0, so a talk that left him facing Gorm would fail
  // the direction check at the end.
  man.c->SetDirection({1, 0, 0});
  ASSERT_TRUE(talk->CanInteract(gorm.c));
  talk->BeginCharacterInteraction(gorm.c);
  EXPECT_TRUE(talk->showing());
  EXPECT_FALSE(qortest::InputOf(valix)->on);
  EXPECT_FALSE(hub()->canSwitchCharacters());
  EXPECT_TRUE(gorm.sm->IsState<qor::CharacterState_MINIGAME>());
  runner.StepSeconds(0.5);
  EXPECT_TRUE(runner.log().Contains("DIALOG ITEM - SAY Man: TUT_HELLO"));

  qortest::InputOf(gorm)->s.grab = qor::InputState::ButtonState::DOWN;  // skips the first sentence
  runner.Step(1);
  qortest::InputOf(gorm)->s.grab = qor::InputState::ButtonState::OFF;
  EXPECT_EQ(talk->currentSentence(), 1);
  // Three seconds suffice only because of the skip: the second sentence lasts 2, while an
  // unskipped first would still have about 1.5 of its own to run.
  runner.StepSeconds(3.0);
  EXPECT_FALSE(talk->showing());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endSaw, gorm.c) << "the end still sees who talked";
  EXPECT_TRUE(qortest::InputOf(valix)->on);
  EXPECT_TRUE(qortest::InputOf(gorm)->on);
  EXPECT_TRUE(hub()->canSwitchCharacters());
  EXPECT_EQ(man.c->direction(), V3(1, 0, 0));  // the speaker's facing is given back
  EXPECT_TRUE(runner.log().Contains("DIALOG ITEM - LEAVE Gorm"));
}

TEST_F(Talks, AWaveCutsTheTalkOffOnceAndUnfreezesBothHeroes) {
  Say(talk->sentencesGorm, man.c, "TUT_HELLO", 5.0f);
  talk->sentencesGorm[0].freezeGorm = true;
  talk->sentencesGorm[0].freezeValix = true;
  // The sentence lasts 5 seconds and only a few frames are stepped, so the talk cannot run out by
  // itself; its end has to come from the wave becoming the level's current item.
  auto* logic = engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
  engine::Object* waveObj = engine::Object::Create("EG_TEST");
  waveObj->SetActive(false);
  auto* wave = waveObj->AddComponent<qor::LEnemyGroup>();
  runner.Step(1);
  talk->BeginCharacterInteraction(gorm.c);
  runner.Step(1);
  logic->currentLogicItem = wave;
  EXPECT_FALSE(talk->CanInteract(valix.c));
  runner.Step(3);
  EXPECT_FALSE(talk->showing());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(qortest::InputOf(gorm)->on);
  EXPECT_TRUE(qortest::InputOf(valix)->on);
  EXPECT_FALSE(gorm.sm->IsState<qor::CharacterState_MINIGAME>());
}

TEST_F(Talks, AnEmptyListEndsAtOnce) {
  // With the lists kept apart, Valix gets his own empty list instead of Gorm's sentence. The end
  // must still be reported once, and he must not be left in the minigame state.
  talk->SameForGormAndValix = false;
  Say(talk->sentencesGorm, man.c, "TUT_HELLO", 1.0f);
  talk->BeginCharacterInteraction(valix.c);  // Valix has nothing to say
  EXPECT_FALSE(talk->showing());
  EXPECT_FALSE(talk->IsInteracting());
  EXPECT_EQ(ends, 1);
  runner.Step(1);
  EXPECT_FALSE(valix.sm->IsState<qor::CharacterState_MINIGAME>());
  EXPECT_TRUE(hub()->canSwitchCharacters());
}

TEST_F(Talks, CratesAndLaddersChooseWhoUsesThem) {
  auto* crate = qortest::MakeItem<qor::DraggableItem>("Crate", {1, 0, 0});
  auto* ladder = qortest::MakeItem<qor::LadderItem>("Ladder", {3, 0, 0});
  ladder->roof = qortest::Child(ladder->gameObject(), "Roof", {0, 4, 0});
  runner.Step(1);
  EXPECT_TRUE(crate->CanInteract(gorm.c));
  EXPECT_FALSE(crate->CanInteract(valix.c));
  gorm.sm->ChangeState<qor::CharacterState_INTERACT>()->SetInteractiveItem(crate);
  runner.Step(1);  // no interaction points: the hero is there at once
  ASSERT_TRUE(crate->IsInteracting());
  auto push = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      // Grab is never held here, so the drag lives only on its first second: 30 frames leave it
      // running, 36 more carry it past the limit.
      qortest::InputOf(gorm)->s.moveVector = V3(1, 0, 0);  // the source is cleared after each frame
      runner.Step(1);
    }
  };
  push(0.5);  // releasing grab within the first second does not end the drag
  EXPECT_TRUE(crate->IsInteracting());
  EXPECT_GT(crate->transform().position().x, 1.0f);
  const float moved = crate->transform().position().x - 1.0f;
  EXPECT_NEAR(moved, 0.5 * gorm.stats->walkSpeed * 0.5, 0.2);  // half walking speed
  push(0.6);
  EXPECT_FALSE(crate->IsInteracting());

  Fighter thug = qortest::MakeToucher("Thug", Faction::EVIL, {3, 0, 0});
  EXPECT_FALSE(ladder->CanInteract(thug.c));
  EXPECT_TRUE(ladder->CanInteract(gorm.c));
  EXPECT_EQ(ladder->GetHintOffset(), V3(0.0f));
  // At height 3.5 Gorm is nearer the roof at 4 than the foot at 0, so the hint offset changes from
  // zero to the roof's.
  gorm.c->transform().SetPosition({3, 3.5f, 0});
  EXPECT_TRUE(ladder->CanInteract(gorm.c));
  EXPECT_EQ(ladder->GetHintOffset(), V3(0, 4, 0));  // the prompt shows at the top
}

}  // namespace
