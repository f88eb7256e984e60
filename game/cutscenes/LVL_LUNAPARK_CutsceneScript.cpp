/*
 * Stages the fun park level's scripted moments as pairs of start and end callbacks on cutscene
 * actions. Quick effects happen inside the start callback, while timed sequences are coroutines
 * handed to Game through OnGame, and no end callback stops them. Where an action has to last as
 * long as a clip or a routine, its start callback writes the duration into the action. Some steps
 * depend on earlier ones: MomAndBimba hides the girl that StopHorses later shows, and
 * ExitBumpercars puts the boss on the mark that GormColpisceKnacks walks up to.
 */
#include "game/cutscenes/LVL_LUNAPARK_CutsceneScript.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Carousel.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Dougther.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_JUMP.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using engine::Vector3;
using steps::Clip;
using steps::Named;
using steps::PauseWait;
using steps::Play;
constexpr steps::Logger Logged{"LVL_LUNAPARK_CutsceneScript"};

// Changes the clip behind an animation slot and plays nothing itself, so callers that want the new
// clip on screen at once follow it with Play. A null character or one without a drawer is left
// alone.
void Bind(Character* c, Anim a, const char* clip) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->SetAnimationClipName(a, clip, false);
}
// Gives 0 when the character, its drawer or the clip is missing, so an action timed by it gets a
// zero duration instead of failing.
float Length(Character* c, const char* clip) {
  const CharacterDrawer* d = c ? c->drawer() : nullptr;
  const engine::SpriteAnimationClip* k = d ? d->GetClipByName(clip) : nullptr;
  return k ? k->length() : 0.0f;
}
// Unit direction from one character to the other: from (0,0,0) to (3,0,4) the length is 5 and the
// result (0.6,0,0.8). A missing character, or two closer than 1e-5, gives the zero vector, which
// keeps the division away from zero.
Vector3 Towards(const Character* from, const Character* to) {
  if (!from || !to) return Vector3(0.0f);
  const Vector3 d = to->GetPosition() - from->GetPosition();
  const float l = glm::length(d);
  return l < 1e-5f ? Vector3(0.0f) : d / l;
}
// Takes the routine by value and moves it into Game, which then owns its run. Without a Game
// nothing is started and the routine is dropped.
template <typename R>
void OnGame(R routine) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(routine));
}
}  // namespace

// ---- the tickets ---------------------------------------------------------------------------------

void LVL_LUNAPARK_tickets::Show() {
  if (engine::Object* d = drawer.Get()) d->SetActive(true);
}
void LVL_LUNAPARK_tickets::Hide() {
  if (engine::Object* d = drawer.Get()) d->SetActive(false);
}
void LVL_LUNAPARK_tickets::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_LUNAPARK_tickets>("LVL_LUNAPARK_tickets")
      .Base<engine::Component>()
      .Field("drawer", &LVL_LUNAPARK_tickets::drawer);
}

// ---- the callbacks -------------------------------------------------------------------------------

void LVL_LUNAPARK_CutsceneScript::EndLevel_Start(CutsceneAction_SCRIPT&) { Logged("EndLevel_Start"); }
void LVL_LUNAPARK_CutsceneScript::EndLevel_End(CutsceneAction_SCRIPT&) {}

// The sound is placed at the camera handler's position as it is now, or at the origin when there
// is no camera. The position is read once and not updated here afterwards.
void LVL_LUNAPARK_CutsceneScript::CrowdSound_Start(CutsceneAction_SCRIPT&) {
  Logged("CrowdSound_Start");
  CameraManager* cm = CameraManager::Current();
  engine::Transform* handler = cm ? cm->gameCameraHandler() : nullptr;
  if (AudioManager* a = AudioManager::instance()) {
    // The instance is kept in a member because CrowdSound_End needs it to stop the sound.
    crowd_event = a->PlayEvent(kCrowd, handler ? handler->position() : Vector3(0.0f), 1.0f);
    crowd_event.SetParameter("Hype", 100.0f);
    crowd_event.SetParameter("Volume", 100.0f);
  }
}
void LVL_LUNAPARK_CutsceneScript::CrowdSound_End(CutsceneAction_SCRIPT&) {
  Logged("CrowdSound_End");
  // The instance is not valid if the start callback found no AudioManager. The music below starts
  // in either case.
  if (crowd_event.IsValid()) crowd_event.Stop(engine::StopMode::AllowFadeout);
  AudioManager::PlayMusic(kMusic, 1.0f);
}

