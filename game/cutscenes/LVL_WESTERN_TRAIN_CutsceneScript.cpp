/*
 * Drives the train's scripted scenes by turning cutscene actions into coroutines that run frame by
 * frame on `Game`. An action's `_Start` launches the work and its `_End` mostly just logs, so a
 * routine's length is set by its own loops and waits rather than by the action's. The routines
 * fetch the heroes, camera and sprites again after each wait, and a missing one is mostly skipped.
 * `Fall` and `WagonChange` share one pattern: agents off, heroes moved directly, agents on, heroes
 * handed back to play, then the running cutscene ended. `Fall` also leaves `WagonShake` looping,
 * which `stopShake` ends.
 */
#include "game/cutscenes/LVL_WESTERN_TRAIN_CutsceneScript.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Agent;
using steps::CameraHandler;
using steps::PauseWait;
using steps::Play;
using steps::PositionOf;
constexpr steps::Logger Logged{"LVL_WESTERN_TRAIN_CutsceneScript"};

float Dt() { return engine::Time::deltaTime(); }

// Binds `clip` to the CUSTOM slot before playing that slot, so the order matters: played first,
// the slot would still hold whatever clip was set before. A null character or one without a drawer
// is ignored, which lets callers pass a missing hero.
void PlayCustom(Character* c, const char* clip, float fps) {
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (!d) return;
  d->SetAnimationClipName(Anim::CUSTOM, clip, true);
  d->PlayAnimation(Anim::CUSTOM, fps, 0.0f);
}
void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* p = o.Get()) p->SetActive(on);
}
void OneShotAtGorm(const char* sfx) {
  AudioManager* a = AudioManager::instance();
  Character* g = LevelManager::Gorm();
  if (a && g) a->PlayEvent(sfx, g->transform().position(), 1.0f);
}
/// One frame of a walk towards `to` (in the hero's local coordinates), facing right.
void WalkToward(Character* c, const Vector3& to) {
  if (!c) return;
  const Vector3 d = to - c->transform().localPosition();
  const float len = glm::length(d);
  // Standing on the target gives a zero direction instead of a division by zero, which would feed
  // NaN into the move.
  const Vector3 dir = len > 1e-5f ? d / len : Vector3(0.0f);
  const float speed = c->stats() ? c->stats()->walkSpeed : 6.0f;
  // At the fallback speed of 6 and a frame of 0.02 s the step is 0.12 units. It is not cut to the
  // distance left, so the last step can carry the hero past the target's x, which is what
  // `RoofWalk` tests for.
  c->Move(dir * speed * Dt());
  c->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
  if (CharacterDrawer* dr = c->drawer()) {
    dr->SetAnimationClipName(Anim::WALK, "walk", true);
    dr->PlayAnimation(Anim::WALK, 0.0f, 0.0f);
  }
}
// `mode` must be a valid TRAINSFX value, since the cast accepts any int. Without a train audio
// instance the call does nothing.
void SwitchTrainSound(int mode) {
  if (LVL_TRAIN_Audio* a = LVL_TRAIN_Audio::instance.Get()) a->SwitchTrainMode(static_cast<LVL_TRAIN_Audio::TRAINSFX>(mode));
}
/// Pushes the running cutscene's clock past its end: it ends at its next update.
void EndCurrentCutscene() {
  if (Cutscene* c = Cutscene::currentCutscene.Get()) c->Timer = c->duration + 1.0f;
  else engine::Log::Error("LVL_WESTERN_TRAIN_CutsceneScript: no cutscene is running to end");
}
void BackIntoPlay(Character* c) {
  if (Game* g = Game::instance(); g && c) g->AddToBeatEmUp(c->transform());
}

}  // namespace

// Passes `this` along with the routine. With no Game instance the routine is not started here.
void LVL_WESTERN_TRAIN_CutsceneScript::RunOnGame(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r), this);
}

void LVL_WESTERN_TRAIN_CutsceneScript::Fade_Start(CutsceneAction_SCRIPT&) {
  Logged("Fade_Start");
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(1.0f);
}
// Undoes the fade out of `Fade_Start`, so the action's length decides how long the screen stays
// dark between the two.
void LVL_WESTERN_TRAIN_CutsceneScript::Fade_End(CutsceneAction_SCRIPT&) {
  Logged("Fade_End");
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(1.0f);
}

// The walk and the camera pan run side by side and finish independently, each by its own position
// test; neither waits for the other.
void LVL_WESTERN_TRAIN_CutsceneScript::MoveTowardHole_Start(CutsceneAction_SCRIPT&) {
  Logged("MoveTowardHole_Start");
  RunOnGame(RoofWalk());
  RunOnGame(RoofCameraPan());
}
void LVL_WESTERN_TRAIN_CutsceneScript::MoveTowardHole_End(CutsceneAction_SCRIPT&) { Logged("MoveTowardHole_End"); }

