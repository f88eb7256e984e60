#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/input/SdlBackend.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine::input {

void RegisterTypes(TypeRegistry&) {}

// Services: InputManager (the mapping layer and device state), ScriptedDevice (always there, so
// tests and headless runs can drive input), SdlInputBackend (windowed runs only).
void Install(Engine& engine) {
  auto& manager = engine.AddService<InputManager>(std::make_unique<InputManager>());
  manager.LoadMapsFromContent("input/maps");
  auto& scripted = engine.AddService<ScriptedDevice>(std::make_unique<ScriptedDevice>(manager));
  if (!engine.config().inputScript.empty()) scripted.LoadScriptFile(engine.config().inputScript);

  SdlInputBackend* sdl = nullptr;
  if (!engine.config().headless) sdl = &engine.AddService<SdlInputBackend>(std::make_unique<SdlInputBackend>(manager));

  Engine* eng = &engine;
  // Early in the input phase, so other input-phase hooks read this frame's state.
  engine.AddHook(
      Engine::Phase::Input,
      [eng, &manager, &scripted, sdl] {
        manager.BeginFrame();
        scripted.Apply(eng->frames());
        if (sdl) sdl->Poll();
        manager.Update();
        if (sdl) sdl->ApplyVibration(Time::unscaledTimeAsDouble());
      },
      -100);
}

}  // namespace engine::input
