#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/TrackedPtr.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class CharacterSlotsManager;
class ISlotItem;

/// A standing place around a fighter that one booker at a time walks to. It becomes FULL when the
/// booker stands on it, is given up when the booker walks away, and is switched OFF where the
/// walkable navigation mesh does not reach or when a manager closes it.
class CharacterSlot : public engine::Component {
 public:
  enum class Type { MELEE = 0, RANGED = 1, FAR_MELEE = 2 };
  enum class State { FREE = 0, BOOKED = 1, FULL = 2, OFF = 3 };

  /// Seconds between two navigation-mesh tests.
  static constexpr float CLAMP_PERIOD = 0.3333f;
  /// A booker nearer than this stands on its slot.
  static constexpr float FULL_DISTANCE = 0.5f;
  /// A booker farther than this has left the slot it stood on.
  static constexpr float LEAVE_DISTANCE = 1.0f;

  /// The owner, set by the manager.
  engine::Ref<CharacterSlotsManager> manager;
  Type type = Type::MELEE;
  /// +1: in front when the fighter faces right; -1: in front when it faces left; 0: neither.
  int isFrontForDirection = 0;
  /// Belongs to the group laid out above the fighter on screen.
  bool isTop = false;
  /// Belongs to the group laid out below the fighter on screen.
  bool isBottom = false;

  [[nodiscard]] State state() const { return _state; }
  /// Sets the state directly (the level hub's tests use it).
  void SetState(State s) { _state = s; }
  /// Switched off by a manager: the mesh test does not reopen it.
  [[nodiscard]] bool disabled() const { return _disabled; }

  /// Called by the manager: records the laid-out place and starts the repeated mesh test (once).
  void Initialize();
  /// Puts the slot back where it was laid out, or where the mesh stops the way to it (OFF).
  void ClampOnNavMesh();
  /// Switches the slot on or off; with `disableByToggle` it is also (un)disabled, else a disabled
  /// slot ignores the call.
  void Toggle(bool toggle, bool disableByToggle);
  /// Clears the disabled flag only.
  void Enable() { _disabled = false; }
  /// Sets the disabled flag only.
  void Disable() { _disabled = true; }

  /// Takes the slot for `slotItem`, which gives up the slot it held; false (nothing changes) when
  /// the slot is FULL or OFF.
  bool Book(ISlotItem* slotItem);
  /// Frees the slot and tells the booker. An OFF slot stays OFF.
  void UnBook();
  /// The booker, or none (also once the booker is gone).
  [[nodiscard]] ISlotItem* GetItem() const { return _item.Get(); }
  /// The booker is that very object.
  [[nodiscard]] bool HasItem(const ISlotItem* anItem) const { return _item.Is(anItem); }
  [[nodiscard]] bool IsFull() const { return _state == State::FULL; }
  /// The fighter whose slot this is (the manager's fighter), or none.
  [[nodiscard]] Character* owner() const;

  /// Occupation: the booker arriving fills the slot, leaving it frees it.
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  State _state = State::FREE;
  TrackedPtr<ISlotItem> _item;
  bool _disabled = false;
  bool _initialized = false;
  bool _clampedOnce = false;
  engine::Vector3 _originalLocalPosition{0.0f};
  engine::Vector3 _characterLastPosition{0.0f};
};

}  // namespace qor
