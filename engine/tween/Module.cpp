/*
 * Installs the tween manager as an engine service, updates it in the Tweens phase and restarts its
 * random sequence when a scene starts.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

void RegisterTypes(TypeRegistry&) {}

void Install(Engine& engine) {
  auto& manager = engine.AddService(std::make_unique<TweenManager>(engine.config().seed));
  // Both hooks keep this pointer, so the service must outlive them.
  TweenManager* m = &manager;
  engine.AddHook(Engine::Phase::Tweens, [m]() { m->Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  engine.AddHook(Engine::Phase::SceneStarting, [m]() { m->RestartRandom(); });
}

}  // namespace engine::tween
