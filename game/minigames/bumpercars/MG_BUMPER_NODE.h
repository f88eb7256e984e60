#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Bumpercar;
class Character;

/// The computer partner's step in the bumper-car arena: hits a car that comes close, otherwise
/// flees the cars toward the side with most room, and goes back to the other hero when the two are
/// too far apart. Its answer is always no. Wasted cars are out of the game and ignored.
class MG_BUMPER_NODE : public ZFC::YesNo {
 public:
  /// Squared distance under which the partner turns on a car and hits it.
  static constexpr float kHitDistanceSq = 20.0f;

  /// Every bumper car of the scene, gathered at the first execution.
  std::vector<engine::Ref<Bumpercar>> _cars;
  /// The direction chosen in the last frame.
  engine::Vector3 escapeDir{0.0f};
  /// Whether the last choice asked to run.
  bool run = false;

  void Begin() override;
  void Do() override;
  /// The smallest squared distance from `point` to a live car, and that car (the first on equal
  /// distances); the largest float and none without a live car.
  [[nodiscard]] float GetMinDist(const engine::Vector3& point, Bumpercar** car) const;
  /// The flight direction of `fighter`; sets `run`.
  engine::Vector3 Escape(const Character& fighter);

  static void Register(engine::TypeRegistry& reg);

 private:
  bool _returning = false;  // only for the log line when the walk back begins
};

}  // namespace qor
