/*
 * Holds the player's skin colours as sets of elements, each with a list of colours and the INDEX
 * of the chosen one. The library is a save object loaded on first access and then kept; lookups
 * return pointers into its lists, so those pointers last no longer than the lists stay unchanged.
 * Choosing a colour through SetIndex notifies the library's listeners.
 */
#include "game/services/CharacterSkinSetsLibrary.h"

#include "engine/base/Format.h"
#include "engine/reflect/TypeRegistry.h"

namespace qor {

// One shared, writable object: a change made through a pointer to it shows up wherever the default
// is handed out.
CharacterSkinSetElement CharacterSkinSetsLibrary::defaultSet = CharacterSkinSetElement::GetDefault();

engine::Color CharacterSkinSetElementColor::GetColor() const {
  // Channels are stored as text, and one that does not parse counts as 0.
  auto channel = [](const std::string& s) { return engine::ParseFloat(s).value_or(0.0f); };
  return {channel(R), channel(G), channel(B), channel(A)};
}

// Indexes are compared as text, so "01" does not match "1". The first match wins, and null means
// that no colour has the chosen index.
const CharacterSkinSetElementColor* CharacterSkinSetElement::GetSelectedColor() const {
  for (const auto& c : colors)
    if (c.INDEX == INDEX) return &c;
  return nullptr;
}

// The index is not checked against the colours, and the notice goes out even if it is unchanged.
void CharacterSkinSetElement::SetIndex(const std::string& index) {
  INDEX = index;
  CharacterSkinSetsLibrary::instance().FireChanged();
}

// Fills the fields directly, without SetIndex, which would load the library while `defaultSet` is
// still being built. The one colour has index "0", so the default always has a selected colour,
// with each channel 0, alpha included.
CharacterSkinSetElement CharacterSkinSetElement::GetDefault() {
  CharacterSkinSetElement e;
  e.ID = "DEFAULT";
  e.INDEX = "0";
  e.colors.push_back({"0", "0", "0", "0", "0"});
  return e;
}

// Callers that do not ask for null get the shared default for an unknown id, and should not write
// to it as if it belonged to this set.
CharacterSkinSetElement* CharacterSkinSet::GetElementByID(const std::string& id, bool returnNullIfNotExists) {
  for (auto& e : elements)
    if (e.ID == id) return &e;
  return returnNullIfNotExists ? nullptr : &CharacterSkinSetsLibrary::defaultSet;
}

CharacterSkinSetsLibrary& CharacterSkinSetsLibrary::instance() {
  if (!_instance) _instance = UserSaveObject::Get<CharacterSkinSetsLibrary>(FILE_NAME);
  return *_instance;
}

// The next instance() call loads the library again, so references taken before this must not be
// kept.
void CharacterSkinSetsLibrary::Empty() { _instance.reset(); }

CharacterSkinSet* CharacterSkinSetsLibrary::GetSetByID(const std::string& id) {
  for (auto& s : sets)
    if (s.ID == id) return &s;
  return nullptr;
}

void CharacterSkinSetsLibrary::Register(engine::TypeRegistry& reg) {
  // These strings are the names used in the XML; after a rename, data stored under the old name no
  // longer matches.
  auto attr = [](const char* n) { return engine::FieldAttributes{.xmlName = n, .xmlAttribute = true}; };
  reg.Class<CharacterSkinSetElementColor>("CharacterSkinSetElementColor")
      .Field("INDEX", &CharacterSkinSetElementColor::INDEX, attr("INDEX"))
      .Field("R", &CharacterSkinSetElementColor::R, attr("R"))
      .Field("G", &CharacterSkinSetElementColor::G, attr("G"))
      .Field("B", &CharacterSkinSetElementColor::B, attr("B"))
      .Field("A", &CharacterSkinSetElementColor::A, attr("A"));
  reg.Class<CharacterSkinSetElement>("CharacterSkinSetElement")
      .Field("ID", &CharacterSkinSetElement::ID, attr("ID"))
      .Field("INDEX", &CharacterSkinSetElement::INDEX, attr("INDEX"))
      .Field("colors", &CharacterSkinSetElement::colors, {.xmlName = "CharacterSkinSetElementColor", .xmlFlat = true});
  reg.Class<CharacterSkinSet>("CharacterSkinSet")
      .Field("ID", &CharacterSkinSet::ID, attr("ID"))
      .Field("elements", &CharacterSkinSet::elements, {.xmlName = "CharacterSkinSetElement", .xmlFlat = true});
  reg.Class<CharacterSkinSetsLibrary>("CharacterSkinSetsLibrary")
      .Base<UserSaveObject>()
      .Field("sets", &CharacterSkinSetsLibrary::sets, {.xmlName = "CharacterSkinSet", .xmlFlat = true});
}

}  // namespace qor
