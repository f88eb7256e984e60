/*
 * Connects menu widgets to the shared Options object. A choice button steps its option and lets
 * the option's change event refresh the label and save. A slider takes over the input by clearing
 * the manager's `toggle`, changes its option live, and saves once editing has ended. The video
 * window builds a list whose entries report hover and choice back to it; a chosen resolution stays
 * pending in the window until Apply writes it to Options.
 */
#include "game/ui/GUIOptionWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/services/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainMenu.h"

namespace qor {

namespace {
// At time scale 0 the scaled delta stands still, which would freeze key repeat and list scrolling
// in a paused game, so real time is used then.
float MenuDelta() {
  return engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
}

void LogMissing(const std::string& name) {
  engine::Log::Error("OPTIONS ERROR:" + name + " CAN'T BE FOUND IN 'OPTIONS' DEFAULT XML OR SAVED USER DATA");
}

// Left and right held in edit mode repeat after this long, this often.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatPeriod = 0.05f;
}  // namespace

// The result points into `o` and is usable as long as that object lives. Names match exactly; an
// option without a line here leaves its button logged as missing and inert.
OptionsEnum* FindOptionEnum(Options& o, const std::string& name) {
  if (name == "language") return &o.language;
  if (name == "difficultyLevel") return &o.difficultyLevel;
  if (name == "whiteFlash") return &o.whiteFlash;
  if (name == "hitStop") return &o.hitStop;
  if (name == "vibration") return &o.vibration;
  if (name == "fullscreen") return &o.fullscreen;
  if (name == "invertY") return &o.invertY;
  return nullptr;
}

OptionsEnum_FLOAT* FindOptionFloat(Options& o, const std::string& name) {
  if (name == "musicVolume") return &o.musicVolume;
  if (name == "sfxVolume") return &o.sfxVolume;
  if (name == "jb_musicVolume") return &o.jb_musicVolume;
  if (name == "jb_sfxVolume") return &o.jb_sfxVolume;
  return nullptr;
}

// ---- GUIOptionEnumButton ----

void GUIOptionEnumButton::Initialize() {
  _optionEnum = FindOptionEnum(Options::instance(), optionFieldName);
  if (!_optionEnum) LogMissing(optionFieldName);
  GUIButton::Initialize();
  // The label follows the option's event instead of being set in ConfirmDown. An unresolved option
  // skips this subscription, and the null tests in UpdateText and ConfirmDown cover the rest.
  if (_optionEnum) _valueListener = _optionEnum->OnValueChange.Subscribe(this, &GUIOptionEnumButton::hValueChanged);
  _languageListener = Localization::instance().OnLanguageChanged.Subscribe(this, &GUIOptionEnumButton::UpdateText);
  UpdateText();
}

void GUIOptionEnumButton::UpdateText() {
  if (!_optionEnum) return;
  // With a label sentence "Vibration" and a value sentence "On" the text is "Vibration: On"; with
  // no label id it is just "On".
  const std::string prefix = suffixTextID.empty() ? "" : Localization::GetSentence(suffixTextID) + ": ";
  SetText(prefix + Localization::GetSentence(_optionEnum->valueString()));
}

void GUIOptionEnumButton::ConfirmDown() {
  if (_optionEnum) _optionEnum->Next();
  GUIButton::ConfirmDown();
}

void GUIOptionEnumButton::hValueChanged(OptionsEnum& sender) {
  UpdateText();
  engine::Log::Info("Option " + optionFieldName + ": " + sender.valueString());
  // Saved before the scene callbacks run, so they find the new value already stored.
  Options::instance().Save();
  OnValueChanged.Invoke();
}

void GUIOptionEnumButton::OnDestroy() {
  GUIButton::OnDestroy();
  // Ends both subscriptions so that later option or language changes no longer call into this
  // button.
  _valueListener.Remove();
  _languageListener.Remove();
}

// ---- GUIOptionSlider ----

void GUIOptionSlider::Initialize() {
  _optionFloat = FindOptionFloat(Options::instance(), optionFieldName);
  if (!_optionFloat) LogMissing(optionFieldName);
  GUIButton::Initialize();
  _languageListener = Localization::instance().OnLanguageChanged.Subscribe(this, &GUIOptionSlider::UpdateText);
  UpdateText();
}

void GUIOptionSlider::UpdateText() {
  if (!_optionFloat) return;
  SetText(Localization::GetSentence(localizedSentenceID) + "   :   " + std::to_string(_optionFloat->valueInt()));
}

// Edit mode is derived, not stored: this element is selected while the manager is suspended.
// Setting `toggle` back to true from anywhere therefore ends the edit.
bool GUIOptionSlider::editing() const { return _isSelected && GUIManager::exists() && !GUIManager::instance()->toggle; }

void GUIOptionSlider::ConfirmDown() {
  _skipOneFrame = 0.0f;
  // With no direction remembered, one already held when editing starts counts as new and steps at
  // once.
  _heldDir = 0;
  _heldTime = 0.0f;
  // Stops the manager's Update at its first line, so left and right reach the slider without also
  // moving the selection.
  GUIManager::instance()->toggle = false;
  GUIButton::ConfirmDown();
}

void GUIOptionSlider::Changed(int before) {
  // Compares the shown integer, so a drag that only shifts the fraction causes no redraw, callback
  // or sound.
  if (!_optionFloat || _optionFloat->valueInt() == before) return;
  UpdateText();
  _mustSave = true;
  OnValueChanged.Invoke();
  // `_sfxTime` grows during editing and drops to -0.5 after a sound, so the next one comes over
  // half a second later. At one step per 0.05 seconds that is roughly one sound for ten steps.
  if (_sfxTime > 0.0f) {
    if (AudioManager* audio = AudioManager::instance())
      audio->PlayEvent("event:/GUI/RollOver", transform().position(), 1.0f);
    _sfxTime = -0.5f;
  }
}

void GUIOptionSlider::Update() {
  GUIButton::Update();
  const bool edit = editing();
  if (engine::Object* a = arrowGO.Get(); a && a->activeSelf() != edit) a->SetActive(edit);
  if (edit) {
    const float dt = MenuDelta();
    _sfxTime += dt;
    engine::Vector2 delta(0.0f);
    if (engine::Input::GetMouseButtonDown(0)) {
      // The press only records the position, so the value does not jump by the distance from an
      // earlier drag.
      _lastPointerPos = engine::Input::mousePosition();
      _sliding = true;
    } else if (engine::Input::GetMouseButtonUp(0)) {
      _sliding = false;
    } else if (_sliding) {
      const engine::Vector2 p = engine::Input::mousePosition();
      delta = (p - _lastPointerPos) * mobileSlideSensitivity;
      _lastPointerPos = p;
    }
    // A keyboard or pad player has no pointer: left and right step the value by one.
    const engine::Vector3 move = GUIManager::GetMove();
    // GetMove returns a unit vector or zero, so 0.5 tests the angle: a move within 60 degrees of
    // horizontal counts, diagonals included.
    const int dir = move.x > 0.5f ? 1 : (move.x < -0.5f ? -1 : 0);
    float step = 0.0f;
    if (dir == 0) {
      _heldDir = 0;
      _heldTime = 0.0f;
    } else if (dir != _heldDir) {
      _heldDir = dir;
      _heldTime = 0.0f;
      step = static_cast<float>(dir);
    } else {
      // A repeat fires when the held time enters a new 0.05 second slot past the delay. From 0.39
      // to 0.41 the slot goes from -1 to 0 and steps; from 0.41 to 0.44 it stays 0 and does not. A
      // long frame still gives one step.
      const float was = _heldTime;
      _heldTime += dt;
      if (_heldTime > kRepeatDelay &&
          std::floor((_heldTime - kRepeatDelay) / kRepeatPeriod) != std::floor((was - kRepeatDelay) / kRepeatPeriod))
        step = static_cast<float>(dir);
    }
    if (_optionFloat) {
      // Taken before both kinds of change, so a step and a drag in one frame are reported once.
      // From 6.4 a right step adds 0.6 to reach 7 and a left step adds -0.4 to reach 6; from a
      // whole 6 they lead to 7 and 5.
      const int before = _optionFloat->valueInt();
      // A step lands on the next whole number even from a fractional value.
      if (step > 0.0f)
        _optionFloat->Add(std::floor(_optionFloat->valueFloat) + 1.0f - _optionFloat->valueFloat);
      else if (step < 0.0f)
        _optionFloat->Add(std::ceil(_optionFloat->valueFloat) - 1.0f - _optionFloat->valueFloat);
      _optionFloat->Add(delta.x + delta.y);
      Changed(before);
    }
    // The press that opened edit mode can still read as down in the same frame and would close it
    // again. The counter must pass 1, so confirm works from the third edit update on, while abort
    // works at once.
    if ((GUIManager::GetConfirmDown() && _skipOneFrame > 1.0f) || GUIManager::GetAbortDown())
      GUIManager::instance()->toggle = true;
    _skipOneFrame += 1.0f;
  } else if (_mustSave) {
    // Reached on the first update after editing ends, so a held direction does not write the
    // options at each step.
    Save();
  }
}

void GUIOptionSlider::OnDisable() {
  GUIButton::OnDisable();
  // If the window closes during an edit, Update no longer runs to finish it. Navigation is handed
  // back here, and a pending change is saved below.
  if (GUIManager::exists()) GUIManager::instance()->toggle = true;
  if (_mustSave) Save();
}

void GUIOptionSlider::Save() {
  _mustSave = false;
  if (_optionFloat) engine::Log::Info("Option " + optionFieldName + ": " + std::to_string(_optionFloat->valueInt()));
  Options::instance().Save();
}

void GUIOptionSlider::OnDestroy() {
  GUIButton::OnDestroy();
  _languageListener.Remove();
}

// ---- GUIAudioContainer ----

void GUIAudioContainer::hMusicChanged() { Options::instance().SyncMusicVolume(); }
void GUIAudioContainer::hSfxChanged() { Options::instance().SyncSfxVolume(); }

void GUIAudioContainer::Update() {
  GUIVerticalMenu::Update();
  if (engine::Object* h = hand.Get()) {
    // The flag is shared, so the hand hides whichever slider is being edited. Having no manager
    // counts as navigation being on.
    const bool on = !GUIManager::exists() || GUIManager::instance()->toggle;
    if (h->activeSelf() != on) h->SetActive(on);
  }
}

// ---- GUIOptionResolution ----

void GUIOptionResolution::Setup(GUIVideoContainer* container, const OptionsResolution& r) {
  _container = container;
  _resolution = r;
  SetText(std::to_string(r.width) + "x" + std::to_string(r.height));
}

void GUIOptionResolution::Initialize() {
  GUIButton::Initialize();
  // A copy made this frame may initialise after its Setup: its label is shown again then.
  if (_resolution.width > 0) SetText(std::to_string(_resolution.width) + "x" + std::to_string(_resolution.height));
}

void GUIOptionResolution::Select() {
  GUIButton::Select();
  if (GUIVideoContainer* c = _container.Get()) c->hOverResolutionButton(*this);
}

void GUIOptionResolution::ConfirmDown() {
  GUIButton::ConfirmDown();
  GUIVideoContainer* c = _container.Get();
  if (!c) return;
  // Order matters: the choice is recorded, the open list is toggled shut, and the selection then
  // leaves the hidden entry for the button that opened the list. The release of this confirm goes
  // to that button too.
  c->UpdateResolution(width(), height());
  c->ToggleResolution();
  GUIManager::instance()->SelectElement(c->resolutionButton.Get());
}

void GUIOptionResolution::LateUpdate() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float y = cam->WorldToViewportPoint(transform().position()).y;
  // Entries show their label only between 0.15 and 0.5 of the viewport height, which forms the
  // visible window of the scrolling list. Checked late in the frame, after the container's Update
  // has scrolled the root.
  if (y < 0.15f || y > 0.5f)
    Hide();
  else
    Show();
}

