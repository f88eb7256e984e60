// A mesh renderer keeps its bounds and world-space vertices between frames: every way of changing
// what it draws must show in the next frame.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

class MeshCacheTest : public render_test::NullRenderFixture {
 protected:
  void SetUp() override {
    NullRenderFixture::SetUp();
    Object* o = Object::Create("cam");
    o->transform().SetPosition(Vector3(0, 0, -10));
    cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    parent = Object::Create("parent");
    Object* child = Object::Create("mesh");
    child->transform().SetParent(&parent->transform());
    mr = child->AddComponent<MeshRenderer>();
    mr->SetQuad(Vector2(2, 2));
  }

 public:  // the cases' lambdas reach these
  /// The world-space vertices the renderer hands over now.
  std::vector<Vertex> Drawn() const {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    mr->AppendGeometry(v, idx);
    return v;
  }
  Camera* cam = nullptr;
  Object* parent = nullptr;
  MeshRenderer* mr = nullptr;
};

TEST_F(MeshCacheTest, EveryChangeOfTransformMeshOrTintReachesTheNextFrame) {
  struct Case {
    const char* what;
    void (*change)(MeshCacheTest&);
    Vector3 firstCorner;
    Color tint;
  };
  const Case cases[] = {
      {"own move", [](MeshCacheTest& t) { t.mr->transform().SetPosition(Vector3(1, 2, 0)); }, {0, 1, 0}, Color(1.0f)},
      {"parent move",
       [](MeshCacheTest& t) { t.parent->transform().SetPosition(Vector3(-3, 0, 0)); },
       {-4, -1, 0},
       Color(1.0f)},
      {"parent scale",
       [](MeshCacheTest& t) { t.parent->transform().SetLocalScale(Vector3(2, 2, 1)); },
       {-2, -2, 0},
       Color(1.0f)},
      {"edited in place",
       [](MeshCacheTest& t) { t.mr->mesh().positions[0] = Vector3(-2.5f, -1.5f, 0); },
       {-2.5f, -1.5f, 0},
       Color(1.0f)},
      {"new quad", [](MeshCacheTest& t) { t.mr->SetQuad(Vector2(4, 4)); }, {-2, -2, 0}, Color(1.0f)},
      {"mesh replaced",
       [](MeshCacheTest& t) {
         Mesh m;
         m.positions = {{3, 3, 0}, {4, 3, 0}, {4, 4, 0}};
         m.indices = {0, 1, 2};
         t.mr->SetMesh(std::move(m));
       },
       {3, 3, 0},
       Color(1.0f)},
      {"tint", [](MeshCacheTest& t) { t.mr->SetColor(Color(1, 0, 0, 1)); }, {-1, -1, 0}, Color(1, 0, 0, 1)},
      {"world space",
       [](MeshCacheTest& t) {
         t.parent->transform().SetPosition(Vector3(5, 0, 0));
         (void)t.Drawn();  // cached with the parent's offset
         t.mr->SetUseWorldSpace(true);
       },
       {-1, -1, 0},
       Color(1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parent->transform().SetPosition(Vector3(0.0f));
    parent->transform().SetLocalScale(Vector3(1.0f));
    mr->transform().SetLocalPosition(Vector3(0.0f));
    mr->SetUseWorldSpace(false);
    mr->SetColor(Color(1.0f));
    mr->SetQuad(Vector2(2, 2));
    runner->Step(1);  // draws and caches the plain quad
    ASSERT_EQ(Drawn().front().position, Vector3(-1, -1, 0));
    const Bounds before = mr->bounds();
    c.change(*this);
    runner->Step(1);
    const std::vector<Vertex> v = Drawn();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().position, c.firstCorner);
    EXPECT_EQ(v.front().color, c.tint);
    // The bounds hold every drawn vertex, and move with them.
    const Bounds b = mr->bounds();
    for (const Vertex& x : v) EXPECT_TRUE(b.Contains(x.position)) << x.position.x << "," << x.position.y;
    if (c.firstCorner != Vector3(-1, -1, 0)) {
      EXPECT_NE(b.min(), before.min());
    }
  }
}

TEST_F(MeshCacheTest, PartsOutsideTheViewAreLeftOutAndComeBackWhenSeen) {
  // Three unit quads far apart, one part each: the camera (10 x 10 around the origin) sees one.
  Mesh m;
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i) * 20.0f;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    m.parts.push_back({static_cast<std::uint32_t>(i * 6), 6});
  }
  mr->SetMesh(m);
  runner->Step(1);
  ASSERT_EQ(Graphics::lastFrameDraws().size(), 1u);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].indices, 6);
  EXPECT_EQ(Graphics::lastFrameStats().vertices, 4) << "only the seen part's vertices are sent";

  parent->transform().SetPosition(Vector3(-20, 0, 0));  // the second quad comes into view
  runner->Step(1);
  ASSERT_EQ(Graphics::lastFrameDraws().size(), 1u);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].indices, 6);
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  ASSERT_TRUE(mr->AppendVisibleGeometry(v, idx, cam->projectionMatrix() * cam->worldToCameraMatrix()));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, Vector3(0, 0, 0)) << "the second quad, moved to the origin";
  EXPECT_EQ(idx, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

  cam->SetOrthographicSize(40);  // all three in view
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].indices, 18);

  // Parts that do not cover the indices in order are not trusted: the whole mesh is drawn.
  cam->SetOrthographicSize(5);
  mr->mesh().parts = {{0, 6}, {12, 6}};
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].indices, 18);
  // A broken triangle inside a part is dropped without losing the part's others.
  mr->mesh().parts = {{0, 6}, {6, 6}, {12, 6}};
  mr->mesh().indices[7] = 99;
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].indices, 3);
}

}  // namespace
}  // namespace engine
