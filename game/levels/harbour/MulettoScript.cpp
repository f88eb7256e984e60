/*
 * Lets a hero drive a forklift and then walks the computer partner over the way it opens. Begin
 * hides the driver and takes his input, ProcessMoveInput turns that input into travel and fork
 * height, and Update watches for the forklift being in place. Exit is the common way out: it runs
 * End to give the driver back, silences the sounds and later unlocks the forklift. End may also
 * start LVL_HARBOR_AI_muletto_Valix, which steers the partner by writing into his input state
 * through four routines, each starting the next.
 */
#include "game/levels/harbour/MulettoScript.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/IInput.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalNavMeshBuilder.h"
#include "game/core/Utils.h"
#include "game/levels/harbour/SteeringPrompt.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"

namespace qor {

using engine::Vector3;
using Button = InputState::ButtonState;

namespace {
auto Hold() { return engine::WaitFor(Game::stopOnPause()); }
// A null character or one without a commander counts as not computer-driven.
bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }
// Gives null when any link is missing, so callers need one test only.
IInput* InputOf(const Character* c) { return c && c->commander() ? c->commander()->input() : nullptr; }
// Clearing the handle after the release makes IsValid false, which is what Begin and Forks test
// before they start a new event.
void StopAndRelease(engine::EventInstance& e) {
  if (!e.IsValid()) return;
  e.Stop(engine::StopMode::AllowFadeout);
  e.Release();
  e = {};
}
}  // namespace

// ---- the forklift -------------------------------------------------------------------------------

void MulettoScript::RunOnGame(engine::Routine r) {
  // Game hosts the routine when it exists, with this component as the fallback. The token ties it
  // to the forklift in both cases, since the routines use its fields after their waits.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(std::move(r), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

// Callers repeat this every frame, so SetActive is called only when the object's own flag differs.
void MulettoScript::Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get(); obj && obj->activeSelf() != on) obj->SetActive(on);
}

void MulettoScript::Start() {
  // The resting world height of the forks. Later heights are offsets from it: a rest at 1.5 with
  // currentelevatorH 5 puts them at 6.5.
  if (engine::Object* forks = elevatore.Get()) elevatorePos = forks->transform().position().y;
  Show(activateObject, false);
}

bool MulettoScript::CanInteract(Character* character) const {
  // disableInteraction is true during the ride and until Exit finishes, so nobody else can get in
  // meanwhile.
  return !disableInteraction && InteractiveItem::CanInteract(character);
}

void MulettoScript::Begin() {
  Character* driver = interactingCharacter();
  // This must come before _working is set and the hints go off: the close runs End, which shows
  // the hints again and would otherwise put the driver straight out.
  InteractiveItem::EndCharacterInteraction();  // the forklift holds the driver only by his input
  if (!driver) return;
  // An absent hero also counts as a player here, because IsCpu is false for null. Both flags keep
  // their value for the ride, and End reads gormIsPlayer from it.
  valixIsPlayer = !IsCpu(LevelManager::Valix());
  gormIsPlayer = !IsCpu(LevelManager::Gorm());
  if (valixIsPlayer && gormIsPlayer && driver == LevelManager::Valix()) {
    // With two players only the first hero drives.
    if (DialogManager* dm = DialogManager::instance()) {
      if (CharDialog* old = dialog.Get()) dm->HideBaloon(old);
      dialog = dm->ShowBaloonID("CS_HARBOR00_01", driver, 5.0f, false);
    }
    return;
  }
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (CharacterInteractions* in = h ? h->interactions() : nullptr) in->showHints = false;
  if (CharacterInteractions* in = driver->interactions()) in->DropAllItems(1.0f);
  // The driver's own figure disappears and the matching figure on the forklift is shown below. His
  // agent goes off as well, since ProcessMoveInput sets his position directly.
  if (CharacterDrawer* d = driver->drawer()) d->gameObject()->SetActive(false);
  if (engine::NavMeshAgent* a = driver->agent()) a->SetEnabled(false);
  if (CharacterStateMachine* sm = driver->stateMachine()) sm->TakeInputControl(this, &MulettoScript::ProcessMoveInput);
  Show(driver == LevelManager::Valix() ? valix : gorm, true);
  // Arms the arrival step in Update once for this ride.
  sayHint = true;
  if (!eventMove.IsValid())
    if (AudioManager* audio = AudioManager::instance(); audio && !forkliftMoveSound.empty())
      eventMove = audio->PlayEvent(forkliftMoveSound, transform().position(), 1.0f);
  // ProcessMoveInput ignores input until both _driver and _working are set, so they come after the
  // driver has been prepared.
  _driver = driver;
  _working = true;
  disableInteraction = true;
  // The driver sees his steering keys and is told what the forklift is for.
  if (!_hint) _hint = SteeringPrompt::Make(driver, &transform());
  if (!howToSentence.empty()) SteeringPrompt::Say(howToSentence, driver, 5.0f);
  engine::Log::Info(name() + ": " + driver->name() + " drives");
}

