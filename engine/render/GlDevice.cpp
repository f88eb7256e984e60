// The GL 3.3 core back end: an SDL window (hidden and on the offscreen driver in headless runs) and
// one context used from the main thread only.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/render/GlResources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using gl::ContextAlive;
using gl::GlProgram;
using gl::GlTexture;

class GlDevice final : public RenderDevice {
 public:
  GlDevice(SDL_Window* window, SDL_GLContext context, bool headless)
      : window_(window), context_(context), headless_(headless), alive_(std::make_shared<ContextAlive>()) {
    gl::CurrentContext() = alive_;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ReportSize();
    Screen::SetModeHandler([this](int w, int h, bool fs) {
      SDL_SetWindowFullscreen(window_, fs ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      if (!fs) SDL_SetWindowSize(window_, w, h);
      ReportSize();
    });
  }

  ~GlDevice() override {
    Screen::SetModeHandler(nullptr);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    alive_.reset();  // GPU objects still held by textures and shaders are dropped, not freed
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // The video subsystem and GL driver stay loaded for the process (see CreateGlDevice).
  }

  [[nodiscard]] bool hasGpu() const override { return true; }

  [[nodiscard]] Vector2Int screenSize() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w != Screen::width() || h != Screen::height()) Screen::ReportSize(w, h, Screen::fullScreen());
    return {std::max(1, w), std::max(1, h)};
  }

  void SetTarget(RenderTexture* target, const Rect& viewport) override {
    last_ = {};
    viewport_ = viewport;
    if (target) {
      GlTexture& t = gl::EnsureTexture(*target);
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const auto x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    const auto w = static_cast<GLsizei>(viewport.width), h = static_cast<GLsizei>(viewport.height);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
  }

  void Clear(bool colour, bool depth, const Color& c) override {
    GLbitfield bits = 0;
    if (colour) {
      glClearColor(c.r, c.g, c.b, c.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) bits |= GL_DEPTH_BUFFER_BIT;
    if (bits) glClear(bits);
  }

  void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) override {
    last_ = {};
    vertices_ = &vertices;
    indices_ = &indices;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
  }

  void Draw(std::size_t firstIndex, std::size_t indexCount, Material& material, Texture* texture,
            const Matrix4x4& viewProj, bool blit) override {
    Shader* shader = material.shader().get();
    if (!shader) return;
    if (Shader* rest = shader->restVariant(); rest && AtRest(material, shader->restFloats())) {
      GlProgram* restProg = gl::EnsureProgram(*rest);
      if (restProg && restProg->program) shader = rest;
    }
    if (Shader* plain = shader->untintedVariant(); plain && Untinted(material, firstIndex, indexCount)) {
      GlProgram* plainProg = gl::EnsureProgram(*plain);
      if (plainProg && plainProg->program) shader = plain;
    }
    GlProgram* prog = gl::EnsureProgram(*shader);
    if (!prog || !prog->program) return;

    Texture* main = texture;
    std::shared_ptr<Texture> held;
    if (!main) {
      held = material.mainTexture();
      main = held.get();
    }
    if (!main || main->width() == 0 || main->height() == 0) main = Texture::White().get();
    // Runs of one material over several atlases: only the texture changes between calls.
    if (prog == last_.program && &material == last_.material && material.version() == last_.version &&
        viewProj == last_.viewProj && blit == last_.blit) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, gl::EnsureTexture(*main).texture);
      ApplyBlend(blit, *shader, material, *main, firstIndex, indexCount);
      if (prog->texelSize)
        gl::SetVecTo(*prog->texelSize, Vector4(1.0f / main->width(), 1.0f / main->height(), main->width(), main->height()));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
      return;
    }
    glUseProgram(prog->program);
    // A uniform this material leaves unset reads as zero, not as what the program's previous
    // material set (one lit sprite would otherwise light every unlit sprite drawn after it).
    for (const auto& [name, u] : prog->uniforms) {
      if (u.type == GL_INT || u.type == GL_BOOL) glUniform1i(u.location, 0);
      else gl::SetVecTo(u, Vector4(0.0f));
    }
    gl::SetMatrix(*prog, "_ViewProj", viewProj);
    gl::SetVec(*prog, "_Color", Color(1.0f));
    gl::SetVec(*prog, "_MainTex_ST", Vector4(1, 1, 0, 0));
    gl::SetVec(*prog, "_AmbientLight", RenderSettings::ambientLight());
    const float t = Time::time();
    gl::SetVec(*prog, "_Time", Vector4(t / 20.0f, t, t * 2.0f, t * 3.0f));
    gl::SetVec(*prog, "_MainTex_TexelSize", Vector4(1.0f / main->width(), 1.0f / main->height(), main->width(), main->height()));
    const float vw = std::max(1.0f, viewport_.width), vh = std::max(1.0f, viewport_.height);
    gl::SetVec(*prog, "_ScreenParams", Vector4(vw, vh, 1.0f + 1.0f / vw, 1.0f + 1.0f / vh));

    // Textures: "_MainTex" on unit 0, the others on the next units (material first, then globals).
    int unit = 0;
    for (const auto& [name, u] : prog->samplers) {
      Texture* tex = nullptr;
      std::shared_ptr<Texture> keep;
      if (name == "_MainTex") {
        tex = main;
      } else {
        keep = material.GetTexture(name);
        if (!keep) keep = Shader::GetGlobalTexture(name);
        tex = keep ? keep.get() : Texture::White().get();
      }
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, gl::EnsureTexture(*tex).texture);
      glUniform1i(u.location, unit);
      ++unit;
    }
    glActiveTexture(GL_TEXTURE0);

    gl::ApplyGlobals(*prog);
    for (const auto& [name, p] : material.properties()) {
      auto it = prog->uniforms.find(name);
      if (it == prog->uniforms.end()) continue;
      gl::SetProperty(it->second, p);
    }

    ApplyBlend(blit, *shader, material, *main, firstIndex, indexCount);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
    // Only the first sampler's texture may differ in the fast path, so it needs "_MainTex" first.
    const bool mainFirst = !prog->samplers.empty() && prog->samplers.front().first == "_MainTex";
    last_ = mainFirst || prog->samplers.empty() ? LastDraw{prog, &material, material.version(), viewProj, blit} : LastDraw{};
  }

  void ReadPixels(RenderTexture* target, std::vector<std::uint8_t>& out, int& w, int& h) override {
    if (target) {
      GlTexture& t = gl::EnsureTexture(*target);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
      w = target->width();
      h = target->height();
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      Vector2Int s = screenSize();
      w = s.x;
      h = s.y;
    }
    out.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // The software driver was seen handing back a render texture's picture from before the last
    // frames' draws into it: wait for every queued draw before reading.
    glFinish();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }

  void Copy(RenderTexture* source, RenderTexture& destination) override {
    GLuint from = 0;
    int sw = 0, sh = 0;
    if (source) {
      from = gl::EnsureTexture(*source).fbo;
      sw = source->width();
      sh = source->height();
    } else {
      Vector2Int s = screenSize();
      sw = s.x;
      sh = s.y;
    }
    GlTexture& to = gl::EnsureTexture(destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, destination.width(), destination.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    last_ = {};
  }

  void Present() override {
    SDL_GL_SwapWindow(window_);
    // A headless run's window surface swaps nothing, so nothing sends its draws on: the software
    // driver kept every frame's queued draws and their vertex data, 70 KB a frame on a screen that
    // draws straight to the window, and worked through them all when the context went.
    if (headless_) glFlush();
    if (GLenum err = glGetError(); err != GL_NO_ERROR && !reportedError_) {
      reportedError_ = true;
      Log::Warningf("Renderer: GL error 0x{:x} in this frame", static_cast<unsigned>(err));
    }
  }

 private:
  void ReportSize() const { (void)screenSize(); }
  static bool AtRest(const Material& material, const std::vector<std::string>& floats) {
    for (const std::string& f : floats)
      if (material.GetFloat(f) != 0.0f) return false;
    return true;
  }
  // Whether every vertex of the call passes `test`. A long call is not read through: it fails.
  template <typename Test>
  bool EveryVertex(std::size_t firstIndex, std::size_t indexCount, Test test) const {
    constexpr std::size_t kMostIndicesRead = 600;
    if (!vertices_ || !indices_ || indexCount > kMostIndicesRead || firstIndex + indexCount > indices_->size()) return false;
    for (std::size_t i = firstIndex; i < firstIndex + indexCount; ++i) {
      const std::uint32_t v = (*indices_)[i];
      if (v >= vertices_->size() || !test((*vertices_)[v])) return false;
    }
    return true;
  }
  // The material's tint and every vertex colour of the call white.
  bool Untinted(const Material& material, std::size_t firstIndex, std::size_t indexCount) const {
    return material.color() == Color(1.0f) &&
           EveryVertex(firstIndex, indexCount, [](const Vertex& v) { return v.color == Color(1.0f); });
  }
  // A call that hides all it covers: its shader's alpha comes from the texture, the tint and the
  // vertex colours, and every one of them is 1.
  bool OpaqueDraw(const Shader& shader, const Material& material, Texture& main, std::size_t firstIndex,
                  std::size_t indexCount) const {
    return shader.alphaFromTextureTintAndVertex() && material.color().a == 1.0f && gl::EnsureTexture(main).opaque &&
           EveryVertex(firstIndex, indexCount, [](const Vertex& v) { return v.color.a == 1.0f; });
  }
  // Opaque (2), a blit, or a call that hides all it covers: blending would give the same pixels at
  // the cost of reading every one under them (the screen quad covers the whole window, the floors
  // a good part of the game picture). Only a blending call's vertices are read.
  void ApplyBlend(bool blit, const Shader& shader, const Material& material, Texture& main, std::size_t firstIndex,
                  std::size_t indexCount) const {
    const float blendMode = material.GetFloat("_BlendMode");
    if ((blit && blendMode == 0.0f) || blendMode == 2.0f ||
        (blendMode == 0.0f && OpaqueDraw(shader, material, main, firstIndex, indexCount))) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      if (blendMode == 1.0f)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive (particles, glows)
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }

  const std::vector<Vertex>* vertices_ = nullptr;  // the last Upload's, read by EveryVertex
  const std::vector<std::uint32_t>* indices_ = nullptr;
  SDL_Window* window_;
  SDL_GLContext context_;
  bool headless_;
  std::shared_ptr<ContextAlive> alive_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  bool reportedError_ = false;
  struct LastDraw {
    GlProgram* program = nullptr;
    const Material* material = nullptr;
    std::uint64_t version = 0;
    Matrix4x4 viewProj{0.0f};
    bool blit = false;
  } last_;
  Rect viewport_{};
};

}  // namespace

