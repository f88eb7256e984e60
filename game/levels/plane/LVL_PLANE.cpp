/*
 * Turns three cutscene cues into changes on one sound emitter: inside, outside and the end of the
 * plane. The cues are registered as methods so they can be reached by name, and each does nothing
 * without an emitter.
 */
#include "game/levels/plane/LVL_PLANE.h"

#include "engine/audio/AudioEventEmitter.h"
#include "engine/reflect/TypeRegistry.h"

namespace qor {

void LVL_PLANE::PlaneInsideOn() {
  if (engine::AudioEventEmitter* e = planeSound.Get()) e->SetParameter("Inside", 10.0f);
}
void LVL_PLANE::PlaneInsideOff() {
  if (engine::AudioEventEmitter* e = planeSound.Get()) e->SetParameter("Inside", 0.0f);
}
void LVL_PLANE::PlaneDie() {
  engine::AudioEventEmitter* e = planeSound.Get();
  if (!e) return;
  // The parameter is set before the stop, while the event is still playing.
  e->SetParameter("Die", 1.0f);
  e->Stop();
}

void LVL_PLANE::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_PLANE>("LVL_PLANE")
      .Base<engine::Component>()
      .Field("planeSound", &LVL_PLANE::planeSound)
      .Method("PlaneInsideOn", &LVL_PLANE::PlaneInsideOn)
      .Method("PlaneInsideOff", &LVL_PLANE::PlaneInsideOff)
      .Method("PlaneDie", &LVL_PLANE::PlaneDie);
}

}  // namespace qor
