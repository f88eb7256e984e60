#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/items/Item.h"

namespace engine {
class TypeRegistry;
class Object;
class Collider;
}  // namespace engine

namespace qor {

class Character;

/// An object a fighter uses with the grab button (or the attack button). The item drives the
/// fighter from BeginCharacterInteraction until it raises OnEnd. Item kinds (talks, crates,
/// ladders, levers...) derive from it and add their own begin and end steps.
class InteractiveItem : public Item {
 public:
  /// How the item's collider is meant: a ray-cast target, or an area the fighter stands in.
  enum class COLLIDER_MEANING { RAYCAST_TARGET = 0, AREA = 1 };
  /// Raised with the item when a fighter has finished using it.
  using CharacterInteractionEvent = engine::Event<InteractiveItem*>;

  COLLIDER_MEANING colliderMeaning = COLLIDER_MEANING::RAYCAST_TARGET;
  CharacterInteractionEvent OnEnd;
  /// Where a fighter stands to use the item.
  std::vector<engine::Ref<engine::Object>> interactionPoints;
  /// The attack button also starts the interaction.
  bool canInteractByAttackButton = true;

  /// True while nobody is using the item; kinds add their own conditions.
  [[nodiscard]] virtual bool CanInteract(Character* character) const;
  /// Where the button prompt goes, relative to the item.
  [[nodiscard]] virtual engine::Vector3 GetHintOffset() const { return engine::Vector3(0.0f); }
  /// The interaction point nearest to `position` (`position` itself when there are none).
  [[nodiscard]] engine::Vector3 GetNearestInteractionPoint(const engine::Vector3& position) const;
  /// True when a fighter standing at the point nearest `position` and looking along `direction` faces
  /// the item.
  [[nodiscard]] bool IsInteractionDirectionMatching(const engine::Vector3& position,
                                                    const engine::Vector3& direction) const;
  /// Stores the fighter, marks the item in use and runs the kind's Begin.
  InteractiveItem* BeginCharacterInteraction(Character* character);
  /// Ends the use: the item is free again, the kind's End runs (it still sees the fighter), then
  /// OnEnd is raised.
  virtual void EndCharacterInteraction();
  /// Stops an interaction from outside.
  void ForceEndInteraction() { EndCharacterInteraction(); }
  [[nodiscard]] bool IsInteracting() const { return _interacting; }

  /// The fighter using the item (the last one until another begins), or none.
  [[nodiscard]] Character* interactingCharacter() const { return _interactingCharacter.Get(); }
  [[nodiscard]] bool isBusy() const { return _interacting; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  virtual void Begin() {}
  virtual void End() {}

  bool _interacting = false;
  engine::Ref<Character> _interactingCharacter;
};

}  // namespace qor
