/*
 * Plays scenes in which the heroes, the camera, a goods lift and a supermarket door move in timed
 * steps. The three long scenes are coroutines: they start tweens, clips and sounds, wait about as
 * long as these last, then start the next batch, so a duration and the wait that covers it have to
 * be changed together. `_elevator` keeps the lift's sound reachable across the waits of its
 * routine. The fade-in and the idle pose need no waiting and are plain calls.
 */
#include "game/cutscenes/LVL_MIAMI_CutsceneScript.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Agent;
using steps::CameraHandler;
using steps::Face;
using steps::PauseWait;
using steps::Play;
using steps::PositionOf;
using steps::Put;
using steps::Turn;
using steps::WalkTo;
constexpr steps::Logger Logged{"LVL_MIAMI_CutsceneScript"};

const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

void Agents(bool on) {
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) Agent(h, on);
}
// A marker that is missing counts as height 0, so a rise towards it still runs and ends at y 0.
float HeightOf(const engine::Ref<engine::Object>& o) { return o ? o->transform().position().y : 0.0f; }
// Only y is tweened, which leaves x and z free for a walk. The linear ease matters when riders and
// platform move as separate tweens: with equal duration, start and target they stay level with
// each other.
void RiseTo(engine::Transform& t, float y, float seconds) {
  engine::Tweens::MoveY(t, y, seconds).SetEase(engine::Ease::Linear);
}

}  // namespace

void LVL_MIAMI_CutsceneScript::FadeIn_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeIn_Start");
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(1.0f);
}
void LVL_MIAMI_CutsceneScript::FadeIn_End(CutsceneAction_SCRIPT&) { Logged("FadeIn_End"); }

// These actions hand a routine call to the macro, while FadeIn and Mojimoji write out their
// `_Start` and `_End` by hand.
QOR_SCRIPT_ROUTINE(LVL_MIAMI_CutsceneScript, SalitaMontacarichi, SalitaMontacarichi())
QOR_SCRIPT_ROUTINE(LVL_MIAMI_CutsceneScript, TornaAllaStrada, TornaAllaStrada())
QOR_SCRIPT_ROUTINE(LVL_MIAMI_CutsceneScript, EntraSupermercato, EntraSupermercato())

void LVL_MIAMI_CutsceneScript::MojimojiIdle() {
  Character* m = Mojimoji.Get();
  CharacterDrawer* d = m ? m->drawer() : nullptr;
  if (!d) return;
  // The clip name is bound to IDLE before IDLE is played, so the play call finds "idle". Both ends
  // of the action come through here, which restores the pose if something changed it in between.
  d->SetAnimationClipName(Anim::IDLE, "idle", true);
  d->PlayAnimation(Anim::IDLE, 0.0f, 0.0f);
}
void LVL_MIAMI_CutsceneScript::Mojimoji_Start(CutsceneAction_SCRIPT&) {
  Logged("Mojimoji_Start");
  MojimojiIdle();
}
void LVL_MIAMI_CutsceneScript::Mojimoji_End(CutsceneAction_SCRIPT&) {
  Logged("Mojimoji_End");
  MojimojiIdle();
}

engine::Routine LVL_MIAMI_CutsceneScript::SalitaMontacarichi() {
  Agents(false);
  // The marker `salitaValix` serves twice: its height is where the lift stops first, and its
  // position is where Valix walks to get on.
  const float stepOn = HeightOf(salitaValix);
  // Gorm is not a child of the lift here; he gets his own tween with the same target and the same
  // 2 seconds.
  if (Character* g = LevelManager::Gorm()) RiseTo(g->transform(), stepOn, 2.0f);
  engine::Object* lift = Montacarichi.Get();
  if (AudioManager* a = AudioManager::instance(); a && lift)
    _elevator = a->PlayEvent("event:/LEVELS/SUPERMARKET/ENVIROMENT/Elevator", lift->transform().position(), 1.0f);
  if (lift) RiseTo(lift->transform(), stepOn, 2.0f);
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  // The sound is paused, not stopped, while the lift waits for Valix, so the same event goes on
  // when the second stretch begins.
  if (_elevator.IsValid()) _elevator.SetPaused(true);
  if (Character* v = LevelManager::Valix()) {
    Turn(v, kRight);
    Play(v, Anim::WALK);
    // Valix walks only after the 2-second rise, when the platform has reached his marker. The walk
    // takes 0.5 seconds, the same as the wait before he goes idle.
    WalkTo(v, PositionOf(salitaValix), 0.5f);
  }
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  Play(LevelManager::Valix(), Anim::IDLE);
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  if (_elevator.IsValid()) _elevator.SetPaused(false);
  const float top = HeightOf(destinazione);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (h) RiseTo(h->transform(), top, 4.0f);
  // The lift is fetched again because the pointer taken at the start may no longer hold after the
  // waits.
  if ((lift = Montacarichi.Get())) RiseTo(lift->transform(), top, 4.0f);
  // The camera rises to its own marker's height over the same 4 seconds, so it travels along with
  // the lift.
  if (engine::Transform* cam = CameraHandler()) RiseTo(*cam, HeightOf(camDestinazione), 4.0f);
  // This is 0.1 seconds longer than the 4-second rises, so the tweens are done before the agents
  // are switched on again. Without pauses the ride lasts 2 + 0.5 + 0.5 + 4.1 = 7.1 seconds.
  co_await engine::WaitForSeconds(4.1f);
  co_await PauseWait();
  if (_elevator.IsValid()) {
    _elevator.Stop(engine::StopMode::Immediate);
    _elevator.Release();
  }
  _elevator = {};
  Agents(true);
}

