/*
 * Draws control prompts by asking the input manager which button or key is bound to an action,
 * then choosing a sprite clip, a label or a rotated arrow for it. Children start hidden, and an
 * icon's Initialize shows them, looks up the binding and writes the caption last. Pad icons run
 * Initialize themselves after a short delay, single-key icons run it from Start, and axis icons
 * wait for a call from outside. Pad icons also rewrite their caption when the language changes and
 * can be synced again together through RefreshAll.
 */
#include "game/ui/ButtonIcons.h"

#include <numbers>
#include <optional>

#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/QorGFXS.h"
#include "game/services/Localization.h"
#include "game/services/LocalizationFonts.h"

namespace qor {

namespace {

// Null without an input manager, so callers test the player before asking for bindings.
engine::InputPlayer* PlayerOf(int id) {
  engine::InputManager* input = engine::InputManager::Current();
  return input ? input->GetPlayer(id) : nullptr;
}

// Without an input manager the result is -1; callers treat any negative id as an unknown action
// and skip the binding lookup.
int ActionOf(const std::string& name) {
  engine::InputManager* input = engine::InputManager::Current();
  return input ? input->GetActionId(name) : -1;
}

// The limit is two characters: "Q" and "F1" get the small cap, "F10" and "Space" the long one.
const char* CapFor(const std::string& keyName) { return keyName.size() < 3 ? "keybSmall" : "keybLong"; }

// A missing cap or clip is passed over, which leaves the current picture in place.
void PlayCap(engine::SpriteAnimator* cap, const char* clip) {
  if (cap && cap->HasClip(clip)) cap->Play(clip);
}

// Only the label's first child counts as the arrow, so the order of its children matters. Null
// when there is no label or it has no children.
engine::Object* ArrowOf(engine::TextMeshBase* label) {
  if (!label || label->transform().childCount() == 0) return nullptr;
  return label->transform().GetChild(0)->gameObject();
}

}  // namespace

void ButtonIconBase::Awake() { ShowChildren(false); }

// Switches the direct children only. The icon's own object is left as it is, so hiding the picture
// does not switch off the component that must show it later.
void ButtonIconBase::ShowChildren(bool on) {
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject()->SetActive(on);
}

void ButtonIconBase::SyncTexts() {
  const std::string caption = Localization::GetSentence(sentencesID);
  for (const engine::Ref<engine::TextMeshBase>& r : texts)
    if (engine::TextMeshBase* t = r.Get()) {
      t->SetText(caption);
      // The font step comes after SetText, so it works on a mesh that already holds the new
      // sentence.
      if (LocalizationFontsManager* fonts = LocalizationFontsManager::instance()) fonts->Process(t);
    }
}

void GamepadButtonIcon::Start() { StartRoutine(DelayedInitialize()); }

engine::Routine GamepadButtonIcon::DelayedInitialize() {
  // The pads are assigned to their players during the first frames.
  co_await engine::WaitForSeconds(0.1f);
  Initialize();
}

// Can run more than once, since it is also registered as a callable method. The icon goes away
// when there is no input manager, no player or no pad; otherwise the button is synced first and
// the caption follows.
void GamepadButtonIcon::Initialize() {
  ShowChildren(true);
  engine::InputManager* input = engine::InputManager::Current();
  engine::InputPlayer* p = PlayerOf(playerIndex);
  if (!input || input->playerCount() < 1 || !p || p->joystickCount() < 1) {
    engine::Object::Destroy(gameObject());
    return;
  }
  Sync();
  // Sync may just have asked for this object's destruction because of a missing binding; an icon
  // on its way out must not go on to subscribe to language changes.
  if (gameObject()->destroyRequested()) return;
  SyncTexts();
  // One subscription however often the icon is initialised.
  if (!_subscribed) {
    _subscribed = true;
    _languageListener =
        Localization::instance().OnLanguageChanged.Subscribe([this] { SyncTexts(); }, engine::LifeToken(this));
  }
}

// Takes the first pad binding of the action and plays the clip named after its element. Without a
// binding it returns early, so the done flag is not set by that call; with an unknown action the
// picture is left alone and the flag is set all the same.
void GamepadButtonIcon::Sync() {
  const int action = ActionOf(actionID);
  if (action >= 0) {
    engine::InputPlayer* p = PlayerOf(playerIndex);
    const std::optional<engine::ActionElementMap> b =
        p ? p->FirstElementMapWithAction(engine::ControllerType::Joystick, action) : std::nullopt;
    if (!b) {
      if (destroyIfJoystickNotFound) engine::Object::Destroy(gameObject());
      return;
    }
    if (engine::SpriteAnimator* a = button.Get()) {
      const std::string clip = QorGFXS::GetButtonAnimationName(b->elementName());
      if (a->HasClip(clip))
        a->Play(clip);
      else
        engine::Log::Warningf("Pad icon: no clip '{}'", clip);
      // Stop has to follow Play: the other way round the clip would start running again.
      if (staticAnim) a->Stop();
    }
  }
  _syncDone = true;
}

void GamepadButtonIcon::RefreshAll() {
  for (GamepadButtonIcon* icon : engine::Object::FindObjectsOfType<GamepadButtonIcon>()) icon->Sync();
}

// The listener captures this icon, so the connection must not outlive it.
void GamepadButtonIcon::OnDestroy() { _languageListener.Remove(); }

void KeyboardButtonIcon::Start() { Initialize(playerID); }

// Shows the first keyboard binding of the action for the given player, which need not be the one
// in playerID. A known action without a key, or without a player, removes the icon; an unknown
// action leaves the cap as it is and still writes the caption.
void KeyboardButtonIcon::Initialize(int pID) {
  ShowChildren(true);
  const int action = ActionOf(actionID);
  if (action >= 0) {
    engine::InputPlayer* p = PlayerOf(pID);
    const std::optional<engine::ActionElementMap> b =
        p ? p->FirstElementMapWithAction(engine::ControllerType::Keyboard, action) : std::nullopt;
    if (!b) {
      engine::Object::Destroy(gameObject());
      return;
    }
    // The cabinet's button colours and labels are not built: the cabinet mode is off in this game.
    PlayCap(button.Get(), CapFor(b->elementName()));
    if (engine::TextMeshBase* t = buttonText.Get()) t->SetText(b->elementName());
    if (engine::SpriteAnimator* a = button.Get(); a && staticAnim) a->Stop();
  }
  SyncTexts();
}

// Each axis fills two caps, its positive pole being right or up and its negative pole left or
// down.
void KeyboardAxisIcon::Initialize(int pID) {
  ShowChildren(true);
  SetAxis(pID, actionX, engine::Pole::Positive, buttonR.Get(), buttonTextR.Get());
  SetAxis(pID, actionX, engine::Pole::Negative, buttonL.Get(), buttonTextL.Get());
  SetAxis(pID, actionY, engine::Pole::Positive, buttonU.Get(), buttonTextU.Get());
  SetAxis(pID, actionY, engine::Pole::Negative, buttonD.Get(), buttonTextD.Get());
  SyncTexts();
}

// Goes through all keyboard bindings of the action and draws those of the wanted pole. They share
// one cap, so with several matches the last one stays visible. With no match the cap keeps its
// earlier look, and the icon is not destroyed.
void KeyboardAxisIcon::SetAxis(int pID, const std::string& action, engine::Pole pole, engine::SpriteAnimator* button,
                               engine::TextMeshBase* buttonText) {
  if (!button) return;
  const int id = ActionOf(action);
  engine::InputPlayer* p = PlayerOf(pID);
  if (id < 0 || !p) return;
  engine::Object* arrow = ArrowOf(buttonText);
  for (const engine::ActionElementMap& b : p->ElementMapsWithAction(engine::ControllerType::Keyboard, id)) {
    if (b.axisContribution != pole) continue;
    // Back to label on, arrow off before each match, so that nothing remains of an earlier binding
    // or an earlier call.
    if (buttonText) buttonText->SetEnabled(true);
    if (arrow) arrow->SetActive(false);
    const std::string& name = b.elementName();
    const bool arrows = !lettersByName;  // W, A, S, D drawn as arrows too
    // Optional because 0 is a real angle, the one for right; an empty value means the key is shown
    // by name.
    std::optional<float> angle;
    if (name == "Right Arrow" || (arrows && name == "D"))
      angle = 0.0f;
    else if (name == "Left Arrow" || (arrows && name == "A"))
      angle = 180.0f;
    else if (name == "Up Arrow" || (arrows && name == "W"))
      angle = 90.0f;
    else if (name == "Down Arrow" || (arrows && name == "S"))
      angle = 270.0f;
    if (angle) {
      if (buttonText) buttonText->SetEnabled(false);
      if (arrow) {
        arrow->SetActive(true);
        // Turning about z runs counterclockwise, so the arrow that points right unrotated points
        // up at 90 degrees and down at 270.
        arrow->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, *angle));
      }
    } else {
      PlayCap(button, name.size() > 2 ? "keybLong" : "keybSmall");
      if (buttonText) buttonText->SetText(name);
    }
  }
  if (staticAnim) button->Stop();
}

