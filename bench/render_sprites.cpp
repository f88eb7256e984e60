// 2,000 sprites of 4 atlases on the offscreen GL driver: the engine's frame against the same quads
// drawn with bare GL calls (the baseline).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace {

// Draws one set of textured quads through the engine and through bare GL, and reports the time and
// draw calls of each. Placements and Atlas feed both sides, so runs with the same interleaved flag
// show the same positions, atlases and cells. The flag decides how often neighbouring sprites
// change atlas, which is what limits batching. Both sides use the offscreen video driver unless
// the environment names another, and both end a timed frame with glFinish so that the drawing is
// counted.
constexpr int kSprites = 2000;
constexpr int kAtlases = 4;
constexpr int kWidth = 1280, kHeight = 720;

// Centre of a sprite, its atlas, and its cell from 0 to 15 in a 4 by 4 grid, counted along the
// rows.
struct Placement {
  float x, y;
  int atlas;
  int cell;
};

std::vector<Placement> Placements(bool interleaved) {
  // The fixed seed gives the same list on each call with the same flag. The two flags give
  // different positions, because the interleaved case draws one more random number per sprite.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> px(-30, 30), py(-16, 16);
  std::vector<Placement> out;
  for (int i = 0; i < kSprites; ++i) {
    // Sorted: each atlas has its own order in layer, so sort order keeps atlases together.
    const int atlas = interleaved ? static_cast<int>(rng() % kAtlases) : i * kAtlases / kSprites;
    // Braces evaluate left to right, so x, y and cell take their random numbers in a fixed order.
    out.push_back({px(rng), py(rng), atlas, static_cast<int>(rng() % 16)});
  }
  return out;
}

std::shared_ptr<engine::Texture> Atlas(int i) {
  std::vector<std::uint8_t> px(256 * 256 * 4);
  // Red tells the atlases apart (0, 60, 120, 180) and green rises with the column, since p / 4 is
  // the pixel index and % 256 its place in the row. An index above 4 would wrap red past 255.
  for (std::size_t p = 0; p < px.size(); p += 4) {
    px[p] = static_cast<std::uint8_t>(60 * i);
    px[p + 1] = static_cast<std::uint8_t>(p / 4 % 256);
    px[p + 2] = 128;
    px[p + 3] = 255;
  }
  return std::make_shared<engine::Texture>(256, 256, std::move(px), "atlas" + std::to_string(i));
}

void EngineFrame(benchmark::State& state, bool interleaved) {
  // Must come before the engine starts video, as SDL reads the variable then. The final 0 keeps a
  // value that is already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetConsole(false);
  engine::EngineConfig cfg;
  cfg.headless = true;
  // Headless still draws here: with the null renderer off, the GL path is the one measured, hence
  // the check for a GPU after the engine is built.
  cfg.nullRenderer = false;
  cfg.contentDir = std::filesystem::path(QOR_SOURCE_DIR) / "content";
  cfg.install = &engine::render::Install;
  cfg.registerTypes = &engine::render::RegisterTypes;
  cfg.windowWidth = kWidth;
  cfg.windowHeight = kHeight;
  engine::Engine eng(cfg);
  if (!engine::Graphics::hasGpu()) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Object* camObj = engine::Object::Create("cam");
  camObj->transform().SetPosition(engine::Vector3(0, 0, -10));
  // Half the view's height is 18, so at 1280 by 720 half its width is 32; sprite centres stay
  // within 30 and 16, so none is off screen.
  camObj->AddComponent<engine::Camera>()->SetOrthographicSize(18);
  std::shared_ptr<engine::Texture> atlases[kAtlases];
  for (int i = 0; i < kAtlases; ++i) atlases[i] = Atlas(i);
  for (const Placement& p : Placements(interleaved)) {
    auto* sr = engine::Object::Create("s")->AddComponent<engine::SpriteRenderer>();
    sr->transform().SetPosition(engine::Vector3(p.x, p.y, 0));
    sr->SetTexture(atlases[p.atlas]);
    // Cell 6 is column 2, row 1, so its rectangle starts at (0.5, 0.25).
    sr->SetUVRect(engine::Rect{(p.cell % 4) * 0.25f, (p.cell / 4) * 0.25f, 0.25f, 0.25f});
    sr->SetSortingOrder(interleaved ? 0 : p.atlas);
  }
  // An untimed first frame keeps one-time work, such as the first use of the textures, out of the
  // mean.
  eng.Step();
  for (auto _ : state) {
    eng.Step();
    // GL may queue commands and return early; waiting here puts their cost inside the iteration.
    glFinish();
  }
  state.counters["draw_calls"] = engine::Graphics::lastFrameStats().drawCalls;
  state.counters["sprites"] = engine::Graphics::lastFrameStats().renderersDrawn;
}

void BM_EngineFrame_2000Sprites_4Atlases(benchmark::State& s) { EngineFrame(s, false); }
void BM_EngineFrame_2000Sprites_Interleaved(benchmark::State& s) { EngineFrame(s, true); }

