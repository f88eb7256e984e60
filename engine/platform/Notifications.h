#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Application.h"

namespace engine {

/// A channel that notifications are posted on.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  ///< 3: default
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<long> vibrationPattern;
};

/// One notification to show at a local date and time.
struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
};

/// A notification the device holds, with the id Schedule gave it.
struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  LocalNotification notification;
};

/// The device's local notifications. This desktop build has no notification centre: scheduled
/// notifications are kept in a process-wide list (tests read it) and logged. Main thread only.
class LocalNotifications {
 public:
  /// Registers `channel`, replacing one with the same id.
  static void RegisterChannel(const NotificationChannel& channel);
  /// Schedules `n` on a registered channel; its id (> 0), or -1 (logged) when the channel is
  /// unknown or the fire time is not a real date and time.
  static int Schedule(const LocalNotification& n, std::string_view channelId);
  /// Cancels every notification scheduled so far (channels stay registered).
  static void CancelAll();

  /// What is scheduled, in scheduling order.
  [[nodiscard]] static std::vector<ScheduledNotification> Scheduled();
  /// The registered channels.
  [[nodiscard]] static std::vector<NotificationChannel> Channels();
  /// A real calendar date and time (years 1..9999).
  [[nodiscard]] static bool IsValid(const DateTime& t);
  /// Forgets channels and notifications (tests).
  static void ResetForTests();
};

}  // namespace engine
