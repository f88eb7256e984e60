/*
 * Stores a material's shader and its named properties, each tagged with the kind last written.
 * Setters raise version_ on each call, even for an equal value, and getters return a default when
 * the name is absent. Texture scale and offset have no storage of their own: they share one vector
 * property named after the texture with "_ST" added.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextMaterialId{1};
std::string StName(const std::string& tex) { return tex + "_ST"; }
}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)), id_(g_nextMaterialId++) {
  // Find may come back empty too, so shader_ can still be null and later uses check it.
  if (!shader_) shader_ = Shader::Find("sprite");
  if (name_.empty() && shader_) name_ = shader_->name();
}

// The copy gets its own id and property table but shares the shader and the textures.
Material::Material(const Material& other)
    : name_(other.name_), shader_(other.shader_), props_(other.props_), id_(g_nextMaterialId++) {}

std::shared_ptr<Material> Material::FromShaderName(const std::string& shaderName) {
  auto s = Shader::Find(shaderName);
  if (!s) return nullptr;
  return std::make_shared<Material>(std::move(s));
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
  // One per engine start would be tidier, but renderers hold it by pointer, so it lives for the program.
  static std::shared_ptr<Material> m = std::make_shared<Material>(nullptr, "Sprites-Default");
  // Tries again on each call until the shader is found, in case the first call came too early.
  if (!m->shader()) m->SetShader(Shader::Find("sprite"));
  return m;
}

std::string Material::BaseName(std::string name) {
  static const std::string kSuffix = " (Instance)";
  // Loops because suffixes can pile up: "Hero (Instance) (Instance)" becomes "Hero".
  while (name.size() >= kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
    name.resize(name.size() - kSuffix.size());
  return name;
}

// Null is stored as it is; only the constructor falls back to the sprite shader.
void Material::SetShader(std::shared_ptr<Shader> s) {
  shader_ = std::move(s);
  ++version_;
}

void Material::SetFloat(const std::string& name, float v) {
  ++version_;
  // Creates the entry or reuses it under the new kind. After SetFloat on a name that held a
  // colour, GetColor returns its default.
  auto& p = props_[name];
  p.kind = Kind::Float;
  p.f = v;
}
void Material::SetColor(const std::string& name, const Color& c) {
  ++version_;
  auto& p = props_[name];
  p.kind = Kind::Vector;
  p.v = c;
}
void Material::SetVector(const std::string& name, const Vector4& v) {
  ++version_;
  auto& p = props_[name];
  p.kind = Kind::Vector;
  p.v = v;
}
void Material::SetVectorArray(const std::string& name, std::vector<Vector4> values) {
  ++version_;
  auto& p = props_[name];
  p.kind = Kind::VectorArray;
  p.array = std::move(values);
}
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
  ++version_;
  auto& p = props_[name];
  p.kind = Kind::Texture;
  p.texture = std::move(t);
}

float Material::GetFloat(const std::string& name) const {
  auto it = props_.find(name);
  return it != props_.end() && it->second.kind == Kind::Float ? it->second.f : 0.0f;
}
Color Material::GetColor(const std::string& name) const {
  auto it = props_.find(name);
  return it != props_.end() && it->second.kind == Kind::Vector ? it->second.v : Color(0.0f);
}
// Colours and vectors share one kind, so either getter reads what either setter wrote.
Vector4 Material::GetVector(const std::string& name) const { return GetColor(name); }
std::vector<Vector4> Material::GetVectorArray(const std::string& name) const {
  auto it = props_.find(name);
  return it != props_.end() && it->second.kind == Kind::VectorArray ? it->second.array : std::vector<Vector4>{};
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = props_.find(name);
  return it != props_.end() && it->second.kind == Kind::Texture ? it->second.texture : nullptr;
}

bool Material::HasProperty(const std::string& name) const {
  // True also for a uniform the shader declares but nobody has set, in which case getters still
  // return defaults.
  return props_.count(name) != 0 || (shader_ && shader_->DeclaresUniform(name));
}

// Unlike GetColor, a missing "_Color" gives 1, not 0.
Color Material::color() const {
  auto it = props_.find("_Color");
  return it != props_.end() && it->second.kind == Kind::Vector ? it->second.v : Color(1.0f);
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
  auto it = props_.find(StName(name));
  return it != props_.end() ? Vector2(it->second.v.z, it->second.v.w) : Vector2(0.0f);
}
Vector2 Material::GetTextureScale(const std::string& name) const {
  auto it = props_.find(StName(name));
  return it != props_.end() ? Vector2(it->second.v.x, it->second.v.y) : Vector2(1.0f);
}
// Offset sits in z and w, scale in x and y, so the other half is read first and written back.
// Offset (0.5, 0) on a fresh material stores (1, 1, 0.5, 0).
void Material::SetTextureOffset(const std::string& name, const Vector2& offset) {
  Vector2 s = GetTextureScale(name);
  SetVector(StName(name), Vector4(s, offset));
}
void Material::SetTextureScale(const std::string& name, const Vector2& scale) {
  Vector2 o = GetTextureOffset(name);
  SetVector(StName(name), Vector4(scale, o));
}

void Material::CopyPropertiesFrom(const Material& other) {
  // Replaces the whole table, so properties missing from other are lost. Shader, name and id stay.
  if (&other != this) props_ = other.props_;
  ++version_;
}

}  // namespace engine
