/*
 * Stages the harbour level's cutscenes, from the gate and warehouse through the port to the ship
 * and finale. A timeline action calls an X_Start callback, which does its work at once or starts a
 * routine that goes on by itself, while most X_End callbacks only log. The routines run on Game
 * without an owner, so after a wait they check `self` before touching the script's members. Tweens
 * run beside the routines, and the waits are chosen to match their lengths, so a change to one
 * usually needs a change to the other.
 */
#include "game/cutscenes/LVL_HARBOR_CutsceneScript.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/SceneUtilities.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Agent;
using steps::CameraHandler;
using steps::Clip;
using steps::FadeInOf;
using steps::FadeOutOf;
using steps::OneShot;
using steps::PauseWait;
using steps::Play;
using steps::PositionOf;
using steps::ScreenFade;
using steps::Turn;
// The constexpr logger holds only a view of the literal, which lives as long as the program, so
// the macros and callbacks can share it.
constexpr steps::Logger Logged{"LVL_HARBOR_CutsceneScript"};

void Activate(engine::Object* o, bool on) {
  if (o) o->SetActive(on);
}
void Activate(Character* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void Put(Character* c, const Vector3& p) {
  if (c) c->transform().SetPosition(p);
}
void Put(engine::Transform* t, const Vector3& p) {
  if (t) t->SetPosition(p);
}
// Unless `linear` is set the tween keeps its default ease. Pass true where the walk has to keep an
// even pace.
void TweenX(engine::Transform* t, float x, float s, bool linear = false) {
  if (!t) return;
  engine::Tween tw = engine::Tweens::MoveX(*t, x, s);
  if (linear) tw.SetEase(engine::Ease::Linear);
}
// A missing fighter becomes a null transform, which the overload above ignores, so callers can
// pass the result of Get() directly.
void TweenX(Character* c, float x, float s, bool linear = false) { TweenX(c ? &c->transform() : nullptr, x, s, linear); }
void TweenTo(Character* c, const Vector3& p, float s, bool linear = true) {
  if (!c) return;
  engine::Tween tw = engine::Tweens::Move(c->transform(), p, s);
  if (linear) tw.SetEase(engine::Ease::Linear);
}
void VanShake(engine::Object* van, float d, float s) {
  // The shake vector has only a y part, so the van rattles up and down while TweenX moves it along
  // x.
  if (van) engine::Tweens::ShakePosition(van->transform(), d, Vector3(0.0f, s, 0.0f), 6, 90.0f, false, true);
}
void Enable(const engine::Ref<engine::ImageEffect>& e, bool on) {
  if (engine::ImageEffect* fx = e.Get()) fx->SetEnabled(on);
}
/// A jump tween of the fighter's local position to `p`: power 2, one jump, 0.5 s, linear.
void JumpTo(Character* c, const Vector3& p) {
  if (c) engine::Tweens::LocalJump(c->transform(), p, 2.0f, 1, 0.5f).SetEase(engine::Ease::Linear);
}
/// A slap heard behind the ship's door, at Gorm's place of the moment.
void Slap(char weight) {
  AudioManager* audio = AudioManager::instance();
  Character* g = LevelManager::Gorm();
  if (!audio || !g) return;
  // The weight is a single character added to the end of the path: 'L' gives ".../FistL". The
  // callers in this class use 'L', 'M' and 'H'.
  std::string path = std::string("event:/ENEMIES/GENERAL GUYS/PUGNI/Fist") + weight;
  // The instance is released straight away because nothing here stops or moves the sound later.
  audio->PlayEvent(path, g->transform().position(), 1.0f).Release();
}
void ShakeCam() {
  if (CameraManager* cm = CameraManager::Current()) cm->Shake(1.0f, 0.5f, true);
}

/// The jungle costume: the first animator under the drawer takes the costume's library, the first
/// renderer its material.
void Costume(Character* hero, engine::SpriteAnimator* holder) {
  // The holder only lends its sprite library. If the hero, his drawer or the holder is missing, he
  // keeps the look he has.
  CharacterDrawer* d = hero ? hero->drawer() : nullptr;
  if (!d || !holder) return;
  if (auto* anim = d->gameObject()->GetComponentInChildren<engine::SpriteAnimator>(true))
    anim->SetLibrary(holder->library());
}
void CostumeMaterial(Character* hero, const std::string& path) {
  CharacterDrawer* d = hero ? hero->drawer() : nullptr;
  // An empty path means no costume material was set, so the renderer keeps its own; a material
  // that fails to load has the same result.
  if (!d || path.empty()) return;
  if (auto* r = d->gameObject()->GetComponentInChildren<engine::Renderer>(true))
    if (auto m = engine::Resources::Load<engine::Material>(path)) r->SetMaterial(m);
}

}  // namespace

// Waits the given time and then holds while play is paused. It is a macro because co_await has to
// stand in the routine itself, and the do/while makes it a single statement. The script can be
// destroyed during either await, so a use of its members afterwards needs a `self` check first.
#define WAIT(t)                         \
  do {                                  \
    co_await engine::WaitForSeconds(t); \
    co_await PauseWait();               \
  } while (false)

// Passes no owner, unlike CutsceneScript::Run, which hands over `this`. Routines started here are
// therefore not tied to the script's lifetime, which is why they carry a Ref to it and test it
// after waits.
void LVL_HARBOR_CutsceneScript::Run(engine::Routine r) {
  if (Game* game = Game::instance()) game->StartRoutine(std::move(r));
}

// ---- gate and warehouse -----------------------------------------------------------------------

#define QOR_LOGGED_END(X) \
  void LVL_HARBOR_CutsceneScript::X##_End(CutsceneAction_SCRIPT&) { Logged(#X "_End"); }

void LVL_HARBOR_CutsceneScript::ArrivoFurgone_Start(CutsceneAction_SCRIPT&) {
  Logged("ArrivoFurgone_Start");
  Run(VanArrival());
}
// The macro writes an X_End callback that only logs. It suits actions whose work ends by itself
// rather than with the timeline window.
QOR_LOGGED_END(ArrivoFurgone)

void LVL_HARBOR_CutsceneScript::AperturaCancello_Start(CutsceneAction_SCRIPT&) {
  Logged("AperturaCancello_Start");
  Clip(scagnozzoPorto.Get(), "fist_R_U_block");
}
void LVL_HARBOR_CutsceneScript::AperturaCancello_End(CutsceneAction_SCRIPT&) {
  Logged("AperturaCancello_End");
  // The guard pulls the lever when the window closes, after the punch clip begun in
  // AperturaCancello_Start has had the window to play.
  if (LVL_HARBOR_SwitchScript* lever = interruttoreCancello.Get()) lever->BeginCharacterInteraction(scagnozzoPorto.Get());
  // The delayed call goes by name, so this string has to stay the same as the method name listed
  // in Register. Half a second later the guard returns to idle.
  Invoke("ResetScagnozzoAnim", 0.5f);
}
void LVL_HARBOR_CutsceneScript::ResetScagnozzoAnim() { Play(scagnozzoPorto.Get(), Anim::IDLE); }

void LVL_HARBOR_CutsceneScript::IngressoFurgone_Start(CutsceneAction_SCRIPT&) {
  Logged("IngressoFurgone_Start");
  Run(VanEntry());
}
QOR_LOGGED_END(IngressoFurgone)

void LVL_HARBOR_CutsceneScript::ArrivoGV_Start(CutsceneAction_SCRIPT&) {
  Logged("ArrivoGV_Start");
  Run(HeroesArrival());
}
QOR_LOGGED_END(ArrivoGV)