engine::Routine LVL_MIAMI_CutsceneScript::TornaAllaStrada() {
  Agents(false);
  Play(LevelManager::Gorm(), Anim::WALK);
  Turn(LevelManager::Valix(), kRight);
  Play(LevelManager::Valix(), Anim::WALK);
  // The loop suspends between points, so it walks a copy of the list that a change to `camPos`
  // cannot disturb.
  const std::vector<engine::Ref<engine::Object>> pan = camPos;
  for (const auto& p : pan) {
    if (!p) continue;
    if (engine::Transform* cam = CameraHandler()) {
      const Vector3 to = p->transform().position();
      // `speed` is a duration in seconds per point, so a larger value makes a slower pan: three
      // points at 0.4 take 1.2 seconds. The camera keeps its own z and follows only x and y of the
      // point.
      engine::Tweens::Move(*cam, Vector3(to.x, to.y, cam->position().z), speed).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitForSeconds(speed);
    co_await PauseWait();
  }
  Turn(LevelManager::Gorm(), kRight);
  const Vector3 exit = PositionOf(exitPos), end = PositionOf(finalPos);
  Put(LevelManager::Gorm(), exit);
  // Valix starts 2 units to the right of Gorm and ends 2 units to the right of him, so the gap
  // holds for the whole walk.
  Put(LevelManager::Valix(), exit + 2.0f * kRight);
  WalkTo(LevelManager::Valix(), end + 2.0f * kRight, 1.0f);
  WalkTo(LevelManager::Gorm(), end, 1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}

engine::Routine LVL_MIAMI_CutsceneScript::EntraSupermercato() {
  const Vector3 door = PositionOf(posIngresso);
  Turn(LevelManager::Gorm(), kRight);
  Turn(LevelManager::Valix(), -kRight);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    Play(h, Anim::WALK);
    // The walk to the door lasts 2.5 seconds, matching the waits of 1, 0.5 and 1 second that come
    // before the heroes are moved inside.
    WalkTo(h, door, 2.5f);
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (CharacterDrawer* d = h ? h->drawer() : nullptr) d->FadeOut();
  if (engine::SpriteAnimator* a = door_supermarket.Get()) a->Play("supermarket_open");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  // The screen needs 1 second to go dark and the routine waits that long, so the jump of heroes
  // and camera to the interior happens out of sight.
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  const Vector3 inside = PositionOf(posStartSupermarket);
  // Gorm is placed 4 units left of the marker, Valix 5 units left and 1 unit back. Their walks
  // below end at the marker and at 1 left, 1 back, so both cover 4 units in 1.5 seconds and keep
  // their formation.
  Put(LevelManager::Gorm(), inside - 4.0f * kRight);
  Put(LevelManager::Valix(), inside - 5.0f * kRight - kForward);
  if (engine::Transform* cam = CameraHandler()) cam->SetPosition(Vector3(-72.4f, 4.0f, 2.0f));
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  // Undoes the drawers' fade-out at the door; without it the heroes would walk in unseen.
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (CharacterDrawer* d = h ? h->drawer() : nullptr) d->FadeIn();
    Face(h, kRight);
  }
  if (Character* g = LevelManager::Gorm())
    engine::Tweens::Move(g->transform(), inside, 1.5f).SetEase(engine::Ease::Linear).OnUpdate([] {
      // Facing is set anew on every update of Gorm's tween, for Valix too. The heroes are looked
      // up each time, so the callback holds no pointer that could go stale.
      Face(LevelManager::Gorm(), kRight);
      Face(LevelManager::Valix(), kRight);
    });
  WalkTo(LevelManager::Valix(), inside - kForward - kRight, 1.5f);
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(1.0f);
  co_await engine::WaitForSeconds(1.5f);
  co_await PauseWait();
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}

void LVL_MIAMI_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_MIAMI_CutsceneScript;
  // The strings are the names under which the registry knows the fields.
  auto c = reg.Class<S>("LVL_MIAMI_CutsceneScript");
  c.Base<CutsceneScript>()
      .Field("Montacarichi", &S::Montacarichi)
      .Field("salitaValix", &S::salitaValix)
      .Field("destinazione", &S::destinazione)
      .Field("camDestinazione", &S::camDestinazione)
      .Field("camPos", &S::camPos)
      .Field("exitPos", &S::exitPos)
      .Field("finalPos", &S::finalPos)
      .Field("speed", &S::speed)
      .Field("Mojimoji", &S::Mojimoji)
      .Field("posIngresso", &S::posIngresso)
      .Field("posStartSupermarket", &S::posStartSupermarket)
      .Field("door_supermarket", &S::door_supermarket);
  // An action declared with QOR_SCRIPT_ACTION in the header needs its own line here to have its
  // methods registered.
  QOR_SCRIPT_METHODS(c, S, FadeIn)
  QOR_SCRIPT_METHODS(c, S, SalitaMontacarichi)
  QOR_SCRIPT_METHODS(c, S, TornaAllaStrada)
  QOR_SCRIPT_METHODS(c, S, Mojimoji)
  QOR_SCRIPT_METHODS(c, S, EntraSupermercato)
}

}  // namespace qor
