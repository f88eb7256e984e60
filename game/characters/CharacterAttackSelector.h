#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/characters/CharacterAttackManager.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Picks a fighter's attack set and attack in the manager's CUSTOM_SELECTOR mode; sits on the
/// manager's object. The base answers the default set and its first attack of the group.
class PickableItem;

class CharacterAttackSelector : public engine::Component {
 public:
  /// Once, from the manager's start, before any of the selector's sets is initialised.
  virtual void Initialize(CharacterAttackManager& manager);
  virtual CharacterAttack* Select(CharacterAttackManager& manager, CharacterAttack::GROUP group);
  virtual CharacterAttackSet& GetCurrentSet(CharacterAttackManager& manager);

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// The first item in the fighter's hands (right before left) when it is a PickableItem; its hand in `hand`.
  static PickableItem* FirstPickableInHands(CharacterAttackManager& manager, int* hand = nullptr);
  /// The PickableItem in the right hand, or none.
  static PickableItem* RightHandPickable(CharacterAttackManager& manager);
  /// The set's "Push" when `forceNextAttack` is set (then cleared), else none.
  static CharacterAttack* TakeForcedAttack(CharacterAttackSet& set, std::string& forceNextAttack);
  /// The set's charging special (running kick or shoulder slide) when the second attack button is
  /// pressed while running sideways with charge left; none otherwise.
  static CharacterAttack* ChargingSpecial(CharacterAttackManager& manager, CharacterAttackSet& set,
                                          CharacterAttack::GROUP group);
};

/// The first hero: other moves with a crate or a pan in hand.
class CharacterAttackSelector_GORM : public CharacterAttackSelector {
 public:
  CharacterAttackSet standardSet;
  CharacterAttackSet bigItemInHandSet;
  CharacterAttackSet panItemInHandSet_R;
  CharacterAttackSet panItemInHandSet_L;
  /// Shared by every first hero: the next pick is "Push" (the ping-pong rule sets it).
  static inline std::string forceNextAttack;

  CharacterAttack* Select(CharacterAttackManager& manager, CharacterAttack::GROUP group) override;
  CharacterAttackSet& GetCurrentSet(CharacterAttackManager& manager) override;

 private:
  void InitializeSets(CharacterAttackManager& manager);
};

/// The second hero: other moves with a stick or a pan, and his own while held by enemies.
class CharacterAttackSelector_VALIX : public CharacterAttackSelector {
 public:
  CharacterAttackSet standardSet;
  CharacterAttackSet stickInHandSet;
  CharacterAttackSet blockedSet;
  CharacterAttackSet panItemInHandSet;
  /// Shared by every second hero: the next pick is "Push".
  static inline std::string forceNextAttack;
  /// Whether the fighter is held by enemies (its state is the second hero's held state or derived).
  /// The states install the test; without one the fighter never counts as held.
  static inline std::function<bool(const Character&)> isHeldState;

  /// Re-tunes the standard and stick attacks by name.
  void Initialize(CharacterAttackManager& manager) override;
  CharacterAttack* Select(CharacterAttackManager& manager, CharacterAttack::GROUP group) override;
  CharacterAttackSet& GetCurrentSet(CharacterAttackManager& manager) override;

 private:
  void InitializeSets(CharacterAttackManager& manager);
  static void Retune(CharacterAttack& attack);
};

/// Ordinary enemies: other moves with a crate in hand.
class CharacterAttackSelector_ENEMY : public CharacterAttackSelector {
 public:
  CharacterAttackSet standardSet;
  CharacterAttackSet bigItemInHandSet;

  CharacterAttack* Select(CharacterAttackManager& manager, CharacterAttack::GROUP group) override;
  CharacterAttackSet& GetCurrentSet(CharacterAttackManager& manager) override;
};

/// The western boss: other moves on the bridge.
class CharacterAttackSelector_ZOLTAN : public CharacterAttackSelector {
 public:
  CharacterAttackSet standardSet;
  CharacterAttackSet bridgeSet;

  CharacterAttack* Select(CharacterAttackManager& manager, CharacterAttack::GROUP group) override;
  CharacterAttackSet& GetCurrentSet(CharacterAttackManager& manager) override;
};

}  // namespace qor
