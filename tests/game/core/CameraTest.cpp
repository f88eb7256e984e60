/*
 * Drives CameraManager over a small scene and checks where the camera ends up, what it sees and
 * what its effects do. A target point is clamped to the current area, snapped down to a 0.05 grid
 * and raised by 4 units to place the handler; the game camera hangs below the handler at its own
 * offset. Following, fades and shakes run over time, so those tests step the runner and then read
 * the state. View checks need a step after a move, because the view is updated late in the frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/Scroller.h"
#include "game/core/CameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/GameCamera.h"
#include "tests/game/core/LevelFixture.h"

using qor::CameraArea;
using qor::CameraManager;
using V3 = engine::Vector3;

namespace {

void ExpectNear(const V3& a, const V3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A screen camera, a handler with the game camera under it and the manager.
struct CameraScene : qortest::LevelTest {
  engine::Camera* screen = nullptr;
  engine::Camera* game = nullptr;
  engine::Object* handler = nullptr;
  CameraManager* cam = nullptr;
  engine::ColorBlend* blend = nullptr;

  // The manager comes last, so the tagged cameras already exist when its start looks for them
  // during the first step. SetFree then gives the tests a camera without an area or follow
  // targets.
  void SetUp() override {
    LevelTest::SetUp();
    engine::Object* s = engine::Object::Create("ScreenCamera");
    s->tag = "MainCamera";
    screen = s->AddComponent<engine::Camera>();
    blend = s->AddComponent<engine::ColorBlend>();
    handler = engine::Object::Create("CameraHandler");
    engine::Object* g = qortest::Child(handler, "GameCamera", {0, 100, -100});
    g->tag = CameraManager::GAME_CAMERA_TAG;
    game = g->AddComponent<engine::Camera>();
    game->SetOrthographicSize(9.0f);  // 18 units high
    game->SetAspect(CameraManager::FIXED_ASPECTRATIO);  // 32 units wide
    g->AddComponent<qor::GameCamera>();
    cam = engine::Object::Create("_CAMERA")->AddComponent<CameraManager>();
    runner.Step(1);
    cam->SetFree();
  }
  [[nodiscard]] V3 handlerPos() const { return handler->transform().position(); }
};

TEST_F(CameraScene, StartFindsTheCamerasAndTheSceneHasOneManager) {
  EXPECT_EQ(CameraManager::instance(), cam);
  EXPECT_EQ(cam->screenCamera.Get(), screen);
  EXPECT_EQ(cam->gameCamera.Get(), game);
  EXPECT_EQ(cam->gameCameraHandler(), &handler->transform());
  EXPECT_GE(screen->orthographicSize(), 360.0f);
  ExpectNear(game->transform().localPosition(), {0, 100, -100});
}

TEST_F(CameraScene, NoManagerIsLoggedAndAnswersNone) {
  engine::Object::DestroyImmediate(cam->gameObject());
  EXPECT_EQ(CameraManager::instance(), nullptr);
  EXPECT_TRUE(runner.log().Contains("You must add a CameraManager in your scene", engine::LogLevel::Error));
}

struct SnapCase {
  V3 target, handler;
};

// Rounding is towards minus infinity, not zero: -0.01 goes to -0.05 and -0.26 to -0.3.
TEST_F(CameraScene, HandlerSnapsDownToThePixelGridAlsoBelowZero) {
  const SnapCase cases[] = {
      {{1.04f, 0, 0}, {1.0f, 4, 0}},
      {{-0.01f, 0, 0}, {-0.05f, 4, 0}},
      {{-1.01f, -0.26f, -3.0f}, {-1.05f, 4 - 0.3f, -3.0f}},
      {{1.05f, 2.5f, 0.0999f}, {1.05f, 6.5f, 0.05f}},  // 1.05 stays on its own grid line
  };
  for (const SnapCase& k : cases) {
    cam->SetCameraPosition(k.target);
    ExpectNear(handlerPos(), k.handler);
    // The cutscene variant returns the snapped point without the 4 units the handler is raised by.
    ExpectNear(cam->SetCameraPositionCutscene(k.target), k.handler - V3(0, 4, 0));
  }
}

TEST_F(CameraScene, FreeCameraWithoutTargetsHoldsStill) {
  cam->SetCameraPosition({3, 0, 0});
  cam->status = CameraManager::CameraStatus::FOLLOWING;  // following nothing must not drift
  runner.Step(5);
  ExpectNear(handlerPos(), {3, 4, 0});
}

TEST_F(CameraScene, FollowEasesFromTheSnappedStartAndEndsOnTheTarget) {
  auto* scroller = engine::Object::Create("Scroller")->AddComponent<qor::Scroller>();
  cam->scroller = scroller;
  cam->SetCameraPosition({0, 3, 0});  // handler y 7: the start point's y is 3
  engine::Object* target = engine::Object::Create("Target");
  target->transform().SetPosition({10, 3, 0});
  // A link time of 30 is cut to 10 seconds. The next call replaces this link with one of half a
  // second.
  cam->FollowObjects({&target->transform()}, 30.0f);
  EXPECT_FLOAT_EQ(cam->linkTime, 10.0f);
  // The start point is the handler's position less the 4 units of height, so the ease begins where
  // the camera already is.
  ExpectNear(cam->startPoint, {0, 3, 0});
  cam->FollowObjects({&target->transform()}, 0.5f);
  // Half of the 0.5 second link: the camera has left 0 but not reached 10. The bounds are loose so
  // as not to fix the easing curve.
  runner.StepSeconds(0.25);
  EXPECT_GT(handlerPos().x, 2.0f);
  EXPECT_LT(handlerPos().x, 8.0f);
  runner.StepSeconds(0.5);
  EXPECT_EQ(cam->status, CameraManager::CameraStatus::FOLLOWING);
  ExpectNear(handlerPos(), {10, 7, 0});
  EXPECT_FLOAT_EQ(scroller->x, 10.0f);
  cam->FollowObjects({}, 1.0f);  // an empty list is no targets
  EXPECT_EQ(cam->status, CameraManager::CameraStatus::FREE);
  // The move shows that the old target was really dropped.
  target->transform().SetPosition({20, 3, 0});
  runner.Step(3);
  ExpectNear(handlerPos(), {10, 7, 0});
}

TEST_F(CameraScene, AreaBoundsClampingAndInsideTests) {
  auto* area = engine::Object::Create("Area1")->AddComponent<CameraArea>();
  // The corners are given in swapped order on purpose: ComputeBounds sorts each axis into its
  // minimum and maximum.
  area->topLeftDown = {10, 0, 5};
  area->bottomRightUp = {-10, 3, -5};
  area->ComputeBounds();
  EXPECT_FLOAT_EQ(area->minX, -10);
  EXPECT_FLOAT_EQ(area->maxX, 10);
  EXPECT_FLOAT_EQ(area->minY, 0);
  EXPECT_FLOAT_EQ(area->maxY, 3);
  EXPECT_FLOAT_EQ(area->minZ, -5);
  EXPECT_FLOAT_EQ(area->maxZ, 5);
  ExpectNear(area->Clamp(false, {25, 1, 0}), {10, 1, 0});
  // With true, x may go 16 units further on both sides, half the 32-unit view: the limit becomes
  // 10 + 16 = 26, so 25 passes and 30 is cut. In these cases y and z keep their bounds.
  ExpectNear(area->Clamp(true, {25, 1, 0}), {25, 1, 0});
  ExpectNear(area->Clamp(true, {30, 1, 0}), {26, 1, 0});
  ExpectNear(area->Clamp(false, {0, -4, 9}), {0, 0, 5});
  // The bounds are inclusive: this point lies on three of them.
  EXPECT_TRUE(area->IsInside({10, 3, -5}, false));
  EXPECT_FALSE(area->IsInside({10.01f, 3, -5}, false));
  EXPECT_TRUE(area->IsInside({26, 3, -5}, true));

  // The camera clamps into the current area before snapping; with no heroes it stands still.
  cam->SetArea(area);
  EXPECT_EQ(cam->GetArea(), area);
  EXPECT_TRUE(runner.log().Contains("New Area:Area1"));
  EXPECT_EQ(cam->status, CameraManager::CameraStatus::FREE);
  // Clamped to (10, 0, -5) first, then raised by 4.
  cam->SetCameraPosition({25, -2, -7.3f});
  ExpectNear(handlerPos(), {10, 4, -5});
  ExpectNear(area->ClampInCamera({40, 1, 2}), {26, 1, 2});
  cam->SetFree();
  EXPECT_EQ(cam->GetArea(), nullptr);
}

TEST_F(CameraScene, AreaFollowsTheHeroesMidPoints) {
  qortest::Fighter gorm = qortest::MakeFighter("Gorm", qor::Character::Faction::GOOD, {-4, 0, 0});
  qortest::Fighter valix = qortest::MakeFighter("Valix", qor::Character::Faction::GOOD, {4, 0, 2});
  // The area takes its follow targets from the hub's heroes, so they are set before Execute.
  hub()->gorm = gorm.c;
  hub()->valix = valix.c;
  auto* area = engine::Object::Create("Area2")->AddComponent<CameraArea>();
  area->topLeftDown = {-50, 0, -50};
  area->bottomRightUp = {50, 10, 50};
  area->ComputeBounds();
  area->Execute();
  EXPECT_EQ(cam->status, CameraManager::CameraStatus::FREE_TO_FOLLOW);
  EXPECT_EQ(cam->followTargets().size(), 2u);
  // Long enough for the hand-over to finish. The midpoint of (-4, 0, 0) and (4, 0, 2) is (0, 0,
  // 1), plus 4 in height.
  runner.StepSeconds(2.5);
  ExpectNear(handlerPos(), {0, 4, 1});
}

// The border is a share of the view: x = 16.5 lies at 32.5 / 32 = 1.016 of the width, outside at
// border 0 but inside at 0.05.
struct ViewCase {
  V3 point;
  float border;
  bool inside;
};

TEST_F(CameraScene, ViewportTestsAndClamps) {
  cam->SetCameraPosition({0, 0, 0});
  runner.Step(1);  // the late step sets the view from the handler
  // Screen height follows y + z: the view spans x in [-16, 16] and y + z in [-9, 9] around it.
  const ViewCase cases[] = {
      {{0, 4, 0}, 0, true},       {{16, 4, 0}, 0, true},     {{16.5f, 4, 0}, 0, false},
      {{16.5f, 4, 0}, 0.05f, true}, {{0, 4, 9}, 0, true},    {{0, 4, 9.5f}, 0, false},
      {{0, -5, 0}, 0, true},      {{0, -6, 0}, 0, false},    {{-17, 4, 0}, 0, false},
  };
  for (const ViewCase& k : cases)
    EXPECT_EQ(cam->IsInViewPort(k.point, k.border), k.inside) << k.point.x << "," << k.point.y << "," << k.point.z;
  EXPECT_NEAR(cam->GetLowestVisibileX(), -16.0f, 1e-3f);
  // ClampInCamera moves a point one unit inwards per call and does not put it on the edge. With a
  // border of 0.6 the centre, at 0.5, counts as too near both sides, so +1 and -1 cancel.
  // ClampInCamera2 goes all the way in one call, from 40 to 16.
  ExpectNear(cam->ClampInCamera({-22.4f, 4, 0}, 0.1f), {-21.4f, 4, 0});    // viewport (-0.2, 0.5)
  ExpectNear(cam->ClampInCamera({0, 4, 8.9f}, 0.1f), {0, 4, 7.9f});        // near the top edge
  ExpectNear(cam->ClampInCamera({0, 4, 0}, 0.6f), {0, 4, 0});              // both steps cancel
  ExpectNear(cam->ClampInCamera2({40, 4, 2}, 0.3f), {16, 4, 2}, 1e-3f);

  // A fighter is in view through the camera after its late step.
  qortest::Fighter f = qortest::MakeFighter("Seen", qor::Character::Faction::EVIL, {2, 4, 0});
  runner.Step(1);
  EXPECT_TRUE(f.c->IsInView());
}

TEST_F(CameraScene, CameraSSPIsPublishedEachFrame) {
  cam->SetCameraPosition({10, 0, 0});
  runner.Step(2);
  const engine::Vector4 ssp = engine::Shader::GetGlobalVector("_CameraSSP");
  // The vector is the camera's position times 20 to the grid's inverse, that is divided by 20: y
  // is the handler's 4 plus the camera's 100. The z part stays 0 although the camera sits at -100.
  EXPECT_NEAR(ssp.x, 10.0f / 20.0f, 1e-4f);
  EXPECT_NEAR(ssp.y, 104.0f / 20.0f, 1e-4f);
  EXPECT_EQ(ssp.z, 0.0f);
}

TEST_F(CameraScene, ProjectionIsShearedOnce) {
  const engine::Matrix4x4& p = cam->gameCameraComponent()->cameraProjection();
  // This term adds depth to screen height at the same scale as y, which is why the view tests work
  // with y + z. Adding the shear twice would give -2 times p[1][1].
  EXPECT_FLOAT_EQ(p[2][1], -p[1][1]);
  // With a zero scale the check above would pass without any shear.
  EXPECT_NE(p[1][1], 0.0f);
}

TEST_F(CameraScene, FadesRunInCubicBothWays) {
  // Switched off first to show that FadeIn turns the effect on itself.
  blend->SetEnabled(false);
  cam->FadeIn(1.0f);
  EXPECT_TRUE(blend->enabled());
  EXPECT_FLOAT_EQ(blend->amount, 1.0f);
  EXPECT_EQ(cam->blendinoBlendoso.Get(), blend);
  runner.StepSeconds(0.5);
  // Halfway, the cubic gives 1 - 0.5^3 = 0.875, where a linear fade would be at 0.5.
  EXPECT_GT(blend->amount, 0.75f);  // in-cubic: slow start
  runner.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(blend->amount, 0.0f);
  EXPECT_TRUE(blend->enabled());
  cam->FadeOut(0.5f);
  runner.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(blend->amount, 1.0f);
}

TEST_F(CameraScene, FadeWithoutTheEffectIsLogged) {
  // Only the component goes; the screen camera stays, so the missing effect is the one cause of
  // the error.
  engine::Object::DestroyImmediate(blend);
  cam->FadeIn(1.0f);
  EXPECT_TRUE(runner.log().Contains("FadeIn needs a ColorBlend", engine::LogLevel::Error));
}

TEST_F(CameraScene, ShakeSnapsAfterwardsForAboutAsLongAgain) {
  cam->SetCameraPosition({1, 0, 0});
  cam->Shake(0.3f, 1.0f, true);
  EXPECT_LE(cam->shaking(), 0.0f);  // not set when the shake starts
  runner.StepSeconds(0.2);
  EXPECT_LE(cam->shaking(), 0.0f);
  // 0.35 seconds in all, just past the end of the 0.3 second shake.
  runner.StepSeconds(0.15);
  // The step-complete callback stored the time the shake took; the complete one put the camera back.
  EXPECT_GT(cam->shaking(), 0.1f);
  EXPECT_LT(cam->shaking(), 0.35f);
  ExpectNear(game->transform().localPosition(), {0, 100, -100});
  ExpectNear(handlerPos(), {1, 4, 0});
  // The stored time, about 0.3, counts down after the shake and has run out by now.
  runner.StepSeconds(0.4);
  EXPECT_LE(cam->shaking(), 0.0f);
}

TEST_F(CameraScene, ShakeOutlivedByItsManagerDoesNothing) {
  cam->Shake(0.2f, 1.0f, true);
  // The shake is still running here, and the step below goes past its 0.2 seconds so that its end
  // is reached without a manager.
  engine::Object::DestroyImmediate(cam->gameObject());
  runner.StepSeconds(0.4);  // the callbacks find no manager and do nothing
  SUCCEED();
}

}  // namespace
