#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {

class AnimationCurve;
class Component;
class Object;
class CallbackList;
struct TypeInfo;

enum class FieldKind {
  Bool, Int, Int64, Float, Double, String, Enum, Vec2, Vec3, Vec4 /* and Color */, Quat,
  ObjectRef,     ///< Ref<Object>
  ComponentRef,  ///< Ref<T> with T a registered component type
  Record,        ///< a nested registered plain type held by value
  List,          ///< std::vector of any field type
  Callbacks,     ///< engine::CallbackList (target + method name, parameterless)
  Curve,         ///< engine::AnimationCurve (keys and wrap modes)
};

/// How a field is stored and what it holds. List fields carry element operations.
struct FieldType {
  FieldKind kind = FieldKind::Int;
  std::type_index cppType = typeid(void);  ///< enum, record or referenced component type
  int enumSize = 4;                        ///< bytes of an enum's storage
  std::shared_ptr<const FieldType> element;
  std::function<std::size_t(const void*)> listSize;
  std::function<void(void*, std::size_t)> listResize;
  std::function<void*(void*, std::size_t)> listAt;
  std::function<Component*(const void*)> getRef;  ///< component references
  std::function<void(void*, Component*)> setRef;   ///< sets none when the component is not of the type
  /// Integers an Int or Int64 field takes from data: the storage's range, narrowed by
  /// FieldAttributes::range for a field that indexes a fixed table.
  std::int64_t minValue = std::numeric_limits<std::int64_t>::min();
  std::int64_t maxValue = std::numeric_limits<std::int64_t>::max();

  /// The registered type an enum, record or reference names (nullptr if none is registered).
  [[nodiscard]] const TypeInfo* Type() const;
  /// Why `value` may not be stored in this field: not one of an enum's declared values, or outside
  /// an integer field's range. Empty when it fits. Every reader that takes numbers from data asks
  /// here, so that an index or enum from a file never reaches a table unchecked.
  [[nodiscard]] std::string CheckInteger(std::int64_t value) const;
};

/// The inclusive range of an integer field.
struct IntRange {
  std::int64_t min = 0;
  std::int64_t max = 0;
};

/// A parameter a flow-chart node takes from its chart: which list of the node's data and which slot.
struct ChartParam {
  enum class List { Floats = 0, Strings = 1, Bools = 2 };
  List list = List::Floats;
  int slot = 0;
};

/// How the XML serializer and widgets see a field.
struct FieldAttributes {
  std::string xmlName;        ///< element or attribute name; the field name when empty
  bool xmlAttribute = false;  ///< written as an attribute of the record's element
  bool xmlText = false;       ///< the element's text
  bool xmlIgnore = false;     ///< never serialized
  std::string xmlArrayItem;   ///< list element name when the list is wrapped in its own element
  bool xmlFlat = false;       ///< list written as repeated elements without a wrapper
  std::optional<IntRange> range;  ///< values an integer field (or list of them) accepts from data
  std::optional<ChartParam> chartParam;  ///< bound from a flow chart's node data
};

struct FieldInfo {
  std::string name;
  FieldType type;
  FieldAttributes attrs;
  const TypeInfo* declaringType = nullptr;
  std::function<void*(void*)> address;  ///< declaring-type pointer -> member address
};

struct MethodInfo {
  std::string name;
  std::type_index argType = typeid(void);  ///< void for none, else the one reference argument's type
  std::function<void(void* self, void* arg)> call;
};

struct EnumValue {
  std::string name;
  std::int64_t value;
};

/// One registered class, record or enumeration.
struct TypeInfo {
  std::string name;       ///< dotted full name ("ZFC.AINode" or "Game")
  std::string shortName;  ///< last segment of the dotted name
  std::type_index cppType = typeid(void);
  std::type_index baseType = typeid(void);
  bool isEnum = false;
  bool isComponent = false;
  bool isAbstract = false;
  std::vector<FieldInfo> ownFields;
  std::vector<MethodInfo> methods;
  std::vector<EnumValue> enumValues;

  std::function<void*()> create;                     ///< new instance, nullptr when abstract
  std::function<void(void*)> destroy;                ///< deletes an instance made by create
  std::function<void*(void*)> toBase;                ///< this type's pointer -> base's pointer
  std::function<void*(Component*)> fromComponent;    ///< checked downcast from Component
  std::function<Component*(void*)> toComponent;

