#pragma once
#include "engine/base/Handle.h"
#include "game/characters/CharacterComponent.h"
#include "game/characters/CharacterHand.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A fighter's hands and interactions. So far only the mid point the camera follows; hands,
/// picking and interactive items come with the fighters.
class CharacterInteractions : public CharacterComponent {
 public:
  /// Whether button prompts are shown for this fighter.
  bool showHints = true;
  /// The fighter's visual middle: a child transform of the fighter, made on first use (none when
  /// the part has no fighter).
  [[nodiscard]] engine::Transform* midPoint();

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<engine::Object> _midPoint;
};

}  // namespace qor
