/*
 * Checks the small components that fit menus to a device: date-gated items, camera scaling by
 * aspect ratio, touch or gamepad elements, and cabinet buttons. The date and aspect rules are
 * static functions tested with plain values, while the menu rules need live objects, so those
 * tests share a fixture with a running engine and a scripted input device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "game/core/CabConfig.h"
#include "game/services/PlatformAdapters.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::DateTime;

// Both ends of the first period are exclusive: one second past midnight on 16 September is inside,
// and midnight on 1 November is outside. The sequel's start is exclusive too, so noon exactly is
// still false.
TEST(PlatformDates, GatedItems) {
  struct Case {
    DateTime when;
    bool kickstarter, sequel;
  } cases[] = {
      {{2021, 9, 16, 0, 0, 0}, false, false},
      {{2021, 9, 16, 0, 0, 1}, true, false},
      {{2021, 10, 31, 23, 59, 59}, true, false},
      {{2021, 11, 1, 0, 0, 0}, false, false},
      {{2024, 11, 21, 12, 0, 0}, false, false},
      {{2024, 11, 21, 12, 0, 1}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qor::EnableOnKickstarter::IsKickstarerPeriod(c.when), c.kickstarter) << c.when.year << "-" << c.when.month;
    EXPECT_EQ(qor::Mirovell2Notification::IsMirovell2MobileLaunched(c.when), c.sequel) << c.when.year;
  }
}

// A base size of 360 is scaled and truncated: at 2000x1000 the factor 0.91164 gives 328.19, hence
// 328. The wider 2400x1080 gives the same 328, so the factor does not shrink further there.
TEST(PlatformAspect, CameraSizes) {
  struct Case {
    float w, h;
    float size360;
  } cases[] = {{1920, 1080, 359}, {1024, 768, 479}, {2400, 1080, 328}, {2000, 1000, 328}};
  for (const Case& c : cases)
    EXPECT_EQ(std::trunc(360 * qor::FixMenuByAspectRatio::Factor(c.w, c.h)), c.size360) << c.w << "x" << c.h;
  EXPECT_NEAR(qor::FixMenuByAspectRatio::Factor(2, 1), 0.91164f, 1e-5);
}

struct PlatformMenu : ::testing::Test {
  qortest::Services services;
  engine::ScriptedDevice& device() { return *services.runner.engine().GetService<engine::ScriptedDevice>(); }
};

TEST_F(PlatformMenu, TouchLayerDeviceIsNoGamepad) {
  device().ConnectJoystick(0, "uinput-fpc");
  services.runner.Step(2);
  engine::Object* padItems = engine::Object::Create("pad items");
  engine::Object* touchItems = engine::Object::Create("touch items");
  engine::Object* o = engine::Object::Create("adapter");
  // The object stays inactive while the lists are filled, so the adapter finds both when
  // SetActive(true) makes it choose.
  o->SetActive(false);
  auto* adapter = o->AddComponent<qor::MainMenuMobileAdapter>();
  adapter->disableElements.emplace_back(padItems);
  adapter->enableElements.emplace_back(touchItems);
  o->SetActive(true);
  EXPECT_FALSE(adapter->controllerConnected);
  EXPECT_FALSE(padItems->activeSelf());
  EXPECT_TRUE(touchItems->activeSelf());
  // Outside the front-end scenes a new gamepad changes nothing.
  device().ConnectJoystick(1, "Pad");
  services.runner.Step(2);
  EXPECT_FALSE(adapter->controllerConnected);
}

TEST_F(PlatformMenu, CabinetFiltersMenuButtons) {
  qor::CabConfig::ResetDefaults();
  qor::Game::IS_CAB = true;
  qor::CabConfig::CAB_ENABLE_OPTIONSBTN = true;
  auto make = [](bool exitBtn, bool optionsBtn) {
    engine::Object* o = engine::Object::Create("item");
    auto* c = o->AddComponent<qor::DisableOnCab>();
    c->IsExitButton = exitBtn;
    c->IsOptionsButton = optionsBtn;
    return o;
  };
  engine::Object* exitItem = make(true, false);
  engine::Object* optionsItem = make(false, true);
  engine::Object* other = make(false, false);
  services.runner.Step(1);
  EXPECT_FALSE(exitItem->activeSelf());
  EXPECT_TRUE(optionsItem->activeSelf());
  // An item with neither flag is hidden on a cabinet as well; the options item stays only because
  // its setting was turned on above.
  EXPECT_FALSE(other->activeSelf());
  qor::CabConfig::ResetDefaults();
}

}  // namespace
