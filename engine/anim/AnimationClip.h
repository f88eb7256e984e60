#pragma once
#include "engine/base/AnimationCurve.h"  // Keyframe
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Object;

/// How a keyframe clip behaves past its end.
enum class AnimationWrapMode {
  Once,          ///< stops at the end, holding the last pose
  Loop,          ///< starts over
  PingPong,      ///< plays back and forth
  ClampForever,  ///< holds the last pose and keeps playing
};

/// How a curve goes from key to key.
enum class CurveInterpolation {
  Smooth,    ///< Hermite through the keys' tangents
  Linear,    ///< straight lines
  Constant,  ///< holds each key's value until the next key
};

/// Values over time through keys; before the first key and after the last the end keys hold.
struct KeyframeCurve {
  std::vector<Keyframe> keys;  // sorted by time
  CurveInterpolation interpolation = CurveInterpolation::Smooth;
  [[nodiscard]] float Evaluate(float time) const;
};

/// What a curve drives on its object.
struct AnimatedProperty {
  enum class Kind { Position, Rotation, Scale, Active, Color, MaterialFloat, MaterialColor, Invalid };
  Kind kind = Kind::Invalid;
  int component = 0;      ///< axis (x y z) or channel (r g b a)
  std::string material;   ///< material property name ("_TintColor")
  /// Parses "position.x", "rotation.z" (local Euler degrees), "scale.y", "active", "color.a" (the
  /// object's tint: sprite renderer or a registered colour accessor), "material._Glow" (a float) or
  /// "material._TintColor.a" (a channel of a colour property). Invalid when unknown.
  static AnimatedProperty Parse(const std::string& text);
};

/// One curve bound to a property of the object at `path` below the animated root ("" = the root).
struct AnimationCurveBinding {
  std::string path;
  std::string propertyText;
  AnimatedProperty property;
  KeyframeCurve curve;
};

/// Reads and writes an object's tint, for the "color" properties. Sprite renderers and mesh
/// renderers (sprites and text meshes among them) are known; anything else can be added.
struct ColorAccessor {
  std::function<bool(Object&, Color&)> get;
  std::function<bool(Object&, const Color&)> set;
};

/// A keyframe clip loaded from content/animations/<name>.json.
class AnimationClip {
 public:
  std::string name;
  float length = 0;
  float frameRate = 60;
  AnimationWrapMode wrapMode = AnimationWrapMode::Once;
  std::vector<AnimationCurveBinding> curves;

  /// Builds a clip from its JSON text; nullptr (logged with `file`) when it is broken. Curves with an
  /// unknown property are skipped with a warning.
  static std::shared_ptr<AnimationClip> FromJson(const std::string& text, const std::string& file);
  /// Loads "animations/<name>" (a path with or without the folder) through Resources; nullptr (logged)
  /// when missing or broken.
  static std::shared_ptr<AnimationClip> Load(const std::string& path);

  /// Clip time for playback time `t` under the wrap mode (Once and ClampForever clamp to the length).
  [[nodiscard]] float WrapTime(float t) const;
  /// Writes every curve's value at clip time `time` onto `root` and its descendants. Missing paths
  /// and missing renderers are skipped.
  void Sample(Object& root, float time) const;

  /// Adds a tint accessor tried before the built-in sprite renderer one.
  static void AddColorAccessor(ColorAccessor accessor);
  static void ClearColorAccessors();
};

/// Registers the AnimationClip resource loader (content/animations/).
void RegisterAnimationClipLoader();

}  // namespace engine
