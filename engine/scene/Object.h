#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
struct TypeInfo;

/// A named scene object with a transform and components. The world owns it.
class Object final : public Trackable {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  /// A new, active root object in the world.
  static Object* Create(std::string_view name = "New Object");

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
  /// A template held by the resources: no lifecycle, not in finds.
  [[nodiscard]] bool isAsset() const { return isAsset_; }
  /// Destroy was asked for; the object still reads as alive until the flush.
  [[nodiscard]] bool destroyRequested() const { return destroyRequested_; }

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  /// Adds a component made from a registered type; nullptr (logged) when it is not one.
  Component* AddComponent(const TypeInfo* type);
  Component* AddComponent(std::unique_ptr<Component> c);
  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetOrAddComponent();
  [[nodiscard]] Component* GetComponent(const TypeInfo* type) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// This object first, then its descendants depth-first; active ones only unless asked.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object first, then its ancestors.
  template <typename T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Finds over the world, in scene order; active objects only unless asked. Without a world they find nothing.
  [[nodiscard]] static Object* Find(std::string_view name);
  [[nodiscard]] static Object* FindWithTag(std::string_view tag);
  [[nodiscard]] static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);
  template <typename T>
  [[nodiscard]] static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Creation and destruction.
  /// Copies `original` (a template or a live object) with its subtree and registered field values;
  /// references inside the copy point into the copy. The copy's name is the original's + "(Clone)".
  static Object* Instantiate(const Object* original, Transform* parent = nullptr, bool worldPositionStays = false);
  static Object* Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
  /// Takes effect after LateUpdate (or at the end of the frame when asked later), or after `delay`.
  static void Destroy(Object* obj, float delay = 0.0f);
  static void Destroy(Component* c, float delay = 0.0f);
  /// Disable and destroy calls run now and the object leaves every lookup; memory goes at the flush.
  static void DestroyImmediate(Object* obj);
  static void DestroyImmediate(Component* c);
  static void DontDestroyOnLoad(Object* obj);
  [[nodiscard]] bool keptAcrossLoads() const;

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  explicit Object(std::string_view n) : name(n), transform_(this) {}
  void CollectInChildren(const std::type_info* t, bool includeInactive, bool firstOnly,
                         std::vector<Component*>& out, bool (*match)(Component*)) const;

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isAsset_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool kept_ = false;
  std::uint64_t serial_ = 0;  // creation order, for repeatable ordering
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

// ---- templates --------------------------------------------------------------------------------

template <typename T, typename... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AddComponent(std::unique_ptr<Component>(std::move(c)));
  return raw;
}

template <typename T>
T* Object::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
T* Object::GetOrAddComponent() {
  if (T* t = GetComponent<T>()) return t;
  return AddComponent<T>();
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<Component*> out;
  CollectInChildren(&typeid(T), includeInactive, true, out, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  return out.empty() ? nullptr : dynamic_cast<T*>(out.front());
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(&typeid(T), includeInactive, false, found, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

template <typename T>
T* Object::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const Object* o = t->gameObject();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const Object* o = t->gameObject();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* c : o->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

}  // namespace engine

#include "engine/scene/World.h"

namespace engine {
template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  if (!World::Exists()) return found;
  World::Current().ForEachObject(includeInactive, [&](Object* o) {
    found = o->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  if (!World::Exists()) return out;
  World::Current().ForEachObject(includeInactive, [&](Object* o) {
    for (T* c : o->GetComponents<T>()) out.push_back(c);
    return true;
  });
  return out;
}
}  // namespace engine
