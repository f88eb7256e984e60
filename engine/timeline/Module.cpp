/*
 * Registers the director type and adds an animation-phase hook that ticks the active directors
 * with the scaled and unscaled frame deltas.
 */
#include <exception>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine::timeline {

void RegisterTypes(TypeRegistry& reg) { PlayableDirector::Register(reg); }

void Install(Engine& engine) {
  TimelineTypes::RegisterBuiltIns();
  // Before the animators (same phase, lower order), so what a timeline starts shows this frame.
  engine.AddHook(
      Engine::Phase::Animation,
      [] {
        // A tick runs behaviours that may create or destroy directors and so change the list
        // behind All(). Iterating over a copy of Refs keeps the loop valid, and a destroyed
        // director reads as null.
        std::vector<Ref<PlayableDirector>> live;
        for (PlayableDirector* d : PlayableDirector::All()) live.emplace_back(d);
        const double scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        for (auto& r : live) {
          PlayableDirector* d = r.Get();
          if (!d || !d->isActiveAndEnabled()) continue;
          // An exception ends this director's tick only; the ones after it still run.
          try {
            d->Tick(scaled, unscaled);
          } catch (const std::exception& e) {
            Log::Errorf("PlayableDirector on \"{}\" threw: {}", d->name(), e.what());
          }
        }
      },
      -100);
}

}  // namespace engine::timeline
