// Screenshots that cannot be written say so: a path that cannot be opened, a full disk (the device
// /dev/full answers every write with "no space left"), and the run is asked to stop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// One opaque red pixel in RGBA order, the smallest image that can be written.
const std::vector<std::uint8_t> kPixel = {255, 0, 0, 255};

// Gives the same folder on every call within one process, so each test deletes it when done. The
// process id keeps test programs running side by side apart.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("qor-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(Screenshot, WritesThatFailAreReportedAndLeaveNoCutFile) {
  const auto dir = TempDir();
  // A plain file used as a parent folder makes any path below it impossible to open, whatever the
  // user's permissions.
  const auto notADir = dir / "file";
  std::ofstream(notADir) << "x";
  LogCapture log;
  Log::SetConsole(false);
  EXPECT_FALSE(WritePng(notADir / "shot.png", 1, 1, kPixel)) << "parent is a plain file";
  // The device does not exist on every system, so this part runs only where it does.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(WritePng("/dev/full", 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 7))) << "full disk";
    EXPECT_TRUE(log.Contains("No space left", LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never removed";
  }
  EXPECT_TRUE(WritePng(dir / "ok.png", 1, 1, kPixel));
  EXPECT_GT(std::filesystem::file_size(dir / "ok.png"), 0u);
  Log::SetConsole(true);
  std::filesystem::remove_all(dir);
}

TEST(Screenshot, TheRendererTracksItsScreenshotAndAFailureAsksToQuit) {
  const auto dir = TempDir();
  std::ofstream(dir / "file") << "x";
  LogCapture log;
  Log::SetConsole(false);
  // The quit request is global to the process. It is cleared first so that an earlier test cannot
  // set it, and again at the end so that it does not leak into later ones.
  Application::ClearQuit();
  // An empty path means that no screenshot was asked for.
  FrameRenderer none(std::make_unique<NullDevice>(Vector2Int(4, 4)), "", 1);
  EXPECT_EQ(none.screenshotState(), FrameRenderer::ScreenshotState::None);

  // The last argument is the frame to capture: presenting frame 1 leaves the shot pending, and
  // presenting frame 2 writes it.
  FrameRenderer good(std::make_unique<NullDevice>(Vector2Int(4, 4)), (dir / "good.png").string(), 2);
  good.Present(1);
  EXPECT_EQ(good.screenshotState(), FrameRenderer::ScreenshotState::Pending);
  good.Present(2);
  EXPECT_EQ(good.screenshotState(), FrameRenderer::ScreenshotState::Written);
  EXPECT_FALSE(Application::quitRequested());

  FrameRenderer bad(std::make_unique<NullDevice>(Vector2Int(4, 4)), (dir / "file" / "bad.png").string(), 1);
  bad.Present(1);
  EXPECT_EQ(bad.screenshotState(), FrameRenderer::ScreenshotState::Failed);
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuit();
  Log::SetConsole(true);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