void LVL_WESTERN_TRAIN_CutsceneScript::HoleFall_Start(CutsceneAction_SCRIPT&) {
  Logged("HoleFall_Start");
  RunOnGame(Fall());
}
void LVL_WESTERN_TRAIN_CutsceneScript::HoleFall_End(CutsceneAction_SCRIPT&) { Logged("HoleFall_End"); }

// The three positions are read now and passed by value, so moving a marker object during the
// change has no effect on it.
void LVL_WESTERN_TRAIN_CutsceneScript::FromWagonToRestaurant_Start(CutsceneAction_SCRIPT&) {
  Logged("FromWagonToRestaurant_Start");
  RunOnGame(WagonChange(PositionOf(wagonExitTarget), 1.0f, PositionOf(wagonRestEntryPoint),
                        PositionOf(wagonRestCameraTarget), static_cast<int>(LVL_TRAIN_Audio::TRAINSFX::INTERN1)));
}
void LVL_WESTERN_TRAIN_CutsceneScript::FromWagonToRestaurant_End(CutsceneAction_SCRIPT&) {
  Logged("FromWagonToRestaurant_End");
}

void LVL_WESTERN_TRAIN_CutsceneScript::FromRestToBoss_Start(CutsceneAction_SCRIPT&) {
  Logged("FromRestToBoss_Start");
  // `Fall` hid this background when the heroes dropped inside the wagon; it has to be visible
  // again before the boss area comes into view.
  Show(scrollingBG, true);
  RunOnGame(WagonChange(PositionOf(restwagonExitTarget), 1.0f, PositionOf(bossAreaEntryPoint),
                        PositionOf(bossAreaCameraTarget), static_cast<int>(LVL_TRAIN_Audio::TRAINSFX::BOSS)));
}
void LVL_WESTERN_TRAIN_CutsceneScript::FromRestToBoss_End(CutsceneAction_SCRIPT&) { Logged("FromRestToBoss_End"); }

void LVL_WESTERN_TRAIN_CutsceneScript::InitDuel2_Start(CutsceneAction_SCRIPT&) {
  Logged("InitDuel2_Start");
  if (Minigame_Duel* d = duel2.Get()) d->Initialize();
  else engine::Log::Error("LVL_WESTERN_TRAIN_CutsceneScript: InitDuel2 has no duel2");
}
void LVL_WESTERN_TRAIN_CutsceneScript::InitDuel2_End(CutsceneAction_SCRIPT&) { Logged("InitDuel2_End"); }

engine::Routine LVL_WESTERN_TRAIN_CutsceneScript::RoofWalk() {
  for (;;) {
    Character* g = LevelManager::Gorm();
    Character* v = LevelManager::Valix();
    // A missing hero counts as already one unit past the target, so the other one can still finish
    // the walk alone.
    const float gx = g ? g->transform().localPosition().x : _gormRoofLocalTarget.x + 1.0f;
    const float vx = v ? v->transform().localPosition().x : _valixRoofLocalTarget.x + 1.0f;
    if (gx > _gormRoofLocalTarget.x && vx > _valixRoofLocalTarget.x) {
      Play(g, Anim::IDLE);
      Play(v, Anim::IDLE);
      co_await PauseWait();
      co_return;
    }
    // Each hero stops on their own. With Gorm at x 154.7 and Valix at 156.0, Gorm idles past his
    // 154.6 while Valix keeps walking towards 157.0, and the routine goes on until both are past.
    if (gx < _gormRoofLocalTarget.x) WalkToward(g, _gormRoofLocalTarget);
    else Play(g, Anim::IDLE);
    if (vx < _valixRoofLocalTarget.x) WalkToward(v, _valixRoofLocalTarget);
    else Play(v, Anim::IDLE);
    co_await engine::WaitForEndOfFrame();
  }
}

engine::Routine LVL_WESTERN_TRAIN_CutsceneScript::RoofCameraPan() {
  for (;;) {
    engine::Transform* h = CameraHandler();
    if (!h || h->localPosition().x >= _cameraRoofTarget.x) co_return;
    // Eases out by covering a share of the remaining distance each frame: 0.02 s gives k = 0.06,
    // or 6 percent. The clamp matters for frames longer than a third of a second, where k would
    // exceed 1 and throw the camera beyond the target.
    const float k = std::clamp(3.0f * Dt(), 0.0f, 1.0f);
    h->SetLocalPosition(glm::mix(h->localPosition(), _cameraRoofTarget, k));
    co_await engine::WaitForEndOfFrame();
  }
}

