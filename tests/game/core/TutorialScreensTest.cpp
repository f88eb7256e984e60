// The tutorial level's own screens, loaded from its scene file: the pixel camera's picture on the
// screen quad, the pause stage and the level-complete panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/input/ControllerMap.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/GameState_PAUSE.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/GameConfig.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIPausePlayerWindows.h"
#include "game/ui/GUIManager.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "game/ui/NotShippedNotice.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Tutorial {
  qortest::Services services;
  qor::Game* game = nullptr;
  qor::CameraManager* cams = nullptr;

  explicit Tutorial(engine::EngineConfig cfg = qortest::GameConfig()) : services(std::move(cfg)) {
    EXPECT_TRUE(runner().engine().scenes().LoadNow("LVL_TUTORIAL"));
    runner().Step(5);
    game = qor::Game::instance();
    cams = qor::CameraManager::Current();
  }
  engine::testing::Runner& runner() { return services.runner; }
  [[nodiscard]] engine::Renderer* screenQuad() const { return cams ? cams->screenQuad.Get() : nullptr; }
};

std::shared_ptr<engine::Texture> MainTexture(engine::Renderer* r) {
  engine::Material* m = r ? r->material() : nullptr;
  return m ? m->mainTexture() : nullptr;
}

bool Shown(const engine::Ref<engine::Renderer>& r) { return r && r->isActiveAndEnabled(); }

void Tap(engine::testing::Runner& runner, engine::KeyCode key) {
  auto* d = runner.engine().GetService<engine::ScriptedDevice>();
  d->PressKey(key);
  runner.Step();
  d->ReleaseKey(key);
  runner.Step();
}

// The menu service's selection, by the name of its object.
std::string Selected() {
  const qor::GUISelectableElement* e =
      qor::GUIManager::exists() ? qor::GUIManager::instance()->currentElement() : nullptr;
  return e ? e->gameObject()->name : std::string("none");
}

}  // namespace

TEST(TutorialScreens, TheGameCameraDrawsASmallPictureThatTheScreenQuadShows) {
  Tutorial t;
  ASSERT_NE(t.cams, nullptr);
  engine::Camera* gameCam = t.cams->gameCamera.Get();
  ASSERT_NE(gameCam, nullptr);
  const auto& target = gameCam->targetTexture();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width(), 640);
  EXPECT_EQ(target->height(), 360);
  EXPECT_EQ(target->filterMode(), engine::FilterMode::Point);
  ASSERT_NE(t.screenQuad(), nullptr);
  EXPECT_EQ(t.screenQuad()->gameObject()->name, "ScreenQuad");
  EXPECT_EQ(MainTexture(t.screenQuad()), target);
  // Each camera keeps to its own layers: the world is not drawn on the screen and back.
  engine::Camera* screen = t.cams->screenCamera.Get();
  ASSERT_NE(screen, nullptr);
  const std::uint32_t quadLayer = 1u << static_cast<unsigned>(t.screenQuad()->gameObject()->layer);
  EXPECT_NE(screen->cullingMask() & quadLayer, 0u);
  EXPECT_EQ(gameCam->cullingMask() & quadLayer, 0u);
  EXPECT_LT(gameCam->depth(), screen->depth()) << "the picture is drawn before the screen shows it";
  // Nothing the screens name is missing or broken.
  for (const char* what : {"LVL_TUTORIAL.json", "material '", "Sprite collection", "shader", "target texture"})
    EXPECT_FALSE(t.runner().log().Contains(what, engine::LogLevel::Warning)) << what;
}

