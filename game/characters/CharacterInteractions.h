#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/CharacterComponent.h"
#include "game/characters/CharacterHand.h"
#include "game/core/TrackedPtr.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class ClimbableElement;
class InteractiveItem;
class JumpableElement;
class MidPointUpdater;

/// A fighter's dealings with the world within reach: the two hands and what they hold (take, drop,
/// throw, throw both up and catch them again), the pickable, interactive, jumpable and climbable
/// things around it, a few per-fighter mode flags that levels switch, and the mid point the camera
/// and effects follow.
class CharacterInteractions : public CharacterComponent {
 public:
  /// Hand ids; "first" among the hands always means right, then left.
  enum HANDS : int { RIGHT = 0, LEFT = 1 };

  /// Where, relative to the fighter's position, to look for a jumpable ledge (climbing moves it).
  engine::Vector3 jumpableOffset{0.0f};
  /// Whether button prompts may show over this fighter.
  bool showHints = true;
  /// Set by stealth areas: the heroes' idle uses its plain clip.
  bool stealthMode = false;
  /// Set by set pieces that keep the heroes' walk facing right.
  bool lookAlwaysRightMode = false;
  /// Tag of the ground under the fighter (footsteps choose their sound by it).
  std::string groundTag;
  /// The fighter looks up.
  bool lookInAir = false;

  /// Binds to the fighter and makes a new right and left hand (at start).
  void Initialize() override;

  // Hands.
  /// The hand with that id, or none for an id other than RIGHT or LEFT.
  [[nodiscard]] CharacterHand* GetHand(int index);
  /// Whether that hand is empty (false for an unknown hand).
  [[nodiscard]] bool IsHandFree(int index) const;
  /// The item of that hand, or none.
  [[nodiscard]] IPickableItem* GetItemInHand(int handID) const;
  /// The item of the first non-empty hand, or none.
  [[nodiscard]] IPickableItem* GetFirstItemInHands() const;
  [[nodiscard]] bool HasItemInHands() const { return GetFirstItemInHands() != nullptr; }
  [[nodiscard]] bool AreAllHandsFree() const;
  [[nodiscard]] bool HaveIAFreeHand() const;
  /// Offers `item` to each empty hand in order; true at the first that the item accepts.
  bool PutInHand(IPickableItem* item);
  /// Throws the first held item forward ((0, 50) + (500, 0) towards the facing) x force.
  void ThrowFirstItem(float force);
  /// Drops the first held item with ((0, 150) + (300, 0) x facing x) x force.
  void DropFirstItem(float force);
  /// Drops the items of both hands.
  void DropAllItems(float force);
  /// Drops that very item from the hand that holds it (nothing when none does).
  void DropItem(IPickableItem* item, float force);
  /// Throws every held item straight up and starts watching them for the catch.
  void ThrowBothItemsInAir();
  /// The catch watch, once per frame: catches the items, or gives up when they fall past or land.
  void ListenItemsToReCatch();
  /// The summed damage of the held items that deal damage.
  [[nodiscard]] float GetItemsInHandsDamage() const;
  /// The items are in the air and watched for the catch.
  [[nodiscard]] bool throwedItemsInAir() const { return _throwedItemsInAir; }
  /// The items thrown up last (those that still exist).
  [[nodiscard]] std::vector<IPickableItem*> itemsToReCatch() const;

  // Surroundings.
  /// Whether the level's pickables have candidates for this fighter.
  [[nodiscard]] bool HaveISomePickableItemsAround() const;
  /// The level's first pick candidate for this fighter, or none.
  [[nodiscard]] IPickableItem* GetFirstPickableItem() const;
  /// A jumpable ledge at the fighter's position + jumpableOffset, through `element`.
  bool HaveISomeJumpableElementAbove(JumpableElement*& element) const;
  /// The item whose area the fighter stands in, else a usable item right in front of it.
  bool HaveISomeInteractiveItemAround(InteractiveItem*& item);
  /// Set and cleared by interactive items whose area the fighter enters and leaves.
  void SetNearInteractiveItem(InteractiveItem* item);
  [[nodiscard]] InteractiveItem* nearInteractiveItem() const { return _nearInteractiveItem.Get(); }
  /// The climbable element the fighter stands on after climbing.
  void SetCurrentClimbableElementGround(ClimbableElement* element);
  [[nodiscard]] ClimbableElement* currentClimbableElement() const { return _currentClimbableElement.Get(); }
  /// Tells the element the fighter stands on that it fell away, then forgets it.
  void FallFromCurrentClimbableElement();
  /// Sets the facing and the look of the commander's and the current state's input to `dir`.
  void ForceLookDirection(const engine::Vector3& dir);

  /// The fighter's visual middle: the template's "MidPoint" child of the fighter (eased by its
  /// MidPointUpdater, pointed at this fighter), else one made under this part's object that moves
  /// with it (none without an object).
  [[nodiscard]] engine::Transform* midPoint();

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] CharacterHand* FirstBusyHand();
  void DropFromHand(CharacterHand& hand, float force);

  std::array<CharacterHand, 2> _hands{CharacterHand(RIGHT), CharacterHand(LEFT)};
  engine::RaycastHit _raycastHit;
  engine::Ref<InteractiveItem> _nearInteractiveItem;
  engine::Ref<engine::Object> _midPoint;
  engine::Ref<MidPointUpdater> _midPointUpdater;
  engine::Ref<ClimbableElement> _currentClimbableElement;
  bool _throwedItemsInAir = false;
  std::vector<TrackedPtr<IPickableItem>> _itemsToReCatch;
};

}  // namespace qor
