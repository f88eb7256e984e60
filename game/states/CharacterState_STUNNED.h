#pragma once
#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "game/states/CharacterState.h"

namespace qor {

/// The base of every knocked-down state: frees the fighter's standing slot, drops what it holds,
/// slides it along a decaying push and makes the AIs ignore it. While not attackable it takes no
/// blow at all. The base plays no clip and never ends: the fighters' forms animate and end it.
class CharacterState_STUNNED : public CharacterState {
 public:
  /// The kind of blow that caused the stun, set by whoever enters the state.
  DamagerHitType hitType = DamagerHitType::STANDARD;

  void Begin() override;
  void Update() override;
  /// A stunned fighter reads no input (its own keeps what Begin copied).
  void ProcessInput(InputState&) override {}
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  /// True for most stuns; the fat enemy's forms answer false.
  [[nodiscard]] virtual bool ignorableState() const { return true; }
  /// Sets the slide and its decay rate; a negative speed means a random rate from 1 to 3.
  virtual void AddPushForce(const engine::Vector3& pushVector, float speed);
  /// Marks the stun as ending in death; returns the state for chaining.
  CharacterState_STUNNED* GoingToDie() {
    _goingToDie = true;
    return this;
  }
  /// Sets whether the stun ends in death (true) or, for the forms that can, standing up.
  void SetGoingToDie(bool v) { _goingToDie = v; }
  [[nodiscard]] bool goingToDie() const { return _goingToDie; }
  [[nodiscard]] bool attackable() const { return _attackable; }
  [[nodiscard]] const engine::Vector3& pushVector() const { return _pushVector; }
  [[nodiscard]] float speed() const { return _speed; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED"; }

 protected:
  engine::Vector3 _pushVector{0.0f};
  float _speed = 3.0f;
  bool _attackable = false;
  bool _goingToDie = false;
};

/// The heroes' knocked-down state: the hero falls (sliding on the blow's push), then lies waiting
/// for the friend's revive presses, or, for a timed knock-down (`goingToDie` false), stands up by
/// itself. A downed hero takes no blow; its buttons (or, computer-played, a random draw) call for
/// help.
class CharacterState_STUNNED_PLAYER : public CharacterState_STUNNED {
 public:
  enum class STATE { FALLING = 0, WAIT = 1, DYING = 2, DEAD = 3, STANDUP = 4 };

  /// Revive presses above this count stand the hero up.
  static constexpr float RES_NEEDED = 4.0f;
  /// The friend must be nearer than this in each axis for a press to count.
  static constexpr float RES_DISTANCE = 3.0f;
  /// The on-screen help prompt's template.
  static constexpr const char* HINT_TEMPLATE = "Prefabs/HUDStunnedFriendHint";
  /// Binds a made prompt to its hero (the prompt's own component sets its target and hero); none
  /// installed: the prompt object is made and kept as it is.
  static inline std::function<void(engine::Object& hint, Character& hero)> bindHint;
  /// A missing prompt template was reported (it is said once).
  static inline bool hintMissingReported = false;

  CharacterState_STUNNED_PLAYER() { _goingToDie = true; }

  /// Seconds lying still before the fall clip goes on (a set piece may set it right after the change).
  float wait_time = 0.0f;
  /// "Front", "Back", or empty for the first hero: selects the clip set.
  std::string suffixDirection = "Front";

  void Begin() override;
  void Update() override;
  void End() override;
  void ProcessInput(InputState& inputState) override { CharacterState::ProcessInput(inputState); }
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  /// The slide of the fall (its decay is always 5, `speed` is ignored) and the clip side.
  void AddPushForce(const engine::Vector3& pushVector, float speed) override;
  /// Nearer than RES_DISTANCE in all three axes (a missing or switched-off friend never is).
  [[nodiscard]] bool IsFriendNearEnough(const Character* friendHero) const;
  /// One revive press by `reviver`: true when it was near enough to count.
  bool AddResCount(Character* reviver);
  /// The second hero's way up from a fall on his back: now and then a kick from the ground.
  void ProcessValixException();
  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] float resCounter() const { return _resCounter; }
  [[nodiscard]] Character* friendHero() const { return _friend.Get(); }
  [[nodiscard]] engine::Object* hint() const { return _hint.Get(); }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_PLAYER"; }

 private:
  /// The friend when it still exists and is switched on; otherwise none, and its prompt goes.
  Character* LiveFriend();
  void ClearHint();
  void CallForHelp();

  engine::Ref<Character> _friend;
  float _resCounter = 0.0f;
  engine::Ref<engine::Object> _hint;
  STATE _state = STATE::WAIT;
  bool _friendLost = false;
};

/// A short knock-down that ends by itself (or at a blow); once over, this hero's later stuns are
/// the real knock-down.
class CharacterState_NARCOTIZED_PLAYER : public CharacterState_STUNNED {
 public:
  enum class STATE { FALLING = 0, WAIT = 1, DYING = 2, DEAD = 3, STANDUP = 4 };

  float wait_time = 0.0f;
  std::string suffixDirection = "Front";

  void Begin() override;
  void Update() override;
  void End() override;
  void ProcessInput(InputState& inputState) override { CharacterState::ProcessInput(inputState); }
  /// A blow wakes the hero first.
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void AddPushForce(const engine::Vector3& pushVector, float speed) override;
  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_NARCOTIZED_PLAYER"; }

 private:
  STATE _state = STATE::WAIT;
};

}  // namespace qor
