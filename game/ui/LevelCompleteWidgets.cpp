/*
 * Drives the level tiles and the statistics panel of the level-complete screen. A tile keeps its
 * selected and locked flags and derives picture, label, flash and marker from them. The panel's
 * Show fills in the play time and starts ShowAnimation, which reads the heroes' numbers and then
 * reveals the rows one after another. Each row grows in through ShowRow, and ShowText then counts
 * its two numbers up. These routines overlap, so the menu appears while the last rows are still
 * counting.
 */
#include "game/ui/LevelCompleteWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/services/Achievements.h"
#include "game/services/GameConfig.h"

namespace qor {

namespace {

void PlayAtCamera(const char* path) {
  const engine::Camera* cam = engine::Camera::main();
  // Without a main camera the sound plays at the world origin.
  AudioManager::instance()->PlayEvent(path, cam ? cam->transform().position() : engine::Vector3(0.0f), 1.0f);
}

void SetText(engine::TextMeshBase* t, const std::string& s) {
  // ShowText calls this every frame while counting, and many frames give the same whole number, so
  // an unchanged text is not set again.
  if (t && t->text() != s) t->SetText(s);
}

// Drops the fraction instead of rounding: 12.9 gives "12".
std::string Whole(float v) { return std::to_string(static_cast<long long>(v)); }

// The hits of one of the hero's attacks, found by the attack object's name (0 when it has none).
int HitsOf(const Character* hero, const std::string& attackName) {
  if (!hero) return 0;
  for (const CharacterAttack* a : hero->gameObject()->GetComponentsInChildren<CharacterAttack>(true))
    if (a->gameObject()->name == attackName) return a->hitQTY;
  return 0;
}

}  // namespace

std::string GUILevelButton::sceneName() const {
  const GameConfig::Level* level = GameConfig::instance().GetLevelByID(levelID);
  return level ? level->sceneName : std::string();
}

// An unknown level, a locked one and one whose scene does not exist all count as not playable.
bool GUILevelButton::IsPlayable(const std::string& levelID) {
  const GameConfig::Level* level = GameConfig::instance().GetLevelByID(levelID);
  return level && level->unlocked && engine::SceneManager::SceneExists(level->sceneName);
}

void GUILevelButton::Awake() {
  // Remembers the tile's own picture so that Deselect can put it back after the over picture.
  if (engine::BaseSprite* pic = levelSprite.Get()) _defaultSprite = pic->CurrentSpriteName();
  if (textOnlyWhenSelected) ShowText(false);
}

void GUILevelButton::ShowText(bool on) {
  if (engine::Object* label = labelObject.Get(); label && label->activeSelf() != on) label->SetActive(on);
}

void GUILevelButton::SetFlash(float v) {
  if (engine::BaseSprite* pic = levelSprite.Get())
    if (engine::Material* m = pic->material()) m->SetFloat("_HpFlash", v);
}

void GUILevelButton::Select() {
  selected = true;
  // A locked tile can be selected but keeps its label hidden.
  ShowText(!_locked);
  if (engine::BaseSprite* pic = levelSprite.Get(); pic && !overSprite.empty()) {
    // A tile wired up after it woke takes its own picture now, before showing the over one.
    if (_defaultSprite.empty()) _defaultSprite = pic->CurrentSpriteName();
    pic->SetSprite(overSprite);
  }
}

void GUILevelButton::Deselect() {
  selected = false;
  if (textOnlyWhenSelected) ShowText(false);
  if (engine::BaseSprite* pic = levelSprite.Get(); pic && !_defaultSprite.empty()) pic->SetSprite(_defaultSprite);
  // Update stops writing the flash once the tile is not selected, so without this the picture
  // would stay at the pulse's last brightness.
  SetFlash(0.0f);
}

void GUILevelButton::SetLocked(bool locked) {
  _locked = locked;
  if (lockObject) lockObject->SetActive(locked);
  if (pictureObject) pictureObject->SetActive(!locked);
  // An unlocked tile shows its label when selected, or at all times if textOnlyWhenSelected is
  // off.
  ShowText(!locked && (selected || !textOnlyWhenSelected));
  // Locking switches interaction off, but unlocking does not switch it back on: the flag stays as
  // it was.
  if (locked) interactable = false;
}

void GUILevelButton::Update() {
  // A pulse about once a second while selected.
  if (selected) SetFlash(std::abs(std::cos(3.0f * engine::Time::time())));
}

void GUILevelButton::LateUpdate() {
  // Compares first, so SetActive is called only when the marker has to change.
  if (engine::Object* mark = selectionObject.Get(); mark && mark->activeSelf() != selected) mark->SetActive(selected);
}

std::pair<std::string, std::string> HUDLevelCompleteStats::PlayTimeFields(float seconds) {
  // Whole seconds; a huge time still prints (minutes simply grow past two digits).
  const double t = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 1.0e12) : 0.0;
  // 125.7 seconds become 125, giving "02" and "05". Negative, infinite and NaN times have already
  // become 0. At the upper limit the minutes have 11 digits, well within the buffer.
  const long long whole = static_cast<long long>(std::floor(t));
  char mm[32], ss[8];
  std::snprintf(mm, sizeof mm, "%02lld", whole / 60);
  std::snprintf(ss, sizeof ss, "%02lld", whole % 60);
  return {mm, ss};
}

