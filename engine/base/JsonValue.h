#pragma once
// Typed access to parsed JSON for the content readers: nothing here throws, and every conversion
// checks type and range, so a value of the wrong kind in a file is reported and skipped instead of
// escaping as a library exception or overflowing on its way into a float or int.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::jsonval {

using Json = nlohmann::json;

/// Parses `text`. Malformed text, and a number too large for a double (1e400), give nullopt and,
/// when `error` is given, the reason.
[[nodiscard]] std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

/// The value, when it is of the kind asked for (and in range); nullopt otherwise.
[[nodiscard]] std::optional<bool> Bool(const Json& v);
/// An integer that fits 64 signed bits (a number written with a fraction or exponent is not one).
[[nodiscard]] std::optional<std::int64_t> Int64(const Json& v);
[[nodiscard]] std::optional<int> Int(const Json& v);
/// A finite number.
[[nodiscard]] std::optional<double> Double(const Json& v);
/// A finite number within a float's range.
[[nodiscard]] std::optional<float> Float(const Json& v);
/// The string itself (nullptr when `v` is not a string).
[[nodiscard]] const std::string* String(const Json& v);

/// Member `key` of `obj` (nullptr when `obj` is not an object or has no such member).
[[nodiscard]] const Json* Find(const Json& obj, std::string_view key);

/// Told of a member present with a value of the wrong kind: its key and what was expected ("a string").
using Report = std::function<void(std::string_view key, std::string_view expected)>;

/// Member `key` of `obj`, or `fallback` when it is absent or null; a present value of the wrong kind
/// (or out of range) is passed to `report` and gives `fallback`.
[[nodiscard]] std::string StringOr(const Json& obj, std::string_view key, std::string fallback,
                                   const Report& report = {});
[[nodiscard]] bool BoolOr(const Json& obj, std::string_view key, bool fallback, const Report& report = {});
[[nodiscard]] float FloatOr(const Json& obj, std::string_view key, float fallback, const Report& report = {});
[[nodiscard]] int IntOr(const Json& obj, std::string_view key, int fallback, const Report& report = {});

}  // namespace engine::jsonval
