/*
 * Turns authored timeline records into runnable actions and drives them from the cutscene clock.
 * EvolveAction picks the kind, whose constructor copies the record, fills in missing parameters
 * and, for the animation kinds, looks up components on the actor. Step(time) then compares the
 * clock with the window from startTime to windowEnd(), both ends included. TALK and MOVE call
 * their own Start from Step, while SOUND, ANIMATION and SCRIPT depend on the caller to call Start.
 * Flags on each action keep one-time effects from repeating, since Step may run any number of
 * times inside and after the window.
 */
#include "game/cutscenes/CutsceneAction.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/cutscenes/CutsceneScript.h"
#include "game/states/CharacterState.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"

namespace qor {

using engine::Vector3;

namespace {
// Compares squared lengths, so no root is needed: a vector shorter than 0.00001 counts as zero.
// Zero stands for "not set" in both start marks and move starts, so a real position at the origin
// cannot be told from a missing one.
bool IsZero(const Vector3& v) { return glm::dot(v, v) < 0.00001f * 0.00001f; }

// Null without a current camera manager or without a handler. MOVE compares its actor with this
// object to recognise a camera move.
engine::Object* CameraHandlerObject() {
  CameraManager* cam = CameraManager::Current();
  engine::Transform* h = cam ? cam->gameCameraHandler() : nullptr;
  return h ? h->gameObject() : nullptr;
}

// A balloon can still exist while hidden, so holding a pointer to one does not mean it is on
// screen.
bool Active(const CharDialog* d) { return d && d->gameObject()->activeInHierarchy(); }
}  // namespace

// ---- actors ----------------------------------------------------------------------------------

void CutsceneActor::Init() {
  // Init is reached both from OnEnable and from the TimeLineGuiActor constructor; the flag makes
  // the second call leave AvailableTasks as it is.
  if (isInitialized) return;
  isInitialized = true;
  using T = TimelineActionType;
  AvailableTasks = {T::TALK, T::TASK_AI, T::MOVE, T::SOUND, T::SCRIPT, T::ANIMATION, T::SPRITE_ANIMATION};
}

void CutsceneActor::Register(engine::TypeRegistry& reg) {
  reg.Class<CutsceneActor>("CutsceneActor").Base<engine::Component>();
}

// Changes the scene object too: it gains a CutsceneActor if it has none. A null object leaves the
// name empty, and GetObject then has nothing to search for.
TimeLineGuiActor::TimeLineGuiActor(engine::Object* object, float x, float y)
    : name(object ? object->name : std::string()), go(object), rect(x, y, 100.0f, 25.0f) {
  if (object) {
    Actor = object->GetOrAddComponent<CutsceneActor>();
    Actor->Init();
  }
}

engine::Object* TimeLineGuiActor::GetObject() {
  // A failed search is not remembered, so an actor that becomes active later is still found by the
  // next call.
  if (!go && !name.empty()) go = engine::Object::Find(name);
  return go.Get();
}

Character* TimeLineGuiActor::GetCharacter() {
  engine::Object* o = GetObject();
  return o ? o->GetComponent<Character>() : nullptr;
}

bool TimeLineGuiActor::HasMark() const { return !IsZero(actorStartingPos); }

// ---- the record ------------------------------------------------------------------------------

void CutsceneAction::Start() { engine::Log::Info("CutsceneAction"); }

const std::string& CutsceneAction::Name0() const {
  // The result is a reference, so the empty fallback has to outlive the call.
  static const std::string none;
  return stringList.empty() ? none : stringList[0];
}

engine::Vector4 CutsceneAction::myColor() const {
  switch (myType) {
    case TimelineActionType::TALK:
      return {1.0f, 0.25f, 0.0f, 1.0f};
    case TimelineActionType::TASK_AI:
      return {0.25f, 1.0f, 0.0f, 1.0f};
    case TimelineActionType::MOVE:
      return {0.25f, 0.0f, 1.0f, 1.0f};
    case TimelineActionType::SOUND:
      return {0.75f, 0.0f, 0.75f, 1.0f};
    case TimelineActionType::ANIMATION:
      return {0.75f, 0.75f, 0.0f, 1.0f};
    case TimelineActionType::SPRITE_ANIMATION:
      return {0.0f, 0.75f, 0.75f, 1.0f};
    case TimelineActionType::SCRIPT:
      return {0.35f, 0.25f, 0.55f, 1.0f};
    default:
      return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

// Copies what playback needs; status and endTime keep their defaults. Defaults come first and the
// record's lists second, so a TALK record without floats keeps the { 0 } made by InitParentVars,
// while one holding { 1 } replaces it.
void CutsceneAction::CopyRecord(const CutsceneAction& record) {
  actor = record.actor;
  track = record.track;
  startingPosInTrack = record.startingPosInTrack;
  startTime = record.startTime;
  duration = record.duration;
  // Virtual, and called from the body of the kind's constructor, so the kind's own override runs
  // here.
  InitParentVars();
  myType = record.myType;
  // A missing list keeps the one the kind made; a present one replaces it.
  if (!record.Vector3List.empty()) Vector3List = record.Vector3List;
  if (!record.stringList.empty()) stringList = record.stringList;
  if (!record.floatList.empty()) floatList = record.floatList;
}

namespace {
// Guarantees an element 0 for the name; a list that already has entries is left alone.
void OneString(std::vector<std::string>& l) {
  if (l.empty()) l.assign(1, std::string());
}
}  // namespace

// ---- TALK ------------------------------------------------------------------------------------

CutsceneAction_TALK::CutsceneAction_TALK(const CutsceneAction& record) {
  CopyRecord(record);
  InitParentVars();
}

// The default float of 0 means press-to-continue, so a record that says nothing waits for the
// player.
void CutsceneAction_TALK::InitParentVars() {
  OneString(stringList);
  if (floatList.empty()) floatList.assign(1, 0.0f);
}

// The stored value is inverted: 0 waits for a press, 1 closes with the window. The lists are
// filled first so that index 0 exists.
void CutsceneAction_TALK::SetPressToSkip(bool v) {
  InitParentVars();
  floatList[0] = v ? 0.0f : 1.0f;
}

// Matches by dialogue ID, so a balloon showing another line is neither taken for this one nor
// closed by it.
bool CutsceneAction_TALK::Shows(const CharDialog* d) const { return d && d->ID == DialogueID(); }

// Does nothing while the line is already on screen, so Step may call it repeatedly.
void CutsceneAction_TALK::Start() {
  isStarted = true;
  CharDialog* d = currentDialogue.Get();
  if (Active(d) && Shows(d)) return;
  DialogManager* dm = DialogManager::instance();
  if (!dm) return;
  currentDialogue = dm->ShowBaloonID(DialogueID(), actor.GetCharacter(), 0.0f, PressToSkip());
  // `d` still holds the balloon from before the call, so a line that is reopened while its old
  // balloon exists is not logged again.
  if (!d) engine::Log::Info("CutsceneAction_TALK: " + actor.name + " says " + DialogueID());
}

// With start 2 and duration 3, the line may open from 2 to 5 and is closed on the first step past
// 5. A clock set back before 2 closes it as well.
void CutsceneAction_TALK::Step(float time) {
  CharDialog* d = currentDialogue.Get();
  if (time < startTime) {
    if (Active(d) && Shows(d))
      if (DialogManager* dm = DialogManager::Current()) dm->HideBaloon();
    return;
  }
  if (time <= windowEnd()) {
    // A press-to-continue line opens once, so it stays closed after the player dismisses it, even
    // with window time left.
    if (PressToSkip()) {
      if (!isStarted) Start();
    } else if (!Active(d) || !Shows(d)) {
      // Something else closed it: the line stays up for its whole window.
      Start();
    }
    return;
  }
  if (Active(d) && Shows(d))
    if (DialogManager* dm = DialogManager::Current()) dm->HideBaloon(d);
}

// ---- TASK_AI, SOUND, ANIMATION ----------------------------------------------------------------

CutsceneAction_TASK_AI::CutsceneAction_TASK_AI(const CutsceneAction& record) { CopyRecord(record); }
// Start and Step do nothing for this kind, so the ID slot is all it needs.
void CutsceneAction_TASK_AI::InitParentVars() { OneString(stringList); }

CutsceneAction_SOUND::CutsceneAction_SOUND(const CutsceneAction& record) { CopyRecord(record); }
void CutsceneAction_SOUND::InitParentVars() { OneString(stringList); }

// The flag is set before the manager is looked up, so a sound with no AudioManager is dropped, not
// retried. Without an actor object the event plays at the origin.
void CutsceneAction_SOUND::Start() {
  if (soundPlayed) return;
  soundPlayed = true;
  engine::Object* o = actor.GetObject();
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayEvent(AudioEventName(), o ? o->transform().position() : Vector3(0.0f));
}

// Components are looked up once, on the actor itself and not its children. If the actor cannot be
// found at this moment, both references stay empty and Start has no effect.
CutsceneAction_ANIMATION::CutsceneAction_ANIMATION(const CutsceneAction& record) {
  CopyRecord(record);
  if (engine::Object* o = actor.GetObject()) {
    animator = o->GetComponent<engine::Animator>();
    animation = o->GetComponent<engine::AnimationPlayer>();
  }
}
void CutsceneAction_ANIMATION::InitParentVars() { OneString(stringList); }

void CutsceneAction_ANIMATION::Start() {
  if (engine::AnimationPlayer* a = animation.Get()) a->Play(AnimationID());
  if (engine::Animator* a = animator.Get()) a->Play(AnimationID());
}

// ---- MOVE ------------------------------------------------------------------------------------

CutsceneAction_MOVE::CutsceneAction_MOVE(const CutsceneAction& record) {
  CopyRecord(record);
  // A record with one position replaced the pair: the end must still exist.
  InitParentVars();
}

// Start and end are read by fixed index, so two entries must exist. Padding keeps what is there: a
// lone (3, 0, 0) becomes a start of (3, 0, 0) and an end of (0, 0, 0).
void CutsceneAction_MOVE::InitParentVars() {
  if (Vector3List.size() < 2) Vector3List.resize(2, Vector3(0.0f));
}

void CutsceneAction_MOVE::Put(const Vector3& p) {
  if (engine::Object* o = actor.GetObject()) o->transform().SetPosition(p);
}

// A zero start is replaced by the actor's position at this moment, so a move can continue from
// wherever the actor stands. It is captured once; reading it again on later steps would shift the
// start along with the actor.
void CutsceneAction_MOVE::Start() {
  if (isStarted) return;
  const Vector3& s = StartMovePosition();
  engine::Log::Info(fmt::format("CutsceneAction ({:.1f}, {:.1f}, {:.1f})", s.x, s.y, s.z));
  if (IsZero(s))
    if (engine::Object* o = actor.GetObject()) Vector3List[0] = o->transform().position();
  isStarted = true;
  zoppoTimer = 0.0f;
}

// The position is computed from the clock instead of being added up per frame, so holding or
// speeding up the clock needs no special handling here.
void CutsceneAction_MOVE::Step(float time) {
  engine::Object* o = actor.GetObject();
  if (time < startTime) {
    // The clock was set back before the window, so the actor returns to the start, once.
    if (isMoving) {
      isMoving = false;
      Put(StartMovePosition());
    }
    return;
  }
  if (time <= windowEnd()) {
    if (!isStarted) Start();
    isMoving = true;
    if (!o) return;
    Character* c = o->GetComponent<Character>();
    float elapsed = time - startTime;
    // The limping boss stands still on the late frames of his aching walk.
    if (o->name == "Miniboss" && c && c->drawer()) {
      CharacterDrawer* dr = c->drawer();
      const engine::SpriteAnimationClip* clip = dr->GetCurrentClip();
      const std::string sprite = dr->GetCurrentSpriteName();
      if (clip && clip->name == "walkAching" && !sprite.empty() &&
          std::isdigit(static_cast<unsigned char>(sprite.back()))) {
        // Only the last character of the sprite name is read: a name ending in 07 gives 7 and he
        // stands, one ending in 12 gives 2 and he walks.
        if (sprite.back() - '0' > 4) {
          zoppoTimer += engine::Time::deltaTime();
          return;
        }
        // Time spent standing is taken off, so he resumes where he stopped instead of jumping
        // ahead: 2.0 s elapsed with 0.5 s stood still gives the position for 1.5 s.
        elapsed -= zoppoTimer;
      }
    }
    const Vector3 from = StartMovePosition(), to = EndMovePosition();
    const float length = glm::length(to - from);
    // A length of 6 over 3 s puts the actor 2 units along after 1 s, and never past the end. A
    // duration of 0 goes straight to the end instead of dividing by zero.
    const float travelled = duration > 0.0f ? std::min(length / duration * elapsed, length) : length;
    // A move that ends where it starts has no direction, and dividing by its length would give
    // invalid numbers.
    const Vector3 dir = length < 0.00001f ? Vector3(0.0f) : (to - from) / length;
    o->transform().SetPosition(from + dir * std::max(travelled, 0.0f));
    if (c) {
      if (CharacterState* st = c->currentState()) st->inputState().lookVector = dir;
      c->SetDirection(dir);
    }
    return;
  }
  // Past the window the finish runs once: either the move was under way, or the clock jumped over
  // the window before it started. In the second case the actor goes straight to the end.
  if (!isMoving && isStarted) return;
  isStarted = true;
  isMoving = false;
  // The camera's end point passes through the camera manager, and the position it returns is the
  // one used.
  if (o && o == CameraHandlerObject()) {
    if (CameraManager* cam = CameraManager::Current())
      o->transform().SetPosition(cam->SetCameraPositionCutscene(EndMovePosition()));
  } else if (zoppoTimer == 0.0f) {
    // An actor who stood still along the way is behind schedule and stays where he got to: with 1
    // s of standing in a 4 s move, about three quarters of the way. Placing him at the end would
    // be a visible jump.
    Put(EndMovePosition());
  }
  // The agent would pull the actor back towards its last mesh place.
  if (o)
    if (auto* agent = o->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
}

// ---- SPRITE_ANIMATION ------------------------------------------------------------------------

CutsceneAction_SPRITE_ANIMATION::CutsceneAction_SPRITE_ANIMATION(const CutsceneAction& record) {
  CopyRecord(record);
  if (engine::Object* o = actor.GetObject()) {
    animator = o->GetComponentInChildren<engine::SpriteAnimator>();
    character = o->GetComponent<Character>();
  }
  // Must come before GetClipDuration, which uses the flag to choose where to look for the clip.
  CheckIfIsMurelAnimation();
  duration = GetClipDuration();
}

void CutsceneAction_SPRITE_ANIMATION::InitParentVars() { OneString(stringList); }

// True when the ID names a built-in character animation. Step dereferences the parse result on the
// strength of this flag, so run this again if the ID changes.
void CutsceneAction_SPRITE_ANIMATION::CheckIfIsMurelAnimation() {
  isMurelAnimation = CharacterAnimation::Parse(AnimationID()).has_value();
}

// Stores the clip and overwrites the authored duration with the clip's own when it does not loop:
// 12 frames at 8 fps make 1.5 s. A looping or missing clip keeps the authored duration.
float CutsceneAction_SPRITE_ANIMATION::GetClipDuration() {
  Character* c = character.Get();
  if (c && isMurelAnimation && c->drawer()) {
    clip = c->drawer()->GetClipByCharacterAnimationName(AnimationID());
  } else if (engine::SpriteAnimator* a = animator.Get()) {
    clip = a->GetClipByName(AnimationID());
  }
  if (clip && clip->wrapMode != engine::SpriteWrapMode::Loop && clip->fps > 0.0f)
    duration = static_cast<float>(clip->frameCount()) / clip->fps;
  return duration;
}

// A character returns to idle, while a prop holds its last frame, such as frame 7 of 8. An empty
// animator is skipped, as its last index would be -1.
void CutsceneAction_SPRITE_ANIMATION::RestPose() {
  if (Character* c = character.Get()) {
    if (CharacterDrawer* d = c->drawer()) d->PlayAnimation(CharacterAnimation::Animation::IDLE);
  } else if (engine::SpriteAnimator* a = animator.Get()) {
    if (a->FrameCount() > 0) a->SetFrame(a->FrameCount() - 1);
  }
  isAnimationPlaying = false;
}

// Harmless to call twice, because RestPose clears the flag.
void CutsceneAction_SPRITE_ANIMATION::End() {
  if (isAnimationPlaying) RestPose();
}

void CutsceneAction_SPRITE_ANIMATION::Step(float time) {
  // Leaving the window on either side restores the rest pose once; later steps outside it leave
  // the actor alone.
  if (time < startTime || time > windowEnd()) {
    if (isAnimationPlaying) RestPose();
    return;
  }
  isAnimationPlaying = true;
  const float elapsed = time - startTime;
  if (Character* c = character.Get()) {
    CharacterDrawer* d = c->drawer();
    if (!d) return;
    // An ID outside the built-in set is played by name through the CUSTOM animation.
    if (isMurelAnimation)
      d->SetAnimationFrame(*CharacterAnimation::Parse(AnimationID()), elapsed, true);
    else
      d->SetAnimationFrame(CharacterAnimation::Animation::CUSTOM, AnimationID(), elapsed, true);
    return;
  }
  engine::SpriteAnimator* a = animator.Get();
  if (!a) return;
  const engine::SpriteAnimationClip* named = a->GetClipByName(AnimationID());
  if (!named || named->frameCount() == 0) return;
  // The frame is chosen from the cutscene clock below, so the animator's own playback is stopped
  // first.
  a->Stop();
  a->SetClip(named);
  const int n = named->frameCount();
  // At 10 fps with 4 frames, 0.73 s gives step 7, and 7 mod 4 shows frame 3. The remainder keeps
  // the index in range when the window outlasts the clip.
  a->SetFrame(static_cast<int>(std::fmod(std::floor(elapsed * named->fps), static_cast<float>(n))));
}

// ---- SCRIPT ----------------------------------------------------------------------------------

CutsceneAction_SCRIPT::CutsceneAction_SCRIPT(const CutsceneAction& record) { CopyRecord(record); }
void CutsceneAction_SCRIPT::InitParentVars() { OneString(stringList); }

// The script receives one combined name, such as "Door_Start" for a ScriptName of "Door", plus
// this action, so it can read the parameters. A missing actor or script is logged and the timeline
// goes on.
void CutsceneAction_SCRIPT::Call(const std::string& suffix) {
  engine::Object* o = actor.GetObject();
  ICutsceneScript* script = o ? o->GetComponent<ICutsceneScript>() : nullptr;
  if (!script) {
    engine::Log::Error("CutsceneAction_SCRIPT: no cutscene script on '" + actor.name + "' for " + ScriptName() +
                       suffix);
    return;
  }
  script->Execute(ScriptName() + suffix, this);
}

void CutsceneAction_SCRIPT::Start() {
  Call("_Start");
  // Tells Step that the start was sent, so it does not take the window for one that was jumped
  // over.
  isStarted = true;
}

void CutsceneAction_SCRIPT::End() { Call("_End"); }

void CutsceneAction_SCRIPT::Step(float time) {
  if (time < startTime) return;
  if (time <= windowEnd()) {
    isUpdating = true;
    return;
  }
  if (isUpdating) {
    // Cleared before the call, so later steps past the window do not send the end again.
    isUpdating = false;
    End();
  } else if (!isStarted) {
    // The clock jumped over the window: the end still comes, once.
    isStarted = true;
    End();
  }
}

// ---- making and registering ------------------------------------------------------------------

std::unique_ptr<CutsceneAction> EvolveAction(const CutsceneAction& record) {
  // Constructors search the scene for their actors, so make the actions once those objects are
  // active. A new kind needs a case here, a name in RegisterCutsceneActions and, unless white will
  // do, a colour in myColor.
  switch (record.myType) {
    case TimelineActionType::TALK:
      return std::make_unique<CutsceneAction_TALK>(record);
    case TimelineActionType::TASK_AI:
      return std::make_unique<CutsceneAction_TASK_AI>(record);
    case TimelineActionType::MOVE:
      return std::make_unique<CutsceneAction_MOVE>(record);
    case TimelineActionType::SOUND:
      return std::make_unique<CutsceneAction_SOUND>(record);
    case TimelineActionType::ANIMATION:
      return std::make_unique<CutsceneAction_ANIMATION>(record);
    case TimelineActionType::SPRITE_ANIMATION:
      return std::make_unique<CutsceneAction_SPRITE_ANIMATION>(record);
    case TimelineActionType::SCRIPT:
      return std::make_unique<CutsceneAction_SCRIPT>(record);
    default:
      // The caller has to check for null before using the result.
      return nullptr;
  }
}

// Only the plain record and its parts are registered. The kinds and their running state, such as
// isStarted or zoppoTimer, are not, as EvolveAction builds them anew from a record.
void RegisterCutsceneActions(engine::TypeRegistry& reg) {
  using T = TimelineActionType;
  reg.Enum<TimelineActionType>("TimelineActionType", {{"NOT_INITIALIZED", T::NOT_INITIALIZED},
                                                      {"TALK", T::TALK},
                                                      {"TASK_AI", T::TASK_AI},
                                                      {"MOVE", T::MOVE},
                                                      {"SOUND", T::SOUND},
                                                      {"ANIMATION", T::ANIMATION},
                                                      {"SPRITE_ANIMATION", T::SPRITE_ANIMATION},
                                                      {"SCRIPT", T::SCRIPT}});
  using S = TimelineElementStatus;
  reg.Enum<TimelineElementStatus>(
      "TimelineElementStatus",
      {{"WAIT", S::WAIT}, {"RUNNING", S::RUNNING}, {"PAUSED", S::PAUSED}, {"COMPLETED", S::COMPLETED}});
  CutsceneActor::Register(reg);
  reg.Class<TimeLineGuiActor>("TimeLineGuiActor")
      .Field("name", &TimeLineGuiActor::name)
      .Field("go", &TimeLineGuiActor::go)
      .Field("rect", &TimeLineGuiActor::rect)
      .Field("Actor", &TimeLineGuiActor::Actor)
      .Field("actorStartingPos", &TimeLineGuiActor::actorStartingPos);
  // endTime is registered with the rest, but playback takes the end of the window from startTime +
  // duration.
  reg.Class<TimelineElement>("TimelineElement")
      .Field("status", &TimelineElement::status)
      .Field("startingPosInTrack", &TimelineElement::startingPosInTrack)
      .Field("actor", &TimelineElement::actor)
      .Field("track", &TimelineElement::track)
      .Field("startTime", &TimelineElement::startTime)
      .Field("endTime", &TimelineElement::endTime)
      .Field("duration", &TimelineElement::duration);
  reg.Class<CutsceneAction>("CutsceneAction")
      .Base<TimelineElement>()
      .Field("myType", &CutsceneAction::myType)
      .Field("Vector3List", &CutsceneAction::Vector3List)
      .Field("stringList", &CutsceneAction::stringList)
      .Field("floatList", &CutsceneAction::floatList);
}

}  // namespace qor
