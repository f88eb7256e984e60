#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/GuiSystem.h"

namespace engine {

/// Draws recorded GUI controls with Dear ImGui over the current SDL GL window. Module-internal.
class ImGuiBackend {
 public:
  ImGuiBackend() = default;
  ~ImGuiBackend();
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  /// Sets Dear ImGui up when an SDL GL window and context are current (and again if they changed);
  /// false when there is none.
  bool EnsureReady();
  [[nodiscard]] bool ready() const { return context_ != nullptr; }
  /// Draws `commands` (back to front) and returns, per command index, what the user did to it.
  std::vector<std::pair<std::size_t, GuiSystem::Result>> Draw(const std::vector<GuiCommand>& commands);
  void ProcessEvent(const void* sdlEvent);

 private:
  void Shutdown();
  void* context_ = nullptr;  // ImGuiContext*
  void* window_ = nullptr;   // SDL_Window*
  void* glContext_ = nullptr;
};

}  // namespace engine
