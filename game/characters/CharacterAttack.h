#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/characters/CharacterDrawer.h"
#include "game/core/InputState.h"
#include "game/core/TrackedPtr.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class CharacterAttackManager;
class CharacterCommander;

/// One configured attack of a fighter, on its own child object below the attack manager and known
/// by that object's name ("Push", "HammerFist"...). Started by the attack state, it plays its clip,
/// tests its hit areas on the frames whose events fire, hands each blow to the target's commander,
/// hits breakable props, and moves through ATTACK, then HIT or MISS, then END. Special attacks
/// derive from it and replace Begin, Exec and End.
class CharacterAttack : public engine::Component {
 public:
  enum class STATE { ATTACK = 0, MISS = 1, HIT = 2, END = 3 };
  /// ATTACK1_FALLBACK: what is done instead of an attack the fighter lacks the special charge for.
  enum class GROUP { ATTACK0 = 0, ATTACK1 = 1, COMBO0 = 2, ATTACK1_FALLBACK = 3 };
  enum class TYPE { UP = 0, DOWN = 1 };
  enum class LIMB { HAND_R = 0, HAND_L = 1, HAND_BOTH = 2, FOOT_L = 3 };
  /// FRONT is toward the viewer, BACK away from it.
  enum class DIRECTION { SIDE = 0, FRONT = 1, BACK = 2 };
  /// OPPOSITE: the other faction's fighters; ALL: every fighter but the attacker.
  enum class TARGET { OPPOSITE = 0, ALL = 1 };

  /// Heights above the attacker's feet at which high and low blows look for props.
  static constexpr float Y_UP = 3.2f;
  static constexpr float Y_DOWN = 1.5f;
  /// A fighter this far above the attacker is never struck by the area tests.
  static constexpr float MAX_TARGET_HEIGHT_ABOVE = 3.0f;
  static constexpr const char* HIT_DEFAULT_EVENT_NAME = "HIT";

  using ATTACK_EVENT = engine::Event<>;

  /// One hit area: where, how far and how hard, and the frame event that triggers it.
  class AttackArea {
   public:
    /// Offset of the centre from the attacker's feet, for a fighter facing right.
    engine::Vector3 point{0.0f};
    /// Angles in degrees; a push direction for props.
    engine::Vector3 direction{0.0f, 90.0f, 0.0f};
    /// Reach, added to the target's body radius.
    float radius = 1.0f;
    /// Factor on the attacker's damage value (for props, the damage itself).
    float damage = 1.0f;
    std::string animationEventName = HIT_DEFAULT_EVENT_NAME;
    /// At most this many fighters per test (at least 1).
    int maxHittedCharacter = 10;
    /// Range of the push distance a struck fighter gets.
    engine::Vector2 pushRange{1.0f, 2.0f};
    /// The centre in the world, as UpdateWorldPosition left it.
    engine::Vector3 worldPosition{0.0f};

    /// Places the centre for `parentCharacter`: mirrored in x by its facing side (justHorizontal),
    /// or turned by its full facing. Nothing when the facing is the zero vector.
    void UpdateWorldPosition(const Character& parentCharacter, bool justHorizontal);
    /// The target stands within radius plus its body radius of the centre, on the ground plane.
    [[nodiscard]] bool Contains(const Character& target) const;
  };

  /// The input sequence that triggers this attack as a combo, matched step by step.
  class Combo {
   public:
    std::string name;
    std::vector<InputState> inputStates;
  };

  // Template settings.
  /// Blows landed, counted by the receiving state.
  int hitQTY = 0;
  GROUP group = GROUP::ATTACK0;
  TYPE type = TYPE::UP;
  LIMB limb = LIMB::HAND_R;
  DIRECTION direction = DIRECTION::SIDE;
  TARGET target = TARGET::OPPOSITE;
  /// Blows taken always interrupt the attack.
  bool stopOnHit = false;
  /// Whether the first hero's block can stop it.
  bool isBlockable = true;
  /// Seconds after which blows no longer interrupt the attack (see ignoreHits).
  float blockOnAttackedAfterTime = 0.15f;
  /// Charge the attack costs, taken off per blow delivered.
  float specialChargeNeeded = 0.0f;
  /// Charge the attack earns per blow delivered.
  float specialChargeAdding = 0.0f;
  std::string animationClipName_attack;
  /// Empty: the attack ends at once after a hit.
  std::string animationClipName_hit;
  /// Empty: the attack ends at once after a miss.
  std::string animationClipName_miss;
  float animationFPS = 12.0f;
  /// The clips speed up with the manager's extraSpeed.
  bool animSpeedUp = true;
  /// Hit areas, tested in order.
  std::vector<AttackArea> targetAreas;
  Combo combo;
  /// The attacker's hit-stop lasts customStillFrameLen.
  bool customStillFrame = false;
  float customStillFrameLen = 0.25f;
  /// Audio event of a landed blow, and of a miss.
  std::string sfxHit;
  std::string sfxMiss;
  /// Points of one landed blow before the multipliers.
  float points = 0.0f;
  /// When false, a target already in a hit state is skipped.
  bool _inflictDamageAlsoIfTargetIsInHitState = true;
  /// When false, a target is struck at most once per use.
  bool _inflictDamageAlsoIfTargetAlreadyHit = true;
  /// Each fighter and prop is struck at most once until the record lists are emptied.
  bool recordHitsInfos = false;
  /// Whether the attack also hits props.
  bool hitOnBreakableObjectEnabled = true;
  /// Raised once when the attack first tests its areas, then cleared.
  ATTACK_EVENT OnAction;

