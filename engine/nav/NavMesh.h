#pragma once
#include <memory>

#include "engine/nav/NavTypes.h"
#include "engine/time/Routine.h"

namespace engine {

/// How the mesh is built from the sources.
struct NavMeshSettings {
  float cellSize = 0.1f;
  float cellHeight = 0.05f;
  float agentHeight = 2.0f;
  /// The mesh keeps this far from edges and carved obstacles grow by it.
  float agentRadius = 0.2f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  int tileSize = 48;  ///< cells per tile side
};

/// Queries over the navigation mesh (main thread). Nothing found: false and the input point.
class NavMesh {
 public:
  static constexpr int AllAreas = NavAreas::AllAreas;

  /// Corners of the path from `source` to `target`; true for a complete or partial path.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  /// Walks the mesh from `source` toward `target`. Returns true (blocked) when something stops it,
  /// with hit.position the stop point; false with hit.position = target when nothing does. A
  /// source off the mesh is blocked at the source.
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
  /// The mesh point nearest `p` within `maxDistance` (a true sphere).
  static bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask);
  /// The mesh point nearest `p` at any distance (within the mesh bounds).
  static bool FindClosestPoint(const Vector3& p, NavMeshHit& hit, int areaMask = AllAreas);

  /// Rebuilds everything now.
  static void Build();
  /// Rebuilds the tiles touching [min, max] now.
  static void RebuildRegion(const Vector3& min, const Vector3& max);
  /// Rebuilds those tiles on a worker thread; the result is swapped in on the main thread at a
  /// navigation update (headless runs join the worker there, so results are repeatable).
  static std::shared_ptr<AsyncOperation> RebuildRegionAsync(const Vector3& min, const Vector3& max);
  /// Whether source changes rebuild on the worker (default: synchronously at the navigation update).
  static void SetAsyncSourceRebuilds(bool on);

  /// Local meshes: boxes of the mesh built for an agent size of their own (for example around
  /// ground that moves); every other tile, and the settings, stay as they are. AddLocalMesh
  /// registers one (it covers nothing until it is updated) and returns its id, 0 without a
  /// navigation world. Updating moves its box and rebuilds the tiles it left and the ones it covers;
  /// removing gives its tiles back to the global settings.
  static int AddLocalMesh(float agentRadius, float agentHeight);
  static void UpdateLocalMesh(int id, const Vector3& min, const Vector3& max);
  static std::shared_ptr<AsyncOperation> UpdateLocalMeshAsync(int id, const Vector3& min, const Vector3& max);
  static void RemoveLocalMesh(int id);

  static void SetSettings(const NavMeshSettings& s);
  [[nodiscard]] static NavMeshSettings settings();
  /// Number of polygons in the mesh (0 before the first build).
  [[nodiscard]] static int PolygonCount();
};

}  // namespace engine
