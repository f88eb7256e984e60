#include "game/states/CharacterState_PICKED.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;

/// The body's depth offset from the hand: nearer the camera when the hand is in front.
constexpr float kHandDepth = 0.1f;
/// A body let go by a carrier that went away falls with this push.
const engine::Vector3 kLetGoPush{300.0f, 150.0f, 0.0f};
/// Half the height of the search box for the walkable area under a landed body.
constexpr float kOnMeshReach = 0.5f;
}  // namespace

// ---- CharacterState_PICKED ----------------------------------------------------------------------

void CharacterState_PICKED::Begin() {
  CharacterState::Begin();
  PlayAnimationByName(Anim::PICKED, "picked_turn");
}

void CharacterState_PICKED::SetPicker(Character* picker, CharacterHand* hand) {
  _picker = picker;
  _hadPicker = picker != nullptr;
  _pickerHands.Reset();
  _pickerHandId = -1;
  // The hand lives in the carrier's interactions: keep those weakly, and the hand by its id.
  if (CharacterInteractions* in = picker ? picker->interactions() : nullptr; in && hand)
    for (int id : {static_cast<int>(CharacterInteractions::RIGHT), static_cast<int>(CharacterInteractions::LEFT)})
      if (in->GetHand(id) == hand) {
        _pickerHands = in;
        _pickerHandId = id;
      }
  // A carried body must not be pulled back onto the mesh by its agent.
  SetAgent(character(), false);
  if (Character* me = character(); me && picker)
    engine::Log::Info("Carry: " + picker->gameObject()->name + " picked up " + me->gameObject()->name);
}

CharacterHand* CharacterState_PICKED::pickerHand() const {
  if (!_picker.Get()) return nullptr;
  CharacterInteractions* in = _pickerHands.Get();
  return in ? in->GetHand(_pickerHandId) : nullptr;
}

bool CharacterState_PICKED::LetGoWhenCarrierIsGone() {
  if (!_hadPicker) return false;
  Character* me = character();
  Character* picker = _picker.Get();
  const bool carrierActive = picker && picker->gameObject() && picker->gameObject()->activeInHierarchy();
  CharacterHand* hand = pickerHand();
  const bool held = hand && hand->item() == static_cast<IPickableItem*>(me);
  if (carrierActive && held) return false;
  // The carrier was destroyed, switched off or lost its hands: the body falls and lands as if dropped.
  engine::Log::Info("Carry: " + (me ? me->gameObject()->name : std::string("?")) + " let go (carrier gone)");
  if (hand && held) hand->RemoveItem();
  // As a drop: forward and up, so that the body does not come to rest at the top of its arc.
  const float facing = me && me->direction().x < 0.0f ? -1.0f : 1.0f;
  const engine::Vector3 push(kLetGoPush.x * facing, kLetGoPush.y, 0.0f);
  if (CharacterState_THROWED* fall = ChangeState<CharacterState_THROWED>()) fall->AddPushForce(push);
  return true;
}

void CharacterState_PICKED::Update() {
  _stateTime += engine::Time::deltaTime();
  if (LetGoWhenCarrierIsGone()) return;
  switch (_state) {
    case STATE::TURN:
      if (!Playing(*this, Anim::PICKED)) {
        PlayAnimationByName(Anim::PICKED, "picked_up");
        _state = STATE::UP;
      }
      break;
    case STATE::UP:
      if (!Playing(*this, Anim::PICKED)) {
        PlayAnimationByName(Anim::PICKED, "picked_loop");
        _state = STATE::lOOP;
      }
      break;
    case STATE::lOOP: {
      // The last enemy of a wave is not carried around.
      Character* me = character();
      if (me && LevelManager::exists() && LevelManager::instance()->enemiesCountOfCurrentLogicElement == 1 &&
          me->IsThrowable())
        if (Character* picker = _picker.Get())
          if (CharacterInteractions* in = picker->interactions()) in->DropAllItems(1.0f);
      break;
    }
    case STATE::FLYING:
      break;
  }
}

