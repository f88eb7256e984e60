/*
 * Exercises the static services for local notifications, push messaging and the console through
 * their public calls, using a captured log as second evidence. Notification and push state
 * outlives a single test, so both fixtures reset it before and after each one. The notification
 * tests call the service directly and see results at once. The push tests queue work and then step
 * a Runner, because answers and events arrive only when a frame runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Modules.h"
#include "engine/base/Log.h"
#include "engine/platform/Console.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PushMessaging.h"
#include "engine/testing/Runner.h"

namespace {

using engine::DateTime;
using engine::LocalNotification;
using engine::LocalNotifications;
using engine::PushMessaging;

engine::NotificationChannel DefaultChannel() {
  engine::NotificationChannel c;
  c.id = "default_channel";
  c.name = "Default Channel";
  c.description = "For Generic notifications";
  return c;
}

// Only the title and time vary between tests. The time is stored as given, so an impossible date
// passes through here and is first judged by Schedule.
LocalNotification At(const char* title, DateTime t) {
  LocalNotification n;
  n.title = title;
  n.text = "text";
  n.smallIcon = "qor_small";
  n.largeIcon = "qor_large";
  n.fireTime = t;
  return n;
}

class Notifications : public ::testing::Test {
 protected:
  void SetUp() override { LocalNotifications::ResetForTests(); }
  void TearDown() override { LocalNotifications::ResetForTests(); }
  // gtest builds a new fixture object for each test, so messages cannot carry over from one test
  // to the next. Within a test they pile up until Clear is called.
  engine::LogCapture log;
};

TEST_F(Notifications, ScheduleKeepsThemInOrderAndCancelAllClears) {
  LocalNotifications::RegisterChannel(DefaultChannel());
  const int a = LocalNotifications::Schedule(At("Sale", {2026, 12, 24, 10, 30, 0}), "default_channel");
  const int b = LocalNotifications::Schedule(At("Past", {2001, 1, 1, 0, 0, 0}), "default_channel");  // past: handed on too
  // A refusal returns -1, so a positive id means accepted, and ids must grow with each accepted
  // call.
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  auto list = LocalNotifications::Scheduled();
  // ASSERT ends the test here on a wrong size, because list[0] and list[1] below would otherwise
  // read past the end.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].notification.title, "Sale");
  EXPECT_EQ(list[0].channelId, "default_channel");
  EXPECT_EQ(list[0].notification.fireTime, (DateTime{2026, 12, 24, 10, 30, 0}));
  EXPECT_EQ(list[1].notification.title, "Past");
  EXPECT_TRUE(log.Contains("\"Sale\" scheduled on \"default_channel\" for 2026-12-24 10:30:00"));

  LocalNotifications::CancelAll();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  EXPECT_EQ(LocalNotifications::Channels().size(), 1u);  // the channel stays
  LocalNotifications::RegisterChannel(DefaultChannel());  // registering again replaces
  EXPECT_EQ(LocalNotifications::Channels().size(), 1u);
}

TEST_F(Notifications, BadDatesAndUnknownChannelsAreRefusedAndLogged) {
  LocalNotifications::RegisterChannel(DefaultChannel());
  // In order: 29 February outside a leap year, month 13, 31 April, hour 24, minute 60, year 0, and
  // month and day 0.
  const DateTime bad[] = {{2025, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
                          {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {0, 1, 1, 0, 0, 0}, {2026, 0, 0, 0, 0, 0}};
  for (const DateTime& t : bad) {
    // Without this, the error logged for the first date would satisfy the log check in each later
    // round.
    log.Clear();
    EXPECT_EQ(LocalNotifications::Schedule(At("Bad", t), "default_channel"), -1);
    EXPECT_TRUE(log.Contains("not a valid date", engine::LogLevel::Error));
  }
  // 2024 is a leap year, so this 29 February exists, and 23:59 is the highest hour and minute
  // still accepted.
  EXPECT_GT(LocalNotifications::Schedule(At("Leap", {2024, 2, 29, 23, 59, 0}), "default_channel"), 0);
  // The date is valid here, so only the unknown channel can cause the refusal.
  EXPECT_EQ(LocalNotifications::Schedule(At("Nowhere", {2026, 1, 1, 0, 0, 0}), "other_channel"), -1);
  EXPECT_TRUE(log.Contains("not registered", engine::LogLevel::Error));
  // Just "Leap" remains: a refused notification must leave no entry behind.
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);
}

class Push : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body runs, so cfg already holds the default
  // configuration when these two hooks are set.
  Push() {
    cfg.install = &engine::platform::Install;
    cfg.registerTypes = &engine::platform::RegisterTypes;
  }
  void SetUp() override { PushMessaging::ResetForTests(); }
  void TearDown() override { PushMessaging::ResetForTests(); }
  engine::EngineConfig cfg = engine::testing::Runner::DefaultConfig();
};

TEST_F(Push, DependencyCheckAnswersOnTheMainThreadInTheNextFrame) {
  engine::testing::Runner runner(cfg);
  // The test body is also what calls Step, so its own thread counts as the main thread.
  const auto mainThread = std::this_thread::get_id();
  struct Answer {
    // The starting values differ from the expected ones, so a callback that never ran or filled in
    // only part of the answer cannot pass.
    bool called = false;
    engine::DependencyStatus status = engine::DependencyStatus::UnavailableOther;
    std::thread::id thread;
    long frame = -1;
  } answer;
  PushMessaging::CheckDependencies([&](engine::DependencyStatus s) {
    answer = {true, s, std::this_thread::get_id(), runner.engine().frames()};
  });
  EXPECT_FALSE(answer.called);  // never inside the call
  // Read before the step, because the callback must see the counter already advanced: asked at
  // frame 0, it has to report frame 1.
  const long asked = runner.engine().frames();
  runner.Step();
  ASSERT_TRUE(answer.called);
  EXPECT_EQ(answer.status, engine::DependencyStatus::Available);
  EXPECT_EQ(answer.thread, mainThread);
  EXPECT_EQ(answer.frame, asked + 1);  // delivered at the start of the next frame

  PushMessaging::SetDesktopStatus(engine::DependencyStatus::UnavailableMissing);
  // Starts as the opposite of the expected status, so a callback that never comes is noticed.
  engine::DependencyStatus second = engine::DependencyStatus::Available;
  PushMessaging::CheckDependencies([&](engine::DependencyStatus s) { second = s; });
  runner.Step();
  EXPECT_EQ(second, engine::DependencyStatus::UnavailableMissing);
  EXPECT_STREQ(PushMessaging::StatusName(second), "UnavailableMissing");
}

TEST_F(Push, CallbacksOfAGoneOwnerAreDroppedAndEventsArriveInOrder) {
  engine::testing::Runner runner(cfg);
  bool called = false;
  {
    // The owner dies at the closing brace, before a frame has run, so the answer is still waiting
    // when its Lifetime ends. The flag it would set lives on outside the block.
    engine::Lifetime owner;
    PushMessaging::CheckDependencies([&](engine::DependencyStatus) { called = true; }, owner);
  }
  std::vector<std::string> seen;
  auto c1 = PushMessaging::onTokenReceived().Subscribe([&](const std::string& t) { seen.push_back("token " + t); });
  auto c2 = PushMessaging::onMessageReceived().Subscribe([&](const engine::PushMessage& m) { seen.push_back("from " + m.from); });
  PushMessaging::DeliverToken("abc");
  engine::PushMessage m;
  m.from = "sender";
  PushMessaging::DeliverMessage(m);
  // Delivering only queues the events; the handlers must not run inside DeliverToken or
  // DeliverMessage.
  EXPECT_TRUE(seen.empty());
  runner.Step();
  EXPECT_FALSE(called);
  // One step hands over both events in the order they were delivered, token first, although they
  // belong to different event objects.
  EXPECT_EQ(seen, (std::vector<std::string>{"token abc", "from sender"}));
}

TEST(Console, StubsAreInert) {
  engine::LogCapture log;
  const auto r = engine::console::NetworkToolkit::Initialize({0, false});
  EXPECT_FALSE(r.initialized);
  EXPECT_EQ(r.returnCode, -1);
  EXPECT_FALSE(engine::console::NetworkToolkit::initialized());
  EXPECT_TRUE(engine::console::NetworkToolkit::onAsyncEvent().Empty());
  EXPECT_FALSE(engine::console::ConsoleStorage::available());
  EXPECT_FALSE(engine::console::ConsoleStorage::ShowSaveDialog("Qor", "Qor", "Qor"));
  EXPECT_FALSE(engine::console::ConsoleEntry::isConsole());
  // Checked last so that it covers the calls above: a stub reports failure by its return value and
  // must not log a warning or worse.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

}  // namespace
