/*
 * Runs the scene's state machine: one GameState is current, and ChangeState ends it before the
 * next one begins. Awake registers the instance and makes play current, Start looks up the menu
 * action, and Update turns that button into a pause while play is current. Pause, Resume, game
 * over and level complete all go through ChangeState. Routines that must freeze with play wait on
 * stopOnPause(), which asks both this state and the running cutscene.
 */
#include "game/core/Game.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Utils.h"
#include "game/cutscenes/Cutscene.h"
#include "game/services/Options.h"
#include "game/services/StoryBoard.h"

namespace qor {

// A live registered handle is returned at once; otherwise the scene is searched by object name and
// a hit is registered, so the search is not repeated.
Game* Game::instance() {
  if (Game* g = _instance.Get()) return g;
  Game* found = nullptr;
  if (engine::Object* o = engine::Object::Find("_GAME")) found = o->GetComponent<Game>();
  Utils::Assert(found, "THIS LEVEL MUST CONTAINS A GAMEOBJECT WITH 'Game' COMPONENT! ");
  if (found) {
    _instance = found;
    _exists = true;
  }
  return found;
}

// The test is a dynamic_cast, so game over, which derives from the pause state, counts as paused
// too.
bool Game::isPaused() const { return IsState<GameState_PAUSE>(); }

float Game::gameStateTime() const {
  GameState* s = _currentState.Get();
  return s ? s->time() : 0.0f;
}

void Game::Awake() {
  _instance = this;
  _exists = true;
  // The scene holds the play state active and the others inactive, so play is current without Begin.
  _currentState = beatEmUpState.Get();
  engine::Application::SetNeverSleep(true);
  // The options (and with them the language) are read while the level loads; a first run writes
  // them out, which waits for the disk: never in the first frame.
  Options::instance();
}

void Game::Start() {
  // The id stays -1 when there is no input manager, and Update then skips the button test.
  if (auto* input = engine::InputManager::Current()) ACTION_OPEN_MENU = input->GetActionId("OpenMenu");
  Options::instance().SyncInvertY();
}

void Game::Update() {
  if (!canPause || !IsState<GameState_BEATEMUP>()) return;
  if (auto* input = engine::InputManager::Current()) {
    for (engine::InputPlayer* p : input->playingPlayers()) {
      if (ACTION_OPEN_MENU >= 0 && p->GetButtonDown(ACTION_OPEN_MENU)) {
        // The caller must be set before Pause(), because the pause state's Begin reads it to
        // decide who may use the menu.
        GameState_PAUSE::caller = p->id();
        Pause();
        break;
      }
    }
  }
  if (IS_CAB && CAB_EXIT_ON_BACKSLASH && engine::Input::GetKeyDown(engine::KeyCode::Backslash)) Pause();
}

void Game::OnDestroy() {
  // A Game that is no longer the registered one leaves the registration of its successor alone.
  if (_instance.Get() == this || !_instance) {
    _instance.Reset();
    _exists = false;
  }
}

// A null state changes nothing, so an unassigned reference leaves the current state running. The
// new state is stored before its Begin, so code called from there already sees it as current.
void Game::ChangeState(GameState* state) {
  if (!state || state == _currentState.Get()) return;
  if (GameState* current = _currentState.Get()) current->End();
  engine::Log::Info("Game state: " + state->name());
  _currentState = state;
  state->Begin();
}

void Game::Pause() { ChangeState(pauseState.Get()); }
void Game::Resume() { ChangeState(beatEmUpState.Get()); }

// Reloads the scene without ChangeState, so the current state's End does not run.
void Game::Restart() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName()); }

void Game::BackToMainMenu() { StoryBoard::BackToMainMenu(); }

void Game::GameOverState() {
  // A completed level can no longer turn into game over.
  if (!_gameOverAllowed || IsState<GameState_LEVELCOMPLETE>()) return;
  ChangeState(gameOverState.Get());
}

void Game::LevelCompleteState() {
  if (!levelCompleteState || IsState<GameState_LEVELCOMPLETE>()) return;
  // Headless runs and their checks look for this line.
  engine::Log::Info("Level complete: " + engine::SceneManager::activeSceneName());
  ChangeState(levelCompleteState.Get());
}

void Game::AddToBeatEmUp(engine::Transform& t) {
  if (GameState_BEATEMUP* play = beatEmUpState.Get()) t.SetParent(&play->transform(), true);
}

void Game::StopAllVibrations() {
  if (auto* input = engine::InputManager::Current()) input->StopAllVibrations();
}

void Game::DisableJoy() {
  auto* input = engine::InputManager::Current();
  if (!input) return;
  for (int id = 0; id < input->playerCount(); ++id)
    if (engine::InputPlayer* p = input->GetPlayer(id)) p->RemoveAllJoysticks();
}

// Pause is tested first; without it, a cutscene holds the wait just while its factor is exactly 0,
// so a slowed one at 0.5 lets routines go on.
bool Game::StopOnPause::keepWaiting() const {
  if (Game::exists())
    if (Game* g = Game::instance(); g && g->isPaused()) return true;
  if (Cutscene* c = Cutscene::currentCutscene.Get()) return c->cutsceneTimescale == 0.0f;
  return false;
}

const Game::StopOnPause& Game::stopOnPause() {
  static const StopOnPause wait;
  return wait;
}

void Game::Register(engine::TypeRegistry& reg) {
  reg.Class<Game>("Game")
      .Base<engine::Component>()
      .Field("beatEmUpState", &Game::beatEmUpState)
      .Field("minigameState", &Game::minigameState)
      .Field("pauseState", &Game::pauseState)
      .Field("gameOverState", &Game::gameOverState)
      .Field("levelCompleteState", &Game::levelCompleteState)
      .Field("canPause", &Game::canPause)
      .Method("Pause", &Game::Pause)
      .Method("Resume", &Game::Resume)
      .Method("Restart", &Game::Restart)
      .Method("BackToMainMenu", &Game::BackToMainMenu)
      .Method("GameOverState", &Game::GameOverState)
      .Method("LevelCompleteState", &Game::LevelCompleteState);
}

}  // namespace qor
