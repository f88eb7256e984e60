/*
 * Plays the tutorial's scripted moments: turning the heroes, starting music, showing the title
 * cards, and running the pan kick and the ride-off. Short steps finish inside their _Start method,
 * while longer ones are handed over as routines that wait, act and wait again. Because a character
 * or object may go away during a wait, the routines mostly look it up again through its Ref, its
 * name or LevelManager before using it. Tweens run beside the routines, so the wait lengths are
 * matched to the tween lengths. The script's own lasting state is the theme's event handle and the
 * counter that makes the stunned enemy's routine behave differently on later runs.
 */
#include "game/cutscenes/LVL_TUTORIAL_CutsceneScript.h"

#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {

using engine::Vector3;
using steps::Face;
using steps::Named;
using steps::OneShot;
using steps::PauseWait;
using steps::Show;
constexpr steps::Logger Logged{"LVL_TUTORIAL_CutsceneScript"};

// Overload for the riders: the Ref holds the animator, so the object that carries it is switched.
// An empty Ref is passed over.
void Show(const engine::Ref<engine::SpriteAnimator>& rider, bool on) {
  if (engine::SpriteAnimator* a = rider.Get()) a->gameObject()->SetActive(on);
}

// Gives null for an empty Ref, which both RideLegs and the pairing loop in RideOff test for, so a
// level can do without either horse.
engine::Object* ObjectOf(const engine::Ref<Horse>& horse) { return horse ? horse->gameObject() : nullptr; }

/// Shows a title card with a punch of its scale.
void ShowTitle(const engine::Ref<engine::Object>& o, float punch) {
  engine::Object* card = o.Get();
  if (!card) return;
  card->SetActive(true);
  // The z component is 0, so the card is punched in its own plane and its depth scale is left
  // alone.
  engine::Tweens::PunchScale(card->transform(), Vector3(1.0f, 1.0f, 0.0f), punch, 10, 1.0f);
}

// Both enemies are found by their exact object names, so renaming them in a level makes the
// lookups fail and their steps drop out.
constexpr const char* kStunnedEnemy = "EnemyBase_Western (4)";
constexpr const char* kKickingEnemy = "EnemyBase_Western (3)";

/// Chains tweens of `o` along x by the given steps (relative, seconds), each after the previous.
void RideLegs(engine::Object* o, std::vector<std::pair<float, float>> legs) {
  // Ends the recursion: either the last leg has been taken off the list, or the object went away
  // while the previous leg was running.
  if (!o || legs.empty()) return;
  const auto [dx, seconds] = legs.front();
  legs.erase(legs.begin());
  // The completion callback keeps a Ref and its own copy of the remaining legs, because it fires
  // long after this call has returned and the raw pointer may be stale by then.
  engine::Ref<engine::Object> ref(o);
  // The target is worked out when the leg starts, from where the object stands at that moment, so
  // steps add up. Legs of -1 and 15 from x = 10 go to 9 and then to 24.
  engine::Tweens::MoveX(o->transform(), o->transform().position().x + dx, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([ref, legs] { RideLegs(ref.Get(), legs); });
}

}  // namespace

void LVL_TUTORIAL_CutsceneScript::LookFire_Start(CutsceneAction_SCRIPT&) {
  Logged("LookFire_Start");
  Face(LevelManager::Gorm(), 1.0f);
  Face(LevelManager::Valix(), -1.0f);
}
// Sets the same facings as the start, so a turn made while the action was running does not last
// beyond it.
void LVL_TUTORIAL_CutsceneScript::LookFire_End(CutsceneAction_SCRIPT&) {
  Logged("LookFire_End");
  Face(LevelManager::Gorm(), 1.0f);
  Face(LevelManager::Valix(), -1.0f);
}
// The mirror image of LookFire: both signs are swapped, so each hero turns his back on the side he
// faced there.
void LVL_TUTORIAL_CutsceneScript::LookFirePartenza_Start(CutsceneAction_SCRIPT&) {
  Logged("LookFirePartenza_Start");
  Face(LevelManager::Gorm(), -1.0f);
  Face(LevelManager::Valix(), 1.0f);
}
void LVL_TUTORIAL_CutsceneScript::LookFirePartenza_End(CutsceneAction_SCRIPT&) {
  Logged("LookFirePartenza_End");
  Face(LevelManager::Gorm(), -1.0f);
  Face(LevelManager::Valix(), 1.0f);
}
void LVL_TUTORIAL_CutsceneScript::GormLeft_Start(CutsceneAction_SCRIPT&) {
  Logged("GormLeft_Start");
  Face(LevelManager::Gorm(), -1.0f);
}
void LVL_TUTORIAL_CutsceneScript::GormLeft_End(CutsceneAction_SCRIPT&) { Logged("GormLeft_End"); }

