#pragma once
// A level rendered through the real offscreen GL path at one frame and read back: the pixel tests of
// every level's pictures (the level's palette, the heroes visible) are made of these.
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "game/core/LevelLogic.h"

namespace qortest {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  struct Px {
    int r, g, b;
  };
  [[nodiscard]] Px at(int x, int y) const {
    const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
  }
  /// Pixels of the rectangle (fractions of the picture) that `match` accepts.
  template <typename F>
  [[nodiscard]] int Count(float x0, float y0, float x1, float y1, F match) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) n += match(at(x, y)) ? 1 : 0;
    return n;
  }
  /// The mean colour of the rectangle.
  [[nodiscard]] Px Mean(float x0, float y0, float x1, float y1) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
        const Px p = at(x, y);
        r += p.r, g += p.g, b += p.b;
      }
    return n ? Px{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Px{0, 0, 0};
  }
};

/// Plays `scene` from `checkpoint` with `script` and renders frame `frame` into build/<name>.png;
/// false when no GL context could render here.
inline bool Render(const std::string& scene, const std::string& name, const std::string& script, int frame,
                   Picture& out, const std::string& checkpoint = "TR_START") {
  const auto png = std::filesystem::current_path() / (name + ".png");
  std::filesystem::remove(png);
  const auto dir = std::filesystem::temp_directory_path() / ("qor-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  {
    auto cfg = engine::WithAllModules(engine::testing::Runner::DefaultConfig());
    cfg.nullRenderer = false;
    cfg.seed = 3;
    cfg.screenshotPath = png.string();
    cfg.screenshotFrame = frame;
    engine::testing::Runner runner(cfg);
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    qor::LevelLogic::currentCheckpoint = checkpoint;
    runner.engine().GetService<engine::ScriptedDevice>()->LoadScript(script);
    if (!runner.engine().scenes().LoadNow(scene)) return false;
    runner.Step(frame + 1);
  }
  qor::LevelLogic::currentCheckpoint = "TR_START";
  std::filesystem::remove_all(dir);
  if (!std::filesystem::exists(png)) return false;
  int n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &out.w, &out.h, &n, 3);
  if (!px) return false;
  out.rgb.assign(px, px + static_cast<std::size_t>(out.w) * out.h * 3);
  stbi_image_free(px);
  return true;
}

/// Skin in the heroes' and the enemies' faces and arms, lit by any of the levels' lights.
inline bool Skin(Picture::Px c) { return c.r > 200 && c.g > 150 && c.g < 220 && c.b > 110 && c.b < 190; }

}  // namespace qortest
