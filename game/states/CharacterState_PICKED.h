#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState.h"

namespace qor {

class CharacterHand;
class CharacterInteractions;

/// A fighter carried by another: for now it only knows its carrier and hand, both held weakly so
/// that a carrier that goes away is never read; the turn, lift and dangling come with the carry
/// states.
class CharacterState_PICKED : public CharacterState {
 public:
  /// Stores the carrier and its hand and switches the carried fighter's navigation agent off.
  void SetPicker(Character* picker, CharacterHand* hand);
  /// The carrier (none when it is gone).
  [[nodiscard]] Character* picker() const { return _picker.Get(); }
  /// The carrier's hand that holds the fighter (none when the carrier or its hands are gone, or the
  /// hand is not one of the carrier's).
  [[nodiscard]] CharacterHand* pickerHand() const;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_PICKED"; }

 private:
  engine::Ref<Character> _picker;
  engine::Ref<CharacterInteractions> _pickerHands;  // owns the hand
  int _pickerHandId = -1;
};

/// A fighter dropped or thrown by its carrier: for now it keeps the push it was given; the flight
/// and landing come with the carry states.
class CharacterState_THROWED : public CharacterState {
 public:
  /// Starts the flight with `pushVector`.
  virtual void AddPushForce(const engine::Vector3& pushVector) { _pushVector = pushVector; }
  /// The push given by the last AddPushForce.
  [[nodiscard]] const engine::Vector3& pushVector() const { return _pushVector; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROWED"; }

 private:
  engine::Vector3 _pushVector{0.0f};
};

}  // namespace qor
