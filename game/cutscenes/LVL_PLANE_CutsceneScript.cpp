/*
 * Carries out the plane level's cutscene actions as pairs of `_Start` and `_End` calls. Short
 * effects happen inside the call; longer ones go through `Run` as coroutines on `Game`, which look
 * up heroes and scene objects again as they go because these may vanish during a wait. Looping
 * sounds are started in one call and stopped in a later one, with their handles kept in members in
 * between. The remote-control scene also leaves subscriptions on the heroes' sprites, which pass
 * material changes on to a list of skin decorators until the component is destroyed.
 */
#include "game/cutscenes/LVL_PLANE_CutsceneScript.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/DamagerHitType.h"
#include "game/characters/SceneUtilities.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/cutscenes/ViewStatic.h"
#include "game/levels/plane/LVL_PLANE.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Clip;
using steps::Face;
using steps::Named;
using steps::OneShot;
using steps::PauseWait;
using steps::Play;
using steps::ScreenFade;
constexpr steps::Logger Logged{"LVL_PLANE_CutsceneScript"};

// Lets the callers below treat a missing hero and a hero without a drawer alike.
CharacterDrawer* Drawer(Character* c) { return c ? c->drawer() : nullptr; }
// Returns the sprite whose `materialChanged` event RemoteRoutine subscribes to, or null without a
// drawer. Callers that only want the switch ignore the result.
engine::BaseSprite* MaterialSwitching(Character* c, bool on) {
  CharacterDrawer* d = Drawer(c);
  return d ? d->ToggleChangeMaterialByAnimator(on) : nullptr;
}
void SetActive(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
// The lookup goes by scene name, so the odd spelling has to match the object in the scene.
// ValixRobottino_Start searches for the same string.
BOSS_Robottino* Robot() {
  engine::Object* o = engine::Object::Find("Robottinooooo");
  return o ? o->GetComponent<BOSS_Robottino>() : nullptr;
}
// The fallback lets a caller pass the current position, so a missing marker leaves the character
// where it is.
Vector3 PositionOf(const char* name, const Vector3& otherwise) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->transform().position() : otherwise;
}
// An invalid handle is skipped, so an `_End` may come even when its `_Start` obtained no sound.
// Stopping comes first because the handle is given up by the release.
void StopFaded(engine::EventInstance& e) {
  if (!e.IsValid()) return;
  e.Stop();
  e.Release();
}
// Without an audio manager the caller gets a default handle. The source may be null when the
// object that should carry the sound was not found.
engine::EventInstance LoopOn(const char* path, engine::Transform* source) {
  AudioManager* a = AudioManager::instance();
  return a ? a->PlayEvent(path, source, 1.0f, true) : engine::EventInstance{};
}
void RendererOn(const char* name, bool on) {
  engine::Object* o = engine::Object::Find(name);
  if (engine::Renderer* r = o ? o->GetComponent<engine::Renderer>() : nullptr) r->SetEnabled(on);
}
// Only drawers of type CharacterDrawer_DEFAULT are refreshed; the cast turns others, and a missing
// drawer, into a no-op. It is called after the headphones on Valix are switched on or off and
// before his idle is played.
void RefreshAnimators(Character* c) {
  if (auto* d = dynamic_cast<CharacterDrawer_DEFAULT*>(Drawer(c))) d->RefreshAnimators();
}
/// Every fighter within 10.5 units of `center`.
std::vector<Character*> AroundMoto(const Vector3& center) {
  // `exists()` is asked before `instance()`, and without a level manager the list is empty. The
  // heroes can be in the result, so the callers filter them out.
  if (!LevelManager::exists()) return {};
  LevelManager* hub = LevelManager::instance();
  return hub->GetCharactersInArea(hub->GetAllCharacters(), center, 10.5f, 1 << 20);
}

}  // namespace

// Routines started here run on `Game`, not on this component. That is why those that use members
// hold a `Ref` to it and test it after a wait. Without a `Game` the routine is not started at all.
void LVL_PLANE_CutsceneScript::Run(engine::Routine r) {
  if (Game* g = Game::instance()) g->StartRoutine(std::move(r), this);
}

// For actions whose whole work is in `_Start`: `ToggleCam` yields a `ToggleCam_End` that only logs
// its name. The method must exist all the same, since registration takes the address of both
// halves.
#define QOR_PLANE_NOTHING_AT_END(X) \
  void LVL_PLANE_CutsceneScript::X##_End(CutsceneAction_SCRIPT&) { Logged(#X "_End"); }

// ---- the security camera, the robot, its arm ----------------------------------------------------

void LVL_PLANE_CutsceneScript::ToggleCam_Start(CutsceneAction_SCRIPT&) {
  Logged("ToggleCam_Start");
  Run(ToggleCamRoutine());
}
QOR_PLANE_NOTHING_AT_END(ToggleCam)

