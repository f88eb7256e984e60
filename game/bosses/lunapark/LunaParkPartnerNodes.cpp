/*
 * Steers the computer-played heroes in the fun-park fight and at the carousel by writing moves and
 * buttons into their input state. On each run a node reads the scene afresh (what is in hand,
 * which state the boss is in, how far or how high the hero stands) and picks one step, so little
 * is remembered between runs. References and helper move nodes are fetched on first need. The
 * order inside a run matters: later writes replace earlier ones, and an early return skips the
 * dodge from the boss's charge that otherwise closes both fight nodes.
 */
#include "game/bosses/lunapark/LunaParkPartnerNodes.h"

#include <cmath>

#include "engine/base/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ai/AI.h"
#include "game/ai/nodes/PartnerNodes.h"
#include "game/bosses/lunapark/CharacterState_LUNAPARKBOSS.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/InputState.h"
#include "game/core/Utils.h"
#include "game/items/PickableItem.h"
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"
#include "game/states/CharacterState_CLIMB.h"

namespace qor {

using BS = InputState::ButtonState;
using engine::Vector3;

namespace {
// Height is left out, so a hero above or below a point can still count as being at it; offsets of
// 3 in x and 4 in z give 5.
float Planar(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Flat direction of length 1; points that practically coincide give zero instead of a division by
// nearly nothing.
Vector3 PlanarUnit(const Vector3& from, const Vector3& to) {
  const Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
  const float l = engine::Vec::Magnitude(d);
  return l < 1e-5f ? Vector3(0.0f) : d / l;
}

// Unlike PlanarUnit this keeps the height part, so on a slope the flat share of the result is
// shorter than 1.
Vector3 Unit(const Vector3& d) {
  const float l = engine::Vec::Magnitude(d);
  return l < 1e-5f ? Vector3(0.0f) : d / l;
}

// A null character or one without a state gives false, so a true answer also proves the pointer
// usable. States derived from S count too.
template <typename S>
bool In(const Character* c) {
  return c && dynamic_cast<S*>(c->currentState()) != nullptr;
}

/// The rail's standing point: its first interaction point, else the rail itself.
Vector3 RailPoint(const LVL_LUNAPARK_MiniRocketRail& rail) {
  // Entries whose object is gone are passed over; the first live one wins.
  for (const auto& p : rail.interactionPoints)
    if (const engine::Object* o = p.Get()) return o->transform().position();
  return rail.transform().position();
}

std::shared_ptr<MOVETO_SCENEOBJECT> MoveTo(const char* name, float maxDist) {
  auto n = std::make_shared<MOVETO_SCENEOBJECT>();
  n->sceneObjectName = name;
  n->maxDist = maxDist;
  return n;
}
}  // namespace

// Replaces whatever move was chosen before, so callers run it last. With the boss at x 0 and the
// fighter at x 3, the move is (1, 0, 0) at a run; at x 5 it is the same move, but the run button
// keeps its earlier value. At exactly 6 units nothing happens.
void LunaParkChargeDodge(const Character& fighter, const Character* boss, InputState& input) {
  if (!In<CharacterState_CHARGE_LUNAPARKBOSS>(boss)) return;
  const float d = Planar(boss->GetPosition(), fighter.GetPosition());
  if (d >= 6.0f) return;
  input.moveVector = PlanarUnit(boss->GetPosition(), fighter.GetPosition());
  if (d < 4.0f) input.run = BS::PRESSING;
}

// ---- Valix ---------------------------------------------------------------------------------------

void MG_VALIX_LUNAPARKBOSS_NODE::Initialize() {
  // Without a fight the references stay empty, and Do comes back here on its next run because the
  // rail is still unset.
  if (const Minigame_LVL_LUNAPARKBOSS* f = Minigame_LVL_LUNAPARKBOSS::instance.Get()) {
    _rocket = f->pickableRocket.Get();
    _rocketRail = f->rocketRail.Get();
    _boss = f->boss.Get();
  }
}

// Besides giving a direction this moves the character: he is first set onto the navigation mesh,
// so it isn't a plain query.
Vector3 MG_VALIX_LUNAPARKBOSS_NODE::GetMoveVector(Character& character, const Vector3& target) {
  const Vector3 pos = Utils::GetNavMeshPoint(character.transform().position(), 1.0f);
  character.transform().SetPosition(pos);
  const Vector3 t = Utils::GetNavMeshPoint(target, 1.0f);
  const Vector3 delta = t - pos;
  const float len = engine::Vec::Magnitude(delta);
  const float speed = character.stats() ? character.stats()->walkSpeed : 0.0f;
  if (len * engine::Time::deltaTime() * speed > len) {
    character.transform().SetPosition(t);
    return Vector3(0.0f);
  }
  return Unit(delta);
}

void MG_VALIX_LUNAPARKBOSS_NODE::Do() {
  _result = false;
  Character* c = character();
  if (!c) return;
  if (!_rocketRail) Initialize();
  InputState& in = input();
  // On a climb only the forward push is given; path, hands and dodge wait until he is off it.
  if (In<CharacterState_CLIMB>(c)) {
    in.moveVector.z = 1.0f;
    return;
  }
  const CharacterInteractions* hands = c->interactions();
  const IPickableItem* held = hands ? hands->GetFirstItemInHands() : nullptr;
  PickableItem* rocket = _rocket.Get();
  LVL_LUNAPARK_MiniRocketRail* rail = _rocketRail.Get();
  if (held) {
    // The held item is compared by identity, after converting the rocket to the same interface
    // type. Without a rail the rocket is treated like any other item below.
    if (rocket && held == static_cast<const IPickableItem*>(rocket) && rail) {
      const Vector3 point = RailPoint(*rail);
      bool valid = false;
      const Vector3 w = Utils::GetFirstPathNode(c->GetPosition(), point, valid);
      // Arrival is measured to the standing point, but the steps go to the next path point w. With
      // w 5 units off he runs, with w 2 units off he walks.
      if (Planar(c->GetPosition(), point) >= 0.9f) {
        in.moveVector = GetMoveVector(*c, w);
        in.lookVector = in.moveVector;
        if (Planar(c->GetPosition(), w) > 3.0f) in.run = BS::PRESSING;
        return;
      }
      // He faces the rail itself, not the point he stands on, before pressing grab.
      in.lookVector = rail->transform().position() - c->GetPosition();
      in.grab = BS::DOWN;
      return;
    }
    in.attack1 = BS::DOWN;
    return;
  }
  if (rocket && rocket->gameObject()->activeInHierarchy()) {
    bool valid = false;
    const Vector3 w = Utils::GetFirstPathNode(c->GetPosition(), rocket->transform().position(), valid);
    // Distance to the next path point, height included: under 0.1 he grabs, over 3 he runs, and
    // between the two he walks.
    const float d = engine::Vec::Magnitude(w - c->GetPosition());
    if (d < 0.1f) {
      in.moveVector = GetMoveVector(*c, w);
      in.lookVector = in.moveVector;
      in.grab = BS::DOWN;
    } else {
      in.moveVector = in.lookVector = Unit(w - c->GetPosition());
      if (d > 3.0f) in.run = BS::PRESSING;
    }
  }
  LunaParkChargeDodge(*c, _boss.Get(), in);
}

void MG_VALIX_LUNAPARKBOSS_NODE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_VALIX_LUNAPARKBOSS_NODE>("MG_VALIX_LUNAPARKBOSS_NODE").Base<ZFC::YesNo>();
}

// ---- Gorm ----------------------------------------------------------------------------------------

void MG_GORM_LUNAPARKBOSS_NODE::Initialize() {
  if (const Minigame_LVL_LUNAPARKBOSS* f = Minigame_LVL_LUNAPARKBOSS::instance.Get()) {
    _rocketRail = f->rocketRail.Get();
    _boss = f->boss.Get();
  }
  // Built once and kept, even when no fight was found.
  if (!_moveToBoss) _moveToBoss = MoveTo("BossNano", 1.5f);
}

void MG_GORM_LUNAPARKBOSS_NODE::Do() {
  _result = false;
  Character* c = character();
  if (!c) return;
  if (!_rocketRail || !_moveToBoss) Initialize();
  InputState& in = input();
  Character* boss = _boss.Get();
  LVL_LUNAPARK_MiniRocketRail* rail = _rocketRail.Get();
  // These boss states, the rocket-hit state and the charge exclude one another, so at most one of
  // the three parts below acts in a run.
  if (rail && (In<CharacterState_IDLE_LUNAPARKBOSS>(boss) || In<CharacterState_TALK_LUNAPARKBOSS>(boss) ||
               In<CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS>(boss))) {
    const Vector3 point = RailPoint(*rail);
    bool valid = false;
    const Vector3 w = Utils::GetFirstPathNode(c->GetPosition(), point, valid);
    if (Planar(c->GetPosition(), point) < 0.9f) {
      in.lookVector = rail->transform().position() - c->GetPosition();
      in.grab = BS::DOWN;
      return;
    }
    in.moveVector = in.lookVector = PlanarUnit(c->GetPosition(), w);
    if (Planar(c->GetPosition(), w) > 3.0f) in.run = BS::PRESSING;
  }
  // The state test fails for a null boss, which is why he can be dereferenced inside.
  if (In<CharacterState_HITTED_LUNAPARKBOSS>(boss) && context()) {
    _moveToBoss->Exec(*context());
    if (engine::Vec::Magnitude(boss->GetPosition() - c->GetPosition()) < 3.0f) in.attack0 = BS::DOWN;
  }
  LunaParkChargeDodge(*c, boss, in);
}

void MG_GORM_LUNAPARKBOSS_NODE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_GORM_LUNAPARKBOSS_NODE>("MG_GORM_LUNAPARKBOSS_NODE").Base<ZFC::YesNo>();
}