  /// Whether a fighter's current state is a hit state (or derived). The states install the test;
  /// without one no fighter counts as being hit.
  static inline std::function<bool(const Character&)> isInHitState;

  /// Records the owning manager.
  void Initialize(CharacterAttackManager* manager);
  /// The manager's fighter (none without a manager).
  [[nodiscard]] Character* character() const;
  [[nodiscard]] CharacterAttackManager* manager() const { return _manager.Get(); }

  /// Starts a use; with dontAddCharge the use earns no special charge.
  virtual void Begin(bool dontAddCharge);
  /// One frame of the use.
  virtual void Exec();
  /// Forces the phase END.
  virtual void End();

  /// One test of every hit area (forceEvent: as if every area's event had fired).
  void PerformAttack(bool forceEvent);
  /// Delivers one blow through `area` to `target`; true when delivered.
  bool PerformAttack(AttackArea& area, Character& target);
  /// Hits props for one area (a ray ahead, then a sphere); true when one was hit.
  bool PerformAttackOnOtherColliders(AttackArea& area, float radiusMul);
  /// Hits one prop; true when it was hit.
  bool ApplyDamageToDamegable(AttackArea& area, IDamageableItem* item);
  /// Registers the miss once per use (sound, extraSpeed back to 0) when checkToggle.
  void PerformMissed(bool checkToggle);

  [[nodiscard]] bool IsEnded() const { return _state == STATE::END; }
  [[nodiscard]] bool IsPerformed() const { return _performed; }
  /// Whether the last test delivered anything.
  [[nodiscard]] bool GetResult() const { return _attackResult; }
  [[nodiscard]] STATE currentState() const { return _state; }
  /// At least one blow or prop hit was delivered in this use.
  [[nodiscard]] bool hitted() const { return _hitted; }
  [[nodiscard]] bool missed() const { return _missed; }
  [[nodiscard]] bool dontAddCharge() const { return _dontAddCharge; }
  /// Seconds since Begin.
  [[nodiscard]] float time() const { return _time; }
  /// The area of the blow being delivered, else the first area (then remembered); none without areas.
  AttackArea* GetCurrentArea();
  /// Candidates of the current test.
  [[nodiscard]] const std::vector<engine::Ref<CharacterCommander>>& currentAttackTargets() const {
    return _currentAttackTargets;
  }
  /// Frame events that fired during the current test.
  [[nodiscard]] const std::vector<std::string>& triggeredEvents() const { return _triggeredEvents; }

  [[nodiscard]] bool IsAlreadyAttacked(const Character& target) const;
  void ClearAlreadyAttacked();
  /// Empties the records of recordHitsInfos.
  void ClearHitsInfos();

  /// Blows taken no longer interrupt the attack.
  [[nodiscard]] bool ignoreHits() const { return !stopOnHit && _time >= blockOnAttackedAfterTime; }

  /// The drawer slot of the current phase.
  [[nodiscard]] CharacterAnimation::Animation GetAnimation() const;
  /// The slot of `phase` for `group`.
  [[nodiscard]] static CharacterAnimation::Animation AnimationFor(GROUP group, STATE phase);
  /// Binds the clip to the phase's slot and plays it at animationFPS x the speed-up factor.
  void PlayAttackAnimation(const std::string& clipName);
  /// The rate factor of the clips: clamp(1 + extraSpeed, 1, 3) with animSpeedUp, else 1.
  [[nodiscard]] float SpeedFactor() const;
  /// The drawer no longer plays the phase's slot.
  [[nodiscard]] bool IsStateAnimationEnded() const;

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// The drawer of the manager's fighter, or none.
  [[nodiscard]] CharacterDrawer* drawer() const;
  /// Goes to `phase` playing `clipName`, or to END when the name is empty.
  void GoToPhase(STATE phase, const std::string& clipName);
  void TestAreaPass(AttackArea& area, const engine::Vector3& around, bool& triedAny);
  void UseItemsInHands();

  STATE _state = STATE::ATTACK;
  bool _hitted = false;
  bool _performed = false;
  bool _missed = false;
  engine::Ref<CharacterAttackManager> _manager;
  int _currentAttackAreaIndex = -1;
  std::vector<engine::Ref<CharacterCommander>> _currentAttackTargets;
  float _time = 0.0f;
  std::vector<std::string> _triggeredEvents;
  bool _dontAddCharge = false;
  std::vector<engine::Ref<Character>> _hittedCharacters;
  std::vector<TrackedPtr<IDamageableItem>> _hittedDamageable;
  bool _attackResult = false;
  std::vector<engine::Ref<Character>> _alreadyAttackedList;
};

}  // namespace qor
