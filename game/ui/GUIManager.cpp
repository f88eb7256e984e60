/*
 * Runs menu navigation and confirmation. Elements enter the registry when they wake or are enabled
 * and leave it when disabled or destroyed. Once per frame the service re-sorts a changed registry,
 * turns the players' combined move into a new selection, and passes confirm presses and releases
 * to the selected element, which raises its code event and then its scene callbacks. References
 * can go dead between frames, so they are resolved and tested at each use. Clearing `toggle`
 * suspends the whole frame step, which lets a widget take the input for itself.
 */
#include "game/ui/GUIManager.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"

namespace qor {

namespace {
constexpr const char* kMenuCategory = "Menu";

// A negative `onlyPlayer` matches everyone. Switching on for one id also switches the others off:
// with id 1, player 0 gets false and player 1 gets true.
void SetMenuMaps(int onlyPlayer, bool on) {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return;
  for (engine::InputPlayer* p : input->GetPlayers(false))
    p->SetMapsEnabled(on && (onlyPlayer < 0 || p->id() == onlyPlayer), kMenuCategory);
}

bool AnyPlayer(bool (engine::InputPlayer::*query)(std::string_view) const, const char* action) {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return false;
  for (const engine::InputPlayer* p : input->GetPlayers(false))
    if ((p->*query)(action)) return true;
  return false;
}

void PlayAt(const char* path, const engine::Component& at) {
  if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent(path, at.transform().position(), 1.0f);
}
}  // namespace

// ---- the service ----

GUIManager* GUIManager::instance() {
  if (GUIManager* live = _instance.Get()) return live;
  engine::Log::Info(">>>---CREATE NEW GUIMANAGER");
  engine::Object* o = engine::Object::Create("__GUIManager");
  GUIManager* m = o->AddComponent<GUIManager>();
  _instance = m;
  if (Game::IS_CAB) Game::DisableJoy();
  return m;
}

void GUIManager::OnDestroy() {
  // A service that is no longer the current one must not clear the reference to its successor.
  if (_instance.Get() == this) _instance = {};
}

// Returns a copy with dead references left out, so a caller may add or remove elements while
// walking it.
std::vector<GUISelectableElement*> GUIManager::selectableElements() const {
  std::vector<GUISelectableElement*> out;
  for (const auto& r : _selectableElements)
    if (GUISelectableElement* e = r.Get()) out.push_back(e);
  return out;
}

void GUIManager::AddSelectable(GUISelectableElement* e) {
  if (e && std::none_of(_selectableElements.begin(), _selectableElements.end(),
                        [e](const engine::Ref<GUISelectableElement>& r) { return r.Get() == e; }))
    _selectableElements.emplace_back(e);
  _selectableElementsChanges = true;
}

void GUIManager::RemoveSelectable(GUISelectableElement* e) {
  // Dead references go out in the same pass. The changed flag defers the sort to the next Update,
  // so a window that enables many elements is sorted once.
  std::erase_if(_selectableElements, [e](const engine::Ref<GUISelectableElement>& r) { return !r || r.Get() == e; });
  _selectableElementsChanges = true;
}

void GUIManager::SortIfChanged() {
  if (!_selectableElementsChanges) return;
  _selectableElementsChanges = false;
  std::erase_if(_selectableElements, [](const engine::Ref<GUISelectableElement>& r) { return !r; });
  // Positions are read at this moment. An element that moves later keeps its rank until the
  // registry changes again.
  std::stable_sort(_selectableElements.begin(), _selectableElements.end(),
                   [](const engine::Ref<GUISelectableElement>& a, const engine::Ref<GUISelectableElement>& b) {
                     return GUISelectableElement::CompareMeY(a.Get(), b.Get()) < 0;
                   });
}

void GUIManager::SelectElement(GUISelectableElement* e) {
  // This test comes before the old element is deselected, so a refused target leaves the present
  // selection untouched. Null passes through and clears the selection without a sound.
  if (e && !(e->gameObject()->activeInHierarchy() && e->enabled())) return;
  if (GUISelectableElement* old = _currentElement.Get()) old->Deselect();
  _currentElement = e;
  if (e) {
    e->Select();
    PlayAt("event:/GUI/RollOver", *this);
  }
}

GUISelectableElement* GUIManager::GetNext(const engine::Vector3& move) {
  GUISelectableElement* p = _currentElement.Get();
  if (!p) {
    // With nothing selected the search starts from the first live entry, which is itself the
    // result when it has no neighbour in that direction.
    for (const auto& r : _selectableElements)
      if ((p = r.Get())) break;
  }
  if (!p) return nullptr;
  const float len = glm::length(move);
  const engine::Vector3 d = len > 0.00001f ? move / len : engine::Vector3(0.0f);
  float best = std::numeric_limits<float>::max();
  GUISelectableElement* next = p;
  const engine::Vector3 from = p->GetVPPos();
  for (const auto& r : _selectableElements) {
    GUISelectableElement* q = r.Get();
    if (!q || q == p) continue;
    const engine::Vector3 to = q->GetVPPos();
    const float dist = glm::length(from - to);
    const engine::Vector3 u = dist > 0.00001f ? (to - from) / dist : engine::Vector3(0.0f);
    const float c = glm::dot(d, u);
    // The cosine limit of 0.2 drops candidates more than about 78 degrees off the move. Without a
    // main camera the positions are all zero, so the cosine is 0 and no neighbour qualifies.
    if (c < 0.2f) continue;
    // Distance dominates and alignment gives a bonus of up to 0.25. An element 0.30 away straight
    // ahead scores 0.30 + 1 - 0.25 = 1.05 and beats one 0.20 away at cosine 0.5, which scores
    // 1.075.
    const float score = dist + 1.0f - 0.25f * std::min(c, 1.0f);
    if (score < best) {
      best = score;
      next = q;
    }
  }
  return next;
}

engine::Vector3 GUIManager::GetMove() {
  // Axes are summed before scaling, so two players pushing opposite ways equally cancel out. The
  // result carries direction alone: a light push counts as much as a full one.
  engine::Vector3 sum(0.0f);
  if (engine::InputManager* input = engine::InputManager::Current())
    for (const engine::InputPlayer* p : input->GetPlayers(false))
      sum += engine::Vector3(p->GetAxis("Menu_AxisX"), p->GetAxis("Menu_AxisY"), 0.0f);
  const float len = glm::length(sum);
  return len > 0.00001f ? sum / len : engine::Vector3(0.0f);
}

bool GUIManager::GetConfirmDown() {
  return AnyPlayer(&engine::InputPlayer::GetButtonDown, "Menu_Confirm") || engine::Input::GetKeyDown(engine::KeyCode::Return) ||
         engine::Input::GetKeyDown(engine::KeyCode::Space);
}

bool GUIManager::GetConfirmUp() {
  return AnyPlayer(&engine::InputPlayer::GetButtonUp, "Menu_Confirm") || engine::Input::GetKeyUp(engine::KeyCode::Return) ||
         engine::Input::GetKeyUp(engine::KeyCode::Space);
}

bool GUIManager::GetAbortDown() {
  if (AnyPlayer(&engine::InputPlayer::GetButtonDown, "Menu_Abort")) return true;
  return Game::IS_CAB && Game::CAB_EXIT_ON_BACKSLASH && engine::Input::GetKeyDown(engine::KeyCode::Backslash);
}

void GUIManager::Update() {
  if (!toggle) return;
  SortIfChanged();
  const engine::Vector3 move = GetMove();
  if (_moveInputState == MOVE_INPUT_STATE::WAIT) {
    // Menus run while play is paused, so the repeat delay counts real time when the clock stands.
    const float dt = engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    _moveInputStateWait += dt;
    // Letting go ends the hold-off early, so quick taps are not slowed to the 0.4 second repeat.
    // The next move is taken on the following frame, as this branch excludes the one below.
    if (_moveInputStateWait > 0.4f || glm::length(move) <= 0.01f) {
      _moveInputState = MOVE_INPUT_STATE::LISTEN;
      _moveInputStateWait = 0.0f;
    }
  } else if (move != engine::Vector3(0.0f)) {
    if (GUISelectableElement* next = GetNext(move)) SelectElement(next);
    _moveInputState = MOVE_INPUT_STATE::WAIT;
  }
  // Read after the move, so a confirm in the same frame acts on the newly selected element. It is
  // read again for the release because ConfirmDown may have moved the selection.
  GUISelectableElement* current = _currentElement.Get();
  if (!current || !current->gameObject()->activeInHierarchy()) return;
  if (GetConfirmDown()) {
    _confirmPressed = true;
    current->ConfirmDown();
    PlayAt("event:/GUI/Select", *this);
  }
  // Only the release of a press this menu saw: a key pressed on the start screen and let go once
  // the menu is up acted there already.
  if (GetConfirmUp() && std::exchange(_confirmPressed, false))
    if (GUISelectableElement* now = _currentElement.Get()) now->ConfirmUp();
}

// ---- menu input maps ----

void GUIManager::EnableMenuInputs(int playerId) {
  menuInputPlayer = playerId;
  SetMenuMaps(playerId, true);
}

void GUIManager::EnableMenuInputs() {
  menuInputPlayer = -1;
  SetMenuMaps(-1, true);
}

void GUIManager::DisableMenuInputs() {
  // The value -2 fails both tests in TakesInputFrom, so no player id matches.
  menuInputPlayer = -2;
  SetMenuMaps(-1, false);
}

bool GUIManager::TakesInputFrom(const engine::InputPlayer& p) {
  return menuInputPlayer == -1 || (menuInputPlayer >= 0 && p.id() == menuInputPlayer);
}

// ---- selectable elements ----

void GUISelectableElement::Awake() {
  // Both Awake and OnEnable register; the `_addedToManager` flag makes the second call do nothing.
  AddToManager();
  if (!_initialized) {
    _initialized = true;
    Initialize();
  }
}

void GUISelectableElement::OnEnable() { AddToManager(); }
void GUISelectableElement::OnDisable() { RemoveFromManager(); }
void GUISelectableElement::OnDestroy() { RemoveFromManager(); }

void GUISelectableElement::AddToManager() {
  if (!_addedToManager) GUIManager::instance()->AddSelectable(this);
  _addedToManager = true;
}

void GUISelectableElement::RemoveFromManager() {
  // The exists test matters during teardown, because `instance()` would otherwise create a new
  // service just to remove an element from it.
  if (_addedToManager && GUIManager::exists()) GUIManager::instance()->RemoveSelectable(this);
  _addedToManager = false;
}

engine::Vector3 GUISelectableElement::GetVPPos() const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return engine::Vector3(0.0f);
  engine::Vector3 v = cam->WorldToViewportPoint(transform().position());
  // Depth is dropped so that distances and directions in GetNext are measured on the screen plane.
  v.z = 0.0f;
  return v;
}

