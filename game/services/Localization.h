#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Event.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

struct LocalizationSentence {
  std::string ID;
  std::string description;
  std::string text;
};

/// One language file: its sentences by id.
class LocalizationDictionary {
 public:
  /// Longest sentence shown, in bytes; a longer one is logged and cut there (on a character boundary).
  static constexpr std::size_t kMaxSentenceBytes = 4096;
  /// Missing ids logged per dictionary; ids past this many are no longer logged (nor remembered).
  static constexpr std::size_t kMaxReportedMissing = 256;

  std::vector<LocalizationSentence> sentenceArray;
  /// Indexes the sentences; a later sentence with the same id wins. A text that is not valid UTF-8
  /// is repaired (U+FFFD for each bad byte) and one over kMaxSentenceBytes cut, each logged naming
  /// `source` (the language file) and the id.
  void Initialize(const std::string& source = "");
  [[nodiscard]] bool HasSentence(const std::string& id) const { return _sentenceDictionary.count(id) > 0; }
  /// The text with every "#n" as a line feed, or `id` itself when the id is missing (logged once per id).
  [[nodiscard]] std::string GetSentence(const std::string& id) const;
  [[nodiscard]] const std::unordered_map<std::string, std::string>& GetSentences() const { return _sentenceDictionary; }

 private:
  std::unordered_map<std::string, std::string> _sentenceDictionary;
  std::string _source;
  mutable std::unordered_set<std::string> _reportedMissing;
};

/// The text service: every visible text goes through it.
class Localization {
 public:
  /// The thirteen language codes in option order.
  static const std::vector<std::string>& LanguageCodes();

  static Localization& instance();
  static void Empty();

  engine::Event<> OnLanguageChanged;
  [[nodiscard]] const std::string& currentLangID() const { return _currentLangID; }

  /// Loads `langID` when not cached (or when `reload`), makes it current and raises OnLanguageChanged.
  /// A missing language file is a packaging fault: logged, then thrown.
  static void SetLanguage(const std::string& langID, bool reload);
  [[nodiscard]] static std::string GetSentence(const std::string& id);
  [[nodiscard]] const LocalizationDictionary* currentDictionary() const { return _currentDictionary; }
  /// Reads a language file's text (nothing when it is not a dictionary document).
  [[nodiscard]] static std::unique_ptr<LocalizationDictionary> LoadFromString(const std::string& xml);

  static void Register(engine::TypeRegistry& reg);

 private:
  Localization() = default;
  void Set(const std::string& langID, bool reload);
  std::map<std::string, std::unique_ptr<LocalizationDictionary>> _dictionaries;
  LocalizationDictionary* _currentDictionary = nullptr;
  std::string _currentLangID;
};

}  // namespace qor
