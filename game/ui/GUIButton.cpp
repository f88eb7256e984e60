/*
 * Implements the menu's selectable buttons: text buttons with an animated shadow, a button that
 * cycles through values, one that plays music, and a colour swatch. For the text buttons
 * Initialize finds the meshes, builds the shadow copies and sets the text, so SetText and Update
 * have meshes to work on. Select and Deselect start the colour tween of the text, while Update
 * recolours the shadows every frame. The swatch shares just the selection base and colours its
 * border instead.
 */
#include "game/ui/GUIButton.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/services/Localization.h"
#include "game/services/LocalizationFonts.h"

namespace qor {

namespace {
// Menus run while play is paused (time scale 0), so their looks follow real time then.
float MenuDelta() { return engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime(); }
}  // namespace

// ---- GUIButton ----

void GUIButton::FindMeshes() {
  if (!text) text = gameObject()->GetComponentInChildren<engine::TextMeshBase>(true);
  _textTM = text;
  engine::TextMeshBase* t = text.Get();
  // The shadow is looked for on the text's first child. Without one, _textShadowTM stays as it was
  // and Initialize makes no copies.
  if (t && t->transform().childCount() > 0)
    _textShadowTM = t->transform().GetChild(0)->gameObject()->template GetComponent<engine::TextMeshBase>();
}

void GUIButton::TweenColor(const engine::Color& c) {
  engine::TextMeshBase* t = text.Get();
  if (!t) return;
  // Ends the running tween first, otherwise two tweens would write the same colour after a quick
  // select and deselect.
  _colorTween.Kill();
  _colorTween = engine::Tweens::ColorOf(*t, c, 0.2f, engine::LifeToken(this));
  // At time scale 0 a scaled tween would stand still, so the pause menu's tweens run on unscaled
  // time.
  _colorTween.SetUnscaled(engine::Time::timeScale() <= 0.0f);
}

void GUIButton::Initialize() {
  FindMeshes();
  TweenColor(_colorDeselected);
  if (engine::TextMeshBase* shadow = _textShadowTM.Get()) {
    engine::Object* original = shadow->gameObject();
    engine::Transform* parent = shadow->transform().parent();
    // Nine copies in a 3 by 3 grid, at offsets -0.2, 0 and 0.2 on both axes, thicken the shadow
    // into an outline. The original joins the list after the loop, so it is copied unchanged and
    // makes ten entries.
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        engine::Object* copy = engine::Object::Instantiate(original, parent);
        copy->transform().SetLocalScale(engine::Vector3(1.0f));
        copy->transform().SetLocalPosition(engine::Vector3(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j), 1.0f));
        _textShadowsTM.emplace_back(copy->GetComponent<engine::TextMeshBase>());
      }
    _textShadowsTM.emplace_back(shadow);
  }
  if (engine::TextMeshBase* t = text.Get()) t->SetColor(_colorDeselected);
  // Without a sentence id the button keeps the text it has and needs no language listener.
  if (!localizedSentenceID.empty()) {
    SetText(Localization::GetSentence(localizedSentenceID));
    _languageListener = Localization::instance().OnLanguageChanged.Subscribe(this, &GUIButton::hLanguageChanged);
  }
  if (SelectOnStart) Select();
  _startTime = engine::Time::unscaledTime();
}

void GUIButton::hLanguageChanged() { SetText(Localization::GetSentence(localizedSentenceID)); }

void GUIButton::SetText(const std::string& s) {
  // Main text and shadows get the same string and the same font treatment, or the outline would no
  // longer match the letters.
  const std::string shown = textToUpper ? engine::ToUpperUtf8(s) : s;
  LocalizationFontsManager* fonts = LocalizationFontsManager::instance();
  for (const auto& r : _textShadowsTM)
    if (engine::TextMeshBase* m = r.Get()) {
      if (fonts) fonts->Process(m);
      m->SetText(shown);
    }
  if (engine::TextMeshBase* m = _textTM.Get()) {
    if (fonts) fonts->Process(m);
    m->SetText(shown);
  }
}

engine::Bounds GUIButton::GetBounds() const {
  const engine::TextMeshBase* t = text.Get();
  return t ? t->bounds() : engine::Bounds{};
}

void GUIButton::Select() {
  GUISelectableElement::Select();
  TweenColor(_colorSelected);
  // Keeps a single GUIButton selected by deselecting the others found. Colour buttons derive from
  // GUISelectableElement directly and aren't touched.
  for (GUIButton* other : engine::Object::FindObjectsOfType<GUIButton>(false))
    if (other != this) other->Deselect();
}

void GUIButton::Deselect() {
  GUISelectableElement::Deselect();
  TweenColor(_colorDeselected);
}

void GUIButton::Update() {
  // The angle grows by 20 radians per second, so one blink takes about 0.31 s. Unscaled time keeps
  // it running during a pause.
  const float f = std::cos(20.0f * (engine::Time::unscaledTime() - _startTime));
  // The share of the way to black covered in this frame: 0.16 at 16 ms. A 200 ms frame would give
  // 2 and overshoot, hence the limit of 1.
  const float k = std::clamp(10.0f * MenuDelta(), 0.0f, 1.0f);
  const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
  for (const auto& r : _textShadowsTM) {
    engine::TextMeshBase* m = r.Get();
    if (!m) continue;
    // A selected button's shadow swings with f between (1.6, 0.8, 0) and its negative; otherwise
    // it fades to black from whatever colour the blink left.
    if (_isSelected)
      m->SetColor(engine::Color(2.0f * f * 0.8f, 2.0f * f * 0.4f, 0.0f, 1.0f));
    else
      m->SetColor(m->color() + (black - m->color()) * k);
  }
}

