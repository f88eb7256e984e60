/*
 * Steers a hero's AI partner: toward scene objects or its friend, to a downed friend's rescue, and
 * away from heroes, dangerous enemies and the screen's borders. The nodes act by writing the
 * fighter's input for the frame. The push-away tasks blend with or replace the moveVector already
 * there, so they have an effect on a walk only when they run after the node that wrote it. Their
 * timers and last vectors live in the node and carry a push on after its cause is gone.
 */
#include "game/ai/nodes/PartnerNodes.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/items/ClimbableElement.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_WALK.h"

namespace qor {

using BS = InputState::ButtonState;
using engine::Vector3;
using nodes::Me;
using nodes::Normalise;

namespace {
Character* FriendOf(const Character* c) {
  return c && LevelManager::exists() ? LevelManager::instance()->GetFriend(c) : nullptr;
}
Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}
}  // namespace

void MOVETO_SCENEOBJECT::Do() {
  _result = false;
  Character* c = character();
  if (!c) return;
  // The name is looked up only while no object is held, so a found object is not searched for
  // again on every Do.
  if (!sceneObjectReference && !sceneObjectName.empty()) sceneObjectReference = engine::Object::Find(sceneObjectName);
  engine::Object* target = sceneObjectReference.Get();
  if (!target) return;
  const Vector3 me = Me(*c);
  _validPath = false;
  const Vector3 node = Utils::GetFirstPathNode(me, target->transform().position(), _validPath);
  Vector3 goal = node;
  // GetLastPathLen refers to the route asked for just above, so no other path query may come
  // between the two.
  if (ClimbableElement* climb = climbable.Get(); climb && Utils::GetLastPathLen() <= 2) {
    // Close to the ledge: head for its foot instead.
    Vector3 foot = climb->GetNearestFloorPoint(me);
    if (LevelManager::exists()) foot = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(foot);
    goal = Utils::GetNavMeshPoint(foot, 10.0f);
  }
  if (!_validPath) return;
  _dist = me - goal;
  const float dist = engine::Vec::Magnitude(_dist);
  // The distance one frame of walking covers: at speed 3 and a frame of 0.02 s it is 0.06. A goal
  // 0.05 away is then snapped to, which prevents stepping over it and back; a farther one is
  // walked to until it is nearer than maxDist.
  const float step = (c->stats() ? c->stats()->walkSpeed : 0.0f) * engine::Time::deltaTime();
  if (step < dist) {
    if (dist >= maxDist) {
      input().moveVector = Normalise(goal - me);
      input().lookVector = input().moveVector;
      return;
    }
    _result = true;
    return;
  }
  // This frame's step would reach it: stand exactly there.
  c->transform().SetPosition(goal);
  _result = true;
}

void MOVETO_FRIEND::Do() {
  _result = false;
  Character* c = character();
  if (!c) return;
  // A minigame trigger nearby takes over the target on every Do. Otherwise the held object stays
  // until it is gone or inactive, and only then is the friend chosen.
  if (LevelManager::exists())
    if (MinigameTrigger* t = LevelManager::instance()->GetMinigameTriggerAround(c))
      sceneObjectReference = t->gameObject();
  if (engine::Object* o = sceneObjectReference.Get(); o && !o->activeInHierarchy()) sceneObjectReference = nullptr;
  if (!sceneObjectReference)
    if (Character* f = FriendOf(c)) sceneObjectReference = f->gameObject();
  engine::Object* target = sceneObjectReference.Get();
  if (!target) return;
  const Vector3 me = Me(*c);
  const Vector3 ref = target->transform().position();
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, ref, found);
  // No route counts as arrived, so the chart is not held here by a target that cannot be reached.
  if (!found) {
    _result = true;
    return;
  }
  const float dist = engine::Vec::Magnitude(Flat(ref - me));
  input().run = dist > 8.0f ? BS::PRESSING : BS::OFF;
  // When the next node is the target itself, within 1e-5, the stop distance is range; while
  // corners still lie ahead it is 0.3. With range 1, a friend straight ahead is approached from
  // 1.5 away and counts as reached at 0.8.
  const float limit = engine::Vec::SqrMagnitude(node - ref) < 1e-10f ? range : 0.3f;
  // A friend on a level above that the path's next corner does not climb: nothing to walk.
  const bool above = me.y - ref.y > -4.0f && me.y - ref.y < -1.0f;
  // From y = 0 with the friend at y = 2 the difference is -2, which counts as above. If the next
  // node is also at y = 0, the fighter stops and answers yes; if that node lies at 0.5, it goes on
  // walking.
  const bool nodeLevel = std::fabs(node.y - me.y) < 0.1f;
  if (dist >= limit && !(above && nodeLevel)) {
    input().moveVector = Normalise(node - me);
    // Within 1 unit of the node the look direction is left alone, so short steps do not turn the
    // fighter.
    if (engine::Vec::Distance(me, node) > 1.0f) input().lookVector = input().moveVector;
    return;
  }
  _result = true;
}

