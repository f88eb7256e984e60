// The mapping layer through the real loop: shipped maps, edges, categories, remapping and saving.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace {

using engine::ControllerType;
using engine::ElementType;
using engine::KeyCode;
using engine::Pole;
using input_test::InputTest;

// Reads the same action twice per Update and remembers what it saw, to compare callers in a frame.
class EdgeReader : public engine::Component {
 public:
  // The index is the number of the frame, counted from the component's first Update, so entries of
  // two readers can be compared index by index as long as both were added before the same Step.
  std::vector<std::pair<bool, bool>> seen;  // (first read, second read) per frame
  void Update() override {
    auto* p = engine::InputManager::Current()->GetPlayer(0);
    const bool a = p->GetButtonDown("Attack0");
    const bool b = p->GetButtonDown("Attack0");
    seen.emplace_back(a, b);
  }
};

// The list is written out by hand, so an action that is not named here is not checked. The map
// checks after it pin which player owns which layout: "Default" for id 0, "Alternative" for id 1,
// and no "Alternative" for id 0.
TEST_F(InputTest, ShippedMapsHoldEveryActionTheGameReads) {
  for (const char* name : {"OpenMenu",   "AxisX",        "AxisY",      "Run",          "Attack0",       "Attack1",
                           "Block",      "Grab",         "Switch",     "SteeringY0",   "AcceleratorY0", "Menu_AxisX",
                           "Menu_AxisY", "Menu_Confirm", "Menu_Abort", "AcceleratorY", "SteeringX",     "Up",
                           "Down",       "Left",         "Right"})
    EXPECT_NE(input().GetAction(name), nullptr) << name;
  ASSERT_EQ(input().playerCount(), 2);
  EXPECT_NE(player(0).GetKeyboardMap("BeatEmUp", "Default"), nullptr);
  EXPECT_NE(player(1).GetKeyboardMap("BeatEmUp", "Alternative"), nullptr);
  EXPECT_EQ(player(0).GetKeyboardMap("BeatEmUp", "Alternative"), nullptr);
  // "Input maps" is the text that BrokenMapDocumentsKeepTheCurrentMaps finds in the log when part
  // of a document is refused, so its absence here means the shipped file loaded without a skipped
  // part.
  EXPECT_FALSE(runner->log().Contains("Input maps", engine::LogLevel::Error));
  // The playing players come in a fixed order; the system player is kept apart.
  auto playing = input().playingPlayers();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0]->id(), 0);
  EXPECT_EQ(playing[1]->id(), 1);
  // With true the list also holds the system player, and it comes last; playingPlayers() above
  // leaves it out, which is why two are expected there.
  EXPECT_EQ(input().GetPlayers(true).back()->id(), engine::InputManager::kSystemPlayerId);
}

// Two components read the action twice each in a frame, and the test body reads it once more after
// the step. If a read used up the edge, a later one in the same frame would give false.
TEST_F(InputTest, AnEdgeReadsTheSameForEveryCallerInAFrame) {
  auto* obj = engine::Object::Create("reader");
  auto* first = obj->AddComponent<EdgeReader>();
  auto* second = engine::Object::Create("reader2")->AddComponent<EdgeReader>();
  Step();
  // A key pressed between two steps is seen by the next one. The press therefore falls into index
  // 1 of seen: index 0 is false, 1 is true, and 2 is false because the key is by then merely held.
  device().PressKey(KeyCode::J);  // player 1's Attack0
  Step();
  const bool afterFrame = player(0).GetButtonDown("Attack0");
  Step();
  // This has to be an ASSERT: the loop below indexes up to 2 and would read past the end of a
  // shorter vector.
  ASSERT_EQ(first->seen.size(), 3u);
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(first->seen[f].first, first->seen[f].second) << "frame " << f;
    EXPECT_EQ(first->seen[f], second->seen[f]) << "frame " << f;
  }
  EXPECT_FALSE(first->seen[0].first);
  EXPECT_TRUE(first->seen[1].first);
  EXPECT_TRUE(afterFrame);             // still this frame's answer after the components read it
  EXPECT_FALSE(first->seen[2].first);  // held, no longer down
  EXPECT_TRUE(player(0).GetButton("Attack0"));
  EXPECT_FALSE(player(1).GetButton("Attack0"));  // J is not in player 2's layout
}

