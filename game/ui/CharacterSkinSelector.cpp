/*
 * Lets the player browse the skin sets and their elements and pick a colour for each element. A
 * set index and an element index are the whole selection, and every window is rebuilt from them:
 * changing the set resets the element and swaps the background, while changing the element
 * rebuilds only the labels and the colour grid. A click on a colour writes its index into the
 * shared skin library and saves at once, so there is no separate confirm step.
 */
#include "game/ui/CharacterSkinSelector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/QorCONSTS.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "game/services/Localization.h"
#include "game/services/StoryBoard.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIManager.h"

namespace qor {

namespace {

// A _FadeOut of 0 shows the background in full and 1 has it faded away. An empty reference or a
// missing material is ignored.
void SetFade(engine::Renderer* r, float v) {
  if (engine::Material* m = r ? r->material() : nullptr) m->SetFloat("_FadeOut", v);
}

void Place(engine::Renderer* r, float z) {
  if (r) r->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, z));
}

}  // namespace

// Returns a pointer into the library's own vector, so edits through it change the library. The
// pointer is looked up for each use and not stored, since a change to that vector could invalidate
// it.
CharacterSkinSet* CharacterSkinSelector::set() const {
  auto& sets = CharacterSkinSetsLibrary::instance().sets;
  return _setIndex >= 0 && _setIndex < static_cast<int>(sets.size()) ? &sets[static_cast<std::size_t>(_setIndex)]
                                                                     : nullptr;
}

// The index counts within the current set, so it has meaning only together with _setIndex.
CharacterSkinSetElement* CharacterSkinSelector::element() const {
  CharacterSkinSet* s = set();
  if (!s || _elementIndex < 0 || _elementIndex >= static_cast<int>(s->elements.size())) return nullptr;
  return &s->elements[static_cast<std::size_t>(_elementIndex)];
}

// Restores the base time scale, so a slowed or stopped clock from elsewhere does not hold up the
// fades here. If the library is empty, no window is built.
void CharacterSkinSelector::Start() {
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  GUIManager::EnableMenuInputs();
  CreateSetWindow(0);
}

void CharacterSkinSelector::OnDestroy() {
  // Balances the enable in Start, and is skipped when there is no GUIManager instance left to act
  // on.
  if (GUIManager::instance()) GUIManager::DisableMenuInputs();
}

void CharacterSkinSelector::CreateSetWindow(int setIndex) {
  if (setIndex < 0 || setIndex >= static_cast<int>(CharacterSkinSetsLibrary::instance().sets.size())) return;
  // The index must be stored first, because both calls below find their set through it.
  _setIndex = setIndex;
  CreateSetElementWindow(0);
  SwitchBackground();
}

// The set ID serves both as the end of the label's text key and as the name of the character
// object to show. elementIndex is not checked here; element() turns a bad one into null, which
// gives an empty label and no buttons.
void CharacterSkinSelector::CreateSetElementWindow(int elementIndex) {
  CharacterSkinSet* s = set();
  if (!s) return;
  if (GUIButton* b = setSwticher.Get()) b->SetText(Localization::GetSentence("MENU_COLORS_" + s->ID));
  ShowCharacter(s->ID);
  _elementIndex = elementIndex;
  CreateSetElementColorsWindow();
}

