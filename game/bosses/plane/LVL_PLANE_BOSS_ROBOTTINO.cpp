/*
 * Runs the two phases of the plane boss fight, each as a minigame node that is started by Execute
 * and closed by its own EndMinigame. Execute publishes the node through a static reference, lets
 * LMinigame do its part and then sets the bosses going. The end of a phase is guarded by a flag so
 * it is played once, and its timed steps live in a routine started on the Game object. Those
 * routines hold a weak reference to the node and test it after their waits, because the node may
 * be destroyed while they are suspended. The first phase also swaps the computer partner's AI
 * chart and puts it back at the end.
 */
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AI_FC.h"
#include "game/bosses/plane/BOSS_GrelkSniper.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/PlaneFight.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using Anim = CharacterAnimation::Animation;
using engine::Vector3;

namespace {
// Plugs the chart into a hero only if its commander is the CPU one; a missing hero, a missing
// commander or another kind of commander is skipped silently. Callers can therefore pass both
// heroes without asking who plays which.
void Plug(Character* hero, const char* chart) {
  CharacterCommander* c = hero ? hero->commander() : nullptr;
  if (!c || !dynamic_cast<CharacterCommander_CPU*>(c)) return;
  c->PlugAI<AI_FC>(chart);
  engine::Log::Infof("LVL_PLANE_BOSS_ROBOTTINO: {} on {}", hero->name(), chart);
}
void PlayOn(const char* objectName, const char* clip) {
  engine::Object* o = engine::Object::Find(objectName);
  if (engine::SpriteAnimator* a = o ? o->GetComponent<engine::SpriteAnimator>() : nullptr) a->Play(clip);
}
// The fallback keeps a missing marker object from sending the caller to the world origin: callers
// pass the mover's own position, so the jump then comes down where it started.
Vector3 PositionOf(const char* objectName, const Vector3& otherwise) {
  engine::Object* o = engine::Object::Find(objectName);
  return o ? o->transform().position() : otherwise;
}
void Explosion(const Vector3& at) {
  if (AudioManager* a = AudioManager::instance()) a->PlayEvent("event:/GeneralSFX/Dynamite", at, 1.0f);
  if (CameraManager* cam = CameraManager::instance()) cam->Shake(0.2f, 0.5f, true);
}
void Activate(const engine::Ref<engine::Object>& o) {
  if (engine::Object* obj = o.Get()) obj->SetActive(true);
}
}  // namespace

// ---- first phase ---------------------------------------------------------------------------------

void LVL_PLANE_BOSS_ROBOTTINO::Execute() {
  // Published before the bosses are enabled below, because a bullet looks up its can template
  // through this reference as soon as it is activated.
  instance = this;
  SyncAIs();
  // Dropping the earlier connection first keeps a repeated Execute from leaving two handlers
  // subscribed. The token ties the new one to this node's life.
  _playersChanged.Remove();
  _playersChanged = PlayerManager::gameInstance().OnChanged.Subscribe([this](PlayerManager::MODE) { hOnPlayersChanged(); },
                                                                       engine::LifeToken(this));
  LMinigame::Execute();
  state = MinigameState::RUNNING;
  // The bosses are switched on last, when the partner already has its fight chart and the state is
  // RUNNING.
  if (BOSS_Robottino* r = robottino.Get()) r->SetEnabled(true);
  if (BOSS_GrelkSniper* s = grelkSniper.Get()) s->SetEnabled(true);
  engine::Log::Info("LVL_PLANE_BOSS_ROBOTTINO: the robot and the sniper open fire");
}

void LVL_PLANE_BOSS_ROBOTTINO::hOnPlayersChanged() { SyncAIs(); }

// Can be run again at any time: Plug filters on the current commander, so after a player change
// whichever hero is now CPU driven gets the fight chart.
void LVL_PLANE_BOSS_ROBOTTINO::SyncAIs() {
  InitAI(LevelManager::Gorm());
  InitAI(LevelManager::Valix());
}
void LVL_PLANE_BOSS_ROBOTTINO::InitAI(Character* hero) { Plug(hero, kFightChart); }
void LVL_PLANE_BOSS_ROBOTTINO::ResetAI(Character* hero) { Plug(hero, kNormalChart); }
void LVL_PLANE_BOSS_ROBOTTINO::ResetAIs() {
  ResetAI(LevelManager::Gorm());
  ResetAI(LevelManager::Valix());
}

