// Speech balloons over the tutorial's heroes: opening and closing, the hint switch, placement at
// the screen's edges and below the HUD, and the pushing apart of two balloons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDManager.h"
#include "game/ui/TextOutline.h"
#include "tests/game/services/ServicesFixture.h"

using qor::CharDialog;
using qor::DialogManager;

namespace {

struct SpeechBalloonTest : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::Character* gorm = nullptr;
  qor::Character* valix = nullptr;

  void SetUp() override {
    qor::PlayerManager::ResetSlots();
    qor::HintManager::toggle = true;
    engine::SceneManager::LoadScene("LVL_TUTORIAL");
    runner.Step(5);
    ASSERT_TRUE(qor::LevelManager::exists());
    gorm = qor::LevelManager::instance()->gorm.Get();
    valix = qor::LevelManager::instance()->valix.Get();
    ASSERT_NE(gorm, nullptr);
    ASSERT_NE(valix, nullptr);
  }
  void TearDown() override {
    qor::HintManager::toggle = true;
    qor::PlayerManager::ResetSlots();
  }
  static DialogManager& Dialogs() { return *DialogManager::instance(); }
  static engine::Vector3 Pos(const CharDialog* d) { return d->transform().localPosition(); }
  // Half the open balloon's width and its height, in screen units.
  static float HalfWidth(const CharDialog* d) { return d->dimensions().x / 16.0f * 5.0f; }
  static float Height(const CharDialog* d) { return d->dimensions().y / 16.0f * 10.0f; }
  // Seconds of play time (the level runs at its own time scale).
  void Play(double seconds) { runner.StepSeconds(seconds / engine::Time::timeScale()); }
  // A still speaker: the balloon snaps to its goal each frame instead of easing there.
  // Held still and free to leave the view (heroes are otherwise kept whole inside it).
  static void Freeze(qor::Character* c) {
    c->SetEnabled(false);
    if (auto* clamp = c->gameObject()->GetComponentInChildren<qor::ClampInCameraArea>(true)) clamp->SetEnabled(false);
  }
};

TEST_F(SpeechBalloonTest, ABalloonOpensOverItsSpeakerAndClosesOnItsTimeout) {
  CharDialog* d = Dialogs().ShowBaloon("Over here!", valix, 3.0f, "HELLO", false);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->name.rfind("dialog", 0), 0u) << "the default language's template";
  EXPECT_EQ(Dialogs().d.Get(), d);
  EXPECT_EQ(d->ID, "HELLO");
  EXPECT_EQ(d->txt->text(), "Over here!");
  EXPECT_EQ(Dialogs().GetNumOpenDialogs(), 1);
  EXPECT_FALSE(d->canBeMoved) << "not placed before it is laid out";
  // Body: the text's size plus the margins, with 2 units of room under the text and above it.
  const engine::Bounds tb = d->txt->GetEstimatedMeshBoundsForString("Over here!");
  EXPECT_NEAR(d->dimensions().x, (tb.size().x + 0.5f) * 16.0f, 0.01f);
  EXPECT_NEAR(d->dimensions().y, (tb.size().y + 0.1f) * 16.0f + 64.0f, 0.01f);

  Play(0.5);
  EXPECT_TRUE(d->canBeMoved);
  EXPECT_NEAR(d->transform().localScale().x, 10.0f, 1e-3f) << "popped in";
  engine::Vector3 goal, viewport;
  ASSERT_TRUE(d->GoalPosition(goal, viewport));
  EXPECT_GT(goal.y, -360.0f);
  EXPECT_NEAR(Pos(d).x, goal.x, 40.0f) << "over the speaker";

  Play(2.4);
  EXPECT_FALSE(d->isHiding);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  Play(0.2);
  EXPECT_TRUE(d->isHiding) << "closing after 3 s";
  Play(0.25);
  EXPECT_FALSE(d->gameObject()->activeSelf()) << "back in the pool";
  EXPECT_EQ(Dialogs().GetNumOpenDialogs(), 0);

  // The pool gives the same balloon again.
  EXPECT_EQ(Dialogs().ShowBaloon("Again", gorm, 0.0f, "AGAIN", true), d);
  EXPECT_TRUE(d->baloonNextSprite->gameObject()->activeSelf()) << "a line that waits shows the next-arrow";
  runner.StepSeconds(5.0);
  EXPECT_TRUE(d->gameObject()->activeSelf()) << "time 0 stays until hidden";
  Dialogs().HideBaloon();
  Dialogs().HideBaloon();  // the second call finds it closing and does nothing
  runner.StepSeconds(0.3);
  EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(SpeechBalloonTest, BadRequestsAndHintsOffLeaveNoBalloonOpen) {
  EXPECT_EQ(Dialogs().ShowBaloon("", valix, 3.0f, "X", false), nullptr);
  EXPECT_EQ(Dialogs().ShowBaloon("text", nullptr, 3.0f, "X", false), nullptr);

  qor::HintManager::toggle = false;
  CharDialog* d = Dialogs().ShowBaloon("Hidden", valix, 0.0f, "X", false);
  ASSERT_NE(d, nullptr);
  runner.Step(2);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_EQ(Dialogs().GetNumOpenDialogs(), 0);

  // With hints back on the same pooled balloon serves the next line.
  qor::HintManager::toggle = true;
  EXPECT_EQ(Dialogs().ShowBaloon("Shown", valix, 0.0f, "Y", false), d);
  EXPECT_EQ(Dialogs().GetNumOpenDialogs(), 1);
}