void LVL_HARBOR_CutsceneScript::EnemiesLookGandV_Start(CutsceneAction_SCRIPT&) {
  Logged("EnemiesLookGandV_Start");
  Run(GuardsTurn());
}
QOR_LOGGED_END(EnemiesLookGandV)

void LVL_HARBOR_CutsceneScript::EnterStorage_Start(CutsceneAction_SCRIPT&) {
  Logged("EnterStorage_Start");
  Run(WarehouseEntry());
}
QOR_LOGGED_END(EnterStorage)

void LVL_HARBOR_CutsceneScript::CentroArenaMagazzino_Start(CutsceneAction_SCRIPT&) {
  Logged("CentroArenaMagazzino_Start");
  // The two routines run side by side: the heroes walk to their places while the hook swings in.
  Run(ArenaCrossing());
  Run(HookSwing());
}
QOR_LOGGED_END(CentroArenaMagazzino)

void LVL_HARBOR_CutsceneScript::AIGangio_Start(CutsceneAction_SCRIPT&) {
  Logged("AIGangio_Start");
  // Only the flag is set here; the hooks' own code acts on it. Each hook is checked by itself, so
  // one missing hook does not hold back the other.
  if (LVL_HARBOR_Gancio* h = gancioArena.Get()) h->EnableAI = true;
  if (LVL_HARBOR_Gancio* h = gancioArena2.Get()) h->EnableAI = true;
}
QOR_LOGGED_END(AIGangio)

void LVL_HARBOR_CutsceneScript::StorageToPort_Start(CutsceneAction_SCRIPT&) {
  Logged("StorageToPort_Start");
  Run(WarehouseToPort());
}
QOR_LOGGED_END(StorageToPort)

engine::Routine LVL_HARBOR_CutsceneScript::VanArrival() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  // The lambda captures the Ref and not `this`, and looks the animator up anew each time, so it
  // gives null once the script or the van is gone.
  auto vanAnim = [self]() -> engine::SpriteAnimator* {
    engine::Object* van = self ? self->furgone.Get() : nullptr;
    return van ? van->GetComponentInChildren<engine::SpriteAnimator>() : nullptr;
  };
  if (auto* a = vanAnim()) a->Play("truck_move");
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    // Both heroes are parked at x = -100, away from the camera at -81.5, with their agents off
    // until the van scene is over.
    Put(h, Vector3(-100.0f, 0.0f, 0.0f));
    Agent(h, false);
  }
  Put(CameraHandler(), Vector3(-81.5f, 4.0f, 0.0f));
  WAIT(1.0f);
  if (!self) co_return;
  OneShot("event:/LEVELS/HARBOR/ENVIROMENT/VanArrive", furgone.Get());
  WAIT(1.0f);
  if (!self) co_return;
  // The camera is placed a second time just before the van sets off, which undoes any move made
  // during the two seconds of waiting.
  Put(CameraHandler(), Vector3(-81.5f, 4.0f, 0.0f));
  if (engine::Object* van = furgone.Get()) {
    VanShake(van, 3.0f, 0.02f);
    van->transform().SetPosition(Vector3(-110.0f, 6.6f, -2.0f));
    // The van covers 43 units, from -110 to -67, in three seconds. The waits of 1 and 2 seconds
    // below add up to the same three, so its animation stops as it arrives.
    TweenX(&van->transform(), -67.0f, 3.0f);
  }
  WAIT(1.0f);
  // No `self` check is needed before this line, since the camera handler does not come from the
  // script. The pan takes four seconds, as do the waits of 2, 0.5 and 1.5 seconds that follow it.
  TweenX(CameraHandler(), -54.0f, 4.0f);
  WAIT(2.0f);
  if (!self) co_return;
  if (auto* a = vanAnim()) a->Stop();
  WAIT(0.5f);
  if (!self) co_return;
  // The idle sound is kept in a member because a later action, through VanEntry, has to stop it.
  if (AudioManager* audio = AudioManager::instance(); audio && furgone)
    eventFurgoneIdle = audio->PlayEvent("event:/LEVELS/HARBOR/ENVIROMENT/VanIdle", furgone->transform().position(), 1.0f);
  WAIT(1.5f);
  Agent(LevelManager::Gorm(), true);
  Agent(LevelManager::Valix(), true);
}

engine::Routine LVL_HARBOR_CutsceneScript::VanEntry() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  VanShake(furgone.Get(), 1.5f, 0.01f);
  OneShot("event:/LEVELS/HARBOR/ENVIROMENT/VanGo", furgone.Get());
  WAIT(1.0f);
  if (!self) co_return;
  // Stopping and releasing are two seconds apart, which gives the fade-out time to be heard. The
  // handle is valid only if VanArrival got as far as starting the sound.
  if (eventFurgoneIdle.IsValid()) eventFurgoneIdle.Stop(engine::StopMode::AllowFadeout);
  if (engine::Object* van = furgone.Get()) {
    if (auto* a = van->GetComponentInChildren<engine::SpriteAnimator>()) a->Play("truck_move");
    TweenX(&van->transform(), -20.0f, 4.0f);
  }
  WAIT(2.0f);
  if (!self) co_return;
  if (eventFurgoneIdle.IsValid()) eventFurgoneIdle.Release();
  // Clearing the member keeps a later run from stopping or releasing the same instance again.
  eventFurgoneIdle = {};
  TweenX(CameraHandler(), -50.0f, 3.0f);
  // The punch clip starts a quarter of a second before the lever reacts, so that the blow seems to
  // cause it.
  Clip(scagnozzoPorto.Get(), "fist_R_B");
  co_await engine::WaitForSeconds(0.25f);
  if (!self) co_return;
  if (LVL_HARBOR_SwitchScript* lever = interruttoreCancello.Get()) lever->BeginCharacterInteraction(scagnozzoPorto.Get());
  WAIT(0.25f);
  if (!self) co_return;
  if (Character* h = scagnozzoPorto.Get()) {
    Turn(h, 1.0f);
    Play(h, Anim::RUN);
    // The target is relative to where the guard stands: from x = -40 he would run to -20 in the
    // three seconds waited for below.
    TweenX(h, h->transform().position().x + 20.0f, 3.0f);
  }
  WAIT(3.0f);
}

engine::Routine LVL_HARBOR_CutsceneScript::HeroesArrival() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  if (engine::Object* car = continental.Get()) car->transform().SetPosition(Vector3(-78.0f, 0.0f, 2.5f));
  Put(LevelManager::Gorm(), Vector3(-75.0f, 0.0f, 2.0f));
  Agent(LevelManager::Gorm(), true);
  Put(LevelManager::Valix(), Vector3(-75.0f, 0.0f, 3.6f));
  Agent(LevelManager::Valix(), true);
  OneShot("event:/LEVELS/HARBOR/ENVIROMENT/ContinentalArrive", continental.Get());
  WAIT(3.0f);
  Turn(LevelManager::Gorm(), 1.0f);
  Turn(LevelManager::Valix(), 1.0f);
  TweenX(CameraHandler(), -60.0f, 4.0f);
  Play(LevelManager::Gorm(), Anim::WALK);
  Play(LevelManager::Valix(), Anim::WALK);
  // Both walks last two seconds although Valix has farther to go, 13 units against Gorm's 9, so he
  // moves faster and ends up in front.
  TweenX(LevelManager::Gorm(), -66.0f, 2.0f);
  TweenX(LevelManager::Valix(), -62.0f, 2.0f);
  // Slightly shorter than the two-second walk, so the idle animation takes over as the heroes come
  // to rest and not after they have stopped.
  WAIT(1.9f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
  // The steps above use only the heroes and the camera, which do not belong to the script. The
  // check is needed from here on, where its members are read.
  if (!self) co_return;
  Activate(furgone.Get(), false);
  Activate(scagnozzoPorto.Get(), false);
}

