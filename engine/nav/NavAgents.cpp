// Agents: crowd records, clamping of script moves to the mesh, steering and the priority rule.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/NavInternal.h"
#include "engine/scene/Object.h"

namespace engine::nav {

namespace {
using S = NavAgentAccess::State;
constexpr int kBaseFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr int kAvoidFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
constexpr float kArrivalSlack = 0.05f;

bool Steering(const NavMeshAgent& a) {
  const S& s = NavAgentAccess::S(a);
  return s.hasDestination && !s.stopped && !s.arrived && a.speed > 0;
}
}  // namespace

int NavWorld::Impl::FilterType(int areaMask) {
  const int mask = static_cast<int>(static_cast<unsigned>(areaMask) & 0xffffu);
  if (mask == 0xffff || !crowd) return 0;
  for (std::size_t i = 0; i < filterMasks.size(); ++i)
    if (filterMasks[i] == mask) return static_cast<int>(i);
  if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
  filterMasks.push_back(mask);
  crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1))->setIncludeFlags(static_cast<unsigned short>(mask));
  return static_cast<int>(filterMasks.size() - 1);
}

void NavWorld::Impl::Teleport(NavMeshAgent& a, dtPolyRef ref, const Vector3& p) {
  S& s = NavAgentAccess::S(a);
  if (!crowd || s.crowdIndex < 0) return;
  dtCrowdAgent* ag = crowd->getEditableAgent(s.crowdIndex);
  ag->corridor.reset(ref, V(p));
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  dtVcopy(ag->npos, V(p));
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  if (Steering(a)) {
    Vector3 tp;
    const Vector3 ext(1.0f, settings.agentHeight, 1.0f);
    if (dtPolyRef tref = Nearest(s.destination, ext, a.areaMask, tp)) crowd->requestMoveTarget(s.crowdIndex, tref, V(tp));
  }
}

void NavWorld::Impl::Place(NavMeshAgent& a) {
  S& s = NavAgentAccess::S(a);
  if (!crowd || s.crowdIndex >= 0) return;
  const Vector3 at = a.transform().position();
  Vector3 p;
  const dtPolyRef ref = Nearest(at, Vector3(2.0f, settings.agentHeight * 2.0f, 2.0f), a.areaMask, p);
  if (!ref) {
    if (!s.warnedOffMesh) Log::Warningf("NavMeshAgent \"{}\" is not close enough to the navigation mesh", a.name());
    s.warnedOffMesh = true;
    s.onMesh = false;
    return;
  }
  dtCrowdAgentParams ap{};
  ap.radius = a.radius;
  ap.height = a.height;
  ap.maxAcceleration = a.acceleration;
  ap.maxSpeed = 0;
  ap.collisionQueryRange = a.radius * 12.0f;
  ap.pathOptimizationRange = a.radius * 30.0f;
  ap.updateFlags = kBaseFlags | kAvoidFlags;
  ap.separationWeight = 2.0f;
  ap.queryFilterType = static_cast<unsigned char>(FilterType(a.areaMask));
  const int idx = crowd->addAgent(V(p), &ap);
  if (idx < 0) {
    Log::Errorf("NavMeshAgent \"{}\": the crowd is full", a.name());
    return;
  }
  byCrowdIndex[static_cast<std::size_t>(idx)] = &a;
  s.crowdIndex = idx;
  s.onMesh = true;
  s.warnedOffMesh = false;
  Teleport(a, ref, p);
  a.transform().SetPosition(p);
  s.lastWritten = a.transform().position();
}

void NavWorld::Impl::RemoveFromCrowd(NavMeshAgent& a) {
  S& s = NavAgentAccess::S(a);
  if (crowd && s.crowdIndex >= 0) {
    crowd->removeAgent(s.crowdIndex);
    byCrowdIndex[static_cast<std::size_t>(s.crowdIndex)] = nullptr;
  }
  s.crowdIndex = -1;
}

float NavWorld::Impl::CorridorLength(NavMeshAgent& a) {
  S& s = NavAgentAccess::S(a);
  const dtCrowdAgent* ag = crowd->getAgent(s.crowdIndex);
  float straight[kMaxCorners * 3];
  int n = 0;
  query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                          straight, nullptr, nullptr, &n, kMaxCorners);
  float len = 0;
  Vector3 prev(ag->npos[0], ag->npos[1], ag->npos[2]);
  for (int i = 0; i < n; ++i) {
    const Vector3 c(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    len += glm::length(c - prev);
    prev = c;
  }
  return len;
}

