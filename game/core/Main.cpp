#include "game/core/Main.h"

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "game/services/Localization.h"
#include "game/services/Options.h"
#include "game/services/StoryBoard.h"
#include "game/services/User.h"

namespace qor {

namespace {
bool AnyKeyOrButtonDown() {
  if (engine::Input::anyKeyDown()) return true;
  if (auto* input = engine::InputManager::Current())
    for (engine::InputPlayer* p : input->GetPlayers(true))
      if (p->GetAnyButtonDown()) return true;
  return false;
}
}  // namespace

Main::~Main() = default;

void Main::Awake() {
  _instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  SetInputTextures();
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
  if (_instance.Get() == this) _instance.Reset();
}

void Main::Update() {
  if (!_currentUser && AnyKeyOrButtonDown()) {
    engine::Log::Error("NEW USER");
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
  engine::Log::Error("---->START COROUTINE LOADLEVELWITHLOADING");
  StartRoutine([](std::string level) -> engine::Routine {
    engine::Log::Error("---->COROUTINE LOADLEVELWITHLOADING - LOAD LOADING SCREEN");
    auto op = engine::SceneManager::LoadSceneAsync("LOADING");
    co_await engine::WaitFor(op);
    engine::Log::Error("---->COROUTINE LOADLEVELWITHLOADING - LOAD LEVEL " + level);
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
