// Components of the developers' test scenes: the logic test nodes that time out in play time, the
// image loader and the audio-parameter demo.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Application.h"
#include "engine/base/Resources.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/CameraManager.h"
#include "game/core/GameState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/tools/TestComponents.h"
#include "tests/game/characters/FighterFixture.h"
#include "tests/game/core/GameFixture.h"

namespace {

// Builds small scenes, steps them frame by frame and reads the results from the components' own
// fields, the log and the objects they act on. The two node tests share a fixture that creates the
// level logic and an exit trigger; a test adds its node, names the trigger as the exit, and
// PlayTimeToExit runs the node and returns the play time it took. Tests whose component needs its
// fields filled first create the object inactive and switch it on afterwards.
struct TestNodes : ::testing::Test {
  qortest::GameScene s;
  qor::LevelLogic* logic = nullptr;
  qor::LTrigger* after = nullptr;
  void SetUp() override {
    qor::LevelLogic::currentCheckpoint = "";
    logic = engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    after = engine::Object::Create("After")->AddComponent<qor::LTrigger>();
  }
  // Runs `node` from the level logic with a pause in the middle; the scaled play time until the
  // exit runs.
  template <typename Node>
  float PlayTimeToExit(Node* node) {
    s.runner.Step();  // the level logic gathers its nodes
    // The jump goes by object name, so the node's object needs a name that no other node in the
    // scene shares.
    logic->GoTo(node->gameObject()->name);
    float played = 0.0f;
    // Thirty frames must leave the node still counting, because the pause below has to fall in the
    // middle of its wait.
    for (int i = 0; i < 30; ++i) {
      s.runner.Step();
      played += engine::Time::deltaTime();
    }
    EXPECT_FALSE(after->IsEnabled());
    // The count is copied before the pause. Five paused seconds are longer than the whole
    // three-second wait, so a node that counted real time would show it here, either by a larger
    // count or by having left already.
    const float counted = node->t;
    s.game->Pause();
    s.runner.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(node->t, counted) << "the count stops while the game is paused";
    s.game->ChangeState(s.game->beatEmUpState.Get());
    // The cap of 600 frames ends the loop when the exit never runs; the check after it then fails
    // instead of the test hanging. The paused seconds are not added to the sum.
    for (int i = 0; i < 600 && !after->IsEnabled(); ++i) {
      s.runner.Step();
      played += engine::Time::deltaTime();
    }
    EXPECT_TRUE(after->IsEnabled());
    EXPECT_FALSE(node->IsEnabled());
    EXPECT_FLOAT_EQ(node->t, 0.0f);
    return played;
  }
};

TEST_F(TestNodes, ACutsceneNodeEndsAfterThreeSecondsOfPlay) {
  engine::Object* o = engine::Object::Create("Cut");
  auto* cut = o->AddComponent<qor::TestCutscene>();
  cut->GoOnCutsceneEnd = "After";
  // The sum is made of whole frames, so it can pass three seconds by part of a frame; the
  // tolerance takes that up.
  EXPECT_NEAR(PlayTimeToExit(cut), 3.0f, 0.05f);
}

TEST_F(TestNodes, AMinigameNodeIsWonAfterThreeSecondsOfPlay) {
  engine::Object* o = engine::Object::Create("Game");
  auto* game = o->AddComponent<qor::TestMinigame>();
  game->GoOnSuccess = "After";
  EXPECT_NEAR(PlayTimeToExit(game), 3.0f, 0.05f);
}

TEST(AnimTester, StepsRoundTheLibraryBothWays) {
  qortest::GameScene s;
  engine::Object* templ = engine::Resources::LoadTemplate("Fighters/EnemyBase");
  ASSERT_NE(templ, nullptr);
  auto* enemy = engine::Object::Instantiate(templ)->GetComponent<qor::Character>();
  ASSERT_NE(enemy, nullptr);
  auto* body = enemy->gameObject()->GetComponentInChildren<engine::SpriteAnimator>(true);
  ASSERT_NE(body, nullptr);
  engine::Object* o = engine::Object::Create("Tester");
  // The tester stays inactive until its enemy and library path are set, so activation already
  // finds both.
  o->SetActive(false);
  auto* tester = o->AddComponent<qor::EnemyAnimTester>();
  tester->enemies.emplace_back(enemy);
  // The path comes from the enemy's own body animator, so the tester steps through the same clip
  // list that the checks below compare with.
  tester->anims = body->libraryPath;
  o->SetActive(true);
  const std::vector<std::string> clips = body->library()->ClipNames();
  // With two clips, a step down and a step up from index 0 would both land on 1. Three or more
  // tell the directions apart.
  ASSERT_GT(clips.size(), 2u);
  auto* dev = s.runner.engine().GetService<engine::ScriptedDevice>();
  // The key is held for one frame and up for the next, so a following tap counts as a new press.
  auto tap = [&](engine::KeyCode k) {
    dev->PressKey(k);
    s.runner.Step();
    dev->ReleaseKey(k);
    s.runner.Step();
  };
  // Reads the clip from the enemy's drawer, not from the tester, so the index and the animation
  // really shown are checked separately. With no clip it gives a readable name in place of a null
  // dereference.
  auto current = [&] {
    const engine::SpriteAnimationClip* c = enemy->drawer()->GetCurrentClip();
    return c ? c->name : std::string("<none>");
  };
  s.runner.Step();
  tap(engine::KeyCode::LeftArrow);
  EXPECT_EQ(tester->index, static_cast<int>(clips.size()) - 1);
  EXPECT_EQ(current(), clips.back()) << "down from the first clip plays the last";
  tap(engine::KeyCode::RightArrow);
  EXPECT_EQ(tester->index, 0);
  EXPECT_EQ(current(), clips.front()) << "up from the last plays the first";
}

TEST(RemapProbe, RebindsAttackAndTheHorizontalAxisOfPlayerOne) {
  qortest::GameScene s;
  engine::InputManager* input = engine::InputManager::Current();
  ASSERT_NE(input, nullptr);
  engine::ControllerMap* map = input->GetPlayer(0)->GetKeyboardMap("BeatEmUp", "Default");
  ASSERT_NE(map, nullptr);
  const int attack = input->GetActionId("Attack0");
  // Counted before the probe is added, since the probe changes this same map.
  const std::size_t bindings = map->elements().size();
  engine::Object::Create("Probe")->AddComponent<qor::TestRemapKey>();
  s.runner.Step();
  EXPECT_EQ(s.runner.log().Count("RESULT=True"), 3);
  const auto attacks = map->ButtonMapsWithAction(attack);
  ASSERT_FALSE(attacks.empty());
  EXPECT_EQ(attacks.back().keyCode, engine::KeyCode::M);
  // Up to two more entries than before are accepted: from 40, a count of 42 passes and 43 fails.
  EXPECT_LE(map->elements().size(), bindings + 2) << "the attack key is replaced, not added";

  auto* dev = s.runner.engine().GetService<engine::ScriptedDevice>();
  // M is the key the probe has just bound to the attack, and pressing it also brings out the
  // listing.
  dev->PressKey(engine::KeyCode::M);
  s.runner.Step();
  dev->ReleaseKey(engine::KeyCode::M);
  s.runner.Step(2);
  EXPECT_EQ(s.runner.log().Count(std::string(66, '=')), 2) << "the map is listed between two rules";
}

TEST(DemoAudio, TheParameterFollowsTheCameraUnclampedAndSurvivesAnEmptySpan) {
  qor::DemoAudioParameter demo;
  // The three points lie on one line: 144 units from -100 give 100, and 216 units give 150, which
  // runs past 100 instead of stopping there.
  EXPECT_FLOAT_EQ(demo.ParameterAt(-100.0f), 0.0f);
  EXPECT_FLOAT_EQ(demo.ParameterAt(44.0f), 100.0f);
  EXPECT_FLOAT_EQ(demo.ParameterAt(116.0f), 150.0f);
  // Equal ends leave a span of zero, and (10 - 3) / 0 would be infinite; the expected answer is 0.
  demo.minX = demo.maxX = 3.0f;
  EXPECT_FLOAT_EQ(demo.ParameterAt(10.0f), 0.0f);
}

TEST(DemoAudio, TheGameCameraNotTheManagersObjectDrivesTheParameter) {
  qortest::GameScene s;
  engine::Object* handler = engine::Object::Create("CameraHandler");
  // 116 is the position that gives 150 in the test above, so following an object that stands
  // elsewhere would show as a different number.
  handler->transform().SetPosition({116, 0, 0});
  engine::Object* g = qortest::Child(handler, "GameCamera", {0, 0, -100});
  g->tag = qor::CameraManager::GAME_CAMERA_TAG;
  auto* cams = engine::Object::Create("_CAMERA")->AddComponent<qor::CameraManager>();
  cams->gameCamera = g->AddComponent<engine::Camera>();
  cams->disable = true;  // the manager must not move the camera in this test
  engine::Object* o = engine::Object::Create("Ambience");
  o->SetActive(false);
  auto* demo = o->AddComponent<qor::DemoAudioParameter>();
  demo->envSFX = "event:/LEVELS/SUPERMARKET/BACKGROUND/City_Beach";
  o->SetActive(true);
  s.runner.Step(2);
  ASSERT_TRUE(demo->instance.IsValid());
  // A missing parameter reads as -1 and fails the comparison, without touching an empty optional.
  EXPECT_FLOAT_EQ(demo->instance.GetParameterValue("Position").value_or(-1.0f), 150.0f);
}

TEST(ImageLoader, ShowsTheShippedPictureOnItsSprite) {
  qortest::GameScene s;
  // The picture is a data file, so its absence is reported here first and not as a puzzling
  // texture failure later.
  ASSERT_TRUE(std::filesystem::exists(engine::Application::dataPath() / qor::UserTextureLoader::kFile));
  engine::Object* o = engine::Object::Create("Picture");
  // The renderer goes on before the loader, whose search message is expected in the log at once,
  // before a frame has run.
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  auto* loader = o->AddComponent<qor::UserTextureLoader>();
  EXPECT_TRUE(s.runner.log().Contains(" Searching for pista_bozza.png in file:///"));
  s.runner.Step(2);
  ASSERT_NE(renderer->drawTexture(), nullptr);
  EXPECT_GT(renderer->drawTexture()->width(), 4);
  // Ten pixels make one unit, so a picture 640 pixels wide must measure 64 units.
  EXPECT_FLOAT_EQ(renderer->size().x, static_cast<float>(renderer->drawTexture()->width()) / 10.0f);
  EXPECT_NE(loader->url.find("/pista_bozza.png"), std::string::npos);
}

}  // namespace

namespace {

// Adds nothing to FighterTest; it gives this test its own suite name.
struct FallProbe : qortest::FighterTest {};

TEST_F(FallProbe, BDropsTheFirstHeroOntoTheGroundBelow) {
  qortest::Fighter gorm = qortest::MakeBareFighter("Gorm", qor::Character::Faction::GOOD, {0, 4, 0});
  // The hub must know the hero before the probe runs, as the probe is given no reference to him.
  hub()->gorm = gorm.c;
  engine::Object::Create("Probe")->AddComponent<qor::FallTester>();
  runner.Step(1);
  EXPECT_FALSE(gorm.sm->IsState<qor::CharacterState_FALL>()) << "nothing happens before B";
  auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
  dev->PressKey(engine::KeyCode::B);
  runner.Step(1);
  dev->ReleaseKey(engine::KeyCode::B);
  auto* fall = dynamic_cast<qor::CharacterState_FALL*>(gorm.c->currentState());
  ASSERT_NE(fall, nullptr);
  // The hero starts at height 4, and his landing point lies straight below at -1 with x and z
  // unchanged.
  EXPECT_EQ(fall->groundPoint(), engine::Vector3(0, -1, 0));
}

}  // namespace