void GUISelectableElement::Select() {
  // The flag changes before the events, so a handler that asks for the state sees the new one.
  _isSelected = true;
  OnSelect.Raise(*this);
  SceneOnSelect.Invoke();
}

void GUISelectableElement::Deselect() {
  _isSelected = false;
  OnDeselect.Raise(*this);
  SceneOnDeselect.Invoke();
}

void GUISelectableElement::ConfirmDown() {
  OnConfirmDown.Raise(*this);
  SceneOnConfirmDown.Invoke();
}

void GUISelectableElement::ConfirmUp() {
  OnConfirmUp.Raise(*this);
  SceneOnConfirmUp.Invoke();
}

int GUISelectableElement::CompareMeY(const GUISelectableElement* a, const GUISelectableElement* b) {
  if (!a || !b || !engine::Camera::main()) return 0;
  // Larger y sorts first. Equal heights give 1 both ways, which the sort reads as no precedence,
  // so ties keep their registry order.
  return a->GetVPPos().y > b->GetVPPos().y ? -1 : 1;
}

int GUISelectableElement::CompareMeX(const GUISelectableElement* a, const GUISelectableElement* b) {
  if (!a || !b || !engine::Camera::main()) return 0;
  const engine::Vector3 pa = a->GetVPPos(), pb = b->GetVPPos();
  // Elements within 0.05 in x count as one column and the higher goes first: x 0.30 and 0.33 are
  // decided by y, while 0.30 and 0.40 are decided by x.
  if (pb.x - pa.x > 0.05f) return -1;
  if (pb.x - pa.x < -0.05f) return 1;
  return pa.y > pb.y ? -1 : (pa.y < pb.y ? 1 : 0);
}

}  // namespace qor
