/*
 * Turns animation JSON into clips of keyframe curves and writes the values of those curves onto a
 * tree of objects. Loading runs from the resource loader into FromJson, which parses each property
 * name once into a kind and a component, drops curves it can't use and sorts the keys. For
 * playback, a caller folds its running time into the clip with WrapTime and hands the result to
 * Sample, which evaluates the curves and applies them. Evaluate relies on sorted keys, so curves
 * built in code must be sorted too. The colour accessor list is shared by all clips.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

std::vector<ColorAccessor>& Accessors() {
  static std::vector<ColorAccessor> list;
  return list;
}

// An accessor that returns false passes the object on to the next one, and the built-in renderers
// come last. On false, nothing here has written `c`.
bool GetTint(Object& o, Color& c) {
  for (auto& a : Accessors())
    if (a.get && a.get(o, c)) return true;
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    c = s->color();
    return true;
  }
  if (auto* m = o.GetComponent<MeshRenderer>()) {  // sprites and text meshes are mesh renderers
    c = m->color();
    return true;
  }
  return false;
}

bool SetTint(Object& o, const Color& c) {
  for (auto& a : Accessors())
    if (a.set && a.set(o, c)) return true;
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    s->SetColor(c);
    return true;
  }
  if (auto* m = o.GetComponent<MeshRenderer>()) {
    m->SetColor(c);
    return true;
  }
  return false;
}

// Tangents are slopes in value per second, so they are scaled by dt to fit u, which runs from 0 to
// 1. With keys (0 s, 0) and (2 s, 10) and flat tangents, t = 0.5 gives u = 0.25, h01 = 0.15625 and
// a value of 1.5625.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float u = (t - a.time) / dt;
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Axis and colour letters share the indices 0 to 3, so the index alone can't tell "x" from "r";
// callers that care must check the letter as well.
int ChannelIndex(const std::string& s) {
  static const std::map<std::string, int> names = {{"x", 0}, {"y", 1}, {"z", 2}, {"r", 0},
                                                   {"g", 1}, {"b", 2}, {"a", 3}, {"w", 3}};
  auto it = names.find(s);
  return it == names.end() ? -1 : it->second;
}

// Tries key `a`, then the alias `b` (may be null), then the fallback. A value that can't be read
// as a float counts as absent and is not logged.
float Number(const nlohmann::json& j, const char* a, const char* b, float fallback) {
  if (const auto* v = jsonval::Find(j, a))
    if (const auto f = jsonval::Float(*v)) return *f;
  if (const auto* v = b ? jsonval::Find(j, b) : nullptr)
    if (const auto f = jsonval::Float(*v)) return *f;
  return fallback;
}

std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

float KeyframeCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two checks above leave a time strictly inside the key range, so `it` is neither begin nor
  // end and `it - 1` exists. Where keys share a time, the last of them becomes `a`: with keys at
  // 0, 1, 1 and 2, time 1 runs from the second key at 1 towards the key at 2.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  switch (interpolation) {
    case CurveInterpolation::Constant: return a.value;
    case CurveInterpolation::Linear: {
      const float dt = b.time - a.time;
      return dt <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / dt;
    }
    case CurveInterpolation::Smooth: break;
  }
  // Infinite tangents step, as authoring tools write them for held values.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  return Hermite(a, b, time);
}

// Splits at the first dot. `kind` is set only once the rest has passed its checks, so each early
// return hands back an Invalid property.
AnimatedProperty AnimatedProperty::Parse(const std::string& text) {
  AnimatedProperty p;
  auto dot = text.find('.');
  const std::string head = text.substr(0, dot);
  const std::string rest = dot == std::string::npos ? "" : text.substr(dot + 1);
  using K = Kind;
  if (head == "active" && rest.empty()) {
    p.kind = K::Active;
  } else if (head == "position" || head == "rotation" || head == "scale") {
    const int c = ChannelIndex(rest);
    if (c < 0 || c > 2) return p;
    p.kind = head == "position" ? K::Position : head == "rotation" ? K::Rotation : K::Scale;
    p.component = c;
  } else if (head == "color") {
    const int c = ChannelIndex(rest);
    if (c < 0 || rest == "x" || rest == "y" || rest == "z" || rest == "w") return p;
    p.kind = K::Color;
    p.component = c;
  } else if (head == "material" && !rest.empty()) {
    // The last dot decides: "_TintColor.a" ends in a channel and becomes channel 3 of
    // "_TintColor", while "_Glow" has no dot and stays a float. A suffix that is no channel
    // remains part of the float's name.
    auto d2 = rest.rfind('.');
    const int c = d2 == std::string::npos ? -1 : ChannelIndex(rest.substr(d2 + 1));
    if (c >= 0) {
      p.kind = K::MaterialColor;
      p.material = rest.substr(0, d2);
      p.component = c;
    } else {
      p.kind = K::MaterialFloat;
      p.material = rest;
    }
    // Catches text such as "material..a", where nothing is left for the name once the channel is
    // cut off.
    if (p.material.empty()) p.kind = K::Invalid;
  }
  return p;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& text, const std::string& file) {
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // check turns into a null clip.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("{}: not a valid animation clip (JSON syntax)", file);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  // Captured by reference below, so each curve can change the prefix of later messages, for
  // example to "curves[2].".
  std::string where;
  const jsonval::Report bad = [&](std::string_view key, std::string_view expected) {
    Log::Errorf("{}: {}{}: expected {}; its default is used", file, where, key, expected);
  };
  clip->name = jsonval::StringOr(doc, "name", BaseName(file), bad);
  // Only a trailing ".json" is cut: in "door.json" it starts at 4, and 4 + 5 is the full length of
  // 9, which leaves "door". This applies to a name given in the document as well.
  if (auto pos = clip->name.rfind(".json"); pos != std::string::npos && pos + 5 == clip->name.size())
    clip->name.resize(pos);
  clip->frameRate = Number(doc, "frameRate", nullptr, 60.0f);
  const std::string wrap = jsonval::StringOr(doc, "wrapMode", std::string("Once"), bad);
  if (wrap == "Loop") clip->wrapMode = AnimationWrapMode::Loop;
  else if (wrap == "PingPong") clip->wrapMode = AnimationWrapMode::PingPong;
  else if (wrap == "ClampForever") clip->wrapMode = AnimationWrapMode::ClampForever;
  else if (wrap == "Once" || wrap == "Default") clip->wrapMode = AnimationWrapMode::Once;
  else Log::Warningf("{}: unknown wrap mode \"{}\"; Once is used", file, wrap);

  float lastKey = 0;
  if (doc.contains("curves") && doc["curves"].is_array()) {
    for (std::size_t ci = 0; ci < doc["curves"].size(); ++ci) {
      const auto& c = doc["curves"][ci];
      where = "curves[" + std::to_string(ci) + "].";
      if (!c.is_object()) continue;
      AnimationCurveBinding b;
      b.path = jsonval::StringOr(c, "path", std::string(), bad);
      b.propertyText = jsonval::StringOr(c, "property", std::string(), bad);
      b.property = AnimatedProperty::Parse(b.propertyText);
      if (b.property.kind == AnimatedProperty::Kind::Invalid) {
        Log::Warningf("{}: unknown animated property \"{}\"; the curve is skipped", file, b.propertyText);
        continue;
      }
      const std::string interp = jsonval::StringOr(c, "interpolation", std::string("smooth"), bad);
      b.curve.interpolation = interp == "linear"     ? CurveInterpolation::Linear
                              : interp == "constant" ? CurveInterpolation::Constant
                                                     : CurveInterpolation::Smooth;
      // Sample switches the object at 0.5, so blending would move the switch away from its key: a
      // line from 1 at 0 s to 0 at 2 s would turn the object off at about 1 s.
      if (b.property.kind == AnimatedProperty::Kind::Active) b.curve.interpolation = CurveInterpolation::Constant;
      if (c.contains("keys") && c["keys"].is_array()) {
        for (const auto& k : c["keys"]) {
          Keyframe key;
          if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
            // An unreadable number becomes NaN here so that the finite check below drops the key.
            key.time = jsonval::Float(k[0]).value_or(NAN);  // [time, value] shorthand
            key.value = jsonval::Float(k[1]).value_or(NAN);
          } else if (k.is_object()) {
            key.time = Number(k, "time", "t", 0);
            // Lets "active" curves use true and false as key values.
            key.value = k.contains("value") && k["value"].is_boolean() ? (k["value"].get<bool>() ? 1.0f : 0.0f)
                                                                       : Number(k, "value", "v", 0);
            key.inTangent = Number(k, "inTangent", "in", 0);
            key.outTangent = Number(k, "outTangent", "out", 0);
          } else {
            continue;
          }
          // Sorting and the binary search in Evaluate need comparable times, and NaN would break
          // both. Tangents are not tested here, because Evaluate holds the earlier key's value
          // where one isn't finite.
          if (!std::isfinite(key.time) || !std::isfinite(key.value)) continue;
          b.curve.keys.push_back(key);
        }
      }
      // Being stable, the sort keeps keys of equal time in file order, so two such keys inside a
      // curve make a step to the one written last.
      std::stable_sort(b.curve.keys.begin(), b.curve.keys.end(),
                       [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
      if (b.curve.keys.empty()) {
        Log::Warningf("{}: curve \"{}\" has no keys; skipped", file, b.propertyText);
        continue;
      }
      lastKey = std::max(lastKey, b.curve.keys.back().time);
      clip->curves.push_back(std::move(b));
    }
  }
  // An explicit length wins, even one shorter or longer than the keys. Otherwise the clip ends at
  // its latest key, and `lastKey` starts at 0, so the length can't turn negative.
  clip->length = Number(doc, "length", nullptr, lastKey);
  if (!std::isfinite(clip->length) || clip->length < 0) clip->length = lastKey;
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto clip = Resources::Load<AnimationClip>(path);
  if (!clip) Log::Errorf("Animation clip \"{}\" not found or broken", path);
  return clip;
}

void RegisterAnimationClipLoader() {
  Resources::RegisterLoader<AnimationClip>([](const std::string& path) -> std::shared_ptr<AnimationClip> {
    // Accepts names with or without the folder: "Door" and "animations/Door" both become
    // "animations/Door".
    const std::string rel = path.rfind("animations/", 0) == 0 ? path : "animations/" + path;
    auto file = Resources::FindFile(rel, {".json", ""});
    if (!file) return nullptr;
    auto text = Resources::ReadText(*file);
    if (!text) return nullptr;
    return AnimationClip::FromJson(*text, rel);
  });
}

float AnimationClip::WrapTime(float t) const {
  // Also keeps fmod below from dividing by zero.
  if (length <= 0) return 0;
  switch (wrapMode) {
    case AnimationWrapMode::Loop: {
      // fmod keeps the sign of `t`, so times before zero are shifted up by one length: with length
      // 2, -0.5 becomes 1.5. A time of exactly one length gives 0, the first pose.
      float r = std::fmod(t, length);
      return r < 0 ? r + length : r;
    }
    case AnimationWrapMode::PingPong: {
      // One round trip takes two lengths, and the second half runs backwards: with length 2, time
      // 3 becomes 1. Negative times mirror positive ones.
      float r = std::fmod(std::fabs(t), 2 * length);
      return r > length ? 2 * length - r : r;
    }
    case AnimationWrapMode::Once:
    case AnimationWrapMode::ClampForever: return std::clamp(t, 0.0f, length);
  }
  return t;
}

// Transform curves are gathered into one Pose per object and written after the loop, while the
// other kinds are applied at once in curve order. Gathering matters most for rotation, since Euler
// angles read back between single-axis writes may come out as a different triple for the same
// rotation.
void AnimationClip::Sample(Object& root, float time) const {
  struct Pose {
    Vector3 pos, euler, scale;
    bool pos_ = false, rot_ = false, scale_ = false;
    bool eulerSet[3] = {false, false, false};
  };
  std::map<Object*, Pose> poses;
  // Keeps the write order that of the curves; the map alone would order objects by address.
  std::vector<Object*> order;
  for (const auto& b : curves) {
    Object* o = &root;
    if (!b.path.empty()) {
      Transform* t = root.transform().Find(b.path);
      if (!t) continue;
      o = t->gameObject();
    }
    const float v = b.curve.Evaluate(time);
    using K = AnimatedProperty::Kind;
    const int c = b.property.component;
    switch (b.property.kind) {
      case K::Position:
      case K::Rotation:
      case K::Scale: {
        auto [it, fresh] = poses.try_emplace(o);
        Pose& p = it->second;
        // Starts from the object's current transform, so axes without a curve keep their values.
        if (fresh) {
          order.push_back(o);
          p.pos = o->transform().localPosition();
          p.scale = o->transform().localScale();
          p.euler = o->transform().localEulerAngles();
        }
        if (b.property.kind == K::Position) { p.pos[c] = v; p.pos_ = true; }
        else if (b.property.kind == K::Scale) { p.scale[c] = v; p.scale_ = true; }
        else { p.euler[c] = v; p.eulerSet[c] = true; p.rot_ = true; }
        break;
      }
      case K::Active:
        // Calls SetActive only on a real change, not at every sample.
        if (o->activeSelf() != (v > 0.5f)) o->SetActive(v > 0.5f);
        break;
      case K::Color: {
        // Reads the whole colour and replaces one channel, so separate curves for r and a build on
        // each other's result.
        Color col;
        if (GetTint(*o, col)) {
          col[c] = v;
          SetTint(*o, col);
        }
        break;
      }
      case K::MaterialFloat:
      case K::MaterialColor: {
        auto* r = o->GetComponent<Renderer>();
        Material* m = r ? r->material() : nullptr;
        if (!m) break;
        if (b.property.kind == K::MaterialFloat) {
          m->SetFloat(b.property.material, v);
        } else {
          Color col = m->GetColor(b.property.material);
          col[c] = v;
          m->SetColor(b.property.material, col);
        }
        break;
      }
      case K::Invalid: break;
    }
  }
  for (Object* o : order) {
    const Pose& p = poses[o];
    if (p.pos_) o->transform().SetLocalPosition(p.pos);
    if (p.scale_) o->transform().SetLocalScale(p.scale);
    if (p.rot_) o->transform().SetLocalEulerAngles(p.euler);
  }
}

// The newest accessor goes to the front and is asked first. Clearing the list leaves the built-in
// sprite and mesh renderer handling in place.
void AnimationClip::AddColorAccessor(ColorAccessor accessor) { Accessors().insert(Accessors().begin(), std::move(accessor)); }
void AnimationClip::ClearColorAccessors() { Accessors().clear(); }

}  // namespace engine
