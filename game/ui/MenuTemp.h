#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Renderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class GUIContainer;

/// The development level menu: buttons that load fixed level scenes through the character
/// selection, the colour selection, options and quit. A level whose scene is not shipped does
/// nothing (logged) rather than fading into an empty screen.
class MenuTemp : public engine::Component {
 public:
  engine::Ref<engine::Renderer> screenQuad;
  engine::Ref<engine::Object> menu;
  engine::Ref<GUIContainer> mainWindow, optionsWindow, quitWindow;
  engine::Ref<engine::Object> characterSelector;

  void LoadWestern() { Load("LVL_WESTERN_draft", true); }
  void LoadTrain() { Load("LVL_TRAIN_draft", true); }
  void LoadSet() { Load("LVL_SET_draft", true); }
  void LoadLunaPark() { Load("LVL_LUNAPARK", true); }
  void LoadLab() { Load("LVL_LAB", true); }
  void LoadDuneBuggy() { Load("LVL_DUNEBUGGY", true); }
  void LoadTutorial() { Load("LVL_TUTORIAL_draft", true); }
  void LoadColors() { Load("MENU_SKINCOLORSELECTOR", false); }
  void hClickOnOptions();
  void hBackFromOptions();
  void hClickOnQuit();
  void hBackFromQuit();
  void hQuitDo();
  /// Back out of the character selection into this menu's main window (this menu's own way back:
  /// the selection's back control looks for it when there is no main menu).
  void hBackFromCharacterSelector();

  void Start() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void Load(const std::string& levelName, bool goToPlayerSelector);
  engine::Routine LoadLevel(std::string levelName, bool goToPlayerSelector);
  [[nodiscard]] engine::Object* menuRoot() const;
  bool _loading = false;
};

}  // namespace qor
