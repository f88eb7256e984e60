#include "engine/sprite/TextCase.h"

#include <utf8proc.h>

#include "engine/sprite/Font.h"

namespace engine {

namespace {

template <typename Map>
std::string MapCase(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  utf8proc_uint8_t buf[4];
  for (char32_t cp : DecodeUtf8(utf8)) {
    const utf8proc_int32_t mapped = map(static_cast<utf8proc_int32_t>(cp));
    const utf8proc_ssize_t n = utf8proc_encode_char(mapped, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace

std::string ToUpperUtf8(std::string_view utf8) {
  // Newer Unicode data maps the sharp s to the rare capital U+1E9E; labels keep "ß" as the
  // invariant culture does (and as every game font draws).
  return MapCase(utf8, [](utf8proc_int32_t c) { return c == 0xDF ? c : utf8proc_toupper(c); });
}

std::string ToLowerUtf8(std::string_view utf8) { return MapCase(utf8, [](utf8proc_int32_t c) { return utf8proc_tolower(c); }); }

}  // namespace engine
