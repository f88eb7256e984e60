#pragma once
#include <optional>
#include <string>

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