// Runs twice in a ride: when Begin closes the interaction and when Exit ends the drive. The lines
// before the _working test must therefore do no harm when nobody is driving.
void MulettoScript::End() {
  Show(valix, false);
  Show(gorm, false);
  if (engine::Object* hint = _hint.Get()) engine::Object::Destroy(hint);
  _hint.Reset();
  Character* driver = _driver.Get();
  for (Character* h : {LevelManager::Gorm(), LevelManager::Valix()})
    if (CharacterInteractions* in = h ? h->interactions() : nullptr) in->showHints = true;
  if (!driver || !_working) return;  // the end of the interaction that Begin closes at once
  if (CharacterDrawer* d = driver->drawer()) {
    d->gameObject()->SetActive(true);
    d->FadeIn();
  }
  if (CharacterStateMachine* sm = driver->stateMachine()) sm->LeaveInputControl(this, &MulettoScript::ProcessMoveInput);
  // The driver is moved before his agent comes back on, so the agent starts from the exit point
  // and not from inside the forklift.
  if (exitPoint) driver->transform().SetPosition(exitPoint->transform().position());
  if (engine::NavMeshAgent* a = driver->agent()) a->SetEnabled(true);
  // The partner sets off only if gorm was a player when the ride began, activateObject is showing,
  // which marks the forklift as in place, and Valix is computer-driven at this moment.
  if (gormIsPlayer && activateObject && activateObject->activeInHierarchy()) {
    disableInteraction = true;
    if (IsCpu(LevelManager::Valix()))
      if (LVL_HARBOR_AI_muletto_Valix* ai = AIValix.Get()) ai->StartAI();
  }
  _working = false;
  engine::Log::Info(name() + ": " + driver->name() + " gets out");
}

