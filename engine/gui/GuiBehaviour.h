#pragma once
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// A component that draws with GUI: the GUI pass calls OnGUI once a frame on every enabled one
/// whose object is active, and draws their controls by depth (lower on top; equal depths in
/// creation order). Colours and skin start from the defaults in each OnGUI.
class GuiBehaviour : public Component {
 public:
  GuiBehaviour();
  ~GuiBehaviour() override;

  /// Draws this frame's controls with the GUI calls.
  virtual void OnGUI() {}

  /// Depth of its controls (lower draws on top).
  [[nodiscard]] int guiDepth() const { return guiDepth_; }
  /// Same as GUI::SetDepth from inside OnGUI.
  void SetGuiDepth(int d) { guiDepth_ = d; }

  /// Registers GuiBehaviour and the GuiSkin record.
  static void Register(TypeRegistry& reg);

 private:
  int guiDepth_ = 0;
};

}  // namespace engine
