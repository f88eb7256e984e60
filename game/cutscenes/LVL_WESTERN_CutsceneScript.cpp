/*
 * Drives the western level's staged scenes: the arrival on horseback, the bar counter, the saloon
 * escape, the duels, the restaurant ambush and the ride-off. A _Start method does its immediate
 * work and often passes a routine to Game, while most _End methods just log. The routines move
 * characters by tweening their transforms, with the nav agent off, and time each next step by
 * waits matched to those tweens. During the saloon escape up to four routines run side by side and
 * share the waypoint list, the door sound and one footsteps event. Characters are held by Ref and
 * fetched again after waits, and the small helpers accept null, so an absent actor skips his own
 * steps while the scene goes on.
 */
#include "game/cutscenes/LVL_WESTERN_CutsceneScript.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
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
#include "game/core/PlayerManager.h"
#include "game/core/SceneAudio.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/western/BarmanAI.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Agent;
using steps::Clip;
using steps::Face;
using steps::PauseWait;
using steps::Play;
constexpr steps::Logger Logged{"LVL_WESTERN_CutsceneScript"};

// A fade of 1 hides the character and 0 shows him in full. He stays active either way, unlike with
// Show, which switches the whole object.
void SetFade(Character* c, float f) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->SetFade(f);
}
// Points the IDLE animation back at the plain "idle" clip, replacing whatever clip had been bound
// to it for an earlier scene.
void BindIdle(Character* c) {
  if (CharacterDrawer* d = c ? c->drawer() : nullptr) d->SetAnimationClipName(Anim::IDLE, "idle", true);
}
void Show(engine::Object* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(Character* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// Used on the characters who flee the saloon, whose tweened paths should not be caught up in
// collisions.
void Capsule(Character* c, bool on) {
  if (auto* col = c ? c->gameObject()->GetComponent<engine::CapsuleCollider>() : nullptr) col->SetEnabled(on);
}
void InputOn(Character* c, bool on) {
  if (CharacterCommander* cm = c ? c->commander() : nullptr)
    if (IInput* in = cm->input()) in->set_active(on);
}
// Gives the character a new AI_FC chart by its path; PostDuel uses this to hold the enemy idle,
// and PostDuel_exit to set him going.
void Plug(Character* c, const char* chart) {
  if (CharacterCommander* cm = c ? c->commander() : nullptr) cm->PlugAI<AI_FC>(chart);
}
void Sprite(engine::SpriteAnimator* a, const char* clip) {
  if (a) a->Play(clip);
}
// Linear, so that a path made of several tweens keeps an even pace within each leg. The tween
// writes the transform directly, so callers switch the nav agent off first.
engine::Tween MoveTo(engine::Transform& t, const Vector3& to, float s) {
  return engine::Tweens::Move(t, to, s).SetEase(engine::Ease::Linear);
}
engine::Tween MoveX(engine::Transform& t, float x, float s) {
  return engine::Tweens::MoveX(t, x, s).SetEase(engine::Ease::Linear);
}
// An index past the end or an empty entry yields the world origin and not an error. The saloon
// escape uses waypoints 0 to 5, so a list shorter than six would send someone to the origin.
Vector3 At(const std::vector<engine::Ref<engine::Object>>& list, std::size_t i) {
  const engine::Object* o = i < list.size() ? list[i].Get() : nullptr;
  return o ? o->transform().position() : Vector3(0.0f);
}
void ToOrigin(engine::Object* o) {
  if (o) o->transform().SetPosition(Vector3(0.0f));
}

}  // namespace

// The script goes along with the routine because the routine bodies read its fields through this
// while they run on Game.
void LVL_WESTERN_CutsceneScript::Run(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r), this);
}

// Defines an _End that logs its name and does nothing more, for actions whose work is wholly in
// the start.
#define QOR_WESTERN_NOEND(X) \
  void LVL_WESTERN_CutsceneScript::X##_End(CutsceneAction_SCRIPT&) { Logged(#X "_End"); }
// For actions whose start has nothing to do but launch routine R; it also supplies the _End. Where
// something must happen before the launch, the _Start is written out by hand.
#define QOR_WESTERN_ROUTINE(X, R)                                      \
  void LVL_WESTERN_CutsceneScript::X##_Start(CutsceneAction_SCRIPT&) { \
    Logged(#X "_Start");                                               \
    Run(R());                                                          \
  }                                                                    \
  QOR_WESTERN_NOEND(X)

