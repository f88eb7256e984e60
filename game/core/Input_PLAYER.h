#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/Handle.h"
#include "engine/input/Controller.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/ai/AI.h"
#include "game/ai/AI_FC.h"
#include "game/core/IInput.h"
#include "game/core/InputState.h"
#include "game/services/Player.h"

namespace engine {
class InputPlayer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class MobileMultiTouchButtons;
class MobileMoveButtons;

/// A human player's input: the mapped actions (keyboard or gamepad) or, in touch play, the on-screen
/// buttons, turned into one input state per frame with the double-tap run and the press buffer.
class Input_PLAYER : public engine::Component, public IInput {
 public:
  enum class DOUBLE_CLICK_RUN_STATE { BEGIN = 0, FIRST_MOVE = 1, MID_STOP = 2, SECOND_MOVE = 3, FAILED = 4 };
  enum class BUTTON_RUN_STATE { LISTEN_DOWN = 0, RUNNING = 1, ABORTED = 2 };
  using ButtonState = InputState::ButtonState;

  /// Seconds allowed per step of the double-tap run.
  static constexpr float DOUBLECLICK_TIMEPERSTATE = 0.3f;

  int AXISX = -1, AXISY = -1, ACTION_RUN = -1, ACTION_ATTACK0 = -1, ACTION_ATTACK1 = -1, ACTION_BLOCK = -1,
      ACTION_GRAB = -1;
  engine::Ref<MobileMultiTouchButtons> mobileMultiTouchButtons;
  engine::Ref<MobileMoveButtons> mobileMoveButtons;

  /// A new object "_INPUT_PLAYER_<id>" with an initialised source for the slot.
  static Input_PLAYER* Create(const Player& player);
  void Initialize(const Player& player);

  [[nodiscard]] InputState& state() override { return *_current; }
  [[nodiscard]] bool active() const override { return _active; }
  void set_active(bool on) override { _active = on; }

  [[nodiscard]] int playerId() const { return _playerId; }
  [[nodiscard]] engine::InputPlayer* inputPlayer() const;
  [[nodiscard]] DOUBLE_CLICK_RUN_STATE doubleClickRunState() const { return _doubleClickRunState; }
  [[nodiscard]] BUTTON_RUN_STATE buttonRunState() const { return _buttonRunState; }

  [[nodiscard]] ButtonState GetButtonState(int actionId) const;
  /// The frame's run from the devices: the double-tap run, else the run button.
  [[nodiscard]] ButtonState GetRun();
  [[nodiscard]] ButtonState GetMobileButtonState(const std::string& name);
  [[nodiscard]] ButtonState GetMobileRun() const;
  [[nodiscard]] bool GetMobileAnyButton() const;
  [[nodiscard]] engine::Vector3 GetMobileMoveVector() const;
  /// The display name of the first enabled binding of `actionName` for the active controller type.
  [[nodiscard]] std::string GetActionButton(const std::string& actionName, engine::ControllerType& controllerType) const;
  [[nodiscard]] engine::Controller* GetActiveController() const;
  /// Rumbles the player's gamepads (when the Vibration option is on) for `duration` scaled seconds.
  void VibrateGamepad(float forceRight, float forceLeft, float duration);

  template <typename T>
  void PlugAI(engine::Component& commander, const std::string& templateName);
  void RemoveAI();
  [[nodiscard]] IAI* currentAI() const { return _currentAI.get(); }

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void FindTouchComponents();
  void AfterPlug(engine::Component& commander);
  /// Points state() back at the source's own copy before the AI's context goes.
  void KeepLastState();

  int _playerId = 0;
  bool _active = true;
  bool _invertY = false;
  InputState _state;
  InputState* _current = &_state;
  std::unique_ptr<IAI> _currentAI;
  std::unique_ptr<AIContext> _context;
  std::shared_ptr<InputBuffer> _buffer;
  DOUBLE_CLICK_RUN_STATE _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::BEGIN;
  BUTTON_RUN_STATE _buttonRunState = BUTTON_RUN_STATE::LISTEN_DOWN;
  float _doubleClickRunStateTimer = 0;
  engine::Vector3 _firstMoveVector{0.0f};
};

template <typename T>
void Input_PLAYER::PlugAI(engine::Component& commander, const std::string& templateName) {
  KeepLastState();
  _currentAI = AI::Get<T>();
  _context = std::make_unique<AIContext>();
  _context->commander = &commander;
  if constexpr (std::is_same_v<T, AI_FC>) static_cast<AI_FC&>(*_currentAI).Initialize(templateName, false);
  AfterPlug(commander);
}

}  // namespace qor