void GUIOptionResolution::Show() {
  // `_visible` remembers the last switch, so the label object is touched only when the entry
  // crosses the edge of the band.
  if (_visible) return;
  _visible = true;
  if (engine::TextMeshBase* t = text.Get()) t->gameObject()->SetActive(true);
}

void GUIOptionResolution::Hide() {
  if (!_visible) return;
  _visible = false;
  if (engine::TextMeshBase* t = text.Get()) t->gameObject()->SetActive(false);
}

// ---- GUIVideoContainer ----

void GUIVideoContainer::BuildList() {
  if (_built) return;
  // Start and Open both call this and the first one builds. The flag is set ahead of the checks,
  // so a window without template or root tries just once.
  _built = true;
  GUIOptionResolution* tpl = resolutionButtonTemplate.Get();
  engine::Transform* root = resolutionRoot ? &resolutionRoot->transform() : nullptr;
  if (!tpl || !root) return;
  // The screen's resolutions in the order it reports them, one per size.
  std::vector<OptionsResolution> list;
  for (const engine::Resolution& r : engine::Screen::resolutions()) {
    // Compares width and height alone: if 1920x1080 is reported twice, one entry results.
    const bool seen = std::any_of(list.begin(), list.end(), [&](const OptionsResolution& o) {
      return o.width == r.width && o.height == r.height;
    });
    if (!seen) list.emplace_back(r.width, r.height);
  }
  for (std::size_t n = 0; n < list.size(); ++n) {
    engine::Object* copy = engine::Object::Instantiate(tpl->gameObject(), root);
    copy->SetActive(true);
    auto* entry = copy->GetComponent<GUIOptionResolution>();
    if (!entry) continue;
    entry->Setup(this, list[n]);
    entry->index = static_cast<int>(n);
    copy->transform().SetLocalScale(engine::Vector3(1.0f));
    // Entries hang downwards from the root: with the default spacing of 0.25, entry 3 sits at y
    // -0.75.
    copy->transform().SetLocalPosition(engine::Vector3(0.0f, -entrySpacing * static_cast<float>(n), 0.0f));
    _resolutionButtons.emplace_back(entry);
  }
}

