// The options windows of the main menu driven by keys: every option changes its setting and keeps it
// across a restart, the volume slider steps by keys, full screen reaches the window, the key
// remapping screen refuses the other player's keys, and buttons into unshipped scenes do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/base/Application.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/Localization.h"
#include "game/services/Options.h"
#include "game/ui/Credits.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GUIOptionWidgets.h"
#include "game/ui/KeyboardRemapScreen.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Splash.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::KeyCode;

struct Front {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::MainMenu* menu = nullptr;
  Front() { Load(); }
  void Load() {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENU"));
    runner.Step(3);
    menu = qor::MainMenu::instance();
  }
  /// A new run: the settings are read again from what was saved.
  void Restart() {
    qor::Options::Empty();
    qor::KeyboardRemap::Empty();
    Load();
  }
  engine::ScriptedDevice& keys() { return *runner.engine().GetService<engine::ScriptedDevice>(); }
  void Tap(KeyCode key) {
    keys().PressKey(key);
    runner.Step();
    keys().ReleaseKey(key);
    runner.Step();
  }
  [[nodiscard]] std::string Selected() const {
    const qor::GUISelectableElement* e = qor::GUIManager::instance()->currentElement();
    return e ? e->gameObject()->name : "none";
  }
  template <typename T>
  T* In(qor::GUIContainer* window, const char* name) {
    engine::Transform* t = window ? window->transform().Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  void Select(qor::GUISelectableElement* e) {
    ASSERT_NE(e, nullptr);
    qor::GUIManager::instance()->SelectElement(e);
    runner.Step();
  }
  void OpenOptions() {
    menu->hClickOnOptions();
    runner.Step(2);
  }
};

int EnumValue(const qor::Options& o, const std::string& field) {
  return qor::FindOptionEnum(const_cast<qor::Options&>(o), field)->valueInt;
}

}  // namespace

// Each option of the options window moves on by one confirm, shows its new value, and a restart
// reads it back; the text follows the option and the language.
TEST(OptionsMenu, EveryOptionChangesAndSurvivesARestart) {
  const std::tuple<const char*, const char*, const char*> rows[] = {
      // button, option field, sentence of the value shown after one confirm
      {"Language", "language", "LANG_ITA"},        {"Difficulty", "difficultyLevel", "OPTIONS_HARD"},
      {"WhiteFlash", "whiteFlash", "OPTIONS_OFF"}, {"HitStop", "hitStop", "OPTIONS_OFF"},
      {"Vibration", "vibration", "OPTIONS_OFF"},   {"InvertY", "invertY", "OPTIONS_ON"},
  };
  for (const auto& [button, field, shown] : rows) {
    SCOPED_TRACE(button);
    Front f;
    ASSERT_NE(f.menu, nullptr);
    f.OpenOptions();
    auto* b = f.In<qor::GUIOptionEnumButton>(f.menu->optionsWindow.Get(), button);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->option(), nullptr) << "bound to " << field;
    const int before = EnumValue(qor::Options::instance(), field);
    f.Select(b);
    f.Tap(KeyCode::Return);
    const int after = EnumValue(qor::Options::instance(), field);
    EXPECT_NE(after, before);
    EXPECT_EQ(qor::FindOptionEnum(qor::Options::instance(), field)->valueString(), shown);
    ASSERT_NE(b->text.Get(), nullptr);
    EXPECT_NE(b->text->text().find(engine::ToUpperUtf8(qor::Localization::GetSentence(shown))), std::string::npos)
        << b->text->text();
    f.Restart();
    EXPECT_EQ(EnumValue(qor::Options::instance(), field), after) << "kept across a restart";
  }
}