void CharacterSkinSelector::CreateSetElementColorsWindow() {
  CharacterSkinSetElement* e = element();
  if (GUIButton* b = elementSwitcher.Get()) b->SetText(e ? Localization::GetSentence("MENU_COLORS_" + e->ID) : "");
  if (engine::Object* root = colorsRoot.Get()) {
    engine::Transform& t = root->transform();
    // Runs from the last child to the first, so a child that leaves the list cannot shift those
    // still to be visited.
    for (int i = t.childCount() - 1; i >= 0; --i) {
      engine::Object* child = t.GetChild(i)->gameObject();
      // Gone from the lookups now, so the new grid is the only one the menu sees.
      child->SetActive(false);
      engine::Object::Destroy(child);
    }
  }
  _colorButtons.clear();
  engine::Object* tpl = colorButtonTemplate.Get();
  engine::Object* root = colorsRoot.Get();
  // The old grid is already gone by now, so without an element the screen shows no colours rather
  // than those of the previous one.
  if (!e || !tpl || !root) return;
  // Fills rows of four from left to right and then moves down. Button 3 sits at (3, 0), button 4
  // at (0, -1) and button 5 at (1, -1), each multiplied by cellSize.
  int x = 0, y = 0;
  for (std::size_t i = 0; i < e->colors.size(); ++i) {
    engine::Object* copy = engine::Object::Instantiate(tpl, &root->transform());
    copy->transform().SetLocalScale(engine::Vector3(1.0f));
    copy->transform().SetLocalPosition(
        engine::Vector3(static_cast<float>(x) * cellSize, static_cast<float>(y) * cellSize, 0.0f));
    copy->SetActive(true);
    auto* button = copy->GetComponent<GUIColorButton>();
    if (!button) continue;
    if (engine::BaseSprite* q = button->quad.Get()) q->SetColor(e->colors[i].GetColor());
    // The button carries its colour entry with it, and the click handler reads INDEX back from
    // there rather than from the grid position.
    button->color = e->colors[i];
    button->OnConfirmDown.Subscribe(this, &CharacterSkinSelector::hOnClickOnColor);
    // The value grows by 0.025 per button, so button 10 gets 0.25 and the grid appears in a wave.
    button->FadeIn(static_cast<float>(i) / 40.0f);
    _colorButtons.emplace_back(button);
    if (x + 1 > 3) {
      x = 0;
      --y;
    } else {
      ++x;
    }
  }
}

void CharacterSkinSelector::ShowCharacter(const std::string& setID) {
  // Needs an exact match between object name and set ID. If none matches, all characters are
  // hidden.
  for (const engine::Ref<engine::Object>& r : characters)
    if (engine::Object* c = r.Get()) c->SetActive(c->name == setID);
}

void CharacterSkinSelector::hOnClickOnColor(GUISelectableElement& source) {
  auto* button = dynamic_cast<GUIColorButton*>(&source);
  CharacterSkinSetElement* e = element();
  // element() is the one on screen, which is also the one the clicked button was built for, since
  // a change of element replaces the grid.
  if (!button || !e) return;
  e->SetIndex(button->color.INDEX);
  CharacterSkinSetsLibrary::instance().Save();
  const CharacterSkinSet* s = set();
  engine::Log::Info("Colour selection: " + (s ? s->ID : std::string()) + " " + e->ID + " = " + e->INDEX + " (saved)");
}

void CharacterSkinSelector::hOnClickBack() { StoryBoard::BackToMainMenu(); }

void CharacterSkinSelector::SwitchSet() {
  const int n = static_cast<int>(CharacterSkinSetsLibrary::instance().sets.size());
  // Wraps to the first set after the last: with three sets, index 2 goes to 0. The test for n also
  // avoids a modulo by zero.
  if (n > 0) CreateSetWindow((_setIndex + 1) % n);
}

void CharacterSkinSelector::SwitchElement() {
  CharacterSkinSet* s = set();
  const int n = s ? static_cast<int>(s->elements.size()) : 0;
  if (n > 0) CreateSetElementWindow((_elementIndex + 1) % n);
}

