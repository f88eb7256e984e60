// The menu service, its windows and buttons, with elements placed by viewport position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/services/Localization.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// An element whose viewport position is set by the test.
class PlacedElement : public qor::GUISelectableElement {
 public:
  engine::Vector3 vp{0.0f};
  int selects = 0, confirms = 0;
  [[nodiscard]] engine::Vector3 GetVPPos() const override { return vp; }
  void Select() override {
    ++selects;
    GUISelectableElement::Select();
  }
  void ConfirmDown() override {
    ++confirms;
    GUISelectableElement::ConfirmDown();
  }
};

struct Menu {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  Menu() {
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
  }
  PlacedElement* Add(const char* name, float x, float y, engine::Object* parent = nullptr) {
    engine::Object* o = engine::Object::Create(name);
    if (parent) o->transform().SetParent(&parent->transform());
    auto* e = o->AddComponent<PlacedElement>();
    e->vp = engine::Vector3(x, y, 0.0f);
    return e;
  }
  qor::GUIManager& service() { return *qor::GUIManager::instance(); }
  engine::ScriptedDevice& keys() { return *runner.engine().GetService<engine::ScriptedDevice>(); }
  void Tap(engine::KeyCode key) {
    keys().PressKey(key);
    runner.Step();
    keys().ReleaseKey(key);
    runner.Step();
  }
};

std::string Name(const qor::GUISelectableElement* e) { return e ? e->gameObject()->name : "none"; }

}  // namespace

// The next element is the nearest one within about 78 degrees of the move, the straighter one
// winning ties of distance; with nothing selected the highest element is the origin.
TEST(MenuService, TheMoveChoosesTheNearestElementInItsDirection) {
  Menu m;
  PlacedElement* top = m.Add("Top", 0.5f, 0.8f);
  m.Add("Below", 0.5f, 0.5f);
  m.Add("Right", 0.8f, 0.5f);
  m.runner.Step();
  qor::GUIManager& s = m.service();
  EXPECT_EQ(Name(s.GetNext({0, 1, 0})), "Top") << "nothing selected: from the highest element, nothing above";
  s.SelectElement(top);
  EXPECT_EQ(Name(s.GetNext({0, -1, 0})), "Below") << "score 1.05 beats about 1.25";
  EXPECT_EQ(Name(s.GetNext({1, 0, 0})), "Right") << "45 degrees off the move still qualifies";
  EXPECT_EQ(Name(s.GetNext({0, 1, 0})), "Top") << "nothing above: the selection stays";
  s.SelectElement(nullptr);
  EXPECT_EQ(Name(s.GetNext({0, -1, 0})), "Below") << "the first move starts from the highest element";
  EXPECT_EQ(Name(s.GetNext({0, 0, 0})), "Top") << "no move: no candidate qualifies";
}

TEST(MenuService, CandidatesBelowTheCosineLimitAreSkipped) {
  struct Case {
    float dx, dy;
    bool reached;
  };
  // From the origin moving right: cosine 0.6 and 0.21 qualify, 0.19 and straight up do not.
  for (const Case& c : {Case{0.6f, 0.8f, true}, Case{0.21f, 0.97767f, true}, Case{0.19f, 0.98177f, false},
                        Case{0.0f, 1.0f, false}, Case{-1.0f, 0.0f, false}}) {
    Menu m;
    PlacedElement* from = m.Add("From", 0.0f, 0.0f);
    m.Add("To", c.dx, c.dy);
    m.runner.Step();
    m.service().SelectElement(from);
    EXPECT_EQ(Name(m.service().GetNext({1, 0, 0})), c.reached ? "To" : "From") << c.dx << "," << c.dy;
  }
}

// A held direction moves once, then again after more than 0.4 s; a release ends the wait at once.
TEST(MenuService, AHeldDirectionRepeatsAndAReleaseMovesAgainAtOnce) {
  Menu m;
  engine::Time::SetTimeScale(1.0f);
  qor::GUIManager::EnableMenuInputs();
  std::vector<PlacedElement*> column;
  for (int i = 0; i < 8; ++i) column.push_back(m.Add(("E" + std::to_string(i)).c_str(), 0.5f, 0.9f - 0.1f * static_cast<float>(i)));
  m.runner.Step();
  m.service().SelectElement(column[0]);
  m.keys().PressKey(engine::KeyCode::DownArrow);
  m.runner.Step();
  EXPECT_EQ(Name(m.service().currentElement()), "E1") << "the first push moves at once";
  m.runner.Step(20);
  EXPECT_EQ(Name(m.service().currentElement()), "E1") << "still waiting after a third of a second";
  m.runner.Step(40);  // a full second held in all
  EXPECT_EQ(Name(m.service().currentElement()), "E3");
  m.keys().ReleaseKey(engine::KeyCode::DownArrow);
  m.runner.Step();
  m.Tap(engine::KeyCode::DownArrow);
  EXPECT_EQ(Name(m.service().currentElement()), "E4") << "released and pushed again: moves at once";
  qor::GUIManager::DisableMenuInputs();
}

