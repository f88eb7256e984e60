#pragma once
#include <cstdint>

#include "engine/base/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

/// The world's first T, for look-ups made every frame: it keeps a hit while the component lives
/// and a miss until something new could be found, so that asking for what is not there costs no
/// more than asking for what is.
template <typename T>
class CachedFind {
 public:
  CachedFind() = default;
  explicit CachedFind(bool includeInactive) : includeInactive_(includeInactive) {}

  T* Get() {
    if (T* t = hit_.Get()) return t;
    if (!World::Exists() || missEpoch_ == World::findEpoch()) return nullptr;
    T* found = Object::FindObjectOfType<T>(includeInactive_);
    if (found) {
      hit_ = found;
      missEpoch_ = 0;
    } else {
      missEpoch_ = World::findEpoch();
    }
    return found;
  }
  /// Remembers `t` as the answer (a component that registers itself).
  void Set(T* t) { hit_ = t; }
  /// Forgets the hit (its holder unregistered): the next Get looks again.
  void Reset() {
    hit_.Reset();
    missEpoch_ = 0;
  }
  [[nodiscard]] T* held() const { return hit_.Get(); }

 private:
  Ref<T> hit_;
  std::uint64_t missEpoch_ = 0;  // epochs start at 1: 0 is no miss
  bool includeInactive_ = false;
};

}  // namespace engine
