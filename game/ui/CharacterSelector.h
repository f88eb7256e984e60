#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Bloom;
class Renderer;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

class CharacterSelector;
class CharacterSelectorCharacterInfo;
class GUIContainer;
class KeyboardAxisIcon;

/// One pointer of the character selection: an arrow on the hero it holds, or arrows in the centre.
class CharacterSelectorArrow : public engine::Component {
 public:
  /// Shown while the player holds a hero.
  engine::Ref<engine::Object> selectedArrow;
  /// Shown while the player is in the centre.
  std::vector<engine::Ref<engine::Object>> centerArrows;

  /// -1 Gorm, 0 centre, +1 Valix.
  void SetValue(int value);
};

/// The choice of one input player: where its pointer is and whether it may move.
class PlayerAssignmentState {
 public:
  enum class STATE { LISTEN_INPUT = 0, LISTEN_NO_INPUT = 1, LOCK = 2 };

  PlayerAssignmentState(CharacterSelector& manager, int index);

  /// 0 or 1: the input player and the slot it binds.
  int index = 0;
  /// -1 on Gorm, 0 in the centre, +1 on Valix.
  int value = 0;
  [[nodiscard]] int otherPlayerIndex() const { return 1 - index; }
  [[nodiscard]] STATE state() const { return _state; }

  /// Reads this player's input for the frame.
  void Listen();
  void Lock() { _state = STATE::LOCK; }
  void UnLock() { _state = STATE::LISTEN_INPUT; }
  /// Joins on the hero the other player does not hold (Gorm when the other is in the centre too).
  void AutoAssign();
  /// Flashes the held hero in this player's colour.
  void FlashCharacter();

 private:
  CharacterSelector* _manager;
  STATE _state = STATE::LISTEN_INPUT;
  int _oldValue = 0;
  bool controllerConnected = false;
};

/// The screen between the main menu and a level: two input players claim Gorm or Valix, a confirm
/// starts a countdown, then both player slots are bound and the level loads through "LOADING".
class CharacterSelector : public engine::Component {
 public:
  /// The scene to load after the countdown; written by the main menu's fade.
  static inline std::string nextLevelName;
  /// Player 0 red, player 1 blue: the flash colour of a claimed hero.
  static inline const engine::Color kPlayerColors[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};

  engine::Ref<engine::Object> gormPH, valixPH;
  /// The centre place of each player's pointer.
  std::vector<engine::Ref<engine::Object>> centerPHs;
  std::vector<engine::Ref<CharacterSelectorArrow>> playerArrows;
  /// The heroes on screen; their materials take "_HpFlash" and "_FXColor".
  engine::Ref<engine::Renderer> gormRenderer, valixRenderer;
  /// The help panels shown under a claimed hero.
  engine::Ref<CharacterSelectorCharacterInfo> gormInfo, valixInfo;
  /// Open only while somebody holds a hero and no countdown runs (it holds the confirm control).
  engine::Ref<GUIContainer> menu;
  engine::Ref<engine::TextMesh> countDown;
  /// Optional confirm prompt.
  engine::Ref<engine::Object> confirmHintButton;
  /// Each player's keyboard move keys, shown while no joystick is plugged in and the player has not moved.
  engine::Ref<KeyboardAxisIcon> keybMoveP1, keybMoveP2;
  /// The screen camera's bloom: its threshold breathes while the screen is up.
  engine::Ref<engine::Bloom> bloom;
  /// A gamepad is present (devices of the fpc family do not count).
  bool controllerConnected = false;
  /// The pending touch choice: -1 Gorm, +1 Valix, 0 none.
  float mobileCharSelection = 0.0f;

  /// The choices, made at the first activation (none before).
  [[nodiscard]] std::vector<PlayerAssignmentState>& playersAssignment() { return _players; }
  [[nodiscard]] bool countingDown() const { return _countDownFlag; }
  /// True when choices come from the touch buttons rather than each player's own stick or keys.
  [[nodiscard]] bool readsTouchChoice() const;

  void hClickOnConfirm();
  void hClickOnBack();
  void MobileSelectGorm();
  void MobileSelectValix();
  /// Binds both slots (a human on each claimed hero, the computer on the other) and loads the level.
  void AssignPlayersAndLoadTheGame();

  /// The gamepad test: any joystick-type controller whose lower-cased name has no "fpc".
  [[nodiscard]] static bool GamepadPresent();
  /// The bloom threshold at `seconds` of play: 0.6 + 0.1 cos(3 t).
  [[nodiscard]] static float BloomThreshold(float seconds) { return 0.6f + 0.1f * std::cos(3.0f * seconds); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  friend class PlayerAssignmentState;
  engine::Routine CountDown();
  void CountDownStep(const std::string& text, float size);
  /// An enlarging, fading copy of the countdown text behind it.
  void CountDownPulse();
  void ScaleParent(float to);
  [[nodiscard]] static bool NoJoystick();

  std::vector<PlayerAssignmentState> _players;
  bool _countDownFlag = false;
  engine::Ref<engine::Object> _pulseObject;
};

}  // namespace qor