// Selecting an inactive element changes nothing; a confirm on an element whose object went
// inactive reaches nobody; Return confirms whatever the input maps say.
TEST(MenuService, InactiveElementsAreNeitherSelectedNorConfirmed) {
  Menu m;
  PlacedElement* a = m.Add("A", 0.5f, 0.8f);
  PlacedElement* b = m.Add("B", 0.5f, 0.5f);
  m.runner.Step();
  m.service().SelectElement(a);
  b->gameObject()->SetActive(false);
  m.service().SelectElement(b);
  EXPECT_EQ(m.service().currentElement(), a);
  EXPECT_TRUE(a->isSelected()) << "no deselect either";
  m.Tap(engine::KeyCode::Return);
  EXPECT_EQ(a->confirms, 1);
  a->gameObject()->SetActive(false);
  m.Tap(engine::KeyCode::Return);
  EXPECT_EQ(a->confirms, 1);
  EXPECT_FALSE(a->addedToManager()) << "a disabled element leaves the registry";
}

// One back press reaches every open window; a window opened by that press does not take it.
TEST(MenuService, OneBackPressReachesEveryOpenWindowOnce) {
  Menu m;
  qor::GUIManager::EnableMenuInputs();
  int backs1 = 0, backs2 = 0, backs3 = 0;
  auto window = [](const char* name) { return engine::Object::Create(name)->AddComponent<qor::GUIContainer>(); };
  qor::GUIContainer* w1 = window("W1");
  qor::GUIContainer* w2 = window("W2");
  qor::GUIContainer* w3 = window("W3");
  w3->gameObject()->SetActive(false);
  w1->SceneOnBack.AddListener([&] { ++backs1; });
  w2->OnBack.Subscribe([&](qor::GUIContainer&) {
    ++backs2;
    w3->Open();
  });
  w3->SceneOnBack.AddListener([&] { ++backs3; });
  m.runner.Step(2);
  m.Tap(engine::KeyCode::Escape);
  EXPECT_EQ(backs1, 1);
  EXPECT_EQ(backs2, 1);
  EXPECT_EQ(backs3, 0) << "opened by the press, it waits for the next one";
  m.Tap(engine::KeyCode::Escape);
  EXPECT_EQ(backs3, 1);
  qor::GUIManager::DisableMenuInputs();
}

// Close(false) leaves the elements on screen but out of reach until they are enabled again;
// Close(true) also hides the window. Teardown never makes a service.
TEST(MenuService, ClosingAWindowSweepsTheRegistry) {
  Menu m;
  engine::Object* wo = engine::Object::Create("Window");
  auto* w = wo->AddComponent<qor::GUIContainer>();
  PlacedElement* a = m.Add("A", 0.5f, 0.8f, wo);
  PlacedElement* b = m.Add("B", 0.5f, 0.5f, wo);
  m.runner.Step();
  ASSERT_EQ(m.service().selectableElements().size(), 2u);
  w->Close(false);
  EXPECT_TRUE(wo->activeSelf());
  EXPECT_TRUE(m.service().selectableElements().empty());
  m.service().SelectElement(a);
  EXPECT_EQ(Name(m.service().GetNext({0, -1, 0})), "A") << "B is out of reach";
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(Name(m.service().GetNext({0, -1, 0})), "B") << "re-enabled, it is back";
  w->Close(true);
  EXPECT_FALSE(wo->activeSelf());
  engine::Object::DestroyImmediate(m.service().gameObject());
  EXPECT_FALSE(qor::GUIManager::exists());
  engine::Object::DestroyImmediate(wo);
  EXPECT_FALSE(qor::GUIManager::exists()) << "leaving elements do not bring the service back";
}

namespace {
qor::GUIButton* MakeButton(const char* name, bool selectOnStart = false) {
  engine::Object* o = engine::Object::Create(name);
  engine::Object* t = engine::Object::Create("Text");
  t->transform().SetParent(&o->transform());
  t->AddComponent<engine::TextMesh>()->SetText(name);
  engine::Object* sh = engine::Object::Create("Shadow");
  sh->transform().SetParent(&t->transform());
  sh->AddComponent<engine::TextMesh>()->SetText(name);
  o->SetActive(false);
  auto* b = o->AddComponent<qor::GUIButton>();
  b->SelectOnStart = selectOnStart;
  o->SetActive(true);
  return b;
}
}  // namespace

