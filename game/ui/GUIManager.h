#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class InputPlayer;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Which players' input the menus take: the input maps of the "Menu" category are switched on for
/// them and off for the others.
class GUIManager {
 public:
  /// -1: every player; otherwise the one player id; -2: no menu input.
  static inline int menuInputPlayer = -2;
  /// Menu input from that player only.
  static void EnableMenuInputs(int playerId);
  /// Menu input from every player.
  static void EnableMenuInputs();
  /// No menu input at all.
  static void DisableMenuInputs();
  /// Whether `p` may drive the menus now.
  [[nodiscard]] static bool TakesInputFrom(const engine::InputPlayer& p);
};

/// One entry of a menu window: a label that lights up while selected and the calls its
/// confirmation makes.
class GUIMenuItem : public engine::Component {
 public:
  /// The label; the first text mesh on the object or its children when not set.
  engine::Ref<engine::TextMeshBase> label;
  /// Label colour while not selected.
  engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Label colour while selected.
  engine::Color selectedColor{1.0f, 0.85f, 0.3f, 1.0f};
  /// Raised when the entry is confirmed.
  engine::CallbackList onClick;

  /// Colours the label for the selection state.
  void SetSelected(bool on);
  /// Raises `onClick`.
  void Click() { onClick.Invoke(); }

  /// Finds the label when none is set and shows it unselected.
  void Awake() override;
};

/// A menu window: opened and closed by activating its object. While menus take input it walks
/// its active entries up and down (Menu_AxisY), confirms one (Menu_Confirm) and goes back
/// (Menu_Abort, raising `onBack`).
class GUIContainer : public engine::Component {
 public:
  /// The entries, top to bottom; inactive ones are passed over.
  std::vector<engine::Ref<GUIMenuItem>> items;
  /// Raised on the back action.
  engine::CallbackList onBack;

  /// Activates the window with its first active entry selected.
  void Open();
  /// Deactivates the window.
  void Close() { gameObject()->SetActive(false); }
  /// The selected entry (none when no entry is active).
  [[nodiscard]] GUIMenuItem* selectedItem() const;
  /// Moves the selection by `step` entries over the active ones, wrapping around.
  void MoveSelection(int step);

  /// Reads the menu actions of the players that drive the menus.
  void Update() override;

  /// Registers the menu widgets: windows, entries and the drop window's entries.
  static void Register(engine::TypeRegistry& reg);

 private:
  void ShowSelection();
  int _selected = 0;
  bool _axisHeld = false;
};

}  // namespace qor
