#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"

namespace qor {

/// Base of a fighter's parts: each sits on a child object of the fighter's root.
class CharacterComponent : public engine::Component {
 public:
  /// The fighter this part belongs to (found on the parents on first use; none when missing).
  [[nodiscard]] Character* character() const {
    if (Character* c = _character.Get()) return c;
    if (gameObject()) _character = gameObject()->GetComponentInParent<Character>(true);
    return _character.Get();
  }
  /// Binds the part to `c`.
  void SetCharacter(Character* c) { _character = c; }

 private:
  mutable engine::Ref<Character> _character;
};

}  // namespace qor