std::string HUDLevelCompleteStats::PlayTimeText(float seconds) {
  const auto [mm, ss] = PlayTimeFields(seconds);
  return mm + ":" + ss;
}

void HUDLevelCompleteStatsEntry::Show(HUDLevelCompleteStats& parent, float gormValue, float valixValue) {
  // The values have to be stored before the routine starts, because ShowRow reads them from the
  // row after its wait.
  _gormValue = gormValue;
  _valixValue = valixValue;
  _parent = &parent;
  // The row is a plain member of the panel and not a component, so the panel runs the routine for
  // it.
  parent.StartRoutine(parent.ShowRow(this));
  PlayAtCamera("event:/GUI/Select");
}

void HUDLevelCompleteStatsEntry::Hide() {
  if (engine::Object* r = root.Get()) r->SetActive(false);
}

engine::Routine HUDLevelCompleteStats::ShowRow(HUDLevelCompleteStatsEntry* row) {
  engine::Object* root = row->root.Get();
  if (!root) co_return;
  // Scaled to zero before it is switched on, so the row is not seen at full size before it grows.
  root->transform().SetLocalScale(engine::Vector3(0.0f));
  root->SetActive(true);
  engine::Tweens::Scale(root->transform(), engine::Vector3(1.0f), 0.3f).SetLink(engine::LifeToken(root));
  // Waits as long as the tween runs, so the counting starts once the row has its full size.
  co_await engine::WaitForSeconds(0.3f);
  StartRoutine(ShowText(row->gormText, row->_gormValue));
  StartRoutine(ShowText(row->valixText, row->_valixValue));
}

engine::Routine HUDLevelCompleteStats::ShowText(engine::Ref<engine::TextMeshBase> text, float target) {
  // The step is proportional to the target, so any count takes about one second. With a target of
  // 40 and 0.25 s frames it shows 0, 10, 20 and 30. A target of 0 skips the loop.
  for (float f = 0.0f; f < target; f += engine::Time::deltaTime() * target) {
    // The text may go with its row while we wait: then there is nothing left to count.
    engine::TextMeshBase* t = text.Get();
    if (!t) co_return;
    SetText(t, Whole(f));
    co_await engine::NextFrame();
  }
  // The loop ends without showing the target itself, so the exact final number is written here.
  SetText(text.Get(), Whole(target));
}

void HUDLevelCompleteStats::Awake() {
  for (HUDLevelCompleteStatsEntry* row : {&attacks, &damages, &powerups, &points}) row->Hide();
}

void HUDLevelCompleteStats::CheckOneTrick() const {
  if (engine::SceneManager::activeSceneName() == "LVL_PADDOCK") return;
  // Show calls this only after it has found a LevelManager.
  LevelManager* hub = LevelManager::instance();
  const Character* gorm = hub->gorm.Get();
  const Character* valix = hub->valix.Get();
  if (!gorm) return;
  const CharacterStats* gs = gorm->stats();
  const CharacterStats* vs = valix ? valix->stats() : nullptr;
  // Allows three attacks beyond the hits of the one move: with 17 "Shove" hits, 20 attacks still
  // qualify and 21 do not.
  const bool gormOne = gs && gs->attacksQTY <= HitsOf(gorm, "Shove") + 3;
  const bool valixOne = vs && vs->attacksQTY <= HitsOf(valix, "Run_Kick") + 3;
  if (gormOne || valixOne) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::ONE_TRICK);
}

