/*
 * Runs the laboratory's scripted moments: fades, the ladder, knock-downs, the security monitors,
 * the elevator's waves of enemies and the alarm. Short actions do their work in `_Start` and
 * `_End`, while longer ones are coroutines, mostly handed to `Game` through `Run`. Actors and
 * markers are looked up by object name and the heroes through `LevelManager`, so the strings here
 * must match the names in the level. The ladder loops run until `_End` clears the flag that
 * `_Start` raised, and `enemy` carries the latest elevator jumper through the first two waves.
 * Since a coroutine can outlast what it works on, handles are tested again after waits.
 */
#include "game/cutscenes/LVL_LAB_CutsceneScript.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/cutscenes/ViewStatic.h"
#include "game/levels/lab/LVL_LAB.h"
#include "game/levels/lab/LVL_LAB_Elevator.h"
#include "game/levels/lab/LVL_LAB_Props.h"
#include "game/services/Achievements.h"
#include "game/services/Localization.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using BS = InputState::ButtonState;
using steps::Agent;
using steps::Clip;
using steps::FadeInOf;
using steps::FadeOutOf;
using steps::Named;
using steps::OneShot;
using steps::PauseWait;
using steps::Play;
using steps::ScreenFade;
using steps::Show;
constexpr steps::Logger Logged{"LVL_LAB_CutsceneScript"};

engine::Camera* GameCam() {
  CameraManager* cm = CameraManager::Current();
  return cm ? cm->gameCamera.Get() : nullptr;
}
/// The standard shake (or a lighter one), the camera put back in its place at its end.
void CameraShake(float seconds, float strength, int vibrato) {
  // The tween runs on by itself after this returns. Its callback asks for the current manager at
  // that moment, so it captures nothing that could have gone by then.
  engine::Camera* cam = GameCam();
  if (!cam) return;
  engine::Tweens::ShakePosition(cam->transform(), seconds, strength, vibrato, 90.0f, false, true).OnComplete([] {
    if (CameraManager* c = CameraManager::Current()) c->ResetChildCameraPosition();
  });
}
void LadderClip(Character* h) {
  // Played as `CUSTOM`, the very animation `Ladder` polls to learn that a step is over. Under
  // another id that loop would not see the clip and would move on too soon.
  if (CharacterState* st = h ? h->currentState() : nullptr) st->PlayAnimationByName(Anim::CUSTOM, "ladder_down", 12.0f);
}
// Either a paused game or a current cutscene with a timescale of exactly 0 counts; one merely
// slowed to 0.5 does not.
bool Frozen() {
  Game* g = Game::instance();
  Cutscene* cs = Cutscene::currentCutscene.Get();
  return (g && g->isPaused()) || (cs && cs->cutsceneTimescale == 0.0f);
}
template <typename T>
T* Effect(engine::Object* o) {
  return o ? o->GetComponentInChildren<T>(true) : nullptr;
}
void NoiseOn(const engine::Ref<engine::Object>& o, bool on) {
  SetViewStatic(Effect<engine::Noise>(o.Get()), on);
}
void SetInputActive(Character* c, bool on) {
  if (IInput* in = c && c->commander() ? c->commander()->input() : nullptr) in->set_active(on);
}
template <typename S>
void ChangeTo(Character* c) {
  if (CharacterStateMachine* sm = c ? c->stateMachine() : nullptr) sm->ChangeState<S>();
}
/// Sends a runner along its ramp onto the elevator; false when no fighter has that name.
bool Runner(const std::string& name, const char* ramp, bool fromRight, engine::Ref<Character>& last) {
  Character* c = Named(name);
  if (!c) return false;
  // Overwritten by each runner found, so after a pair has been sent it names the second, or the
  // first if the second is missing.
  last = c;
  // Just the runners from the left get a draw order of their own here.
  if (!fromRight) LabDrawOrder(c, 3);
  c->gameObject()->AddComponent<LVL_LAB_EnemyRunAndJump>()->Jump(ramp, fromRight);
  return true;
}
// A missing object yields the origin, not an error, so a misspelt marker shows up as an enemy sent
// to (0, 0, 0).
Vector3 PositionOf(const std::string& name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->transform().position() : Vector3(0.0f);
}

}  // namespace

// The routine belongs to `Game` and can outlive this script, which is why the ones that touch
// members take a handle to it first. Without a `Game` the routine is dropped.
void LVL_LAB_CutsceneScript::Run(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r));
}

// ---- actions that act at once --------------------------------------------------------------------

#define QOR_LAB_NOEND(X) \
  void LVL_LAB_CutsceneScript::X##_End(CutsceneAction_SCRIPT&) { Logged(#X "_End"); }

