/*
 * Takes speech balloons from the pool and lays out the open ones once per frame. ShowBaloon picks
 * the template for the language, remembers the balloon in d and shows it. OpenDialogsList is the
 * shared state: Add and Remove maintain it, the hide calls trim it and LateUpdate walks it. Layout
 * depends on order: each balloon takes its own step, the first two are pushed apart, then each is
 * clamped to the screen.
 */
#include "game/ui/DialogManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraManager.h"
#include "game/core/HintManager.h"
#include "game/core/PoolManager.h"
#include "game/services/Localization.h"
#include "game/ui/CharDialog.h"
#include "game/ui/HUDManager.h"

namespace qor {

using engine::Vector3;

// A service found in the scene is cached in _instance, so the search isn't repeated while that
// object lives.
DialogManager* DialogManager::Current() {
  if (DialogManager* m = _instance.Get()) return m;
  if (auto* m = engine::Object::FindObjectOfType<DialogManager>(true)) {
    _instance = m;
    return m;
  }
  return nullptr;
}

DialogManager* DialogManager::instance() {
  if (DialogManager* m = Current()) return m;
  engine::Object* o = engine::Object::Create("_DIALOGMANAGER");
  _instance = o->AddComponent<DialogManager>();
  return _instance.Get();
}

void DialogManager::Awake() {
  // The first service to register stays; a later one doesn't replace it.
  if (!_instance) _instance = this;
}

void DialogManager::OnDestroy() {
  // The check keeps a second service from clearing the registration of the first when it is
  // destroyed.
  if (_instance.Get() == this) _instance = nullptr;
}

std::string DialogManager::TemplateName(const std::string& langID) {
  if (langID == "rus") return "dialog_rus";
  if (langID == "chn" || langID == "jap") return "dialog_chi";
  return "dialog";
}

// A failed call returns d, the previous balloon or null, so a non-null result doesn't prove that
// this text is on show.
CharDialog* DialogManager::ShowBaloon(const std::string& text, Character* character, float time, const std::string& id,
                                      bool isSkippable) {
  if (!character) {
    engine::Log::Warning("DialogManager: character == null");
    return d.Get();
  }
  if (text.empty()) {
    engine::Log::Warning("DialogManager: text is empty");
    return d.Get();
  }
  CharDialog* dialog = PoolManager::instance()->Get<CharDialog>(TemplateName(Localization::instance().currentLangID()));
  if (!dialog) return d.Get();
  d = dialog;
  if (HintManager::toggle) {
    dialog->Show(text, character, time, id, isSkippable);
  } else {
    // A fresh pool instance comes out active; unshown it would count as open for ever and never be
    // reused, so it goes straight back.
    dialog->PushInPool();
  }
  return dialog;
}

CharDialog* DialogManager::ShowBaloonID(const std::string& id, Character* character, float time, bool isSkippable) {
  // The id goes along with its sentence, so the balloon gets both.
  return ShowBaloon(Localization::GetSentence(id), character, time, id, isSkippable);
}

void DialogManager::HideBaloon() {
  if (CharDialog* dialog = d.Get()) dialog->Hide();
}

void DialogManager::HideBaloon(CharDialog* dialogue) {
  if (!dialogue) return;
  dialogue->Hide();
  Remove(dialogue);
}

void DialogManager::HideBaloons() {
  // Iterates over a copy, because a balloon that closes may take itself off the list and upset a
  // loop over the original.
  const auto open = OpenDialogsList;
  for (const auto& r : open)
    if (CharDialog* dialog = r.Get()) dialog->Hide();
  OpenDialogsList.clear();
}

void DialogManager::Add(CharDialog* dialog) {
  if (!dialog) return;
  // A balloon is listed once. A second entry would give it two steps per frame and could make
  // Separate compare it with itself.
  for (const auto& r : OpenDialogsList)
    if (r.Get() == dialog) return;
  OpenDialogsList.emplace_back(dialog);
}

void DialogManager::Remove(CharDialog* dialog) {
  // Dead references are swept out together with the given balloon.
  std::erase_if(OpenDialogsList, [dialog](const engine::Ref<CharDialog>& r) { return !r || r.Get() == dialog; });
}

void DialogManager::Separate(CharDialog& a, CharDialog& b) {
  const Vector3 pa = a.transform().localPosition();
  const Vector3 pb = b.transform().localPosition();
  // Dimensions come in pixels; dividing by the pixels per unit and applying the open scale gives
  // the units of the local positions.
  const float wa = a.dimensions().x / CharDialog::kPixelsPerUnit * CharDialog::kOpenScale;
  const float ha = a.dimensions().y / CharDialog::kPixelsPerUnit * CharDialog::kOpenScale;
  const float wb = b.dimensions().x / CharDialog::kPixelsPerUnit * CharDialog::kOpenScale;
  const float hb = b.dimensions().y / CharDialog::kPixelsPerUnit * CharDialog::kOpenScale;
  const bool overlap = pa.x < pb.x + wb && pb.x < pa.x + wa && pa.y < pb.y + hb && pb.y < pa.y + ha;
  if (!overlap) return;

  const bool aLeft = pa.x < pb.x;  // on equal x the second balloon counts as the left one
  CharDialog& L = aLeft ? a : b;
  CharDialog& R = aLeft ? b : a;
  const float wL = aLeft ? wa : wb;
  const float wR = aLeft ? wb : wa;
  const float d = std::abs(pa.x - pb.x);
  // Half the distance still missing between the centres, so both sides share the push. Two
  // balloons 200 wide and 150 apart need 200, lack 50, and move 25 each.
  const float e = ((wa + wb) / 2.0f - d) / 2.0f;
  L.SetHorizzontalOffset(e);
  R.SetHorizzontalOffset(-e);
  const Vector3 lp = L.transform().localPosition();
  const Vector3 rp = R.transform().localPosition();
  float xL = lp.x - e;
  float xR = rp.x + e;
  const float half = CameraManager::FIXED_RESOLUTION.x;
  // The farthest a balloon's centre may go from the middle before its edge leaves the screen.
  // FIXED_RESOLUTION.x is used here as half the width.
  const float bL = half - wL / 2.0f;
  const float bR = half - wR / 2.0f;
  // When one side sticks out, both balloons shift by the same amount, which keeps the gap just
  // made. A left balloon 30 too far out moves both 30 to the right.
  if (xL < -bL) {
    const float shift = -bL - xL;
    xL += shift;
    xR += shift;
  } else if (xR > bR) {
    const float shift = xR - bR;
    xL -= shift;
    xR -= shift;
  }
  // A balloon that can't be moved stays put, and the other still takes just its own share.
  if (L.canBeMoved) L.transform().SetLocalPosition(Vector3(xL, lp.y, lp.z));
  if (R.canBeMoved) R.transform().SetLocalPosition(Vector3(xR, rp.y, rp.z));
}

void DialogManager::Clamp(CharDialog& dialog) {
  if (!dialog.canBeMoved) return;
  const engine::Vector2 dim = dialog.dimensions();
  const float hx =
      CameraManager::FIXED_RESOLUTION.x - dim.x / CharDialog::kPixelsPerUnit * (CharDialog::kOpenScale / 2.0f);
  const HUDManager* hud = HUDManager::instance.Get();
  const float m = hud && hud->IsVisible ? kHUDMargin : 0.0f;
  const float halfH = CameraManager::FIXED_RESOLUTION.y;
  // The position marks the balloon's bottom edge, so the full height comes off the top limit. With
  // halfH 540, a height of 200 units and the HUD shown, the limit is 540 - 200 - 105 = 235.
  const float top = halfH - dim.y / CharDialog::kPixelsPerUnit * CharDialog::kOpenScale - m;
  const Vector3 p = dialog.transform().localPosition();
  // A balloon taller than the room left keeps its bottom on the screen.
  const float y = std::max(-halfH, std::min(p.y, top));
  // For a balloon wider than the screen hx is negative. The absolute value keeps the lower bound
  // below the upper one, as std::clamp requires.
  dialog.transform().SetLocalPosition(Vector3(std::clamp(p.x, -std::abs(hx), std::abs(hx)), y, p.z));
}

void DialogManager::LateUpdate() {
  const auto open = OpenDialogsList;  // a balloon that closes in its step leaves the list
  for (const auto& r : open)
    if (CharDialog* dialog = r.Get()) dialog->MyLateUpdate();
  std::erase_if(OpenDialogsList, [](const engine::Ref<CharDialog>& r) { return !r; });

  // Separation covers the two oldest entries; further balloons are just clamped. Clamping comes
  // last, so it also corrects what Separate pushed out.
  if (OpenDialogsList.size() >= 2) {
    CharDialog* a = OpenDialogsList[0].Get();
    CharDialog* b = OpenDialogsList[1].Get();
    if (a && b) Separate(*a, *b);
  }
  for (const auto& r : OpenDialogsList)
    if (CharDialog* dialog = r.Get()) Clamp(*dialog);
}

void DialogManager::Register(engine::TypeRegistry& reg) {
  CharDialog::Register(reg);
  // HideBaloon is overloaded, so the cast is needed to select the version without parameters.
  reg.Class<DialogManager>("DialogManager")
      .Base<engine::Component>()
      .Method("HideBaloon", static_cast<void (DialogManager::*)()>(&DialogManager::HideBaloon))
      .Method("HideBaloons", &DialogManager::HideBaloons);
}

}  // namespace qor
