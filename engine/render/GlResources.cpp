/*
 * Keeps GL copies of textures and shaders in step with their engine objects. EnsureTexture and
 * EnsureProgram hang a GlTexture or GlProgram on the object's gpu pointer and hand back that
 * cached copy while the context that made it lives. Each copy holds a weak token of its context,
 * so one that outlives it is rebuilt on next use and makes no GL call when destroyed. The setters
 * at the end work from the Uniform records EnsureProgram collected and write to the program in
 * use, so the caller must make that program current first.
 */
#include "engine/render/GlResources.h"

#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::gl {

// The token must be set before any GlTexture or GlProgram is made, since both copy it as their
// owner. An empty token counts as expired, so such objects would be rebuilt on each Ensure call
// and never delete their GL names.
std::weak_ptr<ContextAlive>& CurrentContext() {
  static std::weak_ptr<ContextAlive> current;
  return current;
}

GlTexture::~GlTexture() {
  // A new context can hand out the same numbers again, so deleting old names there could destroy
  // unrelated objects.
  if (owner.expired()) return;
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (texture) glDeleteTextures(1, &texture);
}

GlProgram::~GlProgram() {
  if (!owner.expired() && program) glDeleteProgram(program);
}

namespace {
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
    // GL never gives a shader the name 0, so EnsureProgram can test for it as failure.
    return 0;
  }
  return s;
}
}  // namespace

namespace {
// Stops at the first texel that lets something through: only opaque pictures are read to the end.
bool AllOpaque(const std::vector<std::uint8_t>& rgba) {
  // Alpha is the fourth byte of each texel, so i runs 3, 7, 11 and so on.
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return !rgba.empty();
}
}  // namespace

// Returns early if the copy is current, makes a new one if the size differs, and otherwise uploads
// into the existing storage. The texture is left bound only on the last two paths, so callers
// can't rely on the binding.
GlTexture& EnsureTexture(Texture& tex) {
  auto* g = static_cast<GlTexture*>(tex.gpu.get());
  // A copy made by an earlier engine's context is stale.
  if (g && g->owner.expired()) {
    tex.gpu.reset();
    g = nullptr;
  }
  const bool rt = tex.isRenderTexture();
  // A render texture's version is ignored because its picture is drawn on the GPU, not uploaded
  // from pixels.
  if (g && g->width == tex.width() && g->height == tex.height() && (rt || tex.gpuVersion == tex.version())) return *g;
  if (!g || g->width != tex.width() || g->height != tex.height()) {
    auto fresh = std::make_shared<GlTexture>();
    glGenTextures(1, &fresh->texture);
    fresh->width = tex.width();
    fresh->height = tex.height();
    g = fresh.get();
    // Replacing the pointer drops the texture's hold on a wrongly sized copy, and keeps g valid
    // once fresh goes out of scope.
    tex.gpu = fresh;
    glBindTexture(GL_TEXTURE_2D, g->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rt ? nullptr : tex.pixels().data());
    if (rt) {
      // Made on first use, possibly in the middle of a draw: put the caller's framebuffer back.
      GLint previous = 0;
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
      glGenFramebuffers(1, &g->fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->texture, 0);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Errorf("Render texture '{}' is not usable as a target", tex.name());
      // glClear obeys the scissor box, and a box left by the caller would leave undefined texels
      // outside it, as the storage was made without data.
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      glEnable(GL_SCISSOR_TEST);
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
  } else {
    // Only ordinary textures get here: a render texture of the right size has already returned
    // above.
    glBindTexture(GL_TEXTURE_2D, g->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex.width(), tex.height(), GL_RGBA, GL_UNSIGNED_BYTE, tex.pixels().data());
  }
  // The cast widens the product before it can overflow int. A 64x64 picture must hold 64 * 64 * 4
  // = 16384 bytes to count as opaque.
  g->opaque = !rt && tex.pixels().size() == static_cast<std::size_t>(tex.width()) * tex.height() * 4 && AllOpaque(tex.pixels());
  const GLint filter = tex.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = tex.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only level 0 is uploaded, so GL's default mipmapped minifying filter would leave the texture
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  tex.gpuVersion = tex.version();
  return *g;
}


// Never returns null. The GlProgram is cached before compiling, so a failed build is also
// remembered and is neither retried nor logged again while its context lives.
GlProgram* EnsureProgram(Shader& shader) {
  if (shader.gpu) {
    auto* known = static_cast<GlProgram*>(shader.gpu.get());
    if (!known->owner.expired()) return known;
    shader.gpu.reset();
    // Clears a failure left by the earlier context, so this build alone decides whether the shader
    // is supported.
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
  // Attribute bindings take effect only at link time, so they must come before glLinkProgram.
  // Fixed slots let one vertex layout serve every program built here.
  glBindAttribLocation(p, 0, "aPosition");
  glBindAttribLocation(p, 1, "aUV");
  glBindAttribLocation(p, 2, "aColor");
  glLinkProgram(p);
  // Attached shaders are only flagged here; GL frees them along with the program.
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
    // GL reports an array as its first element: "_Points[0]" with size 8 is stored as "_Points",
    // size 8, so it can be found by its plain name.
    if (auto b = n.find('['); b != std::string::npos) n.resize(b);
    Uniform u{glGetUniformLocation(p, n.c_str()), type, size};
    // Active uniforms can lack a location, such as members of a uniform block, and glUniform calls
    // can't reach those.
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


// The declared type decides how many components are sent: (1, 2, 3, 4) reaches a vec2 as (1, 2).
// Other types are skipped, as a mismatched glUniform call is a GL error.
void SetVecTo(const Uniform& u, const Vector4& v) {
  switch (u.type) {
    case GL_FLOAT: glUniform1f(u.location, v.x); break;
    case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
    case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
    case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
    default: break;
  }
}
// A name the program lacks is ignored; linking also drops uniforms the shader declares but doesn't
// use.
void SetVec(GlProgram& p, const char* name, const Vector4& v) {
  auto it = p.uniforms.find(name);
  if (it != p.uniforms.end()) SetVecTo(it->second, v);
}
void SetMatrix(GlProgram& p, const char* name, const Matrix4x4& m) {
  auto it = p.uniforms.find(name);
  if (it != p.uniforms.end() && it->second.type == GL_FLOAT_MAT4) glUniformMatrix4fv(it->second.location, 1, GL_FALSE, &m[0][0]);
}
void SetProperty(const Uniform& u, const Material::Property& p) {
  switch (p.kind) {
    case Material::Kind::Float:
      if (u.type == GL_FLOAT) glUniform1f(u.location, p.f);
      else if (u.type == GL_INT || u.type == GL_BOOL) glUniform1i(u.location, static_cast<GLint>(p.f));
      break;
    case Material::Kind::Vector: SetVecTo(u, p.v); break;
    case Material::Kind::VectorArray:
      if (u.type == GL_FLOAT_VEC4 && !p.array.empty()) {
        // Ten vectors for an array of 8 send 8. Three send 3, and the remaining elements keep
        // their earlier values.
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

}  // namespace engine::gl
