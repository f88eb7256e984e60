#pragma once
#include <string_view>

#include "engine/reflect/TypeRegistry.h"
#include "engine/serial/Result.h"

namespace engine::json {

/// Reads a JSON object into `object` (an instance of the registered `type`), fields by their
/// registered names. Unknown members are ignored, absent ones and nulls keep their values. Numbers
/// go to int, float and double fields (integers only to int fields, in range), strings to strings
/// and to enums (by name), arrays to lists, objects to nested records and vectors ({"x":..} or
/// [x, y, ...]). Malformed text or a value of the wrong type fails with the field's path.
[[nodiscard]] Result<bool> Read(const TypeInfo& type, void* object, std::string_view text);

/// A new T read from `text`; T must be registered and default-constructible.
template <typename T>
[[nodiscard]] Result<T> FromString(std::string_view text) {
  const TypeInfo* type = TypeRegistry::Get().Of<T>();
  if (!type) return Result<T>::Fail("JSON: the type to read is not registered");
  T object{};
  Result<bool> r = Read(*type, &object, text);
  if (!r) return Result<T>::Fail(r.error());
  return Result<T>::Ok(std::move(object));
}

}  // namespace engine::json
