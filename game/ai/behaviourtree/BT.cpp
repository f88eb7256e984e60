/*
 * Runs behaviour trees: BT::Exec hands a context to the root, and each node passes it down to its
 * children and answers with a RESULT that its parent acts on. Resume indices, FSM states and
 * enabled tags live in that context and last between ticks. A node itself holds just a pointer to
 * the context of its latest run, which the next run overwrites. Child lists and state tables are
 * built once on first use, so a node's arguments must be final by then.
 */
#include "game/ai/behaviourtree/BT.h"

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace qor::ZBT {

using R = NODE::RESULT;

float Param::number() const {
  if (const auto* f = std::get_if<float>(&value)) return *f;
  // Whole numbers count too, so an argument written as 1 reads as 1.0; mask() does not convert the
  // other way and gives 0 for a float.
  if (const auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  return 0.0f;
}

int Param::mask() const {
  const auto* i = std::get_if<int>(&value);
  return i ? *i : 0;
}

std::string Param::text() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const NodePtr&) const { return "node"; }
    std::string operator()(const Object& o) const {
      if (!o) return "null";
      if (const auto* s = std::get_if<std::string>(o.get())) return *s;
      if (const auto* i = std::get_if<std::int64_t>(o.get())) return std::to_string(*i);
      return "object";
    }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

R NODE::Exec(BTContext& context) {
  // Set before the tag test, which reads the enabled tags from it. A node that fails the test
  // answers IGNORED without Begin or End.
  _currentContext = &context;
  if (!CheckTags()) return R::IGNORED;
  Begin();
  const R r = Do();
  End(r);
  return r;
}

bool NODE::CheckTags() {
  // Without an exclusive mask the node runs whatever the tags, and the forbidden mask is not
  // looked at.
  if (_exclusiveTag == 0) return true;
  const int tags = _currentContext ? _currentContext->GetTags() : 0;
  if (tags <= 0) return false;
  // With exclusive mask 3 and forbidden mask 2, enabled tags 2 block the node, since no bit lies
  // outside the forbidden mask, while tags 3 let it run through bit 1.
  return HasExclusiveTags(tags) && !HasForbiddenTags(tags);
}

const std::vector<NODE*>& NODE_WITH_CHILDS::childs() {
  if (!_childsBuilt) {
    _childsBuilt = true;
    // Arguments that are not nodes are skipped, which is how the leading ID of an FSM or STATE
    // stays out of its children.
    for (const Param& p : paramList)
      if (NODE* n = p.node()) _childs.push_back(n);
  }
  return _childs;
}

NODE* NODE_WITH_ONE_CHILD::child() {
  if (!_childTaken) {
    _childTaken = true;
    _child = paramList.empty() ? nullptr : paramList[0].node();
  }
  return _child;
}

std::vector<NODE*> NODE_WITH_ONE_CHILD::Children() {
  if (NODE* c = child()) return {c};
  return {};
}

R NODE_WITH_ONE_CHILD::ExecChild() {
  NODE* c = child();
  return c ? c->Exec(*_currentContext) : R::SUCCESS;
}

R ROOT::Do() {
  for (NODE* c : childs()) ExecChild(*c);
  return R::SUCCESS;
}

R PARALLEL::Do() {
  for (NODE* c : childs()) ExecChild(*c);
  return R::SUCCESS;
}

R SELECTOR::Do() {
  for (NODE* c : childs()) {
    const R r = ExecChild(*c);
    // FAILURE and IGNORED both move on to the next child.
    if (r == R::SUCCESS || r == R::RUNNING) return r;
  }
  return R::FAILURE;
}

std::shared_ptr<SEQUENCE> SEQUENCE::BeginFromRunningNode() {
  _beginFromRunningNode = true;
  return std::static_pointer_cast<SEQUENCE>(shared_from_this());
}

R SEQUENCE::Do() {
  const BTKey key = static_cast<std::int64_t>(NODE_WITH_CHILDS_VARIABLES::LAST_RUNNING_NODE);
  const std::vector<NODE*>& list = childs();
  std::size_t first = 0;
  if (_beginFromRunningNode) {
    const int stored = _currentContext->Get<int>(this, key, 0);
    first = stored > 0 ? static_cast<std::size_t>(stored) : 0;
  }
  for (std::size_t i = first; i < list.size(); ++i) {
    const R r = ExecChild(*list[i]);
    // IGNORED counts as passed. When resuming, a stop at the second of three children stores 1, so
    // the next run skips the first child; a full pass stores 0 again.
    if (r == R::FAILURE || r == R::RUNNING) {
      if (_beginFromRunningNode) _currentContext->Set<int>(this, key, static_cast<int>(i));
      return r;
    }
  }
  if (_beginFromRunningNode) _currentContext->Set<int>(this, key, 0);
  return R::SUCCESS;
}

R NOT::Do() {
  if (!child()) return R::SUCCESS;
  switch (ExecChild()) {
    case R::SUCCESS:
      return R::FAILURE;
    case R::FAILURE:
      return R::SUCCESS;
    // RUNNING and IGNORED both come out as RUNNING.
    default:
      return R::RUNNING;
  }
}

R TRUE::Do() {
  ExecChild();
  return R::SUCCESS;
}

R FALSE::Do() {
  ExecChild();
  return R::FAILURE;
}

R ACTION::Do() {
  engine::Log::Info(paramList.empty() ? std::string() : paramList[0].text());
  return R::SUCCESS;
}

std::shared_ptr<FSM> FSM::BeginFromState(Object stateID) {
  _beginFromStateID = std::move(stateID);
  return std::static_pointer_cast<FSM>(shared_from_this());
}

void FSM::Begin() {
  if (_statesBuilt) return;
  _statesBuilt = true;
  for (NODE* n : childs()) {
    auto* state = dynamic_cast<STATE*>(n);
    if (!state) continue;
    const Object id = state->ID();
    bool replaced = false;
    // A linear search by value keeps the states in list order, which GetFistStateID relies on. A
    // repeated ID swaps the state but keeps its earlier place.
    for (auto& [key, value] : _statedByID)
      if (SameValue(key, id)) {
        value = state;
        replaced = true;
        break;
      }
    if (!replaced) _statedByID.emplace_back(id, state);
  }
}

Object FSM::CurrentStateID(BTContext& context) {
  // The stored state wins, then the one given to BeginFromState, then the first in the table.
  // Storing a null ID therefore leads to the first state. The fallback is not written back.
  Object id = context.Get<Object>(this, CURRENT_STATE_VARNAME, _beginFromStateID);
  if (!id) id = GetFistStateID();
  return id;
}

R FSM::Do() { return CurrentStateID(*_currentContext) ? R::SUCCESS : R::FAILURE; }

void FSM::ChangeState(BTContext& context, const Object& stateID) {
  context.Set<Object>(this, CURRENT_STATE_VARNAME, stateID);
}

bool FSM::ChangeState(const Object& stateID) {
  if (!_currentContext) return false;
  ChangeState(*_currentContext, stateID);
  return true;
}

FSM* FSM::GetByID(BTContext& context, const Object& fsmID) {
  if (!context.currentBT() || !fsmID) return nullptr;
  // The flattened list includes nested nodes, so an FSM inside another FSM's state is found too.
  for (NODE* n : context.currentBT()->nodes())
    if (auto* fsm = dynamic_cast<FSM*>(n); fsm && fsm->ID() == fsmID) return fsm;
  return nullptr;
}

Object FSM::GetFistStateID() const { return _statedByID.empty() ? nullptr : _statedByID.front().first; }

STATE* FSM::GetState(const Object& stateID) const {
  for (const auto& [key, value] : _statedByID)
    if (SameValue(key, stateID)) return value;
  return nullptr;
}

R CHANGE_STATE::Do() {
  FSM* fsm = FSM::GetByID(*_currentContext, fsmID());
  if (!fsm) return R::FAILURE;
  // Written into this run's context, not the FSM's last one: with a shared tree that may be
  // another fighter's.
  fsm->ChangeState(*_currentContext, stateID());
  return R::SUCCESS;
}

std::shared_ptr<ENABLE_TAGS> ENABLE_TAGS::Append() {
  mode = MODE::ADD;
  return std::static_pointer_cast<ENABLE_TAGS>(shared_from_this());
}

R ENABLE_TAGS::Do() {
  // Tags are read when each node executes, so the change already affects nodes that run later in
  // the same tick. Adding 4 to 1 gives 5.
  if (mode == MODE::ADD)
    _currentContext->AddTags(tags());
  else
    _currentContext->SetTags(tags());
  return R::SUCCESS;
}

void BT::Exec(BTContext& context) {
  // Must come before the root runs, because CHANGE_STATE looks up its FSM through the context's
  // current tree.
  context.set_currentBT(this);
  if (_root) _root->Exec(context);
}

const std::vector<NODE*>& BT::nodes() {
  if (!_nodesBuilt) {
    _nodesBuilt = true;
    AddNode(_root.get());
  }
  return _nodes;
}

void BT::AddNode(NODE* node) {
  if (!node) return;
  _nodes.push_back(node);
  for (NODE* c : node->Children()) AddNode(c);
}

}  // namespace qor::ZBT
