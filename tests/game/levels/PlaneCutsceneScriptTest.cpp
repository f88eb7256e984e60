// The plane's cutscene script on the shipped scene: the headphones handed over and worn (Valix's
// fading with him), Gorm in the pilot's seat, Valix carried off in the robot's grip with its crates,
// the sky's layers slowed and restored; and the boarding as it plays, each of its moments seen on
// the way and the stage left ready for the hold (the robot at its station, the pallet gone, the
// headphones off); the heroes' jump off their bikes, Valix's remote control and the security monitor
// switched to the rocket's camera in the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/time/Time.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/SceneUtilities.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_PLANE_CutsceneScript.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::Vector3;

struct PlaneScene {
  qortest::Services services;
  qor::LVL_PLANE_CutsceneScript* script = nullptr;
  qor::Character* gorm = nullptr;
  qor::Character* valix = nullptr;
  qor::CutsceneAction record;
  /// From the hold's door (no boarding played) unless told to start at the ramp.
  explicit PlaneScene(const char* checkpoint = "TR_HOLD") {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = checkpoint;
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_PLANE"));
    services.runner.Step(3);
    script = engine::Object::FindObjectOfType<qor::LVL_PLANE_CutsceneScript>();
    gorm = qor::LevelManager::Gorm();
    valix = qor::LevelManager::Valix();
  }
  /// Both heroes held as a playing cutscene holds them, so that only the script picks their clips.
  void Hold() {
    for (qor::Character* h : {gorm, valix})
      if (h && h->stateMachine()) h->stateMachine()->ChangeState<qor::CharacterState_CUTSCENE>();
  }
  ~PlaneScene() {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
  }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
};

bool Playing(qor::Character* c, const char* clip) { return c && c->drawer() && c->drawer()->IsCutsceneAnimationIsPlaying(clip); }
bool Active(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }
engine::MeshRenderer* RendererOf(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
}
Vector3 At(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->transform().position() : Vector3(1e6f);
}

TEST(PlaneCutsceneScript, TheHeadphonesGoFromGormsHandToBothHeadsAndOffAgainAndValixsFadeWithHim) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  ASSERT_TRUE(s.script->cuffieValix && s.script->cuffieGorm && s.script->cuffieGormMano) << "the scene sets all three";
  EXPECT_FALSE(Active(s.script->cuffieValix) || Active(s.script->cuffieGorm) || Active(s.script->cuffieGormMano));
  s.Hold();
  qor::CutsceneAction_SCRIPT action(s.record);

  s.script->PassaggioCuffie_Start(action);
  EXPECT_LT(engine::Vec::Distance(s.gorm->transform().position(), At("GormSittingPosition")), 1e-4f) << "Gorm on his seat";
  EXPECT_TRUE(Playing(s.gorm, "pilota_idle"));
  s.script->PassaggioCuffie_End(action);
  EXPECT_TRUE(Playing(s.gorm, "pilota_passacuffie"));
  s.Step(0.45f);  // after the hand's pause: the headphones in his hand
  EXPECT_TRUE(Active(s.script->cuffieGormMano));
  EXPECT_FALSE(Active(s.script->cuffieValix));
  s.Step(0.2f);  // Valix reaches for them
  EXPECT_TRUE(Playing(s.valix, "cuffie_take"));
  EXPECT_TRUE(Active(s.script->cuffieGormMano));
  s.Step(0.15f);  // and has them
  EXPECT_FALSE(Active(s.script->cuffieGormMano));
  s.Step(0.5f);  // on Valix's head; Gorm puts on his own
  EXPECT_TRUE(Active(s.script->cuffieValix));
  EXPECT_FALSE(Active(s.script->cuffieGorm));
  EXPECT_TRUE(Playing(s.gorm, "pilota_metticuffie"));
  s.Step(0.35f);
  EXPECT_TRUE(Active(s.script->cuffieGorm));
  EXPECT_TRUE(Playing(s.gorm, "pilota_idle")) << "back at the yoke";

  // Valix's pair is on his drawer's object and was collected with his parts: it fades with him.
  auto* phones = s.script->cuffieValix->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(phones, nullptr);
  s.script->ValixFade_Start(action);
  s.Step(1.0f);
  EXPECT_LT(phones->color().a, 0.01f) << "no headphones floating where Valix was";
  s.script->ValixFade_End(action);
  s.Step(1.0f);
  EXPECT_GT(phones->color().a, 0.99f);

  s.script->TogliCuffie_Start(action);
  EXPECT_FALSE(Active(s.script->cuffieValix));
  EXPECT_FALSE(Active(s.script->cuffieGorm));
}

