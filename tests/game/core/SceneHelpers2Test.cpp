#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/CameraProjectionMatrix.h"
#include "game/core/H725.h"
#include "game/core/LocalNavMeshBuilder.h"
#include "game/core/SceneMotion.h"
#include "game/core/ShadowsPostProcess.h"
#include "tests/game/core/LevelFixture.h"

using qor::H725;

namespace {

using SceneHelpers2 = qortest::LevelTest;

float YawDegrees(const engine::Transform& t) {
  const engine::Vector3 fwd = t.rotation() * engine::Vector3(0, 0, 1);
  return glm::degrees(std::atan2(fwd.x, fwd.z));
}

TEST_F(SceneHelpers2, AutoRotateTurnsByGameTime) {
  auto* spin = engine::Object::Create("Spin")->AddComponent<qor::AutoRotate>();
  spin->_rotate = {0, 90, 0};
  runner.StepSeconds(1.0);
  EXPECT_NEAR(YawDegrees(spin->transform()), 90.0f, 3.0f);

  auto* fast = engine::Object::Create("Fast")->AddComponent<qor::AutoRotate>();
  fast->_rotate = {0, 90, 0};
  engine::Time::SetTimeScale(1.4f);
  runner.StepSeconds(1.0 / 1.4);  // a quarter turn in about 0.71 s of real time
  EXPECT_NEAR(YawDegrees(fast->transform()), 90.0f, 4.0f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SceneHelpers2, AutoTranslateSlidesInItsOwnSpace) {
  auto* slide = engine::Object::Create("Slide")->AddComponent<qor::AutoTranslate>();
  slide->transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
  slide->v = {0, 0, 2};
  runner.StepSeconds(1.0);
  const engine::Vector3 p = slide->transform().position();
  EXPECT_NEAR(p.x, 2.0f, 0.1f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

struct Recorder : SceneHelpers2 {
  H725* rec = nullptr;
  void SetUp() override {
    SceneHelpers2::SetUp();
    rec = engine::Object::Create("Recorder")->AddComponent<H725>();
    for (int i = 0; i < 60; ++i) rec->_frames.push_back(std::make_shared<engine::RenderTexture>(4, 4));
    rec->_framesQty = 60;
    rec->targetTexture = std::make_shared<engine::RenderTexture>(4, 4);
  }
};

TEST_F(Recorder, RingWrapsAndPlaybackSwapsBack) {
  runner.Step(1);
  EXPECT_FALSE(rec->gameObject()->activeSelf());  // it switches its own object off at its first frame
  rec->state = H725::PLAY_STATE::REC;
  for (int i = 0; i < 59; ++i) rec->Step();
  EXPECT_EQ(rec->_currentFrame, 59);
  rec->Step();
  EXPECT_EQ(rec->_currentFrame, 0);
  EXPECT_EQ(rec->_playBackFrame, 0);

  rec->state = H725::PLAY_STATE::PLAYBACK;
  rec->Step();
  EXPECT_EQ(rec->_playBackFrame, 59);  // back below 0 wraps to the newest
  rec->_playBackFrame = 1;
  rec->Step();  // reaches the oldest frame and turns
  EXPECT_EQ(rec->state, H725::PLAY_STATE::PLAYFWD);
  EXPECT_EQ(rec->_playBackFrame, 0);
  rec->_currentFrame = 3;
  rec->Step();  // 0 -> 1: the newest frames are two ahead, playback goes back to the live view
  EXPECT_EQ(rec->state, H725::PLAY_STATE::PLAYBACK);
  EXPECT_TRUE(runner.log().Contains("SWAP"));
}

TEST_F(Recorder, RingNeverReachesPastItsTextures) {
  rec->_framesQty = 100;  // more than the 60 textures given
  rec->state = H725::PLAY_STATE::REC;
  for (int i = 0; i < 150; ++i) rec->Step();
  EXPECT_LT(rec->_currentFrame, 60);
  rec->_frames.clear();
  EXPECT_EQ(rec->Step(), 1);  // no textures: nothing to record
}

TEST_F(SceneHelpers2, ProjectionMatrixIsReappliedEachFrame) {
  engine::Object* o = engine::Object::Create("Cam");
  auto* cam = o->AddComponent<engine::Camera>();
  auto* pm = o->AddComponent<qor::CameraProjectionMatrix>();
  runner.Step(1);
  EXPECT_EQ(pm->op, cam->DefaultProjection());
  pm->op[2][1] = 0.25f;
  runner.Step(1);
  EXPECT_FLOAT_EQ(cam->projectionMatrix()[2][1], 0.25f);
}

TEST_F(SceneHelpers2, ShadowPassWithoutAShaderSwitchesItselfOff) {
  engine::Object* o = engine::Object::Create("Cam");
  o->AddComponent<engine::Camera>();
  auto* pass = o->AddComponent<qor::ShadowsPostProcess>();
  runner.Step(1);
  EXPECT_FALSE(pass->enabled());
  EXPECT_EQ(pass->material(), nullptr);
  EXPECT_FALSE(qor::ShadowsPostProcess::IsLinear());
}

TEST_F(SceneHelpers2, RegenerateAllWithoutBuildersDoesNothing) {
  qor::LocalNavMeshBuilder::RegenerateAll();
  EXPECT_EQ(engine::NavMesh::PolygonCount(), 0);
}

TEST_F(SceneHelpers2, LocalRebuildWhileQueriesRun) {
  qortest::MakeGround(60.0f);
  auto* builder = engine::Object::Create("NavBuilder")->AddComponent<qor::LocalNavMeshBuilder>();
  EXPECT_GT(engine::NavMesh::PolygonCount(), 0);  // built at once when enabled
  EXPECT_NE(builder->navMesh(), 0);
  engine::Vector3 mn, mx;
  builder->m_Size = {80, 20, 80};
  builder->transform().SetPosition({13, 0, -13});
  builder->QuantizedBounds(mn, mx);
  EXPECT_FLOAT_EQ(mn.x, 8.0f - 40.0f);   // 13 snapped down to a multiple of 8
  EXPECT_FLOAT_EQ(mx.z, -16.0f + 40.0f);  // -13 snapped down to -16

  // Rebuilds on the worker start on their own every 0.16 s and finish at a navigation update.
  runner.StepSeconds(0.5);
  ASSERT_NE(builder->operation(), nullptr);
  EXPECT_TRUE(builder->operation()->isDone());
  // One in flight (it may finish on the worker at any time): paths keep answering, a second
  // request does not stack on a running one, and a synchronous rebuild may go meanwhile.
  builder->UpdateNavMesh(true);
  const auto running = builder->operation();
  ASSERT_NE(running, nullptr);
  builder->UpdateNavMesh(true);
  if (!running->isDone()) {
    EXPECT_EQ(builder->operation(), running);
  }
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 5}, engine::NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  qor::LocalNavMeshBuilder::RegenerateAll();
  runner.Step(1);
  EXPECT_TRUE(running->isDone());
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 5}, engine::NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  builder->SetEnabled(false);
  runner.Step(20);
  EXPECT_GT(engine::NavMesh::PolygonCount(), 0);
}

TEST_F(SceneHelpers2, LocalMeshIsBuiltForItsSmallAgentAndLeavesTheGlobalSettings) {
  qortest::MakeGround(60.0f);
  // Two low roofs, 1.5 units over the ground: too low for the global agent (height 2), room
  // enough for the local mesh's (height 1).
  auto roof = [](float x) {
    auto* src = engine::Object::Create("Roof")->AddComponent<engine::NavMeshSource>();
    src->size = {4.0f, 0.1f, 8.0f};
    src->center = {x, 1.45f, 0.0f};
  };
  roof(2.0f);
  roof(22.0f);
  engine::NavMesh::Build();
  const engine::NavMeshSettings global = engine::NavMesh::settings();
  auto walkable = [](float x) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition({x, 0.0f, 0.0f}, hit, 0.3f, engine::NavMesh::AllAreas);
  };
  ASSERT_FALSE(walkable(2.0f));
  ASSERT_TRUE(walkable(12.0f));

  auto* builder = engine::Object::Create("NavBuilder")->AddComponent<qor::LocalNavMeshBuilder>();
  builder->m_Size = {20, 20, 20};
  builder->UpdateNavMesh(false);
  EXPECT_TRUE(walkable(2.0f));    // inside the builder's box
  EXPECT_FALSE(walkable(22.0f));  // the rest of the mesh keeps the global agent
  EXPECT_FLOAT_EQ(engine::NavMesh::settings().agentRadius, global.agentRadius);
  EXPECT_FLOAT_EQ(engine::NavMesh::settings().agentHeight, global.agentHeight);

  // A full rebuild of the global mesh keeps the local one.
  engine::NavMesh::SetSettings(global);
  runner.Step(1);
  EXPECT_TRUE(walkable(2.0f));
  EXPECT_FALSE(walkable(22.0f));
  // Following the tracked object, on the worker: the box it left goes back to the global agent.
  builder->transform().SetPosition({22, 0, 0});
  runner.StepSeconds(0.5);
  EXPECT_TRUE(walkable(22.0f));
  EXPECT_FALSE(walkable(2.0f));

  builder->SetEnabled(false);  // its mesh goes
  runner.Step(1);
  EXPECT_FALSE(walkable(22.0f));
  EXPECT_TRUE(walkable(12.0f));
  EXPECT_FLOAT_EQ(engine::NavMesh::settings().agentHeight, global.agentHeight);
}

}  // namespace
