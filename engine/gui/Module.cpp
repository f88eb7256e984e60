/*
 * Registers GuiBehaviour with the type registry, and adds the GUI service together with a hook
 * that runs its pass in the Gui phase.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/gui/GuiSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::gui {

void RegisterTypes(TypeRegistry& reg) { GuiBehaviour::Register(reg); }

void Install(Engine& engine) {
  GuiSystem& g = engine.AddService(std::make_unique<GuiSystem>(engine.config().headless));
  engine.AddHook(Engine::Phase::Gui, [&g] { g.RunPass(); });
}

}  // namespace engine::gui
