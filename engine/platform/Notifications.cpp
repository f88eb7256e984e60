/*
 * Keeps registered channels and scheduled notifications in one process-wide store. A notification
 * gets in only when its channel was registered before and its fire time is a real date. It then
 * stays listed until CancelAll or ResetForTests, since nothing here fires or expires it. Readers
 * get copies of the lists.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Store {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  // Neither CancelAll nor ResetForTests sets this back, so ids keep rising across both.
  int nextId = 1;
};

Store& S() {
  static Store s;
  return s;
}

// Also prints dates that failed IsValid, so it pads the numbers but checks nothing.
std::string Text(const DateTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

bool LocalNotifications::IsValid(const DateTime& t) {
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
  // The month must be checked first, as it indexes this table.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year (divisible by 400), 1900 is not, 2024 is.
  const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  const int days = kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
  return t.day >= 1 && t.day <= days && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
         t.second < 60;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto& chans = S().channels;
  auto it = std::find_if(chans.begin(), chans.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
  // Replacing in place keeps the channel's position in the list.
  if (it != chans.end()) *it = channel;
  else chans.push_back(channel);
  Log::Infof("Notifications: channel \"{}\" registered", channel.id);
}

int LocalNotifications::Schedule(const LocalNotification& n, std::string_view channelId) {
  auto& s = S();
  const bool known = std::any_of(s.channels.begin(), s.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    Log::Errorf("Notifications: channel \"{}\" is not registered; \"{}\" not scheduled", channelId, n.title);
    return -1;
  }
  if (!IsValid(n.fireTime)) {
    Log::Errorf("Notifications: {} is not a valid date; \"{}\" not scheduled", Text(n.fireTime), n.title);
    return -1;
  }
  // Taken after both checks, so a refused notification uses up no id.
  const int id = s.nextId++;
  s.scheduled.push_back({id, std::string(channelId), n});
  Log::Infof("Notifications: #{} \"{}\" scheduled on \"{}\" for {}", id, n.title, channelId, Text(n.fireTime));
  return id;
}

void LocalNotifications::CancelAll() {
  // Logged before the clear, which would make the count 0.
  Log::Infof("Notifications: {} scheduled notification(s) cancelled", S().scheduled.size());
  S().scheduled.clear();
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() { return S().scheduled; }
std::vector<NotificationChannel> LocalNotifications::Channels() { return S().channels; }

void LocalNotifications::ResetForTests() {
  S().channels.clear();
  S().scheduled.clear();
}

}  // namespace engine
