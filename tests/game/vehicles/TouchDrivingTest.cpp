// The vehicles' drivers on the on-screen touch controls: the race buggy steers with the pad's left
// and right and drives with "Fire2" / "Fire3"; the horn car steers with up and down and drives with
// right and left; the chase's driver takes both from the arrows and its passenger's skills answer
// the action buttons. Opposite arrows held together cancel out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MobileTouchButtons.h"
#include "game/core/PlayerManager.h"
#include "game/vehicles/car/CarHorns.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/chase/Chase_Cadillac.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

/// The scene's touch arrows and the three action buttons.
struct Touch {
  // Plain pointers to components on scene objects; the struct does not own or delete them.
  qor::MultiTouchButton *left, *right, *up, *down, *fire1, *fire2, *fire3;

  // Creates scene objects, so a Services must exist first. The arrows go to MobileMoveButtons as
  // named members, the action buttons to MobileMultiTouchButtons as a list.
  Touch() {
    auto* arrows = engine::Object::Create("TouchArrows")->AddComponent<qor::MobileMoveButtons>();
    auto* actions = engine::Object::Create("TouchActions")->AddComponent<qor::MobileMultiTouchButtons>();
    auto button = [](const char* name) {
      auto* b = engine::Object::Create(name)->AddComponent<qor::MultiTouchButton>();
      b->ButtonName = name;
      return b;
    };
    arrows->btnLeft = left = button("Left");
    arrows->btnRight = right = button("Right");
    arrows->btnUp = up = button("Up");
    arrows->btnDown = down = button("Down");
    for (qor::MultiTouchButton** b : {&fire1, &fire2, &fire3}) {
      const std::string name = "Fire" + std::to_string(1 + (b - &fire1));
      *b = button(name.c_str());
      actions->buttons.emplace_back(*b);
    }
  }
  /// Holds exactly the given buttons.
  void Hold(std::initializer_list<qor::MultiTouchButton*> held) {
    // Everything is released first, so nothing held in an earlier case carries over. Only the held
    // state changes here; the press and release edges come from PressDown and PressUp.
    for (qor::MultiTouchButton* b : {left, right, up, down, fire1, fire2, fire3}) b->pressed = false;
    for (qor::MultiTouchButton* b : held) b->pressed = true;
  }
};

