#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterComponent.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterAttackManager;
class CharacterAttackSelector;

/// A group of a fighter's attacks with the ways to pick one: first or random of a group, random
/// aimed at the props ahead, by facing toward or away from the viewer, or by name. Selectors hold
/// several, filled in the fighter template; the manager builds the default one from its children.
class CharacterAttackSet {
 public:
  using List = std::vector<engine::Ref<CharacterAttack>>;

  /// The set's attacks, in template order.
  List attacks;

  /// First call only: gives each attack the manager and indexes it by group and object name.
  void Initialize(CharacterAttackManager* manager);
  [[nodiscard]] bool initialized() const { return _initialized; }

  /// The group's first attack, else the fallback (logged): the set's first attack, or none.
  CharacterAttack* GetFirstByGroup(CharacterAttack::GROUP group);
  /// A uniformly random attack of the group, else the fallback.
  CharacterAttack* GetRandomByGroup(CharacterAttack::GROUP group);
  /// A random low or high attack of the group when a prop lies ahead at that height, else random.
  CharacterAttack* GetRandomByGroupWithHeightCheck(CharacterAttack::GROUP group);
  /// A random attack matching the facing toward or away from the viewer, else a side attack.
  CharacterAttack* GetDirectionMatchingByGroup(CharacterAttack::GROUP group);
  /// The attack of that object name, else (logged once per name) the set's first attack, or none.
  CharacterAttack* GetByName(const std::string& name);
  /// The group's live list, or none when the set has no attack of it.
  [[nodiscard]] const List* GetAllFromGroup(CharacterAttack::GROUP group) const;
  [[nodiscard]] bool HasAttacks() const { return !attacks.empty(); }
  /// Drops the attack from the set (nothing for none).
  void RemoveAttack(CharacterAttack* attack);

 private:
  CharacterAttack* Fallback(CharacterAttack::GROUP group);
  CharacterAttack* FirstAttack();
  [[nodiscard]] std::string FighterName() const;
  static CharacterAttack* RandomOf(const List& list);

  std::map<CharacterAttack::GROUP, List> _attacksByGroup;
  std::map<std::string, engine::Ref<CharacterAttack>> _attacksByID;
  /// Names already reported missing: a chart asking every frame must not flood the log.
  std::set<std::string> _reportedMissing;
  engine::Ref<CharacterAttackManager> _manager;
  bool _initialized = false;
  List _sideAttacks, _frontAttacks, _backAttacks;
};

/// The part of a fighter that holds its attacks and picks the next one. It also keeps extraSpeed,
/// the measure of an unbroken run of blows that speeds the clips up and shortens hit-stops.
class CharacterAttackManager : public CharacterComponent {
 public:
  enum class SELECTION_MODE { FIRST = 0, RANDOM = 1, RANDOM_HEIGHTCHECK = 2, DIRECTION = 3, CUSTOM_SELECTOR = 4 };

  SELECTION_MODE selectionMode = SELECTION_MODE::RANDOM;
  /// +0.5 per blow delivered, 0 after a miss and after idling.
  float extraSpeed = 0.0f;
  /// Per cent; an AI node's choice between the two attack buttons.
  float AI_PrimaryOrSecondAttackProbability = 80.0f;

  /// Binds to the fighter, finds the selector, builds the default set from the active attacks below
  /// and picks a first attack (once; every query runs it first when start has not come yet).
  void Initialize() override;

  /// The current set: the selector's in CUSTOM_SELECTOR mode, else the default set.
  void ChooseSet();
  /// Picks an attack of `group` by the selection mode.
  void ChooseSetAndAttack(CharacterAttack::GROUP group);
  /// Forces the attack of that name (with the set's fallback).
  void SetAttack(const std::string& name);
  void SetAttack(CharacterAttack* attack);
  /// The attack picked last (start's first pick is made here when start has not come yet).
  [[nodiscard]] CharacterAttack* GetCurrentAttack() {
    EnsureInitialized();
    return _currentAttack.Get();
  }
  /// The current set's attack of that name (with its fallback).
  CharacterAttack* GetByName(const std::string& name);
  /// As GetByName, but none when the set lacks the name: for callers that re-tune or start the very
  /// attack they name, never its stand-in.
  CharacterAttack* GetNamed(const std::string& name);
  /// Drops from the current set the attack GetByName answers.
  void RemoveAttack(const std::string& name);
  [[nodiscard]] bool HasAttacks();
  /// The current set's live list of the group, or none.
  const CharacterAttackSet::List* GetAllFromGroup(CharacterAttack::GROUP group);

  /// Every attack below the manager.
  [[nodiscard]] CharacterAttackSet& defaultSet() { return _defaultSet; }
  /// The set chosen last (none before the first choice).
  [[nodiscard]] CharacterAttackSet* currentSet();
  /// The selector of CUSTOM_SELECTOR mode, or none.
  [[nodiscard]] CharacterAttackSelector* customSelector() const;

  static void Register(engine::TypeRegistry& reg);

 private:
  void EnsureInitialized();

  engine::Ref<CharacterAttackSelector> _customSelector;
  CharacterAttackSet _defaultSet;
  CharacterAttackSet* _currentSet = nullptr;  // the default set or one of the selector's (same object)
  engine::Ref<CharacterAttack> _currentAttack;
  bool _initialized = false;
};

}  // namespace qor
