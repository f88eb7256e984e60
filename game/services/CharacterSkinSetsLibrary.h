#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "game/services/UserSaveObject.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

struct CharacterSkinSetElementColor {
  std::string INDEX, R, G, B, A;
  /// The four channels as numbers; a channel that does not parse counts as 0.
  [[nodiscard]] engine::Color GetColor() const;
};

struct CharacterSkinSetElement {
  std::string ID;
  std::string INDEX;
  std::vector<CharacterSkinSetElementColor> colors;
  /// The colour whose INDEX is the part's INDEX (text comparison), or none.
  [[nodiscard]] const CharacterSkinSetElementColor* GetSelectedColor() const;
  /// Sets the chosen index and raises the library's OnChanged; nothing is saved.
  void SetIndex(const std::string& index);
  static CharacterSkinSetElement GetDefault();
};

struct CharacterSkinSet {
  std::string ID;
  std::vector<CharacterSkinSetElement> elements;
  /// The part of that id; none when missing and asked so, else the library's fallback part.
  CharacterSkinSetElement* GetElementByID(const std::string& id, bool returnNullIfNotExists);
};

/// The persisted colour choices of the heroes' clothes (key "CHARACTERS_SKINS").
class CharacterSkinSetsLibrary : public UserSaveObject {
 public:
  static inline const std::string FILE_NAME = "CHARACTERS_SKINS";
  std::vector<CharacterSkinSet> sets;
  engine::Event<> OnChanged;
  static CharacterSkinSetElement defaultSet;

  static CharacterSkinSetsLibrary& instance();
  static void Empty();
  CharacterSkinSet* GetSetByID(const std::string& id);
  void Save() { SaveMe<CharacterSkinSetsLibrary>(FILE_NAME); }
  void FireChanged() { OnChanged.Raise(); }

  static void Register(engine::TypeRegistry& reg);

 private:
  static inline std::unique_ptr<CharacterSkinSetsLibrary> _instance;
};

}  // namespace qor
