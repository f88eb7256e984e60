#pragma once
// Small JSON readers shared by the sprite, clip and font description loaders (module-internal).
#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

namespace engine::spritejson {

/// Reads [x, y] of numbers.
inline bool ReadVec2(const nlohmann::json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = Vector2(v[0].get<float>(), v[1].get<float>());
  return true;
}

/// Reads [a, b, c, d] of numbers.
inline bool ReadVec4(const nlohmann::json& v, Vector4& out) {
  if (!v.is_array() || v.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (!v[i].is_number()) return false;
  out = Vector4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
  return true;
}

/// A number member, or `fallback` when absent or not a number.
inline float Number(const nlohmann::json& obj, const char* key, float fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

/// Set once the module's Resources loaders are registered: loads then go through the cache only
/// (a missing file is logged once, by the loader).
inline bool& LoadersRegistered() {
  static bool on = false;
  return on;
}

}  // namespace engine::spritejson