// The presenter is fetched through his handle again after every wait, since he may be gone by the
// time the routine resumes.
engine::Routine LVL_LUNAPARK_CutsceneScript::SpeakerTalkRoutine() {
  speaker = Named("Presentatore");
  Clip(speaker.Get(), "speakingLONG");
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.5f);
  Clip(speaker.Get(), "idleSpeaking");
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.5f);
  Clip(speaker.Get(), "speakingLONG");
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.0f);
  Clip(speaker.Get(), "idleSpeaking");
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.0f);
  Play(speaker.Get(), Anim::IDLE);
}
void LVL_LUNAPARK_CutsceneScript::SpeakerTalk_Start(CutsceneAction_SCRIPT& a) {
  Logged("SpeakerTalk_Start");
  // Equals the sum of the waits in SpeakerTalkRoutine, 1.5 + 0.5 + 1.0 + 1.0, so a change to one
  // of them has to be matched here.
  a.duration = 4.0f;
  OnGame(SpeakerTalkRoutine());
}
void LVL_LUNAPARK_CutsceneScript::SpeakerTalk_End(CutsceneAction_SCRIPT&) { Logged("SpeakerTalk_End"); }

engine::Routine LVL_LUNAPARK_CutsceneScript::SpeakerEscapeRoutine() {
  speaker = Named("Presentatore");
  float timer = 0.0f;
  // Runs for three seconds of summed frame time. The move and look input is written again each
  // frame, on whatever state is current then, so a change of state does not end the run.
  while (timer < 3.0f) {
    timer += engine::Time::deltaTime();
    if (Character* s = speaker.Get())
      if (CharacterState* st = s->currentState()) st->inputState().moveVector = st->inputState().lookVector = Vector3(1, 0, 0);
    co_await PauseWait();
    co_await engine::NextFrame();
  }
  // The agent is switched off before the position is written directly below, so that navigation
  // does not steer him while he is being placed.
  if (Character* s = speaker.Get())
    if (engine::NavMeshAgent* agent = s->agent()) agent->SetEnabled(false);
  co_await engine::WaitForSeconds(0.1f);
  if (Character* s = speaker.Get()) {
    Play(s, Anim::IDLE);
    // A fixed spot, so he ends in the same place however far the run carried him.
    s->transform().SetPosition(Vector3(7.19f, -1.86f, 5.18f));
  }
}
void LVL_LUNAPARK_CutsceneScript::SpeakerEscape_Start(CutsceneAction_SCRIPT& a) {
  Logged("SpeakerEscape_Start");
  // Covers the run only. The move to the final spot comes after a further 0.1 s wait, once this
  // time is up.
  a.duration = 3.0f;
  OnGame(SpeakerEscapeRoutine());
}
void LVL_LUNAPARK_CutsceneScript::SpeakerEscape_End(CutsceneAction_SCRIPT&) { Logged("SpeakerEscape_End"); }

void LVL_LUNAPARK_CutsceneScript::GormJump_Start(CutsceneAction_SCRIPT& a) {
  Logged("GormJump_Start");
  Character* g = LevelManager::Gorm();
  engine::Object* mark = engine::Object::Find("GormJumpPosition");
  // Both the hero and the mark are required: without the mark Gorm does not enter the fall at all,
  // unlike Valix in ValixJump_Start.
  if (g && mark)
    if (CharacterStateMachine* sm = g->stateMachine())
      if (auto* fall = sm->ChangeState<CharacterState_FALL>()) {
        // Speed and landing point belong to the fall state, so they can be set only once
        // ChangeState has returned it.
        fall->SetFallSpeed(6.0f);
        fall->SetGround(mark->transform().position());
      }
  a.duration = 1.0f;
}
void LVL_LUNAPARK_CutsceneScript::GormJump_End(CutsceneAction_SCRIPT&) {}

void LVL_LUNAPARK_CutsceneScript::ValixAttack_Start(CutsceneAction_SCRIPT& a) {
  Logged("ValixAttack_Start");
  valix_target_1 = Named("CS01_ScPilota3_1");
  valix_target_2 = Named("CS01_ScPilota3_2");
  Character* v = LevelManager::Valix();
  if (CharacterState* st = v ? v->currentState() : nullptr) st->inputState().lookVector = Towards(v, valix_target_1.Get());
  Clip(v, "kick_R");
  // Lasts as long as the kick clip, so ValixAttack_End returns him to idle when the kick is done.
  // GormAttack is timed the same way.
  a.duration = Length(v, "kick_R");
}
void LVL_LUNAPARK_CutsceneScript::ValixAttack_End(CutsceneAction_SCRIPT&) { Play(LevelManager::Valix(), Anim::IDLE); }

