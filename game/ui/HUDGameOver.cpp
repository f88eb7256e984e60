/*
 * Runs the end-of-game sequence as two routines side by side, one typing the title and one easing
 * time down. Start hides the HUD, puts a palette effect on the game camera and hands both routines
 * to the game root when there is one. The slowing routine finishes the job: it restores normal
 * time and asks the game for its game-over state.
 */
#include "game/ui/HUDGameOver.h"

#include <algorithm>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {
constexpr const char* kText = "GAME OVER";

// The routines run on the game root, so they outlive the overlay; they hold it weakly.
engine::Routine TypeText(engine::Ref<HUDGameOver> overlay) {
  // Each letter is appended to what a mesh already shows, so the meshes need to start out empty.
  for (const char* c = kText; *c; ++c) {
    HUDGameOver* o = overlay.Get();
    if (!o) co_return;
    for (auto& t : o->gameOverTexts)
      if (engine::TextMeshBase* mesh = t.Get()) mesh->SetText(mesh->text() + *c);
    co_await engine::WaitForSeconds(0.1f);
  }
}

engine::Routine SlowDown(engine::Ref<engine::LowColorPalette> fx) {
  // Progress is measured in unscaled time, so the slowdown doesn't slow itself. After one second a
  // is 0.1, and a scale of 1.0 would step to 0.95.
  const float start = engine::Time::unscaledTime();
  while (engine::Time::timeScale() > 0.51f) {
    const float a = std::clamp((engine::Time::unscaledTime() - start) * 0.1f, 0.0f, 1.0f);
    const float scale = engine::Time::timeScale();
    engine::Time::SetTimeScale(scale + (0.5f - scale) * a);
    if (engine::LowColorPalette* p = fx.Get()) p->amount += (1.0f - p->amount) * a;
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.5f);
  // Normal speed has to be back before the next state begins, since the time scale is global.
  engine::Time::SetTimeScale(1.0f);
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->GameOverState();
}
}  // namespace

void HUDGameOver::Start() {
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
  CameraManager* cams = CameraManager::Current();
  if (engine::Camera* cam = cams ? cams->gameCamera.Get() : nullptr) {
    auto* fx = cam->gameObject()->AddComponent<engine::LowColorPalette>();
    fx->amount = 0.0f;
    fx->preset = 19;
    fx->pixelSize = 1.0f;  // colours only, no pixelisation
    _loFiFX = fx;
  }
  Game* game = Game::exists() ? Game::instance() : nullptr;
  engine::Component* host = game ? static_cast<engine::Component*>(game) : this;
  host->StartRoutine(TypeText(this));
  // The handle is copied here, so the effect must already exist. Without a camera it is empty and
  // only time slows.
  host->StartRoutine(SlowDown(_loFiFX));
}

void HUDGameOver::hClickOnRestart() {
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->Restart();
}

void HUDGameOver::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDGameOver>("HUDGameOver")
      .Base<engine::Component>()
      .Field("gameOverTexts", &HUDGameOver::gameOverTexts)
      .Method("hClickOnRestart", &HUDGameOver::hClickOnRestart);
}

}  // namespace qor
