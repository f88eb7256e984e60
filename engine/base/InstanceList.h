#pragma once
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

/// The live instances of one kind, in the order they were added, for the module that steps them.
/// Each item keeps its own index slot (-1 when not listed), so removal finds it at once; removal keeps
/// the order of the rest.
template <typename T>
class InstanceList {
 public:
  /// Adds `item` at the end unless it is listed already.
  void Add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  /// Takes the item owning `slot` out; nothing when it is not listed.
  void Remove(int& slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (slot < 0 || i >= items_.size() || slots_[i] != &slot) {
      slot = -1;
      return;
    }
    items_.erase(items_.begin() + slot);
    slots_.erase(slots_.begin() + slot);
    for (std::size_t k = i; k < slots_.size(); ++k) *slots_[k] = static_cast<int>(k);
    slot = -1;
  }
  [[nodiscard]] const std::vector<T*>& items() const { return items_; }
  /// Weak handles to every item, for passes whose callbacks may add or destroy instances.
  [[nodiscard]] std::vector<Ref<T>> Snapshot() const { return std::vector<Ref<T>>(items_.begin(), items_.end()); }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;
};

}  // namespace engine
