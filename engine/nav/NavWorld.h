#pragma once
#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

namespace engine {
class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSource;
}  // namespace engine

namespace engine::nav {

/// The engine service behind the navigation components: the tiled mesh (Recast, DetourTileCache),
/// its queries (Detour) and the crowd (DetourCrowd). Main thread only; rebuild workers touch only
/// their own copies of the input.
class NavWorld {
 public:
  explicit NavWorld(bool headless);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  [[nodiscard]] static NavWorld* Current();

  /// The navigation update: swaps in finished rebuilds, carves obstacles, moves and clamps agents.
  void Update(float dt);

  // Mesh.
  void Build();
  /// Brings the mesh up to date with the sources now (a scene was just loaded): the first build is
  /// done behind the loading screen rather than in the first frame of play.
  void Prepare();
  /// Drops the mesh, its crowd and pending rebuilds, as in a new engine: a new scene's mesh is built
  /// from its own sources on its own grid, never patched into the tiles of the scene before.
  void StartAfresh();
  /// Whether the mesh matches its sources: no build waits for the next query or update.
  [[nodiscard]] bool upToDate() const;
  void RebuildRegion(const Vector3& mn, const Vector3& mx);
  std::shared_ptr<AsyncOperation> RebuildRegionAsync(const Vector3& mn, const Vector3& mx);
  void SourceChanged(const Vector3& mn, const Vector3& mx);
  void SourceEnabled(NavMeshSource& s, bool on);
  void SetAsyncSourceRebuilds(bool on);
  int AddLocalMesh(float agentRadius, float agentHeight);
  void UpdateLocalMesh(int id, const Vector3& mn, const Vector3& mx);
  std::shared_ptr<AsyncOperation> UpdateLocalMeshAsync(int id, const Vector3& mn, const Vector3& mx);
  void RemoveLocalMesh(int id);
  void SetSettings(const NavMeshSettings& s);
  [[nodiscard]] NavMeshSettings settings() const;
  [[nodiscard]] int PolygonCount();

  // Queries.
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
  bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask);

  // Agents and obstacles.
  void AgentEnabled(NavMeshAgent& a);
  void AgentDisabled(NavMeshAgent& a);
  bool SetDestination(NavMeshAgent& a, const Vector3& target);
  void ResetPath(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, const Vector3& p);
  [[nodiscard]] std::vector<Vector3> Corners(const NavMeshAgent& a);
  void ObstacleChanged(NavMeshObstacle& o, bool present);

  struct Impl;
  /// The Recast/Detour state (module code and its benchmarks only).
  [[nodiscard]] Impl& internals() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

/// Adds the navigation service and its hook to an engine.
void InstallWorld(Engine& engine);

}  // namespace engine::nav
