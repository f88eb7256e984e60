// A missing or broken maps file: the log names the file and where it broke, and the built-in maps
// (the shipped file, embedded at build time) keep the game playable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputFixture.h"
#include "tests/support/TestData.h"

namespace {

using engine::KeyCode;

std::string ShippedMapsFile() {
  return qortest::FileText(std::filesystem::path(QOR_SOURCE_DIR) / "content" / "input" / "maps.json");
}

TEST(InputMapFile, BuiltInDefaultsAreTheShippedFile) {
  EXPECT_EQ(engine::InputManager::DefaultMapsText(), ShippedMapsFile());
}

TEST(InputMapFile, ABrokenOrMissingFileFallsBackToTheBuiltInMaps) {
  struct Case {
    const char* name;
    const char* text;   // nullptr: no file at all
    const char* where;  // expected in the error line besides the file's path
  } cases[] = {
      {"missing", nullptr, "maps.json\" not found"},
      {"not json", "{\n  \"actions\": [\n    {\"name\": \"Fire\",}\n  ]\n}\n", "line 3, column 21"},
      {"cut short", "{\"actions\": [", "line 1, column 14"},
      {"maps nothing", R"({"actions": [], "players": []})", "no usable action"},
      {"number beyond a double", "{\"actions\":\n  [1e400]}", "line 2, column 4 (a number is out of range"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir =
        std::filesystem::temp_directory_path() / ("qor-maps-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "input");
    const auto file = dir / "input" / "maps.json";
    if (c.text) std::ofstream(file, std::ios::binary) << c.text;
    {
      auto cfg = input_test::InputConfig();
      cfg.contentDir = dir;
      engine::testing::Runner runner(cfg);
      auto& input = *runner.engine().GetService<engine::InputManager>();
      bool named = false;
      for (const auto& line : runner.log().Lines())
        if (line.level >= engine::LogLevel::Error && line.text.find(c.where) != std::string::npos &&
            (!c.text || line.text.find(file.string()) != std::string::npos))
          named = true;
      EXPECT_TRUE(named) << "the error names the file and the position";
      EXPECT_TRUE(runner.log().Contains("built-in default maps are used", engine::LogLevel::Error));

      // The shipped controls: the first player walks right with D.
      ASSERT_EQ(input.playerCount(), 2);
      ASSERT_NE(input.GetPlayer(0)->GetKeyboardMap("BeatEmUp", "Default"), nullptr);
      auto& device = *runner.engine().GetService<engine::ScriptedDevice>();
      device.PressKey(KeyCode::D);
      runner.Step();
      EXPECT_FLOAT_EQ(input.GetPlayer(0)->GetAxis("AxisX"), 1.0f);
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
