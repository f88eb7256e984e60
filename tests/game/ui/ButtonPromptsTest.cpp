// The pointing hand and the other prompts in the tutorial: the hand's places and turns, its late
// sound, the hint switch; the downed-hero arrow's quicker bob; the minigame, skill and steering
// prompts reading the player's own bindings.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Resources.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/KeyboardRemap.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/ui/ButtonIcons.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/HUDButtonMG.h"
#include "game/ui/HUDPlayerSkillButton.h"
#include "game/ui/HUDSwingHint.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/ui/PromptPlayers.h"

using qor::HUDArrowDirection;
using DIR = qor::HUDArrowDirection::DIRECTION;

namespace {

// Loads the tutorial for one keyboard player before each test, puts a prompt into it, and compares
// its place, clip or label with what that player should see. Prompts come either from their
// templates or from objects put together by hand. The hint switch, the key bindings and the player
// slots are shared by the whole program, so they are put back after each test.
struct PromptsTest : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::LevelManager* level = nullptr;

  void SetUp() override {
    // A fatal check inside the helper returns from the helper alone; this wrapper makes SetUp stop
    // too, before the level is read.
    ASSERT_NO_FATAL_FAILURE(qortest::LoadTutorialForOneKeyboardPlayer(runner));
    level = qor::LevelManager::instance();
  }
  void TearDown() override {
    qor::KeyboardRemap::Empty();
    // One test finishes with hints off, and without this line Show would do nothing in the tests
    // that follow.
    qor::HintManager::toggle = true;
    qor::PlayerManager::ResetSlots();
  }
  // A hand with a sprite, still (no bob) unless asked.
  HUDArrowDirection* Hand(float len = 0.0f) {
    // The level's own hand goes: its triggers would show it, and sound it, at their own times.
    for (HUDArrowDirection* other : engine::Object::FindObjectsOfType<HUDArrowDirection>(true))
      engine::Object::DestroyImmediate(other->gameObject());
    engine::Object* o = engine::Object::Create("Hand");
    // The object stays inactive until both the sprite and the hand are on it, so the hand wakes
    // with its sprite beside it.
    o->SetActive(false);
    auto* s = o->AddComponent<engine::Sprite>();
    s->SetEnabled(false);
    auto* a = o->AddComponent<HUDArrowDirection>();
    o->SetActive(true);
    a->len = len;
    return a;
  }
  // Gives null when the template cannot be loaded, so callers check the result before using it.
  engine::Object* Instantiate(const char* path) {
    engine::Object* tpl = engine::Resources::LoadTemplate(path);
    return tpl ? engine::Object::Instantiate(tpl) : nullptr;
  }
};

TEST_F(PromptsTest, TheHandSitsAtItsEdgeTurnedItsWay) {
  struct Case {
    DIR d;
    engine::Vector3 pos;
    bool flipX, flipY, turned;
  };
  // Left and right differ by the horizontal flip alone. Up and down share the quarter turn and the
  // vertical flip, so there the horizontal flip tells them apart.
  const Case cases[] = {{DIR::LEFT, {-512, 0, 1}, true, false, false},
                        {DIR::RIGHT, {512, 0, 1}, false, false, false},
                        {DIR::UP, {0, 252, 1}, false, true, true},
                        {DIR::DOWN, {0, -288, 1}, true, true, true}};
  HUDArrowDirection* hand = Hand();
  // Holds because Hand() removed the level's own hand before creating this one.
  EXPECT_EQ(HUDArrowDirection::Instance(), hand);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.d));
    hand->direction = c.d;
    hand->Show(false);
    ASSERT_TRUE(hand->IsVisible());
    // The place and turn are read after two frames, once the hand has had time to apply the new
    // direction.
    runner.Step(2);
    const engine::Vector3 p = hand->transform().localPosition();
    EXPECT_NEAR(p.x, c.pos.x, 0.01f);
    EXPECT_NEAR(p.y, c.pos.y, 0.01f);
    EXPECT_NEAR(p.z, c.pos.z, 0.01f);
    if (const engine::Transform* cam = hand->transform().parent()) {
      EXPECT_GT(hand->transform().position().z, cam->position().z + 0.3f) << "in front of the screen camera";
    }
    EXPECT_EQ(hand->sprite()->flipX(), c.flipX);
    EXPECT_EQ(hand->sprite()->flipY(), c.flipY);
    EXPECT_NEAR(hand->transform().localEulerAngles().z, c.turned ? 90.0f : 0.0f, 0.1f);
  }
  // Bobbing: horizontally for a sideways hand.
  hand->len = 20.0f;
  hand->direction = DIR::RIGHT;
  // The extremes start far outside the possible range, so the first frame replaces both.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 40; ++i) {
    runner.Step();
    lo = std::min(lo, hand->transform().localPosition().x);
    hi = std::max(hi, hand->transform().localPosition().x);
    EXPECT_NEAR(hand->transform().localPosition().y, 0.0f, 0.01f);
  }
  // With a reach of 20 to either side the swing can span at most 40. Forty frames need not cover
  // it fully, so more than 20 is enough to show movement to both sides of the centre; the extra
  // 0.01 allows for rounding.
  EXPECT_GT(hi - lo, 20.0f);
  EXPECT_LE(hi - lo, 40.01f);
}