TEST(TutorialScreens, PausingShowsTheStageWithTheLastPictureOfPlayAndResumingPutsItAway) {
  Tutorial t;
  qor::GameState_PAUSE* pause = t.game->pauseState.Get();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->quadRenderer && pause->vignette && pause->blend && pause->mainWindow);
  EXPECT_FALSE(Shown(pause->quadRenderer));
  EXPECT_FALSE(pause->vignette->enabled());

  t.game->Pause();
  t.runner().Step(2);
  EXPECT_TRUE(t.game->isPaused());
  EXPECT_TRUE(Shown(pause->quadRenderer));
  EXPECT_TRUE(Shown(pause->reflectionsRenderer));
  EXPECT_TRUE(Shown(pause->coinOpRenderer));
  const auto cabinet = pause->coinOpRenderer->materials();
  ASSERT_EQ(cabinet.size(), 2u) << "the cabinet and its glowing marquee";
  const engine::Color glow = cabinet[1]->GetColor("_EmissionColor");
  t.runner().Step();
  EXPECT_NE(cabinet[1]->GetColor("_EmissionColor"), glow) << "the marquee glows in a new colour every frame";
  EXPECT_EQ(pause->lights.size(), 3u);
  for (const auto& l : pause->lights) EXPECT_TRUE(l && l->isActiveAndEnabled());
  ASSERT_EQ(pause->titleTexts.size(), 2u);
  for (const auto& title : pause->titleTexts) {
    ASSERT_TRUE(Shown(title));
    EXPECT_FLOAT_EQ(title->material()->GetFloat("_EnterAnimation"), 1.0f);
  }
  EXPECT_TRUE(pause->mainWindow->gameObject()->activeSelf());
  EXPECT_FALSE(pause->dropWindow->gameObject()->activeSelf());
  EXPECT_FALSE(pause->controlsWindow->gameObject()->activeSelf());
  EXPECT_TRUE(pause->vignette->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(pause->blend->amount, 0.0f);
  // The cabinet shows a still of play's last picture (play's objects are switched off while
  // paused); the reflection follows the cabinet's screen.
  const auto still = MainTexture(pause->quadRenderer.Get());
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->isRenderTexture());
  EXPECT_NE(still, t.cams->gameCamera->targetTexture());
  EXPECT_EQ(still->width(), 640);
  EXPECT_EQ(MainTexture(pause->reflectionsRenderer.Get()), still);
  EXPECT_EQ(MainTexture(t.screenQuad()), t.cams->gameCamera->targetTexture()) << "the screen quad stays live";

  pause->hClickOnControls();
  EXPECT_TRUE(pause->controlsWindow->gameObject()->activeSelf());
  pause->hBackFromControls();
  EXPECT_TRUE(pause->mainWindow->gameObject()->activeSelf());

  t.runner().StepSeconds(1.1);
  pause->hBackFromMain();
  EXPECT_TRUE(pause->fading());
  t.runner().StepSeconds(0.7);
  EXPECT_FALSE(t.game->isPaused());
  EXPECT_FALSE(Shown(pause->quadRenderer));
  EXPECT_FALSE(pause->vignette->isActiveAndEnabled()) << "the vignette frames the pause stage only";
  EXPECT_FLOAT_EQ(pause->vignette->darkness, 50.0f);
  EXPECT_EQ(qor::GUIManager::menuInputPlayer, -2);
}