engine::Vector3 CharacterState_PICKED::PlaceOnHand(const engine::Vector3& hand, const engine::Vector3& pickPoint,
                                                   bool facingRight) {
  const float px = CameraManager::PIXELS_PER_METERS;
  const float s = facingRight ? 1.0f : -1.0f;
  return {hand.x - (pickPoint.x - 128.0f) * s / px, hand.y - (200.0f - pickPoint.y) / px, hand.z};
}

void CharacterState_PICKED::LateUpdate() {
  if (_state == STATE::TURN) return;
  Character* me = character();
  Character* picker = _picker.Get();
  if (!me || !picker) return;
  CharacterDrawer* pickerDrawer = picker->drawer();
  if (!pickerDrawer) return;
  engine::Vector3 h = picker->GetPosition();
  const std::optional<SpriteAnimationFramePoint> point = pickerDrawer->GetHandPosition(_pickerHandId, h);
  const bool behind = point && point->behind;
  h.z += behind ? kHandDepth : -kHandDepth;
  me->SetDirection(picker->direction());
  // A fighter without a drawing is held by its feet.
  const engine::Vector3 p = me->drawer() ? me->GetPickHandlePosition() : engine::Vector3(128.0f, 200.0f, 0.0f);
  me->transform().SetPosition(PlaceOnHand(h, p, me->direction().x >= 0.0f));
  if (CharacterDrawer* d = me->drawer()) d->Exec();  // the drawing follows in the same frame
}

// ---- CharacterState_THROWED ---------------------------------------------------------------------

void CharacterState_THROWED::Begin() {
  CharacterState::Begin();
  Character* c = character();
  if (!c) return;
  if (CharacterSlot* slot = c->GetBookedSlot()) slot->UnBook();
  if (CharacterInteractions* in = c->interactions()) in->ThrowFirstItem(1.0f);
  PlayAnimationByName(Anim::DEAD, "picked_flying");
  SetAgent(c, false);
  _originalPosition = Utils::GetNavMeshPoint(c->GetPosition(), 10.0f);
  _startedOnMesh = Utils::lastSamplePointResult;
  if (auto* capsule = c->gameObject()->GetComponent<engine::CapsuleCollider>()) {
    _capsuleCollider = capsule;
    _capsuleCentre = capsule->center;
    capsule->center = engine::Vector3(0.0f, 3.0f, 0.0f);
  }
}

void CharacterState_THROWED::AddPushForce(const engine::Vector3& pushVector) {
  _pushVector = pushVector;
  Character* c = character();
  if (!c) return;
  engine::Rigidbody* body = _rigidBody.Get();
  if (!body) {
    // A fighter whose template has a (kinematic) body flies on it and gets it back as it was.
    body = c->gameObject()->GetComponent<engine::Rigidbody>();
    _ownBody = body == nullptr;
    if (_ownBody) {
      body = c->gameObject()->AddComponent<engine::Rigidbody>();
    } else {
      _bodyWasKinematic = body->isKinematic;
      _bodyUsedGravity = body->useGravity;
      _bodyConstraints = body->constraints;
    }
    _rigidBody = body;
  }
  body->isKinematic = false;
  body->useGravity = true;
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  body->AddForce(pushVector);
  _flying = false;
  const float len = glm::length(pushVector);
  if (len > 0.0f) c->Move(pushVector / len * 1.8f);
  if (body) body->SetPosition(c->GetPosition());
}

