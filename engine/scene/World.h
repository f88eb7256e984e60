#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

class Object;
class Component;

/// Owns every live object, runs the per-frame component phases, deferred destroys and invokes.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The engine's world (one at a time).
  static World& Current();
  static bool Exists();

  /// Calls fn on every object in scene order (depth-first pre-order over roots) until it returns false.
  /// Active objects only unless includeInactive.
  void ForEachObject(bool includeInactive, const std::function<bool(Object*)>& fn) const;
  [[nodiscard]] const std::vector<Object*>& roots() const { return roots_; }
  [[nodiscard]] std::size_t ObjectCount() const;
  /// Grows whenever something may become visible to a find (a component added, an object
  /// activated or made a root), in any world: a find that missed stays missed while it holds.
  [[nodiscard]] static std::uint64_t findEpoch() { return findEpoch_; }

  // Frame phases.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunInvokes();
  /// Deferred destroys (and delayed ones that are due).
  void FlushDestroys();

  /// Destroys every object not kept across loads (the old scene's teardown).
  void UnloadScene();
  /// Destroys everything (engine shutdown).
  void Clear();
  [[nodiscard]] bool unloading() const { return unloading_; }

  /// Called for each object about to be destroyed, before any OnDisable/OnDestroy of it.
  std::vector<std::function<void(Object&)>> beforeDestroy;

  // Used by Object and Component.
  Object* NewObject(std::string_view name, bool asset);
  void AddRoot(Object* o);
  void RemoveRoot(Object* o);
  void ActivateTree(Object* o);
  void DeactivateTree(Object* o);
  void AttachComponent(Object* o, std::unique_ptr<Component> c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void RequestDestroy(Object* o, float delay);
  void RequestDestroy(Component* c, float delay);
  void DestroyObjectNow(Object* o);
  void DestroyComponentNow(Component* c);
  /// For objects being built outside the hierarchy (copies, loaded files).
  void InitDetached(Object* o, bool activeSelf);
  void ParentDetached(Object* child, Object* parent);

  struct InvokeRecord {
    Component* host;
    LifeToken hostToken;
    LifeToken owner;
    std::string key;
    std::function<void()> fn;
    double due;
    double period;  // < 0: once
    bool cancelled = false;
  };
  void AddInvoke(InvokeRecord r);
  void CancelInvokes(const Component* host, const std::string* key);
  [[nodiscard]] bool HasInvoke(const Component* host, const std::string* key) const;

 private:
  enum Phase { kUpdate = 0, kLate = 1, kFixed = 2 };
  void Register(Component* c);
  void Unregister(Component* c);
  void RunPhase(Phase p);
  void Compact(Phase p);
  void DestroyTreeNow(Object* o);
  void Free();

  std::vector<std::unique_ptr<Object>> storage_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<Object*> roots_;
  std::vector<Component*> lists_[3];
  bool dirty_[3] = {false, false, false};
  std::vector<Component*> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct Delayed {
    Ref<Object> obj;
    Ref<Component> comp;
    double due;
  };
  std::vector<Delayed> delayed_;
  std::vector<InvokeRecord> invokes_;
  std::uint64_t nextSerial_ = 1;
  bool unloading_ = false;
  static inline std::uint64_t findEpoch_ = 1;
};

}  // namespace engine
