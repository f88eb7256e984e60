#include "game/services/Localization.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serial/Xml.h"

namespace qor {

namespace {
std::unique_ptr<Localization>& Slot() {
  static std::unique_ptr<Localization> slot;
  return slot;
}
}  // namespace

const std::vector<std::string>& Localization::LanguageCodes() {
  static const std::vector<std::string> codes{"eng", "ita", "ger", "hun", "fre", "spa", "spl",
                                              "cze", "bra", "dan", "rus", "chn", "jap"};
  return codes;
}

void LocalizationDictionary::Initialize() {
  _sentenceDictionary.clear();
  for (const LocalizationSentence& s : sentenceArray) _sentenceDictionary[s.ID] = s.text;
}

std::string LocalizationDictionary::GetSentence(const std::string& id) const {
  auto it = _sentenceDictionary.find(id);
  if (it == _sentenceDictionary.end()) return id;
  const std::string& text = it->second;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

Localization& Localization::instance() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new Localization());
    slot->Set("eng", false);
  }
  return *slot;
}

void Localization::Empty() { Slot().reset(); }

void Localization::SetLanguage(const std::string& langID, bool reload) { instance().Set(langID, reload); }

void Localization::Set(const std::string& langID, bool reload) {
  auto it = _dictionaries.find(langID);
  if (it == _dictionaries.end() || reload) {
    auto text = engine::Resources::Load<engine::TextAsset>(langID);
    if (!text) {
      const std::string msg = "Localization file for '" + langID + "', not found in Resources!";
      engine::Log::Error(msg);
      throw std::runtime_error(msg);
    }
    auto dict = LoadFromString(text->text);
    if (!dict) {
      const std::string msg = "Localization file for '" + langID + "' is not a dictionary document";
      engine::Log::Error(msg);
      throw std::runtime_error(msg);
    }
    dict->Initialize();
    it = _dictionaries.insert_or_assign(langID, std::move(dict)).first;
  }
  _currentLangID = langID;
  _currentDictionary = it->second.get();
  OnLanguageChanged.Raise();
}

std::string Localization::GetSentence(const std::string& id) {
  Localization& l = instance();
  if (!l._currentDictionary) {
    engine::Log::Error("Call SetLanguage() first!");
    return id;
  }
  return l._currentDictionary->GetSentence(id);
}

std::unique_ptr<LocalizationDictionary> Localization::LoadFromString(const std::string& xml) {
  auto r = engine::xml::LoadFromString<LocalizationDictionary>(xml);
  if (!r) {
    engine::Log::Errorf("Language file could not be read: {}", r.error());
    return nullptr;
  }
  return std::make_unique<LocalizationDictionary>(std::move(r.value()));
}

void Localization::Register(engine::TypeRegistry& reg) {
  reg.Class<LocalizationSentence>("Sentence")
      .Field("ID", &LocalizationSentence::ID, {.xmlName = "ID", .xmlAttribute = true})
      .Field("description", &LocalizationSentence::description, {.xmlName = "description", .xmlAttribute = true})
      .Field("text", &LocalizationSentence::text, {.xmlText = true});
  reg.Class<LocalizationDictionary>("LocalizationDictionary")
      .Field("sentenceArray", &LocalizationDictionary::sentenceArray, {.xmlName = "Sentence", .xmlFlat = true});
}

}  // namespace qor