void GUIVideoContainer::Start() {
  GUIVerticalMenu::Start();
  BuildList();
  Invoke(
      "InitDelay", [this] { InitDelay(); }, 0.1f, engine::LifeToken(this));
}

bool GUIVideoContainer::listShown() const {
  const engine::Transform* root = resolutionRoot ? &resolutionRoot->transform() : nullptr;
  const engine::Transform* parent = root ? root->parent() : nullptr;
  // The open state is read from the list object itself, so there is no second flag that could
  // disagree with it.
  return parent && parent->gameObject()->activeSelf();
}

void GUIVideoContainer::Open() {
  GUIVerticalMenu::Open();
  BuildList();
  InitDelay();
}

void GUIVideoContainer::InitDelay() {
  const OptionsResolution& r = Options::instance().resolution;
  // Sets the pending choice back to the stored resolution, so reopening the window drops a choice
  // that was not applied.
  UpdateResolution(r.width, r.height);
}

void GUIVideoContainer::UpdateResolution(int w, int h) {
  // Changes the pending choice and the button label; Options stays as it was until Apply.
  _currentResolution = OptionsResolution(w, h);
  _chosen = true;
  if (GUIButton* b = resolutionButton.Get())
    b->SetText(Localization::GetSentence("OPTION_RESOLUTION") + " : " + std::to_string(w) + "X" + std::to_string(h));
}

