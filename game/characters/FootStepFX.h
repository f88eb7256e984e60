#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/core/PoolManager.h"

namespace engine {
class SpriteAnimator;
}  // namespace engine

namespace qor {

/// A pooled puff of dust under a stepping foot: each pull plays one of `animNames` at random; it
/// lives its pooled time and drifts with the wind.
class FootStepFX : public TimePoolable {
 public:
  /// The puff clips of the template, one chosen per pull.
  std::vector<std::string> animNames;
  /// Units per second the puff drifts.
  engine::Vector3 windVector{0.0f};

  IPoolable* PullFromPool() override;
  void Update() override;

 private:
  engine::Ref<engine::SpriteAnimator> _animator;
};

}  // namespace qor