engine::Routine LVL_HARBOR_CutsceneScript::GuardsTurn() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  // The guards turn one after another, at 0, 0.5, 1 and 2 seconds, alternating between the left
  // and right entrance.
  Turn(enemyLeftEntrance_1.Get(), -1.0f);
  WAIT(0.5f);
  if (!self) co_return;
  Turn(enemyRightEntrance_2.Get(), 1.0f);
  WAIT(0.5f);
  if (!self) co_return;
  Turn(enemyLeftEntrance_2.Get(), -1.0f);
  WAIT(1.0f);
  if (!self) co_return;
  Turn(enemyRightEntrance_1.Get(), 1.0f);
}

engine::Routine LVL_HARBOR_CutsceneScript::WarehouseEntry() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  Character* g = LevelManager::Gorm();
  // One depth is worked out from Gorm before anyone moves and used for both heroes: with Gorm at z
  // = 2 both walk to z = 5. Without Gorm the target is 3.
  const float z = g ? g->transform().position().z + 3.0f : 3.0f;
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    Agent(h, false);
    Play(h, Anim::WALK);
    engine::Tweens::MoveZ(h->transform(), z, 1.5f);
    FadeOutOf(h);
  }
  WAIT(1.0f);
  // The screen fade begins one second into the walk and takes another second. The effect, the
  // heroes' fade-in and the camera jump below then happen behind black.
  ScreenFade(true, 1.0f);
  WAIT(1.0f);
  if (!self) co_return;
  Enable(cccurveMagazzino, true);
  FadeInOf(LevelManager::Gorm());
  FadeInOf(LevelManager::Valix());
  Put(CameraHandler(), Vector3(93.1f, 4.0f, 1.7f));
  ScreenFade(false, 1.0f);
  WAIT(1.0f);
}

engine::Routine LVL_HARBOR_CutsceneScript::ArenaCrossing() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    Turn(h, 1.0f);
    Play(h, Anim::WALK);
  }
  TweenTo(LevelManager::Gorm(), PositionOf(gormArenaPos), 3.5f);
  TweenTo(LevelManager::Valix(), PositionOf(valixArenaPos), 3.5f);
  TweenX(CameraHandler(), PositionOf(camArenPos).x, 3.0f);
  // The walk lasts 3.5 seconds, so the heroes switch to idle a tenth of a second before they reach
  // their marks.
  WAIT(3.4f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
  Turn(LevelManager::Valix(), -1.0f);
}

engine::Routine LVL_HARBOR_CutsceneScript::HookSwing() {
  // The hook is held in a local Ref, so the loop can test it without reading a member of the
  // script.
  engine::Ref<LVL_HARBOR_Gancio> hook = gancioArena;
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  if (!hook) co_return;
  // The hook's own speed is remembered because the scene swings it at 3, and it is put back when
  // the attack starts.
  const float speed = hook->speedMove;
  hook->speedMove = 3.0f;
  hook->TakeHook();
  WAIT(1.0f);
  while (hook && self) {
    // One step to the left per frame. The pause hold after the frame's end keeps the hook still
    // while play is paused.
    hook->Move(Vector3(-1.0f, 0.0f, 0.0f));
    co_await engine::WaitForEndOfFrame();
    co_await PauseWait();
    // Both may have gone during the two awaits, and the lines below read the hook as well as the
    // script's marker.
    if (!hook || !self) co_return;
    // The hook comes from the right, so the first frame that finds it left of the camera mark
    // triggers the attack: with the mark at 100 it strikes at 99.9, not at 100. Without a mark the
    // limit is x = 0.
    if (hook->transform().position().x < PositionOf(camArenPos).x) {
      hook->AttackHook();
      hook->speedMove = speed;
      co_return;
    }
  }
}

engine::Routine LVL_HARBOR_CutsceneScript::WarehouseToPort() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  engine::Ref<Character> g(LevelManager::Gorm()), v(LevelManager::Valix());
  engine::Transform* handler = CameraHandler();
  // The agents are off before the heroes are moved to the port and come on again only after their
  // walk there has ended.
  Agent(g.Get(), false);
  Agent(v.Get(), false);
  ScreenFade(true, 1.0f);
  WAIT(1.0f);
  if (!self) co_return;
  // The wait above lasts as long as the fade to black, so the camera and the heroes change place
  // unseen.
  Put(handler, PositionOf(camPortStart));
  Put(g.Get(), PositionOf(gormPortStart));
  Put(v.Get(), PositionOf(valixPortStart));
  for (Character* h : {g.Get(), v.Get()}) {
    if (!h) continue;
    Play(h, Anim::WALK);
    // Ten units from the start mark in 1.5 seconds, the sum of the two waits below, so idle begins
    // as the walk ends. The target is read after Put, or it would count from the warehouse.
    TweenX(h, h->transform().position().x + 10.0f, 1.5f, true);
  }
  WAIT(0.5f);
  if (!self) co_return;
  // The two image effects are exchanged while the screen is still black, half a second into the
  // walk, and only then does the picture come back.
  Enable(cccurveMagazzino, false);
  Enable(cccurvePort, true);
  ScreenFade(false, 1.0f);
  WAIT(1.0f);
  for (Character* h : {g.Get(), v.Get()}) {
    Play(h, Anim::IDLE);
    Agent(h, true);
  }
}

// ---- port ----------------------------------------------------------------------------------------

void LVL_HARBOR_CutsceneScript::NemiciGuardanoValix_Start(CutsceneAction_SCRIPT&) {
  Logged("NemiciGuardanoValix_Start");
  Turn(BobSenzaRagazza.Get(), -1.0f);
  Clip(Sofia.Get(), "idle_bounded");
  Turn(Sofia.Get(), -1.0f);
  // Empty entries in the list are harmless, because Turn ignores a null fighter.
  for (const auto& e : nemiciK2) Turn(e.Get(), -1.0f);
}
QOR_LOGGED_END(NemiciGuardanoValix)

void LVL_HARBOR_CutsceneScript::BobPrendeRagazza_Start(CutsceneAction_SCRIPT&) {
  Logged("BobPrendeRagazza_Start");
  Run(Abduction());
}
QOR_LOGGED_END(BobPrendeRagazza)

void LVL_HARBOR_CutsceneScript::SollevaContainer_Start(CutsceneAction_SCRIPT&) {
  Logged("SollevaContainer_Start");
  Run(ContainerLift());
}
QOR_LOGGED_END(SollevaContainer)

void LVL_HARBOR_CutsceneScript::K2SullaNave_Start(CutsceneAction_SCRIPT&) {
  Logged("K2SullaNave_Start");
  Run(Boarding());
}
QOR_LOGGED_END(K2SullaNave)

void LVL_HARBOR_CutsceneScript::ArrivaFakeValix_Start(CutsceneAction_SCRIPT&) {
  Logged("ArrivaFakeValix_Start");
  Run(FakeValixArrival());
}
void LVL_HARBOR_CutsceneScript::ArrivaFakeValix_End(CutsceneAction_SCRIPT&) {
  Logged("ArrivaFakeValix_End");
  Run(FakeValixAlarm());
}

void LVL_HARBOR_CutsceneScript::SaltoDaContainerValix_Start(CutsceneAction_SCRIPT&) {
  Logged("SaltoDaContainerValix_Start");
  // Turning him here gives the direction at once; ValixJumpDown then plays only the fall and the
  // landing.
  Turn(LevelManager::Valix(), 1.0f);
  Run(ValixJumpDown());
  Activate(LadderContainer.Get(), false);
}
QOR_LOGGED_END(SaltoDaContainerValix)

