/*
 * Drives a menu window from opening to back press and registers the menu types. Open activates the
 * object and hands `firstSelected` to the GUIManager service, Close takes the elements out of it,
 * and Update turns a back press into a sound and the two back events. `_opening` and
 * `_openedFrame` link these steps: the first leaves the selection to Open, the second holds the
 * back press off for the frame of showing.
 */
#include "game/ui/GUIContainer.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/ui/ButtonIcons.h"
#include "game/ui/CharacterSkinSelector.h"
#include "game/ui/ControlsHelpText.h"
#include "game/ui/Credits.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIFX.h"
#include "game/ui/GUILeaderboardContainer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GUIOptionWidgets.h"
#include "game/ui/GUIPausePlayerWindows.h"
#include "game/ui/GUIWikiContainer.h"
#include "game/ui/Jukebox.h"
#include "game/ui/KeyboardRemapScreen.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuTemp.h"
#include "game/ui/Splash.h"
#include "game/ui/VelbricText.h"

namespace qor {

void GUIContainer::Open() {
  // Opening a window that is already open does not hold its back press off again.
  if (!gameObject()->activeInHierarchy()) {
    // Raised just around SetActive, so that OnEnable, called by the activation, returns before its
    // own choice of selection.
    _opening = true;
    gameObject()->SetActive(true);
    _opening = false;
    _openedFrame = engine::Time::frameCount();
  }
  // Runs for an already open window too, so a repeated Open moves the selection back to
  // `firstSelected`.
  if (GUISelectableElement* first = firstSelected.Get()) GUIManager::instance()->SelectElement(first);
}

// With `disable` false the object stays active, so Update goes on answering the back press
// although the elements have left the service.
void GUIContainer::Close(bool disable) {
  for (GUISelectableElement* e : engine::Object::FindObjectsOfType<GUISelectableElement>(false)) e->RemoveFromManager();
  if (disable) gameObject()->SetActive(false);
}

void GUIContainer::OnEnable() {
  // Stamped before the early return, so that a window shown by activation alone also skips the
  // press of that frame.
  _openedFrame = engine::Time::frameCount();
  if (_opening) return;
  // Shown by activation alone: take the selection unless another open window holds it.
  GUISelectableElement* first = firstSelected.Get();
  if (!first) return;
  GUISelectableElement* current = GUIManager::instance()->currentElement();
  // A selected element counts only while it is visible; one left over in a hidden window gives way
  // to `first`.
  if (!current || !current->gameObject()->activeInHierarchy()) GUIManager::instance()->SelectElement(first);
}

// A window shown in frame 100 ignores the back press in frame 100 and reads it from frame 101 on.
void GUIContainer::Update() {
  // A window opened by this frame's press (the back of another window) must not take it again.
  if (_openedFrame == engine::Time::frameCount()) return;
  if (!GUIManager::GetAbortDown()) return;
  if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent("event:/GUI/Back", transform().position(), 1.0f);
  OnBack.Raise(*this);
  SceneOnBack.Invoke();
}

void GUIContainer::Register(engine::TypeRegistry& reg) {
  GUIManager::Register(reg);
  reg.Class<GUIContainer>("GUIContainer")
      .Base<engine::Component>()
      .Field("SceneOnBack", &GUIContainer::SceneOnBack)
      .Field("firstSelected", &GUIContainer::firstSelected)
      .Method("Open", &GUIContainer::Open);
  reg.Class<GUIVerticalMenu>("GUIVerticalMenu").Base<GUIContainer>().Field("hand", &GUIVerticalMenu::hand);
  RegisterGUIButtons(reg);
  RegisterGUIOptionWidgets(reg);
  KeyboardRemapScreen::Register(reg);
  Credits::Register(reg);
  Splash::Register(reg);
  ControlsHelpText::Register(reg);
  GUIPausePlayerControlsContainer::Register(reg);
  GUIPausePlayerDropContainer::Register(reg);
  RegisterButtonIcons(reg);
  GUIFX::Register(reg);
  CharacterSkinSelector::Register(reg);
  GUILeaderboardContainer::Register(reg);
  MenuTemp::Register(reg);
  GUIWikiContainer::Register(reg);
  Jukebox::Register(reg);
  MainMenu::Register(reg);
  VelbricText::Register(reg);
}

// Called first by GUIContainer::Register; it also registers GUISelectableElement, the base that
// the button kinds build on.
void GUIManager::Register(engine::TypeRegistry& reg) {
  reg.Class<GUIManager>("GUIManager").Base<engine::Component>().Field("toggle", &GUIManager::toggle);
  reg.Class<GUISelectableElement>("GUISelectableElement")
      .Base<engine::Component>()
      .Field("SceneOnSelect", &GUISelectableElement::SceneOnSelect)
      .Field("SceneOnDeselect", &GUISelectableElement::SceneOnDeselect)
      .Field("SceneOnConfirmDown", &GUISelectableElement::SceneOnConfirmDown)
      .Field("SceneOnConfirmUp", &GUISelectableElement::SceneOnConfirmUp);
}

}  // namespace qor
