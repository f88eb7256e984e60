/*
 * Describes C++ types at run time so that fields, methods and enum values can be reached by name.
 * Add creates a TypeInfo, which the registry owns and indexes by C++ type, full name and short
 * name. Base types are stored as type indexes and looked up on each use, so lookups climb from a
 * type to its bases through the registry. Calls and field access climb the same way, converting
 * the object pointer with toBase at each step, because a base sub-object may lie at another
 * address.
 */
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace engine {

// typeid(void) marks a field with no C++ type of its own. Null also when the type is not
// registered.
const TypeInfo* FieldType::Type() const {
  if (cppType == std::type_index(typeid(void))) return nullptr;
  return TypeRegistry::Get().Find(cppType);
}

// Returns the complaint as text, or an empty string when the value is allowed. An enum must match
// a listed value exactly, so a combination of flags that is not listed is refused.
std::string FieldType::CheckInteger(std::int64_t value) const {
  if (kind == FieldKind::Enum) {
    const TypeInfo* e = Type();
    if (!e) return "the enumeration is not registered";
    for (const EnumValue& v : e->enumValues)
      if (v.value == value) return {};
    return std::to_string(value) + " is not a value of " + e->name;
  }
  if (value < minValue || value > maxValue)
    return std::to_string(value) + " is out of range [" + std::to_string(minValue) + ", " + std::to_string(maxValue) +
           "]";
  return {};
}

// Only ever tightens: [-128, 127] narrowed by [0, 200] becomes [0, 127]. For a list the range
// applies to its elements, at whatever depth of nesting.
void NarrowRange(FieldType& type, const IntRange& range) {
  if (type.kind == FieldKind::List && type.element) {
    // The element type is held by shared pointer, so it is copied first; narrowing it in place
    // would change every other field type that shares it.
    auto element = std::make_shared<FieldType>(*type.element);
    NarrowRange(*element, range);
    type.element = std::move(element);
    return;
  }
  type.minValue = std::max(type.minValue, range.min);
  type.maxValue = std::min(type.maxValue, range.max);
}

const TypeInfo* TypeInfo::Base() const {
  if (baseType == std::type_index(typeid(void))) return nullptr;
  return TypeRegistry::Get().Find(baseType);
}

// Base fields come first, then the type's own. The pointers lead into the ownFields lists and last
// only as long as those entries do.
std::vector<const FieldInfo*> TypeInfo::Fields() const {
  std::vector<const FieldInfo*> out;
  if (const TypeInfo* b = Base()) out = b->Fields();
  for (const FieldInfo& f : ownFields) out.push_back(&f);
  return out;
}

// Starts at the type itself, so its own field hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const FieldInfo& f : t->ownFields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const MethodInfo& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

// A type counts as its own kind; a null argument gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == other) return true;
  return false;
}

// self must point to an object of exactly this type. Null when the declaring type is not among
// this type and its bases, or when a step up has no conversion.
void* TypeInfo::FieldAddress(void* self, const FieldInfo& field) const {
  const TypeInfo* t = this;
  void* p = self;
  while (t && t != field.declaringType) {
    if (!t->toBase) return nullptr;
    p = t->toBase(p);
    t = t->Base();
  }
  return t ? field.address(p) : nullptr;
}

// Needs the exact name, case included. The digits EnumName gives for an unlisted value are not
// read back.
std::optional<std::int64_t> TypeInfo::ParseEnum(std::string_view text) const {
  for (const EnumValue& v : enumValues)
    if (v.name == text) return v.value;
  return std::nullopt;
}

