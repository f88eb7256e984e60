#pragma once
#include "engine/base/Math.h"

namespace qor {

class CharacterSlot;

/// Anything placed in the world that the camera, hints, slots and AI locate.
class IGameElement {
 public:
  virtual ~IGameElement() = default;
  /// World position.
  [[nodiscard]] virtual engine::Vector3 GetPosition() const = 0;
};

/// A booker of standing slots (fighters).
class ISlotItem {
 public:
  virtual ~ISlotItem() = default;
  /// Remembers `slot` as the booked slot.
  virtual void AddBooking(CharacterSlot* slot) = 0;
  /// Forgets the booked slot (whatever slot is passed).
  virtual void RemoveBooking(CharacterSlot* slot) = 0;
  /// The booked slot, or none.
  [[nodiscard]] virtual CharacterSlot* GetBookedSlot() const = 0;
  /// Straight-line distance from the booker to `slot`.
  [[nodiscard]] virtual float GetSlotDistance(const CharacterSlot& slot) const = 0;
};

}  // namespace qor
