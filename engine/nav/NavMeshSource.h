#pragma once
#include <vector>

#include "engine/nav/NavTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// Marks walkable ground for the navigation mesh: the top face of a box, or a convex polygon on the
/// x-z plane (y up), in this object's space. Enabling, disabling, deactivating, destroying or
/// moving (after MarkChanged) a source rebuilds the mesh around it at the next navigation update.
class NavMeshSource : public Component {
 public:
  enum class Kind { Box, Polygon };
  Kind kind = Kind::Box;
  /// Box: its size and centre; the walkable face is the top one.
  Vector3 size{1.0f};
  Vector3 center{0.0f};
  /// Polygon: corners in order (either winding), local to the object.
  std::vector<Vector3> points;
  /// NavAreas number (0 walkable, 1 not walkable, 2 jump ...).
  int area = NavAreas::Walkable;

  /// Tells the mesh that this source moved or changed shape.
  void MarkChanged();
  /// Rebuilds around the source when its place, shape or area changed since it last told the mesh
  /// (the navigation world calls this at each update).
  void Poll();
  /// World-space triangles of the walkable surface (three points each).
  void Triangles(std::vector<Vector3>& out) const;
  /// World bounds of the surface.
  void Bounds(Vector3& mn, Vector3& mx) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(TypeRegistry& reg);

 private:
  friend class NavMeshSourceAccess;
  bool announced_ = false;
  Vector3 lastMin_{0.0f}, lastMax_{0.0f};
  int lastArea_ = 0;
  Kind lastKind_ = Kind::Box;
};

}  // namespace engine
