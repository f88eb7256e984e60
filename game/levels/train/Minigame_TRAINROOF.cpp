/*
 * Runs the roof fight as a state machine: Update acts on `state`, and routines carry it through
 * the phases in which Update does nothing. A round goes SPAWN, FIGHT, QUICKTIME, DAMAGER, JUMP;
 * Jump then starts another round on the same roof, or waits while MoveOn takes camera and heroes
 * to the next carriage, or ends the fight. The dodge flags link the two halves of the quick time:
 * ProcessInput and EndQuicktime set them, OnCharacterHitted reads them when the obstacle's trigger
 * reports a touch. StartQuicktime takes control from the fighters and Sweep gives it back through
 * ResumeCharacters, so the two must stay paired.
 */
#include "game/levels/train/Minigame_TRAINROOF.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/Director.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDButtonHint.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
// Without options the level counts as 2, which means a one-second window and three enemies at a
// time.
int Difficulty() { return Options::exists() ? Options::instance().difficultyLevel.valueInt : 2; }
bool IsCpu(const Character* c) { return c && dynamic_cast<CharacterCommander_CPU*>(c->commander()); }
// Does nothing when the character, its commander or the commander's input is missing, so callers
// may pass null heroes.
void InputOn(Character* c, bool on) {
  if (IInput* in = c && c->commander() ? c->commander()->input() : nullptr) in->set_active(on);
}
void Idle(Character* c) {
  if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) sm->ChangeState<CharacterState_IDLE>();
}
}  // namespace

// ---- the obstacle --------------------------------------------------------------------------------

engine::Vector3 LVL_TRAIN_RoofDamager::GetPosition() const { return transform().position(); }

void LVL_TRAIN_RoofDamager::OnTriggerEnter(engine::Collider& other) {
  // The collider may sit on a child of the fighter, so the parents are searched when its own
  // object has no Character.
  Character* c = other.gameObject()->GetComponent<Character>();
  if (!c) c = other.gameObject()->GetComponentInParent<Character>();
  if (c)
    if (Minigame_TRAINROOF* m = minigame.Get()) m->OnCharacterHitted(c, this);
}

// ---- the fight -----------------------------------------------------------------------------------

float Minigame_TRAINROOF::QuickTimeDuration() {
  // A level outside 0 to 2 gives no window at all: the quick time ends at the first Update that
  // sees it.
  switch (Difficulty()) {
    case 0: return 3.0f;
    case 1: return 2.0f;
    case 2: return 1.0f;
    default: return 0.0f;
  }
}

int Minigame_TRAINROOF::SpawnEnemiesBasedOnDifficulty() {
  switch (Difficulty()) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}

void Minigame_TRAINROOF::Execute() {
  LMinigame::Execute();
  // A second call during the fight must not reset the phase or look the heroes up again.
  if (_running) return;
  _running = true;
  if (LevelManager* hub = LevelManager::instance()) {
    _gorm = hub->gorm.Get();
    _valix = hub->valix.Get();
  }
  // The camera follows a marker instead of the heroes, so MoveOn can shift the view by moving the
  // marker.
  if (CameraManager* cam = CameraManager::Current())
    if (engine::Object* f = cameraFollow.Get()) cam->FollowObjects({&f->transform()}, 2.0f);
  state = TrainRoofPhase::SPAWN;
  engine::Log::Info("Minigame_TRAINROOF: the fight on the roofs begins");
}

void Minigame_TRAINROOF::Update() {
  if (!_running) return;
  switch (state) {
    case TrainRoofPhase::SPAWN: SpawnEnemies(); break;
    case TrainRoofPhase::FIGHT: UpdateFight(); break;
    case TrainRoofPhase::QUICKTIME:
      // Unscaled time, because TimeScaleTo is slowing the game during this phase; scaled time
      // would stretch the window beyond its stated seconds.
      _deltaTime += engine::Time::unscaledDeltaTime();
      if (_deltaTime >= QuickTimeDuration()) EndQuicktime();
      break;
    case TrainRoofPhase::JUMP: Jump(); break;
    // WAIT and DAMAGER land here: MoveOn, EndLater and Sweep decide when those phases end.
    default: break;
  }
}

