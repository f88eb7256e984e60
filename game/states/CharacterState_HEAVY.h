#pragma once
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "game/states/CharacterState_ENEMY.h"

namespace qor {

class CharacterAttack_ENEMYFAT_RUNCHARGE;

/// The heavy enemies' hit state: a high or low flinch without drift, or the slapping on the
/// punch-ball. Their health running out knocks them down (the stunned state counts and decides on
/// death); a thrown fighter or a sliding blow knocks them down at once and counts twice.
class CharacterState_HITTED_HEAVY : public CharacterState_HITTED {
 public:
  using CharacterState_HITTED::Initialize;

  class HitType {
   public:
    virtual ~HitType() = default;
    virtual void Begin(CharacterState_HITTED_HEAVY* parentState) { _parentState = parentState; }
    virtual void Update() {}
    [[nodiscard]] virtual const char* Name() const = 0;

   protected:
    CharacterState_HITTED_HEAVY* _parentState = nullptr;
  };
  /// A one-clip flinch that ends with its clip.
  class HitSimple : public HitType {
   public:
    explicit HitSimple(std::string clip, const char* name = "HitSimple") : _clip(std::move(clip)), _name(name) {}
    void Begin(CharacterState_HITTED_HEAVY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return _name; }

   protected:
    std::string _clip;
    const char* _name;
  };
  class HitPungiball : public HitType {
   public:
    explicit HitPungiball(CharacterAttack* slaps) : _attack(slaps) {}
    void Begin(CharacterState_HITTED_HEAVY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "HitPungiball"; }

   protected:
    engine::Ref<CharacterAttack> _attack;
    float _hitTime = 0.0f;
    float _hitTimeMax = 6.0f;
  };

  std::string defaultHitAnimationName = "hit_high";

  void Update() override;
  void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) override;
  void Die();
  [[nodiscard]] HitType* currentHit() const { return _currentHit.get(); }
  [[nodiscard]] float hitTime() const { return _hitTime; }

 protected:
  /// The clip of a blow from above.
  [[nodiscard]] virtual const char* LowClip() const = 0;
  void BeginHit(std::unique_ptr<HitType> hit);

  std::unique_ptr<HitType> _currentHit;
  float _hitTime = 0.0f;
};

class CharacterState_HITTED_FAT : public CharacterState_HITTED_HEAVY {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_FAT"; }

 protected:
  [[nodiscard]] const char* LowClip() const override { return "hit_low"; }
};

class CharacterState_HITTED_MUSCLED : public CharacterState_HITTED_HEAVY {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_MUSCLED"; }

 protected:
  [[nodiscard]] const char* LowClip() const override { return "hit"; }
};

/// The fat enemy knocked down: no slide, up again after 2 s with its maximum health divided by its
/// knock-downs; the third kills it. It still takes blows and stays a target.
class CharacterState_STUNNED_FAT : public CharacterState_STUNNED {
 public:
  void Begin() override;
  void Update() override;
  void End() override { CharacterState_STUNNED::End(); }
  void AddPushForce(const engine::Vector3&, float) override {}
  [[nodiscard]] bool ignorableState() const override { return false; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_FAT"; }

 protected:
  /// Knocked down once more: the clip, the loot, the count and the refill.
  void KnockDown(const char* clip);
  /// In the first frame: a third knock-down kills.
  bool DieIfBeaten();
  bool _changed = false;
  float _stunnedTime = 0.0f;
};

/// The muscled enemy knocked down: after 2 s it hops 3 units back and stands up.
class CharacterState_STUNNED_MUSCLED : public CharacterState_STUNNED_FAT {
 public:
  void Begin() override;
  void Update() override;
  [[nodiscard]] bool ignorableState() const override { return true; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_MUSCLED"; }

 protected:
  bool _standingUp = false;
};

/// The fat enemy's heavy body bounces three times, each landing with a smoke cloud and a shake.
class CharacterState_DEAD_ENEMYFAT : public CharacterState_DEAD_ENEMY {
 public:
  void Update() override;
  [[nodiscard]] int bounces() const { return _smokes; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DEAD_ENEMYFAT"; }

 protected:
  float _bounceForce = 0.15f;
  float _moveForce = 0.15f;
  int _smokes = 0;
};

/// The fat enemy hurled by two muscled ones: lifted in steps, flying forward and dropping, striking
/// all it meets, then landing with a crash. It cannot be hurt and ignores its AI meanwhile.
class CharacterState_THROWED_FAT : public CharacterState {
 public:
  enum class STATE { BEGIN = 0, FLY = 1, END = 2 };

