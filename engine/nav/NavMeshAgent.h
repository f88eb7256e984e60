#pragma once
#include "engine/nav/NavTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// An agent on the navigation mesh. Enabled, it keeps its object on the mesh: a transform moved by
/// a script moves along the mesh from the last mesh position toward the new one, stops at the edge
/// and takes the mesh's height. With a destination it steers there with the crowd (at the
/// navigation update, after Update routines and before LateUpdate); without one it is only a clamp
/// record and an obstacle the others avoid. Disabled, it leaves the transform alone.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  /// Degrees per second the object turns toward its motion (updateRotation).
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2.0f;
  /// 0 most important .. 99 least: an agent yields only to agents at least as important.
  int avoidancePriority = 50;
  /// Area mask of the polygons it may walk.
  int areaMask = NavAreas::AllAreas;
  bool updatePosition = true;
  bool updateRotation = true;

  /// Computes the path now; false when the destination or the agent is off the mesh.
  bool SetDestination(const Vector3& target);
  [[nodiscard]] Vector3 destination() const { return s_.destination; }
  void ResetPath();
  [[nodiscard]] bool isStopped() const { return s_.stopped; }
  void SetStopped(bool stopped);
  /// Puts the agent on the mesh point nearest `p` (also while disabled); false when none is near.
  bool Warp(const Vector3& p);

  [[nodiscard]] Vector3 velocity() const { return s_.velocity; }
  /// Always false: paths are computed synchronously.
  [[nodiscard]] bool pathPending() const { return false; }
  [[nodiscard]] bool hasPath() const { return s_.hasPath; }
  [[nodiscard]] NavMeshPathStatus pathStatus() const { return s_.pathStatus; }
  /// Length of what is left of the path (0 without a path).
  [[nodiscard]] float remainingDistance() const { return s_.hasPath ? s_.remaining : 0.0f; }
  [[nodiscard]] bool isOnNavMesh() const { return s_.onMesh; }
  /// The corners still to walk.
  [[nodiscard]] std::vector<Vector3> pathCorners() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(TypeRegistry& reg);

 private:
  friend struct NavAgentAccess;
  struct State {
    Vector3 destination{0.0f};
    Vector3 velocity{0.0f};
    Vector3 lastWritten{0.0f};  // transform position after our last write (or read)
    float remaining = 0.0f;
    bool hasDestination = false;
    bool hasPath = false;
    bool arrived = false;
    bool stopped = false;
    bool onMesh = false;
    bool registered = false;
    bool warnedOffMesh = false;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    int crowdIndex = -1;
  };
  State s_;
};

}  // namespace engine
