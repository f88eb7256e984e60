#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/net/Http.h"
#include "engine/platform/PushMessaging.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::platform {

void RegisterTypes(TypeRegistry&) {}

void Install(Engine& engine) {
  // Downloads (the notifications document) complete at the end of each frame from the start.
  net::Install(engine);
  // Push-service answers reach the game at the start of a frame, on the main thread.
  engine.AddHook(Engine::Phase::Input, [] { PushMessaging::DeliverPending(); }, -100);
}

}  // namespace engine::platform
