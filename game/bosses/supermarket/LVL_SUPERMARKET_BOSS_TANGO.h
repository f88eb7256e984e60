#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/minigames/Minigame.h"
#include "game/states/CharacterState.h"

namespace engine {
class Object;
class SpriteAnimator;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// A group of Tango's men and the obstacle that holds them back until they are sent.
struct BossSpawn {
  std::vector<engine::Ref<Character>> enemyToSpawn;
  engine::Ref<engine::Object> obstacle;
};

/// How Tango's felled men lie: on the floor without blinking away, and back on their feet (with
/// their fighting chart) as soon as a resurrection gives them health again.
class CharacterState_DEAD_TANGOMAN : public CharacterState_DEAD {
 public:
  void Begin() override;
  void Update() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DEAD_TANGOMAN"; }
};

/// The supermarket's boss fight: Tango fights through his men and pays for everything out of his
/// budget (shown on his HUD). He sends the groups one by one, boosts single men, and pays to get his
/// felled men up again; once the money is spent and all his active men are down, the final
/// exchange plays, every man drops and the node follows its success exit.
class LVL_SUPERMARKET_BOSS_TANGO : public LMinigame {
 public:
  static constexpr const char* kFightChart = "EnemyBase/SearchTarget";

  float _budget = 100000000.0f;
  engine::Ref<engine::TextMesh> budgetTextMesh;
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;
  engine::Ref<Character> Tango;
  std::vector<engine::Ref<Character>> MuscledEnemyList, StrongEnemyList, NormalEnemyList;
  std::vector<engine::Ref<Character>> ActiveEnemList;
  engine::Ref<engine::Object> BossHUD;
  int iSpawn = 0;
  std::vector<BossSpawn> BossSpawnList;
  int iFighters = 0;
  engine::Ref<engine::SpriteAnimator> moneyTemplate;
  float lastUpdateProtectAttack_timer = 0.0f;
  float totalHealth = 0.0f;
  float lastRessSkill_timer = 0.0f;
  float ressSkill_cooldown = 5.0f;
  int ressCounter = 0;
  bool allDisabled = false;

  [[nodiscard]] float Budget() const { return _budget; }
  /// Stores the amount (never below 0) and shows it on the HUD.
  void SetBudget(float value);
  /// An amount as the HUD shows it: "$100,000,000".
  [[nodiscard]] static std::string FormatMoney(float value);

  void Start() override;
  void Execute() override;
  void Update() override;

  void TangoSkill_Random();
  void TangoSkill_ThrowMoney_Fight();
  void TangoSkill_ThrowMoney_BoostAttack();
  void TangoSkill_ThrowMoney_BoostSpeed();
  void TangoSkill_ThrowMoney_BoostResistance();
  void TangoSkill_ThrowMoney_Ress();
  void TangoSkill_Fight();
  void TangoSkill_BoostAttack();
  void TangoSkill_BoostSpeed();
  void TangoSkill_BoostResistance();
  void TangoSkill_Ress();
  void TangoSkill_FINAL_MOVE();
  /// One payment to `characterToBePaid`: the budget falls by just under a million and a shower of
  /// banknotes flies from the boss to him.
  void TangoSkill_SpawnMoney(Character* characterToBePaid);
  void UpdateProtectAttack();
  void UpdateRessSkill();
  void DisableAll();
  void EndMinigame();
  /// The boss and all his men face left (the cutscene before the fight).
  void RotateAll();

  engine::Routine Skill_Fight(engine::Ref<Character> c);
  engine::Routine Skill_BoostAttack(engine::Ref<Character> c);
  engine::Routine Skill_BoostSpeed(engine::Ref<Character> c);
  engine::Routine Skill_BoostResistance(engine::Ref<Character> c);
  engine::Routine Skill_Ress(engine::Ref<Character> c);
  engine::Routine Skill_FinalMove();

  static void Register(engine::TypeRegistry& reg);

 private:
  void Announce(const std::string& sentence, const std::string& effect);
  [[nodiscard]] Character* RandomOf(const std::vector<engine::Ref<Character>>& list, bool aliveOnly) const;
  void Run(engine::Routine r);
  void KeepMenDown();
};

}  // namespace qor
