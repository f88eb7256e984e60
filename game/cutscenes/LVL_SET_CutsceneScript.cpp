/*
 * Drives the scripted moments of a film-set level. An action's _Start method does its instant work
 * and, where the scene takes time, hands a coroutine to Run; most _End methods only log, but the
 * director and the office ambience need theirs to finish the change. Routines are timed by fixed
 * waits chosen against tween lengths and never by tween completion, so a duration and its matching
 * waits must be changed together. Object handles are resolved again after waits, because a
 * character or prop may be gone by then.
 */
#include "game/cutscenes/LVL_SET_CutsceneScript.h"

#include "engine/base/Log.h"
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
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/CutsceneSteps.h"
#include "game/items/InteractiveItems.h"
#include "game/levels/set/DirectorAI.h"
#include "game/states/CharacterState.h"

namespace qor {

namespace {

using engine::Vector3;
using Anim = CharacterAnimation::Animation;
using steps::Agent;
using steps::Clip;
using steps::Face;
using steps::OneShotAt;
using steps::Play;
using steps::PositionOf;
using steps::ScreenFade;
using steps::Wait;
using steps::WalkX;
constexpr steps::Logger Logged{"LVL_SET_CutsceneScript"};

constexpr const char* kWaitingRoom = "event:/LEVELS/MOVIESET/BACKGROUND/WaitingRoom";
constexpr const char* kOffice = "event:/LEVELS/MOVIESET/BACKGROUND/Office";
constexpr const char* kTurn = "event:/LEVELS/MOVIESET/ENVIROMENT/BasGuys_Turn";

}  // namespace

// ---- the actions ---------------------------------------------------------------------------------

void LVL_SET_CutsceneScript::MoveGVToTarget_Start(CutsceneAction_SCRIPT&) {
  Logged("MoveGVToTarget_Start");
  if (EnvironmentAudio* env = environmentAudio.Get()) env->Play(kWaitingRoom);
  // Targets are absolute world coordinates, and a missing hero is skipped without stopping the
  // other. Depth settles first: the Z tween takes 2 seconds, while the walk along X is given 7.
  const struct {
    Character* hero;
    float x, z;
  } walks[] = {{LevelManager::Gorm(), 32.0f, 0.0f}, {LevelManager::Valix(), 29.0f, 4.0f}};
  for (const auto& w : walks) {
    if (!w.hero) continue;
    if (CharacterDrawer* d = w.hero->drawer()) d->StopAnimation();
    Play(w.hero, Anim::WALK);
    WalkX(w.hero, w.x, 7.0f);
    engine::Tweens::MoveZ(w.hero->transform(), w.z, 2.0f).SetEase(engine::Ease::Linear);
    Face(w.hero, 1.0f);
  }
  Run(WalkToMarks());
}
void LVL_SET_CutsceneScript::MoveGVToTarget_End(CutsceneAction_SCRIPT&) { Logged("MoveGVToTarget_End"); }

// The first wait equals the 7 given to WalkX in MoveGVToTarget_Start, so the heroes go idle as
// they arrive. After 2.1 seconds Valix runs from x 29 to 33, which takes him past Gorm at 32.
engine::Routine LVL_SET_CutsceneScript::WalkToMarks() {
  co_await Wait(7.0f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
  co_await Wait(2.1f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::RUN);
  WalkX(LevelManager::Valix(), 33.0f, 0.5f);
  co_await Wait(0.4f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}

void LVL_SET_CutsceneScript::SetTecniciEvil_Start(CutsceneAction_SCRIPT&) {
  Logged("SetTecniciEvil_Start");
  engine::Object* group = engine::Object::Find("ENEMY_GROUP_1");
  if (!group) {
    engine::Log::Error("LVL_SET_CutsceneScript: no object ENEMY_GROUP_1 in the scene");
    return;
  }
  // Turning the faction is not enough: the object holding a character's DialogItem is also
  // deactivated, so an enemy can no longer be talked to. Characters without one are simply
  // switched over.
  for (Character* c : group->GetComponentsInChildren<Character>(true)) {
    c->SetFaction(Character::Faction::EVIL);
    if (auto* talk = c->gameObject()->GetComponentInChildren<DialogItem>(true)) talk->gameObject()->SetActive(false);
    Agent(c, true);
  }
}
void LVL_SET_CutsceneScript::SetTecniciEvil_End(CutsceneAction_SCRIPT&) { Logged("SetTecniciEvil_End"); }

void LVL_SET_CutsceneScript::EscapeVan_Start(CutsceneAction_SCRIPT&) {
  Logged("EscapeVan_Start");
  // The scene search happens only while the reference is empty; its result is kept in the field,
  // so VanEscape and later calls use the same van.
  if (!van) van = engine::Object::Find("furgone");
  if (!van) {
    engine::Log::Error("LVL_SET_CutsceneScript: no van 'furgone' in the scene");
    return;
  }
  Run(VanEscape());
}
void LVL_SET_CutsceneScript::EscapeVan_End(CutsceneAction_SCRIPT&) { Logged("EscapeVan_End"); }

// The shake acts on Y alone, so it can overlap the drive along X without the two tweens competing
// for one axis. The drive ends at the absolute x 150, and InExpo keeps the van almost still at
// first before it shoots away.
engine::Routine LVL_SET_CutsceneScript::VanEscape() {
  if (engine::Object* v = van.Get()) {
    OneShotAt("event:/LEVELS/MOVIESET/ENVIROMENT/Truck_Escape", v->transform().position());
    engine::Tweens::ShakePosition(v->transform(), 2.5f, Vector3(0.0f, 0.3f, 0.0f), 6, 90.0f, false, true);
  }
  co_await Wait(0.4f);
  if (engine::Object* v = van.Get()) engine::Tweens::MoveX(v->transform(), 150.0f, 3.0f).SetEase(engine::Ease::InExpo);
}

void LVL_SET_CutsceneScript::FadeOut_Start(CutsceneAction_SCRIPT&) {
  // The screen stays dark after this until something fades it back, which is the job of the FadeIn
  // action.
  Logged("FadeOut_Start");
  ScreenFade(true, 1.0f);
}
void LVL_SET_CutsceneScript::FadeOut_End(CutsceneAction_SCRIPT&) { Logged("FadeOut_End"); }
void LVL_SET_CutsceneScript::FadeIn_Start(CutsceneAction_SCRIPT&) {
  Logged("FadeIn_Start");
  ScreenFade(false, 1.0f);
}
void LVL_SET_CutsceneScript::FadeIn_End(CutsceneAction_SCRIPT&) { Logged("FadeIn_End"); }

// Start and End form a pair: the director's AI is halted when the action begins and resumes only
// when End is called.
void LVL_SET_CutsceneScript::StopAIDirector_Start(CutsceneAction_SCRIPT&) {
  Logged("StopAIDirector_Start");
  Face(LevelManager::Gorm(), -1.0f);
  if (DirectorAI* d = directorAI.Get()) d->StopAI();
}
void LVL_SET_CutsceneScript::StopAIDirector_End(CutsceneAction_SCRIPT&) {
  Logged("StopAIDirector_End");
  if (DirectorAI* d = directorAI.Get()) d->StartAI();
}

void LVL_SET_CutsceneScript::EnvironmentAudioOffice_Start(CutsceneAction_SCRIPT&) {
  Logged("EnvironmentAudioOffice_Start");
  if (EnvironmentAudio* env = environmentAudio.Get()) env->Play(kOffice);
}
void LVL_SET_CutsceneScript::EnvironmentAudioOffice_End(CutsceneAction_SCRIPT&) {
  Logged("EnvironmentAudioOffice_End");
  // The parameter goes to whatever ambience is current, so this relies on Start having put the
  // office event on the same component.
  if (EnvironmentAudio* env = environmentAudio.Get()) env->SetParameter("Status", 1.0f);
}

void LVL_SET_CutsceneScript::BackToWaitingRoom_Start(CutsceneAction_SCRIPT&) {
  Logged("BackToWaitingRoom_Start");
  if (EnvironmentAudio* env = environmentAudio.Get()) env->Play(kWaitingRoom);
}
void LVL_SET_CutsceneScript::BackToWaitingRoom_End(CutsceneAction_SCRIPT&) { Logged("BackToWaitingRoom_End"); }

void LVL_SET_CutsceneScript::EnemiesEnter_Start(CutsceneAction_SCRIPT&) {
  Logged("EnemiesEnter_Start");
  // Cleared first so that playing the action again does not list the same characters twice.
  enemyGroup04Chars.clear();
  if (engine::Object* g = ENEMYGROUP4.Get()) {
    for (Character* c : g->GetComponentsInChildren<Character>(true)) {
      enemyGroup04Chars.emplace_back(c);
      // Agents are off before the group is moved to the origin; March switches them on again 0.1
      // seconds after it starts, once the new position is in place.
      Agent(c, false);
    }
    g->transform().SetPosition(Vector3(0.0f));
  }
  // March indexes startPositions without a check and reads enemies[0], so an empty cast or a short
  // list must stop here. With 5 bad guys and only 4 left marks, for example, the error is logged
  // and nobody marches.
  const std::size_t n = enemies.size();
  if (n == 0 || startPositions.size() < n || middlePositions.size() < n || rightPositions.size() < n ||
      leftPositions.size() < n) {
    engine::Log::Error("LVL_SET_CutsceneScript: EnemiesEnter needs bad guys and a start and three marks for each");
    return;
  }
  Run(March());
}
void LVL_SET_CutsceneScript::EnemiesEnter_End(CutsceneAction_SCRIPT&) { Logged("EnemiesEnter_End"); }

engine::Routine LVL_SET_CutsceneScript::MarchTo(const std::vector<engine::Ref<engine::Object>>& marks, float gap,
                                                float seconds) {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    co_await Wait(gap);
    Character* e = enemies[i].Get();
    if (!e || i >= marks.size()) continue;
    Play(e, Anim::RUN);
    engine::Tweens::Move(e->transform(), PositionOf(marks[i]), seconds).SetEase(engine::Ease::Linear);
  }
}

// Plays the whole parade in sequence: in to the middle, right, left, right again, then the
// mini-boss. The waits after each MarchTo are counted from the last runner's start, so they must
// add up to roughly that leg's seconds. Footstep sound is one looping instance, paused and resumed
// around stops and turns instead of being restarted.
engine::Routine LVL_SET_CutsceneScript::March() {
  auto heroes = [](float x) {
    Face(LevelManager::Gorm(), x);
    Face(LevelManager::Valix(), x);
  };
  // Visits only enemies whose reference still resolves, so the steps passed to it may use the
  // pointer unchecked.
  auto all = [this](auto&& f) {
    for (auto& r : enemies)
      if (Character* e = r.Get()) f(e);
  };
  heroes(-1.0f);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    Character* e = enemies[i].Get();
    if (!e) continue;
    Face(e, 1.0f);
    e->transform().SetPosition(PositionOf(startPositions[i]));
    Play(e, Anim::IDLE);
  }
  co_await Wait(0.1f);
  for (auto& r : enemyGroup04Chars) Agent(r.Get(), true);
  co_await MarchTo(middlePositions, 0.02f, 2.0f);
  // The first leg is already under way here, since MarchTo has returned after the starts. The
  // validity check in the sound helper covers the case where no instance was created.
  if (AudioManager* a = AudioManager::instance(); a && enemies[0]) {
    _eventInstance = a->PlayEvent("event:/LEVELS/MOVIESET/ENVIROMENT/BasGuys_Walk",
                                  PositionOf(engine::Ref<engine::Object>(enemies[0]->gameObject())), 1.0f);
    if (_eventInstance.IsValid()) _eventInstance.SetParameter("speed", 0.0f);
  }
  auto sound = [this](bool paused) {
    if (_eventInstance.IsValid()) _eventInstance.SetPaused(paused);
  };
  auto turn = [this] {
    if (AudioManager* a = AudioManager::instance(); a && enemies[0]) a->PlayOneShot(kTurn, enemies[0]->gameObject());
  };
  // Matches the 2 second tweens of the first leg, so even the last runner has reached his middle
  // mark before all go idle.
  co_await Wait(2.0f);
  all([](Character* e) { Play(e, Anim::IDLE); });
  sound(true);
  co_await Wait(4.0f);
  co_await MarchTo(rightPositions, 0.02f, 1.5f);
  sound(false);
  // 1.3 plus the two 0.1 waits below makes the 1.5 seconds of the run to the right. The enemies
  // turn 0.1 seconds before the last one arrives, so they flow into the next leg without stopping.
  co_await Wait(1.3f);
  heroes(1.0f);
  sound(true);
  co_await Wait(0.1f);
  sound(false);
  all([](Character* e) { Face(e, -1.0f); });
  turn();
  co_await Wait(0.1f);
  co_await MarchTo(leftPositions, 0.05f, 3.2f);
  // 2.0, 1.0 and 0.2 add up to the 3.2 seconds of the run to the left; the heroes look round first
  // and the enemies turn 0.2 seconds before the last arrival.
  co_await Wait(2.0f);
  heroes(-1.0f);
  sound(true);
  co_await Wait(1.0f);
  sound(false);
  all([](Character* e) { Face(e, 1.0f); });
  turn();
  co_await Wait(0.2f);
  co_await MarchTo(rightPositions, 0.05f, 3.2f);
  co_await Wait(1.5f);
  heroes(1.0f);
  // The mini-boss borrows the first enemy's start mark and walks 11 units along X from there. The
  // target is read after SetPosition, so it counts from the mark and not from where he stood
  // before; the 1.5 second wait below covers his walk.
  if (Character* boss = miniboss.Get()) {
    boss->transform().SetPosition(PositionOf(startPositions[0]));
    Face(boss, 1.0f);
    Play(boss, Anim::WALK);
    engine::Tweens::Move(boss->transform(), boss->transform().position() + Vector3(11.0f, 0.0f, 0.0f), 1.5f)
        .SetEase(engine::Ease::Linear);
  }
  co_await Wait(1.5f);
  heroes(-1.0f);
  Play(miniboss.Get(), Anim::IDLE);
  // The small wait staggers the stops, so the line halts one man after another.
  for (auto& r : enemies) {
    co_await Wait(0.02f);
    Face(r.Get(), -1.0f);
    Play(r.Get(), Anim::IDLE);
  }
  sound(true);
  co_await Wait(0.1f);
  // The tweens moved the transforms directly, so the agents are cycled only now that the enemies
  // have been set idle, with a short pause between off and on.
  all([](Character* e) { Agent(e, false); });
  co_await Wait(0.1f);
  all([](Character* e) { Agent(e, true); });
}

void LVL_SET_CutsceneScript::MovePanel_Start(CutsceneAction_SCRIPT&) {
  Logged("MovePanel_Start");
  Run(MovePanel());
}
void LVL_SET_CutsceneScript::MovePanel_End(CutsceneAction_SCRIPT&) { Logged("MovePanel_End"); }

engine::Routine LVL_SET_CutsceneScript::MovePanel() {
  Face(LevelManager::Gorm(), 1.0f);
  Face(LevelManager::Valix(), -1.0f);
  Clip(LevelManager::Gorm(), "push");
  co_await Wait(0.2f);
  if (engine::Object* p = panelHide.Get()) {
    OneShotAt("event:/VEHICLE/Bumpercar/Bumpercar_BeenHIT", p->transform().position());
    OneShotAt("event:/OBJECT/WoodBoxSmash", p->transform().position());
    engine::Tweens::MoveX(p->transform(), p->transform().position().x + 4.0f, 0.3f).SetEase(engine::Ease::OutBounce);
  }
  co_await Wait(0.5f);
  Play(LevelManager::Gorm(), Anim::IDLE);
}

void LVL_SET_CutsceneScript::ValixExit_Start(CutsceneAction_SCRIPT&) {
  Logged("ValixExit_Start");
  Run(ValixExit());
}
void LVL_SET_CutsceneScript::ValixExit_End(CutsceneAction_SCRIPT&) { Logged("ValixExit_End"); }

engine::Routine LVL_SET_CutsceneScript::ValixExit() {
  // Worked out once, before any wait, so both heroes share one goal. It counts from the panel's
  // present place and therefore includes the shift made by MovePanel if that ran earlier: a panel
  // at x 14 gives 74.
  const float to = PositionOf(panelHide).x + 60.0f;
  Face(LevelManager::Gorm(), 1.0f);
  Face(LevelManager::Valix(), 1.0f);
  Play(LevelManager::Valix(), Anim::WALK);
  WalkX(LevelManager::Valix(), to, 6.0f);
  co_await Wait(2.2f);
  Play(LevelManager::Gorm(), Anim::WALK);
  WalkX(LevelManager::Gorm(), to, 6.0f);
  co_await Wait(4.0f);
  Play(LevelManager::Gorm(), Anim::IDLE);
  Play(LevelManager::Valix(), Anim::IDLE);
}

void LVL_SET_CutsceneScript::SetFightMusic_Start(CutsceneAction_SCRIPT&) {
  Logged("SetFightMusic_Start");
  // An empty event name leaves the current music playing. Music has its own component, apart from
  // the one for room ambience, so changing one does not replace the other.
  if (EnvironmentAudio* m = environmentMusic.Get(); m && !fightMusic.empty()) m->Play(fightMusic);
}
void LVL_SET_CutsceneScript::SetFightMusic_End(CutsceneAction_SCRIPT&) { Logged("SetFightMusic_End"); }
void LVL_SET_CutsceneScript::SetIdleMusic_Start(CutsceneAction_SCRIPT&) {
  Logged("SetIdleMusic_Start");
  if (EnvironmentAudio* m = environmentMusic.Get(); m && !idleMusic.empty()) m->Play(idleMusic);
}
void LVL_SET_CutsceneScript::SetIdleMusic_End(CutsceneAction_SCRIPT&) { Logged("SetIdleMusic_End"); }

void LVL_SET_CutsceneScript::ShakeCamera_Start(CutsceneAction_SCRIPT&) {
  Logged("ShakeCamera_Start");
  if (CameraManager* cm = CameraManager::Current()) cm->Shake(1.5f, 0.5f, true);
}
void LVL_SET_CutsceneScript::ShakeCamera_End(CutsceneAction_SCRIPT&) { Logged("ShakeCamera_End"); }

// Exposes the scene-set fields and the actions by name. enemyGroup04Chars and _eventInstance are
// left out because they are working state filled during EnemiesEnter.
void LVL_SET_CutsceneScript::Register(engine::TypeRegistry& reg) {
  using S = LVL_SET_CutsceneScript;
  auto c = reg.Class<S>("LVL_SET_CutsceneScript");
  c.Base<CutsceneScript>()
      .Field("environmentAudio", &S::environmentAudio)
      .Field("van", &S::van)
      .Field("directorAI", &S::directorAI)
      .Field("miniboss", &S::miniboss)
      .Field("enemies", &S::enemies)
      .Field("startPositions", &S::startPositions)
      .Field("middlePositions", &S::middlePositions)
      .Field("rightPositions", &S::rightPositions)
      .Field("leftPositions", &S::leftPositions)
      .Field("ENEMYGROUP4", &S::ENEMYGROUP4)
      .Field("panelHide", &S::panelHide)
      .Field("environmentMusic", &S::environmentMusic)
      .Field("fightMusic", &S::fightMusic)
      .Field("idleMusic", &S::idleMusic);
  // Every action declared in the class needs its own line here; the strings and member names are
  // not tied together by anything else.
  QOR_SCRIPT_METHODS(c, S, MoveGVToTarget)
  QOR_SCRIPT_METHODS(c, S, SetTecniciEvil)
  QOR_SCRIPT_METHODS(c, S, EscapeVan)
  QOR_SCRIPT_METHODS(c, S, FadeOut)
  QOR_SCRIPT_METHODS(c, S, FadeIn)
  QOR_SCRIPT_METHODS(c, S, StopAIDirector)
  QOR_SCRIPT_METHODS(c, S, EnvironmentAudioOffice)
  QOR_SCRIPT_METHODS(c, S, BackToWaitingRoom)
  QOR_SCRIPT_METHODS(c, S, EnemiesEnter)
  QOR_SCRIPT_METHODS(c, S, MovePanel)
  QOR_SCRIPT_METHODS(c, S, ValixExit)
  QOR_SCRIPT_METHODS(c, S, SetFightMusic)
  QOR_SCRIPT_METHODS(c, S, SetIdleMusic)
  QOR_SCRIPT_METHODS(c, S, ShakeCamera)
}

}  // namespace qor