  void Update() override;
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessInput(InputState&) override {}
  void BeginThrow(const engine::Vector3& direction);
  [[nodiscard]] bool IsFlying() const { return _state == STATE::FLY; }
  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] float flyTime() const { return _flyTime; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROWED_FAT"; }

 protected:
  /// The fighter's "Charge" attack when it is the fat charge, or none.
  CharacterAttack_ENEMYFAT_RUNCHARGE* FindCharge() const;
  void Land();

  STATE _state = STATE::BEGIN;
  float _originalY = 0.0f;
  engine::Ref<CharacterAttack> _attack;
  float _flyTime = 0.0f;
};

/// A muscled enemy lifting the fat one: it stands fast until the fat one flies (or its clip ends).
class CharacterState_THROW_MUSCLED : public CharacterState {
 public:
  void Begin() override;
  void Update() override;
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessInput(InputState&) override {}
  void BeginFront(CharacterState_THROWED_FAT* fatThrowedstate, const engine::Vector3& direction);
  void BeginBack(CharacterState_THROWED_FAT* fatThrowedstate, const engine::Vector3& direction);
  [[nodiscard]] std::string ToString() const override { return "CharacterState_THROW_MUSCLED"; }

 protected:
  void BeginWith(CharacterState_THROWED_FAT* fatThrowedstate, const engine::Vector3& direction, const char* clip);
  engine::Vector3 _originalPosition{0.0f};
  /// The fat enemy's flight, read through its fighter: a fat enemy destroyed, switched off or taken
  /// out of its flight leaves the throwers free.
  engine::Ref<Character> _fat;
  std::weak_ptr<CharacterState> _fatThrowedstate;
};

/// The enemies' states by name, for the state table.
template <typename Add>
void RegisterEnemyStates(Add& add) {
  add.template operator()<CharacterState_HITTED_ENEMY>("CharacterState_HITTED_ENEMY");
  add.template operator()<CharacterState_STUNNED_ENEMY>("CharacterState_STUNNED_ENEMY");
  add.template operator()<CharacterState_STUNNED_DEAD>("CharacterState_STUNNED_DEAD");
  add.template operator()<CharacterState_DEAD_ENEMY>("CharacterState_DEAD_ENEMY");
  add.template operator()<CharacterState_FAKEDEAD_ENEMY>("CharacterState_FAKEDEAD_ENEMY");
  add.template operator()<CharacterState_IDLE_ENEMY>("CharacterState_IDLE_ENEMY");
  add.template operator()<CharacterState_WALK_ENEMY>("CharacterState_WALK_ENEMY");
  add.template operator()<CharacterState_HITTED_FAT>("CharacterState_HITTED_FAT");
  add.template operator()<CharacterState_HITTED_MUSCLED>("CharacterState_HITTED_MUSCLED");
  add.template operator()<CharacterState_STUNNED_FAT>("CharacterState_STUNNED_FAT");
  add.template operator()<CharacterState_STUNNED_MUSCLED>("CharacterState_STUNNED_MUSCLED");
  add.template operator()<CharacterState_DEAD_ENEMYFAT>("CharacterState_DEAD_ENEMYFAT");
  add.template operator()<CharacterState_THROWED_FAT>("CharacterState_THROWED_FAT");
  add.template operator()<CharacterState_THROW_MUSCLED>("CharacterState_THROW_MUSCLED");
}

}  // namespace qor
