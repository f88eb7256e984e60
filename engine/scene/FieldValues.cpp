/*
 * Clones an object subtree in stages. BuildStructure makes the bare objects with their transforms,
 * CopyTree then attaches an empty component for each registered original, and only after that does
 * CopyFields fill in the values through the type registry. The stages share one RefRemap, written
 * by the first two and read by the last, so objects and components must be in place before the
 * first field is copied. The result is left outside the world's roots for the caller to place.
 */
#include "engine/scene/FieldValues.h"

#include <string>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Log.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
template <typename T>
void Assign(void* dst, const void* src) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

// An object outside the copied subtree has no entry and is returned unchanged, so the copy shares
// it with the original.
Object* MapObject(Object* o, const RefRemap& remap) {
  if (!o) return nullptr;
  auto it = remap.objects.find(o);
  return it == remap.objects.end() ? o : it->second;
}
}  // namespace

void CopyFieldValue(void* dst, const void* src, const FieldType& type, const RefRemap& remap) {
  switch (type.kind) {
    case FieldKind::Bool: Assign<bool>(dst, src); break;
    case FieldKind::Int: Assign<std::int32_t>(dst, src); break;
    case FieldKind::Int64: Assign<std::int64_t>(dst, src); break;
    case FieldKind::Float: Assign<float>(dst, src); break;
    case FieldKind::Double: Assign<double>(dst, src); break;
    case FieldKind::String: Assign<std::string>(dst, src); break;
    case FieldKind::Enum: WriteEnumStorage(dst, type.enumSize, ReadEnumStorage(src, type.enumSize)); break;
    case FieldKind::Vec2: Assign<Vector2>(dst, src); break;
    case FieldKind::Vec3: Assign<Vector3>(dst, src); break;
    case FieldKind::Vec4: Assign<Vector4>(dst, src); break;
    case FieldKind::Quat: Assign<Quaternion>(dst, src); break;
    case FieldKind::Curve: Assign<AnimationCurve>(dst, src); break;
    case FieldKind::ObjectRef: {
      Object* o = static_cast<const Ref<Object>*>(src)->Get();
      *static_cast<Ref<Object>*>(dst) = Ref<Object>(MapObject(o, remap));
      break;
    }
    case FieldKind::ComponentRef: {
      // The accessors of the field type convert to and from a plain Component pointer, which is
      // the key the remap uses.
      Component* c = type.getRef(src);
      if (c) {
        auto it = remap.components.find(c);
        if (it != remap.components.end()) c = it->second;
      }
      type.setRef(dst, c);
      break;
    }
    case FieldKind::Record: {
      const TypeInfo* rt = type.Type();
      if (!rt) {
        Log::Error("Copy: a record field's type is not registered");
        break;
      }
      CopyFields(rt, dst, src, remap);
      break;
    }
    case FieldKind::List: {
      const std::size_t n = type.listSize(src);
      // Resizing first gives every index below an element to write to, and drops surplus ones: 3
      // source items over 5 leave 3.
      type.listResize(dst, n);
      for (std::size_t i = 0; i < n; ++i)
        CopyFieldValue(type.listAt(dst, i), type.listAt(const_cast<void*>(src), i), *type.element, remap);
      break;
    }
    case FieldKind::Callbacks: {
      const auto& s = *static_cast<const CallbackList*>(src);
      auto& d = *static_cast<CallbackList*>(dst);
      // Cleared so that the copy replaces whatever the destination held instead of adding to it.
      d.calls.clear();
      for (const CallbackTarget& t : s.calls) d.calls.push_back({Ref<Object>(MapObject(t.target.Get(), remap)), t.component, t.method});
      break;
    }
  }
}

void CopyFields(const TypeInfo* type, void* dst, const void* src, const RefRemap& remap) {
  for (const FieldInfo* f : type->Fields()) {
    void* d = type->FieldAddress(dst, *f);
    const void* s = type->FieldAddress(const_cast<void*>(src), *f);
    // A field without an address on either side is skipped and keeps its value.
    if (d && s) CopyFieldValue(d, s, f->type, remap);
  }
}

namespace {
Object* BuildStructure(const Object* src, Object* parent, RefRemap& remap) {
  World& w = World::Current();
  Object* o = w.NewObject(src->name, false);
  o->tag = src->tag;
  o->layer = src->layer;
  w.InitDetached(o, src->activeSelf());
  Transform& t = o->transform();
  t.SetLocalPosition(src->transform().localPosition());
  t.SetLocalRotation(src->transform().localRotation());
  t.SetLocalScale(src->transform().localScale());
  if (parent) w.ParentDetached(o, parent);
  // Recorded before the recursion; CopyTree later finds each copy through this map.
  remap.objects[src] = o;
  for (Transform* child : src->transform().children()) {
    // CopyTree's walk applies the same test. If the two differed, its lookup of an object not
    // built here would insert a null destination.
    if (child->gameObject()->destroyRequested()) continue;
    BuildStructure(child->gameObject(), o, remap);
  }
  return o;
}
}  // namespace

Object* CopyTree(const Object* original) {
  RefRemap remap;
  Object* root = BuildStructure(original, nullptr, remap);
  const TypeRegistry& reg = TypeRegistry::Get();
  World& w = World::Current();
  // Components first (so references between them can be remapped), then their values.
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::vector<const Object*> order;
  std::vector<const Object*> stack{original};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    const auto& ch = o->transform().children();
    // Pushed in reverse so that the first child is popped first: children A, B go on as B, A, and
    // A's whole subtree comes before B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (!(*it)->gameObject()->destroyRequested()) stack.push_back((*it)->gameObject());
  }
  for (const Object* src : order) {
    Object* dst = remap.objects[src];
    for (auto& c : src->components()) {
      if (!c->IsAlive()) continue;
      const TypeInfo* t = reg.TypeOfComponent(c.get());
      // A component skipped here gets no remap entry, so references to it are copied as they
      // stand.
      if (!t || !t->create) {
        Log::Errorf("Instantiate: component {} on '{}' is not registered and was not copied",
                    typeid(*c).name(), src->name);
        continue;
      }
      std::unique_ptr<Component> copy = t->CreateComponent();
      copy->SetEnabled(c->enabled());
      Component* raw = copy.get();
      w.AttachComponent(dst, std::move(copy));
      remap.components[c.get()] = raw;
      pairs.emplace_back(c.get(), raw);
    }
  }
  // No null check is needed on the type, since only components with a registered one were paired.
  for (auto& [src, dst] : pairs) {
    const TypeInfo* t = reg.TypeOfComponent(src);
    CopyFields(t, t->fromComponent(dst), t->fromComponent(const_cast<Component*>(src)), remap);
  }
  return root;
}

}  // namespace engine
