#pragma once
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "game/ai/behaviourtree/BTContext.h"

namespace qor::ZBT {

class NODE;
using NodePtr = std::shared_ptr<NODE>;

/// A boxed value handed to a node (an FSM's or a state's ID): a state table compares it by value,
/// `FSM::GetByID` by identity, so a caller passes the very object the FSM was built with.
using Object = std::shared_ptr<const BTKey>;
[[nodiscard]] inline Object Box(std::string text) { return std::make_shared<const BTKey>(std::move(text)); }
[[nodiscard]] inline Object Box(const char* text) { return Box(std::string(text)); }
[[nodiscard]] inline Object Box(std::int64_t value) { return std::make_shared<const BTKey>(value); }
[[nodiscard]] inline Object Box(int value) { return Box(static_cast<std::int64_t>(value)); }
/// Equal values (either may be none).
[[nodiscard]] inline bool SameValue(const Object& a, const Object& b) { return a && b ? *a == *b : a == b; }

/// One argument of a node as a factory was given it: a child, an ID, a tag mask, a number or text.
struct Param {
  std::variant<std::monostate, NodePtr, Object, int, float, std::string> value;

  Param() = default;
  Param(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): arguments are written bare
  template <typename T>
  requires std::derived_from<T, NODE> Param(std::shared_ptr<T> node)
      : value(NodePtr(std::move(node))) {}    // NOLINT(google-explicit-constructor)
  Param(Object id) : value(std::move(id)) {}  // NOLINT(google-explicit-constructor)
  Param(int v) : value(v) {}                  // NOLINT(google-explicit-constructor)
  template <typename E>
  requires std::is_enum_v<E> Param(E flags) : value(static_cast<int>(flags)) {}  // NOLINT(google-explicit-constructor)
  Param(float v) : value(v) {}                                                   // NOLINT(google-explicit-constructor)
  Param(double v) : value(static_cast<float>(v)) {}                              // NOLINT(google-explicit-constructor)
  Param(const char* text) : value(std::string(text)) {}                          // NOLINT(google-explicit-constructor)
  Param(std::string text) : value(std::move(text)) {}                            // NOLINT(google-explicit-constructor)

  [[nodiscard]] NODE* node() const {
    const auto* n = std::get_if<NodePtr>(&value);
    return n ? n->get() : nullptr;
  }
  [[nodiscard]] Object id() const {
    const auto* o = std::get_if<Object>(&value);
    return o ? *o : nullptr;
  }
  /// The number as float (0 for anything else).
  [[nodiscard]] float number() const;
  /// The tag mask (0 for anything else).
  [[nodiscard]] int mask() const;
  /// Readable text of the value.
  [[nodiscard]] std::string text() const;
};

/// Base of every tree node. A node keeps no run state of its own: that lives in the context, so one
/// tree can serve many fighters.
class NODE : public std::enable_shared_from_this<NODE> {
 public:
  enum class RESULT { SUCCESS = 0, FAILURE = 1, RUNNING = 2, IGNORED = 3 };

  /// The factory's arguments, in order; fixed once the node has run (the caches read it once).
  std::vector<Param> paramList;

  NODE() = default;
  NODE(const NODE&) = delete;
  NODE& operator=(const NODE&) = delete;
  virtual ~NODE() = default;

  /// One execution: tag test, then Begin, Do, End.
  virtual RESULT Exec(BTContext& context);
  virtual void Begin() {}
  virtual RESULT Do() { return RESULT::SUCCESS; }
  virtual void End(RESULT) {}
  virtual bool CheckTags();
  /// The nodes under this one, in order (for flattening a tree).
  virtual std::vector<NODE*> Children() { return {}; }

  template <typename M>
  NodePtr ExclusiveTags(M tagMask) {
    _exclusiveTag = static_cast<int>(tagMask);
    return shared_from_this();
  }
  template <typename M>
  NodePtr ForbiddenTags(M tagMask) {
    _forbiddenTag = static_cast<int>(tagMask);
    return shared_from_this();
  }
  /// The mask shares a bit with the exclusive mask.
  [[nodiscard]] bool HasExclusiveTags(int mask) const { return (_exclusiveTag & mask) > 0; }
  /// Every bit of the mask lies in the forbidden mask.
  [[nodiscard]] bool HasForbiddenTags(int mask) const { return (mask & ~_forbiddenTag) == 0; }
  [[nodiscard]] BTContext* currentContext() const { return _currentContext; }

