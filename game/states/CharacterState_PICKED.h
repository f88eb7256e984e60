#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace qor {

class CharacterHand;
class CharacterInteractions;

/// A fighter carried by another: it turns, is lifted and then dangles with its pick point on the
/// carrier's hand. Carrier and hand are held weakly: a carrier that goes away (or is switched off)
/// lets the body fall, and it lands like a dropped one.
class CharacterState_PICKED : public CharacterState {
 public:
  enum class STATE { TURN = 0, UP = 1, lOOP = 2, FLYING = 3 };

  void Begin() override;
  void Update() override;
  void LateUpdate() override;
  /// Stores the carrier and its hand and switches the carried fighter's navigation agent off.
  void SetPicker(Character* picker, CharacterHand* hand);
  /// The carrier (none when it is gone).
  [[nodiscard]] Character* picker() const { return _picker.Get(); }
  /// The carrier's hand that holds the fighter (none when the carrier or its hands are gone, or the
  /// hand is not one of the carrier's).
  [[nodiscard]] CharacterHand* pickerHand() const;
  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_PICKED"; }

  /// Where the carried fighter stands so that its pick point `pickPoint` (frame pixels) lies on the
  /// hand at `hand`: the frame's pixel (128, 200) is the fighter's position, 20 pixels a unit.
  [[nodiscard]] static engine::Vector3 PlaceOnHand(const engine::Vector3& hand, const engine::Vector3& pickPoint,
                                                   bool facingRight);

 private:
  /// True (and the body let go) when the carrier can no longer hold it.
  bool LetGoWhenCarrierIsGone();

  engine::Ref<Character> _picker;
  engine::Ref<CharacterInteractions> _pickerHands;  // owns the hand
  int _pickerHandId = -1;
  bool _hadPicker = false;
  STATE _state = STATE::TURN;
};

/// A fighter dropped or thrown by its carrier: the body flies on a rigid body of its own, hurts the
/// fighters of its own side and the props it passes, cannot leave the walkable area, and lands
/// stunned. Input and blows are ignored during the flight.
class CharacterState_THROWED : public CharacterState {
 public:
  enum class STATE { FLYING = 0, FALLING = 1 };
  /// A flight that never settles lands after this long.
  static constexpr float MAX_FLY_TIME = 4.0f;
  /// Below this speed (units per second) a body that has flown counts as at rest.
  static constexpr float REST_SPEED = 0.2f;

  void Begin() override;
  void Update() override;
  void End() override;
  void ProcessInput(InputState&) override {}
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  /// Starts the flight: a rigid body pushed by `pushVector` as a force, the body moved 1.8 units
  /// along the push.
  virtual void AddPushForce(const engine::Vector3& pushVector);
  /// The push given by the last AddPushForce.
  [[nodiscard]] const engine::Vector3& pushVector() const { return _pushVector; }
  [[nodiscard]] engine::Rigidbody* rigidBody() const { return _rigidBody.Get(); }
  [[nodiscard]] const engine::Vector3& originalPosition() const { return _originalPosition; }
  [[nodiscard]] bool flying() const { return _flying; }
  [[nodiscard]] float flyTime() const { return _flyTime; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROWED"; }

 private:
  void Land();

  engine::Ref<engine::Rigidbody> _rigidBody;
  STATE _state = STATE::FLYING;
  bool _flying = false;
  std::vector<engine::Ref<Character>> _hittedCharacters;
  engine::Vector3 _originalPosition{0.0f};
  float _flyTime = 0.0f;
  engine::Ref<engine::CapsuleCollider> _capsuleCollider;
  engine::Vector3 _capsuleCentre{0.0f, 0.5f, 0.0f};
  engine::Vector3 _pushVector{0.0f};
  bool _landed = false;
  bool _startedOnMesh = false;  // _originalPosition lies on the walkable area
  bool _ownBody = true;         // the flight's body was added for it (else restored at the end)
  bool _bodyWasKinematic = false;
  bool _bodyUsedGravity = true;
  int _bodyConstraints = 0;
};

}  // namespace qor
