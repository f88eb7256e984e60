/*
 * Checks text drawing from UTF-8 decoding and glyph lookup through the estimated box to the built
 * mesh and the geometry handed to the renderer. The fixture starts a headless engine and loads the
 * default font; the tests then put text components on new objects and read their mesh and bounds
 * straight away. Sizes are in ems, so a 32-pixel font divides its pixel measures by 32. The
 * letter-case checks at the end need no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/base/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Font.h"
#include "engine/sprite/SpriteTextMesh.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMesh.h"
#include "SpriteTestSupport.h"

using namespace engine;

namespace {

class TextTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the engine is up before the font
  // loads and the font handle is released before the engine goes.
  engine::testing::Runner runner{spritetest::Config()};
  std::shared_ptr<Font> font = Font::Load("fonts/default");

  TextMesh* MakeText(const char* text) {
    auto* t = Object::Create("text")->AddComponent<TextMesh>();
    t->SetText(text);
    return t;
  }
};

TEST_F(TextTest, DefaultFontOpensWithLatinAndCjkFaces) {
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->pixelSize(), 32);
  EXPECT_GT(font->lineHeight(), 30.0f);
  for (char32_t c : {U'A', U'é', U'Ж', U'你', U'こ', U'カ'}) EXPECT_TRUE(font->HasCharacter(c)) << static_cast<unsigned>(c);
}

TEST_F(TextTest, EstimatedBoundsOfAsciiText) {
  auto* t = MakeText("");
  const Bounds ab = t->GetEstimatedMeshBoundsForString("AB");
  const Bounds abab = t->GetEstimatedMeshBoundsForString("ABAB");
  EXPECT_GT(ab.size().x, 0.5f);
  EXPECT_NEAR(abab.size().x, 2.0f * ab.size().x, 0.05f);
  EXPECT_NEAR(ab.size().y, abab.size().y, 1e-5) << "one line either way";
  // Upper-left anchor: the block hangs right and down from the origin.
  EXPECT_NEAR(ab.min().x, 0.0f, 1e-5);
  EXPECT_NEAR(ab.max().y, 0.0f, 1e-5);
  // A second line adds one line height (in ems: the font's line height / its pixel size).
  const Bounds two = t->GetEstimatedMeshBoundsForString("AB\nAB");
  EXPECT_NEAR(two.size().y - ab.size().y, font->lineHeight() / 32.0f, 1e-4);
  EXPECT_NEAR(two.size().x, ab.size().x, 1e-5);
  t->SetAnchor(SpriteAnchor::MiddleCenter);
  const Bounds centred = t->GetEstimatedMeshBoundsForString("AB");
  EXPECT_NEAR(centred.center.x, 0.0f, 1e-5);
  EXPECT_NEAR(centred.center.y, 0.0f, 1e-5);
  // An empty string has no lines to measure: the size is zero, not one line height.
  EXPECT_EQ(t->GetEstimatedMeshBoundsForString("").size(), Vector3(0.0f));
}

TEST_F(TextTest, EstimatedBoundsOfCjkTextCountFullWidthGlyphs) {
  auto* t = Object::Create("cjk")->AddComponent<SpriteTextMesh>();
  const Bounds chn = t->GetEstimatedMeshBoundsForString("你好世界");
  const Bounds jap = t->GetEstimatedMeshBoundsForString("こんにちは");
  EXPECT_NEAR(chn.size().x, 4.0f, 0.25f) << "CJK glyphs advance about one em each";
  EXPECT_NEAR(jap.size().x, 5.0f, 0.3f);
  // The component's scale multiplies the estimate axis by axis: four glyphs of about 1 em become
  // about 8 wide at x scale 2.
  t->SetScale(Vector3(2, 3, 1));
  const Bounds scaled = t->GetEstimatedMeshBoundsForString("你好世界");
  EXPECT_NEAR(scaled.size().x, 2.0f * chn.size().x, 1e-4);
  EXPECT_NEAR(scaled.size().y, 3.0f * chn.size().y, 1e-4);
  t->SetText("你好");
  EXPECT_EQ(t->mesh().positions.size(), 8u) << "both glyphs found in the CJK face and drawn";
  EXPECT_TRUE(font->Glyph(U'你').present);
}

TEST_F(TextTest, MeshHasOneQuadPerVisibleGlyphInsideTheEstimate) {
  auto* t = MakeText("Hi there");
  // Eight characters, one of them a space: seven quads of four vertices, 28 positions.
  EXPECT_EQ(t->mesh().positions.size(), 7u * 4) << "the space draws nothing";
  const Bounds est = t->EstimatedBounds();
  const Bounds ink = t->mesh().ComputeBounds();
  // Ink may overhang the advance box a little at the sides, hence 0.05 em there; vertically it has
  // to stay within the line box up to rounding.
  EXPECT_GE(ink.min().x, est.min().x - 0.05f);
  EXPECT_LE(ink.max().x, est.max().x + 0.05f);
  EXPECT_GE(ink.min().y, est.min().y - 1e-4);
  EXPECT_LE(ink.max().y, est.max().y + 1e-4);
  EXPECT_NE(t->drawTexture(), nullptr);
  EXPECT_EQ(t->drawTexture()->width(), font->atlasWidth());
}

TEST_F(TextTest, MissingCharactersAndBrokenUtf8ShowTheReplacementGlyph) {
  // A private-use code point that the font's faces lack. The lookup still returns a usable glyph,
  // marked as not present and with an advance of its own.
  const FontGlyph& missing = font->Glyph(U'\U0010FFFD');
  EXPECT_FALSE(missing.present);
  EXPECT_GT(missing.advance, 0.0f) << "it still takes room";
  // One replacement per undecodable byte: the lone ff gives one and the cut-off three-byte
  // sequence e4 bd gives two. The literal is split before b because a hex escape would otherwise
  // take that letter as another digit.
  EXPECT_EQ(DecodeUtf8("a\xff" "b\xe4\xbd"), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
  auto* t = MakeText("ok\xff");
  // The stored text keeps its raw bytes; replacement happens when the mesh is built, so o, k and
  // the replacement make three quads.
  EXPECT_EQ(t->text(), "ok\xff");
  EXPECT_EQ(t->mesh().positions.size(), 3u * 4);
}

TEST_F(TextTest, FontSwapFollowsTheFontMaterialUnlessTheRendererHasItsOwn) {
  auto cjk = Font::Load("fonts/cjk");
  ASSERT_NE(cjk, nullptr);
  auto* t = MakeText("abc");
  EXPECT_EQ(t->sharedMaterial(), font->material());
  // The material still is the old font's own, so the swap replaces it with the new font's.
  t->SetFont(cjk);
  EXPECT_EQ(t->font(), cjk);
  EXPECT_EQ(t->sharedMaterial(), cjk->material());
  auto own = std::make_shared<Material>(nullptr, "TitleFont");
  t->SetSharedMaterial(own);
  t->SetFont(font);
  EXPECT_EQ(t->sharedMaterial(), own) << "a material the game set stays";
  EXPECT_EQ(t->drawTexture(), font->texture()) << "drawing still uses the font's atlas";
  // A font that cannot be loaded is refused with false and the current one stays in use.
  EXPECT_FALSE(t->SetFont(std::string("fonts/none")));
  EXPECT_EQ(t->font(), font);
}

TEST_F(TextTest, AtlasGrowthRebuildsTextsBeforeTheyDraw) {
  // Needs this font file on the machine; without it the assert below ends the test.
  auto small = Font::Create("small", {{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}}, 32);
  ASSERT_NE(small, nullptr);
  auto* t = MakeText("");
  t->SetFont(small);
  t->SetText("字");
  // Texture coordinates are fractions of the atlas size, so a taller atlas gives the same glyph a
  // different v.
  const float vBefore = t->mesh().uvs[0].y;
  const auto gen = small->generation();
  std::string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) {
    // Hand-encodes one code point as three UTF-8 bytes, which holds for U+0800 to U+FFFF: U+4E00
    // becomes e4 b8 80. The closing zero lets the buffer be appended as a C string.
    char buf[4] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (c & 0x3F)), 0};
    many += buf;
  }
  small->RequestCharacters(many);
  ASSERT_GT(small->generation(), gen) << "600 CJK glyphs do not fit the first atlas";
  runner.Step();  // the Render-phase refresh rebuilds the text against the larger atlas
  EXPECT_NE(t->mesh().uvs[0].y, vBefore);
  const FontGlyph& g = small->Glyph(U'字');
  EXPECT_NEAR(t->mesh().uvs[0].y, small->GlyphUV(g).y, 1e-6);
}

// A text keeps its drawn geometry between frames: what it hands the renderer must still follow every
// change of text, place and tint, and its box must be the mesh's.
TEST_F(TextTest, KeptGeometryFollowsTextPlaceAndTint) {
  auto* t = MakeText("AB");
  auto draw = [&] {
    // Empty buffers on each call, so vertex numbering starts at 0 and the indices can be compared
    // with the mesh's as they are.
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    EXPECT_TRUE(t->AppendGeometry(v, i));
    return std::make_pair(v, i);
  };
  auto expectMatchesMesh = [&](const char* when) {
    SCOPED_TRACE(when);
    auto [v, i] = draw();
    const Mesh& m = t->mesh();
    ASSERT_EQ(v.size(), m.positions.size());
    ASSERT_EQ(i, m.indices);
    const Matrix4x4& world = t->transform().localToWorldMatrix();
    for (std::size_t k = 0; k < v.size(); ++k) {
      const Vector3 p(world * Vector4(m.positions[k], 1.0f));
      EXPECT_NEAR(glm::distance(v[k].position, p), 0.0f, 1e-4f);
      EXPECT_EQ(v[k].uv, m.uvs[k]);
      EXPECT_EQ(v[k].color, m.colors[k] * t->color());
    }
    const Bounds local = m.ComputeBounds();
    const Bounds b = t->bounds();
    // Mapping the two corners is enough because the test just moves the object; with a rotation
    // the box of the mesh would not keep its corners.
    EXPECT_NEAR(glm::distance(b.min(), Vector3(world * Vector4(local.min(), 1.0f))), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(b.max(), Vector3(world * Vector4(local.max(), 1.0f))), 0.0f, 1e-4f);
  };
  expectMatchesMesh("first draw");
  expectMatchesMesh("drawn again unchanged");
  t->transform().SetPosition(Vector3(3.0f, -2.0f, 0.0f));
  expectMatchesMesh("moved");
  t->SetColor(Color(0.5f, 0.2f, 1.0f, 0.7f));
  expectMatchesMesh("tinted");
  t->SetText("ABCD EF");
  expectMatchesMesh("new text");
  t->SetText("");
  std::vector<Vertex> v;
  std::vector<std::uint32_t> i;
  EXPECT_FALSE(t->AppendGeometry(v, i)) << "an empty text draws nothing";
}

TEST_F(TextTest, EveryCharacterOfTheLanguageFilesHasAGlyph) {
  // Whatever language files ship (chn and jap included), the default font must draw all of them.
  const auto dir = std::filesystem::path(QOR_SOURCE_DIR) / "content" / "resources";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".xml") continue;
    ++files;
    auto text = Resources::ReadText(e.path());
    ASSERT_TRUE(text.has_value());
    // Collects each absent character once, so the failure message counts distinct ones. Control
    // characters and the byte order mark are left out, since they need no glyph.
    std::u32string missing;
    for (char32_t c : DecodeUtf8(*text))
      if (c >= 0x20 && c != 0xFEFF && !font->HasCharacter(c) && missing.find(c) == std::u32string::npos) missing += c;
    EXPECT_TRUE(missing.empty()) << e.path().filename() << ": " << missing.size() << " characters without a glyph";
  }
  // Without this a folder with no language files would pass unchecked.
  EXPECT_GT(files, 0);
}

TEST_F(TextTest, SceneDataNamesTextFontAndLayout) {
  const char* scene = R"({"objects": [
      {"name": "title", "components": [{"type": "TextMesh", "text": "Título", "font": "fonts/cjk",
        "characterSize": 2, "anchor": "MiddleCenter", "alignment": "Center", "color": [1, 0.5, 0, 1]}]},
      {"name": "label", "components": [{"type": "SpriteTextMesh", "text": "ПУСК", "scale": [0.5, 0.5, 1],
        "anchor": "LowerRight", "sortingOrder": 4}]}]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(scene, "texts.json", doc));
  auto roots = SceneLoader::Build(doc, "texts.json", false);
  SceneLoader::Activate(roots);
  auto* title = roots.at(0)->GetComponent<TextMesh>();
  auto* label = roots.at(1)->GetComponent<SpriteTextMesh>();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(roots.at(0)->GetComponent<SpriteTextMesh>(), nullptr) << "the two kinds are told apart";
  EXPECT_EQ(title->font()->name(), "cjk");
  EXPECT_EQ(title->mesh().positions.size(), 6u * 4);
  EXPECT_NEAR(title->EstimatedBounds().center.x, 0.0f, 1e-4);
  EXPECT_EQ(title->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(label->font()->name(), "default");
  EXPECT_NEAR(label->EstimatedBounds().max().x, 0.0f, 1e-4);
  EXPECT_EQ(label->sortingOrder(), 4);
  EXPECT_EQ(runner.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(TextTest, FontFilesOnlyFromSystemFontsOrContent) {
  EXPECT_EQ(Font::Create("bad", {{"/etc/passwd", 0}}, 32), nullptr);
  EXPECT_TRUE(runner.log().Contains("outside /usr/share/fonts", LogLevel::Error));
  // Starts with the permitted folder but climbs out of it through its parent steps, so the path
  // has to be resolved before it is judged; comparing the beginning of the string would let it
  // pass.
  EXPECT_EQ(Font::Create("bad", {{"/usr/share/fonts/../../../etc/passwd", 0}}, 32), nullptr);
  EXPECT_EQ(Font::Create("bad", {{"../../etc/passwd", 0}}, 32), nullptr);
}

TEST(TextCase, UpperCasesEveryLanguagesLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"action_jump", "ACTION_JUMP"},
      {"àéîõüç", "ÀÉÎÕÜÇ"},
      {"привет, мир", "ПРИВЕТ, МИР"},
      {"žluťoučký kůň", "ŽLUŤOUČKÝ KŮŇ"},
      {"æøå", "ÆØÅ"},
      {"straße", "STRAßE"},  // one code point to one, as the invariant culture maps it
      {"你好 123", "你好 123"},
      {"", ""},
      {"a\xff", "A\xef\xbf\xbd"},
  };
  // A byte that does not decode comes out as U+FFFD, whose UTF-8 form is the three bytes ef bf bd,
  // so the result can be longer than the input.
  for (auto& [in, out] : cases) EXPECT_EQ(ToUpperUtf8(in), out) << in;
  EXPECT_EQ(ToLowerUtf8("ПРИВЕТ"), "привет");
}

}  // namespace
