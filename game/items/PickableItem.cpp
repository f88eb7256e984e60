/*
 * Runs the life of a hand-held item as four states that swap its colliders, its body mode and its
 * place in the level's PickablesManager. A fighter's contact turns DEFAULT into PICKABLE,
 * TryToPick makes it PICKED, Drop or Throw makes it DROPPING, and Land brings it back to DEFAULT.
 * LateUpdate drives each state: it follows the carrier's hand while carried, and while dropping it
 * looks for hits first and for the landing after. Throws and blows wear down health through
 * SubtractHealth, which ends in Destroy. The _isThrow flag, set only by Throw, separates a harmful
 * flight from a plain drop.
 */
#include "game/items/PickableItem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"

namespace qor {

namespace {
// Null while no LevelManager exists, so callers test the result before they use it.
PickablesManager* Pickables() {
  return LevelManager::exists() ? &LevelManager::instance()->pickablesManager() : nullptr;
}
std::string V3Text(const engine::Vector3& v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }
}  // namespace

// The starting rotation is kept because Land turns the item back to it. SetDefault is virtual, so
// a derived item's own version runs here too.
void PickableItem::Initialize() {
  Item::Initialize();
  _rigidBody = gameObject()->GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* b = _rigidBody.Get()) b->mass *= 0.75f;
  _originalRotation = transform().rotation();
  if (_startInDefaultState) SetDefault();
}

// ---- States -------------------------------------------------------------------------------------

void PickableItem::EnableOnly(engine::Collider* c, bool trigger) {
  // Scene data that names none of the three colliders keeps its colliders as they are.
  if (!collider_DEFAULT && !collider_PICKED && !collider_DROPPING) return;
  // Every collider on the object goes off, not only the three named ones. With a null `c` nothing
  // is switched back on, so an item that names only collider_DEFAULT has no collider at all while
  // carried.
  for (engine::Collider* each : gameObject()->GetComponents<engine::Collider>()) each->SetEnabled(false);
  if (c) {
    c->SetEnabled(true);
    c->isTrigger = trigger;
  }
}

// The resting state, entered at start, when a touching fighter leaves, and on landing. The body
// turns kinematic without gravity, so it stays where it was put; code that needs a moving body has
// to go through SetDropping.
void PickableItem::SetDefault() {
  _state = STATE::DEFAULT;
  EnableOnly(collider_DEFAULT.Get(), true);
  if (engine::Rigidbody* b = _rigidBody.Get()) {
    b->isKinematic = true;
    b->useGravity = false;
  }
  _droppingTime = 0.0f;
  if (PickablesManager* pm = Pickables()) {
    pm->AddToPickables(this);
    // The item stays listed, but the fighters bound to it as candidates are cleared, so the next
    // contact starts afresh.
    pm->ClearPickableItem(this);
  }
  if (ItemDrawer* d = drawer()) d->Flash(false);
}

void PickableItem::SetPickable(Character* character) {
  _state = STATE::PICKABLE;
  // The test matters: passing a null collider to EnableOnly would switch everything off for an
  // item that names only the other colliders. The collider keeps its current trigger flag.
  if (collider_DEFAULT) EnableOnly(collider_DEFAULT.Get(), collider_DEFAULT->isTrigger);
  if (PickablesManager* pm = Pickables()) pm->AddToPickables(this);
  if (ItemDrawer* d = drawer()) d->Flash(!character || character->faction == Character::Faction::GOOD);
}

void PickableItem::SetPicked() {
  _state = STATE::PICKED;
  if (collider_PICKED || collider_DEFAULT || collider_DROPPING)
    EnableOnly(collider_PICKED.Get(), collider_PICKED ? collider_PICKED->isTrigger : false);
  if (PickablesManager* pm = Pickables()) pm->RemoveFromPickables(this);
  if (ItemDrawer* d = drawer()) {
    d->Flash(false);
    if (auto* def = dynamic_cast<ItemDrawer_DEFAULT*>(d))
      if (engine::Object* over = def->overrideAutomaticShadow.Get()) over->SetActive(false);
  }
}