// The three locations must agree with the attribute pointers set in BareGL. The string opens
// directly with the #version line because GLSL allows no code before it.
const char* kVert = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() { gl_Position = uViewProj * vec4(aPosition, 1.0); vUV = aUV; vColor = aColor; })";
const char* kFrag = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; })";

// The same quads with no engine around them: one window, one program, the quads rebuilt on the CPU
// each frame (as the engine does), uploaded once and drawn with one call per atlas.
void BareGL(benchmark::State& state, bool interleaved) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  // SDL applies these attributes when the window and context are created, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  // A failed window leaves ctx null too, so the one check below covers both failures and destroys
  // the window only if there is one.
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    state.SkipWithError("no GL context");
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  auto compile = [](GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
  };
  GLuint prog = glCreateProgram();
  glAttachShader(prog, compile(GL_VERTEX_SHADER, kVert));
  glAttachShader(prog, compile(GL_FRAGMENT_SHADER, kFrag));
  glLinkProgram(prog);
  GLuint vao, vbo, ibo, tex[kAtlases];
  glGenVertexArrays(1, &vao);
  // Bound before the buffers and pointers, because the vertex array records the index buffer and
  // the attribute layout. A core profile can't draw without one.
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  // Nine floats, 36 bytes: position at byte 0, UV at 12, colour at 20. The offsets below are
  // written by hand and must follow any change here.
  struct V {
    float x, y, z, u, v, r, g, b, a;
  };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(20));
  glGenTextures(kAtlases, tex);
  for (int i = 0; i < kAtlases; ++i) {
    auto a = Atlas(i);
    glBindTexture(GL_TEXTURE_2D, tex[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, a->pixels().data());
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  glUseProgram(prog);
  const float h = 18, w = 18.0f * kWidth / kHeight;
  // Scales x by 1/32 and y by 1/18, the same view as the engine's camera: x = 30 lands at 0.9375.
  // The matrix is diagonal, so row or column order makes no difference.
  const float vp[16] = {1 / w, 0, 0, 0, 0, 1 / h, 0, 0, 0, 0, -0.002f, 0, 0, 0, 0, 1};
  // Writes to the program in use, so glUseProgram must come first.
  glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProj"), 1, GL_FALSE, vp);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, kWidth, kHeight);
  const auto places = Placements(interleaved);
  std::vector<V> verts;
  std::vector<std::uint32_t> idx;
  int draws = 0;
  for (auto _ : state) {
    verts.clear();
    idx.clear();
    for (const Placement& p : places) {
      const float u0 = (p.cell % 4) * 0.25f, v0 = (p.cell / 4) * 0.25f;
      // The quad's first vertex number, read before its four corners are pushed. The third quad
      // has base 8 and gives the triangles 8, 9, 10 and 8, 10, 11.
      const auto base = static_cast<std::uint32_t>(verts.size());
      verts.push_back({p.x - 0.5f, p.y - 0.5f, 0, u0, v0, 1, 1, 1, 1});
      verts.push_back({p.x + 0.5f, p.y - 0.5f, 0, u0 + 0.25f, v0, 1, 1, 1, 1});
      verts.push_back({p.x + 0.5f, p.y + 0.5f, 0, u0 + 0.25f, v0 + 0.25f, 1, 1, 1, 1});
      verts.push_back({p.x - 0.5f, p.y + 0.5f, 0, u0, v0 + 0.25f, 1, 1, 1, 1});
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V)), verts.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STREAM_DRAW);
    // One call per run of equal atlas, in placement order.
    draws = 0;
    // Sorted placements give four runs of 500 and so 4 draws; interleaved ones change atlas about
    // three times in four, near 1,500 draws. The offset is in bytes, six 4-byte indices per quad:
    // the run starting at quad 500 begins at 12,000.
    for (std::size_t first = 0; first < places.size();) {
      std::size_t end = first + 1;
      while (end < places.size() && places[end].atlas == places[first].atlas) ++end;
      glBindTexture(GL_TEXTURE_2D, tex[places[first].atlas]);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(first * 6 * 4));
      ++draws;
      first = end;
    }
    SDL_GL_SwapWindow(win);
    glFinish();
  }
  state.counters["draw_calls"] = draws;
  glDeleteTextures(kAtlases, tex);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(prog);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_BareGL_2000Quads_4Atlases(benchmark::State& s) { BareGL(s, false); }
void BM_BareGL_2000Quads_Interleaved(benchmark::State& s) { BareGL(s, true); }

}  // namespace

// Each BareGL entry is the baseline for the EngineFrame entry with the same flag.
BENCHMARK(BM_BareGL_2000Quads_Interleaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGL_2000Quads_4Atlases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame_2000Sprites_4Atlases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame_2000Sprites_Interleaved)->Unit(benchmark::kMicrosecond);