TEST_F(SpeechBalloonTest, TheLanguagePicksTheTemplate) {
  for (const auto& [lang, name] :
       {std::pair{"eng", "dialog"}, std::pair{"rus", "dialog_rus"}, std::pair{"chn", "dialog_chi"},
        std::pair{"jap", "dialog_chi"}, std::pair{"ita", "dialog"}})
    EXPECT_EQ(DialogManager::TemplateName(lang), name) << lang;
}

TEST_F(SpeechBalloonTest, SkippingACutsceneHidesTheLastBalloon) {
  CharDialog* d = Dialogs().ShowBaloon("Cut!", gorm, 0.0f, "CUT", false);
  engine::Object* o = engine::Object::Create("Cutscene");
  auto* cut = o->AddComponent<qor::Cutscene>();
  cut->duration = 10.0f;
  cut->SkipCutscene();
  EXPECT_FLOAT_EQ(cut->Timer, 9.99f);
  EXPECT_TRUE(d->isHiding);
}

TEST_F(SpeechBalloonTest, BalloonsStayOnScreenAndBelowTheHUD) {
  Freeze(valix);
  CharDialog* d = Dialogs().ShowBaloon("Way up", valix, 0.0f, "UP", false);
  runner.StepSeconds(0.3);
  // A speaker far above the view: the balloon is held below the bars, 105 units lower than
  // without them.
  d->heightCharacter = 1000.0f;
  runner.Step();
  ASSERT_TRUE(qor::HUDManager::instance && qor::HUDManager::instance->IsVisible);
  EXPECT_NEAR(Pos(d).y, 360.0f - Height(d) - 105.0f, 0.01f);
  qor::HUDManager::instance->Hide();
  EXPECT_FALSE(qor::HUDManager::instance->IsVisible);
  runner.Step();
  EXPECT_NEAR(Pos(d).y, 360.0f - Height(d), 0.01f);

  // Far below and to either side: held at the bottom edge and half its width inside each side.
  d->heightCharacter = -1000.0f;
  const engine::Vector3 home = valix->transform().position();
  for (float dx : {-1000.0f, 1000.0f}) {
    valix->transform().SetPosition(home + engine::Vector3(dx, 0.0f, 0.0f));
    runner.Step();
    EXPECT_NEAR(Pos(d).y, -360.0f, 0.01f);
    EXPECT_NEAR(Pos(d).x, dx < 0 ? -(640.0f - HalfWidth(d)) : 640.0f - HalfWidth(d), 0.01f) << dx;
  }
  valix->transform().SetPosition(home);
}

