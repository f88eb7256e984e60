/*
 * Reads an AnimationCurve out of parsed JSON and rejects whatever it does not recognise.
 * CurveFromJson settles the wrap modes and finds the key array, then passes the elements in order
 * to ReadKey, which leaves the slopes to ReadTangent. The curve is built only once the whole array
 * has passed. A failure travels up as false or nullopt with its reason in `error`, and the first
 * one ends the read.
 */
#include "engine/base/AnimationCurveJson.h"

#include <limits>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

using jsonval::Json;

// "step" is stored as positive infinity in the tangent itself, so no separate flag is needed. On
// failure `out` keeps its old value.
bool ReadTangent(const Json& v, float& out) {
  if (const std::string* s = jsonval::String(v); s && *s == "step") {
    out = std::numeric_limits<float>::infinity();
    return true;
  }
  const auto f = jsonval::Float(v);
  if (!f) return false;
  out = *f;
  return true;
}

bool ReadKey(const Json& v, Keyframe& key, std::string& error) {
  if (v.is_array()) {
    if (v.size() != 2 && v.size() != 4) {
      error = "expected [time, value] or [time, value, in, out]";
      return false;
    }
    const auto t = jsonval::Float(v[0]);
    const auto x = jsonval::Float(v[1]);
    if (!t || !x) {
      error = "time and value must be numbers";
      return false;
    }
    key = Keyframe(*t, *x);
    // The size test comes first, so elements 2 and 3 are read only when they exist. With two
    // elements the tangents stay as the constructor set them.
    if (v.size() == 4 && (!ReadTangent(v[2], key.inTangent) || !ReadTangent(v[3], key.outTangent))) {
      error = "a tangent must be a number or \"step\"";
      return false;
    }
    return true;
  }
  if (v.is_object()) {
    const Json* t = jsonval::Find(v, "time");
    const Json* x = jsonval::Find(v, "value");
    const auto tf = t ? jsonval::Float(*t) : std::nullopt;
    const auto xf = x ? jsonval::Float(*x) : std::nullopt;
    if (!tf || !xf) {
      error = "expected numbers \"time\" and \"value\"";
      return false;
    }
    key = Keyframe(*tf, *xf);
    // Walking the members, rather than looking up "in" and "out", turns a misspelt name into an
    // error. Either tangent may be given without the other.
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& k = it.key();
      if (k == "time" || k == "value") continue;
      float* slot = k == "in" ? &key.inTangent : k == "out" ? &key.outTangent : nullptr;
      if (!slot) {
        error = "unknown member \"" + k + "\"";
        return false;
      }
      if (!ReadTangent(it.value(), *slot)) {
        error = "a tangent must be a number or \"step\"";
        return false;
      }
    }
    return true;
  }
  error = "expected a key as [time, value, ...] or {\"time\", \"value\"}";
  return false;
}

bool ReadWrap(const Json& v, CurveWrapMode& mode) {
  const std::string* s = jsonval::String(v);
  if (!s) return false;
  if (*s == "Clamp") mode = CurveWrapMode::Clamp;
  else if (*s == "Loop") mode = CurveWrapMode::Loop;
  else if (*s == "PingPong") mode = CurveWrapMode::PingPong;
  else return false;
  return true;
}

}  // namespace

std::optional<AnimationCurve> CurveFromJson(const Json& v, std::string& error) {
  const Json* keys = &v;
  CurveWrapMode pre = CurveWrapMode::Clamp, post = CurveWrapMode::Clamp;
  if (v.is_object()) {
    keys = jsonval::Find(v, "keys");
    if (!keys) {
      error = "expected \"keys\"";
      return std::nullopt;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& k = it.key();
      if (k == "keys") continue;
      CurveWrapMode* slot = k == "preWrap" ? &pre : k == "postWrap" ? &post : nullptr;
      if (!slot) {
        error = "unknown member \"" + k + "\"";
        return std::nullopt;
      }
      if (!ReadWrap(it.value(), *slot)) {
        error = "\"" + k + "\" must be \"Clamp\", \"Loop\" or \"PingPong\"";
        return std::nullopt;
      }
    }
  }
  if (!keys->is_array()) {
    error = "expected an array of keys or {\"keys\": [...]}";
    return std::nullopt;
  }
  std::vector<Keyframe> read;
  read.reserve(keys->size());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    Keyframe k;
    if (!ReadKey((*keys)[i], k, error)) {
      // The new string is complete before it replaces `error`, so ReadKey's reason survives behind
      // the prefix, as in "key 2: time and value must be numbers". Indices count from 0.
      error = fmt::format("key {}: {}", i, error);
      return std::nullopt;
    }
    // Times are compared as floats, so two different JSON numbers that round to the same float
    // clash too.
    for (const Keyframe& other : read)
      if (other.time == k.time) {
        // The curve would drop one silently; in data it is a slip worth naming.
        error = fmt::format("key {}: a key at time {} is already given", i, k.time);
        return std::nullopt;
      }
    read.push_back(k);
  }
  AnimationCurve curve(read);
  curve.preWrapMode = pre;
  curve.postWrapMode = post;
  return curve;
}

}  // namespace engine
