/*
 * Models a ledge as a line between two edge objects, and lets a hero's block press near a prop set
 * off a back kick. The ledge answers where a jump starts and ends by projecting a position's depth
 * onto the edge, and at start it lays trigger boxes along that edge for the jump layer. The
 * decorator polls each frame: it needs the prop on screen, a fresh block press, a close hero and a
 * breakable item in front before it starts the attack and arranges the step back.
 */
#include "game/items/JumpableElement.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/CameraManager.h"
#include "game/core/IInput.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"

namespace qor {

namespace {
// Depths below this count as zero, which keeps the divisions by edge depth finite.
constexpr float kMinDepth = 1e-5f;
}

// Turns a depth into a fraction from edge A (0) to edge B (1), clamped beyond the ends. With A at
// z = 2 and B at z = 6, z = 3 gives 0.25 and z = 9 gives 1. It works with B in front of A too, as
// both differences change sign.
float JumpableElement::EdgeT(float z) const {
  const engine::Object* a = edgeA.Get();
  const engine::Object* b = edgeB.Get();
  if (!a || !b) return 0.0f;
  const float az = a->transform().position().z;
  const float dz = b->transform().position().z - az;
  // An edge whose ends share one depth has no "along": everyone gets end A.
  if (std::fabs(dz) < kMinDepth) return 0.0f;
  return std::clamp((z - az) / dz, 0.0f, 1.0f);
}

// The override wins over the edges, and without both edges the ledge's own position is used. For A
// (10, 0, 2), B (12, 0, 6), depth 3 and floorOffset 0.5, the edge point (10.5, 0, 3) moves back to
// (10, 0, 3).
engine::Vector3 JumpableElement::GetNearestFloorPoint(const engine::Vector3& position) const {
  if (const engine::Object* o = overrideSingleFloorPoint.Get()) return o->transform().position();
  const engine::Object* a = edgeA.Get();
  const engine::Object* b = edgeB.Get();
  if (!a || !b) return transform().position() - engine::Vector3(floorOffset, 0, 0);
  const engine::Vector3 A = a->transform().position();
  const engine::Vector3 B = b->transform().position();
  return A + EdgeT(position.z) * (B - A) - engine::Vector3(floorOffset, 0, 0);
}

// Mirrors the floor query with the offset added, so the same edge with roofOffset 0.5 gives (11,
// 0, 3).
engine::Vector3 JumpableElement::GetNearestRoofPoint(const engine::Vector3& position) const {
  if (const engine::Object* o = overrideSingleRoofPoint.Get()) return o->transform().position();
  const engine::Object* a = edgeA.Get();
  const engine::Object* b = edgeB.Get();
  if (!a || !b) return transform().position() + engine::Vector3(roofOffset, 0, 0);
  const engine::Vector3 A = a->transform().position();
  const engine::Vector3 B = b->transform().position();
  return A + EdgeT(position.z) * (B - A) + engine::Vector3(roofOffset, 0, 0);
}

// The middle of the edge, ignoring the override points.
engine::Vector3 JumpableElement::GetPosition() const {
  const engine::Object* a = edgeA.Get();
  const engine::Object* b = edgeB.Get();
  if (!a || !b) return transform().position();
  return (a->transform().position() + b->transform().position()) * 0.5f;
}

// Lays n + 1 boxes centred on evenly spaced points, each one segment deep. A depth of 4 with 4
// samples gives five boxes of depth 1, reaching half a segment past both ends. Separate boxes let
// the row follow an edge that slants in x or y. Centres come from the edges' local positions, so
// the edges are taken to be direct children of the ledge.
void JumpableElement::Start() {
  gameObject()->layer = QorCONSTS::Layers().LAYER_JUMP;
  const engine::Object* a = edgeA.Get();
  const engine::Object* b = edgeB.Get();
  if (!a || !b) return;  // a marker ledge: its own collider is what the ray finds
  const engine::Vector3 la = a->transform().localPosition();
  const engine::Vector3 lb = b->transform().localPosition();
  const float depth = std::fabs(lb.z - la.z);
  int n = samplesCount;
  if (n <= 0 || depth < kMinDepth) {
    engine::Log::Errorf("JumpableElement {}: samplesCount {} and edge depth {} give no segments; one box at edgeA",
                        gameObject()->name, samplesCount, depth);
    n = 0;
  }
  for (int i = 0; i <= n; ++i) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The fallback has n = 0, so the loop runs once at edge A with a box 1 unit deep and never
    // divides by zero.
    const float t = n == 0 ? 0.0f : std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
    box->center = la + (lb - la) * t;
    box->size = engine::Vector3(width, 1.0f, n == 0 ? 1.0f : depth / static_cast<float>(n));
  }
}