// Hands the item over to physics. Drop calls this before it adds the force, so that the push meets
// a body that is no longer kinematic.
void PickableItem::SetDropping() {
  _state = STATE::DROPPING;
  EnableOnly(collider_DROPPING.Get(), true);  // a trigger for the first step, so it leaves the hand freely
  _droppingSolid = false;
  if (engine::Rigidbody* b = _rigidBody.Get()) {
    b->isKinematic = false;
    b->useGravity = true;
    b->WakeUp();
  }
  _droppingTime = 0.0f;
  if (PickablesManager* pm = Pickables()) pm->RemoveFromPickables(this);
  if (ItemDrawer* d = drawer()) d->Flash(false);
}

// ---- IPickableItem ------------------------------------------------------------------------------

engine::Vector3 PickableItem::GetPickHandlePosition() const {
  // The "PickPoint" of the frame shown, in the frame's pixels as a fighter's is (none: the origin).
  const auto* view = dynamic_cast<const ItemDrawer_DEFAULT*>(drawer());
  const engine::BaseSprite* s = view ? view->sprite() : nullptr;
  const engine::SpriteAttachPoint* p = s ? s->FindAttachPoint(QorCONSTS::TRACKER_PICK_HANDLE) : nullptr;
  return p ? engine::Vector3(p->point.x, p->point.y, 0.0f) : engine::Vector3(0.0f);
}

bool PickableItem::IsPickable() const { return _state == STATE::DEFAULT || _state == STATE::PICKABLE; }

bool PickableItem::IsPickableBy(const Character* character) const {
  if (!character) return false;
  switch (pickableBy) {
    case PICKABLEBY::GOOD:
      return character->faction == Character::Faction::GOOD;
    case PICKABLEBY::EVIL:
      return character->faction == Character::Faction::EVIL;
    case PICKABLEBY::BOTH:
      return true;
  }
  // Reached only when pickableBy holds a number outside the enum; such an item is open to either
  // side.
  return true;
}

// Stricter than IsPickable: a DEFAULT item is refused until a contact or a SetPickable call has
// made it PICKABLE. On refusal nothing has been changed.
bool PickableItem::TryToPick(Character* picker, CharacterHand* hand) {
  if (_state != STATE::PICKABLE || !picker || !hand) return false;
  _picker = picker;
  if (PickablesManager* pm = Pickables()) pm->ClearPickableItem(this);
  _hand = hand;
  hand->AddItem(this);
  SetPicked();
  engine::Log::Infof("Item: {} picked by {}", gameObject()->name, picker->gameObject()->name);
  return true;
}

void PickableItem::Drop(const engine::Vector3& force) {
  // The carrier is remembered before _picker is reset, because ProcessHits needs the thrower to
  // tell friend from foe and GetDamageValue needs its faction.
  _dropper = _picker.Get();
  _picker.Reset();
  _hand = nullptr;
  SetDropping();
  if (engine::Rigidbody* b = _rigidBody.Get()) b->AddForce(force * 2.0f);
  _isThrow = false;
}

void PickableItem::Throw(const engine::Vector3& force) {
  engine::Log::Info("TF:" + V3Text(force));
  // Drop doubles what it is given, so a force of (400, 100, 0) becomes (300, 275, 0) here and
  // reaches the body as (600, 550, 0).
  Drop(engine::Vector3(0.75f * force.x, 0.75f * force.y + 200.0f, 0.75f * force.z));
  // Has to follow Drop, which clears the flag.
  _isThrow = true;
}

bool PickableItem::rising() const {
  const engine::Rigidbody* b = _rigidBody.Get();
  return b && !b->isKinematic && b->velocity().y > 0.0f;
}

