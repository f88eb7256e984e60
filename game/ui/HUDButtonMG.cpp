/*
 * Turns an action into a button name and shows one of two pictures for it, the pad icon or the key
 * cap with a label. Start picks a default hero and hooks the key's frame callback, Update reacts
 * to ShowHUD, and Show asks HUDButtonHint::ButtonFor for the binding before
 * SetAnimationAccordingToActionButton switches the objects. The callback places the label relative
 * to the position stored in Start.
 */
#include "game/ui/HUDButtonMG.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/QorGFXS.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/HUDButtonHint.h"

namespace qor {

using engine::ControllerType;

// These strings are the action names handed to ButtonFor, and Register gives the enum values the
// same words, so a new action needs an entry in both places.
const char* HUDButtonMG::ActionName(Action a) {
  switch (a) {
    case Action::Attack0:
      return "Attack0";
    case Action::Attack1:
      return "Attack1";
    case Action::Block:
      return "Block";
    case Action::Grab:
      return "Grab";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "";
}

void HUDButtonMG::Start() {
  if (!character && LevelManager::exists()) character = LevelManager::instance()->gorm;
  // The rest position is read once and the callback subtracts from it, not from the current
  // position, so repeated presses do not add up. With a rest y of 5 and offsetText 1, the label
  // sits at 4 on frame 1 and at 5 on other frames.
  if (engine::TextMeshBase* t = keyboardText.Get()) _startPosText = t->transform().localPosition();
  if (engine::SpriteAnimator* k = keyboardButton.Get())
    k->SetFrameEventCallback([this](engine::SpriteAnimator&, const engine::SpriteAnimationClip&, int frame) {
      if (engine::TextMeshBase* t = keyboardText.Get())
        t->transform().SetLocalPosition(_startPosText - engine::Vector3(0.0f, frame == 1 ? offsetText : 0.0f, 0.0f));
    });
  if (!HintManager::toggle) gameObject()->SetActive(false);
}

void HUDButtonMG::Update() {
  if (!HintManager::toggle) {
    gameObject()->SetActive(false);
    return;
  }
  // Clearing the flag makes this a one-shot; left set, Show would restart the clip from startFrame
  // on every frame.
  if (ShowHUD) {
    Show();
    ShowHUD = false;
  }
}

void HUDButtonMG::Show() {
  const std::string actionName = ActionName(action);
  // The button of the hero's player on his own device, as the small prompts show it.
  const ButtonPrompt b = HUDButtonHint::ButtonFor(character.Get(), actionName);
  SetAnimationAccordingToActionButton(b.type, b.buttonName, actionName);
}

// Only the objects are switched off, so shownClip() still names the last clip after this.
void HUDButtonMG::Hide() {
  if (engine::SpriteAnimator* p = gamepadButton.Get()) p->gameObject()->SetActive(false);
  if (engine::SpriteAnimator* k = keyboardButton.Get()) k->gameObject()->SetActive(false);
}

void HUDButtonMG::SetAnimationAccordingToActionButton(ControllerType type, const std::string& buttonName,
                                                      const std::string& actionName) {
  (void)actionName;  // the cabinet's coloured buttons would read it; the cabinet mode is off here
  engine::SpriteAnimator* pad = gamepadButton.Get();
  engine::SpriteAnimator* key = keyboardButton.Get();
  const std::string padClip = QorGFXS::GetButtonAnimationName(buttonName) + "_big";
  // The clip is checked before anything is switched, so a pad button without a big clip falls
  // through with the key cap still available.
  if (type == ControllerType::Joystick && pad && pad->HasClip(padClip)) {
    if (key) key->gameObject()->SetActive(false);
    pad->gameObject()->SetActive(true);
    pad->PlayFromFrame(padClip, startFrame);
    _shownClip = padClip;
    return;
  }
  // Other controller types leave the prompt as it was.
  if (type != ControllerType::Keyboard && type != ControllerType::Joystick) return;
  // A key, or a pad element drawn by no big picture: the name on the big cap.
  if (pad) pad->gameObject()->SetActive(false);
  if (key) {
    key->gameObject()->SetActive(true);
    if (key->HasClip("key_big")) key->PlayFromFrame("key_big", startFrame);
  }
  _shownClip = "key_big";
  if (engine::TextMeshBase* t = keyboardText.Get()) t->SetText(buttonName);
}

void HUDButtonMG::Register(engine::TypeRegistry& reg) {
  reg.Enum<Action>(
      "HUDButtonMG.Action",
      {{"Attack0", Action::Attack0}, {"Attack1", Action::Attack1}, {"Block", Action::Block}, {"Grab", Action::Grab}});
  reg.Class<HUDButtonMG>("HUDButtonMG")
      .Base<engine::Component>()
      .Field("ShowHUD", &HUDButtonMG::ShowHUD)
      .Field("gamepadButton", &HUDButtonMG::gamepadButton)
      .Field("keyboardButton", &HUDButtonMG::keyboardButton)
      .Field("keyboardText", &HUDButtonMG::keyboardText)
      .Field("startFrame", &HUDButtonMG::startFrame)
      .Field("character", &HUDButtonMG::character)
      .Field("action", &HUDButtonMG::action)
      .Field("offsetText", &HUDButtonMG::offsetText)
      .Method("Show", &HUDButtonMG::Show)
      .Method("Hide", &HUDButtonMG::Hide);
}

}  // namespace qor
