#pragma once
#include <memory>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState.h"

namespace qor {

class IJumpableElement;
class JumpableElement;

/// A jump across a gap marked by a jumpable ledge: the fighter walks to the take-off point, jumps
/// horizontally to the right and lands beyond the far side. Melee attacks do nothing meanwhile.
class CharacterState_JUMP : public CharacterState {
 public:
  /// The kind of jump, a small object the state drives every frame.
  class JumpType {
   public:
    enum class State { MOVE_TO_JUMP_POINT = 0, JUMP_BEGIN = 1, JUMP_LOOP = 2, JUMP_END = 3, JUMP_ABORT = 4 };
    virtual ~JumpType() = default;
    void Begin(CharacterState_JUMP* parentState) { _parentState = parentState; }
    virtual void Update() {}
    /// Stands the fighter again.
    void Exit();
    [[nodiscard]] State state() const { return _state; }

   protected:
    CharacterState_JUMP* _parentState = nullptr;  // the state owns the kind
    State _state = State::MOVE_TO_JUMP_POINT;
    float _time = 0.0f;
  };
  /// The horizontal jump (always toward +x).
  class JumpL : public JumpType {
   public:
    void Update() override;
  };

  void Update() override;
  void End() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  /// Takes the take-off and landing points from the ledge's edge (brought to the ground and the
  /// walkable area). A ledge without edge queries stands the fighter again.
  void SetJumpable(JumpableElement* element);
  [[nodiscard]] JumpableElement* jumpable() const { return _jumpableElement.Get(); }
  [[nodiscard]] const engine::Vector3& jumpStartPoint() const { return _jumpStartPoint; }
  [[nodiscard]] const engine::Vector3& jumpEndPoint() const { return _jumpEndPoint; }
  [[nodiscard]] JumpType* jump() const { return _jump.get(); }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_JUMP"; }

  /// `edgePoint` brought down to the ground and then to the walkable area within 10 units.
  [[nodiscard]] static engine::Vector3 GroundedMeshPoint(const engine::Vector3& edgePoint);

 protected:
  engine::Ref<JumpableElement> _jumpableElement;
  engine::Vector3 _jumpStartPoint{0.0f};
  engine::Vector3 _jumpEndPoint{0.0f};
  std::unique_ptr<JumpType> _jump;
};

/// A drop from a height onto a ground point: intro, an accelerating fall, stand up.
class CharacterState_FALL : public CharacterState {
 public:
  enum class State { INTRO = 0, LOOP = 1, OUTRO = 2 };

  void Begin() override;
  void Update() override;
  /// Sets the fall speed (10 by default); returns the state for chaining.
  CharacterState_FALL* SetFallSpeed(float fallSpeed) {
    _fallSpeed = fallSpeed;
    return this;
  }
  void SetGround(const engine::Vector3& groundPoint) { _groundPoint = groundPoint; }
  [[nodiscard]] State state() const { return _state; }
  [[nodiscard]] const engine::Vector3& groundPoint() const { return _groundPoint; }
  [[nodiscard]] float fallTime() const { return _fallTime; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_FALL"; }

 protected:
  State _state = State::INTRO;
  engine::Vector3 _groundPoint{0.0f};
  float _fallTime = 0.0f;
  float _fallSpeed = 10.0f;
};

}  // namespace qor