void MOVEAWAY_FROM_FRIEND::Do() {
  _result = false;
  Character* c = character();
  if (!c) return;
  // The friend is looked up only while no object is held, so one set earlier stays the target.
  if (!sceneObjectReference)
    if (Character* f = FriendOf(c)) sceneObjectReference = f->gameObject();
  engine::Object* target = sceneObjectReference.Get();
  if (!target) return;
  const Vector3 me = Me(*c);
  const Vector3 away = Normalise(me - target->transform().position());
  const Vector3 goal = Utils::GetNavMeshPoint(me, me + away * _maxDist, _maxDist);
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, goal, found);
  if (found && engine::Vec::Distance(me, node) >= 0.3f) {
    input().moveVector = Normalise(me - node);
    input().lookVector = input().moveVector;
    return;
  }
  _result = true;
}

void RES_FRIEND::Do() {
  // Yes means there is nobody to rescue, a missing friend included. It turns to no for as long as
  // the friend is stunned with no health left.
  _result = true;
  Character* c = character();
  Character* f = FriendOf(c);
  // This also covers a missing fighter, since FriendOf gives null for one, so c may be used from
  // here on.
  if (!f) return;
  const bool down = nodes::IsStunned(*f) && f->stats() && f->stats()->health <= 0.0f;
  if (!down) return;
  _result = false;
  // The walk's range of 1 lies inside the 2 units at which grab is pressed, so the fighter is
  // within grabbing distance before the walk ends.
  moveTask.range = 1.0f;
  moveTask.Exec(*context());
  if (engine::Vec::Distance(Me(*c), Me(*f)) < 2.0f) input().grab = BS::DOWN;
}

void MOVE_AWAY_PLAYERS_AGENTS::Do() {
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  LevelManager* level = LevelManager::instance();
  InputState& in = input();
  const Vector3 me = Me(*c);
  for (Character* hero : {level->gorm.Get(), level->valix.Get()}) {
    // The fighter is one of the heroes itself: it never makes way for itself.
    if (!hero || hero == c || hero->IsIgnorable() || engine::Vec::Distance(Me(*hero), me) >= 1.0f) continue;
    const Vector3 d = me - Me(*hero);
    // Depth is left out, so the fighter steps aside along x. With the hero at the origin and the
    // fighter at (0.6, 0, 0.5), the distance is about 0.78 and the push is (1, 0, 0).
    const Vector3 away = Normalise(Vector3{d.x, d.y, 0.0f});
    in.moveVector = Normalise(in.moveVector + away);
    _pushAwayTime = 1.5f;
    _lastMoveAwayVector = in.moveVector;
    const CharacterStateMachine* sm = hero->stateMachine();
    const CharacterState* st = sm ? sm->currentState() : nullptr;
    if (st && engine::Vec::SqrMagnitude(const_cast<CharacterState*>(st)->inputState().moveVector) > 0.0f) {
      // It walks into us: stand still and let it pass.
      in.moveVector = Vector3{0.0f};
      _lastMoveAwayVector = Vector3{0.0f};
    }
  }
  // The last vector replaces the walk until 1.5 s after the latest contact. If that vector is zero
  // because the hero was moving, the fighter stands still for the same time.
  _pushAwayTime -= engine::Time::deltaTime();
  if (_pushAwayTime > 0.0f) in.moveVector = Normalise(_lastMoveAwayVector);
}

void MOVE_AWAY_ENEMIES_TO_AVOID::Push() {
  InputState& in = input();
  // The unit vector away from the enemies is added to the present walk, so the path bends instead
  // of being replaced: walking (1, 0, 0) with a push of (0, 0, 1) gives about (0.71, 0, 0.71).
  // Exactly opposite directions cancel to zero.
  in.moveVector = Normalise(in.moveVector + Normalise(_delta));
  if (engine::Vec::Magnitude(_delta) > 1.0f) in.lookVector = in.moveVector;
}

