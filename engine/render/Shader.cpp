/*
 * Loads shader sources by name, reads uniforms and comment directives out of them with regular
 * expressions, and caches the result for the whole process. Find answers from the cache, then from
 * files, then from the built-in sources, and the constructor parses the text it gets. Variants
 * named by a directive go back through Find when first asked for. Global properties and the
 * ambient colour live in one static that both Shader and RenderSettings use.
 */
#include "engine/render/Shader.h"

#include <map>
#include <regex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace render {
bool BuiltinShaderSource(const std::string& name, std::string& vert, std::string& frag);
}  // namespace render

namespace {
struct Globals {
  std::map<std::string, float> floats;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  Color ambient{1.0f};
};
// The static is built on the first call, so code that runs during start-up in other files can
// already use it. Cache() works the same way.
Globals& G() {
  static Globals g;
  return g;
}
std::map<std::string, std::shared_ptr<Shader>>& Cache() {
  static std::map<std::string, std::shared_ptr<Shader>> c;
  return c;
}
// The name becomes part of a path under shaders/, so it must stay relative and hold no "..".
// "effects/bloom_blur" passes; "", "/x", "../x" and even "a..b" do not.
bool SafeShaderName(const std::string& n) {
  if (n.empty()) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.')) return false;
  return n.find("..") == std::string::npos && n.front() != '/';
}
}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)) {
  // Captures the word after the type, with an optional precision before it: "uniform highp vec4
  // _Color;" gives "_Color".
  static const std::regex uniformRe(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+))");
  for (const std::string* src : {&vertex_, &fragment_})
    for (auto it = std::sregex_iterator(src->begin(), src->end(), uniformRe); it != std::sregex_iterator(); ++it)
      uniforms_.insert((*it)[1].str());
  // "// at rest: fx/plain while _Glow _Fade are 0" gives the variant "fx/plain" and the two float
  // names, which are parted by white space.
  static const std::regex restRe(R"(//\s*at rest:\s*([\w/]+)\s+while\s+([\w\s]+?)\s+(?:is|are)\s+0)");
  if (std::smatch m; std::regex_search(fragment_, m, restRe)) {
    std::istringstream names(m[2].str());
    for (std::string n; names >> n;)
      if (uniforms_.count(n)) restFloats_.push_back(n);
    // With no float left there is no condition to test, so no variant is kept. A shader naming
    // itself is refused too.
    if (!restFloats_.empty() && m[1].str() != name_) rest_.name = m[1].str();
  }
  static const std::regex untintedRe(R"(//\s*untinted:\s*([\w/]+))");
  if (std::smatch m; std::regex_search(fragment_, m, untintedRe) && m[1].str() != name_) untinted_.name = m[1].str();
  static const std::regex alphaRe(R"(//\s*alpha:\s*texture x tint x vertex colour)");
  alphaFromTextureTintAndVertex_ = std::regex_search(fragment_, alphaRe);
}

// The flag is set before the search, so a missing variant is looked for and logged once. The
// Variant's shared pointer keeps the returned raw pointer alive.
Shader* Shader::Variant::Get() {
  if (name.empty()) return nullptr;
  if (!looked) {
    looked = true;
    shader = Find(name);  // logs when missing
  }
  return shader.get();
}

Shader* Shader::restVariant() { return rest_.Get(); }
Shader* Shader::untintedVariant() { return untinted_.Get(); }

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  if (!SafeShaderName(name)) {
    Log::Errorf("Shader '{}' not found: not a valid shader name", name);
    return nullptr;
  }
  auto vert = Resources::FindFile("shaders/" + name, {".vert"});
  // Full-screen effects share one vertex stage.
  if (!vert) vert = Resources::FindFile("shaders/fullscreen", {".vert"});
  auto frag = Resources::FindFile("shaders/" + name, {".frag"});
  std::optional<std::string> vs = vert ? Resources::ReadText(*vert) : std::nullopt;
  std::optional<std::string> fs = frag ? Resources::ReadText(*frag) : std::nullopt;
  // Both stages are replaced together, so a stage from a file is never paired with a built-in one.
  // A failed search is not cached: the next Find with that name tries, and logs, again.
  if (!vs || !fs) {
    std::string v, f;
    if (!render::BuiltinShaderSource(name, v, f)) {
      Log::Errorf("Shader '{}' not found in shaders/", name);
      return nullptr;
    }
    vs = std::move(v);
    fs = std::move(f);
  }
  auto s = std::make_shared<Shader>(name, std::move(*vs), std::move(*fs));
  cache[name] = s;
  return s;
}

void Shader::SetGlobalFloat(const std::string& name, float v) { G().floats[name] = v; }
void Shader::SetGlobalVector(const std::string& name, const Vector4& v) { G().vectors[name] = v; }
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t) { G().textures[name] = std::move(t); }
float Shader::GetGlobalFloat(const std::string& name) {
  auto it = G().floats.find(name);
  return it == G().floats.end() ? 0.0f : it->second;
}
Vector4 Shader::GetGlobalVector(const std::string& name) {
  auto it = G().vectors.find(name);
  return it == G().vectors.end() ? Vector4(0.0f) : it->second;
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name) {
  auto it = G().textures.find(name);
  return it == G().textures.end() ? nullptr : it->second;
}
// Tells an unset name from one set to 0, which the getters cannot. A texture set to nullptr still
// counts as present, since its entry stays in the map.
bool Shader::HasGlobal(const std::string& name) {
  return G().floats.count(name) || G().vectors.count(name) || G().textures.count(name);
}
// The ambient colour is left as it is; RenderSettings::Reset handles that. Shaders held elsewhere
// live on, but the next Find builds a new object for the same name.
void Shader::ClearGlobals() {
  G().floats.clear();
  G().vectors.clear();
  G().textures.clear();
  // Shader files may differ between engines (tests point at other content folders).
  Cache().clear();
}

Color RenderSettings::ambientLight() { return G().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { G().ambient = c; }
void RenderSettings::Reset() { G().ambient = Color(1.0f); }

}  // namespace engine