void LVL_LUNAPARK_CutsceneScript::GormAttack_Start(CutsceneAction_SCRIPT& a) {
  Logged("GormAttack_Start");
  gorm_target_1 = Named("CS01_ScPilota2_1");
  gorm_target_2 = Named("CS01_ScPilota2_2");
  Character* g = LevelManager::Gorm();
  if (g) g->SetDirection(Towards(g, gorm_target_1.Get()));
  Clip(g, "fist_R_D");
  a.duration = Length(g, "fist_R_D");
}
void LVL_LUNAPARK_CutsceneScript::GormAttack_End(CutsceneAction_SCRIPT&) { Play(LevelManager::Gorm(), Anim::IDLE); }

engine::Routine LVL_LUNAPARK_CutsceneScript::StopHorsesRoutine() {
  // Carousel and girl are held as handles because the routine spans many frames and either may be
  // destroyed between them.
  engine::Ref<LVL_LUNAPARK_Carousel> carousel(engine::Object::FindObjectOfType<LVL_LUNAPARK_Carousel>());
  engine::Object* girlObject = engine::Object::Find("Doughter");
  engine::Ref<engine::SpriteAnimator> girl(girlObject ? girlObject->GetComponent<engine::SpriteAnimator>() : nullptr);
  // Puts back the plain idle clip that MomAndBimba_Start had replaced with "idle_doughter". The
  // bind comes first so that Play shows the new clip.
  if (Character* mom = Named("Mamma")) {
    Bind(mom, Anim::IDLE, "idle");
    Play(mom, Anim::IDLE);
  }
  if (LVL_LUNAPARK_Carousel* c = carousel.Get()) c->BringToStopPos();
  // Slowed to a crawl; the ride stops when the girl's horse comes round to her getting-off place.
  // With no girl riding there is no such place: the crawl ends the ride instead of going on for ever.
  if (!girl) engine::Log::Warning("LVL_LUNAPARK_CutsceneScript: no \"Doughter\" on the carousel, it stops at its crawl");
  // Speed drops by 20 per second but not below 10: from 50 it reaches 10 after two seconds and
  // stays there until a stop condition sets it to 0. A carousel already standing still skips the
  // loop.
  while (carousel && carousel->speed > 0.0f) {
    co_await PauseWait();
    co_await engine::NextFrame();
    // Fetched again because the carousel may have vanished during the wait, after the loop
    // condition was checked.
    LVL_LUNAPARK_Carousel* c = carousel.Get();
    if (!c) break;
    c->speed = std::max(10.0f, c->speed - 20.0f * engine::Time::deltaTime());
    const engine::SpriteAnimator* a = girl.Get();
    // With a girl whose sprite is missing, neither stop condition below can hold, so the ride goes
    // on at its crawl until a sprite is there. The sprite name is compared exactly and must match
    // the asset.
    const engine::BaseSprite* shown = a ? a->sprite() : nullptr;
    if (shown ? shown->CurrentSpriteName() == "C_doughter_carousel_008" : (!a && c->speed <= 10.0f)) c->speed = 0.0f;
  }
  Logged("the carousel stands still");
  engine::SpriteAnimator* a = girl.Get();
  // Without a riding girl there is nobody to dismount, and "Bambina" is not shown by this routine.
  if (!a) co_return;
  // Switched off before the dismount clip starts, so the riding behaviour is no longer active
  // while the clip plays.
  if (auto* rider = a->gameObject()->GetComponent<LVL_LUNAPARK_Dougther>()) rider->SetEnabled(false);
  a->Play("dismountLong");
  // Waits on the clip itself rather than a fixed time. The handle test ends the wait if the girl
  // is destroyed meanwhile.
  while (girl && girl->IsPlaying("dismountLong")) {
    co_await PauseWait();
    co_await engine::NextFrame();
  }
  // The riding girl is hidden and the "Bambina" character shown with no wait between, so the swap
  // falls within one frame and she is neither doubled nor missing.
  if (engine::SpriteAnimator* g = girl.Get())
    if (engine::BaseSprite* r = g->sprite()) r->SetEnabled(false);
  if (Character* b = Named("Bambina"))
    if (CharacterDrawer* d = b->drawer()) d->Toggle(true);
  Logged("the girl is off the carousel");
}
// The action's duration is left as it is: the length of the stop depends on when the right sprite
// comes round and is not known in advance.
void LVL_LUNAPARK_CutsceneScript::StopHorses_Start(CutsceneAction_SCRIPT&) {
  Logged("StopHorses_Start");
  OnGame(StopHorsesRoutine());
}
void LVL_LUNAPARK_CutsceneScript::StopHorses_End(CutsceneAction_SCRIPT&) {}

