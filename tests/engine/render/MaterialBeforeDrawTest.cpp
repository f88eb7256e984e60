/*
 * Checks which material a renderer ends up with and which property values reach its draws. The
 * scene tests write material files to a temporary folder, make it the resource root, build a scene
 * from JSON and change properties before the first frame; they then step the runner and check that
 * the same material copies and values are still there. The GL test instead reads pixels, to show
 * that a value set on one material does not affect the next one drawn with the same shader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/base/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using MaterialBeforeDrawTest = render_test::NullRenderFixture;

// Game code sets material properties when a screen opens, often before its renderers were ever
// drawn: those values must land on the scene's material and survive the first draw.
TEST_F(MaterialBeforeDrawTest, PropertiesSetBeforeTheFirstDrawStayOnTheScenesMaterial) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() / ("qor_matfirst_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "materials");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the scene loads it.
  std::ofstream(dir / "materials" / "title.json") << R"({"shader": "sprite", "name": "Title", "properties": {"_Lit": 1}})";
  Resources::SetGeneratedRoot(dir);
  const char* text = R"({"objects": [
    {"name": "cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "title", "components": [{"type": "MeshRenderer", "material": "materials/title", "quadSize": [2, 2]}]},
    {"name": "glow", "components": [{"type": "MeshRenderer", "material": "materials/title", "quadSize": [2, 2]}]},
    {"name": "missing", "components": [{"type": "MeshRenderer", "material": "materials/none", "quadSize": [2, 2]}]}
  ]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(text, "test.json", doc));
  SceneLoader::Activate(SceneLoader::Build(doc, "test.json", false));

  auto* title = Object::Find("title")->GetComponent<MeshRenderer>();
  // Asking for the material before any frame has run must load the scene's one and give this
  // renderer its own copy, as the name ending in "(Instance)" shows.
  Material* m = title->material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name(), "Title (Instance)");
  m->SetFloat("_EnterAnimation", 1);
  auto* glow = Object::Find("glow")->GetComponent<MeshRenderer>();
  ASSERT_EQ(glow->materials().size(), 1u);
  // The same early write, but through the list accessor. It shares the material file with "title",
  // yet each renderer keeps its own values.
  glow->materials()[0]->SetFloat("_WhiteFlash", 0.5f);
  // A material that cannot load leaves the default one to write on, with the error logged once.
  Material* fallback = Object::Find("missing")->GetComponent<MeshRenderer>()->material();
  ASSERT_NE(fallback, nullptr);
  fallback->SetFloat("_FadeOut", 0.25f);
  // The first step covers the first draw, when a late load could replace the copies; the second
  // shows that they also last beyond it.
  runner->Step(2);

  EXPECT_EQ(title->material(), m) << "the first draw keeps the renderer's own copy";
  EXPECT_FLOAT_EQ(title->material()->GetFloat("_EnterAnimation"), 1);
  // The value 1 comes from title.json and is not set by the test, so it proves that the file was
  // loaded.
  EXPECT_FLOAT_EQ(title->material()->GetFloat("_Lit"), 1) << "a copy of the scene's material, not the placeholder";
  EXPECT_FLOAT_EQ(glow->materials()[0]->GetFloat("_WhiteFlash"), 0.5f);
  EXPECT_FLOAT_EQ(Object::Find("missing")->GetComponent<MeshRenderer>()->material()->GetFloat("_FadeOut"), 0.25f);
  // Still one error after two requests for the material and two frames, so the failed load is not
  // logged again.
  EXPECT_EQ(runner->log().Count("material 'materials/none' not found"), 1);
  std::filesystem::remove_all(dir);
}

using UnsetUniformTest = render_test::GlRenderFixture;

// One program serves many materials: what a material leaves unset must not carry over from the
// material drawn before it. Each sprite covers one half; the lit one is drawn first.
TEST_F(UnsetUniformTest, AnUnlitSpriteDrawnAfterALitOneStaysUnlit) {
  MakeCamera();
  RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.25f, 1));
  // With a black light the lit half gets the ambient part alone: white times 0.25 gives the 0.25
  // expected below.
  Shader::SetGlobalColor("_LightColor", Color(0, 0, 0, 1));
  auto* lit = MakeFullSprite(Color(1, 1, 1, 1));
  lit->SetSize(Vector2(4, 8));
  lit->SetPivot(Vector2(1, 0.5f));
  lit->SetSortingOrder(0);
  lit->material()->SetFloat("_Lit", 1);
  auto* plain = MakeFullSprite(Color(1, 1, 1, 1));
  plain->SetSize(Vector2(4, 8));
  plain->SetPivot(Vector2(0, 0.5f));
  // Must be drawn after the lit sprite, or there would be no earlier value to carry over. This
  // sprite never sets "_Lit"; a leftover 1 would darken it from 1.0 to 0.25.
  plain->SetSortingOrder(1);
  runner->Step(1);
  EXPECT_NEAR(Pixel(1, 4).r, 0.25f, 0.02f) << "the lit half takes the ambient light";
  EXPECT_NEAR(Pixel(6, 4).r, 1.0f, 0.02f) << "the plain half is drawn as it is";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using ExtraMaterialsTest = render_test::NullRenderFixture;

// A second material named in scene data draws the same geometry again after the first, and its
// own copy takes properties like the first one's does.
TEST_F(ExtraMaterialsTest, SceneDataAddsFurtherMaterialsAfterTheFirst) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor_extramat_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "materials");
  std::ofstream(dir / "materials" / "body.json") << R"({"shader": "sprite", "name": "Body"})";
  std::ofstream(dir / "materials" / "glow.json") << R"({"shader": "sprite", "name": "Glow", "properties": {"_BlendMode": 1}})";
  // Has to come before the scene is built, since the material names in the JSON are looked up
  // under this root.
  Resources::SetGeneratedRoot(dir);
  // The cabinet lists one extra material that exists and one that does not; the overlay has an
  // extra material but names no first one.
  const char* text = R"({"objects": [
    {"name": "cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "cabinet", "components": [{"type": "MeshRenderer", "material": "materials/body", "quadSize": [2, 2],
                                        "extraMaterials": ["materials/glow", "materials/none"]}]},
    {"name": "overlay", "components": [{"type": "MeshRenderer", "quadSize": [2, 2], "extraMaterials": ["materials/glow"]}]}
  ]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(text, "test.json", doc));
  SceneLoader::Activate(SceneLoader::Build(doc, "test.json", false));
  auto* cabinet = Object::Find("cabinet")->GetComponent<MeshRenderer>();
  // Requested before the first frame, so both the first and the extra material must already be
  // loaded and copied here.
  const std::vector<Material*> mats = cabinet->materials();
  ASSERT_EQ(mats.size(), 2u) << "a missing material is left out";
  EXPECT_EQ(mats[0]->name(), "Body (Instance)");
  EXPECT_EQ(mats[1]->name(), "Glow (Instance)");
  // Written to the second copy before it is ever drawn, then read back after the step to show that
  // the draw kept that copy.
  mats[1]->SetColor("_EmissionColor", Color(0.5f, 0, 0, 1));
  EXPECT_TRUE(runner->log().Contains("material 'materials/none' not found", LogLevel::Error));
  runner->Step(1);
  // A repeated load at the first draw would append the extra material again and make the list
  // longer than two.
  ASSERT_EQ(cabinet->sharedMaterials().size(), 2u) << "the first draw loads nothing twice";
  EXPECT_FLOAT_EQ(cabinet->sharedMaterials()[1]->GetColor("_EmissionColor").r, 0.5f);
  auto* overlay = Object::Find("overlay")->GetComponent<MeshRenderer>();
  ASSERT_EQ(overlay->sharedMaterials().size(), 2u);
  EXPECT_EQ(overlay->sharedMaterials()[0], Material::DefaultSprite()) << "no first material named: the default stays first";
  // The cabinet draws with Body and Glow and the overlay with the default and Glow: 2 + 2 = 4. The
  // missing material adds no draw.
  EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 4) << "one pass per material of each renderer";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