void JumpableElement::Register(engine::TypeRegistry& reg) {
  reg.Class<JumpableElement>("JumpableElement")
      .Base<engine::Component>()
      .Field("edgeA", &JumpableElement::edgeA)
      .Field("edgeB", &JumpableElement::edgeB)
      .Field("samplesCount", &JumpableElement::samplesCount)
      .Field("floorOffset", &JumpableElement::floorOffset)
      .Field("roofOffset", &JumpableElement::roofOffset)
      .Field("width", &JumpableElement::width)
      .Field("overrideSingleFloorPoint", &JumpableElement::overrideSingleFloorPoint)
      .Field("overrideSingleRoofPoint", &JumpableElement::overrideSingleRoofPoint);
}

// ---- BackKickItemDecorator ----------------------------------------------------------------------

engine::Vector3 BackKickItemDecorator::GetPosition() const { return transform().position(); }

void BackKickItemDecorator::Start() {
  if (LevelManager::exists()) _valix = LevelManager::instance()->valix.Get();
}

void BackKickItemDecorator::Update() {
  _visibilityCheck += engine::Time::deltaTime();
  // The viewport is tested about once a second, so the visibility flag can lag behind the camera
  // by that long.
  if (_visibilityCheck > 1.0f) {
    _visibilityCheck = 0.0f;
    const CameraManager* cam = CameraManager::instance();
    _visibile = cam && cam->IsInViewPort(GetPosition(), 0.0f);
  }
  Character* valix = _valix.Get();
  CharacterState* st = valix ? valix->currentState() : nullptr;
  // The press may already be handed on this frame (the source cleared, the block state begun with
  // a fresh input): a block begun since the last frame counts as the press as well.
  const bool blocking = dynamic_cast<CharacterState_BLOCK*>(st) != nullptr;
  const bool blockBegun = blocking && !_wasBlocking;
  // Updated before the visibility test returns. Otherwise a block begun while the prop was off
  // screen would look new once it came into view.
  _wasBlocking = blocking;
  if (!_visibile) return;
  CharacterCommander* comm = valix ? valix->commander() : nullptr;
  IInput* in = comm ? comm->input() : nullptr;
  // The press may show in the input device's state, in the current state's copy of it, or only as
  // a block state just entered; any one is enough.
  const bool pressed = blockBegun || (in && in->state().block == InputState::ButtonState::DOWN) ||
                       (st && st->inputState().block == InputState::ButtonState::DOWN);
  if (!pressed) return;
  const engine::Vector3 d = valix->GetPosition() - GetPosition();
  const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
  engine::Log::Infof("BackKick: {} at {} from {}", valix->gameObject()->name, d2, gameObject()->name);
  // This is a squared distance, so the limit is about 2.24 units.
  if (d2 >= 5.0f) return;
  // The ray runs along x the way the hero faces, with zero counting as right, and must hit
  // something on the breakable layer within 2 units. Being near the prop is not enough.
  const engine::Vector3 h(valix->direction().x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(valix->GetPosition(), h, hit, 2.0f, QorCONSTS::Layers().RAYCAST_BREAKABLEITEM)) return;
  CharacterAttackManager* attacks = valix->attacks();
  CharacterAttack* kick = attacks ? attacks->GetNamed("DoubleKickBack") : nullptr;
  if (!kick) return;
  // Written to the attack object itself, so the rate stays on it after this kick.
  kick->animationFPS = 18.0f;
  attacks->SetAttack(kick);
  CharacterStateMachine* sm = valix->stateMachine();
  // No attack state means no kick, so nothing is subscribed.
  CharacterState_ATTACK0* attack = sm ? sm->ChangeState<CharacterState_ATTACK0>() : nullptr;
  if (!attack) return;
  // Once the kick is over the hero steps back, away from the prop.
  _stepBack.Remove();
  // Any earlier subscription is dropped first so steps can't pile up, and the callback removes
  // itself so one kick gives one step. The direction is fixed at the kick: facing right gives
  // (-1.7, 0, 0), even if the hero turns meanwhile. The hero is held by reference handle since he
  // may be gone by then.
  _stepBack = attack->OnEnd.Subscribe(
      [this, hero = engine::Ref<Character>(valix), back = -1.7f * h] {
        _stepBack.Remove();
        if (Character* c = hero.Get()) c->Move(back);
      },
      engine::LifeToken(this));
}

// Drops a step still pending, since its callback uses this component.
void BackKickItemDecorator::OnDestroy() { _stepBack.Remove(); }

void BackKickItemDecorator::Register(engine::TypeRegistry& reg) {
  reg.Class<BackKickItemDecorator>("BackKickItemDecorator").Base<engine::Component>();
}

}  // namespace qor