// Selecting one button deselects every other active one, raising their deselect events; a button
// shown selected at start is yellow but not the service's selection; the outline has ten meshes.
TEST(MenuButtons, SelectingOneButtonDeselectsTheOthers) {
  Menu m;
  qor::GUIButton* a = MakeButton("A", true);
  qor::GUIButton* b = MakeButton("B");
  m.runner.Step(20);
  EXPECT_EQ(a->shadows().size(), 10u);
  EXPECT_TRUE(a->isSelected());
  EXPECT_EQ(a->text->color(), qor::GUIButton::_colorSelected);
  EXPECT_EQ(b->text->color(), qor::GUIButton::_colorDeselected);
  EXPECT_NE(m.service().currentElement(), a);
  int deselectsA = 0, deselectsB = 0;
  a->OnDeselect.Subscribe([&](qor::GUISelectableElement&) { ++deselectsA; });
  b->OnDeselect.Subscribe([&](qor::GUISelectableElement&) { ++deselectsB; });
  b->Select();
  EXPECT_EQ(deselectsA, 1);
  EXPECT_FALSE(a->isSelected());
  a->Select();
  EXPECT_EQ(deselectsB, 1);
  EXPECT_EQ(deselectsA, 1) << "the selected button itself is not deselected";
}

// An enum button cycles its values and reports each change; locked, it stays and stays quiet.
TEST(MenuButtons, AnEnumButtonCyclesItsValuesUnlessLocked) {
  Menu m;
  engine::Object* o = engine::Object::Create("Enum");
  o->SetActive(false);
  auto* t = engine::Object::Create("Text");
  t->transform().SetParent(&o->transform());
  t->AddComponent<engine::TextMesh>();
  auto* e = o->AddComponent<qor::GUIEnumButton>();
  o->SetActive(true);
  e->Set({{"OPTIONS_EASY", "0"}, {"OPTIONS_MEDIUM", "1"}, {"OPTIONS_HARD", "2"}});
  std::vector<int> seen;
  e->OnChange.Subscribe([&](qor::GUISelectableElement&) { seen.push_back(e->index()); });
  for (int i = 0; i < 3; ++i) e->ConfirmDown();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  e->Lock();
  e->ConfirmDown();
  EXPECT_EQ(e->index(), 0);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FALSE(t->activeSelf());
  e->Unlock();
  EXPECT_TRUE(t->activeSelf());
  e->Set({});
  EXPECT_EQ(e->currentValue().key, "EMPTY") << "an empty list keeps one entry";
  e->ConfirmDown();
  EXPECT_EQ(e->index(), 0);
}

// A button with a sentence id follows the language, its outline copies too; a colour swatch of a
// fully transparent colour shows its default quad.
TEST(MenuButtons, ButtonsFollowTheLanguageAndClearSwatchesShowTheirDefault) {
  Menu m;
  qor::Localization::SetLanguage("eng", false);
  engine::Object* o = engine::Object::Create("NewGame");
  o->SetActive(false);
  engine::Object* t = engine::Object::Create("Text");
  t->transform().SetParent(&o->transform());
  auto* main = t->AddComponent<engine::TextMesh>();
  engine::Object* sh = engine::Object::Create("Shadow");
  sh->transform().SetParent(&t->transform());
  sh->AddComponent<engine::TextMesh>();
  auto* b = o->AddComponent<qor::GUIButton>();
  b->localizedSentenceID = "MENU_NEWGAME";
  b->textToUpper = true;
  o->SetActive(true);
  EXPECT_EQ(main->text(), "NEW GAME");
  qor::Localization::SetLanguage("hun", false);
  EXPECT_EQ(main->text(), "ÚJ JÁTÉK");
  ASSERT_EQ(b->shadows().size(), 10u);
  for (const auto& s : b->shadows()) EXPECT_EQ(s->text(), "ÚJ JÁTÉK");
  qor::Localization::SetLanguage("eng", false);

  for (const char* alpha : {"0", "1"}) {
    engine::Object* so = engine::Object::Create("Swatch");
    so->SetActive(false);
    engine::Object* d = engine::Object::Create("Default");
    d->transform().SetParent(&so->transform());
    d->SetActive(false);
    auto* sw = so->AddComponent<qor::GUIColorButton>();
    sw->defaultQuad = d->AddComponent<engine::Sprite>();
    sw->color = {"0", "1", "0.5", "0", alpha};
    so->SetActive(true);
    m.runner.Step();
    EXPECT_EQ(d->activeSelf(), std::string(alpha) == "0") << alpha;
  }
}
