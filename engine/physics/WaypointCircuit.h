#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// A closed Catmull-Rom route through points: position and direction at a distance along it.
class CatmullRomRoute {
 public:
  CatmullRomRoute() = default;
  explicit CatmullRomRoute(std::vector<Vector3> points) { SetPoints(std::move(points)); }
  void SetPoints(std::vector<Vector3> points);
  /// Length of the closed polygon through the points (distances wrap around it).
  [[nodiscard]] float length() const { return length_; }
  [[nodiscard]] Vector3 GetPosition(float distance) const;
  /// Unit direction of travel at `distance` (zero for fewer than two distinct points).
  [[nodiscard]] Vector3 GetDirection(float distance) const;
  [[nodiscard]] const std::vector<Vector3>& points() const { return points_; }

 private:
  std::vector<Vector3> points_;
  std::vector<float> cumulative_;  // distance at the start of each segment, then the total
  float length_ = 0.0f;
};

/// A component holding a circuit of waypoint objects; the route is taken from their positions when
/// first asked and again after Refresh().
class WaypointCircuit : public Component {
 public:
  std::vector<Ref<Object>> waypoints;

  void Refresh();
  [[nodiscard]] float length();
  [[nodiscard]] Vector3 GetRoutePosition(float distance);
  [[nodiscard]] Vector3 GetRouteDirection(float distance);
  [[nodiscard]] const CatmullRomRoute& route();

  static void Register(TypeRegistry& reg);

 private:
  CatmullRomRoute route_;
  bool built_ = false;
};

}  // namespace engine
