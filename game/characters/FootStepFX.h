#pragma once
#include "engine/base/Math.h"
#include "game/core/PoolManager.h"

namespace qor {

/// A pooled puff of dust under a stepping foot. So far it lives its pooled time and drifts with
/// the wind; the random puff clip comes with the hit and ground effects.
class FootStepFX : public TimePoolable {
 public:
  /// Units per second the puff drifts.
  engine::Vector3 windVector{0.0f};

  void Update() override;
};

}  // namespace qor
