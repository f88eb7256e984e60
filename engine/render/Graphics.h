#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Material;
class Texture;
class RenderTexture;

/// Counters of one rendered frame (tests and benchmarks read them).
struct RenderStats {
  int drawCalls = 0;         ///< draw calls issued (each batch, each blit)
  int renderersDrawn = 0;    ///< renderers that reached a batch
  int vertices = 0;
  int camerasRendered = 0;
  int blits = 0;
  int colourClears = 0;      ///< clears of a target's colour (the window's and each camera's)
};

/// What one draw call drew (kept for the frame by both renderers; the null renderer draws nothing else).
struct DrawRecord {
  std::string camera;     ///< name of the camera's object; empty for a blit outside a camera
  std::string material;   ///< material name
  std::uint64_t materialId = 0;
  std::string texture;    ///< texture name
  std::uint64_t textureId = 0;
  int renderers = 0;      ///< renderers merged into this call (0 for a blit)
  int indices = 0;
  bool blit = false;
};

/// Frame-level drawing calls and counters.
class Graphics {
 public:
  /// Counters of the frame being drawn (reset after each render phase).
  [[nodiscard]] static const RenderStats& stats();
  /// Counters of the last finished frame.
  [[nodiscard]] static const RenderStats& lastFrameStats();
  /// Draw calls of the last finished frame, in order.
  [[nodiscard]] static const std::vector<DrawRecord>& lastFrameDraws();

  /// Copies `source` to `destination` (nullptr: the window) through `material` (nullptr: plain copy).
  /// The material's "_MainTex" is set to the source for the pass.
  static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr);
  /// Whether drawing reaches a real GL context (false with the null renderer).
  [[nodiscard]] static bool hasGpu();
  /// Colour space of the pipeline: false, this renderer works in gamma space.
  [[nodiscard]] static bool IsLinear() { return false; }
  /// Pixels of the window's last drawn frame (RGBA, bottom row first); empty on the null renderer.
  [[nodiscard]] static std::vector<std::uint8_t> ReadScreen(int& width, int& height);
};

}  // namespace engine