TEST(TutorialScreens, LevelCompleteShowsTheTitleThePortraitsAndOneButtonPerLevel) {
  Tutorial t;
  qor::GameState_LEVELCOMPLETE* done = t.game->levelCompleteState.Get();
  ASSERT_NE(done, nullptr);
  const std::size_t levelCount = qor::GameConfig::instance().levels.size();
  ASSERT_GT(levelCount, 1u);
  ASSERT_EQ(done->levels.size(), levelCount);
  ASSERT_TRUE(done->mainText && done->pointsState && done->nextLevelState && done->gorm && done->valix && done->stats);
  EXPECT_EQ(done->screenQuad.Get(), t.screenQuad());

  t.game->LevelCompleteState();
  t.runner().Step(2);
  EXPECT_EQ(done->mainText->text(), "LEVEL COMPLETE!");
  ASSERT_EQ(done->shadowTexts.size(), 2u);
  for (const auto& s : done->shadowTexts) EXPECT_EQ(s->text(), "LEVEL COMPLETE!");
  EXPECT_TRUE(Shown(done->mainRenderer));
  EXPECT_FALSE(done->gorm->gameObject()->activeSelf()) << "the portraits wait for the title";
  // The play view freezes on its last picture under the title.
  const auto still = MainTexture(t.screenQuad());
  ASSERT_NE(still, nullptr);
  EXPECT_NE(still, t.cams->gameCamera->targetTexture());
  EXPECT_GT(t.screenQuad()->material()->GetFloat("_FadeOut"), 0.0f);

  t.runner().StepSeconds(3.0);
  EXPECT_TRUE(done->gorm->gameObject()->activeInHierarchy());
  EXPECT_TRUE(done->valix->gameObject()->activeInHierarchy());
  EXPECT_TRUE(done->stats->gameObject()->activeInHierarchy());
  qor::HUDLevelCompleteStats* stats = done->stats.Get();
  ASSERT_NE(stats->timeMM.Get(), nullptr);
  ASSERT_NE(stats->timeSS.Get(), nullptr);
  ASSERT_NE(stats->menu.Get(), nullptr);
  // The rows pop in a quarter second apart and count up for a second; the menu comes last.
  t.runner().StepSeconds(2.5);
  const auto [mm, ss] = qor::HUDLevelCompleteStats::PlayTimeFields(t.game->playTime);
  EXPECT_EQ(stats->timeMM->text(), mm);
  EXPECT_EQ(stats->timeSS->text(), ss);
  EXPECT_FLOAT_EQ(stats->timeMM->transform().parent()->localScale().x, 1.0f) << "the time group popped in";
  for (const qor::HUDLevelCompleteStatsEntry* row :
       {&stats->attacks, &stats->damages, &stats->powerups, &stats->points}) {
    ASSERT_NE(row->root.Get(), nullptr);
    EXPECT_TRUE(row->root->activeSelf());
    EXPECT_FLOAT_EQ(row->root->transform().localScale().x, 1.0f);
  }
  const qor::CharacterStats* gormStats = qor::LevelManager::instance()->gorm->stats();
  ASSERT_NE(gormStats, nullptr);
  EXPECT_EQ(stats->points.gormText->text(), std::to_string(static_cast<long long>(gormStats->points.currentPoints())));
  EXPECT_EQ(stats->attacks.gormText->text(), std::to_string(gormStats->attacksQTY));
  EXPECT_TRUE(stats->menu->activeSelf());
  EXPECT_GT(done->mainRenderer->transform().localPosition().y, 150.0f) << "the title rose";

  // The level list: one button per level, the next level selected, the later ones locked.
  done->hConfirmButton();
  t.runner().Step();
  EXPECT_FALSE(done->pointsState->activeSelf());
  ASSERT_TRUE(done->nextLevelState->activeInHierarchy());
  for (std::size_t i = 0; i < levelCount; ++i) {
    qor::GUILevelButton* b = done->levels[i].Get();
    ASSERT_NE(b, nullptr) << i;
    EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << i;
    // A level whose scene this build does not ship shows locked and is not chosen.
    const qor::GameConfig::Level& level = qor::GameConfig::instance().levels[i];
    const bool shipped = engine::SceneManager::SceneExists(level.sceneName);
    const bool locked = i > 1 || !shipped;
    const bool next = level.ID == "LVL_HARBOR" && shipped;
    EXPECT_EQ(b->selected, next) << i;
    EXPECT_EQ(b->interactable, next) << i;
    ASSERT_NE(b->selectionObject.Get(), nullptr) << i;
    EXPECT_EQ(b->selectionObject->activeSelf(), next) << "only the next level is marked";
    EXPECT_EQ(b->lockObject->activeSelf(), locked) << i;
    EXPECT_EQ(b->labelObject->activeSelf(), !locked) << i;
    EXPECT_EQ(b->pictureObject->activeSelf(), !locked) << i;
  }
  // With nothing on offer the screen says why (the next key goes back to the menu).
  if (!engine::SceneManager::SceneExists(qor::GameConfig::instance().GetLevelByID("LVL_HARBOR")->sceneName)) {
    EXPECT_NE(qor::NotShippedNotice::current(), nullptr) << "the next level is not built yet, and the screen says so";
  }
  // Leaving the state another way than by the next level gives the screen quad back to play.
  t.game->Resume();
  EXPECT_EQ(MainTexture(t.screenQuad()), t.cams->gameCamera->targetTexture());
}

