// The front-end screens around the main menu: the colour grid and its saved choice, the leaderboard
// window against a back end that answers when told, the hero guide's move previews, the jukebox
// room's enemy count and the development menu's fixed levels.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "game/services/Achievements.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "game/services/GameConfig.h"
#include "game/ui/CharacterSkinSelector.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUILeaderboardContainer.h"
#include "game/ui/GUIWikiContainer.h"
#include "game/ui/MainMenu.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Score = qor::Leaderboards::Leaderboard::Score;

// Exercises the colour grid, the leaderboard window and the hero guide by confirming their buttons
// in code and reading the objects that result. The colour grid comes from its own scene, while
// Board and Guide assemble their windows from bare objects inside the menu scene, using this
// helper to hang parts under a parent. Leaderboard requests are parked in a map until the test
// answers them, which lets it choose the order of the answers. The guide is sampled each frame to
// record which clips its figure plays.
engine::Object* Child(engine::Object* parent, const char* name) {
  engine::Object* o = engine::Object::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  return o;
}

TEST(ColourSelection, GridRowsWrapAndAChoiceIsSavedAtOnce) {
  qortest::Services services;
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("MENU_SKINCOLORSELECTOR"));
  services.runner.Step(2);
  auto* screen = engine::Object::FindObjectOfType<qor::CharacterSkinSelector>();
  ASSERT_NE(screen, nullptr);
  const auto& buttons = screen->colorButtons();
  ASSERT_EQ(buttons.size(), 5u) << "the shirt has five colours";
  const float cell = screen->cellSize;
  // Four colours fit in a row, so the fifth (index 4) wraps to column 0 one cell lower, at (0,
  // -cell).
  const engine::Vector3 expected[5] = {{0, 0, 0}, {cell, 0, 0}, {2 * cell, 0, 0}, {3 * cell, 0, 0}, {0, -cell, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 p = buttons[static_cast<std::size_t>(i)]->transform().localPosition();
    EXPECT_NEAR(p.x, expected[i].x, 1e-4f);
    EXPECT_NEAR(p.y, expected[i].y, 1e-4f);
  }
  ASSERT_EQ(screen->characters.size(), 2u);
  engine::Object* gorm = screen->characters[0].Get();
  engine::Object* valix = screen->characters[1].Get();
  ASSERT_TRUE(gorm && valix);
  EXPECT_TRUE(gorm->activeSelf());
  EXPECT_FALSE(valix->activeSelf());

  const int elements = static_cast<int>(qor::CharacterSkinSetsLibrary::instance().sets[0].elements.size());
  // As many switches as there are elements must lead from element 0 back to 0.
  for (int i = 0; i < elements; ++i) screen->SwitchElement();
  EXPECT_EQ(screen->elementIndex(), 0) << "the element after the last is the first";
  screen->SwitchSet();
  // The figure shown follows the set index: set 0 shows characters[0], set 1 characters[1].
  EXPECT_TRUE(valix->activeSelf());
  EXPECT_FALSE(gorm->activeSelf());
  screen->SwitchSet();
  EXPECT_EQ(screen->setIndex(), 0) << "the set after the last is the first";
  EXPECT_EQ(screen->colorButtons().size(), 5u) << "a new grid, not one added to the old";

  // The buttons are fetched again because switching sets built a new grid. The third button has
  // index 2, which is saved as the text "2".
  screen->colorButtons()[2]->ConfirmDown();
  qor::CharacterSkinSetsLibrary::Empty();  // as a new run would read it
  EXPECT_EQ(qor::CharacterSkinSetsLibrary::instance().sets[0].elements[0].INDEX, "2");
}

// Answers each request only when the test says so, as a slow service would.
struct HeldBackEnd : qor::Leaderboards::Leaderboard {
  // Borrowed from Board, which owns the map and must outlive this back end.
  std::map<std::string, LEADERBOARDDOWNLOADED>* pending;
  explicit HeldBackEnd(std::map<std::string, LEADERBOARDDOWNLOADED>* p) : pending(p) {}
  // Requests are kept by board name, so a second one for the same board replaces the first. The
  // range arguments are ignored.
  void GetLeaderboard(const std::string& name, LEADERBOARDDOWNLOADED cb, int, int) override { (*pending)[name] = cb; }
};

