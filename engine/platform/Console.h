#pragma once
#include <string>
#include <string_view>

#include "engine/base/Event.h"

/// Home-console services. This build runs on no console: every call is inert and answers
/// "not available", with the shapes the game's console components use.
namespace engine::console {

/// Start-up settings of the console's network toolkit.
struct ToolkitInitParams {
  int threadCount = 0;  ///< 0: one per processor core
  bool pushNotifications = false;
};

/// What initialisation reported.
struct ToolkitInitResult {
  bool initialized = false;
  int returnCode = -1;  ///< the toolkit's code; -1: no toolkit on this platform
  std::string toolkitVersion;
  std::string sdkVersion;
};

/// One asynchronous toolkit event.
struct ToolkitEvent {
  int type = 0;
  int requestId = 0;
  int userId = 0;
  int returnCode = 0;
};

/// The console network toolkit.
class NetworkToolkit {
 public:
  /// Never initialises here; returns initialized false and returnCode -1.
  static ToolkitInitResult Initialize(const ToolkitInitParams& params = {});
  /// Never true here.
  [[nodiscard]] static bool initialized() { return false; }
  /// Asynchronous events (never raised here).
  [[nodiscard]] static Event<const ToolkitEvent&>& onAsyncEvent();
};

/// The console's save storage.
class ConsoleStorage {
 public:
  /// Never true here.
  [[nodiscard]] static bool available() { return false; }
  /// The console save dialog: nothing to show; false.
  static bool ShowSaveDialog(std::string_view title, std::string_view subtitle, std::string_view details);
};

/// Console entry points (entry screen, signed-in user).
class ConsoleEntry {
 public:
  /// Never true here.
  [[nodiscard]] static bool isConsole() { return false; }
  /// The signed-in user's display name: "" without a console.
  [[nodiscard]] static std::string userName() { return {}; }
};

}  // namespace engine::console
