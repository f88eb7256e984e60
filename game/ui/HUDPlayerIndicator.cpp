/*
 * Places a bouncing marker over a hero and removes it after about four seconds. A static list
 * shared by the markers pairs each followed object with its marker, and SetTarget uses it to
 * replace an older one. LateUpdate projects the target through the game camera into the local
 * space of the screen camera, where Start attached the marker.
 */
#include "game/ui/HUDPlayerIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"

namespace qor {

using engine::Vector3;

void HUDPlayerIndicator::Prune() {
  std::erase_if(_existingIndicators, [](const Entry& e) { return !e.target || !e.marker; });
}

HUDPlayerIndicator* HUDPlayerIndicator::For(const engine::Object* o) {
  for (const Entry& e : _existingIndicators)
    if (o && e.target.Get() == o) return e.marker.Get();
  return nullptr;
}

std::size_t HUDPlayerIndicator::LiveCount() {
  Prune();
  return _existingIndicators.size();
}

HUDPlayerIndicator* HUDPlayerIndicator::SetTarget(engine::Transform* t) {
  // Pruning first leaves only live targets in the list, so a null t matches no entry.
  Prune();
  engine::Object* o = t ? t->gameObject() : nullptr;
  for (auto it = _existingIndicators.begin(); it != _existingIndicators.end(); ++it) {
    if (it->target.Get() != o) continue;
    // A marker given its own target again must not destroy itself; its entry is just renewed.
    if (HUDPlayerIndicator* old = it->marker.Get(); old && old != this) engine::Object::Destroy(old->gameObject());
    _existingIndicators.erase(it);
    break;
  }
  _target = o;
  if (o) _existingIndicators.push_back(Entry{o, this});
  return this;
}

Vector3 HUDPlayerIndicator::GameWorldToScreenCamera(const Vector3& world) {
  CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return Vector3(0.0f);
  const Vector3 v = cam->WorldToViewportPoint(world);
  const Vector3 res = CameraManager::SCREEN_RESOLUTION;
  // Viewport coordinates run from 0 to 1 and are shifted so the centre is 0. At 1280 by 720, a
  // viewport point (0.75, 0.5) becomes (320, 0).
  return Vector3(v.x * res.x - res.x * 0.5f, v.y * res.y - res.y * 0.5f, 0.0f);
}

void HUDPlayerIndicator::Start() {
  if (engine::Object* screen = engine::Object::FindWithTag("MainCamera"))
    transform().SetParent(&screen->transform(), false);
}

void HUDPlayerIndicator::LateUpdate() {
  // The countdown starts before the target check, so a marker without a target expires too.
  if (!_initialized) {
    _initialized = true;
    StartRoutine(FadeOut());
  }
  engine::Object* target = _target.Get();
  if (!target) return;
  // With a height of 720 the marker bobs between 0 and 72 units, about every 0.79 seconds.
  const float bounce = CameraManager::SCREEN_RESOLUTION.y * 0.1f * std::abs(std::cos(4.0f * engine::Time::time()));
  Vector3 p = GameWorldToScreenCamera(target->transform().position()) + Vector3(0.0f, bounce, 0.0f) + offset;
  // In front of the screen camera, like every element under it.
  p.z = 1.0f;
  transform().SetLocalPosition(p);
}

engine::Routine HUDPlayerIndicator::FadeOut() {
  // The time is split into one-second waits so that the pause wait can hold the count between
  // them.
  for (int i = 0; i < 4; ++i) {
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitFor(Game::stopOnPause());
  }
  engine::Object::Destroy(gameObject());
}

void HUDPlayerIndicator::OnDestroy() {
  // The handle to this marker may already read as empty during destruction, so empty entries are
  // erased as well.
  std::erase_if(_existingIndicators, [this](const Entry& e) { return e.marker.Get() == this || !e.marker; });
}

void HUDPlayerIndicator::Register(engine::TypeRegistry& reg) {
  reg.Class<HUDPlayerIndicator>("HUDPlayerIndicator")
      .Base<engine::Component>()
      .Field("offset", &HUDPlayerIndicator::offset);
}

}  // namespace qor
