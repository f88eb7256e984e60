/*
 * Carries objects by rewriting their position on trigger callbacks, without force or velocity.
 * OnTriggerStay first chooses which object to move: the nearest one holding a pickable, searching
 * upward from the collider, or else the touched object itself if its tag or MoveAllObjects admits
 * it. It then shifts that object along DirectionVector by one physics step's worth of speed.
 */
#include "game/levels/supermarket/ConveyorBelt.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/items/ItemInterfaces.h"

namespace qor {

void ConveyorBelt::Start() {
  // The volume's own sprite is an editing marker.
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

// The vectors have length 1, so speed alone sets the pace. FORWARD and BACKWARD run along z, not
// y.
engine::Vector3 ConveyorBelt::DirectionVector(ConveyorBeltDirection d) {
  switch (d) {
    case ConveyorBeltDirection::LEFT: return {-1.0f, 0.0f, 0.0f};
    case ConveyorBeltDirection::RIGHT: return {1.0f, 0.0f, 0.0f};
    case ConveyorBeltDirection::FORWARD: return {0.0f, 0.0f, 1.0f};
    case ConveyorBeltDirection::BACKWARD: return {0.0f, 0.0f, -1.0f};
  }
  // Reached only by a value outside the enum; a zero vector leaves the object where it is.
  return engine::Vector3(0.0f);
}

void ConveyorBelt::OnTriggerStay(engine::Collider& other) {
  if (!IsEnabled || !other.gameObject()) return;
  if (Game* g = Game::instance(); g && g->isPaused()) return;
  engine::Object* o = other.gameObject();
  // A fighter's or an item's colliders may sit on a child: carry the object that owns the pickable.
  engine::Object* carried = nullptr;
  // The walk starts at the collider's own object and ends at the first pickable or at the root,
  // whose parent is null.
  for (engine::Object* p = o; p && !carried; p = p->transform().parent() ? p->transform().parent()->gameObject() : nullptr)
    if (p->GetComponent<IPickableItem>()) carried = p;
  // The tag is read on the touched object only, never on its parents, and that object is the one
  // moved.
  if (!carried && (o->CompareTag("Draggable") || MoveAllObjects)) carried = o;
  if (!carried) return;
  // With speed 0.1 and a fixed step of 0.02 s, one call moves the object 0.002 units.
  carried->transform().SetPosition(carried->transform().position() +
                                   DirectionVector(direction) * (speed * engine::Time::fixedDeltaTime()));
}

void ConveyorBelt::Register(engine::TypeRegistry& reg) {
  using D = ConveyorBeltDirection;
  reg.Enum<D>("ConveyorBelt.ConveyorBeltDirection",
              {{"LEFT", D::LEFT}, {"RIGHT", D::RIGHT}, {"FORWARD", D::FORWARD}, {"BACKWARD", D::BACKWARD}});
  reg.Class<ConveyorBelt>("ConveyorBelt")
      .Base<engine::Component>()
      .Field("IsEnabled", &ConveyorBelt::IsEnabled)
      .Field("direction", &ConveyorBelt::direction)
      .Field("speed", &ConveyorBelt::speed)
      .Field("MoveAllObjects", &ConveyorBelt::MoveAllObjects);
}

}  // namespace qor
