#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Shader;
class Texture;

/// A shader with named property values. Colours are kept unclamped (tints above 1 brighten).
class Material {
 public:
  /// A material of `shader` (nullptr: the "sprite" shader).
  explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string name = {});
  /// A copy with every property; the new material has its own id.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  /// A material from a shader by name; nullptr (logged) when the shader is missing.
  static std::shared_ptr<Material> FromShaderName(const std::string& shaderName);
  /// The shared default sprite material (shader "sprite").
  static const std::shared_ptr<Material>& DefaultSprite();

  [[nodiscard]] const std::string& name() const { return name_; }
  /// The name without the " (Instance)" endings that per-renderer copies add.
  [[nodiscard]] static std::string BaseName(std::string name);
  void SetName(std::string n) { name_ = std::move(n); }
  [[nodiscard]] const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> s);

  void SetFloat(const std::string& name, float v);
  void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
  void SetColor(const std::string& name, const Color& c);
  void SetVector(const std::string& name, const Vector4& v);
  void SetVectorArray(const std::string& name, std::vector<Vector4> values);
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
  /// The value, or 0 / zero vector / none (with no log) when the property is not set.
  [[nodiscard]] float GetFloat(const std::string& name) const;
  [[nodiscard]] int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  [[nodiscard]] Color GetColor(const std::string& name) const;
  [[nodiscard]] Vector4 GetVector(const std::string& name) const;
  [[nodiscard]] std::vector<Vector4> GetVectorArray(const std::string& name) const;
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  /// True when the property is set on this material or declared by its shader.
  [[nodiscard]] bool HasProperty(const std::string& name) const;

  /// "_MainTex" and "_Color" (white when unset).
  [[nodiscard]] std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  [[nodiscard]] Color color() const;
  void SetColor(const Color& c) { SetColor("_Color", c); }
  /// Texture offset and scale of a texture property (default (0,0) and (1,1)); "_MainTex" by default.
  [[nodiscard]] Vector2 GetTextureOffset(const std::string& name = "_MainTex") const;
  [[nodiscard]] Vector2 GetTextureScale(const std::string& name = "_MainTex") const;
  void SetTextureOffset(const std::string& name, const Vector2& offset);
  void SetTextureScale(const std::string& name, const Vector2& scale);
  [[nodiscard]] Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  [[nodiscard]] Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }
  /// Copies every property of `other` (the shader stays).
  void CopyPropertiesFrom(const Material& other);

  /// Unique for this material's life (batching key).
  [[nodiscard]] std::uint64_t id() const { return id_; }
  /// Changes whenever a property or the shader changes (renderers skip unchanged uniform uploads).
  [[nodiscard]] std::uint64_t version() const { return version_; }

  enum class Kind { Float, Vector, VectorArray, Texture };
  /// One property value (renderer side reads these to set uniforms).
  struct Property {
    Kind kind = Kind::Float;
    float f = 0;
    Vector4 v{0.0f};
    std::vector<Vector4> array;
    std::shared_ptr<Texture> texture;
  };
  [[nodiscard]] const std::map<std::string, Property>& properties() const { return props_; }

 private:
  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::map<std::string, Property> props_;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
};

}  // namespace engine