void LVL_PLANE_BOSS_ROBOTTINO::EndBossFirstPhase() {
  // A second can landing within the ending's first moments changes nothing: one ending only.
  if (_ending) return;
  // Set before the routine starts, since the routine spends several frames and seconds waiting
  // while further hits can arrive.
  _ending = true;
  engine::Log::Info("LVL_PLANE_BOSS_ROBOTTINO: the sniper is beaten");
  plane::RunOnGame(EndBossFirstPhaseRoutine(), this);
}

engine::Routine LVL_PLANE_BOSS_ROBOTTINO::EndBossFirstPhaseRoutine() {
  // Taken before the first suspension, while this is still valid. After each wait the code goes
  // through self, never through this.
  engine::Ref<LVL_PLANE_BOSS_ROBOTTINO> self(this);
  co_await engine::NextFrame();
  co_await plane::PauseHold();
  if (!self) co_return;
  BOSS_GrelkSniper* sniper = self->grelkSniper.Get();
  // The sniper and its Character are looked up afresh here and the sniper again after the next
  // wait; raw pointers are not carried across a suspension, where the object could vanish.
  Character* grelk = sniper ? sniper->gameObject()->GetComponent<Character>() : nullptr;
  if (CharacterDrawer* d = grelk ? grelk->drawer() : nullptr) d->PlayAnimation(Anim::DEAD);
  co_await engine::WaitForSeconds(0.25f);
  co_await plane::PauseHold();
  if (!self) co_return;
  PlayOn("suspended_platform_anim", "suspended_platform_hide");
  plane::OneShot("event:/LEVELS/PLANE/ENVIROMENT/SniperFall");
  PlayOn("ground_blocker", "ground_blocker_down");
  if (BOSS_Robottino* r = self->robottino.Get()) r->SetEnabled(false);
  if (BOSS_GrelkSniper* s = self->grelkSniper.Get()) {
    s->SetEnabled(false);
    // The hop lasts 1 second and the wait below 2, so the sniper has been lying at its landing
    // place for about a second when the phase closes.
    const Vector3 fall = PositionOf("GrelkSniperFallPosition", s->transform().position());
    engine::Tweens::Jump(s->transform(), fall, 2.0f, 1, 1.0f);
  }
  co_await engine::WaitForSeconds(2.0f);
  co_await plane::PauseHold();
  if (self) self->EndMinigame();
}

void LVL_PLANE_BOSS_ROBOTTINO::EndMinigame() {
  // The phase's end is good news, logged as such (not as an error).
  engine::Log::Info("LVL_PLANE_BOSS_ROBOTTINO: first phase over");
  // Must come before ResetAIs: a player change handled after the reset would plug the fight chart
  // in again.
  _playersChanged.Remove();
  ResetAIs();
  state = MinigameState::END;
  LMinigame::Exit();
  SetEnabled(false);
}

void LVL_PLANE_BOSS_ROBOTTINO::OnDestroy() {
  _playersChanged.Remove();
  LMinigame::OnDestroy();
}

void LVL_PLANE_BOSS_ROBOTTINO::Register(engine::TypeRegistry& reg) {
  using M = LVL_PLANE_BOSS_ROBOTTINO;
  reg.Class<M>("LVL_PLANE_BOSS_ROBOTTINO")
      .Base<LMinigame>()
      .Field("RoboTinTemplate", &M::RoboTinTemplate)
      .Field("robottino", &M::robottino)
      .Field("grelkSniper", &M::grelkSniper);
}

// ---- second phase --------------------------------------------------------------------------------

