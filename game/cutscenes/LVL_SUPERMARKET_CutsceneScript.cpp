/*
 * Stages a supermarket level's story scenes: a clerk fleeing, a brawl that ends with the boss
 * thrown into a cart, the move to the storage room, and the final slap that leads to level
 * completion. Short actions act at once in _Start, while longer ones pass a coroutine to Run.
 * Choreography rests on fixed waits that mirror tween and clip lengths, and the brawl is split
 * between _Start and _End of one action, so its length matters. Characters are fetched anew after
 * waits, and a missing one just drops out of the scene.
 */
#include "game/cutscenes/LVL_SUPERMARKET_CutsceneScript.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CharacterEscaper.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/items/BreakableItem.h"
#include "game/levels/supermarket/DamagerCart.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Clip;
using steps::Named;
using steps::OneShot;
using steps::Play;
using steps::ScreenFade;
using steps::Turn;
using steps::Wait;
constexpr steps::Logger Logged{"LVL_SUPERMARKET_CutsceneScript"};

// Used both as facing directions and as unit vectors, for offsets and for the direction of blows.
const Vector3 kRight(1.0f, 0.0f, 0.0f), kLeft(-1.0f, 0.0f, 0.0f);

}  // namespace

void LVL_SUPERMARKET_CutsceneScript::CommessoTurnLeft_Start(CutsceneAction_SCRIPT&) {
  Logged("CommessoTurnLeft_Start");
  Turn(commesso.Get(), kLeft);
  Turn(LevelManager::Gorm(), kRight);
  Turn(LevelManager::Valix(), kRight);
}
void LVL_SUPERMARKET_CutsceneScript::CommessoTurnLeft_End(CutsceneAction_SCRIPT&) {}

void LVL_SUPERMARKET_CutsceneScript::CommessoRunAway_Start(CutsceneAction_SCRIPT&) {
  Logged("CommessoRunAway_Start");
  Run(RunAway());
}
void LVL_SUPERMARKET_CutsceneScript::CommessoRunAway_End(CutsceneAction_SCRIPT&) {}

// The reference is copied into the routine, so the clerk who ran is the one hidden even if the
// field changes meanwhile. He runs 25 units from wherever he stands, for example from x 10 to 35,
// in 3 seconds and is deactivated 1.1 seconds after arriving.
engine::Routine LVL_SUPERMARKET_CutsceneScript::RunAway() {
  engine::Ref<Character> c = commesso;
  if (Character* m = c.Get()) {
    Turn(m, kRight);
    Play(m, Anim::RUN);
    engine::Tweens::MoveX(m->transform(), m->transform().position().x + 25.0f, 3.0f).SetEase(engine::Ease::Linear);
  }
  co_await Wait(4.1f);
  if (Character* m = c.Get()) m->gameObject()->SetActive(false);
}

void LVL_SUPERMARKET_CutsceneScript::ArrivoTeppisti_Start(CutsceneAction_SCRIPT&) {
  Logged("ArrivoTeppisti_Start");
  if (CharacterEscaper* e = escaperTeppisti.Get()) e->Escape();
}
void LVL_SUPERMARKET_CutsceneScript::ArrivoTeppisti_End(CutsceneAction_SCRIPT&) {}

// The two halves are separate routines and nothing makes the second wait for the first. BossSlap
// takes 0.4 + 1.0 + 0.4 + 0.75 + 1.0 + 1.0 = 4.55 seconds, so the action has to last at least that
// long, or both would move the same characters.
void LVL_SUPERMARKET_CutsceneScript::BossHitGorm_Start(CutsceneAction_SCRIPT&) {
  Logged("BossHitGorm_Start");
  Run(BossSlap());
}
void LVL_SUPERMARKET_CutsceneScript::BossHitGorm_End(CutsceneAction_SCRIPT&) {
  Logged("BossHitGorm_End");
  Run(Throw());
}

engine::Routine LVL_SUPERMARKET_CutsceneScript::BossSlap() {
  engine::Ref<Character> boss = BossTeppisti;
  engine::Ref<engine::Object> mark = posHitGorm;
  Turn(LevelManager::Valix(), kRight);
  co_await Wait(0.4f);
  if (Character* b = boss.Get(); b && mark) {
    const Vector3 to = mark->transform().position();
    // Faces the boss along his path: with the mark at x 5 and the boss at 8 he turns left. An
    // equal x counts as right.
    Turn(b, to.x < b->transform().position().x ? kLeft : kRight);
    Play(b, Anim::WALK);
    engine::Tweens::Move(b->transform(), to, 1.0f);
  }
  // Same length as the boss's move, so he stops walking when he reaches the mark.
  co_await Wait(1.0f);
  Play(boss.Get(), Anim::IDLE);
  co_await Wait(0.4f);
  Clip(boss.Get(), "fist_R_D");
  OneShot(schiaffoBoss);
  co_await Wait(0.75f);
  Clip(boss.Get(), "idle_fight");
  co_await Wait(1.0f);
  if (Character* v = LevelManager::Valix(); v && mark) {
    Play(v, Anim::WALK);
    // Valix ends 7 units to the left of the mark, which is in the path of the throw that follows;
    // a mark at x 20 puts him at 13.
    engine::Tweens::Move(v->transform(), mark->transform().position() - 7.0f * kRight, 1.0f);
  }
  co_await Wait(1.0f);
  Play(LevelManager::Valix(), Anim::IDLE);
}