// Ends after about 0.1 seconds while the shake it began goes on for 2.5; waiting for this routine
// is not waiting for the shake.
engine::Routine LVL_LAB_CutsceneScript::ShakeRoutine() {
  CameraShake(2.5f, 3.0f, 10);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
}

void LVL_LAB_CutsceneScript::Miao_Start(CutsceneAction_SCRIPT&) {
  Logged("Miao_Start");
  // The same routine as in `Shake_Start`, but started on the script itself instead of on `Game`.
  StartRoutine(ShakeRoutine());
}
// Supplies an `_End` that just logs, for actions with nothing to finish or undo.
QOR_LAB_NOEND(Miao)
void LVL_LAB_CutsceneScript::Shake_Start(CutsceneAction_SCRIPT&) {
  Logged("Shake_Start");
  Run(ShakeRoutine());
}
QOR_LAB_NOEND(Shake)

void LVL_LAB_CutsceneScript::FastFade_Start(CutsceneAction_SCRIPT&) {
  Logged("FastFade_Start");
  ScreenFade(true, 0.25f);
}
void LVL_LAB_CutsceneScript::FastFade_End(CutsceneAction_SCRIPT&) {
  Logged("FastFade_End");
  ScreenFade(false, 0.25f);
}
void LVL_LAB_CutsceneScript::Fade_Start(CutsceneAction_SCRIPT&) {
  Logged("Fade_Start");
  ScreenFade(true, 2.5f);
}
void LVL_LAB_CutsceneScript::Fade_End(CutsceneAction_SCRIPT&) {
  Logged("Fade_End");
  ScreenFade(false, 1.0f);
}
void LVL_LAB_CutsceneScript::EntranceFade_Start(CutsceneAction_SCRIPT&) {
  Logged("EntranceFade_Start");
  ScreenFade(true, 3.0f);
}
void LVL_LAB_CutsceneScript::EntranceFade_End(CutsceneAction_SCRIPT&) {
  Logged("EntranceFade_End");
  // Both heroes are parked far off before the fade is lifted; the other way round they would be
  // seen to vanish.
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (h) h->transform().SetPosition(Vector3(-1000.0f, 0.0f, 100.0f));
  ScreenFade(false, 1.0f);
}

#define QOR_LAB_FADE(X, who, how)                                   \
  void LVL_LAB_CutsceneScript::X##_Start(CutsceneAction_SCRIPT&) { \
    Logged(#X "_Start");                                            \
    how(who);                                                       \
  }                                                                 \
  QOR_LAB_NOEND(X)
// `who` is pasted into the body of `_Start`, so the lookup happens when the action begins and
// finds whoever is in the level at that time.
QOR_LAB_FADE(PilotaUnoFadeOut, Named("ScagnozzoPilota1"), FadeOutOf)
QOR_LAB_FADE(PilotaDueFadeOut, Named("ScagnozzoPilota2"), FadeOutOf)
QOR_LAB_FADE(GormFadeOut, LevelManager::Gorm(), FadeOutOf)
QOR_LAB_FADE(ValixFadeOut, LevelManager::Valix(), FadeOutOf)
QOR_LAB_FADE(GormFadeIn, LevelManager::Gorm(), FadeInOf)
QOR_LAB_FADE(ValixFadeIn, LevelManager::Valix(), FadeInOf)
#undef QOR_LAB_FADE

void LVL_LAB_CutsceneScript::LabStart_Start(CutsceneAction_SCRIPT&) {
  Logged("LabStart_Start");
  if (Character* g = LevelManager::Gorm()) {
    // Fixed places on the ladder, with Gorm 5.86 above Valix. The clip is started right after the
    // move so that neither is seen there in another pose; the descent itself is left to `Ladder`.
    g->transform().SetPosition(Vector3(-249.56f, 115.86f, 3.6f));
    LadderClip(g);
  }
  if (Character* v = LevelManager::Valix()) {
    v->transform().SetPosition(Vector3(-249.5f, 110.0f, 3.17f));
    LadderClip(v);
  }
}
QOR_LAB_NOEND(LabStart)

void LVL_LAB_CutsceneScript::AnalogPP_Start(CutsceneAction_SCRIPT&) {
  Logged("AnalogPP_Start");
  if (CameraManager* cm = CameraManager::Current()) {
    // `_End` switches off the same two effects, so one added here has to be added there as well.
    cm->EnablePostProcessComponent<engine::AnalogTV>(true);
    cm->EnablePostProcessComponent<engine::Vignette>(true);
  }
}
void LVL_LAB_CutsceneScript::AnalogPP_End(CutsceneAction_SCRIPT&) {
  Logged("AnalogPP_End");
  if (CameraManager* cm = CameraManager::Current()) {
    cm->EnablePostProcessComponent<engine::AnalogTV>(false);
    cm->EnablePostProcessComponent<engine::Vignette>(false);
  }
}

