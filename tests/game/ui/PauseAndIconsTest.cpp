// The pause menu's player windows follow who plays; the key icons show the bindings of now; the
// entrance accents fade to nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "game/core/PlayerManager.h"
#include "game/services/KeyboardRemap.h"
#include "game/ui/ButtonIcons.h"
#include "game/ui/CharacterSelectorCharacterInfo.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIFX.h"
#include "game/ui/GUIPausePlayerWindows.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/ui/PromptPlayers.h"

namespace {

using CONTROLLER = qor::PlayerManager::CONTROLLER;
using CHARACTER = qor::PlayerManager::CHARACTER;

// Puts each test on a loaded menu scene with empty player slots; the pause window and axis icon
// fixtures derive from it and the remaining tests hold one. The slots are static and outlive a
// test, so they are cleared on the way in and on the way out; a player left joined could give the
// next test an extra panel. Clearing comes after the load and its two frames, so that whatever
// those did to the slots is undone as well.
struct Menu {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  Menu() {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENU"));
    runner.Step(2);
    qor::PlayerManager::ResetSlots();
  }
  ~Menu() { qor::PlayerManager::ResetSlots(); }
  static engine::Object* Child(engine::Object* parent, const char* name) {
    engine::Object* o = engine::Object::Create(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return o;
  }
};

struct PauseWindow : Menu {
  qor::GUIPausePlayerControlsContainer* controls = nullptr;
  qor::GUIPausePlayerDropContainer* drops = nullptr;
  qor::CharacterSelectorCharacterInfo* p1 = nullptr;
  qor::CharacterSelectorCharacterInfo* p2 = nullptr;