// An axis action also answers the button questions, and the sign does not matter: AxisX at -1
// counts as down, and its return to 0 counts as up.
TEST_F(InputTest, ButtonStatesDownHeldUpAndAxisPoles) {
  device().PressKey(KeyCode::A);  // AxisX negative for player 1
  Step();
  EXPECT_FLOAT_EQ(player(0).GetAxis("AxisX"), -1.0f);
  EXPECT_TRUE(player(0).GetButtonDown("AxisX"));
  device().ReleaseKey(KeyCode::A);
  device().PressKey(KeyCode::UpArrow);  // AxisY positive for player 2
  Step();
  EXPECT_FLOAT_EQ(player(0).GetAxis("AxisX"), 0.0f);
  EXPECT_TRUE(player(0).GetButtonUp("AxisX"));
  EXPECT_FLOAT_EQ(player(1).GetAxis("AxisY"), 1.0f);
  // A tap within one frame still reads as down and held in that frame, then up.
  device().PressKey(KeyCode::K);
  device().ReleaseKey(KeyCode::K);
  Step();
  EXPECT_TRUE(player(0).GetButtonDown("Attack1"));
  EXPECT_TRUE(player(0).GetButton("Attack1"));
  Step();
  EXPECT_TRUE(player(0).GetButtonUp("Attack1"));
  // An unknown action reads as nothing, never throws.
  EXPECT_FALSE(player(0).GetButton("NoSuchAction"));
  // The lookup by id follows the same rule as the one by name: an id without an action gives 0.
  EXPECT_FLOAT_EQ(player(0).GetAxis(12345), 0.0f);
}

// Return is pressed once and stays held to the end, so what changes between the checks is which
// maps are enabled, not the key.
TEST_F(InputTest, CategoriesSwitchPerPlayer) {
  device().PressKey(KeyCode::Return);  // player 1's Menu_Confirm
  Step();
  EXPECT_FALSE(player(0).GetButton("Menu_Confirm")) << "Menu is off until a screen enables it";
  player(0).SetMapsEnabled(true, "Menu");
  Step();
  EXPECT_TRUE(player(0).GetButton("Menu_Confirm"));
  EXPECT_FALSE(player(1).GetButton("Menu_Confirm"));
  device().PressKey(KeyCode::KeypadEnter);
  Step();
  EXPECT_FALSE(player(1).GetButton("Menu_Confirm")) << "player 2's Menu maps are still off";
  player(1).SetMapsEnabled(true, "Menu");
  // Player 1 loses BeatEmUp while player 2 keeps it. J must then do nothing for player 1, and
  // Keypad1, player 2's own Attack0 key, must still work.
  player(0).SetMapsEnabled(false, "BeatEmUp");
  device().PressKey(KeyCode::J);
  Step();
  EXPECT_TRUE(player(1).GetButton("Menu_Confirm"));
  EXPECT_FALSE(player(0).GetButton("Attack0")) << "BeatEmUp switched off for player 1 only";
  device().PressKey(KeyCode::Keypad1);
  Step();
  EXPECT_TRUE(player(1).GetButton("Attack0"));
  // Disabled maps are skipped when looking for the binding of an action.
  EXPECT_FALSE(player(0).FirstElementMapWithAction(ControllerType::Keyboard, input().GetActionId("Attack0")));
  // Passing true as the last argument includes disabled maps in the search, so the same binding is
  // found again.
  EXPECT_TRUE(player(0).FirstElementMapWithAction(ControllerType::Keyboard, input().GetActionId("Attack0"), true));
}

