/*
 * Runs the end of a level in two pages, the points page and then the next-level page. Begin
 * freezes the last play picture, and Start posts scores, unlocks achievements, fills the level
 * list and launches the title routines. LevelCompleteAnimation later switches on the portraits,
 * and Update waits for them before a key can leave the points page. A further key press on the
 * next page starts the jump, once. A level marked jumpDirectly skips nearly all of this from
 * within Start.
 */
#include "game/core/GameState_LEVELCOMPLETE.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CabConfig.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/cutscenes/LVL_PADDOCK_ShowIntroDialogue.h"
#include "game/services/Achievements.h"
#include "game/services/GameConfig.h"
#include "game/services/Localization.h"
#include "game/services/Options.h"
#include "game/services/StoryBoard.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "game/ui/NotShippedNotice.h"

namespace qor {

namespace {
// The keyboard is asked first, then the input players; without an input manager the keyboard alone
// counts.
bool AnyKeyOrButtonDown() {
  if (engine::Input::anyKeyDown()) return true;
  if (auto* input = engine::InputManager::Current())
    for (engine::InputPlayer* p : input->GetPlayers(true))
      if (p->GetAnyButtonDown()) return true;
  return false;
}

// A missing renderer or material is skipped, so callers can pass unassigned references.
void SetFloat(engine::Renderer* r, const std::string& name, float v) {
  if (!r) return;
  if (engine::Material* m = r->material()) m->SetFloat(name, v);
}

// Returns the count of the first attack with that name. A missing hero or an attack that is not
// found also gives 0, the same as an attack that never hit.
int AttackHits(Character* hero, const std::string& attack) {
  if (!hero) return 0;
  for (CharacterAttack* a : hero->gameObject()->GetComponentsInChildren<CharacterAttack>(true))
    if (a->name() == attack) return a->hitQTY;
  return 0;
}

CharacterStats* StatsOf(Character* hero) {
  return hero ? hero->gameObject()->GetComponentInChildren<CharacterStats>(true) : nullptr;
}
}  // namespace

// The title and its shadows take separate values, so one call can drive them in opposite
// directions, as Start does with "_Speed".
void GameState_LEVELCOMPLETE::SetTitleFloat(const std::string& name, float titleValue, float shadowValue) {
  SetFloat(mainRenderer.Get(), name, titleValue);
  for (auto& r : shadowRenderers) SetFloat(r.Get(), name, shadowValue);
}

void GameState_LEVELCOMPLETE::Begin() {
  // Play's objects are switched off by now; the game camera's target still holds their last
  // picture, which the screen quad keeps showing under the title.
  if (CameraManager* cams = CameraManager::Current())
    if (engine::Renderer* quad = cams->screenQuad.Get())
      if (auto still = cams->FreezeGameView())
        if (engine::Material* m = quad->material()) m->SetMainTexture(still);
  GameState::Begin();
}

void GameState_LEVELCOMPLETE::End() {
  GameState::End();
  // Undoes the frozen picture set in Begin, so the quad follows the live game camera again.
  if (CameraManager* cams = CameraManager::Current()) cams->ShowGameView(cams->screenQuad.Get());
}

void GameState_LEVELCOMPLETE::Start() {
  // The curve must be built from the loaded keys before LevelCompleteAnimation evaluates it.
  _curve = engine::AnimationCurve(animCurveTextKeys);
  LevelLogic::currentCheckpoint = QorCONSTS::TR_START;
  SetTitleFloat("_Speed", 1.0f, -1.0f);
  StartRoutine(TitleFlash());
  // The title starts at the beginning of its entrance; LevelCompleteAnimation raises this value
  // from here.
  SetTitleFloat("_EnterAnimation", 0.0f, 0.0f);
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StopAllVibrations();

  GameConfig& config = GameConfig::instance();
  GameConfig::Level* current = config.GetLevelBySceneName(StoryBoard::GetCurrentSceneName());
  GameConfig::Level* next = current ? config.GetNextLevel(current->ID) : nullptr;
  const std::string currentID = current ? current->ID : "";
  const std::string nextID = next ? next->ID : "";
  // Such a level leaves before scores, achievements and the level list; the checkpoint reset and
  // the vibration stop have already happened.
  if (current && current->jumpDirectly) {
    if (screenQuad) screenQuad->gameObject()->SetActive(false);
    StoryBoard::JumpToNextLevel(false);
    return;
  }
  // The title routines advance by deltaTime, so a slow motion left over from play would stretch
  // them.
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  StartRoutine(LevelCompleteAnimation());

  // The level list: passed levels shown but disabled, the next one selected, later ones locked.
  int nextIndex = -1;
  // Without a match nextIndex stays -1: then no button is chosen and order locks none, leaving the
  // scene check alone to lock.
  for (std::size_t i = 0; i < config.levels.size() && i < levels.size(); ++i)
    if (config.levels[i].ID == nextID) nextIndex = static_cast<int>(i);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    GUILevelButton* b = levels[i].Get();
    if (!b) continue;
    const int idx = static_cast<int>(i);
    b->gameObject()->SetActive(true);
    // A level this build does not ship shows locked: choosing it could only fall back to the menu.
    const bool shipped = i < config.levels.size() && engine::SceneManager::SceneExists(config.levels[i].sceneName);
    // With five levels present in the build and nextIndex 2, buttons 0 and 1 are open but not
    // interactable, 2 is selected, and 3 and 4 are locked.
    const bool locked = (nextIndex >= 0 && idx > nextIndex) || !shipped;
    b->SetLocked(locked);
    const bool chosen = idx == nextIndex && !locked;
    b->interactable = chosen;
    if (chosen)
      b->Select();
    else
      b->Deselect();
  }

  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    float sum = 0;
    for (Character* hero : {hub->Hero(false, "the level-complete score"), hub->Hero(true, "the level-complete score")})
      if (CharacterStats* st = hero ? hero->stats() : nullptr) {
        // Points paid in the last seconds of play are still pending: they count as well.
        if (st->points.addingPoints() > 0.0f) st->points.DumpAddingPointsToCurrentPoint();
        sum += st->points.currentPoints();
      }
    // The points are added as floats and the fraction is dropped at the end: 1200.5 and 300.7 give
    // 1501.
    const int score = static_cast<int>(sum);
    Leaderboards::instance().AddScore(Leaderboards::GLOBAL_NAME, score);
    // The same score goes to the global board and to the level's own board, the latter skipped
    // when the scene has no level entry.
    if (!currentID.empty()) Leaderboards::instance().AddScore(currentID, score);
  }
  UnlockEndLevelAchievements();
  LVL_PADDOCK_ShowIntroDialogue::fromLVLSET = currentID == "LVL_SET";
  // A negative near plane keeps things up to 40 units behind the camera from being clipped.
  if (engine::Camera* cam = engine::Camera::main()) cam->SetNearClipPlane(-40.0f);
  if (engine::TextMeshBase* t = mainText.Get()) {
    const std::string title = Localization::GetSentence("LEVEL COMPLETE!");
    // The shadows get the same translated text as the title, so the shapes match in any language.
    t->SetText(title);
    for (auto& s : shadowTexts)
      if (s) s->SetText(title);
  }
}

