/*
 * Feeds notification documents to the component and reads back what the platform layer holds, then
 * checks the push messaging path through the log. Schedule turns the document's entries into local
 * notifications in the current language, so SetLanguage has to come before it. The scheduled list
 * and the push state are static and outlive a test, which is why tests reset them first.
 */
#include <gtest/gtest.h>

#include "engine/platform/Notifications.h"
#include "engine/platform/PushMessaging.h"
#include "game/services/MobileNotifications.h"
#include "tests/game/services/ServicesFixture.h"

using qor::MobileCheckPushNotifications;

namespace {
// With the clock at 27 December 2026, only the first and last entries can be scheduled: the second
// is from 2020, and the third has 31 February and hour 25. The icon fields cover empty names,
// known names and names outside the known set.
const char* kDocument = R"({"notifications": [
  {"titleITA": "Ciao", "contentITA": "it", "titleGER": "Hallo", "contentGER": "de", "titleENG": "Hello",
   "contentENG": "en", "imageUrl": "", "smallIcon": "", "largeIcon": "", "day": 1, "month": 2, "year": 2027,
   "hours": 10, "minutes": 30},
  {"titleENG": "Past", "contentENG": "gone", "smallIcon": "qor_small", "largeIcon": "evil.png",
   "day": 1, "month": 1, "year": 2020, "hours": 0, "minutes": 0},
  {"titleENG": "Nonsense", "contentENG": "date", "day": 31, "month": 2, "year": 2027, "hours": 25, "minutes": 0},
  {"titleENG": "Later", "contentENG": "soon", "smallIcon": "qor_large", "largeIcon": "../../x",
   "day": 5, "month": 3, "year": 2027, "hours": 8, "minutes": 0}
]})";
}  // namespace

TEST(Notifications, FutureValidEntriesAreScheduledInTheCurrentLanguage) {
  qortest::Services s;
  engine::LocalNotifications::ResetForTests();
  // A fixed clock keeps the split between past and future entries the same on whatever day the
  // test runs. It is global, so the test's last line removes it.
  engine::Application::SetClock([] { return engine::DateTime{2026, 12, 27, 12, 0, 0}; });
  qor::Localization::SetLanguage("fre", false);  // French texts fall back to English
  auto* c = engine::Object::Create("N")->AddComponent<MobileCheckPushNotifications>();
  c->Schedule(kDocument);
  auto scheduled = engine::LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].notification.title, "Hello");
  // The first entry's icon names are empty, so the defaults qor_small and qor_large are filled in.
  EXPECT_EQ(scheduled[0].notification.smallIcon, "qor_small");
  EXPECT_EQ(scheduled[0].notification.largeIcon, "qor_large");
  EXPECT_EQ(scheduled[0].channelId, "default_channel");
  EXPECT_EQ(scheduled[0].notification.fireTime, (engine::DateTime{2027, 2, 1, 10, 30, 0}));
  EXPECT_EQ(scheduled[1].notification.largeIcon, "qor_large");  // unknown icon names are not passed on
  qor::Localization::SetLanguage("ita", false);
  c->Schedule(kDocument);
  // Ciao at the front shows that a second Schedule replaces the earlier batch instead of adding
  // behind it.
  EXPECT_EQ(engine::LocalNotifications::Scheduled().front().notification.title, "Ciao");
  c->Schedule(R"({"notifications": []})");  // an empty document cancels everything
  EXPECT_TRUE(engine::LocalNotifications::Scheduled().empty());
  c->Schedule(kDocument);
  c->Schedule("not json");  // a broken document leaves what was scheduled
  EXPECT_EQ(engine::LocalNotifications::Scheduled().size(), 2u);
  engine::Application::SetClock(nullptr);
}

TEST(Notifications, NoAddressMeansNoDownload) {
  qortest::Services s;
  engine::LocalNotifications::ResetForTests();
  engine::Object::Create("N")->AddComponent<MobileCheckPushNotifications>();
  s.runner.Step(3);
  EXPECT_TRUE(s.runner.log().Contains("no address set"));
  EXPECT_TRUE(engine::LocalNotifications::Scheduled().empty());
}

TEST(Notifications, PushMessagingBecomesReadyOnTheMainThread) {
  qortest::Services s;
  engine::PushMessaging::ResetForTests();
  auto* p = engine::Object::Create("P")->AddComponent<qor::MobilePushMessaging>();
  s.runner.Step(3);
  EXPECT_TRUE(p->ready());
  engine::PushMessaging::DeliverMessage({"sender-1", "m", "t", "b", {}});
  s.runner.Step();
  EXPECT_TRUE(s.runner.log().Contains("Received a new message from: sender-1"));
}
