/*
 * Builds the engine's subsystems, drives them through one frame at a time and tears them down
 * again. The constructor creates the routines, world and scene manager before it runs the
 * configured install callback, which can add services and phase hooks. Frame then interleaves
 * direct calls into those subsystems with RunHooks, so the order of its lines is the order modules
 * see.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

// The current-engine pointer is set first, so code called during construction can already use
// Current. Types are registered before install runs.
Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  g_engine = this;
  Time::Reset();
  Random::InitState(config_.seed != 0 ? config_.seed
                                      : static_cast<std::uint32_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count()));
  Resources::SetContentRoot(config_.contentDir);
  Resources::SetGeneratedRoot(config_.generatedDir);
  Resources::UnloadAll();
  Resources::RegisterDefaultLoaders();
  Layers::Reset();
  Layers::LoadFromContent();
  routines_ = std::make_unique<RoutineScheduler>();
  world_ = std::make_unique<World>();
  scenes_ = std::make_unique<SceneManager>();
  if (config_.registerTypes) config_.registerTypes(TypeRegistry::Get());
  if (config_.install) config_.install(*this);
}

Engine::~Engine() {
  world_->Clear();
  routines_->Clear();
  Resources::UnloadAll();
  world_->Clear();
  // Services go newest first, while the world, scenes and routines still exist. Each index entry
  // is erased before its service is destroyed, so GetService cannot return a dying one.
  while (!services_.empty()) {
    serviceIndex_.erase(services_.back().type);
    services_.pop_back();
  }
  scenes_.reset();
  world_.reset();
  routines_.reset();
  if (g_engine == this) g_engine = nullptr;
}

void Engine::SceneStarting() {
  fixedAccumulator_ = 0;
  Time::SetTimeScale(1.0f);
  Time::RestartSceneTime();
  RunHooks(Phase::SceneStarting);
}

void Engine::AddHook(Phase phase, std::function<void()> fn, int order) {
  auto& list = hooks_[static_cast<int>(phase)];
  Hook h{order, std::move(fn)};
  // upper_bound places a hook after those of equal order, so ties run in the order they were
  // added.
  auto it = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
  list.insert(it, std::move(h));
}

// A std::exception from one hook is logged and the remaining hooks still run.
void Engine::RunHooks(Phase p) {
  for (auto& h : hooks_[static_cast<int>(p)]) {
    try {
      h.fn();
    } catch (const std::exception& e) {
      Log::Errorf("Engine phase {} threw: {}", static_cast<int>(p), e.what());
    }
  }
}

void Engine::Frame(double unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  ++frames_;
  RunHooks(Phase::Input);

  // Fixed steps follow the scaled clock: none at time scale 0, more at higher scales.
  const double fixed = Time::fixedDeltaTime();
  fixedAccumulator_ += Time::deltaTime();
  // With a fixed step of 0.02 and frames of 0.015, the first frame runs no step, the second runs
  // one and carries 0.01 over. The small tolerance keeps rounding from delaying a step that is
  // due.
  while (fixed > 0 && fixedAccumulator_ >= fixed - 1e-9) {
    fixedAccumulator_ -= fixed;
    Time::SetInFixedStep(true);
    world_->RunFixedUpdate();
    RunHooks(Phase::PhysicsStep);
    routines_->ResumeFixedStep();
    Time::SetInFixedStep(false);
  }

  world_->RunStart();
  world_->RunUpdate();

  routines_->ResumeFrame();
  world_->RunInvokes();
  RunHooks(Phase::Tweens);
  RunHooks(Phase::Navigation);
  RunHooks(Phase::Animation);

  world_->RunLateUpdate();
  RunHooks(Phase::AfterLateUpdate);

  world_->FlushDestroys();

  RunHooks(Phase::Render);
  RunHooks(Phase::Gui);
  RunHooks(Phase::Present);

  routines_->ResumeEndOfFrame();
  // Removes what the end-of-frame routines destroyed, before a pending scene change is applied
  // last.
  world_->FlushDestroys();
  RunHooks(Phase::EndOfFrame);
  scenes_->ApplyPending(config_.headless);
}

}  // namespace engine
