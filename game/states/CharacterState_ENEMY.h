#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_WALK.h"

namespace engine {
class SphereCollider;
class Rigidbody;
}  // namespace engine

namespace qor {

class CharacterAttack_AUTOFIST;
class CharacterAttack_BATMAN;
class CharacterAttack_BLOCKED_FIST;
class CharacterAttack_DISARM;
class CharacterAttack_VEROR;
class PickableItemsSpawner;

namespace enemy {
/// Plays `clip` on `slot` of the state's fighter; a clip the fighter's art lacks is logged once per
/// kind of fighter (its clip library) and clip, and then ends at once like any clip that is over.
void PlayClip(CharacterState& state, CharacterAnimation::Animation slot, const std::string& clip, float fps = 0.0f);
/// Drops the fighter's loot (when it carries a spawner) 6 units above it, flung up and forward.
void DropLoot(Character& c);
/// The death or stun clip a push calls for (see the table in CharacterState_STUNNED_ENEMY).
std::string DeadClipFor(const engine::Vector3& push);
/// The fighter's name for the log lines of reactions.
std::string Who(const CharacterState& state);
/// Forgets which missing clips were logged (tests).
void ResetMissingClipLog();
}  // namespace enemy

/// The ordinary enemies' hit state: one reaction of a family runs at a time, chosen by the blow
/// that landed; at zero health the enemy collapses stunned (while others of its wave still stand,
/// four times in five, twice at most) or dies and drops its loot.
class CharacterState_HITTED_ENEMY : public CharacterState_HITTED {
 public:
  using CharacterState_HITTED::Initialize;

  /// One hit reaction, owned by its state.
  class HitType {
   public:
    virtual ~HitType() = default;
    virtual void Begin(CharacterState_HITTED_ENEMY* parentState) { _parentState = parentState; }
    virtual void Update() {}
    [[nodiscard]] virtual const char* Name() const = 0;

   protected:
    /// The parent's fighter's HITTED slot has stopped playing.
    [[nodiscard]] bool ClipEnded() const;
    void Play(const std::string& clip, float fps = 0.0f);
    void BackToIdle();
    CharacterState_HITTED_ENEMY* _parentState = nullptr;
  };

  /// A reaction in three phases.
  class HitType3Times : public HitType {
   public:
    enum class STATE { INTRO = 0, LOOP = 1, OUTRO = 2 };
    void Begin(CharacterState_HITTED_ENEMY* parentState) override {
      HitType::Begin(parentState);
      _time = 0.0f;
    }
    void Update() override;
    virtual void Intro() {}
    virtual void Loop() {}
    virtual void Outro() {}
    [[nodiscard]] STATE phase() const { return _state; }

   protected:
    STATE _state = STATE::INTRO;
    float _time = 0.0f;
  };

  class HitSimple : public HitType {
   public:
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "HitSimple"; }
  };
  class HitPush : public HitType {
   public:
    float pushSpeed = 4.0f;
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "HitPush"; }

   protected:
    bool _stop = false;
  };
  class HitPushWithTarget : public HitType {
   public:
    using EVENT = std::function<void()>;
    /// Called once, in order, when the clip ends (before the change to idle).
    std::vector<EVENT> OnEnd;
    explicit HitPushWithTarget(const engine::Vector3& target) : _target(target) {}
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "HitPushWithTarget"; }

   protected:
    bool _stop = false;
    engine::Vector3 _target{0.0f};
  };
  /// Bent over by a downward blow: intro, 2 to 5 s of loop, outro.
  class Hit90 : public HitType3Times {
   public:
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Intro() override;
    void Loop() override;
    void Outro() override;
    [[nodiscard]] float loopTime() const { return _loopTime; }
    [[nodiscard]] const char* Name() const override { return "Hit90"; }

   protected:
    [[nodiscard]] virtual const char* Prefix() const { return "hit90"; }
    float _loopTime = 0.0f;
  };
  class HitDouble : public Hit90 {
   public:
    [[nodiscard]] const char* Name() const override { return "HitDouble"; }

   protected:
    [[nodiscard]] const char* Prefix() const override { return "hitDouble"; }
  };
  class HitStepOn : public HitType {
   public:
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "HitStepOn"; }

   protected:
    [[nodiscard]] virtual const char* Clip() const { return "hit_step_on"; }
    float _time = 0.0f;
  };
  class HitHand : public HitStepOn {
   public:
    [[nodiscard]] const char* Name() const override { return "HitHand"; }

   protected:
    [[nodiscard]] const char* Clip() const override { return "hit_hand"; }
  };
  /// Slapped on and on: the clip replays slower as the 6 s run out.
  class HitPungiball : public HitType {
   public:
    explicit HitPungiball(CharacterAttack_VEROR* attack, const char* clip = "pungiball");
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Update() override;
    [[nodiscard]] const char* Name() const override { return "HitPungiball"; }
    /// The rate of a replay starting now.
    [[nodiscard]] float ReplayRate() const;

   protected:
    engine::Ref<CharacterAttack> _attack;
    std::string _clip;
    float _hitTime = 0.0f;
    float _hitTimeMax = 6.0f;
  };
  class HitAutoFist : public HitType3Times {
   public:
    explicit HitAutoFist(CharacterAttack_AUTOFIST* attack);
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Intro() override;
    void Loop() override;
    [[nodiscard]] const char* Name() const override { return "HitAutoFist"; }

   protected:
    engine::Ref<CharacterAttack> _attack;
  };
  class HitDisarm : public HitType3Times {
   public:
    explicit HitDisarm(CharacterAttack_DISARM* attack);
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Intro() override;
    void Loop() override;
    void Outro() override;
    [[nodiscard]] const char* Name() const override { return "HitDisarm"; }

   protected:
    engine::Ref<CharacterAttack> _attack;
  };
  class HitBlockedFist : public HitType3Times {
   public:
    explicit HitBlockedFist(CharacterAttack_BLOCKED_FIST* attack);
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    void Intro() override;
    void Loop() override;
    void Outro() override;
    [[nodiscard]] const char* Name() const override { return "HitBlockedFist"; }

   protected:
    engine::Ref<CharacterAttack> _attack;
  };
  /// Held up by the double grab, which itself ends it.
  class HitBatman : public HitType {
   public:
    explicit HitBatman(CharacterAttack_BATMAN* attack);
    void Begin(CharacterState_HITTED_ENEMY* parentState) override;
    [[nodiscard]] const char* Name() const override { return "HitBatman"; }

   protected:
    engine::Ref<CharacterAttack> _attack;
  };

  std::string defaultHitAnimationName = "hit";

  void Update() override;
  void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) override;
  /// Into the dead state with the current push, dropping the loot.
  void Die();
  /// Replaces the reaction by a stamp on the feet.
  void SetStepOn();
  /// Replaces the reaction by a push toward `targetPosition`; the caller may add to its OnEnd.
  HitPushWithTarget* SetPushWithTarget(const engine::Vector3& targetPosition);

  [[nodiscard]] HitType* currentHit() const { return _currentHit.get(); }
  [[nodiscard]] float hitTime() const { return _hitTime; }
  /// The parent's push is exposed to its reactions.
  engine::Vector3& push() { return _pushVector; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_ENEMY"; }

 protected:
  void BeginHit(std::unique_ptr<HitType> hit);
  /// Knocked down with the current push by a blow of `hitType`, counted in stunnedCount when `count`.
  void StunNow(DamagerHitType hitType, bool count);

  std::unique_ptr<HitType> _currentHit;
  float _hitTime = 0.0f;
};