void Minigame_TRAINROOF::SpawnEnemies() {
  // Each carriage adds one enemy to the opening wave: on level 2 that is 3 on the first roof
  // (`carrozza` 0) and 6 on the fourth (`carrozza` 3).
  for (int i = 0; i < SpawnEnemiesBasedOnDifficulty() + carrozza; ++i) SpawnEnemy();
  _deltaTimeFight = 0.0f;
  state = TrainRoofPhase::FIGHT;
}

void Minigame_TRAINROOF::SpawnEnemy() {
  // An empty list would leave no valid index to draw below.
  if (enemyTemplates.empty()) return;
  const engine::Object* tmpl =
      enemyTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemyTemplates.size())))].Get();
  if (!tmpl) return;
  const engine::Vector3 at = cameraFollow ? cameraFollow->transform().position() : transform().position();
  engine::Object* copy = engine::Object::Instantiate(tmpl, nullptr);
  // Placed beside the view before it is switched on, so it does not come alive at the template's
  // own position.
  copy->transform().SetPosition(at + engine::Vector3(20.0f, 0.0f, engine::Random::Range(-5.0f, 5.0f)));
  copy->SetActive(true);
  if (engine::Object* root = engine::Object::Find("TrainRoot")) copy->transform().SetParent(&root->transform(), true);
  // On the first carriage enemies come only from the right; from the second on, either side is
  // drawn.
  const float s = carrozza == 0 ? 20.0f : (engine::Random::Range(0, 2) == 0 ? 20.0f : -20.0f);
  copy->transform().SetPosition(at + engine::Vector3(s, 0.0f, engine::Random::Range(-5.0f, 5.0f)));
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->AddToBeatEmUp(copy->transform());
  // Only listed enemies have their input switched off for the obstacle, so a copy without a
  // Character stays out of that.
  if (auto* c = copy->GetComponent<Character>()) SpawnedEnemiesList.emplace_back(c);
}

void Minigame_TRAINROOF::UpdateFight() {
  // An enemy counts as gone when it is destroyed, inactive, disabled, without stats or out of
  // health. One entry is erased per frame, so several deaths in the same frame are cleared over
  // the next few.
  const auto gone = std::find_if(SpawnedEnemiesList.begin(), SpawnedEnemiesList.end(), [](const engine::Ref<Character>& r) {
    const Character* c = r.Get();
    return !c || !c->gameObject()->activeInHierarchy() || !c->enabled() || !c->stats() || c->stats()->health <= 0.0f;
  });
  if (gone != SpawnedEnemiesList.end()) SpawnedEnemiesList.erase(gone);
  const float dt = engine::Time::deltaTime();
  _deltaTimeFight += dt;
  _deltaTimeFightSpawn += dt;
  // Time alone ends the fight, whether or not enemies are left. It is tested before the
  // reinforcements, so none arrive in the frame the obstacle is announced.
  if (_deltaTimeFight > 15.0f) {
    StartQuicktime();
    return;
  }
  // In the first fight on level 2, groups of 3 come shortly after 4, 8 and 12 seconds; with the
  // opening 3 that makes 12 enemies before the obstacle.
  if (_deltaTimeFightSpawn > 4.0f) {
    for (int i = 0; i < SpawnEnemiesBasedOnDifficulty(); ++i) SpawnEnemy();
    _deltaTimeFightSpawn = 0.0f;
  }
}

void Minigame_TRAINROOF::SetEnemiesInput(bool on) {
  for (const auto& r : SpawnedEnemiesList) InputOn(r.Get(), on);
}

void Minigame_TRAINROOF::StopCharacters() {
  // Cleared before every window, otherwise a block from the last obstacle would still protect the
  // hero from this one.
  gormDodge = valixDodge = false;
  Idle(_valix.Get());
  Idle(_gorm.Get());
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) {
      in->lookInAir = false;
      in->DropAllItems(1.0f);
    }
  SetEnemiesInput(false);
  // Done last, after the heroes have been idled and have dropped their items. The state gets a
  // pointer to this minigame.
  for (Character* c : {_gorm.Get(), _valix.Get()})
    if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr)
      if (auto* s = sm->ChangeState<CharacterState_MINIGAME>()) s->minigame = this;
}