TEST_F(SpeechBalloonTest, TwoOverlappingBalloonsArePushedApartAndAThirdIsNot) {
  Freeze(valix);
  Freeze(gorm);
  const engine::Vector3 spot = valix->transform().position();
  gorm->transform().SetPosition(spot + engine::Vector3(0.05f, 0.0f, 0.0f));
  CharDialog* a = Dialogs().ShowBaloon("First line", valix, 0.0f, "A", false);
  CharDialog* b = Dialogs().ShowBaloon("Second one", gorm, 0.0f, "B", false);
  runner.StepSeconds(0.3);
  ASSERT_EQ(Dialogs().GetNumOpenDialogs(), 2);

  engine::Vector3 ga, gb, v;
  ASSERT_TRUE(a->GoalPosition(ga, v));
  ASSERT_TRUE(b->GoalPosition(gb, v));
  ASSERT_LT(ga.x, gb.x);
  const float wa = HalfWidth(a) * 2.0f, wb = HalfWidth(b) * 2.0f;
  const float e = ((wa + wb) / 2.0f - (gb.x - ga.x)) / 2.0f;
  ASSERT_GT(e, 0.0f);
  EXPECT_NEAR(Pos(a).x, ga.x - e, 0.01f) << "each moves by half the overlap";
  EXPECT_NEAR(Pos(b).x, gb.x + e, 0.01f);
  EXPECT_NEAR(Pos(b).x - Pos(a).x, (wa + wb) / 2.0f, 0.01f);
  // The arrows shift back toward the speakers by the same amount (a tenth, in balloon units).
  EXPECT_NEAR(a->baloonToCharArrow->transform().localPosition().x, a->baloonToCharArrowOffset.x + e / 10.0f, 1e-4f);
  EXPECT_NEAR(b->baloonToCharArrow->transform().localPosition().x, b->baloonToCharArrowOffset.x - e / 10.0f, 1e-4f);

  // A third balloon over the same spot is left where its speaker is.
  CharDialog* c = Dialogs().ShowBaloon("Third", valix, 0.0f, "C", false);
  runner.StepSeconds(0.3);
  engine::Vector3 gc;
  ASSERT_TRUE(c->GoalPosition(gc, v));
  EXPECT_NEAR(Pos(c).x, gc.x, 0.01f);

  // Both near the left edge: pushed apart, then moved right together so the left one stays inside.
  Dialogs().HideBaloon(c);
  const engine::Vector3 left = spot - engine::Vector3(1000.0f, 0.0f, 0.0f);
  valix->transform().SetPosition(left);
  gorm->transform().SetPosition(left + engine::Vector3(0.05f, 0.0f, 0.0f));
  runner.Step();
  CharDialog* l = Pos(a).x < Pos(b).x ? a : b;
  CharDialog* r = l == a ? b : a;
  EXPECT_NEAR(Pos(l).x, -(640.0f - HalfWidth(l)), 0.01f);
  EXPECT_NEAR(Pos(r).x - Pos(l).x, (wa + wb) / 2.0f, 0.01f) << "still apart after the shift";
}

}  // namespace

namespace {

TEST_F(SpeechBalloonTest, AnOutlineDrawsEightCopiesAroundTheText) {
  engine::Object* o = engine::Object::Create("Outlined");
  auto* text = o->AddComponent<engine::TextMesh>();
  text->SetText("HI");
  text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
  auto* outline = o->AddComponent<qor::TextOutline>();
  outline->resolutionDependant = true;
  EXPECT_FLOAT_EQ(outline->Thickness(1280, 720), 2.0f) << "doubled above 480 pixels";
  EXPECT_FLOAT_EQ(outline->Thickness(400, 300), 1.0f);
  EXPECT_EQ(qor::TextOutline::Direction(0), engine::Vector2(0.0f, 1.0f));
  EXPECT_EQ(qor::TextOutline::Direction(11), engine::Vector2(1.0f, -1.0f));
  EXPECT_EQ(qor::TextOutline::Direction(-3), engine::Vector2(0.0f)) << "a negative remainder has no direction";
  runner.Step(2);
  for (int i = 0; i < 8; ++i) {
    engine::TextMesh* copy = outline->copy(i);
    ASSERT_NE(copy, nullptr) << i;
    EXPECT_EQ(copy->text(), "HI");
    EXPECT_FLOAT_EQ(copy->color().a, 0.25f) << "the outline's alpha is the text's squared";
  }
}

}  // namespace
