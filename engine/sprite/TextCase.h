#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Upper-cases UTF-8 text in every script that has case (Latin with accents, Greek, Cyrillic...),
/// one code point to one code point as the invariant culture does (so "ß" stays). Malformed bytes
/// become U+FFFD.
[[nodiscard]] std::string ToUpperUtf8(std::string_view utf8);
/// The lower-case counterpart.
[[nodiscard]] std::string ToLowerUtf8(std::string_view utf8);

}  // namespace engine