void Minigame_TRAINROOF::StartQuicktime() {
  // Switched off for the whole quick time; ResumeCharacters switches it on again after the sweep.
  if (Director::exists()) Director::instance()->ToggleRules(false);
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot("event:/LEVELS/WESTERN/ENVIROMENT/BellsDanger");
  if (engine::Object* t = danger_text.Get()) t->SetActive(true);
  // Looked up on the first quick time and kept for the later ones.
  if (!grayscale)
    if (CameraManager* cam = CameraManager::Current())
      if (engine::Camera* c = cam->gameCamera.Get()) grayscale = c->gameObject()->GetComponentInChildren<engine::Grayscale>(true);
  StopCharacters();
  if (engine::Grayscale* g = grayscale.Get()) {
    // Zeroed before it is switched on, so no leftover gray shows in the first frame.
    g->amount = 0.0f;
    g->SetEnabled(true);
  }
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(TimeScaleTo(0.55f, 1.0f, 1.0f), engine::LifeToken(this));
  state = TrainRoofPhase::QUICKTIME;
  _deltaTime = 0.0f;
  // Only a hero played by a person gets the hint; a computer hero dodges without a press.
  for (auto [hero, hint] : {std::pair{_gorm.Get(), gorm_hint.Get()}, std::pair{_valix.Get(), valix_hint.Get()}})
    if (hero && hint && !IsCpu(hero)) hint->Show(hero, *hero, "Block", engine::Vector3(0.0f, 6.0f, 0.0f));
  engine::Log::Info("Minigame_TRAINROOF: an obstacle comes along the roof");
}

engine::Routine Minigame_TRAINROOF::TimeScaleTo(float to, float seconds, float grayTo) {
  // Each call takes a new number, and a loop that finds a newer one quits without writing its
  // final values. This lets EndQuicktime's speed-up replace a slow-down that is still running,
  // with no two routines fighting over the time scale.
  const int me = ++_fx;
  // Starts from the scale in force now, so replacing a half-finished change causes no jump. Going
  // from 1 to 0.55 in one second, it stands at 0.775 after half a second.
  const float from = engine::Time::timeScale();
  const float g0 = grayscale ? grayscale->amount : 0.0f;
  // Counted in unscaled time, since the loop changes the very scale that would otherwise measure
  // it.
  for (float t = 0.0f; t < seconds && me == _fx; t += engine::Time::unscaledDeltaTime()) {
    const float u = t / seconds;
    engine::Time::SetTimeScale(from + (to - from) * u);
    if (engine::Grayscale* g = grayscale.Get()) g->amount = g0 + (grayTo - g0) * std::min(1.0f, u * seconds / 3.0f);
    co_await engine::WaitForEndOfFrame();
  }
  if (me != _fx) co_return;
  engine::Time::SetTimeScale(to);
  if (engine::Grayscale* g = grayscale.Get()) {
    g->amount = grayTo;
    // At zero gray the effect is switched off altogether; StartQuicktime enables it again.
    if (grayTo <= 0.0f) g->SetEnabled(false);
  }
}

void Minigame_TRAINROOF::ProcessInput(engine::Component* sender, InputState& input) {
  // Only the DOWN state counts; a button reported as PRESSING does not dodge.
  if (input.block != InputState::ButtonState::DOWN) return;
  if (sender == _gorm.Get()) {
    gormDodge = true;
    if (HUDButtonHint* h = gorm_hint.Get()) h->Hide();
  } else if (sender == _valix.Get()) {
    valixDodge = true;
    if (HUDButtonHint* h = valix_hint.Get()) h->Hide();
  }
}

void Minigame_TRAINROOF::EndQuicktime() {
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(TimeScaleTo(1.4f, 0.25f, 0.0f), engine::LifeToken(this));
  // Set before the sweep begins, because OnCharacterHitted ignores touches in every other phase.
  state = TrainRoofPhase::DAMAGER;
  for (auto [hero, dodge, hint, clip] :
       {std::tuple{_gorm.Get(), &gormDodge, gorm_hint.Get(), "stealth_idle"}, std::tuple{_valix.Get(), &valixDodge, valix_hint.Get(), "dodge_L_intro"}}) {
    if (!hero) continue;
    // A computer hero's flag is set here, since it never went through ProcessInput; without it the
    // obstacle would strike that hero. Gorm and Valix each get their own clip.
    if (*dodge || IsCpu(hero)) {
      *dodge = true;
      if (hint) hint->Hide();
      if (CharacterState* st = hero->currentState()) st->PlayAnimationByName(Anim::CUSTOM, clip, 0.0f);
    }
    if (hint && !IsCpu(hero)) hint->Hide();
  }
  if (engine::Object* t = danger_text.Get()) t->SetActive(false);
  for (const auto& r : SpawnedEnemiesList) Idle(r.Get());
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(Sweep(), engine::LifeToken(this));
  engine::Log::Infof("Minigame_TRAINROOF: the obstacle sweeps the roof (Gorm {}, Valix {})", gormDodge ? "ducks" : "stands",
                     valixDodge ? "dodges" : "stands");
}

