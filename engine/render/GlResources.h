#pragma once
// GL objects behind textures, render targets and shader programs. Internal to the GL back end: only
// engine/render/*.cpp include this (it pulls in the GL headers).
#include <epoxy/gl.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Shader;
class Texture;

namespace gl {

/// Alive while the context is: GPU objects freed after the context is gone are simply dropped.
struct ContextAlive {};
/// The current context's token (set by the device).
std::weak_ptr<ContextAlive>& CurrentContext();

struct GlTexture {
  GLuint texture = 0;
  GLuint fbo = 0;
  int width = 0, height = 0;
  bool opaque = false;  // every uploaded texel has alpha 255 (never for a render texture)
  std::weak_ptr<ContextAlive> owner = CurrentContext();  // names are only valid in the context that made them
  ~GlTexture();
};

struct Uniform {
  GLint location;
  GLenum type;
  GLint size;
};

struct GlProgram {
  GLuint program = 0;
  std::unordered_map<std::string, Uniform> uniforms;
  std::vector<std::pair<std::string, Uniform>> samplers;  // "_MainTex" first
  std::optional<Uniform> texelSize;                       // "_MainTex_TexelSize", set on every draw
  std::weak_ptr<ContextAlive> owner = CurrentContext();
  ~GlProgram();
};

/// The texture's GL copy, made or refreshed as needed (render textures get a framebuffer).
GlTexture& EnsureTexture(Texture& tex);
/// The shader's linked program; a program with name 0 (and the shader marked unsupported) on failure.
GlProgram* EnsureProgram(Shader& shader);

void SetVecTo(const Uniform& u, const Vector4& v);
void SetVec(GlProgram& p, const char* name, const Vector4& v);
void SetMatrix(GlProgram& p, const char* name, const Matrix4x4& m);
void SetProperty(const Uniform& u, const Material::Property& p);
/// Every shader global the program declares.
void ApplyGlobals(GlProgram& p);

}  // namespace gl
}  // namespace engine