// Adds up the random gaps instead of measuring time, so a burst lasts about a second and holds
// roughly five to ten shots. Gorm's position is read again for each shot.
engine::Routine LVL_WESTERN_TRAIN_CutsceneScript::Gunfire() {
  float t = 0.0f;
  while (t < 1.0f) {
    OneShotAtGorm("event:/LEVELS/WESTERN/ENVIROMENT/GunShot");
    const float s = engine::Random::Range(0.1f, 0.2f);
    t += s;
    co_await engine::WaitForSeconds(s);
  }
}

// Runs the whole drop in order: gunfire, cracking roof, fall, landing, return to play. The order
// carries the state changes, so a step moved across a wait changes what the player sees in
// between.
engine::Routine LVL_WESTERN_TRAIN_CutsceneScript::Fall() {
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
  // Started without co_await, so the shots overlap the one-second wait below instead of delaying
  // it.
  StartRoutine(Gunfire(), engine::LifeToken(this));
  Show(trainHoleGunHoles, true);
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.0f);
  OneShotAtGorm("event:/LEVELS/WESTERN/ENVIROMENT/TrainRoof_Crack");
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
  co_await engine::WaitForEndOfFrame();
  if (engine::Object* hole = trainHole.Get())
    if (auto* anim = hole->GetComponent<engine::AnimationPlayer>()) anim->Play();
  // Raises the roof sprite's alpha by 3 per second up to 0.9, about 0.3 s when starting from 0.
  // The reference is read again each frame, so the loop also ends if the sprite goes away.
  while (engine::SpriteRenderer* roof = trainHoleRoofSprite.Get()) {
    if (roof->color().a >= 0.9f) break;
    roof->SetColor(engine::Color(1.0f, 1.0f, 1.0f, roof->color().a + 3.0f * Dt()));
    if (engine::SpriteRenderer* fg = trainHoleFGSprite.Get()) fg->SetColor(roof->color() * 3.0f);
    co_await engine::WaitForEndOfFrame();
  }
  co_await PauseWait();
  co_await engine::WaitForSeconds(0.3f);
  SwitchTrainSound(static_cast<int>(LVL_TRAIN_Audio::TRAINSFX::INTERN0));
  OneShotAtGorm("event:/LEVELS/WESTERN/ENVIROMENT/TrainRoof_Smash");
  // Agents go off before the loop below writes positions directly, and come back on after the
  // heroes stand at the entry point.
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    Agent(h, false);
    PlayCustom(h, "fall_in_hole", 30.0f);
  }
  float fallSpeed = 12.0f;
  // Gorm's local height alone decides the landing; Valix drops by the same amount each frame.
  // Speed starts at 12 and grows by 2 per second, so a fall from 6.67 takes about 0.53 s. Without
  // Gorm the loop is skipped and the landing follows at once.
  while (LevelManager::Gorm() && LevelManager::Gorm()->transform().localPosition().y > 0.0f) {
    for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
      if (h) h->transform().SetPosition(h->transform().position() - Vector3(0.0f, fallSpeed * Dt(), 0.0f));
    fallSpeed += 2.0f * Dt();
    co_await engine::WaitForEndOfFrame();
  }
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    // Sets both heroes to the same point, which also discards any overshoot below zero from the
    // last falling frame.
    h->transform().SetPosition(PositionOf(interiorEntryPoint));
    Agent(h, true);
  }
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.0f);
  BackIntoPlay(LevelManager::Gorm());
  BackIntoPlay(LevelManager::Valix());
  if (engine::Transform* h = CameraHandler()) h->SetPosition(PositionOf(interiorCameraTarget));
  Show(scrollingBG, false);
  if (CameraManager* cm = CameraManager::Current()) cm->Shake(2.0f, 2.0f, true);
  // The cast gives null for any input that is not an `Input_PLAYER`, so the rumble is skipped when
  // Gorm is driven by something else.
  if (Character* g = LevelManager::Gorm())
    if (CharacterCommander* comm = g->commander())
      if (auto* human = dynamic_cast<Input_PLAYER*>(comm->input())) human->VibrateGamepad(2.0f, 2.0f, 0.7f);
  PlayCustom(LevelManager::Gorm(), "standup", 10.0f);
  PlayCustom(LevelManager::Valix(), "standup", 10.0f);
  Show(wagonEntryFX, true);
  co_await engine::WaitForSeconds(1.0f);
  EndCurrentCutscene();
  // Launched as a separate routine because the rocking has no fixed end; awaiting it here would
  // keep `Fall` alive until `stopShake` is set.
  RunOnGame(WagonShake());
}

