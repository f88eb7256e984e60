/*
 * Moves a gate to one of two marker objects and plays a sound on the way. Open and Close start the
 * same Slide coroutine with their own marker and sound, and Slide holds isMoving true until the
 * travel is over. IsOpen reads that flag together with the gate's position.
 */
#include "game/levels/harbour/GateHarbor.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"

namespace qor {

// The routine is hosted by Game and carries the gate's life token; without a Game the call does
// nothing.
void GateHarbor::Open() {
  if (Game* g = Game::instance()) g->StartRoutine(Slide(openPos, openSound), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

void GateHarbor::Close() {
  if (Game* g = Game::instance()) g->StartRoutine(Slide(closePos, closeSound), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

// The 0.01 tolerance absorbs rounding at the end of the tween.
bool GateHarbor::IsOpen() const {
  return openPos && !isMoving && glm::length(transform().position() - openPos->transform().position()) < 0.01f;
}

engine::Routine GateHarbor::Slide(engine::Ref<engine::Object> target, std::string sound) {
  isMoving = true;
  engine::Log::Info(name() + (target.Get() == openPos.Get() ? ": the gate opens" : ": the gate closes"));
  if (AudioManager* a = AudioManager::instance(); a && !sound.empty())
    eventGate = a->PlayEvent(sound, transform().position(), 1.0f);
  if (target) engine::Tweens::Move(transform(), target->transform().position(), 2.0f);
  co_await engine::WaitForSeconds(2.0f);
  // A pause still in force after the 2 s also delays clearing isMoving and stopping the sound.
  co_await engine::WaitFor(Game::stopOnPause());
  isMoving = false;
  if (eventGate.IsValid()) {
    eventGate.Stop(engine::StopMode::Immediate);
    eventGate.Release();
  }
  eventGate = {};
}

void GateHarbor::Register(engine::TypeRegistry& reg) {
  reg.Class<GateHarbor>("GateHarbor")
      .Base<engine::Component>()
      .Field("closePos", &GateHarbor::closePos)
      .Field("openPos", &GateHarbor::openPos)
      .Field("openSound", &GateHarbor::openSound)
      .Field("closeSound", &GateHarbor::closeSound);
}

}  // namespace qor
