// Through the real GL path: a balloon over a hero with the combo counter at 5, then the
// level-complete statistics. The frames are written as PNG files (QOR_SCREENSHOTS, else
// "screenshots" in the working folder) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDComboCounter.h"
#include "game/ui/HUDManager.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Frame {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  // Pixels of the screen-camera rectangle [x0, x1] x [y0, y1] (centre origin, y up) close to `rgb`.
  [[nodiscard]] int Count(float x0, float y0, float x1, float y1, int r, int g, int b, int tol = 24) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(y0 + h / 2)); y < std::min(h, static_cast<int>(y1 + h / 2)); ++y)
      for (int x = std::max(0, static_cast<int>(x0 + w / 2)); x < std::min(w, static_cast<int>(x1 + w / 2)); ++x) {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        if (std::abs(p[0] - r) < tol && std::abs(p[1] - g) < tol && std::abs(p[2] - b) < tol) ++n;
      }
    return n;
  }
};

Frame Grab(const std::string& name) {
  Frame f;
  f.px = engine::Graphics::ReadScreen(f.w, f.h);
  const char* dir = std::getenv("QOR_SCREENSHOTS");
  const std::filesystem::path file = std::filesystem::path(dir && *dir ? dir : "screenshots") / name;
  EXPECT_TRUE(engine::WritePng(file, f.w, f.h, f.px)) << file;
  return f;
}

TEST(InPlayPictures, ABalloonOverAHeroTheComboAtFiveAndTheLevelStatistics) {
  auto cfg = qortest::GameConfig();
  cfg.nullRenderer = false;
  cfg.windowWidth = 1280;
  cfg.windowHeight = 720;
  qortest::Services services(std::move(cfg));
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
  services.runner.Step(5);
  if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "no GL context here: nothing was rendered";
  auto play = [&](double s) { services.runner.StepSeconds(s / engine::Time::timeScale()); };
  play(1.5);  // past the level's fade from black

  qor::Character* valix = qor::LevelManager::instance()->valix.Get();
  ASSERT_NE(valix, nullptr);
  qor::CharDialog* d = qor::DialogManager::instance()->ShowBaloon("Follow me!", valix, 0.0f, "DEMO", true);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(qor::HUDManager::instance && qor::HUDManager::instance->combo);
  qor::HUDManager::instance->combo->SetMultiplier(5.0f);
  play(0.5);
  EXPECT_EQ(qor::HUDManager::instance->combo->text->text(), "COMBO X5");

  const Frame shot = Grab("balloon_and_combo.png");
  ASSERT_EQ(shot.w, 1280);
  ASSERT_EQ(shot.h, 720);
  // The balloon's dark body fills most of its rectangle over the hero.
  const engine::Vector3 at = d->transform().localPosition();
  const float hw = d->dimensions().x / 16.0f * 5.0f, hh = d->dimensions().y / 16.0f * 10.0f;
  const int body = shot.Count(at.x - hw, at.y, at.x + hw, at.y + hh, 0x1b, 0x1b, 0x2a, 12);
  EXPECT_GT(body, static_cast<int>(hw * 2 * hh * 0.4f)) << "balloon at " << at.x << ", " << at.y;
  // The counter's orange letters at its place under the bars.
  EXPECT_GT(shot.Count(-200, 130, 200, 210, 0xff, 0x99, 0x00, 40), 60);

  // The statistics after the level: every row in, the menu shown.
  qor::Game::instance()->LevelCompleteState();
  play(6.0);
  qor::GameState_LEVELCOMPLETE* done = qor::Game::instance()->levelCompleteState.Get();
  ASSERT_NE(done, nullptr);
  ASSERT_TRUE(done->stats);
  EXPECT_TRUE(done->stats->points.root->activeInHierarchy());
  const Frame stats = Grab("level_complete_stats.png");
  // White numbers and gold labels in the rows' band of the panel (the screen camera sits at 0, 0).
  const engine::Vector3 p = done->stats->transform().position();
  EXPECT_GT(stats.Count(p.x - 220, p.y - 110, p.x + 220, p.y + 25, 0xff, 0xff, 0xff, 40), 80);
  EXPECT_GT(stats.Count(p.x - 220, p.y - 110, p.x + 220, p.y + 25, 0xff, 0xd9, 0x4c, 40), 80);
  qor::PlayerManager::ResetSlots();
}

}  // namespace
