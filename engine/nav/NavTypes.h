#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// Whether a path reaches its end.
enum class NavMeshPathStatus {
  PathComplete,  ///< reaches the destination
  PathPartial,   ///< ends at the reachable point nearest to the destination
  PathInvalid,   ///< no path (an end is off the mesh)
};

/// A path over the navigation mesh: its corners from start to end.
struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;
  void Clear() {
    status = NavMeshPathStatus::PathInvalid;
    corners.clear();
  }
};

/// Result of a mesh query. `position` is the input point when nothing was found.
struct NavMeshHit {
  Vector3 position{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  /// Area bit of the polygon found (0 when none).
  int mask = 0;
  bool hit = false;
};

/// Area numbers: bit i of an area mask selects area i. Area 1 is never walkable.
struct NavAreas {
  static constexpr int Walkable = 0;
  static constexpr int NotWalkable = 1;
  static constexpr int Jump = 2;
  static constexpr int AllAreas = -1;
  static constexpr int kCount = 16;
};

}  // namespace engine
