// Small RGBA painting helpers shared by the content generators: an image that blends what is put
// on it, rectangles, discs and ellipses, and colours read from "#rrggbb[aa]".
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace paint {

using Rgba = std::array<std::uint8_t, 4>;

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height * 4), 0) {}
  [[nodiscard]] Rgba Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    const std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
  }
  /// Replaces the pixel, alpha included.
  void Set(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
    for (std::size_t i = 0; i < 4; ++i) p[i] = c[i];
  }
  /// Blends the colour over the pixel by its alpha; the pixel keeps the higher alpha.
  void Put(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
    const float a = c[3] / 255.0f;
    for (std::size_t i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(p[i] * (1 - a) + c[i] * a);
    p[3] = std::max(p[3], c[3]);
  }
  void Rect(int x, int y, int rw, int rh, const Rgba& c) {
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) Put(i, j, c);
  }
  /// Every pixel whose centre lies within r of (cx, cy).
  void Disc(float cx, float cy, float r, const Rgba& c) {
    for (int j = static_cast<int>(cy - r - 1); j <= static_cast<int>(cy + r + 1); ++j)
      for (int i = static_cast<int>(cx - r - 1); i <= static_cast<int>(cx + r + 1); ++i) {
        const float dx = static_cast<float>(i) + 0.5f - cx, dy = static_cast<float>(j) + 0.5f - cy;
        if (dx * dx + dy * dy <= r * r) Put(i, j, c);
      }
  }
  void Ellipse(float cx, float cy, float rx, float ry, const Rgba& c) {
    for (int j = static_cast<int>(cy - ry - 1); j <= static_cast<int>(cy + ry + 1); ++j)
      for (int i = static_cast<int>(cx - rx - 1); i <= static_cast<int>(cx + rx + 1); ++i) {
        const float dx = (static_cast<float>(i) + 0.5f - cx) / rx, dy = (static_cast<float>(j) + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1) Put(i, j, c);
      }
  }
  /// Copies `src` with its top-left corner at (x, y), replacing what was there.
  void Blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
      for (int i = 0; i < src.w; ++i) Set(x + i, y + j, src.Get(i, j));
  }
};

/// "#rrggbb" or "#rrggbbaa"; anything shorter or without the '#' gives `fallback`.
inline Rgba Hex(const std::string& s, Rgba fallback) {
  if (s.size() < 7 || s[0] != '#') return fallback;
  Rgba c{0, 0, 0, 255};
  for (std::size_t i = 0; i < 3; ++i) c[i] = static_cast<std::uint8_t>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16));
  if (s.size() >= 9) c[3] = static_cast<std::uint8_t>(std::stoi(s.substr(7, 2), nullptr, 16));
  return c;
}

/// The colour's red, green and blue scaled by f (clamped), its alpha kept.
inline Rgba Shade(Rgba c, float f) {
  for (std::size_t i = 0; i < 3; ++i) c[i] = static_cast<std::uint8_t>(std::clamp(c[i] * f, 0.0f, 255.0f));
  return c;
}

}  // namespace paint