void GUIVideoContainer::ToggleResolution() {
  engine::Transform* root = resolutionRoot ? &resolutionRoot->transform() : nullptr;
  engine::Transform* parent = root ? root->parent() : nullptr;
  if (!parent) return;
  const bool show = !parent->gameObject()->activeSelf();
  // The list must be active before an entry is selected, because SelectElement refuses inactive
  // objects. The entry sought matches the stored resolution, not the pending one; if none matches,
  // the selection stays where it was.
  parent->gameObject()->SetActive(show);
  if (!show) return;
  const OptionsResolution& cur = Options::instance().resolution;
  for (const auto& r : _resolutionButtons)
    if (GUIOptionResolution* e = r.Get(); e && e->width() == cur.width && e->height() == cur.height) {
      GUIManager::instance()->SelectElement(e);
      break;
    }
}

void GUIVideoContainer::hOverResolutionButton(GUIOptionResolution& entry) {
  // Gives the root position that brings the entry to `selectedHeight`. For entry 3 at -0.75 and a
  // height of -1 the target is -0.25, and -0.25 - 0.75 = -1.
  _targetPosition = engine::Vector3(0.0f, selectedHeight - entry.transform().localPosition().y, 0.0f);
}

void GUIVideoContainer::Update() {
  GUIVerticalMenu::Update();
  if (engine::Object* rootObject = resolutionRoot.Get()) {
    engine::Transform* root = &rootObject->transform();
    // Each frame covers a share of the remaining distance: about a sixth at 60 frames per second.
    // The clamp makes a frame of 0.1 seconds or longer land on the target instead of overshooting
    // it.
    const float k = std::clamp(10.0f * MenuDelta(), 0.0f, 1.0f);
    const engine::Vector3 p = root->localPosition();
    root->SetLocalPosition(p + (_targetPosition - p) * k);
  }
}