void LVL_LAB_CutsceneScript::DocColpito_Start(CutsceneAction_SCRIPT&) {
  Logged("DocColpito_Start");
  // An absolute x, not an offset: Doc ends at the same place wherever he stood.
  if (engine::Object* doc = engine::Object::Find("Doc")) engine::Tweens::MoveX(doc->transform(), 248.86f, 0.35f);
}
QOR_LAB_NOEND(DocColpito)

void LVL_LAB_CutsceneScript::WcTowel_Start(CutsceneAction_SCRIPT&) {
  Logged("WcTowel_Start");
  if (engine::Object* o = engine::Object::Find("TOWEL_DISPENCER"))
    if (auto* t = o->GetComponent<LVL_LAB_TowelPaper>()) t->SpawnPaper();
}
QOR_LAB_NOEND(WcTowel)

void LVL_LAB_CutsceneScript::WcElevator_Start(CutsceneAction_SCRIPT&) {
  Logged("WcElevator_Start");
  CameraManager* cm = CameraManager::Current();
  // Hung on the camera handler so that the backdrop travels with the view.
  if (engine::Object* bg = engine::Object::Find("WC_ELEVATOR_METAL_BG"); bg && cm && cm->gameCameraHandler())
    bg->transform().SetParent(cm->gameCameraHandler(), true);
  // The playing event is kept in a member because `_End` has to stop this very instance.
  if (AudioManager* a = AudioManager::instance())
    wcElevatorSound = a->PlayEvent("event:/LEVELS/LAB/ENVIROMENT/ElevatorMove", transform().position(), 1.0f);
  if (cm) cm->Shake(12.0f, 0.5f, true);
}
void LVL_LAB_CutsceneScript::WcElevator_End(CutsceneAction_SCRIPT&) {
  Logged("WcElevator_End");
  if (wcElevatorSound.IsValid()) {
    // Stopped before it is released, so that the sound can fade out instead of being cut.
    wcElevatorSound.Stop(engine::StopMode::AllowFadeout);
    wcElevatorSound.Release();
  }
  // Emptied so that a second `_End` finds no event to stop.
  wcElevatorSound = {};
}

void LVL_LAB_CutsceneScript::EndLevel_Start(CutsceneAction_SCRIPT&) {
  Logged("EndLevel_Start");
  ScreenFade(true, 5.0f);
}
void LVL_LAB_CutsceneScript::EndLevel_End(CutsceneAction_SCRIPT&) {
  Logged("EndLevel_End");
  // Completion waits for `_End`; the fade begun in `_Start` takes 5 seconds, so an action shorter
  // than that would finish the level before the screen is dark.
  if (Game* g = Game::instance()) g->LevelCompleteState();
}

// ---- ladder --------------------------------------------------------------------------------------

void LVL_LAB_CutsceneScript::GormLadder_Start(CutsceneAction_SCRIPT&) {
  Logged("GormLadder_Start");
  // Raised before the routine is started, because `Ladder` leaves at its first check if the flag
  // is down.
  gormIsMovingDownOnTheLadder = true;
  Run(Ladder(true));
}
void LVL_LAB_CutsceneScript::GormLadder_End(CutsceneAction_SCRIPT&) {
  Logged("GormLadder_End");
  gormIsMovingDownOnTheLadder = false;
}
void LVL_LAB_CutsceneScript::ValixLadder_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixLadder_Start");
  valixIsMovingDownOnTheLadder = true;
  Run(Ladder(false));
}
void LVL_LAB_CutsceneScript::ValixLadder_End(CutsceneAction_SCRIPT&) {
  Logged("ValixLadder_End");
  valixIsMovingDownOnTheLadder = false;
}