// Ends the language subscription and the tween, so neither acts on a destroyed button.
void GUIButton::OnDestroy() {
  GUISelectableElement::OnDestroy();
  _languageListener.Remove();
  _colorTween.Kill();
}

// ---- GUIEnumButton ----

GUIEnumButton& GUIEnumButton::Set(std::vector<KeyValue> values) {
  _values = std::move(values);
  if (_values.empty()) _values.push_back({"EMPTY", ""});  // an index into nothing would crash the text
  // An index kept from a longer list could lie past the end of the new one.
  _index = 0;
  UpdateText();
  return *this;
}

void GUIEnumButton::UpdateText() { SetText(Localization::GetSentence(currentValue().key)); }

void GUIEnumButton::Initialize() {
  GUIButton::Initialize();
  // Comes after the base call, which may have written the sentence of localizedSentenceID; the
  // current value's caption must win.
  UpdateText();
}

void GUIEnumButton::ConfirmDown() {
  // A locked button ignores the press completely: no step, no base handling and no event.
  if (_locked) return;
  // Wraps at the end: three values run 0, 1, 2, 0. Set never leaves the list empty, so the divisor
  // is at least 1.
  _index = (_index + 1) % static_cast<int>(_values.size());
  UpdateText();
  GUIButton::ConfirmDown();
  // Raised last, so listeners already find the new value and caption.
  OnChange.Raise(*this);
}

void GUIEnumButton::Lock() {
  // Hides the text object while the button itself stays active.
  if (engine::TextMeshBase* t = text.Get()) t->gameObject()->SetActive(false);
  _locked = true;
}

void GUIEnumButton::Unlock() {
  if (engine::TextMeshBase* t = text.Get()) t->gameObject()->SetActive(true);
  _locked = false;
}

// ---- GUIJukeButton ----

void GUIJukeButton::Initialize() {
  // The label and sorting order must be on the shadow before the base Initialize duplicates it, so
  // that the nine copies carry them too.
  FindMeshes();
  if (engine::TextMeshBase* t = _textTM.Get()) t->SetText(label);
  if (engine::TextMeshBase* s = _textShadowTM.Get()) {
    s->SetText(label);
    s->SetSortingOrder(-2);
  }
  GUIButton::Initialize();
}

void GUIJukeButton::ConfirmDown() {
  GUIButton::ConfirmDown();
  AudioManager::PlayMusic(musicEvent, 1.0f);
}

// ---- GUIColorButton ----

void GUIColorButton::Start() {
  // An alpha of exactly 0 marks the entry without a colour of its own, which shows the default
  // quad.
  if (color.GetColor().a == 0.0f)
    if (engine::BaseSprite* d = defaultQuad.Get()) d->gameObject()->SetActive(true);
}

// Unlike GUIButton, this leaves the other buttons' selection alone.
void GUIColorButton::Select() {
  GUISelectableElement::Select();
  if (engine::BaseSprite* b = border.Get()) b->SetColor(_colorSelected);
}

void GUIColorButton::Deselect() {
  GUISelectableElement::Deselect();
  if (engine::BaseSprite* b = border.Get()) b->SetColor(_colorDeselected);
}

engine::Bounds GUIColorButton::GetBounds() const {
  const engine::BaseSprite* b = border.Get();
  return b ? b->bounds() : engine::Bounds{};
}

void GUIColorButton::FadeIn(float delay) {
  // The scale drops to 0 at once, before the routine waits, so the button doesn't show at full
  // size during its delay.
  transform().SetLocalScale(engine::Vector3(0.0f));
  StartRoutine(FadeInRoutine(delay));
}

engine::Routine GUIColorButton::FadeInRoutine(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Grows to full size in 0.4 s. Different delays make a row of buttons appear one after another.
  engine::Tweens::Scale(transform(), engine::Vector3(1.0f), 0.4f);
}

void RegisterGUIButtons(engine::TypeRegistry& reg) {
  reg.Class<GUIButton>("GUIButton")
      .Base<GUISelectableElement>()
      .Field("localizedSentenceID", &GUIButton::localizedSentenceID)
      .Field("text", &GUIButton::text)
      .Field("textToUpper", &GUIButton::textToUpper)
      .Field("SelectOnStart", &GUIButton::SelectOnStart);
  reg.Class<GUIEnumButton>("GUIEnumButton").Base<GUIButton>();
  reg.Class<GUIJukeButton>("GUIJukeButton")
      .Base<GUIButton>()
      .Field("label", &GUIJukeButton::label)
      .Field("musicEvent", &GUIJukeButton::musicEvent);
  reg.Class<GUIColorButton>("GUIColorButton")
      .Base<GUISelectableElement>()
      .Field("border", &GUIColorButton::border)
      .Field("quad", &GUIColorButton::quad)
      .Field("defaultQuad", &GUIColorButton::defaultQuad)
      .Field("color", &GUIColorButton::color);
}

}  // namespace qor