// Needs both heroes; if either is missing, nothing is unlocked, even where one alone would meet a
// condition.
void GameState_LEVELCOMPLETE::UnlockEndLevelAchievements() {
  if (!LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  Character* g = hub->Hero(false, "the end-of-level achievements");
  Character* v = hub->Hero(true, "the end-of-level achievements");
  if (!g || !v) return;
  const std::string level = StoryBoard::GetCurrentLevelID();
  const bool gormHuman = !PlayerManager::IsGormCPU(), valixHuman = !PlayerManager::IsValixCPU();
  // One landed hit of either attack is enough to lose this one, whoever controls the heroes.
  if (level == "LVL_LAB" && AttackHits(g, "Shove") == 0 && AttackHits(v, "Run_Kick") == 0)
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::SCIENTIST);
  if (level == "LVL_LUNAPARK" && Options::instance().difficultyLevel.valueInt == 2) {
    CharacterStats* gs = StatsOf(g);
    CharacterStats* vs = StatsOf(v);
    // A hero counts as clean just when a human plays it and its stats exist. One clean human is
    // enough, even if the partner used powerups.
    const bool gormClean = gormHuman && gs && gs->consumedPowerupQTY == 0;
    const bool valixClean = valixHuman && vs && vs->consumedPowerupQTY == 0;
    if (gormClean || valixClean) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::STEAMROLLER);
  }
  CharacterStats* gs = StatsOf(g);
  CharacterStats* vs = StatsOf(v);
  // The count of one hero is paired with the other hero being human. Gorm at 3 with a human Valix
  // unlocks it; Gorm at 2, or at 3 with a computer-run Valix, does not.
  if ((gs && gs->resQTY > 2 && valixHuman) || (vs && vs->resQTY > 2 && gormHuman))
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::TRUE_FRIEND);
}

// Moves from the points page to the next-level page. It does nothing until the gorm portrait is
// active, so the title animation cannot be skipped.
void GameState_LEVELCOMPLETE::hConfirmButton() {
  engine::Object* points = pointsState.Get();
  if (points && points->activeSelf() && gorm && gorm->gameObject()->activeSelf()) {
    points->SetActive(false);
    if (nextLevelState) nextLevelState->SetActive(true);
    // The grid then offers nothing and the next key goes back to the menu: say why.
    GameConfig& config = GameConfig::instance();
    const GameConfig::Level* current = config.GetLevelBySceneName(StoryBoard::GetCurrentSceneName());
    const GameConfig::Level* next = current ? config.GetLevelByID(current->nextLevelID) : nullptr;
    if (next && !engine::SceneManager::SceneExists(next->sceneName)) NotShippedNotice::Show(next->sceneName);
  }
}

