#pragma once
#include "engine/base/Math.h"
#include "game/core/IGameElement.h"

namespace qor {

class Character;
class CharacterHand;

/// Everything a fighter can carry (items, and fighters themselves).
class IPickableItem {
 public:
  virtual ~IPickableItem() = default;
  /// Where a carrier holds it.
  [[nodiscard]] virtual engine::Vector3 GetPickHandlePosition() const = 0;
  /// Whether it may be picked now.
  [[nodiscard]] virtual bool IsPickable() const = 0;
  /// Whether it may be thrown.
  [[nodiscard]] virtual bool IsThrowable() const = 0;
  /// Puts it into `hand` of `picker`; false when it refuses.
  virtual bool TryToPick(Character* picker, CharacterHand* hand) = 0;
  /// Lets it go with `force`.
  virtual void Drop(const engine::Vector3& force) = 0;
  /// Throws it with `force`.
  virtual void Throw(const engine::Vector3& force) = 0;
};

/// An object whose blow deals damage; it is also a located element.
class IDamagerItem : public virtual IGameElement {
 public:
  /// The damage a blow by this object deals.
  [[nodiscard]] virtual float GetDamageValue() const = 0;
};

/// A prop that takes damage with a push direction.
class IDamageableItem {
 public:
  virtual ~IDamageableItem() = default;
  /// Takes `damage` pushed along `push`.
  virtual void ApplyDamage(float damage, const engine::Vector3& push) = 0;
};

/// A breakable prop: a key in the level's registry, located through its position.
class IBreakableItem : public virtual IGameElement {};

}  // namespace qor
