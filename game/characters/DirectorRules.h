#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "game/characters/Character.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

class CharacterAttack;
class CharacterAttackManager;

/// One combat rule of the director: a list of conditions evaluated in order until one fails, and
/// the fighters those conditions picked, by alias. Every fighter is held weakly: a fighter destroyed
/// since it was picked reads as none, so the rule does not act on it.
class DirectorRule {
 public:
  enum class STATE { DISABLED = 0, ENABLED = 1, RUNNING = 2 };

  /// The base of every condition and selection; it belongs to one rule and keeps its own state.
  class Condition {
   public:
    virtual ~Condition() = default;
    virtual bool Check(DirectorRule& rule);
  };

  /// When true and the rule fires, the rules after it are not evaluated that frame.
  bool isExclusive = false;

  virtual ~DirectorRule() = default;
  /// True when the rule fired (its Begin ran) or is running.
  virtual bool CheckConditions();
  virtual void Begin() { _state = STATE::RUNNING; }
  virtual void End() { _state = STATE::ENABLED; }
  /// Runs every frame in which CheckConditions answered true.
  virtual void Exec() {}
  /// The rule's name, for the log.
  [[nodiscard]] virtual const char* Name() const { return "DirectorRule"; }

  /// Replaces the condition list; takes ownership of every element.
  void AddConditions(std::initializer_list<Condition*> conditions);
  void AddCondition(Condition* condition);
  void AddCharacter(const std::string& alias, Character* character);
  void RemoveCharacter(const std::string& alias);
  /// The fighter under `alias`, or none (also when it was destroyed since).
  [[nodiscard]] Character* GetCharacter(const std::string& alias) const;
  /// Logs "DIRECTOR :" + message at error level; play goes on.
  void Error(const std::string& message) const;
  /// The missing-alias report.
  void ErrorMissing(const std::string& alias) const;

  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] std::size_t conditionCount() const { return _conditions.size(); }

 protected:
  std::vector<std::unique_ptr<Condition>> _conditions;
  std::map<std::string, engine::Ref<Character>> _characters;
  STATE _state = STATE::ENABLED;
};

// ---- selections ---------------------------------------------------------------------------------

/// Base of the conditions that look for fighters and store them under their aliases.
class Select : public DirectorRule::Condition {
 public:
  Select* As(std::vector<std::string> aliases) {
    _characterAliases = std::move(aliases);
    return this;
  }
  Select* Refresh() {
    _refreshAliasesReferences = true;
    return this;
  }
  /// Removes the aliases when refreshing; always false.
  bool Check(DirectorRule& rule) override;
  [[nodiscard]] const std::vector<std::string>& aliases() const { return _characterAliases; }

 protected:
  [[nodiscard]] std::string Alias(std::size_t i) const {
    return i < _characterAliases.size() ? _characterAliases[i] : std::string();
  }
  /// The slot selections' common start: the aliases refreshed, then the slots of the fighter known as
  /// `targetAlias` (nullptr, with the rule's error when that alias is unknown, or when he has none).
  CharacterSlotsManager* TargetSlots(DirectorRule& rule, const std::string& targetAlias);
  std::vector<std::string> _characterAliases;
  bool _refreshAliasesReferences = false;
};

/// The fighter on the scene object of a name; keeps the first one it found.
class SelectCharacter : public Select {
 public:
  explicit SelectCharacter(std::string gameObjectName) : _gameObjectName(std::move(gameObjectName)) {}
  SelectCharacter* SetMustBeAlive(bool toggle) {
    mustBeAlive = toggle;
    return this;
  }
  bool Check(DirectorRule& rule) override;
  bool mustBeAlive = false;

 private:
  std::string _gameObjectName;
};

/// The cached target, attack and hit area of the attack-area selections.
class SelectOnAttackAreaBase : public Select {
 protected:
  SelectOnAttackAreaBase(std::string targetAlias, std::string attackName, bool forcePosition, bool onlyHorizontal)
      : _targetCharacterAlias(std::move(targetAlias)),
        _attackName(std::move(attackName)),
        _forcePosition(forcePosition),
        _onlyHorizontal(onlyHorizontal) {}
  /// The target and its attack, looked up once and kept; none (reported) when missing.
  CharacterAttack* TargetAttack(DirectorRule& rule, Character*& target);

  std::string _targetCharacterAlias;
  std::string _attackName;
  bool _forcePosition = false;
  bool _onlyHorizontal = true;
  engine::Ref<Character> _targetCharacter;
  engine::Ref<CharacterAttack> _targetCharacterAttack;
  /// The area last used, by its index in the attack's areas (the attack owns the areas).
  std::optional<int> _area;
};