// Only the idle binding changes, and it stays until another callback rebinds it, as
// TamarroOff_Start does with "idle".
void LVL_LUNAPARK_CutsceneScript::TamarroOn_Start(CutsceneAction_SCRIPT&) { Bind(Named("Miniboss"), Anim::IDLE, "idle_pause_R"); }
void LVL_LUNAPARK_CutsceneScript::TamarroOn_End(CutsceneAction_SCRIPT&) {}
void LVL_LUNAPARK_CutsceneScript::TamarroOff_Start(CutsceneAction_SCRIPT&) { Bind(Named("Miniboss"), Anim::IDLE, "idle"); }
void LVL_LUNAPARK_CutsceneScript::TamarroOff_End(CutsceneAction_SCRIPT&) {}
void LVL_LUNAPARK_CutsceneScript::TamarroAching_Start(CutsceneAction_SCRIPT&) {
  Logged("TamarroAching_Start");
  Character* m = Named("Miniboss");
  // Walk and idle are both rebound, so the boss looks hurt whether he moves or stands.
  Bind(m, Anim::WALK, "walkAching");
  Bind(m, Anim::IDLE, "idleStunned");
}
void LVL_LUNAPARK_CutsceneScript::TamarroAching_End(CutsceneAction_SCRIPT&) {}

void LVL_LUNAPARK_CutsceneScript::TicketsShow_Start(CutsceneAction_SCRIPT&) {
  Logged("TicketsShow_Start");
  if (auto* t = engine::Object::FindObjectOfType<LVL_LUNAPARK_tickets>()) t->Show();
}
void LVL_LUNAPARK_CutsceneScript::TicketsShow_End(CutsceneAction_SCRIPT&) {
  Logged("TicketsShow_End");
  if (auto* t = engine::Object::FindObjectOfType<LVL_LUNAPARK_tickets>()) t->Hide();
}

// The heroes walk out of a building they were hidden in: shown, three steps toward the viewer.
engine::Routine LVL_LUNAPARK_CutsceneScript::ArcadeExitRoutine() {
  Character* boss = Named("Miniboss");
  // Held as a handle because the first use comes after a wait.
  engine::Ref<Character> miniboss(boss);
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.5f);
  if (CharacterDrawer* d = miniboss.Get() ? miniboss.Get()->drawer() : nullptr) d->FadeIn();
  co_await PauseWait();
  co_await engine::WaitForSeconds(2.25f);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    if (CharacterDrawer* d = h->drawer()) d->FadeIn();
    Play(h, Anim::WALK);
    const Vector3 p = h->transform().position();
    // Moves three units along x and three back along z in one second: from (10,0,5) to (13,0,2).
    engine::Tweens::Move(h->transform(), {p.x + 3.0f, p.y, p.z - 3.0f}, 1.0f).SetEase(engine::Ease::Linear);
    h->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
  }
  co_await PauseWait();
  // Slightly longer than the one-second tween, so the heroes do not turn idle while still gliding.
  co_await engine::WaitForSeconds(1.1f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}
void LVL_LUNAPARK_CutsceneScript::ArcadeExit_Start(CutsceneAction_SCRIPT&) {
  Logged("ArcadeExit_Start");
  OnGame(ArcadeExitRoutine());
}
void LVL_LUNAPARK_CutsceneScript::ArcadeExit_End(CutsceneAction_SCRIPT&) {}

engine::Routine LVL_LUNAPARK_CutsceneScript::HorrorHouseExitRoutine() {
  // Each hero is moved before he fades in, so he does not become visible at his old place.
  for (auto [h, at] : {std::pair{LevelManager::Gorm(), GormPosExitHorrorHouse}, std::pair{LevelManager::Valix(), ValixPosExitHorrorHouse}}) {
    if (!h) continue;
    h->transform().SetPosition(at);
    if (CharacterDrawer* d = h->drawer()) d->FadeIn();
  }
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.25f);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    Play(h, Anim::WALK);
    const Vector3 p = h->transform().position();
    engine::Tweens::Move(h->transform(), {p.x, p.y, p.z - 2.0f}, 1.0f).SetEase(engine::Ease::Linear);
  }
  co_await PauseWait();
  // Outlasts the one-second tween above, so both heroes have arrived before they go idle.
  co_await engine::WaitForSeconds(1.5f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}
