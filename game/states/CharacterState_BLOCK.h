#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "game/states/CharacterState.h"

namespace qor {

/// The block pose: plays the block clip once and stands again. A plain block protects from
/// nothing; the heroes' block states decide what a block stops.
class CharacterState_BLOCK : public CharacterState {
 public:
  void Begin() override;
  void Update() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCK"; }
};

/// Held by enemies. Items, projectiles and thrown bodies do not hurt a held fighter; melee attacks
/// do. It never leaves by itself: the heroes' forms break free and the director's rules release it.
class CharacterState_BLOCKED : public CharacterState {
 public:
  void Begin() override;
  void Update() override;
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  /// Keeps a copy of the fighters that hold this one.
  void SetBlockers(const std::vector<Character*>& blockers);
  /// The holders that still exist.
  [[nodiscard]] std::vector<Character*> blockers() const;
  /// Seconds held.
  [[nodiscard]] float heldTime() const { return _time; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCKED"; }

 protected:
  std::vector<engine::Ref<Character>> _blockers;
  float _time = 0.0f;
};

}  // namespace qor
