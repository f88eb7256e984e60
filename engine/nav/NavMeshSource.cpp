/*
 * Turns a component's box or polygon into world-space triangles and tells the navigation world
 * which regions to rebuild. The bounds, area and kind last reported are kept, so Poll can spot a
 * change and MarkChanged can report the place left as well as the place taken. The announced_ flag
 * says whether the world currently counts on this ground.
 */
#include "engine/nav/NavMeshSource.h"

#include <vector>

#include "engine/nav/NavWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

void NavMeshSource::Triangles(std::vector<Vector3>& out) const {
  const Transform& t = transform();
  if (kind == Kind::Box) {
    const Vector3 h = size * 0.5f;
    // The offset y - center.y comes to half the height: with center.y 1 and size.y 2 the face lies
    // at local y 2.
    const float y = center.y + h.y;
    const Vector3 c[4] = {t.TransformPoint(center + Vector3(-h.x, y - center.y, -h.z)),
                          t.TransformPoint(center + Vector3(h.x, y - center.y, -h.z)),
                          t.TransformPoint(center + Vector3(h.x, y - center.y, h.z)),
                          t.TransformPoint(center + Vector3(-h.x, y - center.y, h.z))};
    out.insert(out.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    return;
  }
  // Fewer than three corners give no surface. Otherwise a fan from the first corner, right only
  // for convex outlines: five corners give triangles 0-1-2, 0-2-3 and 0-3-4.
  if (points.size() < 3) return;
  const Vector3 a = t.TransformPoint(points[0]);
  for (std::size_t i = 1; i + 1 < points.size(); ++i)
    out.insert(out.end(), {a, t.TransformPoint(points[i]), t.TransformPoint(points[i + 1])});
}

void NavMeshSource::Bounds(Vector3& mn, Vector3& mx) const {
  std::vector<Vector3> tris;
  Triangles(tris);
  // Without triangles the bounds shrink to the object's position.
  mn = mx = transform().position();
  if (tris.empty()) return;
  mn = mx = tris.front();
  for (const Vector3& v : tris) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
}

void NavMeshSource::MarkChanged() {
  Vector3 mn, mx;
  Bounds(mn, mx);
  if (auto* w = nav::NavWorld::Current()) {
    // The old region is rebuilt too, or ground would stay behind where the source used to be.
    if (announced_) w->SourceChanged(lastMin_, lastMax_);
    if (isActiveAndEnabled()) w->SourceChanged(mn, mx);
  }
  lastMin_ = mn;
  lastMax_ = mx;
  lastArea_ = area;
  lastKind_ = kind;
  announced_ = isActiveAndEnabled();
}

void NavMeshSource::Poll() {
  // A disabled source is not watched; OnEnable takes fresh values.
  if (!announced_) return;
  Vector3 mn, mx;
  Bounds(mn, mx);
  if (mn != lastMin_ || mx != lastMax_ || area != lastArea_ || kind != lastKind_) MarkChanged();
}

void NavMeshSource::OnEnable() {
  Bounds(lastMin_, lastMax_);
  lastArea_ = area;
  lastKind_ = kind;
  announced_ = true;
  if (auto* w = nav::NavWorld::Current()) {
    w->SourceEnabled(*this, true);
    w->SourceChanged(lastMin_, lastMax_);
  }
}

void NavMeshSource::OnDisable() {
  // Ground that goes away takes its mesh with it at the next navigation update.
  if (auto* w = nav::NavWorld::Current()) {
    w->SourceEnabled(*this, false);
    if (announced_) w->SourceChanged(lastMin_, lastMax_);
  }
  announced_ = false;
}

void NavMeshSource::OnDestroy() {
  if (auto* w = nav::NavWorld::Current()) w->SourceEnabled(*this, false);
  // After OnDisable announced_ is already false, so the region is not reported twice.
  if (auto* w = nav::NavWorld::Current(); w && announced_) w->SourceChanged(lastMin_, lastMax_);
  announced_ = false;
}

void NavMeshSource::Register(TypeRegistry& reg) {
  reg.Enum<NavMeshSource::Kind>("NavMeshSourceKind", {{"Box", Kind::Box}, {"Polygon", Kind::Polygon}});
  reg.Class<NavMeshSource>("NavMeshSource")
      .Base<Component>()
      .Field("kind", &NavMeshSource::kind)
      .Field("size", &NavMeshSource::size)
      .Field("center", &NavMeshSource::center)
      .Field("points", &NavMeshSource::points)
      .Field("area", &NavMeshSource::area);
}

}  // namespace engine
