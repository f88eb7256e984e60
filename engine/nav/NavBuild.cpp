// Building the tiled mesh from the sources: Recast rasterization into tile-cache layers.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/Object.h"

namespace engine::nav {

namespace {

// Ground farther out than this, or not finite, is refused: Recast turns coordinates into int cell
// numbers, and the grid of tiles must stay within what the tile cache can hold.
constexpr float kMaxCoordinate = 1.0e5f;
// The division gives 4096 tiles, for example a 64 by 64 grid. At four layers each that fills 16384
// slots, which is what the 14-bit cap on tileBits in FullBuild can address.
constexpr double kMaxGridTiles = (1 << 14) / kMaxLayers;

// One bad vertex refuses the whole list, and GatherInput then drops that entire source. An empty
// list passes and adds no triangles.
bool Buildable(const std::vector<Vector3>& tris) {
  for (const Vector3& v : tris)
    for (int k = 0; k < 3; ++k)
      if (!(std::abs(v[k]) <= kMaxCoordinate)) return false;  // NaN fails too
  return true;
}

/// The tile holding grid coordinate `d` (in tiles), clamped to [-1, tiles] before the int conversion.
int TileOf(float d, int tiles) {
  // Floor instead of a plain cast: -0.3 must become tile -1, while truncation would give 0 and
  // wrongly select the first tile.
  const float f = std::floor(d);
  // Written as a negated comparison so that NaN also ends up at -1 and never reaches the int
  // conversion.
  if (!(f >= -1.0f)) return -1;
  return f > static_cast<float>(tiles) ? tiles : static_cast<int>(f);
}

}  // namespace

dtStatus PlainCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                   const int maxCompressedSize, int* compressedSize) {
  // The size is checked before anything is written, so a failed call leaves both outputs
  // untouched.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

// The exact inverse of compress: the stored bytes are the layer bytes, so the size coming out
// equals the size going in.
dtStatus PlainCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                     const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void AreaFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Area 1 gets flag 1 and area 3 gets flag 4. Area 0 or a number above kCount gets no flag, and
    // Detour's default filter passes only polygons that share a flag with its include mask.
    const int area = polyAreas[i];
    polyFlags[i] = area >= 1 && area <= NavAreas::kCount ? static_cast<unsigned short>(1u << (area - 1)) : 0;
  }
}

TileLayers BuildTileLayers(const BuildInput& in, int tx, int ty) { return BuildTileLayers(in, in.settings, tx, ty); }

