// Material files: content/<path>.json, e.g.
//   {"shader": "sprite", "name": "ScreenQuad", "properties": {"_Color": [1, 1, 1, 1], "_Lit": 0,
//    "_MainTex": "sprites/backdrop", "_Points": [[0, 0, 0, 0], [1, 1, 0, 0]], "_Tint": "#FF8000FF"}}
// A number is a float, four numbers a vector or colour, a list of those a vector array, "#RRGGBB[AA]"
// a colour and any other string a texture path.
#include <nlohmann/json.hpp>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace {

// Accepts only an array of two to four values that all read as floats. Absent components become 0,
// except that w is 1 when exactly three are given: [1, 2, 3] gives (1, 2, 3, 1) and [1, 2] gives
// (1, 2, 0, 0). On failure `out` may already be partly written, so callers use it only after true.
bool ParseVector(const nlohmann::json& v, Vector4& out) {
  if (!v.is_array() || v.size() < 2 || v.size() > 4) return false;
  out = Vector4(0, 0, 0, v.size() == 3 ? 1.0f : 0.0f);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto f = jsonval::Float(v[i]);
    if (!f) return false;
    out[static_cast<int>(i)] = *f;
  }
  return true;
}

// Reads six or eight hex digits after '#', in either case. Eight digits fill the 32-bit value
// exactly, so the length check also rules out overflow.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned value = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    value = value * 16 + static_cast<unsigned>(d);
  }
  // Without alpha digits the colour is opaque: "#FF8000" becomes 0xFF8000FF, which unpacks to
  // about (1, 0.5, 0, 1).
  if (s.size() == 7) value = (value << 8) | 0xFFu;
  out = Color((value >> 24) & 255, (value >> 16) & 255, (value >> 8) & 255, value & 255) / 255.0f;
  return true;
}

}  // namespace

std::shared_ptr<Material> LoadMaterialFile(const std::string& path) {
  auto file = Resources::FindFile(path, {".json"});
  if (!file) return nullptr;
  auto text = Resources::ReadText(*file);
  // Exceptions are off, so bad JSON comes back as a discarded value. A file that cannot be read is
  // parsed as empty text and ends in the same error below.
  const nlohmann::json doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  const std::string where = file->string();
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("{}: not a material file (a JSON object)", where);
    return nullptr;
  }
  // Passed to the lookups below for a key whose value has the wrong type. It only logs, so loading
  // goes on with the default.
  const jsonval::Report bad = [&](std::string_view key, std::string_view expected) {
    Log::Errorf("{}: {}: expected {}; its default is used", where, key, expected);
  };
  const std::string shaderName = jsonval::StringOr(doc, "shader", std::string("sprite"), bad);
  auto shader = Shader::Find(shaderName);
  if (!shader) {
    Log::Errorf("{}: shader '{}' not found", where, shaderName);
    return nullptr;
  }
  auto m = std::make_shared<Material>(
      shader, jsonval::StringOr(doc, "name", std::filesystem::path(path).filename().string(), bad));
  // A "properties" value of the wrong type is reported, yet the material is still returned, just
  // without properties.
  if (auto it = doc.find("properties"); it != doc.end() && !it->is_object()) bad("properties", "an object");
  if (auto it = doc.find("properties"); it != doc.end() && it->is_object()) {
    for (const auto& [name, v] : it->items()) {
      Vector4 vec;
      Color col;
      if (v.is_number()) {
        if (const auto f = jsonval::Float(v))
          m->SetFloat(name, *f);
        else
          Log::Errorf("{}: {}: {} is out of a float's range", where, name, v.dump());
      } else if (ParseVector(v, vec)) {
        // A flat list of two to four numbers is stored as one vector, after the padding in
        // ParseVector.
        m->SetVector(name, vec);
      } else if (v.is_array() && !v.empty() && v[0].is_array()) {
        // Bad entries are logged and left out, so later ones move down: if entry 1 of three fails,
        // entry 2 ends up at index 1.
        std::vector<Vector4> list;
        for (std::size_t i = 0; i < v.size(); ++i) {
          if (ParseVector(v[i], vec))
            list.push_back(vec);
          else
            Log::Errorf("{}: {}[{}]: expected 2 to 4 numbers", where, name, i);
        }
        m->SetVectorArray(name, std::move(list));
      } else if (v.is_string() && ParseHexColor(v.get<std::string>(), col)) {
        // Only a well-formed hex string gets here; something like "#GG0000" falls through and is
        // looked up as a texture path.
        m->SetColor(name, col);
      } else if (v.is_string()) {
        // A missing texture does not fail the material: it is logged and the null result is still
        // passed to SetTexture.
        auto tex = Resources::Load<Texture>(v.get<std::string>());
        if (!tex) Log::Errorf("{}: {}: texture '{}' not found", where, name, v.get<std::string>());
        m->SetTexture(name, tex);
      } else {
        Log::Errorf("{}: {}: unsupported value", where, name);
      }
    }
  }
  return m;
}

}  // namespace engine::render
