// How a state takes blows (melee attacks and other blows) and how a thrown fighter deals them.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/BreakablesManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/items/BreakableItem.h"
#include "game/items/PickableItem.h"
#include "game/services/Options.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/ui/DialogManager.h"

namespace qor {

namespace {
// Taken from the damage left after filtering: a blow of 20 gives 2 to the target and 2 to the
// attacker.
constexpr float kAdrenalinePerDamage = 0.1f;
constexpr float kShakeStrength = 0.05f;
// One reach for both searches of a thrown body, the fighters and the breakable props.
constexpr float kThrownBodyReach = 1.5f;
/// What a thrown body says now and then to the fighter it lands on.
constexpr const char* kThrownBodySentence = "CS_AIRPORT02_06";
constexpr int kThrownBodyMaxTargets = 10;
constexpr float kThrownBodyPropDamage = 10.0f;

// Accepts null, so the log lines can name a fighter whose reference has gone empty.
std::string NameOf(const Character* c) { return c && c->gameObject() ? c->gameObject()->name : std::string("?"); }
}  // namespace

BlowFeedback BlowFeedback::Of(const CharacterAttack& attack, float extraSpeed, bool targetIsEvil, bool hitStopOption) {
  BlowFeedback f;
  // The first match wins: a custom length set on the attack, then the fixed length for groups
  // other than ATTACK0, then the table that follows the run of blows.
  if (attack.customStillFrame) {
    f.attackerFreeze = attack.customStillFrameLen;
  } else if (attack.group != CharacterAttack::GROUP::ATTACK0) {
    f.attackerFreeze = QorCONSTS::WAIT_FOR_SECONDS_025.seconds;
  } else {
    // A run of blows (extraSpeed grows 0.5 a blow) shortens the first button's hit-stop to nothing.
    const int i = extraSpeed < 0.0f ? 3 : static_cast<int>((10.0f - std::min(extraSpeed, 10.0f)) * 0.3f);
    // An extraSpeed of 0 gives index 3, 2 gives 2.4 and so 2, 5 gives 1, and 10 or more gives 0. A
    // negative value is taken as 3, and the clamp bounds the index before the lookup.
    f.attackerFreeze = QorCONSTS::WAIT_FOR_SECONDS[static_cast<std::size_t>(std::clamp(i, 0, 12))].seconds;
  }
  // The longer freeze needs both an evil target and the option switched on.
  f.targetFreeze =
      targetIsEvil && hitStopOption ? QorCONSTS::WAIT_FOR_SECONDS_025.seconds : QorCONSTS::WAIT_FOR_SECONDS_010.seconds;
  f.shakeStrength = attack.group == CharacterAttack::GROUP::ATTACK0 ? 0.0f : kShakeStrength;
  return f;
}

float CharacterState::FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float damage) {
  // A hero played by the computer takes half the damage of melee attacks.
  Character* c = character();
  if (c && c->faction == Character::Faction::GOOD && dynamic_cast<CharacterCommander_CPU*>(c->commander()))
    return damage * 0.5f;
  return damage;
}