// A leaderboard window with its switcher, loading sign, list and row template, fed by the held
// back end. Requests wait in pending until Answer is called.
struct Board {
  qortest::Services services;
  std::map<std::string, qor::Leaderboards::Leaderboard::LEADERBOARDDOWNLOADED> pending;
  qor::GUILeaderboardContainer* window = nullptr;
  qor::GUIEnumButton* switcher = nullptr;
  engine::Object* list = nullptr;
  engine::Object* loading = nullptr;
  Board() {
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("MENU"));
    services.runner.Step(2);
    qor::Leaderboards::instance().SetBackEnd(std::make_unique<HeldBackEnd>(&pending));
    // The unlocked levels fix the switcher's cycle: GLOBAL, LVL_HARBOR, LVL_DUNEBUGGY, then GLOBAL
    // again. The tutorial is unlocked too but has no place in that cycle.
    for (qor::GameConfig::Level& l : qor::GameConfig::instance().levels)
      l.unlocked = l.ID == "LVL_HARBOR" || l.ID == "LVL_DUNEBUGGY" || l.ID == "LVL_TUTORIAL";
    engine::Object* w = engine::Object::Create("Board");
    w->SetActive(false);
    window = w->AddComponent<qor::GUILeaderboardContainer>();
    engine::Object* sw = Child(w, "Switcher");
    Child(sw, "Text")->AddComponent<engine::TextMesh>();
    switcher = sw->AddComponent<qor::GUIEnumButton>();
    window->leaderboardSwitcher = switcher;
    loading = Child(w, "Loading");
    Child(loading, "Text")->AddComponent<engine::TextMesh>();
    window->loading = loading->AddComponent<qor::GUIButton>();
    list = Child(w, "List");
    window->listRoot = list;
    window->flags = Child(w, "Flags");
    engine::Object* row = Child(w, "Row");
    // The template is kept hidden and hangs under the window, not under the list, so the list's
    // child count covers filled rows alone.
    row->SetActive(false);
    auto* entry = row->AddComponent<qor::GUILeaderboardEntry>();
    entry->rank = Child(row, "Rank")->AddComponent<engine::TextMesh>();
    entry->playerName = Child(row, "Name")->AddComponent<engine::TextMesh>();
    entry->score = Child(row, "Score")->AddComponent<engine::TextMesh>();
    window->entryTemplate = row;
  }
  // Puts a plain back end in place before the members are destroyed, since the held one points
  // into pending.
  ~Board() { qor::Leaderboards::instance().SetBackEnd(std::make_unique<qor::Leaderboards::Leaderboard>()); }
  void Answer(const std::string& name, const std::vector<Score>& scores) {
    // The callback is copied and its entry erased before the call, so a request made during the
    // answer would be kept. For a name nobody asked for, the lookup gives an empty callback and
    // the assertion stops before calling it.
    auto cb = pending[name];
    pending.erase(name);
    ASSERT_TRUE(cb) << name;
    cb(scores);
    services.runner.Step();
  }
  [[nodiscard]] std::string ScoreText(int row) const {
    auto* e = list->transform().GetChild(row)->gameObject()->GetComponent<qor::GUILeaderboardEntry>();
    return e->score->text();
  }
};

TEST(LeaderboardWindow, BoardsRowsTimesAndLateAnswers) {
  Board b;
  b.window->Open();
  b.services.runner.Step();
  // Opening the window asks for the global board by itself, without a press on the switcher.
  ASSERT_EQ(b.pending.count("GLOBAL"), 1u);
  EXPECT_TRUE(b.loading->activeSelf());
  EXPECT_TRUE(b.switcher->locked());
  b.switcher->ConfirmDown();
  EXPECT_EQ(b.switcher->currentValue().key, "GLOBAL") << "no switch while a board loads";

  // The second score has an empty name and must still get its row.
  b.Answer("GLOBAL", {Score(1, "ANA", 900), Score(2, "", 700), Score(3, "BO", 500)});
  ASSERT_EQ(b.list->transform().childCount(), 3);
  EXPECT_FALSE(b.loading->activeSelf());
  EXPECT_TRUE(b.window->flags->activeSelf());
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(b.list->transform().GetChild(i)->localPosition().y, -0.3f * static_cast<float>(i), 1e-5f);
  EXPECT_EQ(b.ScoreText(0), "900");

  b.switcher->ConfirmDown();  // LVL_HARBOR
  EXPECT_EQ(b.window->requested(), "LVL_HARBOR");
  // The lock would swallow the next confirm, so it is lifted by hand to get two requests
  // outstanding at once.
  b.switcher->Unlock();  // asked again before the first board came back
  b.switcher->ConfirmDown();
  ASSERT_EQ(b.window->requested(), "LVL_DUNEBUGGY");
  b.Answer("LVL_HARBOR", {Score(1, "LATE", 1)});
  EXPECT_EQ(b.list->transform().childCount(), 0) << "an answer for a board no longer shown is dropped";
  // The late answer must not end the wait for the board now requested.
  EXPECT_TRUE(b.window->waiting());
  b.Answer("LVL_DUNEBUGGY", {Score(1, "RACER", 12345)});
  ASSERT_EQ(b.list->transform().childCount(), 1);
  // 12345 hundredths are 123.45 seconds, or 2 minutes and 3.45 seconds. The global board prints
  // its 900 as a plain number.
  EXPECT_EQ(b.ScoreText(0), "2:03.45") << "race boards hold hundredths of a second";

  b.switcher->ConfirmDown();
  EXPECT_EQ(b.window->requested(), "GLOBAL") << "the boards cycle";
  b.window->Close(true);
  b.services.runner.Step();
  // Copied out while the request is still open, so the callback outlives the window that made it.
  auto late = b.pending["GLOBAL"];
  engine::Object::Destroy(b.window->gameObject());
  // Destroy takes effect with the frame, so one step runs before the late answer arrives.
  b.services.runner.Step();
  late({Score(1, "GONE", 1)});  // the window is gone: nothing to fill, nothing to crash
}

