/*
 * Turns screen touches into button presses, a movement vector and simple button animations. Each
 * frame the arrow set and the action set cast the current touch rays at their buttons' box
 * colliders, gather the hits of all touches, and compare them with the frame before. Only a
 * difference calls PressDown or PressUp on a button. A button then keeps two kinds of state:
 * pressed lasts as long as the touch, while pressDown and pressUp wait until a reader takes them.
 * Pause buttons also watch the mouse themselves and pause the game directly.
 */
#include "game/core/MobileTouchButtons.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

namespace qor {
namespace {
constexpr float kRayLength = 1000.0f;
// The step back uses up part of the cast: of 1000 units, about 900 remain beyond the camera for a
// ray that points straight ahead.
constexpr float kRayBack = 100.0f;

void Show(engine::Renderer* r, bool on) {
  if (r) r->SetEnabled(on);
}
}  // namespace

// Gives one ray for each touch still on the screen. A finger that lifts in this frame is left out,
// which is how its button comes to be released. Without a main camera the list is empty, and the
// callers treat that as nothing touched. The step back runs along world -Z, so it expects a camera
// that looks along +Z.
std::vector<TouchRay> CurrentTouchRays(const engine::Vector3& offset) {
  std::vector<TouchRay> rays;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return rays;
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.phase == engine::Touch::Phase::Ended) continue;
    const engine::ViewRay r = cam->ScreenPointToRay(engine::Vector3(t.position, 0.0f));
    // The buttons sit in front of the camera's near plane: start well behind them.
    rays.push_back({r.origin + engine::Vector3(0, 0, -1) * kRayBack + offset, r.direction});
  }
  return rays;
}

// --- MobileButtonsAnim ---

void MobileButtonsAnim::PressDown() {
  Show(BtnOff.Get(), false);
  Show(BtnOn.Get(), true);
}

void MobileButtonsAnim::PressUp() {
  Show(BtnOff.Get(), true);
  Show(BtnOn.Get(), false);
}

void MobileButtonsAnim::Start() {
  // Swapping needs both images; with only one, the button would keep vanishing.
  if (!BtnOff.Get() || !BtnOn.Get()) frequencyUpDown = 0;
}

// The three effects run independently, each with its own phase, and a speed of zero or less turns
// one off. The phase goes through a sine, so a full cycle takes 2*pi / speed seconds: a speed of
// 6.28 gives about one cycle a second.
void MobileButtonsAnim::Update() {
  const float dt = engine::Time::deltaTime();
  if (speedFlash > 0) {
    _tFlash += dt * speedFlash;
    Show(BtnOff.Get(), std::sin(_tFlash) > 0);
  }
  if (speedScale > 0) {
    _tScale += dt * speedScale;
    // Moves the sine from -1..1 to 0..1. With startScale 1 and endScale 2, a sine of 0 gives f =
    // 0.5 and a scale of 1.5.
    const float f = (std::sin(_tScale) + 1.0f) / 2.0f;
    const float s = startScale + (endScale - startScale) * f;
    transform().SetLocalScale(engine::Vector3(s, s, 0.1f));
  }
  // Comes after the flash, so with both effects on this one decides whether BtnOff shows.
  if (frequencyUpDown > 0) {
    _tFrequency += dt * frequencyUpDown;
    const bool off = std::sin(_tFrequency) > 0;
    Show(BtnOff.Get(), off);
    Show(BtnOn.Get(), !off);
  }
}

// --- MultiTouchButton ---

void MultiTouchButton::PressDown() {
  pressed = true;
  // Stays set until GetButtonDown reads it, so a reader that runs later doesn't miss a short tap.
  pressDown = true;
  if (MobileButtonsAnim* a = buttonAnim.Get()) a->PressDown();
  const float now = engine::Time::time();
  // Compares with the press just before, so a third quick tap counts as well. _everPressed keeps
  // the very first press from passing as a double tap when the game clock is still near zero.
  if (_everPressed && now - _timeFirstTap < kDoubleTapTime) doubleTap = true;
  _timeFirstTap = now;
  _everPressed = true;
}

void MultiTouchButton::PressUp() {
  pressed = false;
  pressUp = true;
  // The virtual button of the same name must end too, or the device layer keeps it held.
  engine::Input::ReleaseVirtualButton(ButtonName);
  if (MobileButtonsAnim* a = buttonAnim.Get()) a->PressUp();
}

// Has no effect before Start, which is where the collider is looked up. ResetColliderSize returns
// to the size Start recorded.
void MultiTouchButton::SetColliderSize(const engine::Vector3& size) {
  if (engine::BoxCollider* c = _collider.Get()) c->size = size;
}

