/*
 * Turns a JSON sheet description into a list of named sprites and builds the material that draws
 * them. Load goes through the resource cache or straight to LoadFromResources, which finds and
 * reads the file and hands its text to Parse. Parse gives up on a broken document, but drops a bad
 * sprite or a bad optional member with a log line and carries on. Lookups by name go through an
 * index from name to position in the sprite list, which has to follow that list. The material is
 * made later, on first request, and is kept in mutable members so that const collections can share
 * it.
 */
#include "engine/sprite/SpriteCollection.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SpriteJson.h"

namespace engine {

using nlohmann::json;

// Compares names exactly, in list order, so the first of two equal names wins. The pointer refers
// into attachPoints and is good until that vector changes.
const SpriteAttachPoint* SpriteDefinition::FindAttachPoint(std::string_view pointName) const {
  for (const auto& p : attachPoints)
    if (p.name == pointName) return &p;
  return nullptr;
}

int SpriteCollection::FindIndex(std::string_view spriteName) const {
  // A differing count is the sign that sprites was changed from outside. Renaming a sprite in
  // place keeps the count, so it does not trigger a rebuild.
  if (index_.size() != sprites.size()) const_cast<SpriteCollection*>(this)->Reindex();
  auto it = index_.find(spriteName);
  return it == index_.end() ? -1 : it->second;
}

const SpriteDefinition* SpriteCollection::Find(std::string_view spriteName) const { return At(FindIndex(spriteName)); }

// The range check comes before the cast, so the -1 of a failed FindIndex becomes nullptr; Find
// relies on that.
const SpriteDefinition* SpriteCollection::At(int index) const {
  return index >= 0 && index < Count() ? &sprites[static_cast<std::size_t>(index)] : nullptr;
}

void SpriteCollection::Reindex() {
  index_.clear();
  // emplace leaves an existing key alone, so a repeated name keeps the index of its first sprite.
  for (std::size_t i = 0; i < sprites.size(); ++i) index_.emplace(sprites[i].name, static_cast<int>(i));
}

namespace {

bool ReadPoint(const json& v, SpriteAttachPoint& out, const jsonval::Report& report) {
  // Short form: a bare [x, y] leaves angle at 0 and behind at false.
  if (v.is_array()) return spritejson::ReadVec2(v, out.point);
  // The contains test must come first, because operator[] on a const json object requires the key
  // to exist.
  if (!v.is_object() || !v.contains("point") || !spritejson::ReadVec2(v["point"], out.point)) return false;
  out.angle = spritejson::Number(v, "angle", 0.0f, report);
  out.behind = jsonval::BoolOr(v, "behind", false, report);
  return true;
}

/// Logs a member of the wrong kind against the collection and the element's path; the member's
/// default is used.
jsonval::Report Complain(const std::string& where, const std::string& path) {
  // Both strings are captured by copy, since callers pass temporaries for the path.
  return [where, path](std::string_view key, std::string_view expected) {
    Log::Errorf("Sprite collection '{}': {}{}: expected {}; ignored", where, path, key, expected);
  };
}

}  // namespace

std::optional<SpriteCollection> SpriteCollection::Parse(std::string_view jsonText, const std::string& where) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested on the next
  // line.
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("Sprite collection '{}': not a JSON object", where);
    return std::nullopt;
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
    Log::Errorf("Sprite collection '{}': no \"sprites\" array", where);
    return std::nullopt;
  }
  SpriteCollection c;
  c.path = where;
  const jsonval::Report top = Complain(where, "");
  c.name = jsonval::StringOr(doc, "name", where, top);
  c.texturePath = jsonval::StringOr(doc, "texture", c.texturePath, top);
  Vector2 size{0.0f};
  if (doc.contains("size")) {
    // A sheet is at most a GPU's texture size: keeps the int conversion defined.
    constexpr float kMaxSheet = 65536.0f;
    // A refused size leaves textureSize at 0 x 0, which turns off the bounds check of each sprite
    // below and the comparison with the image in material().
    if (spritejson::ReadVec2(doc["size"], size) && size.x >= 0 && size.y >= 0 && size.x <= kMaxSheet &&
        size.y <= kMaxSheet)
      c.textureSize = Vector2Int(static_cast<int>(size.x), static_cast<int>(size.y));
    else
      top("size", "[width, height] in pixels (0 to 65536)");
  }
  c.pixelsPerUnit = spritejson::Number(doc, "pixelsPerUnit", 20.0f, top);
  // Written as a negated comparison so that NaN is refused too.
  if (!(c.pixelsPerUnit > 0.0f)) {
    Log::Errorf("Sprite collection '{}': pixelsPerUnit must be above 0; using 20", where);
    c.pixelsPerUnit = 20.0f;
  }
  c.shader = jsonval::StringOr(doc, "shader", c.shader, top);

  int i = -1;
  for (const json& s : doc["sprites"]) {
    // Counted before any check, so the number in a message is the zero-based place in the JSON
    // array. It can differ from the index in sprites once an entry has been skipped.
    ++i;
    auto bad = [&](const char* what) { Log::Errorf("Sprite collection '{}': sprite #{} skipped: {}", where, i, what); };
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      bad("no name");
      continue;
    }
    SpriteDefinition d;
    d.name = s["name"].get<std::string>();
    if (!s.contains("rect") || !spritejson::ReadVec4(s["rect"], d.rect) || d.rect.z <= 0 || d.rect.w <= 0 ||
        d.rect.x < 0 || d.rect.y < 0) {
      bad("rect must be [x, y, width, height] with a positive size");
      continue;
    }
    // On a sheet 64 wide, x 48 with width 16 ends at 64 and fits; width 17 ends at 65 and is
    // skipped.
    if (c.textureSize.x > 0 && (d.rect.x + d.rect.z > static_cast<float>(c.textureSize.x) ||
                                d.rect.y + d.rect.w > static_cast<float>(c.textureSize.y))) {
      bad("rect lies outside the sheet");
      continue;
    }
    // A trimmed sprite names its place in the untrimmed frame; its pivot is then given in that
    // frame's pixels, like its points, and kept here in the sprite's own.
    if (s.contains("offset") &&
        (!spritejson::ReadVec2(s["offset"], d.frameOffset) || d.frameOffset.x < 0 || d.frameOffset.y < 0)) {
      Log::Errorf("Sprite collection '{}': sprite '{}': offset ignored (must be [x, y], not negative)", where, d.name);
      d.frameOffset = Vector2(0.0f);
    }
    // The default is the centre of the trimmed rectangle, already in the sprite's own pixels, so
    // no offset is taken off.
    d.pivot = Vector2(d.rect.z * 0.5f, d.rect.w * 0.5f);
    // Needs frameOffset settled above. A pivot of [16, 30] with offset [4, 6] is stored as (12,
    // 24), and FramePivot() adds the offset back.
    if (s.contains("pivot")) {
      Vector2 p{0.0f};
      if (spritejson::ReadVec2(s["pivot"], p))
        d.pivot = p - d.frameOffset;
      else
        bad("pivot ignored (not [x, y])");
    }
    if (s.contains("border")) {
      Vector4 b{0.0f};
      // Left plus right is held against the width, top plus bottom against the height. For a width
      // of 16, borders 10 and 6 just fit, while 10 and 7 leave the border at zero.
      if (!spritejson::ReadVec4(s["border"], b) || b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.y > d.rect.z ||
          b.z + b.w > d.rect.w)
        Log::Errorf("Sprite collection '{}': sprite '{}': border ignored (must fit the sprite)", where, d.name);
      else
        d.border = b;
    }
    if (s.contains("points") && !s["points"].is_object())
      Log::Errorf("Sprite collection '{}': sprite '{}': points ignored (not an object)", where, d.name);
    if (s.contains("points") && s["points"].is_object()) {
      // A json object iterates in key order, so attachPoints ends up sorted by name rather than in
      // file order.
      for (auto it = s["points"].begin(); it != s["points"].end(); ++it) {
        SpriteAttachPoint p;
        p.name = it.key();
        if (ReadPoint(it.value(), p, Complain(where, "sprite '" + d.name + "': point '" + it.key() + "': ")))
          d.attachPoints.push_back(std::move(p));
        else
          Log::Errorf("Sprite collection '{}': sprite '{}': point '{}' ignored", where, d.name, it.key());
      }
    }
    // Tested after the other checks, so an entry skipped for a bad rect does not reserve its name
    // for a later valid one.
    if (c.Find(d.name)) {
      Log::Warningf("Sprite collection '{}': sprite name '{}' repeated; the first one is kept", where, d.name);
      continue;
    }
    c.sprites.push_back(std::move(d));
    c.Reindex();
  }
  return c;
}