// Through the real GL path: the window shows the game camera's small picture scaled up two times,
// each picture pixel a sharp 2x2 block, and the heroes are in it.
TEST(TutorialScreens, TheWindowShowsTheGamePictureTwiceAsLargePixelForPixel) {
  auto cfg = qortest::GameConfig();
  cfg.nullRenderer = false;
  cfg.windowWidth = 1280;
  cfg.windowHeight = 720;
  Tutorial t(cfg);
  if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ASSERT_NE(t.cams, nullptr);
  // The HUD's panels draw over the picture on purpose: keep them out of this pixel comparison.
  if (engine::Object* hud = engine::Object::Find("HUD")) hud->SetActive(false);
  t.runner().StepSeconds(1.5);  // past the level's fade from black
  // The pointing hand is drawn over the picture too (the level shows it at the start).
  if (qor::HUDArrowDirection* hand = qor::HUDArrowDirection::Instance()) hand->Hide();
  const auto target = t.cams->gameCamera->targetTexture();
  ASSERT_NE(target, nullptr);
  const std::vector<std::uint8_t> picture = target->ReadPixels();
  ASSERT_EQ(picture.size(), 640u * 360u * 4u);
  auto px = [](const std::vector<std::uint8_t>& v, int width, int x, int y, int c) {
    return static_cast<int>(v[(static_cast<std::size_t>(y) * width + x) * 4 + c]);
  };
  // The heroes' own skin colours (content/fighters/gorm.fighter, valix.fighter); the sheets keep a
  // channel number in the low bits of blue and a shade in those of red.
  const int skins[][3] = {{0xea, 0xb5, 0x8c}, {0xf0, 0xc0, 0x9a}};
  int skin = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x)
      for (const auto& k : skins)
        if (std::abs(px(picture, 640, x, y, 0) - k[0]) < 8 && std::abs(px(picture, 640, x, y, 1) - k[1]) < 8 &&
            std::abs(px(picture, 640, x, y, 2) - k[2]) < 18) {
          ++skin;
          break;
        }
  EXPECT_GT(skin, 40) << "the heroes' faces and arms are in the picture";
  // Under load the window was seen a frame behind the picture read back, and the fighters move between
  // two frames (even the idle ones breathe): they leave the scene for the comparison.
  for (qor::Character* c : engine::Object::FindObjectsOfType<qor::Character>()) c->gameObject()->SetActive(false);
  t.runner().Step(2);
  const std::vector<std::uint8_t> still = target->ReadPixels();
  int w = 0, h = 0;
  const std::vector<std::uint8_t> window = engine::Graphics::ReadScreen(w, h);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  int checked = 0, off = 0, x0 = 1280, y0 = 720, x1 = -1, y1 = -1;
  for (int y = 0; y < 720; y += 3)
    for (int x = 0; x < 1280; x += 3) {
      ++checked;
      for (int c = 0; c < 3; ++c)
        if (std::abs(px(window, 1280, x, y, c) - px(still, 640, x / 2, y / 2, c)) > 3) {
          ++off;
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          break;
        }
    }
  EXPECT_EQ(off, 0) << off << " of " << checked << " window pixels differ from their picture pixel, within x "
                    << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
}