void MultiTouchButton::ResetColliderSize() {
  if (engine::BoxCollider* c = _collider.Get()) c->size = startColliderSize;
}

// Reading clears the flag: one press answers true once, and a second reader gets false.
bool MultiTouchButton::GetButtonDown() {
  const bool was = pressDown;
  pressDown = false;
  return was;
}

bool MultiTouchButton::GetButtonUp() {
  const bool was = pressUp;
  pressUp = false;
  return was;
}

bool MultiTouchButton::HitBy(const engine::Vector3& origin, const engine::Vector3& direction) const {
  const engine::BoxCollider* c = _collider.Get();
  // A button without a box collider can't be hit; this is also the case before Start has run.
  if (!c) return false;
  engine::RaycastHit hit;
  return c->Raycast(origin, direction, hit, kRayLength);
}

void MultiTouchButton::Start() {
  if (engine::Camera* cam = engine::Camera::main()) {
    transform().SetParent(&cam->transform(), false);
    transform().SetLocalPosition(positionInCam);
  }
  // Taken after the move under the camera, so it is the button's final resting place in world
  // space.
  startBtnPos = transform().position();
  _collider = gameObject()->GetComponent<engine::BoxCollider>();
  if (engine::BoxCollider* c = _collider.Get()) startColliderSize = c->size;
  // Done last, so that a hidden button already has its collider and home position if a link shows
  // it later.
  if (forceHidden) gameObject()->SetActive(false);
}

void MultiTouchButton::Update() {
  // Other buttons get their presses from the set that owns them; only a pause button looks for
  // clicks itself.
  if (!PauseButton) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::ViewRay r = cam->ScreenPointToRay(engine::Vector3(engine::Input::mousePosition(), 0.0f));
    const engine::Vector3 origin = r.origin - cam->transform().forward() * kRayBack;
    if (HitBy(origin, r.direction)) {
      if (Game* g = Game::instance()) g->Pause();
      pressed = true;
      if (MobileButtonsAnim* a = buttonAnim.Get()) a->PressDown();
    }
  } else if (engine::Input::GetMouseButtonUp(0) && pressed) {
    // Reached only if the press began on this button, so releasing the mouse after a click
    // elsewhere changes nothing.
    pressed = false;
    if (MobileButtonsAnim* a = buttonAnim.Get()) a->PressUp();
  }
}

// --- MobileMoveButtons ---

void MobileMoveButtons::MoveToPosition(POSITION pos) {
  positionOnScreen = pos;
  // BottomLeft keeps the zero corner. With hOffset 10 and vOffset 6, TopRight puts a button whose
  // positionInCam is (1, 2, 0) at (11, 8, 0). Starting from positionInCam, not from the current
  // place, keeps repeated calls from adding up.
  engine::Vector3 corner(0.0f);
  if (pos == POSITION::TopLeft) corner = {0, vOffset, 0};
  else if (pos == POSITION::TopRight) corner = {hOffset, vOffset, 0};
  else if (pos == POSITION::BottomRight) corner = {hOffset, 0, 0};
  for (MultiTouchButton* b : {btnLeft.Get(), btnRight.Get(), btnUp.Get(), btnDown.Get()})
    if (b) b->transform().SetLocalPosition(b->positionInCam + corner);
}