// Clips the input to one bordered tile, voxelizes it, filters and erodes the walkable surface,
// then splits it into layers. Empty ground and a failed step both return the tile coordinates with
// no layers, which ApplyTiles takes as an order to clear that tile.
TileLayers BuildTileLayers(const BuildInput& in, const NavMeshSettings& s, int tx, int ty) {
  TileLayers out;
  out.tx = tx;
  out.ty = ty;
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounding goes to the cautious side: height and radius up, climb down. The default settings
  // give 40 cells of height, 8 of climb and 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.tileSize = s.tileSize;
  // The extra rim lets erosion and the filters see ground beyond the tile edge, so neighbouring
  // tiles agree along their seam. With a radius of 2 cells the border is 5, and a 48-cell tile is
  // rasterized as 58 by 58; the layer builder cuts the rim off again.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  const float tcs = static_cast<float>(s.tileSize) * s.cellSize;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // With 0.1 cells and 48 cells per tile, tile 1 covers 4.8 to 9.6 from the grid origin, and its
  // 0.5 border widens that to 4.3 to 10.1. Height is not tiled: each tile spans the full range of
  // the grid.
  cfg.bmin[0] = in.bmin[0] + static_cast<float>(tx) * tcs - border;
  cfg.bmin[1] = in.bmin[1];
  cfg.bmin[2] = in.bmin[2] + static_cast<float>(ty) * tcs - border;
  cfg.bmax[0] = in.bmin[0] + static_cast<float>(tx + 1) * tcs + border;
  cfg.bmax[1] = in.bmax[1];
  cfg.bmax[2] = in.bmin[2] + static_cast<float>(ty + 1) * tcs + border;

  // Only the triangles over this tile.
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const int nt = static_cast<int>(in.tris.size() / 3);
  for (int i = 0; i < nt; ++i) {
    float mn[2] = {1e30f, 1e30f}, mx[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      // Vertices are flat x, y, z triples, so v[0] and v[2] are the ground plane; mn[1] and mx[1]
      // therefore hold z, not y.
      const float* v = &in.verts[static_cast<std::size_t>(in.tris[static_cast<std::size_t>(i * 3 + k)]) * 3];
      mn[0] = std::min(mn[0], v[0]);
      mx[0] = std::max(mx[0], v[0]);
      mn[1] = std::min(mn[1], v[2]);
      mx[1] = std::max(mx[1], v[2]);
    }
    // Only bounding boxes are compared, so a slanted triangle may be kept without crossing the
    // tile; rasterization clips it. A triangle that just touches the border stays in.
    if (mx[0] < cfg.bmin[0] || mn[0] > cfg.bmax[0] || mx[1] < cfg.bmin[2] || mn[1] > cfg.bmax[2]) continue;
    // The indices still point into the shared vertex array, so no vertices are copied. One area is
    // pushed per kept triangle to keep both lists in step.
    for (int k = 0; k < 3; ++k) tris.push_back(in.tris[static_cast<std::size_t>(i * 3 + k)]);
    areas.push_back(in.areas[static_cast<std::size_t>(i)]);
  }
  if (tris.empty()) return out;

  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = nullptr;
  rcHeightfieldLayerSet* lset = nullptr;
  // Captures the pointers by reference because chf and lset are allocated later. Recast's free
  // functions accept null, so this works from whichever step fails.
  auto cleanup = [&] {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightfieldLayerSet(lset);
  };
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    cleanup();
    return out;
  }
  rcRasterizeTriangles(&ctx, in.verts.data(), static_cast<int>(in.verts.size() / 3), tris.data(), areas.data(),
                       static_cast<int>(areas.size()), *solid, cfg.walkableClimb);
  // This filter makes low steps walkable again, so it has to run before the ledge and headroom
  // filters; run after them, it could restore spans they had rejected.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  chf = rcAllocCompactHeightfield();
  lset = rcAllocHeightfieldLayerSet();
  // Erosion comes before the layer split because the layers copy the areas as they are at that
  // moment. The chain stops at the first failure.
  if (!chf || !lset || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
    cleanup();
    return out;
  }
  PlainCompressor comp;
  // A tile with more than four stacked layers keeps the first four, matching the slots FullBuild
  // reserves per tile.
  for (int i = 0; i < std::min(lset->nlayers, kMaxLayers); ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
    std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
    // The header holds these cell counts in single bytes, so tileSize has to stay at or below 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
      continue;
    // Copied into a vector so that the result owns plain memory and can be moved between threads;
    // the Detour buffer is released at once.
    out.layers.emplace_back(data, data + size);
    dtFree(data);
  }
  cleanup();
  return out;
}

// Flattens the active sources into one triangle list and lays the tile grid around it. With no
// usable triangles the result has zero tiles, which callers recognize by its empty tris.
BuildInput NavWorld::Impl::GatherInput() const {
  BuildInput in;
  in.settings = settings;
  std::vector<Vector3> tri;
  float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
  for (NavMeshSource* src : Object::FindObjectsOfType<NavMeshSource>()) {
    if (!src->enabled() || src->area == NavAreas::NotWalkable) continue;
    tri.clear();
    src->Triangles(tri);
    if (!Buildable(tri)) {
      Log::Errorf("Navigation mesh: the source on '{}' lies beyond {} units or is not finite; it is left out",
                  src->gameObject()->name, kMaxCoordinate);
      continue;
    }
    // Recast reserves area 0 for unwalkable ground, so numbers shift up by one: source area 2 is
    // stored as 3, and AreaFlags later turns that into flag 4.
    const unsigned char area = static_cast<unsigned char>(std::clamp(src->area, 0, NavAreas::kCount - 1) + 1);
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
      Vector3 a = tri[i], b = tri[i + 1], c = tri[i + 2];
      // For a=(0,0,0), b=(1,0,0), c=(0,0,1) the normal is (0,-1,0), so b and c are swapped.
      // Vertical triangles have n.y = 0 and keep their order.
      const Vector3 n = glm::cross(b - a, c - a);
      if (n.y < 0) std::swap(b, c);  // Recast wants the walkable side up
      // Has to be read before the three vertices are appended. Each triangle gets its own
      // vertices; none are shared.
      const int base = static_cast<int>(in.verts.size() / 3);
      for (const Vector3& v : {a, b, c}) {
        in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
        for (int k = 0; k < 3; ++k) {
          mn[k] = std::min(mn[k], v[k]);
          mx[k] = std::max(mx[k], v[k]);
        }
      }
      in.tris.insert(in.tris.end(), {base, base + 1, base + 2});
      in.areas.push_back(area);
    }
  }
  if (in.tris.empty()) return in;
  // A margin so that sources added nearby later fit in the same grid.
  const float margin = static_cast<float>(settings.tileSize) * settings.cellSize;
  for (int k = 0; k < 3; ++k) {
    in.bmin[k] = mn[k] - (k == 1 ? settings.agentHeight : margin);
    in.bmax[k] = mx[k] + (k == 1 ? settings.agentHeight : margin);
  }
  // Counted in doubles so that an enormous span can be tested before it is converted to int.
  // Ground 10 units wide with 4.8 tiles spans 19.6 with margins, which rounds up to 5 tiles.
  const double tcs = static_cast<double>(settings.tileSize) * settings.cellSize;
  const double tx = std::ceil((in.bmax[0] - in.bmin[0]) / tcs), ty = std::ceil((in.bmax[2] - in.bmin[2]) / tcs);
  if (!(tx * ty <= kMaxGridTiles)) {
    Log::Errorf("Navigation mesh: the sources span {} x {} tiles, more than {}; nothing is built", tx, ty,
                kMaxGridTiles);
    BuildInput none;
    none.settings = settings;
    return none;
  }
  in.tilesX = static_cast<int>(tx);
  in.tilesY = static_cast<int>(ty);
  return in;
}