void MulettoScript::ProcessMoveInput(Character* character, InputState& in) {
  if (!_working || character != _driver.Get()) return;
  float x = in.moveVector.x;
  const float z = in.moveVector.z;
  if (x != 0.0f) {
    // _distance is the value from the previous ray. The zero is also written back to the input, so
    // later readers of it see no sideways movement either.
    if (_distance < minDistToActivate || (x < 0.0f && transform().position().x < -80.0f)) x = in.moveVector.x = 0.0f;
    engine::RaycastHit hit;
    // The ray points along positive x even when the forklift backs up, so it measures the space
    // ahead of the forks.
    const bool hitSomething = engine::Physics::Raycast(transform().position(), Vector3(1.0f, 0.0f, 0.0f), hit);
    _distance = hitSomething ? hit.distance : 0.0f;
    // Forks at exactly 0 use the shorter limit: with distance 6 and lenForks 2 the forklift stops
    // at 4, and with raised forks at 6. The exact comparison works because the clamp and Forks
    // both assign a plain 0.
    const float stop = currentelevatorH == 0.0f ? distance - lenForks : distance;
    // Only a hit with a rigidbody inside the limit blocks, and only forwards; backing up is not
    // checked against the ray.
    if (!hitSomething || !hit.rigidbody || hit.distance > stop || x < 0.0f) {
      Vector3 p = transform().position();
      p.x += x * engine::Time::deltaTime() * speed;
      transform().SetPosition(p);
    }
    if (engine::SpriteAnimator* w = ruote.Get()) {
      // The IsPlaying tests keep the clip from restarting on every frame of travel.
      if (x > 0.0f && !w->IsPlaying("move")) w->Play("move");
      if (x < 0.0f && !w->IsPlaying("move_back")) w->Play("move_back");
    }
    if (eventMove.IsValid()) eventMove.SetParameter("Speed", std::abs(x));
  } else {
    if (engine::SpriteAnimator* w = ruote.Get()) w->Stop();
    if (eventMove.IsValid()) eventMove.SetParameter("Speed", 0.0f);
  }
  // The hidden driver is carried along, so whatever follows his position follows the forklift.
  character->transform().SetPosition(transform().position());
  if (z != 0.0f) {
    // Without one-click mode the forks follow the stick: z of 1 at speedElevatore 2 over a 0.02
    // second frame adds 0.04, held between 0 and 5. With it, a push beyond 0.8 starts a full run
    // to one end, and _elevatormoving blocks another until that run is over.
    if (!oneClickEvevator) {
      currentelevatorH = std::clamp(currentelevatorH + z * engine::Time::deltaTime() * speedElevatore, 0.0f, 5.0f);
      if (engine::Object* forks = elevatore.Get()) {
        Vector3 p = forks->transform().position();
        p.y = elevatorePos + currentelevatorH;
        forks->transform().SetPosition(p);
      }
    } else if ((z > 0.8f || z < -0.8f) && !_elevatormoving) {
      RunOnGame(Forks(z));
    }
  }
  if (in.grab == Button::DOWN) RunOnGame(Exit());
  // Followed on each driven frame, so backing away hides the object again. End relies on it to
  // tell whether the forklift was left in place.
  if (InPlace())
    Show(activateObject, true);
  else
    Show(activateObject, false);
}

engine::Routine MulettoScript::Forks(float dirUp) {
  AudioManager* audio = AudioManager::instance();
  if (eventForklift.IsValid())
    eventForklift.SetPaused(false);
  else if (audio)
    eventForklift = audio->PlayEvent(dirUp > 0.0f ? forkliftUpSound : forkliftDownSound, transform().position(), 1.0f);
  _elevatormoving = true;
  // The logical height jumps to its end value at once while the forks are still travelling, so the
  // stopping distance in ProcessMoveInput changes at the start of the run.
  currentelevatorH = dirUp > 0.0f ? 5.0f : 0.0f;
  const float target = elevatorePos + currentelevatorH;
  if (engine::Object* forks = elevatore.Get()) {
    if (std::abs(forks->transform().position().y - target) > 1.0f) {
      if (eventForklift.IsValid())
        eventForklift.SetPaused(false);
      else if (audio)
        eventForklift = audio->PlayEvent(forkliftDownSound, transform().position(), 1.0f);
    }
    engine::Tweens::MoveY(forks->transform(), target, 1.2f).SetEase(engine::Ease::Linear);
  }
  // Must match the tween's 1.2 seconds; a shorter wait would clear _elevatormoving and accept a
  // new run before the forks arrive.
  co_await engine::WaitForSeconds(1.2f);
  co_await Hold();
  _elevatormoving = false;
  if (!InPlace()) Show(activateObject, false);
  // Exit may have released the event during the wait, hence the second validity test. Clearing the
  // handle lets the next run pick the sound for its own direction.
  if (eventForklift.IsValid()) {
    eventForklift.SetPaused(true);
    eventForklift.Release();
    eventForklift = {};
  }
}

void MulettoScript::Update() {
  if (!_working) return;
  if (IsCpu(_driver.Get())) {  // his player left: the computer does not drive
    RunOnGame(Exit());
    _working = false;
    return;
  }
  if (!InPlace()) return;
  Show(activateObject, true);
  // Arrival is handled once per ride. Without the flag each frame in place would show another
  // balloon, start another Exit and rebuild the navigation mesh again.
  if (sayHint) {
    if (DialogManager* dm = DialogManager::instance()) dm->ShowBaloonID("CS_HARBOR00_02", _driver.Get(), 3.0f, false);
    sayHint = false;
    RunOnGame(Exit());
    LocalNavMeshBuilder::RegenerateAll();
    engine::Log::Info(name() + ": in place, the way over the gate is open");
  }
  Show(climbable, true);
}