QOR_WESTERN_ROUTINE(GirlsRunAway, Girls)
QOR_WESTERN_ROUTINE(OpenSaloonDoor, Door)
QOR_WESTERN_ROUTINE(PostDuel_ExitEnemy, PostDuel)
QOR_WESTERN_ROUTINE(ExitHorses, RideOff)

// ---- arrival -------------------------------------------------------------------------------------

void LVL_WESTERN_CutsceneScript::ArrivoCavalli_Start(CutsceneAction_SCRIPT&) {
  Logged("ArrivoCavalli_Start");
  // Hides the heroes while their rider sprites are on screen; the dismount step in Arrival sets
  // the fade back to 0.
  SetFade(LevelManager::Gorm(), 1.0f);
  SetFade(LevelManager::Valix(), 1.0f);
  Run(Arrival());
}
QOR_WESTERN_NOEND(ArrivoCavalli)

engine::Routine LVL_WESTERN_CutsceneScript::Arrival() {
  // Both horses are set back 25 units before either starts, and each later tween adds 25 again, so
  // they come to rest exactly where the level placed them.
  for (Horse* h : {horseGormStart.Get(), horseValixStart.Get()})
    if (h) h->transform().SetPosition(h->transform().position() - Vector3(25.0f, 0.0f, 0.0f));
  if (Horse* h = horseGormStart.Get()) {
    MoveX(h->transform(), h->transform().position().x + 25.0f, 5.0f);
    h->Walk();
  }
  Sprite(GormOnHorseStart.Get(), "wgorm_horsewalk");
  // Gorm's horse leads by 0.2 seconds. The same gap comes back at the stop: his tween ends after
  // 0.2 + 4.8 = 5 seconds, and Valix's 0.2 later.
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  if (Horse* h = horseValixStart.Get()) {
    h->Walk();
    MoveX(h->transform(), h->transform().position().x + 25.0f, 5.0f);
  }
  Sprite(ValixOnHorseStart.Get(), "wvalix_horsewalk");
  co_await engine::WaitForSeconds(4.8f);
  co_await PauseWait();
  Sprite(GormOnHorseStart.Get(), "wgorm_horseidle");
  if (Horse* h = horseGormStart.Get()) h->Idle();
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  Sprite(ValixOnHorseStart.Get(), "wvalix_horseidle");
  if (Horse* h = horseValixStart.Get()) h->Idle();
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  Sprite(ValixOnHorseStart.Get(), "wvalix_horseunmount");
  // Gives the unmount clip half a second on screen before the rider sprite is swapped for the
  // hero.
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  // Each hero steps off where his rider sprite sat.
  auto dismount = [](engine::SpriteAnimator* rider, Character* hero) {
    if (!rider) return;
    rider->gameObject()->SetActive(false);
    if (hero) {
      // The agent is off while the hero is put in his new place, so it does not work against the
      // jump, and comes back on once he stands there.
      Agent(hero, false);
      // The multiplication drops the height, as the rider sat above the ground: a rider at (10,
      // 1.5, 3) puts the hero at (10, 0, 3).
      hero->transform().SetPosition(rider->transform().position() * Vector3(1.0f, 0.0f, 1.0f));
      Agent(hero, true);
    }
    SetFade(hero, 0.0f);
  };
  dismount(ValixOnHorseStart.Get(), LevelManager::Valix());
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  Sprite(GormOnHorseStart.Get(), "wgorm_horseunmount");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  dismount(GormOnHorseStart.Get(), LevelManager::Gorm());
}

void LVL_WESTERN_CutsceneScript::NascondiCavalli_Start(CutsceneAction_SCRIPT&) {
  Logged("NascondiCavalli_Start");
  // Only the horses of the arrival are hidden; the ride-off uses a second pair held in other
  // fields.
  for (Horse* h : {horseGormStart.Get(), horseValixStart.Get()})
    if (h) h->gameObject()->SetActive(false);
}
QOR_WESTERN_NOEND(NascondiCavalli)

void LVL_WESTERN_CutsceneScript::CeffoIdle_Start(CutsceneAction_SCRIPT&) {
  Logged("CeffoIdle_Start");
  BindIdle(Ceffo.Get());
}
QOR_WESTERN_NOEND(CeffoIdle)

void LVL_WESTERN_CutsceneScript::EnemySwitchIdle_Start(CutsceneAction_SCRIPT&) {
  Logged("EnemySwitchIdle_Start");
  BindIdle(saloonCowBoyBoss.Get());
}
QOR_WESTERN_NOEND(EnemySwitchIdle)

