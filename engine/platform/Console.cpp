/*
 * Answers console service calls with fixed failures and keeps the toolkit event in a
 * function-local static built on first use.
 */
#include "engine/platform/Console.h"

#include "engine/base/Log.h"

namespace engine::console {

ToolkitInitResult NetworkToolkit::Initialize(const ToolkitInitParams&) {
  Log::Info("Console network toolkit: not available on this platform");
  // The struct's defaults already mean not initialised, code -1.
  return {};
}

Event<const ToolkitEvent&>& NetworkToolkit::onAsyncEvent() {
  static Event<const ToolkitEvent&> e;
  return e;
}

bool ConsoleStorage::ShowSaveDialog(std::string_view, std::string_view, std::string_view) { return false; }

}  // namespace engine::console
