/*
 * Writes a single malformed material file into a temporary folder, runs an engine whose content
 * root is that folder, and checks which values survive the load and which messages reach the log.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/Runner.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// A material file whose members have the wrong kind loads with the defaults in their place, each
// logged against the file and the member.
TEST(MaterialFile, ValuesOfTheWrongKindAreLoggedAndTheDefaultsUsed) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor_materials_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "materials");
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // it is loaded. 1e39 parses as a double but lies above a float's largest value, about 3.4e38.
  std::ofstream(dir / "materials" / "Bad.json")
      << R"({"shader": 5, "name": ["x"], "properties": {"_A": 1e39, "_B": [[0, 0, 0, 0], 7], "_C": 2}})";
  auto cfg = testing::Runner::DefaultConfig();
  cfg.install = &render::Install;
  cfg.registerTypes = &render::RegisterTypes;
  cfg.contentDir = dir;
  cfg.generatedDir = dir;
  {
    // The runner lives in this inner block so that it is gone before its content folder is
    // deleted.
    testing::Runner runner(cfg);
    std::shared_ptr<Material> m = Resources::Load<Material>("materials/Bad");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->shader(), nullptr);
    EXPECT_EQ(m->shader()->name(), "sprite");
    EXPECT_EQ(m->name(), "Bad");
    EXPECT_FLOAT_EQ(m->GetFloat("_C"), 2.0f);
    for (const char* logged :
         {"Bad.json: shader: expected a string", "Bad.json: name: expected a string",
          "Bad.json: _A: 1e+39 is out of a float's range", "Bad.json: _B[1]: expected 2 to 4 numbers"})
      EXPECT_TRUE(runner.log().Contains(logged, LogLevel::Error)) << logged;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
