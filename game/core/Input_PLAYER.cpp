/*
 * Builds one input state per frame for a player slot, from the mapped devices or from the
 * on-screen controls. Initialize has to run first, because it resolves the action ids that the
 * device reads use. Update then fills the buttons and the move vector, derives the run from them,
 * lets the touch controls overwrite the result and hands it to the press buffer. While an AI is
 * plugged, Update runs that AI instead and readers get its state; removing it copies the last
 * state back.
 */
#include "game/core/Input_PLAYER.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/MobileTouchButtons.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/Options.h"

namespace qor {
namespace {
// A move shorter than this counts as none, which also keeps normalize away from a zero vector and
// its NaN result.
constexpr float kMoveEpsilon = 0.00001f;
using BS = InputState::ButtonState;

// Attacks and blocks end a run on their release, a grab already on its press.
bool EndsRun(const InputState& s) {
  return s.attack0 == BS::UP || s.attack1 == BS::UP || s.block == BS::UP || s.grab == BS::DOWN;
}
}  // namespace

Input_PLAYER* Input_PLAYER::Create(const Player& player) {
  engine::Object* o = engine::Object::Create("_INPUT_PLAYER_" + std::to_string(player.ID()));
  Input_PLAYER* source = o->AddComponent<Input_PLAYER>();
  source->Initialize(player);
  return source;
}

void Input_PLAYER::Initialize(const Player& player) {
  _playerId = player.ID();
  // Without an input manager the ids stay at -1, which GetButtonState answers with OFF.
  if (engine::InputManager* input = engine::InputManager::Current()) {
    AXISX = input->GetActionId("AxisX");
    AXISY = input->GetActionId("AxisY");
    ACTION_RUN = input->GetActionId("Run");
    ACTION_ATTACK0 = input->GetActionId("Attack0");
    ACTION_ATTACK1 = input->GetActionId("Attack1");
    ACTION_BLOCK = input->GetActionId("Block");
    ACTION_GRAB = input->GetActionId("Grab");
  }
  KeyboardRemap::instance().Apply(_playerId, false);
  _invertY = Options::instance().invertY.boolValue();
  engine::Log::Info("INIT mobile multi touch");
  FindTouchComponents();
}

engine::InputPlayer* Input_PLAYER::inputPlayer() const {
  engine::InputManager* input = engine::InputManager::Current();
  return input ? input->GetPlayer(_playerId) : nullptr;
}

void Input_PLAYER::FindTouchComponents() {
  // Looked up from the live lists: this runs every frame while a scene lacks the controls.
  mobileMultiTouchButtons = MobileMultiTouchButtons::FindActive();
  mobileMoveButtons = MobileMoveButtons::FindActive();
}

InputState::ButtonState Input_PLAYER::GetButtonState(int actionId) const {
  const engine::InputPlayer* p = inputPlayer();
  if (!p || actionId < 0) return BS::OFF;
  // The press edge is tested before the held state, so a frame on which both are true reports DOWN
  // and not PRESSING.
  if (p->GetButtonDown(actionId)) return BS::DOWN;
  if (p->GetButton(actionId)) return BS::PRESSING;
  if (p->GetButtonUp(actionId)) return BS::UP;
  return BS::OFF;
}

// Steps two machines over _state, so this frame's move and buttons must be in it already. The
// double tap goes first: push right for 0.1 s, rest for 0.1 s and push right again, and each step
// stays within 0.3 s, so it passes FIRST_MOVE and MID_STOP into SECOND_MOVE. The run is reported
// from the following frame on. As long as it lasts, the function returns early and the button
// machine below stands still.
InputState::ButtonState Input_PLAYER::GetRun() {
  const engine::Vector3 move = _state.moveVector;
  const bool present = glm::length(move) > kMoveEpsilon;
  const engine::Vector3 dir = present ? glm::normalize(move) : engine::Vector3(0.0f);
  const float dt = engine::Time::deltaTime();

  switch (_doubleClickRunState) {
    case DOUBLE_CLICK_RUN_STATE::BEGIN:
      if (present) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::FIRST_MOVE;
        _firstMoveVector = dir;
        _doubleClickRunStateTimer = 0;
      }
      break;
    case DOUBLE_CLICK_RUN_STATE::FIRST_MOVE:
      _doubleClickRunStateTimer += dt;
      // A first push held beyond 0.3 s is a walk, not a tap. FAILED then waits for the move to
      // come to rest, so walking on cannot lead into a run.
      if (_doubleClickRunStateTimer > DOUBLECLICK_TIMEPERSTATE) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::FAILED;
      } else if (!present) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::MID_STOP;
        _doubleClickRunStateTimer = 0;
      }
      break;
    case DOUBLE_CLICK_RUN_STATE::MID_STOP:
      _doubleClickRunStateTimer += dt;
      if (_doubleClickRunStateTimer > DOUBLECLICK_TIMEPERSTATE) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::BEGIN;
      } else if (present) {
        // The second push only has to share the rough direction, less than 90 degrees off the
        // first. After a push to the right (1,0,0), a diagonal (0.71,0,0.71) gives 0.71 and
        // passes; straight up gives 0 and left gives -1, and both start over.
        if (glm::dot(_firstMoveVector, dir) > 0) {
          _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::SECOND_MOVE;
          _doubleClickRunStateTimer = 0;
        } else {
          _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::BEGIN;
        }
      }
      break;
    case DOUBLE_CLICK_RUN_STATE::SECOND_MOVE:
      // A move that stays held after this goes through FIRST_MOVE to FAILED, so the run does not
      // pick up again by itself.
      if (EndsRun(_state)) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::BEGIN;
        break;
      }
      _doubleClickRunStateTimer += dt;
      // For the first 0.3 s the run survives a frame without movement; later the first such frame
      // ends it.
      if (_doubleClickRunStateTimer <= DOUBLECLICK_TIMEPERSTATE) return BS::PRESSING;
      if (!present) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::BEGIN;
        _doubleClickRunStateTimer = 0;
        break;
      }
      return BS::PRESSING;
    case DOUBLE_CLICK_RUN_STATE::FAILED:
      if (!present) {
        _doubleClickRunState = DOUBLE_CLICK_RUN_STATE::BEGIN;
        _doubleClickRunStateTimer = 0;
      }
      break;
  }

  const BS b = GetButtonState(ACTION_RUN);
  switch (_buttonRunState) {
    case BUTTON_RUN_STATE::LISTEN_DOWN:
      if (b == BS::DOWN) {
        _buttonRunState = BUTTON_RUN_STATE::RUNNING;
        return BS::DOWN;
      }
      return BS::OFF;
    case BUTTON_RUN_STATE::RUNNING:
      // The release is passed on as it was read, so readers still see the UP edge.
      if (b == BS::UP || b == BS::OFF) {
        _buttonRunState = BUTTON_RUN_STATE::LISTEN_DOWN;
        return b;
      }
      // The aborting frame still returns the button as read; OFF starts with the next one.
      if (EndsRun(_state)) _buttonRunState = BUTTON_RUN_STATE::ABORTED;
      return b;
    case BUTTON_RUN_STATE::ABORTED:
      // A button still held after an abort reads as OFF until it is let go, so holding it through
      // an attack does not restart the run.
      if (b == BS::UP || b == BS::OFF) {
        _buttonRunState = BUTTON_RUN_STATE::LISTEN_DOWN;
        return b;
      }
      return BS::OFF;
  }
  return BS::OFF;
}

