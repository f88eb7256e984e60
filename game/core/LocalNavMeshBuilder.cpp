/*
 * Gives each enabled builder one local mesh of its own: enabling registers the mesh, builds it at
 * once and starts a routine that keeps asking for worker rebuilds. Both kinds of rebuild take
 * their box from the same snapped centre. The mesh id ties the steps together, and 0 means there
 * is nothing to rebuild.
 */
#include "game/core/LocalNavMeshBuilder.h"

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace qor {

namespace {
// Floor rather than truncation, so negative values also snap downwards: with q = 8, 13 gives 8 and
// -3 gives -8. A step of zero or less returns v unchanged, which avoids a division by zero.
float Quantize(float v, float q) { return q > 0.0f ? q * std::floor(v / q) : v; }
}  // namespace

void LocalNavMeshBuilder::RegenerateAll() {
  // A new list: a rebuild may enable or disable builders while this walks them.
  for (LocalNavMeshBuilder* b : engine::Object::FindObjectsOfType<LocalNavMeshBuilder>(false))
    if (b->enabled()) b->UpdateNavMesh(false);
}

void LocalNavMeshBuilder::QuantizedBounds(engine::Vector3& mn, engine::Vector3& mx) const {
  engine::Object* tracked = m_Tracked.Get();
  const engine::Vector3 p = tracked ? tracked->transform().position() : transform().position();
  // With the default size the steps are 8, 2 and 8, so (13, 3, -3) gives the centre (8, 2, -8) and
  // x runs from -32 to 48. The box stays put until the target crosses a step.
  const engine::Vector3 c{Quantize(p.x, m_Size.x * 0.1f), Quantize(p.y, m_Size.y * 0.1f), Quantize(p.z, m_Size.z * 0.1f)};
  mn = c - m_Size * 0.5f;
  mx = c + m_Size * 0.5f;
}

void LocalNavMeshBuilder::UpdateNavMesh(bool asyncUpdate) {
  // Built as a local mesh of its own: the global settings stay what every other rebuild uses.
  if (m_NavMesh == 0) return;
  engine::Vector3 mn, mx;
  QuantizedBounds(mn, mx);
  if (asyncUpdate) {
    if (m_Operation && !m_Operation->isDone()) return;
    m_Operation = engine::NavMesh::UpdateLocalMeshAsync(m_NavMesh, mn, mx);
  } else {
    engine::NavMesh::UpdateLocalMesh(m_NavMesh, mn, mx);
  }
}

engine::Routine LocalNavMeshBuilder::Periodic() {
  for (;;) {
    co_await engine::WaitForSeconds{0.16f};
    UpdateNavMesh(true);
    // Waiting here makes the next pause count from the end of a rebuild, not from its start.
    if (m_Operation) co_await engine::WaitFor(m_Operation);
  }
}

void LocalNavMeshBuilder::OnEnable() {
  if (m_NavMesh == 0) m_NavMesh = engine::NavMesh::AddLocalMesh(kAgentRadius, kAgentHeight);
  if (!m_Tracked.Get()) m_Tracked = gameObject();
  UpdateNavMesh(false);
  StopRoutine(_routine);
  _routine = StartRoutine(Periodic());
}

void LocalNavMeshBuilder::OnDisable() {
  StopRoutine(_routine);
  _routine = {};
  if (m_NavMesh != 0) engine::NavMesh::RemoveLocalMesh(m_NavMesh);
  // Makes later UpdateNavMesh calls return early and the next OnEnable register a new mesh.
  m_NavMesh = 0;
}

void LocalNavMeshBuilder::Register(engine::TypeRegistry& reg) {
  reg.Class<LocalNavMeshBuilder>("LocalNavMeshBuilder")
      .Base<engine::Component>()
      .Field("m_Tracked", &LocalNavMeshBuilder::m_Tracked)
      .Field("m_Size", &LocalNavMeshBuilder::m_Size);
}

}  // namespace qor
