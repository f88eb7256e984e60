#pragma once
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "game/core/GameState.h"
#include "game/ui/PlayOverlays.h"

namespace engine {
class TypeRegistry;
class Renderer;
class Light;
class Vignette;
class ColorBlend;
class Object;
class Camera;
}  // namespace engine

namespace qor {

class H725;
class GUIContainer;

/// The pause menu's state: a staged cabinet whose screen replays the recorded play, a snapshot on the
/// mix, and the menu windows; resuming fades back into play.
class GameState_PAUSE : public GameState {
 public:
  /// Id of the input player who opened the menu; -1 when every player drives it.
  static inline int caller = -1;

  engine::Ref<H725> h725;
  engine::Ref<engine::Renderer> quadRenderer;
  engine::Ref<engine::Renderer> reflectionsRenderer;
  engine::Ref<engine::Renderer> coinOpRenderer;
  std::vector<engine::Ref<engine::Light>> lights;
  engine::Ref<engine::Vignette> vignette;
  engine::Ref<engine::ColorBlend> blend;
  std::vector<engine::Ref<engine::Renderer>> titleTexts;
  engine::Ref<engine::Object> switchButton;
  engine::Ref<engine::Object> switchGormPortrait;
  engine::Ref<engine::Object> switchValixPortrait;
  engine::Ref<GUIContainer> mainWindow;
  engine::Ref<GUIContainer> dropWindow;
  engine::Ref<GUIContainer> controlsWindow;

  void Begin() override;
  void End() override;
  void Update() override;
  void OnDestroy() override;
  void UpdateSwitchButton();
  void BeginResume();
  void EnableMenuInputsForAllPlayers();
  [[nodiscard]] bool fading() const { return _fading; }

  // Menu handlers bound in scene data.
  void hClickOnDrop();
  void hClickOnControls();
  void hBackFromDrop();
  void hBackFromControls();
  void hBackFromMain();
  void hClickOnRestart();
  void hClickOnBackToMainMenu();
  void hSwitch();
  /// Logs the menu's current element (bound to the entries' select event).
  void hButtonSelect();

  static void Register(engine::TypeRegistry& reg);

 private:
  /// The staged scene's own camera, which carries the stage's vignette and blend; else the main camera.
  [[nodiscard]] engine::Camera* StageCamera() const;
  engine::Routine EnterAnimation();
  engine::Routine ExitAnimation();
  engine::Routine ResumeFade();
  float _changeTime = 0.0f;
  float _changeMaxTime = 1.0f;
  /// `time()` when this pause opened: the back key's first second counts from each opening, so the
  /// key that opened a later pause, still held, does not close it again at once.
  float _openedAt = 0.0f;
  engine::EventInstance _pauseSnapShot;
  bool _fading = false;
  engine::Connection _disconnection;
  PlayOverlays _overlays;
};

/// A pause state open to every player.
class GameState_GAMEOVER : public GameState_PAUSE {
 public:
  void Begin() override;
};

}  // namespace qor