  qor::CharacterSelectorCharacterInfo* Panel(engine::Object* parent, const char* name) {
    engine::Object* o = Child(parent, name);
    // The odd starting place tells the layout's work from what was there before: x 5 has to become
    // -150, 0 or 150, while y 40 has to survive.
    o->transform().SetLocalPosition(engine::Vector3(5.0f, 40.0f, 0.0f));
    auto* info = o->AddComponent<qor::CharacterSelectorCharacterInfo>();
    info->animate = false;
    info->keyboardRoot = Child(o, "Keys");
    info->gamePadRoot = Child(o, "Pad");
    return info;
  }
  qor::GUIButton* Button(engine::Object* parent, const char* name) {
    return Child(parent, name)->AddComponent<qor::GUIButton>();
  }
  // The arguments are flags, not counts: a non-zero value joins one keyboard player, Gorm in slot
  // 0 and Valix in slot 1. Joining comes before the windows wake, so their first layout already
  // sees who plays.
  void Open(int humans0, int humans1) {
    if (humans0) qor::PlayerManager::Join(0, CONTROLLER::KEYBOARD, CHARACTER::GORM);
    if (humans1) qor::PlayerManager::Join(1, CONTROLLER::KEYBOARD, CHARACTER::VALIX);
    engine::Object* w = engine::Object::Create("Controls");
    // The window stays inactive while it is filled, so that its panels, buttons and spacing are in
    // place when SetActive(true) first wakes it. The drop window below is built the same way.
    w->SetActive(false);
    controls = w->AddComponent<qor::GUIPausePlayerControlsContainer>();
    p1 = Panel(w, "P1");
    p2 = Panel(w, "P2");
    controls->p1 = p1;
    controls->p2 = p2;
    controls->dropP1 = Button(w, "DropP1");
    controls->dropP2 = Button(w, "DropP2");
    // Measured from the centre to a panel, not from panel to panel: two panels end up at -150 and
    // 150, which is 300 apart, and a lone one at 0.
    controls->spacing = 150.0f;
    engine::Object* d = engine::Object::Create("Drop");
    d->SetActive(false);
    drops = d->AddComponent<qor::GUIPausePlayerDropContainer>();
    drops->p1 = Button(d, "P1");
    drops->p2 = Button(d, "P2");
    w->SetActive(true);
    d->SetActive(true);
    runner.Step();
  }
  static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
};

TEST(PausePlayerWindows, PanelsAndDropButtonsFollowWhoPlays) {
  PauseWindow t;
  t.Open(1, 1);
  EXPECT_TRUE(PauseWindow::Shown(t.p1) && PauseWindow::Shown(t.p2));
  EXPECT_FLOAT_EQ(t.p1->transform().localPosition().x, -150.0f);
  EXPECT_FLOAT_EQ(t.p2->transform().localPosition().x, 150.0f);
  EXPECT_FLOAT_EQ(t.p2->transform().localPosition().y, 40.0f);
  EXPECT_EQ(t.p2->playerIndex(), 1);
  EXPECT_TRUE(PauseWindow::Shown(t.controls->dropP1.Get()) && PauseWindow::Shown(t.controls->dropP2.Get()));

  // No frame is stepped between the drop and the checks, so DropP2 has to hand slot 1 over and lay
  // the controls window out again within the call.
  t.controls->DropP2();
  EXPECT_EQ(qor::PlayerManager::players[1].controller(), CONTROLLER::CPU);
  EXPECT_TRUE(PauseWindow::Shown(t.p1));
  EXPECT_FALSE(PauseWindow::Shown(t.p2));
  EXPECT_FLOAT_EQ(t.p1->transform().localPosition().x, 0.0f) << "the one panel left is centred";
  EXPECT_TRUE(PauseWindow::Shown(t.controls->dropP1.Get()));
  EXPECT_FALSE(PauseWindow::Shown(t.controls->dropP2.Get()));
  // The drop was made through the controls window, so the other window is synced by hand before
  // its buttons are read.
  t.drops->Sync();
  EXPECT_TRUE(PauseWindow::Shown(t.drops->p1.Get()));
  EXPECT_FALSE(PauseWindow::Shown(t.drops->p2.Get()));

  // The last human stays: nobody would be at the controls.
  t.drops->DropP1();
  EXPECT_NE(qor::PlayerManager::players[0].controller(), CONTROLLER::CPU);
}

TEST(PausePlayerWindows, OneHumanOnTheSecondSlot) {
  PauseWindow t;
  t.Open(0, 1);
  EXPECT_FALSE(PauseWindow::Shown(t.p1));
  EXPECT_TRUE(PauseWindow::Shown(t.p2));
  // The place follows the number of panels shown, not the slot: the second player alone sits at 0,
  // not at 150.
  EXPECT_FLOAT_EQ(t.p2->transform().localPosition().x, 0.0f);
  EXPECT_FALSE(PauseWindow::Shown(t.controls->dropP1.Get()));
  EXPECT_TRUE(PauseWindow::Shown(t.controls->dropP2.Get()));
  EXPECT_FALSE(PauseWindow::Shown(t.drops->p1.Get()));
  EXPECT_TRUE(PauseWindow::Shown(t.drops->p2.Get()));
  EXPECT_TRUE(t.p2->keyboardRoot->activeSelf()) << "a keyboard player sees the key help";
  EXPECT_FALSE(t.p2->gamePadRoot->activeSelf());
}

TEST(PausePlayerWindows, APadPlayerSeesThePadHelp) {
  PauseWindow t;
  // Both players join as KEYBOARD, so the pad help on p1 can only come from the pad press made
  // here, before the window opens. The second player keeps the key help.
  qortest::UsePad(t.runner);
  t.Open(1, 1);
  EXPECT_TRUE(t.p1->gamePadRoot->activeSelf()) << "the help of the device last used";
  EXPECT_FALSE(t.p1->keyboardRoot->activeSelf());
  EXPECT_TRUE(t.p2->keyboardRoot->activeSelf());
}

// Wires an axis icon with four caps, each holding a label and, beneath the label, an arrow. The
// arrays all run right, left, up, down, so index 2 means up throughout; changing the order in one
// of them would pair a label with the wrong direction.
struct AxisIcon : Menu {
  qor::KeyboardAxisIcon* icon = nullptr;
  engine::TextMesh* labels[4] = {};
  engine::Object* arrows[4] = {};
  AxisIcon() {
    engine::Object* o = engine::Object::Create("Move");
    o->SetActive(false);
    icon = o->AddComponent<qor::KeyboardAxisIcon>();
    engine::Ref<engine::SpriteAnimator>* caps[4] = {&icon->buttonR, &icon->buttonL, &icon->buttonU, &icon->buttonD};
    engine::Ref<engine::TextMeshBase>* texts[4] = {&icon->buttonTextR, &icon->buttonTextL, &icon->buttonTextU,
                                                   &icon->buttonTextD};
    for (int i = 0; i < 4; ++i) {
      engine::Object* cap = Child(o, "Cap");
      *caps[i] = cap->AddComponent<engine::SpriteAnimator>();
      labels[i] = Child(cap, "Label")->AddComponent<engine::TextMesh>();
      *texts[i] = labels[i];
      // Because the arrow hangs under the label's object, a letter has to be hidden by disabling
      // its text component; deactivating the object would take the arrow with it. That is why the
      // test reads enabled() on labels but activeSelf() on arrows.
      arrows[i] = Child(labels[i]->gameObject(), "Arrow");
    }
    o->SetActive(true);
    runner.Step();
  }
};

TEST(KeyboardAxisIcon, ArrowsForMoveKeysAndNamesForOthers) {
  AxisIcon t;
  EXPECT_FALSE(t.icon->transform().GetChild(0)->gameObject()->activeSelf()) << "hidden until initialised";
  t.icon->Initialize(0);  // W, A, S, D
  const float angles[4] = {0.0f, 180.0f, 90.0f, 270.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(t.arrows[i]->activeSelf());
    EXPECT_FALSE(t.labels[i]->enabled()) << "no letter beside the arrow";
    EXPECT_NEAR(t.arrows[i]->transform().localEulerAngles().z, angles[i], 0.01f);
  }
  t.icon->Initialize(1);  // the arrow keys
  EXPECT_NEAR(t.arrows[2]->transform().localEulerAngles().z, 90.0f, 0.01f);
  EXPECT_FALSE(t.labels[2]->enabled());

  // Drops earlier remaps so that moveRight is the only binding that differs. The icon is
  // initialised again after Apply, and since P is no move key, label 0 shows its name.
  qor::KeyboardRemap::Empty();
  qor::KeyboardRemap& remap = qor::KeyboardRemap::instance();
  remap.player1.moveRight.keyCodeInt = static_cast<int>(engine::KeyCode::P);
  remap.Apply(0, false);
  t.icon->Initialize(0);
  EXPECT_FALSE(t.arrows[0]->activeSelf());
  EXPECT_TRUE(t.labels[0]->enabled());
  EXPECT_EQ(t.labels[0]->text(), "P");
  EXPECT_TRUE(t.arrows[1]->activeSelf()) << "the other directions keep their arrows";
}

TEST(KeyboardButtonIcon, ShowsTheKeyOrRemovesItself) {
  Menu t;
  engine::Object* o = engine::Object::Create("Icon");
  o->SetActive(false);
  auto* icon = o->AddComponent<qor::KeyboardButtonIcon>();
  icon->actionID = "Run";
  icon->playerID = 1;
  icon->buttonText = Menu::Child(o, "Key")->AddComponent<engine::TextMesh>();
  icon->sentencesID = "ACTION_RUN";
  auto* caption = Menu::Child(o, "Caption")->AddComponent<engine::TextMesh>();
  icon->texts.emplace_back(caption);
  o->SetActive(true);
  t.runner.Step();
  EXPECT_EQ(icon->buttonText->text(), "Right Shift");
  EXPECT_EQ(caption->text(), qor::Localization::GetSentence("ACTION_RUN"));

  engine::Object* none = engine::Object::Create("Unbound");
  none->SetActive(false);
  none->AddComponent<qor::KeyboardButtonIcon>()->actionID =
      "SteeringX";  // bound only in the race maps, off in the menu
  none->SetActive(true);
  t.runner.Step(2);
  EXPECT_EQ(engine::Object::Find("Unbound"), nullptr);
}

TEST(GamepadButtonIcon, RemovedWithoutAPad) {
  Menu t;
  engine::Object* o = engine::Object::Create("PadIcon");
  o->AddComponent<qor::GamepadButtonIcon>()->actionID = "Attack0";
  t.runner.Step(12);
  EXPECT_EQ(engine::Object::Find("PadIcon"), nullptr);
}

TEST(GamepadButtonIcon, WithAPadItStaysAndItsCaptionFollowsTheLanguage) {
  Menu t;
  auto* device = t.runner.engine().GetService<engine::ScriptedDevice>();
  device->ConnectJoystick(0);
  t.runner.Step();
  engine::Object* o = engine::Object::Create("PadIcon");
  o->SetActive(false);
  auto* icon = o->AddComponent<qor::GamepadButtonIcon>();
  icon->actionID = "Attack0";
  icon->sentencesID = "ACTION_ATTACK0";
  auto* caption = Menu::Child(o, "Caption")->AddComponent<engine::TextMesh>();
  icon->texts.emplace_back(caption);
  o->SetActive(true);
  // Twelve frames is the wait after which the test above finds its icon gone, so an icon still
  // there now was kept because of the pad.
  t.runner.Step(12);
  // This has to be an ASSERT: had the icon removed itself, the lines below would use a destroyed
  // component.
  ASSERT_NE(engine::Object::Find("PadIcon"), nullptr);
  EXPECT_TRUE(icon->syncDone());
  icon->Initialize();  // again, as a panel shown anew does
  qor::Localization::SetLanguage("ita", false);
  EXPECT_EQ(caption->text(), qor::Localization::GetSentence("ACTION_ATTACK0"));
  qor::Localization::SetLanguage("eng", false);
  EXPECT_EQ(caption->text(), qor::Localization::GetSentence("ACTION_ATTACK0"));
}

TEST(GUIFX, AccentsFadeToNothingAndInactiveObjectsStayStill) {
  Menu t;
  engine::Object* o = engine::Object::Create("Icon");
  auto* quad = o->AddComponent<engine::MeshRenderer>();
  o->AddComponent<qor::GUIFX>()->FX_Enter_PULSE(engine::Color(1, 0, 0, 1), 0.2f, 1.0f);
  const auto mul = [&] { return quad->material() ? quad->material()->GetFloat("_BorderMul") : 0.0f; };
  t.runner.Step(3);
  EXPECT_FLOAT_EQ(mul(), 0.0f) << "nothing before the delay";
  float peak = 0.0f, last = 2.0f;
  bool falling = true;
  // The menu plays about 0.25 s in 11 frames, so 120 frames cover roughly 2.7 s, well past the 0.2
  // s delay and the 1 s fade.
  for (int i = 0; i < 120; ++i) {
    t.runner.Step();
    const float v = mul();
    if (v > peak) peak = v;
    // Judged from the first non-zero sample on; last starts at 2 so that this sample passes. The
    // pulse must therefore begin at its peak: 0.97 then 0.95 passes, 0.5 then 0.97 fails.
    if (peak > 0.0f) falling = falling && v <= last;
    if (peak > 0.0f) last = v;
  }
  EXPECT_GT(peak, 0.95f);
  EXPECT_TRUE(falling);
  EXPECT_FLOAT_EQ(mul(), 0.0f);

  engine::Object* f = engine::Object::Create("Flash");
  auto* flashQuad = f->AddComponent<engine::MeshRenderer>();
  f->AddComponent<qor::GUIFX>()->FX_Enter_FLASH(engine::Color(1, 1, 1, 0.8f), 0.0f, 0.5f);
  t.runner.Step(11);  // 0.25 s of the menu's scaled time
  ASSERT_NE(flashQuad->material(), nullptr);
  EXPECT_NEAR(flashQuad->material()->GetColor("_FlashColor").a, 0.5f, 0.1f) << "half way, half faded";
  t.runner.Step(60);
  EXPECT_FLOAT_EQ(flashQuad->material()->GetColor("_FlashColor").a, 0.0f);

  engine::Object* off = engine::Object::Create("Off");
  auto* offQuad = off->AddComponent<engine::MeshRenderer>();
  auto* offFx = off->AddComponent<qor::GUIFX>();
  off->SetActive(false);
  // Asked for while the object is inactive, the flash must be dropped, not kept for later. Its 10
  // s length would expose a kept one: the ten frames below are only about 0.23 s of it.
  offFx->FX_Enter_FLASH(engine::Color(1, 0, 0, 1), 0.0f, 10.0f);
  off->SetActive(true);
  t.runner.Step(10);
  EXPECT_FLOAT_EQ(offQuad->material() ? offQuad->material()->GetColor("_FlashColor").a : 0.0f, 0.0f);
}

}  // namespace