TEST(PlaneCutsceneScript, PilotiamoSeatsGormAtTheYokeAndValixPumpsHisFist) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  s.Hold();
  qor::CutsceneAction_SCRIPT action(s.record);
  s.script->Pilotiamo_Start(action);
  EXPECT_LT(engine::Vec::Distance(s.gorm->transform().position(), At("GormSittingPosition")), 1e-4f);
  EXPECT_TRUE(Playing(s.gorm, "pilota_idle"));
  EXPECT_FALSE(Playing(s.valix, "pilota"));
  s.Step(0.7f);
  EXPECT_TRUE(Playing(s.valix, "pilota"));
  EXPECT_TRUE(Playing(s.gorm, "pilota_idle"));
}

TEST(PlaneCutsceneScript, ValixIsCarriedInTheRobotsGripWithItsCratesAndRollsFree) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  engine::MeshRenderer* carried = RendererOf("ValixRobottino");
  engine::MeshRenderer* phones = RendererOf("ValixRobottinoCuffie");
  engine::Object* robot = engine::Object::Find("Robottinooooo");
  ASSERT_TRUE(carried && phones && robot);
  ASSERT_TRUE(s.script->ZaduzCrateEndContainer && s.script->ZaduzCrateContainer);
  EXPECT_FALSE(carried->enabled() || phones->enabled()) << "hidden until the robot grabs him";
  EXPECT_TRUE(Active(s.script->ZaduzCrateContainer));
  EXPECT_FALSE(Active(s.script->ZaduzCrateEndContainer));

  s.Hold();
  qor::CutsceneAction_SCRIPT action(s.record);
  s.script->ValixRobottino_Start(action);
  EXPECT_TRUE(carried->enabled() && phones->enabled());
  EXPECT_LT(engine::Vec::Distance(robot->transform().position(), Vector3(-41.34f, 1.0f, 1.2f)), 1e-4f);
  EXPECT_FALSE(Active(s.script->ZaduzCrateContainer));
  EXPECT_TRUE(Active(s.script->ZaduzCrateEndContainer));
  const Vector3 crates = s.script->ZaduzCrateEndContainer->transform().position();
  robot->transform().SetPosition(robot->transform().position() + Vector3(-4.0f, 0.0f, 0.0f));
  EXPECT_LT(engine::Vec::Distance(s.script->ZaduzCrateEndContainer->transform().position(), crates + Vector3(-4.0f, 0.0f, 0.0f)), 1e-4f)
      << "the crates go where the robot drags them";

  s.script->ValixRobottino_End(action);
  EXPECT_FALSE(carried->enabled() || phones->enabled());
  EXPECT_TRUE(Playing(s.valix, "dodge_R_loop"));
  s.Step(0.55f);
  EXPECT_TRUE(Playing(s.valix, "dodge_R_outro"));
}

TEST(PlaneCutsceneScript, TheSkyLayersSlowToACrawlAndComeBackToTheirOwnSpeeds) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  ASSERT_EQ(s.script->livelliScrollCielo.size(), 2u) << "the stars and the clouds";
  std::vector<float> own;
  std::vector<float> x;
  for (auto& layer : s.script->livelliScrollCielo) {
    ASSERT_TRUE(layer);
    own.push_back(layer->speed);
    x.push_back(layer->transform().position().x);
    EXPECT_LT(layer->speed, -1.0f) << "the plane flies right: the sky drifts left, faster than the crawl";
  }
  s.Step(0.2f);
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_NE(s.script->livelliScrollCielo[i]->transform().position().x, x[i]) << "layer " << i << " scrolls";

  qor::CutsceneAction_SCRIPT action(s.record);
  s.script->StopCielo_Start(action);
  EXPECT_EQ(s.script->scrollSpeed, own);
  s.Step(2.1f);
  for (auto& layer : s.script->livelliScrollCielo) EXPECT_FLOAT_EQ(layer->speed, -1.0f);
  s.script->StartCielo_Start(action);
  s.Step(1.1f);
  for (std::size_t i = 0; i < own.size(); ++i) EXPECT_FLOAT_EQ(s.script->livelliScrollCielo[i]->speed, own[i]);
}