// Climbs down in steps: lower the hero by 2.3, replay the clip, wait until it has finished,
// repeat. From the place given in `LabStart_Start` Gorm goes from y 115.86 to 113.56 and then
// 111.26. A cleared flag is noticed between steps, so the step under way is played out.
engine::Routine LVL_LAB_CutsceneScript::Ladder(bool gorm) {
  engine::Ref<LVL_LAB_CutsceneScript> self(this);
  // The unequal delays keep the two heroes from stepping in unison.
  co_await engine::WaitForSeconds(gorm ? 0.85f : 0.5f);
  for (;;) {
    if (!self || !(gorm ? self->gormIsMovingDownOnTheLadder : self->valixIsMovingDownOnTheLadder)) co_return;
    Character* h = gorm ? LevelManager::Gorm() : LevelManager::Valix();
    if (!h) co_return;
    engine::Ref<Character> hero(h);
    // The drop and the restart of the clip happen with no wait between them, so the new height and
    // the first pose appear together.
    h->transform().SetPosition(h->transform().position() - Vector3(0.0f, 2.3f, 0.0f));
    LadderClip(h);
    if (CharacterDrawer* d = h->drawer()) d->Toggle(true);
    // Valix gives up a frame before the clip is polled, Gorm after it has ended. Either way a pass
    // contains at least one frame's wait, without which a clip that never shows as playing would
    // spin this loop forever.
    if (!gorm) co_await engine::WaitForEndOfFrame();
    while (hero && hero->drawer() && hero->drawer()->IsAnimationPlaying(Anim::CUSTOM)) {
      if (Frozen()) {
        // The clip is halted by hand for the length of the freeze and then resumed; left alone it
        // could run out meanwhile. The hero is tested again afterwards because he may have gone in
        // that time.
        hero->drawer()->StopAnimation();
        co_await PauseWait();
        if (hero && hero->drawer()) hero->drawer()->ResumeAnimation();
      }
      co_await engine::WaitForEndOfFrame();
    }
    if (gorm) co_await engine::WaitForEndOfFrame();
    co_await PauseWait();
  }
}

// ---- knock-downs ---------------------------------------------------------------------------------

QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, GormJump, GormJumpRoutine())
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, ValixJump, ValixJumpRoutine())
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, SecurityRoom_EnemiesFall, EnemiesFallRoutine())
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, SecurityRoom_GormJump, SecurityJump(true))
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, SecurityRoom_ValixJump, SecurityJump(false))
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, ToggleCam, ToggleCamRoutine())
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, EnemyJumpOnElevator2, Wave2())
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, EnemyJumpOnElevator3, Wave3())
QOR_SCRIPT_ROUTINE(LVL_LAB_CutsceneScript, EnemyJumpOnElevator4, Wave4())

#define QOR_WAIT(t)                        \
  co_await engine::WaitForSeconds(t); \
  co_await PauseWait()

engine::Routine LVL_LAB_CutsceneScript::GormJumpRoutine() {
  Clip(LevelManager::Gorm(), "stunned_dead");
  // `QOR_WAIT` expands to two statements, the timed wait and `PauseWait`, so under an `if` or a
  // loop it needs braces.
  QOR_WAIT(0.15f);
  // The enemy falls 0.15 seconds into Gorm's dive, with both sounds on the same beat. The shake
  // follows at 0.2, Gorm's recovery at 0.35 and his idle at 0.85.
  Clip(Named("CutsceneEnemy_entrance_2"), "pigeonFall");
  OneShot("event:/GORM/SPECIALS/Scrum");
  OneShot("event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt");
  QOR_WAIT(0.05f);
  CameraShake(2.5f, 3.0f, 10);
  QOR_WAIT(0.15f);
  Clip(LevelManager::Gorm(), "stunnedRes");
  QOR_WAIT(0.5f);
  Play(LevelManager::Gorm(), Anim::IDLE);
}

// The lighter counterpart of `GormJumpRoutine`: the enemy is hit at 0.2, the shake at 0.25 is far
// weaker (strength 0.1 against 3), and Valix is idle again at 0.65.
engine::Routine LVL_LAB_CutsceneScript::ValixJumpRoutine() {
  Clip(LevelManager::Valix(), "dodge_R_loop");
  QOR_WAIT(0.2f);
  Clip(Named("CutsceneEnemy_entrance_1"), "angelFall");
  OneShot("event:/VALIX/PUGNI/FistM");
  OneShot("event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt");
  QOR_WAIT(0.05f);
  CameraShake(0.5f, 0.1f, 1);
  QOR_WAIT(0.1f);
  Clip(LevelManager::Valix(), "dodge_R_outro");
  QOR_WAIT(0.3f);
  Play(LevelManager::Valix(), Anim::IDLE);
}

