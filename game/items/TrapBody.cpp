/*
 * Sets up the physics parts a trap needs and tells the two heroes apart from other characters.
 */
#include "game/items/TrapBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/core/LevelManager.h"

namespace qor {

void MakeTrapBody(engine::Object& o, engine::Ref<engine::BoxCollider>& collider,
                  engine::Ref<engine::Rigidbody>& rigidbody) {
  auto* box = o.GetComponent<engine::BoxCollider>();
  if (!box) box = o.AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  collider = box;
  auto* body = o.GetComponent<engine::Rigidbody>();
  if (!body) body = o.AddComponent<engine::Rigidbody>();
  // These values are written even when the body already existed, so its earlier settings are
  // replaced.
  body->mass = 0.1f;
  body->drag = 1.0f;
  body->angularDrag = 0.01f;
  body->useGravity = false;
  body->isKinematic = false;
  rigidbody = body;
}

bool IsHero(const Character* c) {
  // Without the null check, a null `c` would match a hero slot that is empty.
  if (!c || !LevelManager::exists()) return false;
  const LevelManager* hub = LevelManager::instance();
  return c == hub->gorm.Get() || c == hub->valix.Get();
}

}  // namespace qor
