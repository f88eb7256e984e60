#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine::particles {

void RegisterTypes(TypeRegistry& reg) { ParticleSystem::Register(reg); }

void Install(Engine& engine) {
  ParticleSystem::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
  // After Update and the routines, with the animators: particles follow objects moved this frame.
  engine.AddHook(Engine::Phase::Animation, [] { ParticleSystem::SimulateAll(Time::deltaTime()); }, 10);
}

}  // namespace engine::particles