// The order matters: damage is filtered and applied first, then the reaction starts, then effects
// and freezes, and last the scores. Each stage may remove a fighter, which is why references are
// kept beside the pointers.
void CharacterState::ProcessAttacked(CharacterAttack* attack) {
  Character* target = character();
  CharacterStats* stats = target ? target->stats() : nullptr;
  if (!attack || !stats) return;
  const engine::Ref<Character> targetRef(target);
  const engine::Ref<Character> attackerRef(attack->character());
  Character* attacker = attackerRef.Get();
  CharacterStats* attackerStats = attacker ? attacker->stats() : nullptr;

  const CharacterAttack::AttackArea* area = attack->GetCurrentArea();
  // Area damage times the attacker's current value: 40 at a value of 1.5 offers 60. With no
  // current area, or an attacker without stats, the offer is 0.
  const float offered = (area ? area->damage : 0.0f) * (attackerStats ? attackerStats->currentDamageValue() : 0.0f);
  const float damage = FilterAttackDamage(attack, area, offered);
  // Written as a negated test so that a damage that is not a number also ends here.
  if (!(damage > 0.0f)) return;  // an immune state: no effect, no points
  const float before = stats->health;
  stats->ApplyDamage(damage);
  // Health is already reduced when the reaction is initialised. The pointer is tested because the
  // state change may yield no state.
  if (_autoChangeToHitted)
    if (CharacterState_HITTED* hit = ChangeState<CharacterState_HITTED>()) hit->Initialize(attack, area);
  // From here on this state may no longer be current; the blow still completes on it.
  stats->adrenaline += damage * kAdrenalinePerDamage;
  if (attackerStats) attackerStats->adrenaline += damage * kAdrenalinePerDamage;
  PlayAttackFXs(attack);

  // Without a manager the run of blows counts as 0, which selects the table's index 3 for an
  // ATTACK0 blow.
  const CharacterAttackManager* manager = attacker ? attacker->attacks() : nullptr;
  // A blow never loads the settings (that reads files); without them the options are off.
  const bool hitStopOn = Options::exists() && Options::instance().hitStop.boolValue();
  const BlowFeedback fb = BlowFeedback::Of(*attack, manager ? manager->extraSpeed : 0.0f,
                                           target->faction == Character::Faction::EVIL, hitStopOn);
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(BlowFeedback::SHAKE_DURATION, fb.shakeStrength, true);
  if (CharacterDrawer* d = attacker ? attacker->drawer() : nullptr)
    d->StillFrame(engine::WaitForSeconds(fb.attackerFreeze));
  if (Character* t = targetRef.Get())
    if (CharacterDrawer* d = t->drawer()) d->StillFrame(engine::WaitForSeconds(fb.targetFreeze));
  engine::Log::Infof("Blow: {} hit {} with {}: health {} -> {}, hit stop {}s / {}s", NameOf(attacker), NameOf(target),
                     attack->gameObject() ? attack->gameObject()->name : std::string("?"), before, stats->health,
                     fb.attackerFreeze, fb.targetFreeze);

  attacker = attackerRef.Get();  // the feedback may have taken the attacker away
  attackerStats = attacker ? attacker->stats() : nullptr;
  if (!attacker) return;
  if (attackerStats) {
    // Both multipliers act on the attack's points, and the two additions come on top unmultiplied.
    // With 10 points, multipliers 1.5 and 2 and additions 3 and 1, the attacker gets 34.
    attackerStats->points.AddPoint(attack->points * stats->attackTargetPointsMul * attackerStats->attackerPointsMul +
                                   stats->attackTargetPointsAdd + attackerStats->attackerPointsAdd);
    ++attackerStats->attacksQTY;
  }
  attacker->FireAttackEvent();
  // Sits behind the early return, so a hit is not counted on either side once the attacker is
  // gone.
  ++stats->hitsQTY;
  ++attack->hitQTY;
}

// The path for blows that are not melee attacks, thrown bodies among them. FilterAttackDamage is
// not asked, and no adrenaline, points or freezes follow.
void CharacterState::ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) {
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!damager || !stats) return;
  // Read before the damage and the reaction, so the effect at the end needs nothing more from the
  // damager.
  const engine::Vector3 at = damager->GetPosition();
  stats->ApplyDamage(damager->GetDamageValue());  // no filter, no halving
  if (_autoChangeToHitted)
    if (CharacterState_HITTED* hit = ChangeState<CharacterState_HITTED>())
      hit->Initialize(damager, pushVector, hitType);
  QorGFXS::CreateHitFX(at);
}

// Effects appear at this state's own character, whoever the attack belongs to.
// ProcessHitsCausedByMe uses this to show a thrown body's impact without dealing damage.
void CharacterState::PlayAttackFXs(CharacterAttack* attack) {
  Character* target = character();
  if (!attack || !target) return;
  if (Character* attacker = attack->character())
    QorGFXS::CreateAttackHitFX(attack, attacker->drawer(), static_cast<int>(attack->limb));
  const engine::Vector3 at = target->GetPosition();
  // The hit sound gets a "Target" parameter of 0 when Gorm is struck and 1 for anyone else.
  const bool onGorm = LevelManager::Gorm() == target;
  if (!attack->sfxHit.empty())
    AudioManager::instance()->PlayEvent(attack->sfxHit, at, 1.0f, {AudioParam("Target", onGorm ? 0.0f : 1.0f)});
  // A held item adds its own sound on top of the attack's. HAND_L looks in the left hand, every
  // other limb that gets here in the right.
  if (attack->limb != CharacterAttack::LIMB::FOOT_L) {
    Character* attacker = attack->character();
    CharacterInteractions* in = attacker ? attacker->interactions() : nullptr;
    const int hand =
        attack->limb == CharacterAttack::LIMB::HAND_L ? CharacterInteractions::LEFT : CharacterInteractions::RIGHT;
    if (auto* item = dynamic_cast<PickableItem*>(in ? in->GetItemInHand(hand) : nullptr); item && !item->sfxHit.empty())
      AudioManager::instance()->PlayEvent(item->sfxHit, at, 1.0f);
  }
  if (Options::exists() && Options::instance().whiteFlash.boolValue())
    if (CharacterDrawer* d = target->drawer()) d->WhiteFlash();
}