void LVL_PLANE_BOSS_ROBOTTINO_2::Execute() {
  instance = this;
  LMinigame::Execute();
  state = MinigameState::RUNNING;
  BOSS_GrelkSniper* sniper = grelkSniper.Get();
  if (Character* mb = GrelkMiniboss.Get()) {
    // The position is copied before the sniper is deactivated and before the mini-boss appears, so
    // the fighter stands up exactly where the sniper lay.
    if (sniper) mb->transform().SetPosition(sniper->transform().position());
    if (sniper) sniper->gameObject()->SetActive(false);
    mb->gameObject()->SetActive(true);
    if (CharacterDrawer* d = mb->drawer()) d->PlayCutsceneAnimation("standUp");
  }
  // The delays both count from Execute: the mini-boss gets its AI at 0.75 seconds, after starting
  // to stand up, and the robot returns at 2 seconds. The names must match the methods entered in
  // Register.
  Invoke("WakeUpGrelk", 0.75f);
  Invoke("StartRobottinoAgain", 2.0f);
  if (BOSS_Robottino* r = robottino.Get()) {
    engine::Object* at = r->gameObject();
    // Cans are made by cloning a template, so the template is retargeted along with the cans
    // already in the scene; changing the latter alone would leave the template with its old
    // target.
    if (RoboTin* t = RoboTinTemplate.Get()) t->target = at;
    for (RoboTin* can : engine::Object::FindObjectsOfType<RoboTin>()) can->target = at;
  }
  engine::Log::Info("LVL_PLANE_BOSS_ROBOTTINO_2: the sniper gets up");
}

void LVL_PLANE_BOSS_ROBOTTINO_2::WakeUpGrelk() {
  if (Character* mb = GrelkMiniboss.Get())
    if (CharacterCommander* c = mb->commander()) c->PlugAI<AI_FC>(kMinibossChart);
}

void LVL_PLANE_BOSS_ROBOTTINO_2::StartRobottinoAgain() {
  if (BOSS_Robottino* r = robottino.Get()) r->StartRobottinoPhaseII();
}

void LVL_PLANE_BOSS_ROBOTTINO_2::DestroyRobottino() {
  if (_ending) return;
  _ending = true;
  // The robot is disabled at once, ahead of the routine's first wait, so its component no longer
  // runs during the explosions.
  if (BOSS_Robottino* r = robottino.Get()) r->SetEnabled(false);
  if (Character* mb = GrelkMiniboss.Get())
    if (CharacterStateMachine* sm = mb->stateMachine()) {
      // The override goes in before ChangeState so that it is already in force when the dead state
      // is requested.
      sm->SetOverride<CharacterState_DEAD, CharacterState_DEAD>();
      if (CharacterDrawer* d = mb->drawer()) d->PlayAnimation(Anim::DEAD);
      sm->ChangeState<CharacterState_DEAD>();
    }
  engine::Log::Info("LVL_PLANE_BOSS_ROBOTTINO_2: the robot is destroyed");
  plane::RunOnGame(EndBossSecondPhaseRoutine(), this);
}

