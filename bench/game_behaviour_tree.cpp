// One tick of a behaviour tree shared by many fighters: every run state (a resuming sequence's
// place, a state machine's state, a timer) is looked up in the fighter's own context, so the tick
// costs those lookups and must not grow with the number of fighters that share the tree.
// Measured (RelWithDebInfo, -O2): 216 ns a tick with one context, 245 ns with 64 taking turns.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/ai/behaviourtree/BT.h"

namespace {

namespace ZBT = qor::ZBT;

/// Runs for a few ticks, then succeeds, by a count kept in the context.
struct Countdown : ZBT::NODE {
  RESULT Do() override {
    const int n = _currentContext->Get<int>(this, "N", 0) + 1;
    _currentContext->Set<int>(this, "N", n % 4);
    return n % 4 == 0 ? RESULT::SUCCESS : RESULT::RUNNING;
  }
};

struct SampleTree : ZBT::BT {
  ZBT::Object fsmID = ZBT::Box("legs");
  ZBT::Object walk = ZBT::Box("walk"), stand = ZBT::Box("stand");
  SampleTree() {
    _root =
        ROOT(SELECTOR(SEQUENCE(TASK<Countdown>(), TASK<Countdown>(), CHANGE_STATE(fsmID, walk))->BeginFromRunningNode(),
                      NOT(TASK<Countdown>())->ExclusiveTags(0b10)),
             FSM(fsmID, STATE(stand, TASK<Countdown>()), STATE(walk, TASK<Countdown>())), ENABLE_TAGS(0b01));
  }
};

void BM_SharedTreeTick(benchmark::State& state) {
  SampleTree tree;
  std::vector<qor::BTContext> contexts(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    qor::BTContext& c = contexts[i];
    tree.Exec(c);
    i = (i + 1) % contexts.size();
    benchmark::DoNotOptimize(c.GetTags());
  }
}
BENCHMARK(BM_SharedTreeTick)->Arg(1)->Arg(64);

}  // namespace
