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
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Alive while the context is: GPU objects freed after the context is gone are simply dropped.
struct ContextAlive {};
std::weak_ptr<ContextAlive> g_alive;

struct GlTexture {
  GLuint texture = 0;
  GLuint fbo = 0;
  int width = 0, height = 0;
  std::weak_ptr<ContextAlive> owner = g_alive;  // names are only valid in the context that made them
  ~GlTexture() {
    if (owner.expired()) return;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (texture) glDeleteTextures(1, &texture);
  }
};

struct Uniform {
  GLint location;
  GLenum type;
  GLint size;
};

struct GlProgram {
  GLuint program = 0;
  std::unordered_map<std::string, Uniform> uniforms;
  std::vector<std::pair<std::string, Uniform>> samplers;
  std::optional<Uniform> texelSize;  // "_MainTex_TexelSize", set on every draw
  std::weak_ptr<ContextAlive> owner = g_alive;
  ~GlProgram() {
    if (!owner.expired() && program) glDeleteProgram(program);
  }
};

GLuint Compile(GLenum kind, const std::string& src, const std::string& name) {
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    Log::Errorf("Shader '{}' ({}) does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vert" : "frag", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

class GlDevice final : public RenderDevice {
 public:
  GlDevice(SDL_Window* window, SDL_GLContext context, bool headless)
      : window_(window), context_(context), headless_(headless), alive_(std::make_shared<ContextAlive>()) {
    g_alive = alive_;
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
      GlTexture& t = EnsureTexture(*target);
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
    GlProgram* prog = EnsureProgram(*shader);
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
      glBindTexture(GL_TEXTURE_2D, EnsureTexture(*main).texture);
      if (prog->texelSize)
        SetVecTo(*prog->texelSize, Vector4(1.0f / main->width(), 1.0f / main->height(), main->width(), main->height()));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
      return;
    }
    glUseProgram(prog->program);
    SetMatrix(*prog, "_ViewProj", viewProj);
    SetVec(*prog, "_Color", Color(1.0f));
    SetVec(*prog, "_MainTex_ST", Vector4(1, 1, 0, 0));
    SetVec(*prog, "_AmbientLight", RenderSettings::ambientLight());
    const float t = Time::time();
    SetVec(*prog, "_Time", Vector4(t / 20.0f, t, t * 2.0f, t * 3.0f));
    SetVec(*prog, "_MainTex_TexelSize", Vector4(1.0f / main->width(), 1.0f / main->height(), main->width(), main->height()));
    const float vw = std::max(1.0f, viewport_.width), vh = std::max(1.0f, viewport_.height);
    SetVec(*prog, "_ScreenParams", Vector4(vw, vh, 1.0f + 1.0f / vw, 1.0f + 1.0f / vh));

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
      glBindTexture(GL_TEXTURE_2D, EnsureTexture(*tex).texture);
      glUniform1i(u.location, unit);
      ++unit;
    }
    glActiveTexture(GL_TEXTURE0);

    ApplyGlobals(*prog);
    for (const auto& [name, p] : material.properties()) {
      auto it = prog->uniforms.find(name);
      if (it == prog->uniforms.end()) continue;
      SetProperty(it->second, p);
    }

    if (blit && material.GetFloat("_BlendMode") == 0.0f) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      if (material.GetFloat("_BlendMode") == 1.0f)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive (particles, glows)
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
    // Only the first sampler's texture may differ in the fast path, so it needs "_MainTex" first.
    const bool mainFirst = !prog->samplers.empty() && prog->samplers.front().first == "_MainTex";
    last_ = mainFirst || prog->samplers.empty() ? LastDraw{prog, &material, material.version(), viewProj, blit} : LastDraw{};
  }

  void ReadPixels(RenderTexture* target, std::vector<std::uint8_t>& out, int& w, int& h) override {
    if (target) {
      GlTexture& t = EnsureTexture(*target);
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
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }

  void Copy(RenderTexture* source, RenderTexture& destination) override {
    GLuint from = 0;
    int sw = 0, sh = 0;
    if (source) {
      from = EnsureTexture(*source).fbo;
      sw = source->width();
      sh = source->height();
    } else {
      Vector2Int s = screenSize();
      sw = s.x;
      sh = s.y;
    }
    GlTexture& to = EnsureTexture(destination);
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
    if (GLenum err = glGetError(); err != GL_NO_ERROR && !reportedError_) {
      reportedError_ = true;
      Log::Warningf("Renderer: GL error 0x{:x} in this frame", static_cast<unsigned>(err));
    }
  }

 private:
  void ReportSize() const { (void)screenSize(); }

  GlTexture& EnsureTexture(Texture& tex) {
    auto* g = static_cast<GlTexture*>(tex.gpu.get());
    // A copy made by an earlier engine's context is stale.
    if (g && g->owner.expired()) {
      tex.gpu.reset();
      g = nullptr;
    }
    const bool rt = tex.isRenderTexture();
    if (g && g->width == tex.width() && g->height == tex.height() && (rt || tex.gpuVersion == tex.version())) return *g;
    if (!g || g->width != tex.width() || g->height != tex.height()) {
      auto fresh = std::make_shared<GlTexture>();
      glGenTextures(1, &fresh->texture);
      fresh->width = tex.width();
      fresh->height = tex.height();
      g = fresh.get();
      tex.gpu = fresh;
      glBindTexture(GL_TEXTURE_2D, g->texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   rt ? nullptr : tex.pixels().data());
      if (rt) {
        glGenFramebuffers(1, &g->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
          Log::Errorf("Render texture '{}' is not usable as a target", tex.name());
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
      }
    } else {
      glBindTexture(GL_TEXTURE_2D, g->texture);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex.width(), tex.height(), GL_RGBA, GL_UNSIGNED_BYTE, tex.pixels().data());
    }
    const GLint filter = tex.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = tex.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    tex.gpuVersion = tex.version();
    return *g;
  }

  GlProgram* EnsureProgram(Shader& shader) {
    if (shader.gpu) {
      auto* known = static_cast<GlProgram*>(shader.gpu.get());
      if (!known->owner.expired()) return known;
      shader.gpu.reset();
      shader.SetSupported(true);
    }
    auto prog = std::make_shared<GlProgram>();
    shader.gpu = prog;
    GLuint vs = Compile(GL_VERTEX_SHADER, shader.vertexSource(), shader.name());
    GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.fragmentSource(), shader.name());
    if (!vs || !fs) {
      if (vs) glDeleteShader(vs);
      if (fs) glDeleteShader(fs);
      shader.SetSupported(false);
      return prog.get();
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, 0, "aPosition");
    glBindAttribLocation(p, 1, "aUV");
    glBindAttribLocation(p, 2, "aColor");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {0};
      glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
      Log::Errorf("Shader '{}' does not link: {}", shader.name(), log);
      glDeleteProgram(p);
      shader.SetSupported(false);
      return prog.get();
    }
    prog->program = p;
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
      char name[256];
      GLsizei len = 0;
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
      std::string n(name, static_cast<std::size_t>(len));
      if (auto b = n.find('['); b != std::string::npos) n.resize(b);
      Uniform u{glGetUniformLocation(p, n.c_str()), type, size};
      if (u.location < 0) continue;
      prog->uniforms[n] = u;
      if (n == "_MainTex_TexelSize") prog->texelSize = u;
      if (type == GL_SAMPLER_2D) {
        // "_MainTex" first, so it always takes unit 0.
        if (n == "_MainTex") prog->samplers.insert(prog->samplers.begin(), {n, u});
        else prog->samplers.push_back({n, u});
      }
    }
    return prog.get();
  }

  static void SetVecTo(const Uniform& u, const Vector4& v) {
    switch (u.type) {
      case GL_FLOAT: glUniform1f(u.location, v.x); break;
      case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
      case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
      case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
      default: break;
    }
  }
  static void SetVec(GlProgram& p, const char* name, const Vector4& v) {
    auto it = p.uniforms.find(name);
    if (it != p.uniforms.end()) SetVecTo(it->second, v);
  }
  static void SetMatrix(GlProgram& p, const char* name, const Matrix4x4& m) {
    auto it = p.uniforms.find(name);
    if (it != p.uniforms.end() && it->second.type == GL_FLOAT_MAT4) glUniformMatrix4fv(it->second.location, 1, GL_FALSE, &m[0][0]);
  }
  static void SetProperty(const Uniform& u, const Material::Property& p) {
    switch (p.kind) {
      case Material::Kind::Float:
        if (u.type == GL_FLOAT) glUniform1f(u.location, p.f);
        else if (u.type == GL_INT || u.type == GL_BOOL) glUniform1i(u.location, static_cast<GLint>(p.f));
        break;
      case Material::Kind::Vector: SetVecTo(u, p.v); break;
      case Material::Kind::VectorArray:
        if (u.type == GL_FLOAT_VEC4 && !p.array.empty()) {
          const auto n = std::min<std::size_t>(p.array.size(), static_cast<std::size_t>(u.size));
          glUniform4fv(u.location, static_cast<GLsizei>(n), &p.array[0][0]);
        }
        break;
      case Material::Kind::Texture: break;  // bound with the samplers
    }
  }
  void ApplyGlobals(GlProgram& p) {
    for (const auto& [name, u] : p.uniforms) {
      if (u.type == GL_SAMPLER_2D || !Shader::HasGlobal(name)) continue;
      if (u.type == GL_FLOAT) glUniform1f(u.location, Shader::GetGlobalFloat(name));
      else SetVecTo(u, Shader::GetGlobalVector(name));
    }
  }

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
