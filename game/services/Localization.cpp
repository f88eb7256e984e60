/*
 * Turns sentence ids into text in the current language. Set loads a language file once, has the
 * dictionary repair and index its sentences, caches it by language code, makes it current and then
 * tells the listeners. GetSentence goes to the current dictionary, which expands line breaks at
 * each call and falls back to the id itself. The service is created on first use with "eng" as its
 * language, so even a first request for another language loads "eng" before it.
 */
#include "game/services/Localization.h"

#include <utf8proc.h>

#include <optional>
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

namespace {
/// `text` with every byte that does not begin a well-formed UTF-8 sequence replaced by U+FFFD;
/// nullopt when it was valid already (the common case costs no copy).
std::optional<std::string> RepairUtf8(const std::string& text) {
  // Works in two passes: the first only looks for a bad sequence, and the second starts copying
  // from where the first stopped. For the bytes 'a', 0xFF, 'b' the scan stops at 1, the copy
  // starts as "a", 0xFF becomes the three bytes of U+FFFD, and 'b' follows, giving five bytes.
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  utf8proc_ssize_t i = 0;
  // Gives the length of the character starting at `at`, or 0 when the bytes there are not valid.
  // Callers keep `at` below `size`, so at least one byte is left to read.
  auto step = [&](utf8proc_ssize_t at) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p + at, size - at, &cp);
    return n > 0 && cp >= 0 ? n : 0;
  };
  while (i < size) {
    const utf8proc_ssize_t n = step(i);
    if (n == 0) break;
    i += n;
  }
  if (i == size) return std::nullopt;
  std::string out(text, 0, static_cast<std::size_t>(i));
  while (i < size) {
    if (const utf8proc_ssize_t n = step(i)) {
      out.append(text, static_cast<std::size_t>(i), static_cast<std::size_t>(n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      // Moves on by a single byte, so a valid character right after a bad byte is still found.
      ++i;
    }
  }
  return out;
}

/// An id as a log line quotes it: short, whatever the file held.
std::string Shown(const std::string& id) { return id.size() > 64 ? id.substr(0, 64) + "..." : id; }

/// Cuts valid UTF-8 to at most `max` bytes without splitting a character.
void CutUtf8(std::string& text, std::size_t max) {
  if (text.size() <= max) return;
  // Steps back while the first byte to be dropped is a continuation byte. With a limit of 4096 and
  // a three-byte character at 4095 to 4097, byte 4096 is a continuation, so the cut moves to 4095
  // and the whole character goes.
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}
}  // namespace

void LocalizationDictionary::Initialize(const std::string& source) {
  _source = source;
  _sentenceDictionary.clear();
  _reportedMissing.clear();
  const std::string file = source.empty() ? std::string("language file") : "language file '" + source + "'";
  for (const LocalizationSentence& s : sentenceArray) {
    std::string text = s.text;
    // The repair comes before the length check for two reasons: each bad byte grows from one byte
    // to three, and CutUtf8 needs valid UTF-8 to find a character boundary.
    if (auto repaired = RepairUtf8(text)) {
      engine::Log::Errorf("Localization: sentence '{}' of the {} is not valid UTF-8; bad bytes show as U+FFFD",
                          Shown(s.ID), file);
      text = std::move(*repaired);
    }
    // A text that long is a broken file, not a sentence: it would cost every text mesh showing it.
    if (text.size() > kMaxSentenceBytes) {
      engine::Log::Errorf("Localization: sentence '{}' of the {} is {} bytes long; cut to {}", Shown(s.ID), file,
                          text.size(), kMaxSentenceBytes);
      CutUtf8(text, kMaxSentenceBytes);
    }
    _sentenceDictionary[s.ID] = std::move(text);
  }
}

std::string LocalizationDictionary::GetSentence(const std::string& id) const {
  auto it = _sentenceDictionary.find(id);
  if (it == _sentenceDictionary.end()) {
    // A text with no id yet (the hero selection's before a hero is chosen) is empty, not missing.
    if (id.empty()) return id;
    // Texts ask every time they refresh: say it once per id, not once per call.
    if (_reportedMissing.size() < kMaxReportedMissing && _reportedMissing.insert(id).second)
      engine::Log::Warningf("Localization: no sentence '{}' in {}; the id is shown", Shown(id),
                            _source.empty() ? std::string("the language file") : "'" + _source + "'");
    return id;
  }
  const std::string& text = it->second;
  std::string out;
  out.reserve(text.size());
  // "A#nB" becomes A, a line feed and B. A '#' at the very end or before another character stays
  // as it is, and there is no escape, so "#note" turns into a line feed and "ote".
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

// The slot is filled before "eng" is loaded. If that load throws, the object stays in place
// without a dictionary, and later calls return it as it is; GetSentence then logs and returns the
// id.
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

// Both failures throw before the cache or the current language changes, so the previous language
// stays in use.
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
    dict->Initialize(langID);
    // On a reload this destroys the old dictionary of that language, so pointers taken from
    // currentDictionary() for it must not be kept across the call.
    it = _dictionaries.insert_or_assign(langID, std::move(dict)).first;
  }
  _currentLangID = langID;
  _currentDictionary = it->second.get();
  // Raised last, because listeners ask for their sentences again and must already get the new
  // dictionary. It is raised even when the language was current before.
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

// The result is not indexed yet: Initialize must run before GetSentence can find anything in it.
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
