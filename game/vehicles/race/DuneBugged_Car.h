#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class TextMesh;
class WaypointCircuit;
class Collider;
}  // namespace engine

namespace qor {

class AutoCam;

/// Follows a closed route: keeps the distance travelled along it (growing past one lap) and moves a
/// target point ahead of the racer for the computer driver to steer at.
class WaypointProgressTracker : public engine::Component {
 public:
  enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };
  /// The circuit's length, shared by every racer (taken from the first circuit asked).
  static inline float CircuitLenght = 0;

  engine::Ref<engine::WaypointCircuit> circuit;
  engine::Ref<engine::Object> target;
  float lookAheadForTargetOffset = 5;
  float lookAheadForTargetFactor = 0.1f;
  float lookAheadForSpeedOffset = 10;
  float lookAheadForSpeedFactor = 0.2f;
  ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
  float progressDistance = 0;
  float speed = 0;
  /// The point-to-point style's current waypoint.
  int progressNum = 0;

  void Reset();
  /// One step with the racer at `position` (Update calls it with the frame time).
  void Step(float dt, const engine::Vector3& position);

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Vector3 lastPosition_{0.0f};
  bool hasLast_ = false;
};

/// A racer's name, position text, lap count and finish (on a child of the racer's root).
class DuneBugged_Car : public engine::Component {
 public:
  engine::Ref<engine::Object> myCar;
  std::string gvName;
  std::string gvShortName;
  engine::Ref<engine::TextMesh> gvText;
  engine::Ref<WaypointProgressTracker> gvProgressionTraker;
  engine::Ref<engine::TextMesh> laps;
  float _timer = 0;
  float _totalTimer = 0;
  int oldLaps = 11;
  int newLaps = 0;
  bool raceCompletedForMe = false;

  [[nodiscard]] float progress() const;
  /// "st", "nd", "rd" for the first three places (index 0..2), "th" after.
  [[nodiscard]] static const char* PositionSuffix(int index);
  /// The 0.1 s update: position text, laps, finish.
  void Tick();

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Finish-line volume: ends the race phase; moves finished buggies onto the after-race route, stops
/// them (isSecondFinish) or, with the race camera set, ends the level.
class DuneBugged_FinishChangeRoute : public engine::Component {
 public:
  engine::Ref<AutoCam> raceCamera;
  bool isSecondFinish = false;
  engine::Ref<engine::WaypointCircuit> circuit;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
