/*
 * Plays a timed list of actions while the heroes are taken out of the players' hands. Execute
 * starts two routines side by side: one builds the actions, brings the actors to their marks and
 * calls Play, the other runs the intro fades. From then on Update reads the input and advances
 * Timer, which starts and steps the actions until duration is reached. End undoes what the intro
 * changed and follows the exit. Two speeds meet here: the engine's time scale for fast-forward,
 * and cutsceneTimescale, which is 0 while a dialogue waits for a press.
 */
#include "game/cutscenes/Cutscene.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/core/CameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/HintManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/MobileInputManager.h"
#include "game/core/MobileTouchButtons.h"
#include "game/core/QorCONSTS.h"
#include "game/core/Utils.h"
#include "game/cutscenes/CharacterEscaper.h"
#include "game/cutscenes/CutsceneScript.h"
#include "game/cutscenes/CutsceneTimelineFile.h"
#include "game/cutscenes/LVL_AIRPORT_CutsceneScript.h"
#include "game/cutscenes/LVL_HARBOR_CutsceneScript.h"
#include "game/cutscenes/LVL_ISLE_CutsceneScript.h"
#include "game/cutscenes/LVL_PADDOCK_ShowIntroDialogue.h"
#include "game/cutscenes/LVL_MIAMI_CutsceneScript.h"
#include "game/cutscenes/LVL_LAB_CutsceneScript.h"
#include "game/cutscenes/LVL_SET_CutsceneScript.h"
#include "game/cutscenes/LVL_PLANE_CutsceneScript.h"
#include "game/cutscenes/LVL_WESTERN_CutsceneScript.h"
#include "game/cutscenes/LVL_LUNAPARK_CutsceneScript.h"
#include "game/cutscenes/LVL_SUPERMARKET_CutsceneScript.h"
#include "game/cutscenes/LVL_TUTORIAL_CutsceneScript.h"
#include "game/cutscenes/LVL_WESTERN_TRAIN_CutsceneScript.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDButtonHint.h"
#include "game/ui/HUDManager.h"

