/*
 * Builds the remapping screen and carries a key press from the modal into the player's stored
 * keys. Start creates a button for each action, each pointing straight at its entry in the
 * KeyboardRemap record. Confirming a button swaps the list page for the modal, whose Update waits
 * for a key and hands it to the button's ReplaceKey. An accepted key is written, saved and shown,
 * and the screen returns to the list; a refused one leaves the modal open with an error. The
 * screen's _state decides whether going back closes the modal or leaves for the main menu.
 */
#include "game/ui/KeyboardRemapScreen.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/TextCase.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/services/Localization.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainMenu.h"

namespace qor {

namespace {

struct KeyField {
  const char* name;
  // A pointer to member, so one table serves both players: InitPlayer applies it to whichever
  // record it is given.
  KeyboardRemapKey KeyboardRemapPlayer::*key;
};
// Declaration order of the player's keys: the order of the buttons.
constexpr KeyField kFields[] = {
    {"moveRight", &KeyboardRemapPlayer::moveRight},
    {"moveLeft", &KeyboardRemapPlayer::moveLeft},
    {"moveUp", &KeyboardRemapPlayer::moveUp},
    {"moveDown", &KeyboardRemapPlayer::moveDown},
    {"attack0", &KeyboardRemapPlayer::attack0},
    {"attack1", &KeyboardRemapPlayer::attack1},
    {"block", &KeyboardRemapPlayer::block},
    {"grab", &KeyboardRemapPlayer::grab},
    {"run", &KeyboardRemapPlayer::run},
    {"switchPlayer", &KeyboardRemapPlayer::switchPlayer},
};

std::string Upper(std::string s) {
  // The cast matters because toupper is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The label "moveRight" looks up the sentence "ACTION_MOVERIGHT"; the translated text is then put
// in capitals as UTF-8, since it may hold more than ASCII.
std::string ActionSentence(const std::string& label) {
  return engine::ToUpperUtf8(Localization::GetSentence("ACTION_" + Upper(label)));
}

void SetWithShadow(engine::TextMeshBase* t, const std::string& s) {
  if (!t) return;
  t->SetText(s);
  if (t->transform().childCount() > 0)
    if (auto* shadow = t->transform().GetChild(0)->gameObject()->GetComponent<engine::TextMeshBase>())
      shadow->SetText(s);
}

}  // namespace

// ---- KeyboardRemapButton ----

void KeyboardRemapButton::SetRemapKey(KeyboardRemapScreen* screen, const std::string& label, KeyboardRemapKey* key) {
  _screen = screen;
  _label = label;
  // Not owned: it points into the player's record, which has to outlive the button. Writing
  // through it changes the record itself.
  _remapKey = key;
  UpdateText();
}

std::string KeyboardRemapButton::KeyText() const {
  if (!_remapKey) return {};
  if (_remapKey->isUserAssigned()) return engine::KeyCodeName(static_cast<engine::KeyCode>(_remapKey->keyCode()));
  return KeyboardRemap::instance().GetCurrentKeyName(playerID, *_remapKey);
}

void KeyboardRemapButton::UpdateText() {
  if (_remapKey) SetText(KeyText());
}

bool KeyboardRemapButton::ReplaceKey(int key) {
  if (!_remapKey) return false;
  // Both checks come before any write, so a refused key leaves the record and the saved keys as
  // they were.
  if (KeyboardRemap::instance().CheckConflicts(key, playerID) || CheckConflictsByLabel(key)) return false;
  _remapKey->keyCodeInt = key;
  KeyboardRemap::instance().Save();
  UpdateText();
  // With the modal open this returns to the list. In the list state the same call would leave the
  // screen, so ReplaceKey belongs to an open modal.
  if (KeyboardRemapScreen* s = _screen.Get()) s->hClickBack();
  GUIManager::instance()->SelectElement(this);
  return true;
}

bool KeyboardRemapButton::CheckConflictsByLabel(int keyCode) const {
  KeyboardRemapScreen* s = _screen.Get();
  if (!s) return false;
  for (const auto& r : s->remapButtonList()) {
    const KeyboardRemapButton* b = r.Get();
    // Buttons of the same player are skipped, so this check does not stop one player from using a
    // key for two actions.
    if (!b || b->playerID == playerID || !b->remapKey()) continue;
    const KeyboardRemapKey& k = *b->remapKey();
    // A key the player chose counts, else the binding the map has now (none: no conflict).
    if (k.isUserAssigned() ? k.keyCode() == keyCode
                           : (!k.action.empty() && static_cast<int>(k.boundElementMap.keyCode) == keyCode))
      return true;
  }
  return false;
}

// ---- KeyboardRemapModal ----

void KeyboardRemapModal::SetRemapKey(KeyboardRemapButton* button) {
  _remapKey = button;
  // Update compares this with the current frame to ignore the press that opened the modal.
  _setFrame = engine::Time::frameCount();
  if (!button) return;
  SetWithShadow(labelTextMesh.Get(), ActionSentence(button->label()));
  SetText(button->KeyText());
  // Clears the error left by an earlier refused key.
  if (engine::TextMeshBase* e = errorText.Get()) e->SetText("");
}

void KeyboardRemapModal::ShowError(const std::string& sentenceID) {
  engine::TextMeshBase* e = errorText.Get();
  if (!e) return;
  e->SetText(Localization::GetSentence(sentenceID));
  // The previous tween has to stop before the scale is reset, or two tweens would drive the same
  // scale when errors follow quickly.
  _errorTween.Kill();
  e->transform().SetLocalScale(engine::Vector3(0.001f));
  _errorTween = engine::Tweens::Scale(e->transform(), 1.0f, 0.25f);
  _errorTween.SetEase(engine::Ease::InCubic);
  // Lets the error line grow even when the game's time is stopped.
  _errorTween.SetUnscaled(true);
}

void KeyboardRemapModal::Update() {
  GUIButton::Update();
  KeyboardRemapButton* button = _remapKey.Get();
  // The press that opened the modal is not a key for it.
  if (!button || !_isSelected || _setFrame == engine::Time::frameCount() || !engine::Input::anyKeyDown()) return;
  // anyKeyDown may also report something that is not a keyboard key, so the pressed key is
  // searched for here. If several go down in one frame, the first in the list's order is taken and
  // the rest are ignored.
  for (const engine::KeyInfo& k : engine::AllKeyCodes()) {
    if (!engine::IsKeyboardKey(k.code) || !engine::Input::GetKeyDown(k.code)) continue;
    // Escape leaves the modal and is never a player's key.
    if (k.code == engine::KeyCode::Escape) return;
    engine::Log::Info(std::string("Key=") + k.name);
    if (!button->ReplaceKey(static_cast<int>(k.code))) ShowError("ERROR_ALREADY_ASSIGNED_KEY_OTHER_PLAYER");
    return;
  }
}

void KeyboardRemapModal::OnDestroy() {
  GUIButton::OnDestroy();
  _errorTween.Kill();
}

// ---- KeyboardRemapScreen ----

engine::Object* KeyboardRemapScreen::listPage() const {
  // The list page is whatever holds player 1's column. Player 2's column has to sit under the same
  // parent to be shown and hidden with it.
  engine::Object* p = player1.Get();
  engine::Transform* parent = p ? p->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

engine::Object* KeyboardRemapScreen::modalPage() const {
  KeyboardRemapModal* m = remapModal.Get();
  engine::Transform* parent = m ? m->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void KeyboardRemapScreen::Start() {
  GUIManager::EnableMenuInputs();
  // A second pass would add every button again.
  if (_built) return;
  _built = true;
  KeyboardRemap& remap = KeyboardRemap::instance();
  InitPlayer(remap.player1, player1 ? &player1->transform() : nullptr, 0);
  InitPlayer(remap.player2, player2 ? &player2->transform() : nullptr, 1);
  if (!_remapButtonList.empty()) GUIManager::instance()->SelectElement(_remapButtonList.front().Get());
}

void KeyboardRemapScreen::OnEnable() {
  // Every visit starts on the list.
  _state = STATE::KEY_SELECTION;
  if (engine::Object* l = listPage()) l->SetActive(true);
  if (engine::Object* m = modalPage()) m->SetActive(false);
  // Before Start has built the buttons there is nothing to select here; Start then selects the
  // first one itself.
  if (!_remapButtonList.empty()) GUIManager::instance()->SelectElement(_remapButtonList.front().Get());
}

void KeyboardRemapScreen::InitPlayer(KeyboardRemapPlayer& record, engine::Transform* root, int playerID) {
  KeyboardRemapButton* tpl = buttonTemplate.Get();
  if (!root || !tpl) {
    engine::Log::Error("Keyboard remap screen: a column or the button template is missing");
    return;
  }
  // Counts the rows built, not the table entries, so a skipped action leaves no gap. switchPlayer
  // comes last in the table, so leaving it out for player 2 keeps the other rows level with the
  // labels.
  int n = 0;
  for (const KeyField& f : kFields) {
    const std::string name = f.name;
    // Player 2 never switches heroes: that key is player 1's alone.
    if (playerID == 1 && name.find("switch") != std::string::npos) continue;
    // Rows go downwards 50 units apart: the fourth has n = 3 and sits at -150.
    const float y = -50.0f * static_cast<float>(n);
    engine::Object* copy = engine::Object::Instantiate(tpl->gameObject(), root);
    copy->transform().SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
    copy->name = "Key_" + name;
    copy->SetActive(true);
    // The action labels are made once, beside player 1's column, and serve both columns.
    if (playerID == 0)
      if (engine::TextMeshBase* at = actionTemplate.Get()) {
        engine::Object* label = engine::Object::Instantiate(at->gameObject(), root);
        label->transform().SetLocalPosition(engine::Vector3(-415.0f, y, 0.0f));
        label->SetActive(true);
        SetWithShadow(label->GetComponent<engine::TextMeshBase>(), ActionSentence(name));
      }
    auto* b = copy->GetComponent<KeyboardRemapButton>();
    if (!b) continue;
    b->playerID = playerID;
    b->SetRemapKey(this, name, &(record.*(f.key)));
    b->OnConfirmDown.Subscribe(this, &KeyboardRemapScreen::hClickOnButton);
    _remapButtonList.emplace_back(b);
    ++n;
  }
  // Scales the whole column with its children, so the 50 unit spacing becomes 37.5 in the parent's
  // units.
  root->SetLocalScale(engine::Vector3(0.75f));
}

void KeyboardRemapScreen::hClickOnButton(GUISelectableElement& source) {
  if (engine::Object* l = listPage()) l->SetActive(false);
  if (engine::Object* m = modalPage()) m->SetActive(true);
  if (KeyboardRemapModal* m = remapModal.Get()) {
    // A source of another type gives null; the modal then has no button to edit and its Update
    // ignores key presses.
    m->SetRemapKey(dynamic_cast<KeyboardRemapButton*>(&source));
    GUIManager::instance()->SelectElement(m);
  }
  _state = STATE::KEY_MODAL;
}

void KeyboardRemapScreen::hClickBack() {
  if (_state == STATE::KEY_MODAL) {
    // Read up front so the selection can return to the button that was being edited.
    KeyboardRemapButton* edited = remapModal ? remapModal->editing() : nullptr;
    if (engine::Object* l = listPage()) l->SetActive(true);
    if (engine::Object* m = modalPage()) m->SetActive(false);
    _state = STATE::KEY_SELECTION;
    if (edited) GUIManager::instance()->SelectElement(edited);
    return;
  }
  if (MainMenu* menu = MainMenu::instance()) menu->hBackFromKayboardRemap();
}

void KeyboardRemapScreen::hOnClickReset() {
  KeyboardRemap& remap = KeyboardRemap::instance();
  remap.Apply(0, true);
  remap.Apply(1, true);
  remap.Save();
  // The buttons hold their text as set, so each has to read its key again after the reset.
  for (const auto& r : _remapButtonList)
    if (KeyboardRemapButton* b = r.Get()) b->UpdateText();
}

void KeyboardRemapScreen::Register(engine::TypeRegistry& reg) {
  reg.Class<KeyboardRemapButton>("KeyboardRemapButton")
      .Base<GUIButton>()
      .Field("playerID", &KeyboardRemapButton::playerID);
  reg.Class<KeyboardRemapModal>("KeyboardRemapModal")
      .Base<GUIButton>()
      .Field("labelTextMesh", &KeyboardRemapModal::labelTextMesh)
      .Field("errorText", &KeyboardRemapModal::errorText);
  // hClickOnButton needs no name here, since InitPlayer subscribes it directly.
  reg.Class<KeyboardRemapScreen>("KeyboardRemapScreen")
      .Base<engine::Component>()
      .Field("player1", &KeyboardRemapScreen::player1)
      .Field("player2", &KeyboardRemapScreen::player2)
      .Field("buttonTemplate", &KeyboardRemapScreen::buttonTemplate)
      .Field("actionTemplate", &KeyboardRemapScreen::actionTemplate)
      .Field("remapModal", &KeyboardRemapScreen::remapModal)
      .Method("hClickBack", &KeyboardRemapScreen::hClickBack)
      .Method("hOnClickReset", &KeyboardRemapScreen::hOnClickReset);
}

}  // namespace qor