// The base class carries the shared fields, so the three icon classes list only their own.
void RegisterButtonIcons(engine::TypeRegistry& reg) {
  reg.Class<ButtonIconBase>("ButtonIconBase")
      .Base<engine::Component>()
      .Field("sentencesID", &ButtonIconBase::sentencesID)
      .Field("texts", &ButtonIconBase::texts)
      .Field("staticAnim", &ButtonIconBase::staticAnim);
  reg.Class<GamepadButtonIcon>("GamepadButtonIcon")
      .Base<ButtonIconBase>()
      .Field("actionID", &GamepadButtonIcon::actionID)
      .Field("playerIndex", &GamepadButtonIcon::playerIndex)
      .Field("button", &GamepadButtonIcon::button)
      .Field("destroyIfJoystickNotFound", &GamepadButtonIcon::destroyIfJoystickNotFound)
      .Method("Initialize", &GamepadButtonIcon::Initialize);
  reg.Class<KeyboardButtonIcon>("KeyboardButtonIcon")
      .Base<ButtonIconBase>()
      .Field("actionID", &KeyboardButtonIcon::actionID)
      .Field("button", &KeyboardButtonIcon::button)
      .Field("buttonText", &KeyboardButtonIcon::buttonText)
      .Field("playerID", &KeyboardButtonIcon::playerID);
  reg.Class<KeyboardAxisIcon>("KeyboardAxisIcon")
      .Base<ButtonIconBase>()
      .Field("actionX", &KeyboardAxisIcon::actionX)
      .Field("actionY", &KeyboardAxisIcon::actionY)
      .Field("buttonR", &KeyboardAxisIcon::buttonR)
      .Field("buttonL", &KeyboardAxisIcon::buttonL)
      .Field("buttonU", &KeyboardAxisIcon::buttonU)
      .Field("buttonD", &KeyboardAxisIcon::buttonD)
      .Field("buttonTextR", &KeyboardAxisIcon::buttonTextR)
      .Field("buttonTextL", &KeyboardAxisIcon::buttonTextL)
      .Field("buttonTextU", &KeyboardAxisIcon::buttonTextU)
      .Field("buttonTextD", &KeyboardAxisIcon::buttonTextD)
      .Field("lettersByName", &KeyboardAxisIcon::lettersByName);
}

}  // namespace qor