// When two names share a value, the one listed first is returned.
std::string TypeInfo::EnumName(std::int64_t value) const {
  for (const EnumValue& v : enumValues)
    if (v.value == value) return v.name;
  return std::to_string(value);
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
  if (!isComponent || !create || !toComponent) return nullptr;
  // create makes the object and toComponent turns its pointer into a Component pointer, which the
  // caller then owns.
  return std::unique_ptr<Component>(toComponent(create()));
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// Adding a type again returns the existing entry and ignores the new name, so registration may be
// repeated.
TypeInfo& TypeRegistry::Add(std::type_index type, std::string_view name) {
  if (auto it = byType_.find(type); it != byType_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = std::string(name);
  auto dot = info->name.rfind('.');
  // "a.b.Door" gets the short name "Door"; a name with no dot is its own short name and is left
  // out of the short-name index.
  info->shortName = dot == std::string::npos ? info->name : info->name.substr(dot + 1);
  info->cppType = type;
  // The entry lives on the heap, so this address stays good while order_ grows.
  TypeInfo* raw = info.get();
  order_.push_back(std::move(info));
  byType_[type] = raw;
  byName_[raw->name] = raw;
  if (raw->shortName != raw->name) byShortName_.emplace(raw->shortName, raw);
  return *raw;
}

// Removes the newest types first. The index entries go before pop_back, since they hold raw
// pointers to the entry it destroys. Pointers that callers kept to removed types dangle
// afterwards.
void TypeRegistry::TruncateTo(std::size_t count) {
  while (order_.size() > count) {
    TypeInfo* t = order_.back().get();
    byType_.erase(t->cppType);
    if (auto it = byName_.find(t->name); it != byName_.end() && it->second == t) byName_.erase(it);
    for (auto it = byShortName_.begin(); it != byShortName_.end();)
      it = it->second == t ? byShortName_.erase(it) : std::next(it);
    order_.pop_back();
  }
}

// A full name wins over short names. A short name counts only when one type has it: with "a.Door"
// and "b.Door" registered, "Door" finds nothing.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  auto [lo, hi] = byShortName_.equal_range(name);
  if (lo != hi && std::next(lo) == hi) return lo->second;
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : order_) out.push_back(t.get());
  return out;
}

bool TypeRegistry::Invoke(void* self, const TypeInfo* type, std::string_view method) const {
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  // typeid(void) as the argument type means the method takes none; one that takes an argument is
  // reported as not found.
  if (!m || m->argType != std::type_index(typeid(void))) {
    Log::Errorf("Method '{}' not found on {}", method, type ? type->name : "<unknown type>");
    return false;
  }
  void* p = self;
  // Walk to the declaring type so the call sees the right sub-object.
  for (const TypeInfo* t = type; t; t = t->Base()) {
    bool here = false;
    // Compared by address, not by name, so the walk stops at the very entry FindMethod chose.
    for (const MethodInfo& own : t->methods) here |= (&own == m);
    if (here) break;
    if (!t->toBase) return false;
    p = t->toBase(p);
  }
  m->call(p, nullptr);
  return true;
}

bool TypeRegistry::Invoke(void* self, const TypeInfo* type, std::string_view method, void* arg,
                          std::type_index argType) const {
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m) {
    Log::Errorf("Method '{}' not found on {}", method, type ? type->name : "<unknown type>");
    return false;
  }
  // The types must be identical: arg is passed on as a bare pointer, so no conversion can take
  // place.
  if (m->argType != argType) {
    Log::Errorf("Method '{}' of {} does not take that argument", method, type->name);
    return false;
  }
  void* p = self;
  for (const TypeInfo* t = type; t; t = t->Base()) {
    bool here = false;
    for (const MethodInfo& own : t->methods) here |= (&own == m);
    if (here) break;
    if (!t->toBase) return false;
    p = t->toBase(p);
  }
  m->call(p, arg);
  return true;
}

// Uses the object's dynamic type. A subclass that is not registered gives null, even if its base
// is.
const TypeInfo* TypeRegistry::TypeOfComponent(const Component* c) const {
  if (!c) return nullptr;
  return Find(std::type_index(typeid(*c)));
}

bool TypeRegistry::Invoke(Component* self, std::string_view method) const {
  const TypeInfo* t = TypeOfComponent(self);
  if (!t) {
    Log::Errorf("Method '{}' called on an unregistered component", method);
    return false;
  }
  // Converts the Component pointer to the object's registered type, the form the walk in Invoke
  // starts from.
  return Invoke(t->fromComponent(self), t, method);
}

// memcpy reads the bytes without alignment or aliasing trouble. The value is sign-extended, so a
// stored byte of 0xFF reads as -1. Sizes other than 1, 2 and 8 are read as 4 bytes.
std::int64_t ReadEnumStorage(const void* p, int size) {
  switch (size) {
    case 1: { std::int8_t v; std::memcpy(&v, p, 1); return v; }
    case 2: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
    case 8: { std::int64_t v; std::memcpy(&v, p, 8); return v; }
    default: { std::int32_t v; std::memcpy(&v, p, 4); return v; }
  }
}

// Must use the same sizes as ReadEnumStorage. Higher bits are cut off without a check: 300 written
// with size 1 is stored as 44.
void WriteEnumStorage(void* p, int size, std::int64_t v) {
  switch (size) {
    case 1: { auto x = static_cast<std::int8_t>(v); std::memcpy(p, &x, 1); break; }
    case 2: { auto x = static_cast<std::int16_t>(v); std::memcpy(p, &x, 2); break; }
    case 8: std::memcpy(p, &v, 8); break;
    default: { auto x = static_cast<std::int32_t>(v); std::memcpy(p, &x, 4); break; }
  }
}

}  // namespace engine
