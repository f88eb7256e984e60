#pragma once
#include <type_traits>

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/characters/CharacterEvents.h"
#include "game/core/IGameElement.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class Collider;
class NavMeshAgent;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterAttackManager;
class CharacterCommander;
class CharacterDrawer;
class CharacterStats;
class CharacterSlotsManager;
class CharacterInteractions;
class CharacterStateMachine;
class CharacterState;

/// A fighter's root: finds its seven parts, completes its collider, navigation agent and hero helpers
/// at start, keeps its facing, faction and booked slot, records late in each frame whether it is on
/// screen and whether AIs may ignore it, and lets heroes pick it up and throw it like a crate.
class Character : public engine::Component, public ISlotItem, public IDamagerItem, public IPickableItem {
 public:
  /// Sides of a fight.
  enum class Faction { GOOD = 0, NEUTRAL = 1, EVIL = 2 };

  /// Template setting; change it at run time with SetFaction.
  Faction faction = Faction::GOOD;
  /// When false the fighter is never ignorable.
  bool canBeIgnored = true;
  /// Template setting: no navigation agent is added at start.
  bool ignoreNavmesh = false;
  /// Template setting: the navigation agent is switched off at start.
  bool disableNavMeshAgentOnStart = false;

  /// The callback kind of OnAttack.
  using ATTACKEVENT = engine::Event<>;
  /// Raised each time this fighter lands a melee attack (subscribe to add, remove the connection).
  ATTACKEVENT OnAttack;
  /// Raises OnAttack (nothing happens without listeners).
  void FireAttackEvent() { OnAttack.Raise(); }
  /// The fighter-wide notifications the HUD listens to.
  [[nodiscard]] CharacterEvents& events() { return _events; }

  // Parts, looked up on the fighter and its children on first use.
  /// The commander that drives the fighter (none when missing).
  [[nodiscard]] CharacterCommander* commander() const;
  /// The stats (none when missing).
  [[nodiscard]] CharacterStats* stats() const;
  /// The drawer, on the fighter or its children (none when missing).
  [[nodiscard]] CharacterDrawer* drawer() const;
  /// The navigation agent on the fighter's own object (none when missing).
  [[nodiscard]] engine::NavMeshAgent* agent() const;
  /// The agent added at start (none with ignoreNavmesh, before start, or once it is gone).
  [[nodiscard]] engine::NavMeshAgent* navMeshAgent() const { return _navMeshAgent.Get(); }
  /// The standing-slots manager (none when missing).
  [[nodiscard]] CharacterSlotsManager* slots() const;
  /// The attack manager (none when missing).
  [[nodiscard]] CharacterAttackManager* attacks() const;
  /// The interactions with the hands (none when missing).
  [[nodiscard]] CharacterInteractions* interactions() const;
  /// The state machine, bound to this fighter (none when missing).
  [[nodiscard]] CharacterStateMachine* stateMachine() const;
  /// The state machine's current state, or none.
  [[nodiscard]] CharacterState* currentState() const;

  /// The facing vector (x across, z depth); right at first.
  [[nodiscard]] const engine::Vector3& direction() const { return _direction; }
  /// Sets the facing vector.
  void SetDirection(const engine::Vector3& d) { _direction = d; }
  /// Moves the fighter by `vector` (fighters are never rotated, so this is a world move).
  void Move(const engine::Vector3& vector);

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
  /// One information line with the state, health and commander (a developer aid).
  void DebugLog() const;
  /// The DebugLog line.
  [[nodiscard]] std::string DebugText() const;

  // ISlotItem
  void AddBooking(CharacterSlot* slot) override;
  void RemoveBooking(CharacterSlot* slot) override;
  [[nodiscard]] CharacterSlot* GetBookedSlot() const override;
  [[nodiscard]] float GetSlotDistance(const CharacterSlot& slot) const override;

  // IGameElement / IDamagerItem
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  /// A fighter used as a thrown or falling body hurts with ten times its damage factor.
  [[nodiscard]] float GetDamageValue() const override;

  // IPickableItem: the fighter as a carried body.
  /// The drawer's current frame point "PickPoint" as (x, y, 0) in frame pixels; a frame without one
  /// gives its "midPoint", and without that the feet (128, 200).
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override;
  [[nodiscard]] bool IsPickable() const override { return _isPickable; }
  /// Whether another fighter may pick this one up (the stunned state sets it).
  void SetPickable(bool toggle) { _isPickable = toggle; }
  [[nodiscard]] bool IsThrowable() const override { return true; }
  /// Always succeeds: leaves the pick candidates, goes into `hand` and into the carried state.
  bool TryToPick(Character* picker, CharacterHand* hand) override;
  /// Leaves the pick candidates and flies off with `force` (the same as Throw).
  void Drop(const engine::Vector3& force) override;
  void Throw(const engine::Vector3& force) override;

  /// Finds the parts and applies per-fighter fixes (runs at creation).
  virtual void Initialize();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// Back from a switch-off: registered with the hub again; the state carries on.
  void OnEnable() override;
  /// Switched off: frees the booked slot and leaves the hub's lists; the state stays current.
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void CheckSubComponents();
  void LeaveTheFight();
  void HardcodedInitialization();
  void AddCapsuleCollider();
  void AddNavMeshAgent();
  void StartFlight(const engine::Vector3& force);
  engine::Object* MakeControllerObject();
  CharacterCommander* AttachCommander(CharacterCommander* c);

  mutable engine::Ref<CharacterCommander> _commander;
  mutable engine::Ref<CharacterStats> _stats;
  mutable engine::Ref<CharacterDrawer> _drawer;
  mutable engine::Ref<CharacterSlotsManager> _slots;
  mutable engine::Ref<CharacterAttackManager> _attacks;
  mutable engine::Ref<CharacterInteractions> _interactions;
  mutable engine::Ref<CharacterStateMachine> _stateMachine;
  engine::Ref<CharacterSlot> _bookedSlot;
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  CharacterEvents _events;
  engine::Vector3 _direction{1.0f, 0.0f, 0.0f};
  bool _ignorable = false;
  bool _ignorableState = false;
  bool _inView = false;
  bool _isPickable = false;
  /// The fighters this one is a carry candidate of (paired by reach each frame).
  std::vector<engine::Ref<Character>> _carryCandidates;
  void UpdateCarryCandidates();
  bool _leftTheFight = false;
};

/// Switches the fighter's navigation agent on or off (nothing without a fighter or agent).
void SetAgent(Character* c, bool on);

}  // namespace qor