void NavWorld::Impl::TileRange(const Vector3& mn, const Vector3& mx, int& x0, int& y0, int& x1, int& y1) const {
  const float tcs = static_cast<float>(settings.tileSize) * settings.cellSize;
  const float pad = settings.agentRadius + 4 * settings.cellSize;
  // A region far outside (or not finite) selects no tile rather than overflowing the conversion.
  x0 = std::max(0, TileOf((mn.x - pad - grid.bmin[0]) / tcs, grid.tilesX));
  y0 = std::max(0, TileOf((mn.z - pad - grid.bmin[2]) / tcs, grid.tilesY));
  // A region past the far edge gives x0 = tilesX and x1 = tilesX - 1, and one before the near edge
  // gives 0 and -1; both are empty.
  x1 = std::min(grid.tilesX - 1, TileOf((mx.x + pad - grid.bmin[0]) / tcs, grid.tilesX));
  y1 = std::min(grid.tilesY - 1, TileOf((mx.z + pad - grid.bmin[2]) / tcs, grid.tilesY));
  // TileOf turns NaN into -1, which the lower bounds raise to 0, so a half-valid box could still
  // select tiles without this line.
  if (std::isnan(mn.x) || std::isnan(mn.z) || std::isnan(mx.x) || std::isnan(mx.z)) x1 = y1 = -1;
}

// Tells whether fresh input fits the existing grid. Input without triangles fits if a build has
// happened.
bool NavWorld::Impl::Covers(const BuildInput& fresh) const {
  if (!built || fresh.tris.empty()) return built && fresh.tris.empty() ? true : false;
  const float pad = settings.agentHeight;
  // The far edges come from the tile count, not grid.bmax, because rounding up to whole tiles
  // reaches past it. Vertically, the agentHeight padding added by GatherInput is taken off again,
  // so only the triangles themselves must fit.
  return fresh.bmin[0] + 1e-3f >= grid.bmin[0] && fresh.bmin[2] + 1e-3f >= grid.bmin[2] &&
         fresh.bmax[0] - 1e-3f <= grid.bmin[0] + static_cast<float>(grid.tilesX * settings.tileSize) * settings.cellSize &&
         fresh.bmax[2] - 1e-3f <= grid.bmin[2] + static_cast<float>(grid.tilesY * settings.tileSize) * settings.cellSize &&
         fresh.bmin[1] + pad >= grid.bmin[1] && fresh.bmax[1] - pad <= grid.bmax[1];
}

// Releases the crowd and query before the mesh they point to. Obstacle records and agents stay
// registered, but their handles and crowd indices are reset because they referred to the freed
// objects.
void NavWorld::Impl::Free() {
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(cache);
  dtFreeNavMesh(mesh);
  crowd = nullptr;
  query = nullptr;
  cache = nullptr;
  mesh = nullptr;
  built = false;
  polygonCount = -1;
  for (auto& [o, rec] : obstacles) rec.handle = 0;
  std::fill(byCrowdIndex.begin(), byCrowdIndex.end(), nullptr);
  for (NavMeshAgent* a : agents) NavAgentAccess::S(*a).crowdIndex = -1;
}

NavWorld::Impl::~Impl() {
  JoinPending(true);
  Free();
}