void LVL_TUTORIAL_CutsceneScript::Sorvane_Start(CutsceneAction_SCRIPT&) {
  Logged("Sorvane_Start");
  // A second start while the handle is still valid returns here, so the theme is not layered over
  // itself.
  if (sorvane.IsValid()) return;
  sorvane = AudioManager::PlaySecondaryMusic("event:/MUSIC/Sorvane_LOOP", 1.0f);
  sorvane.Release();  // frees itself when it stops
}
// Leaves the theme playing: the music is meant to run past the action that started it, and the
// handle is not touched.
void LVL_TUTORIAL_CutsceneScript::Sorvane_End(CutsceneAction_SCRIPT&) { Logged("Sorvane_End"); }

void LVL_TUTORIAL_CutsceneScript::BugAudiomanager_Start(CutsceneAction_SCRIPT&) {
  Logged("BugAudiomanager_Start");
  if (AudioManager* audio = AudioManager::instance()) audio->dontCleanBusOnDestroy = true;
}
void LVL_TUTORIAL_CutsceneScript::BugAudiomanager_End(CutsceneAction_SCRIPT&) { Logged("BugAudiomanager_End"); }

QOR_SCRIPT_ROUTINE(LVL_TUTORIAL_CutsceneScript, ExitHorses, RideOff())

QOR_SCRIPT_ROUTINE(LVL_TUTORIAL_CutsceneScript, Titoli, Titles())

void LVL_TUTORIAL_CutsceneScript::NemicoScemo_Start(CutsceneAction_SCRIPT&) {
  // The first part acts at once, and the routine then follows 0.33 seconds later, while the
  // one-second move to the camp spot is still under way.
  Logged("NemicoScemo_Start");
  Character* enemy = Named(kStunnedEnemy);
  if (!enemy) return;
  if (CharacterDrawer* d = enemy->drawer())
    d->SetAnimationClipName(CharacterAnimation::Animation::IDLE, "idle_stunned", true);
  if (CharacterStats* st = enemy->stats()) st->health = 25.0f;
  engine::Tweens::Move(enemy->transform(), stunnedEnemyPosition, 1.0f);
  Run(NemicoScemoStordito());
}
void LVL_TUTORIAL_CutsceneScript::NemicoScemo_End(CutsceneAction_SCRIPT&) {
  Logged("NemicoScemo_End");
  Face(LevelManager::Gorm(), -1.0f);
  Face(LevelManager::Valix(), -1.0f);
}

// The routine bears the action's bare name, which does not clash with the action's own methods
// because those carry the _Start and _End suffixes.
QOR_SCRIPT_ROUTINE(LVL_TUTORIAL_CutsceneScript, NemicoRovesciaPadella, NemicoRovesciaPadella())

