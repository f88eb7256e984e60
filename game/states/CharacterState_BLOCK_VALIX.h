#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/states/CharacterState_BLOCK.h"

namespace qor {

class CharacterSlot;

/// The second hero's block, mostly a dodge. On its first frame it reads the stick and what is around
/// him and picks one kind: the arm block, a dodge down to either side, a jump back, a dodge forward
/// through the enemies, a side step in depth, or the leap over an enemy reeling bent over in front;
/// with a kick-back surface or an item close in front it starts a double kick backwards off it instead.
/// Every kind but the arm block turns any blow into nothing; the arm block stops blows from the front.
class CharacterState_BLOCK_VALIX : public CharacterState_BLOCK {
 public:
  /// One block kind: INTRO, LOOP, OUTRO, then the parent stands again.
  class BlockType {
   public:
    enum class STATE { INTRO = 0, LOOP = 1, OUTRO = 2 };
    virtual ~BlockType() = default;
    /// An attack press leaves the block for an attack.
    [[nodiscard]] virtual bool canAttack() const { return true; }
    virtual void Begin(CharacterState_BLOCK_VALIX* parentState) { _parentState = parentState; }
    virtual void Update() {}
    /// Whether `attack` does nothing while this kind runs.
    [[nodiscard]] virtual bool IsBlocking(CharacterAttack* /*attack*/) const { return true; }
    /// The block is left before the kind has finished (from outside): undo what it changed.
    virtual void Abort() {}
    /// Name in log lines and tests.
    [[nodiscard]] virtual const char* Name() const = 0;
    [[nodiscard]] STATE state() const { return _state; }

   protected:
    [[nodiscard]] Character* hero() const;
    [[nodiscard]] bool ClipEnded() const;
    [[nodiscard]] bool HasEvent(const std::string& e) const;
    void Play(const std::string& clip, float fps = 0.0f);
    [[nodiscard]] bool BlockHeld() const;
    /// Back to standing; the kind starts over next time.
    void ToIdle();
    void PlaySound(const std::string& path) const;
    CharacterState_BLOCK_VALIX* _parentState = nullptr;
    STATE _state = STATE::INTRO;
  };

  class ArmBlock : public BlockType {
   public:
    explicit ArmBlock(std::string prefix) : _animSuffix(std::move(prefix)) {}
    void Begin(CharacterState_BLOCK_VALIX* parentState) override;
    void Update() override;
    /// A blow from behind goes through; one from the front or the side is stopped.
    [[nodiscard]] bool IsBlocking(CharacterAttack* attack) const override;
    [[nodiscard]] const char* Name() const override { return "ArmBlock"; }

   private:
    std::string _animSuffix;
  };

  class DodgeDown : public BlockType {
   public:
    explicit DodgeDown(std::string prefix) : _animSuffix(std::move(prefix)) {}
    void Begin(CharacterState_BLOCK_VALIX* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return _animSuffix == "dodge_R" ? "DodgeDownR" : "DodgeDownL"; }
    /// The longest stay in the loop.
    static constexpr float MAX_DOWN_TIME = 0.2f;

   private:
    std::string _animSuffix;
    float _downTime = 0.0f;
  };

  class DodgeBack : public BlockType {
   public:
    void Begin(CharacterState_BLOCK_VALIX* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "DodgeBack"; }
  };

  class DodgeFront : public BlockType {
   public:
    [[nodiscard]] bool canAttack() const override { return false; }
    void Begin(CharacterState_BLOCK_VALIX* parentState) override;
    void Update() override;
    void Abort() override { RestoreRadius(); }
    [[nodiscard]] const char* Name() const override { return "DodgeFront"; }

   private:
    void RestoreRadius();
    float _time = 0.0f;
    float _originalRadius = 0.375f;
    bool _shrunk = false;
  };

  class StepUp : public BlockType {
   public:
    void Begin(CharacterState_BLOCK_VALIX* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "StepUp"; }

   protected:
    virtual float depthSpeed() const { return 12.0f; }
    virtual const char* clip() const { return "step_side_up"; }
  };

  class StepDown : public StepUp {
   public:
    [[nodiscard]] const char* Name() const override { return "StepDown"; }

   protected:
    float depthSpeed() const override { return -12.0f; }
    const char* clip() const override { return "step_side_down"; }
  };

  class Horse : public BlockType {
   public:
    engine::Ref<Character> target;
    [[nodiscard]] bool canAttack() const override { return false; }
    void Begin(CharacterState_BLOCK_VALIX* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "Horse"; }
    /// Seconds to reach the enemy before the leap is given up.
    static constexpr float MAX_REACH_TIME = 0.5f;
    /// The enemy of the last leap (class-wide, as the leaps follow each other); the second leap in a
    /// row over the same one earns an achievement.
    static inline engine::Ref<Character> _lastTarget;

   private:
    void EndLeap();
    engine::Vector3 _targetPosition{0.0f};
    float _reachPointTime = 0.0f;
  };

  void Begin() override {}
  void Update() override;
  void End() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                         float damage) override;
  /// Chooses the block kind; false when it started the kick backwards instead (the state has then
  /// been left).
  bool SelectBestBlockType();
  /// The first fighter in a hit reaction found in the sphere in front: true when it reels bent over.
  bool Has90HittedOnSlots(const std::vector<CharacterSlot*>& slots, Character*& target);
  /// True when a full slot of `slots` holds a fighter in the middle of an attack.
  static bool HasAttackedOnSlots(const std::vector<CharacterSlot*>& slots);

  /// The kind this block runs, or none before its first frame.
  [[nodiscard]] BlockType* currentBlock() const { return _currentBlock; }
  [[nodiscard]] float facingSign() const;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCK_VALIX"; }

 private:
  friend class BlockType;
  ArmBlock _arm0{"block"};
  DodgeDown _dodgeR{"dodge_R"};
  DodgeDown _dodgeL{"dodge_L"};
  DodgeBack _dodgeB;
  StepUp _dodgeU;
  StepDown _dodgeD;
  Horse _horse;
  DodgeFront _dodgeF;
  BlockType* _currentBlock = nullptr;
  engine::RaycastHit _raycastHit;
};

}  // namespace qor