engine::Routine LVL_PLANE_CutsceneScript::ToggleCamRoutine() {
  // This reference stands in for `this` after the wait, when the component may be gone.
  engine::Ref<LVL_PLANE_CutsceneScript> self(this);
  if (engine::Object* cam = engine::Object::Find("SecurityCamera_CargoArea")) cam->SetActive(false);
  // Finds the effect afresh on each call, through `self`, and gives null once the component or the
  // camera no longer exists.
  auto noise = [&self]() -> engine::Noise* {
    engine::Object* cam = self ? self->camRocket.Get() : nullptr;
    return cam ? cam->GetComponentInChildren<engine::Noise>(true) : nullptr;
  };
  // The rocket camera is switched on before its static, which is then shown for the quarter second
  // of the wait.
  SetActive(camRocket, true);
  SetViewStatic(noise(), true);
  co_await engine::WaitForSeconds(0.25f);
  co_await PauseWait();
  SetViewStatic(noise(), false);
}

void LVL_PLANE_CutsceneScript::Robottino_Start(CutsceneAction_SCRIPT&) {
  Logged("Robottino_Start");
  if (BOSS_Robottino* r = Robot()) r->RobottinoReload();
  AudioManager::PlayMusic("event:/MUSIC/MiamiBluecoatVocal_LOOP", 1.0f);
}
QOR_PLANE_NOTHING_AT_END(Robottino)

void LVL_PLANE_CutsceneScript::CartSfx_Start(CutsceneAction_SCRIPT&) {
  Logged("CartSfx_Start");
  BOSS_Robottino* r = Robot();
  // The loop follows the robot's transform. Its handle stays in `cart_sound` for CartSfx_End or
  // Die_End to stop.
  cart_sound = LoopOn("event:/LEVELS/PLANE/ENVIROMENT/MechArm_Move", r ? &r->transform() : nullptr);
}
void LVL_PLANE_CutsceneScript::CartSfx_End(CutsceneAction_SCRIPT&) {
  Logged("CartSfx_End");
  StopFaded(cart_sound);
}

void LVL_PLANE_CutsceneScript::Die_Start(CutsceneAction_SCRIPT&) {
  Logged("Die_Start");
  if (LVL_PLANE* p = LVL_PLANE::instance.Get()) p->PlaneDie();
}
void LVL_PLANE_CutsceneScript::Die_End(CutsceneAction_SCRIPT&) {
  Logged("Die_End");
  // Ends the arm's sound here as well, in case it is still running when the death scene closes.
  StopFaded(cart_sound);
}

// ---- K2, the headphones ---------------------------------------------------------------------------

void LVL_PLANE_CutsceneScript::LookK2_Start(CutsceneAction_SCRIPT&) {
  Logged("LookK2_Start");
  Face(LevelManager::Gorm(), 1.0f);
  Face(LevelManager::Valix(), -1.0f);
}
void LVL_PLANE_CutsceneScript::LookK2_End(CutsceneAction_SCRIPT&) {
  Logged("LookK2_End");
  // Sets the same opposite facings as the start, so a turn made while the action ran does not
  // last.
  Face(LevelManager::Gorm(), 1.0f);
  Face(LevelManager::Valix(), -1.0f);
}

void LVL_PLANE_CutsceneScript::K2UP_Start(CutsceneAction_SCRIPT&) {
  Logged("K2UP_Start");
  Character* k2 = Named("K2");
  // K2Die_Start binds IDLE to "deathIdle"; binding it to "idle" here makes sure that the IDLE
  // played in K2UP_End is the standing clip.
  if (CharacterDrawer* d = Drawer(k2)) d->SetAnimationClipName(Anim::IDLE, "idle", true);
  Clip(k2, "standUp");
}
void LVL_PLANE_CutsceneScript::K2UP_End(CutsceneAction_SCRIPT&) {
  Logged("K2UP_End");
  Character* k2 = Named("K2");
  if (!k2) return;
  Play(k2, Anim::IDLE);
  // The shift is relative to where K2 stands: from x 10 he goes to 12.7. Running the action again
  // would move him another 2.7 units.
  k2->transform().SetPosition(k2->transform().position() + Vector3(2.7f, 0.0f, 0.0f));
}

void LVL_PLANE_CutsceneScript::K2Die_Start(CutsceneAction_SCRIPT&) {
  Logged("K2Die_Start");
  // This changes only which clip IDLE refers to; nothing here plays it.
  if (CharacterDrawer* d = Drawer(Named("K2"))) d->SetAnimationClipName(Anim::IDLE, "deathIdle", true);
}
QOR_PLANE_NOTHING_AT_END(K2Die)

void LVL_PLANE_CutsceneScript::PassaggioCuffie_Start(CutsceneAction_SCRIPT&) {
  Logged("PassaggioCuffie_Start");
  Character* g = LevelManager::Gorm();
  // Gorm's switch is left on when HeadphonesRoutine ends, as that routine turns off only Valix's.
  // PilotiamoRoutine turns Gorm's off.
  MaterialSwitching(g, true);
  Clip(g, "pilota_idle");
  // Without the marker he gets his own position back and so stays in place.
  if (g) g->transform().SetPosition(PositionOf("GormSittingPosition", g->transform().position()));
}
void LVL_PLANE_CutsceneScript::PassaggioCuffie_End(CutsceneAction_SCRIPT&) {
  Logged("PassaggioCuffie_End");
  Run(HeadphonesRoutine());
}

