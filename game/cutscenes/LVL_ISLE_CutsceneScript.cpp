/*
 * Plays the island's scripted scenes by tweening characters from place to place while their clips
 * are switched by name. Some actions do their work at once in `_Start`; the rest run as coroutines
 * that start tweens, wait roughly as long as those last, then tidy up. The tweens seldom report
 * back, so a tween's duration and the wait after it have to be changed together. Supporting actors
 * and markers come from the handles bound in `Register`, the heroes from `LevelManager`, and both
 * are fetched again after a wait because they may have gone. `ScagnozziInCapanna` also leaves a
 * result behind, `nemiciNellaCapanna`.
 */
#include "game/cutscenes/LVL_ISLE_CutsceneScript.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneAudio.h"
#include "game/cutscenes/CharacterEscaper.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Agent;
using steps::CameraHandler;
using steps::Clip;
using steps::Deactivate;
using steps::Face;
using steps::FadeOutOf;
using steps::OneShotAt;
using steps::PauseWait;
using steps::Play;
using steps::PositionOf;
using steps::WalkX;
constexpr steps::Logger Logged{"LVL_ISLE_CutsceneScript"};

// The shift is measured from where the handler stands at the call, so a pan started before the
// last one has ended would add to a half-way position. In `ArrivoPirati` a handler at x 100 goes
// to 75 and then to 105.
void PanCamera(float dx, float seconds) {
  if (engine::Transform* h = CameraHandler()) engine::Tweens::MoveX(*h, h->position().x + dx, seconds);
}
/// The walk into the hut: to `target` in `seconds`, then (with `walkAtTurn`) a "walk", a fade and a
/// second's walk two units further in, and the character is gone.
void HutPath(Character* c, const Vector3& target, float seconds, const Vector3& entrance, bool walkAtTurn) {
  if (!c) return;
  // The callbacks run long after this function has returned, so they hold a handle and test it
  // instead of keeping the raw pointer.
  engine::Ref<Character> ref(c);
  engine::Tweens::Move(c->transform(), target, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([ref, entrance, walkAtTurn] {
        Character* e = ref.Get();
        if (!e) return;
        if (walkAtTurn) Clip(e, "walk");
        FadeOutOf(e);
        // Measured from `entrance`, not from `target`: runners sent to scattered points before the
        // door all converge on the same spot inside.
        engine::Tweens::Move(e->transform(), entrance + Vector3(0.0f, 0.0f, 2.0f), 1.0f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([ref] { Deactivate(ref.Get()); });
      });
}

}  // namespace

// Here the action and its coroutine share a name; the third argument is the routine to run.
// `AnuluAccompagna` is written out by hand further down because its `_Start` also fades the camera
// and its `_End` turns Anulu.
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, K2SiAllontana, K2SiAllontana())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, NemiciSiAllontanano, NemiciSiAllontanano())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, GVInCapanna, GVInCapanna())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, ArrivoPirati, ArrivoPirati())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, ScagnozziInCapanna, ScagnozziInCapanna())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, MamoColpisceAnulu, MamoColpisceAnulu())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, AnuluScappa, AnuluScappa())
QOR_SCRIPT_ROUTINE(LVL_ISLE_CutsceneScript, GVEntranoCarrozzone, GVEntranoCarrozzone())

void LVL_ISLE_CutsceneScript::GVnascosti_Start(CutsceneAction_SCRIPT&) {
  Logged("GVnascosti_Start");
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    // The agent goes off before the position is written, so that navigation does not compete with
    // the jump. `K2SiAllontana` switches it on again for both heroes once their walk is over.
    Agent(h, false);
    h->transform().SetPosition(h->transform().position() + Vector3(-20.0f, 0.0f, 0.0f));
  }
}
void LVL_ISLE_CutsceneScript::GVnascosti_End(CutsceneAction_SCRIPT&) { Logged("GVnascosti_End"); }