// The stunned enemy is stunned again; the second time round he also dies as the enemies do.
engine::Routine LVL_TUTORIAL_CutsceneScript::NemicoScemoStordito() {
  co_await engine::WaitForSeconds(0.33f);
  co_await PauseWait();
  Character* enemy = Named(kStunnedEnemy);
  if (!enemy) co_return;
  if (CharacterDrawer* d = enemy->drawer()) {
    // The clip is bound to IDLE before it is played and before the state changes, so that both the
    // direct play and the idle state pick up the stunned pose.
    d->SetAnimationClipName(CharacterAnimation::Animation::IDLE, "idle_stunned", true);
    d->PlayAnimation(CharacterAnimation::Animation::IDLE);
  }
  if (CharacterStateMachine* sm = enemy->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  // The counter starts at 0, so the first run raises it to 1 and stops here. The second run finds
  // 1, goes on to set the death override and leaves 2; later runs take that same longer path.
  if (storditoCounter <= 0) {
    ++storditoCounter;
    co_return;
  }
  co_await engine::WaitForSeconds(0.666f);
  co_await PauseWait();
  // Looked up again because the enemy may have been removed during the wait.
  enemy = Named(kStunnedEnemy);
  // Replaces the state used for dying from now on; it does not kill him by itself.
  if (enemy && enemy->stateMachine())
    enemy->stateMachine()->SetOverride<CharacterState_DEAD, CharacterState_DEAD_ENEMY>();
  ++storditoCounter;
}

// Reached from two tweens, the spin and the jump. Running it twice does no harm, since it just
// sets the same two visibilities again.
void LVL_TUTORIAL_CutsceneScript::PanLanded() {
  Show(padella, false);
  Show(padellaPickable, true);
}

// The enemy kicks the pan out of the fire: a burst of sparks, the pan spins and jumps off.
engine::Routine LVL_TUTORIAL_CutsceneScript::NemicoRovesciaPadella() {
  Character* enemy = Named(kKickingEnemy);
  CharacterDrawer* drawer = enemy ? enemy->drawer() : nullptr;
  constexpr auto kKick = CharacterAnimation::Animation::ATTACK0;
  // The kick is not played through but posed by hand at 0.63, 0.72 and 0.81, so that the sparks,
  // the sound and the pan's take-off fall on the middle pose.
  if (drawer) drawer->SetAnimationFrame(kKick, "kick", 0.63f, true);
  co_await engine::WaitForSeconds(0.1f);
  if (drawer) drawer->SetAnimationFrame(kKick, "kick", 0.72f, true);
  if (engine::ParticleSystem* sparks = firePart1.Get()) sparks->Emit(500);
  engine::Ref<LVL_TUTORIAL_CutsceneScript> self(this);
  if (engine::Object* rotator = engine::Object::Find("PanRotator")) {
    engine::Ref<engine::Object> r(rotator);
    // Four half turns, each after the last.
    // The chain holds itself only through the running tween's completion (no cycle to leak).
    auto spin = std::make_shared<std::function<void(int)>>();
    // The function captures this weak pointer to itself. The strong one is a local that ends with
    // the block, so from then on the pending completion callback is what keeps the function alive.
    std::weak_ptr<std::function<void(int)>> weak = spin;
    *spin = [r, self, weak](int n) {
      // If the rotator is gone the chain stops without calling PanLanded; the jump below can still
      // do so.
      if (!r) return;
      if (n == 4) {
        if (self) self->PanLanded();
        return;
      }
      // Even steps aim at -180 and odd ones at -360, so n = 0, 1, 2, 3 gives -180, -360, -180,
      // -360: two full turns in 0.8 seconds. The call with n = 4 starts no tween and reports the
      // landing.
      engine::Tweens::LocalRotate(r->transform(), Vector3(0.0f, 0.0f, n % 2 == 0 ? -180.0f : -360.0f), 0.2f)
          .SetEase(engine::Ease::Linear)
          .OnComplete([next = weak.lock(), n] {
            if (next) (*next)(n + 1);
          });
    };
    (*spin)(0);
  }
  // The jump lasts 1 second against 0.8 for the spin, so with both objects present the spin
  // normally swaps the pans first and the jump's call repeats it.
  if (engine::Object* jumper = engine::Object::Find("PanJumper"))
    engine::Tweens::LocalJump(jumper->transform(), jumper->transform().localPosition() + Vector3(2.0f, 0.0f, -2.0f),
                              3.0f, 1, 1.0f)
        .OnComplete([self] {
          if (self) self->PanLanded();
        });
  OneShot("event:/GeneralSFX/Pan");
  co_await engine::WaitForSeconds(0.1f);
  enemy = Named(kKickingEnemy);
  drawer = enemy ? enemy->drawer() : nullptr;
  if (drawer) drawer->SetAnimationFrame(kKick, "kick", 0.81f, true);
  co_await engine::WaitForSeconds(0.21f);
  co_await PauseWait();
  // This comes about 0.31 seconds after take-off, well before the spin's end at 0.8, so the new
  // sprite is seen while the pan is still in the air.
  if (engine::Object* pan = padella.Get())
    if (auto* sprite = pan->GetComponentInChildren<engine::Sprite>(true))
      (void)sprite->SetSprite("Item_PowerUp_Pan_005");
  enemy = Named(kKickingEnemy);
  if (enemy && enemy->drawer()) enemy->drawer()->PlayAnimation(CharacterAnimation::Animation::IDLE);
}

void LVL_TUTORIAL_CutsceneScript::TweenDawn(float to, float seconds, bool linear) {
  engine::Ref<LVL_TUTORIAL_Dawn> dawn = dawnManager;
  if (!dawn) return;
  // Getter and setter each test the Ref, because the tween can run for a minute and the dawn
  // object may be destroyed before it ends.
  engine::Tween t = engine::Tweens::To([dawn] { return dawn ? dawn->dawnValue : 0.0f; },
                                       [dawn](float v) {
                                         if (LVL_TUTORIAL_Dawn* d = dawn.Get()) d->dawnValue = v;
                                       },
                                       to, seconds, dawn.Get());
  if (linear) t.SetEase(engine::Ease::Linear);
}

// The heroes walk to their horses, mount (they fade out, the riders show), the sky starts to
// lighten, and the horses gallop off along the valley while the sun comes up.
engine::Routine LVL_TUTORIAL_CutsceneScript::RideOff() {
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  Character* gorm = LevelManager::Gorm();
  Character* valix = LevelManager::Valix();
  const std::pair<Character*, engine::Object*> pairs[] = {{gorm, ObjectOf(horseGorm)}, {valix, ObjectOf(horseValix)}};
  for (const auto& [hero, horse] : pairs) {
    if (!hero || !horse) continue;
    Face(hero, 1.0f);
    // The goal is one unit left of the horse and one lower in z. The 2.5 seconds equal the wait
    // below, so the heroes have arrived when they are swapped for the riders.
    engine::Tweens::Move(hero->transform(), horse->transform().position() + Vector3(-1.0f, 0.0f, -1.0f), 2.5f)
        .SetEase(engine::Ease::Linear);
  }
  co_await engine::WaitForSeconds(2.5f);
  co_await PauseWait();
  // A fade of 1 makes a hero invisible. The heroes stay active and are merely hidden while the
  // rider sprites take their place.
  for (Character* hero : {LevelManager::Gorm(), LevelManager::Valix()})
    if (hero && hero->drawer()) hero->drawer()->SetFade(1.0f);
  Show(GormOnHorse, true);
  Show(ValixOnHorse, true);
  // Lasts exactly as long as the three waits that follow, 0.59 + 0.5 + 0.5 = 1.59 seconds, so the
  // long dawn tween at the end does not start while this one still drives the same value.
  TweenDawn(0.05f, 1.59f, true);
  co_await engine::WaitForSeconds(0.59f);
  for (const engine::Ref<engine::SpriteAnimator>* rider : {&GormOnHorse, &ValixOnHorse})
    if (engine::SpriteAnimator* a = rider->Get())
      a->Play(rider == &GormOnHorse ? "wgorm_horseidle" : "wvalix_horseidle");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  Show(particlesRunGorm, true);
  Show(particlesRunValix, true);
  for (const engine::Ref<Horse>* horse : {&horseGorm, &horseValix})
    if (Horse* h = horse->Get()) h->Run();
  // Each list sums to that horse's whole ride: Gorm's covers 25 units in 23.5 seconds, first
  // backing up by 1, and Valix's covers 18 in 20, standing still for the first 2. Changing one leg
  // shifts the ones after it.
  RideLegs(ObjectOf(horseGorm), {{-1.0f, 1.5f}, {15.0f, 5.0f}, {5.0f, 7.0f}, {6.0f, 10.0f}});
  RideLegs(ObjectOf(horseValix), {{0.0f, 2.0f}, {12.0f, 6.0f}, {2.0f, 7.0f}, {4.0f, 5.0f}});
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  TweenDawn(5.0f, 60.0f, false);
}

engine::Routine LVL_TUTORIAL_CutsceneScript::Titles() {
  static constexpr const char* kShot = "event:/LEVELS/WESTERN/ENVIROMENT/GunShot";
  static constexpr const char* kMiss = "event:/LEVELS/WESTERN/ENVIROMENT/GunMiss";
  static constexpr const char* kFist = "event:/GORM/PUGNI/FistH";
  // Without pauses the whole sequence takes about 20.5 seconds; retiming one wait moves every
  // later card and sound against the music.
  ShowTitle(GormTitle, 0.45f);
  OneShot(kShot);
  co_await engine::WaitForSeconds(1.92f);
  co_await PauseWait();
  ShowTitle(ValixTitle, 0.45f);
  OneShot(kShot);
  co_await engine::WaitForSeconds(1.5f);
  co_await PauseWait();
  ShowTitle(MirovellTitle, 0.65f);
  // Three blows 0.075 seconds apart land on one card; the last entry is the time the three cards
  // stay up together before they are hidden.
  for (float wait : {0.075f, 0.075f, 4.0f}) {
    OneShot(kFist);
    co_await engine::WaitForSeconds(wait);
    co_await PauseWait();
  }
  Show(GormTitle, false);
  Show(ValixTitle, false);
  Show(MirovellTitle, false);
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  // These cards come one at a time: shown with a shot, held 2 seconds, hidden with a miss, then 2
  // seconds of empty screen.
  for (const engine::Ref<engine::Object>* card : {&sorvaneTitle, &gormyTile}) {
    ShowTitle(*card, 0.5f);
    OneShot(kShot);
    co_await engine::WaitForSeconds(2.0f);
    co_await PauseWait();
    Show(*card, false);
    OneShot(kMiss);
    co_await engine::WaitForSeconds(2.0f);
    co_await PauseWait();
  }
  ShowTitle(externalsTitle, 0.5f);
  for (float wait : {0.2f, 0.2f, 2.5f}) {
    OneShot(kShot);
    co_await engine::WaitForSeconds(wait);
    co_await PauseWait();
  }
  Show(externalsTitle, false);
  OneShot(kMiss);
  // The routine ends on the fade-out and does not fade back in.
  if (CameraManager* cam = CameraManager::Current()) cam->FadeOut(1.2f);
}

void LVL_TUTORIAL_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_TUTORIAL_CutsceneScript;
  auto c = reg.Class<S>("LVL_TUTORIAL_CutsceneScript");
  // The strings are the names the fields are known by in the registry, so they have to stay in
  // step with any data that uses them. The counter and the theme's handle are left out, being
  // state of the running level.
  c.Base<CutsceneScript>()
      .Field("firePart1", &S::firePart1)
      .Field("padella", &S::padella)
      .Field("padellaPickable", &S::padellaPickable)
      .Field("horseGorm", &S::horseGorm)
      .Field("horseValix", &S::horseValix)
      .Field("GormOnHorse", &S::GormOnHorse)
      .Field("ValixOnHorse", &S::ValixOnHorse)
      .Field("particlesRunGorm", &S::particlesRunGorm)
      .Field("particlesRunValix", &S::particlesRunValix)
      .Field("dawnManager", &S::dawnManager)
      .Field("GormTitle", &S::GormTitle)
      .Field("ValixTitle", &S::ValixTitle)
      .Field("MirovellTitle", &S::MirovellTitle)
      .Field("sorvaneTitle", &S::sorvaneTitle)
      .Field("gormyTile", &S::gormyTile)
      .Field("externalsTitle", &S::externalsTitle)
      .Field("stunnedEnemyPosition", &S::stunnedEnemyPosition);
  QOR_SCRIPT_METHODS(c, S, LookFire)
  QOR_SCRIPT_METHODS(c, S, LookFirePartenza)
  QOR_SCRIPT_METHODS(c, S, GormLeft)
  QOR_SCRIPT_METHODS(c, S, Sorvane)
  QOR_SCRIPT_METHODS(c, S, BugAudiomanager)
  QOR_SCRIPT_METHODS(c, S, ExitHorses)
  QOR_SCRIPT_METHODS(c, S, Titoli)
  QOR_SCRIPT_METHODS(c, S, NemicoScemo)
  QOR_SCRIPT_METHODS(c, S, NemicoRovesciaPadella)
}

}  // namespace qor