  [[nodiscard]] const TypeInfo* Base() const;
  /// Fields in declaration order, base class first.
  [[nodiscard]] std::vector<const FieldInfo*> Fields() const;
  [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view methodName) const;
  [[nodiscard]] bool IsA(const TypeInfo* other) const;
  /// Address of `field` (declared here or in a base) inside `self`, a pointer to this type.
  [[nodiscard]] void* FieldAddress(void* self, const FieldInfo& field) const;
  /// Enum names: case-sensitive, names only (a numeric string is not parsed).
  [[nodiscard]] std::optional<std::int64_t> ParseEnum(std::string_view text) const;
  [[nodiscard]] std::string EnumName(std::int64_t value) const;
  /// Creates a component of this type (nullptr if it is not a concrete component type).
  [[nodiscard]] std::unique_ptr<Component> CreateComponent() const;
};

template <typename T>
class ClassBuilder;

/// Types by name: component types in scenes, states, AI nodes, callbacks, settings records.
class TypeRegistry {
 public:
  static TypeRegistry& Get();

  template <typename T>
  ClassBuilder<T> Class(std::string_view name);

  template <typename E>
  void Enum(std::string_view name, std::initializer_list<std::pair<const char*, E>> values) {
    Enum(name, std::span<const std::pair<const char*, E>>(values.begin(), values.size()));
  }
  /// The same, from a table kept elsewhere (e.g. one the code also parses names with).
  template <typename E>
  void Enum(std::string_view name, std::span<const std::pair<const char*, E>> values);