// Without pauses the explosions come 0.75, 1.5 and 2.25 seconds after the start, and the phase
// closes at 4.25 seconds. Each pause hold adds its own time on top.
engine::Routine LVL_PLANE_BOSS_ROBOTTINO_2::EndBossSecondPhaseRoutine() {
  engine::Ref<LVL_PLANE_BOSS_ROBOTTINO_2> self(this);
  // These helpers resolve the references anew on each call and yield null once the node, the robot
  // or the pilot is gone, so they can be used after any wait.
  auto robot = [self]() -> BOSS_Robottino* { return self ? self->robottino.Get() : nullptr; };
  auto pilot = [robot]() -> Character* { return robot() ? robot()->character_K2_fake.Get() : nullptr; };
  if (Character* k2 = pilot()) {
    // Done before the first wait, so the pilot is already neutral and marked as something to avoid
    // while the explosions run.
    if (CharacterStats* s = k2->stats()) s->targetTypeForOtherAIs = CharacterStats::TARGET_TYPE::TO_AVOID;
    k2->SetFaction(Character::Faction::NEUTRAL);
  }
  co_await engine::WaitForSeconds(0.75f);
  co_await plane::PauseHold();
  if (!self) co_return;
  Explosion(self->transform().position());
  Activate(self->boss_explosion_1);
  // The shove takes 0.65 seconds, less than the 0.75 second wait, so it is over before the
  // opposite one starts. One unit left and then one unit right brings the robot back to its place.
  if (BOSS_Robottino* r = robot())
    engine::Tweens::Move(r->transform(), r->transform().position() + Vector3(-1.0f, 0.0f, 0.0f), 0.65f);
  co_await engine::WaitForSeconds(0.75f);
  co_await plane::PauseHold();
  if (!self) co_return;
  Explosion(self->transform().position());
  Activate(self->boss_explosion_2);
  if (BOSS_Robottino* r = robot())
    engine::Tweens::Move(r->transform(), r->transform().position() + Vector3(1.0f, 0.0f, 0.0f), 0.65f);
  co_await engine::WaitForSeconds(0.75f);
  co_await plane::PauseHold();
  if (!self) co_return;
  Explosion(self->transform().position());
  Activate(self->boss_explosion_3);
  if (Character* k2 = pilot()) {
    // The order matters: zeroed while still parented, the pilot lands on its parent's origin and
    // is then detached. Zeroing after detaching would put it at the world origin.
    k2->transform().SetLocalPosition(Vector3(0.0f));
    k2->transform().SetParent(nullptr, true);
    engine::Tweens::Jump(k2->transform(), PositionOf("K2FallPosition", k2->transform().position()), 5.0f, 1, 1.0f);
    if (CharacterDrawer* d = k2->drawer()) d->PlayAnimation(Anim::STUNNED);
    for (engine::Renderer* rr : k2->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) rr->SetEnabled(true);
  }
  if (engine::Object* o = engine::Object::Find("ROBO_K2")) o->SetActive(false);
  if (engine::Object* remote = engine::Object::Find("telecomando")) {
    // The remote is brought to the robot before its hop starts, so it appears to fly out of it,
    // and a missing fall marker makes it land back there.
    if (BOSS_Robottino* r = robot()) remote->transform().SetPosition(r->transform().position());
    engine::Tweens::Jump(remote->transform(), PositionOf("telecomandoFallPosition", remote->transform().position()), 8.0f,
                         1, 1.5f);
    if (engine::Renderer* rr = remote->GetComponent<engine::Renderer>()) rr->SetEnabled(true);
  }
  // This slide lasts 5.65 seconds but the routine waits only 2, so the phase is closed while the
  // robot is still on its way.
  if (BOSS_Robottino* r = robot()) engine::Tweens::Move(r->transform(), Vector3(-40.62f, 1.0f, 1.92f), 5.65f);
  co_await engine::WaitForSeconds(2.0f);
  co_await plane::PauseHold();
  if (self) self->EndMinigame();
}

void LVL_PLANE_BOSS_ROBOTTINO_2::EndMinigame() {
  engine::Log::Info("LVL_PLANE_BOSS_ROBOTTINO_2: second phase over");
  state = MinigameState::END;
  LMinigame::Exit();
  SetEnabled(false);
}

void LVL_PLANE_BOSS_ROBOTTINO_2::OnDestroy() {
  // Clears the reference only if it still points here, so destroying an old node does not wipe out
  // one that has executed since.
  if (instance.Get() == this) instance.Reset();
  LMinigame::OnDestroy();
}

// The two methods are entered by name because Execute schedules them through Invoke with those
// strings; renaming one means changing both places.
void LVL_PLANE_BOSS_ROBOTTINO_2::Register(engine::TypeRegistry& reg) {
  using M = LVL_PLANE_BOSS_ROBOTTINO_2;
  reg.Class<M>("LVL_PLANE_BOSS_ROBOTTINO_2")
      .Base<LMinigame>()
      .Field("RoboTinTemplate", &M::RoboTinTemplate)
      .Field("robottino", &M::robottino)
      .Field("grelkSniper", &M::grelkSniper)
      .Field("GrelkMiniboss", &M::GrelkMiniboss)
      .Field("boss_explosion_1", &M::boss_explosion_1)
      .Field("boss_explosion_2", &M::boss_explosion_2)
      .Field("boss_explosion_3", &M::boss_explosion_3)
      .Method("WakeUpGrelk", &M::WakeUpGrelk)
      .Method("StartRobottinoAgain", &M::StartRobottinoAgain);
}

}  // namespace qor