void LVL_ISLE_CutsceneScript::GVleft_Start(CutsceneAction_SCRIPT&) {
  Logged("GVleft_Start");
  // The sign is a direction along X: in `AnuluScappa` -1 goes with a run towards smaller x.
  Face(LevelManager::Gorm(), -1.0f);
  Face(LevelManager::Valix(), -1.0f);
}
void LVL_ISLE_CutsceneScript::GVleft_End(CutsceneAction_SCRIPT&) { Logged("GVleft_End"); }

void LVL_ISLE_CutsceneScript::ScagnozzoZoltanScappa_Start(CutsceneAction_SCRIPT&) {
  Logged("ScagnozzoZoltanScappa_Start");
  // Found by object name, not through the `Zoltan` field that `ScagnozziInCapanna` uses. If the
  // object or its `Character` is missing, the action does nothing more.
  engine::Object* o = engine::Object::Find("Pirate_CsZoltan");
  Character* c = o ? o->GetComponent<Character>() : nullptr;
  if (!c) return;
  Agent(c, false);
  Face(c, 1.0f);
  Clip(c, "run");
  engine::Ref<engine::Object> ref(o);
  // 17.5 units in 2 seconds is 8.75 units a second, kept constant by the linear ease so that the
  // run does not slow down before he vanishes.
  engine::Tweens::Move(o->transform(), o->transform().position() + Vector3(17.5f, 0.0f, 0.0f), 2.0f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([ref] { Deactivate(ref.Get()); });
}
void LVL_ISLE_CutsceneScript::ScagnozzoZoltanScappa_End(CutsceneAction_SCRIPT&) { Logged("ScagnozzoZoltanScappa_End"); }

void LVL_ISLE_CutsceneScript::AnuluSiGira_Start(CutsceneAction_SCRIPT&) {
  Logged("AnuluSiGira_Start");
  Face(Anulu.Get(), 1.0f);
}
void LVL_ISLE_CutsceneScript::AnuluSiGira_End(CutsceneAction_SCRIPT&) { Logged("AnuluSiGira_End"); }

void LVL_ISLE_CutsceneScript::AnuluAccompagna_Start(CutsceneAction_SCRIPT&) {
  Logged("AnuluAccompagna_Start");
  if (CameraManager* cm = CameraManager::Current()) cm->FadeOut(1.0f);
  Run(AnuluAccompagna());
}
void LVL_ISLE_CutsceneScript::AnuluAccompagna_End(CutsceneAction_SCRIPT&) {
  Logged("AnuluAccompagna_End");
  Face(Anulu.Get(), -1.0f);
}

// Moves the camera under cover of the fade begun in `_Start`. That fade takes one second and this
// wait two, so the jump falls in the dark; a wait shorter than the fade would let it be seen.
engine::Routine LVL_ISLE_CutsceneScript::AnuluAccompagna() {
  co_await engine::WaitForSeconds(2.0f);
  // A pause that begins during a timed wait is sat out here, before the next visible step. The
  // same pairing recurs through the routines below.
  co_await PauseWait();
  if (engine::Transform* h = CameraHandler())
    if (finalCamPosition) h->SetPosition(PositionOf(finalCamPosition));
  if (CameraManager* cm = CameraManager::Current()) cm->FadeIn(1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
}

// Two walks in a row: K2's group leaves to the right and is switched off, then the heroes are
// placed and walk in. Pauses aside, the steps fall at 1, 9 and 12 seconds.
engine::Routine LVL_ISLE_CutsceneScript::K2SiAllontana() {
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  for (Character* c : {K2.Get(), Grelk.Get(), SoldatonePupa.Get()}) {
    if (!c) continue;
    Face(c, 1.0f);
    Clip(c, "walk");
  }
  if (Character* c = K2.Get()) WalkX(c, c->transform().position().x + 20.0f, 4.0f);
  // SoldatonePupa ends where Grelk does: 20 right of Grelk's start, not of his own.
  const float grelkEnd = Grelk ? Grelk->transform().position().x + 20.0f : 0.0f;
  if (Character* c = Grelk.Get()) WalkX(c, grelkEnd, 4.0f);
  // With Grelk at 10 and SoldatonePupa at 6 both end at 30, so the latter covers 24 units in the
  // same 4 seconds. Without Grelk he falls back to 20 from his own start.
  if (Character* c = SoldatonePupa.Get()) WalkX(c, Grelk ? grelkEnd : c->transform().position().x + 20.0f, 4.0f);
  co_await engine::WaitForSeconds(8.0f);
  co_await PauseWait();
  for (Character* c : {K2.Get(), Grelk.Get(), SoldatonePupa.Get()}) Deactivate(c);
  // These offsets build on the shift of -20 made in `GVnascosti_Start`. If nothing else moved the
  // heroes, Gorm ends at -20 + 12 + 15 = 7 right of his first place and Valix at -20 + 15 + 15 =
  // 10.
  const std::pair<Character*, Vector3> heroes[] = {{LevelManager::Gorm(), {12.0f, 0.0f, -3.0f}}, {LevelManager::Valix(), {15.0f, 0.0f, -1.0f}}};
  for (const auto& [h, d] : heroes) {
    if (!h) continue;
    h->transform().SetPosition(h->transform().position() + d);
    Play(h, Anim::WALK);
    WalkX(h, h->transform().position().x + 15.0f, 3.0f);
  }
  co_await engine::WaitForSeconds(3.0f);
  co_await PauseWait();
  // The 3 second wait matches the walk, so the agents come back on when the tweens no longer drive
  // the positions.
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    Play(h, Anim::IDLE);
    Agent(h, true);
  }
}

engine::Routine LVL_ISLE_CutsceneScript::NemiciSiAllontanano() {
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  for (const auto& ref : militaryList) {
    if (Character* c = ref.Get()) {
      Face(c, 1.0f);
      Clip(c, "walk");
      // K2's position is read afresh for each soldier. If he is walking meanwhile, later soldiers
      // are sent further: K2 at 40 gives 60, at 42 gives 62. The soldier's own x serves only when
      // K2 is gone.
      WalkX(c, (K2 ? K2->transform().position().x : c->transform().position().x) + 20.0f, 4.0f);
    }
    // Outside the null test, so an empty entry still costs its 0.1 seconds.
    co_await engine::WaitForSeconds(0.1f);
    co_await PauseWait();
  }
  for (const auto& ref : sailorList) {
    if (Character* c = ref.Get()) {
      Face(c, 1.0f);
      Clip(c, "walk");
      // The sailors take K2's whole position, depth included, and so close in on his line, whereas
      // the soldiers are given just an x.
      const Vector3 to = (K2 ? K2->transform().position() : c->transform().position()) + Vector3(20.0f, 0.0f, 0.0f);
      engine::Tweens::Move(c->transform(), to, 8.0f).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.3f));
    co_await PauseWait();
  }
  // As long as a sailor's tween and counted from after the last one set off, so nobody is still
  // walking when the root that holds the group is switched off.
  co_await engine::WaitForSeconds(8.0f);
  co_await PauseWait();
  Deactivate(firstCutsceneEnemiesRoot.Get());
}

