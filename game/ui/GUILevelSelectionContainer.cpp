/*
 * Rebuilds the level list from GameConfig on each opening and starts the scene of a confirmed
 * tile. Open sorts the tiles into playable ones, recorded in `_playable`, and locked ones, which
 * are hidden while their lock shows. IndexOf, SceneOf and HOnConfirm then answer from that record,
 * so they reflect the progress at the last Open. Activation also starts a fade that uncovers the
 * background and takes the vintage filter away; Close puts the filter back.
 */
#include "game/ui/GUILevelSelectionContainer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/services/GameConfig.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NotShippedNotice.h"

namespace qor {

namespace {
// The lock's resting size, reached with a bounce.
constexpr float kLockScale = 0.3595671f;
}  // namespace

void GUILevelSelectionContainer::Open() {
  // Needs the record of the previous visit, so it runs before `_playable` is cleared. Without it,
  // a second visit would subscribe HOnConfirm again and one confirm would run it twice. Clear
  // empties the tile's whole confirm event, not just this window's handler.
  for (Entry& e : _playable)
    if (GUIButton* tile = e.tile.Get()) tile->OnConfirmDown.Clear();
  for (size_t i = 0; i < levelButtons.size(); ++i)
    if (GUIButton* tile = levelButtons[i].Get(); tile && i >= _looked.size()) {
      // The look follows the menu's selection; hooked once, whatever the number of visits.
      _looked.push_back(tile);
      tile->OnSelect.Subscribe(
          [](GUISelectableElement& e) {
            if (auto* look = e.gameObject()->GetComponent<GUILevelButton>()) look->Select();
          },
          engine::LifeToken(this));
      tile->OnDeselect.Subscribe(
          [](GUISelectableElement& e) {
            if (auto* look = e.gameObject()->GetComponent<GUILevelButton>()) look->Deselect();
          },
          engine::LifeToken(this));
    }
  _playable.clear();
  _lastButtonUnlocked = {};
  GameConfig& config = GameConfig::instance();
  // Length of the lock's tween, not its delay: every lock waits 0.5 s, then the second tile's
  // takes 0.05 s and the fifth tile's 0.2 s. It grows for playable tiles too.
  float d = 0.0f;
  // Counts playable tiles only: if tiles 0, 1 and 3 are playable, they get 0, 1 and 2, and tile 2
  // gets -1.
  int n = 0;
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    GUIButton* tile = levelButtons[i].Get();
    GUILevelButton* look = tile ? tile->gameObject()->GetComponent<GUILevelButton>() : nullptr;
    // A look's level id wins over `levelIDs` whatever it holds; the list is read only for a tile
    // without a look.
    const std::string id = look ? look->levelID : i < levelIDs.size() ? levelIDs[i] : std::string();
    const GameConfig::Level* level = config.GetLevelByID(id);
    // Every level reached is offered; one whose scene this build does not ship yet says so when chosen.
    const bool playable = tile && level && level->unlocked;
    // Unlike the id, the lock also falls back to the list when the look exists but has no lock
    // object set.
    engine::Object* lock = look && look->lockObject ? look->lockObject.Get()
                           : i < lockSprites.size() ? lockSprites[i].Get()
                                                    : nullptr;
    if (look) look->index = playable ? n : -1;
    engine::Object* mobile = i < mobileLevelButtons.size() ? mobileLevelButtons[i].Get() : nullptr;
    if (playable) {
      tile->gameObject()->SetActive(true);
      tile->OnConfirmDown.Subscribe([this](GUISelectableElement& source) { HOnConfirm(source); },
                                    engine::LifeToken(this));
      if (lock) lock->SetActive(false);
      // Overwritten by each playable tile, so after the loop it holds the last one in tile order.
      _lastButtonUnlocked = tile;
      _playable.push_back({tile, level->sceneName, n++});
      if (mobile) mobile->SetActive(true);
    } else {
      // A locked tile is never selectable: nothing would start.
      if (tile) tile->gameObject()->SetActive(false);
      if (lock) {
        lock->SetActive(true);
        // Reset on each opening, so that the lock always shrinks from 0.5 to its resting size
        // instead of starting at rest.
        lock->transform().SetLocalScale(engine::Vector3(0.5f));
        engine::Tweens::Scale(lock->transform(), kLockScale, d).SetDelay(0.5f).SetEase(engine::Ease::OutBounce);
      }
      if (mobile) mobile->SetActive(false);
    }
    d += 0.05f;
  }
  // Delayed because the base Open below selects `firstSelected` at once; this later call moves the
  // selection to the last playable tile. With no playable tile, `firstSelected` keeps it.
  Invoke(
      "SelectLastUnlockedLevel", [this] { SelectLastUnlockedLevel(); }, 0.001f, engine::LifeToken(this));
  if (engine::Transform* root = transform().Find("root")) {
    root->SetLocalPosition(engine::Vector3(0.0f, 2.5f, 0.0f));
    engine::Tweens::LocalMove(*root, engine::Vector3(0.0f, 3.0f, 0.0f), 0.2f).SetEase(engine::Ease::InOutCubic);
  }
  // Comes last, so that tiles, locks and the confirm record are ready before the window is
  // activated.
  GUIVerticalMenu::Open();
}

