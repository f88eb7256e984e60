/*
 * Keeps the tiled navigation mesh in step with its sources, local meshes and obstacles. Changes
 * are mostly queued as dirty regions, and EnsureMesh later turns them into rebuilt tiles, or into
 * a full build when the grid no longer fits. Background rebuilds work on a copy of the input and
 * wait in `pending` until JoinPending swaps their tiles in on the main thread. Each update joins
 * finished work, polls sources, brings the mesh up to date, carves obstacles and then moves
 * agents, so agents see the finished mesh.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine::nav {

NavWorld::NavWorld(bool headless) : impl_(std::make_unique<Impl>()) { impl_->headless = headless; }
// Defaulted here because destroying the unique_ptr needs the complete Impl type.
NavWorld::~NavWorld() = default;

// Null without a running engine or without the navigation service.
NavWorld* NavWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetService<NavWorld>() : nullptr;
}

void NavWorld::Build() { impl_->FullBuild(); }

// Does nothing when the mesh is current, so queries can call it first each time. A missing mesh or
// changed settings lead to a full build; dirty regions alone lead to a rebuild of the tiles they
// touch.
void NavWorld::Impl::EnsureMesh() {
  if (!built || fullDirty) {
    FullBuild();
    return;
  }
  if (dirtyRegions.empty()) return;
  // Sources changed: rebuild their tiles, or everything when the grid no longer holds them.
  BuildInput fresh = GatherInput();
  if (!Covers(fresh) || !mesh) {
    FullBuild();
    return;
  }
  std::vector<std::pair<Vector3, Vector3>> regions;
  regions.swap(dirtyRegions);
  // Tile numbers count from the grid's origin. The fresh input keeps the old bounds and tile
  // counts, or the rebuilt tiles would not line up with those left in place.
  fresh.bmin[0] = grid.bmin[0];
  fresh.bmin[1] = grid.bmin[1];
  fresh.bmin[2] = grid.bmin[2];
  std::copy(std::begin(grid.bmax), std::end(grid.bmax), std::begin(fresh.bmax));
  fresh.tilesX = grid.tilesX;
  fresh.tilesY = grid.tilesY;
  grid = std::move(fresh);
  std::vector<TileLayers> tiles;
  for (auto& [mn, mx] : regions) {
    int x0, y0, x1, y1;
    TileRange(mn, mx, x0, y0, x1, y1);
    for (int ty = y0; ty <= y1; ++ty)
      for (int tx = x0; tx <= x1; ++tx) {
        // Regions may overlap, as when a source moves a short way; a tile they share is built
        // once.
        bool dup = false;
        for (auto& t : tiles) dup = dup || (t.tx == tx && t.ty == ty);
        if (!dup) tiles.push_back(BuildTileLayers(grid, TileSettings(tx, ty), tx, ty));
      }
  }
  ApplyTiles(tiles);
  ReaddObstacles();
}

void NavWorld::RebuildRegion(const Vector3& mn, const Vector3& mx) {
  impl_->dirtyRegions.emplace_back(mn, mx);
  // Rebuilds before returning, unlike SourceChanged, which leaves its region for later.
  impl_->EnsureMesh();
}

std::shared_ptr<AsyncOperation> NavWorld::RebuildRegionAsync(const Vector3& mn, const Vector3& mx) {
  return impl_->RebuildAsync({{mn, mx}});
}

// Starts a background rebuild of the tiles under the regions. When only a full build will do, it
// runs right here and the returned operation is already complete.
std::shared_ptr<AsyncOperation> NavWorld::Impl::RebuildAsync(const std::vector<std::pair<Vector3, Vector3>>& regions) {
  auto op = std::make_shared<AsyncOperation>();
  if (!built || fullDirty || !mesh) {
    FullBuild();
    op->Complete();
    return op;
  }
  BuildInput fresh = GatherInput();
  if (!Covers(fresh)) {
    FullBuild();
    op->Complete();
    return op;
  }
  std::copy(std::begin(grid.bmin), std::end(grid.bmin), std::begin(fresh.bmin));
  std::copy(std::begin(grid.bmax), std::end(grid.bmax), std::begin(fresh.bmax));
  fresh.tilesX = grid.tilesX;
  fresh.tilesY = grid.tilesY;
  // Which tiles, and each one's settings, are settled here on the main thread.
  struct Job {
    int tx, ty;
    NavMeshSettings s;
  };
  // TileSettings reads `settings` and `locals`, which the main thread may change while the worker
  // runs, so each job carries its own copy.
  std::vector<Job> jobs;
  for (const auto& [rmn, rmx] : regions) {
    int x0, y0, x1, y1;
    TileRange(rmn, rmx, x0, y0, x1, y1);
    for (int ty = y0; ty <= y1; ++ty)
      for (int tx = x0; tx <= x1; ++tx)
        if (std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.tx == tx && j.ty == ty; }))
          jobs.push_back({tx, ty, TileSettings(tx, ty)});
  }
  PendingRebuild p;
  p.op = op;
  p.mn = regions.empty() ? Vector3(0.0f) : regions.front().first;
  p.mx = regions.empty() ? Vector3(0.0f) : regions.front().second;
  // The worker owns a copy of the input; the tiles are swapped in by the main thread.
  p.result = std::async(std::launch::async, [in = std::move(fresh), jobs = std::move(jobs)] {
    std::vector<TileLayers> tiles;
    tiles.reserve(jobs.size());
    for (const Job& j : jobs) tiles.push_back(BuildTileLayers(in, j.s, j.tx, j.ty));
    return tiles;
  });
  pending.push_back(std::move(p));
  return op;
}

// The general settings, with agent radius and height replaced on tiles that a placed local mesh
// touches. Where several overlap, the one added last wins.
NavMeshSettings NavWorld::Impl::TileSettings(int tx, int ty) const {
  NavMeshSettings s = settings;
  for (const LocalMesh& l : locals) {
    if (!l.placed) continue;
    int x0, y0, x1, y1;
    TileRange(l.mn, l.mx, x0, y0, x1, y1);
    if (tx < x0 || tx > x1 || ty < y0 || ty > y1) continue;
    s.agentRadius = l.agentRadius;
    s.agentHeight = l.agentHeight;
  }
  return s;
}

int NavWorld::AddLocalMesh(float agentRadius, float agentHeight) {
  LocalMesh l;
  // Ids come from a counter, not from the position in the list, so they stay valid when another
  // local mesh is removed.
  l.id = impl_->nextLocalId++;
  l.agentRadius = agentRadius;
  l.agentHeight = agentHeight;
  impl_->locals.push_back(l);
  return l.id;
}

namespace {
LocalMesh* FindLocal(std::vector<LocalMesh>& locals, int id) {
  for (LocalMesh& l : locals)
    if (l.id == id) return &l;
  return nullptr;
}

// Moves a local mesh's box; the regions to rebuild are the box it left and the one it takes.
std::vector<std::pair<Vector3, Vector3>> Move(LocalMesh& l, const Vector3& mn, const Vector3& mx) {
  std::vector<std::pair<Vector3, Vector3>> regions;
  // The first placement has no old box to clear. An unchanged box is still returned once, so
  // updating in place rebuilds its tiles.
  if (l.placed && (l.mn != mn || l.mx != mx)) regions.emplace_back(l.mn, l.mx);
  regions.emplace_back(mn, mx);
  l.placed = true;
  l.mn = mn;
  l.mx = mx;
  return regions;
}
}  // namespace

void NavWorld::UpdateLocalMesh(int id, const Vector3& mn, const Vector3& mx) {
  LocalMesh* l = FindLocal(impl_->locals, id);
  if (!l) return;
  for (auto& r : Move(*l, mn, mx)) impl_->dirtyRegions.push_back(r);
  impl_->EnsureMesh();
}

std::shared_ptr<AsyncOperation> NavWorld::UpdateLocalMeshAsync(int id, const Vector3& mn, const Vector3& mx) {
  LocalMesh* l = FindLocal(impl_->locals, id);
  // An unknown id yields a completed operation rather than null, so a caller can wait on it all
  // the same.
  if (!l) {
    auto op = std::make_shared<AsyncOperation>();
    op->Complete();
    return op;
  }
  return impl_->RebuildAsync(Move(*l, mn, mx));
}

void NavWorld::RemoveLocalMesh(int id) {
  Impl& m = *impl_;
  LocalMesh* l = FindLocal(m.locals, id);
  if (!l) return;
  // Tiles still being built with its agent size must not land after it is gone.
  m.JoinPending(true);
  // Copied out first, because erasing the entry leaves `l` pointing at something else.
  const bool placed = l->placed;
  const Vector3 mn = l->mn, mx = l->mx;
  m.locals.erase(m.locals.begin() + (l - m.locals.data()));
  // Rebuilt at the next navigation update: removal may come while the scene is being torn down.
  if (placed && m.built) m.dirtyRegions.emplace_back(mn, mx);
}

// With `wait` false, only rebuilds that are ready are taken and the rest stay queued; with true,
// it blocks until the queue is empty.
void NavWorld::Impl::JoinPending(bool wait) {
  for (auto it = pending.begin(); it != pending.end();) {
    if (!wait && it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    std::vector<TileLayers> tiles = it->result.get();
    // With no mesh, or a full build due, the tiles are dropped, since they belong to a mesh that
    // is going away. The operation completes either way, so nobody waits forever.
    if (mesh && !fullDirty) {
      ApplyTiles(tiles);
      ReaddObstacles();
    }
    it->op->Complete();
    it = pending.erase(it);
  }
}

void NavWorld::SourceChanged(const Vector3& mn, const Vector3& mx) {
  Impl& m = *impl_;
  if (!m.built) return;  // the first build takes everything
  // Background mode needs a mesh to patch. Otherwise the region is queued for the next EnsureMesh.
  if (m.asyncSources && m.mesh && !m.fullDirty) {
    (void)RebuildRegionAsync(mn, mx);
    return;
  }
  m.dirtyRegions.emplace_back(mn, mx);
}

void NavWorld::SourceEnabled(NavMeshSource& s, bool on) {
  auto& v = impl_->sources;
  // Removing first keeps each source in the list at most once, even when it is enabled twice.
  v.erase(std::remove(v.begin(), v.end(), &s), v.end());
  if (on) v.push_back(&s);
}

void NavWorld::SetAsyncSourceRebuilds(bool on) { impl_->asyncSources = on; }

void NavWorld::SetSettings(const NavMeshSettings& s) {
  impl_->settings = s;
  // Settings affect every tile, so the whole mesh is rebuilt, though not before the next
  // EnsureMesh.
  impl_->fullDirty = true;
}

NavMeshSettings NavWorld::settings() const { return impl_->settings; }

int NavWorld::PolygonCount() {
  impl_->EnsureMesh();
  const dtNavMesh* mesh = impl_->mesh;
  if (!mesh) return 0;
  // A negative count marks the cache as stale; changes to tiles or obstacles reset it to -1.
  if (impl_->polygonCount >= 0) return impl_->polygonCount;
  int n = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t && t->header) n += t->header->polyCount;
  impl_->polygonCount = n;
  return n;
}

namespace {
// Moved sources, the mesh and the carved obstacles brought up to date.
void CatchUp(NavWorld::Impl& m) {
  // Walks a copy, so the loop stays valid if the list changes during a Poll. Polling comes first
  // because it may add dirty regions for EnsureMesh.
  for (NavMeshSource* s : std::vector<NavMeshSource*>(m.sources)) s->Poll();
  m.EnsureMesh();
  m.SyncObstacles();
  m.FinishCacheUpdates();
}
}  // namespace

void NavWorld::Update(float dt) {
  Impl& m = *impl_;
  // Finished background rebuilds swap in here, never under a query; headless runs wait for them
  // so that every run sees the new mesh in the same frame.
  m.JoinPending(m.headless);
  CatchUp(m);
  m.UpdateAgents(dt);
}

void NavWorld::StartAfresh() {
  Impl& m = *impl_;
  // Joined before the mesh is freed, so no tile of the old scene can land in the next one.
  m.JoinPending(true);
  m.Free();
  m.fullDirty = true;
  m.dirtyRegions.clear();
}

void NavWorld::Prepare() {
  impl_->JoinPending(true);
  CatchUp(*impl_);
}

// Looks only at queued work: a background rebuild still in `pending` does not make this false.
bool NavWorld::upToDate() const { return impl_->built && !impl_->fullDirty && impl_->dirtyRegions.empty(); }

void NavWorld::Impl::FinishCacheUpdates() {
  if (!cache || !mesh) return;
  bool upToDate = false;
  // One update call handles only a small part of the queued work, so it repeats until the cache
  // reports it is done. The cap of 256 bounds the time spent; what is left continues at the next
  // call.
  for (int i = 0; i < 256 && !upToDate; ++i) cache->update(0.0f, mesh, &upToDate);
}

// ---- obstacles -----------------------------------------------------------------------------

void NavWorld::ObstacleChanged(NavMeshObstacle& o, bool present) {
  Impl& m = *impl_;
  auto it = m.obstacles.find(&o);
  if (!present) {
    if (it != m.obstacles.end()) {
      if (m.cache && it->second.handle) m.cache->removeObstacle(it->second.handle);
      m.obstacles.erase(it);
      m.polygonCount = -1;
    }
    return;
  }
  if (it == m.obstacles.end()) {
    ObstacleRec rec;
    rec.ref = Ref<NavMeshObstacle>(&o);
    // No real state equals -1: shapes are 0 or 1, and an obstacle that does not carve is -2.
    rec.shape = -1;  // forces the first add
    m.obstacles.emplace(&o, rec);
  }
}

// Forgets all handles and carves every obstacle anew, needed after tiles were replaced because
// fresh tiles have no holes.
void NavWorld::Impl::ReaddObstacles() {
  polygonCount = -1;
  for (auto& [o, rec] : obstacles) {
    if (cache && rec.handle) cache->removeObstacle(rec.handle);
    rec.handle = 0;
    rec.shape = -1;
  }
  // Works off the queued removals before new obstacles are requested.
  FinishCacheUpdates();
  SyncObstacles();
  FinishCacheUpdates();  // a fresh mesh is carved before anyone queries it
}

void NavWorld::Impl::SyncObstacles() {
  for (auto it = obstacles.begin(); it != obstacles.end();) {
    ObstacleRec& rec = it->second;
    NavMeshObstacle* o = rec.ref.Get();
    // The object is gone without having been reported, so its hole is removed and its record
    // dropped.
    if (!o) {
      if (cache && rec.handle) cache->removeObstacle(rec.handle);
      it = obstacles.erase(it);
      polygonCount = -1;
      continue;
    }
    // Advanced here, so the `continue` statements below cannot stall the loop.
    ++it;
    if (!cache) continue;
    const Transform& t = o->transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 pos = t.TransformPoint(o->center);
    const Vector3 size = o->size * scale;
    const float radius = o->radius * std::max(scale.x, scale.z);
    const float height = o->height * scale.y;
    const Vector3 fwd = t.forward();
    // Heading about the y axis, 0 when facing +z; facing +x gives atan2(1, 0), a quarter turn.
    const float yaw = std::atan2(fwd.x, fwd.z);
    // Using -2 for an obstacle that does not carve makes switching `carving` count as a change,
    // which removes or restores the hole.
    const int shape = o->carving ? static_cast<int>(o->shape) : -2;
    if (shape == rec.shape && pos == rec.pos && size == rec.size && radius == rec.radius && height == rec.height &&
        yaw == rec.yaw)
      continue;
    polygonCount = -1;  // the tiles under it are carved again
    if (rec.handle) cache->removeObstacle(rec.handle);
    rec.handle = 0;
    rec.shape = shape;
    rec.pos = pos;
    rec.size = size;
    rec.radius = radius;
    rec.height = height;
    rec.yaw = yaw;
    if (!o->carving) continue;
    // Carved holes grow by the agent radius so agents keep clear of the obstacle's sides.
    const float grow = settings.agentRadius;
    dtStatus st;
    if (o->shape == NavMeshObstacle::Shape::Capsule) {
      // The cache places a cylinder by its base: a centre at y 1 with height 2 gives a base at y
      // 0.
      const Vector3 base = pos - Vector3(0, height * 0.5f, 0);
      st = cache->addObstacle(V(base), radius + grow, std::max(height, settings.cellHeight), &rec.handle);
    } else {
      // Axis-aligned bounds of the turned box: the library's oriented boxes do not carve here.
      const Vector3 h = size * 0.5f;
      const float c = std::abs(std::cos(yaw)), sn = std::abs(std::sin(yaw));
      // With half sizes x 2 and z 1 and a quarter turn, c is 0 and sn is 1, so the box becomes 1
      // by 2, plus the growth on both.
      const Vector3 half(h.x * c + h.z * sn + grow, h.y, h.x * sn + h.z * c + grow);
      st = cache->addBoxObstacle(V(pos - half), V(pos + half), &rec.handle);
    }
    if (dtStatusFailed(st)) {
      // The new state is already recorded, so a failed obstacle is not retried, nor the warning
      // repeated, until it changes or all obstacles are added again.
      rec.handle = 0;
      Log::Warningf("Navigation obstacle \"{}\" could not be carved (too many obstacles)", o->name());
    }
  }
}

void InstallWorld(Engine& engine) {
  auto& w = engine.AddService<NavWorld>(std::make_unique<NavWorld>(engine.config().headless));
  NavWorld* nw = &w;
  engine.AddHook(Engine::Phase::Navigation, [nw] { nw->Update(static_cast<float>(Time::deltaTime())); });
  // The old mesh is dropped as a scene starts, and Prepare builds the new one once its sources are
  // loaded.
  engine.AddHook(Engine::Phase::SceneStarting, [nw] { nw->StartAfresh(); });
  engine.AddHook(Engine::Phase::SceneLoaded, [nw] { nw->Prepare(); });
}

}  // namespace engine::nav