// Resuming ends the pause stage and its fade to black with it: the window shows play again, and the
// camera's own fade still darkens it later. The blend checks run without pixels too.
TEST(TutorialScreens, AfterResumingTheScreenShowsPlayAndACameraFadeStillDarkensIt) {
  auto cfg = qortest::GameConfig();
  cfg.nullRenderer = false;
  cfg.windowWidth = 320;
  cfg.windowHeight = 180;
  Tutorial t(cfg);
  ASSERT_NE(t.cams, nullptr);
  engine::Camera* screen = t.cams->screenCamera.Get();
  ASSERT_NE(screen, nullptr);
  auto* fade = screen->gameObject()->GetComponent<engine::ColorBlend>();
  ASSERT_NE(fade, nullptr);
  qor::GameState_PAUSE* pause = t.game->pauseState.Get();
  ASSERT_TRUE(pause && pause->blend);
  EXPECT_NE(pause->blend.Get(), fade) << "the pause stage fades with a blend of its own";
  auto brightness = [] {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> px = engine::Graphics::ReadScreen(w, h);
    double sum = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) sum += px[i] + px[i + 1] + px[i + 2];
    return px.empty() ? 0.0 : sum / (static_cast<double>(px.size()) / 4.0 * 3.0);
  };
  const bool pixels = engine::Graphics::hasGpu();
  t.runner().StepSeconds(2.5);  // past the level's fade from black
  const double play = brightness();
  if (pixels) {
    EXPECT_GT(play, 30.0) << "the level shows";
  }

  t.game->Pause();
  t.runner().StepSeconds(1.1);
  pause->hBackFromMain();
  t.runner().StepSeconds(0.7);
  ASSERT_FALSE(t.game->isPaused());
  t.runner().Step(2);
  EXPECT_FLOAT_EQ(fade->amount, 0.0f) << "the screen camera's fade was left alone";
  EXPECT_FALSE(pause->blend->isActiveAndEnabled()) << "the stage's blend ended with the state";
  if (pixels) {
    EXPECT_NEAR(brightness(), play, play * 0.2) << "play shows again after resuming";
  }

  t.cams->FadeOut(0.3f);
  t.runner().StepSeconds(0.6);
  EXPECT_FLOAT_EQ(fade->amount, 1.0f);
  if (pixels) {
    EXPECT_LT(brightness(), 3.0) << "a camera fade-out still darkens the screen";
  }
}

// From its first frame the tutorial's camera keeps its view on the level: nothing left of the
// floor's left edge shows, at the start, while the heroes walk back, and after a restart at the checkpoint.
TEST(TutorialScreens, TheViewStaysInsideTheLevelFromTheStart) {
  Tutorial t;
  ASSERT_NE(t.cams, nullptr);
  engine::Object* floor = engine::Object::Find("Floor");
  ASSERT_NE(floor, nullptr);
  const float levelLeft = floor->transform().position().x;
  auto viewLeftOverFrames = [&](double seconds) {
    float lowest = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      t.runner().Step();
      lowest = std::min(lowest, t.cams->GetLowestVisibileX());
    }
    return lowest;
  };
  EXPECT_GE(viewLeftOverFrames(3.0), levelLeft - 1e-3f);
  // The heroes walk back left as far as they can: the view stops at the edge.
  auto* input = t.runner().engine().GetService<engine::ScriptedDevice>();
  input->PressKey(engine::KeyCode::A);
  EXPECT_GE(viewLeftOverFrames(1.5), levelLeft - 1e-3f);
  input->ReleaseKey(engine::KeyCode::A);

  qor::LevelLogic::currentCheckpoint = "TR_AFTER_FIGHT";
  t.game->Restart();
  t.runner().Step(5);
  t.cams = qor::CameraManager::Current();
  ASSERT_NE(t.cams, nullptr);
  ASSERT_NE(t.cams->GetArea(), nullptr) << "the checkpoint puts the camera in the area that holds the view";
  EXPECT_GE(viewLeftOverFrames(2.0), levelLeft - 1e-3f);
  qor::LevelLogic::currentCheckpoint = "TR_START";
}