engine::Routine LVL_PLANE_CutsceneScript::HeadphonesRoutine() {
  // Without pauses the steps fall at these seconds: headphones in Gorm's hand at 0.3, Valix
  // reaches at 0.6, hand empty at 0.7, Valix wears his at 1.2, Gorm his at 1.5, end at 1.8. `self`
  // is tested before a member is used after a wait; steps that only touch the heroes go through
  // LevelManager and need no test.
  engine::Ref<LVL_PLANE_CutsceneScript> self(this);
  Clip(LevelManager::Gorm(), "pilota_passacuffie");
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  if (!self) co_return;
  SetActive(self->cuffieGormMano, true);
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  MaterialSwitching(LevelManager::Valix(), true);
  Clip(LevelManager::Valix(), "cuffie_take");
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  if (!self) co_return;
  SetActive(self->cuffieGormMano, false);
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  Clip(LevelManager::Gorm(), "pilota_idle");
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  if (!self) co_return;
  SetActive(self->cuffieValix, true);
  // The refresh follows the activation of `cuffieValix` and precedes the idle, the same order as
  // in TogliCuffie_Start.
  RefreshAnimators(LevelManager::Valix());
  Play(LevelManager::Valix(), Anim::IDLE);
  Clip(LevelManager::Gorm(), "pilota_metticuffie");
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  if (!self) co_return;
  SetActive(self->cuffieGorm, true);
  Clip(LevelManager::Gorm(), "pilota_idle");
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  // Valix's switch was turned on for "cuffie_take" and is turned off once the whole exchange is
  // over.
  MaterialSwitching(LevelManager::Valix(), false);
}

void LVL_PLANE_CutsceneScript::TogliCuffie_Start(CutsceneAction_SCRIPT&) {
  Logged("TogliCuffie_Start");
  SetActive(cuffieValix, false);
  SetActive(cuffieGorm, false);
  // Needed here too, because the set of active objects on Valix has just changed.
  RefreshAnimators(LevelManager::Valix());
  Play(LevelManager::Valix(), Anim::IDLE);
}
QOR_PLANE_NOTHING_AT_END(TogliCuffie)

// ---- the motorcycles' jump into the hold ---------------------------------------------------------

void LVL_PLANE_CutsceneScript::MotoJump_Start(CutsceneAction_SCRIPT&) {
  Logged("MotoJump_Start");
  Run(MotoJumpRoutine());
  if (LVL_PLANE* p = LVL_PLANE::instance.Get()) p->PlaneInsideOn();
}
QOR_PLANE_NOTHING_AT_END(MotoJump)

