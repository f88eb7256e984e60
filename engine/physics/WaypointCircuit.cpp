/*
 * Builds a closed route from waypoint positions and samples it by distance. SetPoints tabulates
 * straight-line distances, GetPosition uses that table to choose a segment and blends four points
 * around it, and GetDirection differences two positions. The component builds its route on first
 * use and keeps it, so moved waypoints count only after Refresh.
 */
#include "engine/physics/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

void CatmullRomRoute::SetPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  // One entry more than there are points: the last holds the total, so segment i always ends at
  // entry i + 1.
  cumulative_.assign(points_.size() + 1, 0.0f);
  length_ = 0.0f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    cumulative_[i] = length_;
    // The modulo closes the loop by joining the last point to the first. A square of side 10 gives
    // 0, 10, 20, 30, 40.
    length_ += glm::length(points_[(i + 1) % points_.size()] - points_[i]);
  }
  cumulative_[points_.size()] = length_;
}

Vector3 CatmullRomRoute::GetPosition(float distance) const {
  const std::size_t n = points_.size();
  if (n == 0) return Vector3(0.0f);
  // A single point or coincident points have no length to wrap by, and fmod by zero would give
  // NaN.
  if (n == 1 || !(length_ > 0)) return points_.front();
  float d = std::fmod(distance, length_);
  // fmod keeps the sign of its input; on a length of 40, a distance of -5 becomes 35.
  if (d < 0) d += length_;
  // The segment holding d, then the Catmull-Rom blend of its four neighbours.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end() - 1, d);
  // Takes the last segment starting at or before d. On that square, 25 gives segment 2 and t =
  // 0.5. The total is left out of the search, so i + 1 stays within the table.
  const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (it - cumulative_.begin()) - 1));
  const float seg = cumulative_[i + 1] - cumulative_[i];
  const float t = seg > 0 ? (d - cumulative_[i]) / seg : 0.0f;
  const Vector3& p0 = points_[(i + n - 1) % n];
  const Vector3& p1 = points_[i];
  const Vector3& p2 = points_[(i + 1) % n];
  const Vector3& p3 = points_[(i + 2) % n];
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomRoute::GetDirection(float distance) const {
  // The step grows with the route, so the two samples stay distinguishable in float precision.
  const float step = std::max(0.01f, length_ * 1e-4f);
  const Vector3 d = GetPosition(distance + step) - GetPosition(distance);
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : Vector3(0.0f);
}

void WaypointCircuit::Refresh() {
  std::vector<Vector3> pts;
  // Waypoints whose object is gone are skipped, and the route closes over the gap.
  for (auto& w : waypoints)
    if (Object* o = w.Get()) pts.push_back(o->transform().position());
  route_.SetPoints(std::move(pts));
  built_ = true;
}

const CatmullRomRoute& WaypointCircuit::route() {
  if (!built_) Refresh();
  return route_;
}

float WaypointCircuit::length() { return route().length(); }
Vector3 WaypointCircuit::GetRoutePosition(float distance) { return route().GetPosition(distance); }
Vector3 WaypointCircuit::GetRouteDirection(float distance) { return route().GetDirection(distance); }

void WaypointCircuit::Register(TypeRegistry& reg) {
  reg.Class<WaypointCircuit>("WaypointCircuit").Base<Component>().Field("waypoints", &WaypointCircuit::waypoints);
}

}  // namespace engine
