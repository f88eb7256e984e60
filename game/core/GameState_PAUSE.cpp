/*
 * Runs the pause stage with its menu windows, and serves as the base of game over. Begin gives
 * menu control to one player or to all, hides play's overlays, puts a picture on the cabinet
 * screen and starts the entrance. Update then animates lights, recorder and camera size until a
 * resume begins. Resuming goes through BeginResume, where ResumeFade and ExitAnimation run side by
 * side and the fade finally calls Game::Resume, whose state change runs End. Restart and the main
 * menu leave by another way, without that fade.
 */
#include "game/core/GameState_PAUSE.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/H725.h"
#include "game/core/LevelLogic.h"
#include "game/core/Main.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/ui/GUIManager.h"

namespace qor {

namespace {
// Halving keeps the colour channels at or below 0.5, so the flicker stays dim.
engine::Color HalfRandomColor() { return engine::Random::ColorHSV(0, 1, 0, 1, 0, 1) * 0.5f; }
}  // namespace

// The stage's own camera comes first; the main camera is the fallback, and callers still check for
// null.
engine::Camera* GameState_PAUSE::StageCamera() const {
  if (auto* own = gameObject()->GetComponentInChildren<engine::Camera>(true)) return own;
  return engine::Camera::main();
}

void GameState_PAUSE::Begin() {
  // With a caller, that player alone drives the menu. If a game pad is disconnected, the menu
  // opens to all players, so it cannot be left without anyone able to use it. A negative caller
  // gives it to all from the start.
  if (caller >= 0) {
    GUIManager::EnableMenuInputs(caller);
    if (Main* main = Main::instance())
      _disconnection = main->OnGamePadDisconnection.Subscribe([this] { EnableMenuInputsForAllPlayers(); }, this);
  } else {
    GUIManager::EnableMenuInputs();
  }
  GameState::Begin();
  // The state's clock is never reset, so the opening moment has to be stored: opened at 12
  // seconds, the back action works from 13.
  _openedAt = time();
  // The stage shows its own title and menu: play's HUD, hands and in-level texts would cover them.
  {
    CameraManager* cams = CameraManager::Current();
    const Game* game = Game::exists() ? Game::instance() : nullptr;
    _overlays.Hide(game ? game->gameObject() : gameObject(), cams ? cams->screenQuad.Get() : nullptr);
  }
  // The stage animates by deltaTime, which would otherwise keep a slow motion from play.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  // ResumeFade ends with the blend near 1, so the next opening has to clear it.
  if (engine::ColorBlend* b = blend.Get()) b->amount = 0;
  if (!h725) h725 = engine::Object::FindObjectOfType<H725>();
  bool recorderShows = false;
  // The recorder's screen replaces the quad set in the scene. It is trusted to show a picture just
  // when its object is active in the hierarchy; otherwise the frozen game view below is used.
  if (H725* rec = h725.Get()) {
    if (engine::Renderer* screen = rec->screenQuadRenderer()) {
      quadRenderer = screen;
      recorderShows = rec->gameObject()->activeInHierarchy();
    }
    rec->state = H725::PLAY_STATE::PLAYBACK;
  }
  // Without a running recorder the cabinet shows the last picture of play: play's objects are
  // switched off by now, but the game camera has not drawn since.
  if (engine::Material* m = quadRenderer && !recorderShows ? quadRenderer->material() : nullptr)
    if (CameraManager* cams = CameraManager::Current())
      if (auto still = cams->FreezeGameView()) m->SetMainTexture(still);
  if (engine::Vignette* v = vignette.Get()) v->SetEnabled(true);
  if (GUIContainer* w = mainWindow.Get()) w->Open();
  for (auto& t : titleTexts)
    if (t)
      if (engine::Material* m = t->material()) m->SetFloat("_EnterAnimation", 1);
  if (auto* audio = engine::AudioSystem::Current()) {
    // The instance is kept because End and OnDestroy have to stop the snapshot.
    _pauseSnapShot = audio->CreateInstance("snapshot:/Pause");
    _pauseSnapShot.Start();
  }
  StartRoutine(EnterAnimation());
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StopAllVibrations();
  UpdateSwitchButton();
}

void GameState_PAUSE::End() {
  GUIManager::DisableMenuInputs();
  // Without this, a later disconnection would switch menu inputs on during play.
  _disconnection.Remove();
  GameState::End();
  _overlays.Restore();
  if (H725* rec = h725.Get()) rec->state = H725::PLAY_STATE::REC;
  if (_pauseSnapShot.IsValid()) _pauseSnapShot.Stop(engine::StopMode::AllowFadeout);
  // The vignette frames the pause stage only.
  if (engine::Vignette* v = vignette.Get()) v->SetEnabled(false);
}

// A scene change can destroy the pause without End having run, as Restart does; the sound snapshot
// would then outlive it.
void GameState_PAUSE::OnDestroy() {
  if (_pauseSnapShot.IsValid()) _pauseSnapShot.Stop(engine::StopMode::Immediate);
}

// The portrait shown is that of the hero not being played, the one a switch leads to.
void GameState_PAUSE::UpdateSwitchButton() {
  if (switchButton) switchButton->SetActive(PlayerManager::CanSwitch());
  if (switchGormPortrait) switchGormPortrait->SetActive(PlayerManager::IsValixTheOnlyPlayer());
  if (switchValixPortrait) switchValixPortrait->SetActive(PlayerManager::IsGormTheOnlyPlayer());
}

void GameState_PAUSE::EnableMenuInputsForAllPlayers() { GUIManager::EnableMenuInputs(); }

void GameState_PAUSE::BeginResume() {
  if (H725* rec = h725.Get()) rec->state = H725::PLAY_STATE::PLAYFWD;
  // ResumeFade sets this flag, so a repeated request during the fade does not start the routines
  // again.
  if (_fading) return;
  StartRoutine(ResumeFade());
  StartRoutine(ExitAnimation());
}

void GameState_PAUSE::Update() {
  GameState::Update();
  // During the resume the recorder belongs to ResumeFade; the random direction changes below would
  // disturb it.
  if (_fading) return;
  const float dt = engine::Time::deltaTime();
  _changeTime += dt;
  if (_changeTime > _changeMaxTime) {
    _changeTime = 0;
    _changeMaxTime = static_cast<float>(engine::Random::Range(4, 8));
    // Flips the playback direction each time the random interval runs out.
    if (H725* rec = h725.Get())
      rec->state = rec->state == H725::PLAY_STATE::PLAYBACK ? H725::PLAY_STATE::PLAYFWD : H725::PLAY_STATE::PLAYBACK;
  }
  if (engine::Camera* cam = StageCamera(); cam && cam->aspect() > 0)
    cam->SetOrthographicSize(std::ceil(640.0f / cam->aspect()));
  engine::Material* quad = quadRenderer ? quadRenderer->material() : nullptr;
  // Copied every frame because the screen's texture can be exchanged while the stage is open.
  if (reflectionsRenderer && quad)
    if (engine::Material* refl = reflectionsRenderer->material()) refl->SetMainTexture(quad->mainTexture());
  engine::RenderSettings::SetAmbientLight(HalfRandomColor());
  if (coinOpRenderer) {
    const auto mats = coinOpRenderer->materials();
    // The second material slot is the one that flickers; a renderer with fewer slots is left
    // alone.
    if (mats.size() > 1 && mats[1]) mats[1]->SetColor("_EmissionColor", HalfRandomColor());
  }
  const float t = engine::Time::time();
  for (std::size_t i = 0; i < lights.size(); ++i) {
    engine::Light* l = lights[i].Get();
    if (!l) continue;
    // The offset shifts each light's phase, 10 radians for the first and 20 for the second, so
    // they do not pulse together.
    const float b = 10.0f * static_cast<float>(i) + 10.0f;
    l->color = {0.2f * std::cos(10 * t + b), 0.2f * std::sin(5 * t + b), 0.2f * std::cos(2 * t + b), 0.2f};
  }
  if (quad) quad->SetVector("_Params1", {0.04f, 7.8f, 1073.0f, 4.0f * std::cos(t) + 1094.0f});
}

// Stretches the screen's parent from z scale 0 to 0.5 and pulls the camera from z -200 to -320.
// Blending starts from the current value each frame, so the steps compound: the timer needs five
// seconds, but at 60 frames a second about a fifth of the way is left after half a second and
// under 1% after one.
engine::Routine GameState_PAUSE::EnterAnimation() {
  engine::Transform* parent = quadRenderer && quadRenderer->transform().parent() ? quadRenderer->transform().parent() : nullptr;
  engine::Camera* cam = StageCamera();
  if (!parent || !cam) co_return;
  const engine::Vector3 s = parent->localScale();
  const engine::Vector3 c = cam->transform().localPosition();
  parent->SetLocalScale({s.x, s.y, 0});
  cam->transform().SetLocalPosition({c.x, c.y, -200});
  float timer = 0;
  while (timer <= 1.0f) {
    timer += 0.2f * engine::Time::deltaTime();
    const float f = std::min(timer, 1.0f);
    parent->SetLocalScale(glm::mix(parent->localScale(), engine::Vector3(s.x, s.y, 0.5f), f));
    cam->transform().SetLocalPosition(glm::mix(cam->transform().localPosition(), engine::Vector3(c.x, c.y, -320), f));
    co_await engine::WaitForEndOfFrame{};
  }
  co_await engine::WaitForEndOfFrame{};
}

// The reverse of EnterAnimation at three times the rate. ResumeFade deactivates this state after
// half a second, before the timer here reaches 1; at 60 frames a second under 1% of the movement
// is left by then.
engine::Routine GameState_PAUSE::ExitAnimation() {
  engine::Transform* parent = quadRenderer && quadRenderer->transform().parent() ? quadRenderer->transform().parent() : nullptr;
  engine::Camera* cam = StageCamera();
  if (!parent || !cam) co_return;
  const engine::Vector3 s = parent->localScale();
  const engine::Vector3 c = cam->transform().localPosition();
  // Starts from the fully opened pose, even when the entrance had not got that far.
  parent->SetLocalScale({s.x, s.y, 0.5f});
  cam->transform().SetLocalPosition({c.x, c.y, -320});
  float timer = 0;
  while (timer <= 1.0f) {
    timer += 0.6f * engine::Time::deltaTime();
    const float f = std::min(timer, 1.0f);
    parent->SetLocalScale(glm::mix(parent->localScale(), engine::Vector3(s.x, s.y, 0.0f), f));
    cam->transform().SetLocalPosition(glm::mix(cam->transform().localPosition(), engine::Vector3(c.x, c.y, -200), f));
    co_await engine::WaitForEndOfFrame{};
  }
  co_await engine::WaitForEndOfFrame{};
}

// Plays the recorder forward for half a second while the picture blends out, then hands control
// back to play.
engine::Routine GameState_PAUSE::ResumeFade() {
  _fading = true;
  if (H725* rec = h725.Get()) {
    rec->ms = 0.0001f;
    rec->frameInc = 2;
    rec->state = H725::PLAY_STATE::PLAYFWD;
  }
  float timer = 0;
  do {
    if (H725* rec = h725.Get()) rec->state = H725::PLAY_STATE::PLAYFWD;
    const float dt = engine::Time::deltaTime();
    // Closes part of the gap to 70 each frame: at 60 frames a second a third of it, so 50 becomes
    // about 56.7. The cap at 1 prevents overshoot on frames longer than 0.05 seconds.
    if (engine::Vignette* v = vignette.Get()) v->darkness += (70.0f - v->darkness) * std::min(20.0f * dt, 1.0f);
    timer += dt;
    // A quarter sine wave: 0 at the start, about 0.71 at 0.25 seconds and 1 at the end.
    if (engine::ColorBlend* b = blend.Get()) b->amount = std::sin(timer * 3.14159265f);
    co_await engine::WaitForEndOfFrame{};
  } while (timer < 0.5f);
  // Resuming deactivates this state (and its routines); what follows must run before that.
  _fading = false;
  // Darkness and the recorder's pace are put back for the next pause, since the state's object is
  // reused.
  if (engine::Vignette* v = vignette.Get()) v->darkness = 50;
  if (H725* rec = h725.Get()) {
    rec->ms = 1.0f / 60.0f;
    rec->frameInc = 1;
  }
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->Resume();
}

// The handlers below open and close windows in pairs, so one menu page shows at a time.
void GameState_PAUSE::hClickOnDrop() {
  if (mainWindow) mainWindow->Close();
  if (dropWindow) dropWindow->Open();
}
void GameState_PAUSE::hClickOnControls() {
  if (mainWindow) mainWindow->Close();
  if (controlsWindow) controlsWindow->Open();
}
void GameState_PAUSE::hBackFromDrop() {
  if (dropWindow) dropWindow->Close();
  if (mainWindow) mainWindow->Open();
}
void GameState_PAUSE::hBackFromControls() {
  if (controlsWindow) controlsWindow->Close();
  if (mainWindow) mainWindow->Open();
}
void GameState_PAUSE::hBackFromMain() {
  // A back press in the first second is ignored, so the menu cannot close right after opening.
  if (time() - _openedAt < 1.0f) return;
  if (mainWindow) mainWindow->Close();
  BeginResume();
}
void GameState_PAUSE::hClickOnRestart() {
  if (mainWindow) mainWindow->gameObject()->SetActive(false);
  // The checkpoint is left as it stands here, unlike on the way to the main menu.
  if (Game* g = Game::instance()) g->Restart();
}
void GameState_PAUSE::hClickOnBackToMainMenu() {
  if (Game* g = Game::instance()) g->BackToMainMenu();
  // Cleared so that a later run from the menu does not pick up this run's checkpoint.
  LevelLogic::currentCheckpoint = QorCONSTS::TR_START;
}
// Logs the selected element's object name and registered type. It writes "null" with no selection,
// and the base type's name when the component's type is not registered.
void GameState_PAUSE::hButtonSelect() {
  const GUIManager* gui = GUIManager::exists() ? GUIManager::instance() : nullptr;
  const GUISelectableElement* e = gui ? gui->currentElement() : nullptr;
  std::string text = "null";
  if (e) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOfComponent(e);
    text = e->gameObject()->name + " (" + (type ? type->name : std::string("GUISelectableElement")) + ")";
  }
  engine::Log::Info("-->" + text);
}
void GameState_PAUSE::hSwitch() {
  if (!PlayerManager::CanSwitch()) return;
  PlayerManager::Switch();
  // Leaves by the same path as the back action, so the switched hero comes in through the usual
  // resume fade.
  hBackFromMain();
}