engine::Routine LVL_PLANE_CutsceneScript::MotoJumpRoutine() {
  // The bikes are held by `Ref` because they must be tested again after several waits, up to the
  // point where they are destroyed.
  engine::Ref<engine::Object> vMoto(engine::Object::Find("ValixCutsceneMoto"));
  engine::Ref<engine::Object> gMoto(engine::Object::Find("GormCutsceneMoto"));
  Character* g = LevelManager::Gorm();
  Character* v = LevelManager::Valix();
  engine::Transform* gp = g ? g->transform().parent() : nullptr;
  engine::Transform* vp = v ? v->transform().parent() : nullptr;
  // The heroes' parents are remembered before the heroes are attached to the bikes, so they can be
  // given back later. A hero without a parent goes back to having none.
  engine::Ref<engine::Object> gParent(gp ? gp->gameObject() : nullptr);
  engine::Ref<engine::Object> vParent(vp ? vp->gameObject() : nullptr);
  // The bikes' first jumps take 0.75 seconds, the sum of the next two waits (0.25 and 0.5), so the
  // crash sound and the hits come as they land.
  if (vMoto) engine::Tweens::Jump(vMoto->transform(), Vector3(-48.06f, 0.0f, 0.87f), 7.0f, 1, 0.75f).SetEase(engine::Ease::Linear);
  if (gMoto) engine::Tweens::Jump(gMoto->transform(), Vector3(-48.79f, 0.0f, -0.83f), 6.0f, 1, 0.75f).SetEase(engine::Ease::Linear);
  if (g && gMoto) {
    g->transform().SetParent(&gMoto->transform(), true);
    // The seat offset is local to the bike, so it can only be set after the bike has become the
    // parent.
    g->transform().SetLocalPosition(Vector3(-1.9f, 0.74f, 0.0f));
  }
  if (v && vMoto) {
    v->transform().SetParent(&vMoto->transform(), true);
    v->transform().SetLocalPosition(Vector3(-2.11f, 0.0f, 0.0f));
  }
  Clip(v, "jump_down_moto");
  Clip(g, "jump_down_moto");
  co_await engine::WaitForSeconds(0.25f);
  co_await PauseWait();
  // The pointers from before the wait are not reused; the heroes are looked up again.
  g = LevelManager::Gorm();
  v = LevelManager::Valix();
  if (g) {
    // The hero leaves the bike in mid-jump, a quarter second in. He must be detached before his
    // own jump starts, or the bike's motion would be added to it.
    g->transform().SetParent(gParent ? &gParent->transform() : nullptr, true);
    const Vector3 p = g->transform().position();
    // The landing point is 3 units further along x, at ground height 0 and with z unchanged: from
    // x -50 he lands at -47.
    engine::Tweens::Jump(g->transform(), Vector3(p.x + 3.0f, 0.0f, p.z), 1.0f, 1, 0.75f);
  }
  if (v) {
    v->transform().SetParent(vParent ? &vParent->transform() : nullptr, true);
    const Vector3 p = v->transform().position();
    engine::Tweens::Jump(v->transform(), Vector3(p.x + 3.0f, 0.0f, p.z), 2.0f, 1, 0.75f);
  }
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  OneShot("event:/GORM/SPECIALS/Scrum");
  g = LevelManager::Gorm();
  if (gMoto) {
    // The first blow strikes around Gorm's landed bike. With its x at -48.79 and a radius of 10.5,
    // it reaches from about -59.3 to -38.3 along x.
    for (Character* c : AroundMoto(gMoto->transform().position())) {
      CharacterStateMachine* sm = c ? c->stateMachine() : nullptr;
      if (!sm || c == LevelManager::Gorm() || c == LevelManager::Valix()) continue;
      // The fighter is put into the stunned state first, and the hit is handed to that new state.
      // If the change yields no state, there is no hit.
      if (CharacterState* st = sm->ChangeState<CharacterState_STUNNED>())
        st->ProcessHit(g, Vector3(1.0f, 0.0f, 0.0f), DamagerHitType::HEAVY);
    }
  }
  if (vMoto) engine::Tweens::Jump(vMoto->transform(), Vector3(-33.06f, 0.0f, 0.87f), 1.0f, 1, 0.75f);
  if (gMoto) engine::Tweens::Jump(gMoto->transform(), Vector3(-36.79f, 0.0f, -0.83f), 0.7f, 1, 0.75f);
  // Covers the 0.75 seconds of the bikes' second jump, so the next blow is centred on where Gorm's
  // bike ends up, near x -36.79.
  co_await engine::WaitForSeconds(0.75f);
  co_await PauseWait();
  if (gMoto) {
    for (Character* c : AroundMoto(gMoto->transform().position())) {
      if (!c || c == LevelManager::Gorm() || c == LevelManager::Valix()) continue;
      if (CharacterState* st = c->currentState()) st->ProcessHit(LevelManager::Gorm(), Vector3(1.0f, 0.0f, 0.0f), DamagerHitType::HEAVY);
      // The state is read again for the second hit because the first may have moved the fighter
      // into another one. Each fighter in reach is hit once in Gorm's name and once in Valix's.
      if (CharacterState* st = c->currentState()) st->ProcessHit(LevelManager::Valix(), Vector3(1.0f, 0.0f, 0.0f), DamagerHitType::HEAVY);
    }
  }
  // `Get()` gives null for a bike that was never found or is already gone.
  if (engine::Object* o = vMoto.Get()) engine::Object::Destroy(o);
  if (engine::Object* o = gMoto.Get()) engine::Object::Destroy(o);
  // Puts time back to normal speed whatever it was before; nothing in this routine changes it
  // otherwise.
  engine::Time::SetTimeScale(1.0f);
}

// ---- the remote control ---------------------------------------------------------------------------

void LVL_PLANE_CutsceneScript::TakeTelecomando_Start(CutsceneAction_SCRIPT&) {
  Logged("TakeTelecomando_Start");
  Clip(LevelManager::Valix(), "pick_down");
  Run(RemoteRoutine(true));
}
QOR_PLANE_NOTHING_AT_END(TakeTelecomando)

void LVL_PLANE_CutsceneScript::Telecomando_Start(CutsceneAction_SCRIPT&) {
  Logged("Telecomando_Start");
  Clip(LevelManager::Valix(), "pick_down");
  Run(RemoteRoutine(false));
}
QOR_PLANE_NOTHING_AT_END(Telecomando)