void LVL_HARBOR_CutsceneScript::SaltoDaContainerGorm_Start(CutsceneAction_SCRIPT&) {
  Logged("SaltoDaContainerGorm_Start");
  Run(GormJumpDown());
}
QOR_LOGGED_END(SaltoDaContainerGorm)

void LVL_HARBOR_CutsceneScript::ValixLeft_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixLeft_Start");
  Turn(LevelManager::Valix(), -1.0f);
}
QOR_LOGGED_END(ValixLeft)

void LVL_HARBOR_CutsceneScript::ValixJumpOnCrate_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixJumpOnCrate_Start");
  Run(CrateClimb());
  if (Character* v = LevelManager::Valix()) {
    // Turn alone would leave the state's look vector as it was, and the state could turn him away
    // again. Both are set, here and once more when CrateClimb puts him on the crate.
    if (CharacterState* st = v->currentState()) st->inputState().lookVector = Vector3(1.0f, 0.0f, 0.0f);
    Turn(v, 1.0f);
  }
}
QOR_LOGGED_END(ValixJumpOnCrate)

void LVL_HARBOR_CutsceneScript::ValixJumpOffCrate_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixJumpOffCrate_Start");
  Run(CrateJumpOff());
}
QOR_LOGGED_END(ValixJumpOffCrate)

engine::Routine LVL_HARBOR_CutsceneScript::Abduction() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  Turn(BobSenzaRagazza.Get(), -1.0f);
  WAIT(0.3f);
  if (!self) co_return;
  // Two separate fighters stand for the man without and with the girl. One is switched off and the
  // other on in the same step, so he does not vanish for a frame.
  Activate(BobSenzaRagazza.Get(), false);
  Activate(BobRagazza.Get(), true);
  // The clip is asked for a moment after the object is switched on, not in the same step.
  co_await engine::WaitForSeconds(0.01f);
  if (!self) co_return;
  Clip(BobRagazza.Get(), "take");
  WAIT(0.17f);
  if (!self) co_return;
  // Sofia disappears 0.17 seconds into the "take" clip, when the other figure carries her. The
  // clip is given 0.33 seconds in all before idle.
  Activate(Sofia.Get(), false);
  WAIT(0.16f);
  if (!self) co_return;
  Clip(BobRagazza.Get(), "idle");
  WAIT(1.5f);
  if (!self) co_return;
  if (Character* bob = BobRagazza.Get()) {
    // All three walk to the same x, 20 units beyond the carrier, who takes 4 seconds against 2.5
    // for the others. Without the carrier nobody walks, though they are still switched off below.
    const float x = bob->transform().position().x + 20.0f;
    Turn(bob, 1.0f);
    Clip(bob, "walk");
    TweenX(bob, x, 4.0f, true);
    for (Character* c : {K2.Get(), Grelk.Get()}) {
      Turn(c, 1.0f);
      Clip(c, "walk");
      TweenX(c, x, 2.5f, true);
    }
  }
  WAIT(4.0f);
  if (!self) co_return;
  Activate(BobRagazza.Get(), false);
  Activate(K2.Get(), false);
  Activate(Grelk.Get(), false);
}

engine::Routine LVL_HARBOR_CutsceneScript::ContainerLift() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  Activate(containerNavMeshSourceTag.Get(), false);
  engine::Ref<Character> g(LevelManager::Gorm()), v(LevelManager::Valix());
  engine::Transform* handler = CameraHandler();
  // The original parents are remembered so that the heroes can be put back under them once the
  // ride is over.
  engine::Transform* gParent = g ? g->transform().parent() : nullptr;
  engine::Transform* vParent = v ? v->transform().parent() : nullptr;
  engine::Transform* crane = gru ? &gru->transform() : nullptr;
  engine::EventInstance sound;
  // Fades out and releases the current crane sound, then starts the next one attached to the
  // container. The lambda reads the script's `container`, so it may be called only after a `self`
  // check. If no new sound can start, the handle stays empty.
  auto changeSound = [&](const char* path) {
    if (sound.IsValid()) {
      sound.Stop(engine::StopMode::AllowFadeout);
      sound.Release();
    }
    sound = {};
    AudioManager* audio = AudioManager::instance();
    if (audio && container) sound = audio->PlayEvent(path, &container->transform(), 1.0f, true);
  };
  auto shake = [&] {
    if (container) engine::Tweens::ShakePosition(container->transform(), 0.25f, 0.5f, 5, 90.0f, false, true);
  };
  Agent(g.Get(), false);
  Agent(v.Get(), false);
  if (crane) {
    // The heroes and the container become children of the crane, so moving the crane alone carries
    // them together. Passing true keeps their world positions, so nothing jumps at the change of
    // parent.
    for (Character* h : {g.Get(), v.Get()})
      if (h) h->transform().SetParent(crane, true);
    if (container) container->transform().SetParent(crane, true);
  }
  shake();
  Clip(g.Get(), "stunned");
  Clip(v.Get(), "step_side_up");
  WAIT(0.3f);
  if (!self) co_return;
  // The camera rises 15 units over eight seconds, longer than the first crane move, so it is still
  // climbing when the crane starts on its second.
  if (handler) engine::Tweens::MoveY(*handler, handler->position().y + 15.0f, 8.0f);
  if (crane) engine::Tweens::Move(*crane, PositionOf(posGru1), 4.0f);
  // The ship's mover gets a zero multiplier for the ride, and this routine does not set it back.
  if (bossShip)
    if (auto* mover = bossShip->GetComponent<CircularMover>()) mover->ampMul = Vector3(0.0f);
  changeSound("event:/LEVELS/HARBOR/ENVIROMENT/Container_Up");
  // The waits of 0.8, 0.5, 0.2 and 2.5 seconds up to the next sound add up to the four seconds of
  // the crane's first move. Gorm recovers from the jolt within them. Lengthening one means
  // shortening another.
  co_await engine::WaitForSeconds(0.8f);
  Play(v.Get(), Anim::IDLE);
  co_await engine::WaitForSeconds(0.5f);
  Clip(g.Get(), "stunned_standup");
  Play(v.Get(), Anim::IDLE);
  co_await engine::WaitForSeconds(0.2f);
  Play(g.Get(), Anim::IDLE);
  WAIT(2.5f);
  if (!self) co_return;
  changeSound("event:/LEVELS/HARBOR/ENVIROMENT/Container_Move");
  // Each crane sound leads its movement by 0.2 seconds, here and before the descent.
  WAIT(0.2f);
  if (!self) co_return;
  if (crane) engine::Tweens::Move(*crane, PositionOf(posGru2), 4.0f);
  WAIT(4.0f);
  if (!self) co_return;
  Turn(v.Get(), 1.0f);
  Turn(g.Get(), 1.0f);
  changeSound("event:/LEVELS/HARBOR/ENVIROMENT/Container_Down");
  WAIT(0.2f);
  if (!self) co_return;
  if (crane) engine::Tweens::Move(*crane, PositionOf(posGru3), 2.0f);
  WAIT(2.0f);
  if (!self) co_return;
  changeSound("event:/LEVELS/HARBOR/ENVIROMENT/Container_Drop");
  // The same jolt as at lift-off marks the landing, and both heroes stagger before they return to
  // idle.
  shake();
  Clip(v.Get(), "step_side_up");
  Clip(g.Get(), "stunned_standup");
  WAIT(0.2f);
  if (!self) co_return;
  Play(g.Get(), Anim::IDLE);
  Play(v.Get(), Anim::IDLE);
  if (engine::Object* hooks = ganciContainer.Get())
    engine::Tweens::MoveY(hooks->transform(), hooks->transform().position().y + 5.0f, 2.0f);
  // The hooks need two seconds to rise, so they are well clear of the container before they slide
  // off to the right and are switched off.
  WAIT(4.2f);
  if (!self) co_return;
  if (engine::Object* hooks = ganciContainer.Get())
    engine::Tweens::MoveX(hooks->transform(), hooks->transform().position().x + 30.0f, 3.0f);
  WAIT(4.0f);
  if (!self) co_return;
  Activate(ganciContainer.Get(), false);
  // World positions are kept again, so the heroes stay where the crane set them down. The agents
  // are switched on only after the parents are restored.
  if (g) g->transform().SetParent(gParent, true);
  if (v) v->transform().SetParent(vParent, true);
  Agent(g.Get(), true);
  Agent(v.Get(), true);
  // A missing sprite object is logged, but the routine still finishes its remaining work.
  if (engine::Object* fg = engine::Object::Find("bidShipFG_new")) {
    if (auto* s = fg->GetComponent<engine::Sprite>()) s->SetSortingOrder(1);
  } else {
    engine::Log::Error("LVL_HARBOR_CutsceneScript: the scene has no \"bidShipFG_new\"");
  }
  if (sound.IsValid()) sound.Release();  // the drop plays out
}