engine::Routine LVL_ISLE_CutsceneScript::GVInCapanna() {
  const Vector3 hut = PositionOf(ingressoCapanna);
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    Play(h, Anim::WALK);
    FadeOutOf(h);
    engine::Tweens::Move(h->transform(), hut, 1.0f);
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) Play(h, Anim::IDLE);
}

// Pauses aside: pan left at 0, escape and boss music at 2, pan right at 3, islanders running at 6,
// islanders removed at 9. The second pan lasts until 7, so the camera is still moving when they
// start to run.
engine::Routine LVL_ISLE_CutsceneScript::ArrivoPirati() {
  PanCamera(-25.0f, 2.0f);
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  if (CharacterEscaper* e = escaper.Get()) e->Escape();
  if (EnvironmentAudio* m = environmentMusic.Get()) m->Play("event:/MUSIC/JUNGLE/BossRock");
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  PanCamera(30.0f, 4.0f);
  co_await engine::WaitForSeconds(3.0f);
  co_await PauseWait();
  for (const auto& ref : isolani) {
    Character* c = ref.Get();
    if (!c) continue;
    Face(c, 1.0f);
    Clip(c, "run");
    WalkX(c, c->transform().position().x + 30.0f, 3.0f);
  }
  co_await engine::WaitForSeconds(3.0f);
  co_await PauseWait();
  for (const auto& ref : isolani) {
    Clip(ref.Get(), "idle");
    Deactivate(ref.Get());
  }
}

