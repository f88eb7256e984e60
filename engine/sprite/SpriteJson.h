#pragma once
// Small JSON readers shared by the sprite, clip and font description loaders (module-internal).
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/base/JsonValue.h"
#include "engine/base/Math.h"

namespace engine::spritejson {

/// Reads [x, y] of numbers (each within a float's range).
inline bool ReadVec2(const nlohmann::json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2) return false;
  const auto x = jsonval::Float(v[0]), y = jsonval::Float(v[1]);
  if (!x || !y) return false;
  out = Vector2(*x, *y);
  return true;
}

/// Reads [a, b, c, d] of numbers (each within a float's range).
inline bool ReadVec4(const nlohmann::json& v, Vector4& out) {
  if (!v.is_array() || v.size() != 4) return false;
  Vector4 r;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto f = jsonval::Float(v[i]);
    if (!f) return false;
    r[static_cast<int>(i)] = *f;
  }
  out = r;
  return true;
}

/// A number member, or `fallback` when absent; a value that is not a number (in a float's range)
/// goes to `report` and gives `fallback`.
inline float Number(const nlohmann::json& obj, const char* key, float fallback, const jsonval::Report& report = {}) {
  return jsonval::FloatOr(obj, key, fallback, report);
}

/// A number member truncated to an int, or `fallback` when absent or beyond an int's range.
inline int Integer(const nlohmann::json& obj, const char* key, int fallback, const jsonval::Report& report = {}) {
  const float f = Number(obj, key, static_cast<float>(fallback), report);
  if (!(std::abs(f) < 2.0e9f)) {
    if (report) report(key, "a number within an int's range");
    return fallback;
  }
  return static_cast<int>(f);
}

/// Set once the module's Resources loaders are registered: loads then go through the cache only
/// (a missing file is logged once, by the loader).
inline bool& LoadersRegistered() {
  static bool on = false;
  return on;
}

}  // namespace engine::spritejson
