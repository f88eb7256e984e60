#pragma once
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Downloads the announcements document once when its scene starts and turns it into local
/// notifications in the current language.
class MobileCheckPushNotifications : public engine::Component {
 public:
  struct QorNotification {
    std::string titleITA, contentITA, titleGER, contentGER, titleENG, contentENG;
    std::string imageUrl, smallIcon, largeIcon;
    int day = 0, month = 0, year = 0, hours = 0, minutes = 0;
  };
  struct QorPendingNotifications {
    std::vector<QorNotification> notifications;
  };

  static inline const std::string kDocumentPath = "/qornotifications/qornotifications.json";
  static constexpr std::size_t kMaxTitle = 64;
  static constexpr std::size_t kMaxText = 240;

  /// The web site's https address (scene data); empty: nothing is downloaded.
  std::string address;
  /// A CA bundle to trust instead of the system's (tests).
  std::string caBundle;
  engine::NotificationChannel defaultnotificationChannel;

  void Start() override;
  /// Replaces the scheduled notifications with the document's valid, future entries.
  void Schedule(const std::string& documentText);

  static void Register(engine::TypeRegistry& reg);
};

/// Sets up push messaging: token and message handlers and the start-up dependency check.
class MobilePushMessaging : public engine::Component {
 public:
  [[nodiscard]] bool ready() const { return _ready; }
  void Start() override;

 private:
  bool _ready = false;
};

}  // namespace qor