InputState::ButtonState Input_PLAYER::GetMobileButtonState(const std::string& name) {
  MobileMultiTouchButtons* buttons = mobileMultiTouchButtons.Get();
  if (!buttons) return BS::OFF;
  if (buttons->GetButtonDown(name)) return BS::DOWN;
  if (buttons->GetButtonPressed(name)) return BS::PRESSING;
  if (buttons->GetButtonUp(name)) return BS::UP;
  return BS::OFF;
}

// Touch knows no edges for the run: it is either PRESSING or OFF, without DOWN or UP.
InputState::ButtonState Input_PLAYER::GetMobileRun() const {
  const MobileMoveButtons* arrows = mobileMoveButtons.Get();
  return arrows && arrows->GetRun() ? BS::PRESSING : BS::OFF;
}

bool Input_PLAYER::GetMobileAnyButton() const {
  const MobileMultiTouchButtons* buttons = mobileMultiTouchButtons.Get();
  const MobileMoveButtons* arrows = mobileMoveButtons.Get();
  return (buttons && buttons->GetMobileAnyButton()) || (arrows && arrows->GetMobileAnyButton());
}

engine::Vector3 Input_PLAYER::GetMobileMoveVector() const {
  const MobileMoveButtons* arrows = mobileMoveButtons.Get();
  return arrows ? arrows->GetMoveVector() : engine::Vector3(0.0f);
}

// Prefers the controller used last, then the first joystick, then the keyboard; null is left for a
// missing player or manager.
engine::Controller* Input_PLAYER::GetActiveController() const {
  engine::InputPlayer* p = inputPlayer();
  if (!p) return nullptr;
  if (engine::Controller* c = p->lastActiveController().Get()) return c;
  const auto pads = p->joysticks();
  if (!pads.empty()) return pads.front();
  engine::InputManager* input = engine::InputManager::Current();
  return input ? &input->keyboard() : nullptr;
}

std::string Input_PLAYER::GetActionButton(const std::string& actionName, engine::ControllerType& controllerType) const {
  const engine::Controller* c = GetActiveController();
  // Set before the early returns, so the caller gets a controller type even when the name comes
  // back empty.
  controllerType = c ? c->type() : engine::ControllerType::Keyboard;
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* p = inputPlayer();
  if (!input || !p) return "";
  const int id = input->GetActionId(actionName);
  if (id < 0) return "";
  const auto element = p->FirstElementMapWithAction(controllerType, id);
  return element ? element->elementName() : "";
}