/// Knocked off its feet: flies with a fall clip chosen by the push, lies pickable for 1 to 3 s, turns
/// over when it fell face down, and stands up with fresh health. Lying, it takes no blows.
class CharacterState_STUNNED_ENEMY : public CharacterState_STUNNED {
 public:
  enum class TYPE { UP_LEFT = 0, DOWN_RIGHT = 1 };
  enum class STATE { FLYING = 0, ON_FLOOR = 1, TURNING = 2, STANDUP = 3 };

  void Begin() override;
  void Update() override;
  void End() override;
  void AddPushForce(const engine::Vector3& pushVector, float speed) override;
  void StandUp();
  void CreatePickCollider();
  void DestroyPickCollider();

  [[nodiscard]] TYPE lying() const { return _type; }
  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] float stunnedTime() const { return _stunnedTime; }
  [[nodiscard]] engine::SphereCollider* pickCollider() const;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_ENEMY"; }

 protected:
  TYPE _type = TYPE::UP_LEFT;
  STATE _state = STATE::FLYING;
  float _time = 0.0f;
  float _stunnedTime = 4.0f;
  engine::Ref<engine::Component> _pickCollider;
  engine::Ref<engine::Component> _pickRigidBody;
};

/// For enemies that never get up: every stun is a death (the loot drops at once).
class CharacterState_STUNNED_DEAD : public CharacterState_STUNNED {
 public:
  void Begin() override;
  void Update() override;
  void End() override {}
  void AddPushForce(const engine::Vector3&, float) override {}
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_DEAD"; }

 protected:
  bool _changed = false;
};

/// Death thrown by the killing blow: the fall clip of the push, a slide that eases out.
class CharacterState_DEAD_ENEMY : public CharacterState_DEAD {
 public:
  void Begin() override;
  void Update() override;
  void AddPushForce(const engine::Vector3& pushVector) override;
  void PlayAnimation() override;
  [[nodiscard]] const engine::Vector3& slide() const { return _push; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DEAD_ENEMY"; }

 protected:
  engine::Vector3 _push{0.0f};
};

/// Lies as dead, AI and slot kept, until something gives its health back; then stands up.
class CharacterState_FAKEDEAD_ENEMY : public CharacterState_DEAD {
 public:
  enum class STATE { FLYING = 0, ON_FLOOR = 1, TURNING = 2, STANDUP = 3 };
  void Begin() override {}
  void Update() override;
  void PlayAnimation() override;
  void StandUp();
  [[nodiscard]] STATE phase() const { return _state; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_FAKEDEAD_ENEMY"; }

 protected:
  STATE _state = STATE::FLYING;
  float _time = 0.0f;
};

/// The enemy's standing: calm, one of three fighting stances with adrenaline, aching when hurt,
/// and looking up in the air (deaf to its input meanwhile).
class CharacterState_IDLE_ENEMY : public CharacterState_IDLE {
 public:
  static const std::vector<std::string> _idleFigthAnimNames;
  void Update() override;
  void End() override;
  void InitAnimations() override;
  void ListenChangeState() override;
  void PlayIdleAnimation();
  [[nodiscard]] std::string ToString() const override { return "CharacterState_IDLE_ENEMY"; }

 protected:
  bool _lookInAir = false;
};

/// The enemy's walk: never running backwards, limping when hurt.
class CharacterState_WALK_ENEMY : public CharacterState_WALK {
 public:
  void Begin() override;
  bool UpdateWalk() override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_WALK_ENEMY"; }
};

}  // namespace qor