engine::Routine MulettoScript::Exit() {
  End();
  StopAndRelease(eventMove);
  StopAndRelease(eventForklift);
  if (engine::SpriteAnimator* w = ruote.Get()) w->Stop();
  // The forklift stays locked for 2 seconds after the driver is out, so he cannot climb straight
  // back in.
  co_await engine::WaitForSeconds(2.0f);
  co_await Hold();
  disableInteraction = false;
}

// Called by its registered name. As a child of the forks, Valix is carried along when they rise or
// sink.
void MulettoScript::OnValixOnGround() {
  if (Character* v = LevelManager::Valix(); v && elevatore) v->transform().SetParent(&elevatore->transform(), true);
}

// Works on Valix whoever drives. Without a Game his agent is still switched on, and without Valix
// nothing happens.
void MulettoScript::OnValixFallAway() {
  Character* v = LevelManager::Valix();
  if (!v) return;
  if (Game* g = Game::instance()) g->AddToBeatEmUp(v->transform());
  if (engine::NavMeshAgent* a = v->agent()) a->SetEnabled(true);
}

void MulettoScript::Register(engine::TypeRegistry& reg) {
  using M = MulettoScript;
  reg.Class<M>("MulettoScript")
      .Base<InteractiveItem>()
      .Field("exitPoint", &M::exitPoint)
      .Field("valix", &M::valix)
      .Field("gorm", &M::gorm)
      .Field("carrozzeria", &M::carrozzeria)
      .Field("elevatore", &M::elevatore)
      .Field("ruote", &M::ruote)
      .Field("speed", &M::speed)
      .Field("speedElevatore", &M::speedElevatore)
      .Field("distance", &M::distance)
      .Field("lenForks", &M::lenForks)
      .Field("activateObject", &M::activateObject)
      .Field("minElevatorH", &M::minElevatorH)
      .Field("minDistToActivate", &M::minDistToActivate)
      .Field("oneClickEvevator", &M::oneClickEvevator)
      .Field("AIValix", &M::AIValix)
      .Field("climbable", &M::climbable)
      .Field("forkliftDownSound", &M::forkliftDownSound)
      .Field("forkliftUpSound", &M::forkliftUpSound)
      .Field("forkliftMoveSound", &M::forkliftMoveSound)
      .Field("howToSentence", &M::howToSentence)
      .Method("OnValixOnGround", &M::OnValixOnGround)
      .Method("OnValixFallAway", &M::OnValixFallAway);
  using A = LVL_HARBOR_AI_muletto_Valix;
  reg.Class<A>("LVL_HARBOR_AI_muletto_Valix")
      .Base<engine::Component>()
      .Field("GrabMulettoPosition", &A::GrabMulettoPosition)
      .Field("MulettoJumpPosition", &A::MulettoJumpPosition)
      .Field("OltreCancelloPosition", &A::OltreCancelloPosition)
      .Field("InterruttorePosition", &A::InterruttorePosition);
}

// ---- the partner's way over ---------------------------------------------------------------------

void LVL_HARBOR_AI_muletto_Valix::StartAI() {
  valix = LevelManager::Valix();
  if (Game* g = Game::instance()) g->StartRoutine(Forks());
}

void LVL_HARBOR_AI_muletto_Valix::EndAI() {
  // Undoes the set_active(false) that Place applies while it steers him.
  if (IInput* in = InputOf(valix.Get())) in->set_active(true);
}

// A vanished Valix also counts, which ends the walk loops in the same way as a player stepping in.
bool LVL_HARBOR_AI_muletto_Valix::TakenOver() const {
  const Character* v = valix.Get();
  return !v || dynamic_cast<const CharacterCommander_PLAYER*>(v->commander());
}