void GUILevelSelectionContainer::Close(bool disable) {
  GUIVerticalMenu::Close(disable);
  // FadeIn leaves the amount at 0, so the full effect has to be restored here for the menu behind.
  if (engine::VintageFilter* fx = vintageFX.Get()) fx->amount = 1.0f;
}

// The base call keeps the selection and back-press rules. The fade starts on any activation, not
// just through Open.
void GUILevelSelectionContainer::OnEnable() {
  GUIVerticalMenu::OnEnable();
  StartRoutine(FadeIn());
}

// Runs for about half a second, as t grows by 2 per second. The first values are written before
// the first wait, and the last pass, say at t = 1.02, clamps both to 0.
engine::Routine GUILevelSelectionContainer::FadeIn() {
  auto fade = [this](float v) {
    if (engine::Renderer* r = backgroundQuad.Get())
      if (engine::Material* m = r->material()) m->SetFloat("_FadeOut", v);
  };
  float t = 0.0f;
  do {
    t += 2.0f * engine::Time::deltaTime();
    fade(std::clamp(1.0f - t, 0.0f, 1.0f));
    if (engine::VintageFilter* fx = vintageFX.Get()) fx->amount = std::max(0.0f, 1.0f - t);
    co_await engine::WaitForEndOfFrame{};
  } while (t < 1.0f);
  fade(0.0f);
}

void GUILevelSelectionContainer::SelectLastUnlockedLevel() {
  // Runs from a delayed call, so both the tile and the service are checked again here.
  if (GUIButton* last = _lastButtonUnlocked.Get(); last && GUIManager::exists())
    GUIManager::instance()->SelectElement(last);
}

int GUILevelSelectionContainer::IndexOf(const GUIButton* tile) const {
  for (const Entry& e : _playable)
    if (e.tile.Get() == tile) return e.index;
  return -1;
}

// The empty result doubles as the mark of a tile that is not playable; HOnConfirm relies on it to
// ignore such a tile.
std::string GUILevelSelectionContainer::SceneOf(const GUISelectableElement* tile) const {
  for (const Entry& e : _playable)
    if (e.tile.Get() == tile) return e.sceneName;
  return {};
}

void GUILevelSelectionContainer::HOnConfirm(GUISelectableElement& source) {
  const std::string scene = SceneOf(&source);
  // The empty scene is ruled out first, so the notice is asked only about a playable tile's scene;
  // when Check returns false, nothing is loaded.
  if (scene.empty() || !NotShippedNotice::Check(scene, "Level selection")) return;
  if (MainMenu* menu = MainMenu::instance())
    menu->LoadScene(scene);
  else
    engine::Log::Error("Level selection: no main menu to start " + scene);
}

// Only the references and ids set from outside are registered; `_playable` and
// `_lastButtonUnlocked` are rebuilt by Open.
void GUILevelSelectionContainer::Register(engine::TypeRegistry& reg) {
  reg.Class<GUILevelSelectionContainer>("GUILevelSelectionContainer")
      .Base<GUIVerticalMenu>()
      .Field("backgroundQuad", &GUILevelSelectionContainer::backgroundQuad)
      .Field("levelButtons", &GUILevelSelectionContainer::levelButtons)
      .Field("levelIDs", &GUILevelSelectionContainer::levelIDs)
      .Field("lockSprites", &GUILevelSelectionContainer::lockSprites)
      .Field("mobileLevelButtons", &GUILevelSelectionContainer::mobileLevelButtons)
      .Field("vintageFX", &GUILevelSelectionContainer::vintageFX);
}

}  // namespace qor