void NavWorld::Impl::UpdateAgents(float dt) {
  if (!crowd) {
    for (NavMeshAgent* a : agents) NavAgentAccess::S(*a).onMesh = false;
    return;
  }
  struct Pinned {
    int idx;
    dtPolyRef ref;
    float pos[3];
  };
  std::vector<Pinned> pinned;
  std::vector<NavMeshAgent*> steering;
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents)) {
    S& s = NavAgentAccess::S(*a);
    if (s.crowdIndex < 0) Place(*a);
    if (s.crowdIndex < 0) continue;
    dtCrowdAgent* ag = crowd->getEditableAgent(s.crowdIndex);
    const Vector3 tp = a->transform().position();
    if (tp != s.lastWritten) {
      // Moved by a script: walk the mesh from the last mesh point toward it, stop at the edge.
      dtQueryFilter f = Filter(a->areaMask);
      dtPolyRef start = ag->corridor.getFirstPoly();
      Vector3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
      if (!query->isValidPolyRef(start, &f)) start = Nearest(from, Vector3(2.0f, settings.agentHeight, 2.0f), a->areaMask, from);
      if (start) {
        dtPolyRef visited[64];
        int nv = 0;
        Vector3 r = from;
        query->moveAlongSurface(start, V(from), V(tp), &f, &r.x, visited, &nv, 64);
        if (nv == 0) {
          // No polygon reached: the record's polygon does not hold its point. Start again from the
          // polygon under the point rather than leave the agent held there for good.
          start = Nearest(from, Vector3(2.0f, settings.agentHeight, 2.0f), a->areaMask, from);
          r = from;
          if (start) query->moveAlongSurface(start, V(from), V(tp), &f, &r.x, visited, &nv, 64);
        }
        const dtPolyRef last = nv > 0 ? visited[nv - 1] : start;
        float h = r.y;
        if (dtStatusSucceed(query->getPolyHeight(last, V(r), &h))) r.y = h;
        Teleport(*a, last, r);
        if (a->updatePosition) a->transform().SetPosition(r);
      }
      s.lastWritten = a->transform().position();
    }
    const bool steer = Steering(*a);
    // Priority: an agent gives way only to neighbours at least as important (lower or equal number).
    bool yields = false;
    for (int i = 0; i < ag->nneis; ++i) {
      NavMeshAgent* other = byCrowdIndex[static_cast<std::size_t>(ag->neis[i].idx)];
      if (other && other->avoidancePriority <= a->avoidancePriority) yields = true;
    }
    dtCrowdAgentParams ap = ag->params;
    ap.radius = a->radius;
    ap.height = a->height;
    ap.maxAcceleration = a->acceleration;
    ap.maxSpeed = steer ? a->speed : 0.0f;
    if (steer && !a->autoBraking && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      // The crowd always slows down within two radii of the goal; undo that scale so the agent
      // keeps its speed up to the goal (never stepping past it).
      const float slow = a->radius * 2.0f;
      const float dist = s.remaining;
      if (dist < slow && dist > 1e-4f) ap.maxSpeed = std::min(a->speed, dist / std::max(dt, 1e-4f)) * slow / dist;
    }
    ap.collisionQueryRange = a->radius * 12.0f;
    ap.pathOptimizationRange = a->radius * 30.0f;
    // A standing record's own velocity is thrown away after the update, so it samples no avoidance
    // (the others still steer round it: they see it as a neighbour whatever its flags).
    ap.updateFlags = static_cast<unsigned char>(kBaseFlags | (steer && (yields || ag->nneis == 0) ? kAvoidFlags : 0));
    ap.queryFilterType = static_cast<unsigned char>(FilterType(a->areaMask));
    crowd->updateAgentParameters(s.crowdIndex, &ap);
    if (steer && (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED)) {
      // Resumed, or the crowd dropped the target (its ground went away): ask again, or give up the path.
      Vector3 tp;
      if (dtPolyRef tref = Nearest(s.destination, Vector3(1.0f, settings.agentHeight, 1.0f), a->areaMask, tp)) {
        crowd->requestMoveTarget(s.crowdIndex, tref, V(tp));
      } else {
        s.hasPath = false;
        s.pathStatus = NavMeshPathStatus::PathInvalid;
      }
    }
    if (steer) {
      steering.push_back(a);
    } else {
      if (ag->targetState != DT_CROWDAGENT_TARGET_NONE) crowd->resetMoveTarget(s.crowdIndex);
      // A rebuilt tile leaves the record on a polygon that is no more: find the one under it now,
      // once, or the crowd repairs it on every update (a nearest-polygon search and a new wall
      // neighbourhood each frame) and the write-back below hands it the stale one again.
      dtPolyRef ref = ag->corridor.getFirstPoly();
      if (!mesh->isValidPolyRef(ref)) {
        Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
        if (dtPolyRef fresh = Nearest(at, Vector3(2.0f, settings.agentHeight, 2.0f), a->areaMask, at)) {
          ag->corridor.reset(fresh, V(at));
          dtVcopy(ag->npos, V(at));
          ref = fresh;
        }
      }
      Pinned p{s.crowdIndex, ref, {ag->npos[0], ag->npos[1], ag->npos[2]}};
      pinned.push_back(p);
      s.velocity = Vector3(0.0f);
    }
  }
  crowd->update(dt, nullptr);
  // Clamp records stay where their scripts put them; the crowd's collision pass must not push them.
  // Its push also moved the corridor, possibly onto another polygon: put that back too, or the next
  // script move would start from a polygon the agent is not on and never get off it.
  for (const Pinned& p : pinned) {
    dtCrowdAgent* ag = crowd->getEditableAgent(p.idx);
    if (p.ref) ag->corridor.reset(p.ref, p.pos);
    dtVcopy(ag->npos, p.pos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
  for (NavMeshAgent* a : steering) {
    S& s = NavAgentAccess::S(*a);
    const dtCrowdAgent* ag = crowd->getAgent(s.crowdIndex);
    const Vector3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    s.velocity = Vector3(ag->vel[0], ag->vel[1], ag->vel[2]);
    Transform& t = a->transform();
    if (a->updatePosition) t.SetPosition(pos);
    s.lastWritten = t.position();
    if (a->updateRotation && glm::length(Vector2(s.velocity.x, s.velocity.z)) > 0.1f) {
      const Vector3 fwd = t.forward();
      const float cur = std::atan2(fwd.x, fwd.z);
      const float want = std::atan2(s.velocity.x, s.velocity.z);
      float diff = std::remainder(want - cur, 6.2831853f);
      const float step = glm::radians(a->angularSpeed) * dt;
      diff = std::clamp(diff, -step, step);
      t.SetRotation(glm::angleAxis(cur + diff, Vector3(0, 1, 0)));
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      s.remaining = CorridorLength(*a);
      if (s.remaining <= a->stoppingDistance + kArrivalSlack) {
        s.arrived = true;
        s.velocity = Vector3(0.0f);
        crowd->resetMoveTarget(s.crowdIndex);
      }
    }
  }
}

void NavWorld::AgentEnabled(NavMeshAgent& a) {
  Impl& m = *impl_;
  S& s = NavAgentAccess::S(a);
  if (!s.registered) {
    m.agents.push_back(&a);
    s.registered = true;
  }
  m.EnsureMesh();
  m.Place(a);
}

void NavWorld::AgentDisabled(NavMeshAgent& a) {
  Impl& m = *impl_;
  S& s = NavAgentAccess::S(a);
  m.RemoveFromCrowd(a);
  m.agents.erase(std::remove(m.agents.begin(), m.agents.end(), &a), m.agents.end());
  s.registered = false;
  s.onMesh = false;
  s.velocity = Vector3(0.0f);
}

bool NavWorld::SetDestination(NavMeshAgent& a, const Vector3& target) {
  Impl& m = *impl_;
  S& s = NavAgentAccess::S(a);
  m.EnsureMesh();
  if (s.crowdIndex < 0) m.Place(a);
  if (!m.crowd || s.crowdIndex < 0) {
    Log::Warningf("NavMeshAgent \"{}\": SetDestination needs an active agent placed on the navigation mesh", a.name());
    return false;
  }
  Vector3 tp;
  const dtPolyRef tref = m.Nearest(target, Vector3(1.0f, m.settings.agentHeight, 1.0f), a.areaMask, tp);
  if (!tref) return false;
  const dtCrowdAgent* ag = m.crowd->getAgent(s.crowdIndex);
  NavMeshPath path;
  CalculatePath(Vector3(ag->npos[0], ag->npos[1], ag->npos[2]), tp, a.areaMask, path);
  s.pathStatus = path.status;
  s.hasPath = path.status != NavMeshPathStatus::PathInvalid;
  s.remaining = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i) s.remaining += glm::length(path.corners[i] - path.corners[i - 1]);
  s.destination = target;
  s.hasDestination = true;
  s.arrived = false;
  m.crowd->requestMoveTarget(s.crowdIndex, tref, V(tp));
  return true;
}