/// The first opponent inside one hit area of one attack of the target.
class SelectOneCharacterOnAttackArea : public SelectOnAttackAreaBase {
 public:
  SelectOneCharacterOnAttackArea(std::string targetAlias, std::string attackName, int areaIndex, bool forcePosition,
                                 bool onlyHorizontal = true, bool ignoreIgnorableCharacters = true)
      : SelectOnAttackAreaBase(std::move(targetAlias), std::move(attackName), forcePosition, onlyHorizontal),
        _areaIndex(areaIndex),
        _ignoreIgnorableCharacters(ignoreIgnorableCharacters) {}
  bool Check(DirectorRule& rule) override;

 private:
  int _areaIndex = 0;
  bool _ignoreIgnorableCharacters = true;
};

/// The first opponent inside each of the first two hit areas of one attack of the target.
class SelectTwoCharacterOnAttackAreas : public SelectOnAttackAreaBase {
 public:
  SelectTwoCharacterOnAttackAreas(std::string targetAlias, std::string attackName, std::vector<int> areaIndex,
                                  bool forcePosition, bool onlyHorizontal = true)
      : SelectOnAttackAreaBase(std::move(targetAlias), std::move(attackName), forcePosition, onlyHorizontal),
        _areaIndex(std::move(areaIndex)) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::vector<int> _areaIndex;
};

/// The fighters on the target's first top slot and first bottom slot.
class SelectTwoCharacterOnTopAndBottomSlots : public Select {
 public:
  explicit SelectTwoCharacterOnTopAndBottomSlots(std::string targetAlias)
      : _targetCharacterAlias(std::move(targetAlias)) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
};

/// The fighter on the target's first front slot.
class SelectOneCharacterOnFrontalSlots : public Select {
 public:
  explicit SelectOneCharacterOnFrontalSlots(std::string targetAlias) : _targetCharacterAlias(std::move(targetAlias)) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
};

/// The fighters on all of the target's front slots.
class SelectTwoCharactersOnFrontalSlots : public Select {
 public:
  explicit SelectTwoCharactersOnFrontalSlots(std::string targetAlias) : _targetCharacterAlias(std::move(targetAlias)) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
};

// ---- tests --------------------------------------------------------------------------------------

class CharacterHasTag : public DirectorRule::Condition {
 public:
  CharacterHasTag(std::string alias, int tag) : _targetCharacterAlias(std::move(alias)), _tag(tag) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
  int _tag = 0;
};

class CharacterHasItemInHand : public DirectorRule::Condition {
 public:
  CharacterHasItemInHand(std::string alias, int handID) : _targetCharacterAlias(std::move(alias)), _handID(handID) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
  int _handID = 0;
};

/// attack0 (or attack1) went down this frame.
class HasAttackInput : public DirectorRule::Condition {
 public:
  HasAttackInput(std::string alias, bool primaryOrSecondary)
      : _targetCharacterAlias(std::move(alias)), _primaryOrSecondary(primaryOrSecondary) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
  bool _primaryOrSecondary = false;
};

/// The block button is down or held.
class HasBlockInput : public DirectorRule::Condition {
 public:
  explicit HasBlockInput(std::string alias) : _targetCharacterAlias(std::move(alias)) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _targetCharacterAlias;
};

/// The source faces towards the target.
class CharacterIsLookingAt : public DirectorRule::Condition {
 public:
  CharacterIsLookingAt(std::string source, std::string target)
      : _characterSource(std::move(source)), _characterTarget(std::move(target)) {}
  bool Check(DirectorRule& rule) override;

 private:
  std::string _characterSource;
  std::string _characterTarget;
};

/// A roll of `value` percent, kept for 0.25 s of evaluation.
class Probability : public DirectorRule::Condition {
 public:
  explicit Probability(float value) : _value(value) {}
  bool Check(DirectorRule& rule) override;

 private:
  float _value = 0.0f;
  float _changeTime = 0.0f;
  bool _result = false;
};

/// Base of the state tests: the aliased fighter's current state, against `_toggle`.
class CharacterIsOnStateBase : public DirectorRule::Condition {
 public:
  explicit CharacterIsOnStateBase(std::string alias) : _targetCharacterAlias(std::move(alias)) {}
  CharacterIsOnStateBase* Not() {
    _toggle = false;
    return this;
  }
  bool Check(DirectorRule& rule) override;

