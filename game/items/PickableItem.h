#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/items/Item.h"

namespace engine {
class TypeRegistry;
class Collider;
class Rigidbody;
class Object;
}  // namespace engine

namespace qor {

class CharacterAttack;

/// An item a fighter carries in a hand (boxes, sticks, pans, bottles): offered to the fighter that
/// touches it, carried, swung, dropped or thrown; a throw hurts the opposing fighters it meets; it
/// lands and wears out after a few uses.
class PickableItem : public Item, public IPickableItem {
 public:
  enum class PICKABLEBY { GOOD = 0, EVIL = 1, BOTH = 2 };
  enum class Type { SMALL_BOX = 0, BIG_BOX = 1, STICK = 2, PAN = 3 };
  enum class STATE { DEFAULT = 0, PICKABLE = 1, PICKED = 2, DROPPING = 3 };

  PICKABLEBY pickableBy = PICKABLEBY::BOTH;
  Type type = Type::SMALL_BOX;
  /// What IsThrowable answers.
  bool canBeThrown = true;
  /// Exactly one of them is enabled in each state (DEFAULT and PICKABLE share the first).
  engine::Ref<engine::Collider> collider_DEFAULT, collider_PICKED, collider_DROPPING;
  float meleeDamageAdd = 1.0f;
  float rangedDamageAdd = 1.0f;
  /// Uses left.
  float health = 2.0f;
  /// Shown when the item wears out (a broken stick's pieces, a bottle's shards).
  engine::Ref<engine::Object> objectToActiveOnDestroy;
  /// Audio event played when a thrown item lands.
  std::string sfxGroundHit;
  /// Audio event played when the item, held in a hand, lands a blow.
  std::string sfxHit;

  [[nodiscard]] STATE state() const { return _state; }
  /// The carrier, or none.
  [[nodiscard]] Character* picker() const { return _picker.Get(); }
  /// The carrier's hand that holds the item (none when not carried or the carrier is gone).
  [[nodiscard]] CharacterHand* hand() const { return _picker.Get() ? _hand : nullptr; }
  /// The fighter that dropped or threw the item last, or none.
  [[nodiscard]] Character* dropper() const { return _dropper.Get(); }
  /// The current flight is a throw that still hurts.
  [[nodiscard]] bool thrown() const { return _isThrow; }
  /// Still flying upward (an item without a body of its own never is).
  [[nodiscard]] bool rising() const;
  [[nodiscard]] bool destroyed() const { return _destroyed; }
  [[nodiscard]] float droppingTime() const { return _droppingTime; }
  /// Fighters hit in the last flight step.
  [[nodiscard]] const std::vector<engine::Ref<Character>>& hittedCharacters() const { return _hittedCharacters; }

  void SetDontCheckDistance(bool v) { _dontCheckDistance = v; }
  void SetStartInDefaultState(bool v) { _startInDefaultState = v; }

  // IPickableItem
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override;
  [[nodiscard]] bool IsPickable() const override;
  [[nodiscard]] bool IsThrowable() const override { return canBeThrown; }
  bool TryToPick(Character* picker, CharacterHand* hand) override;
  void Drop(const engine::Vector3& force) override;
  /// Logged "TF:", then a drop with 0.75 x force + (0, 200, 0) that hurts.
  void Throw(const engine::Vector3& force) override;

  [[nodiscard]] float GetDamageValue() const override;
  void Destroy() override;

  virtual void ProcessHits(float throwTime);
  [[nodiscard]] virtual bool IsPickableBy(const Character* character) const;
  virtual void UpdatePicked();
  virtual void UpdateDefault() {}
  virtual void UpdatePickable() {}
  virtual void SetDefault();
  virtual void OnCollisionWitCharacter(Character*) {}
  virtual void OnGround(engine::Collider*) {}
  /// The item, held in a hand, took part in a blow: one use less.
  virtual void ProcessUsedInAttack(CharacterAttack* attack);
  virtual void OnEnemyHit() {}
  virtual void OnObjectHit() {}
  virtual void OnObjectDestroy() {}

  /// Makes the item pickable (lit when nobody, or a GOOD fighter, touched it) and lists it.
  void SetPickable(Character* character = nullptr);
  void SubtractHealth(float hp);

  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override { Contact(other); }
  void OnTriggerExit(engine::Collider& other) override { ContactEnd(other); }
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  void SetPicked();
  void SetDropping();
  /// One late step of flight: hits, landing, clamping into the view.
  void UpdateDropping();
  void Land(bool fellThrough, float groundY);

  STATE _state = STATE::DEFAULT;
  float _droppingTime = 0.0f;
  bool _isThrow = false;
  bool _dontCheckDistance = false;
  bool _startInDefaultState = true;
  /// Cleared by items that land on their own.
  bool _damageMeOnGenericHit = true;
  /// Set by items that fake a throw: a sleeping body then does not count as landed.
  bool _simulateThrow = false;
  bool _destroyed = false;
  engine::Ref<engine::Rigidbody> _rigidBody;
  engine::Quaternion _originalRotation{1, 0, 0, 0};
  std::vector<engine::Ref<Character>> _hittedCharacters;

 private:
  void Contact(engine::Collider& other);
  void ContactEnd(engine::Collider& other);
  void EnableOnly(engine::Collider* c, bool trigger);

  engine::Ref<Character> _picker;
  engine::Ref<Character> _dropper;
  CharacterHand* _hand = nullptr;  // lives with the carrier's interactions; read only while the carrier lives
  bool _droppingSolid = false;
  // Rotate-back after landing.
  float _rotBackT = 1.0f;
  engine::Quaternion _rotBackFrom{1, 0, 0, 0};
};

}  // namespace qor