// Moves just the two enemies; the heroes' side of this moment is `SecurityJump`, a separate
// action. The timing between them therefore rests on when the cutscene starts each one.
engine::Routine LVL_LAB_CutsceneScript::EnemiesFallRoutine() {
  Clip(Named("CutsceneEnemy_ControlRoom_2"), "pigeonFall");
  OneShot("event:/VALIX/PUGNI/FistM");
  OneShot("event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt");
  QOR_WAIT(0.05f);
  Clip(Named("CutsceneEnemy_ControlRoom_1"), "angelFall");
  OneShot("event:/GORM/SPECIALS/Scrum");
  OneShot("event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt");
  QOR_WAIT(0.05f);
  CameraShake(2.5f, 3.0f, 10);
}

engine::Routine LVL_LAB_CutsceneScript::SecurityJump(bool gorm) {
  // Asks for the hero again at every use, so no pointer is held across the waits.
  auto hero = [gorm] { return gorm ? LevelManager::Gorm() : LevelManager::Valix(); };
  Clip(hero(), "run");
  QOR_WAIT(0.5f);
  Clip(hero(), gorm ? "stunned_dead" : "dodge_R_loop");
  // Two waits that add up to 0.3 seconds for both heroes (0.15 + 0.15 and 0.2 + 0.1), so both
  // begin to recover 0.8 seconds in. They part after that: Gorm is idle at 1.3, Valix at 1.1.
  QOR_WAIT(gorm ? 0.15f : 0.2f);
  QOR_WAIT(gorm ? 0.15f : 0.1f);
  Clip(hero(), gorm ? "stunnedRes" : "dodge_R_outro");
  QOR_WAIT(gorm ? 0.5f : 0.3f);
  Play(hero(), Anim::IDLE);
}

engine::Routine LVL_LAB_CutsceneScript::ToggleCamRoutine() {
  engine::Ref<LVL_LAB> lab = LVL_LAB::Instance;
  // A coroutine lambda keeps its captures in the lambda object, not in its own frame. `press` must
  // therefore outlive each call, which holds because every call is awaited here while the local
  // still exists.
  auto press = [lab](int step) -> engine::Routine {
    Clip(LevelManager::Valix(), "action");
    QOR_WAIT(0.25f);
    if (AudioManager* a = AudioManager::instance(); a && LevelManager::Valix())
      a->PlayEvent("event:/LEVELS/LAB/ENVIROMENT/RedButton", LevelManager::Valix()->transform().position(), 1.0f);
    Play(LevelManager::Valix(), Anim::IDLE);
    if (!lab) co_return;
    // In the order in which the monitor shows them. A press swaps `views[step]` for `views[step +
    // 1]`, so with four views `step` may be 0, 1 or 2; 3 would read past the end.
    const engine::Ref<engine::Object> views[4] = {lab->securityCamera_Elevator, lab->securityCamera_Corridor2,
                                                  lab->securityCamera_Stairs, lab->securityCamera_Rocket};
    Show(views[step], false);
    Show(views[step + 1], true);
    // The new view opens under static, which is cleared a quarter of a second later.
    NoiseOn(views[step + 1], true);
    QOR_WAIT(0.25f);
    NoiseOn(views[step + 1], false);
  };
  QOR_WAIT(0.65f);
  co_await press(0);
  QOR_WAIT(1.0f);
  co_await press(1);
  QOR_WAIT(0.75f);
  co_await press(2);
  engine::Log::Info("LVL_LAB_CutsceneScript: the monitor shows the rocket");
}

// ---- the elevator's waves ------------------------------------------------------------------------

void LVL_LAB_CutsceneScript::EnemyJumpOnElevator_Start(CutsceneAction_SCRIPT&) {
  Logged("EnemyJumpOnElevator_Start");
  // Set before `Run`, since `Wave1` begins by reading it.
  enemy = Named("ELEVATOR_EnemyBase");
  Run(Wave1());
  Agent(Named("EnemyMuscle_ELEVATOR_FLOOR1"), false);
}
QOR_LAB_NOEND(EnemyJumpOnElevator)

engine::Routine LVL_LAB_CutsceneScript::Wave1() {
  // Tested in every round, because the script may be gone by then and `Runner` writes into its
  // `enemy` member.
  engine::Ref<LVL_LAB_CutsceneScript> self(this);
  if (Character* first = enemy.Get()) {
    // Detached first, so that the jump is not carried along by a moving parent.
    first->transform().SetParent(nullptr, true);
    first->gameObject()->AddComponent<LVL_LAB_EnemyJump>()->Jump(Vector3(51.0f, 0.0f, 0.6f));
  } else {
    engine::Log::Error("LVL_LAB_CutsceneScript: no \"ELEVATOR_EnemyBase\" to jump onto the elevator");
  }
  QOR_WAIT(0.1f);
  QOR_WAIT(0.1f);
  co_await engine::WaitForFixedUpdate();
  co_await PauseWait();
  // Numbering starts at 2 because the first enemy has no number and has already jumped. That makes
  // 12 rounds of up to two runners, 0.9 seconds apart, about 10.8 seconds in all. A name that is
  // not found is passed over without shortening the round.
  for (int i = 2; i <= 13; ++i) {
    if (!self) co_return;
    Runner("ELEVATOR_EnemyBase" + std::to_string(i), "ELEVATOR_RAMP_DX_SPAWN", true, self->enemy);
    Runner("ELEVATOR_EnemyBaseSX" + std::to_string(i), "ELEVATOR_RAMP_SX_SPAWN", false, self->enemy);
    QOR_WAIT(0.9f);
  }
  engine::Log::Info("LVL_LAB_CutsceneScript: the first elevator wave is sent");
}

