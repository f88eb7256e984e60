#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::serial {

/// Culture-invariant text of a float: the shortest form that reads back to the same value
/// (7 significant digits or fewer for most values), "NaN", "INF" and "-INF" for the special values.
[[nodiscard]] std::string FormatFloat(float v);
/// The same rule for doubles (up to 17 significant digits).
[[nodiscard]] std::string FormatDouble(double v);
/// "true" or "false".
[[nodiscard]] inline const char* FormatBool(bool v) { return v ? "true" : "false"; }

/// Parsers accept surrounding white space and nothing else; they never throw.
[[nodiscard]] std::optional<bool> ParseBool(std::string_view text);  ///< "true", "false", "1", "0"
[[nodiscard]] std::optional<std::int32_t> ParseInt(std::string_view text);
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);  ///< also "NaN", "INF", "-INF"
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine::serial
