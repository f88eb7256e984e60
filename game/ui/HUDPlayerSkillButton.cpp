/*
 * Shows which button triggers an action, as a pad picture or a key cap with text. Show finds the
 * player's active controller, asks the input mapping for the bound element and passes its name on
 * to choose a clip. The controller type found there is kept, and SetPressed and SetReleased later
 * use it to pick the animator whose frame they change. The clips are therefore never left playing:
 * frame 0 is the released look and frame 1 the pressed one.
 */
#include "game/ui/HUDPlayerSkillButton.h"

#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "game/characters/QorGFXS.h"

namespace qor {

using engine::ControllerType;

// The animated cap's text wins over the plain label, and the result is null if neither is set.
engine::TextMeshBase* HUDPlayerSkillButton::Label() const {
  if (engine::TextMeshBase* t = keyboardText.Get()) return t;
  return label.Get();
}

void HUDPlayerSkillButton::Awake() {
  // The rest position is stored once, and the callback offsets from it each time, so repeated
  // presses don't push the text further down.
  if (engine::TextMeshBase* t = Label()) _startPosText = t->transform().localPosition();
  if (engine::SpriteAnimator* k = keyboardButton.Get())
    k->SetFrameEventCallback([this](engine::SpriteAnimator&, const engine::SpriteAnimationClip&, int frame) {
      // Frame 1 lowers the text by offsetText to follow the pressed cap; any other frame puts it
      // back.
      if (engine::TextMeshBase* t = Label())
        t->transform().SetLocalPosition(_startPosText - engine::Vector3(0.0f, frame == 1 ? offsetText : 0.0f, 0.0f));
    });
}

// A null player gives null, without falling back to the keyboard.
engine::Controller* HUDPlayerSkillButton::GetActiveController(const engine::InputPlayer* player) {
  if (!player) return nullptr;
  if (engine::Controller* c = player->lastActiveController().Get()) return c;
  const auto pads = player->joysticks();
  if (!pads.empty()) return pads.front();
  engine::InputManager* input = engine::InputManager::Current();
  return input ? &input->keyboard() : nullptr;
}

std::string HUDPlayerSkillButton::GetActionButton(const engine::InputPlayer* player, const std::string& actionID,
                                                  ControllerType& controllerType) {
  const engine::Controller* c = GetActiveController(player);
  // The out parameter is written before any early return, so the caller gets a usable type even
  // with an empty name. Having no controller counts as Keyboard.
  controllerType = c ? c->type() : ControllerType::Keyboard;
  engine::InputManager* input = engine::InputManager::Current();
  // Without an input manager the id is -1, the same path as an unknown action.
  const int id = input ? input->GetActionId(actionID) : -1;
  if (id < 0 || !player) return "";
  const auto element = player->FirstElementMapWithAction(controllerType, id);
  return element ? element->elementName() : "";
}

void HUDPlayerSkillButton::Show(int player, const std::string& actionName) {
  playerId = player;
  action = actionName;
  // An earlier call may have switched off the pad, key or text, so the children are all switched
  // on before the choice is made anew. The component's own object, which Hide switches off, is
  // left as it is.
  for (engine::Transform* child : transform().children())
    if (!child->gameObject()->activeSelf()) child->gameObject()->SetActive(true);
  engine::InputManager* input = engine::InputManager::Current();
  const engine::InputPlayer* p = input ? input->GetPlayer(player) : nullptr;
  const std::string button = GetActionButton(p, actionName, _controllerType);
  SetAnimationAccordingToActionButton(_controllerType, button, actionName);
}

void HUDPlayerSkillButton::SetAnimationAccordingToActionButton(ControllerType type, const std::string& buttonName,
                                                               const std::string& actionName) {
  (void)actionName;  // the cabinet's coloured buttons would read it; the cabinet mode is off here
  engine::SpriteAnimator* pad = gamepadButton.Get();
  engine::SpriteAnimator* key = keyboardButton.Get();
  engine::TextMeshBase* text = Label();
  if (type == ControllerType::Joystick) {
    const std::string clip = QorGFXS::GetButtonAnimationName(buttonName);
    if (pad && pad->HasClip(clip)) {
      if (key) key->gameObject()->SetActive(false);
      // Only the animated cap's text is hidden; the plain label stays visible beside the pad
      // picture.
      if (text && text != label.Get()) text->gameObject()->SetActive(false);
      pad->gameObject()->SetActive(true);
      // Play selects the clip and Stop halts it, leaving the frame to SetLook.
      pad->Play(clip);
      pad->Stop();
      return;
    }
    // No picture for that pad element: its name on the cap reads as well.
    if (text) text->SetText(QorGFXS::FilterButtonName(buttonName));
    return;
  }
  // Controller types other than pad and keyboard leave the icon unchanged.
  if (type != ControllerType::Keyboard) return;
  if (pad) pad->gameObject()->SetActive(false);
  if (key) {
    key->gameObject()->SetActive(true);
    // Names over two characters take the wide cap: "F1" fits the small one, "Esc" needs the long
    // one.
    const char* clip = buttonName.size() > 2 ? "keybLong" : "keybSmall";
    if (key->HasClip(clip)) {
      key->Play(clip);
      key->Stop();
    }
  }
  if (text) {
    text->gameObject()->SetActive(true);
    // An unbound action arrives as an empty name and blanks the cap.
    text->SetText(buttonName);
  }
}

void HUDPlayerSkillButton::SetLook(int frame) {
  engine::SpriteAnimator* a = nullptr;
  if (_controllerType == ControllerType::Joystick) a = gamepadButton.Get();
  if (_controllerType == ControllerType::Keyboard) a = keyboardButton.Get();
  // The clip check skips an animator that has not been given a clip yet.
  if (a && a->CurrentClip()) a->SetFrame(frame, true);
  // A plain cap shows the press on its label.
  if (engine::TextMesh* t = label.Get(); t && !keyboardButton)
    t->SetColor(frame == 1 ? engine::Color(1, 0.85f, 0.3f, 1) : engine::Color(1, 1, 1, 1));
}

void HUDPlayerSkillButton::Hide() { gameObject()->SetActive(false); }

// The look depends on the controller type stored by the last Show, so call that first.
void HUDPlayerSkillButton::SetPressed() {
  pressed = true;
  SetLook(1);
}

void HUDPlayerSkillButton::SetReleased() {
  pressed = false;
  SetLook(0);
}

void HUDPlayerSkillButton::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDPlayerSkillButton>("HUDPlayerSkillButton")
      .Base<engine::Component>()
      .Field("gamepadButton", &HUDPlayerSkillButton::gamepadButton)
      .Field("keyboardButton", &HUDPlayerSkillButton::keyboardButton)
      .Field("keyboardText", &HUDPlayerSkillButton::keyboardText)
      .Field("label", &HUDPlayerSkillButton::label)
      .Field("offsetText", &HUDPlayerSkillButton::offsetText);
}

}  // namespace qor