void LVL_HARBOR_CutsceneScript::DoorOpens() {
  if (engine::SpriteAnimator* door = portellone.Get()) {
    // Without the door animator neither the clip nor the sound plays, because the sound is
    // attached to the door's own object.
    door->Play("portellone_open");
    OneShot("event:/LEVELS/HARBOR/ENVIROMENT/ShipDoorOpen", door->gameObject());
  }
}
void LVL_HARBOR_CutsceneScript::DoorCloses() {
  if (engine::SpriteAnimator* door = portellone.Get()) {
    door->Play("portellone_close");
    OneShot("event:/LEVELS/HARBOR/ENVIROMENT/ShipDoorOpen", door->gameObject());
  }
}

engine::Routine LVL_HARBOR_CutsceneScript::Boarding() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  // Abduction ends by switching this fighter off, so he has to be switched on again before he can
  // walk to the ship.
  Activate(BobRagazza.Get(), true);
  co_await engine::WaitForSeconds(0.1f);
  if (!self) co_return;
  // The door mark is read once and kept, and the later walks are offsets from it.
  const Vector3 end = PositionOf(soldatoneShipEndPos);
  if (Character* bob = BobRagazza.Get()) {
    Agent(bob, false);
    Put(bob, PositionOf(soldatoneShipStartPos));
    Turn(bob, -1.0f);
    Clip(bob, "walk");
    // Only x is tweened, so he stays on the depth of his start mark. The four seconds match the
    // wait below, after which the door opens.
    TweenX(bob, end.x, 4.0f, true);
  }
  WAIT(4.0f);
  if (!self) co_return;
  Clip(BobRagazza.Get(), "idle");
  DoorOpens();
  WAIT(1.0f);
  if (!self) co_return;
  if (Character* bob = BobRagazza.Get()) {
    FadeOutOf(bob);
    Clip(bob, "walk");
    // Moving deeper along z while the drawer fades out makes him seem to pass through the doorway.
    engine::Tweens::MoveZ(bob->transform(), bob->transform().position().z + 2.0f, 1.0f).SetEase(engine::Ease::Linear);
  }
  WAIT(0.5f);
  if (!self) co_return;
  Turn(FakeGorm.Get(), -1.0f);
  Clip(FakeGorm.Get(), "walk");
  // The first leg brings him in front of the door in half a second; the next one takes him in and
  // to the right while he fades.
  TweenTo(FakeGorm.Get(), end + Vector3(0.0f, 0.0f, 1.0f), 0.5f);
  WAIT(0.5f);
  if (!self) co_return;
  TweenTo(FakeGorm.Get(), end + Vector3(3.0f, 0.0f, 4.0f), 2.0f);
  FadeOutOf(FakeGorm.Get());
  WAIT(0.5f);
  if (!self) co_return;
  Turn(FakeValix.Get(), 1.0f);
  Clip(FakeValix.Get(), "walk");
  TweenTo(FakeValix.Get(), end + Vector3(0.0f, 0.0f, 1.0f), 2.0f);
  WAIT(0.5f);
  if (!self) co_return;
  TweenTo(FakeValix.Get(), end + Vector3(2.0f, 0.0f, 4.0f), 2.0f);
  FadeOutOf(FakeValix.Get());
  WAIT(0.5f);
  if (!self) co_return;
  DoorCloses();
  WAIT(3.0f);
  if (!self) co_return;
  // The walk clips are stopped only after the door has closed on them, when both figures have
  // faded out.
  Clip(FakeGorm.Get(), "idle");
  Clip(FakeValix.Get(), "idle");
  WAIT(0.5f);
}

engine::Routine LVL_HARBOR_CutsceneScript::FakeValixArrival() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  const Vector3 mark = PositionOf(posFakeValix);
  if (Character* f = FakeValix.Get()) {
    // He enters from ten units to the right of the mark: with the mark at x = 100 he walks from
    // 110 to 100.
    Put(f, mark + Vector3(10.0f, 0.0f, 0.0f));
    Turn(f, -1.0f);
    Play(f, Anim::WALK);
    TweenX(f, mark.x, 1.5f, true);
  }
  // A tenth of a second short of the walk, so idle starts just as he arrives.
  WAIT(1.4f);
  if (!self) co_return;
  Play(FakeValix.Get(), Anim::IDLE);
}

engine::Routine LVL_HARBOR_CutsceneScript::FakeValixAlarm() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  if (Character* f = FakeValix.Get()) {
    Turn(f, 1.0f);
    Play(f, Anim::RUN);
    // The run goes back to the right, past where he came in: with the mark at 100 he heads for
    // 115. He is switched off when the two seconds are over.
    TweenX(f, PositionOf(posFakeValix).x + 15.0f, 2.0f, true);
  }
  WAIT(2.0f);
  if (!self) co_return;
  Play(FakeValix.Get(), Anim::IDLE);
  Activate(FakeValix.Get(), false);
}

engine::Routine LVL_HARBOR_CutsceneScript::ValixJumpDown() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  engine::Ref<Character> v(LevelManager::Valix());
  // Gorm's agent is switched off here too, although he jumps later: GormJumpDown does not touch it
  // itself.
  Agent(LevelManager::Gorm(), false);
  Agent(v.Get(), false);
  Clip(v.Get(), "fall_intro");
  WAIT(0.33f);
  if (!self) co_return;
  Clip(v.Get(), "fall_loop");
  JumpTo(v.Get(), PositionOf(ValixJumpPosition));
  // As long as the jump tween, so the sound and the "standup" clip fall on the landing.
  WAIT(0.5f);
  OneShot("event:/VALIX/BLOCK/ValixBlock");
  Clip(v.Get(), "standup");
  WAIT(0.5f);
  Play(v.Get(), Anim::IDLE);
  WAIT(0.5f);
  if (!self) co_return;
  // The enemies on the ship turn towards the heroes only after Valix has landed. The group may be
  // missing, and empty entries are skipped by Turn.
  if (LEnemyGroup* group = nemiciNave.Get())
    for (const auto& e : group->enemies) Turn(e.Get(), -1.0f);
}