TEST_F(PromptsTest, TheHandSoundsSevenSecondsLaterOnlyIfStillShownAndObeysTheHintSwitch) {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  ASSERT_NE(audio, nullptr);
  auto plays = [&] {
    return audio->nullDevice()->Count(engine::audio::AudioRecord::Kind::Started, HUDArrowDirection::kHandSound);
  };
  HUDArrowDirection* hand = Hand();
  // Starts are compared with this earlier count, so sounds already in the device's record do not
  // matter.
  const int before = plays();
  hand->Show(true);
  // The delay runs in scaled time and the runner steps unscaled seconds, hence the division: at a
  // scale of 0.5, 13 stepped seconds make 6.5 for the hand. The next second carries it past 7.
  runner.StepSeconds(6.5 / engine::Time::timeScale());
  EXPECT_EQ(plays(), before);
  runner.StepSeconds(1.0 / engine::Time::timeScale());
  EXPECT_EQ(plays(), before + 1);

  hand->Show(true);
  runner.StepSeconds(2.0 / engine::Time::timeScale());
  hand->Hide();
  // Two seconds shown and six hidden make eight, past the moment when the sound was due.
  runner.StepSeconds(6.0 / engine::Time::timeScale());
  EXPECT_EQ(plays(), before + 1) << "hidden within the delay: silent";

  qor::HintManager::toggle = false;
  hand->Show(false);
  EXPECT_FALSE(hand->IsVisible()) << "Show does nothing while hints are off";
  qor::HintManager::toggle = true;
  // The hand is shown while hints are on, and the switch goes off afterwards. This is the other
  // case from the one above: the hand has to notice the change in its own frames.
  hand->Show(false);
  qor::HintManager::toggle = false;
  runner.Step(3);
  EXPECT_FALSE(hand->gameObject()->activeSelf()) << "a shown hand switches its object off";
}

TEST_F(PromptsTest, TheDownedHeroArrowBobsFasterWhenHisPartnerIsNear) {
  qor::Character* gorm = level->gorm.Get();
  qor::Character* valix = level->valix.Get();
  ASSERT_NE(gorm, nullptr);
  ASSERT_NE(valix, nullptr);
  engine::Object* o = Instantiate(qor::HUDStunnedFriendHint::kTemplate);
  ASSERT_NE(o, nullptr);
  auto* arrow = o->GetComponent<qor::HUDStunnedFriendHint>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(HUDArrowDirection::Instance(), arrow) << "the downed-hero arrow is not the level's hand";
  EXPECT_TRUE(arrow->IsVisible()) << "shown from its template";
  // The arrow needs both the object to hang over and the character whose partner's distance it
  // watches.
  arrow->target = gorm->gameObject();
  arrow->stunnedCharacter = gorm;
  gorm->stateMachine()->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
  // Ten units apart gives the slow bob of 10 and two units the fast one of 30, so the limit lies
  // somewhere between. Two frames pass after each move before the speed is read.
  valix->transform().SetPosition(gorm->GetPosition() + engine::Vector3(10.0f, 0.0f, 0.0f));
  runner.Step(2);
  EXPECT_FLOAT_EQ(arrow->speed, 10.0f);
  EXPECT_TRUE(arrow->sprite()->flipY()) << "pointing down";
  valix->transform().SetPosition(gorm->GetPosition() + engine::Vector3(2.0f, 0.0f, 0.0f));
  runner.Step(2);
  EXPECT_FLOAT_EQ(arrow->speed, 30.0f);
}