// A scene whose game camera draws straight to the window: the screen quad has nothing to show,
// which is said once, and freezing or showing the picture does nothing.
TEST(TutorialScreens, WithoutAGameCameraTargetTheScreenQuadIsLeftAlone) {
  qortest::Services s;
  const char* text = R"({"objects": [
    {"name": "ScreenCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Handler", "children": [{"name": "GameCamera", "tag": "GameCamera", "components": [{"type": "Camera"}, {"type": "GameCamera"}]}]},
    {"name": "ScreenQuad", "components": [{"type": "MeshRenderer", "quadSize": [2, 2]}]},
    {"name": "_CAMERA", "components": [{"type": "CameraManager"}]}
  ]})";
  nlohmann::json doc;
  ASSERT_TRUE(engine::SceneLoader::Parse(text, "cams.json", doc));
  engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "cams.json", false));
  s.runner.Step(2);
  qor::CameraManager* cams = qor::CameraManager::Current();
  ASSERT_NE(cams, nullptr);
  ASSERT_NE(cams->screenQuad.Get(), nullptr);
  EXPECT_EQ(s.runner.log().Count("has no target texture", engine::LogLevel::Warning), 1);
  EXPECT_EQ(cams->FreezeGameView(), nullptr);
  EXPECT_FALSE(cams->ShowGameView(cams->screenQuad.Get()));
  EXPECT_FALSE(cams->ShowGameView(nullptr));
  EXPECT_EQ(MainTexture(cams->screenQuad.Get()), nullptr);
}

// The pause menu driven by keys: the arrows walk the entries, confirming opens a window without the
// same press reaching it, going back returns, and confirming "resume" plays on.
TEST(TutorialScreens, ThePauseMenuAnswersTheMenuKeys) {
  Tutorial t;
  qor::GameState_PAUSE* pause = t.game->pauseState.Get();
  qor::GameState_PAUSE::caller = -1;
  t.game->Pause();
  t.runner().Step(2);
  qor::GUIContainer* main = pause->mainWindow.Get();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Selected(), "Resume");
  auto* resume = dynamic_cast<qor::GUIButton*>(qor::GUIManager::instance()->currentElement());
  ASSERT_NE(resume, nullptr);
  t.runner().Step(20);
  EXPECT_EQ(resume->text->color(), qor::GUIButton::_colorSelected) << "the selected entry turns yellow while paused";
  Tap(t.runner(), engine::KeyCode::UpArrow);
  EXPECT_EQ(Selected(), "Resume") << "nothing above the top entry";
  Tap(t.runner(), engine::KeyCode::DownArrow);
  Tap(t.runner(), engine::KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "Controls");
  EXPECT_TRUE(t.runner().log().Contains("-->Controls (GUIButton)")) << "each entry says when it is selected";
  Tap(t.runner(), engine::KeyCode::Return);
  EXPECT_FALSE(main->gameObject()->activeSelf());
  ASSERT_TRUE(pause->controlsWindow->gameObject()->activeSelf()) << "the press opened the window and stopped there";
  Tap(t.runner(), engine::KeyCode::Escape);
  EXPECT_FALSE(pause->controlsWindow->gameObject()->activeSelf());
  EXPECT_TRUE(main->gameObject()->activeSelf());
  EXPECT_EQ(Selected(), "Resume");
  t.runner().StepSeconds(1.0);
  Tap(t.runner(), engine::KeyCode::Return);
  EXPECT_TRUE(pause->fading());
  t.runner().StepSeconds(0.7);
  EXPECT_FALSE(t.game->isPaused());
  // Back in play the menu keys are off again: a menu key press reaches no window.
  auto* player = engine::InputManager::Current()->GetPlayer(0);
  ASSERT_NE(player, nullptr);
  t.runner().engine().GetService<engine::ScriptedDevice>()->PressKey(engine::KeyCode::Return);
  t.runner().Step();
  EXPECT_FALSE(player->GetButtonDown("Menu_Confirm"));
}

