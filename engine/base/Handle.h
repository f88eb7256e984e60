#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// Identity of something that can die: an index into the handle table and the generation it had.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  [[nodiscard]] bool operator==(const HandleId&) const = default;
};

namespace detail {
/// Generational slot table shared by every object, component and lifetime. Main thread only.
class HandleTable {
 public:
  static HandleTable& Get();
  constexpr HandleTable() = default;
  HandleId Acquire();
  void Release(HandleId id);
  /// Generations start at 1 and never read 0, so an empty id is never alive.
  [[nodiscard]] bool Alive(HandleId id) const {
    return id.index < generations_.size() && generations_[id.index] == id.generation;
  }
  [[nodiscard]] std::size_t LiveCount() const { return generations_.size() - free_.size(); }

 private:
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
};
// A plain global: Ref dereference is on hot paths and must not pay for a function-local static guard.
// Never destroyed, so objects that die during static destruction can still release their handles.
union HandleTableStorage {
  HandleTable table;
  constexpr HandleTableStorage() : table() {}
  ~HandleTableStorage() {}
};
extern constinit HandleTableStorage g_handles;
inline HandleTable& HandleTable::Get() { return g_handles.table; }
}  // namespace detail

/// Base of everything a Ref can point at. The handle dies with Kill() or the destructor.
class Trackable {
 public:
  Trackable() : handle_(detail::HandleTable::Get().Acquire()) {}
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { Kill(); }

  [[nodiscard]] HandleId handle() const { return handle_; }
  [[nodiscard]] bool IsAlive() const { return detail::HandleTable::Get().Alive(handle_); }

 protected:
  /// Makes every Ref to this read as none from now on; the memory may live on.
  void Kill() {
    if (handle_.generation != 0) {
      detail::HandleTable::Get().Release(handle_);
      handle_.generation = 0;
    }
  }

 private:
  friend class Object;
  friend class Component;
  HandleId handle_;
};

/// Owner token for plain objects (states, AI nodes, rules, cutscene actions): work scheduled with it
/// as owner is dropped once the holder is gone.
class Lifetime final : public Trackable {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) : Trackable() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  /// Ends the lifetime early; scheduled work owned by it is dropped.
  void End() { Kill(); }
};

/// A liveness check that does not name the type: what schedulers keep as the owner of deferred work.
struct LifeToken {
  HandleId id{};
  LifeToken() = default;
  LifeToken(const Trackable* t) : id(t ? t->handle() : HandleId{}) {}  // NOLINT: implicit by design
  LifeToken(const Trackable& t) : id(t.handle()) {}                     // NOLINT
  [[nodiscard]] bool Alive() const { return detail::HandleTable::Get().Alive(id); }
  [[nodiscard]] bool Empty() const { return id.generation == 0; }
};

/// Weak handle: reads as none once its target is destroyed. A default Ref is none. Never throws.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p), id_(p ? static_cast<const Trackable*>(p)->handle() : HandleId{}) {}  // NOLINT
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.Get()), id_(o.Get() ? o.id() : HandleId{}) {}  // NOLINT

  /// The target, or nullptr when it has been destroyed.
  [[nodiscard]] T* Get() const { return detail::HandleTable::Get().Alive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool operator==(const Ref& o) const { return Get() == o.Get(); }
  [[nodiscard]] bool operator==(const T* p) const { return Get() == p; }
  [[nodiscard]] bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  [[nodiscard]] HandleId id() const { return id_; }
  void Reset() { *this = Ref(); }

  /// Checked downcast: none when the target is not a U.
  template <typename U>
  [[nodiscard]] Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

 private:
  T* ptr_ = nullptr;
  HandleId id_{};
};

}  // namespace engine