// Two phases, told apart by whether the points page is active. As they are branches of one test,
// the press that closes the points page cannot also trigger the jump in the same frame.
void GameState_LEVELCOMPLETE::Update() {
  GameState::Update();
  engine::Object* points = pointsState.Get();
  const bool pointsActive = points && points->activeSelf();
  if (pointsActive) {
    if (gorm && gorm->gameObject()->activeSelf() && AnyKeyOrButtonDown()) {
      // In this cabinet mode the run ends here, and the next-level page is not reached.
      if (Game::IS_CAB && CabConfig::CAB_FAIRMODE)
        StoryBoard::BackToMainMenu();
      else
        hConfirmButton();
    }
  } else if ((!gorm || !gorm->gameObject()->activeInHierarchy()) && AnyKeyOrButtonDown()) {
    // Update can run again before the scene changes, so the flag keeps a second press from jumping
    // again.
    if (!_jumped) StoryBoard::JumpToNextLevel(true);
    _jumped = true;
  }
}

// Lasts two seconds at normal time scale. The cosine makes ten full swings whose size grows with
// the timer: 0.5 gives +0.5 and 0.55 gives -0.55.
engine::Routine GameState_LEVELCOMPLETE::TitleFlash() {
  float timer = 0;
  while (timer < 1.0f) {
    timer += 0.5f * engine::Time::deltaTime();
    const float flash = timer * std::cos(20.0f * 3.14159265f * timer);
    SetTitleFloat("_WhiteFlash", flash, flash);
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop ends near full strength, so the flash has to be cleared explicitly.
  SetTitleFloat("_WhiteFlash", 0.0f, 0.0f);
  co_await engine::WaitForEndOfFrame{};
}

engine::Routine GameState_LEVELCOMPLETE::LevelCompleteAnimation() {
  float timer = 0;
  while (timer < 1.0f) {
    timer += 0.5f * engine::Time::deltaTime();
    SetFloat(screenQuad.Get(), "_FadeOut", timer);
    // The title enters twice as fast as the screen fades: at timer 0.5 it is at the curve's end
    // while the fade is halfway. Negative curve values are held at 0.
    const float enter = std::max(0.0f, _curve.Evaluate(std::min(2.0f * timer, 1.0f)));
    SetTitleFloat("_EnterAnimation", enter, enter);
    co_await engine::WaitForEndOfFrame{};
  }
  co_await engine::WaitForSeconds(0.2f);
  engine::Transform* title = mainRenderer ? &mainRenderer->transform() : nullptr;
  const engine::Vector3 start = title ? title->localPosition() : engine::Vector3(0.0f);
  // Activating the gorm portrait is also the signal that lets Update and hConfirmButton accept
  // input.
  if (gorm) gorm->gameObject()->SetActive(true);
  if (valix) valix->gameObject()->SetActive(true);
  if (HUDLevelCompleteStats* s = stats.Get()) s->Show();
  timer = 0;
  while (timer < 1.0f) {
    timer += 1.5f * engine::Time::deltaTime();
    // The offset is added to the position saved before the loop, so steps do not accumulate; a
    // curve value of 0.5 puts the title 100 units above its start.
    if (title) title->SetLocalPosition(start + engine::Vector3(0, 200.0f * _curve.Evaluate(timer), 0));
    co_await engine::WaitForEndOfFrame{};
  }
  co_await engine::WaitForSeconds(100.0f);
}

void GameState_LEVELCOMPLETE::Register(engine::TypeRegistry& reg) {
  // Keyframe is registered ahead of the state because the animCurveText field holds a list of
  // them. That field's registered name differs from the member's.
  reg.Class<engine::Keyframe>("Keyframe")
      .Field("time", &engine::Keyframe::time)
      .Field("value", &engine::Keyframe::value)
      .Field("inTangent", &engine::Keyframe::inTangent)
      .Field("outTangent", &engine::Keyframe::outTangent);
  reg.Class<GameState_LEVELCOMPLETE>("GameState_LEVELCOMPLETE")
      .Base<GameState>()
      .Field("pointsState", &GameState_LEVELCOMPLETE::pointsState)
      .Field("nextLevelState", &GameState_LEVELCOMPLETE::nextLevelState)
      .Field("mainText", &GameState_LEVELCOMPLETE::mainText)
      .Field("shadowTexts", &GameState_LEVELCOMPLETE::shadowTexts)
      .Field("mainRenderer", &GameState_LEVELCOMPLETE::mainRenderer)
      .Field("shadowRenderers", &GameState_LEVELCOMPLETE::shadowRenderers)
      .Field("screenQuad", &GameState_LEVELCOMPLETE::screenQuad)
      .Field("animCurveText", &GameState_LEVELCOMPLETE::animCurveTextKeys)
      .Field("gorm", &GameState_LEVELCOMPLETE::gorm)
      .Field("valix", &GameState_LEVELCOMPLETE::valix)
      .Field("levels", &GameState_LEVELCOMPLETE::levels)
      .Field("stats", &GameState_LEVELCOMPLETE::stats)
      .Method("hConfirmButton", &GameState_LEVELCOMPLETE::hConfirmButton);
}

}  // namespace qor
