/*
 * Keeps a two-way index of characters and items in two vectors searched linearly, plus a separate
 * list of pickable items that the binding methods never touch. Adding or removing a pair edits
 * both vectors in the same call, so each side mirrors the other. Characters and items are held
 * through handles that can go dead between calls, so the public methods prune as part of their
 * work, and the queries can then hand out plain pointers.
 */
#include "game/core/PickablesManager.h"

#include <algorithm>

#include "game/characters/Character.h"

namespace qor {

// Entries whose own character or item is gone go first, then dead handles inside the surviving
// entries. Erasing shifts the vectors, so callers prune before they take a pointer or reference
// from Find or Ensure, not after.
void PickablesManager::Prune() {
  auto& ce = _candidateCharacterToPickableBinds;
  ce.erase(std::remove_if(ce.begin(), ce.end(), [](const CharacterEntry& e) { return !e.character.Get(); }), ce.end());
  for (auto& e : ce)
    std::erase_if(e.items, [](const TrackedPtr<IPickableItem>& i) { return !i.alive(); });
  auto& ie = _candidatePickableToCharacterBinds;
  ie.erase(std::remove_if(ie.begin(), ie.end(), [](const ItemEntry& e) { return !e.item.alive(); }), ie.end());
  for (auto& e : ie)
    std::erase_if(e.characters, [](const engine::Ref<Character>& c) { return !c.Get(); });
  std::erase_if(_pickables, [](const TrackedPtr<IPickableItem>& i) { return !i.alive(); });
}

PickablesManager::CharacterEntry* PickablesManager::Find(const Character* c) {
  // The check on `c` matters because a dead handle yields null, so a null argument would otherwise
  // match the entry of a destroyed character.
  for (auto& e : _candidateCharacterToPickableBinds)
    if (c && e.character.Get() == c) return &e;
  return nullptr;
}

PickablesManager::ItemEntry* PickablesManager::Find(const IPickableItem* i) {
  for (auto& e : _candidatePickableToCharacterBinds)
    if (e.item.Is(i)) return &e;
  return nullptr;
}

PickablesManager::CharacterEntry& PickablesManager::Ensure(Character* c) {
  if (CharacterEntry* e = Find(c)) return *e;
  _candidateCharacterToPickableBinds.push_back({engine::Ref<Character>(c), {}});
  return _candidateCharacterToPickableBinds.back();
}

PickablesManager::ItemEntry& PickablesManager::Ensure(IPickableItem* i) {
  if (ItemEntry* e = Find(i)) return *e;
  _candidatePickableToCharacterBinds.push_back({TrackedPtr<IPickableItem>(i), {}});
  return _candidatePickableToCharacterBinds.back();
}

void PickablesManager::AddCandidateBind(Character* picker, IPickableItem* item) {
  if (!picker || !item) return;
  Prune();
  CharacterEntry& ce = Ensure(picker);
  // Growing the item vector here cannot move `ce`, which lives in the other vector. A second
  // Ensure on the same vector could.
  ItemEntry& ie = Ensure(item);
  if (std::none_of(ce.items.begin(), ce.items.end(), [item](const auto& i) { return i.Is(item); }))
    ce.items.emplace_back(item);
  if (std::none_of(ie.characters.begin(), ie.characters.end(), [picker](const auto& c) { return c.Get() == picker; }))
    ie.characters.emplace_back(picker);
}

// Ensure creates missing entries, so unbinding an unknown pair leaves two empty entries behind;
// the queries answer for these as they do for no entry.
void PickablesManager::RemoveCandidateBind(Character* picker, IPickableItem* item) {
  if (!picker || !item) return;
  Prune();
  CharacterEntry& ce = Ensure(picker);
  ItemEntry& ie = Ensure(item);
  std::erase_if(ce.items, [item](const auto& i) { return i.Is(item); });
  std::erase_if(ie.characters, [picker](const auto& c) { return c.Get() == picker; });
}

void PickablesManager::ClearPickableItem(IPickableItem* item) {
  if (!item) return;
  Prune();
  for (auto& e : _candidateCharacterToPickableBinds) std::erase_if(e.items, [item](const auto& i) { return i.Is(item); });
  if (ItemEntry* e = Find(item)) e->characters.clear();
}

// The character is taken out of both sides before Prune runs, and `e` is not used after it. Its
// own entry stays, emptied, while the character is alive.
void PickablesManager::ClearCharacter(Character* character) {
  if (!character) return;
  for (auto& e : _candidatePickableToCharacterBinds)
    std::erase_if(e.characters, [character](const auto& c) { return c.Get() == character; });
  if (CharacterEntry* e = Find(character)) e->items.clear();
  Prune();
}

bool PickablesManager::HaveCharacterSomePickableItemsAround(Character* character) {
  Prune();
  const CharacterEntry* e = Find(character);
  return e && !e->items.empty();
}

IPickableItem* PickablesManager::GetFirstPickableItemFromCharacter(Character* character) {
  Prune();
  const CharacterEntry* e = Find(character);
  // New items are appended and erasing keeps the order, so the front is the oldest bind. With A
  // then B bound, A is returned; unbinding and rebinding A puts it behind B.
  return (e && !e->items.empty()) ? e->items.front().Get() : nullptr;
}

std::vector<Character*> PickablesManager::GetCharactersThatCanPickMe(IPickableItem* item) {
  Prune();
  std::vector<Character*> out;
  if (const ItemEntry* e = Find(item))
    for (const auto& c : e->characters) out.push_back(c.Get());
  return out;
}

void PickablesManager::AddToPickables(IPickableItem* item) {
  if (!item) return;
  Prune();
  if (std::none_of(_pickables.begin(), _pickables.end(), [item](const auto& i) { return i.Is(item); }))
    _pickables.emplace_back(item);
}

void PickablesManager::RemoveFromPickables(IPickableItem* item) {
  Prune();
  std::erase_if(_pickables, [item](const auto& i) { return i.Is(item); });
}

std::vector<IPickableItem*> PickablesManager::GetAllPickables() {
  Prune();
  std::vector<IPickableItem*> out;
  out.reserve(_pickables.size());
  // Prune has just run, so none of these handles is dead and the list holds no null.
  for (const auto& i : _pickables) out.push_back(i.Get());
  return out;
}

}  // namespace qor