engine::Routine LVL_ISLE_CutsceneScript::ScagnozziInCapanna() {
  // Taken before the first wait, so the punches heard seconds later come from where Gorm stood
  // when the scene began. Without Gorm they sound at the origin.
  const Vector3 punches = LevelManager::Gorm() ? LevelManager::Gorm()->transform().position() : Vector3(0.0f);
  const Vector3 hut = PositionOf(ingressoCapanna);
  if (Character* c = isolano.Get()) {
    Face(c, 1.0f);
    Clip(c, "run");
    WalkX(c, c->transform().position().x + 25.0f, 3.0f);
  }
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  if (Character* c = Zoltan.Get()) {
    Face(c, 1.0f);
    Clip(c, "walk");
    WalkX(c, c->transform().position().x + 25.0f, 5.0f);
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await PauseWait();
  PanCamera(-5.0f, 1.0f);
  for (Character* c : {pirataScagnozzo1.Get(), pirataScagnozzo2.Get()}) {
    if (c) {
      Face(c, -1.0f);
      Clip(c, "run");
      HutPath(c, hut, 1.0f, hut, false);
    }
    // When both henchmen are present, the second follows the first by a second. The 3 seconds
    // after him cover his run (1) and his walk inside (1) and leave one of silence before the
    // blows.
    co_await engine::WaitForSeconds(c == pirataScagnozzo1.Get() ? 1.0f : 3.0f);
    co_await PauseWait();
  }
  if (CameraManager* cm = CameraManager::Current())
    if (engine::Camera* cam = cm->gameCamera.Get()) {
      // The shake outlasts this block, so its callback tests a handle to the manager before
      // putting the child camera back in place.
      engine::Ref<CameraManager> manager(cm);
      engine::Tweens::ShakePosition(cam->transform(), 2.5f, 3.0f, 10, 90.0f, false, true).OnComplete([manager] {
        if (CameraManager* m = manager.Get()) m->ResetChildCameraPosition();
      });
    }
  OneShotAt("event:/ENEMIES/GENERAL GUYS/PUGNI/FistL", punches);
  co_await PauseWait();
  // The blows land 0.1 seconds apart: FistL at 0, FistM at 0.1, FistH at 0.2, then FistM and FistL
  // together at 0.3.
  for (const char* fist : {"event:/ENEMIES/GENERAL GUYS/PUGNI/FistM", "event:/ENEMIES/GENERAL GUYS/PUGNI/FistH"}) {
    co_await engine::WaitForSeconds(0.1f);
    OneShotAt(fist, punches);
    co_await PauseWait();
  }
  co_await engine::WaitForSeconds(0.1f);
  OneShotAt("event:/ENEMIES/GENERAL GUYS/PUGNI/FistM", punches);
  OneShotAt("event:/ENEMIES/GENERAL GUYS/PUGNI/FistL", punches);
  co_await engine::WaitForSeconds(2.0f);
  co_await PauseWait();
  for (const auto& ref : listaNemiciCapanna)
    if (Character* c = ref.Get()) c->gameObject()->SetActive(true);
  // The henchmen have just been activated; this gap gives them time to come up before their
  // agents, facing and clips are set.
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
  const auto count = listaNemiciCapanna.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Character* c = listaNemiciCapanna[i].Get()) {
      Agent(c, false);
      Face(c, 1.0f);
      Clip(c, "run");
      const float r1 = engine::Random::Range(0.7f, 1.5f);
      const float r2 = engine::Random::Range(0.7f, 1.5f);
      // Scatters the arrivals before the door so that they do not pile up on one point. With the
      // hut at (50, 0, 10), r1 = 1 and r2 = 0.8 the target is (49.2, 0, 9).
      const Vector3 target = hut + Vector3(0.0f, 0.0f, -1.0f) * r1 + Vector3(-1.0f, 0.0f, 0.0f) * r2;
      // The run lengthens with the index: 1 second for entry 0, 2 seconds for entry 5. Chance
      // decides whether a runner drops to a walk at the door.
      HutPath(c, target, static_cast<float>(i) * 0.2f + 1.0f, hut, engine::Random::Range(0, 2) == 0);
    }
    co_await engine::WaitForSeconds(engine::Random::Range(0.2f, 0.6f));
    co_await PauseWait();
  }
  Deactivate(Zoltan.Get());
  Deactivate(isolano.Get());
  // Covers the last runner. With 5 entries he needs 0.8 + 1 seconds to the door and 1 more inside,
  // 2.8 in all, against a wait of 3. Changing the times in `HutPath` or the step of 0.2 means
  // changing this too.
  co_await engine::WaitForSeconds(static_cast<float>(count) * 0.2f + 2.0f);
  co_await PauseWait();
  // Raised only after that wait, so the brawl cannot count as won while henchmen are still running
  // in.
  nemiciNellaCapanna = true;
  // A trace of the story, not a fault: an info line.
  engine::Log::Info("<3 ENEMY IN CAPANNA END <3");
}

