#pragma once
#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_HITTED.h"

namespace qor {

class CharDialog;
class Minigame_LVL_LUNAPARKBOSS;

/// Base of the fun-park boss's states: the fight they read, and the hit rules. Only the fight's
/// rocket hurts the boss through a hit; in most states a melee blow costs him the attacker's damage
/// value alone, whatever the attack.
class CharacterState_LUNAPARKBOSS : public CharacterState {
 public:
  engine::Ref<Minigame_LVL_LUNAPARKBOSS> _bossMinigame;

  void Begin() override;
  /// The rocket rule.
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_LUNAPARKBOSS"; }

 protected:
  /// The fight's rocket hits: its damage, the rocket-hit state and a spark; true when it was the rocket.
  bool RocketRule(IDamagerItem* damager);
  /// A melee blow counted as the attacker's damage value alone, then the zero-health test.
  void DamageOneRule(CharacterAttack* attack);
  /// No health left: the dwarf jumps out; true when it changed the state.
  bool ZeroHealthTest();
  /// A balloon with sentence `id` over the boss.
  CharDialog* Say(const std::string& id, float seconds);
  [[nodiscard]] Minigame_LVL_LUNAPARKBOSS* fight() const;
};

/// Waits for the fight; the talk begins once the level logic has run the fight's node.
class CharacterState_DISABLE_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  void Update() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DISABLE_LUNAPARKBOSS"; }
};

/// The boss tells his sad story, fifteen lines; a blow cuts it short with a closing line.
class CharacterState_TALK_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  static constexpr const char* kMusic = "event:/MUSIC/Virido_LOOP";
  static constexpr const char* kClosingLine = "CS_LUNAPARK11_E_15";
  float _talkTime = 1.0f;
  int _dialogueStep = 0;
  float _nextDialogueTimer = 0.0f;
  float _nextDialogueDuration = 0.0f;
  int dialogueCount = 15;
  engine::Ref<CharDialog> lastBaloon;
  bool skipLastDialogue = false;

  void Begin() override;
  void Update() override;
  void End() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  [[nodiscard]] static std::string GetBossSentence(int step);
  [[nodiscard]] std::string ToString() const override { return "CharacterState_TALK_LUNAPARKBOSS"; }
};

/// The boss stands and taunts; he attacks whoever comes close, charges and calls henchmen by the
/// fight's timers.
class CharacterState_IDLE_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  float _tauntTime = 0.0f;

  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  /// The charge timer (stands still while the rocket is under way); true when it changed the state.
  bool ListenSwitchToCharge();
  /// The reinforcement timer; true when it changed the state.
  bool ListenSwitchToCall();
  [[nodiscard]] std::string ToString() const override { return "CharacterState_IDLE_LUNAPARKBOSS"; }

 private:
  /// Whether a hero (not lying stunned) is in one of his attack's areas, or any opposing fighter
  /// within 2 units.
  bool WantsToAttack();
};

/// One of the boss's attacks, to its end.
class CharacterState_ATTACK_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  engine::Ref<CharacterAttack> _currentAttack;

  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_ATTACK_LUNAPARKBOSS"; }
};

/// The boss calls his henchmen; they come when his call clip ends.
class CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  static constexpr std::array<const char*, 5> CallPhrases = {
      "CS_LUNAPARK_BOSS_CALL_E_01", "CS_LUNAPARK_BOSS_CALL_E_02", "CS_LUNAPARK_BOSS_CALL_E_03",
      "CS_LUNAPARK_BOSS_CALL_E_04", "CS_LUNAPARK_BOSS_CALL_E_05"};

  void Begin() override;
  void Update() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CALL_REINFORCEMENT_LUNAPARKBOSS"; }
};

/// The rocket's blow: the boss reels, then falls.
class CharacterState_HITTED_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  void Begin() override;
  void Update() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_LUNAPARKBOSS"; }
};

/// On the floor for five seconds while henchmen come; the heroes' blows do their full damage here.
class CharacterState_STUNNED_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  static constexpr std::array<const char*, 5> CallPhrases = {
      "CS_LUNAPARK_BOSS_STUNNED_E_01", "CS_LUNAPARK_BOSS_STUNNED_E_02", "CS_LUNAPARK_BOSS_STUNNED_E_03",
      "CS_LUNAPARK_BOSS_STUNNED_E_04", "CS_LUNAPARK_BOSS_STUNNED_E_05"};
  float _stunnedTime = 0.0f;
  bool _alreadyAddedAnimOffset = false;

  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_LUNAPARKBOSS"; }

 private:
  void FloorTest();
};

/// Getting up with a sweeping blow; every blow and thrown thing hurts him twice meanwhile.
class CharacterState_STANDUP_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STANDUP_LUNAPARKBOSS"; }
};

/// The charge run across the arena and back; his footsteps shake the camera and whoever stands in
/// his way is struck.
class CharacterState_CHARGE_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  enum class STATE { CHARGE = 0, MOVEFWD = 1, PAUSE = 2, MOVEBCK = 3, TURN_INTRO = 4, TURN_OUTRO = 5 };
  static constexpr std::array<const char*, 7> ChargePhrases = {
      "CS_LUNAPARK_BOSS_CHARGE_E_01", "CS_LUNAPARK_BOSS_CHARGE_E_02", "CS_LUNAPARK_BOSS_CHARGE_E_03",
      "CS_LUNAPARK_BOSS_CHARGE_E_04", "CS_LUNAPARK_BOSS_CHARGE_E_05", "CS_LUNAPARK_BOSS_CHARGE_E_06",
      "CS_LUNAPARK_BOSS_CHARGE_E_07"};
  static constexpr const char* kFootstep = "event:/ENEMIES/GENERAL GUYS/HIT GROUND/HitGround";
  static constexpr const char* kWalk = "event:/ENEMIES/BOSS/Lunapark_BOSS/Boss_Walk";
  STATE _state = STATE::CHARGE;
  float _timer = 0.0f;
  engine::Vector3 chargeTarget{0.0f};
  bool _moving = false;
  engine::Vector3 _lastFootPosition{0.0f};

  void Begin() override;
  void LateUpdate() override;
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  /// How far the planted foot slid back since the last frame (at most 3 units).
  float StepWidth();
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CHARGE_LUNAPARKBOSS"; }

 private:
  void StepEvents();
  void Footstep();
  void MoveToward(const engine::Vector3& target, float width);
  void ContactProbe();
};

/// Beaten: the small man jumps out of the big body.
class CharacterState_DWARF_JUMP_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DWARF_JUMP_LUNAPARKBOSS"; }
};

/// The closing lines while the legs run away; the fight ends 22 s in.
class CharacterState_DWARF_RUN_LUNAPARKBOSS : public CharacterState_LUNAPARKBOSS {
 public:
  static constexpr std::array<float, 7> LastCutsceneTimers = {1.0f, 5.0f, 9.0f, 12.0f, 22.0f, 100.0f, 100.0f};
  int iLastCutsceneIndex = 0;
  bool screamDone = false;
  float screamCounter = 0.0f;

  void Begin() override;
  void Update() override;
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DWARF_RUN_LUNAPARKBOSS"; }

 private:
  bool _exitCalled = false;
};

/// The shared hit state for this boss: straight back to his idle.
class CharacterState_IGNOREHITTED_LUNAPARKBOSS : public CharacterState_HITTED {
 public:
  void Update() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_IGNOREHITTED_LUNAPARKBOSS"; }
};

/// Makes the family known to the state table by name.
void RegisterLunaParkBossStates();

}  // namespace qor