engine::Routine LVL_WESTERN_CutsceneScript::Girls() {
  // The girls leave 0.2 seconds apart, each running 30 units in 2.2 seconds.
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  for (Character* g : {Girl1.Get(), Girl2.Get()}) {
    if (g) {
      Agent(g, false);
      Play(g, Anim::RUN);
      MoveX(g->transform(), g->transform().position().x + 30.0f, 2.2f);
      Face(g, 1.0f);
    }
    // After the second girl sets off the wait is 2.1 seconds, so both are hidden 2.3 seconds after
    // the first one started. The first has finished by then, and the second has covered about 28.6
    // of her 30 units.
    co_await engine::WaitForSeconds(g == Girl1.Get() ? 0.2f : 2.1f);
    co_await PauseWait();
  }
  Show(Girl1.Get(), false);
  Show(Girl2.Get(), false);
}

// ---- the bar counter and the saloon ---------------------------------------------------------------

void LVL_WESTERN_CutsceneScript::GormAlBancone() {
  Logged("GormAlBancone");
  LevelManager* lm = LevelManager::instance();
  // Players may not join or leave between Gorm's arrival at the counter and the cutscene, since
  // whether Valix is played by the CPU decides the path taken below. Counter lifts the lock.
  if (lm) lm->SetCanPlayerJoinOrLeave(false);
  InputOn(LevelManager::Gorm(), false);
  ToOrigin(DialogGormSaloon.Get());
  // A CPU Valix will not walk up to the counter by choice, so the scene goes ahead at once. With a
  // human Valix the lock is lifted again and the scene waits for ValixAlBancone.
  if (PlayerManager::IsValixCPU()) {
    ToOrigin(DialogValixSaloon.Get());
    Run(Counter());
  } else if (lm) {
    lm->SetCanPlayerJoinOrLeave(true);
  }
}

void LVL_WESTERN_CutsceneScript::ValixAlBancone() {
  Logged("ValixAlBancone");
  // Repeats the move GormAlBancone may already have made; setting the same position twice changes
  // nothing.
  ToOrigin(DialogGormSaloon.Get());
  ToOrigin(DialogValixSaloon.Get());
  Run(Counter());
}

engine::Routine LVL_WESTERN_CutsceneScript::Counter() {
  co_await engine::WaitForSeconds(1.1f);
  co_await PauseWait();
  Cutscene* cs = CS_WESTERN05.Get();
  if (!cs) co_return;
  // Joining is allowed again just before the cutscene is started, so the lock does not outlast the
  // 1.1 second wait.
  if (LevelManager* lm = LevelManager::instance()) lm->SetCanPlayerJoinOrLeave(true);
  cs->Execute();
}

void LVL_WESTERN_CutsceneScript::DoorSound() {
  // With no sound path set there is nothing to play. Otherwise the sound comes from the door, or
  // from the script's own object if no door is set.
  if (saloonDoorOpenSound.empty()) return;
  engine::Object* at = saloonDoor ? saloonDoor->gameObject() : gameObject();
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(saloonDoorOpenSound, at);
}

engine::Routine LVL_WESTERN_CutsceneScript::Door() {
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  Sprite(saloonDoor.Get(), "open");
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  DoorSound();
  // The colour effect goes off together with the door's sound, 0.1 seconds after the opening clip
  // starts.
  if (engine::ColorEffect* fx = cccurve.Get()) fx->SetEnabled(false);
}

void LVL_WESTERN_CutsceneScript::SaloonEscape_Start(CutsceneAction_SCRIPT&) {
  Logged("SaloonEscape_Start");
  if (EnvironmentAudio* e = environmentAudio.Get()) e->SetParameter("Position", 0.5f);
  // Swaps the set before anyone moves: the objects of the quiet saloon go, and those of the escape
  // appear.
  for (const auto& o : preObjects) Show(o.Get(), false);
  for (const auto& o : postObjects) Show(o.Get(), true);
  // Up to four routines start together and then keep time by their own waits, without signalling
  // one another, so a change to one timeline can pull it out of step with the others.
  if (waitress) Run(Waitress());
  if (saloonCowboy1) Run(Cowboy(1));
  if (saloonCowboy2) Run(Cowboy(2));
  if (saloonCowboy3) Run(Cowboy(3));
}
QOR_WESTERN_NOEND(SaloonEscape)

