#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// An RGBA8 picture with a CPU copy of its pixels (row 0 is the bottom row, as GL samples it) and a
/// GPU copy the renderer uploads on first use and after Apply().
class Texture {
 public:
  /// A texture of w x h pixels from RGBA bytes (bottom row first); missing bytes read as clear.
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Reads a PNG (or any stb_image format) file; nullptr and an error log when it cannot be read.
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file);
  /// Decodes an image held in memory (downloaded pictures); nullptr and an error log when broken.
  static std::shared_ptr<Texture> FromMemory(const void* data, std::size_t size, std::string name = {});
  /// A texture of one colour (placeholders and tests).
  static std::shared_ptr<Texture> Solid(int width, int height, const Color& c, std::string name = {});
  /// The 1x1 opaque white texture used when a material has no "_MainTex".
  static const std::shared_ptr<Texture>& White();

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  [[nodiscard]] FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f);
  [[nodiscard]] WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode w);

  /// RGBA bytes, bottom row first.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// The pixel at (x, y), clamped to the picture; components 0..1.
  [[nodiscard]] Color GetPixel(int x, int y) const;
  /// The colour at (u, v) in 0..1 (wrapped or clamped by the wrap mode), bilinearly filtered.
  [[nodiscard]] Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, const Color& c);
  /// Replaces every pixel (size must match; logged and ignored otherwise).
  void SetPixels(const std::vector<std::uint8_t>& rgba);
  /// Sends CPU-side changes to the GPU copy at its next use.
  void Apply() { ++version_; }

  /// A number unique to this texture for its life (batching key).
  [[nodiscard]] std::uint64_t id() const { return id_; }
  /// Whether this is a render target (its pixels live on the GPU).
  [[nodiscard]] virtual bool isRenderTexture() const { return false; }

  // Renderer side: the GPU copy (opaque to game code) and the CPU version it was made from.
  /// Opaque handle the active renderer keeps here; released with the texture.
  std::shared_ptr<void> gpu;
  /// CPU version the GPU copy was made from.
  std::uint64_t gpuVersion = 0;
  [[nodiscard]] std::uint64_t version() const { return version_; }

 protected:
  std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
  void Resize(int w, int h);

 private:
  int width_ = 0, height_ = 0;
  std::string name_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
};

/// A texture a camera or a blit draws into. Its CPU pixels are filled by ReadPixels().
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = {});
  [[nodiscard]] bool isRenderTexture() const override { return true; }
  /// Copies the GPU picture into pixels() (the null renderer leaves what was there) and returns them.
  const std::vector<std::uint8_t>& ReadPixels();
  /// Changes the size (the GPU copy is remade at next use).
  void SetSize(int width, int height);

  /// Renderer side: set when something drew into the GPU copy since the last read.
  bool gpuDirty = false;
};

/// Writes RGBA bytes (bottom row first) as a PNG file; false and an error log on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