TEST_F(PromptsTest, MinigameSkillAndSteeringPromptsShowThePlayersOwnBindings) {
  // The minigame prompt: the big key with the bound key, then the big pad button.
  engine::Object* mgObject = engine::Object::Create("MG");
  // Kept inactive until the animators, the label, the hero and the action are assigned, so the
  // prompt does not start with empty references.
  mgObject->SetActive(false);
  engine::Object* padObject = engine::Object::Create("Pad");
  padObject->transform().SetParent(&mgObject->transform(), false);
  engine::Object* keyObject = engine::Object::Create("Key");
  keyObject->transform().SetParent(&mgObject->transform(), false);
  auto* mg = mgObject->AddComponent<qor::HUDButtonMG>();
  // Both pictures draw from the same icon library, so the clip name tells whether the key or the
  // pad button is shown.
  for (engine::Object* o : {padObject, keyObject}) {
    o->AddComponent<engine::Sprite>();
    o->AddComponent<engine::SpriteAnimator>()->libraryPath = "sprites/buttonicons";
  }
  mg->gamepadButton = padObject->GetComponent<engine::SpriteAnimator>();
  mg->keyboardButton = keyObject->GetComponent<engine::SpriteAnimator>();
  mg->keyboardText = engine::Object::Create("Label")->AddComponent<engine::TextMesh>();
  mg->character = level->valix;
  mg->action = qor::HUDButtonMG::Action::Block;
  mgObject->SetActive(true);
  // The flag is a request: the prompt shows itself on a following frame and clears the flag, which
  // is why it reads false below.
  mg->ShowHUD = true;
  runner.Step(2);
  EXPECT_FALSE(mg->ShowHUD);
  EXPECT_EQ(mg->shownClip(), "key_big");
  EXPECT_EQ(mg->keyboardText->text(), "L");

  // The skill icon: a long key name on the long cap, pressed and released.
  engine::Object* skillObject = engine::Object::Create("Skill");
  skillObject->SetActive(false);
  auto* skill = skillObject->AddComponent<qor::HUDPlayerSkillButton>();
  engine::Object* cap = engine::Object::Create("Cap");
  cap->transform().SetParent(&skillObject->transform(), false);
  cap->AddComponent<engine::Sprite>();
  auto* capAnim = cap->AddComponent<engine::SpriteAnimator>();
  capAnim->libraryPath = "sprites/buttonicons";
  skill->keyboardButton = capAnim;
  skill->keyboardText = engine::Object::Create("SkillLabel")->AddComponent<engine::TextMesh>();
  skillObject->SetActive(true);
  runner.Step();
  // Slot 0 is the keyboard player, and the action is given by name. The label shows the key bound
  // to it, and a name as long as this one needs the wide cap.
  skill->Show(0, "Run");
  EXPECT_EQ(skill->controllerType(), engine::ControllerType::Keyboard);
  EXPECT_EQ(skill->keyboardText->text(), "Left Shift");
  ASSERT_NE(capAnim->CurrentClip(), nullptr);
  EXPECT_EQ(capAnim->CurrentClip()->name, "keybLong");
  EXPECT_FALSE(capAnim->Playing()) << "stopped on its released frame";
  // The animator is stopped and serves as a two-frame picture, 0 for released and 1 for pressed,
  // so the frame changes at once without a step.
  skill->SetPressed();
  EXPECT_EQ(capAnim->CurrentFrame(), 1);
  skill->SetReleased();
  EXPECT_EQ(capAnim->CurrentFrame(), 0);

  // The steering prompt: arrow keys for a keyboard player, the stick picture for a pad player.
  engine::Object* swingObject = Instantiate(qor::HUDSwingHint::kTemplate);
  ASSERT_NE(swingObject, nullptr);
  auto* swing = swingObject->GetComponent<qor::HUDSwingHint>();
  ASSERT_NE(swing, nullptr);
  auto* device = runner.engine().GetService<engine::ScriptedDevice>();
  device->PressKey(engine::KeyCode::J);
  runner.Step();
  device->ReleaseKey(engine::KeyCode::J);
  runner.Step();
  // The choice between the keyboard and the stick picture is looked at right after this call,
  // without a frame in between.
  swing->Initialize(0, &level->valix->transform(), level->valix.Get());
  EXPECT_TRUE(swing->keyboard->activeSelf());
  EXPECT_FALSE(swing->mobile->activeSelf());
  // Over the hero it names the very keys his player steers with: player one's letters, player
  // two's arrow keys as arrows.
  auto* keys = swing->keyboard->GetComponent<qor::KeyboardAxisIcon>();
  ASSERT_NE(keys, nullptr);
  // Reads a label as the player sees it: an active arrow, which is the label's first child, wins
  // over the text, and a label with neither gives an empty string. The arrow is tested first
  // because the text may be left over beneath it.
  const auto shown = [&](engine::TextMeshBase* label) {
    engine::Object* arrow = label->transform().GetChild(0)->gameObject();
    return arrow->activeSelf() ? std::string("arrow") : label->enabled() ? label->text() : std::string();
  };
  EXPECT_EQ(shown(keys->buttonTextR.Get()), "D");
  EXPECT_EQ(shown(keys->buttonTextL.Get()), "A");
  EXPECT_EQ(shown(keys->buttonTextU.Get()), "W");
  EXPECT_EQ(shown(keys->buttonTextD.Get()), "S");
  // The same icon is set up again for the second player, so the arrows must replace the letters
  // left from the first.
  keys->Initialize(1);
  for (auto* label : {keys->buttonTextR.Get(), keys->buttonTextL.Get(), keys->buttonTextU.Get(), keys->buttonTextD.Get()})
    EXPECT_EQ(shown(label), "arrow");

  qortest::UsePad(runner);
  // Initialize is called again after the change to the pad, and both objects are checked, since
  // one picture has to go as the other comes.
  swing->Initialize(0, &level->valix->transform(), level->valix.Get());
  EXPECT_FALSE(swing->keyboard->activeSelf());
  EXPECT_TRUE(swing->mobile->activeSelf());
  // Calls Show directly instead of raising the flag, so the clip can be read at once; it must
  // change from the key picture to the pad button.
  mg->Show();
  EXPECT_EQ(mg->shownClip(), "xbONE_B_big") << "the pad map binds Block to B";
}

}  // namespace
