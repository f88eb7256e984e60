/*
 * Shows which button performs an action, as a pad icon or a labelled key cap, and keeps the prompt
 * beside what it belongs to. Each Show variant picks one anchor (an element, a fighter, a player's
 * panel or a fixed viewport point) and clears the others. ButtonFor then finds the player's
 * binding and SetAnimationAccordingToActionButton draws it. While following, LateUpdate places the
 * prompt again each frame, and hides it once its anchor is gone.
 */
#include "game/ui/HUDButtonHint.h"

#include <algorithm>

#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/QorGFXS.h"
#include "game/core/CameraManager.h"
#include "game/core/HintManager.h"
#include "game/core/IGameElement.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/LevelManager.h"
#include "game/ui/HUDCharacter.h"
#include "game/ui/HUDPlayer.h"

namespace qor {

using engine::ControllerType;
using engine::Vector3;

namespace {

// Screen units from a viewport point (origin at the screen's centre, as under the screen camera).
Vector3 ViewportToScreen(const Vector3& v) {
  // At 1280 by 720 the viewport point (0.5, 0.5) becomes (0, 0), and (0.99, 0.9) becomes (627.2,
  // 288).
  const Vector3 res = CameraManager::SCREEN_RESOLUTION;
  // In front of the screen camera, like every element under it.
  return Vector3(v.x * res.x - res.x * 0.5f, v.y * res.y - res.y * 0.5f, 1.0f);
}

// Stopping straight after Play leaves the clip chosen but not running. A missing clip returns
// false and leaves the animator as it was.
bool PlayClip(engine::SpriteAnimator* a, const std::string& clip, bool stop) {
  if (!a || !a->HasClip(clip)) return false;
  a->Play(clip);
  if (stop) a->Stop();
  return true;
}

// Null covers every case without a human binding to ask: no character, no commander, a
// computer-led hero, or input of another kind. Callers therefore use it both as the test and as
// the source.
const Input_PLAYER* HumanInput(const Character* c) {
  const CharacterCommander* comm = c ? c->commander() : nullptr;
  if (!comm || !comm->isHuman()) return nullptr;
  return dynamic_cast<const Input_PLAYER*>(comm->input());
}

}  // namespace

// The fallback pad letters, used when no binding can be read. An unlisted action gives an empty
// name.
std::string HUDButtonHint::GetButtonNameFromAction(const std::string& action) {
  if (action == "Attack0") return "A";
  if (action == "Attack1") return "X";
  if (action == "Grab") return "Y";
  if (action == "Block") return "B";
  return "";
}

ButtonPrompt HUDButtonHint::ButtonFor(const Character* character, const std::string& actionName) {
  // A keyboard player told to press a pad letter he does not have could not follow the prompt:
  // ask the player's own binding on the device he last used.
  ButtonPrompt fixed{ControllerType::Joystick, GetButtonNameFromAction(actionName)};
  const Input_PLAYER* in = HumanInput(character);
  if (!in) return fixed;
  ControllerType type = ControllerType::Keyboard;
  // The type is passed in as Keyboard and read back after the call, since it decides how the name
  // is treated: pad names are filtered, key names are shown as they are. An empty name or any
  // other device falls back to the fixed pad letter.
  const std::string name = in->GetActionButton(actionName, type);
  if (name.empty()) return fixed;
  if (type == ControllerType::Joystick) return {type, QorGFXS::FilterButtonName(name)};
  if (type == ControllerType::Keyboard) return {type, name};
  return fixed;
}

void HUDButtonHint::Awake() {
  // The label's original place and scale are kept as the base for UpdateText and FitLabel, so
  // repeated shifts and shrinks never add up.
  if (engine::TextMeshBase* t = keyboardText.Get()) {
    _startPosText = t->transform().localPosition();
    _startScaleText = t->transform().localScale();
  }
  // The callback holds a plain pointer to this component, so it must not be called after the
  // component is gone.
  if (engine::SpriteAnimator* k = keyboardButton.Get())
    k->SetFrameEventCallback(
        [this](engine::SpriteAnimator& a, const engine::SpriteAnimationClip& c, int f) { UpdateText(a, c, f); });
}

void HUDButtonHint::Start() { Parent(); }

// Called by Start and by most Show variants, so a prompt shown before its Start is parented too.
// An existing parent is kept.
void HUDButtonHint::Parent() {
  if (transform().parent()) return;
  if (engine::Object* screen = engine::Object::FindWithTag("MainCamera"))
    transform().SetParent(&screen->transform(), false);
}

// Moves the label with the drawn key: on frame 1 it sits offsetText lower, on any other frame at
// its starting place.
void HUDButtonHint::UpdateText(engine::SpriteAnimator&, const engine::SpriteAnimationClip&, int frameNo) {
  engine::TextMeshBase* t = keyboardText.Get();
  if (!t) return;
  Vector3 p = _startPosText;
  if (frameNo == 1) p.y -= offsetText;
  t->transform().SetLocalPosition(p);
}

// Both the element and the fighter variants store their anchor in the same reference, so this one
// check serves both.
engine::Component* HUDButtonHint::Followed() const {
  engine::Component* owner = _gameElement.Get();
  // An element being destroyed this frame is already gone for the prompt.
  if (!owner || owner->gameObject()->destroyRequested()) return nullptr;
  return owner;
}

IGameElement* HUDButtonHint::gameElement() const { return dynamic_cast<IGameElement*>(Followed()); }

bool HUDButtonHint::IsShown() const { return gameObject()->activeSelf(); }

void HUDButtonHint::Show(Character* character, IGameElement* element, const std::string& actionName,
                         const Vector3& offset) {
  // The element interface is not itself a component, so the owner is found by a cast across types.
  // A null element, or one that is no component, gives null and hides the prompt.
  auto* owner = dynamic_cast<engine::Component*>(element);
  _gameElement = owner;
  // Place prefers a panel to an element, so an old panel left here would win over the new anchor.
  _transform.Reset();
  _offset = offset;
  if (!owner) {
    Hide();
    return;
  }
  _following = true;
  Parent();
  gameObject()->SetActive(true);
  ShowFor(ButtonFor(character, actionName), actionName);
  // Placed at once rather than waiting for LateUpdate, so the prompt does not start at its
  // previous spot.
  Place();
}

// The two characters play different parts: the first one's binding is shown, the second is the one
// the prompt follows.
void HUDButtonHint::Show(Character* character, Character& over, const std::string& actionName, const Vector3& offset) {
  _gameElement = &over;
  _transform.Reset();
  _offset = offset;
  _following = true;
  Parent();
  gameObject()->SetActive(true);
  ShowFor(ButtonFor(character, actionName), actionName);
  Place();
}

// Looks for the panel that displays this character and anchors to it. If there is none, or the
// character is null, the prompt stays exactly as it was.
void HUDButtonHint::Show(Character* character, const std::string& actionName, const Vector3& offset) {
  for (HUDPlayer* panel : engine::Object::FindObjectsOfType<HUDPlayer>()) {
    const HUDCharacter* hc = panel->hudCharacter.Get();
    if (!hc || !character || hc->character.Get() != character) continue;
    _offset = offset;
    _gameElement.Reset();
    _transform = panel->gameObject();
    _following = true;
    gameObject()->SetActive(true);
    ShowFor(ButtonFor(character, actionName), actionName);
    Place();
    return;
  }
}

void HUDButtonHint::Show(const Vector3& viewportPosition, const std::string& actionName) {
  gameObject()->SetActive(true);
  if (!LevelManager::exists()) return;
  LevelManager* lm = LevelManager::instance();
  Character* human = nullptr;
  // Valix is tried first, so when both heroes are human the prompt shows the binding of Valix's
  // player.
  for (Character* c : {lm->valix.Get(), lm->gorm.Get()})
    if (!human && HumanInput(c)) human = c;
  if (!human) return;
  _gameElement.Reset();
  _transform.Reset();
  // A fixed point has no anchor; with following left on, LateUpdate would take that for a lost
  // anchor and hide the prompt.
  _following = false;
  Parent();
  ShowFor(ButtonFor(human, actionName), actionName);
  transform().SetLocalPosition(ViewportToScreen(viewportPosition));
}

void HUDButtonHint::Hide() {
  _transform.Reset();
  _gameElement.Reset();
  _following = false;
  gameObject()->SetActive(false);
}

void HUDButtonHint::ShowFor(const ButtonPrompt& b, const std::string& actionName) {
  _actionName = actionName;
  SetAnimationAccordingToActionButton(b.type, b.buttonName, actionName);
}

// A pad button with an icon shows the pad and hides the cap and label; a key, or a pad button
// without an icon, does the reverse. Any other device type leaves the picture unchanged.
void HUDButtonHint::SetAnimationAccordingToActionButton(ControllerType type, const std::string& buttonName,
                                                        const std::string& actionName) {
  (void)actionName;  // the cabinet's coloured buttons would read it; the cabinet mode is off here
  engine::SpriteAnimator* pad = gamepadButton.Get();
  engine::SpriteAnimator* key = keyboardButton.Get();
  auto showKey = [&](const std::string& label) {
    if (pad) pad->gameObject()->SetActive(false);
    if (key) key->gameObject()->SetActive(true);
    // The cap is chosen by length in bytes: "F1" has 2 and gets the small one, "Tab" has 3 and
    // gets the long one.
    _shownClip = label.size() < 3 ? "keybSmall" : "keybLong";
    PlayClip(key, _shownClip, stopAnimation);
    _shownLabel = label;
    if (engine::TextMeshBase* t = keyboardText.Get()) {
      t->gameObject()->SetActive(true);
      t->SetText(label);
      // Fitted after the text is set, because the label's own width is what gets measured.
      FitLabel();
    }
  };
  if (type == ControllerType::Joystick) {
    const std::string clip = QorGFXS::GetButtonAnimationName(buttonName);
    if (pad && pad->HasClip(clip)) {
      if (key) key->gameObject()->SetActive(false);
      if (engine::TextMeshBase* t = keyboardText.Get()) t->gameObject()->SetActive(false);
      pad->gameObject()->SetActive(true);
      PlayClip(pad, clip, stopAnimation);
      _shownClip = clip;
      _shownLabel.clear();
      return;
    }
    // A pad button drawn by no icon (shoulders, sticks) still reads: its name on a cap.
    showKey(buttonName);
    return;
  }
  if (type == ControllerType::Keyboard) showKey(buttonName);
}

void HUDButtonHint::FitLabel() {
  engine::TextMeshBase* t = keyboardText.Get();
  engine::SpriteAnimator* key = keyboardButton.Get();
  if (!t || !key) return;
  // The scale is restored before measuring, or a label shrunk for the previous text would be
  // measured too narrow.
  t->transform().SetLocalScale(_startScaleText);
  const auto* cap = key->gameObject()->GetComponent<engine::Renderer>();
  if (!cap) return;
  // Long key names ("Left Stick Button", "Backspace") are wider than the long cap: the label
  // shrinks to the cap's face, inside its border.
  const float face = cap->bounds().size().x * kLabelFaceShare;
  const float width = t->bounds().size().x;
  // A label that already fits keeps its starting scale; it is never enlarged. With a face of 80
  // and a width of 100 the factor is 0.8, applied to x and y only.
  if (face <= 0.0f || width <= face) return;
  const float f = face / width;
  t->transform().SetLocalScale(Vector3(_startScaleText.x * f, _startScaleText.y * f, _startScaleText.z));
}

void HUDButtonHint::Place() {
  // A panel is followed by world position, with the offset added directly. The other anchors go
  // through the game camera and end as a local position under the screen camera.
  if (engine::Object* panel = _transform.Get()) {
    transform().SetPosition(panel->transform().position() + _offset);
    return;
  }
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  engine::Component* followed = Followed();
  if (!followed || !cam) return;
  const IGameElement* e = dynamic_cast<const IGameElement*>(followed);
  const auto* fighter = dynamic_cast<const Character*>(followed);
  if (!e && !fighter) return;
  // The offset is added in world space, before projection, so its size on the screen depends on
  // the camera's view.
  Vector3 v = cam->WorldToViewportPoint((e ? e->GetPosition() : fighter->GetPosition()) + _offset);
  // Kept on the screen: an element out of view has its prompt at the nearest edge.
  v.x = std::clamp(v.x, 0.01f, 0.99f);
  // The vertical margin is wider than the horizontal one: a point at 1.3 is held at 0.9, which at
  // 720 is 288 units above the centre.
  v.y = std::clamp(v.y, 0.1f, 0.9f);
  transform().SetLocalPosition(ViewportToScreen(v));
}

// Runs after the frame's Update calls, so the prompt uses the position its anchor has reached by
// then.
void HUDButtonHint::LateUpdate() {
  if (!_following) return;
  if (!_transform && !Followed()) {
    // What it pointed at is gone: never left hanging over nothing.
    Hide();
    return;
  }
  Place();
}

void HUDButtonHint::OnDestroy() {
  // The level manager is tested first because the prompt may be destroyed when none exists.
  if (LevelManager::exists()) LevelManager::instance()->hintManager().Clear(this);
}

void HUDButtonHint::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDButtonHint>("HUDButtonHint")
      .Base<engine::Component>()
      .Field("gamepadButton", &HUDButtonHint::gamepadButton)
      .Field("keyboardButton", &HUDButtonHint::keyboardButton)
      .Field("keyboardText", &HUDButtonHint::keyboardText)
      .Field("offsetText", &HUDButtonHint::offsetText)
      .Field("stopAnimation", &HUDButtonHint::stopAnimation)
      .Method("Hide", &HUDButtonHint::Hide);
}

}  // namespace qor