TEST(TutorialScreens, PlayTimeReadsAsMinutesAndSecondsOfAtLeastTwoDigits) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case& c :
       {Case{0.0f, "00:00"}, Case{5.2f, "00:05"}, Case{59.0f, "00:59"}, Case{59.99f, "00:59"}, Case{60.0f, "01:00"},
        Case{754.6f, "12:34"}, Case{5999.0f, "99:59"}, Case{6000.0f, "100:00"}, Case{359999.0f, "5999:59"},
        Case{-3.0f, "00:00"}, Case{std::numeric_limits<float>::quiet_NaN(), "00:00"}})
    EXPECT_EQ(qor::HUDLevelCompleteStats::PlayTimeText(c.seconds), c.text) << c.seconds;
}

// Menu input for one player switches that player's menu maps on and every other player's off;
// turning menus off leaves none on.
TEST(TutorialScreens, MenuInputIsTheCallersAlone) {
  Tutorial t;
  engine::InputManager* input = engine::InputManager::Current();
  ASSERT_NE(input, nullptr);
  const std::vector<engine::InputPlayer*> players = input->GetPlayers(false);
  ASSERT_GE(players.size(), 2u);
  auto menuOn = [](const engine::InputPlayer* p) {
    bool any = false;
    for (const engine::ControllerMap* m : p->GetAllMaps()) any = any || (m->category() == "Menu" && m->enabled());
    return any;
  };
  qor::GUIManager::EnableMenuInputs(players[1]->id());
  EXPECT_FALSE(menuOn(players[0]));
  EXPECT_TRUE(menuOn(players[1]));
  EXPECT_FALSE(qor::GUIManager::TakesInputFrom(*players[0]));
  qor::GUIManager::EnableMenuInputs();
  for (const engine::InputPlayer* p : players) EXPECT_TRUE(menuOn(p)) << p->id();
  qor::GUIManager::DisableMenuInputs();
  for (const engine::InputPlayer* p : players) {
    EXPECT_FALSE(menuOn(p)) << p->id();
    EXPECT_FALSE(qor::GUIManager::TakesInputFrom(*p));
  }
}

// The drop window lets one of two human players leave; the last human always stays.
TEST(TutorialScreens, DroppingAPlayerNeverLeavesTheGameWithoutAHuman) {
  Tutorial t;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::GAMEPAD, qor::Player::CHARACTER::VALIX);
  ASSERT_TRUE(qor::PlayerManager::AreBothPlayers());
  qor::GameState_PAUSE* pause = t.game->pauseState.Get();
  t.game->Pause();
  t.runner().Step();
  pause->hClickOnDrop();
  qor::GUIContainer* drop = pause->dropWindow.Get();
  ASSERT_TRUE(drop && drop->gameObject()->activeSelf());
  auto entry = [&](const char* name) {
    for (qor::GUIButton* b : drop->gameObject()->GetComponentsInChildren<qor::GUIButton>(true))
      if (b->gameObject()->name == name) return b;
    return static_cast<qor::GUIButton*>(nullptr);
  };
  ASSERT_TRUE(entry("Gorm") && entry("Valix") && entry("Back"));
  EXPECT_EQ(Selected(), "Gorm");
  entry("Gorm")->ConfirmDown();  // GORM's player leaves and the menu goes back
  EXPECT_TRUE(qor::PlayerManager::IsGormCPU());
  EXPECT_FALSE(qor::PlayerManager::IsValixCPU());
  EXPECT_TRUE(pause->mainWindow->gameObject()->activeSelf());
  EXPECT_FALSE(drop->gameObject()->activeSelf());
  pause->hClickOnDrop();
  entry("Valix")->ConfirmDown();
  EXPECT_FALSE(qor::PlayerManager::IsValixCPU()) << "the last human stays";
  EXPECT_TRUE(t.runner().log().Contains("the last human player stays"));
  qor::PlayerManager::ResetSlots();
}

