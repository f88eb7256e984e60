#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>

namespace qor {

/// A memory key: compared by value (numbers and enumeration values by their value, text by its
/// text, objects by identity).
using BTKey = std::variant<std::int64_t, std::string, const void*>;

/// One typed map of a memory.
class IBTMemoryMap {
 public:
  virtual ~IBTMemoryMap() = default;
};

template <typename T>
class BTMemoryMap : public IBTMemoryMap {
 public:
  void Set(const BTKey& key, T value) { _map[key] = std::move(value); }
  /// The stored value, or `defaultValue` (which is not stored).
  [[nodiscard]] T Get(const BTKey& key, T defaultValue) const {
    auto it = _map.find(key);
    return it == _map.end() ? defaultValue : it->second;
  }

 private:
  std::map<BTKey, T> _map;
};

/// A typed key-value store: values of different types under one key are independent.
class BTMemory {
 public:
  template <typename T>
  [[nodiscard]] T Get(const BTKey& key, T defaultValue) {
    return MemoryInit<T>().Get(key, std::move(defaultValue));
  }
  template <typename T>
  void Set(const BTKey& key, T value) {
    MemoryInit<T>().Set(key, std::move(value));
  }
  /// The map for T, made on first use.
  template <typename T>
  BTMemoryMap<T>& MemoryInit() {
    auto& slot = _memory[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<BTMemoryMap<T>>();
    return static_cast<BTMemoryMap<T>&>(*slot);
  }
  [[nodiscard]] std::size_t mapCount() const { return _memory.size(); }

 private:
  std::map<std::type_index, std::unique_ptr<IBTMemoryMap>> _memory;
};

/// One global memory and one memory per tree node (nodes are keyed by identity).
class BTBlackBoard {
 public:
  template <typename T>
  [[nodiscard]] T Get(const BTKey& key, T defaultValue) {
    return _global.Get<T>(key, std::move(defaultValue));
  }
  template <typename T>
  void Set(const BTKey& key, T value) {
    _global.Set<T>(key, std::move(value));
  }
  template <typename T>
  [[nodiscard]] T Get(const void* node, const BTKey& key, T defaultValue) {
    return InitNodeMem(node).Get<T>(key, std::move(defaultValue));
  }
  template <typename T>
  void Set(const void* node, const BTKey& key, T value) {
    InitNodeMem(node).Set<T>(key, std::move(value));
  }
  /// The node's memory, made when it has none.
  BTMemory& InitNodeMem(const void* node) { return _nodesMem[node]; }
  [[nodiscard]] std::size_t nodeMemoryCount() const { return _nodesMem.size(); }

 private:
  BTMemory _global;
  std::map<const void*, BTMemory> _nodesMem;
};

namespace ZBT {
class BT;
}

/// What one run of a behaviour tree remembers: the blackboard, the enabled tags and the tree that
/// last ran with it.
class BTContext : public BTBlackBoard {
 public:
  virtual ~BTContext() = default;
  void SetTags(int tagMask) { _tags = tagMask; }
  void AddTags(int tagMask) { _tags |= tagMask; }
  [[nodiscard]] int GetTags() const { return _tags; }
  /// Set by each run of a tree; read during that run only (the tree may go before the context).
  [[nodiscard]] ZBT::BT* currentBT() const { return _currentBT; }
  void set_currentBT(ZBT::BT* bt) { _currentBT = bt; }

 private:
  ZBT::BT* _currentBT = nullptr;
  int _tags = 0;
};

}  // namespace qor