// Uses three depths: the background leaving the stage at 100, the current one at 200 and the one
// from the switch before that parked at 300. The parking must come first, because the next line
// overwrites the only reference to it.
void CharacterSkinSelector::SwitchBackground() {
  Place(_lastBackground.Get(), 300.0f);
  _lastBackground = _currentBackground;
  const CharacterSkinSet* s = set();
  const std::string id = s ? s->ID : "";
  const auto pick = [&](const char* word, const engine::Ref<engine::Renderer>& bg, const engine::Color& c) {
    // The ID only has to contain the word. If no word matches, the current background stays and
    // the check below cancels the fade.
    if (id.find(word) == std::string::npos) return;
    _currentBackground = bg;
    if (engine::BaseSprite* q = darkQuad.Get()) engine::Tweens::ColorOf(*q, c, 1.0f);
  };
  pick("CITY", cityBackground, cityColor);
  pick("WESTERN", westernBackground, westernColor);
  pick("JUNGLE", jungleBackground, jungleColor);
  // The same background twice in a row would fade itself out.
  if (_lastBackground.Get() == _currentBackground.Get()) _lastBackground = {};
  // Empty on the first call and when the background did not change, so nothing fades then.
  if (_lastBackground.Get()) {
    Place(_lastBackground.Get(), 100.0f);
    StartRoutine(SwitchBackgroundFX());
  }
  Place(_currentBackground.Get(), 200.0f);
  // A background that was faded out earlier still has _FadeOut at 1. Without this reset, going
  // from city to western and back would bring the city in invisible.
  SetFade(_currentBackground.Get(), 0.0f);
}

engine::Routine CharacterSkinSelector::SwitchBackgroundFX() {
  float time = 0.0f;
  while (time < 1.0f) {
    // The clamp makes the last value exactly 1: with frames of 0.4 seconds the steps are 0.4, 0.8
    // and 1. Without it the fade could overshoot.
    time = std::min(1.0f, time + engine::Time::deltaTime());
    SetFade(_lastBackground.Get(), time);
    co_await engine::NextFrame();
  }
}

// The id is the button's position in the current grid, counted from 0. The three MobileButton
// calls go through here, so an id out of range, or one whose button has been destroyed, does
// nothing.
GUIColorButton* CharacterSkinSelector::Button(int id) const {
  if (id < 0 || id >= static_cast<int>(_colorButtons.size())) return nullptr;
  return _colorButtons[static_cast<std::size_t>(id)].Get();
}

void CharacterSkinSelector::MobileButtonClicked(int id) {
  if (GUIColorButton* b = Button(id)) b->ConfirmDown();
}
void CharacterSkinSelector::MobileButtonSelect(int id) {
  if (GUIColorButton* b = Button(id)) b->Select();
}
void CharacterSkinSelector::MobileButtonDeselect(int id) {
  if (GUIColorButton* b = Button(id)) b->Deselect();
}

// The strings are lookup names, so "setSwticher" has to keep its spelling for as long as anything
// refers to it.
void CharacterSkinSelector::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterSkinSelector>("CharacterSkinSelector")
      .Base<engine::Component>()
      .Field("colorsRoot", &CharacterSkinSelector::colorsRoot)
      .Field("colorButtonTemplate", &CharacterSkinSelector::colorButtonTemplate)
      .Field("setSwticher", &CharacterSkinSelector::setSwticher)
      .Field("elementSwitcher", &CharacterSkinSelector::elementSwitcher)
      .Field("characters", &CharacterSkinSelector::characters)
      .Field("cityBackground", &CharacterSkinSelector::cityBackground)
      .Field("westernBackground", &CharacterSkinSelector::westernBackground)
      .Field("jungleBackground", &CharacterSkinSelector::jungleBackground)
      .Field("darkQuad", &CharacterSkinSelector::darkQuad)
      .Field("cityColor", &CharacterSkinSelector::cityColor)
      .Field("westernColor", &CharacterSkinSelector::westernColor)
      .Field("jungleColor", &CharacterSkinSelector::jungleColor)
      .Field("cellSize", &CharacterSkinSelector::cellSize)
      .Method("SwitchSet", &CharacterSkinSelector::SwitchSet)
      .Method("SwitchElement", &CharacterSkinSelector::SwitchElement)
      .Method("hOnClickBack", &CharacterSkinSelector::hOnClickBack);
}

}  // namespace qor
