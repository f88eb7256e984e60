#include "game/characters/FootStepFX.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace qor {

void FootStepFX::Update() {
  TimePoolable::Update();  // may hand the puff back to its pool; it still drifts this frame
  transform().SetPosition(transform().position() + windVector * engine::Time::deltaTime());
}

}  // namespace qor
