/*
 * Pins down how an Event calls its handlers: in subscription order, from a snapshot taken as Raise
 * begins, without handlers of destroyed owners, and carrying on after one throws. Handlers record
 * their calls in locals that the tests compare after raising.
 */
#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/testing/Runner.h"

namespace {
struct Listener {
  std::vector<int>* out;
  int id;
  // Packs listener and value into one number: listener 2 receiving 5 records 205.
  void On(int v) { out->push_back(id * 100 + v); }
};
}  // namespace

TEST(Events, OrderDuplicatesAndRemovalOfTheLastOccurrence) {
  std::vector<int> out;
  engine::Event<int> e;
  Listener a{&out, 1}, b{&out, 2};
  e.Subscribe(&a, &Listener::On);
  e.Subscribe(&b, &Listener::On);
  e.Subscribe(&a, &Listener::On);
  e.Raise(5);
  EXPECT_EQ(out, (std::vector<int>{105, 205, 105}));
  out.clear();
  // Each Remove takes away one subscription: a, b, a becomes a, b and then a, so raising 1 records
  // 101 once.
  e.Remove(&a, &Listener::On);  // the last-added one
  e.Remove(&b, &Listener::On);
  e.Remove(&b, &Listener::On);  // not subscribed any more: nothing
  e.Raise(1);
  EXPECT_EQ(out, (std::vector<int>{101}));
}

TEST(Events, RaiseIteratesASnapshot) {
  engine::Event<> e;
  std::vector<std::string> calls;
  engine::Connection second;
  e.Subscribe([&] {
    calls.push_back("first");
    second.Remove();
    e.Subscribe([&] { calls.push_back("added"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  e.Raise();
  // The handler added in the first raise runs now, while the one added during this raise waits for
  // the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Events, HandlerOfADeadOwnerIsDropped) {
  engine::testing::Runner runner;
  engine::Event<int> e;
  int got = 0;
  engine::Object* o = engine::Object::Create("Owner");
  struct Dummy : engine::Component {};
  auto* owner = o->AddComponent<Dummy>();
  e.Subscribe([&](int v) { got += v; }, owner);
  e.Raise(1);
  engine::Object::Destroy(o);
  runner.Step();
  e.Raise(1);
  EXPECT_EQ(got, 1);
  // The handler of the destroyed owner is gone from the list, not merely skipped.
  EXPECT_EQ(e.Count(), 0u);
}

TEST(Events, ThrowingHandlerDoesNotStopTheOthers) {
  engine::LogCapture log;
  engine::Log::SetConsole(false);
  engine::Event<> e;
  int after = 0;
  e.Subscribe([] { throw std::runtime_error("bad handler"); });
  e.Subscribe([&] { ++after; });
  e.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("bad handler", engine::LogLevel::Error));
}
