/*
 * Registers the keyframe animation types and, on install, their resource loaders and a per-frame
 * hook. The hook advances the enabled AnimationPlayers and then the enabled Animators, both by the
 * same scaled delta.
 */
#include <exception>
#include <vector>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine::anim {

namespace {

template <typename T>
void AdvanceAll(float dt) {
  // A snapshot of handles: sampling may activate, deactivate or destroy objects.
  std::vector<Ref<T>> live;
  for (T* p : T::All()) live.emplace_back(p);
  for (auto& r : live) {
    // Resolved again right before use, so a component destroyed or disabled by an earlier one in
    // this pass is skipped.
    T* p = r.Get();
    if (!p || !p->isActiveAndEnabled()) continue;
    // The try sits inside the loop, so a component that throws loses its own advance while the
    // rest still run.
    try {
      p->Advance(dt);
    } catch (const std::exception& e) {
      Log::Errorf("Keyframe animation on \"{}\" threw: {}", p->name(), e.what());
    } catch (...) {
      Log::Errorf("Keyframe animation on \"{}\" threw an unknown exception", p->name());
    }
  }
}

}  // namespace

void RegisterTypes(TypeRegistry& reg) {
  AnimationPlayer::Register(reg);
  Animator::Register(reg);
}

void Install(Engine& engine) {
  RegisterAnimationClipLoader();
  RegisterAnimatorControllerLoader();
  engine.AddHook(Engine::Phase::Animation, [] {
    const float dt = Time::deltaTime();
    AdvanceAll<AnimationPlayer>(dt);
    AdvanceAll<Animator>(dt);
  });
}

}  // namespace engine::anim