// Depends on the state at the moment of the call: the melee value in a hand, the ranged value in
// flight, nothing at rest. With rangedDamageAdd at 1, a GOOD dropper's item gives 3 and another's
// gives 1.
float PickableItem::GetDamageValue() const {
  switch (_state) {
    case STATE::PICKED:
      return meleeDamageAdd;
    case STATE::DROPPING: {
      const Character* d = _dropper.Get();
      return rangedDamageAdd * (d && d->faction == Character::Faction::GOOD ? 3.0f : 1.0f);
    }
    default:
      return 0.0f;
  }
}

// ---- Contacts -----------------------------------------------------------------------------------

void PickableItem::Contact(engine::Collider& other) {
  engine::Object* o = other.gameObject();
  if (!o) return;
  if (o->layer == QorCONSTS::Layers().LAYER_GROUND) OnGround(&other);
  Character* c = o->GetComponent<Character>();
  if (!c) return;
  if (IsPickableBy(c))
    if (PickablesManager* pm = Pickables()) pm->AddCandidateBind(c, this);
  if (_state == STATE::DEFAULT) {
    SetPickable(c);
    engine::Log::Infof("Item: {} offered to {}", gameObject()->name, c->gameObject()->name);
  }
  // Called last and in any state, so an override usually sees PICKABLE rather than DEFAULT on a
  // resting item and has to check _state itself.
  OnCollisionWitCharacter(c);
}

void PickableItem::ContactEnd(engine::Collider& other) {
  engine::Object* o = other.gameObject();
  Character* c = o ? o->GetComponent<Character>() : nullptr;
  if (!c) return;
  if (PickablesManager* pm = Pickables()) pm->RemoveCandidateBind(c, this);
  // Only an offered item goes back to rest. Contacts that end while it is carried or in flight
  // must not disturb those states.
  if (_state == STATE::PICKABLE) SetDefault();
}

void PickableItem::OnCollisionEnter(const engine::Collision& c) {
  if (engine::Collider* col = c.collider.Get()) Contact(*col);
}

void PickableItem::OnCollisionExit(const engine::Collision& c) {
  if (engine::Collider* col = c.collider.Get()) ContactEnd(*col);
}

// ---- Late step ----------------------------------------------------------------------------------

void PickableItem::LateUpdate() {
  // The turn back to the starting rotation takes a quarter of a second, as the factor grows by 4
  // per second. The last step sets the exact rotation, and from then on the factor stays at 1 or
  // above and the block is skipped.
  if (_rotBackT < 1.0f) {
    _rotBackT += engine::Time::deltaTime() * 4.0f;
    transform().SetRotation(_rotBackT < 1.0f ? glm::slerp(_rotBackFrom, _originalRotation, _rotBackT)
                                             : _originalRotation);
  }
  switch (_state) {
    case STATE::DEFAULT:
      UpdateDefault();
      break;
    case STATE::PICKABLE: {
      if (!_dontCheckDistance) {
        PickablesManager* pm = Pickables();
        // `bound` is a copy, so removing binds inside the loop cannot upset the iteration. It also
        // means that when the last fighter is removed, the item returns to DEFAULT one late step
        // later. Without a manager the list is empty, so `pm` is never used when null.
        const std::vector<Character*> bound = pm ? pm->GetCharactersThatCanPickMe(this) : std::vector<Character*>{};
        const engine::Vector3 me = transform().position();
        for (Character* c : bound) {
          const engine::Vector3 d = c->GetPosition() - me;
          // Compares the squared distance, so a fighter is let go beyond about 1.73 units.
          if (glm::dot(d, d) > 3.0f) pm->RemoveCandidateBind(c, this);
        }
        if (bound.empty()) SetDefault();
      }
      UpdatePickable();
      break;
    }
    case STATE::PICKED:
      UpdatePicked();
      break;
    case STATE::DROPPING:
      UpdateDropping();
      break;
  }
}

