/*
 * Fetches a JSON list of announcements, turns its future entries into local notifications, and
 * separately hooks up push messaging. Start runs a coroutine that downloads the text, waits for
 * the end of the frame and passes a non-empty body to Schedule. Schedule parses it, clears the old
 * schedule and then rebuilds it entry by entry. Because the clearing comes after parsing, a failed
 * download or an unreadable document leaves the earlier notifications in place.
 */
#include "game/services/MobileNotifications.h"

#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/PushMessaging.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serial/Json.h"
#include "game/services/Localization.h"

namespace qor {

namespace {
// Cuts to at most `max` bytes without splitting a UTF-8 character.
std::string Cap(const std::string& s, std::size_t max) {
  if (s.size() <= max) return s;
  // s[n] is the first byte that would be cut off. If it is a continuation byte (10xxxxxx), the cut
  // falls inside a character and n steps back to that character's lead byte. With max 4 and "abcè"
  // (5 bytes), s[4] is a continuation byte, so n becomes 3 and "abc" is returned.
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

std::string KnownIcon(const std::string& name, const char* fallback) {
  // Only the app's own icons; anything else in the document is ignored.
  if (name == "qor_small" || name == "qor_large") return name;
  return fallback;
}
}  // namespace

void MobileCheckPushNotifications::Start() {
  if (address.empty()) {
    engine::Log::Info("Notifications: no address set, nothing downloaded");
    return;
  }
  // The component is passed as a parameter, not captured: parameters are copied into the coroutine
  // frame, while captures would live in the temporary lambda, which is gone once the routine
  // suspends.
  StartRoutine([](MobileCheckPushNotifications* self) -> engine::Routine {
    engine::HttpOptions options;
    options.maxBytes = 64 * 1024;
    options.timeoutSeconds = 15;
    options.caBundle = self->caBundle;
    auto op = engine::Http::Get(self->address + kDocumentPath, options);
    co_await engine::WaitFor(op);
    std::string text;
    const engine::HttpResponse& r = op->response();
    if (!r.ok()) {
      engine::Log::Error(r.errorText);
    } else {
      engine::Log::Infof("Notification file found! ({} bytes, status {})", r.body.size(), r.status);
      text = r.body;
    }
    // The body has been copied into text by now; r may refer to storage held by op and must not be
    // read after this.
    op.reset();
    co_await engine::WaitForEndOfFrame{};
    if (!text.empty()) self->Schedule(text);
  }(this));
}

void MobileCheckPushNotifications::Schedule(const std::string& documentText) {
  auto parsed = engine::json::FromString<QorPendingNotifications>(documentText);
  if (!parsed) {
    engine::Log::Errorf("Notifications document could not be read: {}", parsed.error());
    return;
  }
  defaultnotificationChannel = {"default_channel", "Default Channel", "For Generic notifications", 3, false, false,
                                false, false, {}};
  engine::LocalNotifications::CancelAll();
  engine::LocalNotifications::RegisterChannel(defaultnotificationChannel);
  // The language is read once per run, so notifications already scheduled keep their wording until
  // Schedule runs again.
  const std::string lang = Localization::instance().currentLangID();
  const engine::DateTime now = engine::Application::Now();
  for (const QorNotification& n : parsed->notifications) {
    engine::LocalNotification ln;
    ln.smallIcon = KnownIcon(n.smallIcon, "qor_small");
    ln.largeIcon = KnownIcon(n.largeIcon, "qor_large");
    const bool ita = lang == "ita", ger = lang == "ger";
    // Any language other than "ita" and "ger" gets the English text; "fre", for instance, reads
    // titleENG and contentENG.
    ln.title = Cap(ita ? n.titleITA : ger ? n.titleGER : n.titleENG, kMaxTitle);
    ln.text = Cap(ita ? n.contentITA : ger ? n.contentGER : n.contentENG, kMaxText);
    ln.fireTime = {n.year, n.month, n.day, n.hours, n.minutes, 0};
    if (!engine::LocalNotifications::IsValid(ln.fireTime)) {
      engine::Log::Warningf("Notification '{}' has no valid date; skipped", ln.title);
      continue;
    }
    if (ln.fireTime < now) continue;  // already past: nothing to show on this device
    engine::LocalNotifications::Schedule(ln, defaultnotificationChannel.id);
  }
}

void MobilePushMessaging::Start() {
  engine::PushMessaging::onTokenReceived().Subscribe([](const std::string&) {}, this);
  engine::PushMessaging::onMessageReceived().Subscribe(
      [](const engine::PushMessage& m) { engine::Log::Info("Received a new message from: " + m.from); }, this);
  // ready() stays false until this callback reports Available, and after any other status it
  // remains false.
  engine::PushMessaging::CheckDependencies(
      [this](engine::DependencyStatus s) {
        if (s != engine::DependencyStatus::Available) {
          engine::Log::Errorf("Could not resolve all push-messaging dependencies: {}", engine::PushMessaging::StatusName(s));
          return;
        }
        _ready = true;
      },
      this);
}

void MobileCheckPushNotifications::Register(engine::TypeRegistry& reg) {
  using N = QorNotification;
  reg.Class<N>("MobileCheckPushNotifications.QorNotification")
      .Field("titleITA", &N::titleITA).Field("contentITA", &N::contentITA)
      .Field("titleGER", &N::titleGER).Field("contentGER", &N::contentGER)
      .Field("titleENG", &N::titleENG).Field("contentENG", &N::contentENG)
      .Field("imageUrl", &N::imageUrl).Field("smallIcon", &N::smallIcon).Field("largeIcon", &N::largeIcon)
      .Field("day", &N::day).Field("month", &N::month).Field("year", &N::year)
      .Field("hours", &N::hours).Field("minutes", &N::minutes);
  reg.Class<QorPendingNotifications>("MobileCheckPushNotifications.QorPendingNotifications")
      .Field("notifications", &QorPendingNotifications::notifications);
  reg.Class<MobileCheckPushNotifications>("MobileCheckPushNotifications")
      .Base<engine::Component>()
      .Field("address", &MobileCheckPushNotifications::address);
  reg.Class<MobilePushMessaging>("MobilePushMessaging").Base<engine::Component>();
}

}  // namespace qor
