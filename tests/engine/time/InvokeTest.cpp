/*
 * Checks method calls scheduled by registered name on a component: when they fire, how they
 * repeat, and how cancelling or destruction ends them. A test schedules a call, steps the engine
 * by whole frames at 60 per second and compares the calls or frame numbers the component recorded.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/testing/Runner.h"
#include "engine/time/Time.h"

using engine::Object;

namespace {
// Global so that it can still be read after the component that counted has been destroyed.
int g_pings = 0;
struct Caller : engine::Component {
  int calls = 0;
  std::vector<long> frames;
  void Ping() {
    ++g_pings;
    ++calls;
    frames.push_back(engine::Time::frameCount());
  }
};

struct InvokeFixture : ::testing::Test {
  // Calls are found by this registered name, so it has to be in place before a test schedules one.
  void SetUp() override { engine::TypeRegistry::Get().Class<Caller>("Caller").Base<engine::Component>().Method("Ping", &Caller::Ping); }
  engine::testing::Runner runner;
  Caller* c = Object::Create("C")->AddComponent<Caller>();
};
}  // namespace

TEST_F(InvokeFixture, FiresByNameAfterTheDelayEvenWhenDisabledOrInactive) {
  c->Invoke("Ping", 0.5f);
  c->SetEnabled(false);
  c->gameObject()->SetActive(false);
  // Half a second is 30 frames, so the call is due in the next step, not in these 29.
  runner.Step(29);
  EXPECT_EQ(c->calls, 0);
  runner.Step();
  EXPECT_EQ(c->frames, (std::vector<long>{30}));
}

TEST_F(InvokeFixture, ZeroDelayFiresInTheSameFramesInvokePass) {
  runner.Step();
  c->Invoke("Ping", 0);
  runner.Step();
  EXPECT_EQ(c->frames, (std::vector<long>{2}));
}

TEST_F(InvokeFixture, SchedulingAgainKeepsEarlierSchedulesAndCancelByNameDropsAll) {
  // Due after 6 and 12 frames, both within the 20 stepped.
  c->Invoke("Ping", 0.1f);
  c->Invoke("Ping", 0.2f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  runner.Step(20);
  EXPECT_EQ(c->calls, 2);
  c->Invoke("Ping", 0.1f);
  c->Invoke("Ping", 0.2f);
  c->CancelInvoke("Ping");
  runner.Step(20);
  EXPECT_EQ(c->calls, 2);
}

TEST_F(InvokeFixture, RepeatingAndCancelledByDestruction) {
  c->InvokeRepeating("Ping", 0.0f, 0.5f);
  runner.Step(61);
  EXPECT_EQ(c->calls, 3);  // at 0, 0.5 and 1.0 s
  Object::Destroy(c->gameObject());
  const int before = g_pings;
  runner.Step(60);
  EXPECT_EQ(g_pings, before);
}

TEST_F(InvokeFixture, UnknownMethodIsLoggedNotFatal) {
  c->Invoke("Pong", 0);
  runner.Step();
  EXPECT_TRUE(runner.log().Contains("Pong", engine::LogLevel::Error));
}
