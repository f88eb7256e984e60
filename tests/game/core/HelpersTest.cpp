/*
 * Checks the small helpers shared by the game code: timer text, version text, layer masks, shared
 * waits, tracked sprite points, navigation queries and a few scene components. The plain
 * calculations are called directly, while the others start an engine first because they depend on
 * layers, frames or a navigation mesh. Several helpers answer a failed query with a fallback value
 * and report the failure separately, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "game/core/QorCONSTS.h"
#include "game/core/SpriteAnimatorFrameTracker.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "game/core/SceneHelpers.h"
#include "game/core/Utils.h"
#include "tests/game/core/GameFixture.h"

using qor::QorCONSTS;
using qor::SpriteAnimatorFrameTracker;
using qor::Utils;

TEST(Utils, TimerTextAndVerticalDistance) {
  // Hundredths are cut off and not rounded, so 59.999 does not become a full minute. As floats,
  // 0.29 and 83.07 are stored slightly too low, and a bare cut would show .28 and .06. Minutes run
  // on past 59, so an hour reads 60:00.
  const std::pair<float, const char*> cases[] = {
      {75.5f, "1:15.50"}, {59.999f, "0:59.99"}, {0.0f, "0:00.00"}, {3600.25f, "60:00.25"},
      {0.29f, "0:00.29"},  {83.07f, "1:23.07"}};
  for (auto& [t, text] : cases) EXPECT_EQ(Utils::FloatToTimerString(t), text) << t;
  // The difference is signed, first point minus second: 0 - 3 is not above the limit of 2, but 3 -
  // 0 is.
  EXPECT_FALSE(Utils::isVerticallyTooFar({0, 0, 0}, {0, 3, 0}, 2));
  EXPECT_TRUE(Utils::isVerticallyTooFar({0, 3, 0}, {0, 0, 0}, 2));
}

TEST(Utils, MissingVersionResource) {
  auto cfg = qortest::GameConfig();
  // Points the engine at a folder meant to hold no generated content, so the version lookup has to
  // fall back to its fixed text.
  cfg.generatedDir = std::filesystem::temp_directory_path() / "qor-no-generated-content";
  engine::testing::Runner runner(cfg);
  EXPECT_EQ(qor::VersionUtils::GetVersion(), "no_version");
}

TEST(QorCONSTS, MasksFollowTheLayerTableAndWaitsAreShared) {
  engine::testing::Runner runner(qortest::GameConfig());
  const auto& l = QorCONSTS::Layers();
  EXPECT_EQ(l.LAYER_GROUND, engine::Layers::NameToLayer("Ground"));
  // Masking with a group and getting that same group back proves that all of its bits are
  // included, not just some of them.
  EXPECT_EQ(l.RAYCAST_KICKBACKSURFACEPLUS & l.RAYCAST_BREAKABLEITEM, l.RAYCAST_BREAKABLEITEM);
  EXPECT_EQ(l.RAYCAST_KICKBACKSURFACEPLUS & l.RAYCAST_INTERACTIVEITEM, l.RAYCAST_INTERACTIVEITEM);
  // A result of zero means that neither the ground bits nor the jump bits are part of the mask.
  EXPECT_EQ(l.RAYCAST_KICKBACKSURFACEPLUS & (l.RAYCAST_GROUND | l.RAYCAST_JUMP), 0u);
  // The index counts tenths of a second, so entry 12 waits 1.2 s.
  EXPECT_FLOAT_EQ(QorCONSTS::WAIT_FOR_SECONDS[12].seconds, 1.2f);

  // An empty component, needed because routines are started on one.
  struct Host : engine::Component {};
  Host* h = engine::Object::Create("H")->AddComponent<Host>();
  long resumedAt = -1;
  h->StartRoutine([](long* at) -> engine::Routine {
    co_await QorCONSTS::WAIT_FOR_SECONDS[0];
    *at = engine::Time::frameCount();
  }(&resumedAt));
  EXPECT_EQ(resumedAt, -1);  // a zero wait resumes in the next frame, not this one
  runner.Step();
  EXPECT_EQ(resumedAt, 1);
}

TEST(SpriteAnimatorFrameTracker, PointsAreMadeOnDemandAndPlacedFromTheFeet) {
  engine::testing::Runner runner(qortest::GameConfig());
  SpriteAnimatorFrameTracker* t = SpriteAnimatorFrameTracker::instance();
  EXPECT_NE(engine::Object::Find("_SPRITEANIMATORTRACKER"), nullptr);
  // Asking with the Has methods must not create entries, while GetPoint does. The list of
  // libraries below therefore holds Hand0 and no Ghost.
  EXPECT_FALSE(t->HasPoint("Ghost", "f"));
  EXPECT_FALSE(t->HasLibrary("Ghost"));  // asking creates nothing
  // The first request makes the point, which starts at (0, 0).
  auto& p = t->GetPoint(QorCONSTS::TRACKER_HAND0, "walk_01");
  EXPECT_EQ(p.point, engine::Vector2(0));
  EXPECT_TRUE(t->HasPoint("Hand0", "walk_01"));
  // GetPoint returns a reference, so this assignment is kept in the tracker and read back on the
  // next line.
  t->GetPoint("Hand0", "walk_02").point = {148, 180};
  EXPECT_EQ(t->GetPoint("Hand0", "walk_02").point, engine::Vector2(148, 180));
  EXPECT_EQ(t->GetLibrariesIDs(), (std::vector<std::string>{"Hand0"}));
  // Offsets are measured from pixel (128, 200) at 20 pixels to the unit, with y counted downwards
  // in the image. For (148, 180) that gives 20 / 20 = 1 to the right and 20 / 20 = 1 up; mirroring
  // turns the sign of x alone.
  EXPECT_EQ(SpriteAnimatorFrameTracker::PointOffset({128, 200}, false), engine::Vector3(0));
  EXPECT_EQ(SpriteAnimatorFrameTracker::PointOffset({148, 180}, false), engine::Vector3(1, 1, 0));
  EXPECT_EQ(SpriteAnimatorFrameTracker::PointOffset({148, 180}, true), engine::Vector3(-1, 1, 0));
}

TEST(Utils, VersionTextIsGeneratedAtBuildTime) {
  engine::testing::Runner runner(qortest::GameConfig());
  const std::string v = qor::VersionUtils::GetVersion();
  EXPECT_NE(v, "no_version");
  // The generated text carries a part in parentheses, which sets it apart from the fallback.
  EXPECT_NE(v.find('('), std::string::npos);
}

TEST(Utils, NavigationHelpersFallBackToTheGivenPoints) {
  engine::testing::Runner runner(qortest::GameConfig());
  engine::Object* ground = engine::Object::Create("Ground");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches from -10 to 10
  // along x and from -5 to 5 along z.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::NavMeshSource>()->size = {20, 1, 10};
  engine::Object* wall = engine::Object::Create("Wall");
  wall->transform().SetPosition({0, -0.5f, 30});  // a separate island: unreachable
  wall->AddComponent<engine::NavMeshSource>()->size = {4, 1, 4};
  // The mesh is ready after these frames; the queries below depend on it.
  runner.Step(2);

  const engine::Vector3 onMesh = Utils::GetNavMeshPoint({1, 0.4f, 1}, 1.0f);
  EXPECT_TRUE(Utils::lastSamplePointResult);
  EXPECT_NEAR(onMesh.y, 0.0f, 0.1f);
  const engine::Vector3 far{50, 0, 50};
  // With no mesh within reach the input comes back unchanged. The point alone does not show the
  // failure, so callers have to look at lastSamplePointResult.
  EXPECT_EQ(Utils::GetNavMeshPoint(far, 1.0f), far);
  EXPECT_FALSE(Utils::lastSamplePointResult);

  // A ray toward a point off the mesh stops at the edge; one inside reaches its target.
  const engine::Vector3 edge = Utils::GetNavMeshPoint({15, 0, 0}, {0, 0, 0}, 0);
  EXPECT_LT(edge.x, 10.1f);
  EXPECT_EQ(Utils::GetNavMeshPoint({5, 0, 0}, {0, 0, 0}, 0), engine::Vector3(5, 0, 0));

  // Starts as true, so the false expected below can only have been written by the call.
  bool result = true;
  const engine::Vector3 island{0, 0, 30};
  // The target itself is returned when no path exists, with the failure in the last argument.
  EXPECT_EQ(Utils::GetFirstPathNode({-5, 0, 0}, island, result), island);
  EXPECT_FALSE(result);
  const engine::Vector3 step = Utils::GetFirstPathNode({-5, 0, 0}, {5, 0, 2}, result);
  EXPECT_TRUE(result);
  EXPECT_GE(Utils::GetLastPathLen(), 2);
  EXPECT_NEAR(step.x, 5.0f, 0.5f);  // open ground: the first corner is the end
}

TEST(SceneHelpers, VersionLabelNoteAndObstacleOutline) {
  engine::testing::Runner runner(qortest::GameConfig());
  qor::RegisterGameTypes(engine::TypeRegistry::Get());
  engine::Object* label = engine::Object::Create("Version");
  auto* text = label->AddComponent<engine::TextMesh>();
  label->AddComponent<qor::VersionScript>();
  engine::Object* note = engine::Object::Create("Note");
  // A Ref and not a plain pointer: the tooltip removes itself when the scene runs, and a Ref can
  // still be tested after that.
  engine::Ref<qor::InspectorToolTip> tip = note->AddComponent<qor::InspectorToolTip>();
  engine::Object* obstacle = engine::Object::Create("Obstacle");
  auto* outline = obstacle->AddComponent<engine::SpriteRenderer>();
  obstacle->AddComponent<qor::NavMeshObstacleScaler>();
  runner.Step(2);
  EXPECT_EQ(text->text(), qor::VersionUtils::GetVersion());
  EXPECT_FALSE(tip);
  // The outline's renderer is switched off at run time, but the component stays on the object and
  // can be asked.
  EXPECT_FALSE(outline->enabled());
}