engine::Routine LVL_WESTERN_CutsceneScript::Waitress() {
  // The waitress is fetched anew on every leg, so once she is gone the remaining legs do nothing
  // while the rest of the routine carries on.
  auto to = [this](std::size_t n, float s) {
    if (Character* w = waitress.Get()) MoveTo(w->transform(), At(waypoints, n), s);
  };
  // Collider and agent go off before the first leg, leaving the tweens as what moves her.
  Capsule(waitress.Get(), false);
  Agent(waitress.Get(), false);
  Face(waitress.Get(), -1.0f);
  Play(waitress.Get(), Anim::RUN);
  to(0, 1.0f);
  if (BarmanAI* b = barman.Get())
    if (auto* a = b->gameObject()->GetComponent<engine::SpriteAnimator>()) a->Play("idle");
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  to(1, 1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  // Two seconds in, when she has reached the second waypoint, the barman turns to fighting.
  if (BarmanAI* b = barman.Get()) b->SwitchToFightMode(true);
  Face(waitress.Get(), 1.0f);
  to(2, 0.6f);
  co_await engine::WaitForSeconds(0.6f);
  co_await PauseWait();
  // This 3 second leg runs on beneath the cowboy's move and the next waits. She is hidden 4
  // seconds after it begins, so she has arrived by then.
  to(3, 3.0f);
  if (Character* t = talkingCowboy1.Get()) {
    Agent(t, false);
    Play(t, Anim::RUN);
    MoveTo(t->transform(), Vector3(231.88f, 0.0f, 4.83f), 1.0f);
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  Play(talkingCowboy1.Get(), Anim::IDLE);
  Face(LevelManager::Valix(), 1.0f);
  // The boss gets his normal idle before Gorm comes over, and the buttons shown next stay up until
  // the blow lands.
  BindIdle(saloonCowBoyBoss.Get());
  Show(verorButtons.Get(), true);
  co_await engine::WaitForSeconds(3.0f);
  co_await PauseWait();
  Show(waitress.Get(), false);
  Show(saloonCowboy1.Get(), false);
  for (const auto& c : escapeSaloonCowboys) Show(c.Get(), false);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  if (Character* g = LevelManager::Gorm()) {
    // Gorm's agent stays off through the walk, the charge and the blow, and comes back on once he
    // has returned to idle.
    Agent(g, false);
    Face(g, -1.0f);
    Play(g, Anim::WALK);
    engine::Tweens::Move(g->transform(), Vector3(245.0f, 0.0f, 0.96f), 1.0f);
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  Play(LevelManager::Gorm(), Anim::IDLE);
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  // The charge pose is held for 0.33 seconds; then the punch sound, the hit clip and the boss's
  // fall start in the same step so that they read as one blow.
  Clip(LevelManager::Gorm(), "hammerFist_L_charge");
  co_await engine::WaitForSeconds(0.33f);
  co_await PauseWait();
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot("event:/GORM/PUGNI/FistH");
  Clip(LevelManager::Gorm(), "hammerFist_L_hit");
  Clip(saloonCowBoyBoss.Get(), "pigeonFall");
  Show(verorButtons.Get(), false);
  co_await engine::WaitForSeconds(0.59f);
  co_await PauseWait();
  Play(LevelManager::Gorm(), Anim::IDLE);
  Agent(LevelManager::Gorm(), true);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  Clip(talkingCowboy.Get(), "idle_fight");
  // The boss blinks out: visible again for the last tenth of a second before he is gone.
  for (const float f : {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f}) {
    // Seven steps of 0.1 seconds, with 0 as visible and 1 as hidden.
    SetFade(saloonCowBoyBoss.Get(), f);
    co_await engine::WaitForSeconds(0.1f);
    co_await PauseWait();
  }
  Show(saloonCowBoyBoss.Get(), false);
  co_await engine::WaitForSeconds(8.0f);
  co_await PauseWait();
  Clip(talkingCowboy.Get(), "idle_fight3");
}

// Plays one of the three fleeing cowboys; which picks the actor, the route and the waits. Counted
// from the start and without pauses, cowboy 1 sets off at 2.2 seconds and is hidden at 6.2, cowboy
// 2 runs from 2.6 to 5.5, and cowboy 3 from 2.9 to 5.4.
engine::Routine LVL_WESTERN_CutsceneScript::Cowboy(int which) {
  Character* first = which == 1 ? saloonCowboy1.Get() : which == 2 ? saloonCowboy2.Get() : saloonCowboy3.Get();
  // Holds the actor across the waits. The lambda below captures it by reference, which is sound
  // because both live in the coroutine's frame.
  engine::Ref<Character> me(first);
  auto to = [&me, this](std::size_t n, float s) {
    if (Character* c = me.Get()) MoveTo(c->transform(), At(waypoints, n), s);
  };
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  Capsule(me.Get(), false);
  Agent(me.Get(), false);
  co_await engine::WaitForSeconds(which == 1 ? 2.1f : which == 2 ? 2.5f : 2.8f);
  co_await PauseWait();
  // One footsteps event serves the whole group: the first to run starts it at the door, or at the
  // script's own place if there is no door, and cowboy 3 stops it.
  if (which == 1) {
    const Vector3 door = saloonDoor ? saloonDoor->transform().position() : transform().position();
    if (AudioManager* a = AudioManager::instance())
      _eventEscape = a->PlayEvent("event:/LEVELS/MOVIESET/ENVIROMENT/BasGuys_Walk", door, 1.0f);
  }
  Face(me.Get(), -1.0f);
  Play(me.Get(), Anim::RUN);
  // Cowboy 1 goes by waypoints 1, 4 and 5, and the others straight by 4 and 5, so he has one leg
  // more and gets his own ending below.
  to(which == 1 ? 1 : 4, which == 1 ? 1.0f : 2.0f);
  co_await engine::WaitForSeconds(which == 1 ? 1.0f : which == 2 ? 1.9f : 2.0f);
  co_await PauseWait();
  // Cowboy 2 sets off on this leg after 1.9 seconds of a 2 second one. Cowboy 3 is hidden 0.5
  // seconds into it, halfway through the move.
  to(which == 1 ? 4 : 5, which == 1 ? 2.0f : 1.0f);
  co_await engine::WaitForSeconds(which == 1 ? 2.0f : which == 2 ? 1.0f : 0.5f);
  co_await PauseWait();
  if (which == 1) {
    to(5, 1.0f);
    co_await engine::WaitForSeconds(0.1f);
    co_await PauseWait();
    // For cowboy 1 the door sounds 0.1 seconds into his last leg, while he is still in view; for
    // the other two it comes after they have been hidden.
    DoorSound();
    co_await engine::WaitForSeconds(0.9f);
    co_await PauseWait();
    Show(me.Get(), false);
    co_return;
  }
  Show(me.Get(), false);
  // By now, at about 5.4 seconds, the event that cowboy 1 started at 2.2 is playing; it fades out
  // instead of being cut.
  if (which == 3 && _eventEscape.IsValid()) _eventEscape.Stop(engine::StopMode::AllowFadeout);
  // Spaces out the door sounds: cowboy 3's comes at about 5.9 seconds and cowboy 2's at about 7.4,
  // after cowboy 1's at 5.3.
  co_await engine::WaitForSeconds(which == 2 ? 1.9f : 0.5f);
  co_await PauseWait();
  DoorSound();
}

void LVL_WESTERN_CutsceneScript::FadeToVeror_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeToVeror_Start");
  // The screen goes dark during the action, so that the changes made in the _End below are not
  // seen happening.
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(0.5f);
}
void LVL_WESTERN_CutsceneScript::FadeToVeror_End(CutsceneAction_SCRIPT&) {
  Logged("FadeToVeror_End");
  // An empty path keeps the music that is already playing.
  if (!musicVeror.empty())
    if (EnvironmentAudio* m = environmentMusic.Get()) m->Play(musicVeror);
  // Both heroes are hidden before the picture fades back in, so the next scene opens without them.
  SetFade(LevelManager::Gorm(), 1.0f);
  SetFade(LevelManager::Valix(), 1.0f);
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(0.5f);
}

// ---- duels and the restaurant ----------------------------------------------------------------------

void LVL_WESTERN_CutsceneScript::InitDuel_Start(CutsceneAction_SCRIPT&) {
  Logged("InitDuel_Start");
  if (Minigame_Duel* d = duel.Get()) d->Initialize();
}
QOR_WESTERN_NOEND(InitDuel)

void LVL_WESTERN_CutsceneScript::InitDuel2_Start(CutsceneAction_SCRIPT&) {
  Logged("InitDuel2_Start");
  if (Minigame_Duel* d = duel2.Get()) d->Initialize();
}
QOR_WESTERN_NOEND(InitDuel2)

engine::Routine LVL_WESTERN_CutsceneScript::PostDuel() {
  if (Character* e = postduelenemy.Get()) {
    Face(e, -1.0f);
    Play(e, Anim::WALK);
    // The idle chart keeps the enemy's AI from choosing its own moves while he is being placed and
    // walked.
    Plug(e, "EnemyBase/Idle");
    Agent(e, false);
    e->transform().SetPosition(Vector3(301.41f, 12.77f, -3.03f));
    // Starts from the position just set, so z goes from -3.03 to -7.03. The 1.1 second wait
    // outlasts the tween, and the agent comes back on after he has stopped.
    engine::Tweens::MoveZ(e->transform(), e->transform().position().z - 4.0f, 1.0f);
  }
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.1f);
  co_await PauseWait();
  Play(postduelenemy.Get(), Anim::IDLE);
  Agent(postduelenemy.Get(), true);
  if (Character* w = postduelwaitress.Get()) {
    Face(w, -1.0f);
    // Her run of 15 units takes 2 seconds and is still going when this routine ends; PostDuel_exit
    // hides her.
    engine::Tweens::MoveX(w->transform(), w->transform().position().x - 15.0f, 2.0f);
    Play(w, Anim::RUN);
  }
  co_await PauseWait();
}

void LVL_WESTERN_CutsceneScript::PostDuel_exit_Start(CutsceneAction_SCRIPT&) {
  Logged("PostDuel_exit_Start");
  // Ends the staged pose from PostDuel: with this chart the enemy starts looking for someone to
  // fight.
  Plug(postduelenemy.Get(), "EnemyBase/SearchTarget");
  Show(postduelwaitress.Get(), false);
}
QOR_WESTERN_NOEND(PostDuel_exit)

void LVL_WESTERN_CutsceneScript::InRestaurant_Start(CutsceneAction_SCRIPT&) {
  Logged("InRestaurant_Start");
  Face(LevelManager::Gorm(), -1.0f);
  Face(LevelManager::Valix(), -1.0f);
  // Reset before the routine starts, as Restaurant reads and advances it; each visit thus hands
  // out the end points from the first one on.
  currentEndPos = 0;
  Run(Restaurant());
}
QOR_WESTERN_NOEND(InRestaurant)

engine::Routine LVL_WESTERN_CutsceneScript::Restaurant() {
  co_await engine::WaitForSeconds(0.1f);
  engine::EventInstance run;
  // The running sound is placed 10 units above Valix, or at (0, 10, 0) when there is no Valix. Its
  // handle is a local, kept in the routine's frame until the sound is stopped at the end.
  if (!runSound.empty())
    if (AudioManager* a = AudioManager::instance())
      run = a->PlayEvent(
          runSound, (LevelManager::Valix() ? LevelManager::Valix()->transform().position() : Vector3(0.0f)) + Vector3(0.0f, 10.0f, 0.0f), 1.0f);
  for (std::size_t i = 0; i < restaurantStartPoints.size(); ++i) {
    // The model is fetched on every round because the loop waits between copies; once it is gone,
    // no further enemies are made.
    const Character* model = enemyRestaurant.Get();
    if (!model) break;
    engine::Object* copy = engine::Object::Instantiate(model->gameObject());
    copy->transform().SetPosition(At(restaurantStartPoints, i));
    // The copy is switched on after it has been moved, so it does not appear at the model's place
    // first.
    copy->SetActive(true);
    // Held as a Ref because the copy could be destroyed during the short wait before it gets its
    // orders.
    engine::Ref<Character> enemy(copy->GetComponent<Character>());
    co_await engine::WaitForSeconds(0.01f);
    if (Character* e = enemy.Get(); e && !restaurantEndPoints.empty()) {
      if (engine::NavMeshAgent* a = e->agent()) {
        a->SetDestination(At(restaurantEndPoints, static_cast<std::size_t>(currentEndPos)));
        // The agent does not turn the body; MoveChars sets the facing from the actual movement.
        // The high speed and acceleration make for a rush.
        a->angularSpeed = 0.0f;
        a->speed = 10.0f;
        a->acceleration = 100.0f;
        a->autoBraking = true;
      }
      Run(MoveChars(enemy));
      // Wraps round when there are more enemies than end points: five enemies and three points
      // give 0, 1, 2, 0, 1.
      if (++currentEndPos >= static_cast<int>(restaurantEndPoints.size())) currentEndPos = 0;
    }
    co_await engine::WaitForSeconds(0.3f);
  }
  // Counted from the last enemy's spawn, so the running sound outlasts the spawning by about 3
  // seconds.
  co_await engine::WaitForSeconds(3.0f);
  if (run.IsValid()) run.Stop(engine::StopMode::AllowFadeout);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
}

// One copy runs for each enemy, following him until he arrives. It takes its Ref by value, so it
// does not depend on the loop that launched it.
engine::Routine LVL_WESTERN_CutsceneScript::MoveChars(engine::Ref<Character> enemy) {
  co_await engine::WaitForSeconds(1.0f);
  if (!enemy) co_return;
  Play(enemy.Get(), Anim::RUN);
  Vector3 last = enemy->transform().position();
  for (;;) {
    Character* e = enemy.Get();
    if (!e) co_return;
    const Vector3 now = e->transform().position();
    const Vector3 d = now - last;
    // Compares the squared distance, so steps shorter than 0.00001 units keep the old direction.
    // Normalizing a zero vector would give no usable direction.
    if (glm::dot(d, d) >= 1e-10f) e->SetDirection(glm::normalize(d));
    engine::NavMeshAgent* a = e->agent();
    // Arrival needs a finished path request, since the remaining distance means little before
    // that, then closeness to the goal, and lastly either no path or a full stop. An enemy still
    // braking inside the stopping distance is checked again 0.1 seconds later.
    if (a && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
        (!a->hasPath() || glm::dot(a->velocity(), a->velocity()) == 0.0f)) {
      engine::Log::Info("DONE");
      // With the agent off he holds his place while the fighting pose plays.
      a->SetEnabled(false);
      const int n = engine::Random::Range(1, 4);
      // 1 and 2 have clips of their own, and any other value falls through to "idle_fight3", so a
      // clip is chosen whatever the draw.
      Clip(e, n == 1 ? "idle_fight" : n == 2 ? "idle_fight2" : "idle_fight3");
      Face(e, 1.0f);
      co_return;
    }
    last = now;
    co_await engine::WaitForSeconds(0.1f);
    co_await PauseWait();
  }
}

// ---- the ride-off ---------------------------------------------------------------------------------

engine::Routine LVL_WESTERN_CutsceneScript::RideOff() {
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  // Control is taken from both heroes before the tweens start; input and agent are not switched
  // back on in this routine.
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    InputOn(h, false);
    Face(h, 1.0f);
    Agent(h, false);
    Play(h, Anim::RUN);
  }
  if (Character* g = LevelManager::Gorm()) MoveTo(g->transform(), Vector3(442.5f, 0.0f, -5.28f), 2.0f);
  if (Character* v = LevelManager::Valix()) MoveTo(v->transform(), Vector3(444.35f, 0.0f, -7.85f), 2.0f);
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  // The camera starts its 6 second pan as soon as the heroes reach the horses, so it is already
  // moving when the gallop begins about 2 seconds later.
  if (CameraManager* cm = CameraManager::Current())
    if (engine::Transform* h = cm->gameCameraHandler()) MoveX(*h, h->position().x + 50.0f, 6.0f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  // The heroes vanish and the mounted riders appear in the same step, so there is no moment with
  // both or neither.
  SetFade(LevelManager::Gorm(), 1.0f);
  SetFade(LevelManager::Valix(), 1.0f);
  if (ValixOnHorse) Show(ValixOnHorse->gameObject(), true);
  if (GormOnHorse) Show(GormOnHorse->gameObject(), true);
  co_await engine::WaitForSeconds(0.59f);
  Sprite(ValixOnHorse.Get(), "wvalix_horseidle");
  Sprite(GormOnHorse.Get(), "wgorm_horseidle");
  co_await engine::WaitForSeconds(1.1f);
  co_await PauseWait();
  if (Horse* h = horseGorm.Get()) {
    h->Run();
    MoveX(h->transform(), h->transform().position().x + 70.0f, 5.0f);
  }
  // The running particles are switched on after the gallop has started, and Valix's follow 0.3
  // seconds later with his horse.
  Show(particlesRunGorm.Get(), true);
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  // Valix's horse makes for 70 right of where Gorm's is now, not of its own start.
  if (Horse* h = horseValix.Get()) {
    h->Run();
    // Gorm's horse is 0.3 seconds into a linear run of 70 units in 5 seconds, so it has moved
    // about 4.2. Had it started at x = 440, Valix's goal would be 444.2 + 70 = 514.2. Without
    // Gorm's horse, Valix's own position is the base.
    const float gormX = horseGorm ? horseGorm->transform().position().x : h->transform().position().x;
    MoveX(h->transform(), gormX + 70.0f, 5.0f);
  }
  Show(particlesRunValix.Get(), true);
}

#undef QOR_WESTERN_ROUTINE
#undef QOR_WESTERN_NOEND

void LVL_WESTERN_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_WESTERN_CutsceneScript;
  // The names given here are how the registry knows the members. The end point index and the
  // footsteps handle are not among them, as they belong to a running scene.
  auto c = reg.Class<S>("LVL_WESTERN_CutsceneScript");
  c.Base<CutsceneScript>()
      .Field("horseGormStart", &S::horseGormStart)
      .Field("horseValixStart", &S::horseValixStart)
      .Field("GormOnHorseStart", &S::GormOnHorseStart)
      .Field("ValixOnHorseStart", &S::ValixOnHorseStart)
      .Field("Ceffo", &S::Ceffo)
      .Field("Girl1", &S::Girl1)
      .Field("Girl2", &S::Girl2)
      .Field("CS_WESTERN05", &S::CS_WESTERN05)
      .Field("DialogGormSaloon", &S::DialogGormSaloon)
      .Field("DialogValixSaloon", &S::DialogValixSaloon)
      .Field("saloonDoor", &S::saloonDoor)
      .Field("saloonDoorOpenSound", &S::saloonDoorOpenSound)
      .Field("cccurve", &S::cccurve)
      .Field("environmentAudio", &S::environmentAudio)
      .Field("environmentMusic", &S::environmentMusic)
      .Field("musicVeror", &S::musicVeror)
      .Field("preObjects", &S::preObjects)
      .Field("postObjects", &S::postObjects)
      .Field("waitress", &S::waitress)
      .Field("saloonCowBoyBoss", &S::saloonCowBoyBoss)
      .Field("saloonCowboy1", &S::saloonCowboy1)
      .Field("saloonCowboy2", &S::saloonCowboy2)
      .Field("saloonCowboy3", &S::saloonCowboy3)
      .Field("escapeSaloonCowboys", &S::escapeSaloonCowboys)
      .Field("barman", &S::barman)
      .Field("waypoints", &S::waypoints)
      .Field("talkingCowboy", &S::talkingCowboy)
      .Field("talkingCowboy1", &S::talkingCowboy1)
      .Field("verorButtons", &S::verorButtons)
      .Field("duel", &S::duel)
      .Field("duel2", &S::duel2)
      .Field("postduelenemy", &S::postduelenemy)
      .Field("postduelwaitress", &S::postduelwaitress)
      .Field("enemyRestaurant", &S::enemyRestaurant)
      .Field("restaurantStartPoints", &S::restaurantStartPoints)
      .Field("restaurantEndPoints", &S::restaurantEndPoints)
      .Field("runSound", &S::runSound)
      .Field("horseGorm", &S::horseGorm)
      .Field("horseValix", &S::horseValix)
      .Field("GormOnHorse", &S::GormOnHorse)
      .Field("ValixOnHorse", &S::ValixOnHorse)
      .Field("particlesRunGorm", &S::particlesRunGorm)
      .Field("particlesRunValix", &S::particlesRunValix);
  // These two are plain methods without a _Start and _End pair, so they are registered by hand and
  // not through the macro below.
  c.Method("GormAlBancone", &S::GormAlBancone).Method("ValixAlBancone", &S::ValixAlBancone);
// Builds both registered names and both member pointers from one word, so an action's name and its
// methods cannot drift apart. An action added to the class needs its line here to be found by
// name.
#define QOR_WESTERN_METHODS(X) c.Method(#X "_Start", &S::X##_Start).Method(#X "_End", &S::X##_End);
  QOR_WESTERN_METHODS(ArrivoCavalli)
  QOR_WESTERN_METHODS(NascondiCavalli)
  QOR_WESTERN_METHODS(CeffoIdle)
  QOR_WESTERN_METHODS(GirlsRunAway)
  QOR_WESTERN_METHODS(OpenSaloonDoor)
  QOR_WESTERN_METHODS(SaloonEscape)
  QOR_WESTERN_METHODS(FadeToVeror)
  QOR_WESTERN_METHODS(EnemySwitchIdle)
  QOR_WESTERN_METHODS(InitDuel)
  QOR_WESTERN_METHODS(PostDuel_ExitEnemy)
  QOR_WESTERN_METHODS(PostDuel_exit)
  QOR_WESTERN_METHODS(InRestaurant)
  QOR_WESTERN_METHODS(InitDuel2)
  QOR_WESTERN_METHODS(ExitHorses)
#undef QOR_WESTERN_METHODS
}

}  // namespace qor
