#include "game/core/Main.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/services/Localization.h"
#include "game/services/Options.h"
#include "game/services/StoryBoard.h"
#include "game/services/User.h"
#include "game/ui/ScreenNotice.h"

namespace qor {

namespace {
bool AnyKeyOrButtonDown() {
  if (engine::Input::anyKeyDown()) return true;
  if (auto* input = engine::InputManager::Current())
    for (engine::InputPlayer* p : input->GetPlayers(true))
      if (p->GetAnyButtonDown()) return true;
  return false;
}

constexpr const char* kMenuScene = "MENU";
constexpr const char* kLoadingScene = "LOADING";
constexpr int kExitMenuBroken = 6;

}  // namespace

Main::~Main() = default;

void Main::Awake() {
  _instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  SetInputTextures();
  _loadFailed = engine::SceneManager::onLoadFailed().Subscribe(this, &Main::OnSceneLoadFailed);
}

void Main::SetInputTextures() const {
  if (InputMaterials.empty()) return;
  auto texture = MobileInputTexture.empty() ? nullptr : engine::Resources::Load<engine::Texture>(MobileInputTexture);
  if (!texture) engine::Log::Error("Main: button icon texture '" + MobileInputTexture + "' not found");
  // Shared materials: every renderer that draws with one shows the new icons.
  for (const std::string& path : InputMaterials) {
    if (auto m = engine::Resources::Load<engine::Material>(path)) {
      if (texture) m->SetMainTexture(texture);
    } else {
      engine::Log::Error("Main: button icon material '" + path + "' not found");
    }
  }
}

void Main::OnDestroy() {
  _loadFailed.Remove();
  if (engine::Object* screen = _loadErrorScreen.Get()) engine::Object::Destroy(screen);
  if (_instance.Get() == this) _instance.Reset();
}

void Main::OnSceneLoadFailed(const std::string& scene) {
  // Without its loading screen a level still loads: the player only misses the picture in between.
  if (scene == kLoadingScene) {
    engine::Log::Warning("The loading screen could not be loaded; the level loads without it");
    return;
  }
  const bool quitAfter = scene == kMenuScene;
  engine::Log::Errorf("Scene '{}' failed to load: the error is shown, then {}", scene,
                      quitAfter ? "the game quits (the menu itself is broken)" : "the game goes back to the menu");
  // A second failure (the menu, on the way back) restarts the screen with its own ending.
  if (engine::Object* old = _loadErrorScreen.Get()) engine::Object::Destroy(old);

  // The failed scene's own picture may be blank or half torn down: the screen draws over everything.
  engine::Object* screen = ScreenNotice::Create(kLoadErrorScreenName, true);
  ScreenNotice::AddLine(*screen, "ERROR_SCENE_LOAD", 30.0f, 34.0f, engine::Color(1.0f, 0.35f, 0.3f, 1.0f));
  ScreenNotice::AddLine(*screen, quitAfter ? "ERROR_SCENE_LOAD_QUIT" : "ERROR_SCENE_LOAD_MENU", -30.0f, 26.0f,
                        engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  _loadErrorScreen = screen;
  _loadErrorUntil = engine::Time::unscaledTimeAsDouble() + kLoadErrorSeconds;
  _loadErrorQuits = quitAfter;
}

// Polled from Update rather than a routine: going back to the menu can fail at once and show the
// screen again from inside this call.
void Main::UpdateLoadError() {
  engine::Object* screen = _loadErrorScreen.Get();
  if (!screen || engine::Time::unscaledTimeAsDouble() < _loadErrorUntil) return;
  engine::Object::Destroy(screen);
  _loadErrorScreen.Reset();
  if (_loadErrorQuits) {
    engine::Log::Error("The menu could not be loaded: the game quits");
    engine::Application::QuitWithError(kExitMenuBroken);
  } else {
    StoryBoard::BackToMainMenu();
  }
}

void Main::Update() {
  UpdateLoadError();
  if (!_currentUser && AnyKeyOrButtonDown()) {
    engine::Log::Info("NEW USER");
    // A level started on its own may already have made the save store: adopt it, never a second user.
    if (auto adopted = User::TakeOnDemand()) {
      _currentUser = std::move(adopted);
      if (_currentUser->isReady()) StoryBoard::BackToMainMenu();
      else _currentUser->OnReady.Subscribe([](User&) { StoryBoard::BackToMainMenu(); });
    } else {
      _currentUser = std::make_unique<User>();
      _currentUser->OnReady.Subscribe([](User&) { StoryBoard::BackToMainMenu(); });
      _currentUser->Initialize();
    }
  }
  if (_currentUser) _currentUser->Update();
}

void Main::LoadLevel(const std::string& levelName) { engine::SceneManager::LoadScene(levelName); }

void Main::LoadLevelWithLoading(const std::string& levelName) {
  engine::Log::Info("---->START COROUTINE LOADLEVELWITHLOADING");
  StartRoutine([](std::string level) -> engine::Routine {
    engine::Log::Info("---->COROUTINE LOADLEVELWITHLOADING - LOAD LOADING SCREEN");
    auto op = engine::SceneManager::LoadSceneAsync("LOADING");
    co_await engine::WaitFor(op);
    engine::Log::Info("---->COROUTINE LOADLEVELWITHLOADING - LOAD LEVEL " + level);
    engine::SceneManager::LoadSceneAsync(level);
  }(levelName));
}

void Main::Register(engine::TypeRegistry& reg) {
  reg.Class<Main>("Main")
      .Base<engine::Component>()
      .Field("InputMaterials", &Main::InputMaterials)
      .Field("MobileInputTexture", &Main::MobileInputTexture)
      .Field("InputTexture", &Main::InputTexture)
      .Field("CabInputTexture", &Main::CabInputTexture);
  BootLanguage::Register(reg);
}

void BootLanguage::Awake() {
  // Once settings are loaded their language rules; this is only for the screen before them.
  if (Options::exists() || (Main::instance() && Main::instance()->currentUser())) return;
  const std::string code = OptionsEnum_LANGUAGE{}.GetFromSysLang();
  if (code == Localization::instance().currentLangID()) return;
  if (!engine::Resources::Load<engine::TextAsset>(code)) {
    engine::Log::Warning("BootLanguage: no language file '" + code + "', the start screen stays in English");
    return;
  }
  Localization::SetLanguage(code, false);
}

void BootLanguage::Register(engine::TypeRegistry& reg) {
  reg.Class<BootLanguage>("BootLanguage").Base<engine::Component>();
}

}  // namespace qor