engine::Routine LVL_HARBOR_CutsceneScript::GormJumpDown() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  engine::Ref<Character> g(LevelManager::Gorm());
  Clip(g.Get(), "fall_loop");
  WAIT(0.1f);
  if (!self) co_return;
  JumpTo(g.Get(), PositionOf(GormJumpPosition));
  // The wait covers the half-second jump, so the camera shake, clip and sound come at the moment
  // of impact.
  WAIT(0.5f);
  ShakeCam();
  Clip(g.Get(), "stunned_standup");
  OneShot("event:/GORM/SPECIALS/Scrum");
  WAIT(0.5f);
  Play(g.Get(), Anim::IDLE);
  WAIT(5.0f);
}

engine::Routine LVL_HARBOR_CutsceneScript::CrateClimb() {
  // This routine uses Valix and none of the script's members, so it needs no `self` check after
  // its waits.
  engine::Ref<Character> v(LevelManager::Valix());
  Clip(v.Get(), "climb_box_jump");
  WAIT(0.8333333f);
  if (Character* h = v.Get()) {
    Play(h, Anim::IDLE);
    // The clip shows the climb without a tween here; when it is over he is set on top of the crate
    // in one step. The idle animation starts in the same step, which hides the change.
    h->transform().SetLocalPosition(Vector3(526.17f, 3.36f, -4.65f));
    if (CharacterState* st = h->currentState()) st->inputState().lookVector = Vector3(1.0f, 0.0f, 0.0f);
    Turn(h, 1.0f);
  }
  WAIT(0.4f);
}

engine::Routine LVL_HARBOR_CutsceneScript::CrateJumpOff() {
  engine::Ref<Character> v(LevelManager::Valix());
  Clip(v.Get(), "fall_intro");
  WAIT(0.33f);
  Clip(v.Get(), "fall_loop");
  // From the place CrateClimb gave him, this jump goes 3.79 units to the right and 3.36 down to
  // the ground. Moving the crate means changing both positions.
  JumpTo(v.Get(), Vector3(529.96f, 0.0f, -2.04f));
  WAIT(0.5f);
  Clip(v.Get(), "standup");
  WAIT(0.5f);
  Play(v.Get(), Anim::IDLE);
}

// ---- ship and finale -----------------------------------------------------------------------------

void LVL_HARBOR_CutsceneScript::ValixCabina_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixCabina_Start");
  Run(ShipDoor());
}
QOR_LOGGED_END(ValixCabina)

void LVL_HARBOR_CutsceneScript::SeNeVannoNemiciSullaNave_Start(CutsceneAction_SCRIPT&) {
  Logged("SeNeVannoNemiciSullaNave_Start");
  Run(SeNeVannoNemiciSullaNave());
}
QOR_LOGGED_END(SeNeVannoNemiciSullaNave)

void LVL_HARBOR_CutsceneScript::Schiaffi_Start(CutsceneAction_SCRIPT&) {
  Logged("Schiaffi_Start");
  Run(Slaps());
}
QOR_LOGGED_END(Schiaffi)

void LVL_HARBOR_CutsceneScript::FadeOut_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeOut_Start");
  ScreenFade(true, 3.0f);
}
QOR_LOGGED_END(FadeOut)

void LVL_HARBOR_CutsceneScript::InitCutsceneFinale_Start(CutsceneAction_SCRIPT&) {
  Logged("InitCutsceneFinale_Start");
  ScreenFade(false, 3.0f);
  // The extra camera has only its component disabled, while the night camera's whole object is
  // switched on.
  if (engine::Camera* c = cameraExtra.Get()) c->SetEnabled(false);
  if (engine::Camera* c = cameraNotte.Get()) c->gameObject()->SetActive(true);
  if (Character* v = LevelManager::Valix()) {
    Turn(v, 1.0f);
    Clip(v, "climb_loop_R_soft");
    // The agent goes off before he is placed high on the wall. The End callback repeats both
    // steps, so he hangs at the same spot even if something moved him during the window.
    Agent(v, false);
    Put(v, Vector3(578.8f, 17.5f, 6.8f));
  }
}
void LVL_HARBOR_CutsceneScript::InitCutsceneFinale_End(CutsceneAction_SCRIPT&) {
  Logged("InitCutsceneFinale_End");
  Agent(LevelManager::Valix(), false);
  Put(LevelManager::Valix(), Vector3(578.8f, 17.5f, 6.8f));
}

void LVL_HARBOR_CutsceneScript::RomeoEGiulietta_Start(CutsceneAction_SCRIPT&) {
  Logged("RomeoEGiulietta_Start");
  Run(Drop());
}
QOR_LOGGED_END(RomeoEGiulietta)

engine::Routine LVL_HARBOR_CutsceneScript::ShipDoor() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  engine::Ref<Character> g(LevelManager::Gorm()), v(LevelManager::Valix());
  const Vector3 end = PositionOf(soldatoneShipEndPos);
  Turn(v.Get(), -1.0f);
  Play(v.Get(), Anim::WALK);
  TweenTo(v.Get(), end, 0.5f);
  // Only the heroes held in local Refs are used until the next check, so none is needed after this
  // wait.
  WAIT(0.5f);
  Turn(g.Get(), -1.0f);
  Play(v.Get(), Anim::IDLE);
  WAIT(0.3f);
  if (!self) co_return;
  DoorOpens();
  WAIT(3.0f);
  if (!self) co_return;
  // The enemies' arrival runs beside this routine, and the heroes go on into the cabin without
  // waiting for it.
  Run(ArrivanoNemiciSullaNave());
  Turn(v.Get(), 1.0f);
  Play(v.Get(), Anim::WALK);
  TweenTo(v.Get(), end + Vector3(1.0f, 0.0f, 3.0f), 1.0f);
  Turn(g.Get(), 1.0f);
  Play(g.Get(), Anim::WALK);
  TweenTo(g.Get(), end, 1.0f);
  WAIT(1.0f);
  if (!self) co_return;
  Play(v.Get(), Anim::IDLE);
  // Gorm first reaches the door mark and then goes two units deeper, so he follows Valix in
  // instead of walking through him.
  if (Character* h = g.Get())
    engine::Tweens::MoveZ(h->transform(), end.z + 2.0f, 1.0f).SetEase(engine::Ease::Linear);
  // Boarding faded the two doubles out as they went in; they reappear now that the heroes are
  // inside with them.
  FadeInOf(FakeGorm.Get());
  FadeInOf(FakeValix.Get());
  WAIT(1.0f);
  Play(g.Get(), Anim::IDLE);
  WAIT(3.0f);
  if (!self) co_return;
  DoorCloses();
}

