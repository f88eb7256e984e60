#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/items/ItemInterfaces.h"
#include "game/states/CharacterState.h"

namespace engine {
class Object;
}

namespace qor {

class ClimbableElement;

/// A climbing fighter (tag CAN_CLIMB) on a climbable ledge: vaulting a low box, climbing onto a
/// box, or hanging from a high bar (swing, kick, jump to the next bar, climb up, let go). The kind
/// of climb is a small object of its own chosen from the ledge's height and settings. Melee attacks
/// do nothing while climbing; other blows hurt as anywhere.
class CharacterState_CLIMB : public CharacterState {
 public:
  /// A roof point more than this above the floor point is a bar to hang from.
  static constexpr float BAR_HEIGHT = 4.0f;

  class ClimbType {
   public:
    enum class State {
      MOVE_TO_JUMP_POINT = 0,
      JUMP_BEGIN = 1,
      JUMP_LOOP = 2,
      SWING_JUMP_CLIMB = 3,
      SWING_JUMP_FALL = 4,
      JUMP_CLIMB = 5,
      STAND_UP = 6,
      JUMP_ABORT = 7,
      FALL_RIGHT = 8,
      FALLING_RIGHT = 9,
    };
    virtual ~ClimbType() = default;
    virtual void End() {}
    virtual void Update() {}
    void Begin(CharacterState_CLIMB* parentState) { _parentState = parentState; }
    /// Clears the ledge search offset, lets prompts show again and stands the fighter.
    void Exit();
    [[nodiscard]] State state() const { return _state; }

   protected:
    /// The walk to the floor point shared by the kinds; true once the climb has started.
    bool Approach(int kind);
    /// The two last steps of a climb onto the roof point.
    void ClimbAndStandUp();

    CharacterState_CLIMB* _parentState = nullptr;  // the state owns the kind
    State _state = State::MOVE_TO_JUMP_POINT;
    float _time = 0.0f;
  };

  /// Hanging from a high bar.
  class ClimbTypeH : public ClimbType {
   public:
    explicit ClimbTypeH(float direction) : _direction(direction) {}
    void Update() override;
    void End() override;
    void SyncSwingAnim(bool swingingOrAttacking);
    void CreateHint();
    [[nodiscard]] float swingDir() const { return _swingDir; }
    [[nodiscard]] float swingAmp() const { return _swingAmp; }
    [[nodiscard]] float swingAng() const { return _swingAng; }
    [[nodiscard]] int attacks() const { return _attacks; }
    [[nodiscard]] bool swingingOrAttacking() const { return _swingingOrAttacking; }
    [[nodiscard]] const std::string& swingCurrentAnim() const { return _swingCurrentAnim; }
    [[nodiscard]] float direction() const { return _direction; }

   private:
    void Loop();
    [[nodiscard]] float MidFrame(const std::string& clip) const;

    float _direction = 1.0f;
    bool _readyToAttack = false;
    float _swingDir = 1.0f;
    float _swingAmp = 1.0f;
    float _swingAng = 0.0f;
    float _swingAngSmooth = 0.0f;
    float _swingForce = 0.0f;
    std::string _swingCurrentAnim = "climb_loop_RR-";
    int _attacks = 0;
    std::map<std::string, float> _midFrames{
        {"climb_loop_R-", 0.25f}, {"climb_loop_R+", 0.25f}, {"climb_loop_RR-", 0.42f}, {"climb_loop_RR+", 0.42f},
        {"climb_loop_L-", 0.35f}, {"climb_loop_L+", 0.35f}, {"climb_loop_LL-", 0.42f}, {"climb_loop_LL+", 0.42f},
    };
    engine::Vector3 _groundPoint{0.0f};
    float _frameMul = 0.2f;
    bool _swingingOrAttacking = false;
    engine::Ref<engine::Object> _hint;
  };

  /// Climbing onto a box and standing on top.
  class ClimbTypeL : public ClimbType {
   public:
    void Update() override;
  };

  /// Vaulting over a low box, landing beyond it at ground level.
  class ClimbTypeOlioCuore : public ClimbType {
   public:
    void Update() override;
  };

  void Begin() override;
  void Update() override;
  void End() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  /// Computes the floor and roof points and picks the kind; a ledge without edge queries stands the
  /// fighter again.
  void SetClimbable(ClimbableElement* element);
  [[nodiscard]] ClimbableElement* climbable() const { return _climbableElement.Get(); }
  [[nodiscard]] ClimbType* climb() const { return _climb.get(); }
  [[nodiscard]] const engine::Vector3& climbFloorPoint() const { return _climbFloorPoint; }
  [[nodiscard]] const engine::Vector3& climbRoofPoint() const { return _climbRoofPoint; }
  [[nodiscard]] bool climbUp() const { return _climbUp; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CLIMB"; }

 protected:
  /// The ledge's settings (all off for a ledge that has none).
  [[nodiscard]] ClimbSettings Settings() const;
  [[nodiscard]] const IClimbableElement* Edge() const;

  engine::Ref<ClimbableElement> _climbableElement;
  engine::Vector3 _climbFloorPoint{0.0f};
  engine::Vector3 _climbRoofPoint{0.0f};
  bool _climbUp = false;
  std::unique_ptr<ClimbType> _climb;
};

}  // namespace qor
