#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"

namespace engine {

/// Result of the push service's dependency check (0 = available).
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

/// An incoming push message.
struct PushMessage {
  std::string from;
  std::string messageId;
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

/// The push-messaging service. Results and events reach the game on the main thread, at the start
/// of a frame (Engine::Phase::Input, once engine::platform::Install ran), even though the check
/// itself runs on another thread. This desktop build has no push server: the check reports the
/// status set with SetDesktopStatus (Available unless told), and tokens and messages arrive only
/// through the Deliver calls (tests).
class PushMessaging {
 public:
  /// Raised with the registration token.
  [[nodiscard]] static Event<const std::string&>& onTokenReceived();
  /// Raised with each incoming message.
  [[nodiscard]] static Event<const PushMessage&>& onMessageReceived();

  /// Starts the asynchronous dependency check; `done` runs on the main thread at the next
  /// delivery point, and not at all once `owner` (when given) is gone.
  static void CheckDependencies(std::function<void(DependencyStatus)> done, LifeToken owner = {});
  /// The status as text (for the log).
  [[nodiscard]] static const char* StatusName(DependencyStatus s);

  /// What the desktop check reports.
  static void SetDesktopStatus(DependencyStatus s);
  /// Queues a token or a message as if the service had sent it.
  static void DeliverToken(std::string token);
  /// See DeliverToken.
  static void DeliverMessage(PushMessage message);
  /// Runs what is queued: finished checks' callbacks, then tokens and messages, in arrival order.
  /// Main thread; the platform module calls it each frame.
  static void DeliverPending();
  /// Drops queued work and handlers (tests).
  static void ResetForTests();
};

}  // namespace engine
