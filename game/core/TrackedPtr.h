#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace qor {

/// An interface pointer that knows whether its object still lives: when the object behind it is a
/// component, its liveness is that component's; a plain object is taken as alive. Registries use
/// it so that entries of destroyed items drop out instead of dangling.
template <typename T>
class TrackedPtr {
 public:
  TrackedPtr() = default;
  explicit TrackedPtr(T* p) : ptr_(p) {
    if (auto* c = dynamic_cast<engine::Component*>(p)) {
      ref_ = c;
      tracked_ = true;
    }
  }
  /// The pointer, or none once its component is gone.
  [[nodiscard]] T* Get() const { return (!ptr_ || (tracked_ && !ref_.Get())) ? nullptr : ptr_; }
  [[nodiscard]] bool alive() const { return Get() != nullptr; }
  /// Same object (compared only while alive).
  [[nodiscard]] bool Is(const T* p) const { return p && Get() == p; }

 private:
  T* ptr_ = nullptr;
  engine::Ref<engine::Component> ref_;
  bool tracked_ = false;
};

}  // namespace qor