// A keyboard player sets a volume: confirm enters edit mode, right and left step by one and reach
// the audio group, confirm leaves and saves; the bounds hold; a restart reads the value back.
TEST(OptionsMenu, TheVolumeSliderStepsByKeysAndSavesOnLeaving) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  f.OpenOptions();
  f.menu->hClickOnAudioOptions();
  f.runner.Step(2);
  EXPECT_EQ(f.Selected(), "Music");
  auto* s = f.In<qor::GUIOptionSlider>(f.menu->audioWindow.Get(), "Music");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->option(), nullptr);
  const int start = s->option()->valueInt();
  ASSERT_LT(start, 100);
  f.Tap(KeyCode::Return);
  EXPECT_TRUE(s->editing());
  f.Tap(KeyCode::RightArrow);
  EXPECT_EQ(s->option()->valueInt(), start + 1);
  EXPECT_EQ(f.Selected(), "Music") << "navigation stands still while editing";
  f.Tap(KeyCode::LeftArrow);
  f.Tap(KeyCode::LeftArrow);
  EXPECT_EQ(s->option()->valueInt(), start - 1);
  EXPECT_NE(s->text->text().find(std::to_string(start - 1)), std::string::npos) << s->text->text();
  // Held right repeats up to the top and stops there.
  f.keys().PressKey(KeyCode::RightArrow);
  f.runner.StepSeconds(8.0);
  f.keys().ReleaseKey(KeyCode::RightArrow);
  f.runner.Step();
  EXPECT_EQ(s->option()->valueInt(), 100);
  f.Tap(KeyCode::Return);
  EXPECT_FALSE(s->editing());
  EXPECT_TRUE(f.menu->audioWindow->gameObject()->activeSelf());
  f.Restart();
  EXPECT_EQ(qor::Options::instance().musicVolume.valueInt(), 100);
}

// Full screen and Apply reach the window back end with the stored resolution and are saved.
TEST(OptionsMenu, FullScreenAndApplyReachTheWindow) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  std::optional<std::tuple<int, int, bool>> asked;
  engine::Screen::SetModeHandler([&](int w, int h, bool full) { asked = std::make_tuple(w, h, full); });
  f.OpenOptions();
  f.menu->hClickOnVideoOptions();
  f.runner.Step(2);
  EXPECT_EQ(f.Selected(), "Fullscreen");
  const bool was = qor::Options::instance().fullscreen.boolValue();
  f.Tap(KeyCode::Return);
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(std::get<2>(*asked), !was);
  EXPECT_EQ(std::get<0>(*asked), qor::Options::instance().resolution.width);
  f.Restart();
  EXPECT_EQ(qor::Options::instance().fullscreen.boolValue(), !was);
  engine::Screen::SetModeHandler({});
}

namespace {
qor::KeyboardRemapButton* KeyButton(qor::KeyboardRemapScreen& s, int player, const std::string& label) {
  for (const auto& r : s.remapButtonList())
    if (r && r->playerID == player && r->label() == label) return r.Get();
  return nullptr;
}
}  // namespace

// Player 1 may not take a key of player 2, may put one key on two of his own actions, and Escape
// is never taken; the chosen key shows by its key-code name and is saved.
TEST(KeyboardRemapScreen, RefusesTheOtherPlayersKeysAndNeverTakesEscape) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  f.OpenOptions();
  f.menu->hClickOnKeyboardRemap();
  f.runner.Step(2);
  auto* screen = engine::Object::FindObjectOfType<qor::KeyboardRemapScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->remapButtonList().size(), 19u) << "ten keys for player 1, nine for player 2";
  EXPECT_EQ(KeyButton(*screen, 1, "switchPlayer"), nullptr);
  qor::KeyboardRemapButton* attack = KeyButton(*screen, 0, "attack0");
  qor::KeyboardRemapButton* p2block = KeyButton(*screen, 1, "block");
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(p2block, nullptr);
  EXPECT_EQ(p2block->text->text(), "Keypad 3") << "an unchanged key shows the map's own name";
  qor::KeyboardRemapModal* modal = screen->remapModal.Get();
  ASSERT_NE(modal, nullptr);

  f.Select(attack);
  f.Tap(KeyCode::Return);
  ASSERT_EQ(screen->state(), qor::KeyboardRemapScreen::STATE::KEY_MODAL);
  EXPECT_EQ(modal->editing(), attack);
  f.Tap(KeyCode::Keypad3);
  EXPECT_EQ(screen->state(), qor::KeyboardRemapScreen::STATE::KEY_MODAL) << "the other player's key is refused";
  EXPECT_EQ(modal->errorText->text(), qor::Localization::GetSentence("ERROR_ALREADY_ASSIGNED_KEY_OTHER_PLAYER"));
  EXPECT_FALSE(attack->remapKey()->isUserAssigned());

  // Player 1's own block key on his attack is fine.
  const int ownBlock = static_cast<int>(KeyButton(*screen, 0, "block")->remapKey()->boundElementMap.keyCode);
  f.Tap(static_cast<KeyCode>(ownBlock));
  EXPECT_EQ(screen->state(), qor::KeyboardRemapScreen::STATE::KEY_SELECTION);
  EXPECT_EQ(attack->remapKey()->keyCode(), ownBlock);
  EXPECT_EQ(attack->text->text(), engine::KeyCodeName(static_cast<KeyCode>(ownBlock)));
  EXPECT_EQ(f.Selected(), attack->gameObject()->name);

  // Escape closes the modal and is not taken.
  f.Tap(KeyCode::Return);
  ASSERT_EQ(screen->state(), qor::KeyboardRemapScreen::STATE::KEY_MODAL);
  f.Tap(KeyCode::Escape);
  EXPECT_EQ(screen->state(), qor::KeyboardRemapScreen::STATE::KEY_SELECTION);
  EXPECT_EQ(attack->remapKey()->keyCode(), ownBlock);
  EXPECT_TRUE(modal->errorText->text().empty());

  // Saved: a new run shows the chosen key; Reset brings the shipped keys back.
  f.Restart();
  EXPECT_EQ(qor::KeyboardRemap::instance().player1.attack0.keyCode(), ownBlock);
  f.menu->hClickOnKeyboardRemap();
  f.runner.Step(2);
  screen = engine::Object::FindObjectOfType<qor::KeyboardRemapScreen>();
  ASSERT_NE(screen, nullptr);
  screen->hOnClickReset();
  EXPECT_EQ(KeyButton(*screen, 0, "attack0")->text->text(), "J");
  // Back leaves the screen for the menu.
  f.Tap(KeyCode::Escape);
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  EXPECT_TRUE(f.menu->mainWindow->gameObject()->activeInHierarchy()) << "the window it was opened from";
}

