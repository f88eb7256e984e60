// 2,000 toolkit sprites of 4 collections (atlases), 20 of them animated: the whole engine frame
// (animators, sprite meshes, batching, drawing) on the null renderer and on the offscreen GL driver,
// with the draw calls of a frame. The render helper's bench_render_sprites draws bare SpriteRenderers;
// this one adds what the sprite module costs on top.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"

namespace {

// Runs the sprite module under load, first as whole engine frames and then as animator updates
// alone. Collection makes an atlas and Library a clip over its 16 cells; Frame spreads sprites
// over four such pairs and gives a few of them an animator. The four frame benchmarks differ only
// in the renderer and in whether the sort orders mix the atlases. The last benchmark skips the
// frame and calls the animators' shared update directly.
constexpr int kSprites = 2000;
constexpr int kAtlases = 4;
constexpr int kAnimated = 20;

/// A 256x256 sheet cut into 16 cells of 64x64, with a material of its own.
std::shared_ptr<engine::SpriteCollection> Collection(int i) {
  auto c = std::make_shared<engine::SpriteCollection>();
  c->name = c->path = "bench" + std::to_string(i);
  c->textureSize = {256, 256};
  c->pixelsPerUnit = 64;
  for (int cell = 0; cell < 16; ++cell) {
    engine::SpriteDefinition d;
    d.name = "cell" + std::to_string(cell);
    // In pixels: cell 6 is column 2, row 1, so its rectangle starts at (128, 64). At 64 pixels per
    // unit a cell is one unit square.
    d.rect = engine::Vector4(static_cast<float>(cell % 4 * 64), static_cast<float>(cell / 4 * 64), 64, 64);
    // Half way across the cell and at its full height of 64, in the cell's own pixels.
    d.pivot = engine::Vector2(32, 64);
    c->sprites.push_back(d);
  }
  std::vector<std::uint8_t> px(256 * 256 * 4, 255);
  // The buffer starts filled with 255, and only the red byte of each pixel is changed, so each
  // atlas is opaque and has one flat colour.
  for (std::size_t p = 0; p < px.size(); p += 4) px[p] = static_cast<std::uint8_t>(60 * i);
  auto mat = std::make_shared<engine::Material>(nullptr, c->name);
  mat->SetMainTexture(std::make_shared<engine::Texture>(256, 256, std::move(px), c->name));
  c->SetMaterial(mat);
  return c;
}

std::shared_ptr<engine::SpriteAnimationLibrary> Library(const std::shared_ptr<engine::SpriteCollection>& c) {
  auto lib = std::make_shared<engine::SpriteAnimationLibrary>();
  engine::SpriteAnimationClip clip;
  clip.name = "loop";
  clip.fps = 12;
  // Sixteen frames at 12 per second last 1.33 s. Frames 1, 5, 9 and 13 carry an event, four in
  // each pass through the clip.
  for (int f = 0; f < 16; ++f) {
    engine::SpriteAnimationFrame frame;
    frame.collection = c;
    frame.spriteId = f;
    if (f % 4 == 1) frame.eventInfo = "STEP";
    clip.frames.push_back(frame);
  }
  lib->clips.push_back(clip);
  return lib;
}

void Frame(benchmark::State& state, bool gl, bool interleaved) {
  // Set before the engine is built so that SDL sees it when video starts; a value already in the
  // environment wins because of the final 0.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetConsole(false);
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.nullRenderer = !gl;
  cfg.nullRendererDrawLists = true;  // the null case measures the frame renderer's own work
  cfg.contentDir = std::filesystem::path(QOR_SOURCE_DIR) / "content";
  cfg.registerTypes = [](engine::TypeRegistry& reg) {
    engine::render::RegisterTypes(reg);
    engine::sprite::RegisterTypes(reg);
  };
  cfg.install = [](engine::Engine& e) {
    engine::render::Install(e);
    engine::sprite::Install(e);
  };
  engine::Engine eng(cfg);
  // Only the GL runs need a context; the null runs go on without one.
  if (gl && !engine::Graphics::hasGpu()) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Object* camObj = engine::Object::Create("cam");
  camObj->transform().SetPosition(engine::Vector3(0, 0, -10));
  camObj->AddComponent<engine::Camera>()->SetOrthographicSize(18);
  std::shared_ptr<engine::SpriteCollection> cols[kAtlases];
  std::shared_ptr<engine::SpriteAnimationLibrary> libs[kAtlases];
  for (int i = 0; i < kAtlases; ++i) {
    cols[i] = Collection(i);
    libs[i] = Library(cols[i]);
  }
  // The same seed in each run repeats the same scene for a given flag, so the null and GL figures
  // describe the same sprites.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> px(-30, 30), py(-16, 16);
  int events = 0;
  for (int i = 0; i < kSprites; ++i) {
    // Sorted runs give each atlas 500 sprites in a row: 499 * 4 / 2000 is 0 and 500 * 4 / 2000 is
    // 1.
    const int atlas = interleaved ? static_cast<int>(rng() % kAtlases) : i * kAtlases / kSprites;
    engine::Object* o = engine::Object::Create("s");
    o->transform().SetPosition(engine::Vector3(px(rng), py(rng), 0));
    auto* s = o->AddComponent<engine::Sprite>();
    s->SetSprite(cols[atlas], static_cast<int>(rng() % 16));
    // Sorted: one order per atlas keeps each atlas in one batch; interleaved: orders mix them.
    s->SetSortingOrder(interleaved ? static_cast<int>(rng() % 8) : atlas);
    // True for 0, 100, ... 1900, which is 20 sprites. The count is exact only while kAnimated
    // divides kSprites: 30 would give a spacing of 66 and 31 animators. A kAnimated above kSprites
    // would make the divisor zero.
    if (i % (kSprites / kAnimated) == 0) {
      auto* a = o->AddComponent<engine::SpriteAnimator>();
      a->SetLibrary(libs[atlas]);
      // The callback holds a reference to the local counter, so events has to stay in scope for as
      // long as the engine steps.
      a->SetFrameEventCallback([&events](engine::SpriteAnimator&, const engine::SpriteAnimationClip&, int) { ++events; });
      // Staggers the animators: sprite 100 gets 4 / 12 = 0.33 s, the time at which frame 4 of a 12
      // fps clip begins.
      a->Play("loop", static_cast<float>(i % 16) / 12.0f);
    }
  }
  // One frame runs untimed, so that what only the first frame does is not averaged in.
  eng.Step();
  for (auto _ : state) eng.Step();
  state.counters["draw_calls"] = engine::Graphics::lastFrameStats().drawCalls;
  state.counters["renderers"] = engine::Graphics::lastFrameStats().renderersDrawn;
  // Divides the total by the number of iterations, since events adds up over the run while the two
  // counters above describe the last frame only.
  state.counters["frame_events_per_frame"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}

void BM_SpriteFrameNullSorted(benchmark::State& s) { Frame(s, false, false); }
void BM_SpriteFrameNullInterleaved(benchmark::State& s) { Frame(s, false, true); }
void BM_SpriteFrameGlSorted(benchmark::State& s) { Frame(s, true, false); }
void BM_SpriteFrameGlInterleaved(benchmark::State& s) { Frame(s, true, true); }

/// The animators alone: 2,000 of them advanced by one 60 Hz frame (mesh rebuild of the frame shown).
void BM_AnimatorAdvance(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.contentDir = std::filesystem::path(QOR_SOURCE_DIR) / "content";
  cfg.registerTypes = [](engine::TypeRegistry& reg) {
    engine::render::RegisterTypes(reg);
    engine::sprite::RegisterTypes(reg);
  };
  cfg.install = [](engine::Engine& e) {
    engine::render::Install(e);
    engine::sprite::Install(e);
  };
  engine::Engine eng(cfg);
  auto col = Collection(0);
  auto lib = Library(col);
  // One collection and one library serve all the objects, so atlas changes play no part in this
  // figure.
  for (int i = 0; i < kSprites; ++i) {
    engine::Object* o = engine::Object::Create("a");
    o->AddComponent<engine::Sprite>()->SetSprite(col, 0);
    auto* a = o->AddComponent<engine::SpriteAnimator>();
    a->SetLibrary(lib);
    a->Play("loop", static_cast<float>(i % 16) / 12.0f);
  }
  // A clip frame lasts 1/12 s, five of these steps. The start offsets are whole frames, so the
  // animators change frame at about the same step, and the mean spreads that work over the steps
  // between.
  for (auto _ : state) engine::SpriteAnimator::AdvanceAll(1.0f / 60.0f);
  // One call advances all 2,000, so the reported rate is animators per second, not calls.
  state.SetItemsProcessed(state.iterations() * kSprites);
}

}  // namespace

// The null runs leave out the GL driver's cost; set against the GL runs with the same order, they
// show what real drawing adds.
BENCHMARK(BM_SpriteFrameNullSorted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrameNullInterleaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrameGlSorted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrameGlInterleaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorAdvance)->Unit(benchmark::kMicrosecond);
