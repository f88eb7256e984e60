#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/input/ControllerMap.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class SpriteAnimator;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// What every control icon shares: a caption in the current language, children hidden until the
/// icon knows what to show.
class ButtonIconBase : public engine::Component {
 public:
  /// Sentence id of the caption.
  std::string sentencesID;
  /// The caption meshes.
  std::vector<engine::Ref<engine::TextMeshBase>> texts;
  /// Stop the picture on its first frame.
  bool staticAnim = false;

  /// Writes the caption sentence on every caption mesh.
  void SyncTexts();
  void Awake() override;

 protected:
  void ShowChildren(bool on);
};

/// The picture of the pad button bound to an action for one player; removes itself when the player
/// has no pad (or, when asked, the action no pad binding).
class GamepadButtonIcon : public ButtonIconBase {
 public:
  std::string actionID;
  int playerIndex = 0;
  /// Plays "xbONE_" + button name clips.
  engine::Ref<engine::SpriteAnimator> button;
  bool destroyIfJoystickNotFound = false;

  [[nodiscard]] bool syncDone() const { return _syncDone; }
  void Initialize();
  void Sync();
  /// Syncs every active pad icon of the scene.
  static void RefreshAll();

  void Start() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine DelayedInitialize();
  engine::Connection _languageListener;
  bool _syncDone = false;
  bool _subscribed = false;
};

/// A key cap showing the key bound to an action for one player: the small cap for short names,
/// the long cap otherwise.
class KeyboardButtonIcon : public ButtonIconBase {
 public:
  std::string actionID;
  engine::Ref<engine::SpriteAnimator> button;
  engine::Ref<engine::TextMeshBase> buttonText;
  int playerID = 0;

  void Initialize(int pID);
  void Start() override;

  static void Register(engine::TypeRegistry& reg);
};

/// Four key caps for the two move axes: arrow keys and W, A, S, D show as arrows, other keys by name.
/// Its owners call `Initialize`.
class KeyboardAxisIcon : public ButtonIconBase {
 public:
  std::string actionX = "AxisX";
  std::string actionY = "AxisY";
  engine::Ref<engine::SpriteAnimator> buttonR, buttonL, buttonU, buttonD;
  /// Labels of the caps; the first child of each holds an arrow glyph pointing right unrotated.
  engine::Ref<engine::TextMeshBase> buttonTextR, buttonTextL, buttonTextU, buttonTextD;
  /// On: a letter key bound to a move (W, A, S, D) shows its letter and only the arrow keys show as
  /// arrows, so that a prompt over a hero names the very keys his player steers with.
  bool lettersByName = false;

  void Initialize(int pID);
  /// Shows on `button` the key(s) bound to `action` in direction `pole` for player `pID`.
  void SetAxis(int pID, const std::string& action, engine::Pole pole, engine::SpriteAnimator* button,
               engine::TextMeshBase* buttonText);

  static void Register(engine::TypeRegistry& reg);
};

void RegisterButtonIcons(engine::TypeRegistry& reg);

}  // namespace qor
