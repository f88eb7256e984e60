// The Miami street's objects in its shipped scene: the bystanders who run from a wave, the clouds
// drifting with their reflections, and the goods lift's starter counting the failed attempts.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "engine/render/Camera.h"
#include "game/core/CameraManager.h"
#include "game/core/IInput.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/levels/miami/MiamiHeroes.h"
#include "engine/physics/Collider.h"
#include "game/items/InteractiveItems.h"
#include "game/core/PlayerManager.h"
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"
#include "game/levels/miami/LVL_MIAMI_Scaffold.h"
#include "game/levels/miami/NPC_AI.h"
#include "game/ui/CharDialog.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qortest::Services;

struct MiamiScene {
  Services services;
  engine::testing::Runner& runner = services.runner;
  using CHARACTER = qor::Player::CHARACTER;
  explicit MiamiScene(int humans = 1, CHARACTER human = CHARACTER::VALIX, const char* checkpoint = "TR_START") {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, human);
    qor::PlayerManager::Join(1, humans > 1 ? qor::Player::CONTROLLER::KEYBOARD : qor::Player::CONTROLLER::CPU,
                             human == CHARACTER::VALIX ? CHARACTER::GORM : CHARACTER::VALIX);
    qor::LevelLogic::currentCheckpoint = checkpoint;
    EXPECT_TRUE(runner.engine().scenes().LoadNow("LVL_MIAMI"));
    runner.Step(2);
  }
  ~MiamiScene() {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
  }
  [[nodiscard]] bool Logged(const std::string& text) const {
    for (const auto& l : runner.log().Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
  [[nodiscard]] int CountLogged(const std::string& text) const {
    int n = 0;
    for (const auto& l : runner.log().Lines()) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

// The escape side from the screen position: by the middle without a forced direction.
TEST(MiamiBystanders, TheEscapeSideComesFromTheScreenMiddleUnlessForced) {
  qor::NPC_AI npc;
  using D = qor::NPC_AI::Direction;
  struct Case {
    D forced;
    float pos, side;
  } cases[] = {{D::NONE, 300.0f, 1.0f}, {D::NONE, 301.0f, -1.0f}, {D::NONE, 10.0f, 1.0f},
               {D::LEFT, 10.0f, -1.0f}, {D::RIGHT, 590.0f, 1.0f}};
  for (const Case& c : cases) {
    npc.forceEscapeDirection = c.forced;
    EXPECT_EQ(npc.EscapeSide(c.pos), c.side) << "at " << c.pos;
  }
}

// Before the wave they stay and face the middle; once the street's wave runs, those on screen run
// off along their pavement (their depth kept, off the fighting lane) and are gone within 5.5 s, while
// one still off screen stays.
TEST(MiamiBystanders, TheyRunFromTheWaveAndLeaveTheRoute) {
  MiamiScene scene;
  engine::Object* tourist = engine::Object::Find("Tourist_1");
  ASSERT_NE(tourist, nullptr);
  auto* npc = tourist->GetComponent<qor::NPC_AI>();
  ASSERT_NE(npc, nullptr);
  scene.runner.Step(120);
  EXPECT_FALSE(npc->_escaping) << "no wave yet";
  const float z = tourist->transform().position().z;
  const float x = tourist->transform().position().x;
  ASSERT_NE(qor::LevelLogic::Instance.Get(), nullptr);
  auto* far = engine::Object::Find("Mojimoji")->GetComponent<qor::NPC_AI>();
  engine::Camera* cam = qor::CameraManager::Current()->gameCamera.Get();
  ASSERT_TRUE(far && cam);
  qor::LevelLogic::Instance->GoTo("EG_STREET");
  scene.runner.Step(2);
  EXPECT_TRUE(npc->_escaping);
  const float farX = cam->WorldToScreenPoint(far->transform().position()).x;
  ASSERT_GE(farX, 600.0f) << "Mojimoji stands off screen to the right at the wave's start";
  EXPECT_FALSE(far->_escaping) << "off screen: he stays";
  scene.runner.Step(60 * 3);
  EXPECT_LT(tourist->transform().position().x, x - 5.0f) << "forced left";
  EXPECT_FLOAT_EQ(tourist->transform().position().z, z);
  scene.runner.Step(60 * 3);
  EXPECT_FALSE(tourist->activeSelf());
}

// Each cloud shows one of the eight cloud sprites, its reflection the same one, pinned under it at
// x 0 within 1.5 + its height + up to 1; each frame it drifts left by its speed.
TEST(MiamiClouds, CloudsDriftWithTheirReflectionsBelowThem) {
  MiamiScene scene;
  auto* c = engine::Object::FindObjectOfType<qor::LVL_MIAMI_Nuvolette>();
  ASSERT_NE(c, nullptr);
  engine::Object* cloud = c->gameObject();
  engine::Sprite* reflex = c->reflex.Get();
  ASSERT_NE(reflex, nullptr);
  const std::string name = cloud->GetComponent<engine::Sprite>()->CurrentSpriteName();
  EXPECT_EQ(name.rfind("nuvola_00", 0), 0u);
  EXPECT_EQ(reflex->CurrentSpriteName(), name);
  const float h = cloud->transform().localPosition().y;
  EXPECT_GE(h, 0.0f);
  EXPECT_LE(h, 4.0f);
  const engine::Vector3 r = reflex->transform().localPosition();
  EXPECT_FLOAT_EQ(r.x, 0.0f);
  EXPECT_LE(r.y, -1.5f - h + 1e-4f);
  EXPECT_GE(r.y, -2.5f - h - 1e-4f);
  const float x0 = cloud->transform().localPosition().x;
  scene.runner.Step(60);
  if (cloud->transform().localPosition().x < x0) {  // not wrapped in that second
    EXPECT_NEAR(x0 - cloud->transform().localPosition().x, c->randomSpeed * 1.0f, 0.02f);
  }
  EXPECT_FLOAT_EQ(reflex->transform().localPosition().y, r.y);
}

// Two humans, Gorm away from the lift: the checks of the first three enables see 0, 1 and 2 failed
// attempts, the fourth shows the hint over Valix and starts counting again.
TEST(MiamiLift, TheHintShowsAtTheFourthFailedAttempt) {
  MiamiScene scene(2);
  auto* s = engine::Object::FindObjectOfType<qor::LVL_MIAMI_StartCutceneMontacarichi>(true);
  ASSERT_NE(s, nullptr);
  engine::Object* starter = s->gameObject();
  for (int expected = 0; expected < 3; ++expected) {
    EXPECT_EQ(s->tentativo, expected);
    starter->SetActive(true);
    scene.runner.Step(1);
    EXPECT_FALSE(starter->activeSelf()) << "a failed check puts the starter away";
    EXPECT_EQ(s->_dialog.Get(), nullptr);
  }
  starter->SetActive(true);
  scene.runner.Step(1);
  EXPECT_NE(s->_dialog.Get(), nullptr) << "the hint over Valix";
  EXPECT_EQ(s->tentativo, 1);
}

// One human on Valix: a failed check walks the computer's Gorm onto the lift and shows the hint at
// once; the lift's volume then holds him and the next check starts the ride.
TEST(MiamiLift, TheComputerGormIsWalkedOntoTheLift) {
  MiamiScene scene(1);
  auto* s = engine::Object::FindObjectOfType<qor::LVL_MIAMI_StartCutceneMontacarichi>(true);
  auto* lift = engine::Object::FindObjectOfType<qor::LVL_MIAMI_TriggerContainsPlayer>();
  ASSERT_TRUE(s && lift);
  engine::Object* starter = s->gameObject();
  starter->SetActive(true);
  scene.runner.Step(1);
  EXPECT_NE(s->_dialog.Get(), nullptr) << "the hint shows at once";
  for (int i = 0; i < 60 * 25 && !lift->containsGorm; ++i) scene.runner.Step(1);
  EXPECT_TRUE(lift->containsGorm);
  EXPECT_FALSE(lift->containsValix);
}

// One human on Gorm from the site's checkpoint: the scaffold script walks the computer's Valix to
// the jump point, then to the switch, and he presses it only once Gorm stands in the lift's volume.
TEST(MiamiScaffold, TheComputerValixWorksTheSwitchOnlyOnceGormIsOnTheLift) {
  MiamiScene scene(1, MiamiScene::CHARACTER::GORM, "TR_SITE");
  auto* ai = engine::Object::FindObjectOfType<qor::LVL_MIAMI_AI_impalcatura>(true);
  auto* lift = engine::Object::FindObjectOfType<qor::LVL_MIAMI_TriggerContainsPlayer>();
  ASSERT_TRUE(ai && lift);
  qor::Character* valix = qor::LevelManager::Valix();
  qor::Character* gorm = qor::LevelManager::Gorm();
  ASSERT_TRUE(valix && gorm && qor::miami::IsCpu(valix) && qor::miami::IsHuman(gorm));
  ai->gameObject()->SetActive(true);
  const engine::Vector3 jump = ai->posValixSalto->transform().position();
  const engine::Vector3 at = ai->posValixInterruttore->transform().position();
  bool jumped = false;
  for (int i = 0; i < 60 * 20 && !jumped; ++i) {
    scene.runner.Step(1);
    jumped = glm::distance(valix->transform().position(), jump) < 0.01f;
  }
  EXPECT_TRUE(jumped) << "at the jump point";
  EXPECT_FALSE(qor::miami::InputOf(valix)->active()) << "his own AI is off while he is walked";
  bool atSwitch = false;
  for (int i = 0; i < 60 * 20 && !atSwitch; ++i) {
    scene.runner.Step(1);
    atSwitch = glm::distance(valix->transform().position(), at) < 0.01f;
  }
  EXPECT_TRUE(atSwitch) << "in front of the switch";
  scene.runner.Step(120);
  EXPECT_FALSE(scene.Logged("Valix preme interruttore")) << "Gorm is not on the lift yet";
  gorm->transform().SetPosition(ai->posGormMontacarichi->transform().position());
  for (int i = 0; i < 30 && !scene.Logged("Valix preme interruttore"); ++i) scene.runner.Step(1);
  EXPECT_TRUE(lift->containsGorm);
  EXPECT_EQ(scene.CountLogged("Valix preme interruttore"), 1);
}

// The ladder's trigger: the human Valix stepping in sends the computer's Gorm to the ladder only
// when Gorm stands lower than its foot + 1; either way the trigger is used up.
TEST(MiamiScaffold, TheLadderTriggerSendsTheComputerHeroUpOnlyFromBelow) {
  for (const float above : {0.0f, 2.0f}) {
    MiamiScene scene(1);
    auto* ladderAI = engine::Object::FindObjectOfType<qor::LVL_MIAMI_AI_ladder>();
    ASSERT_NE(ladderAI, nullptr);
    qor::Character* valix = qor::LevelManager::Valix();
    qor::Character* gorm = qor::LevelManager::Gorm();
    ASSERT_TRUE(valix && gorm);
    const engine::Vector3 foot = ladderAI->ladder->transform().position();
    gorm->transform().SetPosition(foot + engine::Vector3(-3.0f, above, 0.0f));
    auto* collider = valix->gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    ladderAI->OnTriggerEnter(*collider);
    EXPECT_FALSE(ladderAI->gameObject()->activeSelf()) << "used up, " << above << " above";
    scene.runner.Step(2);
    EXPECT_EQ(qor::miami::InputOf(gorm)->active(), above > 1.0f) << "walked to the ladder from " << above;
  }
}

}  // namespace
