#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"

namespace qor {

/// Base of a fighter's parts: each sits on a child object of the fighter's root. At start it binds
/// to the fighter (Initialize) and each frame it takes its one step (Exec).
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

  /// Binds the part to the Character on its parent object, when the parent has one (otherwise the
  /// fighter is still looked up on the parents on first use).
  virtual void Initialize() {
    engine::Transform* parent = transform().parent();
    if (!parent || !parent->gameObject()) return;
    if (Character* c = parent->gameObject()->GetComponent<Character>()) _character = c;
  }
  /// The part's per-frame step; nothing in the base.
  virtual void Exec() {}

  void Start() override { Initialize(); }
  void Update() override { Exec(); }

 private:
  mutable engine::Ref<Character> _character;
};

}  // namespace qor