 protected:
  [[nodiscard]] virtual bool IsIn(const CharacterState* state) const = 0;
  std::string _targetCharacterAlias;
  bool _toggle = true;
};

/// The aliased fighter is (or with Not, is not) in a state of class T or derived from it.
template <typename T>
class CharacterIsOnState : public CharacterIsOnStateBase {
 public:
  using CharacterIsOnStateBase::CharacterIsOnStateBase;

 protected:
  [[nodiscard]] bool IsIn(const CharacterState* state) const override {
    return dynamic_cast<const T*>(state) != nullptr;
  }
};

// ---- the rules ----------------------------------------------------------------------------------

/// The fighter's attack of that name: from the selector's current set, else from all of its attacks
/// (the counters and specials belong to no selection set), else the manager's logged fallback.
CharacterAttack* FindAttack(CharacterAttackManager& manager, const std::string& name);
/// Forces `attackName` on the fighter: its attack manager's next attack, then the attack state.
/// False (nothing done) when the fighter or its parts are missing.
bool ForceAttack(Character* fighter, const std::string& attackName);

/// The first hero's double grab while blocking, with an enemy in each of the two "Batman" areas.
class GORM_BATMAN_RULE : public DirectorRule {
 public:
  static constexpr const char* GORM_ALIAS = "Gorm";
  static constexpr const char* ATTACK_NAME = "Batman";
  static constexpr const char* ENEMY_ALIAS0 = "EnemyA";
  static constexpr const char* ENEMY_ALIAS1 = "EnemyB";
  explicit GORM_BATMAN_RULE(const std::string& gormObject);
  void Begin() override;
  [[nodiscard]] const char* Name() const override { return "GORM_BATMAN_RULE"; }

 private:
  std::unique_ptr<Condition> _enemiesOnSlot;
};

/// Two enemies on a hero's top and bottom slots grab him (shared by both heroes' hold rules).
class HeroBlockedRule : public DirectorRule {
 public:
  static constexpr const char* ENEMYA_ALIAS = "EnemyA";
  static constexpr const char* ENEMYB_ALIAS = "EnemyB";
  HeroBlockedRule(const std::string& heroAlias, const std::string& heroObject, bool mustBeAlive);
  void Begin() override;

 private:
  std::string _heroAlias;
  bool _reportedNoHeldForm = false;
};

class GORM_BLOCKED_RULE : public HeroBlockedRule {
 public:
  static constexpr const char* GORM_ALIAS = "Gorm";
  explicit GORM_BLOCKED_RULE(const std::string& gormObject) : HeroBlockedRule(GORM_ALIAS, gormObject, true) {}
  [[nodiscard]] const char* Name() const override { return "GORM_BLOCKED_RULE"; }
};

/// The first hero's counters from his block: an enemy facing him in the attack's area.
class GormBlockCounterRule : public DirectorRule {
 public:
  static constexpr const char* GORM_ALIAS = "Gorm";
  static constexpr const char* ENEMY_ALIAS = "EnemyA";
  GormBlockCounterRule(const std::string& gormObject, const char* attackName, int tag, bool attackButton1);
  void Begin() override;

 protected:
  /// The class-wide target of the concrete rule.
  virtual engine::Ref<Character>& Target() = 0;
  std::string _attackName;
  std::unique_ptr<Condition> _attacking;
  std::unique_ptr<Condition> _enemyOnSlot;
};

class GORM_AUTOFIST_RULE : public GormBlockCounterRule {
 public:
  static constexpr const char* ATTACK_NAME = "AutoFist";
  /// The enemy about to be countered, for the block hint; none after a failed evaluation.
  static inline engine::Ref<Character> currentTarget;
  explicit GORM_AUTOFIST_RULE(const std::string& gormObject);
  bool CheckConditions() override;
  [[nodiscard]] const char* Name() const override { return "GORM_AUTOFIST_RULE"; }

 protected:
  engine::Ref<Character>& Target() override { return currentTarget; }
};

class GORM_DISARM_RULE : public GormBlockCounterRule {
 public:
  static constexpr const char* ATTACK_NAME = "Disarm";
  static inline engine::Ref<Character> currentTarget;
  explicit GORM_DISARM_RULE(const std::string& gormObject);
  bool CheckConditions() override;
  [[nodiscard]] const char* Name() const override { return "GORM_DISARM_RULE"; }

 protected:
  engine::Ref<Character>& Target() override { return currentTarget; }
};

