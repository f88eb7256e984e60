#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The supermarket level's counter of enemies finished off by its traps (the damager cart and the
/// invisible fist), for the achievement of ten.
class LVL_SUPERMARKET : public engine::Component {
 public:
  static inline engine::Ref<LVL_SUPERMARKET> instance;
  int nEnemiesDeadByInvisibleFist = 0;

  /// One more trap kill; from the tenth on the achievement is unlocked.
  void ProcessAchievement();

  void Awake() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
