#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/serial/Xml.h"

namespace qor {

/// Settings objects to XML text and back, through the attribute-driven serializer.
class Serializer {
 public:
  /// The object read from `text`, or nothing (logged) when the text is empty or not a T document.
  template <typename T>
  static std::optional<T> FromString(const std::string& text) {
    if (text.empty()) engine::Log::Error("STRING TO DESERIALIZE IS EMPTY");
    auto r = engine::xml::LoadFromString<T>(text);
    if (!r) {
      engine::Log::Errorf("Settings document could not be read: {}", r.error());
      return std::nullopt;
    }
    return std::move(r.value());
  }
  /// `text` read over `base` (the default document's text, "" for none): fields absent from `text`
  /// or whose value does not parse keep the default's value, each bad one logged under `what`.
  /// Nothing (logged) when `text` is not a T document at all. `badFields` counts the bad values.
  template <typename T>
  static std::optional<T> FromStringOver(const std::string& base, const std::string& text, const std::string& what,
                                         std::size_t* badFields = nullptr) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Of<T>();
    if (!type) {
      engine::Log::Error("Settings document could not be read: its type is not registered");
      return std::nullopt;
    }
    std::optional<T> object(std::in_place);
    if (!base.empty() && !engine::xml::Load(*type, &*object, base)) object.emplace();
    std::vector<std::string> bad;
    engine::xml::XmlOptions options;
    options.fieldErrors = &bad;
    auto r = engine::xml::Load(*type, &*object, text, options);
    if (!r) {
      engine::Log::Errorf("Settings document could not be read: {}", r.error());
      return std::nullopt;
    }
    for (const std::string& b : bad) engine::Log::Errorf("{}: {}; the default value is kept", what, b);
    if (badFields) *badFields = bad.size();
    return object;
  }
  template <typename T>
  static std::string ToString(const T& object) {
    auto r = engine::xml::SaveToString(object);
    if (!r) {
      engine::Log::Errorf("Settings document could not be written: {}", r.error());
      return {};
    }
    return r.value();
  }
};

}  // namespace qor
