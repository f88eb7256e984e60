/*
 * Rasterises characters with FreeType on first use and packs them into a one-channel atlas that
 * texture() turns into RGBA. Create opens a list of faces, and a character comes from the first
 * face that has it. Glyph caches the result, asking Place for a spot, which calls Grow when the
 * atlas is out of room. atlasVersion_ tells texture() that pixels changed, and generation_ counts
 * size changes, after which earlier results of GlyphUV no longer fit. Request all characters of a
 * text before taking their UVs.
 */
#include "engine/sprite/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <utf8proc.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SpriteJson.h"

namespace engine {

namespace {

FT_Library Library() {
  // One FreeType instance for the program (main thread only).
  static FT_Library lib = [] {
    // The initialiser runs once, so a failed start is logged once and every later call returns
    // null without another try.
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::Error("Font: FreeType could not start; text draws nothing");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

/// Font files come from the system font folder or the content folders, nowhere else.
std::optional<std::filesystem::path> ResolveFontFile(const std::string& file) {
  std::filesystem::path p(file);
  if (p.is_absolute()) {
    // Normalised before the prefix test, so that /usr/share/fonts/../x is judged as /usr/share/x
    // and refused.
    const std::filesystem::path norm = p.lexically_normal();
    const std::string s = norm.string();
    if (s.rfind("/usr/share/fonts/", 0) != 0) {
      Log::Errorf("Font: '{}' is outside /usr/share/fonts; not opened", file);
      return std::nullopt;
    }
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(norm, ec)) return std::nullopt;
    return norm;
  }
  return Resources::FindFile(file, {""});
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Owns the open faces in order of preference and closes them with the font.
struct Font::Impl {
  std::vector<FT_Face> faces;
  ~Impl() {
    for (FT_Face f : faces) FT_Done_Face(f);
  }
  /// The face holding the code point and its glyph index; {nullptr, 0} when none does.
  std::pair<FT_Face, FT_UInt> Find(char32_t cp) const {
    // FreeType returns glyph index 0 when a face lacks the character, so a nonzero index means
    // found.
    for (FT_Face f : faces)
      if (FT_UInt i = FT_Get_Char_Index(f, cp)) return {f, i};
    return {nullptr, 0};
  }
};

// Defined here because destroying impl_ needs the complete Impl type.
Font::~Font() = default;

// A face that cannot be used is skipped, and only a font left with no face at all gives nullptr.
std::shared_ptr<Font> Font::Create(std::string name, const std::vector<FontFace>& faces, int pixelSize) {
  FT_Library lib = Library();
  if (!lib) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  font->name_ = std::move(name);
  // Keeps the size within 4 to 256: a request for 2 gives 4, and 1000 gives 256.
  font->pixelSize_ = std::clamp(pixelSize, 4, 256);
  for (const FontFace& spec : faces) {
    auto file = ResolveFontFile(spec.file);
    if (!file) {
      Log::Errorf("Font '{}': face '{}' not found", font->name_, spec.file);
      continue;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file->string().c_str(), spec.index, &face) != 0) {
      Log::Errorf("Font '{}': '{}' (face {}) is not a font FreeType can open", font->name_, spec.file, spec.index);
      continue;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->pixelSize_)) != 0) {
      // The face is not in the list yet, so ~Impl would not close it.
      FT_Done_Face(face);
      continue;
    }
    font->impl_->faces.push_back(face);
  }
  if (font->impl_->faces.empty()) {
    Log::Errorf("Font '{}': no face could be opened", font->name_);
    return nullptr;
  }
  // Line metrics come from the first opened face alone, even for text drawn partly from others.
  // FreeType gives them in 1/64 pixel, so 1216 becomes 19.0.
  const FT_Size_Metrics& m = font->impl_->faces.front()->size->metrics;
  font->ascender_ = static_cast<float>(m.ascender) / 64.0f;
  font->descender_ = static_cast<float>(m.descender) / 64.0f;
  font->lineHeight_ = static_cast<float>(m.height) / 64.0f;
  // Falls back to the pixel size so that lines do not land on top of one another.
  if (font->lineHeight_ <= 0) font->lineHeight_ = static_cast<float>(font->pixelSize_);
  font->atlas_.assign(static_cast<std::size_t>(font->atlasW_) * font->atlasH_, 0);
  return font;
}

std::shared_ptr<Font> Font::LoadFromResources(const std::string& path) {
  auto file = Resources::FindFile(path, {".json"});
  auto text = file ? Resources::ReadText(*file) : std::nullopt;
  if (!text) {
    Log::Errorf("Font description '{}' not found", path);
    return nullptr;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("faces") || !doc["faces"].is_array()) {
    Log::Errorf("Font description '{}': needs a \"faces\" array", path);
    return nullptr;
  }
  std::vector<FontFace> faces;
  for (const auto& f : doc["faces"]) {
    FontFace face;
    // An entry is either a plain file name or an object with "file" and an optional "index";
    // others are logged and skipped.
    if (f.is_string()) {
      face.file = f.get<std::string>();
    } else if (f.is_object() && f.contains("file") && f["file"].is_string()) {
      face.file = f["file"].get<std::string>();
      face.index = jsonval::IntOr(f, "index", face.index);
    } else {
      Log::Errorf("Font description '{}': a face entry was skipped", path);
      continue;
    }
    faces.push_back(std::move(face));
  }
  int size = 32;
  const jsonval::Report bad = [&](std::string_view key, std::string_view expected) {
    Log::Errorf("Font description '{}': {}: expected {}; ignored", path, key, expected);
  };
  size = jsonval::IntOr(doc, "size", size, bad);
  auto font = Create(jsonval::StringOr(doc, "name", path, bad), faces, size);
  if (font) font->path = path;
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  // Goes through Resources once the loaders are registered and reads the description directly
  // before that.
  if (spritejson::LoadersRegistered()) return Resources::Load<Font>(path);
  return LoadFromResources(path);
}

bool Font::HasCharacter(char32_t cp) const { return impl_->Find(cp).first != nullptr; }

float Font::Kerning(char32_t left, char32_t right) const {
  auto [fa, ia] = impl_->Find(left);
  auto [fb, ib] = impl_->Find(right);
  // Kerning pairs exist only within one face, so characters from different faces get 0.
  if (!fa || fa != fb || !FT_HAS_KERNING(fa)) return 0.0f;
  FT_Vector d{};
  if (FT_Get_Kerning(fa, ia, ib, FT_KERNING_DEFAULT, &d) != 0) return 0.0f;
  return static_cast<float>(d.x) / 64.0f;
}

// Doubles the height up to the limit, then the width; with both at the limit it sets full_, which
// ends all further placing.
void Font::Grow() {
  const int oldW = atlasW_, oldH = atlasH_;
  if (atlasH_ < kMaxAtlasSide)
    atlasH_ *= 2;
  else if (atlasW_ < kMaxAtlasSide)
    atlasW_ *= 2;
  else {
    full_ = true;
    return;
  }
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(atlasW_) * atlasH_, 0);
  // Copied row by row because a wider atlas changes where each row starts. Glyphs keep their pixel
  // positions, but their UVs change with the size.
  for (int y = 0; y < oldH; ++y)
    std::copy_n(&atlas_[static_cast<std::size_t>(y) * oldW], oldW, &grown[static_cast<std::size_t>(y) * atlasW_]);
  atlas_ = std::move(grown);
  ++generation_;
}