// Places the item on the carrier's hand point for the current frame. It does nothing once the
// carrier or its drawer is gone.
void PickableItem::UpdatePicked() {
  Character* carrier = _picker.Get();
  CharacterDrawer* cd = carrier ? carrier->drawer() : nullptr;
  if (!cd || !_hand) return;
  engine::Vector3 p(0.0f);
  const std::optional<SpriteAnimationFramePoint> point = cd->GetHandPosition(_hand->id(), p);
  const bool behind = point && point->behind;
  const float angle = point ? point->angle : 0.0f;
  // A small shift in depth sorts the item against the carrier: 0.1 farther in z when the frame
  // marks the hand as behind, 0.1 the other way when not.
  p.z += behind ? 0.1f : -0.1f;
  transform().SetPosition(p);
  const bool left = carrier->direction().x < 0.0f;
  if (ItemDrawer* d = drawer()) d->SetFlipped(left);
  // The angle is mirrored with the facing: a hand angle of 30 gives 150 degrees facing right and
  // 210 facing left.
  const float deg = (left ? angle : -angle) + 180.0f;
  transform().SetRotation(glm::angleAxis(glm::radians(deg), engine::Vector3(0, 0, 1)));
}

void PickableItem::UpdateDropping() {
  const float dt = engine::Time::deltaTime();
  // The collider turns solid in the first late step after the drop; the flag keeps this from being
  // repeated during the flight.
  if (_droppingTime >= 0.0f && !_droppingSolid) {
    _droppingSolid = true;
    if (engine::Collider* c = collider_DROPPING.Get()) c->isTrigger = false;
  }
  _droppingTime += dt;
  ProcessHits(_droppingTime);
  // A hit may just have used up the last health and destroyed the item, so it must not go on to
  // land.
  if (health <= 0.0f || _destroyed) return;
  engine::Vector3 pos = transform().position();
  const engine::Vector3 probe = pos + engine::Vector3(0, 1, 0);
  engine::Vector3 ground = probe;
  if (LevelManager::exists()) ground = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(probe);
  // A level whose floor is only the navigation mesh has no ground to hit: its floor is the mesh.
  if (ground == probe) ground = Utils::GetNavMeshPoint(pos, 20.0f);
  const float groundY = ground.y + 0.3f;
  bool fellThrough = false;
  // Catches an item that slipped through the floor. With ground at 0, groundY is 0.3, and an item
  // below -1.7 after 0.6 seconds is put back at 0.3 and counts as landed.
  if (_droppingTime > 0.6f && pos.y < groundY - 2.0f) {
    pos.y = groundY;
    transform().SetPosition(pos);
    fellThrough = true;
  }
  if (_damageMeOnGenericHit) {
    const engine::Rigidbody* b = _rigidBody.Get();
    const float speed = b ? glm::length(b->velocity()) : 0.0f;
    // Three ways to land: nearly still after one second, body asleep after 0.3 seconds unless the
    // throw is simulated, or rescued from below the floor. An item without a body has speed 0, so
    // it lands by the first rule.
    const bool landed = (_droppingTime > 1.0f && speed <= 0.1f) ||
                        (!_simulateThrow && _droppingTime > 0.3f && b && b->IsSleeping()) || fellThrough;
    if (landed) Land(fellThrough, groundY);
  }
  // A landed item is listed again when a fighter next touches it (only the AI's search reads the list).
  if (PickablesManager* pm = Pickables()) pm->RemoveFromPickables(this);
  if (CameraManager* cam = CameraManager::instance())
    transform().SetPosition(cam->ClampInCamera2(transform().position(), 2.0f));
}

