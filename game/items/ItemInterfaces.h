#pragma once
#include <string>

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

/// A ledge's edge as the jump and climb states read it (a jumpable element's queries).
class IJumpableElement {
 public:
  virtual ~IJumpableElement() = default;
  /// The point of the edge nearest in depth to `position`, moved back along x (where a jump starts).
  [[nodiscard]] virtual engine::Vector3 GetNearestFloorPoint(const engine::Vector3& position) const = 0;
  /// The same moved forward along x (where a jump or climb ends).
  [[nodiscard]] virtual engine::Vector3 GetNearestRoofPoint(const engine::Vector3& position) const = 0;
};

/// The settings of a climbable ledge that the climb state reads.
struct ClimbSettings {
  bool isLeft = false;
  bool canClimbup = false;
  bool canSwing = false;
  bool canFlip = false;
  bool canFall = false;
  engine::Vector3 roofNavMeshRayCastOffset{0.0f};
};

/// A climbable ledge: the edge queries and its climb settings.
class IClimbableElement : public virtual IJumpableElement {
 public:
  [[nodiscard]] virtual ClimbSettings GetClimbSettings() const = 0;
};

/// A ladder: its top (the item's own position is its foot).
class ILadderItem {
 public:
  virtual ~ILadderItem() = default;
  /// World position of the ladder's top (`roof`).
  [[nodiscard]] virtual engine::Vector3 GetRoofPosition() const = 0;
};

/// A power-up consumed on grab.
class IPowerupItem {
 public:
  virtual ~IPowerupItem() = default;
  /// True once consumed (`powerUpState` CONSUMED).
  [[nodiscard]] virtual bool IsConsumed() const = 0;
  /// The fighter's clip for the hand that holds it (`consumeCharacterAnimation_R` or `_L`).
  [[nodiscard]] virtual std::string GetConsumeCharacterAnimation(int hand) const = 0;
  /// `consumeItemSfx`: the audio event played on consumption (may be empty).
  [[nodiscard]] virtual std::string GetConsumeItemSfx() const = 0;
  /// Applies the item's stats modifiers to `character`; false when already consumed.
  virtual bool Consume(Character* character, int hand) = 0;
  /// `consumedFx` and `consumedFxDuration` as the last Consume set them.
  [[nodiscard]] virtual int GetConsumedFx() const = 0;
  [[nodiscard]] virtual float GetConsumedFxDuration() const = 0;
};

}  // namespace qor
