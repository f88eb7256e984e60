/*
 * Forwards the static navigation calls to the current NavWorld, which is looked up anew for each
 * call, so no pointer to it is kept here. Queries reset their output before the lookup, so a
 * caller never reads results left from an earlier call. Without a world, changes are dropped and
 * queries return a fallback.
 */
#include "engine/nav/NavMesh.h"

#include "engine/base/Log.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {
// May return null, so callers must check. The static flag limits the error to one log line per
// run, even if many queries fail.
nav::NavWorld* W() {
  nav::NavWorld* w = nav::NavWorld::Current();
  static bool warned = false;
  if (!w && !warned) {
    warned = true;
    Log::Error("Navigation query without a navigation world (module not installed)");
  }
  return w;
}
}  // namespace

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.Clear();
  auto* w = W();
  return w && w->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  hit.position = source;
  auto* w = W();
  // With no world the ray counts as blocked at its start, the same answer as for a source off the
  // mesh.
  if (!w) {
    hit.hit = true;
    return true;
  }
  return w->Raycast(source, target, hit, areaMask);
}

bool NavMesh::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  hit.position = p;
  auto* w = W();
  return w && w->SamplePosition(p, hit, maxDistance, areaMask);
}

bool NavMesh::FindClosestPoint(const Vector3& p, NavMeshHit& hit, int areaMask) {
  // Passes a radius of 10000 units in place of an unlimited one.
  return SamplePosition(p, hit, 1.0e4f, areaMask);
}

void NavMesh::Build() {
  if (auto* w = W()) w->Build();
}

void NavMesh::RebuildRegion(const Vector3& min, const Vector3& max) {
  if (auto* w = W()) w->RebuildRegion(min, max);
}

std::shared_ptr<AsyncOperation> NavMesh::RebuildRegionAsync(const Vector3& min, const Vector3& max) {
  if (auto* w = W()) return w->RebuildRegionAsync(min, max);
  // An operation that is already complete keeps callers from waiting for work that will not
  // happen.
  auto op = std::make_shared<AsyncOperation>();
  op->Complete();
  return op;
}

void NavMesh::SetAsyncSourceRebuilds(bool on) {
  if (auto* w = W()) w->SetAsyncSourceRebuilds(on);
}

int NavMesh::AddLocalMesh(float agentRadius, float agentHeight) {
  auto* w = W();
  // Real ids start at 1, so 0 cannot be mistaken for a registered mesh.
  return w ? w->AddLocalMesh(agentRadius, agentHeight) : 0;
}

void NavMesh::UpdateLocalMesh(int id, const Vector3& min, const Vector3& max) {
  if (auto* w = W()) w->UpdateLocalMesh(id, min, max);
}

std::shared_ptr<AsyncOperation> NavMesh::UpdateLocalMeshAsync(int id, const Vector3& min, const Vector3& max) {
  if (auto* w = W()) return w->UpdateLocalMeshAsync(id, min, max);
  auto op = std::make_shared<AsyncOperation>();
  op->Complete();
  return op;
}

void NavMesh::RemoveLocalMesh(int id) {
  // No warning without a world: owners let go of their meshes while everything shuts down.
  if (auto* w = nav::NavWorld::Current()) w->RemoveLocalMesh(id);
}

void NavMesh::SetSettings(const NavMeshSettings& s) {
  if (auto* w = W()) w->SetSettings(s);
}

NavMeshSettings NavMesh::settings() {
  auto* w = W();
  return w ? w->settings() : NavMeshSettings{};
}

int NavMesh::PolygonCount() {
  auto* w = W();
  return w ? w->PolygonCount() : 0;
}

}  // namespace engine
