/*
 * Holds small independent harbour components that switch objects, set level options or move
 * scenery. The two trigger volumes react to colliders: one follows a chosen object in and out, the
 * other picks its object lists by who controls the two heroes. Both switch objects through SetAll.
 * Two further components act once in Start, and Shippolo computes its pose anew each frame from
 * the game clock.
 */
#include "game/levels/harbour/HarborProps.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"

namespace qor {

namespace {
// Unset or vanished references are skipped, so a list may contain gaps.
void SetAll(const std::vector<engine::Ref<engine::Object>>& objects, bool on) {
  for (const auto& o : objects)
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
// A missing character or commander counts as not CPU, which matters for the last branch of the
// platform volume.
bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }
}  // namespace

// Only the renderer is switched off, so the volume can be seen while editing and still works as a
// trigger.
void LVL_HARBOR_ActivateJumpOnArea::Start() {
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

// Climbs from the collider's object through its parents, so a collider on a child of
// enteringObject counts as the object itself. With enteringObject unset the loop does not run and
// nothing matches.
bool LVL_HARBOR_ActivateJumpOnArea::IsEntering(const engine::Collider& other) const {
  const engine::Object* o = other.gameObject();
  const engine::Object* watched = enteringObject.Get();
  for (; o && watched; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (o == watched) return true;
  return false;
}

void LVL_HARBOR_ActivateJumpOnArea::OnTriggerEnter(engine::Collider& other) {
  if (IsEntering(other)) SetAll(activateObjects, true);
}

void LVL_HARBOR_ActivateJumpOnArea::OnTriggerExit(engine::Collider& other) {
  if (IsEntering(other)) SetAll(activateObjects, false);
}

void LVL_HARBOR_EnableDisableJoin::Start() {
  if (LevelManager::exists()) LevelManager::instance()->SetCanPlayerJoinOrLeave(enableJoin);
}

void LVL_HARBOR_EnterStorage::Start() {
  if (LevelLogic* l = logic.Get()) l->GoTo("CS_ENTER_STORAGE_FIGHT");
}

// A box or body already on the object is left as it is; the defaults are added only where one is
// missing. The body is kinematic so that physics forces do not move the volume.
void LVL_HARBOR_InitializePlatfroms::Awake() {
  if (!gameObject()->GetComponent<engine::BoxCollider>()) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->size = {3.0f, 3.0f, 30.0f};
    box->isTrigger = true;
  }
  if (!gameObject()->GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
}

// A CPU companion walking in changes nothing. The choice is made again at each entry by a human's
// hero, so it follows a change of players.
void LVL_HARBOR_InitializePlatfroms::OnTriggerEnter(engine::Collider& other) {
  const Character* c = other.gameObject() ? other.gameObject()->GetComponentInParent<Character>() : nullptr;
  if (!c || !dynamic_cast<const CharacterCommander_PLAYER*>(c->commander()) || !LevelManager::exists()) return;
  const LevelManager* hub = LevelManager::instance();
  // If Gorm is run by the CPU, the human plays Valix, so Valix's lists apply, and the other way
  // round. The last branch covers two humans and also a hero that is absent. Activation comes
  // first, so an object in both lists of a pair ends up off.
  if (IsCpu(hub->gorm.Get())) {
    SetAll(valixActivate, true);
    SetAll(valixDeactivate, false);
  } else if (IsCpu(hub->valix.Get())) {
    SetAll(gormActivate, true);
    SetAll(gormDeactivate, false);
  } else {
    SetAll(bothActivate, true);
    SetAll(bothDeactivate, false);
  }
}

// The placed position is stored once as the centre of the bobbing.
void Shippolo::Start() { op = transform().position(); }

// The pose is derived from absolute time, so it does not drift and ships with equal settings move
// together. With intensity 1, k is 0.2: the roll swings 0.2 degrees to either side and the
// position 0.2 units along each axis, repeating about every 6.28 s. The same s on all three axes
// makes the ship move along a diagonal.
void Shippolo::Update() {
  const float t = engine::Time::time();
  const float k = intensity * 0.2f;
  if (rotate) transform().SetRotation(engine::Quaternion(glm::radians(engine::Vector3(0.0f, 0.0f, k * std::cos(t)))));
  const float s = k * std::sin(t + 2.0f);
  transform().SetPosition(op - engine::Vector3(s, s, s));
}

void LVL_HARBOR_ActivateJumpOnArea::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_HARBOR_ActivateJumpOnArea>("LVL_HARBOR_ActivateJumpOnArea")
      .Base<engine::Component>()
      .Field("enteringObject", &LVL_HARBOR_ActivateJumpOnArea::enteringObject)
      .Field("activateObjects", &LVL_HARBOR_ActivateJumpOnArea::activateObjects);
}
// The registered value is read once, in Start, so changing it later has no effect on its own.
void LVL_HARBOR_EnableDisableJoin::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_HARBOR_EnableDisableJoin>("LVL_HARBOR_EnableDisableJoin")
      .Base<engine::Component>()
      .Field("enableJoin", &LVL_HARBOR_EnableDisableJoin::enableJoin);
}
void LVL_HARBOR_EnterStorage::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_HARBOR_EnterStorage>("LVL_HARBOR_EnterStorage")
      .Base<engine::Component>()
      .Field("logic", &LVL_HARBOR_EnterStorage::logic);
}
void LVL_HARBOR_InitializePlatfroms::Register(engine::TypeRegistry& reg) {
  using P = LVL_HARBOR_InitializePlatfroms;
  reg.Class<P>("LVL_HARBOR_InitializePlatfroms")
      .Base<engine::Component>()
      .Field("bothActivate", &P::bothActivate)
      .Field("bothDeactivate", &P::bothDeactivate)
      .Field("gormActivate", &P::gormActivate)
      .Field("gormDeactivate", &P::gormDeactivate)
      .Field("valixActivate", &P::valixActivate)
      .Field("valixDeactivate", &P::valixDeactivate);
}
void Shippolo::Register(engine::TypeRegistry& reg) {
  reg.Class<Shippolo>("Shippolo")
      .Base<engine::Component>()
      .Field("rotate", &Shippolo::rotate)
      .Field("intensity", &Shippolo::intensity);
}

}  // namespace qor