 protected:
  /// The context of the current (or last) execution.
  BTContext* _currentContext = nullptr;
  int _exclusiveTag = 0;
  int _forbiddenTag = 0;
};

class NODE_WITH_CHILDS : public NODE {
 public:
  enum class NODE_WITH_CHILDS_VARIABLES { LAST_RUNNING_NODE = 0 };
  std::vector<NODE*> Children() override { return childs(); }
  /// Every node argument, in order, gathered on first use.
  const std::vector<NODE*>& childs();

 protected:
  /// Executes each child with this node's context.
  RESULT ExecChild(NODE& child) { return child.Exec(*_currentContext); }

 private:
  std::vector<NODE*> _childs;
  bool _childsBuilt = false;
};

class NODE_WITH_ONE_CHILD : public NODE {
 public:
  std::vector<NODE*> Children() override;
  /// The first argument when it is a node, else none; taken on first use.
  NODE* child();

 protected:
  /// The child's result; SUCCESS without a child.
  RESULT ExecChild();

 private:
  NODE* _child = nullptr;
  bool _childTaken = false;
};

/// Runs every child once, whatever they answer.
class ROOT : public NODE_WITH_CHILDS {
 public:
  RESULT Do() override;
};
class PARALLEL : public NODE_WITH_CHILDS {
 public:
  RESULT Do() override;
};
class BLOCK : public PARALLEL {};

/// The first child that succeeds or runs; FAILURE when none does.
class SELECTOR : public NODE_WITH_CHILDS {
 public:
  RESULT Do() override;
};
class OR : public SELECTOR {};

/// The first child that fails or runs; SUCCESS when all pass. A resuming sequence starts again at
/// the child that stopped it, until it completes once.
class SEQUENCE : public NODE_WITH_CHILDS {
 public:
  std::shared_ptr<SEQUENCE> BeginFromRunningNode();
  RESULT Do() override;
  [[nodiscard]] bool beginsFromRunningNode() const { return _beginFromRunningNode; }

 private:
  bool _beginFromRunningNode = false;
};
class AND : public SEQUENCE {};

class NOT : public NODE_WITH_ONE_CHILD {
 public:
  RESULT Do() override;
};
class TRUE : public NODE_WITH_ONE_CHILD {
 public:
  RESULT Do() override;
};
class FALSE : public NODE_WITH_ONE_CHILD {
 public:
  RESULT Do() override;
};

/// Logs its first argument.
class ACTION : public NODE {
 public:
  RESULT Do() override;
};

/// One state of an FSM: its ID is the first argument, its children run as a block.
class STATE : public BLOCK {
 public:
  [[nodiscard]] Object ID() const { return paramList.empty() ? nullptr : paramList[0].id(); }
};

/// Reports whether it has a current state (stored in its node memory of the context); it runs none
/// of its states.
class FSM : public NODE_WITH_CHILDS {
 public:
  static constexpr const char* CURRENT_STATE_VARNAME = "CURRENT_STATE";

  std::shared_ptr<FSM> BeginFromState(Object stateID);
  void Begin() override;
  RESULT Do() override;
  [[nodiscard]] Object ID() const { return paramList.empty() ? nullptr : paramList[0].id(); }
  /// Stores the state in the FSM's memory of `context`.
  void ChangeState(BTContext& context, const Object& stateID);
  /// The same in the context of the FSM's last execution; false when it has not run yet.
  bool ChangeState(const Object& stateID);
  /// The current state's ID in `context` (none when there are no states).
  [[nodiscard]] Object CurrentStateID(BTContext& context);
  /// The first FSM of the context's current tree whose ID is that very object, else none.
  [[nodiscard]] static FSM* GetByID(BTContext& context, const Object& fsmID);
  /// The first state's ID, none without states.
  [[nodiscard]] Object GetFistStateID() const;
  [[nodiscard]] STATE* GetState(const Object& stateID) const;

