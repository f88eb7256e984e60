#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Material;
class Texture;
class RenderTexture;

/// What the frame renderer asks of a drawing back end (GL or null). Engine-internal.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  /// False for the null device.
  [[nodiscard]] virtual bool hasGpu() const = 0;
  /// Size of the window's drawable in pixels.
  [[nodiscard]] virtual Vector2Int screenSize() const = 0;
  /// Draws into `target` (nullptr: the window) within `viewport` pixels.
  virtual void SetTarget(RenderTexture* target, const Rect& viewport) = 0;
  virtual void Clear(bool colour, bool depth, const Color& c) = 0;
  /// Sends the geometry the following Draw calls index into. Both stay alive and unchanged until the
  /// next Upload: a Draw may read them.
  virtual void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) = 0;
  /// One draw call of uploaded triangles with `material`, `texture` as "_MainTex" (nullptr: the
  /// material's own) and `viewProj`; `blit` draws without blending.
  virtual void Draw(std::size_t firstIndex, std::size_t indexCount, Material& material, Texture* texture,
                    const Matrix4x4& viewProj, bool blit) = 0;
  /// Copies the current target's pixels (RGBA, bottom row first) into `out`.
  virtual void ReadPixels(RenderTexture* target, std::vector<std::uint8_t>& out, int& w, int& h) = 0;
  /// Copies what `source` (nullptr: the window) holds into `destination`, scaled to fit.
  virtual void Copy(RenderTexture* source, RenderTexture& destination) = 0;
  /// Swaps the window's buffers.
  virtual void Present() = 0;
};

/// Draws nothing; the frame renderer still sorts, batches and counts, so tests see the same calls.
class NullDevice final : public RenderDevice {
 public:
  explicit NullDevice(Vector2Int size) : size_(size) {}
  [[nodiscard]] bool hasGpu() const override { return false; }
  [[nodiscard]] Vector2Int screenSize() const override { return size_; }
  void SetTarget(RenderTexture*, const Rect&) override {}
  void Clear(bool, bool, const Color&) override {}
  void Upload(const std::vector<Vertex>&, const std::vector<std::uint32_t>&) override {}
  void Draw(std::size_t, std::size_t, Material&, Texture*, const Matrix4x4&, bool) override {}
  void ReadPixels(RenderTexture* target, std::vector<std::uint8_t>& out, int& w, int& h) override;
  void Copy(RenderTexture*, RenderTexture&) override {}
  void Present() override {}

 private:
  Vector2Int size_;
};

/// Opens the SDL window and GL 3.3 core context; nullptr (logged as a warning) when that fails.
std::unique_ptr<RenderDevice> CreateGlDevice(int width, int height, bool headless, bool fullscreen);

}  // namespace engine
