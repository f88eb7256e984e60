/*
 * Checks the sprite code from parsed descriptions through mesh building to draw records, mostly by
 * comparing vertex positions, UVs and log messages with numbers worked out by hand. The fixture
 * starts a runner and loads one demo collection, from which most tests put sprites on fresh
 * objects. Some tests call the mesh builders directly to fix their input, while others step the
 * runner and look at what the last frame drew. Component meshes are read straight after a setter,
 * without a step, so they must reflect the new state at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "SpriteTestSupport.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TiledSprite.h"

using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
 protected:
  // Members are built in this order, so the runner exists before the collection is loaded and is
  // destroyed after this reference to it is dropped.
  engine::testing::Runner runner{spritetest::Config()};
  std::shared_ptr<const SpriteCollection> demo = SpriteCollection::Load("sprites/demo");

  // The object takes the sprite's name too. The result of SetSprite is not checked here, so a
  // wrong name shows up later as a failed expectation on the mesh or name.
  template <typename T>
  T* Make(const char* spriteName) {
    auto* s = Object::Create(spriteName)->AddComponent<T>();
    s->SetSprite(demo, spriteName);
    return s;
  }
};

Bounds MeshBounds(const Mesh& m) { return m.ComputeBounds(); }

// The attach points are looked up by name within one sprite, and an unknown name gives null. Later
// tests rely on the sprite names and sizes of this collection.
TEST_F(SpriteTest, DemoCollectionLoadsWithAttachPoints) {
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->Count(), 6);
  const SpriteDefinition* w1 = demo->Find("walk_1");
  ASSERT_NE(w1, nullptr);
  const SpriteAttachPoint* hand = w1->FindAttachPoint("Hand1");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->point, Vector2(24, 20));
  EXPECT_EQ(w1->FindAttachPoint("Tail"), nullptr);
  EXPECT_EQ(demo->Find("walk_3")->FindAttachPoint("PickPoint")->point, Vector2(16, 12));
  EXPECT_NE(demo->material(), nullptr);
  EXPECT_NE(demo->material()->mainTexture(), nullptr) << "the generated sheet is found";
}

TEST_F(SpriteTest, BrokenDescriptionsAreRejectedOrTrimmed) {
  // A description that is no JSON object or has no sprite array yields no collection at all. A bad
  // entry costs just that entry, so parses can be true with zero sprites, and a bad optional
  // member is ignored while its sprite stays.
  struct Case {
    const char* json;
    bool parses;
    int sprites;
    const char* logged;
  };
  // Some numbers behind the cases: a 16 px rect at 8 ends at 24, outside a 16 px sheet; borders of
  // 6 + 6 do not fit in 8 px; 1e39 fits a double but not a float, whereas 1e400 exceeds even a
  // double and fails the whole document. Of two sprites with one name, a single one is kept.
  const Case cases[] = {
      {"{not json", false, 0, "not a JSON object"},
      {R"({"name": "x"})", false, 0, "no \"sprites\" array"},
      {R"({"size": [16, 16], "sprites": [{"name": "a", "rect": [8, 8, 16, 16]}]})", true, 0, "outside the sheet"},
      {R"({"sprites": [{"name": "a", "rect": [0, 0, -4, 4]}]})", true, 0, "positive size"},
      {R"({"sprites": [{"rect": [0, 0, 4, 4]}]})", true, 0, "no name"},
      {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}, {"name": "a", "rect": [4, 0, 4, 4]}]})", true, 1,
       "repeated"},
      {R"({"sprites": [{"name": "a", "rect": [0, 0, 8, 8], "border": [6, 6, 0, 0]}]})", true, 1, "border ignored"},
      // Members of the wrong kind, or numbers beyond a float or a sheet, are logged and skipped.
      {R"({"name": 5, "sprites": [{"name": "a", "rect": [0, 0, 4, 4]}]})", true, 1, "'test': name: expected a string"},
      {"{\"sprites\": [{\"name\": \"a\", \"rect\": [0, 0, 4, 4]}], \"a\": 1e400}", false, 0, "not a JSON object"},
      {R"({"size": [1e30, 16], "sprites": [{"name": "a", "rect": [0, 0, 4, 4]}]})", true, 1, "size: expected"},
      {R"({"pixelsPerUnit": 1e39, "sprites": [{"name": "a", "rect": [0, 0, 4, 4]}]})", true, 1,
       "pixelsPerUnit: expected a number"},
      {R"({"sprites": [{"name": "a", "rect": [0, 0, 1e39, 4]}]})", true, 0, "positive size"},
      {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4], "points": {"P": {"point": [1, 1], "behind": "yes"}}}]})",
       true, 1, "sprite 'a': point 'P': behind: expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each case must log its own message; without clearing, one left by an earlier case could
    // match.
    runner.log().Clear();
    auto parsed = SpriteCollection::Parse(c.json, "test");
    EXPECT_EQ(parsed.has_value(), c.parses);
    if (parsed) {
      EXPECT_EQ(parsed->Count(), c.sprites);
    }
    EXPECT_TRUE(runner.log().Contains(c.logged, LogLevel::Warning));
  }
  // A failed load is reported as null, so callers have to test the pointer.
  EXPECT_EQ(SpriteCollection::Load("sprites/missing"), nullptr);
  EXPECT_EQ(SpriteCollection::Load("../../etc/passwd"), nullptr) << "paths never leave the content folders";
}

TEST_F(SpriteTest, PlainSpriteSitsOnItsPivotAndFlips) {
  auto* s = Make<Sprite>("walk_0");  // 32x48 px, pivot bottom centre, 20 px per unit
  // 32 / 20 = 1.6 units wide, split evenly around the pivot, and 48 / 20 = 2.4 units high, all of
  // it above the pivot.
  Bounds b = MeshBounds(s->mesh());
  EXPECT_NEAR(b.min().x, -0.8f, 1e-5);
  EXPECT_NEAR(b.max().x, 0.8f, 1e-5);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-5);
  EXPECT_NEAR(b.max().y, 2.4f, 1e-5);
  // Lower-left vertex samples the sheet's bottom-left of the frame (sheet rows are stored bottom first).
  EXPECT_NEAR(s->mesh().uvs[0].x, 0.0f, 1e-6);
  // The frame fills the top 48 of the sheet's 96 rows, so its lower edge is at v = 0.5.
  EXPECT_NEAR(s->mesh().uvs[0].y, 1.0f - 48.0f / 96.0f, 1e-6);
  // Flipping mirrors the positions around the pivot and keeps the vertex order, so vertex 0 goes
  // from -0.8 to 0.8.
  s->SetFlipX(true);
  EXPECT_NEAR(s->mesh().positions[0].x, 0.8f, 1e-5) << "the left edge moved to the right";
  // This scale is part of the sprite and is baked into the vertices: 0.8 * 2 = 1.6.
  s->SetScale(Vector3(2, 1, 1));
  EXPECT_NEAR(MeshBounds(s->mesh()).max().x, 1.6f, 1e-5);
  EXPECT_EQ(s->CurrentSpriteName(), "walk_0");
  EXPECT_TRUE(s->SetSprite("walk_2"));
  EXPECT_EQ(s->CurrentSpriteName(), "walk_2");
  EXPECT_FALSE(s->SetSprite("nope"));
  EXPECT_EQ(s->CurrentSpriteName(), "walk_2") << "a missing name keeps the sprite shown";
}

TEST_F(SpriteTest, TrimmedSpriteKeepsItsFramePivotAndPoints) {
  // A 40x90 sprite cut from a 256x256 frame at (100, 110); pivot and points are frame pixels.
  auto parsed = SpriteCollection::Parse(
      R"({"size": [64, 128], "sprites": [{"name": "f", "rect": [10, 20, 40, 90], "offset": [100, 110],
          "pivot": [128, 200], "points": {"Hand0": [148, 180]}},
         {"name": "g", "rect": [0, 0, 4, 4], "offset": [-1, 3], "pivot": [2, 4]}]})",
      "trimmed");
  // The parser subtracts the offset from the pivot, 128 - 100 = 28 and 200 - 110 = 90, and
  // FramePivot adds it back. A pivot y equal to the sprite's height of 90 is its bottom edge,
  // because these rows count down.
  ASSERT_TRUE(parsed.has_value());
  const SpriteDefinition* f = parsed->Find("f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pivot, Vector2(28, 90)) << "kept in the sprite's own pixels";
  EXPECT_EQ(f->FramePivot(), Vector2(128, 200));
  EXPECT_EQ(f->FindAttachPoint("Hand0")->point, Vector2(148, 180)) << "points stay in frame pixels";
  // The mesh puts frame pixel (128, 200) on the object's position: 28 px left, 12 right, 90 up.
  Mesh mesh;
  SpriteMeshInput in;
  in.def = f;
  // pixelsPerUnit keeps its default here, and the bounds expected below are at 20 px per unit: 28
  // / 20 = 1.4, 12 / 20 = 0.6, 90 / 20 = 4.5.
  in.sheetSize = Vector2(64, 128);
  BuildPlainSpriteMesh(in, mesh);
  const Bounds b = mesh.ComputeBounds();
  EXPECT_NEAR(b.min().x, -1.4f, 1e-5);
  EXPECT_NEAR(b.max().x, 0.6f, 1e-5);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-5);
  EXPECT_NEAR(b.max().y, 4.5f, 1e-5);
  // A point relative to the position is the same whether or not the sprite was trimmed.
  const Vector2 local = f->FindAttachPoint("Hand0")->point - f->FramePivot();
  // 148 - 128 = 20 px to the right and 180 - 200 = -20, which is upward since frame rows count
  // down. Mixing the trimmed pivot with a frame point would give a wrong distance.
  EXPECT_EQ(local, Vector2(20, -20));
  const SpriteDefinition* g = parsed->Find("g");
  ASSERT_NE(g, nullptr);
  // One negative component discards the whole offset, including the valid 3, so the pivot is left
  // as written.
  EXPECT_EQ(g->frameOffset, Vector2(0.0f)) << "a negative offset is refused";
  EXPECT_EQ(g->pivot, Vector2(2, 4));
  EXPECT_TRUE(runner.log().Contains("offset ignored", LogLevel::Warning));
}

TEST_F(SpriteTest, SlicedSpriteGeometry) {
  // Dimensions are in pixels and cover the whole sprite, borders included: 100 x 40 px is 5 x 2
  // units. Border only drops the middle of the nine patches. At 10 px wide the two 8 px side
  // borders do not fit, which leaves two columns of three rows, hence 6 quads.
  struct Case {
    const char* what;
    Vector2 dims;
    bool borderOnly;
    SpriteAnchor anchor;
    std::size_t quads;
    Vector2 lo, hi;  // bounds in units (20 px per unit)
  };
  const Case cases[] = {
      {"nine patches", {100, 40}, false, SpriteAnchor::LowerLeft, 9, {0, 0}, {5, 2}},
      {"border only", {100, 40}, true, SpriteAnchor::LowerLeft, 8, {0, 0}, {5, 2}},
      {"centred", {100, 40}, false, SpriteAnchor::MiddleCenter, 9, {-2.5f, -1}, {2.5f, 1}},
      {"narrower than its borders: middle column gone", {10, 40}, false, SpriteAnchor::LowerLeft, 6, {0, 0}, {0.5f, 2}},
      {"zero width draws nothing", {0, 40}, false, SpriteAnchor::LowerLeft, 0, {0, 0}, {0, 0}},
      {"negative size is clamped", {-30, 40}, false, SpriteAnchor::LowerLeft, 0, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* s = Make<SlicedSprite>("panel");
    s->SetAnchor(c.anchor);
    s->SetBorderOnly(c.borderOnly);
    s->SetDimensions(c.dims);
    const Mesh& m = s->mesh();
    // Each quad has its own four vertices and six indices, so patches share none and both counts
    // follow from the number of quads.
    EXPECT_EQ(m.positions.size(), c.quads * 4);
    EXPECT_EQ(m.indices.size(), c.quads * 6);
    // An empty mesh has no extent to compare.
    if (c.quads == 0) continue;
    Bounds b = MeshBounds(m);
    EXPECT_NEAR(b.min().x, c.lo.x, 1e-5);
    EXPECT_NEAR(b.min().y, c.lo.y, 1e-5);
    EXPECT_NEAR(b.max().x, c.hi.x, 1e-5);
    EXPECT_NEAR(b.max().y, c.hi.y, 1e-5);
  }
  // Corners keep their 8 px size however wide the sprite is.
  auto* s = Make<SlicedSprite>("panel");
  s->SetDimensions({100, 40});
  const Mesh& m = s->mesh();
  // The first quad is the lower-left corner, with vertices running lower-left, lower-right,
  // upper-right: 0 to 1 gives its width and 1 to 2 its height.
  EXPECT_NEAR(m.positions[1].x - m.positions[0].x, 8.0f / 20.0f, 1e-5);
  EXPECT_NEAR(m.positions[2].y - m.positions[1].y, 8.0f / 20.0f, 1e-5);
  EXPECT_EQ(s->EffectiveBorder(), Vector4(8, 8, 8, 8));
  // A negative component means the collection's own border for that side, so just the first one
  // changes from 8 to 2.
  s->SetBorder(Vector4(2, -1, -1, -1));
  EXPECT_EQ(s->EffectiveBorder(), Vector4(2, 8, 8, 8));
}

TEST_F(SpriteTest, TiledSpriteRepeatsAndCutsTheLastTiles) {
  // One quad per tile over the sheet: the third tile of the first row is 8 px wide and samples only
  // the left half of the tile.
  SpriteMeshInput in;
  in.def = demo->Find("ground");  // 16x16 tile
  in.sheetSize = {128, 96};
  Mesh tiles;
  // 40 / 16 = 2.5 and 20 / 16 = 1.25, rounded up to 3 columns and 2 rows. The outer tiles are cut,
  // so the area ends at exactly 2 x 1 units.
  BuildTiledSpriteMesh(in, {40, 20}, SpriteAnchor::LowerLeft, tiles);
  ASSERT_EQ(tiles.positions.size(), 6u * 4);  // 3 columns x 2 rows
  EXPECT_NEAR(MeshBounds(tiles).max().x, 2.0f, 1e-5);
  EXPECT_NEAR(MeshBounds(tiles).max().y, 1.0f, 1e-5);
  // First vertex of the third quad, the last tile of the bottom row; 40 - 2 * 16 leaves it 8 px.
  const std::size_t q = 2 * 4;
  EXPECT_NEAR(tiles.positions[q + 1].x - tiles.positions[q].x, 8.0f / 20.0f, 1e-5);
  EXPECT_NEAR(tiles.uvs[q + 1].x - tiles.uvs[q].x, 8.0f / 128.0f, 1e-6);

  // The sprite on its collection's material draws the same area as one quad over the tile alone,
  // repeating: its UVs count tiles, so the cut column and row show the same texels.
  auto* t = Make<TiledSprite>("ground");
  t->SetDimensions({40, 20});
  ASSERT_EQ(t->mesh().positions.size(), 4u);
  EXPECT_EQ(MeshBounds(t->mesh()).max(), MeshBounds(tiles).max());
  EXPECT_EQ(t->mesh().uvs[0], Vector2(0.0f));
  // Vertex 2 is the upper-right corner, so its UV is the tiled size in tiles: 40 / 16 and 20 / 16.
  EXPECT_EQ(t->mesh().uvs[2], Vector2(2.5f, 1.25f));
  const auto tile = t->drawTexture();
  const auto sheet = demo->material()->mainTexture();
  // Repeating needs a texture holding nothing but the tile, since wrapping over the sheet would
  // bring in its other sprites.
  ASSERT_NE(tile, sheet);
  ASSERT_EQ(tile->width(), 16);
  ASSERT_EQ(tile->height(), 16);
  EXPECT_EQ(tile->wrapMode(), WrapMode::Repeat);
  EXPECT_EQ(tile->filterMode(), FilterMode::Point);
  // Sheet rows count down from the top (the tile's at 48..63), texture rows up from the bottom.
  for (int y = 0; y < 16; y += 5)
    for (int x = 0; x < 16; x += 3)
      EXPECT_EQ(tile->GetPixel(x, y), sheet->GetPixel(32 + x, 96 - 64 + y)) << x << "," << y;

  // A material that moves or scales its texture is drawn tile by tile over the sheet again.
  auto scaled = std::make_shared<Material>(*demo->material());
  // The scale goes on a copy, so the demo material stays unscaled and the sprite can return to it
  // below.
  scaled->SetMainTextureScale({2, 2});
  t->SetSharedMaterial(scaled);
  EXPECT_EQ(t->drawTexture(), sheet);
  EXPECT_EQ(t->mesh().positions.size(), 6u * 4);
  EXPECT_EQ(t->mesh().uvs, tiles.uvs);
  // The choice between tile texture and sheet is made anew when the material changes, and mesh and
  // texture must switch together because their UVs mean different things.
  t->SetSharedMaterial(demo->material());
  EXPECT_NE(t->drawTexture(), sheet);
  EXPECT_EQ(t->mesh().positions.size(), 4u);

  // This asks for 200 x 200 = 40,000 tiles, enough to go over the limit and be warned about.
  t->SetDimensions({16 * 200, 16 * 200});
  EXPECT_TRUE(runner.log().Contains("tiles asked", LogLevel::Warning));
}

// A wide tiled area is cut into blocks that the camera culls one by one; the blocks follow the
// transform, the tiled size and the sprite shown.
TEST_F(SpriteTest, TiledSpriteDrawsTheBlocksTheCameraSees) {
  Object* camObj = Object::Create("cam");
  camObj->transform().SetPosition(Vector3(0, 0, -10));
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetOrthographicSize(1);  // about 3.6 x 2 units: less than one block of 8 x 8 tiles (6.4 units)
  auto* t = Make<TiledSprite>("ground");
  // Three rows fit within one block's height of eight, so the blocks form a single row.
  t->SetDimensions({16 * 40, 16 * 3});  // 40 x 3 tiles of 0.8 units: five blocks side by side, a quad each
  ASSERT_EQ(t->mesh().positions.size(), 5u * 4);
  // One part per block is what lets the camera leave out a block without rebuilding the mesh.
  ASSERT_EQ(t->mesh().parts.size(), 5u);
  // Sums over every draw of the last frame, which works because the tiled sprite is the sole thing
  // to draw here. One quad counts as 6.
  auto drawnIndices = [] {
    int n = 0;
    for (const DrawRecord& d : Graphics::lastFrameDraws()) n += d.indices;
    return n;
  };
  // Collects the vertices that survive culling against the camera's current view. They come back
  // already moved by the transform. The bounds start from the first vertex, since starting from
  // the origin would widen them whenever the visible blocks lie elsewhere; with nothing visible
  // they stay at the origin.
  auto drawnSpan = [&] {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    t->AppendVisibleGeometry(v, idx, cam->projectionMatrix() * cam->worldToCameraMatrix());
    Bounds b{v.empty() ? Vector3(0.0f) : v.front().position, Vector3(0.0f)};
    for (const Vertex& x : v) b.Encapsulate(x.position);
    return b;
  };
  runner.Step();
  // The view spans about -1.8 to 1.8 and the first block 0 to 6.4, so the second block starts well
  // outside.
  EXPECT_EQ(drawnIndices(), 6) << "one block of the five";
  EXPECT_NEAR(drawnSpan().max().x, 6.4f, 1e-4);

  t->transform().SetPosition(Vector3(-10, 0, 0));  // the second block (6.4..12.8) is now at -3.6..2.8
  runner.Step();
  // The first block now ends at -3.6 and the third starts at 2.8, both beyond the view.
  EXPECT_EQ(drawnIndices(), 6);
  EXPECT_NEAR(drawnSpan().min().x, -3.6f, 1e-4) << "the blocks moved with the transform";

  t->transform().SetPosition(Vector3(0.0f));
  t->SetDimensions({16 * 2, 16});
  runner.Step();
  // 16 / 20 = 0.8 high and 32 / 20 = 1.6 wide; blocks cached from the earlier size would reach
  // further.
  EXPECT_NEAR(drawnSpan().max().y, 0.8f, 1e-4) << "the new tiled size, not the old mesh";
  EXPECT_NEAR(drawnSpan().max().x, 1.6f, 1e-4);

  // The tiled size stays at 32 x 16 px while the tile grows to 24 px, so both the UVs and the tile
  // texture have to be made again.
  ASSERT_TRUE(t->SetSprite("panel"));
  runner.Step();
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  ASSERT_TRUE(t->AppendGeometry(v, idx));
  EXPECT_EQ(v[0].uv, t->mesh().uvs[0]) << "the drawn vertices show the new sprite";
  EXPECT_EQ(v[2].uv, Vector2(32.0f / 24.0f, 16.0f / 24.0f)) << "two 24 px tiles, the second cut";
  EXPECT_EQ(t->drawTexture()->width(), 24);
}

TEST_F(SpriteTest, TiledSpriteLimitKeepsTheFirstTilesRowByRow) {
  const SpriteDefinition* ground = demo->Find("ground");
  ASSERT_NE(ground, nullptr);
  SpriteMeshInput in;
  in.def = ground;
  in.sheetSize = {128, 96};
  in.pixelsPerUnit = 16;  // one unit per tile
  Mesh m;
  // The last argument caps the tiles. Of 60 asked, the 25 made are all 20 of row 0 and the first 5
  // of row 1, although the mesh is grouped in blocks.
  BuildTiledSpriteMesh(in, {16 * 20, 16 * 3}, SpriteAnchor::LowerLeft, m, 25);  // 20 x 3 asked, 25 made
  ASSERT_EQ(m.positions.size(), 25u * 4);
  std::set<std::pair<int, int>> tiles;
  // With one unit per tile, a quad's lower-left vertex is its column and row. Pairs are stored row
  // first.
  for (std::size_t q = 0; q < m.positions.size(); q += 4)
    tiles.insert({static_cast<int>(m.positions[q].y), static_cast<int>(m.positions[q].x)});
  // For example i = 23 stands for row 1, column 3. With 25 quads and 25 different tiles found,
  // none can be doubled.
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(tiles.count({i / 20, i % 20})) << "row " << i / 20 << " column " << i % 20;
  // The parts cover every index in order.
  std::uint32_t next = 0;
  // Each part must begin where the one before it ended; a gap would lose tiles and an overlap
  // would draw some twice.
  for (const MeshPart& p : m.parts) {
    EXPECT_EQ(p.firstIndex, next);
    next += p.indexCount;
  }
  EXPECT_EQ(next, m.indices.size());

  // Whole blocks as quads: the blocks the limit cuts give a quad per row of the tiles made, which
  // cover the same 25 tiles with UVs counting them.
  in.repeatUV = true;
  BuildTiledSpriteMesh(in, {16 * 20, 16 * 3}, SpriteAnchor::LowerLeft, m, 25);
  std::set<std::pair<int, int>> covered;
  for (std::size_t q = 0; q < m.positions.size(); q += 4) {
    // At one unit per tile, a quad's UV span equals its size in units, whatever tile the UVs start
    // from.
    EXPECT_EQ(m.uvs[q + 2] - m.uvs[q], Vector2(m.positions[q + 2] - m.positions[q]));
    // Splits each quad into the unit tiles it covers; insert reports false for a tile that an
    // earlier quad already covered.
    for (int y = static_cast<int>(m.positions[q].y); y < static_cast<int>(m.positions[q + 2].y); ++y)
      for (int x = static_cast<int>(m.positions[q].x); x < static_cast<int>(m.positions[q + 2].x); ++x)
        EXPECT_TRUE(covered.insert({y, x}).second) << "tile " << x << "," << y << " twice";
  }
  EXPECT_EQ(covered, tiles);
  // Twenty columns make blocks 8, 8 and 4 wide. The 5 tiles of row 1 all lie in the first block,
  // which gives 2 + 1 + 1 = 4 quads.
  EXPECT_EQ(m.positions.size(), 4u * 4) << "rows 0 and 1 of the first block, row 0 of the others";
}

TEST_F(SpriteTest, SortingOrderDecidesDrawOrder) {
  Object* camObj = Object::Create("cam");
  camObj->transform().SetPosition(Vector3(0, 0, -10));
  camObj->AddComponent<Camera>()->SetOrthographicSize(10);
  // Created in an order that differs from the sorted one, so drawing in creation order would fail.
  // Each sprite gets its own material because draw records are told apart by material name.
  const std::pair<const char*, int> sprites[] = {{"order5", 5}, {"orderMinus1", -1}, {"order2", 2}};
  for (auto& [matName, order] : sprites) {
    auto* s = Make<Sprite>("walk_0");
    s->SetSharedMaterial(std::make_shared<Material>(nullptr, matName));
    s->SetSortingOrder(order);
  }
  runner.Step();
  std::vector<std::string> drawn;
  // Blits are left out so that the list holds the sprites' draws.
  for (const DrawRecord& d : Graphics::lastFrameDraws())
    if (!d.blit) drawn.push_back(d.material);
  EXPECT_EQ(drawn, (std::vector<std::string>{"orderMinus1", "order2", "order5"}));
}

TEST_F(SpriteTest, MaterialSwitchDecidesWhetherAnotherCollectionsFrameReplacesTheMaterial) {
  auto other = std::make_shared<SpriteCollection>(
      *SpriteCollection::Parse(R"({"name": "other", "sprites": [{"name": "o", "rect": [0, 0, 8, 8]}]})", "other"));
  auto demoMat = std::make_shared<Material>(nullptr, "demoMat");
  auto otherMat = std::make_shared<Material>(nullptr, "otherMat");
  // A copy takes the test material, which leaves the fixture's shared collection as it was.
  auto demoCopy = std::make_shared<SpriteCollection>(*demo);
  demoCopy->SetMaterial(demoMat);
  other->SetMaterial(otherMat);

  auto* s = Object::Create("s")->AddComponent<Sprite>();
  std::vector<std::string> raised;
  // Records each change by name. The list checked at the end also proves which calls raised
  // nothing.
  s->materialChanged.Subscribe([&](const std::shared_ptr<Material>& m) { raised.push_back(m->name()); });
  s->SetAllowMaterialChange(false);
  s->SetSprite(demoCopy, 0);
  EXPECT_EQ(s->sharedMaterial(), demoMat) << "a renderer without material still gets the collection's";

  // The frame still comes from the other collection; the switch holds back just the material.
  s->SetSprite(other, 0);
  EXPECT_EQ(s->sharedMaterial(), demoMat) << "switch off: the material stays";
  s->SetAllowMaterialChange(true);
  // The renderer already has demoMat, so this raises no event even with the switch on.
  s->SetSprite(demoCopy, 1);
  EXPECT_EQ(s->sharedMaterial(), demoMat);
  s->SetSprite(other, 0);
  EXPECT_EQ(s->sharedMaterial(), otherMat);
  s->SetSprite(other, 0);  // same frame again: no new event
  EXPECT_EQ(raised, (std::vector<std::string>{"demoMat", "otherMat"}));
}

TEST_F(SpriteTest, AnimatorShowingAnotherCollectionsFramesObeysTheSwitch) {
  auto other = std::make_shared<SpriteCollection>(*SpriteCollection::Parse(
      R"({"name": "gun", "sprites": [{"name": "gun_0", "rect": [0, 0, 8, 8]}, {"name": "gun_1", "rect": [8, 0, 8, 8]}]})",
      "gun"));
  other->SetMaterial(std::make_shared<Material>(nullptr, "gunMat"));
  // The last argument is the collection in which the clip's frame names are looked up.
  auto lib = SpriteAnimationLibrary::Parse(
      R"({"clips": [{"name": "gun_intro", "fps": 10, "frames": ["gun_0", "gun_1"]}]})", "gunclips", other);
  ASSERT_TRUE(lib.has_value());
  auto shared = std::make_shared<SpriteAnimationLibrary>(*lib);
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    auto* s = Make<Sprite>("walk_0");
    auto own = std::make_shared<Material>(nullptr, "heroColours");
    s->SetSharedMaterial(own);
    int changes = 0;
    // Subscribed after the sprite's own material is set, so the count covers what the animator
    // causes.
    s->materialChanged.Subscribe([&](const std::shared_ptr<Material>&) { ++changes; });
    s->SetAllowMaterialChange(allow);
    auto* a = s->gameObject()->AddComponent<SpriteAnimator>();
    a->SetLibrary(shared);
    a->Play("gun_intro");
    // At 10 fps a frame lasts 0.1 s, so this moves from gun_0 to gun_1. Both share a collection,
    // hence one material change at most.
    a->Advance(0.1f);
    EXPECT_EQ(s->CurrentSpriteName(), "gun_1");
    EXPECT_EQ(s->collection(), other);
    EXPECT_EQ(s->sharedMaterial()->name(), allow ? "gunMat" : "heroColours");
    EXPECT_EQ(changes, allow ? 1 : 0);
  }
}

TEST_F(SpriteTest, SceneDataNamesCollectionSpriteAndClips) {
  const char* scene = R"({"objects": [{"name": "hero", "components": [
      {"type": "SlicedSprite", "collection": "sprites/demo", "sprite": "panel", "dimensions": [60, 30],
       "anchor": "MiddleCenter", "sortingOrder": 7, "color": [1, 0, 0, 1]},
      {"type": "SpriteAnimator", "library": "sprites/demo", "defaultClip": "sway", "playAutomatically": true}]}]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(scene, "test.json", doc));
  // Parsing, building and activating are separate steps; the objects are activated before their
  // components are examined.
  auto roots = SceneLoader::Build(doc, "test.json", false);
  SceneLoader::Activate(roots);
  ASSERT_EQ(roots.size(), 1u);
  auto* s = roots[0]->GetComponent<SlicedSprite>();
  ASSERT_NE(s, nullptr);
  // Before the first step the sprite named in the scene is still shown; the default clip takes
  // over once the runner steps.
  EXPECT_EQ(s->CurrentSpriteName(), "panel");
  EXPECT_EQ(s->dimensions(), Vector2(60, 30));
  EXPECT_EQ(s->sortingOrder(), 7);
  EXPECT_EQ(s->color(), Color(1, 0, 0, 1));
  // The centred anchor puts the left edge at half the width: -(60 / 2) / 20 = -1.5.
  EXPECT_NEAR(MeshBounds(s->mesh()).min().x, -1.5f, 1e-5);
  runner.Step();
  auto* a = roots[0]->GetComponent<SpriteAnimator>();
  EXPECT_TRUE(a->IsPlaying("sway"));
  EXPECT_EQ(s->CurrentSpriteName(), "walk_0") << "the animator shows its frames on the sliced sprite";
  // A name or member that the loader could not resolve would be expected to leave a warning, so
  // none may be logged.
  EXPECT_EQ(runner.log().CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