TEST(TouchDriving, TheRaceBuggyAndTheHornCarReadThePad) {
  qortest::Services services;
  auto* buggy = engine::Object::Create("Buggy")->AddComponent<qor::CarUserControl>();
  auto* horns = engine::Object::Create("HornsCar")->AddComponent<qor::CarHornsUserControl>();
  // Both drivers are woken by hand, since an idle one would hide what the pad delivers.
  buggy->isDumb = horns->isDumb = false;
  float h = 0, v = 0;
  // Read before the Touch is built, so this covers the case in which the scene has no on-screen
  // controls at all.
  buggy->ReadControls(h, v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 0) << "no touch controls, no keys: standing";

  Touch t;
  struct Case {
    const char* name;
    std::initializer_list<qor::MultiTouchButton*> held;
    float raceSteer, raceThrottle, hornSteer, hornThrottle;
  };
  // Each row holds one set of buttons and expects a result from both vehicles. Left, for example,
  // is steering -1 for the race buggy but throttle -1 for the horn car.
  const Case cases[] = {
      {"nothing", {}, 0, 0, 0, 0},
      {"left", {t.left}, -1, 0, 0, -1},
      {"right", {t.right}, 1, 0, 0, 1},
      {"left and right", {t.left, t.right}, 0, 0, 0, 0},
      {"up", {t.up}, 0, 0, 1, 0},
      {"down", {t.down}, 0, 0, -1, 0},
      {"up and down", {t.up, t.down}, 0, 0, 0, 0},
      {"Fire2 drives on", {t.fire2}, 0, 1, 0, 0},
      {"Fire3 backs up", {t.fire3}, 0, -1, 0, 0},
      {"Fire2 wins over Fire3", {t.fire2, t.fire3}, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    t.Hold(c.held);
    // h and v still hold the last reading, so a reader has to write both, zeros included: after
    // "right" left h at 1, "left and right" must bring it to 0.
    buggy->ReadControls(h, v);
    EXPECT_EQ(h, c.raceSteer) << "race: " << c.name;
    EXPECT_EQ(v, c.raceThrottle) << "race: " << c.name;
    horns->ReadHornControls(h, v);
    EXPECT_EQ(h, c.hornSteer) << "horn car: " << c.name;
    EXPECT_EQ(v, c.hornThrottle) << "horn car: " << c.name;
  }

  // The race's idle buggy wakes on the touch brake too, and "Fire1" sounds the horn.
  qor::DuneBugged_RaceManager::IsStarted = true;
  buggy->isDumb = true;
  t.Hold({t.fire3});
  // Hold has just cleared this button, and PressDown adds the edge that the horn reacts to.
  t.fire1->PressDown();
  buggy->Update();
  EXPECT_FALSE(buggy->isDumb);
  EXPECT_TRUE(buggy->onlyRetro) << "backing up is not driving forward";
  EXPECT_EQ(services.runner.log().Count("Horn down"), 1);
  t.fire1->PressUp();
  buggy->Update();
  EXPECT_EQ(services.runner.log().Count("Horn up"), 1);
  // No new press or release has happened since the last Update, so the total must stay at two
  // lines.
  buggy->Update();
  EXPECT_EQ(services.runner.log().Count("Horn down") + services.runner.log().Count("Horn up"), 2) << "each edge once";
  qor::DuneBugged_RaceManager::IsStarted = false;
}

TEST(TouchDriving, TheChaseDriverTakesTheArrowsAndThePassengerTheButtons) {
  qortest::Services services;
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_HIGHWAY"));
  services.runner.Step(2);
  engine::Object* horns = engine::Object::Find("HornsCar");
  ASSERT_NE(horns, nullptr);
  // A kinematic body is not moved by forces or collisions, so the car stays put while the controls
  // are tested.
  horns->GetComponent<engine::Rigidbody>()->isKinematic = true;
  auto* car = horns->GetComponent<qor::Chase_Cadillac>();
  // The turbo at the end of the test belongs to the passenger, so without one it could not answer.
  ASSERT_NE(car->rePlayerTwo.Get(), nullptr);
  qor::MG_Chase_Manager::Instance()->chase_phase = 0;
  Touch t;
  struct Case {
    const char* name;
    std::initializer_list<qor::MultiTouchButton*> held;
    float steering, accelerator;
  };
  // The signs are the reverse of the horn car's own reading in the test above: down steers 1 here
  // and left accelerates 1.
  const Case cases[] = {{"down", {t.down}, 1, 0},          {"up", {t.up}, -1, 0},
                        {"up and down", {t.up, t.down}, 0, 0}, {"left", {t.left}, 0, 1},
                        {"right", {t.right}, 0, -1},       {"left and right", {t.left, t.right}, 0, 0}};
  for (const Case& c : cases) {
    t.Hold(c.held);
    // Cleared for every row, so a value left by the row before cannot pass for a fresh reading.
    car->steering = car->accelerator = 0;
    // Called directly and not through a frame, so nothing else in the scene can alter the two
    // values before they are compared.
    car->PlayerOneControls();
    EXPECT_EQ(car->steering, c.steering) << c.name;
    EXPECT_EQ(car->accelerator, c.accelerator) << c.name;
  }
  // Lets go of the arrows before a real frame runs, so that only the turbo button is in play.
  t.Hold({});
  // The turbo must be off beforehand, or finding it on afterwards would prove nothing.
  ASSERT_FALSE(car->nitroInUse);
  t.fire2->PressDown();
  services.runner.Step(1);
  EXPECT_TRUE(car->nitroInUse) << "Fire2 is the turbo";
  // Whoever answers the press also clears the flag, so one press cannot start the turbo again on
  // the next frame.
  EXPECT_FALSE(t.fire2->pressDown) << "the edge is taken";
}

}  // namespace