namespace qor {

using engine::Vector3;

namespace {
// Built anew on each call and without missing heroes, so callers may use the entries unchecked but
// should not keep them across frames.
std::vector<Character*> Heroes() {
  std::vector<Character*> out;
  if (!LevelManager::exists()) return out;
  LevelManager* lm = LevelManager::instance();
  for (Character* c : {lm->gorm.Get(), lm->valix.Get()})
    if (c) out.push_back(c);
  return out;
}

IInput* InputOf(Character& c) {
  CharacterCommander* cmd = c.commander();
  return cmd ? cmd->input() : nullptr;
}

void SetAgent(Character& c, bool on) {
  if (engine::NavMeshAgent* a = c.agent()) a->SetEnabled(on);
}

void SetInputsActive(bool on) {
  for (Character* h : Heroes())
    if (IInput* in = InputOf(*h)) in->set_active(on);
}

void SetHeroAgents(bool on) {
  for (Character* h : Heroes()) SetAgent(*h, on);
}

void SetClamp(bool on) {
  for (Character* h : Heroes())
    if (auto* clamp = h->gameObject()->GetComponentInChildren<ClampInCameraArea>(true)) clamp->SetEnabled(on);
}

template <typename T>
void ChangeHeroesTo() {
  for (Character* h : Heroes())
    if (CharacterStateMachine* sm = h->stateMachine()) sm->ChangeState<T>();
}

// The timeline moves the camera through this object, so an actor whose object equals it is the
// camera.
engine::Object* CameraHandlerObject() {
  CameraManager* cam = CameraManager::Current();
  engine::Transform* h = cam ? cam->gameCameraHandler() : nullptr;
  return h ? h->gameObject() : nullptr;
}

bool IsHero(const engine::Object* o) {
  if (!o) return false;
  for (Character* h : Heroes())
    if (h->gameObject() == o) return true;
  return false;
}

}  // namespace

bool Cutscene::IsRunning() const {
  // False before Play, after End and during either kind of pause, which freezes Timer together
  // with the starting and stepping of actions.
  if (!_running || Paused) return false;
  Game* g = Game::exists() ? Game::instance() : nullptr;
  return !(g && g->isPaused());
}

// ---- activation and intro --------------------------------------------------------------------

void Cutscene::Execute() {
  // A second trigger is ignored until End clears IsStarted; otherwise two sets of intro routines
  // would work on the same actors.
  if (IsStarted) return;
  IsStarted = true;
  _running = false;
  LogicItem::Execute();
  engine::Log::Info("Activate cutscene " + name());
  // A hero at zero health is given 10 so that he can take part.
  for (Character* h : Heroes())
    if (CharacterStats* s = h->stats(); s && s->health <= 0.0f) s->health = 10.0f;
  ChangeHeroesTo<CharacterState_IDLE>();
  std::vector<CharDialog*> open = engine::Object::FindObjectsOfType<CharDialog>();
  for (auto it = open.rbegin(); it != open.rend(); ++it) engine::Object::DestroyImmediate((*it)->gameObject());
  if (Game* g = Game::instance()) {
    // The two routines do not wait for each other. With a WALK intro the fade routine may put the
    // heroes on their marks while they are still walking, and the next PlaceActors pass then finds
    // them arrived.
    g->StartRoutine(InitCutsceneForPlay(), this);
    g->StartRoutine(StartingCutsceneFXs(), this);
  }
  currentCutscene = this;
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Hide();
}

void Cutscene::SortActionsOnTimeline() {
  // The file is read at most once per object, and not when actions are already built.
  if (!timeline.empty() && _actions.empty() && !_timelineRead) {
    _timelineRead = true;
    CutsceneTimelineFile::Read(timeline, TimelineActions);
  }
  // What the last activation's scripts changed (durations) carries over into this one.
  if (!_actions.empty()) {
    // Must come before _actions is cleared. The cast copies just the CutsceneAction part of each
    // action, which is the plain record that EvolveAction takes below.
    TimelineActions.clear();
    for (auto& a : _actions) TimelineActions.push_back(static_cast<const CutsceneAction&>(*a));
  }
  _actions.clear();
  for (const CutsceneAction& record : TimelineActions)
    if (auto a = EvolveAction(record)) _actions.push_back(std::move(a));
  // UpdateCutscene walks the list with a single index, so it has to be in order of startTime. The
  // stable sort keeps the listed order for equal times.
  std::stable_sort(_actions.begin(), _actions.end(),
                   [](const auto& a, const auto& b) { return a->startTime < b->startTime; });
}

engine::Routine Cutscene::InitCutsceneForPlay() {
  SortActionsOnTimeline();
  DisabledNavMeshAgentsList.clear();
  // Done before the loop so that a hero who is also an actor is found with his agent on and gets
  // listed.
  SetHeroAgents(true);
  for (TimeLineGuiActor& a : Actors) {
    engine::Object* o = a.GetObject();
    Character* c = o ? o->GetComponent<Character>() : nullptr;
    engine::NavMeshAgent* agent = c ? c->agent() : nullptr;
    // Agents already off are not listed, so OnEnd does not switch on one that this cutscene never
    // switched off.
    if (agent && agent->enabled()) {
      agent->SetEnabled(false);
      DisabledNavMeshAgentsList.emplace_back(c);
    }
  }
  co_await engine::WaitFor(Game::stopOnPause());
  co_await engine::WaitForSeconds(0.01f);

  // Input stays off while the heroes drop their items and settle, so a press cannot start a new
  // move in between.
  SetInputsActive(false);
  for (Character* h : Heroes()) {
    if (CharacterInteractions* in = h->interactions()) {
      in->lookInAir = false;
      in->DropAllItems(1.0f);
    }
    FallbackCharacterStateToIdle(*h);
    SetAgent(*h, false);
  }
  SetClamp(false);
  // Each pass both steers the heroes and reports whether they have arrived, so it is repeated once
  // a frame and the timeline waits for the slowest.
  while (!PlaceActors()) {
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForEndOfFrame();
  }
  // PlaceActors switched off the input of each hero it had to walk, so it is restored here for
  // both.
  SetInputsActive(true);
  SetHeroAgents(true);
  if (CameraManager* cam = CameraManager::Current()) {
    // Read before the camera is freed, so that OnEnd can give the area back.
    previousArea = cam->GetArea();
    // The camera stays where it is; the timeline may move it.
    cam->SetFree();
  }
  Play();
}

bool Cutscene::PlaceActors() {
  bool placed = true;
  engine::Object* camera = CameraHandlerObject();
  for (TimeLineGuiActor& a : Actors) {
    if (!a.HasMark()) continue;
    engine::Object* o = a.GetObject();
    // An actor without an object is passed over and does not hold up the start.
    if (!o) continue;
    if (o == camera && cameraFollowCharactersDuringIntro) continue;
    Character* hero = IsHero(o) ? o->GetComponent<Character>() : nullptr;
    // These actors are put on their marks without clearing placed, so a WARP intro is done after
    // one pass.
    if (gormAndValixIntroType == GormAndValixIntroType::WARP || !hero) {
      o->transform().SetPosition(a.actorStartingPos);
      continue;
    }
    IInput* in = InputOf(*hero);
    const Vector3 pos = hero->transform().position();
    // Within a quarter of a unit counts as arrived. The vectors are zeroed, since he would
    // otherwise keep walking on the last ones written.
    if (glm::distance(pos, a.actorStartingPos) < 0.25f) {
      if (in) in->state().moveVector = in->state().lookVector = Vector3(0.0f);
      hero->transform().SetPosition(a.actorStartingPos);
      continue;
    }
    placed = false;
    if (in) in->set_active(false);
    bool found = false;
    // found needs no check: without a complete path the mark itself comes back and the hero heads
    // straight for it.
    const Vector3 waypoint = Utils::GetFirstPathNode(pos, a.actorStartingPos, found);
    const Vector3 move = GetMoveVector(*hero, waypoint);
    if (in) {
      in->state().moveVector = move;
      const Vector3 d = waypoint - hero->transform().position();
      in->state().lookVector = glm::length(d) < 0.00001f ? Vector3(0.0f) : glm::normalize(d);
    }
  }
  return placed;
}

Vector3 Cutscene::GetMoveVector(Character& character, const Vector3& target) const {
  engine::Transform& t = character.transform();
  // Besides computing a direction this moves the character, pulling him onto the mesh when it is
  // within 1 unit. The result is a unit vector or zero.
  t.SetPosition(Utils::GetNavMeshPoint(t.position(), 1.0f));
  const Vector3 p = Utils::GetNavMeshPoint(target, 1.0f);
  const Vector3 d = p - t.position();
  const float walk = character.stats() ? character.stats()->walkSpeed : 0.0f;
  const float len = glm::length(d);
  // A step longer than what is left: arrive now rather than overshoot.
  if (len * engine::Time::deltaTime() * walk > len) {
    t.SetPosition(p);
    return Vector3(0.0f);
  }
  // Returning zero for a tiny distance avoids dividing by zero when he already stands on the
  // target.
  return len <= 0.00001f ? Vector3(0.0f) : d / len;
}

void Cutscene::FallbackCharacterStateToIdle(Character& character) {
  CharacterStateMachine* sm = character.stateMachine();
  // Just the throw state is broken off here; other states are left as they are. A state machine
  // without a current state passes through, as the cast of null gives null.
  if (sm && dynamic_cast<CharacterState_THROW*>(sm->currentState())) sm->ChangeState<CharacterState_IDLE>();
}

void Cutscene::PutEveryActorOnItsMark(bool cameraToo) {
  engine::Object* camera = CameraHandlerObject();
  for (TimeLineGuiActor& a : Actors) {
    engine::Object* o = a.HasMark() ? a.GetObject() : nullptr;
    if (!o || (o == camera && !cameraToo)) continue;
    // Heroes are moved as well, without walking.
    o->transform().SetPosition(a.actorStartingPos);
  }
}

engine::Routine Cutscene::StartingCutsceneFXs() {
  const bool walk = gormAndValixIntroType == GormAndValixIntroType::WALK;
  if (fadeOut) {
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForSeconds(fadeOutAfter);
    if (CameraManager* cam = CameraManager::Current()) cam->FadeOut(fadeOutDuration);
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForSeconds(fadeOutDuration);
    // The screen is dark by now, so the jump is not seen. With fadeOutAfter 1 and fadeOutDuration
    // 0.5 it comes 1.5 seconds after the start, pauses aside.
    if (walk) PutEveryActorOnItsMark(true);
  }
  if (fadeIn) {
    // Without a fade-out nobody has been placed yet, so it is done before the fade-in delay. After
    // a fade-out it has already happened.
    if (walk && !fadeOut) PutEveryActorOnItsMark(true);
    co_await engine::WaitFor(Game::stopOnPause());
    co_await engine::WaitForSeconds(fadeInDelay);
    if (CameraManager* cam = CameraManager::Current()) cam->FadeIn(fadeInDuration);
  }
}

// ---- the timeline ----------------------------------------------------------------------------

void Cutscene::OnPlay() {
  // The walk to the marks needed the agents; from here the timeline moves the heroes.
  SetHeroAgents(false);
  ChangeHeroesTo<CharacterState_CUTSCENE>();
}

void Cutscene::Play() {
  OnPlay();
  engine::Time::SetTimeScale(1.0f);
  Timer = 0.0f;
  iTimelineAction = 0;
  // Set after Timer and the action index are reset, as this is what lets UpdateCutscene advance.
  _running = true;
  // A hint that still exists is reused, and none is made when the cutscene cannot be skipped or
  // hints are off.
  if (!skipBt && isSkippable && HintManager::toggle) {
    if (engine::Object* tpl = engine::Resources::LoadTemplate(kSkipHintTemplate)) {
      engine::Object* copy = engine::Object::Instantiate(tpl);
      skipBt = copy ? copy->GetComponentInChildren<HUDButtonHint>(true) : nullptr;
    } else {
      engine::Log::Error(std::string("Cutscene: template ") + kSkipHintTemplate + " not found");
    }
    if (skipBt) {
      if (MobileInputManager* m = MobileInputManager::Find())
        for (const char* b : {"Fire1", "Fire2", "Fire3", "Jump"}) m->UnlinkButton(b);
      // OnEnd shows the touch buttons again if ShowMobileInputAtEnd is set.
      MobileInputManager::ShowTouchButtons(false);
    }
  }
  if (LevelManager::exists())
    if (HUDButtonHint* hint = skipBt.Get()) hint->Show(skipBtPosition, "Grab");
}

void Cutscene::UpdateActionsSteps(float time) {
  // Actions that have not started or are already over are stepped too, so Step has to decide from
  // the time whether it has work to do.
  for (std::size_t i = 0; i < _actions.size(); ++i) _actions[i]->Step(time);
}

void Cutscene::UpdateCutscene() {
  if (!IsRunning()) return;
  // With cutsceneTimescale at 0 Timer stands still, yet the actions are still stepped with the
  // same time.
  Timer += engine::Time::deltaTime() * cutsceneTimescale;
  // Checked before any start, so an action whose startTime is not below duration never begins.
  if (Timer >= duration) {
    End();
    return;
  }
  UpdateActionsSteps(Timer);
  if (iTimelineAction >= static_cast<int>(_actions.size())) return;
  CutsceneAction* next = _actions[static_cast<std::size_t>(iTimelineAction)].get();
  // At most one action starts per update. Three with the same startTime therefore begin on three
  // successive updates.
  if (Timer < next->startTime) return;
  // Advanced before Start, so whatever Start sets off already sees this action as taken.
  ++iTimelineAction;
  next->Start();
  auto* talk = dynamic_cast<CutsceneAction_TALK*>(next);
  // Holds the timeline until Continue or Accelerate sets cutsceneTimescale back to 1. The easing
  // tween is killed first, as it would go on changing the time scale during the hold.
  if (talk && talk->PressToSkip()) {
    twTime.Kill();
    engine::Time::SetTimeScale(1.0f);
    cutsceneTimescale = 0.0f;
  }
}

void Cutscene::OnEnd() {
  std::vector<engine::Transform*> mids;
  for (Character* h : Heroes())
    if (CharacterInteractions* in = h->interactions())
      if (engine::Transform* m = in->midPoint()) mids.push_back(m);
  if (CameraManager* cam = CameraManager::Current()) {
    // Hands the camera back to following the heroes, inside the area it had before the intro freed
    // it.
    cam->FollowObjects(mids, 1.0f);
    cam->SetArea(previousArea.Get());
  }
  SetClamp(true);
  // Characters destroyed during the cutscene are skipped, and those marked ignoreNavmesh keep
  // their agent off. Heroes get theirs back below in either case.
  for (auto& r : DisabledNavMeshAgentsList)
    if (Character* c = r.Get(); c && !c->ignoreNavmesh) SetAgent(*c, true);
  ChangeHeroesTo<CharacterState_IDLE>();
  SetHeroAgents(true);
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  if (HUDButtonHint* hint = skipBt.Get()) {
    engine::Object::Destroy(hint->gameObject());
    // Cleared so that a later Play makes a new hint.
    skipBt.Reset();
    if (ShowMobileInputAtEnd) MobileInputManager::ShowTouchButtons(true);
  }
}

void Cutscene::End() {
  engine::Log::Info("<- CUTSCENE END ");
  // Cleared before the cleanup, so IsRunning is already false for whatever the cleanup and the
  // exit call.
  _running = false;
  OnEnd();
  ActiveteDeactivateItems();
  // Following the exit can destroy this cutscene. The handle tells whether it still lives, and no
  // member may be touched after GoTo before that check.
  engine::Ref<Cutscene> self(this);
  if (!GoOnCutsceneEnd.empty()) {
    // Falls back to the current level's logic when none has been assigned.
    if (!logic) logic = LevelLogic::Instance;
    if (LevelLogic* l = logic.Get()) l->GoTo(GoOnCutsceneEnd);
  }
  if (!self) return;
  // The exit may have started the next cutscene, which now is the current one.
  if (currentCutscene.Get() == this) currentCutscene.Reset();
  isEnabled = false;
  twTime.Kill();
  engine::Time::SetTimeScale(QorVARS::timeScaleBase);
  // Cleared last, so a trigger that reaches Execute of this same cutscene during the exit is
  // ignored.
  IsStarted = false;
}

// ---- the players' input ----------------------------------------------------------------------

void Cutscene::Continue() {
  // Balloons are closed only when the timeline is being held for them; a press while it runs
  // leaves them open.
  if (cutsceneTimescale == 0.0f)
    if (DialogManager* dm = DialogManager::Current()) dm->HideBaloons();
  cutsceneTimescale = 1.0f;
}

void Cutscene::Accelerate(float factor) {
  // Also ends a hold for a dialogue, but unlike Continue it leaves the balloons open.
  cutsceneTimescale = 1.0f;
  twTime.Kill();
  engine::Time::SetTimeScale(factor);
  isAccelerated = true;
}

void Cutscene::Release(float factor) {
  // A running tween is dropped so that two never drive the time scale at once. The new one eases
  // from factor down to 1 over 2 seconds.
  twTime.Kill();
  engine::Time::SetTimeScale(factor);
  twTime = engine::Tweens::To([] { return engine::Time::timeScale(); }, [](float v) { engine::Time::SetTimeScale(v); },
                              1.0f, 2.0f, this);
  isAccelerated = false;
}

void Cutscene::UpdateCutsceneInput() {
  // The first call is swallowed, so a press still registered from before the cutscene does not
  // close its first dialogue.
  if (!startCheckInput) {
    startCheckInput = true;
    return;
  }
  engine::InputManager* input = engine::InputManager::Current();
  const int players = input ? input->playerCount() : 0;
  using engine::Input;
  using engine::KeyCode;
  for (int id = 0; id < players; ++id) {
    tPlayer = id;
    engine::InputPlayer* p = input->GetPlayer(id);
    if (!p) continue;
    // Space and Return are read from the keyboard directly, so they count whichever player is
    // being looked at. A continue press takes precedence over the same player's Grab in that
    // frame.
    if (p->GetButtonDown("Attack0") || p->GetButtonDown("Block") || p->GetButtonDown("Attack1") ||
        Input::GetKeyDown(KeyCode::Space) || Input::GetKeyUp(KeyCode::Return)) {
      Continue();
      continue;
    }
    if (!isSkippable) continue;
    // Applied again on each frame of the hold, so a dialogue that stops the timeline is released
    // on the next frame while Grab is down.
    if (p->GetButton("Grab")) Accelerate(4.0f);
    if (p->GetButtonDown("Grab"))
      Accelerate(4.0f);
    else if (isAccelerated && p->GetButtonUp("Grab"))
      Release(4.0f);
  }
}

void Cutscene::UpdateCutsceneInputMobile() {
  if (!startCheckInput) {
    startCheckInput = true;
    return;
  }
  using engine::Input;
  // The fire buttons continue even when the cutscene is not skippable; the touch zones below need
  // isSkippable.
  if (Input::GetButtonDown("Fire1") || Input::GetButtonDown("Fire2") || Input::GetButtonDown("Fire3")) {
    Continue();
    return;
  }
  if (!isSkippable) return;
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  // The bottom 15 percent of the screen is the fast-forward zone: up to about 162 pixels on a
  // height of 1080. A touch above it continues the dialogue.
  const bool low = Input::mousePosition().y <= h * 0.15f;
  if (Input::GetMouseButton(0)) {
    if (low)
      Accelerate(3.0f);
    else
      Continue();
  }
  if (Input::GetMouseButtonDown(0)) {
    if (low)
      Accelerate(3.0f);
    else
      Continue();
  } else if (isAccelerated && Input::GetMouseButtonUp(0)) {
    // The position is not checked here, so a finger that started low and slid upward still ends
    // the fast-forward when lifted.
    Release(3.0f);
  }
}

void Cutscene::Update() {
  if (!isEnabled) return;
  Game* g = Game::exists() ? Game::instance() : nullptr;
  // The pause menu's presses (its confirm is an attack button) are not meant for the balloons, and a
  // held Grab there must not speed up the paused game.
  const bool paused = g && g->isPaused();
  // Keyboards and gamepads drive the controller step; only a touch device without a gamepad the
  // touch step.
  if (!paused) {
    if ((g && g->controllerConnected) || !engine::Application::isMobilePlatform())
      UpdateCutsceneInput();
    else
      UpdateCutsceneInputMobile();
  }
  // Runs after the input step, so a press takes effect in the same frame, and it does its own
  // pause check.
  UpdateCutscene();
}

void Cutscene::OnDestroy() {
  // Another cutscene may have become the current one, and its entry must stay.
  if (currentCutscene.Get() == this) currentCutscene.Reset();
}

void Cutscene::Register(engine::TypeRegistry& reg) {
  using T = GormAndValixIntroType;
  reg.Enum<GormAndValixIntroType>("Cutscene.GormAndValixIntroType", {{"WALK", T::WALK}, {"WARP", T::WARP}});
  reg.Class<Cutscene>("Cutscene")
      .Base<LCutsecene>()
      .Field("ShowMobileInputAtEnd", &Cutscene::ShowMobileInputAtEnd)
      .Field("waitForSkip", &Cutscene::waitForSkip)
      .Field("isSkippable", &Cutscene::isSkippable)
      .Field("cameraFollowCharactersDuringIntro", &Cutscene::cameraFollowCharactersDuringIntro)
      .Field("gormAndValixIntroType", &Cutscene::gormAndValixIntroType)
      .Field("fadeOut", &Cutscene::fadeOut)
      .Field("fadeOutAfter", &Cutscene::fadeOutAfter)
      .Field("fadeOutDuration", &Cutscene::fadeOutDuration)
      .Field("fadeIn", &Cutscene::fadeIn)
      .Field("fadeInDelay", &Cutscene::fadeInDelay)
      .Field("fadeInDuration", &Cutscene::fadeInDuration)
      .Field("TRACK_USED", &Cutscene::TRACK_USED)
      .Field("TimelineActions", &Cutscene::TimelineActions)
      .Field("Actors", &Cutscene::Actors)
      .Field("cutsceneTimescale", &Cutscene::cutsceneTimescale)
      .Field("duration", &Cutscene::duration)
      .Field("timeline", &Cutscene::timeline);
}

// Registers the actions, the base class, the level scripts and the escaper in one call; a new
// level script needs its line here too.
void RegisterCutscenes(engine::TypeRegistry& reg) {
  RegisterCutsceneActions(reg);
  Cutscene::Register(reg);
  CutsceneScript::Register(reg);
  TestCutsceneScript::Register(reg);
  LVL_TUTORIAL_CutsceneScript::Register(reg);
  LVL_HARBOR_CutsceneScript::Register(reg);
  LVL_ISLE_CutsceneScript::Register(reg);
  LVL_MIAMI_CutsceneScript::Register(reg);
  LVL_LAB_CutsceneScript::Register(reg);
  LVL_SUPERMARKET_CutsceneScript::Register(reg);
  LVL_SET_CutsceneScript::Register(reg);
  LVL_PLANE_CutsceneScript::Register(reg);
  LVL_WESTERN_TRAIN_CutsceneScript::Register(reg);
  LVL_WESTERN_CutsceneScript::Register(reg);
  LVL_LUNAPARK_CutsceneScript::Register(reg);
  RegisterCharacterEscaper(reg);
  LVL_AIRPORT_CutsceneScript::Register(reg);
  LVL_PADDOCK_ShowIntroDialogue::Register(reg);
  LVL_PADDOCK_SelectCutscene::Register(reg);
}

}  // namespace qor