TEST_F(InputTest, ElementNamesAndFirstBindingPerControllerType) {
  const int up = input().GetActionId("AxisY");
  // The lookup returns a single binding, so the test also pins that Up Arrow comes ahead of
  // whatever other key player 2 has for AxisY.
  auto kb = player(1).FirstElementMapWithAction(ControllerType::Keyboard, up);
  ASSERT_TRUE(kb);
  EXPECT_EQ(kb->elementName(), "Up Arrow");
  EXPECT_EQ(kb->keyCode, KeyCode::UpArrow);
  auto joy = player(0).FirstElementMapWithAction(ControllerType::Joystick, input().GetActionId("Grab"));
  ASSERT_TRUE(joy);
  EXPECT_EQ(joy->elementName(), "A Button");
  auto run = player(1).FirstElementMapWithAction(ControllerType::Keyboard, input().GetActionId("Run"));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->elementName(), "Right Shift");
}

// The element-map id ties the steps together: it names the binding to replace, finds it again
// afterwards, and must still name the same binding after a save and a load.
TEST_F(InputTest, RemapReplacesInPlaceAndSurvivesSaveAndLoad) {
  const int attack = input().GetActionId("Attack0");
  const int axisX = input().GetActionId("AxisX");
  engine::ControllerMap* map = player(0).GetKeyboardMap("BeatEmUp", "Default");
  ASSERT_NE(map, nullptr);
  const auto before = map->elements().size();
  auto left = map->AxisMapsWithAction(axisX);
  // A keyboard axis is made of one key binding per pole, here A for -1 and D for +1. Their order
  // is not assumed, so the next line picks the negative one by its pole.
  ASSERT_EQ(left.size(), 2u);
  const auto negative = left[1].axisContribution == Pole::Negative ? left[1] : left[0];

  engine::ElementAssignment a;
  a.type = ControllerType::Keyboard;
  a.elementType = ElementType::Axis;
  a.keyboardKey = KeyCode::V;
  a.actionId = axisX;
  a.axisContribution = Pole::Negative;
  // This id selects the binding to overwrite. With an id of 0 the call adds a binding instead, as
  // the next test shows, and the size check below tells the two outcomes apart.
  a.elementMapId = negative.id;
  ASSERT_TRUE(map->ReplaceElementMap(a));
  EXPECT_EQ(map->elements().size(), before) << "replaced in place, not added";
  const auto* replaced = map->FindElementMap(negative.id);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->keyCode, KeyCode::V);
  EXPECT_EQ(replaced->elementName(), "V");

  // A replacement for another controller type or naming no key changes nothing.
  a.keyboardKey = KeyCode::None;
  EXPECT_FALSE(map->ReplaceElementMap(a));
  // The valid key is put back before the type is changed, so that the second refusal can come from
  // the controller type alone.
  a.keyboardKey = KeyCode::V;
  a.type = ControllerType::Joystick;
  EXPECT_FALSE(map->ReplaceElementMap(a));
  EXPECT_EQ(map->FindElementMap(negative.id)->keyCode, KeyCode::V);

  device().PressKey(KeyCode::V);
  Step();
  EXPECT_FLOAT_EQ(player(0).GetAxis(axisX), -1.0f);
  device().ReleaseKey(KeyCode::V);

  const std::string saved = input().SaveMaps();
  // Going back to the shipped maps first, and seeing A there, proves that the V found later comes
  // from the saved text and not from the earlier change in memory. The map is fetched from the
  // player again after each load, so the test does not rely on the old pointer staying valid.
  ASSERT_TRUE(input().LoadMapsFromContent());  // back to the shipped maps
  EXPECT_EQ(player(0).GetKeyboardMap("BeatEmUp", "Default")->FindElementMap(negative.id)->keyCode, KeyCode::A);
  ASSERT_TRUE(input().LoadMaps(saved));
  const auto* reloaded = player(0).GetKeyboardMap("BeatEmUp", "Default")->FindElementMap(negative.id);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->keyCode, KeyCode::V);
  EXPECT_EQ(reloaded->axisContribution, Pole::Negative);
  EXPECT_EQ(input().GetActionId("Attack0"), attack) << "action ids survive a save and load";
  // Saving what was just loaded must give the same text, so the order of entries and their ids
  // have to be stable across a round trip.
  EXPECT_EQ(saved, input().SaveMaps());
}