  /// By full dotted name, or by short name when only one type has it.
  [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
  template <typename T>
  [[nodiscard]] const TypeInfo* Of() const { return Find(std::type_index(typeid(T))); }
  [[nodiscard]] std::vector<const TypeInfo*> All() const;

  /// Calls a registered method with no arguments; false (and a log line) when absent.
  bool Invoke(void* self, const TypeInfo* type, std::string_view method) const;
  /// Calls a method taking one reference argument of `argType`; a mismatch logs and does nothing.
  bool Invoke(void* self, const TypeInfo* type, std::string_view method, void* arg, std::type_index argType) const;
  /// Invokes on a component, resolving its dynamic type.
  bool Invoke(Component* self, std::string_view method) const;
  [[nodiscard]] const TypeInfo* TypeOfComponent(const Component* c) const;

  /// Restores the registry to what it held at construction (tests).
  class Scope {
   public:
    Scope() : mark_(Get().order_.size()) {}
    ~Scope() { Get().TruncateTo(mark_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::size_t mark_;
  };

  TypeInfo& Add(std::type_index type, std::string_view name);

 private:
  void TruncateTo(std::size_t count);
  std::vector<std::unique_ptr<TypeInfo>> order_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::multimap<std::string, TypeInfo*, std::less<>> byShortName_;
};

// ---- field type deduction -------------------------------------------------------------------

namespace detail {
template <typename T> struct IsVector : std::false_type {};
template <typename E, typename A> struct IsVector<std::vector<E, A>> : std::true_type { using Element = E; };
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
}  // namespace detail

template <typename M>
FieldType FieldTypeOf() {
  FieldType t;
  if constexpr (std::is_same_v<M, bool>) t.kind = FieldKind::Bool;
  else if constexpr (std::is_same_v<M, std::int64_t>) t.kind = FieldKind::Int64;
  else if constexpr (std::is_integral_v<M>) {
    static_assert(sizeof(M) == 4);
    t.kind = FieldKind::Int;
    t.minValue = std::numeric_limits<M>::min();
    t.maxValue = std::numeric_limits<M>::max();
  } else if constexpr (std::is_same_v<M, float>)
    t.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<M, double>) t.kind = FieldKind::Double;
  else if constexpr (std::is_same_v<M, std::string>) t.kind = FieldKind::String;
  else if constexpr (std::is_enum_v<M>) { t.kind = FieldKind::Enum; t.cppType = typeid(M); t.enumSize = sizeof(M); }
  else if constexpr (std::is_same_v<M, Vector2>) t.kind = FieldKind::Vec2;
  else if constexpr (std::is_same_v<M, Vector3>) t.kind = FieldKind::Vec3;
  else if constexpr (std::is_same_v<M, Vector4>) t.kind = FieldKind::Vec4;
  else if constexpr (std::is_same_v<M, Quaternion>) t.kind = FieldKind::Quat;
  else if constexpr (std::is_same_v<M, CallbackList>) t.kind = FieldKind::Callbacks;
  else if constexpr (std::is_same_v<M, AnimationCurve>) t.kind = FieldKind::Curve;
  else if constexpr (detail::IsRef<M>::value) {
    using Target = typename detail::IsRef<M>::Target;
    if constexpr (std::is_same_v<Target, Object>) t.kind = FieldKind::ObjectRef;
    else {
      t.kind = FieldKind::ComponentRef;
      t.cppType = typeid(Target);
      t.getRef = [](const void* p) -> Component* { return static_cast<const Ref<Target>*>(p)->Get(); };
      t.setRef = [](void* p, Component* c) { *static_cast<Ref<Target>*>(p) = Ref<Target>(dynamic_cast<Target*>(c)); };
    }
  } else if constexpr (detail::IsVector<M>::value) {
    using E = typename detail::IsVector<M>::Element;
    t.kind = FieldKind::List;
    t.element = std::make_shared<FieldType>(FieldTypeOf<E>());
    t.listSize = [](const void* v) { return static_cast<const M*>(v)->size(); };
    t.listResize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
    t.listAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
  } else {
    static_assert(std::is_class_v<M>, "unsupported field type");
    t.kind = FieldKind::Record;
    t.cppType = typeid(M);
  }
  return t;
}

/// Narrows an integer field's (or integer list's elements') accepted values to `range`.
void NarrowRange(FieldType& type, const IntRange& range);

/// Reads and writes an enum field's storage as a 64-bit value.
std::int64_t ReadEnumStorage(const void* p, int size);
void WriteEnumStorage(void* p, int size, std::int64_t v);

template <typename T>
class ClassBuilder {
 public:
  explicit ClassBuilder(TypeInfo& info) : info_(info) {}

  template <typename B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = typeid(B);
    info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }

  template <typename M>
  ClassBuilder& Field(std::string_view name, M T::*member, FieldAttributes attrs = {}) {
    for (auto& f : info_.ownFields)
      if (f.name == name) return *this;  // registering twice is harmless
    FieldInfo f;
    f.name = std::string(name);
    f.type = FieldTypeOf<M>();
    f.attrs = std::move(attrs);
    if (f.attrs.range) NarrowRange(f.type, *f.attrs.range);
    f.declaringType = &info_;
    f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
    info_.ownFields.push_back(std::move(f));
    return *this;
  }

  ClassBuilder& Method(std::string_view name, void (T::*method)()) {
    for (auto& m : info_.methods)
      if (m.name == name) return *this;
    info_.methods.push_back({std::string(name), typeid(void), [method](void* self, void*) { (static_cast<T*>(self)->*method)(); }});
    return *this;
  }

  template <typename A>
  ClassBuilder& Method(std::string_view name, void (T::*method)(A&)) {
    for (auto& m : info_.methods)
      if (m.name == name) return *this;
    info_.methods.push_back({std::string(name), typeid(A), [method](void* self, void* arg) {
                               (static_cast<T*>(self)->*method)(*static_cast<A*>(arg));
                             }});
    return *this;
  }

  ClassBuilder& Abstract() {
    info_.isAbstract = true;
    info_.create = nullptr;
    info_.destroy = nullptr;
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <typename T>
ClassBuilder<T> TypeRegistry::Class(std::string_view name) {
  TypeInfo& info = Add(typeid(T), name);
  if constexpr (std::is_base_of_v<Component, T>) {
    info.isComponent = true;
    info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    info.toComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    if (!info.isAbstract) {
      info.create = []() -> void* { return new T(); };
      info.destroy = [](void* p) { delete static_cast<T*>(p); };
    }
  } else {
    info.isAbstract = true;
  }
  return ClassBuilder<T>(info);
}

template <typename E>
void TypeRegistry::Enum(std::string_view name, std::span<const std::pair<const char*, E>> values) {
  TypeInfo& info = Add(typeid(E), name);
  info.isEnum = true;
  info.enumValues.clear();
  for (auto& [n, v] : values) info.enumValues.push_back({n, static_cast<std::int64_t>(v)});
}

}  // namespace engine
