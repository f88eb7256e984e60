#pragma once
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Bumpercar;
class Character;

/// The computer partner's step in the bumper-car arena: beats a car that comes within reach and
/// otherwise keeps away from the cars. Wasted cars are left alone.
class BUMPERCAR_FIGHT : public ZFC::Task {
 public:
  /// Squared distance under which the partner turns on a car and attacks.
  static constexpr float kAttackDistanceSq = 20.0f;
  /// Within this distance of a car the partner backs away from it.
  float keepAway = 8.0f;

  void Do() override;
  /// The nearest car still in the game, or none.
  [[nodiscard]] static Bumpercar* NearestCar(const Character& c);
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