engine::Routine LVL_PLANE_CutsceneScript::RemoteRoutine(bool decorators) {
  // Shared by two actions that show the same gestures; `decorators` adds the material
  // subscriptions and the button sound. Without pauses the remote disappears at 0.2 seconds, Valix
  // holds it from 0.4, presses at 1.2 and 2.05, and goes idle at 2.85.
  engine::Ref<LVL_PLANE_CutsceneScript> self(this);
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  if (engine::Object* remote = engine::Object::Find("telecomando")) remote->SetActive(false);
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  if (!self) co_return;
  if (decorators) {
    // The list is rebuilt on each such run, so decorators are not entered twice. It is filled
    // before the hooks are set, so the first material change already finds it.
    self->_drawersToUpdate.clear();
    for (auto* d : engine::Object::FindObjectsOfType<CharacterDrawerUserDefinedSkinDecorator>())
      self->_drawersToUpdate.emplace_back(d);
    // Turns the hero's material switching on and subscribes to its sprite at most once. The switch
    // comes before the test of `synced`, so a repeated run still turns it on. Without a sprite the
    // flag stays false and a later run can try again.
    auto hook = [&self](Character* hero, bool& synced, engine::Connection& conn) {
      engine::BaseSprite* s = MaterialSwitching(hero, true);
      if (!s || synced) return;
      LVL_PLANE_CutsceneScript* me = self.Get();
      // The callback holds a raw pointer, so the subscription must not outlast this component. It
      // is given a LifeToken for it, and the connection is kept so that OnDestroy can remove it.
      conn = s->materialChanged.Subscribe([me](const std::shared_ptr<engine::Material>& m) { me->UpdateDrawers(m); },
                                          engine::LifeToken(me));
      synced = true;
    };
    hook(LevelManager::Valix(), self->_valixSyncOk, self->_valixHook);
    hook(LevelManager::Gorm(), self->_gormSyncOk, self->_gormHook);
  } else {
    MaterialSwitching(LevelManager::Valix(), true);
  }
  Clip(LevelManager::Valix(), "telecomando_idle");
  co_await engine::WaitForSeconds(0.8f);
  co_await PauseWait();
  Clip(LevelManager::Valix(), "telecomando_use");
  if (decorators) OneShot("event:/LEVELS/PLANE/ENVIROMENT/RedButton");
  co_await engine::WaitForSeconds(0.25f);
  co_await PauseWait();
  Clip(LevelManager::Valix(), "telecomando_idle");
  co_await engine::WaitForSeconds(0.6f);
  co_await PauseWait();
  Clip(LevelManager::Valix(), "telecomando_use");
  if (decorators) OneShot("event:/LEVELS/PLANE/ENVIROMENT/RedButton");
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  Clip(LevelManager::Valix(), "telecomando_idle");
  co_await engine::WaitForSeconds(0.6f);
  co_await PauseWait();
  Play(LevelManager::Valix(), Anim::IDLE);
  // Turned off only after IDLE has been started, when the remote-control clips are over.
  MaterialSwitching(LevelManager::Valix(), false);
}

void LVL_PLANE_CutsceneScript::UpdateDrawers(const std::shared_ptr<engine::Material>& material) {
  // Both heroes' sprites report here, so the same material can arrive twice in a row; only the
  // first sets off a sync. The sequence A, A, B gives two rounds, while A, B, A gives three. The
  // test compares pointers, not contents.
  if (material == _lastUpdatedMateria) return;
  _lastUpdatedMateria = material;
  // Decorators destroyed since the list was built are passed over.
  for (auto& d : _drawersToUpdate)
    if (CharacterDrawerUserDefinedSkinDecorator* dec = d.Get()) dec->Sync();
}

void LVL_PLANE_CutsceneScript::SaveTheWorld_Start(CutsceneAction_SCRIPT&) {
  Logged("SaveTheWorld_Start");
  Run(SaveTheWorldRoutine());
}
QOR_PLANE_NOTHING_AT_END(SaveTheWorld)

engine::Routine LVL_PLANE_CutsceneScript::SaveTheWorldRoutine() {
  // Searches for the screen on each use and captures nothing, so it still works after the waits,
  // and a missing screen is simply skipped. This routine uses no members and therefore needs no
  // `self`.
  auto video = [](const char* clip) {
    engine::Object* o = engine::Object::Find("VideoRazzo");
    if (engine::SpriteAnimator* a = o ? o->GetComponent<engine::SpriteAnimator>() : nullptr) a->Play(clip);
  };
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  MaterialSwitching(LevelManager::Valix(), true);
  Clip(LevelManager::Valix(), "telecomando_idle");
  co_await engine::WaitForSeconds(0.8f);
  co_await PauseWait();
  Clip(LevelManager::Valix(), "telecomando_use");
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/SaveTheWorld");
  co_await engine::WaitForSeconds(0.25f);
  co_await PauseWait();
  // Without pauses this comes at 1.25 seconds, just after the press at 1.0. "video_post" follows
  // at 5.0, so the clip has 3.75 seconds (0.5 + 3.25) to run.
  video("video");
  Clip(LevelManager::Valix(), "telecomando_idle");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  Play(LevelManager::Valix(), Anim::IDLE);
  MaterialSwitching(LevelManager::Valix(), false);
  co_await engine::WaitForSeconds(3.25f);
  co_await PauseWait();
  video("video_post");
}