// Gorm strikes back and throws the boss to the left. From the throw on, the waits 0.1, 0.25 and
// 0.1 add up to the 0.45 seconds of the boss's flight, so the crash sound and the cart's damage
// fall on the moment he lands.
engine::Routine LVL_SUPERMARKET_CutsceneScript::Throw() {
  engine::Ref<Character> boss = BossTeppisti;
  engine::Ref<engine::Object> mark = posHitGorm;
  co_await Wait(0.1f);
  Clip(LevelManager::Gorm(), "slap_L");
  OneShot(schiaffoGorm);
  co_await Wait(0.4f);
  Clip(boss.Get(), "hit90_loop");
  co_await Wait(0.5f);
  Turn(LevelManager::Gorm(), kLeft);
  co_await Wait(0.1f);
  Clip(LevelManager::Gorm(), "throw_R_enemy");
  Clip(boss.Get(), "picked_loop");
  // The landing point shares the x offset of -7 with Valix's place at the end of BossSlap, so
  // changing one offset means changing the other.
  if (Character* b = boss.Get(); b && mark)
    engine::Tweens::Move(b->transform(), mark->transform().position() + Vector3(-7.0f, -1.0f, 0.0f), 0.45f)
        .SetEase(engine::Ease::Linear);
  co_await Wait(0.1f);
  Clip(boss.Get(), "picked_flying");
  if (Character* v = LevelManager::Valix()) {
    Clip(v, "dodge_L_intro");
    // Sidesteps 1.5 units in depth within 0.2 seconds, so Valix is out of the line before the boss
    // comes down.
    engine::Tweens::MoveZ(v->transform(), v->transform().position().z + 1.5f, 0.2f).SetEase(engine::Ease::Linear);
  }
  co_await Wait(0.25f);
  Clip(LevelManager::Gorm(), "idle");
  Clip(LevelManager::Valix(), "dodge_L_outro");
  co_await Wait(0.1f);
  OneShot(schiantoCarrello);
  Clip(boss.Get(), "hit90_loop");
  Clip(LevelManager::Valix(), "idle");
  if (DamagerCart* c = cart.Get()) c->ApplyDamage(3.0f, kLeft);
}

void LVL_SUPERMARKET_CutsceneScript::MoveToStorage_Start(CutsceneAction_SCRIPT&) {
  Logged("MoveToStorage_Start");
  if (Character* g = LevelManager::Gorm()) g->transform().SetPosition(gormStoragePos);
  if (Character* v = LevelManager::Valix()) v->transform().SetPosition(valixStoragePos);
  Run(Storage());
}
void LVL_SUPERMARKET_CutsceneScript::MoveToStorage_End(CutsceneAction_SCRIPT&) {}

