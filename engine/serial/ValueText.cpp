/*
 * Converts numbers and booleans to and from text independently of the locale, through
 * std::to_chars and std::from_chars. The public functions are thin wrappers that pick the type for
 * the shared templates. Parsing trims the text first and reports failure as an empty optional.
 */
#include "engine/serial/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::serial {
namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  const auto b = s.find_first_not_of(ws);
  // Blank or empty text gives an empty view, which the parsers then refuse.
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(ws);
  // For " 42\n" b is 1 and e is 2, so two characters are kept.
  return s.substr(b, e - b + 1);
}

// Instantiated per type because the shortest text depends on it: 0.1f gives "0.1", but widened to
// double it would need many more digits.
template <typename F>
std::string FormatReal(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  // Shortest round-trip text; to_chars is locale-independent, so the decimal mark is always '.'.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

template <typename F>
std::optional<F> ParseReal(std::string_view text) {
  std::string_view t = Trim(text);
  // Matches the special texts that FormatReal writes, plus the longer "Infinity" forms.
  if (t == "NaN") return std::numeric_limits<F>::quiet_NaN();
  if (t == "INF" || t == "Infinity") return std::numeric_limits<F>::infinity();
  if (t == "-INF" || t == "-Infinity") return -std::numeric_limits<F>::infinity();
  // from_chars does not accept a leading plus sign, so "+1.5" is passed on as "1.5".
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  F v{};
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // The whole text must be used up: "1.5x" stops at the x and is refused. A value out of range is
  // refused as well.
  if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  I v{};
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 10);
  // "12.0" fails because reading stops at the point. "3000000000" overflows 32 bits and fails in
  // ParseInt, but passes in ParseInt64.
  if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string FormatFloat(float v) { return FormatReal(v); }
std::string FormatDouble(double v) { return FormatReal(v); }

// Case matters: "True" gives no value.
std::optional<bool> ParseBool(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return std::nullopt;
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

}  // namespace engine::serial