// The result tells whether a fighter or a prop was struck. The last parameter is not used.
bool CharacterState::ProcessHitsCausedByMe(const engine::Vector3& direction, engine::Rigidbody* rigidBody,
                                           const std::vector<Character*>*) {
  Character* me = character();
  if (!me || !LevelManager::exists()) return false;
  const engine::Ref<Character> self(me);
  LevelManager* hub = LevelManager::instance();
  // A thrown enemy hurts enemies, a thrown hero heroes.
  const std::vector<Character*> around = hub->GetCharactersInArea(
      hub->GetCommandersByFaction(me->faction), me->GetPosition(), kThrownBodyReach, kThrownBodyMaxTargets);
  // Copied into references before the first blow, because striking one fighter may remove another
  // further down the list. He is left out himself, being of the faction that is searched.
  std::vector<engine::Ref<Character>> targets;
  for (Character* other : around)
    if (other && other != me) targets.emplace_back(other);
  bool hurtFighter = false;
  bool balloonDrawn = false;
  for (const engine::Ref<Character>& ref : targets) {
    Character* other = ref.Get();
    // Looked up again in each round, since a blow may also remove the thrown fighter; the loop
    // then ends.
    me = self.Get();
    if (!me) break;
    if (!other) continue;
    const CharacterStats* hurt = other->stats();
    const float before = hurt ? hurt->health : 0.0f;
    // The thrown fighter is himself the damager, and the push is twice the direction passed in.
    if (CharacterCommander* comm = other->commander()) comm->ProcessHit(me, direction * 2.0f, DamagerHitType::STANDARD);
    if (Character* still = ref.Get(); still && still->stats())
      engine::Log::Infof("Thrown body: {} hit {}: health {} -> {}", NameOf(self.Get()), NameOf(still), before,
                         still->stats()->health);
    // An ignorable target does not use up the draw; the next one can still trigger it.
    if (!balloonDrawn && other->faction == me->faction && !other->IsIgnorable()) {
      balloonDrawn = true;
      // One draw a throw: now and then the thrown body complains (a scene without the dialogue
      // manager shows nothing; the draw is made all the same).
      if (engine::Random::Range(0, 100) < 20)
        if (DialogManager* dm = DialogManager::Current()) dm->ShowBaloonID(kThrownBodySentence, me, 1.0f, false);
    }
    // The first ATTACK0 attack of the thrown fighter is borrowed for its effects alone. The list
    // may be missing or empty, or its first entry may be gone.
    if (CharacterAttackManager* m = me->attacks())
      if (auto* list = m->GetAllFromGroup(CharacterAttack::GROUP::ATTACK0);
          list && !list->empty() && list->front().Get())
        PlayAttackFXs(list->front().Get());
    hurtFighter = true;
  }
  me = self.Get();
  // With the thrown fighter gone there is no position to search from, so props and the bounce are
  // skipped.
  if (!me) return hurtFighter;
  bool hurtProp = false;
  for (engine::Collider* col : engine::Physics::OverlapSphere(me->GetPosition(), kThrownBodyReach, ~0u)) {
    if (!col || !col->gameObject()) continue;
    if (BreakableItem* prop = BreakablesManager::GetBreakableFromSceneObject(col->gameObject())) {
      // A fixed amount whatever the speed of the throw, dealt in the direction he faces.
      prop->ApplyDamage(kThrownBodyPropDamage, me->direction());
      hurtProp = true;
    }
  }
  // Striking a prop alone does not bounce him; a fighter must have been in reach. A velocity of
  // (10, -5, 2) becomes (-2, -1, 0.4): x is reversed, and a fifth of the speed stays on each axis.
  if (!targets.empty() && rigidBody) {
    const engine::Vector3 v = rigidBody->velocity();
    rigidBody->SetVelocity(engine::Vector3(-0.2f * v.x, 0.2f * v.y, 0.2f * v.z));  // bounce back, most speed lost
  }
  return hurtFighter || hurtProp;
}

}  // namespace qor
