// Headless GL runs have the software driver rasterise on the calling thread. Its rasteriser thread
// signals a frame's fence while the drawing thread may already recycle that fence (the driver reads
// the fence's count without its lock), so the thread wrote into freed heap: a rare crash in calloc
// inside glDrawElements under load, and fence reports under ThreadSanitizer (scripts/tsan).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using GlDriverThreadTest = render_test::GlRenderFixture;

// What the run was started with, read before any engine sets it.
const std::string kThreadsAtStart = [] {
  const char* v = std::getenv("LP_NUM_THREADS");
  return std::string(v ? v : "");
}();

std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  return names;
}

TEST_F(GlDriverThreadTest, SoftwareDriverStartsNoRasteriserThread) {
  if (!kThreadsAtStart.empty() && kThreadsAtStart != "0")
    GTEST_SKIP() << "LP_NUM_THREADS=" << kThreadsAtStart << " was set for this run";
  MakeCamera();
  MakeFullSprite(Color(1, 0, 0, 1));
  runner->Step(3);
  (void)Pixel(0, 0);  // waits for every queued draw
  for (const std::string& name : ThreadNames())
    EXPECT_NE(name.rfind("llvmpipe", 0), 0u) << "the driver rasterises on its own thread '" << name << "'";
}

}  // namespace
}  // namespace engine
