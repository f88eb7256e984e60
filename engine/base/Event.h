#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"

namespace engine {

/// Token returned by Subscribe; Remove() takes that subscription out.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<void> list, std::uint64_t id, void (*remove)(void*, std::uint64_t))
      : list_(std::move(list)), id_(id), remove_(remove) {}
  void Remove() {
    if (auto l = list_.lock(); l && remove_) remove_(l.get(), id_);
    list_.reset();
  }
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  std::weak_ptr<void> list_;
  std::uint64_t id_ = 0;
  void (*remove_)(void*, std::uint64_t) = nullptr;
};

/// Multicast event. Handlers run in the order added (duplicates allowed); a raise works on a snapshot,
/// so handlers may subscribe or unsubscribe during it; a handler whose owner died is dropped.
template <typename... Args>
class Event {
 public:
  Event() : handlers_(std::make_shared<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  /// Moving takes the handlers along and leaves the source empty but usable.
  Event(Event&& o) noexcept : handlers_(std::exchange(o.handlers_, std::make_shared<List>())) {}
  Event& operator=(Event&& o) noexcept {
    if (this != &o) handlers_ = std::exchange(o.handlers_, std::make_shared<List>());
    return *this;
  }

  /// `owner` (a component or an engine::Lifetime) ties the handler's life to it.
  Connection Subscribe(std::function<void(Args...)> fn, LifeToken owner = {}) {
    const std::uint64_t id = ++handlers_->nextId;
    handlers_->items.push_back({id, std::move(fn), owner, !owner.Empty(), nullptr, {}});
    return Connection(handlers_, id, &RemoveById);
  }

  /// A method handler, removable by owner and method with Remove(owner, method).
  template <typename T>
  Connection Subscribe(T* owner, void (T::*method)(Args...)) {
    const std::uint64_t id = ++handlers_->nextId;
    std::function<void(Args...)> fn = [owner, method](Args... a) { (owner->*method)(a...); };
    LifeToken token;
    if constexpr (std::is_base_of_v<Trackable, T>) token = LifeToken(owner);
    Item item{id, std::move(fn), token, !token.Empty(), owner, MethodKey(method)};
    handlers_->items.push_back(std::move(item));
    return Connection(handlers_, id, &RemoveById);
  }

  /// Removes the last-added subscription of `method` on `owner`; nothing if there is none.
  template <typename T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    auto key = MethodKey(method);
    auto& items = handlers_->items;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->self == static_cast<const void*>(owner) && it->method == key) {
        items.erase(std::next(it).base());
        return;
      }
  }

  void Clear() { handlers_->items.clear(); }
  [[nodiscard]] std::size_t Count() const { return handlers_->items.size(); }
  [[nodiscard]] bool Empty() const { return handlers_->items.empty(); }

  void Raise(Args... args) {
    std::shared_ptr<List> keep = handlers_;  // the event may die inside a handler
    std::vector<Item> snapshot = keep->items;
    bool dropped = false;
    for (Item& h : snapshot) {
      if (h.owned && !h.owner.Alive()) {
        dropped = true;
        continue;
      }
      try {
        h.fn(args...);
      } catch (const std::exception& e) {
        Log::Errorf("Event handler threw: {}", e.what());
      } catch (...) {
        Log::Error("Event handler threw");
      }
    }
    if (dropped)
      std::erase_if(keep->items, [](const Item& h) { return h.owned && !h.owner.Alive(); });
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Item {
    std::uint64_t id;
    std::function<void(Args...)> fn;
    LifeToken owner;
    bool owned;
    const void* self;
    std::vector<unsigned char> method;
  };
  struct List {
    std::vector<Item> items;
    std::uint64_t nextId = 0;
  };
  template <typename M>
  static std::vector<unsigned char> MethodKey(M m) {
    std::vector<unsigned char> k(sizeof(M));
    std::memcpy(k.data(), &m, sizeof(M));
    return k;
  }
  static void RemoveById(void* list, std::uint64_t id) {
    auto* l = static_cast<List*>(list);
    std::erase_if(l->items, [id](const Item& i) { return i.id == id; });
  }
  std::shared_ptr<List> handlers_;
};

}  // namespace engine
