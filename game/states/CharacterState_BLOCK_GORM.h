#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState_BLOCK.h"

namespace qor {

/// Gorm's block. Chosen when it begins: an arm block that stops blows from the front while the
/// block button is held, or, with four enemies crowding him, the scrum: a ball that stops every
/// blow, draws the crowd in, and bursts out with the "Scrum" attack in slowed time when the button
/// is let go after DURATION seconds. An attack press leaves either kind at once.
class CharacterState_BLOCK_GORM : public CharacterState_BLOCK {
 public:
  /// One kind of block; its phases run on the BLOCK slot.
  class BlockType {
   public:
    enum class STATE { INTRO = 0, LOOP = 1, OUTRO = 2 };
    virtual ~BlockType() = default;
    virtual void Begin(CharacterState_BLOCK_GORM* parentState) { _parentState = parentState; }
    virtual void Update() {}
    [[nodiscard]] virtual bool IsBlocking(CharacterAttack* attack) {
      (void)attack;
      return true;
    }
    [[nodiscard]] STATE phase() const { return _state; }

   protected:
    CharacterState_BLOCK_GORM* _parentState = nullptr;
    STATE _state = STATE::INTRO;
  };

  /// Stops blows from the front; stands again once the button is let go and the outro has played.
  class ArmBlock : public BlockType {
   public:
    explicit ArmBlock(std::string animSuffix) : _animSuffix(std::move(animSuffix)) {}
    void Begin(CharacterState_BLOCK_GORM* parentState) override;
    void Update() override;
    /// True unless the attacker stands behind the hero's facing.
    [[nodiscard]] bool IsBlocking(CharacterAttack* attack) override;
    [[nodiscard]] const std::string& animSuffix() const { return _animSuffix; }

   private:
    std::string _animSuffix;
  };

  /// The ball: stops everything, pulls the enemies found at its start in, and bursts out.
  class ScrumBlock : public BlockType {
   public:
    /// A human-played Gorm is in the scrum (the hint manager shows its prompt; the level hub
    /// clears it when a level starts).
    static inline bool isRunning = false;
    static constexpr float DURATION = 1.5f;
    /// The enemies farther than this are pulled in; the nearer ones strike at the ball.
    static constexpr float PULL_DISTANCE = 1.6f;

    explicit ScrumBlock(std::string animSuffix) : _animSuffix(std::move(animSuffix)) {}
    void Begin(CharacterState_BLOCK_GORM* parentState) override;
    void Update() override;
    [[nodiscard]] bool IsBlocking(CharacterAttack*) override { return true; }
    [[nodiscard]] float time() const { return _time; }

   private:
    void Burst();
    void DrawEnemiesIn();
    std::string _animSuffix;
    float _time = 0.0f;
  };

  /// The enemies within this many units count toward the scrum; four of them start it.
  static constexpr float SURROUND_RADIUS = 3.0f;
  static constexpr int SURROUND_COUNT = 4;

  void Begin() override;
  void Update() override;
  void End() override;
  [[nodiscard]] float FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                         float damage) override;
  /// Chooses the kind of this block: the scrum when surrounded, else one of the arm blocks.
  void SelectBestBlockType();
  /// False during the scrum (the counter rules do not fire from it).
  [[nodiscard]] bool CanAttack() const;
  /// Finds the enemies within SURROUND_RADIUS (at most four) and keeps them; true with four.
  bool IsSurrounded();

  [[nodiscard]] BlockType* currentBlock() const { return _currentBlock; }
  [[nodiscard]] bool isScrum() const { return _currentBlock == &_scrum; }
  [[nodiscard]] bool isArmBlock() const { return _currentBlock == &_arm0 || _currentBlock == &_arm1; }
  /// The enemies found when the block began that still exist.
  [[nodiscard]] std::vector<Character*> enemies() const;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCK_GORM"; }

 private:
  // Each block state has its own kinds, so a kind never reaches back into an ended state.
  ArmBlock _arm0{"blocks1"};
  ArmBlock _arm1{"blocks2"};
  ScrumBlock _scrum{"scrum"};
  BlockType* _currentBlock = nullptr;
  std::vector<engine::Ref<Character>> _enemies;
};

/// Gorm held by two enemies, one in front and one behind: he breaks free by hammering the buttons
/// (each frame with a press adds 2 to a meter that eases back to 0; above 5 he bursts out with the
/// "Scrum" attack). Leaving the hold in any way throws both holders down backwards.
class CharacterState_BLOCKED_GORM : public CharacterState_BLOCKED {
 public:
  enum class STATE { BLOCKED = 0, HITTED = 1, EXIT = 2 };
  static constexpr float PRESS_VALUE = 2.0f;
  static constexpr float ESCAPE_VALUE = 5.0f;

  CharacterState_BLOCKED_GORM();
  void Begin() override;
  void Update() override;
  void End() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  /// The computer's presses while held: one every 0.2 to 0.5 s, the first at once.
  void UpdateAI();

  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] float unblock() const { return _unblock; }
  [[nodiscard]] bool isAI() const { return _isAI; }
  [[nodiscard]] const std::vector<engine::Vector3>& holderOffsets() const { return _hardCodedEnemyPositions; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCKED_GORM"; }

 private:
  STATE _state = STATE::BLOCKED;
  std::vector<engine::Vector3> _hardCodedEnemyPositions;
  float _unblock = 0.0f;
  bool _isAI = false;
  float _aiPressMax = 0.0f;
  float _aiPressCounter = 0.0f;
};

}  // namespace qor
