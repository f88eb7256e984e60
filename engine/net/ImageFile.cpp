/*
 * Turns an address into decoded RGBA pixels, or fails with a text at the first check that does not
 * hold. LocalPath reduces the address to a file system path; LoadImageFile then checks the file's
 * kind and size, reads it whole into memory and passes the bytes to stb_image. The header is
 * probed before the full decode, so an oversized image is refused before its pixels are unpacked.
 * No state is kept between calls.
 */
#include "engine/net/ImageFile.h"

#include <filesystem>
#include <fstream>
#include <string>

// Static linkage keeps this decoder private to the module, whatever other modules compile in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

// Also keeps the byte count within the int length stb_image takes: 67,108,864 is far below
// 2,147,483,647.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr int kMaxSide = 16384;

// Returns -1 for a character that is not a hex digit, so test the sign before combining digits.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The local path an address names, or an error text.
Result<std::string> LocalPath(std::string_view address) {
  using R = Result<std::string>;
  if (address.empty()) return R::Fail("empty address");
  const auto colon = address.find(':');
  const auto slash = address.find('/');
  const bool hasScheme = colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash) && colon > 1;
  if (!hasScheme) return R::Ok(std::string(address));  // a plain path
  std::string scheme(address.substr(0, colon));
  for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "file") return R::Fail("scheme \"" + scheme + "\" is not a local file");
  std::string_view rest = address.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return R::Fail("a file address must start with file://");
  rest.remove_prefix(2);
  const auto pathStart = rest.find('/');
  if (pathStart == std::string_view::npos) return R::Fail("no path in the file address");
  const std::string_view host = rest.substr(0, pathStart);
  if (!host.empty() && host != "localhost") return R::Fail("a file address on another host is refused");
  std::string_view encoded = rest.substr(pathStart);
  // Cut before decoding, so an escaped mark stays in the name: "/a%23b.png?x" becomes "/a#b.png".
  if (auto q = encoded.find_first_of("?#"); q != std::string_view::npos) encoded = encoded.substr(0, q);
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%') {
      // Both digits must lie inside the text; an escape cut short, as in "/a%4", gives -1 and
      // fails below. "%41" gives 4 * 16 + 1 = 65, 'A'.
      const int hi = i + 2 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
      const int lo = i + 2 < encoded.size() ? HexValue(encoded[i + 2]) : -1;
      if (hi < 0 || lo < 0) return R::Fail("bad percent escape in the file address");
      path += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      path += encoded[i];
    }
  }
  return R::Ok(std::move(path));
}

}  // namespace

Result<ImagePixels> LoadImageFile(std::string_view address) {
  using R = Result<ImagePixels>;
  Result<std::string> path = LocalPath(address);
  if (!path) return R::Fail("image: " + path.error());
  // "%00" decodes to NUL, where system calls that take C strings would end the path early and open
  // another file.
  if (path->find('\0') != std::string::npos) return R::Fail("image: the path holds a NUL character");
  std::error_code ec;
  const auto status = std::filesystem::status(path.value(), ec);
  if (ec || !std::filesystem::exists(status)) return R::Fail("image: no such file: " + path.value());
  // Checked before opening, since opening a pipe can block.
  if (!std::filesystem::is_regular_file(status)) return R::Fail("image: not a plain file: " + path.value());
  const std::uintmax_t size = std::filesystem::file_size(path.value(), ec);
  if (ec) return R::Fail("image: cannot read " + path.value());
  if (size > kMaxFileBytes) return R::Fail("image: file too large: " + path.value());

  std::ifstream in(path.value(), std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return R::Fail("image: cannot read " + path.value());

  int w = 0, h = 0, channels = 0;
  const int len = static_cast<int>(bytes.size());
  // Reads the dimensions from the header alone. An empty file also ends here.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels))
    return R::Fail("image: not an image file: " + path.value());
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return R::Fail("image: dimensions out of range: " + path.value());
  // The last argument forces four channels per pixel; `channels` still receives the file's own
  // count, so it must not be used to size the copy.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
  if (!pixels) return R::Fail(std::string("image: cannot decode ") + path.value() + ": " + stbi_failure_reason());
  ImagePixels out;
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
  stbi_image_free(pixels);
  return R::Ok(std::move(out));
}

}  // namespace engine