engine::Routine Minigame_TRAINROOF::Sweep() {
  // Taken once, so the path stays fixed even if the marker moves during the sweep.
  const float cx = cameraFollow ? cameraFollow->transform().position().x : 0.0f;
  for (float t = 0.0f; t < 1.5f; t += engine::Time::deltaTime()) {
    if (LVL_TRAIN_RoofDamager* d = roofDamager.Get()) {
      engine::Vector3 p = d->transform().position();
      // Goes from 20 right of the centre to 20 left of it in 1.5 seconds of game time, passing the
      // centre at 0.75. Height and depth keep their values.
      p.x = cx + 20.0f - 40.0f * (t / 1.5f);
      d->transform().SetPosition(p);
    }
    co_await engine::WaitForEndOfFrame();
  }
  // Leaving DAMAGER first means a late touch no longer hurts. Jump runs from a later Update, after
  // the input has been given back here, so when Jump switches it off for the run, it stays off.
  state = TrainRoofPhase::JUMP;
  ResumeCharacters();
  if (LVL_TRAIN_RoofDamager* d = roofDamager.Get()) {
    engine::Vector3 p = d->transform().position();
    // Parked far to the left, out of the fighters' way until the next sweep.
    p.x = cx - 1000.0f;
    d->transform().SetPosition(p);
  }
}

void Minigame_TRAINROOF::ResumeCharacters() {
  InputOn(_gorm.Get(), true);
  InputOn(_valix.Get(), true);
  SetEnemiesInput(true);
  // Going to IDLE also takes the heroes out of the minigame state that StopCharacters put them in.
  Idle(_valix.Get());
  Idle(_gorm.Get());
  if (Director::exists()) Director::instance()->ToggleRules(true);
}

void Minigame_TRAINROOF::OnCharacterHitted(Character* character, IDamagerItem* damager) {
  // The trigger can fire whenever a fighter meets the obstacle; only the sweep turns a touch into
  // a blow.
  if (state != TrainRoofPhase::DAMAGER || !character) return;
  // The flags shield the two heroes only, so enemies on the roof are struck as well.
  if ((character == _gorm.Get() && gormDodge) || (character == _valix.Get() && valixDodge)) return;
  CharacterStateMachine* sm = character->stateMachine();
  if (!sm) return;
  // The hit is handed to the IDLE state, so a hero must leave the minigame state first. The push
  // of -3 points the way the obstacle travels.
  if (CharacterState* st = sm->ChangeState<CharacterState_IDLE>())
    st->ProcessHit(damager, engine::Vector3(-3.0f, 0.0f, 0.0f), DamagerHitType::HEAVY);
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot("event:/GORM/PUGNI/FistH");
  engine::Log::Infof("Minigame_TRAINROOF: the obstacle strikes {}", character->name());
}