void LVL_PLANE_CutsceneScript::Pilotiamo_Start(CutsceneAction_SCRIPT&) {
  Logged("Pilotiamo_Start");
  Character* g = LevelManager::Gorm();
  // Seats Gorm just as PassaggioCuffie_Start does, so the scene works whether or not that action
  // came before. PilotiamoRoutine turns the switch off again.
  MaterialSwitching(g, true);
  Clip(g, "pilota_idle");
  if (g) g->transform().SetPosition(PositionOf("GormSittingPosition", g->transform().position()));
  Run(PilotiamoRoutine());
}
QOR_PLANE_NOTHING_AT_END(Pilotiamo)

engine::Routine LVL_PLANE_CutsceneScript::PilotiamoRoutine() {
  co_await engine::WaitForSeconds(0.6f);
  co_await PauseWait();
  // Valix's switch is on only while his "pilota" clip is being started; both heroes' switches go
  // off in the same step, with no wait between.
  MaterialSwitching(LevelManager::Valix(), true);
  Clip(LevelManager::Valix(), "pilota");
  MaterialSwitching(LevelManager::Valix(), false);
  MaterialSwitching(LevelManager::Gorm(), false);
}

// ---- Valix carried off by the robot --------------------------------------------------------------

void LVL_PLANE_CutsceneScript::ValixRobottino_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixRobottino_Start");
  RendererOn("ValixRobottino", true);
  RendererOn("ValixRobottinoCuffie", true);
  engine::Object* robot = engine::Object::Find("Robottinooooo");
  // The robot is moved before the crates become its children; the other way round the move would
  // carry the crates along.
  if (robot) robot->transform().SetPosition(Vector3(-41.34f, 1.0f, 1.2f));
  SetActive(ZaduzCrateEndContainer, true);
  SetActive(ZaduzCrateContainer, false);
  if (engine::Object* crates = ZaduzCrateEndContainer.Get(); crates && robot)
    crates->transform().SetParent(&robot->transform(), true);
  engine::Transform* at = robot ? &robot->transform() : nullptr;
  // These three handles are shared with PalletTrascinato. One action has to end before the other
  // starts, or the new loops would overwrite the handles needed to stop the old ones.
  casse_trascinate_1 = LoopOn("event:/OBJECT/GroundBarrel_LOOP", at);
  casse_trascinate_2 = LoopOn("event:/OBJECT/WoodBarrel_LOOP", at);
  casse_trascinate_3 = LoopOn("event:/OBJECT/GravelBarrel_LOOP", at);
  robot_move_sound = LoopOn("event:/LEVELS/PLANE/ENVIROMENT/Robot_Move", at);
  // Started on this component and not through `Run`, unlike the other routines here. It has no
  // pause steps either.
  StartRoutine(WhooshRoutine());
}
void LVL_PLANE_CutsceneScript::ValixRobottino_End(CutsceneAction_SCRIPT&) {
  Logged("ValixRobottino_End");
  RendererOn("ValixRobottino", false);
  RendererOn("ValixRobottinoCuffie", false);
  StopFaded(casse_trascinate_1);
  StopFaded(casse_trascinate_2);
  StopFaded(casse_trascinate_3);
  StopFaded(robot_move_sound);
  Clip(LevelManager::Valix(), "dodge_R_loop");
  // The method is found by name, so the string must match the one given in Register. The roll's
  // loop runs for 0.5 seconds, then the outro for 0.3, so Valix is idle 0.8 seconds after this
  // call.
  Invoke("ValixDodgeOutro", 0.5f);
  OneShot("event:/GeneralSFX/SlideWhistle_Long");
}

engine::Routine LVL_PLANE_CutsceneScript::WhooshRoutine() {
  co_await engine::WaitForSeconds(4.5f);
  for (int i = 0; i < 4; ++i) {
    // The first sound follows the long wait directly and only the later ones are spaced, so the
    // four come at 4.5, 5.0, 5.5 and 6.0 seconds.
    if (i > 0) co_await engine::WaitForSeconds(0.5f);
    OneShot("event:/OBJECT/WoodBarrel_Whoosh");
  }
}

void LVL_PLANE_CutsceneScript::ValixDodgeOutro() {
  Clip(LevelManager::Valix(), "dodge_R_outro");
  Invoke("ValixIdle", 0.3f);
}
// A method of its own, without parameters, so that `Invoke` can reach it by name.
void LVL_PLANE_CutsceneScript::ValixIdle() { Play(LevelManager::Valix(), Anim::IDLE); }

// ---- fades, shakes, sounds ------------------------------------------------------------------------

