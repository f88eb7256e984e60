#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Transform;
}  // namespace engine

namespace qor {

class Character;

/// An object a fighter uses with the grab button (or the attack button). The item drives the
/// fighter from BeginCharacterInteraction until it raises OnEnd. Item kinds (ladders, levers...)
/// derive from it and add their own begin steps.
class InteractiveItem : public engine::Component {
 public:
  /// How the item's collider is meant: a ray-cast target, or an area the fighter stands in.
  enum class COLLIDER_MEANING { RAYCAST_TARGET = 0, AREA = 1 };
  /// Raised with the item when a fighter has finished using it.
  using CharacterInteractionEvent = engine::Event<InteractiveItem*>;

  bool canInteractByAttackButton = false;
  /// Where a fighter stands to use the item.
  std::vector<engine::Ref<engine::Object>> interactionPoints;
  COLLIDER_MEANING colliderMeaning = COLLIDER_MEANING::RAYCAST_TARGET;
  CharacterInteractionEvent OnEnd;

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
  /// Stores the fighter, marks the item busy and runs the kind's begin step.
  InteractiveItem* BeginCharacterInteraction(Character* character);
  /// Ends the use: the item is free again and OnEnd is raised.
  void EndCharacterInteraction();

  /// The fighter using the item, or none.
  [[nodiscard]] Character* interactingCharacter() const { return _character.Get(); }
  [[nodiscard]] bool isBusy() const { return _busy; }

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// The kind's own begin step.
  virtual void OnBeginInteraction(Character*) {}

 private:
  engine::Ref<Character> _character;
  bool _busy = false;
};

}  // namespace qor