void HUDLevelCompleteStats::Show() {
  const auto [mm, ss] = PlayTimeFields(Game::exists() ? Game::instance()->playTime : 0.0f);
  SetText(timeMM.Get(), mm);
  SetText(timeSS.Get(), ss);
  gameObject()->SetActive(true);
  // Either time text will do, since only its parent is needed: minutes and seconds grow together
  // as one group.
  engine::TextMeshBase* anyTime = timeMM ? timeMM.Get() : timeSS.Get();
  if (engine::Transform* group = anyTime ? anyTime->transform().parent() : nullptr) {
    group->SetLocalScale(engine::Vector3(0.0f));
    group->gameObject()->SetActive(true);
    // The one second delay matches the four 0.25 s waits in ShowAnimation, so the time grows in
    // along with the points row.
    engine::Tweens::Scale(*group, engine::Vector3(1.0f), 0.3f)
        .SetDelay(1.0f)
        .SetLink(engine::LifeToken(group->gameObject()));
  }
  if (LevelManager::exists()) {
    StartRoutine(ShowAnimation());
    CheckOneTrick();
  } else if (engine::Object* m = menu.Get()) {
    m->SetActive(true);
  }
}

engine::Routine HUDLevelCompleteStats::ShowAnimation() {
  LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr;
  if (!hub) {
    PlayAtCamera("event:/GUI/Select");
    if (engine::Object* m = menu.Get()) m->SetActive(true);
    co_return;
  }
  // The heroes' numbers, read once; a missing hero counts zero.
  auto statsOf = [](const engine::Ref<Character>& c) { return c ? c->stats() : nullptr; };
  const CharacterStats* g = statsOf(hub->gorm);
  const CharacterStats* v = statsOf(hub->valix);
  auto num = [](const CharacterStats* st, int CharacterStats::*field) {
    return st ? static_cast<float>(st->*field) : 0.0f;
  };
  // Copied into plain numbers before the first wait, so the routine does not touch the heroes'
  // stats again if they go away meanwhile.
  const float gAttacks = num(g, &CharacterStats::attacksQTY), vAttacks = num(v, &CharacterStats::attacksQTY);
  const float gHits = num(g, &CharacterStats::hitsQTY), vHits = num(v, &CharacterStats::hitsQTY);
  const float gPow = num(g, &CharacterStats::consumedPowerupQTY), vPow = num(v, &CharacterStats::consumedPowerupQTY);
  const float gPts = g ? g->points.currentPoints() : 0.0f, vPts = v ? v->points.currentPoints() : 0.0f;

  // Rows start at 0.25, 0.5, 0.75 and 1 s and the menu follows at 1.25 s. A row needs about 1.3 s
  // to grow and count, so the rows overlap.
  co_await engine::WaitForSeconds(0.25f);
  attacks.Show(*this, gAttacks, vAttacks);
  co_await engine::WaitForSeconds(0.25f);
  damages.Show(*this, gHits, vHits);
  co_await engine::WaitForSeconds(0.25f);
  powerups.Show(*this, gPow, vPow);
  co_await engine::WaitForSeconds(0.25f);
  points.Show(*this, gPts, vPts);
  PlayAtCamera("event:/GORM/SPECIALS/Batman");
  co_await engine::WaitForSeconds(0.25f);
  PlayAtCamera("event:/GUI/Select");
  if (engine::Object* m = menu.Get()) m->SetActive(true);
}

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg) {
  reg.Class<GUILevelButton>("GUILevelButton")
      .Base<engine::Component>()
      .Field("levelID", &GUILevelButton::levelID)
      .Field("levelSprite", &GUILevelButton::levelSprite)
      .Field("overSprite", &GUILevelButton::overSprite)
      .Field("textOnlyWhenSelected", &GUILevelButton::textOnlyWhenSelected)
      .Field("lockObject", &GUILevelButton::lockObject)
      .Field("labelObject", &GUILevelButton::labelObject)
      .Field("pictureObject", &GUILevelButton::pictureObject)
      .Field("selectionObject", &GUILevelButton::selectionObject);
  // Registered without a base, as the panel holds its rows by value.
  reg.Class<HUDLevelCompleteStatsEntry>("HUDLevelCompleteStatsEntry")
      .Field("root", &HUDLevelCompleteStatsEntry::root)
      .Field("gormText", &HUDLevelCompleteStatsEntry::gormText)
      .Field("valixText", &HUDLevelCompleteStatsEntry::valixText);
  reg.Class<HUDLevelCompleteStats>("HUDLevelCompleteStats")
      .Base<engine::Component>()
      .Field("attacks", &HUDLevelCompleteStats::attacks)
      .Field("damages", &HUDLevelCompleteStats::damages)
      .Field("powerups", &HUDLevelCompleteStats::powerups)
      .Field("points", &HUDLevelCompleteStats::points)
      .Field("timeMM", &HUDLevelCompleteStats::timeMM)
      .Field("timeSS", &HUDLevelCompleteStats::timeSS)
      .Field("menu", &HUDLevelCompleteStats::menu);
}

}  // namespace qor