void LVL_PLANE_CutsceneScript::ValixFade_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixFade_Start");
  // Only the drawer is faded; Valix himself stays active, and ValixFade_End fades the drawer back
  // in.
  if (CharacterDrawer* d = Drawer(LevelManager::Valix())) d->FadeOut();
}
void LVL_PLANE_CutsceneScript::ValixFade_End(CutsceneAction_SCRIPT&) {
  Logged("ValixFade_End");
  if (CharacterDrawer* d = Drawer(LevelManager::Valix())) d->FadeIn();
}
void LVL_PLANE_CutsceneScript::GormFade_Start(CutsceneAction_SCRIPT&) {
  Logged("GormFade_Start");
  if (CharacterDrawer* d = Drawer(LevelManager::Gorm())) d->FadeOut();
}
void LVL_PLANE_CutsceneScript::GormFade_End(CutsceneAction_SCRIPT&) {
  Logged("GormFade_End");
  if (CharacterDrawer* d = Drawer(LevelManager::Gorm())) d->FadeIn();
}
void LVL_PLANE_CutsceneScript::FadeOutIn_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeOutIn_Start");
  ScreenFade(true, 2.0f);
}
void LVL_PLANE_CutsceneScript::FadeOutIn_End(CutsceneAction_SCRIPT&) {
  Logged("FadeOutIn_End");
  // Brings back the picture that the start darkened. The separate FadeOut and FadeIn actions do
  // one half each, so a scene that uses FadeOut needs a later fade-in to be seen again.
  ScreenFade(false, 2.0f);
}
void LVL_PLANE_CutsceneScript::FadeOut_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeOut_Start");
  ScreenFade(true, 2.0f);
}
QOR_PLANE_NOTHING_AT_END(FadeOut)
void LVL_PLANE_CutsceneScript::FadeIn_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeIn_Start");
  ScreenFade(false, 2.0f);
}
QOR_PLANE_NOTHING_AT_END(FadeIn)
void LVL_PLANE_CutsceneScript::Shake_Start(CutsceneAction_SCRIPT&) {
  Logged("Shake_Start");
  if (CameraManager* cam = CameraManager::instance()) cam->Shake(1.5f, 0.5f, false);
}
QOR_PLANE_NOTHING_AT_END(Shake)

void LVL_PLANE_CutsceneScript::PalletTrascinato_Start(CutsceneAction_SCRIPT&) {
  Logged("PalletTrascinato_Start");
  engine::Object* pallet = engine::Object::Find("PalletNemici");
  engine::Transform* at = pallet ? &pallet->transform() : nullptr;
  // All three loops follow the pallet, or have no source if it is not found. The handles are the
  // ones ValixRobottino uses.
  casse_trascinate_1 = LoopOn("event:/OBJECT/GroundBarrel_LOOP", at);
  casse_trascinate_2 = LoopOn("event:/OBJECT/WoodBarrel_LOOP", at);
  casse_trascinate_3 = LoopOn("event:/OBJECT/GravelBarrel_LOOP", at);
}
void LVL_PLANE_CutsceneScript::PalletTrascinato_End(CutsceneAction_SCRIPT&) {
  Logged("PalletTrascinato_End");
  StopFaded(casse_trascinate_1);
  StopFaded(casse_trascinate_2);
  StopFaded(casse_trascinate_3);
  OneShot("event:/LEVELS/PLANE/ENVIROMENT/Parachute");
}

void LVL_PLANE_CutsceneScript::EndingMusic_Start(CutsceneAction_SCRIPT&) {
  Logged("EndingMusic_Start");
  AudioManager::PlayMusic("event:/MUSIC/MiamiBluecoat_LOOP", 1.0f);
}
QOR_PLANE_NOTHING_AT_END(EndingMusic)
void LVL_PLANE_CutsceneScript::EndingMusicStop_Start(CutsceneAction_SCRIPT&) {
  Logged("EndingMusicStop_Start");
  AudioManager::StopMusic();
}
QOR_PLANE_NOTHING_AT_END(EndingMusicStop)

void LVL_PLANE_CutsceneScript::EndLevel_Start(CutsceneAction_SCRIPT&) {
  Logged("EndLevel_Start");
  // The action's own length decides how much of this 5-second fade is seen, since EndLevel_End
  // completes the level as soon as it is called.
  ScreenFade(true, 5.0f);
}
void LVL_PLANE_CutsceneScript::EndLevel_End(CutsceneAction_SCRIPT&) {
  Logged("EndLevel_End");
  if (Game* g = Game::instance()) g->LevelCompleteState();
}

void LVL_PLANE_CutsceneScript::CabinaShake_Start(CutsceneAction_SCRIPT&) {
  Logged("CabinaShake_Start");
  // Only the component's enabled flag is switched, so the vibration keeps its settings from one
  // use to the next.
  if (ObjectVibration* v = LevelVibration.Get()) v->SetEnabled(true);
}
void LVL_PLANE_CutsceneScript::CabinaShake_End(CutsceneAction_SCRIPT&) {
  Logged("CabinaShake_End");
  if (ObjectVibration* v = LevelVibration.Get()) v->SetEnabled(false);
}
void LVL_PLANE_CutsceneScript::LineeVelocita_Start(CutsceneAction_SCRIPT&) {
  Logged("LineeVelocita_Start");
  SetActive(lineeVelocita, true);
}
void LVL_PLANE_CutsceneScript::LineeVelocita_End(CutsceneAction_SCRIPT&) {
  Logged("LineeVelocita_End");
  SetActive(lineeVelocita, false);
}