engine::Routine LVL_LAB_CutsceneScript::Wave2() {
  engine::Ref<LVL_LAB_CutsceneScript> self(this);
  // Looked up before the runners are sent but used only after them, some 11 seconds in, hence the
  // repeated tests of the handle further down.
  engine::Ref<Character> strong(Named("EnemyMuscle_ELEVATOR_FLOOR1"));
  Agent(strong.Get(), false);
  QOR_WAIT(2.1f);
  // Six rounds at 1.25 seconds take 7.5; the strong enemy then follows after a further 1.25 and
  // two short waits.
  for (int i = 1; i <= 6; ++i) {
    if (!self) co_return;
    Runner("ELEVATOR_2_EnemyBase" + std::to_string(i), "ELEVATOR_RAMP_DX2_SPAWN", true, self->enemy);
    Runner("ELEVATOR_2_EnemyBaseSX" + std::to_string(i), "ELEVATOR_RAMP_SX2_SPAWN", false, self->enemy);
    QOR_WAIT(1.25f);
  }
  co_await engine::WaitForSeconds(1.25f);
  QOR_WAIT(0.1f);
  if (!strong) co_return;
  Agent(strong.Get(), false);
  Clip(strong.Get(), "run");
  QOR_WAIT(0.1f);
  if (!strong) co_return;
  strong->transform().SetParent(nullptr, true);
  engine::Tweens::Move(strong->transform(), PositionOf("MUSCLED_SPAWN_1"), 0.5f);
  co_await engine::WaitForSeconds(0.5f);
  if (!strong) co_return;
  // The body is given after the half-second move has ended, so that physics and the tween do not
  // both drive the enemy.
  LabGiveBody(strong->gameObject());
  strong->gameObject()->AddComponent<LVL_LAB_EnemyJump>()->isStrong = true;
  Clip(strong.Get(), "hit");
  LabDrawOrder(strong.Get(), 0);
  QOR_WAIT(1.25f);
}

engine::Routine LVL_LAB_CutsceneScript::Wave3() {
  QOR_WAIT(9.1f);
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "EnemyMuscled_ELEVATOR_FLOOR2_" + std::to_string(i);
    engine::Log::Info(name);
    // Looked up when his turn comes. If he is missing the loop goes on to the next number after
    // just 0.1 seconds, without the long random gap at the bottom.
    engine::Ref<Character> strong(Named(name));
    QOR_WAIT(0.1f);
    if (!strong) continue;
    Agent(strong.Get(), false);
    Clip(strong.Get(), "run");
    QOR_WAIT(0.1f);
    if (!strong) continue;
    strong->transform().SetParent(nullptr, true);
    // Placed straight on his own marker, unlike the strong enemy of `Wave2`, who runs to his; the
    // body can therefore be given at once.
    strong->transform().SetPosition(PositionOf("MUSCLED_SPAWN_2_" + std::to_string(i)));
    // The sentence numbers run 14 ahead of the enemies: number 1 speaks CS_LAB05_E_15 and number 4
    // CS_LAB05_E_18.
    if (DialogManager* dm = DialogManager::Current())
      dm->ShowBaloon(Localization::GetSentence("CS_LAB05_E_" + std::to_string(i + 14)), strong.Get(), 3.0f, "", false);
    LabGiveBody(strong->gameObject());
    if (CharacterCommander* comm = strong->commander()) comm->PlugAI<AI_FC>("EnemyMuscled/Idle");
    strong->gameObject()->AddComponent<LVL_LAB_EnemyJump>()->isStrong = true;
    Clip(strong.Get(), "hit");
    LabDrawOrder(strong.Get(), 0);
    QOR_WAIT(engine::Random::Range(2.5f, 3.5f));
  }
}

