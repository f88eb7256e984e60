#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/serial/Result.h"

namespace engine::xml {

/// How a record becomes a document.
struct XmlOptions {
  /// Root element name; the record's registered short name when empty.
  std::string rootName;
  /// Writes `<?xml version="1.0" encoding="utf-8"?>` first.
  bool declaration = true;
  /// Two-space indentation, one element a line; otherwise everything on one line.
  bool indent = true;
  /// Reading only. When set, a value that does not parse is not fatal: its message (naming the field
  /// path) is appended here, the field keeps its current value and reading goes on. A malformed
  /// document or a root of another name still fails.
  std::vector<std::string>* fieldErrors = nullptr;
};

/// Writes `object` (a pointer to an instance of `type`) as an XML document. Fields follow
/// declaration order, base class first, and their FieldInfo::attrs: attributes, elements, element
/// text, lists wrapped in an element of their own (items named by xmlArrayItem, or the item type's
/// name) or flat (repeated elements). Booleans are "true"/"false", numbers culture-invariant, enums
/// by name. Object, component and callback references are not serialised.
[[nodiscard]] Result<std::string> Save(const TypeInfo& type, const void* object, const XmlOptions& options = {});

/// Reads a document written in that shape into `object`. Unknown elements and attributes are
/// ignored and absent ones keep their current values. A malformed document, a DOCTYPE (no DTD or
/// external entity is ever processed), a root of another name or a value that does not parse
/// (unless options.fieldErrors collects those) fails with a message naming the field path; `object`
/// may then be partly written.
[[nodiscard]] Result<bool> Load(const TypeInfo& type, void* object, std::string_view text,
                                const XmlOptions& options = {});

/// A new T read from `text`; T must be registered and default-constructible.
template <typename T>
[[nodiscard]] Result<T> LoadFromString(std::string_view text, const XmlOptions& options = {}) {
  const TypeInfo* type = TypeRegistry::Get().Of<T>();
  if (!type) return Result<T>::Fail("XML: the type to read is not registered");
  T object{};
  Result<bool> r = Load(*type, &object, text, options);
  if (!r) return Result<T>::Fail(r.error());
  return Result<T>::Ok(std::move(object));
}

/// The XML text of `object`; T must be registered.
template <typename T>
[[nodiscard]] Result<std::string> SaveToString(const T& object, const XmlOptions& options = {}) {
  const TypeInfo* type = TypeRegistry::Get().Of<T>();
  if (!type) return Result<std::string>::Fail("XML: the type to write is not registered");
  return Save(*type, &object, options);
}

}  // namespace engine::xml