engine::Vector3 MobileMoveButtons::GetMoveVector() const {
  // Both sources use the same layout: sideways in x, forward in z, and y at 0.
  if (enableAnalogic)
    return engine::Vector3(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
  return moveVector;
}

// Running lasts as long as the double-tapped arrow is held, since ApplyArrows resets the mark on
// release.
bool MobileMoveButtons::GetRun() const {
  for (MultiTouchButton* b : {btnLeft.Get(), btnRight.Get(), btnUp.Get(), btnDown.Get()})
    if (b && b->doubleTap) return true;
  return false;
}

bool MobileMoveButtons::GetMobileAnyButton() const {
  for (MultiTouchButton* b : {btnLeft.Get(), btnRight.Get(), btnUp.Get(), btnDown.Get()})
    if (b && b->pressed) return true;
  return false;
}

void MobileMoveButtons::SetVisible(bool visible) {
  for (MultiTouchButton* b : {btnLeft.Get(), btnRight.Get(), btnUp.Get(), btnDown.Get()})
    if (b) b->gameObject()->SetActive(visible);
  IsVisible = visible;
}

// Clears the current flags only. The previous ones stay, so the next ApplyArrows still sees an
// arrow go up and sends its PressUp.
void MobileMoveButtons::ResetBtns() { _down = _up = _left = _right = false; }

// Returns no answer; it presses or releases the button according to a single ray. A ray that
// misses releases it even if another finger is on it, so with several touches the hits have to be
// gathered first, as Update does.
void MobileMoveButtons::IsPressed(MultiTouchButton& button, const engine::Vector3& origin,
                                  const engine::Vector3& direction) {
  const bool hit = button.HitBy(origin, direction);
  if (hit && !button.pressed) button.PressDown();
  else if (!hit && button.pressed) button.PressUp();
}

void MobileMoveButtons::ApplyArrows(bool down, bool up, bool left, bool right) {
  _down = down;
  _up = up;
  _left = left;
  _right = right;
  struct Arrow {
    MultiTouchButton* button;
    bool now;
    // A reference to the member, so the assignment at the end of the loop is what remembers this
    // frame's state for the next one.
    bool& prev;
  } arrows[] = {{btnDown.Get(), _down, _downPrev},
                {btnUp.Get(), _up, _upPrev},
                {btnLeft.Get(), _left, _leftPrev},
                {btnRight.Get(), _right, _rightPrev}};
  for (Arrow& a : arrows) {
    if (a.now == a.prev) continue;
    if (a.button) {
      if (a.now) {
        a.button->PressDown();
      } else {
        a.button->PressUp();
        // PressDown sets doubleTap but doesn't clear it, so without this a later single press
        // would still count as running.
        a.button->ResetDoubleTap();
      }
    }
    a.prev = a.now;
  }
  // Opposite arrows cancel out: down and up together give z = 0. Diagonals aren't shortened: left
  // and up give (-1, 0, 1), about 1.41 long.
  moveVector = engine::Vector3(0.0f);
  if (_down) moveVector.z = -1;
  if (_up) moveVector.z = _down ? 0.0f : 1.0f;
  if (_left) moveVector.x = -1;
  if (_right) moveVector.x = _left ? 0.0f : 1.0f;
}

void MobileMoveButtons::Update() {
  bool flags[4] = {false, false, false, false};
  MultiTouchButton* order[4] = {btnDown.Get(), btnUp.Get(), btnRight.Get(), btnLeft.Get()};
  for (const TouchRay& r : CurrentTouchRays(camRayOffset))
    for (int i = 0; i < 4; ++i)
      if (order[i] && order[i]->HitBy(r.origin, r.direction)) flags[i] = true;
  // The array holds right before left, while ApplyArrows takes left first, hence index 3 before 2.
  // Keep the two in step when changing either.
  ApplyArrows(flags[0], flags[1], flags[3], flags[2]);
}

// --- MobileMultiTouchButtons ---

MultiTouchButton* MobileMultiTouchButtons::FindButton(const std::string& name) const {
  // The first button with the name wins, and empty references are skipped.
  for (const auto& b : buttons)
    if (MultiTouchButton* p = b.Get(); p && p->ButtonName == name) return p;
  return nullptr;
}

bool MobileMultiTouchButtons::GetButtonDown(const std::string& name) {
  MultiTouchButton* b = FindButton(name);
  return b && b->GetButtonDown();
}

bool MobileMultiTouchButtons::GetButtonUp(const std::string& name) {
  MultiTouchButton* b = FindButton(name);
  return b && b->GetButtonUp();
}

bool MobileMultiTouchButtons::GetButtonPressed(const std::string& name) const {
  MultiTouchButton* b = FindButton(name);
  return b && b->pressed;
}

bool MobileMultiTouchButtons::GetMobileAnyButton() const {
  // A press counts only after its pressDown has been read, so a fresh press isn't reported here
  // yet.
  for (const auto& b : buttons)
    if (MultiTouchButton* p = b.Get(); p && p->pressed && !p->pressDown) return true;
  return false;
}

bool MobileMultiTouchButtons::GetMobileAnyButtonUp() {
  // Takes just the first waiting release; others stay for later calls.
  for (const auto& b : buttons)
    if (MultiTouchButton* p = b.Get(); p && p->pressUp) return p->GetButtonUp();
  return false;
}

void MobileMultiTouchButtons::SetVisible(bool visible) {
  // A forced-hidden button stays off even when the set is shown. IsVisible keeps the request for
  // the whole set, and UnlinkButton relies on it.
  for (const auto& b : buttons)
    if (MultiTouchButton* p = b.Get()) p->gameObject()->SetActive(visible && !p->forceHidden);
  IsVisible = visible;
}

void MobileMultiTouchButtons::ResetBtns() {
  pressedButtons.assign(buttons.size(), false);
}

// Sends presses and releases for whatever differs from the last call. If the list of buttons has
// changed size, the old state no longer lines up and starts again as untouched. A short input is
// filled up: with three buttons, {true} becomes {true, false, false}.
void MobileMultiTouchButtons::ApplyTouched(const std::vector<bool>& touched) {
  if (pressedButtonsPrev.size() != buttons.size()) pressedButtonsPrev.assign(buttons.size(), false);
  pressedButtons.assign(buttons.size(), false);
  for (std::size_t i = 0; i < buttons.size() && i < touched.size(); ++i) pressedButtons[i] = touched[i];
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (pressedButtons[i] == pressedButtonsPrev[i]) continue;
    if (MultiTouchButton* p = buttons[i].Get()) {
      if (pressedButtons[i]) p->PressDown();
      else p->PressUp();
    }
    // Updated even for an empty reference, so the slot doesn't count as changed again next frame.
    pressedButtonsPrev[i] = pressedButtons[i];
  }
}

