#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

class Object;

/// One call a scene file binds: a registered parameterless method on a component of `target`.
struct CallbackTarget {
  Ref<Object> target;
  std::string component;  ///< registered type name; empty: the first component that has the method
  std::string method;
};

/// A list of calls filled by scene data (menu buttons and the like) and raised from code.
class CallbackList {
 public:
  std::vector<CallbackTarget> calls;

  /// Calls every bound method (targets that died are skipped), then the listeners added in code.
  void Invoke() const;
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t Count() const { return calls.size() + listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
