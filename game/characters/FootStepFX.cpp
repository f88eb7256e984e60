#include "game/characters/FootStepFX.h"

#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"

namespace qor {

IPoolable* FootStepFX::PullFromPool() {
  if (!_animator.Get()) _animator = gameObject()->GetComponent<engine::SpriteAnimator>();
  TimePoolable::PullFromPool();  // awake first: a sleeping animator cannot start a clip
  if (engine::SpriteAnimator* a = _animator.Get(); a && !animNames.empty())
    a->Play(animNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(animNames.size())))]);
  return this;
}

void FootStepFX::Update() {
  TimePoolable::Update();  // may hand the puff back to its pool; it still drifts this frame
  transform().SetPosition(transform().position() + windVector * engine::Time::deltaTime());
}

}  // namespace qor
