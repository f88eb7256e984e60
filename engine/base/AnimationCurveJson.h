#pragma once
// The scene and record form of an AnimationCurve:
//   [[0, 0], [0.5, 1, 2, 2], {"time": 1, "value": 0, "in": 0, "out": "step"}]
// or, with wrap modes, {"keys": [...], "preWrap": "Clamp", "postWrap": "Loop"}. A key is
// [time, value] (flat tangents), [time, value, in, out], or an object with "time", "value" and the
// optional "in" and "out"; a tangent of "step" holds the value across the segment.
#include <optional>
#include <string>

#include "engine/base/AnimationCurve.h"
#include "engine/base/JsonValue.h"

namespace engine {

/// The curve `v` describes, or nullopt with the reason in `error` (the caller keeps its default).
[[nodiscard]] std::optional<AnimationCurve> CurveFromJson(const jsonval::Json& v, std::string& error);

}  // namespace engine