// The boarding as shipped: every moment is seen while it plays, and the hold is ready when it ends.
TEST(PlaneCutsceneScript, TheBoardingPlaysItsMomentsAndLeavesTheStageReady) {
  PlaneScene s("TR_START");
  ASSERT_NE(s.script, nullptr);
  engine::MeshRenderer* carried = RendererOf("ValixRobottino");
  auto* robot = engine::Object::FindObjectOfType<qor::BOSS_Robottino>(true);
  ASSERT_TRUE(carried && robot);
  bool seated = false, bothPhones = false, hiddenWhileCarried = true, palletMoved = false;
  int carriedFrames = 0;
  const float palletX = At("PalletNemici").x;
  float slowest = -1e6f;
  for (int i = 0; i < 2400 && qor::LevelLogic::currentLogicItemName != "TR_HOLD"; ++i) {
    s.services.runner.Step();
    seated = seated || (Playing(s.gorm, "pilota_idle") &&
                        engine::Vec::Distance(s.gorm->transform().position(), At("GormSittingPosition")) < 1e-3f);
    bothPhones = bothPhones || (Active(s.script->cuffieValix) && Active(s.script->cuffieGorm));
    palletMoved = palletMoved || At("PalletNemici").x < palletX - 5.0f;
    slowest = std::max(slowest, s.script->livelliScrollCielo[0]->speed);
    if (carried->enabled()) {
      // Once the fade is through and until he fades in again, his headphones are gone with him.
      auto* phones = s.script->cuffieValix->GetComponent<engine::MeshRenderer>();
      if (++carriedFrames > 60 && carriedFrames < 330 && phones && phones->color().a > 0.01f) hiddenWhileCarried = false;
    }
  }
  ASSERT_EQ(qor::LevelLogic::currentLogicItemName, "TR_HOLD");
  EXPECT_TRUE(seated) << "Gorm sat at the yoke";
  EXPECT_TRUE(bothPhones) << "both wore their headphones";
  EXPECT_GT(carriedFrames, 300) << "Valix was carried off";
  EXPECT_TRUE(hiddenWhileCarried) << "his headphones faded with him";
  EXPECT_TRUE(palletMoved) << "the pallet slid out";
  EXPECT_FLOAT_EQ(slowest, -1.0f) << "the sky slowed to a crawl";
  EXPECT_LT(s.script->livelliScrollCielo[0]->speed, -1.0f) << "and picked up again";

  EXPECT_FALSE(Active(s.script->cuffieValix) || Active(s.script->cuffieGorm)) << "the headphones are off";
  EXPECT_FALSE(carried->enabled());
  EXPECT_LT(engine::Vec::Distance(robot->transform().position(), robot->ReloadePos()), 0.05f)
      << "the robot is back at its station, where its reload in the hold's cutscene starts at once";
  EXPECT_LT(At("PalletNemici").x, -64.0f) << "the pallet is out of the plane, left of any view";
}

// Each step of the remote's routines shows its own clip of Valix's (a missing clip would leave him in
// the last one): picking it up, holding it, thumbing its button; the video screen answers the last.
TEST(PlaneCutsceneScript, ValixPicksUpTheRemoteHoldsItAndPressesItsButton) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  s.Hold();
  qor::CutsceneAction_SCRIPT action(s.record);
  struct Moment {
    float after;
    const char* clip;
  };
  auto follow = [&s](const std::vector<Moment>& moments) {
    for (const Moment& m : moments) {
      s.Step(m.after);
      EXPECT_TRUE(Playing(s.valix, m.clip)) << "at " << engine::Time::time() << ": " << m.clip;
    }
  };
  s.script->TakeTelecomando_Start(action);
  EXPECT_TRUE(Playing(s.valix, "pick_down"));
  // Mid-way through each step's window (every step also holds for a frame).
  follow({{0.8f, "telecomando_idle"}, {0.55f, "telecomando_use"}, {0.45f, "telecomando_idle"},
          {0.4f, "telecomando_use"}, {0.45f, "telecomando_idle"}, {0.55f, "idle"}});
  s.script->Telecomando_Start(action);
  EXPECT_TRUE(Playing(s.valix, "pick_down"));
  follow({{0.8f, "telecomando_idle"}, {0.55f, "telecomando_use"}, {0.45f, "telecomando_idle"}});
  s.Step(2.0f);

  engine::Object* video = engine::Object::Find("VideoRazzo");
  engine::SpriteAnimator* screen = video ? video->GetComponent<engine::SpriteAnimator>() : nullptr;
  ASSERT_NE(screen, nullptr);
  s.script->SaveTheWorld_Start(action);
  follow({{0.6f, "telecomando_idle"}, {0.5f, "telecomando_use"}});
  EXPECT_FALSE(screen->IsPlaying("video"));
  s.Step(0.35f);
  EXPECT_TRUE(screen->IsPlaying("video")) << "the button starts the video";
  EXPECT_TRUE(Playing(s.valix, "telecomando_idle"));
}

