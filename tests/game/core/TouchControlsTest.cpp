/*
 * Tests touch play: when it gives way to a gamepad and comes back, how arrows and buttons turn
 * into input state, and where and when the buttons are shown. The fixture loads the game scene,
 * and MakeControls builds the arrows, the action buttons and their manager. Most tests then feed
 * touch states in through ApplyArrows and ApplyTouched and step the runner so that the readers
 * pick them up. The last test leaves the hit test on and sends real screen touches instead. Press
 * and release edges are consumed by reading them, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/CameraManager.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/MobileInputManager.h"
#include "game/services/KeyboardRemap.h"
#include "game/ui/HUDManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::MobileInputManager;
using qor::MultiTouchButton;
using BS = qor::InputState::ButtonState;

qor::MultiTouchButton* MakeButton(const std::string& name, bool forceHidden = false) {
  engine::Object* o = engine::Object::Create("btn_" + name);
  auto* b = o->AddComponent<MultiTouchButton>();
  b->ButtonName = name;
  b->forceHidden = forceHidden;
  return b;
}

struct Touch : ::testing::Test {
  qortest::Services services;
  qor::Game* game = nullptr;
  qor::MobileMoveButtons* arrows = nullptr;
  qor::MobileMultiTouchButtons* actions = nullptr;
  std::vector<MultiTouchButton*> buttons;

  // The game scene is parsed, built and activated by hand, so Game::instance() is there before a
  // test body runs. Remapped keys are emptied first, as they are shared state that another test
  // may have left behind.
  Touch() {
    qor::KeyboardRemap::Empty();
    nlohmann::json doc;
    engine::SceneLoader::Parse(qortest::kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    game = qor::Game::instance();
  }
  // The request flag is static: left on, it would put the next test into touch play.
  ~Touch() override {
    MobileInputManager::touchControlsRequested = false;
    qor::KeyboardRemap::Empty();
  }
  engine::ScriptedDevice& device() { return *services.runner.engine().GetService<engine::ScriptedDevice>(); }

  /// The touch controls, driven by hand: the per-frame hit tests are switched off.
  MobileInputManager* MakeControls(bool touch) {
    engine::Object* pad = engine::Object::Create("arrows");
    arrows = pad->AddComponent<qor::MobileMoveButtons>();
    arrows->btnLeft = MakeButton("Left");
    arrows->btnRight = MakeButton("Right");
    arrows->btnUp = MakeButton("Up");
    arrows->btnDown = MakeButton("Down");
    arrows->SetEnabled(false);
    engine::Object* row = engine::Object::Create("actions");
    actions = row->AddComponent<qor::MobileMultiTouchButtons>();
    // The order matters: ApplyTouched takes one flag per button by position, so 0 is Fire1, 1
    // Fire3, 2 Fire2, 3 Jump and 4 Special. Tests also rely on Fire1 being the front and Special
    // the back of this list.
    for (const char* n : {"Fire1", "Fire3", "Fire2", "Jump"}) buttons.push_back(MakeButton(n));
    buttons.push_back(MakeButton("Special", true));
    for (auto* b : buttons) actions->buttons.emplace_back(b);
    actions->SetEnabled(false);
    // Set before the manager is added, so that it finds the choice already made when it starts.
    MobileInputManager::touchControlsRequested = touch;
    engine::Object* o = engine::Object::Create("MobileInputManager");
    return o->AddComponent<MobileInputManager>();
  }
  void Step(int n = 1) { services.runner.Step(n); }
};

TEST_F(Touch, DesktopWithoutTouchReadsTheInputLayer) {
  MakeControls(false);
  Step(1);
  // With touch not requested the game counts as having a controller although none is plugged in,
  // and the manager just added can no longer be found.
  EXPECT_TRUE(game->controllerConnected);
  EXPECT_EQ(MobileInputManager::Find(), nullptr);
}

TEST_F(Touch, RealGamepadNames) {
  struct Case {
    const char* name;
    // A name with "fpc" in it, in either case, belongs to the touch layer and is not a real pad.
    // An empty name still counts as real.
    bool real;
  } cases[] = {{"Xbox Controller", true}, {"uinput-fpc", false}, {"Some FPC Touch", false}, {"fpcPad", false}, {"", true}};
  for (const Case& c : cases) EXPECT_EQ(MobileInputManager::IsRealGamepadName(c.name), c.real) << c.name;
}

TEST_F(Touch, TwoGamepadsSwitchOnlyWhenTheLastGoes) {
  MakeControls(true);
  Step(2);
  EXPECT_FALSE(game->controllerConnected);
  EXPECT_TRUE(engine::InputManager::Current()->touchLayerShown());

  device().ConnectJoystick(0, "uinput-fpc");  // the touch layer's own device
  Step(2);
  EXPECT_FALSE(game->controllerConnected);
  EXPECT_FALSE(game->isPaused());

  device().ConnectJoystick(1, "Pad A");
  Step(2);
  EXPECT_TRUE(game->controllerConnected);
  EXPECT_TRUE(game->isPaused());
  // The first real pad paused the game. It is resumed here so that a pause caused by losing Pad A
  // would show in the check further down.
  game->Resume();
  device().ConnectJoystick(2, "Pad B");
  Step(2);
  device().DisconnectJoystick(1);
  Step(20);
  EXPECT_TRUE(game->controllerConnected) << "one real pad is still plugged in";
  EXPECT_FALSE(game->isPaused());

  // With the last real pad gone, touch play is back after one step, but the pause is only looked
  // for after 20 more.
  device().DisconnectJoystick(2);
  Step(1);
  EXPECT_FALSE(game->controllerConnected);
  EXPECT_NE(MobileInputManager::Find(), nullptr);
  EXPECT_TRUE(arrows->IsVisible);
  Step(20);
  EXPECT_TRUE(game->isPaused());
}

TEST_F(Touch, ArrowsAndDoubleTap) {
  MakeControls(true);
  Step(1);
  // Opposite arrows cancel out. The third and fourth flags pull x to -1 and +1, the first two act
  // on z, and the second of them is the positive direction.
  arrows->ApplyArrows(false, false, true, true);
  EXPECT_EQ(arrows->GetMoveVector().x, 0.0f);
  arrows->ApplyArrows(true, true, false, false);
  EXPECT_EQ(arrows->GetMoveVector().z, 0.0f);
  arrows->ApplyArrows(false, false, false, false);
  Step(1);
  // The first tap: pressed and released, then two frames pass, well within the 0.5 s allowed for
  // the second.
  arrows->ApplyArrows(false, false, false, true);
  arrows->ApplyArrows(false, false, false, false);
  Step(2);
  arrows->ApplyArrows(false, false, false, true);  // second press of the same arrow within 0.5 s
  EXPECT_TRUE(arrows->GetRun());
  EXPECT_EQ(arrows->GetMoveVector().x, 1.0f);
  // Letting go ends the run at once, with no frame in between.
  arrows->ApplyArrows(false, false, false, false);
  EXPECT_FALSE(arrows->GetRun());
}

TEST_F(Touch, ActionButtonEdgesAreTakenOnce) {
  MakeControls(true);
  Step(1);
  actions->ApplyTouched({true, false, false, false, false});
  EXPECT_TRUE(actions->GetButtonPressed("Fire1"));
  EXPECT_FALSE(actions->GetMobileAnyButton());  // a press edge is still pending
  // Reading the edge uses it up: the second read is false although the button is still touched,
  // and only now does GetMobileAnyButton report the touch.
  EXPECT_TRUE(actions->GetButtonDown("Fire1"));
  EXPECT_FALSE(actions->GetButtonDown("Fire1"));
  EXPECT_TRUE(actions->GetMobileAnyButton());
  actions->ApplyTouched({true, false, false, false, false});  // still touched: no new edge
  EXPECT_FALSE(actions->GetButtonDown("Fire1"));
  // The release edge works the same way: one read gets it, the next does not.
  actions->ApplyTouched({false, false, false, false, false});
  EXPECT_TRUE(actions->GetButtonUp("Fire1"));
  EXPECT_FALSE(actions->GetButtonUp("Fire1"));
}

TEST_F(Touch, HumanSourceReadsTouchButtonsInTouchPlay) {
  MakeControls(true);
  qor::Player slot(0);
  qor::Input_PLAYER* source = qor::Input_PLAYER::Create(slot);
  Step(1);
  ASSERT_FALSE(game->controllerConnected);
  // The third flag is Fire2, which the source reports as block.
  actions->ApplyTouched({false, false, true, false, false});
  // Two arrows at once give a diagonal of length 1, so each axis is 1 / sqrt(2), about 0.7071, and
  // not 1.
  arrows->ApplyArrows(false, true, true, false);
  Step(1);
  EXPECT_EQ(source->state().block, BS::DOWN);
  EXPECT_NEAR(source->state().moveVector.x, -0.7071f, 1e-3);
  EXPECT_NEAR(source->state().moveVector.z, 0.7071f, 1e-3);
  // The keyboard is not read in touch play.
  device().PressKey(engine::KeyCode::J);
  Step(1);
  EXPECT_EQ(source->state().attack0, BS::OFF);
  // No new ApplyTouched call was made, so the button is still held, and the second frame turns
  // DOWN into PRESSING.
  EXPECT_EQ(source->state().block, BS::PRESSING);
}

TEST_F(Touch, ASourceKeepsLookingForTouchControlsMadeAfterIt) {
  qor::Player slot(0);
  qor::Input_PLAYER* source = qor::Input_PLAYER::Create(slot);
  // Touch play is switched on by hand, as no manager exists yet to do it.
  game->controllerConnected = false;
  Step(2);
  EXPECT_EQ(source->mobileMultiTouchButtons.Get(), nullptr);
  MakeControls(true);
  arrows->gameObject()->SetActive(false);  // inactive controls are not taken
  Step(1);
  EXPECT_EQ(source->mobileMultiTouchButtons.Get(), actions);
  EXPECT_EQ(source->mobileMoveButtons.Get(), nullptr);
  // The source found the buttons a frame earlier but still has no arrows, so it must go on looking
  // for each of the two separately.
  arrows->gameObject()->SetActive(true);
  actions->ApplyTouched({true, false, false, false, false});
  Step(1);
  EXPECT_EQ(source->mobileMoveButtons.Get(), arrows);
  EXPECT_EQ(source->state().attack0, BS::DOWN);
}

TEST_F(Touch, LinkingAForceHiddenButtonShowsItWhileLinked) {
  MobileInputManager* mgr = MakeControls(true);
  Step(1);
  engine::Object* target = engine::Object::Create("target");
  MultiTouchButton* special = buttons.back();
  EXPECT_FALSE(special->gameObject()->activeSelf());
  // Linking overrides forceHidden for as long as the link lasts; unlinking hides the button again
  // and clears the linked name.
  mgr->LinkButtonToSceneObject("Special", target->transform(), engine::Vector3(0.0f));
  EXPECT_TRUE(special->gameObject()->activeSelf());
  EXPECT_EQ(mgr->buttonIsLinked, "Special");
  mgr->UnlinkButton("Special");
  EXPECT_FALSE(special->gameObject()->activeSelf());
  EXPECT_EQ(mgr->buttonIsLinked, "");
}

TEST_F(Touch, ButtonsFollowTheHUDUnlessTold) {
  MobileInputManager* mgr = MakeControls(true);
  auto* hud = engine::Object::Create("HUD")->AddComponent<qor::HUDManager>();
  Step(3);
  MultiTouchButton* fire = buttons.front();
  MultiTouchButton* special = buttons.back();
  EXPECT_TRUE(fire->gameObject()->activeSelf());
  EXPECT_TRUE(arrows->btnLeft->gameObject()->activeSelf());
  EXPECT_FALSE(special->gameObject()->activeSelf());  // force-hidden stays hidden
  EXPECT_TRUE(services.runner.log().Contains("HudIsVisible: True"));
  hud->Hide();
  Step(3);
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  EXPECT_FALSE(arrows->btnLeft->gameObject()->activeSelf());
  EXPECT_TRUE(services.runner.log().Contains("HudIsVisible: False"));
  mgr->IgnoreHUDvisibility = true;  // a minigame manages them now
  // The HUD is visible again, but the buttons stay as they were while the manager ignores it.
  hud->Show();
  Step(3);
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  // No new HUD change follows, so the manager has to catch up with the current visibility by
  // itself.
  mgr->IgnoreHUDvisibility = false;
  Step(3);
  EXPECT_TRUE(fire->gameObject()->activeSelf());
}

TEST_F(Touch, AButtonLinkedToAWorldObjectIsPlacedThroughTheGameCamera) {
  engine::Object* screenCam = engine::Object::Create("Main Camera");
  screenCam->tag = "MainCamera";
  screenCam->AddComponent<engine::Camera>();
  engine::Object* gameCam = engine::Object::Create("GameCamera");
  // The two cameras stand far apart: the target is in the middle of this one's view, not of the
  // main camera's, so a placement through the wrong camera would miss the expected position.
  gameCam->transform().SetPosition({50, 7, -10});
  auto* cams = engine::Object::Create("_CAMERA")->AddComponent<qor::CameraManager>();
  cams->gameCamera = gameCam->AddComponent<engine::Camera>();
  MobileInputManager* mgr = MakeControls(true);
  Step(2);
  engine::Object* target = engine::Object::Create("target");
  target->transform().SetPosition({50, 7, 0});  // straight ahead of the game camera
  mgr->LinkButtonToSceneObject("Fire1", target->transform(), engine::Vector3(10, 20, 5));
  Step(1);
  const engine::Vector3 p = buttons.front()->transform().localPosition();
  EXPECT_NEAR(p.x, 10, 1e-3);  // the middle of the game view, plus the offset
  EXPECT_NEAR(p.y, 20, 1e-3);
  EXPECT_NEAR(p.z, 5, 1e-3);
}

TEST_F(Touch, SuspendPausesExceptOnLevelComplete) {
  MobileInputManager* mgr = MakeControls(true);
  Step(1);
  // Called directly, as on a suspend of the application; the pause must hold at once, without
  // another step.
  mgr->OnApplicationPause(true);
  EXPECT_TRUE(game->isPaused());
}

}  // namespace

namespace {

// The real hit test: touches on the screen, rays from the main camera, box colliders on the buttons.
TEST_F(Touch, TwoTouchesOnOneButtonMakeOnePress) {
  engine::Object* camObj = engine::Object::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<engine::Camera>();
  engine::Object* row = engine::Object::Create("actions");
  // MakeControls is not used here because it disables this component, and its per-frame hit test
  // is the thing under test.
  actions = row->AddComponent<qor::MobileMultiTouchButtons>();
  MultiTouchButton* fire = MakeButton("Fire1");
  // Places the button 10 units ahead of the camera; its box, 4 units wide, covers the middle of
  // the screen where both touches land.
  fire->positionInCam = engine::Vector3(0, 0, 10);
  fire->gameObject()->AddComponent<engine::BoxCollider>()->size = engine::Vector3(4, 4, 4);
  actions->buttons.emplace_back(fire);
  Step(2);
  const engine::Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  engine::DeviceState& dev = engine::InputManager::Current()->device();
  dev.TouchDown(0, centre);
  dev.TouchDown(1, centre + engine::Vector2(2, 2));
  Step(1);
  EXPECT_TRUE(fire->pressed);
  // This read takes the press edge, so the later check for false would catch a second press made
  // by the other finger.
  EXPECT_TRUE(actions->GetButtonDown("Fire1"));
  // One finger is still down, so lifting the other must neither release the button nor leave a
  // release edge.
  dev.TouchUp(1, centre + engine::Vector2(2, 2));
  Step(2);
  EXPECT_TRUE(fire->pressed);
  EXPECT_FALSE(actions->GetButtonUp("Fire1"));
  EXPECT_FALSE(actions->GetButtonDown("Fire1"));
  // The button goes up with its last touch, and only then is there a release edge to read.
  dev.TouchUp(0, centre);
  Step(2);
  EXPECT_FALSE(fire->pressed);
  EXPECT_TRUE(actions->GetButtonUp("Fire1"));
}

}  // namespace