void LVL_PLANE_CutsceneScript::StopCielo_Start(CutsceneAction_SCRIPT&) {
  Logged("StopCielo_Start");
  // Emptied first so that speeds from an earlier stop are not mixed with the new ones.
  scrollSpeed.clear();
  for (auto& layer : livelliScrollCielo) {
    TileScroller* t = layer.Get();
    if (!t) continue;
    // The speed is saved before ChangeSpeed is called, since StartCielo_Start needs the value from
    // before the stop.
    scrollSpeed.push_back(t->speed);
    t->ChangeSpeed(-1.0f, 2.0f);
  }
}
QOR_PLANE_NOTHING_AT_END(StopCielo)
void LVL_PLANE_CutsceneScript::StartCielo_Start(CutsceneAction_SCRIPT&) {
  Logged("StartCielo_Start");
  // The second bound covers a start without an earlier stop: `scrollSpeed` is then empty and the
  // loop changes nothing.
  for (std::size_t i = 0; i < livelliScrollCielo.size() && i < scrollSpeed.size(); ++i)
    if (TileScroller* t = livelliScrollCielo[i].Get()) t->ChangeSpeed(scrollSpeed[i], 1.0f);
}
QOR_PLANE_NOTHING_AT_END(StartCielo)
#undef QOR_PLANE_NOTHING_AT_END

void LVL_PLANE_CutsceneScript::OnDestroy() {
  // The heroes' sprites may outlive this component, so the hooks go first and no material change
  // can call into it any more.
  _valixHook.Remove();
  _gormHook.Remove();
  // Gives up loops whose `_End` was never reached. A new sound handle that lives across calls has
  // to be added to this list.
  for (engine::EventInstance* e : {&cart_sound, &casse_trascinate_1, &casse_trascinate_2, &casse_trascinate_3, &robot_move_sound})
    if (e->IsValid()) e->Release();
}

void LVL_PLANE_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_PLANE_CutsceneScript;
  auto c = reg.Class<S>("LVL_PLANE_CutsceneScript");
  // Besides the fields, the two methods that `Invoke` calls by name are registered here. Renaming
  // either means changing its string in both places.
  c.Base<CutsceneScript>()
      .Field("camRocket", &S::camRocket)
      .Field("cuffieValix", &S::cuffieValix)
      .Field("cuffieGorm", &S::cuffieGorm)
      .Field("cuffieGormMano", &S::cuffieGormMano)
      .Field("ZaduzCrateEndContainer", &S::ZaduzCrateEndContainer)
      .Field("ZaduzCrateContainer", &S::ZaduzCrateContainer)
      .Field("LevelVibration", &S::LevelVibration)
      .Field("lineeVelocita", &S::lineeVelocita)
      .Field("livelliScrollCielo", &S::livelliScrollCielo)
      .Method("ValixDodgeOutro", &S::ValixDodgeOutro)
      .Method("ValixIdle", &S::ValixIdle);
// Registers both halves of an action under the names of the methods themselves: `Die` gives
// "Die_Start" and "Die_End". A new action needs a line below as well as its two definitions.
#define QOR_PLANE_METHODS(X) c.Method(#X "_Start", &S::X##_Start).Method(#X "_End", &S::X##_End);
  QOR_PLANE_METHODS(ToggleCam)
  QOR_PLANE_METHODS(Robottino)
  QOR_PLANE_METHODS(CartSfx)
  QOR_PLANE_METHODS(Die)
  QOR_PLANE_METHODS(LookK2)
  QOR_PLANE_METHODS(K2UP)
  QOR_PLANE_METHODS(PassaggioCuffie)
  QOR_PLANE_METHODS(TogliCuffie)
  QOR_PLANE_METHODS(MotoJump)
  QOR_PLANE_METHODS(K2Die)
  QOR_PLANE_METHODS(TakeTelecomando)
  QOR_PLANE_METHODS(SaveTheWorld)
  QOR_PLANE_METHODS(Telecomando)
  QOR_PLANE_METHODS(Pilotiamo)
  QOR_PLANE_METHODS(ValixRobottino)
  QOR_PLANE_METHODS(ValixFade)
  QOR_PLANE_METHODS(GormFade)
  QOR_PLANE_METHODS(FadeOutIn)
  QOR_PLANE_METHODS(FadeOut)
  QOR_PLANE_METHODS(FadeIn)
  QOR_PLANE_METHODS(Shake)
  QOR_PLANE_METHODS(PalletTrascinato)
  QOR_PLANE_METHODS(EndingMusic)
  QOR_PLANE_METHODS(EndingMusicStop)
  QOR_PLANE_METHODS(EndLevel)
  QOR_PLANE_METHODS(CabinaShake)
  QOR_PLANE_METHODS(LineeVelocita)
  QOR_PLANE_METHODS(StopCielo)
  QOR_PLANE_METHODS(StartCielo)
#undef QOR_PLANE_METHODS
}

}  // namespace qor