void GUIVideoContainer::Apply() {
  // Before the first UpdateResolution the pending value is just a default, which must not reach
  // the options.
  if (!_chosen) return;
  Options& o = Options::instance();
  o.resolution = _currentResolution;
  o.ApplyVideoSettings();
  o.Save();
}

void GUIVideoContainer::OnDisable() {
  engine::Transform* root = resolutionRoot ? &resolutionRoot->transform() : nullptr;
  // Closes the list along with the window, so it is not found open the next time.
  if (engine::Transform* parent = root ? root->parent() : nullptr) parent->gameObject()->SetActive(false);
}

void GUIVideoContainer::hBack() {
  // Back works in two levels: an open list is closed and its button selected again; otherwise the
  // window itself is left through the main menu.
  if (!listShown()) {
    if (MainMenu* m = MainMenu::instance()) m->hBackFromVideoOptions();
    return;
  }
  ToggleResolution();
  GUIManager::instance()->SelectElement(resolutionButton.Get());
}

void RegisterGUIOptionWidgets(engine::TypeRegistry& reg) {
  reg.Class<GUIOptionEnumButton>("GUIOptionEnumButton")
      .Base<GUIButton>()
      .Field("optionFieldName", &GUIOptionEnumButton::optionFieldName)
      .Field("suffixTextID", &GUIOptionEnumButton::suffixTextID)
      .Field("OnValueChanged", &GUIOptionEnumButton::OnValueChanged);
  reg.Class<GUIOptionSlider>("GUIOptionSlider")
      .Base<GUIButton>()
      .Field("optionFieldName", &GUIOptionSlider::optionFieldName)
      .Field("OnValueChanged", &GUIOptionSlider::OnValueChanged)
      .Field("arrowGO", &GUIOptionSlider::arrowGO)
      .Field("mobileSlideSensitivity", &GUIOptionSlider::mobileSlideSensitivity);
  reg.Class<GUIAudioContainer>("GUIAudioContainer")
      .Base<GUIVerticalMenu>()
      .Method("hMusicChanged", &GUIAudioContainer::hMusicChanged)
      .Method("hSfxChanged", &GUIAudioContainer::hSfxChanged);
  // No fields of its own are registered, since BuildList fills each entry through Setup.
  reg.Class<GUIOptionResolution>("GUIOptionResolution").Base<GUIButton>();
  reg.Class<GUIVideoContainer>("GUIVideoContainer")
      .Base<GUIVerticalMenu>()
      .Field("resolutionButtonTemplate", &GUIVideoContainer::resolutionButtonTemplate)
      .Field("resolutionRoot", &GUIVideoContainer::resolutionRoot)
      .Field("resolutionButton", &GUIVideoContainer::resolutionButton)
      .Field("entrySpacing", &GUIVideoContainer::entrySpacing)
      .Field("selectedHeight", &GUIVideoContainer::selectedHeight)
      .Method("ToggleResolution", &GUIVideoContainer::ToggleResolution)
      .Method("Apply", &GUIVideoContainer::Apply)
      .Method("hBack", &GUIVideoContainer::hBack);
}

}  // namespace qor