// Pauses aside: step in at 0, slap at 0.2, contact at 0.5, step back at 1.0, Mamo idle at 1.2,
// Anulu getting up at 2.5 and idle at 3.1.
engine::Routine LVL_ISLE_CutsceneScript::MamoColpisceAnulu() {
  Character* mamo = Mamo.Get();
  if (mamo) {
    Clip(mamo, "walk");
    WalkX(mamo, mamo->transform().position().x - 2.0f, 0.2f);
  }
  co_await engine::WaitForSeconds(0.2f);
  co_await PauseWait();
  Clip(Mamo.Get(), "slap");
  co_await engine::WaitForSeconds(0.3f);
  co_await PauseWait();
  // The 0.3 seconds since the slap began are its wind-up; the sounds and Anulu's fall go off
  // together so that they read as one hit.
  if (AudioManager* a = AudioManager::instance(); a && Mamo) {
    a->PlayOneShot("event:/ENEMIES/GENERAL GUYS/WHOOSH/WhooshRumbling", Mamo->gameObject());
    a->PlayOneShot("event:/GORM/VEROR/SlapH", Mamo->gameObject());
  }
  Clip(Anulu.Get(), "fall");
  co_await engine::WaitForSeconds(0.5f);
  co_await PauseWait();
  // Fetched again because the pointer from the top of the routine may be stale after three waits.
  if ((mamo = Mamo.Get())) {
    Clip(mamo, "walk");
    WalkX(mamo, mamo->transform().position().x + 2.0f, 0.2f);
  }
  co_await engine::WaitForSeconds(0.2f);
  Clip(Mamo.Get(), "idle");
  co_await PauseWait();
  co_await engine::WaitForSeconds(1.3f);
  co_await PauseWait();
  Clip(Anulu.Get(), "standUp");
  co_await engine::WaitForSeconds(0.6f);
  co_await PauseWait();
  Clip(Anulu.Get(), "idle");
}