void Minigame_TRAINROOF::Jump() {
  ++iQuickTime;
  // With `quicktimePerRoof` 2, the first obstacle brings the count to 1 and a new wave on the same
  // roof; the second brings it to 2 and the heroes move on.
  if (iQuickTime < quicktimePerRoof) {
    state = TrainRoofPhase::SPAWN;
    // Called directly, it sets FIGHT itself, so Update does not spawn the same wave again.
    SpawnEnemies();
    return;
  }
  iQuickTime = 0;
  // Must leave JUMP at once, or Update would call this again next frame and skip carriages.
  state = TrainRoofPhase::WAIT;
  InputOn(_gorm.Get(), false);
  InputOn(_valix.Get(), false);
  ++carrozza;
  Game* g = Game::exists() ? Game::instance() : nullptr;
  // Roofs are numbered 0 to 3, so the fight ends when the count reaches 4.
  if (carrozza > 3) {
    if (g) g->StartRoutine(EndLater(), engine::LifeToken(this));
    return;
  }
  const std::size_t i = static_cast<std::size_t>(carrozza);
  // `carrozza` is 1 to 3 here, so entry 0 of `cameraPos` is never read. A missing entry sends the
  // run to x 0.
  const float toX = i < cameraPos.size() && cameraPos[i] ? cameraPos[i]->transform().position().x : 0.0f;
  engine::Log::Infof("Minigame_TRAINROOF: on to carriage {}", carrozza);
  if (g) g->StartRoutine(MoveOn(toX), engine::LifeToken(this));
}

engine::Routine Minigame_TRAINROOF::MoveOn(float toX) {
  co_await engine::WaitForSeconds(2.0f);
  engine::Object* mark = cameraFollow.Get();
  const float fromX = mark ? mark->transform().position().x : toX;
  for (float t = 0.0f; t < 3.5f; t += engine::Time::deltaTime()) {
    // Fetched again every frame, because the marker may vanish while the routine waits.
    if ((mark = cameraFollow.Get())) {
      engine::Vector3 p = mark->transform().position();
      p.x = fromX + (toX - fromX) * (t / 3.5f);
      mark->transform().SetPosition(p);
    }
    // The heroes' own input is off, so the run is written into their state's input each frame. It
    // stops 5 short of the target: with `toX` 40, a hero is driven until x reaches 35.
    for (Character* c : {_gorm.Get(), _valix.Get()})
      if (c && c->transform().position().x < toX - 5.0f)
        if (CharacterState* st = c->currentState()) {
          st->inputState().lookVector = st->inputState().moveVector = engine::Vector3(1.0f, 0.0f, 0.0f);
          st->inputState().run = InputState::ButtonState::PRESSING;
        }
    co_await engine::WaitForEndOfFrame();
  }
  // The next Update spawns the new carriage's opening wave.
  state = TrainRoofPhase::SPAWN;
  InputOn(_gorm.Get(), true);
  InputOn(_valix.Get(), true);
}

engine::Routine Minigame_TRAINROOF::EndLater() {
  co_await engine::WaitForSeconds(2.0f);
  EndMinigame();
}

void Minigame_TRAINROOF::EndMinigame() {
  state = TrainRoofPhase::END;
  _running = false;
  engine::Log::Info("Minigame_TRAINROOF: the last carriage is won");
  // The heroes' input went quiet for the run to the next carriage; after the last one there is no
  // run, and without this the heroes would stand frozen for ever.
  InputOn(_gorm.Get(), true);
  InputOn(_valix.Get(), true);
  LMinigame::Exit();
  // The camera has followed the marker until now; it returns to whichever heroes exist.
  if (CameraManager* cam = CameraManager::Current()) {
    std::vector<engine::Transform*> heroes;
    for (Character* c : {_gorm.Get(), _valix.Get()})
      if (c) heroes.push_back(&c->transform());
    cam->FollowObjects(heroes, 2.0f);
  }
  SetEnabled(false);
}

void Minigame_TRAINROOF::Register(engine::TypeRegistry& reg) {
  using M = Minigame_TRAINROOF;
  // Only what scene data sets is listed. Phase, counters, enemy list and gray effect are run-time
  // values filled in by the fight itself.
  reg.Class<M>("Minigame_TRAINROOF")
      .Base<LMinigame>()
      .Field("roofDamager", &M::roofDamager)
      .Field("quicktimePerRoof", &M::quicktimePerRoof)
      .Field("cameraFollow", &M::cameraFollow)
      .Field("cameraPos", &M::cameraPos)
      .Field("enemyTemplates", &M::enemyTemplates)
      .Field("gorm_hint", &M::gorm_hint)
      .Field("valix_hint", &M::valix_hint)
      .Field("danger_text", &M::danger_text);
  reg.Class<LVL_TRAIN_RoofDamager>("LVL_TRAIN_RoofDamager")
      .Base<engine::Component>()
      .Field("minigame", &LVL_TRAIN_RoofDamager::minigame);
}

}  // namespace qor
