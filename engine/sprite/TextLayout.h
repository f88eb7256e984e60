#pragma once
#include <string_view>

#include "engine/render/Geometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sprite/SpriteGeometry.h"

namespace engine {

class Font;

/// Horizontal alignment of the lines inside a text block.
enum class TextAlignment { Left, Center, Right };

/// How a text is laid out: sizes in local units.
struct TextStyle {
  /// Local units per em (the font's pixel size maps to this).
  float characterSize = 1.0f;
  Vector2 scale{1.0f};
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
  /// Extra space after each character, in ems.
  float letterSpacing = 0.0f;
  SpriteAnchor anchor = SpriteAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  bool kerning = true;
};

/// Lays out `text` (lines split at '\n') with `font`. Returns the block's box in local units: the
/// widest line's advance by the lines' height (ascender of the first line to the descender of the
/// last), placed by the anchor. With a mesh, fills it with one quad per visible glyph (white vertex
/// colours, UVs into the font's atlas); glyphs missing from the atlas are added on the way.
Bounds LayoutText(Font& font, std::u32string_view text, const TextStyle& style, Mesh* mesh);

}  // namespace engine