bool Font::Place(int w, int h, int& x, int& y) {
  // Turns away a glyph that could not fit even the largest atlas. Otherwise the loop would grow
  // the atlas to its limit and set full_ for every later glyph too.
  if (w + 2 > kMaxAtlasSide || h + 2 > kMaxAtlasSide) return false;
  while (!full_) {
    // Glyphs fill a shelf from left to right, and the next shelf starts one pixel below the
    // tallest glyph of this one.
    if (shelfX_ + w + 1 > atlasW_) {  // next shelf
      shelfY_ += shelfH_ + 1;
      shelfX_ = 1;
      shelfH_ = 0;
    }
    if (shelfX_ + w + 1 <= atlasW_ && shelfY_ + h + 1 <= atlasH_) {
      x = shelfX_;
      y = shelfY_;
      // The extra pixel is a gap between neighbours: a glyph 10 wide placed at x = 1 covers 1 to
      // 10, and the next starts at 12.
      shelfX_ += w + 1;
      shelfH_ = std::max(shelfH_, h);
      return true;
    }
    Grow();
  }
  return false;
}

const FontGlyph& Font::Glyph(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  FontGlyph g;
  auto [face, index] = impl_->Find(cp);
  if (!face) {
    // Missing everywhere: show the replacement character (or '?') in its place.
    const char32_t stand = impl_->Find(kReplacement).first ? kReplacement : U'?';
    // The recursion goes one level at most, because the stand character itself fails this test. If
    // '?' is missing too, an empty glyph is cached for it.
    if (cp != stand) {
      g = Glyph(stand);
      // The copy shares the stand character's atlas area, while `present` still tells that the
      // character itself is missing.
      g.present = false;
      return glyphs_.emplace(cp, g).first->second;
    }
    return glyphs_.emplace(cp, g).first->second;
  }
  g.present = true;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = static_cast<float>(slot->bitmap_left);
    g.bearingY = static_cast<float>(slot->bitmap_top);
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int x = 0, y = 0;
    // A space has an empty bitmap; it keeps its advance but takes no room in the atlas.
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
      if (Place(w, h, x, y)) {
        for (int row = 0; row < h; ++row) {
          // Steps by pitch, since a bitmap row may be padded beyond its width.
          const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
          // atlasW_ has to be read after Place, which may have grown the atlas.
          std::copy_n(src, w, &atlas_[static_cast<std::size_t>(y + row) * atlasW_ + x]);
        }
        g.inAtlas = true;
        g.atlasX = x;
        g.atlasY = y;
        g.width = w;
        g.height = h;
        ++atlasVersion_;
      } else {
        // The glyph is still cached below, so this is logged once per character and placing is not
        // tried again.
        Log::Errorf("Font '{}': atlas full, U+{:04X} is drawn empty", name_, static_cast<unsigned>(cp));
      }
    }
  }
  return glyphs_.emplace(cp, g).first->second;
}