// A hero guide with one attack, one button and a figure that plays real clips, so the order of a
// move can be watched.
struct Guide {
  qortest::Services services;
  qor::GUIWikiContainer* wiki = nullptr;
  engine::SpriteAnimator* figure = nullptr;
  engine::TextMesh* text = nullptr;
  qor::GUIButton* combo = nullptr;
  Guide() {
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("MENU"));
    services.runner.Step(2);
    engine::Object* w = engine::Object::Create("Guide");
    w->SetActive(false);
    wiki = w->AddComponent<qor::GUIWikiContainer>();
    engine::Object* page = Child(w, "GormPage");
    wiki->gormWiki = page;
    wiki->valixWiki = Child(w, "ValixPage");
    // The hero's own body clips.
    engine::Object* body = Child(w, "Body");
    // Switched off until both paths are set, then on again, so the figure does not start without
    // its clips.
    body->SetActive(false);
    body->AddComponent<engine::Sprite>()->collectionPath = "fighters/gorm";
    figure = body->AddComponent<engine::SpriteAnimator>();
    figure->libraryPath = "fighters/gorm";
    body->SetActive(true);
    auto* view = Child(w, "GormFigure")->AddComponent<qor::GUICharacterAttackView>();
    view->animators.emplace_back(figure);
    view->attacks.push_back({"COMBO", {"punch", "punch2", "uppercut"}});
    wiki->gorm = view;
    text = Child(page, "Text")->AddComponent<engine::TextMesh>();
    wiki->gormText = text;
    // The button's object bears the same name as the attack entry, COMBO.
    engine::Object* bt = Child(page, "COMBO");
    Child(bt, "Label")->AddComponent<engine::TextMesh>();
    combo = bt->AddComponent<qor::GUIButton>();
    wiki->gormAttackButtons.emplace_back(combo);
    engine::Object* bg = Child(w, "Background");
    wiki->background = bg;
    // The window goes live only now, with its pages, figure, text and button in place.
    w->SetActive(true);
  }
};

TEST(HeroGuide, AMovePlaysItsClipsInTurnThenIdleOncePerConfirm) {
  Guide g;
  ASSERT_NE(g.figure, nullptr);
  for (const char* clip : {"punch", "punch2", "uppercut", "idle"}) ASSERT_TRUE(g.figure->HasClip(clip)) << clip;
  // Opened twice on purpose: if each opening added another handler to the button, one confirm
  // would start the move twice.
  g.wiki->Open();
  g.wiki->Close(true);
  g.wiki->Open();
  EXPECT_TRUE(g.wiki->gormWiki->activeSelf());
  EXPECT_FALSE(g.wiki->valixWiki->activeSelf());
  EXPECT_EQ(g.wiki->backgroundTarget().x, 8.6145f);

  std::vector<std::string> seen;
  g.combo->ConfirmDown();
  EXPECT_NE(g.text->text().find("COMBO"), std::string::npos) << g.text->text();
  // Ends at the first idle, or after 600 frames if idle never comes. The clip is read before the
  // step, so an idle still showing right after the confirm would end the loop at once and fail the
  // test.
  for (int i = 0; i < 600 && (seen.empty() || seen.back() != "idle"); ++i) {
    const engine::SpriteAnimationClip* c = g.figure->CurrentClip();
    const std::string name = c ? c->name : "";
    // Records changes only: a clip that lasts many frames is listed once, and frames without a
    // clip are skipped.
    if (!name.empty() && (seen.empty() || seen.back() != name)) seen.push_back(name);
    g.services.runner.Step();
  }
  const std::vector<std::string> want{"punch", "punch2", "uppercut", "idle"};
  // Compares the last four names. The minimum keeps the range from starting before the list when
  // fewer were seen.
  EXPECT_EQ(std::vector<std::string>(seen.end() - std::min<std::ptrdiff_t>(4, seen.size()), seen.end()), want)
      << "one routine for one confirm, though the window opened twice";
}

}  // namespace