std::unique_ptr<RenderDevice> CreateGlDevice(int width, int height, bool headless, bool fullscreen) {
  // Headless runs still get a real context, on the driver that needs no display.
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  if (headless && !(forced && *forced)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // That driver is usually the software one (llvmpipe), as is a window's on a machine without a GPU
  // driver; by default it rasterises on a thread per core. We have it draw on the calling thread
  // instead ("0": no rasteriser thread at all; hardware drivers ignore the variable). With a
  // rasteriser thread, the driver (seen on 22.3) recycles a finished frame's fence as soon as it
  // reads the fence's count as done, without taking the fence's lock, while that thread may still be
  // inside the signal's broadcast and unlock: it then writes into freed heap, and the damage
  // surfaced later as a crash in calloc inside glDrawElements, only under load. One thread draws a
  // 1280x720 frame in about 10 ms, within a 60 Hz frame, and costs less CPU than a thread per core
  // (runs and tests go in parallel). A value in the environment stays; it is set once, while the
  // driver is not yet loaded.
  static const bool rasteriseHere = setenv("LP_NUM_THREADS", "0", 0) == 0;
  (void)rasteriseHere;
  // Video and the GL driver are set up once per process and kept: unloading the driver between
  // engines (tests make many) costs time and leaves the driver's own allocations unattributable.
  static bool videoReady = false;
  if (!videoReady) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Warningf("Renderer: no video driver ({})", SDL_GetError());
      return nullptr;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      Log::Warningf("Renderer: no GL library ({})", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
    videoReady = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (headless) flags |= SDL_WINDOW_HIDDEN;
  else flags |= SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("qor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                                        std::max(1, height), flags);
  if (!window) {
    Log::Warningf("Renderer: cannot open a window ({})", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(window);
  if (!ctx) {
    Log::Warningf("Renderer: cannot create a GL 3.3 core context ({})", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, ctx);
  if (epoxy_gl_version() < 33) {
    Log::Warningf("Renderer: GL {} is below 3.3", epoxy_gl_version());
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Vsync holds the windowed game at the display's rate; headless runs never wait.
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  Log::Infof("Renderer: GL {} on '{}'", reinterpret_cast<const char*>(glGetString(GL_VERSION)), SDL_GetCurrentVideoDriver());
  return std::make_unique<GlDevice>(window, ctx, headless);
}

}  // namespace engine
