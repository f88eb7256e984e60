#pragma once
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace qor {

/// The shared static toolbox.
class Utils {
 public:
  /// Logs `msg` as an error when `obj` is none; the caller goes on.
  template <typename T>
  static void Assert(const T* obj, std::string_view msg) {
    if (!obj) LogAssert(msg);
  }
  /// True when `a` is more than `h` above `b` (only a above b counts).
  [[nodiscard]] static bool isVerticallyTooFar(const engine::Vector3& a, const engine::Vector3& b, float h) {
    return a.y - b.y > h;
  }
  /// Seconds as "m:ss.hh" (the "{0:0}:{1:00}.{2:00}" timer text): 75.5 gives "1:15.50".
  [[nodiscard]] static std::string FloatToTimerString(float toConvert);

  /// The mesh point nearest `position` within `dist` (all areas), or `position` itself; the outcome
  /// is kept in lastSamplePointResult.
  [[nodiscard]] static engine::Vector3 GetNavMeshPoint(const engine::Vector3& position, float dist);
  /// Where a mesh ray from `source` toward `position` stops at the mesh's edge, or `position`.
  [[nodiscard]] static engine::Vector3 GetNavMeshPoint(const engine::Vector3& position, const engine::Vector3& source,
                                                       float dist);
  /// The first corner to walk to from `startPosition` toward `endPosition`; `endPosition` (and a
  /// false result) when there is no complete path of more than one corner.
  [[nodiscard]] static engine::Vector3 GetFirstPathNode(const engine::Vector3& startPosition,
                                                        const engine::Vector3& endPosition, bool& result);
  /// Corners of the last GetFirstPathNode's path.
  [[nodiscard]] static int GetLastPathLen();
  static inline bool lastSamplePointResult = false;

 private:
  static void LogAssert(std::string_view msg);
};

/// The version text shipped with the game.
class VersionUtils {
 public:
  /// The text resource "version", or "no_version".
  [[nodiscard]] static std::string GetVersion();
};

}  // namespace qor