void MobileMultiTouchButtons::Start() {
  pressedButtons.assign(buttons.size(), false);
  pressedButtonsPrev.assign(buttons.size(), false);
}

void MobileMultiTouchButtons::Update() {
  std::vector<bool> touched(buttons.size(), false);
  // Several touches on one button still make one press.
  for (const TouchRay& r : CurrentTouchRays(camRayOffset))
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (MultiTouchButton* p = buttons[i].Get(); p && p->HitBy(r.origin, r.direction)) touched[i] = true;
  ApplyTouched(touched);
}

// Lists the fields that can be set by name; run-time state such as pressed or startBtnPos is left
// out.
void RegisterTouchButtons(engine::TypeRegistry& reg) {
  reg.Class<MobileButtonsAnim>("MobileButtonsAnim")
      .Base<engine::Component>()
      .Field("BtnOff", &MobileButtonsAnim::BtnOff)
      .Field("BtnOn", &MobileButtonsAnim::BtnOn)
      .Field("speedFlash", &MobileButtonsAnim::speedFlash)
      .Field("startScale", &MobileButtonsAnim::startScale)
      .Field("endScale", &MobileButtonsAnim::endScale)
      .Field("speedScale", &MobileButtonsAnim::speedScale)
      .Field("frequencyUpDown", &MobileButtonsAnim::frequencyUpDown);
  reg.Class<MultiTouchButton>("MultiTouchButton")
      .Base<engine::Component>()
      .Field("ButtonName", &MultiTouchButton::ButtonName)
      .Field("forceHidden", &MultiTouchButton::forceHidden)
      .Field("PauseButton", &MultiTouchButton::PauseButton)
      .Field("positionInCam", &MultiTouchButton::positionInCam)
      .Field("buttonAnim", &MultiTouchButton::buttonAnim);
  // The corner names are registered ahead of the class whose positionOnScreen field has this type.
  reg.Enum<MobileMoveButtons::POSITION>("MobileMoveButtons.POSITION",
                                        {{"TopLeft", MobileMoveButtons::POSITION::TopLeft},
                                         {"TopRight", MobileMoveButtons::POSITION::TopRight},
                                         {"BottomLeft", MobileMoveButtons::POSITION::BottomLeft},
                                         {"BottomRight", MobileMoveButtons::POSITION::BottomRight}});
  reg.Class<MobileMoveButtons>("MobileMoveButtons")
      .Base<engine::Component>()
      .Field("btnLeft", &MobileMoveButtons::btnLeft)
      .Field("btnRight", &MobileMoveButtons::btnRight)
      .Field("btnUp", &MobileMoveButtons::btnUp)
      .Field("btnDown", &MobileMoveButtons::btnDown)
      .Field("enableAnalogic", &MobileMoveButtons::enableAnalogic)
      .Field("camRayOffset", &MobileMoveButtons::camRayOffset)
      .Field("positionOnScreen", &MobileMoveButtons::positionOnScreen)
      .Field("hOffset", &MobileMoveButtons::hOffset)
      .Field("vOffset", &MobileMoveButtons::vOffset);
  reg.Class<MobileMultiTouchButtons>("MobileMultiTouchButtons")
      .Base<engine::Component>()
      .Field("buttons", &MobileMultiTouchButtons::buttons)
      .Field("camRayOffset", &MobileMultiTouchButtons::camRayOffset);
}

}  // namespace qor