void Input_PLAYER::VibrateGamepad(float forceRight, float forceLeft, float duration) {
  if (!Options::instance().vibration.boolValue()) return;
  engine::InputPlayer* p = inputPlayer();
  if (!p) return;
  for (engine::Joystick* j : p->joysticks()) {
    if (!j->supportsVibration() || j->vibrationMotorCount() < 1) continue;
    j->SetVibration(0, forceRight);
    j->SetVibration(1, forceLeft);
  }
  Game* game = Game::instance();
  if (!game) return;
  // The stop runs on Game so it outlives this source; the player is looked up again when it ends.
  const int id = _playerId;
  // Id and duration go in as parameters, not captures: a coroutine copies its parameters into its
  // own frame, while captures would die with the temporary lambda at the end of this statement.
  game->StartRoutine([](int playerId, float seconds) -> engine::Routine {
    co_await engine::WaitForSeconds{seconds};
    if (engine::InputManager* input = engine::InputManager::Current())
      if (engine::InputPlayer* player = input->GetPlayer(playerId)) player->StopVibration();
  }(id, duration));
}

void Input_PLAYER::AfterPlug(engine::Component& commander) {
  transform().SetParent(&commander.transform(), false);
  transform().SetLocalPosition(engine::Vector3(0.0f));
}

void Input_PLAYER::KeepLastState() {
  // The last state lived in the context that goes now: keep it readable until the next frame.
  if (_current != &_state) _state.CopyFrom(*_current, false);
  _current = &_state;
}

void Input_PLAYER::RemoveAI() {
  KeepLastState();
  _currentAI.reset();
  _context.reset();
}

void Input_PLAYER::Update() {
  // This comes before the active check, so a plugged AI drives the state even when the source is
  // switched off.
  if (_currentAI && _context) {
    _current = &_currentAI->Exec(*_context);
    return;
  }
  _current = &_state;
  if (!_active) return;
  InputState& s = _state;
  s.attack0 = GetButtonState(ACTION_ATTACK0);
  s.attack1 = GetButtonState(ACTION_ATTACK1);
  s.block = GetButtonState(ACTION_BLOCK);
  s.grab = GetButtonState(ACTION_GRAB);
  const engine::InputPlayer* p = inputPlayer();
  // The second axis drives z and y stays 0, so the move lies in the ground plane.
  s.moveVector = engine::Vector3(p ? p->GetAxis(AXISX) : 0.0f, 0.0f, p ? p->GetAxis(AXISY) : 0.0f);
  if (_invertY) s.moveVector.z = -s.moveVector.z;
  // Has to follow the buttons and the inverted move, since GetRun reads them from _state.
  s.run = GetRun();

  const Game* game = Game::instance();
  bool touchPlay = game && !game->controllerConnected;
  if (touchPlay && (!mobileMultiTouchButtons.Get() || !mobileMoveButtons.Get())) FindTouchComponents();
  // A scene without touch controls keeps reading the devices rather than going dead.
  if (touchPlay && !mobileMultiTouchButtons.Get() && !mobileMoveButtons.Get()) touchPlay = false;
  // Each value read from the devices is replaced here, the run included. If just one of the two
  // controls exists, touch play stays on and the other's values read as OFF or zero.
  if (touchPlay) {
    const engine::Vector3 touchMove = GetMobileMoveVector();
    // Touch moves are either zero or full length, unlike the device axes, which are taken as they
    // come.
    s.moveVector = glm::length(touchMove) > kMoveEpsilon ? glm::normalize(touchMove) : engine::Vector3(0.0f);
    s.attack0 = GetMobileButtonState("Fire1");
    s.attack1 = GetMobileButtonState("Fire3");
    s.block = GetMobileButtonState("Fire2");
    s.grab = GetMobileButtonState("Jump");
    s.run = GetMobileRun();
  }
  // Copied after the touch block, so the look follows whichever source won.
  s.lookVector = s.moveVector;

  if (!_buffer) _buffer = std::make_shared<InputBuffer>();
  bool anyDown = false, nonePressing = true;
  if (!touchPlay) {
    anyDown = p && p->GetAnyButtonDown();
    // Without a player nothing counts as held, so the buffer sees a frame with no input.
    nonePressing = !(p && p->GetAnyButton());
  } else {
    anyDown = s.attack0 == BS::DOWN || s.attack1 == BS::DOWN || s.block == BS::DOWN || s.grab == BS::DOWN;
    nonePressing = !GetMobileAnyButton();
  }
  _buffer->ProcessBuffers(s, anyDown, nonePressing, _buffer);
}

void Input_PLAYER::Register(engine::TypeRegistry& reg) {
  reg.Class<Input_PLAYER>("Input_PLAYER").Base<engine::Component>();
}

}  // namespace qor
