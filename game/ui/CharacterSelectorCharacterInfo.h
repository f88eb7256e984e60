#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class MeshRenderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The control help panel under a claimed hero (also shown by the pause menu's controls window):
/// a background tinted by player and roots of control help that slide in and out.
class CharacterSelectorCharacterInfo : public engine::Component {
 public:
  /// The background tint for player 0 and player 1.
  static inline const engine::Color P1COLOR{0.3f, 0.0f, 0.0f, 0.8f};
  static inline const engine::Color P2COLOR{0.0f, 0.0f, 0.3f, 0.8f};

  engine::Ref<engine::Object> bgRoot, gamePadRoot, keyboardRoot, joyconRoot, mobileRoot;
  /// Local position of a hidden root.
  engine::Vector3 hidePosition{0.0f, -400.0f, 0.0f};
  /// Its material takes "_OuterBorder", "_InnerBorder", "_BorderColor", "_FlashColor", "_FlashColor1".
  engine::Ref<engine::MeshRenderer> bgSprite;
  /// Slide the roots in and out.
  bool animate = true;
  /// Tint the background by player.
  bool changeBGColor = true;

  [[nodiscard]] bool visible() const { return _visibile; }
  [[nodiscard]] int playerIndex() const { return _playerIndex; }

  /// Shows the help for player `playerIndex`; nothing when already shown for it unless forced.
  void Show(int playerIndex, bool forceRefresh);
  /// Hides the panel; nothing when it is hidden and was last set for `playerIndex`.
  void Hide(int playerIndex);
  /// The confirm accent: an enlarging fading copy of the background and a blinking border.
  void Pulse();
  /// Ends the accent.
  void UnPulse();

  void Awake() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Blink();
  void DestroyPulseCopy();

  bool _visibile = false;
  int _playerIndex = -1;
  engine::Ref<engine::Object> _pulseObject;
};

}  // namespace qor
