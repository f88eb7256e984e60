// Mesh queries: nearest point (true distance), paths with their status, and mesh ray casts.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/nav/NavInternal.h"

namespace engine::nav {

namespace {
constexpr int kMaxQueryPolys = 1024;
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

dtQueryFilter NavWorld::Impl::Filter(int areaMask) const {
  dtQueryFilter f;
  // The area mask serves directly as polygon flags, cut to 16 bits: mask 5 admits areas 0 and 2,
  // and AllAreas (-1) becomes 0xffff.
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  f.setExcludeFlags(0);
  return f;
}

// Returns the polygon whose closest point lies at the smallest 3D distance from p, or 0, in which
// case `out` is not written. `ext` holds the half extents of the search box.
dtPolyRef NavWorld::Impl::Nearest(const Vector3& p, const Vector3& ext, int areaMask, Vector3& out) const {
  if (!query || !Finite(p) || !Finite(ext)) return 0;  // bad input finds nothing
  const dtQueryFilter f = Filter(areaMask);
  // Scratch buffer kept per thread, so repeated queries do not allocate.
  static thread_local std::vector<dtPolyRef> polys(kMaxQueryPolys);
  int n = 0;
  query->queryPolygons(V(p), V(ext), &f, polys.data(), &n, kMaxQueryPolys);
  // Detour's own pick is box-shaped and height-biased; take the truly nearest point instead.
  dtPolyRef best = 0;
  float bestD = FLT_MAX;
  for (int i = 0; i < n; ++i) {
    Vector3 c;
    if (dtStatusFailed(query->closestPointOnPoly(polys[static_cast<std::size_t>(i)], V(p), &c.x, nullptr))) continue;
    const float d = glm::length(c - p);
    if (d < bestD) {
      bestD = d;
      best = polys[static_cast<std::size_t>(i)];
      out = c;
    }
  }
  if (n >= kMaxQueryPolys) {
    // The box held more polygons than the buffer: let Detour's own search have a say too.
    dtPolyRef ref = 0;
    Vector3 c;
    if (dtStatusSucceed(query->findNearestPoly(V(p), V(ext), &f, &ref, &c.x)) && ref && glm::length(c - p) < bestD) {
      best = ref;
      out = c;
    }
  }
  return best;
}

// Finds a corridor of polygons first, then pulls it straight into corners. On a false return the
// path stays empty and PathInvalid; on true the status tells a complete path from a partial one.
bool NavWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  Impl& m = *impl_;
  path.Clear();
  m.EnsureMesh();
  if (!m.query) return false;
  const Vector3 ext(1.0f, m.settings.agentHeight, 1.0f);
  Vector3 s, e;
  const dtPolyRef sref = m.Nearest(source, ext, areaMask, s);
  const dtPolyRef eref = m.Nearest(target, ext, areaMask, e);
  if (!sref || !eref) return false;
  const dtQueryFilter f = m.Filter(areaMask);
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus st = m.query->findPath(sref, eref, V(s), V(e), &f, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  Vector3 end = e;
  // A corridor cut off by the full buffer also stops short of the target, so the last polygon is
  // checked besides the flag. The path then ends at that polygon's point closest to the target.
  const bool partial = (st & DT_PARTIAL_RESULT) != 0 || polys[n - 1] != eref;
  if (partial) m.query->closestPointOnPoly(polys[n - 1], V(e), &end.x, nullptr);
  float straight[kMaxCorners * 3];
  int ns = 0;
  m.query->findStraightPath(V(s), V(end), polys, n, straight, nullptr, nullptr, &ns, kMaxCorners);
  for (int i = 0; i < ns; ++i) path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Returns true when the way is blocked and false when it is clear; hit.hit holds the same value.
bool NavWorld::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  Impl& m = *impl_;
  hit = NavMeshHit{};
  hit.position = source;
  m.EnsureMesh();
  Vector3 s;
  const float near = m.settings.cellSize * 2.0f;
  const dtPolyRef sref = m.Nearest(source, Vector3(near, m.settings.agentHeight, near), areaMask, s);
  // The search box has corners farther away than `near`, so the horizontal distance is checked
  // again.
  if (!sref || glm::length(Vector2(s.x - source.x, s.z - source.z)) > near || !Finite(target)) {
    hit.hit = true;  // off the mesh: blocked where it starts
    return true;
  }
  const dtQueryFilter f = m.Filter(areaMask);
  float t = 0;
  Vector3 normal(0.0f);
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(m.query->raycast(sref, V(s), V(target), &f, &t, &normal.x, polys, &n, kMaxPathPolys))) {
    hit.hit = true;
    return true;
  }
  if (t > 1.0f) {  // nothing in the way
    hit.position = target;
    hit.distance = glm::length(target - source);
    return false;
  }
  // Here t is the fraction of the way covered: from x 2 toward x 10 with t 0.25 the ray stops at x
  // 4. The height on that line may leave the surface, so the last polygon's height replaces it
  // when available.
  Vector3 stop = s + (target - s) * t;
  float h = stop.y;
  if (n > 0 && dtStatusSucceed(m.query->getPolyHeight(polys[n - 1], V(stop), &h))) stop.y = h;
  hit.position = stop;
  hit.normal = normal;
  hit.distance = glm::length(stop - source);
  hit.hit = true;
  return true;
}

bool NavWorld::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  Impl& m = *impl_;
  hit = NavMeshHit{};
  hit.position = p;
  m.EnsureMesh();
  // Written as a negation so that a NaN distance is refused too.
  if (!m.query || !(maxDistance >= 0)) return false;
  const float d = std::min(maxDistance, 1.0e4f);
  Vector3 q;
  const dtPolyRef ref = m.Nearest(p, Vector3(d), areaMask, q);
  // The box reaches beyond the sphere: with d 1, a point offset by (0.9, 0, 0.9) is inside the box
  // but about 1.27 away, so it is rejected.
  if (!ref || glm::length(q - p) > d) return false;
  hit.position = q;
  hit.distance = glm::length(q - p);
  hit.normal = Vector3(0, 1, 0);
  unsigned short flags = 0;
  m.mesh->getPolyFlags(ref, &flags);
  hit.mask = flags;
  hit.hit = true;
  return true;
}

}  // namespace engine::nav
