#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture;

/// A GLSL 330 core program by name: content/shaders/<name>.vert and <name>.frag (a shader without its
/// own .vert uses fullscreen.vert, the stage of full-screen passes).
class Shader {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource);

  /// The shader by name, loaded once and cached; nullptr (logged as an error) when its files are missing.
  static std::shared_ptr<Shader> Find(const std::string& name);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& vertexSource() const { return vertex_; }
  [[nodiscard]] const std::string& fragmentSource() const { return fragment_; }
  /// Whether the program compiled and linked on the current renderer (always true on the null one).
  [[nodiscard]] bool isSupported() const { return supported_; }
  void SetSupported(bool on) { supported_ = on; }
  /// The uniforms the sources declare (names of material properties the shader reads).
  [[nodiscard]] const std::set<std::string>& uniforms() const { return uniforms_; }
  [[nodiscard]] bool DeclaresUniform(const std::string& n) const { return uniforms_.count(n) != 0; }
  /// The simpler program that draws the same pixels while the named float properties are all 0,
  /// declared in the fragment source by a line "// at rest: <shader> while <property> ... are 0".
  /// The software driver fills the window's picture several times faster through such a program.
  /// nullptr when the shader declares none, or when the variant is missing (logged once).
  [[nodiscard]] Shader* restVariant();
  [[nodiscard]] const std::vector<std::string>& restFloats() const { return restFloats_; }
  /// A simpler program giving the same pixels while the material's `_Color` and the draw's vertex
  /// colours are all white, declared in the fragment source by a line "// untinted: <shader>".
  [[nodiscard]] Shader* untintedVariant();
  /// Whether the fragment source says its alpha is the texture's times the tint's times the vertex
  /// colour's, in a line "// alpha: texture x tint x vertex colour": where all three are 1 the draw
  /// hides what lies under it, and needs no blending.
  [[nodiscard]] bool alphaFromTextureTintAndVertex() const { return alphaFromTextureTintAndVertex_; }

  // Global properties every shader sees unless its material sets its own.
  static void SetGlobalFloat(const std::string& name, float v);
  static void SetGlobalVector(const std::string& name, const Vector4& v);
  static void SetGlobalColor(const std::string& name, const Color& c) { SetGlobalVector(name, c); }
  static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t);
  [[nodiscard]] static float GetGlobalFloat(const std::string& name);
  [[nodiscard]] static Vector4 GetGlobalVector(const std::string& name);
  [[nodiscard]] static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);
  [[nodiscard]] static bool HasGlobal(const std::string& name);
  /// Drops every global (engine start).
  static void ClearGlobals();

  /// Opaque handle the active renderer keeps here (the linked program).
  std::shared_ptr<void> gpu;

 private:
  std::string name_, vertex_, fragment_;
  std::set<std::string> uniforms_;
  bool supported_ = true;
  // Another shader named by a directive, looked up on first use.
  struct Variant {
    std::string name;
    std::shared_ptr<Shader> shader;
    bool looked = false;
    Shader* Get();
  };
  Variant rest_;
  std::vector<std::string> restFloats_;
  Variant untinted_;
  bool alphaFromTextureTintAndVertex_ = false;
};

/// Scene-wide lighting that sprite materials read ("_AmbientLight", "_LightColor").
class RenderSettings {
 public:
  [[nodiscard]] static Color ambientLight();
  static void SetAmbientLight(const Color& c);
  /// Back to white ambient light.
  static void Reset();
};

}  // namespace engine
