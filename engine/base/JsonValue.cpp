/*
 * Reads typed values out of parsed JSON, giving an empty result where the kind or range is wrong.
 * The narrow conversions build on the wide ones, Int on Int64 and Float on Double. The Or
 * functions look the member up with Find, convert it and return the fallback when either step
 * yields nothing; an absent or null member stays unreported.
 */
#include "engine/base/JsonValue.h"

#include <cmath>
#include <limits>

namespace engine::jsonval {

std::optional<Json> Parse(std::string_view text, std::string* error) {
  // With exceptions on, the library says why; an overflowing number comes as out_of_range, not as a
  // parse error, so every library exception is caught here.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::optional<bool> Bool(const Json& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

std::optional<std::int64_t> Int64(const Json& v) {
  // The library counts unsigned numbers as integers too, so they are tested first:
  // 9223372036854775808 gives nullopt here, where the plain read below would wrap it to a negative
  // number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

std::optional<int> Int(const Json& v) {
  const auto i = Int64(v);
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*i);
}

std::optional<double> Double(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<float> Float(const Json& v) {
  const auto d = Double(v);
  // Compared as a double, before narrowing: 1e39 is a finite double but does not fit a float.
  if (!d || std::abs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*d);
}

// The pointer is into `v`, so it lasts only as long as that value stays alive and unchanged.
const std::string* String(const Json& v) { return v.is_string() ? v.get_ptr<const std::string*>() : nullptr; }

const Json* Find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

namespace {

// With {"n": 2.5} and a fallback of 4, IntOr gets nullopt from Int, reports "an integer" and
// returns 4. `report` is tested before the call because calling an empty std::function throws.
template <typename T, typename Convert>
T MemberOr(const Json& obj, std::string_view key, T fallback, const Report& report, const char* expected,
           Convert convert) {
  const Json* v = Find(obj, key);
  if (!v || v->is_null()) return fallback;
  if (auto x = convert(*v)) return static_cast<T>(*x);
  if (report) report(key, expected);
  return fallback;
}

}  // namespace

std::string StringOr(const Json& obj, std::string_view key, std::string fallback, const Report& report) {
  const Json* v = Find(obj, key);
  if (!v || v->is_null()) return fallback;
  if (const std::string* s = String(*v)) return *s;
  if (report) report(key, "a string");
  return fallback;
}

bool BoolOr(const Json& obj, std::string_view key, bool fallback, const Report& report) {
  return MemberOr(obj, key, fallback, report, "true or false", Bool);
}

float FloatOr(const Json& obj, std::string_view key, float fallback, const Report& report) {
  return MemberOr(obj, key, fallback, report, "a number", Float);
}

int IntOr(const Json& obj, std::string_view key, int fallback, const Report& report) {
  return MemberOr(obj, key, fallback, report, "an integer", Int);
}

}  // namespace engine::jsonval