TEST(PlaneCutsceneScript, BothHeroesJumpOffTheirBikesWithTheirOwnClip) {
  PlaneScene s("TR_START");
  ASSERT_NE(s.script, nullptr);
  s.Hold();
  qor::CutsceneAction_SCRIPT action(s.record);
  s.script->MotoJump_Start(action);
  for (qor::Character* hero : {s.gorm, s.valix}) {
    ASSERT_NE(hero->drawer()->GetClipByName("jump_down_moto"), nullptr);
    EXPECT_TRUE(Playing(hero, "jump_down_moto")) << hero->gameObject()->name;
  }
}

// The hold's monitor shows the cargo area's camera until the ending's first press on the remote,
// which cuts it to the rocket's camera through a burst of static that clears again.
TEST(PlaneCutsceneScript, ToggleCamCutsTheMonitorToTheRocketsCameraThroughStatic) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  ASSERT_TRUE(s.script->camRocket) << "the scene sets the rocket's view";
  engine::Object* cargo = engine::Object::Find("SecurityCamera_CargoArea");
  ASSERT_NE(cargo, nullptr);
  auto* noise = s.script->camRocket->GetComponentInChildren<engine::Noise>(true);
  ASSERT_NE(noise, nullptr);
  EXPECT_TRUE(cargo->activeInHierarchy());
  EXPECT_FALSE(s.script->camRocket->activeSelf());
  EXPECT_FALSE(noise->enabled());
  // The view is a sprite: the static is drawn by the sprite beside the effect.
  auto* grain = noise->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(grain, nullptr);
  ASSERT_TRUE(grain->material() && grain->material()->shader());
  EXPECT_EQ(grain->material()->shader()->name(), "Qor/MonitorStatic");
  EXPECT_FALSE(grain->enabled());

  qor::CutsceneAction_SCRIPT action(s.record);
  s.script->ToggleCam_Start(action);
  EXPECT_FALSE(cargo->activeSelf());
  EXPECT_TRUE(s.script->camRocket->activeInHierarchy());
  EXPECT_TRUE(noise->enabled()) << "static on the cut";
  EXPECT_TRUE(grain->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(grain->material()->GetFloat("_Intensity"), noise->intensity);
  s.Step(0.35f);
  EXPECT_FALSE(noise->enabled()) << "and the picture clears";
  EXPECT_FALSE(grain->enabled());
  EXPECT_TRUE(s.script->camRocket->activeInHierarchy());
  EXPECT_FALSE(cargo->activeSelf());
}

TEST(PlaneCutsceneScript, TheEndingCutsTheMonitorAtTheFirstPressOfTheRemote) {
  PlaneScene s;
  ASSERT_NE(s.script, nullptr);
  ASSERT_TRUE(s.script->camRocket);
  ASSERT_TRUE(qor::LevelLogic::Instance);
  engine::Object* cargo = engine::Object::Find("SecurityCamera_CargoArea");
  ASSERT_NE(cargo, nullptr);
  qor::LevelLogic::Instance->GoTo("CS_ENDING");
  bool pressedWithCargoView = false;
  for (int i = 0; i < 600 && !s.script->camRocket->activeSelf(); ++i) {
    s.services.runner.Step();
    pressedWithCargoView = pressedWithCargoView || Playing(s.valix, "telecomando_use");
  }
  EXPECT_TRUE(s.script->camRocket->activeSelf()) << "the rocket's camera is on";
  EXPECT_FALSE(cargo->activeSelf());
  EXPECT_FALSE(pressedWithCargoView) << "the cut comes with the first press";
  s.Step(0.1f);
  EXPECT_TRUE(Playing(s.valix, "telecomando_use"));
}

}  // namespace
