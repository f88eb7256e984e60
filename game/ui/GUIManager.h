#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/GUISelectableElement.h"

namespace engine {
class InputPlayer;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The menu service of a scene: the registry of enabled selectable elements, the one selected
/// element, navigation by the menu move of all input players, confirmation, and the switch of the
/// "Menu" input maps. Made on first use on the scene object "__GUIManager".
class GUIManager : public engine::Component {
 public:
  /// Navigation state: waiting for a move, or holding off after one.
  enum class MOVE_INPUT_STATE { LISTEN = 0, WAIT = 1 };

  /// The scene's service, made when there is none.
  [[nodiscard]] static GUIManager* instance();
  /// Whether a live service exists (teardown code must not make one).
  [[nodiscard]] static bool exists() { return static_cast<bool>(_instance); }

  /// While false the service neither moves the selection nor confirms.
  bool toggle = true;

  /// The selected element (none when destroyed).
  [[nodiscard]] GUISelectableElement* currentElement() const { return _currentElement.Get(); }
  /// The registry in the order of the last sort.
  [[nodiscard]] std::vector<GUISelectableElement*> selectableElements() const;
  [[nodiscard]] MOVE_INPUT_STATE moveInputState() const { return _moveInputState; }

  /// Appends `e` when absent; marks the registry changed in every case.
  void AddSelectable(GUISelectableElement* e);
  /// Removes `e` when present; marks the registry changed. The current element stays.
  void RemoveSelectable(GUISelectableElement* e);
  /// Puts the selection on `e` (none clears it); an inactive or disabled `e` changes nothing.
  void SelectElement(GUISelectableElement* e);
  /// The element a move leads to from the current one (itself when none qualifies).
  [[nodiscard]] GUISelectableElement* GetNext(const engine::Vector3& move);

  /// The summed menu move of every input player, of length 1 or zero.
  [[nodiscard]] static engine::Vector3 GetMove();
  /// Some player's "Menu_Confirm", or Return or Space, went down this frame.
  [[nodiscard]] static bool GetConfirmDown();
  /// The same, released this frame.
  [[nodiscard]] static bool GetConfirmUp();
  /// Some player's "Menu_Abort" went down (Backslash too on a cabinet that exits on it).
  [[nodiscard]] static bool GetAbortDown();

  /// -1: every player; otherwise the one player id; -2: no menu input.
  static inline int menuInputPlayer = -2;
  /// Menu maps on for that player only (the pause's caller).
  static void EnableMenuInputs(int playerId);
  /// Menu maps on for every player.
  static void EnableMenuInputs();
  /// Menu maps off for every player.
  static void DisableMenuInputs();
  /// Whether the menu maps are on for `p`.
  [[nodiscard]] static bool TakesInputFrom(const engine::InputPlayer& p);

  void Update() override;
  void OnDestroy() override;

  /// Registers the service, the elements, the windows and the buttons.
  static void Register(engine::TypeRegistry& reg);

 private:
  void SortIfChanged();
  static inline engine::Ref<GUIManager> _instance;
  std::vector<engine::Ref<GUISelectableElement>> _selectableElements;
  bool _selectableElementsChanges = true;
  bool _confirmPressed = false;  // a confirm press began while this menu listened
  engine::Ref<GUISelectableElement> _currentElement;
  MOVE_INPUT_STATE _moveInputState = MOVE_INPUT_STATE::LISTEN;
  float _moveInputStateWait = 0.0f;
};

}  // namespace qor
