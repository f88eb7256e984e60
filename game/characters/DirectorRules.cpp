/*
 * Decides when fighters make special combat moves and forces those moves on them. The director
 * calls CheckConditions on each rule in list order and Exec on those that return true. Most rules
 * hold a list of conditions: selections bind fighters to aliases, later conditions read those
 * aliases, and when all pass Begin forces an attack or a state change at once. The ping-pong and
 * the fat-enemy throw override CheckConditions and steer fighters through their input over many
 * frames. All rules share one set of dice, and some publish their enemy in a class-wide
 * currentTarget.
 */
#include "game/characters/DirectorRules.h"

#include <climits>
#include <random>
#include <typeindex>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttackSelector.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_HEAVY.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_WALK.h"
#include "game/ui/HUDComboCounter.h"
#include "game/ui/HUDManager.h"

namespace qor {

namespace {

// The director reseeds with this same value when it builds its rules, so rolls made earlier do not
// shift a level's sequence.
constexpr std::uint32_t DIRECTOR_DICE_SEED = 5489u;

// A vector of almost no length gives zero instead of a division by nearly 0. Callers rely on this:
// a zero direction means no movement, and its dot product is 0.
engine::Vector3 Normalised(const engine::Vector3& v) {
  const float len = glm::length(v);
  return len <= 0.00001f ? engine::Vector3(0.0f) : v / len;
}

// Gives the commander's live input, not a copy. What a rule writes here reaches the fighter in the
// same frame, because Director::Step runs the rules before it calls ProcessInput. Null when the
// fighter, commander or input is missing.
InputState* SourceState(Character* c) {
  CharacterCommander* comm = c ? c->commander() : nullptr;
  IInput* in = comm ? comm->input() : nullptr;
  return in ? &in->state() : nullptr;
}

// A fighter without stats reads as having 0 health, so tests for a living fighter refuse it.
float Health(const Character* c) {
  const CharacterStats* s = c ? c->stats() : nullptr;
  return s ? s->health : 0.0f;
}

bool HasTag(const Character* c, int tag) {
  const CharacterStats* s = c ? c->stats() : nullptr;
  return s && s->HasTag(tag);
}

template <typename T>
bool InState(const Character* c) {
  // The cast also accepts states derived from T, so a fighter's specialised form of a state counts
  // as that state. A null fighter or a null current state gives false.
  return c && dynamic_cast<const T*>(c->currentState()) != nullptr;
}

/// The rules' dice: a generator of their own, so that the rules' rolls every quarter second leave
/// the rest of the game's draws (enemy stuns, AI choices) as they are for a given seed.
std::mt19937& DirectorDice() {
  // Built on the first roll or the first seeding, then kept for the life of the program; a new
  // level starts afresh only because SeedDirectorDice is called.
  static std::mt19937 dice(DIRECTOR_DICE_SEED);
  return dice;
}

/// 0 to 99, uniform.
int DirectorRoll() { return std::uniform_int_distribution<int>(0, 99)(DirectorDice()); }

bool Active(const Character* c) { return c && c->gameObject() && c->gameObject()->activeInHierarchy(); }

// The first hero's block state answers these itself once it has them; until then the same tests
// are made here from what the block state already exposes.
template <typename B>
bool BlockCanAttack(B& block) {
  // The choice is made at compile time from what B offers. This helper has to stay a template: in
  // an ordinary function the branch not taken would have to compile as well.
  if constexpr (requires { block.CanAttack(); })
    return block.CanAttack();
  else
    return !B::ScrumBlock::isRunning;
}

template <typename B>
bool BlockIsSurrounded(B& block) {
  if constexpr (requires { block.IsSurrounded(); }) {
    return block.IsSurrounded();
  } else {
    Character* hero = block.character();
    if (!hero || !LevelManager::exists()) return false;
    LevelManager* hub = LevelManager::instance();
    // Surrounded means more than 3 enemies within 3 units. The search stops at 4 because a fourth
    // enemy already settles the answer.
    return hub->GetCharactersInArea(hub->GetCommandersByFaction(Character::Faction::EVIL), hero->GetPosition(), 3.0f, 4)
               .size() > 3;
  }
}

// An absent slot, an empty slot and a slot holding something other than a fighter all give null,
// so callers need one test only.
Character* SlotCharacter(CharacterSlot* slot) {
  if (!slot || !slot->IsFull()) return nullptr;
  return dynamic_cast<Character*>(slot->GetItem());
}

}  // namespace

// Looks by game object name in the current set, then in the default set, and last through the
// manager's own lookup. ChooseSet runs first so that the search starts from a freshly chosen set.
// When two sets hold the same name, the current set's attack wins.
CharacterAttack* FindAttack(CharacterAttackManager& manager, const std::string& name) {
  auto named = [&name](CharacterAttackSet* set) -> CharacterAttack* {
    if (!set) return nullptr;
    for (const auto& r : set->attacks)
      if (CharacterAttack* a = r.Get(); a && a->gameObject() && a->gameObject()->name == name) return a;
    return nullptr;
  };
  manager.ChooseSet();
  if (CharacterAttack* a = named(manager.currentSet())) return a;
  if (CharacterAttack* a = named(&manager.defaultSet())) return a;
  return manager.GetByName(name);
}

// The attack is set before the state changes, so that the attack state finds it on entry. False
// means that a part or the attack is missing and no state change was asked for. True means that
// the change was requested; the result of ChangeState is not looked at.
bool ForceAttack(Character* fighter, const std::string& attackName) {
  CharacterAttackManager* attacks = fighter ? fighter->attacks() : nullptr;
  CharacterStateMachine* sm = fighter ? fighter->stateMachine() : nullptr;
  if (!attacks || !sm) return false;
  CharacterAttack* attack = FindAttack(*attacks, attackName);
  if (!attack) return false;
  attacks->SetAttack(attack);
  sm->ChangeState<CharacterState_ATTACK0>();
  return true;
}

// ---- DirectorRule -------------------------------------------------------------------------------

bool DirectorRule::Condition::Check(DirectorRule&) { return false; }

// A running rule passes without testing its conditions again. Otherwise they are checked in list
// order and the first failure stops the pass, so later conditions neither bind aliases nor advance
// their timers in that frame. Begin runs inside this call, before the director calls Exec, and the
// result is true even when Begin has already ended the rule.
bool DirectorRule::CheckConditions() {
  if (_state == STATE::RUNNING) return true;
  for (const auto& c : _conditions)
    if (!c->Check(*this)) return false;
  Begin();
  return true;
}

// Replaces the whole list, whereas AddCondition appends to it. The order given is the order of
// evaluation, so a selection has to stand before the conditions that read its alias.
void DirectorRule::AddConditions(std::initializer_list<Condition*> conditions) {
  _conditions.clear();
  for (Condition* c : conditions) _conditions.emplace_back(c);
}

void DirectorRule::AddCondition(Condition* condition) { _conditions.emplace_back(condition); }

void DirectorRule::AddCharacter(const std::string& alias, Character* character) { _characters[alias] = character; }

void DirectorRule::RemoveCharacter(const std::string& alias) { _characters.erase(alias); }

// Null has two causes that callers cannot tell apart: the alias was never bound, or the fighter
// bound to it is gone.
Character* DirectorRule::GetCharacter(const std::string& alias) const {
  auto it = _characters.find(alias);
  return it == _characters.end() ? nullptr : it->second.Get();
}

void DirectorRule::Error(const std::string& message) const { engine::Log::Error("DIRECTOR :" + message); }

void DirectorRule::ErrorMissing(const std::string& alias) const {
  Error(" YOU MUST TELL ME WHO IS " + alias + " FIRST");
}

// ---- selections ---------------------------------------------------------------------------------

bool Select::Check(DirectorRule& rule) {
  // Forgetting the old fighters first means that a selection which then fails leaves its aliases
  // empty, instead of naming those found in an earlier frame. Derived selections call this for
  // that effect and ignore the returned false.
  if (_refreshAliasesReferences)
    for (const std::string& a : _characterAliases) rule.RemoveCharacter(a);
  return false;
}

// Does the alias refresh as well, so the slot selections do not call Select::Check themselves.
// Null covers both a missing target, which is reported, and a target without slots, which is not.
CharacterSlotsManager* Select::TargetSlots(DirectorRule& rule, const std::string& targetAlias) {
  Select::Check(rule);
  Character* target = rule.GetCharacter(targetAlias);
  if (!target) {
    rule.ErrorMissing(targetAlias);
    return nullptr;
  }
  return target->slots();
}

// Once the alias is bound the search by name is skipped, and with it the test for life. With
// mustBeAlive a fighter must therefore be alive when first bound, but may die later and still
// pass; VALIX_HORSE_RULE tests health again in its Begin.
bool SelectCharacter::Check(DirectorRule& rule) {
  Select::Check(rule);
  if (rule.GetCharacter(Alias(0))) return true;
  engine::Object* o = engine::Object::Find(_gameObjectName);
  if (!o) {
    rule.Error(_gameObjectName + " G.O. NOT FOUND");
    return false;
  }
  Character* c = o->GetComponent<Character>();
  if (!c) {
    rule.Error(_gameObjectName + " Is not a Character");
    return false;
  }
  // A dead fighter is an ordinary refusal, so nothing is logged and the next check tries again.
  if (mustBeAlive && Health(c) <= 0.0f) return false;
  rule.AddCharacter(Alias(0), c);
  return true;
}

// Resolves the fighter and his attack once and keeps both, so the search by name is not repeated
// on every check. When the remembered fighter is gone, the alias is read again and the attack is
// looked up anew. Callers need only test the returned attack: when it is not null, `target` is set
// too.
CharacterAttack* SelectOnAttackAreaBase::TargetAttack(DirectorRule& rule, Character*& target) {
  target = _targetCharacter.Get();
  if (!target) {
    target = rule.GetCharacter(_targetCharacterAlias);
    _targetCharacter = target;
    // A new target needs its own attack.
    _targetCharacterAttack.Reset();
  }
  if (!target) {
    rule.ErrorMissing(_targetCharacterAlias);
    return nullptr;
  }
  CharacterAttack* attack = _targetCharacterAttack.Get();
  if (!attack) {
    CharacterAttackManager* m = target->attacks();
    attack = m ? FindAttack(*m, _attackName) : nullptr;
    _targetCharacterAttack = attack;
  }
  if (!attack) {
    rule.Error("  ATTACK '" + _attackName + " NOT FOUND FOR " + _targetCharacterAlias);
    return nullptr;
  }
  return attack;
}

// Takes the first opponent inside one hit area of the target's attack. Only that first one is
// judged: if it is a boss or is refused as ignorable, the check fails without trying the next
// opponent in the area.
bool SelectOneCharacterOnAttackArea::Check(DirectorRule& rule) {
  Select::Check(rule);
  Character* target = nullptr;
  CharacterAttack* attack = TargetAttack(rule, target);
  if (!attack) return false;
  // The index is copied on the first check and then kept, so later changes to _areaIndex have no
  // effect here.
  if (!_area) _area = _areaIndex;
  if (*_area < 0 || *_area >= static_cast<int>(attack->targetAreas.size())) {
    rule.Error("  ATTACK '" + _attackName + " HAS NO AREA " + std::to_string(*_area));
    return false;
  }
  CharacterAttack::AttackArea& area = attack->targetAreas[static_cast<std::size_t>(*_area)];
  // The area moves with its fighter, so its world position has to be brought up to date before the
  // search and before anything is placed on it.
  area.UpdateWorldPosition(*target, _onlyHorizontal);
  LevelManager* hub = LevelManager::instance();
  const std::vector<Character*> found = hub->GetCharactersInArea(
      hub->GetOppositeCharacters(*target), area.worldPosition, area.radius, area.maxHittedCharacter);
  if (found.empty()) return false;
  Character* c = found.front();
  if (HasTag(c, CharacterStats::BOSS)) return false;
  if (_ignoreIgnorableCharacters && (c->IsIgnorable() || InState<CharacterState_HITTED>(c))) return false;
  // Puts the enemy on the centre of the area. This is a lasting side effect of a check, so
  // selections that use it belong after the tests that could still refuse the move.
  if (_forcePosition) c->transform().SetPosition(area.worldPosition);
  rule.AddCharacter(Alias(0), c);
  return true;
}

// Needs one opponent in each of two hit areas. Unlike the single selection it refuses ignorable
// and reeling fighters whatever the flags say. Aliases and forced positions are applied area by
// area, so a failure in the second area leaves the first enemy bound and, if forced, already
// moved.
bool SelectTwoCharacterOnAttackAreas::Check(DirectorRule& rule) {
  Select::Check(rule);
  Character* target = nullptr;
  CharacterAttack* attack = TargetAttack(rule, target);
  if (!attack) return false;
  LevelManager* hub = LevelManager::instance();
  const LevelManager::Commanders opponents = hub->GetOppositeCharacters(*target);
  int count = 0;
  for (std::size_t i = 0; i < 2 && i < _areaIndex.size(); ++i) {
    const int index = _areaIndex[i];
    if (index < 0 || index >= static_cast<int>(attack->targetAreas.size())) {
      rule.Error("  ATTACK '" + _attackName + " HAS NO AREA " + std::to_string(index));
      return false;
    }
    _area = index;
    CharacterAttack::AttackArea& area = attack->targetAreas[static_cast<std::size_t>(index)];
    area.UpdateWorldPosition(*target, _onlyHorizontal);
    const std::vector<Character*> found =
        hub->GetCharactersInArea(opponents, area.worldPosition, area.radius, area.maxHittedCharacter);
    // An empty area does not end the loop, but the count then stays below 2 and the check fails.
    if (found.empty()) continue;
    Character* c = found.front();
    if (HasTag(c, CharacterStats::BOSS) || c->IsIgnorable() || InState<CharacterState_HITTED>(c)) return false;
    if (_forcePosition) c->transform().SetPosition(area.worldPosition);
    rule.AddCharacter(Alias(i), c);
    ++count;
  }
  return count == 2;
}

// A fighter with no slots on a side passes for that side without binding its alias, while a slot
// that exists must hold a fighter. A true result thus does not prove that both aliases are set,
// and HeroBlockedRule::Begin tests each for null.
bool SelectTwoCharacterOnTopAndBottomSlots::Check(DirectorRule& rule) {
  CharacterSlotsManager* slots = TargetSlots(rule, _targetCharacterAlias);
  if (!slots) return false;
  const std::vector<CharacterSlot*>& top = slots->GetTopSlots();
  if (!top.empty()) {
    Character* c = SlotCharacter(top.front());
    if (!c) return false;
    rule.AddCharacter(Alias(0), c);
  }
  const std::vector<CharacterSlot*>& bottom = slots->GetBottomSlots();
  if (bottom.empty()) return true;
  Character* c = SlotCharacter(bottom.front());
  if (!c) return false;
  rule.AddCharacter(Alias(1), c);
  return true;
}

bool SelectOneCharacterOnFrontalSlots::Check(DirectorRule& rule) {
  CharacterSlotsManager* slots = TargetSlots(rule, _targetCharacterAlias);
  if (!slots) return false;
  const std::vector<CharacterSlot*>& front = slots->GetFrontSlots();
  // No frontal slot at all passes with the alias unbound; an existing but unfilled first slot
  // fails.
  if (front.empty()) return true;
  Character* c = SlotCharacter(front.front());
  if (!c) return false;
  rule.AddCharacter(Alias(0), c);
  return true;
}

// Every frontal slot must hold a fighter, and the alias list follows the slot order. One vacant
// slot fails the check, though fighters found before it stay bound.
bool SelectTwoCharactersOnFrontalSlots::Check(DirectorRule& rule) {
  CharacterSlotsManager* slots = TargetSlots(rule, _targetCharacterAlias);
  if (!slots) return false;
  // A copy: the manager's list is refilled by its next call.
  const std::vector<CharacterSlot*> front = slots->GetFrontSlots();
  for (std::size_t i = 0; i < front.size(); ++i) {
    Character* c = SlotCharacter(front[i]);
    if (!c) return false;
    rule.AddCharacter(Alias(i), c);
  }
  return true;
}

// ---- tests --------------------------------------------------------------------------------------

bool CharacterHasTag::Check(DirectorRule& rule) { return HasTag(rule.GetCharacter(_targetCharacterAlias), _tag); }

bool CharacterHasItemInHand::Check(DirectorRule& rule) {
  Character* c = rule.GetCharacter(_targetCharacterAlias);
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  return in && in->GetItemInHand(_handID) != nullptr;
}

bool HasAttackInput::Check(DirectorRule& rule) {
  Character* c = rule.GetCharacter(_targetCharacterAlias);
  if (!c) {
    rule.ErrorMissing(_targetCharacterAlias);
    return false;
  }
  const InputState* s = SourceState(c);
  if (!s) return false;
  // Only DOWN counts, so an attack button that is merely being held does not satisfy this;
  // HasBlockInput below accepts holding as well.
  return (_primaryOrSecondary ? s->attack1 : s->attack0) == InputState::ButtonState::DOWN;
}

bool HasBlockInput::Check(DirectorRule& rule) {
  Character* c = rule.GetCharacter(_targetCharacterAlias);
  if (!c) {
    rule.ErrorMissing(_targetCharacterAlias);
    return false;
  }
  const InputState* s = SourceState(c);
  return s && (s->block == InputState::ButtonState::DOWN || s->block == InputState::ButtonState::PRESSING);
}

bool CharacterIsLookingAt::Check(DirectorRule& rule) {
  Character* source = rule.GetCharacter(_characterSource);
  if (!source) {
    rule.ErrorMissing(_characterSource);
    return false;
  }
  Character* target = rule.GetCharacter(_characterTarget);
  if (!target) {
    rule.ErrorMissing(_characterTarget);
    return false;
  }
  const engine::Vector3 d = Normalised(source->direction());
  // The vector runs from the target to the source, so facing the target gives a negative product.
  // With the source at x 0 looking along +x and the target at x 5, it is (-1, 0, 0) and the
  // product is -1. Any angle under 90 degrees passes; two fighters on the same spot give 0 and
  // fail.
  const engine::Vector3 v = Normalised(source->GetPosition() - target->GetPosition());
  return glm::dot(d, v) < 0.0f;
}

// Rolls again once more than a quarter second has gathered and repeats the last result in between,
// so the chance does not depend on the frame rate. A value of 70 passes on rolls 0 to 69, which is
// 70 in 100. Time gathers only in frames where the check is reached.
bool Probability::Check(DirectorRule&) {
  _changeTime += engine::Time::deltaTime();
  if (_changeTime > 0.25f) {
    _result = _value > static_cast<float>(DirectorRoll());
    _changeTime = 0.0f;
  }
  return _result;
}

// A missing fighter fails the check even when it is negated, so "not in this state" also requires
// that the fighter exists.
bool CharacterIsOnStateBase::Check(DirectorRule& rule) {
  Character* c = rule.GetCharacter(_targetCharacterAlias);
  if (!c) {
    rule.ErrorMissing(_targetCharacterAlias);
    return false;
  }
  return IsIn(c->currentState()) == _toggle;
}

// ---- first hero -----------------------------------------------------------------------------------

GORM_BATMAN_RULE::GORM_BATMAN_RULE(const std::string& gormObject) {
  // Probability stands first so that its timer advances on each pass through the list; behind a
  // failing condition it would stand still.
  AddConditions({
      new Probability(70),
      (new SelectCharacter(gormObject))->As({GORM_ALIAS}),
      new CharacterIsOnState<CharacterState_BLOCK>(GORM_ALIAS),
      (new SelectTwoCharacterOnAttackAreas(GORM_ALIAS, ATTACK_NAME, {0, 1}, false, true))
          ->As({ENEMY_ALIAS0, ENEMY_ALIAS1}),
      (new CharacterIsOnState<CharacterState_BLOCKED>(GORM_ALIAS))->Not(),
  });
  // Kept out of the condition list and checked from Begin, just before the attack, because it is
  // built with a different first flag from the selection above.
  _enemiesOnSlot.reset((new SelectTwoCharacterOnAttackAreas(GORM_ALIAS, ATTACK_NAME, {0, 1}, true, true))
                           ->As({ENEMY_ALIAS0, ENEMY_ALIAS1}));
}

// The order inside the test matters. The cheap refusals come first, then the second selection,
// which may move enemies, and the forced attack last, so no enemy is moved for a grab that the
// block state would have refused. The rule ends whether or not the grab happened.
void GORM_BATMAN_RULE::Begin() {
  DirectorRule::Begin();
  Character* gorm = GetCharacter(GORM_ALIAS);
  auto* block = gorm ? dynamic_cast<CharacterState_BLOCK_GORM*>(gorm->currentState()) : nullptr;
  if (block && !BlockIsSurrounded(*block) && BlockCanAttack(*block) && _enemiesOnSlot->Check(*this) &&
      ForceAttack(gorm, ATTACK_NAME))
    engine::Log::Info("GORM_BATMAN_RULE: Gorm grabs two enemies");
  End();
}

HeroBlockedRule::HeroBlockedRule(const std::string& heroAlias, const std::string& heroObject, bool mustBeAlive)
    : _heroAlias(heroAlias) {
  // The two holders are selected afresh on each check. The negated states then leave out a hero
  // who is already held, reeling, idle, attacking, blocking or stunned; one who is walking, for
  // example, can be taken.
  AddConditions({
      (new SelectCharacter(heroObject))->SetMustBeAlive(mustBeAlive)->As({heroAlias}),
      (new SelectTwoCharacterOnTopAndBottomSlots(heroAlias))->As({ENEMYA_ALIAS, ENEMYB_ALIAS})->Refresh(),
      (new CharacterIsOnState<CharacterState_BLOCKED>(heroAlias))->Not(),
      (new CharacterIsOnState<CharacterState_HITTED>(heroAlias))->Not(),
      (new CharacterIsOnState<CharacterState_IDLE>(heroAlias))->Not(),
      (new CharacterIsOnState<CharacterState_ATTACK0>(heroAlias))->Not(),
      (new CharacterIsOnState<CharacterState_BLOCK>(heroAlias))->Not(),
      (new CharacterIsOnState<CharacterState_STUNNED_PLAYER>(heroAlias))->Not(),
  });
}

// Both holders must carry CAN_BLOCK, and both are tested for null because the slot selection can
// pass without binding them. The holders' attacks are forced first, then the hero enters the held
// state and is told who holds him.
void HeroBlockedRule::Begin() {
  DirectorRule::Begin();
  Character* a = GetCharacter(ENEMYA_ALIAS);
  Character* b = GetCharacter(ENEMYB_ALIAS);
  Character* hero = GetCharacter(_heroAlias);
  if (a && b && hero && hero->stateMachine() && HasTag(a, CharacterStats::CAN_BLOCK) &&
      HasTag(b, CharacterStats::CAN_BLOCK)) {
    // The plain held state never ends by itself: only a hero whose template gives him his own held
    // form (the one that breaks free) may be grabbed, or he would stand held for good.
    if (hero->stateMachine()->GetOverrideType<CharacterState_BLOCKED>() ==
        std::type_index(typeid(CharacterState_BLOCKED))) {
      // Reported once per rule, since the same conditions can hold again frame after frame and
      // would fill the log.
      if (!_reportedNoHeldForm) Error(" " + _heroAlias + " HAS NO HELD STATE OF HIS OWN: NOT HELD");
      _reportedNoHeldForm = true;
      End();
      return;
    }
    // The results are not tested: the hero is held even if one of the two lacks the named attack.
    ForceAttack(a, "BlockF");
    ForceAttack(b, "BlockB");
    // The forced attacks may have taken a holder away; the held state keeps only live ones anyway.
    if (auto* held = hero->stateMachine()->ChangeState<CharacterState_BLOCKED>()) {
      std::vector<Character*> blockers;
      for (Character* c : {GetCharacter(ENEMYA_ALIAS), GetCharacter(ENEMYB_ALIAS)})
        if (c) blockers.push_back(c);
      held->SetBlockers(blockers);
    }
    engine::Log::Infof("{}: {} held by two enemies", Name(), _heroAlias);
  }
  End();
}

GormBlockCounterRule::GormBlockCounterRule(const std::string& gormObject, const char* attackName, int tag,
                                           bool attackButton1)
    : _attackName(attackName) {
  // The enemy is selected before the last tests because they read his alias: he must be facing
  // Gorm and carry the flag for this counter. Refreshing the selection keeps an enemy who has left
  // the area from being tested in place of the one standing there now.
  AddConditions({
      (new SelectCharacter(gormObject))->As({GORM_ALIAS}),
      new CharacterIsOnState<CharacterState_BLOCK>(GORM_ALIAS),
      (new SelectOneCharacterOnAttackArea(GORM_ALIAS, attackName, 0, false, true, true))->As({ENEMY_ALIAS})->Refresh(),
      new CharacterIsLookingAt(ENEMY_ALIAS, GORM_ALIAS),
      (new CharacterIsOnState<CharacterState_BLOCKED>(GORM_ALIAS))->Not(),
      new CharacterHasTag(ENEMY_ALIAS, tag),
  });
  // Not a condition of the rule: the press only spares Begin its dice roll, so a counter can come
  // without one.
  _attacking = std::make_unique<HasAttackInput>(GORM_ALIAS, attackButton1);
  _enemyOnSlot.reset(
      (new SelectOneCharacterOnAttackArea(GORM_ALIAS, attackName, 0, true, true, true))->As({ENEMY_ALIAS})->Refresh());
}

// The target is published as soon as the conditions hold, even when no counter follows, so it
// names the enemy who can be countered rather than the one who was.
void GormBlockCounterRule::Begin() {
  DirectorRule::Begin();
  Target() = GetCharacter(ENEMY_ALIAS);
  Character* gorm = GetCharacter(GORM_ALIAS);
  // The dice are rolled only without a press, and 0 to 49 passes, an even chance. A press
  // therefore counters for certain as far as this test goes, and it also leaves the sequence of
  // later rolls one draw shorter.
  if (_attacking->Check(*this) || DirectorRoll() < 50) {
    // The template makes his block a CharacterState_BLOCK_GORM; a plain block cannot counter.
    auto* block = gorm ? dynamic_cast<CharacterState_BLOCK_GORM*>(gorm->currentState()) : nullptr;
    if (block && BlockCanAttack(*block) && _enemyOnSlot->Check(*this) && ForceAttack(gorm, _attackName))
      engine::Log::Infof("{}: Gorm counters with {}", Name(), _attackName);
  }
  End();
}

GORM_AUTOFIST_RULE::GORM_AUTOFIST_RULE(const std::string& gormObject)
    : GormBlockCounterRule(gormObject, ATTACK_NAME, CharacterStats::CAN_RECEIVE_AUTOFIST, true) {}

// Cleared before the conditions are tested, so the class-wide target does not outlast the frames
// in which they hold. The other rules with a currentTarget do the same.
bool GORM_AUTOFIST_RULE::CheckConditions() {
  currentTarget.Reset();
  return DirectorRule::CheckConditions();
}

// Shares all its steps with GORM_AUTOFIST_RULE and differs in attack, enemy flag and button. The
// autofist stands earlier in the list, so it has the first chance at an enemy who carries both
// flags.
GORM_DISARM_RULE::GORM_DISARM_RULE(const std::string& gormObject)
    : GormBlockCounterRule(gormObject, ATTACK_NAME, CharacterStats::CAN_RECEIVE_DISARM, false) {}

bool GORM_DISARM_RULE::CheckConditions() {
  currentTarget.Reset();
  return DirectorRule::CheckConditions();
}

GORM_BACK_RULE::GORM_BACK_RULE(const std::string& gormObject) {
  // The press is read from the commander before Director::Step hands the input to the fighter, so
  // this attack is forced ahead of that hand-over. No block is needed, but a hero already
  // attacking, held or stunned is left out.
  AddConditions({
      (new SelectCharacter(gormObject))->As({GORM_ALIAS}),
      new HasAttackInput(GORM_ALIAS, false),
      (new SelectOneCharacterOnAttackArea(GORM_ALIAS, ATTACK_NAME, 0, false, false, true))->As({"EnemyA"})->Refresh(),
      (new CharacterIsOnState<CharacterState_ATTACK0>(GORM_ALIAS))->Not(),
      (new CharacterIsOnState<CharacterState_BLOCKED>(GORM_ALIAS))->Not(),
      (new CharacterIsOnState<CharacterState_STUNNED_PLAYER>(GORM_ALIAS))->Not(),
  });
}

void GORM_BACK_RULE::Begin() {
  DirectorRule::Begin();
  if (ForceAttack(GetCharacter(GORM_ALIAS), ATTACK_NAME)) engine::Log::Info("GORM_BACK_RULE: Gorm jabs behind him");
  End();
}

// ---- second hero ----------------------------------------------------------------------------------

VALIX_HORSE_RULE::VALIX_HORSE_RULE(const std::string& valixObject) {
  // The attack "FistUR" only lends its hit area to find an enemy in reach; Begin never performs
  // it. The enemy must already be reeling, and Valix must be neither blocking nor attacking.
  AddConditions({
      (new SelectCharacter(valixObject))->SetMustBeAlive(true)->As({VALIX_ALIAS}),
      (new SelectOneCharacterOnAttackArea(VALIX_ALIAS, "FistUR", 0, false, true, false))->As({ENEMY_ALIAS})->Refresh(),
      new CharacterIsOnState<CharacterState_HITTED>(ENEMY_ALIAS),
      (new CharacterIsOnState<CharacterState_BLOCK>(VALIX_ALIAS))->Not(),
      (new CharacterIsOnState<CharacterState_ATTACK0>(VALIX_ALIAS))->Not(),
  });
  _pressingButton = std::make_unique<HasBlockInput>(VALIX_ALIAS);
}

bool VALIX_HORSE_RULE::CheckConditions() {
  currentTarget.Reset();
  return DirectorRule::CheckConditions();
}

void VALIX_HORSE_RULE::Begin() {
  DirectorRule::Begin();
  Character* valix = GetCharacter(VALIX_ALIAS);
  // The selection tests for life only when it first binds the alias, so a hero who died since then
  // has to be refused here.
  if (!valix || Health(valix) <= 0.0f) {
    End();
    return;
  }
  Character* enemy = GetCharacter(ENEMY_ALIAS);
  const bool pressing = _pressingButton->Check(*this);
  const bool cpu = dynamic_cast<CharacterCommander_CPU*>(valix->commander()) != nullptr;
  auto* hit = enemy ? dynamic_cast<CharacterState_HITTED_ENEMY*>(enemy->currentState()) : nullptr;
  // Only a Hit90 makes the enemy a target. He is published even when no leap follows, for instance
  // while a player has not pressed block.
  if (hit && dynamic_cast<CharacterState_HITTED_ENEMY::Hit90*>(hit->currentHit())) {
    currentTarget = enemy;
    // A computer-driven Valix leaps without a button, while anyone else has to press or hold
    // block. The leap is his block state, entered without choosing an attack.
    if ((cpu || pressing) && valix->stateMachine()) {
      valix->stateMachine()->ChangeState<CharacterState_BLOCK>();
      engine::Log::Info("VALIX_HORSE_RULE: Valix leaps over a reeling enemy");
    }
  }
  End();
}

VALIX_BLOCK_FIST::VALIX_BLOCK_FIST(const std::string& valixObject) {
  // The hand test stands early, so without an item in the right hand no enemy is searched for at
  // all. The rest follows Gorm's counters, with CAN_RECEIVE_DISARM as the flag the enemy needs.
  AddConditions({
      (new SelectCharacter(valixObject))->As({VALIX_ALIAS}),
      new CharacterHasItemInHand(VALIX_ALIAS, CharacterInteractions::RIGHT),
      new CharacterIsOnState<CharacterState_BLOCK>(VALIX_ALIAS),
      (new SelectOneCharacterOnAttackArea(VALIX_ALIAS, ATTACK_NAME, 0, false, true, true))
          ->As({ENEMY_ALIAS})
          ->Refresh(),
      new CharacterIsLookingAt(ENEMY_ALIAS, VALIX_ALIAS),
      (new CharacterIsOnState<CharacterState_BLOCKED>(VALIX_ALIAS))->Not(),
      new CharacterHasTag(ENEMY_ALIAS, CharacterStats::CAN_RECEIVE_DISARM),
  });
  _attacking = std::make_unique<HasAttackInput>(VALIX_ALIAS, false);
  _enemyOnSlot.reset((new SelectOneCharacterOnAttackArea(VALIX_ALIAS, ATTACK_NAME, 0, true, true, true))
                         ->As({ENEMY_ALIAS})
                         ->Refresh());
}

bool VALIX_BLOCK_FIST::CheckConditions() {
  currentTarget.Reset();
  return DirectorRule::CheckConditions();
}

void VALIX_BLOCK_FIST::Begin() {
  DirectorRule::Begin();
  currentTarget = GetCharacter(ENEMY_ALIAS);
  // Read from left to right: a press skips the dice, the selection that may move the enemy runs
  // only after a press or a lucky roll, and the attack is forced only if an enemy is still there.
  // Unlike Gorm's counters, no special block state is asked for.
  if ((_attacking->Check(*this) || DirectorRoll() < 50) && _enemyOnSlot->Check(*this) &&
      ForceAttack(GetCharacter(VALIX_ALIAS), ATTACK_NAME))
    engine::Log::Info("VALIX_BLOCK_FIST: Valix counters with BlockFist");
  End();
}

// ---- ping-pong ----------------------------------------------------------------------------------

bool GORM_VALIX_PINGPONG::CheckConditions() {
  // The time runs down on every check, even without heroes, and once it is used up the bounce
  // count returns to 0. A run of bounces lives only as long as pushes and bounces keep adding
  // time.
  _multiplierTime -= engine::Time::deltaTime();
  if (_multiplierTime <= 0.0f) _multiplierVal = 0;
  if (!LevelManager::exists()) return false;
  LevelManager* hub = LevelManager::instance();
  Character* gorm = hub->gorm.Get();
  Character* valix = hub->valix.Get();
  if (!gorm || !valix) return false;
  for (Character* hero : {gorm, valix}) {
    // Either hero blocking or being ignorable ends the exchange: forgetting the enemy also makes a
    // pending Bounce do nothing.
    if (InState<CharacterState_BLOCK>(hero) || hero->IsIgnorable()) {
      _enemy.Reset();
      return false;
    }
  }
  if (Character* e = _enemy.Get()) {
    // Called from here because the tests below often fail while the enemy is in flight, and the
    // director calls Exec only after a true result. Without this, computer-driven heroes would
    // wander off between two pushes.
    if (!e->IsIgnorable() && _multiplierTime > 0.0f)
      Exec();
    else
      _enemy.Reset();
  }
  const engine::Vector3 g = gorm->GetPosition(), v = valix->GetPosition();
  const float d = glm::distance(g, v);
  const float dx = g.x - v.x, dz = g.z - v.z;
  // The heroes must be more than 4 and less than 10 units apart and nearly level in z, so that a
  // push along x can reach the other one.
  if (!(d < 10.0f && std::abs(dz) < 1.0f && d > 4.0f)) return false;
  // The signs test that the heroes face each other. With Gorm at x 8 and Valix at x 2, s is 1:
  // Gorm must look toward -x, so gs differs from s, and Valix toward +x, so vs equals s.
  const float s = dx >= 0.0f ? 1.0f : -1.0f;
  const float gs = gorm->direction().x >= 0.0f ? 1.0f : -1.0f;
  const float vs = valix->direction().x >= 0.0f ? 1.0f : -1.0f;
  if (gs == s || vs != s) return false;

  // The circle is centred halfway between the heroes and reaches a little past both: at a distance
  // of 5 the radius is 3, half a unit beyond each. The count is left uncapped so that a second
  // enemy is noticed and refuses the exchange.
  const std::vector<Character*> found = hub->GetCharactersInArea(hub->GetCommandersByFaction(Character::Faction::EVIL),
                                                                 v + (g - v) / 2.0f, 0.6f * d, INT_MAX);
  if (found.size() != 1) return false;
  Character* enemy = found.front();
  _enemy = enemy;
  auto* hit = dynamic_cast<CharacterState_HITTED_ENEMY*>(enemy->currentState());
  if (!hit) return false;
  auto* current = hit->currentHit();
  const bool pushing = dynamic_cast<CharacterState_HITTED_ENEMY::HitPush*>(current) ||
                       dynamic_cast<CharacterState_HITTED_ENEMY::HitPushWithTarget*>(current);
  // A blow that is not yet a push can be turned into one only within its first 0.4 seconds; a push
  // already under way is accepted at any time.
  if (!pushing && hit->hitTime() > 0.4f) return false;
  CharacterAttack* attack = hit->attack();
  if (!attack) return false;
  Character* attacker = attack->character();
  // The receiver is the hero who did not strike. The striker's selector is also told to use "Push"
  // next, so his following blow can keep the exchange going.
  _nextPG = attacker == valix ? gorm : valix;
  if (attacker == valix) CharacterAttackSelector_GORM::forceNextAttack = "Push";
  if (attacker == gorm) CharacterAttackSelector_VALIX::forceNextAttack = "Push";
  // The enemy is already flying at a target, so only the time is renewed. Going on would add a
  // second OnEnd callback and count one arrival twice.
  if (dynamic_cast<CharacterState_HITTED_ENEMY::HitPushWithTarget*>(current)) {
    _multiplierTime = 1.5f;
    return true;
  }
  Character* next = _nextPG.Get();
  CharacterSlotsManager* slots = next->slots();
  const std::vector<CharacterSlot*>* front = slots ? &slots->GetFrontSlots() : nullptr;
  // A hero without a front slot is the receiving hero's own feet.
  const engine::Vector3 target =
      front && !front->empty() ? front->front()->transform().position() : next->GetPosition();
  CharacterState_HITTED_ENEMY::HitPushWithTarget* push = hit->SetPushWithTarget(target);
  if (push) {
    // Weak on every side: the rule, the blow and the fighters may all be gone when the push ends.
    std::weak_ptr<GORM_VALIX_PINGPONG> self = weak_from_this();
    // The callback keeps only the blow, and Bounce reads the receiver and the enemy from the rule
    // when the push ends. It therefore accepts a null blow and tests both fighters again.
    engine::Ref<CharacterAttack> blow(attack);
    push->OnEnd.emplace_back([self, blow] {
      if (auto rule = self.lock()) rule->Bounce(blow.Get());
    });
  }
  engine::Log::Infof("GORM_VALIX_PINGPONG: {} pushed toward {}", enemy->gameObject()->name, next->gameObject()->name);
  _multiplierTime = 1.5f;
  return true;
}

void GORM_VALIX_PINGPONG::Exec() {
  if (!_nextPG.Get() || !LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  Character* gorm = hub->gorm.Get();
  Character* valix = hub->valix.Get();
  if (!gorm || !valix) return;
  HoldTowards(gorm, valix);
  HoldTowards(valix, gorm);
}

// A player's hero keeps his own input, and a hero without a commander is skipped; only the others
// are made to stand still, hold their attack and look at their friend.
void GORM_VALIX_PINGPONG::HoldTowards(Character* hero, Character* friendHero) {
  CharacterCommander* comm = hero->commander();
  if (!comm || dynamic_cast<CharacterCommander_PLAYER*>(comm)) return;
  const engine::Vector3 look = Normalised(friendHero->GetPosition() - hero->GetPosition());
  auto hold = [&look](InputState& s) {
    s.attack0 = InputState::ButtonState::OFF;
    s.moveVector = engine::Vector3(0.0f);
    s.lookVector = look;
  };
  // Both copies are overwritten, the commander's and the one the current state holds, so input
  // handed over earlier does not go on moving the hero.
  if (InputState* s = SourceState(hero)) hold(*s);
  if (CharacterState* st = hero->currentState()) hold(st->inputState());
}

// Runs when a push ends. The receiving hero is given "Push" before he enters the attack state, and
// the enemy is turned toward him along x. The score comes last and counts only while the run still
// has time.
void GORM_VALIX_PINGPONG::Bounce(CharacterAttack* attack) {
  Character* next = _nextPG.Get();
  Character* enemy = _enemy.Get();
  if (!next || !enemy) return;
  if (CharacterAttackManager* m = next->attacks()) m->SetAttack("Push");
  engine::Vector3 dir = Normalised(next->GetPosition() - enemy->GetPosition());
  dir.z = 0.0f;
  enemy->SetDirection(dir);
  if (CharacterStateMachine* sm = next->stateMachine()) sm->ChangeState<CharacterState_ATTACK0>();
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayEvent("event:/GeneralSFX/Pan", next->GetPosition(), 1.0f);
  // Half a second is added before the test, so a slightly late bounce still counts: at -0.3 the
  // time becomes 0.2 and the run goes on, while at -0.7 it stays negative and nothing is scored.
  _multiplierTime += 0.5f;
  if (_multiplierTime > 0.0f) {
    _multiplierVal += 1;
    // Equality, not "at least", so a longer run asks for the unlock once. Losing the run resets
    // the count, and a later run can reach 4 again.
    if (_multiplierVal == 4) {
      Achievements::instance().UnlockAchievement(ACHIEVEMENTS::PING_PONG);
      engine::Log::Info("GORM_VALIX_PINGPONG: four bounces in one run, PING_PONG unlocked");
    }
    if (HUDManager* hud = HUDManager::instance.Get())
      if (HUDComboCounter* combo = hud->combo.Get()) combo->SetMultiplier(static_cast<float>(_multiplierVal));
    // The bonus goes to the fighter whose blow sent the enemy off, not to the hero who received
    // him.
    if (Character* attacker = attack ? attack->character() : nullptr)
      if (CharacterStats* s = attacker->stats()) s->points.AddMulFactor(1.0f);
  }
  engine::Log::Infof("GORM_VALIX_PINGPONG: bounce {} off {}", _multiplierVal, next->gameObject()->name);
}

// ---- fat-enemy throw ----------------------------------------------------------------------------

bool TWO_MUSCLED_THROWING_FAT::CheckConditions() {
  fat = GetCharacter(FAT_ALIAS);
  muscledA = GetCharacter(MUSCLED_A_ALIAS);
  muscledB = GetCharacter(MUSCLED_B_ALIAS);
  _candidateFat.Reset();
  if (!LevelManager::exists()) return false;
  LevelManager* hub = LevelManager::instance();
  Character* gorm = hub->gorm.Get();
  Character* valix = hub->valix.Get();
  if (!gorm || !valix) return false;
  const engine::Vector3 m = (gorm->GetPosition() + valix->GetPosition()) / 2.0f;
  CameraManager* camera = CameraManager::Current();
  // Without a current camera nobody is in view, so no new fighter is picked.
  auto inView = [camera](const Character& c) { return camera && camera->IsInViewPort(c, 0.3f); };
  float best = 0.0f;
  for (CharacterCommander* comm : hub->GetCommandersByFaction(Character::Faction::EVIL)) {
    Character* c = comm ? comm->character() : nullptr;
    if (!c) continue;
    // The fat flag is tested first, so an enemy carrying both flags can be the one thrown but
    // never a thrower.
    if (HasTag(c, CharacterStats::ISFAT)) {
      const float dist = glm::distance(c->GetPosition(), m);
      // The first one in view is taken whatever his distance, because `best` starts at 0; after
      // that only one nearer to the heroes' midpoint replaces him.
      if (inView(*c) && (!_candidateFat.Get() || dist < best)) {
        _candidateFat = c;
        best = dist;
      }
    } else if (inView(*c) && HasTag(c, CharacterStats::ISMUSCLED)) {
      if (!Active(muscledA.Get()))
        AddCharacter(MUSCLED_A_ALIAS, c);
      else if (!Active(muscledB.Get()) && c != muscledA.Get())
        AddCharacter(MUSCLED_B_ALIAS, c);
    }
  }
  if (_candidateFat.Get() && !Active(fat.Get())) AddCharacter(FAT_ALIAS, _candidateFat.Get());
  // Two different throwers are needed. The comparison also catches the case where neither is
  // known, since both are then null.
  if (muscledA.Get() == muscledB.Get()) {
    RemoveCharacter(MUSCLED_B_ALIAS);
    return false;
  }
  if (!fat.Get()) {
    RemoveCharacter(FAT_ALIAS);
    return false;
  }
  return Active(fat.Get()) && Active(muscledA.Get()) && Active(muscledB.Get());
}

// Called on each frame in which all three enemies are available. It first walks them into
// formation through their input and returns; only when both throwers are within 1 unit of their
// places does it snap them there and start the throw. No progress is stored, so losing a fighter
// on the way simply stops the approach.
void TWO_MUSCLED_THROWING_FAT::Exec() {
  Character* f = fat.Get();
  Character* a = muscledA.Get();
  Character* b = muscledB.Get();
  if (!f || !a || !b || f->IsIgnorable()) return;
  if (InState<CharacterState_THROWED_FAT>(f) || InState<CharacterState_ATTACK0>(f)) return;
  if (!LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  Character* gorm = hub->gorm.Get();
  Character* valix = hub->valix.Get();
  if (!gorm || !valix) return;
  const engine::Vector3 m = (gorm->GetPosition() + valix->GetPosition()) / 2.0f;
  const engine::Vector3 fp = f->GetPosition();
  // The throw points at the heroes' midpoint with z left out. With the fat enemy at x 10 and the
  // midpoint at x 2 on the same height, dir is (-1, 0, 0) and both throwers' places lie at x 11,
  // on the side away from the heroes.
  const engine::Vector3 dir = Normalised(engine::Vector3(m.x - fp.x, m.y - fp.y, 0.0f));
  const engine::Vector3 placeA = fp + engine::Vector3(0.0f, 0.0f, 0.5f) - dir;
  const engine::Vector3 placeB = fp + engine::Vector3(0.0f, 0.0f, -0.2f) - dir;
  // The fat enemy heads for a point one unit ahead of the throwers' own midpoint, so the three
  // approach one another instead of two chasing the third.
  const engine::Vector3 goal = (a->GetPosition() + b->GetPosition()) / 2.0f + dir;

  if (InputState* s = SourceState(f)) {
    const bool far = glm::distance(fp, goal) > 1.0f;
    s->moveVector = far ? Normalised(goal - fp) : engine::Vector3(0.0f);
    s->lookVector = s->moveVector;
  }
  // Steers one thrower over the ground, ignoring height, and returns his remaining distance, which
  // decides below whether the throw may begin.
  auto walk = [](Character* c, const engine::Vector3& place) {
    const engine::Vector3 p = c->GetPosition();
    const engine::Vector3 flat(place.x - p.x, 0.0f, place.z - p.z);
    const float dist = glm::length(flat);
    if (InputState* s = SourceState(c)) {
      s->moveVector = dist > 1.0f ? Normalised(flat) : engine::Vector3(0.0f);
      s->lookVector = s->moveVector;
    }
    return dist;
  };
  const float distA = walk(a, placeA);
  const float distB = walk(b, placeB);
  for (Character* c : {a, b, f})
    if (CharacterState* st = c->currentState()) st->SyncDirection();
  // Only a walking thrower is put into idle on arrival, so other states, such as reeling from a
  // hit, are not cut short.
  if (distA < 1.0f && InState<CharacterState_WALK>(a)) a->stateMachine()->ChangeState<CharacterState_IDLE>();
  if (distB < 1.0f && InState<CharacterState_WALK>(b)) b->stateMachine()->ChangeState<CharacterState_IDLE>();
  if (!(distA < 1.0f && distB < 1.0f)) return;
  // Closes the last stretch of under 1 unit at once, so both throwers stand at their exact offsets
  // when the flight begins.
  a->transform().SetPosition(placeA);
  b->transform().SetPosition(placeB);
  for (Character* c : {a, b})
    if (InputState* s = SourceState(c)) s->moveVector = engine::Vector3(0.0f);
  if (InState<CharacterState_THROWED_FAT>(f) || !f->stateMachine()) return;
  // The flight has to begin first, because both throwers' states are given it. If the change
  // yields no state, the throwers stay as they are and a later frame can try again.
  auto* flight = f->stateMachine()->ChangeState<CharacterState_THROWED_FAT>();
  if (!flight) return;
  flight->BeginThrow(dir);
  engine::Log::Infof("TWO_MUSCLED_THROWING_FAT: {} thrown", f->gameObject()->name);
  // Each thrower may have been taken out by the throw's first blows; read them again.
  if (Character* ta = muscledA.Get(); ta && !InState<CharacterState_THROW_MUSCLED>(ta) && ta->stateMachine())
    if (auto* st = ta->stateMachine()->ChangeState<CharacterState_THROW_MUSCLED>()) st->BeginFront(flight, dir);
  // The second thrower takes the back part with the same flight and direction; he is started even
  // if the first one dropped out.
  if (Character* tb = muscledB.Get(); tb && !InState<CharacterState_THROW_MUSCLED>(tb) && tb->stateMachine())
    if (auto* st = tb->stateMachine()->ChangeState<CharacterState_THROW_MUSCLED>()) st->BeginBack(flight, dir);
}

// ---- the list -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<DirectorRule>> MakeDirectorRules(const std::string& gormObject,
                                                             const std::string& valixObject) {
  // List order is evaluation order, and a passing rule marked exclusive keeps the later ones from
  // running in that frame, so moving an entry changes which move wins. The last two take no object
  // names because they read the heroes from the level hub.
  return {
      std::make_shared<GORM_BATMAN_RULE>(gormObject),    std::make_shared<GORM_BLOCKED_RULE>(gormObject),
      std::make_shared<GORM_AUTOFIST_RULE>(gormObject),  std::make_shared<GORM_DISARM_RULE>(gormObject),
      std::make_shared<GORM_BACK_RULE>(gormObject),      std::make_shared<VALIX_HORSE_RULE>(valixObject),
      std::make_shared<VALIX_BLOCKED_RULE>(valixObject), std::make_shared<VALIX_BLOCK_FIST>(valixObject),
      std::make_shared<GORM_VALIX_PINGPONG>(),           std::make_shared<TWO_MUSCLED_THROWING_FAT>(),
  };
}

// The same seed repeats the same rolls in full, since each roll builds its own distribution and
// nothing but the generator carries over.
void SeedDirectorDice(std::uint32_t seed) { DirectorDice().seed(seed); }

// These targets are static and belong to no single rule, so replacing the rule list does not clear
// them. The director calls this when it wakes and when it is destroyed; a new rule with its own
// currentTarget has to be added here.
void ClearDirectorRuleTargets() {
  GORM_AUTOFIST_RULE::currentTarget.Reset();
  GORM_DISARM_RULE::currentTarget.Reset();
  VALIX_HORSE_RULE::currentTarget.Reset();
  VALIX_BLOCK_FIST::currentTarget.Reset();
}

}  // namespace qor
