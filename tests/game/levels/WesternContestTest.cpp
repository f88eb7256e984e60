// The western town's eating contest on its shipped table: how a press is judged against the track's
// hit area, what a lost symbol costs, the score that never goes below zero, drinking (its points and
// its slowing presses), the mug's sips and refill, the speed bar, the clock and the result; and the
// barman, switched to fight mode by the saloon scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SlicedSprite.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_WESTERN_CutsceneScript.h"
#include "game/levels/western/BarmanAI.h"
#include "game/minigames/beersausages/MGBeerAnim.h"
#include "game/minigames/beersausages/MGBeerSausages.h"
#include "game/minigames/beersausages/MGBeerSausagesTrack.h"
#include "tests/game/levels/LevelStory.h"

namespace {

using Input = qor::MGBeerSausagesSymbol::Input;
using Status = qor::MGBeerSausagesTrack::STATUS;

/// The western town loaded headless, a keyboard player on Valix and the computer on Gorm.
struct Western {
  qortest::Services services;
  /// With `computerOnValix` the keyboard player has Gorm and the computer Valix.
  explicit Western(bool computerOnValix = false) {
    using C = qor::Player::CHARACTER;
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, computerOnValix ? C::GORM : C::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, computerOnValix ? C::VALIX : C::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_WESTERN"));
    services.runner.Step(2);
  }
  ~Western() { qor::PlayerManager::ResetSlots(); }
  template <typename T>
  T* Get(const char* object) {
    engine::Object* o = engine::Object::Find(object);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Seconds(double s) { services.runner.StepSeconds(s); }
  qor::Character* Valix() { return qor::LevelManager::instance()->valix.Get(); }

  /// Valix's track, started and eating, with no symbol of its own coming.
  qor::MGBeerSausagesTrack& Track() {
    auto* t = Get<qor::MGBeerSausagesTrack>("ValixTrack");
    t->Initialize();
    t->status = Status::EATING;
    t->timeNewSymbol = 1000.0f;  // symbols come only when the test makes them
    return *t;
  }
  /// A symbol asking for `in` on `t`, placed at height `y`.
  static void SymbolAt(qor::MGBeerSausagesTrack& t, Input in, float y) {
    t.CreateNewSymbol(in);
    qor::MGBeerSausagesSymbol* s = t.symbols.back().Get();
    s->input = in;
    const float top = t.startPosition->transform().position().y;
    const float bottom = t.endPosition->transform().position().y;
    s->progress = (top - y) / (top - bottom);
    s->transform().SetPosition({t.transform().position().x, y, 0.0f});
  }
  static qor::InputState Press(Input in) {
    qor::InputState s;
    if (in == Input::Up) s.moveVector = {0, 0, 1};
    if (in == Input::Down) s.moveVector = {0, 0, -1};
    if (in == Input::Left) s.moveVector = {-1, 0, 0};
    if (in == Input::Right) s.moveVector = {1, 0, 0};
    if (in == Input::Attack0) s.attack0 = qor::InputState::ButtonState::DOWN;
    return s;
  }
};

TEST(WesternContest, APressIsJudgedByTheHitAreaAndTheDirection) {
  Western w;
  qor::MGBeerSausagesTrack& t = w.Track();
  const float top = t.startOkArea->transform().position().y;
  const float bottom = t.endOkArea->transform().position().y;
  struct Case {
    const char* what;
    Input asked, pressed;
    float y;
    int hits, misses;
  };
  const Case cases[] = {
      {"inside the hit area, the asked direction", Input::Up, Input::Up, (top + bottom) / 2, 1, 0},
      {"early: above the upper mark", Input::Up, Input::Up, top + 0.5f, 0, 1},
      {"just at the upper mark", Input::Left, Input::Left, top, 0, 1},
      {"late: below the lower mark", Input::Down, Input::Down, bottom - 0.3f, 0, 1},
      {"inside, the wrong direction", Input::Right, Input::Left, (top + bottom) / 2, 0, 1},
      {"inside, a button for a direction", Input::Down, Input::Attack0, (top + bottom) / 2, 0, 1},
  };
  for (const Case& c : cases) {
    t.Initialize();
    t.status = Status::EATING;
    t.numSuccess = 5;  // a score to lose from
    t.UpdatePoints();
    Western::SymbolAt(t, c.asked, c.y);
    qor::InputState rest;
    t.ProcessInput(w.Valix(), rest);  // the stick at rest first
    qor::InputState press = Western::Press(c.pressed);
    t.ProcessInput(w.Valix(), press);
    EXPECT_EQ(t.numSuccess - 5, c.hits) << c.what;
    EXPECT_EQ(t.numFail, c.misses) << c.what;
    EXPECT_EQ(t.points, 5 + c.hits - c.misses) << c.what;
    EXPECT_TRUE(t.symbols.empty()) << c.what << ": the pressed symbol leaves the track";
  }
}

TEST(WesternContest, HoldingADirectionFiresOnceAndOnlyTheContestantsOwnInputCounts) {
  Western w;
  qor::MGBeerSausagesTrack& t = w.Track();
  const float mid = (t.startOkArea->transform().position().y + t.endOkArea->transform().position().y) / 2;
  Western::SymbolAt(t, Input::Up, mid);
  Western::SymbolAt(t, Input::Up, mid + 0.1f);
  qor::InputState up = Western::Press(Input::Up);
  qor::Character* gorm = qor::LevelManager::instance()->gorm.Get();
  t.ProcessInput(gorm, up);
  EXPECT_EQ(t.numSuccess + t.numFail, 0) << "Gorm's press on Valix's track";
  t.ProcessInput(w.Valix(), up);
  t.ProcessInput(w.Valix(), up);  // still held
  EXPECT_EQ(t.numSuccess, 1);
  EXPECT_EQ(t.symbols.size(), 1u) << "the second press needs the stick back at rest";
  qor::InputState rest;
  t.ProcessInput(w.Valix(), rest);
  t.ProcessInput(w.Valix(), up);
  EXPECT_EQ(t.numSuccess, 2);
}

TEST(WesternContest, ALostSymbolCostsAPointWhileEatingNothingWhileDrinkingAndTheScoreNeverGoesBelowZero) {
  Western w;
  qor::MGBeerSausagesTrack& t = w.Track();
  t.numSuccess = 1;
  t.UpdatePoints();
  Western::SymbolAt(t, Input::Down, t.endPosition->transform().position().y + 0.05f);
  w.Seconds(0.3);
  EXPECT_EQ(t.numExpired, 1);
  EXPECT_EQ(t.points, 0);
  // A miss at 0 points: the whole tally is back at zero, a later flawless run still flawless.
  Western::SymbolAt(t, Input::Down, t.startOkArea->transform().position().y + 1.0f);
  qor::InputState down = Western::Press(Input::Down);
  t.ProcessInput(w.Valix(), down);
  EXPECT_EQ(t.points, 0);
  EXPECT_EQ(t.numFail, 0);
  EXPECT_EQ(t.numExpired, 0);
  EXPECT_EQ(t.numSuccess, 0);
  t.status = Status::DRINKING;
  Western::SymbolAt(t, Input::Down, t.endPosition->transform().position().y + 0.05f);
  t.currentSpeed = 0.6f;
  w.Seconds(0.3);
  EXPECT_EQ(t.numExpired, 0) << "a symbol lost while drinking costs nothing";
}

TEST(WesternContest, DrinkingEarnsAPointASecondSlowsWithEachPressAndEndsWithoutPresses) {
  Western w;
  qor::MGBeerSausagesTrack& t = w.Track();
  qor::InputState grab;
  grab.grab = qor::InputState::ButtonState::DOWN;
  Western::SymbolAt(t, Input::Down, t.startPosition->transform().position().y);  // grab counts with a symbol coming
  t.ProcessInput(w.Valix(), grab);
  EXPECT_EQ(t.status, Status::EATING) << "no drink before the hero has started eating";
  t.animDirector->status = qor::MGBeerAnimDirector::MGAnimation::CHEW;
  t.boccale->SPILLANDO = false;
  t.currentSpeed = 0.2f;
  t.ProcessInput(w.Valix(), grab);
  EXPECT_EQ(t.status, Status::EATING) << "no drink at a speed not above the drinking minimum";
  t.currentSpeed = 0.6f;
  t.ProcessInput(w.Valix(), grab);
  ASSERT_EQ(t.status, Status::DRINKING);
  w.Seconds(0.2);
  EXPECT_TRUE(t.EnableInputDrinking);
  EXPECT_NEAR(t.currentSpeed, 0.6f - 2 * t.incSpeed, 1e-4f) << "the drink's first sip slows the track two steps";
  const int before = t.numSuccess;
  const float speed = t.currentSpeed;
  for (int i = 0; i < 4; ++i) {  // a press every 0.7 s keeps it going
    t.ProcessInput(w.Valix(), grab);
    w.Seconds(0.7);
    qor::InputState none;
    t.ProcessInput(w.Valix(), none);
  }
  EXPECT_EQ(t.status, Status::DRINKING);
  EXPECT_NEAR(t.currentSpeed, speed - 4 * t.incSpeed, 1e-4f);
  EXPECT_GE(t.numSuccess - before, 2) << "a point for each second of drinking";
  // No press: the drink ends 1.8 s after the last.
  for (int i = 0; i < 150; ++i) {
    qor::InputState none;
    t.ProcessInput(w.Valix(), none);
    w.services.runner.Step();
  }
  EXPECT_EQ(t.status, Status::EATING);
  EXPECT_FALSE(t.isDrinking);
}

TEST(WesternContest, TheMugEmptiesInFourSipsAndRefillsInTwoAndAHalfSeconds) {
  Western w;
  auto* mug = w.Get<qor::MGBeerBoccale>("Mug");
  ASSERT_NE(mug, nullptr);
  mug->Initialize();
  w.Seconds(2.7);
  ASSERT_FALSE(mug->SPILLANDO) << "the contest starts with the mug being filled, 2.5 s";
  for (int i = 0; i < 3; ++i) mug->Bevi();
  EXPECT_EQ(mug->sorsiRimanenti, 1);
  mug->Bevi();
  EXPECT_TRUE(mug->SPILLANDO);
  EXPECT_EQ(mug->numeroBoccali, 1);
  mug->Bevi();
  EXPECT_EQ(mug->sorsiRimanenti, 4) << "a sip while pouring is ignored";
}

TEST(WesternContest, TheSpeedBarIsFullAboveItsMaximumAndColouredByTheRawSpeed) {
  Western w;
  auto* bar = w.Get<qor::MGBeerSpeedBar>("SpeedBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->ColorFor(0.2f), bar->color1);
  EXPECT_EQ(bar->ColorFor(0.3f), bar->color2);
  EXPECT_EQ(bar->ColorFor(0.5f), bar->color3);
  EXPECT_EQ(bar->ColorFor(0.7f), bar->color4);
  bar->maxValueSpeed = 1.0f;
  bar->currentValue = 3.0f;
  bar->Draw();
  EXPECT_FLOAT_EQ(bar->currentValue, 1.0f);
  EXPECT_FLOAT_EQ(bar->sprite->dimensions().y, bar->maxValueBar);
  bar->currentValue = 0.0f;
  bar->Draw();
  EXPECT_FLOAT_EQ(bar->sprite->dimensions().y, bar->maxValueBar) << "a speed of 0 keeps the last height";
}

TEST(WesternContest, TheClockAndTheResult) {
  Western w;
  auto* node = w.Get<qor::MGBeerSausages>("MG_CONTEST");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->TimeFormatter(180.0f), "3:00");
  EXPECT_EQ(node->TimeFormatter(59.5f), "0:59");
  EXPECT_EQ(node->TimeFormatter(9.2f), "0:09");
  EXPECT_EQ(node->TimeFormatter(-1.0f), "0:00");
  EXPECT_EQ(node->TimeFormatter(0.0f), "");
  node->Initialize();
  node->GormTrack->points = 7;
  node->ValixTrack->points = 7;
  EXPECT_FALSE(node->CalculateResult()) << "level scores: extra time";
  node->ValixTrack->points = 9;
  EXPECT_TRUE(node->CalculateResult());
  EXPECT_FALSE(node->_isGameOver) << "the human's Valix won";
  EXPECT_EQ(node->_valixPoints, 9);
  node->GormTrack->points = 12;
  node->_isGameOver = false;
  EXPECT_TRUE(node->CalculateResult());
  EXPECT_TRUE(node->_isGameOver) << "the computer's Gorm won: game over follows";
}

TEST(WesternBarman, TheSaloonSceneSwitchesTheBarmanToFightModeAndWalksHimToHisPlace) {
  Western w;
  auto* barman = w.Get<qor::BarmanAI>("Barman");
  auto* script = w.Get<qor::LVL_WESTERN_CutsceneScript>("CutsceneScript");
  ASSERT_NE(barman, nullptr);
  ASSERT_NE(script, nullptr);
  EXPECT_FALSE(barman->FightMode);
  qor::CutsceneAction record;
  qor::CutsceneAction_SCRIPT action(record);
  script->SaloonEscape_Start(action);
  w.Seconds(1.5);
  EXPECT_FALSE(barman->FightMode) << "the waitress reaches her second waypoint first";
  w.Seconds(1.0);
  EXPECT_TRUE(barman->FightMode);
  EXPECT_TRUE(barman->_moving);
  w.Seconds(4.5);
  EXPECT_FALSE(barman->_moving);
  const engine::Vector3 place = barman->positions[0]->transform().position();
  EXPECT_NEAR(barman->transform().position().x, place.x, 0.05f);
}

}  // namespace

namespace {

// The diners' rush in the shipped scene: five diners copied from the template, one at each start
// point, sent in turn to the three end points (0, 1, 2, 0, 1); a second rush starts again at 0.
TEST(WesternScript, TheDinersAreHandedTheEndPointsInTurn) {
  Western w;
  auto* script = w.Get<qor::LVL_WESTERN_CutsceneScript>("CutsceneScript");
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(script->restaurantStartPoints.size(), 5u);
  ASSERT_EQ(script->restaurantEndPoints.size(), 3u);
  qor::CutsceneAction record;
  qor::CutsceneAction_SCRIPT action(record);
  auto destinations = [] {
    std::vector<engine::Vector3> out;
    for (qor::Character* c : engine::Object::FindObjectsOfType<qor::Character>())
      if (c->gameObject()->name == "Diner(Clone)")
        if (engine::NavMeshAgent* a = c->agent()) out.push_back(a->destination());
    return out;
  };
  script->InRestaurant_Start(action);
  w.Seconds(2.0);
  const std::vector<engine::Vector3> sent = destinations();
  ASSERT_EQ(sent.size(), 5u);
  int perEnd[3] = {0, 0, 0};
  for (const engine::Vector3& d : sent)
    for (int e = 0; e < 3; ++e)
      if (glm::distance(d * engine::Vector3(1, 0, 1),
                        script->restaurantEndPoints[static_cast<std::size_t>(e)]->transform().position() *
                            engine::Vector3(1, 0, 1)) < 0.5f)
        ++perEnd[e];
  EXPECT_EQ(perEnd[0], 2);
  EXPECT_EQ(perEnd[1], 2);
  EXPECT_EQ(perEnd[2], 1);
  EXPECT_EQ(script->currentEndPos, 2);
  script->InRestaurant_Start(action);
  EXPECT_EQ(script->currentEndPos, 0) << "a second rush starts again at the first end point";
}

// At the bar counter: with Valix the computer's, Gorm's talk alone starts the saloon scene 1.1 s later
// and lets players join again then; with Valix a player's it only freezes Gorm until the talk ends.
TEST(WesternScript, GormAtTheCounterStartsTheSaloonSceneOnlyWithTheComputerOnValix) {
  auto told = [](Western& w, const std::vector<std::string>& story) {
    return qortest::story::Told(qortest::LevelRun{0, false, -1, w.services.runner.log().Lines()}, story);
  };
  {
    Western w(true);
    auto* script = w.Get<qor::LVL_WESTERN_CutsceneScript>("CutsceneScript");
    ASSERT_NE(script, nullptr);
    qor::LevelManager* hub = qor::LevelManager::instance();
    script->GormAlBancone();
    EXPECT_FALSE(hub->canPlayerJoinOrLeave());
    w.Seconds(0.5);  // short of the 1.1 s of play
    EXPECT_FALSE(hub->canPlayerJoinOrLeave());
    EXPECT_FALSE(told(w, {"GormAlBancone", qortest::story::CutsceneStarted("CS_WESTERN05")}));
    w.Seconds(0.8);
    EXPECT_TRUE(hub->canPlayerJoinOrLeave());
    EXPECT_TRUE(told(w, {"GormAlBancone", qortest::story::CutsceneStarted("CS_WESTERN05")}));
  }
  Western w;
  auto* script = w.Get<qor::LVL_WESTERN_CutsceneScript>("CutsceneScript");
  script->GormAlBancone();
  EXPECT_TRUE(qor::LevelManager::instance()->canPlayerJoinOrLeave());
  w.Seconds(1.5);
  EXPECT_FALSE(told(w, {"GormAlBancone", qortest::story::CutsceneStarted("CS_WESTERN05")}))
      << "no scene without Valix's talk";
}

}  // namespace
