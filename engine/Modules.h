#pragma once

#include "engine/Engine.h"

namespace engine {

class TypeRegistry;

/// `config` with every module installed (the game and its tests use this).
EngineConfig WithAllModules(EngineConfig config);

/// Registers every engine component and record type that data can name.
void RegisterEngineTypes(TypeRegistry& reg);
/// Creates each module's services and frame hooks for `engine` (as its config asks).
void InstallModules(Engine& engine);

// Each module provides these two (engine/<module>/Module.cpp).
#define QOR_ENGINE_MODULE(ns)                 \
  namespace ns {                              \
  void RegisterTypes(::engine::TypeRegistry&); \
  void Install(::engine::Engine&);             \
  }
QOR_ENGINE_MODULE(physics)
QOR_ENGINE_MODULE(nav)
QOR_ENGINE_MODULE(render)
QOR_ENGINE_MODULE(sprite)
QOR_ENGINE_MODULE(anim)
QOR_ENGINE_MODULE(particles)
QOR_ENGINE_MODULE(input)
QOR_ENGINE_MODULE(audio)
QOR_ENGINE_MODULE(tween)
QOR_ENGINE_MODULE(timeline)
QOR_ENGINE_MODULE(gui)
QOR_ENGINE_MODULE(platform)
#undef QOR_ENGINE_MODULE

}  // namespace engine