// The counter is shared with the second legs' handlers: each reads it when it runs.
engine::Routine LVL_HARBOR_CutsceneScript::ArrivanoNemiciSullaNave() {
  // The handlers can run after this routine has ended, so the counter is shared and lives as long
  // as any of them holds it.
  auto n = std::make_shared<int>(0);
  // The list is copied, so the loops below do not depend on the script still being there.
  const std::vector<engine::Ref<Character>> enemies = NemiciSceniciSullaNave;
  const int count = static_cast<int>(enemies.size());
  while (*n < count) {
    if (Character* e = enemies[static_cast<std::size_t>(*n)].Get()) {
      Agent(e, false);
      Turn(e, -1.0f);
      const float k = static_cast<float>(*n);
      engine::Ref<Character> ref(e);
      // Later enemies run farther and for longer. The first goes 12 units left in 2 seconds; for
      // the counter at 3 it is 24 units in 3 seconds, since 3 / 2 is cut to 1.
      engine::Tweens::Move(e->transform(), e->transform().position() + Vector3(-(4.0f * k + 12.0f), 0.0f, -1.0f),
                           static_cast<float>(*n / 2 + 2))
          .SetEase(engine::Ease::Linear)
          .OnComplete([ref, n] {
            Character* c = ref.Get();
            if (!c) return;
            Clip(c, "walk");
            // The counter is read when the first leg ends, not when it began: with 2 by then, x is
            // 3 and he faces right, while a counter above 5 turns him left.
            c->SetDirection(Vector3(static_cast<float>(5 - *n), 0.0f, 0.0f));
            const int r1 = engine::Random::Range(0, 5);
            const int r2 = engine::Random::Range(0, 5);
            // The second leg spreads the enemies out: r1 = 2 and r2 = 1 send one 5 units right and
            // 4 units towards smaller z.
            engine::Tweens::Move(c->transform(),
                                 c->transform().position() +
                                     Vector3(static_cast<float>(7 - r1), 0.0f, -static_cast<float>(5 - r2)),
                                 static_cast<float>(*n / 2 + 2))
                .SetEase(engine::Ease::Linear)
                .OnComplete([ref] {
                  Play(ref.Get(), Anim::IDLE);
                  Agent(ref.Get(), true);
                });
          });
      Clip(e, "run");
    }
    co_await engine::WaitForSeconds(1.0f);
    co_await PauseWait();
    // The counter moves on once a second even for an empty entry, so a missing enemy leaves a gap
    // and does not stop the loop.
    ++*n;
  }
  WAIT(1.0f);
  for (int pass = 0; pass < 5; ++pass) {
    for (const auto& ref : enemies) {
      // Five rounds of nervous turning, a quarter of a second per entry: eight enemies take ten
      // seconds. The agents, switched on after the second leg, are switched off again for it.
      Agent(ref.Get(), false);
      Turn(ref.Get(), engine::Random::Range(0, 2) == 1 ? -1.0f : 1.0f);
      WAIT(0.25f);
    }
  }
}

engine::Routine LVL_HARBOR_CutsceneScript::SeNeVannoNemiciSullaNave() {
  const std::vector<engine::Ref<Character>> enemies = NemiciSceniciSullaNave;
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    // The goal is looked up again for each enemy, so if it goes missing partway the rest stay
    // where they are and the reason is logged.
    engine::Object* target = engine::Object::Find("CS_POS_CORSANEMICI");
    if (!target) {
      engine::Log::Error("LVL_HARBOR_CutsceneScript: the scene has no \"CS_POS_CORSANEMICI\"");
      co_return;
    }
    Character* e = enemies[i].Get();
    if (e) {
      const Vector3 to = target->transform().position();
      engine::Ref<Character> ref(e);
      Agent(e, false);
      Clip(e, "run");
      Turn(e, 1.0f);
      // Integer division groups the enemies in threes: indices 0 to 2 take 1.5 seconds, 3 to 5
      // take 2.5. They stop five units short, and the next tween covers the rest.
      engine::Tweens::Move(e->transform(), to + Vector3(-5.0f, 0.0f, 0.0f), static_cast<float>(i / 3) + 1.5f)
          .SetEase(engine::Ease::Linear)
          .OnComplete([ref, to] {
            // The fighter may be gone when the tween ends, so he is resolved again. The goal was
            // copied by value and needs no lookup.
            Character* c = ref.Get();
            if (!c) return;
            Clip(c, "run");
            Turn(c, 1.0f);
            engine::Tweens::Move(c->transform(), to, 0.75f).SetEase(engine::Ease::Linear).OnComplete([ref] {
              Play(ref.Get(), Anim::IDLE);
              Agent(ref.Get(), true);
            });
          });
      Clip(e, "run");
    }
    WAIT(0.25f);
  }
}

engine::Routine LVL_HARBOR_CutsceneScript::SiAvvicinanoNemiciSullaNave() {
  const std::vector<engine::Ref<Character>> enemies = NemiciSceniciSullaNave;
  const Vector3 mark = PositionOf(soldatoneShipEndPos);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    if (Character* e = enemies[i].Get()) {
      engine::Ref<Character> ref(e);
      Agent(e, false);
      Clip(e, "run");
      Turn(e, 1.0f);
      const Vector3 from = e->transform().position();
      const Vector3 d = mark - from;
      const float len = glm::length(d);
      const float step = static_cast<float>(i) + 7.0f;
      // Each enemy moves i + 7 units along the line to the mark but not past it: the first, 10
      // units away, stops 3 short, while the fourth, at the same distance, reaches it. Testing the
      // length first also avoids dividing by zero for one already there.
      const Vector3 to = len <= step ? mark : from + d * (step / len);
      engine::Tweens::Move(e->transform(), to, 0.75f).SetEase(engine::Ease::Linear).OnComplete([ref] {
        Play(ref.Get(), Anim::IDLE);
        Agent(ref.Get(), true);
      });
    }
    WAIT(0.1f);
  }
}

engine::Routine LVL_HARBOR_CutsceneScript::Slaps() {
  engine::Ref<LVL_HARBOR_CutsceneScript> self(this);
  engine::Ref<Character> g(LevelManager::Gorm()), v(LevelManager::Valix());
  // The costumes are changed behind the closed ship door, before the heroes are seen again.
  Costume(g.Get(), jungleGorm.Get());
  Costume(v.Get(), jungleValix.Get());
  CostumeMaterial(g.Get(), jungleGormMaterial);
  CostumeMaterial(v.Get(), jungleValixMaterial);
  Play(g.Get(), Anim::IDLE);
  Play(v.Get(), Anim::IDLE);
  FadeOutOf(FakeGorm.Get());
  FadeOutOf(FakeValix.Get());
  ShakeCam();
  // The opening blow of the first burst; the second burst gets its own inside the loop. Each burst
  // is then L, M, H, M, L, a tenth of a second apart up to the last two, which sound together.
  Slap('L');
  co_await PauseWait();
  // Two bursts of slaps; the enemies start closing in between them.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      WAIT(0.2f);
      if (!self) co_return;
      Run(SiAvvicinanoNemiciSullaNave());
      Slap('L');
      co_await PauseWait();
    }
    WAIT(0.1f);
    Slap('M');
    co_await PauseWait();
    WAIT(0.1f);
    Slap('H');
    co_await PauseWait();
    WAIT(0.1f);
    Slap('M');
    Slap('L');
    co_await PauseWait();
    if (!self) co_return;
  }
  WAIT(2.5f);
  if (!self) co_return;
  if (flyingGormSosia) flyingGormSosia->gameObject()->SetActive(true);
  if (flyingValixSosia) flyingValixSosia->gameObject()->SetActive(true);
  // The heroes are placed inside the doorway just before the door opens, ready for the throw.
  if (v) v->transform().SetLocalPosition(Vector3(585.45f, 9.0f, 10.8f));
  if (g) g->transform().SetLocalPosition(Vector3(583.6f, 9.0f, 10.0f));
  DoorOpens();
  WAIT(0.5f);
  if (!self) co_return;
  Play(v.Get(), Anim::ATTACK0);
  Play(g.Get(), Anim::ATTACK0);
  // Each flying double is paired with the x it starts from. The pointers are fetched here and used
  // without a wait in between, so they need no second check.
  for (auto [look, x] : {std::pair{flyingGormSosia.Get(), 589.4f}, std::pair{flyingValixSosia.Get(), 586.4f}}) {
    if (!look) continue;
    look->Play("throwOut");
    // A tween of zero length, used to set x alone and leave y and z as they are.
    engine::Tweens::LocalMoveX(look->transform(), x, 0.0f);
    // Full white with full alpha makes the sprite visible in its own colours.
    if (auto* s = look->gameObject()->GetComponent<engine::Sprite>()) s->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  }
  WAIT(0.05f);
  if (!self) co_return;
  for (engine::SpriteAnimator* look : {flyingValixSosia.Get(), flyingGormSosia.Get()})
    if (auto* s = look ? look->gameObject()->GetComponent<engine::Sprite>() : nullptr) s->SetSortingOrder(2);
  WAIT(0.2f);
  Play(v.Get(), Anim::IDLE);
  Play(g.Get(), Anim::IDLE);
  WAIT(0.5f);
  if (!self) co_return;
  // The mark is read after the last `self` check, because it comes from a member of the script.
  const Vector3 end = PositionOf(soldatoneShipEndPos);
  Turn(v.Get(), 1.0f);
  Play(v.Get(), Anim::WALK);
  TweenTo(v.Get(), end + Vector3(1.0f, 0.0f, -0.5f), 1.0f);
  Turn(g.Get(), 1.0f);
  Play(g.Get(), Anim::WALK);
  TweenTo(g.Get(), end, 1.0f);
  WAIT(1.0f);
  if (!self) co_return;
  DoorCloses();
  Play(v.Get(), Anim::IDLE);
  Play(g.Get(), Anim::IDLE);
  WAIT(4.0f);
  // The music stops four seconds after the heroes have come out. The call is static, so it works
  // even if the script is gone by then.
  AudioManager::StopMusic();
}

