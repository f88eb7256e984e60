/*
 * Checks which renderers a camera draws, in what order, and how neighbouring draws merge into
 * calls. Each case places sprites or meshes, steps the runner one frame, and reads the draw list
 * and statistics that Graphics kept for that frame. Textures get telling names because the draw
 * list reports them, which lets a test compare the order as a list of strings. The camera case
 * alone needs no frame, since it queries the camera list directly.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Adds one camera to the null render engine, with a view large enough to hold all the sprites
// except those placed far outside on purpose. The sorting layers are static and outlive the
// runner, so they are reset on both sides of each test.
class SortingBatchingTest : public render_test::NullRenderFixture {
 protected:
  void SetUp() override {
    NullRenderFixture::SetUp();
    SortingLayer::Reset();
    Object* o = Object::Create("cam");
    o->transform().SetPosition(Vector3(0, 0, -10));
    cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(50);
  }
  void TearDown() override {
    SortingLayer::Reset();
    NullRenderFixture::TearDown();
  }
  // Unless a position is given, sprites land at the origin and overlap, so their sort order
  // decides the draw order and they cannot be merged past each other.
  SpriteRenderer* Sprite(const std::string& name, std::shared_ptr<Texture> tex, Vector3 pos = Vector3(0.0f)) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(pos);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetTexture(std::move(tex));
    return sr;
  }
  /// Texture names of the last frame's draw calls, in order.
  std::vector<std::string> DrawnTextures() {
    std::vector<std::string> out;
    for (const auto& d : Graphics::lastFrameDraws()) out.push_back(d.texture);
    return out;
  }
  Camera* cam = nullptr;
};

TEST_F(SortingBatchingTest, LayerThenOrderThenDistanceThenCreation) {
  SortingLayer::SetLayers({"Background", "Default", "Foreground"});
  // A separate texture per sprite keeps the draws from merging, so each sprite shows up as its own
  // entry in the list.
  auto tex = [](const char* n) { return Texture::Solid(1, 1, Color(1.0f), n); };
  Sprite("fg", tex("fg"))->SetSortingLayerName("Foreground");
  auto* high = Sprite("high", tex("high"));
  high->SetSortingOrder(3);
  Sprite("near", tex("near"), Vector3(0, 0, 1));
  Sprite("far", tex("far"), Vector3(0, 0, 5));
  Sprite("tieA", tex("tieA"), Vector3(0, 0, 1));
  Sprite("bg", tex("bg"))->SetSortingLayerName("Background");
  runner->Step(1);
  // Layers come first, so bg leads and fg ends. Within Default, order 0 goes before high's 3.
  // Among the order 0 sprites, far at z 5 is 15 from the camera and draws before near and tieA at
  // 11, and those two tie and keep their order of creation.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"bg", "far", "near", "tieA", "high", "fg"}));
}

TEST_F(SortingBatchingTest, CustomSortAxisOrdersAlongTheAxis) {
  // Along (0,1,0): higher objects are "farther" and draw first.
  cam->SetTransparencySortMode(TransparencySortMode::CustomAxis);
  cam->SetTransparencySortAxis(Vector3(0, 1, 0));
  // The depths are chosen to contradict the axis: low is farther in z (5 against 0) but lower in y
  // (-1 against 2), so each sort mode gives a different order.
  Sprite("low", Texture::Solid(1, 1, Color(1.0f), "low"), Vector3(0, -1, 5));
  Sprite("high", Texture::Solid(1, 1, Color(1.0f), "high"), Vector3(0, 2, 0));
  runner->Step(1);
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"high", "low"}));
  cam->SetTransparencySortMode(TransparencySortMode::Default);
  runner->Step(1);
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"low", "high"})) << "back to depth: z 5 is farther";
}

TEST_F(SortingBatchingTest, FiveHundredSpritesOfOneAtlasDrawInOneCall) {
  auto atlas = Texture::Solid(64, 64, Color(1.0f), "atlas");
  for (int i = 0; i < 500; ++i) {
    // Lays the sprites out in 10 rows of 50, with x from -25 to 24 and y from 0 to 9, all inside
    // the view so that none is culled.
    auto* sr = Sprite("s", atlas, Vector3(i % 50 - 25, i / 50, 0));
    // Cycles through four regions of the atlas: a different UV rectangle must not start a new
    // call, since it changes only the vertices.
    sr->SetUVRect(Rect{(i % 4) * 0.25f, 0, 0.25f, 0.25f});
  }
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 1);
  EXPECT_EQ(Graphics::lastFrameStats().renderersDrawn, 500);
  ASSERT_EQ(Graphics::lastFrameDraws().size(), 1u);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].renderers, 500);
}

TEST_F(SortingBatchingTest, EachChangeOfAtlasOrMaterialInSortOrderStartsACall) {
  auto a = Texture::Solid(4, 4, Color(1.0f), "a");
  auto b = Texture::Solid(4, 4, Color(1.0f), "b");
  // Orders 0..5 alternate a, a, b, b, a, a: three runs.
  const std::shared_ptr<Texture>* seq[] = {&a, &a, &b, &b, &a, &a};
  for (int i = 0; i < 6; ++i) Sprite("s", *seq[i])->SetSortingOrder(i);
  runner->Step(1);
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"a", "b", "a"}));

  // A renderer with its own material copy breaks the run it sits in.
  auto* own = Object::Find("s")->GetComponent<SpriteRenderer>();
  // material() gives this sprite a copy of its own. Whichever of the six is found, it splits its
  // pair in two, so three runs become four.
  own->material()->SetFloat("_Lit", 1);
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 4);
}

// Draws that share no pixel may go in any order: one that fits an earlier call joins it when no
// call in between touches its area. Ones that overlap keep the sort order.
TEST_F(SortingBatchingTest, DrawsApartJoinTheEarlierCallOfTheirAtlas) {
  auto a = Texture::Solid(4, 4, Color(1.0f), "a");
  auto b = Texture::Solid(4, 4, Color(1.0f), "b");
  const std::shared_ptr<Texture>* seq[] = {&a, &b, &a, &b, &a};
  std::vector<SpriteRenderer*> made;
  for (int i = 0; i < 5; ++i) {
    // The sprites stand 10 units apart, at x = -20, -10, 0, 10 and 20, so none of them overlap.
    made.push_back(Sprite("s", *seq[i], Vector3(static_cast<float>(i) * 10.0f - 20.0f, 0, 0)));
    made.back()->SetSortingOrder(i);
  }
  runner->Step(1);
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"a", "b"}));
  int indices = 0;
  for (const auto& d : Graphics::lastFrameDraws()) indices += d.indices;
  // Each sprite is a quad of two triangles, so 30 indices in total show that merging lost none and
  // drew none twice.
  EXPECT_EQ(indices, 5 * 6);

  // The last sprite (a) over the fourth (b): it cannot join the first call past it.
  made[4]->transform().SetPosition(made[3]->transform().position());
  runner->Step(1);
  // The third a still joins the first call, as nothing it touches lies between. Only the moved one
  // needs a call of its own, after b.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(SortingBatchingTest, CulledLayersAndOffscreenRenderersAreNotDrawn) {
  auto tex = Texture::Solid(1, 1, Color(1.0f), "t");
  auto* inView = Sprite("in", tex);
  auto* outside = Sprite("out", tex, Vector3(500, 0, 0));
  auto* hidden = Sprite("hidden", tex);
  hidden->gameObject()->layer = 5;
  // Every layer bit is set except bit 5, the layer the hidden sprite was just given.
  cam->SetCullingMask(~(1u << 5));
  auto* disabled = Sprite("disabled", tex);
  disabled->SetEnabled(false);
  runner->Step(1);
  // Of the four sprites one is outside the view, one is on a masked layer and one is disabled.
  EXPECT_EQ(Graphics::lastFrameStats().renderersDrawn, 1);
  EXPECT_TRUE(inView->isVisible());
  EXPECT_FALSE(outside->isVisible());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_FALSE(cam->IsInView(outside->bounds()));
}

TEST_F(SortingBatchingTest, MeshRendererDropsIndicesPastItsVertices) {
  auto* mr = Object::Create("mesh")->AddComponent<MeshRenderer>();
  mr->SetQuad(Vector2(2, 2));
  // The quad's vertices are 0 to 3, so 99 points at nothing. The triangle's other two indices are
  // valid, yet it has to go as a whole to keep the list in threes.
  mr->mesh().indices.insert(mr->mesh().indices.end(), {0, 1, 99});
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  ASSERT_TRUE(mr->AppendGeometry(v, idx));
  EXPECT_EQ(v.size(), 4u);
  EXPECT_EQ(idx.size(), 6u) << "the broken triangle is left out";
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 1);
}

TEST_F(SortingBatchingTest, SortingGroupSortsItsChildrenAsOneUnit) {
  Object* group = Object::Create("group");
  group->AddComponent<SortingGroup>()->sortingOrder = 10;
  auto* inside = Sprite("inside", Texture::Solid(1, 1, Color(1.0f), "inside"));
  inside->SetSortingOrder(-5);
  inside->transform().SetParent(&group->transform());
  auto* inside2 = Sprite("inside2", Texture::Solid(1, 1, Color(1.0f), "inside2"));
  inside2->SetSortingOrder(-6);
  inside2->transform().SetParent(&group->transform());
  Sprite("alone", Texture::Solid(1, 1, Color(1.0f), "alone"))->SetSortingOrder(5);
  runner->Step(1);
  // The group's order 10 places both children after alone with its 5. Their own -6 and -5 count
  // only against each other; compared directly with 5, they would have drawn first.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"alone", "inside2", "inside"}));
}

TEST_F(SortingBatchingTest, CamerasRenderByDepth) {
  Object* o = Object::Create("second");
  auto* second = o->AddComponent<Camera>();
  // A lower depth renders earlier, so this camera moves ahead of the fixture's although it was
  // created later.
  second->SetDepth(-1);
  EXPECT_EQ(Camera::allCameras().front(), second);
  o->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  // The main camera is found by tag among the enabled ones. The fixture's camera is enabled but
  // has no such tag, so it does not step in.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