// Settles the item on the navigation mesh and returns it to DEFAULT, then charges an unspent throw
// one use.
void PickableItem::Land(bool, float groundY) {
  float lift = 0.0f;
  // A quarter of the drawn height, since extents are half sizes: an extent of 0.4 lifts the item
  // by 0.2, and a stick by only 0.02.
  if (ItemDrawer* d = drawer()) lift = d->GetRendererBounds().extents.y * 2.0f * 0.25f;
  if (type == Type::STICK) lift *= 0.1f;
  const engine::Vector3 up(0.0f, lift, 0.0f);
  transform().SetPosition(Utils::GetNavMeshPoint(transform().position(), 1.0f) + up);
  if (engine::Rigidbody* b = _rigidBody.Get()) b->SetVelocity(engine::Vector3(0.0f));
  // Starts the turn that LateUpdate carries out over the following steps.
  _rotBackFrom = transform().rotation();
  _rotBackT = 0.0f;
  SetDefault();
  // Later matches win: a current carrier's parent replaces the dropper's, and gorm's is used only
  // when there is neither.
  engine::Transform* parent = nullptr;
  if (Character* d = _dropper.Get()) parent = d->transform().parent();
  if (Character* p = _picker.Get()) parent = p->transform().parent();
  if (!_dropper && !_picker && LevelManager::exists())
    if (Character* g = LevelManager::instance()->gorm.Get()) parent = g->transform().parent();
  if (parent) transform().SetParent(parent);
  // Still set only if the throw hit nobody, because ProcessHits clears it after a hit. A throw
  // therefore costs its use either in the hit or on the ground, not both.
  if (_isThrow) {
    _isThrow = false;
    if (!sfxGroundHit.empty())
      if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(sfxGroundHit, gameObject());
    SubtractHealth(1.0f);
    if (_destroyed) return;
  }
  engine::Vector3 p = transform().position();
  p.y = groundY;
  transform().SetPosition(Utils::GetNavMeshPoint(p, 10.0f) + up);
  engine::Log::Infof("Item: {} landed, health {}", gameObject()->name, health);
}

// Looks for opponents around a thrown item. It waits 0.1 seconds, and a plain drop never gets past
// the first test.
void PickableItem::ProcessHits(float throwTime) {
  if (!_isThrow || throwTime < 0.1f) return;
  Character* thrower = _dropper.Get();
  if (!thrower) {
    _isThrow = false;  // a throw whose thrower is gone hurts nobody
    return;
  }
  const engine::Vector3 me = transform().position();
  const engine::Vector3 tp = thrower->GetPosition();
  if (glm::length(engine::Vector2(tp.x - me.x, tp.z - me.z)) < 1.5f) return;  // never at the thrower's feet
  if (!LevelManager::exists()) return;
  LevelManager* lm = LevelManager::instance();
  _hittedCharacters.clear();
  // The area search takes fighters whose feet lie at most 5 below its centre, about a fighter's
  // height. A throw from the hand flies at head height and its arc lifts it a little higher, so
  // centred on the item itself it would pass over every head on flat ground: the item reaches as far
  // down as its hit radius, and the search starts from the bottom of that reach.
  constexpr float kHitRadius = 1.0f;
  const engine::Vector3 reach = me - engine::Vector3(0.0f, kHitRadius, 0.0f);
  // Kept as Refs and checked again in the loop, since handling one hit may remove another fighter.
  for (Character* c : lm->GetCharactersInArea(lm->GetOppositeCharacters(*thrower), reach, kHitRadius, 2))
    _hittedCharacters.emplace_back(c);
  if (_hittedCharacters.empty()) return;
  engine::Vector3 push(0.0f);
  // Normalizing a zero vector would give invalid numbers, so an item at rest pushes with zero.
  if (const engine::Rigidbody* b = _rigidBody.Get(); b && glm::length(b->velocity()) > 0.00001f)
    push = glm::normalize(b->velocity());
  for (const engine::Ref<Character>& ref : _hittedCharacters) {
    Character* c = ref.Get();
    if (!c) continue;
    engine::Log::Infof("Item: {} thrown by {} hit {}", gameObject()->name, thrower->gameObject()->name,
                       c->gameObject()->name);
    if (CharacterCommander* comm = c->commander()) comm->ProcessHit(this, push, DamagerHitType::STANDARD);
    OnEnemyHit();
    // Each fighter hit costs a use, so two fighters in one step wear out an item with health 2. It
    // comes after ProcessHit, which still receives a live item.
    SubtractHealth(1.0f);
  }
  _isThrow = false;  // a throw hurts once
  if (engine::Rigidbody* b = _rigidBody.Get(); b && !_destroyed) {
    const engine::Vector3 v = b->velocity();
    // Bounces the item back and up: a velocity of (10, -5, 0) becomes (-2, 9, 0).
    b->SetVelocity(engine::Vector3(-0.2f * v.x, 0.2f * (v.y + 50.0f), 0.2f * v.z));
  }
}

