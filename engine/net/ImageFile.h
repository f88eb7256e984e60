#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serial/Result.h"

namespace engine {

/// Decoded pixels, 8-bit RGBA, rows top to bottom.
struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Reads a local image file (PNG, also JPEG, BMP, TGA) into RGBA pixels. `address` is a
/// "file:///absolute/path" address (percent escapes decoded; host empty or "localhost") or a plain
/// path. Anything else (another scheme, a remote host, a folder, a device or pipe, a file over 64 MiB
/// or an image over 16384 pixels a side) is refused with a message; nothing goes to the network.
[[nodiscard]] Result<ImagePixels> LoadImageFile(std::string_view address);

}  // namespace engine