std::shared_ptr<SpriteCollection> SpriteCollection::LoadFromResources(const std::string& path) {
  auto file = Resources::FindFile(path, {".json"});
  if (!file) {
    Log::Errorf("Sprite collection '{}' not found", path);
    return nullptr;
  }
  auto text = Resources::ReadText(*file);
  if (!text) {
    Log::Errorf("Sprite collection '{}' could not be read", path);
    return nullptr;
  }
  auto parsed = Parse(*text, path);
  // Parse has already logged the reason.
  if (!parsed) return nullptr;
  return std::make_shared<SpriteCollection>(std::move(*parsed));
}

std::shared_ptr<const SpriteCollection> SpriteCollection::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  // Without the cache, each call parses the file again and returns a separate collection with its
  // own material.
  if (spritejson::LoadersRegistered()) return Resources::Load<SpriteCollection>(path);
  return LoadFromResources(path);  // the module is not installed: read it directly
}

std::shared_ptr<Texture> LoadSpriteSheet(const std::string& path) {
  if (path.empty()) return nullptr;
  std::shared_ptr<Texture> t = Resources::Load<Texture>(path);
  if (!t) {
    auto file = Resources::FindFile(path, {".png"});
    if (file) t = Texture::FromFile(*file);
  }
  if (t) {
    if (t->name().empty()) t->SetName(path);
    // Set on the shared texture object itself, so other holders of the same texture see the filter
    // change.
    t->SetFilterMode(FilterMode::Point);  // pixel art: keep texels crisp
  }
  return t;
}