void MOVE_AWAY_ENEMIES_TO_AVOID::Do() {
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  const Vector3 me = Me(*c);
  Vector3 sum{0.0f};
  int count = 0;
  const CharacterStateMachine* mySm = c->stateMachine();
  // Only an idle or walking fighter turns to an enemy that touches it, so an attack or a hit
  // reaction is not disturbed.
  const bool free = mySm && (mySm->IsState<CharacterState_IDLE>() || mySm->IsState<CharacterState_WALK>());
  for (CharacterCommander* comm : LevelManager::instance()->GetOppositeCharacters(*c)) {
    Character* e = comm ? comm->character() : nullptr;
    if (!e) continue;
    const Vector3 ep = Me(*e);
    const float d = engine::Vec::Distance(ep, me);
    if (d < 0.75f && !e->IsIgnorable() && free) {
      // It touches us: face it and hit back now and then. Its position weighs the average of
      // the fighters to flee only when one of those is near too (it is not counted).
      const Vector3 face = Normalise(Flat(ep - me));
      c->SetDirection(face);
      input().lookVector = face;
      sum += ep;
      if (engine::Random::Range(0, 100) <= 29) input().attack0 = BS::DOWN;
    }
    if (e->stats() && e->stats()->targetTypeForOtherAIs == CharacterStats::TARGET_TYPE::TO_AVOID && d < 4.0f) {
      ++count;
      sum += ep;
    }
  }
  if (count > 0) {
    // Flight is from the average position: with enemies at x = 2 and 3 and the fighter at 0, the
    // average is 2.5 and _delta is -2.5, so it leaves to the left without running. Running needs
    // an average nearer than 2.
    _lastTarget = sum / static_cast<float>(count);
    _delta = me - _lastTarget;
    input().run = engine::Vec::Magnitude(_delta) < 2.0f ? BS::PRESSING : BS::OFF;
    Push();
    _pushAwayTime = 0.5f;
  } else if (_pushAwayTime <= 0.0f) {
    _pushAwayTime -= engine::Time::deltaTime();
    return;
  }
  // In a frame with enemies to avoid this is the second push, so a walk straight at them,
  // cancelled by the first, turns into flight. For up to half a second afterwards it is the only
  // push and uses the _delta kept from then.
  Push();
  _pushAwayTime -= engine::Time::deltaTime();
}

void MOVE_AWAY_FROM_SCREEN_BORDERS::Do() {
  _result = false;
  Character* c = character();
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!c || !cam) return;
  const float x = cam->WorldToViewportPoint(Me(*c)).x;
  float dir = 0.0f;
  // Two pairs of limits keep the fighter from jittering at the edge. It starts inward below 0.1 or
  // above 0.9 of the view's width and goes on until it is between 0.3 and 0.7: started at 0.08, it
  // still runs at 0.2 and stops at 0.3.
  if (_runToCenter) {
    if (x < 0.3f)
      dir = 1.0f;
    else if (x > 0.7f)
      dir = -1.0f;
    else {
      _runToCenter = false;
      return;
    }
  } else if (x < 0.1f) {
    dir = 1.0f;
  } else if (x > 0.9f) {
    dir = -1.0f;
  } else {
    return;
  }
  _result = true;
  _runToCenter = true;
  // Replaces any walk written earlier in the frame rather than blending with it.
  input().moveVector = Vector3{dir, 0.0f, 0.0f};
}

void RegisterPartnerNodes(engine::TypeRegistry& reg) {
  using CP = engine::ChartParam;
  using L = CP::List;
  // The chart supplies the object's name through slot 0 of its string parameters; an empty name is
  // not looked up.
  reg.Class<MOVETO_SCENEOBJECT>("MOVETO_SCENEOBJECT")
      .Base<ZFC::YesNo>()
      .Field("sceneObjectName", &MOVETO_SCENEOBJECT::sceneObjectName, {.chartParam = CP{L::Strings, 0}});
  reg.Class<MOVETO_FRIEND>("MOVETO_FRIEND")
      .Base<ZFC::YesNo>()
      .Field("sceneObjectName", &MOVETO_FRIEND::sceneObjectName, {.chartParam = CP{L::Strings, 0}});
  reg.Class<MOVEAWAY_FROM_FRIEND>("MOVEAWAY_FROM_FRIEND")
      .Base<ZFC::YesNo>()
      .Field("sceneObjectName", &MOVEAWAY_FROM_FRIEND::sceneObjectName, {.chartParam = CP{L::Strings, 0}});
  reg.Class<RES_FRIEND>("RES_FRIEND").Base<ZFC::YesNo>();
  reg.Class<MOVE_AWAY_PLAYERS_AGENTS>("MOVE_AWAY_PLAYERS_AGENTS").Base<ZFC::Task>();
  reg.Class<MOVE_AWAY_ENEMIES_TO_AVOID>("MOVE_AWAY_ENEMIES_TO_AVOID").Base<ZFC::Task>();
  reg.Class<MOVE_AWAY_FROM_SCREEN_BORDERS>("MOVE_AWAY_FROM_SCREEN_BORDERS").Base<ZFC::YesNo>();
}

}  // namespace qor