// Does one step of a walk and returns true when the walk is over. Missing Valix, input or point
// also gives true, so the caller moves on instead of looping for ever.
bool LVL_HARBOR_AI_muletto_Valix::Place(const engine::Ref<engine::Object>& point) {
  Character* v = valix.Get();
  IInput* in = InputOf(v);
  if (!v || !in || !point) return true;
  const Vector3 target = point->transform().position();
  // Within 0.25 he is put exactly on the point: at 0.2 he snaps and stops, at 0.3 he takes another
  // step.
  if (glm::distance(v->transform().position(), target) <= 0.25f) {
    in->state().moveVector = in->state().lookVector = Vector3(0.0f);
    v->transform().SetPosition(target);
    return true;
  }
  in->set_active(false);
  bool found = false;
  // He heads for the first node of the path, not the target itself, so he goes round obstacles. It
  // is computed anew on each call because he has moved since.
  const Vector3 node = Utils::GetFirstPathNode(v->transform().position(), target, found);
  Vector3 d = node - v->transform().position();
  // Normalising a vector of almost no length would divide by about zero, so he gets no direction
  // for that frame.
  d = glm::length(d) < 1e-5f ? Vector3(0.0f) : glm::normalize(d);
  in->state().moveVector = in->state().lookVector = d;
  return false;
}

// A macro because co_await and co_return have to stand in the calling routine itself: when a
// player takes over, the co_return ends that whole leg, and the next one is not started.
#define QOR_WALK_TO(point)                    \
  while (!Place(point)) {                     \
    co_await Hold();                          \
    co_await engine::WaitForEndOfFrame();     \
    if (TakenOver()) co_return;               \
  }

engine::Routine LVL_HARBOR_AI_muletto_Valix::Forks() {
  Character* v = valix.Get();
  if (!v || !GrabMulettoPosition) co_return;
  bool found = false;
  (void)Utils::GetFirstPathNode(v->transform().position(), GrabMulettoPosition->transform().position(), found);
  if (!found) co_return;  // no whole way to the forks: the partner stays as he was
  QOR_WALK_TO(GrabMulettoPosition)
  if (IInput* in = InputOf(valix.Get())) {
    valix->SetDirection(Vector3(-1.0f, 0.0f, 0.0f));
    in->state().grab = Button::DOWN;
  }
  co_await engine::WaitForSeconds(1.0f);
  co_await Hold();
  // This direction stays in the input until the first Place call in Jump writes another, so he
  // keeps pushing along positive z for the second's wait.
  if (IInput* in = InputOf(valix.Get())) in->state().moveVector = in->state().lookVector = Vector3(0.0f, 0.0f, 1.0f);
  co_await engine::WaitForSeconds(1.0f);
  co_await Hold();
  if (Game* g = Game::instance()) g->StartRoutine(Jump());
}

engine::Routine LVL_HARBOR_AI_muletto_Valix::Jump() {
  QOR_WALK_TO(MulettoJumpPosition)
  if (IInput* in = InputOf(valix.Get())) {
    // He turns to positive x here, opposite to the way he faced at the forks, before grab is
    // pressed.
    valix->SetDirection(Vector3(1.0f, 0.0f, 0.0f));
    in->state().grab = Button::DOWN;
  }
  co_await engine::WaitForSeconds(1.5f);
  co_await Hold();
  if (Game* g = Game::instance()) g->StartRoutine(Landing());
}

engine::Routine LVL_HARBOR_AI_muletto_Valix::Landing() {
  QOR_WALK_TO(OltreCancelloPosition)
  if (Game* g = Game::instance()) g->StartRoutine(Switch());
}

engine::Routine LVL_HARBOR_AI_muletto_Valix::Switch() {
  // The last leg: after the press EndAI switches his input on again, and no further routine
  // follows.
  QOR_WALK_TO(InterruttorePosition)
  if (IInput* in = InputOf(valix.Get())) in->state().grab = Button::DOWN;
  EndAI();
}

#undef QOR_WALK_TO

}  // namespace qor
