#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/services/KeyboardRemap.h"
#include "game/ui/GUIButton.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class KeyboardRemapScreen;

/// One remappable action of one player: shows its key; confirming it opens the key modal.
class KeyboardRemapButton : public GUIButton {
 public:
  /// 0 for player 1's column, 1 for player 2's.
  int playerID = 0;

  [[nodiscard]] KeyboardRemapKey* remapKey() const { return _remapKey; }
  [[nodiscard]] const std::string& label() const { return _label; }
  void SetRemapKey(KeyboardRemapScreen* screen, const std::string& label, KeyboardRemapKey* key);
  /// The key's name: its key-code name once chosen, else the name of the map's own binding.
  [[nodiscard]] std::string KeyText() const;
  void UpdateText();
  /// Takes `key` unless the other player uses it; saves and closes the modal when taken.
  bool ReplaceKey(int key);
  /// Whether a button of the other player is bound in the map to `keyCode`.
  [[nodiscard]] bool CheckConflictsByLabel(int keyCode) const;

 private:
  KeyboardRemapKey* _remapKey = nullptr;
  std::string _label;
  engine::Ref<KeyboardRemapScreen> _screen;
};

/// Waits for a key for one button; refuses a key of the other player with an error line.
class KeyboardRemapModal : public GUIButton {
 public:
  engine::Ref<engine::TextMeshBase> labelTextMesh;
  engine::Ref<engine::TextMeshBase> errorText;

  [[nodiscard]] KeyboardRemapButton* editing() const { return _remapKey.Get(); }
  void SetRemapKey(KeyboardRemapButton* button);
  void ShowError(const std::string& sentenceID);
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<KeyboardRemapButton> _remapKey;
  long _setFrame = -1;
  engine::Tween _errorTween;
};

/// The keyboard remapping screen: both players' keys as two columns of buttons, a key modal and a
/// reset to the shipped keys.
class KeyboardRemapScreen : public engine::Component {
 public:
  enum class STATE { KEY_SELECTION = 0, KEY_MODAL = 1 };

  engine::Ref<engine::Object> player1, player2;
  /// One remap button (inactive in the scene); copied for every action.
  engine::Ref<KeyboardRemapButton> buttonTemplate;
  /// One action label (inactive in the scene): a text mesh with its shadow on the first child.
  engine::Ref<engine::TextMeshBase> actionTemplate;
  engine::Ref<KeyboardRemapModal> remapModal;

  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] const std::vector<engine::Ref<KeyboardRemapButton>>& remapButtonList() const {
    return _remapButtonList;
  }

  void InitPlayer(KeyboardRemapPlayer& record, engine::Transform* root, int playerID);
  void hClickOnButton(GUISelectableElement& source);
  void hClickBack();
  void hOnClickReset();

  void Start() override;
  void OnEnable() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] engine::Object* listPage() const;
  [[nodiscard]] engine::Object* modalPage() const;
  STATE _state = STATE::KEY_SELECTION;
  bool _built = false;
  std::vector<engine::Ref<KeyboardRemapButton>> _remapButtonList;
};

}  // namespace qor