// ---- Wear ---------------------------------------------------------------------------------------

void PickableItem::ProcessUsedInAttack(CharacterAttack*) {
  engine::Log::Infof("Item: {} used in a blow, health {} -> {}", gameObject()->name, health, health - 1.0f);
  SubtractHealth(1.0f);
}

// The single way health goes down. OnObjectHit runs on each loss, the last included; _destroyed
// keeps the ending from running twice.
void PickableItem::SubtractHealth(float hp) {
  health -= hp;
  OnObjectHit();
  if (health > 0.0f || _destroyed) return;
  if (PickablesManager* pm = Pickables()) pm->ClearPickableItem(this);
  // The carrier lets go before the item is destroyed, so that the hand is not left holding it.
  if (Character* carrier = _picker.Get())
    if (CharacterInteractions* in = carrier->interactions()) in->DropItem(this, 1.0f);
  OnObjectDestroy();
  engine::Log::Infof("Item: {} wore out", gameObject()->name);
  Destroy();
  // Written after Destroy, so an override of Destroy must leave this object alive until it has
  // returned.
  _destroyed = true;
}

// The replacement object is handed to the game and shown before the base class destroys the item,
// so the pieces are in place when it goes.
void PickableItem::Destroy() {
  if (engine::Object* o = objectToActiveOnDestroy.Get()) {
    if (Game* g = Game::instance()) g->AddToBeatEmUp(o->transform());
    o->SetActive(true);
  }
  Item::Destroy();
}

// The manager was given plain pointers to this item, so both the binds and the list are cleared
// before it goes.
void PickableItem::OnDestroy() {
  if (!LevelManager::exists()) return;
  if (PickablesManager* pm = Pickables()) {
    pm->ClearPickableItem(this);
    pm->RemoveFromPickables(this);
  }
}

// The strings are the names scene data uses, so changing one breaks data that holds it. Two
// protected flags are exposed without their underscore.
void PickableItem::Register(engine::TypeRegistry& reg) {
  reg.Enum<Type>(
      "PickableItem.Type",
      {{"SMALL_BOX", Type::SMALL_BOX}, {"BIG_BOX", Type::BIG_BOX}, {"STICK", Type::STICK}, {"PAN", Type::PAN}});
  reg.Enum<PICKABLEBY>("PickableItem.PICKABLEBY",
                       {{"GOOD", PICKABLEBY::GOOD}, {"EVIL", PICKABLEBY::EVIL}, {"BOTH", PICKABLEBY::BOTH}});
  reg.Class<PickableItem>("PickableItem")
      .Base<Item>()
      .Field("pickableBy", &PickableItem::pickableBy)
      .Field("type", &PickableItem::type)
      // "type" names the component in scene data, so data sets the kind through this alias.
      .Field("itemType", &PickableItem::type)
      .Field("canBeThrown", &PickableItem::canBeThrown)
      .Field("collider_DEFAULT", &PickableItem::collider_DEFAULT)
      .Field("collider_PICKED", &PickableItem::collider_PICKED)
      .Field("collider_DROPPING", &PickableItem::collider_DROPPING)
      .Field("meleeDamageAdd", &PickableItem::meleeDamageAdd)
      .Field("rangedDamageAdd", &PickableItem::rangedDamageAdd)
      .Field("health", &PickableItem::health)
      .Field("objectToActiveOnDestroy", &PickableItem::objectToActiveOnDestroy)
      .Field("sfxGroundHit", &PickableItem::sfxGroundHit)
      .Field("sfxHit", &PickableItem::sfxHit)
      .Field("dontCheckDistance", &PickableItem::_dontCheckDistance)
      .Field("startInDefaultState", &PickableItem::_startInDefaultState);
}

}  // namespace qor
