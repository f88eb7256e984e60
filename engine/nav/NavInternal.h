#pragma once
// Recast/Detour state of the navigation world; included only by the module's .cpp files.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <future>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorld.h"

namespace engine {

/// The agent's private state, for the navigation world.
struct NavAgentAccess {
  using State = NavMeshAgent::State;
  static NavMeshAgent::State& S(NavMeshAgent& a) { return a.s_; }
  static const NavMeshAgent::State& S(const NavMeshAgent& a) { return a.s_; }
};

}  // namespace engine

namespace engine::nav {

inline constexpr int kMaxLayers = 4;
inline constexpr int kMaxAgents = 256;
inline constexpr int kMaxPathPolys = 512;
inline constexpr int kMaxCorners = 128;

/// What the sources give a build: world triangles and their areas, and the grid they sit on.
struct BuildInput {
  NavMeshSettings settings;
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;  // Recast area id per triangle (NavAreas number + 1, 0 = none)
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  int tilesX = 0, tilesY = 0;
};

/// The compressed layers of one tile, ready for the tile cache.
struct TileLayers {
  int tx = 0, ty = 0;
  std::vector<std::vector<unsigned char>> layers;
};

/// Rasterizes one tile (thread-safe: touches only its arguments), with the input's settings or
/// with `s` (a local mesh's agent size; cell and tile sizes must be the input's).
TileLayers BuildTileLayers(const BuildInput& in, int tx, int ty);
TileLayers BuildTileLayers(const BuildInput& in, const NavMeshSettings& s, int tx, int ty);

/// A box of the mesh built for its own agent size.
struct LocalMesh {
  int id = 0;
  float agentRadius = 0, agentHeight = 0;
  bool placed = false;
  Vector3 mn{0.0f}, mx{0.0f};
};

/// Layer data stored as is: the layers are small and already cheap to keep.
struct PlainCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

/// Polygon flags from areas: bit (area - 1).
struct AreaFlags : dtTileCacheMeshProcess {
  void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct ObstacleRec {
  Ref<NavMeshObstacle> ref;
  dtObstacleRef handle = 0;
  Vector3 pos{0.0f}, size{0.0f};
  float radius = 0, height = 0;
  int shape = 0;
  float yaw = 0;
};

struct PendingRebuild {
  std::future<std::vector<TileLayers>> result;
  std::shared_ptr<AsyncOperation> op;
  Vector3 mn{0.0f}, mx{0.0f};
};

struct NavWorld::Impl {
  NavMeshSettings settings;
  bool headless = true;
  bool asyncSources = false;
  PlainCompressor compressor;
  dtTileCacheAlloc alloc;
  AreaFlags process;
  dtNavMesh* mesh = nullptr;
  dtTileCache* cache = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  BuildInput grid;  // the grid of the current mesh (and the input it was built from)
  bool built = false;
  bool fullDirty = true;
  std::vector<std::pair<Vector3, Vector3>> dirtyRegions;
  std::vector<PendingRebuild> pending;
  std::vector<NavMeshSource*> sources;  // enabled, polled for changes
  std::vector<NavMeshAgent*> agents;  // enabled, in enable order
  std::vector<NavMeshAgent*> byCrowdIndex = std::vector<NavMeshAgent*>(kMaxAgents, nullptr);
  std::map<const NavMeshObstacle*, ObstacleRec> obstacles;
  std::vector<int> filterMasks;   // crowd filter type -> area mask
  std::vector<LocalMesh> locals;  // later ones win where boxes overlap
  int nextLocalId = 1;
  /// Counted again only after the tiles change: callers ask every frame whether there is a mesh.
  int polygonCount = -1;

  ~Impl();
  void Free();
  BuildInput GatherInput() const;
  void FullBuild();
  void EnsureMesh();
  void ApplyTiles(const std::vector<TileLayers>& tiles);
  void TileRange(const Vector3& mn, const Vector3& mx, int& x0, int& y0, int& x1, int& y1) const;
  /// The settings tile (tx, ty) is built with: the global ones, or a local mesh's agent size.
  [[nodiscard]] NavMeshSettings TileSettings(int tx, int ty) const;
  /// Starts a worker rebuild of the tiles touching the regions (a full build at once when the grid
  /// cannot take them).
  std::shared_ptr<AsyncOperation> RebuildAsync(const std::vector<std::pair<Vector3, Vector3>>& regions);
  bool Covers(const BuildInput& fresh) const;
  void ReaddObstacles();
  void SyncObstacles();
  void FinishCacheUpdates();
  void JoinPending(bool wait);
  [[nodiscard]] dtQueryFilter Filter(int areaMask) const;
  int FilterType(int areaMask);
  /// The mesh point nearest p within the box of half extents `ext` (true distance); ref 0 when none.
  dtPolyRef Nearest(const Vector3& p, const Vector3& ext, int areaMask, Vector3& out) const;
  void Place(NavMeshAgent& a);
  void Teleport(NavMeshAgent& a, dtPolyRef ref, const Vector3& p);
  void RemoveFromCrowd(NavMeshAgent& a);
  void UpdateAgents(float dt);
  float CorridorLength(NavMeshAgent& a);
};

inline const float* V(const Vector3& v) { return &v.x; }

}  // namespace engine::nav
