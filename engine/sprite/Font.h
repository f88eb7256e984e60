#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Material;
class Texture;

/// One glyph in a font's atlas, in font pixels (y up from the baseline).
struct FontGlyph {
  /// Some face of the font has it (else the replacement glyph stands in).
  bool present = false;
  /// Has pixels in the atlas (spaces have none).
  bool inAtlas = false;
  int atlasX = 0, atlasY = 0, width = 0, height = 0;  ///< atlas rectangle, origin top-left
  float bearingX = 0, bearingY = 0;                   ///< left and top of the bitmap from the pen
  float advance = 0;
};

/// A font description's face: a font file and the face index inside it (collections).
struct FontFace {
  std::string file;
  int index = 0;
};

/// A font rasterised with FreeType into a growing CPU atlas; glyphs are added the first time they are
/// asked for, so any text of any language can be shown. Several faces may be listed: a character
/// missing in the first is taken from the next (Latin and Cyrillic from one, CJK from another).
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Opens the faces; nullptr (logged) when none of them opens. Absolute files must lie under
  /// /usr/share/fonts; others are found in the content folders.
  static std::shared_ptr<Font> Create(std::string name, const std::vector<FontFace>& faces, int pixelSize);
  /// Reads a font description "<path>.json" (content/fonts/README.md).
  static std::shared_ptr<Font> LoadFromResources(const std::string& path);
  /// The font at `path` from the resource cache.
  static std::shared_ptr<Font> Load(const std::string& path);

  [[nodiscard]] const std::string& name() const { return name_; }
  /// Resource path it came from (empty for fonts made in code).
  std::string path;
  /// Rasterising size: pixels per em.
  [[nodiscard]] int pixelSize() const { return pixelSize_; }
  /// Distance between baselines, in font pixels.
  [[nodiscard]] float lineHeight() const { return lineHeight_; }
  [[nodiscard]] float ascender() const { return ascender_; }
  /// Below the baseline: negative.
  [[nodiscard]] float descender() const { return descender_; }

  /// The glyph of a code point, rasterised into the atlas on first use.
  const FontGlyph& Glyph(char32_t codePoint);
  /// Whether some face has the code point (does not rasterise).
  [[nodiscard]] bool HasCharacter(char32_t codePoint) const;
  /// Kerning between two characters in font pixels (0 when the faces say nothing or differ).
  [[nodiscard]] float Kerning(char32_t left, char32_t right) const;
  /// Adds every glyph of a UTF-8 text to the atlas now (bitmap fonts made ahead of showing).
  void RequestCharacters(std::string_view utf8);

  // The atlas: one alpha byte per pixel, rows top first.
  [[nodiscard]] int atlasWidth() const { return atlasW_; }
  [[nodiscard]] int atlasHeight() const { return atlasH_; }
  [[nodiscard]] const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  /// Changes whenever the atlas grows, which moves every glyph's UVs: meshes built before must rebuild.
  [[nodiscard]] std::uint64_t generation() const { return generation_; }
  [[nodiscard]] int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  /// Atlas rectangle to UVs (u0, v0 bottom, u1, v1 top), for the texture's bottom-first rows.
  [[nodiscard]] Vector4 GlyphUV(const FontGlyph& g) const;

  /// The atlas as a texture (white, alpha = coverage), brought up to date with the CPU atlas.
  [[nodiscard]] std::shared_ptr<Texture> texture() const;
  /// A material drawing with the atlas (made on first use, named after the font).
  [[nodiscard]] std::shared_ptr<Material> material() const;

  /// Largest side the atlas grows to.
  static constexpr int kMaxAtlasSide = 4096;

 private:
  Font() = default;
  struct Impl;
  bool Place(int w, int h, int& x, int& y);
  void Grow();

  std::unique_ptr<Impl> impl_;
  std::string name_;
  int pixelSize_ = 32;
  float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
  std::unordered_map<char32_t, FontGlyph> glyphs_;
  std::vector<std::uint8_t> atlas_;
  int atlasW_ = 512, atlasH_ = 256;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  std::uint64_t generation_ = 1;
  std::uint64_t atlasVersion_ = 1;
  bool full_ = false;
  mutable std::shared_ptr<Texture> texture_;
  mutable std::uint64_t textureVersion_ = 0;
  mutable std::shared_ptr<Material> material_;
};

/// Decodes UTF-8 into code points; malformed bytes become U+FFFD (never a read past the end).
[[nodiscard]] std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