void Font::RequestCharacters(std::string_view utf8) {
  for (char32_t cp : DecodeUtf8(utf8)) Glyph(cp);
}

// Returns left, bottom, right, top, with v flipped because atlas rows run downwards. In an atlas
// 256 high, a glyph at atlasY 1 with height 12 spans v from 1 - 13/256 to 1 - 1/256.
Vector4 Font::GlyphUV(const FontGlyph& g) const {
  const float w = static_cast<float>(atlasW_), h = static_cast<float>(atlasH_);
  return {g.atlasX / w, 1.0f - (g.atlasY + g.height) / h, (g.atlasX + g.width) / w, 1.0f - g.atlasY / h};
}

std::shared_ptr<Texture> Font::texture() const {
  if (texture_ && textureVersion_ == atlasVersion_ && texture_->width() == atlasW_ && texture_->height() == atlasH_)
    return texture_;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(atlasW_) * atlasH_ * 4);
  for (int y = 0; y < atlasH_; ++y) {
    const std::uint8_t* src = &atlas_[static_cast<std::size_t>(atlasH_ - 1 - y) * atlasW_];  // bottom row first
    std::uint8_t* dst = &rgba[static_cast<std::size_t>(y) * atlasW_ * 4];
    for (int x = 0; x < atlasW_; ++x) {
      // White with the coverage in alpha, so a tint alone decides the text colour.
      dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
  // At an unchanged size the same texture is updated in place, so its holders see the new glyphs.
  // After growth a new texture is made and linked to the material, and a pointer kept from before
  // shows the old atlas.
  if (texture_ && texture_->width() == atlasW_ && texture_->height() == atlasH_) {
    texture_->SetPixels(rgba);
    texture_->Apply();
  } else {
    texture_ = std::make_shared<Texture>(atlasW_, atlasH_, std::move(rgba), name_ + " atlas");
    if (material_) material_->SetMainTexture(texture_);
  }
  textureVersion_ = atlasVersion_;
  return texture_;
}

std::shared_ptr<Material> Font::material() const {
  if (!material_) {
    material_ = std::make_shared<Material>(nullptr, name_);
    material_->SetMainTexture(texture());
  }
  return material_;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  // Each code point or replacement uses up at least one byte, so the byte count is enough room.
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // A bad byte gives one U+FFFD and decoding resumes at the next byte, so damaged input neither
    // stops the loop nor swallows the text after it.
    if (n <= 0 || cp < 0) {
      out.push_back(kReplacement);
      ++p;
      --left;
      continue;
    }
    out.push_back(static_cast<char32_t>(cp));
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace engine
