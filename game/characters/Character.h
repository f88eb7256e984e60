#pragma once
#include <type_traits>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/IGameElement.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class NavMeshAgent;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterCommander;
class CharacterDrawer;
class CharacterStats;
class CharacterSlotsManager;
class CharacterInteractions;
class CharacterStateMachine;
class CharacterState;

/// A fighter's root. So far: its faction, facing, parts, ignorability, view flag, slot booking and
/// commander replacement; attacks, picking and the agent's set-up at start come later.
class Character : public engine::Component, public ISlotItem, public IDamagerItem, public IPickableItem {
 public:
  /// Sides of a fight.
  enum class Faction { GOOD = 0, NEUTRAL = 1, EVIL = 2 };

  /// Template setting; change it at run time with SetFaction.
  Faction faction = Faction::GOOD;
  /// When false the fighter is never ignorable.
  bool canBeIgnored = true;

  // Parts, looked up on the fighter and its children on first use.
  /// The commander that drives the fighter (none when missing).
  [[nodiscard]] CharacterCommander* commander() const;
  [[nodiscard]] CharacterStats* stats() const;
  /// The drawer, on the fighter or its children (none when missing).
  [[nodiscard]] CharacterDrawer* drawer() const;
  /// The navigation agent on the fighter's own object (none when missing).
  [[nodiscard]] engine::NavMeshAgent* agent() const;
  [[nodiscard]] CharacterSlotsManager* slots() const;
  [[nodiscard]] CharacterInteractions* interactions() const;
  [[nodiscard]] CharacterStateMachine* stateMachine() const;
  /// The state machine's current state, or none.
  [[nodiscard]] CharacterState* currentState() const;

  /// The facing vector (x across, z depth); right at first.
  [[nodiscard]] const engine::Vector3& direction() const { return _direction; }
  void SetDirection(const engine::Vector3& d) { _direction = d; }

  /// Changes the faction and keeps the level hub's faction lists right.
  void SetFaction(Faction newFaction);
  /// The opposite side: GOOD for EVIL, EVIL for GOOD and NEUTRAL.
  [[nodiscard]] static Faction Opposite(Faction f) { return f == Faction::EVIL ? Faction::GOOD : Faction::EVIL; }

  /// Replaces the commander by a new T on a child "Controller" and returns it.
  template <typename T>
  T* SetCommander() {
    static_assert(std::is_base_of_v<CharacterCommander, T>);
    return static_cast<T*>(AttachCommander(MakeControllerObject()->template AddComponent<T>()));
  }

  /// Sets the flag ToggleIgnorable writes.
  void ToggleIgnorable(bool toggle) { _ignorable = toggle; }
  /// Sets the state-derived ignorable flag (the states' late step recomputes it).
  void SetIgnorableState(bool v) { _ignorableState = v; }
  /// AIs, slot and area queries skip ignorable fighters.
  [[nodiscard]] bool IsIgnorable() const;
  /// Within the game camera's view at the last late step.
  [[nodiscard]] bool IsInView() const { return _inView; }

  // ISlotItem
  void AddBooking(CharacterSlot* slot) override;
  void RemoveBooking(CharacterSlot* slot) override;
  [[nodiscard]] CharacterSlot* GetBookedSlot() const override;
  [[nodiscard]] float GetSlotDistance(const CharacterSlot& slot) const override;

  // IGameElement / IDamagerItem
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  /// A fighter used as a thrown or falling body hurts with ten times its damage factor.
  [[nodiscard]] float GetDamageValue() const override;

  // IPickableItem (fighters are picked up by the carry states, which come later).
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override { return GetPosition(); }
  [[nodiscard]] bool IsPickable() const override { return _isPickable; }
  [[nodiscard]] bool IsThrowable() const override { return true; }
  bool TryToPick(Character*, CharacterHand*) override { return false; }
  void Drop(const engine::Vector3&) override {}
  void Throw(const engine::Vector3&) override {}

  void LateUpdate() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Object* MakeControllerObject();
  CharacterCommander* AttachCommander(CharacterCommander* c);

  mutable engine::Ref<CharacterCommander> _commander;
  mutable engine::Ref<CharacterStats> _stats;
  mutable engine::Ref<CharacterDrawer> _drawer;
  mutable engine::Ref<CharacterSlotsManager> _slots;
  mutable engine::Ref<CharacterInteractions> _interactions;
  mutable engine::Ref<CharacterStateMachine> _stateMachine;
  engine::Ref<CharacterSlot> _bookedSlot;
  engine::Vector3 _direction{1.0f, 0.0f, 0.0f};
  bool _ignorable = false;
  bool _ignorableState = false;
  bool _inView = false;
  bool _isPickable = false;
};

}  // namespace qor
