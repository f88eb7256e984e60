/*
 * Measures a block of text and, when given a mesh, fills it with one quad per drawn glyph.
 * LayoutText splits the text into lines and sums their advances, derives the block's size and the
 * shift that puts the anchor at the origin, then walks the lines again to place the quads. Both
 * passes take their advances from Advance. Positions are kept in font pixels with y up and turned
 * into local units only when vertices and bounds are written.
 */
#include "engine/sprite/TextLayout.h"

#include <algorithm>
#include <vector>

#include "engine/sprite/Font.h"

namespace engine {

namespace {

struct Line {
  std::size_t begin = 0, end = 0;  // [begin, end) into the text
  float width = 0;                 // font pixels
};

float Advance(Font& font, std::u32string_view text, std::size_t i, std::size_t end, const TextStyle& s) {
  const char32_t c = text[i];
  float a = c == U'\t' ? font.Glyph(U' ').advance * 4.0f : font.Glyph(c).advance;
  a += s.letterSpacing * static_cast<float>(font.pixelSize());
  if (s.kerning && i + 1 < end) a += font.Kerning(c, text[i + 1]);
  return a;
}

}  // namespace

Bounds LayoutText(Font& font, std::u32string_view text, const TextStyle& s, Mesh* mesh) {
  // Cleared before the empty check, so an empty text leaves no old quads behind.
  if (mesh) mesh->Clear();
  if (text.empty()) return Bounds{};
  std::vector<Line> lines;
  Line cur;
  // Runs one past the last character to close the final line, which needs no '\n'. "a\n" therefore
  // gives two lines, the second empty, and `lines` is never empty below.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      cur.end = i;
      lines.push_back(cur);
      cur = Line{};
      cur.begin = i + 1;
      continue;
    }
    if (text[i] == U'\r') continue;
    cur.width += Advance(font, text, i, text.size(), s);
  }
  float blockW = 0;
  for (const Line& l : lines) blockW = std::max(blockW, l.width);
  const float step = font.lineHeight() * s.lineSpacing;
  // Line steps lie between baselines, so three lines have two: ascender 24, descender -8 and step
  // 40 give 32 + 80 = 112.
  const float blockH = font.ascender() - font.descender() + step * static_cast<float>(lines.size() - 1);

  const float ux = s.characterSize / static_cast<float>(font.pixelSize()) * s.scale.x;
  const float uy = s.characterSize / static_cast<float>(font.pixelSize()) * s.scale.y;
  // Block spans x 0..W and y -H..0 in pixels before anchoring; move the anchor point to the origin.
  const Vector2 a = AnchorFraction(s.anchor);
  const float dx = -a.x * blockW;
  // With a.y 1 the shift is 0 and the block's top sits at the origin; with a.y 0 the block is
  // lifted by its full height and its bottom sits there.
  const float dy = blockH - a.y * blockH;

  if (mesh) {
    for (std::size_t li = 0; li < lines.size(); ++li) {
      const Line& l = lines[li];
      float pen = 0;
      if (s.alignment == TextAlignment::Center) pen = (blockW - l.width) * 0.5f;
      if (s.alignment == TextAlignment::Right) pen = blockW - l.width;
      const float baseline = -font.ascender() - step * static_cast<float>(li);
      for (std::size_t i = l.begin; i < l.end; ++i) {
        if (text[i] == U'\r') continue;
        const FontGlyph& g = font.Glyph(text[i]);
        // A glyph without an atlas image adds no quad but still moves the pen below.
        if (g.inAtlas) {
          const float x0 = (pen + g.bearingX + dx) * ux, x1 = (pen + g.bearingX + g.width + dx) * ux;
          const float y1 = (baseline + g.bearingY + dy) * uy, y0 = (baseline + g.bearingY - g.height + dy) * uy;
          const Vector4 uv = font.GlyphUV(g);
          const auto base = static_cast<std::uint32_t>(mesh->positions.size());
          mesh->positions.insert(mesh->positions.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
          mesh->uvs.insert(mesh->uvs.end(), {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}});
          mesh->colors.insert(mesh->colors.end(), 4, Color(1.0f));
          mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        pen += Advance(font, text, i, l.end, s);
      }
    }
  }
  // The block in local units.
  const Vector3 lo((dx)*ux, (-blockH + dy) * uy, 0.0f);
  const Vector3 hi((blockW + dx) * ux, (dy)*uy, 0.0f);
  // A negative scale swaps the corners, so they are sorted again here.
  return Bounds::FromMinMax(glm::min(lo, hi), glm::max(lo, hi));
}

}  // namespace engine