engine::Routine LVL_ISLE_CutsceneScript::AnuluScappa() {
  if (Character* c = Anulu.Get()) {
    Face(c, -1.0f);
    Clip(c, "run");
    engine::Tweens::MoveX(c->transform(), c->transform().position().x - 24.0f, 3.0f);
  }
  // Equal to the run's duration; a shorter wait would make Anulu vanish before covering the 24
  // units.
  co_await engine::WaitForSeconds(3.0f);
  co_await PauseWait();
  Clip(Anulu.Get(), "idle");
  Deactivate(Anulu.Get());
}

engine::Routine LVL_ISLE_CutsceneScript::GVEntranoCarrozzone() {
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) {
    if (!h) continue;
    Face(h, 1.0f);
    Play(h, Anim::WALK);
    WalkX(h, h->transform().position().x + 12.0f, 3.0f);
  }
  // Matches the 3 second walk, so the heroes go idle as they come to a stop.
  co_await engine::WaitForSeconds(3.0f);
  co_await PauseWait();
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()}) Play(h, Anim::IDLE);
  co_await engine::WaitForSeconds(0.1f);
  co_await PauseWait();
}

// The strings are the names under which the fields are known to the registry, so renaming a member
// alone leaves its registered name as it was. `nemiciNellaCapanna` is left out: it is set in play,
// not bound as data.
void LVL_ISLE_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_ISLE_CutsceneScript;
  auto c = reg.Class<S>("LVL_ISLE_CutsceneScript");
  c.Base<CutsceneScript>()
      .Field("K2", &S::K2)
      .Field("Grelk", &S::Grelk)
      .Field("SoldatonePupa", &S::SoldatonePupa)
      .Field("firstCutsceneEnemiesRoot", &S::firstCutsceneEnemiesRoot)
      .Field("militaryList", &S::militaryList)
      .Field("sailorList", &S::sailorList)
      .Field("ingressoCapanna", &S::ingressoCapanna)
      .Field("environmentMusic", &S::environmentMusic)
      .Field("escaper", &S::escaper)
      .Field("isolani", &S::isolani)
      .Field("Zoltan", &S::Zoltan)
      .Field("pirataScagnozzo1", &S::pirataScagnozzo1)
      .Field("pirataScagnozzo2", &S::pirataScagnozzo2)
      .Field("isolano", &S::isolano)
      .Field("listaNemiciCapanna", &S::listaNemiciCapanna)
      .Field("Anulu", &S::Anulu)
      .Field("Mamo", &S::Mamo)
      .Field("finalCamPosition", &S::finalCamPosition);
  // Mirrors the `QOR_SCRIPT_ACTION` list in the header, so a new action needs a line in both.
  QOR_SCRIPT_METHODS(c, S, GVnascosti)
  QOR_SCRIPT_METHODS(c, S, K2SiAllontana)
  QOR_SCRIPT_METHODS(c, S, NemiciSiAllontanano)
  QOR_SCRIPT_METHODS(c, S, GVleft)
  QOR_SCRIPT_METHODS(c, S, GVInCapanna)
  QOR_SCRIPT_METHODS(c, S, ArrivoPirati)
  QOR_SCRIPT_METHODS(c, S, ScagnozziInCapanna)
  QOR_SCRIPT_METHODS(c, S, ScagnozzoZoltanScappa)
  QOR_SCRIPT_METHODS(c, S, AnuluSiGira)
  QOR_SCRIPT_METHODS(c, S, MamoColpisceAnulu)
  QOR_SCRIPT_METHODS(c, S, AnuluAccompagna)
  QOR_SCRIPT_METHODS(c, S, AnuluScappa)
  QOR_SCRIPT_METHODS(c, S, GVEntranoCarrozzone)
}

}  // namespace qor
