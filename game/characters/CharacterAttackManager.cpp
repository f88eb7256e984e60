/*
 * Answers which attack a fighter uses next. A set indexes its attacks by group and by object name,
 * and its pick methods end in the set's first live attack when nothing fits, so a pick is null
 * only when the set has no live attack. The manager chooses a set anew on each query, then lets
 * the selection mode decide how that set, or the custom selector, picks. The result is kept as the
 * current attack until the next pick or forced attack. Queries may arrive before start, so they
 * run the one-time initialisation first.
 */
#include "game/characters/CharacterAttackManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackSelector.h"
#include "game/core/QorCONSTS.h"

namespace qor {

using GROUP = CharacterAttack::GROUP;
using V3 = engine::Vector3;

namespace {
const char* GroupName(GROUP g) {
  switch (g) {
    case GROUP::ATTACK0:
      return "ATTACK0";
    case GROUP::ATTACK1:
      return "ATTACK1";
    case GROUP::COMBO0:
      return "COMBO0";
    case GROUP::ATTACK1_FALLBACK:
      return "ATTACK1_FALLBACK";
  }
  return "?";
}
}  // namespace

// ---- attack set -----------------------------------------------------------------------------

void CharacterAttackSet::Initialize(CharacterAttackManager* manager) {
  // Selectors call this on every set query, so a repeat must do nothing: a second pass would add
  // each attack to its group list again.
  if (_initialized) return;
  _initialized = true;
  _manager = manager;
  for (const auto& ref : attacks) {
    CharacterAttack* a = ref.Get();
    // A dead reference is left out of both indexes but stays in the attack list, so HasAttacks
    // still counts it.
    if (!a) continue;
    a->Initialize(manager);
    // The group is read once, here. Changing an attack's group later does not move it to another
    // list, so regrouping has to come before this call.
    _attacksByGroup[a->group].push_back(ref);
    // When two attacks share a name, the later one takes the name entry, while both stay in their
    // group lists.
    _attacksByID[a->name()] = ref;
  }
}

std::string CharacterAttackSet::FighterName() const {
  const CharacterAttackManager* m = _manager.Get();
  const Character* c = m ? m->character() : nullptr;
  return c ? c->name() : std::string();
}

// Skips dead references, so "first" means the first live attack in list order. Null comes back
// only when none is left, and that is logged on every call.
CharacterAttack* CharacterAttackSet::FirstAttack() {
  for (const auto& ref : attacks)
    if (CharacterAttack* a = ref.Get()) return a;
  engine::Log::Error(FighterName() + " has no attacks!!");
  return nullptr;
}

CharacterAttack* CharacterAttackSet::Fallback(GROUP group) {
  // An empty set skips the group message, as FirstAttack logs its own error; one problem gives one
  // line in the log.
  if (!HasAttacks()) return FirstAttack();
  engine::Log::Error(FighterName() + " has no attacks of group " + GroupName(group) +
                     ": Fallbacking to first attack found");
  return FirstAttack();
}

CharacterAttack* CharacterAttackSet::RandomOf(const List& list) {
  if (list.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound: a list of 3 may give 0, 1 or 2. The
  // drawn reference may be dead, so the result can be null even for a filled list.
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

// The pointer leads into the set's own map, so later removals show through it. A group whose
// attacks were all removed still answers a list, an empty one; callers must check for both null
// and empty.
const CharacterAttackSet::List* CharacterAttackSet::GetAllFromGroup(GROUP group) const {
  auto it = _attacksByGroup.find(group);
  return it == _attacksByGroup.end() ? nullptr : &it->second;
}

CharacterAttack* CharacterAttackSet::GetFirstByGroup(GROUP group) {
  const List* list = GetAllFromGroup(group);
  if (list)
    for (const auto& ref : *list)
      if (CharacterAttack* a = ref.Get()) return a;
  return Fallback(group);
}

CharacterAttack* CharacterAttackSet::GetRandomByGroup(GROUP group) {
  const List* list = GetAllFromGroup(group);
  // A list emptied by RemoveAttack falls back like a missing one.
  if (list && !list->empty())
    if (CharacterAttack* a = RandomOf(*list)) return a;
  return Fallback(group);
}

// Casts two rays to the side the fighter faces, one from its position and one Y_UP above it. A hit
// on the low ray admits DOWN attacks, a hit on the high ray UP attacks, and hits on both admit
// both kinds. Without a hit, or when the group has no attack of the admitted kind, the plain
// random pick decides.
CharacterAttack* CharacterAttackSet::GetRandomByGroupWithHeightCheck(GROUP group) {
  const List* list = GetAllFromGroup(group);
  if (!list) return GetRandomByGroup(group);
  const CharacterAttackManager* m = _manager.Get();
  const Character* c = m ? m->character() : nullptr;
  // With no sideways facing the ray direction would be a zero vector, so the check is skipped.
  if (c && c->direction().x != 0.0f) {
    const V3 along(c->direction().x, 0.0f, 0.0f);
    const V3 origin = c->GetPosition();
    const std::uint32_t mask = QorCONSTS::Layers().RAYCAST_BREAKABLEITEM;
    const bool low = engine::Physics::Raycast(origin, along, 2.5f, mask);
    const bool high = engine::Physics::Raycast(origin + V3(0.0f, CharacterAttack::Y_UP, 0.0f), along, 2.5f, mask);
    if (low || high) {
      List candidates;
      for (const auto& ref : *list) {
        const CharacterAttack* a = ref.Get();
        if (a && ((low && a->type == CharacterAttack::TYPE::DOWN) || (high && a->type == CharacterAttack::TYPE::UP)))
          candidates.push_back(ref);
      }
      if (CharacterAttack* a = RandomOf(candidates)) return a;
    }
  }
  return GetRandomByGroup(group);
}

CharacterAttack* CharacterAttackSet::GetDirectionMatchingByGroup(GROUP group) {
  const List* list = GetAllFromGroup(group);
  if (!list) return Fallback(group);
  // These lists are members used as scratch space. They must be emptied first, or picks from the
  // previous call would mix in.
  _sideAttacks.clear();
  _frontAttacks.clear();
  _backAttacks.clear();
  const CharacterAttackManager* m = _manager.Get();
  const Character* c = m ? m->character() : nullptr;
  const V3 d = c ? c->direction() : V3(1.0f, 0.0f, 0.0f);
  // Depth has to outweigh the sideways part. A facing of x 0.3, z 0.8 is away and x 0.3, z -0.8 is
  // toward; x 0.5, z 0.5 is neither and leads to a side attack.
  const bool away = d.z > std::abs(d.x);
  const bool toward = std::abs(d.z) > std::abs(d.x) && d.z < 0.0f;
  for (const auto& ref : *list) {
    const CharacterAttack* a = ref.Get();
    if (!a) continue;
    switch (a->direction) {
      case CharacterAttack::DIRECTION::BACK:
        if (away) _backAttacks.push_back(ref);
        break;
      case CharacterAttack::DIRECTION::FRONT:
        if (toward) _frontAttacks.push_back(ref);
        break;
      case CharacterAttack::DIRECTION::SIDE:
        _sideAttacks.push_back(ref);
        break;
    }
  }
  // Away and toward exclude each other, so at most one of the front and back lists is filled. Side
  // attacks are gathered for any facing but used only when that list is empty.
  if (!_frontAttacks.empty()) return RandomOf(_frontAttacks);
  if (!_backAttacks.empty()) return RandomOf(_backAttacks);
  if (!_sideAttacks.empty()) return RandomOf(_sideAttacks);
  // Nothing matches the facing and no side attack to fall back on: the group's first.
  return GetFirstByGroup(group);
}

CharacterAttack* CharacterAttackSet::GetByName(const std::string& name) {
  auto it = _attacksByID.find(name);
  if (it != _attacksByID.end())
    if (CharacterAttack* a = it->second.Get()) return a;
  if (!HasAttacks()) return FirstAttack();
  // insert reports true only for a name not seen before, which limits the message to once per name
  // and set.
  if (_reportedMissing.insert(name).second)
    engine::Log::Error("attack '" + name + "' not found for " + FighterName() + ": Fallbacking to first attack found");
  return FirstAttack();
}

// Takes the attack out of the group list, the name index and the attack list, comparing by
// pointer.
void CharacterAttackSet::RemoveAttack(CharacterAttack* attack) {
  if (!attack) return;
  auto same = [attack](const engine::Ref<CharacterAttack>& r) { return r.Get() == attack; };
  auto g = _attacksByGroup.find(attack->group);
  if (g != _attacksByGroup.end()) std::erase_if(g->second, same);
  auto n = _attacksByID.find(attack->name());
  // The name entry may belong to another attack of the same name, so it goes only when it points
  // to this one.
  if (n != _attacksByID.end() && n->second.Get() == attack) _attacksByID.erase(n);
  std::erase_if(attacks, same);
}

// ---- manager --------------------------------------------------------------------------------

void CharacterAttackManager::EnsureInitialized() {
  if (!_initialized) Initialize();
}

void CharacterAttackManager::Initialize() {
  if (_initialized) return;
  // Set before the work, because the first pick at the end runs ChooseSet, which calls
  // EnsureInitialized again; otherwise that would recurse.
  _initialized = true;
  CharacterComponent::Initialize();
  // The selector is looked up only here. Switching to CUSTOM_SELECTOR after this point finds no
  // selector, so the default set and its first attack of the group are used.
  if (selectionMode == SELECTION_MODE::CUSTOM_SELECTOR) {
    CharacterAttackSelector* selector = GetComponent<CharacterAttackSelector>();
    _customSelector = selector;
    if (!selector)
      engine::Log::Error("You selected CUSTOM_SELECTOR, so please add a CharacterAttackSelector component here");
    else
      selector->Initialize(*this);
  }
  _defaultSet.attacks.clear();
  if (engine::Object* obj = gameObject())
    for (CharacterAttack* a : obj->GetComponentsInChildren<CharacterAttack>()) _defaultSet.attacks.emplace_back(a);
  _defaultSet.Initialize(this);
  ChooseSetAndAttack(GROUP::ATTACK0);
}

CharacterAttackSelector* CharacterAttackManager::customSelector() const { return _customSelector.Get(); }

CharacterAttackSet* CharacterAttackManager::currentSet() {
  // A selector's set lives in the selector: once that is gone only the default set remains.
  if (_currentSet != &_defaultSet && !_customSelector.Get()) return _currentSet ? &_defaultSet : nullptr;
  return _currentSet;
}

// Leaves _currentSet non-null, which the methods that dereference it right afterwards depend on.
// The choice is repeated per query because a selector's answer can change with what the fighter
// holds or where it stands.
void CharacterAttackManager::ChooseSet() {
  EnsureInitialized();
  CharacterAttackSelector* selector = _customSelector.Get();
  _currentSet =
      (selectionMode == SELECTION_MODE::CUSTOM_SELECTOR && selector) ? &selector->GetCurrentSet(*this) : &_defaultSet;
}

void CharacterAttackManager::ChooseSetAndAttack(GROUP group) {
  ChooseSet();
  CharacterAttackSet& set = *_currentSet;
  CharacterAttack* picked = nullptr;
  switch (selectionMode) {
    case SELECTION_MODE::FIRST:
      picked = set.GetFirstByGroup(group);
      break;
    case SELECTION_MODE::RANDOM:
      picked = set.GetRandomByGroup(group);
      break;
    case SELECTION_MODE::RANDOM_HEIGHTCHECK:
      picked = set.GetRandomByGroupWithHeightCheck(group);
      break;
    case SELECTION_MODE::DIRECTION:
      picked = set.GetDirectionMatchingByGroup(group);
      break;
    case SELECTION_MODE::CUSTOM_SELECTOR:
      // Without a selector (logged at start) the default set's first of the group.
      if (CharacterAttackSelector* selector = _customSelector.Get())
        picked = selector->Select(*this, group);
      else
        picked = set.GetFirstByGroup(group);
      break;
  }
  // Stored even when null, so a failed pick clears the previous attack.
  _currentAttack = picked;
}

void CharacterAttackManager::SetAttack(const std::string& name) {
  ChooseSet();
  _currentAttack = _currentSet->GetByName(name);
}

void CharacterAttackManager::SetAttack(CharacterAttack* attack) {
  // Start's first pick must not overwrite an attack forced before it.
  EnsureInitialized();
  _currentAttack = attack;
}

CharacterAttack* CharacterAttackManager::GetByName(const std::string& name) {
  ChooseSet();
  return _currentSet->GetByName(name);
}

CharacterAttack* CharacterAttackManager::GetNamed(const std::string& name) {
  CharacterAttack* a = GetByName(name);
  return a && a->gameObject() && a->gameObject()->name == name ? a : nullptr;
}

void CharacterAttackManager::RemoveAttack(const std::string& name) {
  ChooseSet();
  // Only the set chosen at this moment changes; another set listing the same attack keeps it.
  _currentSet->RemoveAttack(_currentSet->GetByName(name));
}

bool CharacterAttackManager::HasAttacks() {
  ChooseSet();
  return _currentSet->HasAttacks();
}

const CharacterAttackSet::List* CharacterAttackManager::GetAllFromGroup(GROUP group) {
  ChooseSet();
  return _currentSet->GetAllFromGroup(group);
}

void CharacterAttackManager::Register(engine::TypeRegistry& reg) {
  CharacterAttack::Register(reg);
  using M = SELECTION_MODE;
  reg.Enum<M>("CharacterAttackManager.SELECTION_MODE", {{"FIRST", M::FIRST},
                                                        {"RANDOM", M::RANDOM},
                                                        {"RANDOM_HEIGHTCHECK", M::RANDOM_HEIGHTCHECK},
                                                        {"DIRECTION", M::DIRECTION},
                                                        {"CUSTOM_SELECTOR", M::CUSTOM_SELECTOR}});
  // Only the attack list is registered. The indexes are derived from it by Initialize.
  reg.Class<CharacterAttackSet>("CharacterAttackSet").Field("attacks", &CharacterAttackSet::attacks);
  reg.Class<CharacterAttackManager>("CharacterAttackManager")
      .Base<engine::Component>()
      .Field("selectionMode", &CharacterAttackManager::selectionMode)
      .Field("extraSpeed", &CharacterAttackManager::extraSpeed)
      .Field("AI_PrimaryOrSecondAttackProbability", &CharacterAttackManager::AI_PrimaryOrSecondAttackProbability);
  CharacterAttackSelector::Register(reg);
}

}  // namespace qor
