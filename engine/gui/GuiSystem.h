#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/gui/Gui.h"

namespace engine {

class Engine;
class GuiBehaviour;
class ImGuiBackend;

/// One control drawn in a GUI pass, as recorded from OnGUI (tests read these).
struct GuiCommand {
  enum class Kind { Label, Box, Button, Toggle, Slider, TextField };
  Kind kind = Kind::Label;
  GuiRect rect;
  std::string text;
  Color textColor{1, 1, 1, 1};
  Color backgroundColor{0, 0, 0, 0};
  int fontSize = 0;
  int depth = 0;
  float value = 0, min = 0, max = 0;  ///< slider value and range; toggle state as 0 or 1
  int maxLength = -1;
  HandleId owner;  ///< the behaviour that drew it
  int index = 0;   ///< its position among that behaviour's controls this frame
};

/// Runs the GUI pass at Engine::Phase::Gui: calls OnGUI, orders the controls by depth and draws
/// them with Dear ImGui once an SDL GL window and context exist (set up lazily, never without).
/// Inert in headless runs unless SetHeadlessPass(true). One per engine.
class GuiSystem {
 public:
  explicit GuiSystem(bool headless);
  ~GuiSystem();
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  /// The running engine's GUI pass (nullptr without one).
  [[nodiscard]] static GuiSystem* Current();

  /// Runs OnGUI in headless runs too (controls are recorded, drawn only where a GL window exists).
  void SetHeadlessPass(bool on) { headlessPass_ = on; }
  /// Whether the pass calls OnGUI.
  [[nodiscard]] bool active() const { return !headless_ || headlessPass_; }
  /// Whether Dear ImGui is set up and drawing.
  [[nodiscard]] bool drawing() const;

  /// The controls of the last pass in draw order (back to front).
  [[nodiscard]] const std::vector<GuiCommand>& lastFrame() const { return lastFrame_; }
  /// Tests: a click at `screen` in the next pass goes to the topmost button or toggle under it;
  /// its call reports it in the pass after.
  void SimulateClick(Vector2 screen) { pendingClick_ = screen; hasClick_ = true; }

  /// Forwards one SDL event (an SDL_Event*) to Dear ImGui; the input module's raw event listener
  /// is the intended caller.
  void ProcessSdlEvent(const void* sdlEvent);

  /// The pass itself (the Gui phase hook).
  void RunPass();

  // ---- used by GUI ----
  /// What the user did to a control, reported by its call in the next pass.
  struct Result {
    GuiCommand::Kind kind;
    GuiRect rect;
    float value = 0;
    std::string text;
  };
  /// True while OnGUI calls run.
  [[nodiscard]] bool inPass() const { return current_ != nullptr; }
  /// Adds a control drawn by the current behaviour.
  GuiCommand& Record(GuiCommand c);
  /// The last pass's result for this control, if any.
  [[nodiscard]] const Result* Find(const GuiCommand& c) const;
  /// Colours and skin of the controls that follow in the current OnGUI.
  struct State {
    Color color{1, 1, 1, 1}, background{1, 1, 1, 1}, content{1, 1, 1, 1};
    GuiSkin skin;
  };
  /// The current OnGUI's colours and skin.
  State& state() { return state_; }
  /// The behaviour whose OnGUI runs.
  [[nodiscard]] GuiBehaviour* current() const { return current_; }

 private:
  using Key = std::tuple<std::uint32_t, std::uint32_t, int>;
  static Key KeyOf(const GuiCommand& c) { return {c.owner.index, c.owner.generation, c.index}; }
  void ResolveClick();

  bool headless_;
  bool headlessPass_ = false;
  GuiBehaviour* current_ = nullptr;
  int currentIndex_ = 0;
  State state_;
  std::vector<GuiCommand> frame_;
  std::vector<GuiCommand> lastFrame_;
  std::map<Key, Result> results_;      // what this pass's calls report
  std::map<Key, Result> nextResults_;  // gathered for the next pass
  Vector2 pendingClick_{0, 0};
  bool hasClick_ = false;
  std::unique_ptr<ImGuiBackend> backend_;
};

}  // namespace engine