 private:
  /// In the order the states were first met; an equal ID later in the list replaces the state.
  std::vector<std::pair<Object, STATE*>> _statedByID;
  bool _statesBuilt = false;
  Object _beginFromStateID;
};

/// Sets the current state of the FSM `paramList[0]` (the very ID object) to `paramList[1]`.
class CHANGE_STATE : public NODE {
 public:
  RESULT Do() override;
  [[nodiscard]] Object fsmID() const { return paramList.size() > 0 ? paramList[0].id() : nullptr; }
  [[nodiscard]] Object stateID() const { return paramList.size() > 1 ? paramList[1].id() : nullptr; }
};

/// Sets (or, appended, adds) the context's enabled tags.
class ENABLE_TAGS : public NODE {
 public:
  enum class MODE { SET = 0, ADD = 1 };
  MODE mode = MODE::SET;
  std::shared_ptr<ENABLE_TAGS> Append();
  RESULT Do() override;
  [[nodiscard]] int tags() const { return paramList.empty() ? 0 : paramList[0].mask(); }
};

/// The factory set, for writing a tree as nested calls in a class that builds one.
class BTFactories {
 public:
  template <typename... A>
  static std::shared_ptr<ZBT::ROOT> ROOT(A&&... list) {
    return TASK<ZBT::ROOT>(std::forward<A>(list)...);
  }

 protected:
  template <typename T>
  static std::shared_ptr<T> Task(std::vector<Param> list) {
    auto node = std::make_shared<T>();
    node->paramList = std::move(list);
    return node;
  }
  template <typename T, typename... A>
  static std::shared_ptr<T> TASK(A&&... list) {
    return Task<T>(std::vector<Param>{Param(std::forward<A>(list))...});
  }
#define QOR_BT_FACTORY(KIND)                            \
  template <typename... A>                              \
  static std::shared_ptr<ZBT::KIND> KIND(A&&... list) { \
    return TASK<ZBT::KIND>(std::forward<A>(list)...);   \
  }
  QOR_BT_FACTORY(SELECTOR)
  QOR_BT_FACTORY(SEQUENCE)
  QOR_BT_FACTORY(PARALLEL)
  QOR_BT_FACTORY(BLOCK)
  QOR_BT_FACTORY(AND)
  QOR_BT_FACTORY(OR)
  QOR_BT_FACTORY(NOT)
  QOR_BT_FACTORY(TRUE)
  QOR_BT_FACTORY(FALSE)
  QOR_BT_FACTORY(ACTION)
  QOR_BT_FACTORY(FSM)
  QOR_BT_FACTORY(STATE)
#undef QOR_BT_FACTORY
  static std::shared_ptr<ZBT::CHANGE_STATE> CHANGE_STATE(Object fsmID, Object stateID) {
    return TASK<ZBT::CHANGE_STATE>(std::move(fsmID), std::move(stateID));
  }
  template <typename M>
  static std::shared_ptr<ZBT::ENABLE_TAGS> ENABLE_TAGS(M tags) {
    return TASK<ZBT::ENABLE_TAGS>(static_cast<int>(tags));
  }
};

/// A tree: its root and the flattened node list. Executing it is one tick against a context.
class BT : public BTFactories {
 public:
  BT() = default;
  explicit BT(std::shared_ptr<ZBT::ROOT> root) : _root(std::move(root)) {}
  BT(const BT&) = delete;
  BT& operator=(const BT&) = delete;
  virtual ~BT() = default;

  /// Marks the context as run by this tree, then executes the root (its result is dropped).
  void Exec(BTContext& context);
  /// Every node in depth-first pre-order, gathered on first use.
  const std::vector<NODE*>& nodes();
  void AddNode(NODE* node);
  [[nodiscard]] ZBT::ROOT* root() const { return _root.get(); }

  /// The one tree of type T, made on first use.
  template <typename T>
  static T& Get() {
    auto& slot = _singletons[std::type_index(typeid(T))];
    if (!slot) slot = std::unique_ptr<BT>(new T());
    return static_cast<T&>(*slot);
  }

 protected:
  /// Takes the arguments as they come (the AI and component factories take an FSM and a state).
  template <typename... A>
  static std::shared_ptr<ZBT::CHANGE_STATE> CHANGE_STATE(A&&... list) {
    return TASK<ZBT::CHANGE_STATE>(std::forward<A>(list)...);
  }
  std::shared_ptr<ZBT::ROOT> _root;

 private:
  std::vector<NODE*> _nodes;
  bool _nodesBuilt = false;
  static inline std::map<std::type_index, std::unique_ptr<BT>> _singletons;
};

}  // namespace qor::ZBT