engine::Routine LVL_LAB_CutsceneScript::Wave4() {
  QOR_WAIT(9.1f);
  // Looked up after the long wait, so the error below means that he is missing at the moment he is
  // needed.
  engine::Ref<Character> fat(Named("ELEVATOR_EnemyFat"));
  if (!fat) {
    engine::Log::Error("LVL_LAB_CutsceneScript: no \"ELEVATOR_EnemyFat\" to break the elevator");
    co_return;
  }
  QOR_WAIT(0.1f);
  if (!fat) co_return;
  Agent(fat.Get(), false);
  Clip(fat.Get(), "run");
  QOR_WAIT(0.1f);
  if (!fat) co_return;
  fat->transform().SetParent(nullptr, true);
  engine::Ref<engine::Rigidbody> body;
  // The second argument hands back the new body, which the push below needs.
  LabGiveBody(fat->gameObject(), &body);
  QOR_WAIT(0.1f);
  if (!fat) co_return;
  // Equal parts left and up, so he sets off at 45 degrees. Being an impulse, the speed it gives
  // depends on his mass.
  if (body) body->AddForce(Vector3(-1.85f, 1.85f, 0.0f), engine::ForceMode::Impulse);
  if (CharacterCommander* comm = fat->commander()) comm->PlugAI<AI_FC>("EnemyFat/Idle");
  LabDrawOrder(fat.Get(), 0);
  QOR_WAIT(0.1f);
  if (!fat) co_return;
  // Added last, after the push and a further 0.1 seconds, so the jump component starts on an enemy
  // already in flight.
  fat->gameObject()->AddComponent<LVL_LAB_EnemyJump>()->isFat = true;
  Clip(fat.Get(), "hit_low");
}

// ---- the alarm and the door ----------------------------------------------------------------------

void LVL_LAB_CutsceneScript::Alarm_Start(CutsceneAction_SCRIPT&) {
  Logged("Alarm_Start");
  // The two routines run side by side: the tint takes 8 seconds, and the heroes' flight starts 3.5
  // seconds in and lasts about 2. Neither is stopped by `_End`.
  Run(AlarmTint());
  Run(AlarmRunAway());
}
void LVL_LAB_CutsceneScript::Alarm_End(CutsceneAction_SCRIPT&) {
  Logged("Alarm_End");
  LVL_LAB::AlarmOff();
}

engine::Routine LVL_LAB_CutsceneScript::AlarmTint() {
  engine::Camera* cam = GameCam();
  engine::BrightnessContrastGamma* bcg = cam ? Effect<engine::BrightnessContrastGamma>(cam->gameObject()) : nullptr;
  if (!bcg) co_return;
  engine::Ref<engine::BrightnessContrastGamma> fx(bcg);
  // Read before the first change, so that each flash returns to the camera's own setting and not
  // to an assumed default.
  const Vector3 kept = bcg->contrastCoeff;
  // Four flashes of one second tinted and one second normal. The effect is tested before each
  // write, since the camera may be gone after a wait.
  for (int i = 0; i < 4; ++i) {
    if (fx) fx->contrastCoeff = Vector3(0.0f, 1.0f, 1.0f);
    QOR_WAIT(1.0f);
    if (fx) fx->contrastCoeff = kept;
    QOR_WAIT(1.0f);
  }
}

engine::Routine LVL_LAB_CutsceneScript::AlarmRunAway() {
  QOR_WAIT(3.5f);
  Character* heroes[2] = {LevelManager::Gorm(), LevelManager::Valix()};
  // The raw pointers serve up to the first wait below; from there on the heroes are reached
  // through these handles.
  engine::Ref<Character> g(heroes[0]), v(heroes[1]);
  for (Character* h : heroes) {
    Agent(h, true);
    // The player's input is switched off so that it does not overwrite the values written by hand
    // below.
    SetInputActive(h, false);
  }
  // Out of the cutscene state and into idle, so that the heroes answer to the input written below
  // and run through their normal states.
  ChangeTo<CharacterState_IDLE>(g.Get());
  ChangeTo<CharacterState_IDLE>(v.Get());
  float run = 0.0f;
  // The frame's time is added after `PauseWait`, so the length of a pause is not summed up. The
  // loop ends on the first frame at or past 2 seconds.
  while (run < 2.0f) {
    co_await engine::WaitForEndOfFrame();
    co_await PauseWait();
    run += engine::Time::deltaTime();
    for (Character* h : {g.Get(), v.Get()}) {
      IInput* in = h && h->commander() ? h->commander()->input() : nullptr;
      if (!in) continue;
      // Written anew each frame as a held button; moving and looking share a vector, so the heroes
      // face the way they run, towards smaller x.
      in->state().run = BS::PRESSING;
      in->state().moveVector = Vector3(-1.5f, 0.0f, 0.0f);
      in->state().lookVector = Vector3(-1.5f, 0.0f, 0.0f);
    }
  }
  // Back in the cutscene state before the input is switched on again; in the reverse order the
  // player could steer for a moment.
  ChangeTo<CharacterState_CUTSCENE>(g.Get());
  ChangeTo<CharacterState_CUTSCENE>(v.Get());
  SetInputActive(g.Get(), true);
  SetInputActive(v.Get(), true);
  engine::Log::Info("LVL_LAB_CutsceneScript: the heroes ran off from the alarm");
}