// Each pause ignores the back key for its own first second: the Escape that opens a later pause,
// held a few frames, must not close it again (the state's time counts every pause since the load).
TEST(TutorialScreens, EveryPauseOpenedWithAHeldEscapeStaysOpen) {
  Tutorial t;
  auto* keys = t.runner().engine().GetService<engine::ScriptedDevice>();
  ASSERT_NE(keys, nullptr);
  auto holdEscape = [&](int frames) {
    keys->PressKey(engine::KeyCode::Escape);
    t.runner().Step(frames);
    keys->ReleaseKey(engine::KeyCode::Escape);
    t.runner().Step();
  };
  for (int round = 0; round < 3; ++round) {
    holdEscape(3);
    t.runner().StepSeconds(0.5);
    EXPECT_TRUE(t.game->isPaused()) << "pause " << round + 1 << " closed by the key that opened it";
    t.runner().StepSeconds(0.7);
    holdEscape(2);  // past its first second the same key resumes
    t.runner().StepSeconds(0.8);
    EXPECT_FALSE(t.game->isPaused()) << "pause " << round + 1 << " does not resume";
  }
}

// Play's screen overlays are play's: the pointing hand and the HUD show in play, not on the pause
// stage (which draws the same screen layer), and come back with play, a hidden one staying hidden.
TEST(TutorialScreens, ThePauseStageHidesPlaysOverlaysAndResumingGivesThemBack) {
  Tutorial t;
  qor::HUDArrowDirection* hand = qor::HUDArrowDirection::Instance();
  ASSERT_NE(hand, nullptr);
  hand->Show(false);
  ASSERT_TRUE(hand->IsVisible());
  auto* name = engine::Object::Find("Name");
  engine::Renderer* hudName = name ? name->GetComponent<engine::Renderer>() : nullptr;
  ASSERT_TRUE(hudName && hudName->isActiveAndEnabled());
  qor::GameState_PAUSE* pause = t.game->pauseState.Get();
  t.game->Pause();
  t.runner().Step(2);
  EXPECT_FALSE(hand->IsVisible());
  EXPECT_FALSE(hudName->isActiveAndEnabled());
  EXPECT_TRUE(Shown(pause->quadRenderer)) << "the stage's own pictures stay";
  EXPECT_TRUE(pause->mainWindow->gameObject()->activeInHierarchy());
  t.runner().StepSeconds(1.1);
  pause->hBackFromMain();
  t.runner().StepSeconds(0.7);
  ASSERT_FALSE(t.game->isPaused());
  EXPECT_TRUE(hand->IsVisible());
  EXPECT_TRUE(hudName->isActiveAndEnabled());
}

// One human: the drop window's entries refuse to drop him, and the screen says why.
TEST(TutorialScreens, DroppingTheLastHumanIsRefusedOnScreen) {
  Tutorial t;
  qor::GameState_PAUSE* pause = t.game->pauseState.Get();
  t.game->Pause();
  t.runner().Step(2);
  pause->hClickOnDrop();
  t.runner().Step();
  auto* drop = dynamic_cast<qor::GUIPausePlayerDropContainer*>(pause->dropWindow.Get());
  ASSERT_NE(drop, nullptr);
  ASSERT_FALSE(qor::PlayerManager::AreBothPlayers());
  const int human = qor::PlayerManager::players[0].controller() != qor::Player::CONTROLLER::CPU ? 0 : 1;
  human == 0 ? drop->DropP1() : drop->DropP2();
  t.runner().Step();
  EXPECT_NE(qor::PlayerManager::players[human].controller(), qor::Player::CONTROLLER::CPU) << "he stays";
  engine::Object* notice = engine::Object::Find(qor::kDropRefusedNotice);
  ASSERT_NE(notice, nullptr);
  auto* line = notice->GetComponentInChildren<engine::TextMeshBase>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "THE LAST PLAYER CANNOT LEAVE");
  EXPECT_TRUE(t.game->isPaused());
  t.runner().StepSeconds(3.0);
  EXPECT_EQ(engine::Object::Find(qor::kDropRefusedNotice), nullptr) << "the message goes by itself";
}