/// The first hero's back jab at an enemy behind him.
class GORM_BACK_RULE : public DirectorRule {
 public:
  static constexpr const char* GORM_ALIAS = "Gorm";
  static constexpr const char* ATTACK_NAME = "BackJab";
  explicit GORM_BACK_RULE(const std::string& gormObject);
  void Begin() override;
  [[nodiscard]] const char* Name() const override { return "GORM_BACK_RULE"; }
};

/// The second hero's leap over an enemy bent over in front of him.
class VALIX_HORSE_RULE : public DirectorRule {
 public:
  static constexpr const char* VALIX_ALIAS = "Valix";
  static constexpr const char* ENEMY_ALIAS = "EnemyA";
  /// The reeling enemy, for the block hint.
  static inline engine::Ref<Character> currentTarget;
  explicit VALIX_HORSE_RULE(const std::string& valixObject);
  bool CheckConditions() override;
  void Begin() override;
  [[nodiscard]] const char* Name() const override { return "VALIX_HORSE_RULE"; }

 private:
  std::unique_ptr<Condition> _pressingButton;
};

class VALIX_BLOCKED_RULE : public HeroBlockedRule {
 public:
  static constexpr const char* VALIX_ALIAS = "Valix";
  explicit VALIX_BLOCKED_RULE(const std::string& valixObject) : HeroBlockedRule(VALIX_ALIAS, valixObject, false) {}
  [[nodiscard]] const char* Name() const override { return "VALIX_BLOCKED_RULE"; }
};

/// The second hero's counter while blocking with an item in his right hand.
class VALIX_BLOCK_FIST : public DirectorRule {
 public:
  static constexpr const char* VALIX_ALIAS = "Valix";
  static constexpr const char* ATTACK_NAME = "BlockFist";
  static constexpr const char* ENEMY_ALIAS = "EnemyA";
  static inline engine::Ref<Character> currentTarget;
  explicit VALIX_BLOCK_FIST(const std::string& valixObject);
  bool CheckConditions() override;
  void Begin() override;
  [[nodiscard]] const char* Name() const override { return "VALIX_BLOCK_FIST"; }

 private:
  std::unique_ptr<Condition> _attacking;
  std::unique_ptr<Condition> _enemyOnSlot;
};

class CharacterState_HITTED_ENEMY;

/// An enemy hit between the two heroes slides from one to the other and back.
class GORM_VALIX_PINGPONG : public DirectorRule, public std::enable_shared_from_this<GORM_VALIX_PINGPONG> {
 public:
  bool CheckConditions() override;
  void Exec() override;
  [[nodiscard]] const char* Name() const override { return "GORM_VALIX_PINGPONG"; }

  [[nodiscard]] float multiplierTime() const { return _multiplierTime; }
  [[nodiscard]] int multiplierVal() const { return _multiplierVal; }
  [[nodiscard]] Character* nextPG() const { return _nextPG.Get(); }
  [[nodiscard]] Character* enemy() const { return _enemy.Get(); }
  /// The bounce at the end of a push toward `_nextPG`; `attack` is the blow that started the push.
  void Bounce(CharacterAttack* attack);

 private:
  void HoldTowards(Character* hero, Character* friendHero);

  float _multiplierTime = 0.0f;
  int _multiplierVal = 0;
  engine::Ref<Character> _nextPG;
  engine::Ref<Character> _enemy;
};

/// Two muscled enemies walk up behind a fat one and hurl it at the heroes.
class TWO_MUSCLED_THROWING_FAT : public DirectorRule {
 public:
  const std::string FAT_ALIAS = "FAT";
  const std::string MUSCLED_A_ALIAS = "MUSCLEDA";
  const std::string MUSCLED_B_ALIAS = "MUSCLEDB";
  bool CheckConditions() override;
  void Exec() override;
  [[nodiscard]] const char* Name() const override { return "TWO_MUSCLED_THROWING_FAT"; }

 private:
  engine::Ref<Character> fat, muscledA, muscledB;
  engine::Ref<Character> _candidateFat;
};

/// The ten rules in evaluation order, for heroes on the named scene objects.
std::vector<std::shared_ptr<DirectorRule>> MakeDirectorRules(const std::string& gormObject,
                                                             const std::string& valixObject);
/// Restarts the rules' own dice (the coin tosses and the percentage rolls) from `seed`.
void SeedDirectorDice(std::uint32_t seed);
/// Forgets every rule's class-wide target (a scene unloads).
void ClearDirectorRuleTargets();

}  // namespace qor