std::shared_ptr<Material> SpriteCollection::material() const {
  // The flag is tested as well as the pointer, so a null material given to SetMaterial stays null
  // instead of being built here.
  if (material_ || materialTried_) return material_;
  materialTried_ = true;
  auto sheet = LoadSpriteSheet(texturePath);
  if (!sheet) {
    // A size mismatch is only reported; the sheet is still used.
    Log::Errorf("Sprite collection '{}': sheet '{}' not found; drawn untextured", path, texturePath);
  } else if (textureSize.x > 0 && (sheet->width() != textureSize.x || sheet->height() != textureSize.y)) {
    Log::Warningf("Sprite collection '{}': sheet is {}x{}, the description says {}x{}", path, sheet->width(),
                  sheet->height(), textureSize.x, textureSize.y);
  }
  std::shared_ptr<Material> m = shader.empty() ? nullptr : Material::FromShaderName(shader);
  // Reached when no shader is named and also when the named one yields no material.
  if (!m) m = std::make_shared<Material>();  // the sprite shader
  m->SetName(name);
  if (sheet) m->SetMainTexture(sheet);
  material_ = std::move(m);
  return material_;
}

void SpriteCollection::SetMaterial(std::shared_ptr<Material> m) const {
  material_ = std::move(m);
  // Marks the choice as made, so material() returns this one and never loads the sheet over it.
  materialTried_ = true;
}

}  // namespace engine