void LVL_WESTERN_TRAIN_CutsceneScript::ResumeInsideWagon(int sound) {
  SwitchTrainSound(sound);
  RunOnGame(WagonShake());
}

// The flag is read once per pass, so after it is set the loop may sleep up to 2 s more before
// ending, but starts no new shake. Shake length and pause are drawn separately: a 1.0 s shake
// followed by a 0.4 s pause overlaps the next one.
engine::Routine LVL_WESTERN_TRAIN_CutsceneScript::WagonShake() {
  while (!stopShake) {
    const float duration = engine::Random::Range(0.2f, 1.0f);
    const float strength = engine::Random::Range(0.01f, 0.1f);
    if (CameraManager* cm = CameraManager::Current()) cm->Shake(duration, strength, false);
    co_await engine::WaitForSeconds(engine::Random::Range(0.4f, 2.0f));
  }
}

engine::Routine LVL_WESTERN_TRAIN_CutsceneScript::WagonChange(Vector3 target, float duration, Vector3 entry,
                                                               Vector3 camera, int nextSound) {
  float elapsed = 0.0f;
  // The walk is bounded by time, not arrival. Both callers pass 1 s, about 6 units at the fallback
  // speed, and the heroes are moved to `entry` afterwards wherever they got to.
  while (elapsed < duration) {
    elapsed += Dt();
    WalkToward(LevelManager::Gorm(), target);
    WalkToward(LevelManager::Valix(), target);
    co_await engine::WaitForEndOfFrame();
  }
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    Agent(h, false);
    if (CharacterDrawer* d = h ? h->drawer() : nullptr) d->FadeOut();
  }
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(0.25f);
  co_await engine::WaitForSeconds(0.25f);
  // Nothing is awaited between this call and the camera jump below, so heroes and camera are
  // already in place when the next frame shows the picture returning.
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(1.0f);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    if (CharacterDrawer* d = h->drawer()) d->FadeIn();
    // Placed while the agent is still off; it is switched on two steps later, from the new
    // position.
    h->transform().SetPosition(entry);
    Play(h, Anim::IDLE);
    Agent(h, true);
    BackIntoPlay(h);
  }
  if (engine::Transform* h = CameraHandler()) h->SetPosition(camera);
  co_await engine::WaitForSeconds(0.25f);
  EndCurrentCutscene();
  SwitchTrainSound(nextSound);
}

// Makes the scene references and action callbacks reachable by name. The roof and camera targets
// are constants in the class and are not registered, so changing them means changing code.
void LVL_WESTERN_TRAIN_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_WESTERN_TRAIN_CutsceneScript;
  auto c = reg.Class<S>("LVL_WESTERN_TRAIN_CutsceneScript");
  c.Base<CutsceneScript>()
      .Field("trainHole", &S::trainHole)
      .Field("trainHoleRoofSprite", &S::trainHoleRoofSprite)
      .Field("trainHoleFGSprite", &S::trainHoleFGSprite)
      .Field("trainHoleGunHoles", &S::trainHoleGunHoles)
      .Field("interiorEntryPoint", &S::interiorEntryPoint)
      .Field("interiorCameraTarget", &S::interiorCameraTarget)
      .Field("scrollingBG", &S::scrollingBG)
      .Field("wagonEntryFX", &S::wagonEntryFX)
      .Field("stopShake", &S::stopShake)
      .Field("wagonExitTarget", &S::wagonExitTarget)
      .Field("wagonRestEntryPoint", &S::wagonRestEntryPoint)
      .Field("wagonRestCameraTarget", &S::wagonRestCameraTarget)
      .Field("restwagonExitTarget", &S::restwagonExitTarget)
      .Field("bossAreaEntryPoint", &S::bossAreaEntryPoint)
      .Field("bossAreaCameraTarget", &S::bossAreaCameraTarget)
      .Field("duel2", &S::duel2);
// Builds both names of a pair from one word: `Fade` registers "Fade_Start" and "Fade_End". A new
// action needs an entry here as well as in the header's matching list.
#define QOR_TRAIN_METHODS(X) c.Method(#X "_Start", &S::X##_Start).Method(#X "_End", &S::X##_End);
  QOR_TRAIN_METHODS(Fade)
  QOR_TRAIN_METHODS(MoveTowardHole)
  QOR_TRAIN_METHODS(HoleFall)
  QOR_TRAIN_METHODS(FromWagonToRestaurant)
  QOR_TRAIN_METHODS(FromRestToBoss)
  QOR_TRAIN_METHODS(InitDuel2)
#undef QOR_TRAIN_METHODS
}

}  // namespace qor
