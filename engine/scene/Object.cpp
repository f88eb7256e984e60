/*
 * Implements the parts of a scene object that need the world or the type registry. The object
 * keeps its own flags and components, while World does the attaching, activating and destroying.
 * Creation and cloning follow one order: build detached, place under a parent or among the roots,
 * and activate last, so that activation sees the object where it belongs.
 */
#include "engine/scene/Object.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldValues.h"
#include "engine/scene/World.h"

namespace engine {

// Defined here, where Component is a complete type, because destroying the component list deletes
// the components.
Object::~Object() = default;

Object* Object::Create(std::string_view name) {
  World& w = World::Current();
  Object* o = w.NewObject(name, false);
  w.AddRoot(o);
  w.ActivateTree(o);
  return o;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  // A template only records the flag; it is never activated or deactivated from here.
  if (isAsset_) return;
  // Under an inactive parent the effective state cannot change, so storing the flag is enough.
  const bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
  if (!parentActive) return;
  if (active) World::Current().ActivateTree(this);
  else World::Current().DeactivateTree(this);
}

Component* Object::AddComponent(const TypeInfo* type) {
  if (!type || !type->isComponent) {
    Log::Errorf("AddComponent: '{}' is not a component type", type ? type->name : "<null>");
    return nullptr;
  }
  std::unique_ptr<Component> c = type->CreateComponent();
  if (!c) {
    Log::Errorf("AddComponent: '{}' cannot be created (abstract)", type->name);
    return nullptr;
  }
  return AddComponent(std::move(c));
}

Component* Object::AddComponent(std::unique_ptr<Component> c) {
  if (!c || destroyed_) return nullptr;
  Component* raw = c.get();
  World::Current().AttachComponent(this, std::move(c));
  return raw;
}

Component* Object::GetComponent(const TypeInfo* type) const {
  if (!type) return nullptr;
  const TypeRegistry& reg = TypeRegistry::Get();
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    const TypeInfo* t = reg.TypeOfComponent(c.get());
    // IsA also accepts derived types; the first match in attachment order wins.
    if (t && t->IsA(type)) return c.get();
  }
  return nullptr;
}

void Object::CollectInChildren(const std::type_info*, bool includeInactive, bool firstOnly,
                               std::vector<Component*>& out, bool (*match)(Component*)) const {
  // Returning here prunes the whole subtree, not just this object. Templates are judged by their
  // own flag on the next line instead of by the hierarchy state.
  if (destroyed_ || (!includeInactive && !activeInHierarchy_ && !isAsset_)) return;
  if (!includeInactive && isAsset_ && !activeSelf_) return;
  for (auto& c : components_) {
    if (c->destroyed_ || !match(c.get())) continue;
    out.push_back(c.get());
    if (firstOnly) return;
  }
  for (Transform* child : transform_.children()) {
    child->gameObject()->CollectInChildren(nullptr, includeInactive, firstOnly, out, match);
    // With firstOnly, a non-empty list means found, so the caller must pass it in empty.
    if (firstOnly && !out.empty()) return;
  }
}

Object* Object::Find(std::string_view name) {
  Object* found = nullptr;
  if (!World::Exists()) return found;
  World::Current().ForEachObject(false, [&](Object* o) {
    if (o->name == name) found = o;
    // Returning false ends the walk, so the first match in scene order is kept.
    return found == nullptr;
  });
  return found;
}

Object* Object::FindWithTag(std::string_view tag) {
  Object* found = nullptr;
  if (!World::Exists()) return found;
  World::Current().ForEachObject(false, [&](Object* o) {
    if (o->tag == tag) found = o;
    return found == nullptr;
  });
  return found;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Object*> out;
  if (!World::Exists()) return out;
  World::Current().ForEachObject(false, [&](Object* o) {
    if (o->tag == tag) out.push_back(o);
    return true;
  });
  return out;
}

Object* Object::Instantiate(const Object* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->destroyed_) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  World& w = World::Current();
  Object* copy = CopyTree(original);
  copy->name = original->name + "(Clone)";
  if (parent) {
    copy->transform_.parent_ = nullptr;
    copy->transform_.SetParentDetached(parent, worldPositionStays);
  } else {
    w.AddRoot(copy);
  }
  // Under an inactive parent the copy stays inactive, whatever its own flag says.
  if (copy->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy())) w.ActivateTree(copy);
  return copy;
}

Object* Object::Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
  if (!original || original->destroyed_) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  World& w = World::Current();
  Object* copy = CopyTree(original);
  copy->name = original->name + "(Clone)";
  if (parent) copy->transform_.SetParentDetached(parent, false);
  else w.AddRoot(copy);
  // Position and rotation are in world space, so they are set once the parent is known, and before
  // activation so that the copy starts in its final pose.
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  if (copy->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy())) w.ActivateTree(copy);
  return copy;
}

void Object::Destroy(Object* obj, float delay) {
  if (obj) World::Current().RequestDestroy(obj, delay);
}
void Object::Destroy(Component* c, float delay) {
  if (c) World::Current().RequestDestroy(c, delay);
}
void Object::DestroyImmediate(Object* obj) {
  if (obj) World::Current().DestroyObjectNow(obj);
}
void Object::DestroyImmediate(Component* c) {
  if (c) World::Current().DestroyComponentNow(c);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  // The flag sits on the root, so marking a grandchild keeps its entire tree, and keptAcrossLoads
  // reads it from the same place.
  obj->transform_.root()->gameObject()->kept_ = true;
}

bool Object::keptAcrossLoads() const { return transform_.root()->gameObject()->kept_; }

}  // namespace engine
