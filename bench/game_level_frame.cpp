// One frame of the tutorial level as the player sees it: every component of the loaded level (the
// level logic, the hub, the director, two heroes, the hidden enemies, cameras, pause and
// level-complete stages switched off) on the null renderer, with the keyboard player walking.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"

namespace {

void BM_TutorialFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  engine::Log::SetLevel(engine::LogLevel::Error);
  {
    engine::testing::Runner runner(engine::WithAllModules(engine::testing::Runner::DefaultConfig()));
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    if (!runner.engine().scenes().LoadNow("LVL_TUTORIAL")) {
      state.SkipWithError("LVL_TUTORIAL did not load");
      return;
    }
    runner.Step(150);  // past the timed intro: the hero may walk
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    int frame = 0;
    for (auto _ : state) {
      // Walk right and left in turns so the hero stays inside the level's first part.
      if (frame % 120 == 0) {
        keys->ReleaseKey(engine::KeyCode::A);
        keys->PressKey(engine::KeyCode::D);
      } else if (frame % 120 == 60) {
        keys->ReleaseKey(engine::KeyCode::D);
        keys->PressKey(engine::KeyCode::A);
      }
      ++frame;
      runner.Step();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TutorialFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
