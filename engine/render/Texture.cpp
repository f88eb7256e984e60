/*
 * Holds RGBA8 pictures on the CPU, bottom row first, and converts at the edges: decoded images are
 * flipped on the way in and PNG rows on the way out. Texture's version number tells the renderer
 * that its GPU copy is out of date. Filter, wrap and size changes raise it by themselves, while
 * pixel edits wait for Apply(). RenderTexture builds on the same storage but never has an empty
 * side.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

#define STB_IMAGE_STATIC
// Pictures from outside (downloads) are not trusted: refuse absurd sizes before allocating.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Atomic, so textures created on different threads still get distinct ids. Counting starts at 1,
// which leaves 0 unused.
std::atomic<std::uint64_t> g_nextTextureId{1};

// Decoded images arrive top row first; the pipeline keeps the bottom row first, as GL samples.
std::vector<std::uint8_t> FlipRows(const unsigned char* data, int w, int h) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // With h = 3, output row 0 is copied from input row 2, and row 2 from row 0.
  for (int y = 0; y < h; ++y) std::copy_n(data + static_cast<std::size_t>(h - 1 - y) * row, row, out.data() + y * row);
  return out;
}

// Finds the two neighbouring texels and the blend weight along one axis. Texel centres lie at (i +
// 0.5) / size, hence the half subtracted. For size 4 and t = 0, p is -0.5, so the pair starts as
// -1 and 0 with weight 0.5: Repeat makes it 3 and 0, Clamp 0 and 0. The size must be above 0 and t
// finite, which GetPixelBilinear checks first.
float Wrap01(float t, WrapMode mode, int size, int& i0, int& i1, float& frac) {
  float p = t * static_cast<float>(size) - 0.5f;
  float fl = std::floor(p);
  frac = p - fl;
  int a = static_cast<int>(fl), b = a + 1;
  if (mode == WrapMode::Repeat) {
    // In C++ the remainder of a negative number is not positive: -1 % 4 is -1, and adding 4 before
    // the second remainder gives 3.
    a = ((a % size) + size) % size;
    b = ((b % size) + size) % size;
  } else {
    a = std::clamp(a, 0, size - 1);
    b = std::clamp(b, 0, size - 1);
  }
  i0 = a;
  i1 = b;
  return p;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(std::max(0, width)), height_(std::max(0, height)), name_(std::move(name)), pixels_(std::move(rgba)),
      id_(g_nextTextureId++) {
  // Makes the buffer fit the size exactly: short input is padded with zeros and surplus bytes are
  // cut. The pixel accessors index without further checks because of this.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks stb for four channels whatever the file holds, as FlipRows assumes; n only
  // receives the file's own count.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Errorf("Texture: cannot read image '{}'", file.string());
    return nullptr;
  }
  auto t = std::make_shared<Texture>(w, h, FlipRows(data, w, h), file.stem().string());
  stbi_image_free(data);
  return t;
}

std::shared_ptr<Texture> Texture::FromMemory(const void* bytes, std::size_t size, std::string name) {
  // stb takes the length as an int, so a larger size is refused before the cast below could change
  // it.
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    Log::Errorf("Texture: no image data for '{}'", name);
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* data =
      stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &n, 4);
  if (!data) {
    Log::Errorf("Texture: broken image data for '{}'", name);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(w, h, FlipRows(data, w, h), std::move(name));
  stbi_image_free(data);
  return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& c, std::string name) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4);
  // Clamping comes first because colours may lie outside 0..1, and a byte would wrap. Rounding
  // turns 0.5 into 128.
  for (std::size_t i = 0; i < px.size(); i += 4)
    for (int k = 0; k < 4; ++k) px[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
  return std::make_shared<Texture>(width, height, std::move(px), std::move(name));
}

// All callers share this one instance, so a change to its pixels or modes would show wherever it
// is used.
const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = Solid(1, 1, Color(1.0f), "White");
  return white;
}

void Texture::SetFilterMode(FilterMode f) {
  // Setting the mode it already has leaves the version alone and so causes no new upload.
  if (f != filter_) {
    filter_ = f;
    ++version_;
  }
}

void Texture::SetWrapMode(WrapMode w) {
  if (w != wrap_) {
    wrap_ = w;
    ++version_;
  }
}

Color Texture::GetPixel(int x, int y) const {
  // Has to come before the clamps: with a width of 0 the upper limit would be -1, below the lower
  // one, which std::clamp does not allow.
  if (width_ == 0 || height_ == 0) return Color(0.0f);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

Color Texture::GetPixelBilinear(float u, float v) const {
  // NaN or infinity cannot be converted to a texel index, so such coordinates give clear black.
  if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v)) return Color(0.0f);
  int x0, x1, y0, y1;
  float fx, fy;
  Wrap01(u, wrap_, width_, x0, x1, fx);
  Wrap01(v, wrap_, height_, y0, y1, fy);
  // Blends along x in the two rows first, then between the rows along y.
  Color a = glm::mix(GetPixel(x0, y0), GetPixel(x1, y0), fx);
  Color b = glm::mix(GetPixel(x0, y1), GetPixel(x1, y1), fx);
  return glm::mix(a, b, fy);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  // Writes outside the picture are dropped, whereas GetPixel clamps to the nearest edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
}

void Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() != pixels_.size()) {
    Log::Errorf("Texture '{}': SetPixels with {} bytes, expected {}", name_, rgba.size(), pixels_.size());
    return;
  }
  pixels_ = rgba;
}

// The old picture is not kept: every pixel becomes zero, even where the two sizes overlap.
void Texture::Resize(int w, int h) {
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  ++version_;
}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(std::max(1, width), std::max(1, height), {}, std::move(name)) {}

void RenderTexture::SetSize(int width, int height) {
  if (width == this->width() && height == this->height()) return;
  Resize(std::max(1, width), std::max(1, height));
  // The handle belongs to a target of the old size, so it is let go.
  gpu.reset();
}

namespace {
// stb's own file writer ignores short writes: a full disk would leave a cut file reported as written.
struct PngSink {
  std::FILE* file = nullptr;
  bool ok = true;
};
// stb's callback returns nothing, so a failure travels through the sink. After the first short
// write later chunks are skipped.
void WriteToSink(void* context, void* data, int size) {
  auto* sink = static_cast<PngSink*>(context);
  if (sink->ok && std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size))
    sink->ok = false;
}
}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    Log::Errorf("Screenshot: no picture to write to '{}'", file.string());
    return false;
  }
  // PNG rows go top first.
  std::vector<std::uint8_t> top(static_cast<std::size_t>(width) * height * 4);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) std::copy_n(rgba.data() + (height - 1 - y) * row, row, top.data() + y * row);
  std::error_code ec;
  // A failure here is not checked on its own; fopen then fails as well and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  PngSink sink;
  sink.file = std::fopen(file.string().c_str(), "wb");
  if (!sink.file) {
    Log::Errorf("Screenshot: cannot write '{}': {}", file.string(), std::strerror(errno));
    return false;
  }
  const bool encoded =
      stbi_write_png_to_func(WriteToSink, &sink, width, height, 4, top.data(), static_cast<int>(row)) != 0;
  // Buffered bytes may reach the disk only now, so a full disk can first show up here.
  if (sink.ok && std::fflush(sink.file) != 0) sink.ok = false;
  // Saved before fclose, which may change errno. If only the close failed, this stays 0 and the
  // message takes the errno of the close.
  const int writeError = sink.ok ? 0 : errno;
  const bool closed = std::fclose(sink.file) == 0;
  if (!encoded || !sink.ok || !closed) {
    Log::Errorf("Screenshot: writing '{}' failed: {}", file.string(),
                !encoded ? "the picture could not be encoded" : std::strerror(writeError ? writeError : errno));
    // Leave no cut picture behind (only ever a plain file: the path may name a device).
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return false;
  }
  return true;
}

}  // namespace engine