void NavWorld::ResetPath(NavMeshAgent& a) {
  Impl& m = *impl_;
  S& s = NavAgentAccess::S(a);
  s.hasDestination = s.hasPath = s.arrived = false;
  s.remaining = 0;
  s.pathStatus = NavMeshPathStatus::PathInvalid;
  if (m.crowd && s.crowdIndex >= 0) m.crowd->resetMoveTarget(s.crowdIndex);
}

bool NavWorld::Warp(NavMeshAgent& a, const Vector3& p) {
  Impl& m = *impl_;
  S& s = NavAgentAccess::S(a);
  m.EnsureMesh();
  Vector3 q;
  const dtPolyRef ref = m.Nearest(p, Vector3(2.0f, m.settings.agentHeight * 2.0f, 2.0f), a.areaMask, q);
  if (!ref) {
    Log::Warningf("NavMeshAgent \"{}\": no navigation mesh near the warp point", a.name());
    return false;
  }
  ResetPath(a);
  a.transform().SetPosition(q);
  s.lastWritten = a.transform().position();
  if (s.crowdIndex >= 0) m.Teleport(a, ref, q);
  return true;
}

std::vector<Vector3> NavWorld::Corners(const NavMeshAgent& a) {
  Impl& m = *impl_;
  const S& s = NavAgentAccess::S(a);
  std::vector<Vector3> out;
  if (!m.crowd || s.crowdIndex < 0 || !s.hasPath) return out;
  const dtCrowdAgent* ag = m.crowd->getAgent(s.crowdIndex);
  float straight[kMaxCorners * 3];
  int n = 0;
  m.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                            straight, nullptr, nullptr, &n, kMaxCorners);
  for (int i = 0; i < n; ++i) out.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return out;
}

}  // namespace engine::nav