TEST_F(InputTest, ReplacingAnUnknownIdAddsABinding) {
  // A map without a button binding for the action gets one (element-map id 0 means "none").
  engine::ControllerMap* map = player(0).GetKeyboardMap("BeatEmUp", "Default");
  const auto before = map->elements().size();
  // The type and element type keep their default values, which must describe something a keyboard
  // map accepts and reads as a button.
  engine::ElementAssignment a;
  a.keyboardKey = KeyCode::M;
  a.actionId = input().GetActionId("Attack0");
  a.elementMapId = 0;
  ASSERT_TRUE(map->ReplaceElementMap(a));
  EXPECT_EQ(map->elements().size(), before + 1);
  device().PressKey(KeyCode::M);
  Step();
  EXPECT_TRUE(player(0).GetButtonDown("Attack0"));
}

TEST_F(InputTest, BrokenMapDocumentsKeepTheCurrentMaps) {
  struct Case {
    const char* doc;
    bool loads;
  } cases[] = {
      {"{ not json", false},
      {"[]", false},
      {R"({"players": []})", false},
      {R"({"actions": [{"name": "Fire"}]})", false},
      // Bad parts are skipped, the rest loads.
      {R"({"actions": [{"name": "Fire"}, {"type": "Axis"}], "players": [{"id": 0, "keyboard": true,
          "maps": [{"controller": "Keyboard", "elements": [{"action": "Fire", "key": "NoKey"},
                   {"action": "Ghost", "key": "A"}, {"action": "Fire", "key": "Space"}]}]}, {"id": -3}]})",
       true},
  };
  for (const auto& c : cases) {
    // The order matters: reloading gives each case the same known maps to fall back on, and
    // clearing the log after it leaves just the messages of the document under test.
    ASSERT_TRUE(input().LoadMapsFromContent());
    runner->log().Clear();
    std::string error;
    EXPECT_EQ(input().LoadMaps(c.doc, &error), c.loads) << c.doc;
    // The document that loads is expected to log an error too, since parts of it are skipped.
    EXPECT_TRUE(runner->log().Contains("Input maps", engine::LogLevel::Error)) << c.doc;
    if (!c.loads) {
      EXPECT_FALSE(error.empty());
      EXPECT_NE(input().GetAction("Menu_Confirm"), nullptr) << "the previous maps stay";
    } else {
      // In the last document the player with id -3 is dropped, which leaves one. Of its three
      // elements, "NoKey" is not a key and "Ghost" is not a declared action, so just Fire on Space
      // remains.
      EXPECT_EQ(input().playerCount(), 1);
      EXPECT_EQ(player(0).GetMaps(ControllerType::Keyboard).at(0)->elements().size(), 1u);
    }
  }
}

TEST_F(InputTest, AnyButtonAndKeyboardPolling) {
  Step();
  EXPECT_FALSE(input().anyKeyDown());
  device().PressKey(KeyCode::L);  // player 1's Block
  device().PressKey(KeyCode::Z);  // bound to nothing
  Step();
  EXPECT_TRUE(input().anyKeyDown());
  ASSERT_TRUE(input().FirstKeyDown());
  // L was pressed before Z, so it is the one returned, although both went down in the same frame.
  EXPECT_EQ(*input().FirstKeyDown(), KeyCode::L) << "the first key reported this frame";
  EXPECT_TRUE(player(0).GetAnyButtonDown());
  EXPECT_FALSE(player(1).GetAnyButtonDown()) << "a key bound only for player 1";
  // One step later the keys are held but no longer new: the "down" questions turn false while
  // GetAnyButton stays true.
  Step();
  EXPECT_FALSE(player(0).GetAnyButtonDown());
  EXPECT_TRUE(player(0).GetAnyButton());
  EXPECT_FALSE(input().anyKeyDown());
  EXPECT_EQ(input().lastActiveControllerType(), ControllerType::Keyboard);
  // Addresses are compared: the player's last active controller must be the manager's own keyboard
  // object. It is still remembered in a frame that brought no new press.
  EXPECT_EQ(player(0).lastActiveController().Get(), &input().keyboard());
}

}  // namespace