// ---- Valix at the carousel -----------------------------------------------------------------------

void MG_VALIX_LUNAPARKHORSES_NODE::Initialize() {
  if (!moveToCat) moveToCat = MoveTo("cabinaRoofTarget", 0.1f);
  if (!moveToSwitch) moveToSwitch = MoveTo("cabinaFloorTarget", 0.1f);
}

void MG_VALIX_LUNAPARKHORSES_NODE::Do() {
  _result = false;
  Character* c = character();
  if (!c || !context()) return;
  if (!moveToCat || !moveToSwitch) Initialize();
  InputState& in = input();
  const float y = c->GetPosition().y;
  // Height decides the stage. At y 3 he heads for the roof; at y 7 he is pushed onward and the
  // visit is remembered; back at y 0.5 the switch node runs after the roof node, so its input is
  // written last.
  if (y < 6.0f) {
    moveToCat->Exec(*context());
    // Added to the move rather than replacing it, so the roof node has to run first.
    if (In<CharacterState_CLIMB>(c)) in.moveVector += Vector3(0.0f, 0.0f, 1.0f);
    if (_touchedTheSky && y < 1.0f) moveToSwitch->Exec(*context());
  } else {
    in.moveVector += Vector3(0.5f, 0.0f, 2.0f);
    _touchedTheSky = true;
  }
  // Pressed on every run, whichever stage he is in.
  in.grab = BS::DOWN;
}

void MG_VALIX_LUNAPARKHORSES_NODE::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_VALIX_LUNAPARKHORSES_NODE>("MG_VALIX_LUNAPARKHORSES_NODE").Base<ZFC::YesNo>();
}

}  // namespace qor
