#include "engine/Modules.h"

#include "engine/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/SdlBackend.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

EngineConfig WithAllModules(EngineConfig config) {
  config.registerTypes = &RegisterEngineTypes;
  config.install = &InstallModules;
  return config;
}

void RegisterEngineTypes(TypeRegistry& reg) {
  physics::RegisterTypes(reg);
  nav::RegisterTypes(reg);
  render::RegisterTypes(reg);
  sprite::RegisterTypes(reg);
  anim::RegisterTypes(reg);
  particles::RegisterTypes(reg);
  input::RegisterTypes(reg);
  audio::RegisterTypes(reg);
  tween::RegisterTypes(reg);
  timeline::RegisterTypes(reg);
  gui::RegisterTypes(reg);
  platform::RegisterTypes(reg);
}

void InstallModules(Engine& engine) {
  // Order matters where modules depend on each other: input and render before the rest.
  render::Install(engine);
  input::Install(engine);
  audio::Install(engine);
  physics::Install(engine);
  nav::Install(engine);
  sprite::Install(engine);
  anim::Install(engine);
  particles::Install(engine);
  tween::Install(engine);
  timeline::Install(engine);
  gui::Install(engine);
  platform::Install(engine);
  // The input layer owns SDL's event queue; the developer GUI gets its copy of each event from it.
  auto* sdl = engine.GetService<SdlInputBackend>();
  auto* gui = engine.GetService<GuiSystem>();
  if (sdl && gui) sdl->AddRawEventListener([gui](const void* e) { gui->ProcessSdlEvent(e); });
}

}  // namespace engine