void LVL_LUNAPARK_CutsceneScript::HorrorHouseExit_Start(CutsceneAction_SCRIPT&) {
  Logged("HorrorHouseExit_Start");
  OnGame(HorrorHouseExitRoutine());
}
void LVL_LUNAPARK_CutsceneScript::HorrorHouseExit_End(CutsceneAction_SCRIPT&) {}

void LVL_LUNAPARK_CutsceneScript::ValixJump_Start(CutsceneAction_SCRIPT& a) {
  Logged("ValixJump_Start");
  Character* v = LevelManager::Valix();
  // Without Valix the action keeps the duration it already had.
  if (!v) return;
  v->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
  engine::Object* mark = engine::Object::Find("ValixJumpPosition");
  // The fall is entered even when the mark is missing; only the landing point is then not set.
  if (CharacterStateMachine* sm = v->stateMachine())
    if (auto* fall = sm->ChangeState<CharacterState_FALL>(); fall && mark) fall->SetGround(mark->transform().position());
  // The jump's three phases added up: clips of 0.3, 0.5 and 0.4 s would give 1.2 s. A missing clip
  // counts as 0.
  a.duration = Length(v, "fall_intro") + Length(v, "fall_loop") + Length(v, "standup");
}
void LVL_LUNAPARK_CutsceneScript::ValixJump_End(CutsceneAction_SCRIPT&) {
  // Forces the idle state, so the fall is over by now even if it had not ended by itself.
  if (Character* v = LevelManager::Valix())
    if (CharacterStateMachine* sm = v->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  if (engine::Object* shadows = engine::Object::Find("CutScene01_ShadowsReceiver")) shadows->SetActive(false);
}

void LVL_LUNAPARK_CutsceneScript::MomAndBimba_Start(CutsceneAction_SCRIPT&) {
  Character* mom = Named("Mamma");
  Bind(mom, Anim::IDLE, "idle_doughter");
  Play(mom, Anim::IDLE);
  // The girl's own drawer is hidden while the mother shows "idle_doughter"; StopHorsesRoutine
  // turns it on again after the dismount. The lookup is tested first because "Bambina" may not
  // exist.
  if (CharacterDrawer* d = Named("Bambina") ? Named("Bambina")->drawer() : nullptr) d->Toggle(false);
}
void LVL_LUNAPARK_CutsceneScript::MomAndBimba_End(CutsceneAction_SCRIPT&) {}

namespace {
// Adds the walk animation to the shared step. Nothing here ends it, so callers play IDLE once the
// time has passed. The steps:: prefix is needed, as the bare name would call this function again.
void WalkTo(Character* c, const Vector3& to, float time) {
  Play(c, Anim::WALK);
  steps::WalkTo(c, to, time);
}
}  // namespace

engine::Routine LVL_LUNAPARK_CutsceneScript::ExitBumpercarsRoutine() {
  // A missing mark leaves its hero where he stands.
  if (engine::Object* m = GormPosExitBumpercars.Get()) WalkTo(LevelManager::Gorm(), m->transform().position(), 4.0f);
  if (engine::Object* m = ValixPosExitBumpercars.Get()) WalkTo(LevelManager::Valix(), m->transform().position(), 4.0f);
  co_await PauseWait();
  // Both walks run side by side, so one wait covers them. It has to stay equal to the walk time
  // passed above.
  co_await engine::WaitForSeconds(4.0f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}
void LVL_LUNAPARK_CutsceneScript::ExitBumpercars_Start(CutsceneAction_SCRIPT&) {
  Logged("ExitBumpercars_Start");
  Character* boss = Miniboss.Get();
  // The boss is placed before the routine starts. GormColpisceKnacksRoutine later aims at this
  // same mark, not at the boss himself.
  if (boss && MinibossPosExitBumpercars.Get()) boss->transform().SetPosition(MinibossPosExitBumpercars->transform().position());
  Clip(boss, "idleStunned");
  OnGame(ExitBumpercarsRoutine());
}
void LVL_LUNAPARK_CutsceneScript::ExitBumpercars_End(CutsceneAction_SCRIPT&) {}

engine::Routine LVL_LUNAPARK_CutsceneScript::GormColpisceKnacksRoutine() {
  const engine::Object* bossMark = MinibossPosExitBumpercars.Get();
  if (GormPosExitBumpercars.Get() && bossMark) {
    const Vector3 p = bossMark->transform().position();
    // Gorm stops two units short of the boss along x: a mark at x = 50 sends him to 48. His own
    // mark is only checked for presence and its position is not used.
    WalkTo(LevelManager::Gorm(), {p.x - 2.0f, p.y, p.z}, 0.4f);
  }
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.4f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.5f);
  Clip(LevelManager::Gorm(), "hammerFist_L_charge");
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.33f);
  // Sound, hit clip, flash and fall follow the wind-up without a wait between them, so the blow
  // lands on all of them together.
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot("event:/GORM/SPECIALS/Batman");
  Clip(LevelManager::Gorm(), "hammerFist_L_hit");
  if (Character* boss = Miniboss.Get()) {
    if (CharacterDrawer* d = boss->drawer()) d->WhiteFlash();
    Clip(boss, "pigeonFall");
  }
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.59f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.1f);
  // The dead state comes 0.69 s after the blow (0.59 + 0.1), which leaves "pigeonFall" that long
  // to play before the state changes. The boss is fetched again because he may be gone by then.
  if (Character* boss = Miniboss.Get())
    if (CharacterStateMachine* sm = boss->stateMachine()) sm->ChangeState<CharacterState_DEAD_ENEMY>();
}
// The routine's waits add up to about 1.9 s, but the duration is not set here, so the action's own
// length has to allow for them.
void LVL_LUNAPARK_CutsceneScript::GormColpisceKnacks_Start(CutsceneAction_SCRIPT&) {
  Logged("GormColpisceKnacks_Start");
  OnGame(GormColpisceKnacksRoutine());
}
void LVL_LUNAPARK_CutsceneScript::GormColpisceKnacks_End(CutsceneAction_SCRIPT&) {}