engine::Routine LVL_SUPERMARKET_CutsceneScript::Storage() {
  ScreenFade(true, 1.0f);
  co_await Wait(1.0f);
  if (CameraManager* cm = CameraManager::Current())
    if (engine::Transform* h = cm->gameCameraHandler()) h->SetPosition(storageCameraPos);
  ScreenFade(false, 1.0f);
  co_await Wait(1.0f);
  Play(LevelManager::Gorm(), Anim::WALK);
  Play(LevelManager::Valix(), Anim::WALK);
  if (Character* g = LevelManager::Gorm()) engine::Tweens::Move(g->transform(), gormStorageMark, 2.5f).SetEase(engine::Ease::Linear);
  if (Character* v = LevelManager::Valix()) engine::Tweens::Move(v->transform(), valixStorageMark, 2.5f).SetEase(engine::Ease::Linear);
  co_await Wait(2.5f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}

void LVL_SUPERMARKET_CutsceneScript::RotateEnemies_Start(CutsceneAction_SCRIPT&) {
  Logged("RotateEnemies_Start");
  // Looked up by name on each call; if the object or its fight component is absent, the action
  // quietly does nothing.
  engine::Object* o = engine::Object::Find("MG_TANGO");
  if (auto* fight = o ? o->GetComponent<LVL_SUPERMARKET_BOSS_TANGO>() : nullptr) fight->RotateAll();
}
void LVL_SUPERMARKET_CutsceneScript::RotateEnemies_End(CutsceneAction_SCRIPT&) {}

void LVL_SUPERMARKET_CutsceneScript::GormSpacca_Start(CutsceneAction_SCRIPT&) {
  Logged("GormSpacca_Start");
  engine::Object* o = engine::Object::Find("BreakableCutscene");
  if (auto* item = o ? o->GetComponent<BreakableItem>() : nullptr) item->Break(kRight);
}
void LVL_SUPERMARKET_CutsceneScript::GormSpacca_End(CutsceneAction_SCRIPT&) {}

// Rebinds the IDLE animation to the given clip instead of playing it once, so the pose also holds
// for later requests for IDLE. That is why TangoIdle exists: it puts the plain idle clip back
// after crying or fear.
void LVL_SUPERMARKET_CutsceneScript::TangoPose(const char* clip) {
  Character* t = Named("Tango");
  CharacterDrawer* d = t ? t->drawer() : nullptr;
  if (!d) return;
  d->SetAnimationClipName(Anim::IDLE, clip, true);
  d->PlayAnimation(Anim::IDLE, 0.0f, 0.0f);
}

void LVL_SUPERMARKET_CutsceneScript::TangoCry_Start(CutsceneAction_SCRIPT&) { TangoPose("cry"); }
void LVL_SUPERMARKET_CutsceneScript::TangoCry_End(CutsceneAction_SCRIPT&) {}
void LVL_SUPERMARKET_CutsceneScript::TangoFear_Start(CutsceneAction_SCRIPT&) { TangoPose("fear"); }
void LVL_SUPERMARKET_CutsceneScript::TangoFear_End(CutsceneAction_SCRIPT&) {}
void LVL_SUPERMARKET_CutsceneScript::TangoIdle_Start(CutsceneAction_SCRIPT&) { TangoPose("idle"); }
void LVL_SUPERMARKET_CutsceneScript::TangoIdle_End(CutsceneAction_SCRIPT&) {}

void LVL_SUPERMARKET_CutsceneScript::GormHitTango_Start(CutsceneAction_SCRIPT&) {
  Logged("GormHitTango_Start");
  // The slap starts here and its effect follows in FinalSlap 0.4 seconds later, the same delay
  // that Throw leaves between Gorm's slap and the boss's reaction.
  Clip(LevelManager::Gorm(), "slap_L");
  Run(FinalSlap());
}
void LVL_SUPERMARKET_CutsceneScript::GormHitTango_End(CutsceneAction_SCRIPT&) {}

// Sound and fall are triggered together at the moment of contact. Gorm returns to idle 1 second
// after his slap began, while Tango is left in his falling clip.
engine::Routine LVL_SUPERMARKET_CutsceneScript::FinalSlap() {
  co_await Wait(0.4f);
  OneShot("event:/GORM/VEROR/SlapH");
  Clip(Named("Tango"), "pigeonFall");
  co_await Wait(0.6f);
  Play(LevelManager::Gorm(), Anim::IDLE);
}

// The level is completed by End and not by the fade itself, so the action must last the full 4
// seconds for the screen to be dark first.
void LVL_SUPERMARKET_CutsceneScript::EndLevel_Start(CutsceneAction_SCRIPT&) {
  Logged("EndLevel_Start");
  ScreenFade(true, 4.0f);
}
void LVL_SUPERMARKET_CutsceneScript::EndLevel_End(CutsceneAction_SCRIPT&) {
  Logged("EndLevel_End");
  if (Game* g = Game::instance()) g->LevelCompleteState();
}

// Publishes the references, sounds and storage positions that the scenes read, under the names
// given as strings. Renaming a member does not change its string, so the two must be kept in step
// by hand.
void LVL_SUPERMARKET_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_SUPERMARKET_CutsceneScript;
  auto c = reg.Class<S>("LVL_SUPERMARKET_CutsceneScript");
  c.Base<CutsceneScript>()
      .Field("commesso", &S::commesso)
      .Field("escaperTeppisti", &S::escaperTeppisti)
      .Field("posHitGorm", &S::posHitGorm)
      .Field("BossTeppisti", &S::BossTeppisti)
      .Field("cart", &S::cart)
      .Field("schiaffoGorm", &S::schiaffoGorm)
      .Field("schiaffoBoss", &S::schiaffoBoss)
      .Field("schiantoCarrello", &S::schiantoCarrello)
      .Field("gormStoragePos", &S::gormStoragePos)
      .Field("valixStoragePos", &S::valixStoragePos)
      .Field("storageCameraPos", &S::storageCameraPos)
      .Field("gormStorageMark", &S::gormStorageMark)
      .Field("valixStorageMark", &S::valixStorageMark);
  // Actions appear here as _Start and _End pairs, which is why the empty _End bodies above are
  // defined as well.
  QOR_SCRIPT_METHODS(c, S, CommessoTurnLeft)
  QOR_SCRIPT_METHODS(c, S, CommessoRunAway)
  QOR_SCRIPT_METHODS(c, S, ArrivoTeppisti)
  QOR_SCRIPT_METHODS(c, S, BossHitGorm)
  QOR_SCRIPT_METHODS(c, S, MoveToStorage)
  QOR_SCRIPT_METHODS(c, S, RotateEnemies)
  QOR_SCRIPT_METHODS(c, S, GormSpacca)
  QOR_SCRIPT_METHODS(c, S, TangoCry)
  QOR_SCRIPT_METHODS(c, S, TangoFear)
  QOR_SCRIPT_METHODS(c, S, TangoIdle)
  QOR_SCRIPT_METHODS(c, S, GormHitTango)
  QOR_SCRIPT_METHODS(c, S, EndLevel)
}

}  // namespace qor
