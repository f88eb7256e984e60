#pragma once
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class HUDCharacter;
class Player;

/// Binds a hero panel to a player slot's hero, again whenever the slot changes.
class HUDPlayer : public engine::Component {
 public:
  /// The player slot (0 or 1) whose hero the panel shows.
  int playerID = 0;
  /// The panel it drives.
  engine::Ref<HUDCharacter> hudCharacter;

  /// Binds the panel to the slot's hero; a slot with no hero chosen leaves it as it is.
  void InitializeView();
  /// The slot's change handler.
  void hPlayerChanged();

  void Start() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  Player* _player = nullptr;
  engine::Connection _sub;
};

}  // namespace qor
