#include "game/ui/GUIManager.h"

#include <cmath>

#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/ui/GUIDropPlayer.h"

namespace qor {

namespace {
constexpr const char* kMenuCategory = "Menu";

// The frame in which a menu action was last handled: a window opened by that action must not take
// the same press again.
long g_actionFrame = -1;

void SetMenuMaps(int onlyPlayer, bool on) {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return;
  for (engine::InputPlayer* p : input->GetPlayers(false))
    p->SetMapsEnabled(on && (onlyPlayer < 0 || p->id() == onlyPlayer), kMenuCategory);
}
}  // namespace

void GUIManager::EnableMenuInputs(int playerId) {
  menuInputPlayer = playerId;
  SetMenuMaps(playerId, true);
}

void GUIManager::EnableMenuInputs() {
  menuInputPlayer = -1;
  SetMenuMaps(-1, true);
}

void GUIManager::DisableMenuInputs() {
  menuInputPlayer = -2;
  SetMenuMaps(-1, false);
}

bool GUIManager::TakesInputFrom(const engine::InputPlayer& p) {
  return menuInputPlayer == -1 || (menuInputPlayer >= 0 && p.id() == menuInputPlayer);
}

void GUIMenuItem::Awake() {
  if (!label) label = gameObject()->GetComponentInChildren<engine::TextMeshBase>(true);
  SetSelected(false);
}

void GUIMenuItem::SetSelected(bool on) {
  if (engine::TextMeshBase* t = label.Get()) t->SetColor(on ? selectedColor : normalColor);
}

void GUIContainer::Open() {
  gameObject()->SetActive(true);
  _selected = 0;
  _axisHeld = true;  // a stick already held when the window opens does not move it at once
  if (GUIMenuItem* first = selectedItem(); first && !first->gameObject()->activeInHierarchy()) MoveSelection(1);
  ShowSelection();
}

GUIMenuItem* GUIContainer::selectedItem() const {
  if (_selected < 0 || _selected >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(_selected)].Get();
}

void GUIContainer::MoveSelection(int step) {
  const int n = static_cast<int>(items.size());
  if (n == 0 || step == 0) return;
  const int dir = step > 0 ? 1 : -1;
  for (int moved = 0; moved < std::abs(step); ++moved) {
    // The next active entry in that direction; none active: stay.
    for (int tries = 1; tries <= n; ++tries) {
      const int i = ((_selected + dir * tries) % n + n) % n;
      GUIMenuItem* item = items[static_cast<std::size_t>(i)].Get();
      if (item && item->gameObject()->activeInHierarchy()) {
        _selected = i;
        break;
      }
    }
  }
  ShowSelection();
}

void GUIContainer::ShowSelection() {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (GUIMenuItem* item = items[i].Get()) item->SetSelected(static_cast<int>(i) == _selected);
}

void GUIContainer::Update() {
  if (GUIManager::menuInputPlayer == -2) return;
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return;
  float axis = 0.0f;
  bool confirm = false, back = false;
  for (engine::InputPlayer* p : input->GetPlayers(false)) {
    if (!GUIManager::TakesInputFrom(*p)) continue;
    const float a = p->GetAxis("Menu_AxisY");
    if (std::abs(a) > std::abs(axis)) axis = a;
    confirm = confirm || p->GetButtonDown("Menu_Confirm");
    back = back || p->GetButtonDown("Menu_Abort");
  }
  const bool pushed = std::abs(axis) > 0.5f;
  if (pushed && !_axisHeld) MoveSelection(axis > 0.0f ? -1 : 1);  // up is positive
  _axisHeld = pushed;
  // An entry that was switched off while selected (the switch button) gives the selection on.
  if (GUIMenuItem* item = selectedItem(); item && !item->gameObject()->activeInHierarchy()) MoveSelection(1);
  if ((!confirm && !back) || g_actionFrame == engine::Time::frameCount()) return;
  g_actionFrame = engine::Time::frameCount();
  if (confirm) {
    if (GUIMenuItem* item = selectedItem(); item && item->gameObject()->activeInHierarchy()) item->Click();
  } else {
    onBack.Invoke();
  }
}

void GUIContainer::Register(engine::TypeRegistry& reg) {
  reg.Class<GUIMenuItem>("GUIMenuItem")
      .Base<engine::Component>()
      .Field("label", &GUIMenuItem::label)
      .Field("normalColor", &GUIMenuItem::normalColor)
      .Field("selectedColor", &GUIMenuItem::selectedColor)
      .Field("onClick", &GUIMenuItem::onClick);
  reg.Class<GUIContainer>("GUIContainer")
      .Base<engine::Component>()
      .Field("items", &GUIContainer::items)
      .Field("onBack", &GUIContainer::onBack);
  GUIDropPlayer::Register(reg);
}

}  // namespace qor