// Pending worker results are settled first, since they belong to the old grid. Sources are then
// gathered again and everything is rebuilt from nothing, with obstacles put back last.
void NavWorld::Impl::FullBuild() {
  JoinPending(true);
  pending.clear();
  Free();
  fullDirty = false;
  dirtyRegions.clear();
  grid = GatherInput();
  // Set even when no mesh follows, so built with a null mesh means that the build ran and found
  // nothing.
  built = true;
  if (grid.tris.empty()) return;  // nothing walkable: every query misses
  const int tiles = grid.tilesX * grid.tilesY;
  dtTileCacheParams tcp{};
  std::memcpy(tcp.orig, grid.bmin, sizeof(tcp.orig));
  tcp.cs = settings.cellSize;
  tcp.ch = settings.cellHeight;
  tcp.width = settings.tileSize;
  tcp.height = settings.tileSize;
  tcp.walkableHeight = settings.agentHeight;
  tcp.walkableRadius = settings.agentRadius;
  tcp.walkableClimb = settings.maxClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = tiles * kMaxLayers;
  tcp.maxObstacles = 512;
  cache = dtAllocTileCache();
  mesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  // Finds the smallest power of two that holds all layers: 25 tiles need 100 slots, so 7 bits.
  // Tile and polygon bits share 22 so that Detour's 32-bit references keep 10 for the salt; here
  // 15 remain, or 32768 polygons per tile.
  int tileBits = 1;
  while ((1 << tileBits) < tiles * kMaxLayers) ++tileBits;
  tileBits = std::min(tileBits, 14);
  dtNavMeshParams np{};
  std::memcpy(np.orig, grid.bmin, sizeof(np.orig));
  np.tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
  np.tileHeight = np.tileWidth;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << std::min(22 - tileBits, 16);
  // The cache keeps pointers to alloc, compressor and process, so these members must outlive it;
  // Free runs in the destructor body, before they are destroyed.
  if (!cache || !mesh || !query || dtStatusFailed(cache->init(&tcp, &alloc, &compressor, &process)) ||
      dtStatusFailed(mesh->init(&np)) || dtStatusFailed(query->init(mesh, 4096))) {
    Log::Error("Navigation mesh: could not set up the tile cache");
    Free();
    // Free has just cleared the flag; setting it again makes the failed attempt count as a
    // finished build.
    built = true;
    return;
  }
  std::vector<TileLayers> all;
  for (int ty = 0; ty < grid.tilesY; ++ty)
    for (int tx = 0; tx < grid.tilesX; ++tx) all.push_back(BuildTileLayers(grid, TileSettings(tx, ty), tx, ty));
  ApplyTiles(all);
  crowd = dtAllocCrowd();
  // A crowd failure is not fatal: the mesh and query stay in place, and crowd remains null.
  if (!crowd || !crowd->init(kMaxAgents, 4.0f, mesh)) {
    Log::Error("Navigation mesh: could not set up the crowd");
    dtFreeCrowd(crowd);
    crowd = nullptr;
  }
  // Crowd filter 0 stands for all areas, and its flags are opened to match. Entries in filterMasks
  // must stay aligned with the crowd's filter numbers.
  filterMasks.assign(1, NavAreas::AllAreas);
  if (crowd) crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
  ReaddObstacles();
}

// Replaces each listed tile completely: old cache layers and mesh tiles go first, then the new
// layers are added and polygons built from them. A tile without layers is simply erased.
void NavWorld::Impl::ApplyTiles(const std::vector<TileLayers>& tiles) {
  if (!cache || !mesh) return;
  polygonCount = -1;
  for (const TileLayers& t : tiles) {
    dtCompressedTileRef refs[kMaxLayers * 2];
    const int n = cache->getTilesAt(t.tx, t.ty, refs, kMaxLayers * 2);
    for (int i = 0; i < n; ++i) cache->removeTile(refs[i], nullptr, nullptr);
    // Removing a layer from the cache leaves its polygons in the mesh, so they are removed here as
    // well.
    for (int layer = 0; layer < kMaxLayers; ++layer)
      if (dtTileRef r = mesh->getTileRefAt(t.tx, t.ty, layer)) mesh->removeTile(r, nullptr, nullptr);
    for (const auto& blob : t.layers) {
      // Allocated with dtAlloc because the FREE_DATA flag makes the cache release the block
      // itself. If addTile fails, ownership stays here and the block is freed below.
      auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
      if (!data) continue;
      std::memcpy(data, blob.data(), blob.size());
      if (dtStatusFailed(cache->addTile(data, static_cast<int>(blob.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        dtFree(data);
    }
    cache->buildNavMeshTilesAt(t.tx, t.ty, mesh);
  }
}

}  // namespace engine::nav