// Quit asks before it quits, and offers staying first: a second confirm press must not end the game.
TEST(MainMenu, QuitAsksItsQuestionWithBackSelected) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  f.menu->hClickOnQuit();
  f.runner.Step(2);
  qor::GUIContainer* quit = f.menu->quitWindow.Get();
  ASSERT_TRUE(quit && quit->gameObject()->activeInHierarchy());
  EXPECT_EQ(f.Selected(), "Back");
  auto* question = f.In<engine::TextMeshBase>(quit, "Question");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), "QUIT THE GAME?");
  f.Tap(KeyCode::Return);
  EXPECT_FALSE(quit->gameObject()->activeSelf());
  EXPECT_TRUE(f.menu->mainWindow->gameObject()->activeSelf()) << "back in the menu, the game still running";
}

// A button into a scene that is not shipped stays in the menu.
TEST(MainMenu, AButtonIntoAnUnshippedSceneDoesNothing) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  // The front-end scenes of the menu's buttons all ship; a button of the scene data into one that
  // does not hides itself.
  for (const char* scene : {"MENU_SKINCOLORSELECTOR", "JUKEBOX", "CREDITS"})
    EXPECT_TRUE(qor::MainMenu::Shipped(scene)) << scene;
  engine::Object* button = engine::Object::Create("Nowhere");
  button->transform().SetParent(&f.menu->mainWindow->transform(), false);
  button->AddComponent<qor::GUIShippedSceneButton>()->sceneName = "NOWHERE";
  f.runner.Step();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(f.menu->menu->activeSelf());
  EXPECT_TRUE(f.menu->mainWindow->gameObject()->activeSelf());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");
}

// The credits scroll up by themselves, ignore a press in their first second, and a later press
// goes back to the menu; the names' order follows minute + second of the visit only.
TEST(Credits, ScrollAndLeaveForTheMenuAfterTheFirstSecond) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  engine::Application::SetClock([] { return engine::DateTime{2026, 1, 1, 10, 5, 30}; });
  ASSERT_TRUE(runner.engine().scenes().LoadNow("CREDITS"));
  runner.Step(2);
  auto* credits = engine::Object::FindObjectOfType<qor::Credits>();
  ASSERT_NE(credits, nullptr);
  const std::vector<std::string> first = credits->codersNames;
  ASSERT_FALSE(first.empty());
  const float y0 = credits->text->transform().localPosition().y;
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  keys->PressKey(KeyCode::Return);
  runner.Step();
  keys->ReleaseKey(KeyCode::Return);
  runner.StepSeconds(0.5);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "CREDITS") << "a press in the first second is ignored";
  EXPECT_GT(credits->text->transform().localPosition().y, y0 + 10.0f);

  // From the same list, a visit at 10:30:05 (the same sum) gives the same order; each name once.
  std::vector<std::string> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  const auto shuffled = [&](engine::DateTime at) {
    engine::Application::SetClock([at] { return at; });
    credits->codersNames = sorted;
    credits->Swizzle();
    return credits->codersNames;
  };
  const std::vector<std::string> a = shuffled({2026, 1, 1, 10, 5, 30});
  EXPECT_EQ(shuffled({2026, 1, 1, 10, 30, 5}), a);
  std::vector<std::string> names = a;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, sorted);
  ASSERT_FALSE(credits->codersTexts.empty());
  EXPECT_EQ(credits->codersTexts[0]->text(), a[0]);

  runner.StepSeconds(1.0);
  keys->PressKey(KeyCode::Escape);
  runner.Step();
  keys->ReleaseKey(KeyCode::Escape);
  runner.Step(3);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");
  engine::Application::SetClock({});
}