void LVL_LAB_CutsceneScript::OpenElevatorDoor_Start(CutsceneAction_SCRIPT&) {
  Logged("OpenElevatorDoor_Start");
  ScreenFade(true, 1.0f);
}
void LVL_LAB_CutsceneScript::OpenElevatorDoor_End(CutsceneAction_SCRIPT&) {
  Logged("OpenElevatorDoor_End");
  // Removed before the fade is lifted, so the door and corridor disappear while the screen is
  // still covered.
  for (const char* n : {"LEVEL_ELEVATOR_DOOR", "LEVEL_CORRIDOR_1"})
    if (engine::Object* o = engine::Object::Find(n)) o->SetActive(false);
  ScreenFade(false, 1.0f);
  // One alarm is enough to lose the achievement: the count must still be 0 when the door opens.
  if (LVL_LAB* lab = LVL_LAB::Instance.Get(); lab && lab->alarmCount == 0) {
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::METAL_ZADUZ_SOLID);
    engine::Log::Info("LVL_LAB_CutsceneScript: no alarm raised, METAL_ZADUZ_SOLID");
  }
}
#undef QOR_WAIT
#undef QOR_LAB_NOEND

void LVL_LAB_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_LAB_CutsceneScript;
  auto c = reg.Class<S>("LVL_LAB_CutsceneScript");
  // No fields are bound, because the actors are found by name while the scenes run.
  c.Base<CutsceneScript>();
  // The actions are registered by name, so one that is written above but left out of this list
  // cannot be found through the registry.
  QOR_SCRIPT_METHODS(c, S, Miao)
  QOR_SCRIPT_METHODS(c, S, Shake)
  QOR_SCRIPT_METHODS(c, S, FastFade)
  QOR_SCRIPT_METHODS(c, S, PilotaUnoFadeOut)
  QOR_SCRIPT_METHODS(c, S, PilotaDueFadeOut)
  QOR_SCRIPT_METHODS(c, S, ValixFadeOut)
  QOR_SCRIPT_METHODS(c, S, ValixFadeIn)
  QOR_SCRIPT_METHODS(c, S, GormFadeIn)
  QOR_SCRIPT_METHODS(c, S, GormFadeOut)
  QOR_SCRIPT_METHODS(c, S, Fade)
  QOR_SCRIPT_METHODS(c, S, EntranceFade)
  QOR_SCRIPT_METHODS(c, S, LabStart)
  QOR_SCRIPT_METHODS(c, S, GormLadder)
  QOR_SCRIPT_METHODS(c, S, ValixLadder)
  QOR_SCRIPT_METHODS(c, S, GormJump)
  QOR_SCRIPT_METHODS(c, S, ValixJump)
  QOR_SCRIPT_METHODS(c, S, SecurityRoom_EnemiesFall)
  QOR_SCRIPT_METHODS(c, S, SecurityRoom_GormJump)
  QOR_SCRIPT_METHODS(c, S, SecurityRoom_ValixJump)
  QOR_SCRIPT_METHODS(c, S, ToggleCam)
  QOR_SCRIPT_METHODS(c, S, AnalogPP)
  QOR_SCRIPT_METHODS(c, S, DocColpito)
  QOR_SCRIPT_METHODS(c, S, WcTowel)
  QOR_SCRIPT_METHODS(c, S, WcElevator)
  QOR_SCRIPT_METHODS(c, S, EndLevel)
  QOR_SCRIPT_METHODS(c, S, EnemyJumpOnElevator)
  QOR_SCRIPT_METHODS(c, S, EnemyJumpOnElevator2)
  QOR_SCRIPT_METHODS(c, S, EnemyJumpOnElevator3)
  QOR_SCRIPT_METHODS(c, S, EnemyJumpOnElevator4)
  QOR_SCRIPT_METHODS(c, S, Alarm)
  QOR_SCRIPT_METHODS(c, S, OpenElevatorDoor)
}

}  // namespace qor
