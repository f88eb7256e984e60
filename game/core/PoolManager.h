#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace qor {

/// Something a pool recycles: in use while its object is active.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// Switches the object on and resets it.
  virtual IPoolable* PullFromPool() = 0;
  /// Switches the object off.
  virtual IPoolable* PushInPool() = 0;
};

namespace detail {
/// The readable name of T for the pool's log lines ("TimePoolable").
std::string PoolTypeName(const std::type_info& t);
}  // namespace detail

/// One pool per component type; per template name, the instances made from that resource template.
class PoolManager : public engine::Component {
 public:
  template <typename T>
  class PoolItem {
   public:
    std::string ID;
    engine::Ref<engine::Object> templateObject;
    std::vector<engine::Ref<T>> instances;

    /// The oldest inactive live instance, pulled; else a new one.
    T* GetOne() {
      for (auto& r : instances)
        if (T* t = r.Get(); t && !t->gameObject()->activeSelf()) {
          t->PullFromPool();
          return t;
        }
      return AddOne();
    }
    T* AddOne() {
      engine::Object* tpl = templateObject.Get();
      if (!tpl) return nullptr;
      engine::Object* copy = engine::Object::Instantiate(tpl);
      T* t = copy ? copy->GetComponent<T>() : nullptr;
      if (!t) return nullptr;
      instances.emplace_back(t);
      t->PullFromPool();
      return t;
    }
  };

  class PoolBase {
   public:
    virtual ~PoolBase() = default;
  };

  template <typename T>
  class Pool : public PoolBase {
   public:
    std::vector<std::shared_ptr<PoolItem<T>>> poolItems;
    bool enabled = true;

    T* GetItem(const std::string& itemID) {
      if (enabled) {
        PoolItem<T>* item = GetOrAddItemToPoolIfNotExists(itemID);
        if (Assert(item == nullptr, "item '" + itemID + "' not found in pool of " + detail::PoolTypeName(typeid(T))))
          return nullptr;
        return item->GetOne();
      }
      engine::Object* tpl = Load(itemID);
      if (Assert(tpl == nullptr, "item prefab '" + itemID + "' not found in resources")) return nullptr;
      engine::Object* copy = engine::Object::Instantiate(tpl);
      T* t = copy ? copy->GetComponent<T>() : nullptr;
      if (t) t->PullFromPool();
      return t;
    }

    PoolItem<T>* GetOrAddItemToPoolIfNotExists(const std::string& itemID) {
      Initialize();
      if (auto it = _poolItemsByID.find(itemID); it != _poolItemsByID.end()) return it->second.get();
      engine::Object* tpl = Load(itemID);
      if (Assert(tpl == nullptr, "item prefab '" + itemID + "' not found in resources")) return nullptr;
      auto item = std::make_shared<PoolItem<T>>();
      item->ID = itemID;
      item->templateObject = tpl;
      poolItems.push_back(item);
      _poolItemsByID[itemID] = item;
      return item.get();
    }

    /// Logs "[POOL of T]" + message when `condition` holds; returns it.
    bool Assert(bool condition, const std::string& message) const {
      if (condition) engine::Log::Error("[POOL of " + detail::PoolTypeName(typeid(T)) + "]" + message);
      return condition;
    }
    [[nodiscard]] engine::Object* Load(const std::string& itemID) const {
      return engine::Resources::LoadTemplate(itemID);
    }
    void Initialize() {
      if (_initialized) return;
      _initialized = true;
      for (auto& item : poolItems) _poolItemsByID[item->ID] = item;
    }
    [[nodiscard]] std::vector<std::shared_ptr<PoolItem<T>>> GetElements() const { return poolItems; }

   private:
    bool _initialized = false;
    std::unordered_map<std::string, std::shared_ptr<PoolItem<T>>> _poolItemsByID;
  };

  /// The recorded manager, else the "_POOL" object's, else a new "_POOL" object with one.
  [[nodiscard]] static PoolManager* instance();

  /// The pool of T (made when missing).
  template <typename T>
  Pool<T>& GetPool() {
    auto& slot = _pools[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Pool<T>>();
    return static_cast<Pool<T>&>(*slot);
  }
  /// An instance of the template `templateName` from the pool of T, or none (logged) when missing.
  template <typename T>
  T* Get(const std::string& templateName) {
    return GetPool<T>().GetItem(templateName);
  }
  [[nodiscard]] std::size_t poolCount() const { return _pools.size(); }

  void OnDestroy() override;

 private:
  static inline engine::Ref<PoolManager> _instance;
  std::map<std::type_index, std::unique_ptr<PoolBase>> _pools;
};

/// Switches itself off `maxTime` seconds after it was taken.
class TimePoolable : public engine::Component, public IPoolable {
 public:
  float maxTime = 1.0f;
  IPoolable* PullFromPool() override;
  IPoolable* PushInPool() override;
  void Update() override;

 private:
  float _time = 0;
};

/// A persistent holder of named scene objects.
class PoolPreloader : public engine::Component {
 public:
  static inline engine::Ref<PoolPreloader> Instance;
  static inline std::map<std::string, engine::Ref<engine::Object>> preloadedSceneObjects;
  /// The preloaded object of that name, or none.
  [[nodiscard]] static engine::Object* Load(const std::string& name);
  void Awake() override;
};

}  // namespace qor