void CharacterState_THROWED::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  _flyTime += dt;
  Character* c = character();
  if (!c || _landed) return;
  const engine::Ref<Character> self(c);
  engine::Rigidbody* body = _rigidBody.Get();
  const engine::Vector3 v = body ? body->velocity() : engine::Vector3(0.0f);
  const float speed = glm::length(v);
  const engine::Vector3 dir = speed > 0.0f ? v / speed : engine::Vector3(0.0f);
  if (ProcessHitsCausedByMe(dir, body)) {
    if (CharacterStats* stats = self.Get() ? c->stats() : nullptr)
      if (++stats->throwhits == 4) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::PITCHER);
  }
  // The blows may have ended the fighter or moved it out of this state.
  if (!self.Get() || _landed || !stateMachine() || stateMachine()->currentState() != this) return;

  // The body cannot leave the walkable area.
  engine::Vector3 pos = c->GetPosition();
  engine::NavMeshHit edge;
  if (_startedOnMesh && engine::NavMesh::Raycast(_originalPosition, engine::Vector3(pos.x, _originalPosition.y, pos.z),
                                                 edge, engine::NavMesh::AllAreas)) {
    pos.x = edge.position.x;
    pos.z = edge.position.z;
    c->transform().SetPosition(pos);
    if (body) body->SetPosition(pos);
  }

  // The ground: what lies below, else (a scene without ground colliders) the walkable area.
  engine::Vector3 ground = pos;
  bool groundFound = false;
  if (LevelManager::exists()) {
    RayCastManager& rays = LevelManager::instance()->rayCastManager();
    ground = rays.GetGroundPointFromPosition(pos);
    groundFound = rays.lastHitInfo().collider.Get() != nullptr;
  }
  if (!groundFound) {
    engine::NavMeshHit onMesh;
    if (engine::NavMesh::SamplePosition(engine::Vector3(pos.x, _originalPosition.y, pos.z), onMesh, 10.0f,
                                        engine::NavMesh::AllAreas)) {
      ground = onMesh.position;
      groundFound = true;
    }
  }
  const float g = ground.y, y = pos.y;
  bool landed = body && body->IsSleeping();
  if (_flying && (speed <= REST_SPEED || std::fabs(g - y) < 0.1f)) landed = true;
  // A frame step that carries the body through the ground line reaches the ground.
  if (_flying && groundFound && y < g) {
    c->transform().SetPosition(engine::Vector3(pos.x, g, pos.z));
    landed = true;
  }
  if (_flyTime > MAX_FLY_TIME) landed = true;
  if (landed) {
    Land();
    return;
  }
  if (speed > REST_SPEED) _flying = true;
}

void CharacterState_THROWED::Land() {
  _landed = true;
  Character* c = character();
  if (!c) return;
  // A body that ends its flight below the ground or off the walkable area goes back to where it
  // left the mesh.
  const engine::Vector3 pos = c->GetPosition();
  engine::NavMeshHit onMesh;
  const bool meshUnder = engine::NavMesh::SamplePosition(pos, onMesh, kOnMeshReach, engine::NavMesh::AllAreas);
  if (_startedOnMesh && (!meshUnder || onMesh.position.y - pos.y > 0.1f)) {
    engine::Log::Info("Carry: " + c->gameObject()->name + " landed off the ground; put back where it was thrown");
    c->transform().SetPosition(_originalPosition);
  }
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetPosition(c->GetPosition());
  }
  engine::Log::Info("Carry: " + c->gameObject()->name + " landed");
  PlayAnimationByName(Anim::DEAD, "picked_falling");
  engine::Object* obj = c->gameObject();
  if (CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>()) (void)stun;
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayOneShot("event:/ENEMIES/GENERAL GUYS/HIT GROUND/HitGround", obj);
}

void CharacterState_THROWED::End() {
  // Back to the fighter's own centre (the heroes' capsules sit higher than the enemies').
  if (engine::CapsuleCollider* capsule = _capsuleCollider.Get()) capsule->center = _capsuleCentre;
  Character* c = character();
  SetAgent(c, true);
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    if (_ownBody) {
      engine::Object::DestroyImmediate(body);
    } else {
      body->SetVelocity(engine::Vector3(0.0f));
      body->isKinematic = _bodyWasKinematic;
      body->useGravity = _bodyUsedGravity;
      body->constraints = _bodyConstraints;
    }
  }
  _rigidBody.Reset();
}

}  // namespace qor
