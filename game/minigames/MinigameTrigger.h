#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Which heroes a minigame trigger needs.
enum class MinigameTriggerType { GormAndValix = 0, Gorm = 1, Valix = 2, GormOrValix = 3 };

/// The trigger volume that starts a minigame. So far only its registration with the level hub
/// while enabled; the start of the minigame comes with the minigames.
class MinigameTrigger : public engine::Component {
 public:
  MinigameTriggerType triggerType = MinigameTriggerType::GormAndValix;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