// The resolution list opens on the current resolution, a chosen entry shows on the button and
// closes the list, and nothing reaches the window before Apply.
TEST(OptionsMenu, AChosenResolutionWaitsForApply) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  const std::vector<engine::Resolution> shipped = engine::Screen::resolutions();
  engine::Screen::SetAvailableResolutions({{1024, 576, 60}, {1280, 720, 60}, {1280, 720, 30}, {1920, 1080, 60}});
  std::optional<std::tuple<int, int, bool>> asked;
  engine::Screen::SetModeHandler([&](int w, int h, bool full) { asked = std::make_tuple(w, h, full); });
  f.OpenOptions();
  f.menu->hClickOnVideoOptions();
  f.runner.Step(2);
  auto* video = dynamic_cast<qor::GUIVideoContainer*>(f.menu->videoWindow.Get());
  ASSERT_NE(video, nullptr);
  ASSERT_EQ(video->entries().size(), 3u) << "one entry per size";
  f.Select(video->resolutionButton.Get());
  f.Tap(KeyCode::Return);
  ASSERT_TRUE(video->listShown());
  ASSERT_NE(video->entries()[2]->text.Get(), nullptr);
  EXPECT_EQ(video->entries()[2]->text->text(), "1920x1080");
  EXPECT_EQ(qor::GUIManager::instance()->currentElement(), video->entries()[1].Get()) << "the current 1280x720";
  f.Tap(KeyCode::DownArrow);
  ASSERT_EQ(qor::GUIManager::instance()->currentElement(), video->entries()[2].Get());
  f.Tap(KeyCode::Return);
  EXPECT_FALSE(video->listShown());
  EXPECT_EQ(qor::GUIManager::instance()->currentElement(), video->resolutionButton.Get());
  EXPECT_EQ(video->resolutionButton->text->text(),
            engine::ToUpperUtf8(qor::Localization::GetSentence("OPTION_RESOLUTION")) + " : 1920X1080");
  EXPECT_FALSE(asked.has_value()) << "nothing applied before Apply";
  EXPECT_EQ(qor::Options::instance().resolution.width, 1280);
  video->Apply();
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(std::get<0>(*asked), 1920);
  EXPECT_EQ(std::get<1>(*asked), 1080);
  EXPECT_EQ(qor::Options::instance().resolution.width, 1920);
  // Back with the list open closes the list only.
  f.Select(video->resolutionButton.Get());
  f.Tap(KeyCode::Return);
  ASSERT_TRUE(video->listShown());
  f.Tap(KeyCode::Escape);
  EXPECT_FALSE(video->listShown());
  EXPECT_TRUE(video->gameObject()->activeSelf());
  engine::Screen::SetModeHandler({});
  engine::Screen::SetAvailableResolutions(shipped);
}

// The splash shows its two logos one after the other and loads the bootstrap scene; a held key
// leaves only each logo's fading out.
TEST(Splash, TwoLogosThenTheBootstrapSceneAndAHeldKeyShortensThem) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "key held" : "no key");
    qortest::Services services;
    engine::testing::Runner& runner = services.runner;
    ASSERT_TRUE(runner.engine().scenes().LoadNow("SPLASH"));
    engine::Object* maker = engine::Object::Find("Maker");
    ASSERT_NE(maker, nullptr);
    if (held) runner.engine().GetService<engine::ScriptedDevice>()->PressKey(KeyCode::Space);
    runner.StepSeconds(2.0);
    // 0.5 s wait + about 3.2 s per logo; held: about 1.2 s each.
    EXPECT_EQ(maker->activeSelf(), !held) << "the first logo is gone after 2 s only with a held key";
    runner.StepSeconds(held ? 1.5 : 6.0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MAIN");
  }
}