void LVL_LUNAPARK_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_LUNAPARK_CutsceneScript;
  auto c = reg.Class<S>("LVL_LUNAPARK_CutsceneScript");
  // Only the marks, the boss and the exit positions are registered. The crowd sound, the speaker
  // and the attack targets are left out because the callbacks fill them while running.
  c.Base<CutsceneScript>()
      .Field("MinibossPosExitBumpercars", &S::MinibossPosExitBumpercars)
      .Field("GormPosExitBumpercars", &S::GormPosExitBumpercars)
      .Field("ValixPosExitBumpercars", &S::ValixPosExitBumpercars)
      .Field("Miniboss", &S::Miniboss)
      .Field("GormPosExitHorrorHouse", &S::GormPosExitHorrorHouse)
      .Field("ValixPosExitHorrorHouse", &S::ValixPosExitHorrorHouse);
  // One line for each action declared with QOR_SCRIPT_ACTION in the class; a new action needs an
  // entry in both places.
  QOR_SCRIPT_METHODS(c, S, EndLevel)
  QOR_SCRIPT_METHODS(c, S, CrowdSound)
  QOR_SCRIPT_METHODS(c, S, SpeakerTalk)
  QOR_SCRIPT_METHODS(c, S, SpeakerEscape)
  QOR_SCRIPT_METHODS(c, S, GormJump)
  QOR_SCRIPT_METHODS(c, S, ValixAttack)
  QOR_SCRIPT_METHODS(c, S, GormAttack)
  QOR_SCRIPT_METHODS(c, S, StopHorses)
  QOR_SCRIPT_METHODS(c, S, TamarroOn)
  QOR_SCRIPT_METHODS(c, S, TamarroOff)
  QOR_SCRIPT_METHODS(c, S, TamarroAching)
  QOR_SCRIPT_METHODS(c, S, TicketsShow)
  QOR_SCRIPT_METHODS(c, S, ArcadeExit)
  QOR_SCRIPT_METHODS(c, S, HorrorHouseExit)
  QOR_SCRIPT_METHODS(c, S, ValixJump)
  QOR_SCRIPT_METHODS(c, S, MomAndBimba)
  QOR_SCRIPT_METHODS(c, S, ExitBumpercars)
  QOR_SCRIPT_METHODS(c, S, GormColpisceKnacks)
  LVL_LUNAPARK_tickets::Register(reg);
}

}  // namespace qor