void GameState_GAMEOVER::Begin() {
  // Must come before the base Begin, which reads it: game over has no calling player, so all
  // players get the menu.
  caller = -1;
  GameState_PAUSE::Begin();
}

void GameState_PAUSE::Register(engine::TypeRegistry& reg) {
  // The window type is registered first because the window fields below refer to it.
  GUIContainer::Register(reg);
  reg.Class<GameState_PAUSE>("GameState_PAUSE")
      .Base<GameState>()
      .Field("h725", &GameState_PAUSE::h725)
      .Field("quadRenderer", &GameState_PAUSE::quadRenderer)
      .Field("reflectionsRenderer", &GameState_PAUSE::reflectionsRenderer)
      .Field("coinOpRenderer", &GameState_PAUSE::coinOpRenderer)
      .Field("lights", &GameState_PAUSE::lights)
      .Field("vignette", &GameState_PAUSE::vignette)
      .Field("blend", &GameState_PAUSE::blend)
      .Field("titleTexts", &GameState_PAUSE::titleTexts)
      .Field("switchButton", &GameState_PAUSE::switchButton)
      .Field("switchGormPortrait", &GameState_PAUSE::switchGormPortrait)
      .Field("switchValixPortrait", &GameState_PAUSE::switchValixPortrait)
      .Field("mainWindow", &GameState_PAUSE::mainWindow)
      .Field("dropWindow", &GameState_PAUSE::dropWindow)
      .Field("controlsWindow", &GameState_PAUSE::controlsWindow)
      .Method("hClickOnDrop", &GameState_PAUSE::hClickOnDrop)
      .Method("hClickOnControls", &GameState_PAUSE::hClickOnControls)
      .Method("hBackFromDrop", &GameState_PAUSE::hBackFromDrop)
      .Method("hBackFromControls", &GameState_PAUSE::hBackFromControls)
      .Method("hBackFromMain", &GameState_PAUSE::hBackFromMain)
      .Method("hClickOnRestart", &GameState_PAUSE::hClickOnRestart)
      .Method("hClickOnBackToMainMenu", &GameState_PAUSE::hClickOnBackToMainMenu)
      .Method("hSwitch", &GameState_PAUSE::hSwitch)
      .Method("hButtonSelect", &GameState_PAUSE::hButtonSelect);
  // No fields of its own: game over takes over the pause state's fields and handlers through its
  // base.
  reg.Class<GameState_GAMEOVER>("GameState_GAMEOVER").Base<GameState_PAUSE>();
}

}  // namespace qor