engine::Routine LVL_HARBOR_CutsceneScript::Drop() {
  engine::Ref<Character> v(LevelManager::Valix());
  if (Character* h = v.Get()) {
    Turn(h, 1.0f);
    // InitCutsceneFinale leaves Valix at y = 17.5, so he falls 8.5 units in the half second waited
    // for below. His agent is still off from that action, and this routine does not switch it on.
    engine::Tweens::MoveY(h->transform(), 9.0f, 0.5f).SetEase(engine::Ease::Linear);
    Clip(h, "fall_loop");
  }
  WAIT(0.5f);
  Clip(v.Get(), "standup");
  WAIT(0.5f);
  Play(v.Get(), Anim::IDLE);
}

#undef WAIT
#undef QOR_LOGGED_END

void LVL_HARBOR_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_HARBOR_CutsceneScript;
  // The builder is kept in a variable because the macro further down adds the callbacks to it by
  // the name `c`.
  auto c = reg.Class<S>("LVL_HARBOR_CutsceneScript").Base<CutsceneScript>();
  c.Field("cameraExtra", &S::cameraExtra)
      .Field("cameraNotte", &S::cameraNotte)
      .Field("enemyLeftEntrance_1", &S::enemyLeftEntrance_1)
      .Field("enemyLeftEntrance_2", &S::enemyLeftEntrance_2)
      .Field("enemyRightEntrance_1", &S::enemyRightEntrance_1)
      .Field("enemyRightEntrance_2", &S::enemyRightEntrance_2)
      .Field("cccurveMagazzino", &S::cccurveMagazzino)
      .Field("interruttoreCancello", &S::interruttoreCancello)
      .Field("furgone", &S::furgone)
      .Field("continental", &S::continental)
      .Field("scagnozzoPorto", &S::scagnozzoPorto)
      .Field("gormArenaPos", &S::gormArenaPos)
      .Field("valixArenaPos", &S::valixArenaPos)
      .Field("camArenPos", &S::camArenPos)
      .Field("gancioArena", &S::gancioArena)
      .Field("gancioArena2", &S::gancioArena2)
      .Field("gormPortStart", &S::gormPortStart)
      .Field("valixPortStart", &S::valixPortStart)
      .Field("camPortStart", &S::camPortStart)
      .Field("cccurvePort", &S::cccurvePort)
      .Field("nemiciK2", &S::nemiciK2)
      .Field("Sofia", &S::Sofia)
      .Field("BobSenzaRagazza", &S::BobSenzaRagazza)
      .Field("BobRagazza", &S::BobRagazza)
      .Field("K2", &S::K2)
      .Field("Grelk", &S::Grelk)
      .Field("gru", &S::gru)
      .Field("posGru1", &S::posGru1)
      .Field("posGru2", &S::posGru2)
      .Field("posGru3", &S::posGru3)
      .Field("container", &S::container)
      .Field("ganciContainer", &S::ganciContainer)
      .Field("bossShip", &S::bossShip)
      .Field("containerNavMeshSourceTag", &S::containerNavMeshSourceTag)
      .Field("soldatoneShipStartPos", &S::soldatoneShipStartPos)
      .Field("soldatoneShipEndPos", &S::soldatoneShipEndPos)
      .Field("FakeGorm", &S::FakeGorm)
      .Field("FakeValix", &S::FakeValix)
      .Field("portellone", &S::portellone)
      .Field("posFakeValix", &S::posFakeValix)
      .Field("ValixJumpPosition", &S::ValixJumpPosition)
      .Field("GormJumpPosition", &S::GormJumpPosition)
      .Field("LadderContainer", &S::LadderContainer)
      .Field("nemiciNave", &S::nemiciNave)
      .Field("NemiciSceniciSullaNave", &S::NemiciSceniciSullaNave)
      .Field("flyingGormSosia", &S::flyingGormSosia)
      .Field("flyingValixSosia", &S::flyingValixSosia)
      .Field("jungleGorm", &S::jungleGorm)
      .Field("jungleValix", &S::jungleValix)
      .Field("jungleGormMaterial", &S::jungleGormMaterial)
      .Field("jungleValixMaterial", &S::jungleValixMaterial)
      .Method("ResetScagnozzoAnim", &S::ResetScagnozzoAnim);
// Adds both callbacks of an action under the names a timeline calls, so ArrivoGV becomes
// "ArrivoGV_Start" and "ArrivoGV_End". An action missing from this list cannot be found by
// Execute. The macro has its own semicolon, so its uses have none.
#define QOR_HARBOR_METHODS(X) c.Method(#X "_Start", &S::X##_Start).Method(#X "_End", &S::X##_End);
  QOR_HARBOR_METHODS(ArrivoFurgone)
  QOR_HARBOR_METHODS(AperturaCancello)
  QOR_HARBOR_METHODS(IngressoFurgone)
  QOR_HARBOR_METHODS(ArrivoGV)
  QOR_HARBOR_METHODS(EnemiesLookGandV)
  QOR_HARBOR_METHODS(EnterStorage)
  QOR_HARBOR_METHODS(CentroArenaMagazzino)
  QOR_HARBOR_METHODS(AIGangio)
  QOR_HARBOR_METHODS(StorageToPort)
  QOR_HARBOR_METHODS(NemiciGuardanoValix)
  QOR_HARBOR_METHODS(BobPrendeRagazza)
  QOR_HARBOR_METHODS(SollevaContainer)
  QOR_HARBOR_METHODS(K2SullaNave)
  QOR_HARBOR_METHODS(ArrivaFakeValix)
  QOR_HARBOR_METHODS(SaltoDaContainerValix)
  QOR_HARBOR_METHODS(SaltoDaContainerGorm)
  QOR_HARBOR_METHODS(ValixLeft)
  QOR_HARBOR_METHODS(ValixJumpOnCrate)
  QOR_HARBOR_METHODS(ValixJumpOffCrate)
  QOR_HARBOR_METHODS(ValixCabina)
  QOR_HARBOR_METHODS(SeNeVannoNemiciSullaNave)
  QOR_HARBOR_METHODS(Schiaffi)
  QOR_HARBOR_METHODS(FadeOut)
  QOR_HARBOR_METHODS(InitCutsceneFinale)
  QOR_HARBOR_METHODS(RomeoEGiulietta)
#undef QOR_HARBOR_METHODS
}

}  // namespace qor
