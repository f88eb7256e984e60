/*
 * Runs one attack from first frame to last: it plays the clip, tests hit areas when their frame
 * events fire, delivers blows and settles on a hit or miss ending. Begin resets the flags of the
 * use, and Exec then drives it frame by frame through PerformAttack(bool), which gathers
 * candidates, searches each triggered area for fighters and then for props. Fighters and props
 * take separate routes, but both set the same result flags, so either can turn the use into a hit.
 * The attacker is reached through the manager and looked up again where needed, because a blow may
 * remove fighters. The manager's extraSpeed links successive attacks: blows raise it, a miss
 * resets it.
 */
#include "game/characters/CharacterAttack.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttack_CHARGING.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/BreakablesManager.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/items/BreakableItem.h"
#include "game/items/PickableItem.h"

namespace qor {

using V3 = engine::Vector3;

namespace {
/// +1 for a fighter facing right (or straight into depth), -1 facing left.
float Side(const Character& c) { return c.direction().x >= 0.0f ? 1.0f : -1.0f; }

// Returns the first component, in component order, that implements IDamageableItem; later ones on
// the same object are ignored.
IDamageableItem* DamageablePart(const engine::Object& obj) {
  for (const auto& comp : obj.components())
    if (auto* item = dynamic_cast<IDamageableItem*>(comp.get())) return item;
  return nullptr;
}
}  // namespace

// ---- areas ----------------------------------------------------------------------------------

void CharacterAttack::AttackArea::UpdateWorldPosition(const Character& parentCharacter, bool justHorizontal) {
  const V3 dir = parentCharacter.direction();
  // A zero facing gives no side or angle, so the centre of the previous call stays in place.
  if (dir == V3(0.0f)) return;
  const V3 origin = parentCharacter.GetPosition();
  if (justHorizontal) {
    // Only x is mirrored; height and depth stay as configured. With point (1.5, 1, 0.2), a fighter
    // at (10, 0, 5) facing left gets the centre (8.5, 1, 5.2), and facing right (11.5, 1, 5.2).
    worldPosition = origin + V3(point.x * Side(parentCharacter), point.y, point.z);
    return;
  }
  // The offset is written for a fighter facing along +x, while LookRotation aligns the forward
  // axis with the facing. The quarter turn is applied to the point first and brings its x onto
  // that axis.
  const engine::Quaternion r =
      engine::Quat::LookRotation(engine::Vec::Normalized(dir)) * engine::Quat::AngleAxis(-90.0f, V3(0, 1, 0));
  worldPosition = origin + r * point;
}

// Height is ignored and the limit itself is outside: with radius 1 and a body radius of 0.5, a
// target 1.4 away is inside and one 1.5 away is not. Missing stats count as a body radius of 0.
// The result is only as fresh as the last UpdateWorldPosition.
bool CharacterAttack::AttackArea::Contains(const Character& target) const {
  const V3 p = target.GetPosition();
  const float dist = std::hypot(p.x - worldPosition.x, p.z - worldPosition.z);
  const CharacterStats* s = target.stats();
  return dist < radius + (s ? s->radius : 0.0f);
}

// ---- use ------------------------------------------------------------------------------------

void CharacterAttack::Initialize(CharacterAttackManager* manager) { _manager = manager; }

// Resolved through the manager at each call and null once the manager is gone, so callers check
// the result instead of keeping it.
Character* CharacterAttack::character() const {
  CharacterAttackManager* m = _manager.Get();
  return m ? m->character() : nullptr;
}

CharacterDrawer* CharacterAttack::drawer() const {
  Character* c = character();
  return c ? c->drawer() : nullptr;
}

void CharacterAttack::Begin(bool dontAddCharge) {
  _dontAddCharge = dontAddCharge;
  _time = 0.0f;
  // The phase must be set before the clip is played, since GetAnimation picks the drawer slot from
  // _state.
  _state = STATE::ATTACK;
  _hitted = _performed = _missed = false;
  PlayAttackAnimation(animationClipName_attack);
  // The list serves only the once-per-use rule, so it is emptied only when that rule is on. The
  // recordHitsInfos lists are left alone here and can span several uses.
  if (!_inflictDamageAlsoIfTargetAlreadyHit) _alreadyAttackedList.clear();
}

// The areas are tested before the clip is checked for its end, so an event on the closing frame
// still counts. Without a drawer the clip counts as ended: the first Exec finds no event, strikes
// once by force and moves to HIT or MISS, and a later Exec reaches END.
void CharacterAttack::Exec() {
  _time += engine::Time::deltaTime();
  switch (_state) {
    case STATE::ATTACK:
      PerformAttack(false);
      if (!IsStateAnimationEnded()) break;
      // A clip that fired no event still strikes once, at its end.
      if (!_hitted && !_performed) PerformAttack(true);
      if (_hitted) {
        GoToPhase(STATE::HIT, animationClipName_hit);
      } else {
        // Does nothing if an earlier test of this use already registered the miss.
        PerformMissed(!_triggeredEvents.empty());
        GoToPhase(STATE::MISS, animationClipName_miss);
      }
      break;
    case STATE::HIT:
    case STATE::MISS:
      if (IsStateAnimationEnded()) _state = STATE::END;
      break;
    case STATE::END:
      break;
  }
}

void CharacterAttack::End() { _state = STATE::END; }

void CharacterAttack::GoToPhase(STATE phase, const std::string& clipName) {
  if (clipName.empty()) {
    _state = STATE::END;
    return;
  }
  _state = phase;
  PlayAttackAnimation(clipName);
}

// ---- hit tests ------------------------------------------------------------------------------

void CharacterAttack::PerformAttack(bool forceEvent) {
  // This flag covers a single test, while _hitted keeps a success until the next Begin.
  _attackResult = false;
  Character* attacker = character();
  if (!attacker) return;
  _currentAttackTargets.clear();
  // Without a level hub there are no fighter candidates, but the areas still fire and props can
  // still be hit.
  if (LevelManager::exists()) {
    LevelManager* hub = LevelManager::instance();
    const LevelManager::Commanders candidates =
        target == TARGET::ALL ? hub->GetAllCharacters(attacker) : hub->GetOppositeCharacters(*attacker);
    // Stored as weak references, because a blow in one area can remove a commander before the next
    // area is searched.
    for (CharacterCommander* comm : candidates) _currentAttackTargets.emplace_back(comm);
  }
  _triggeredEvents.clear();
  CharacterDrawer* d = drawer();
  for (std::size_t i = 0; i < targetAreas.size(); ++i) {
    AttackArea& area = targetAreas[i];
    const std::string& ev = area.animationEventName;
    // Areas sharing an event name fire together: once the first has matched, the others pass
    // without asking the drawer again.
    const bool fired = std::find(_triggeredEvents.begin(), _triggeredEvents.end(), ev) != _triggeredEvents.end();
    if (!forceEvent && !fired && !(d && d->HasEvent(ev))) continue;
    if (!ev.empty() && !fired) _triggeredEvents.push_back(ev);
    area.UpdateWorldPosition(*attacker, true);
    bool triedAny = false;
    // The first search is centred on the attacker's own position, so fighters standing close are
    // found even when the area's centre lies further ahead.
    TestAreaPass(area, attacker->GetPosition(), triedAny);
    // Once the first pass landed a blow, the area's own position is not searched again.
    if (!(triedAny && _attackResult)) {
      bool unused = false;
      TestAreaPass(area, area.worldPosition, unused);
    }
    // Props are tested whatever the fighter passes found, so one swing can strike both, and a prop
    // alone makes the use a hit.
    if (PerformAttackOnOtherColliders(area, 1.0f)) _attackResult = true;
    _performed = true;
  }
  if (_attackResult)
    _hitted = true;
  else
    PerformMissed(!_triggeredEvents.empty());
  // Clearing after the raise makes each subscription good for one call; listeners subscribe again
  // for a later use.
  if (_performed && !OnAction.Empty()) {
    OnAction.Raise();
    OnAction.Clear();
  }
}

void CharacterAttack::TestAreaPass(AttackArea& area, const V3& around, bool& triedAny) {
  Character* attacker = character();
  if (!attacker || !LevelManager::exists()) return;
  LevelManager::Commanders candidates;
  // Candidates whose commander has vanished since the list was built drop out here.
  for (const auto& ref : _currentAttackTargets)
    if (CharacterCommander* comm = ref.Get()) candidates.push_back(comm);
  const std::vector<Character*> found =
      LevelManager::instance()->GetCharactersInArea(candidates, around, area.radius, area.maxHittedCharacter);
  // The raw pointers become weak references before the first blow lands, since striking one
  // fighter may destroy another in the list.
  std::vector<engine::Ref<Character>> targets(found.begin(), found.end());
  for (const auto& ref : targets) {
    Character* fighter = ref.Get();
    Character* me = character();
    if (!fighter || !me) continue;
    // Only height above the attacker is limited: a target exactly 3 higher can still be struck,
    // and one standing lower is never rejected here.
    if (fighter->GetPosition().y - me->GetPosition().y > MAX_TARGET_HEIGHT_ABOVE) continue;
    triedAny = true;
    if (PerformAttack(area, *fighter)) _attackResult = true;
  }
}

// Runs the filters first, then the blow and its side effects. With the default flags no filter
// applies, so a fighter inside two triggered areas takes a blow from each.
bool CharacterAttack::PerformAttack(AttackArea& area, Character& target) {
  if (recordHitsInfos) {
    if (std::any_of(_hittedCharacters.begin(), _hittedCharacters.end(),
                    [&](const engine::Ref<Character>& r) { return r.Get() == &target; }))
      return false;
    _hittedCharacters.emplace_back(&target);
  }
  // Applies only once a test has been installed in isInHitState; until then the flag has no
  // effect.
  if (!_inflictDamageAlsoIfTargetIsInHitState && isInHitState && isInHitState(target)) return false;
  if (!_inflictDamageAlsoIfTargetAlreadyHit && IsAlreadyAttacked(target)) return false;

  // The area's position in targetAreas is stored before the commander is called, so that
  // GetCurrentArea names the area of this very blow while it is processed. With -1, GetCurrentArea
  // falls back to the first area.
  const auto index = &area - targetAreas.data();
  _currentAttackAreaIndex =
      (index >= 0 && static_cast<std::size_t>(index) < targetAreas.size()) ? static_cast<int>(index) : -1;
  // Processing the blow may destroy the target; this reference then reads as null and the target
  // is not added to the list below.
  engine::Ref<Character> keep(&target);
  if (CharacterCommander* comm = target.commander()) comm->ProcessAttacked(this);

  if (Character* attacker = character()) {
    if (CharacterStats* stats = attacker->stats()) {
      // Cost and gain are booked for each blow, not for each use: a cost of 30 with two fighters
      // struck takes 60. _dontAddCharge holds back only the gain.
      if (specialChargeNeeded != 0.0f) stats->AddSpecialCharge(-specialChargeNeeded);
      if (specialChargeAdding != 0.0f && !_dontAddCharge) stats->AddSpecialCharge(specialChargeAdding);
    }
  }
  // Each blow adds half of the base rate to clips started afterwards; SpeedFactor caps the effect,
  // and a registered miss sets it back to 0.
  if (CharacterAttackManager* m = _manager.Get()) m->extraSpeed += 0.5f;
  UseItemsInHands();
  if (!_inflictDamageAlsoIfTargetAlreadyHit && keep.Get()) _alreadyAttackedList.push_back(keep);
  return true;
}

// Tells the item in each striking hand that it was used. Empty hands and items that are not a
// PickableItem are passed over, and a kick uses none.
void CharacterAttack::UseItemsInHands() {
  Character* attacker = character();
  CharacterInteractions* hands = attacker ? attacker->interactions() : nullptr;
  if (!hands) return;
  auto use = [&](int hand) {
    if (auto* item = dynamic_cast<PickableItem*>(hands->GetItemInHand(hand))) item->ProcessUsedInAttack(this);
  };
  switch (limb) {
    case LIMB::HAND_R:
      use(CharacterInteractions::RIGHT);
      break;
    case LIMB::HAND_L:
      use(CharacterInteractions::LEFT);
      break;
    case LIMB::HAND_BOTH:
      use(CharacterInteractions::RIGHT);
      use(CharacterInteractions::LEFT);
      break;
    case LIMB::FOOT_L:
      break;
  }
}

// Tries a ray of length 2 straight to the facing side first; if that damages a prop, the sphere
// search is skipped. Otherwise every damageable object the sphere touches is struck, with no limit
// on their number.
bool CharacterAttack::PerformAttackOnOtherColliders(AttackArea& area, float radiusMul) {
  if (!hitOnBreakableObjectEnabled) return false;
  Character* attacker = character();
  if (!attacker) return false;
  const V3 origin = attacker->GetPosition();
  const std::uint32_t mask = QorCONSTS::Layers().RAYCAST_BREAKABLEITEM;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, V3(Side(*attacker), 0.0f, 0.0f), hit, 2.0f, mask)) {
    if (BreakableItem* prop = BreakablesManager::GetBreakableFromSceneObject(hit.gameObject.Get()))
      if (ApplyDamageToDamegable(area, prop)) return true;
  }
  // The height comes from the attack type, not from the area's point: a high blow by an attacker
  // at height 0 searches around 3.2, a low one around 1.5.
  const V3 centre(area.worldPosition.x, origin.y + (type == TYPE::UP ? Y_UP : Y_DOWN), area.worldPosition.z);
  // One prop with several colliders is struck once per test.
  std::vector<engine::Ref<engine::Object>> objects;
  // The overlap takes no layer mask, so it can return colliders of other kinds; the check for a
  // damageable part below sorts them out.
  for (engine::Collider* col : engine::Physics::OverlapSphere(centre, area.radius * radiusMul)) {
    engine::Object* obj = col ? col->gameObject() : nullptr;
    if (obj && std::none_of(objects.begin(), objects.end(), [&](const auto& r) { return r.Get() == obj; }))
      objects.emplace_back(obj);
  }
  bool any = false;
  for (const auto& ref : objects) {
    engine::Object* obj = ref.Get();
    if (!obj) continue;
    // A collider without a damageable part is no prop.
    if (IDamageableItem* item = DamageablePart(*obj); item && ApplyDamageToDamegable(area, item)) any = true;
  }
  return any;
}

// False means that nothing was damaged: the prop is already on record, there is no item, or the
// attacker is gone.
bool CharacterAttack::ApplyDamageToDamegable(AttackArea& area, IDamageableItem* item) {
  if (recordHitsInfos) {
    if (std::any_of(_hittedDamageable.begin(), _hittedDamageable.end(),
                    [&](const TrackedPtr<IDamageableItem>& p) { return p.Is(item); }))
      return false;
    if (item) _hittedDamageable.emplace_back(item);
  }
  if (!item) return false;
  Character* attacker = character();
  if (!attacker) return false;
  // From here worldPosition holds the centre turned by the full facing instead of the mirrored
  // one. The sphere search has already computed its own centre, so further props of the same test
  // are unaffected.
  area.UpdateWorldPosition(*attacker, false);
  // The area's damage is passed on unscaled, with the push direction straight to the attacker's
  // facing side.
  item->ApplyDamage(area.damage, V3(Side(*attacker), 0.0f, 0.0f));
  if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent(sfxHit, transform().position(), 1.0f);
  QorGFXS::CreateAttackHitFX(this, attacker->drawer(), static_cast<int>(limb));
  return true;
}

// A miss does not close the use. If a first event misses and a second one hits, extraSpeed goes to
// 0 and then 0.5, and the attack still ends in the HIT phase with _missed also set.
void CharacterAttack::PerformMissed(bool checkToggle) {
  if (!checkToggle || _missed) return;
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(sfxMiss, gameObject());
  if (CharacterAttackManager* m = _manager.Get()) m->extraSpeed = 0.0f;
  _missed = true;
}

// ---- queries --------------------------------------------------------------------------------

CharacterAttack::AttackArea* CharacterAttack::GetCurrentArea() {
  // The index is checked against the current size, since targetAreas is public and may have
  // shrunk. The returned pointer is valid only while that vector is unchanged.
  if (_currentAttackAreaIndex >= 0 && static_cast<std::size_t>(_currentAttackAreaIndex) < targetAreas.size())
    return &targetAreas[static_cast<std::size_t>(_currentAttackAreaIndex)];
  if (targetAreas.empty()) return nullptr;
  _currentAttackAreaIndex = 0;
  return &targetAreas.front();
}

bool CharacterAttack::IsAlreadyAttacked(const Character& t) const {
  return std::any_of(_alreadyAttackedList.begin(), _alreadyAttackedList.end(),
                     [&](const engine::Ref<Character>& r) { return r.Get() == &t; });
}

void CharacterAttack::ClearAlreadyAttacked() { _alreadyAttackedList = {}; }

// Begin never empties these records, so with recordHitsInfos a target stays exempt across uses
// until this is called.
void CharacterAttack::ClearHitsInfos() {
  _hittedCharacters.clear();
  _hittedDamageable.clear();
}

// ---- animation ------------------------------------------------------------------------------

CharacterAnimation::Animation CharacterAttack::AnimationFor(GROUP g, STATE phase) {
  using A = CharacterAnimation::Animation;
  // END matches neither test and so shares the miss slot.
  const bool hit = phase == STATE::HIT;
  const bool attack = phase == STATE::ATTACK;
  switch (g) {
    case GROUP::ATTACK0:
      return attack ? A::ATTACK0 : hit ? A::ATTACK0_HIT : A::ATTACK0_MISS;
    case GROUP::ATTACK1:
      return attack ? A::ATTACK1 : hit ? A::ATTACK1_HIT : A::ATTACK1_MISS;
    case GROUP::COMBO0:
      return attack ? A::ATTACK2 : hit ? A::ATTACK2_HIT : A::ATTACK2_MISS;
    case GROUP::ATTACK1_FALLBACK:
      // The fallback group has one slot for all phases, so its hit and miss clips are bound over
      // the attack clip.
      return A::ATTACK0;
  }
  return A::ATTACK0;
}

CharacterAnimation::Animation CharacterAttack::GetAnimation() const { return AnimationFor(group, _state); }

float CharacterAttack::SpeedFactor() const {
  if (!animSpeedUp) return 1.0f;
  const CharacterAttackManager* m = _manager.Get();
  // The manager's value is limited only here: four blows at 0.5 give the top factor 3, and further
  // blows change nothing until a miss. At 12 frames per second, two blows give 12 x 2 = 24.
  return std::clamp(1.0f + (m ? m->extraSpeed : 0.0f), 1.0f, 3.0f);
}

void CharacterAttack::PlayAttackAnimation(const std::string& clipName) {
  if (clipName.empty()) return;
  CharacterDrawer* d = drawer();
  if (!d) return;
  const CharacterAnimation::Animation slot = GetAnimation();
  // Attacks of the same group share slots, so the clip is bound anew before each play; otherwise
  // the slot could still hold another attack's clip.
  d->SetAnimationClipName(slot, clipName, true);
  d->PlayAnimation(slot, animationFPS * SpeedFactor());
}

bool CharacterAttack::IsStateAnimationEnded() const {
  const CharacterDrawer* d = drawer();
  // A missing drawer counts as ended, so the attack cannot hang in a phase.
  return !d || !d->IsAnimationPlaying(GetAnimation());
}

// ---- registration ---------------------------------------------------------------------------

void CharacterAttack::Register(engine::TypeRegistry& reg) {
  using B = InputState::ButtonState;
  reg.Enum<B>("InputState.ButtonState", {{"OFF", B::OFF}, {"DOWN", B::DOWN}, {"PRESSING", B::PRESSING}, {"UP", B::UP}});
  reg.Class<InputState>("InputState")
      .Field("moveVector", &InputState::moveVector)
      .Field("lookVector", &InputState::lookVector)
      .Field("run", &InputState::run)
      .Field("attack0", &InputState::attack0)
      .Field("attack1", &InputState::attack1)
      .Field("take", &InputState::take)
      .Field("push", &InputState::push)
      .Field("block", &InputState::block)
      .Field("grab", &InputState::grab);

  reg.Enum<STATE>("CharacterAttack.STATE",
                  {{"ATTACK", STATE::ATTACK}, {"MISS", STATE::MISS}, {"HIT", STATE::HIT}, {"END", STATE::END}});
  reg.Enum<GROUP>("CharacterAttack.GROUP", {{"ATTACK0", GROUP::ATTACK0},
                                            {"ATTACK1", GROUP::ATTACK1},
                                            {"COMBO0", GROUP::COMBO0},
                                            {"ATTACK1_FALLBACK", GROUP::ATTACK1_FALLBACK}});
  reg.Enum<TYPE>("CharacterAttack.TYPE", {{"UP", TYPE::UP}, {"DOWN", TYPE::DOWN}});
  reg.Enum<LIMB>(
      "CharacterAttack.LIMB",
      {{"HAND_R", LIMB::HAND_R}, {"HAND_L", LIMB::HAND_L}, {"HAND_BOTH", LIMB::HAND_BOTH}, {"FOOT_L", LIMB::FOOT_L}});
  reg.Enum<DIRECTION>("CharacterAttack.DIRECTION",
                      {{"SIDE", DIRECTION::SIDE}, {"FRONT", DIRECTION::FRONT}, {"BACK", DIRECTION::BACK}});
  reg.Enum<TARGET>("CharacterAttack.TARGET", {{"OPPOSITE", TARGET::OPPOSITE}, {"ALL", TARGET::ALL}});

  reg.Class<AttackArea>("CharacterAttack.AttackArea")
      .Field("point", &AttackArea::point)
      .Field("direction", &AttackArea::direction)
      .Field("radius", &AttackArea::radius)
      .Field("damage", &AttackArea::damage)
      .Field("animationEventName", &AttackArea::animationEventName)
      .Field("maxHittedCharacter", &AttackArea::maxHittedCharacter)
      .Field("pushRange", &AttackArea::pushRange);
  reg.Class<Combo>("CharacterAttack.Combo").Field("name", &Combo::name).Field("inputStates", &Combo::inputStates);

  // The key strings are what templates refer to. A member can be renamed freely, but changing its
  // key cuts off the data that uses it.
  reg.Class<CharacterAttack>("CharacterAttack")
      .Base<engine::Component>()
      .Field("hitQTY", &CharacterAttack::hitQTY)
      .Field("group", &CharacterAttack::group)
      .Field("type", &CharacterAttack::type)
      // Scene data spends a component's "type" key on its class name, so templates set it here.
      .Field("attackType", &CharacterAttack::type)
      .Field("limb", &CharacterAttack::limb)
      .Field("direction", &CharacterAttack::direction)
      .Field("target", &CharacterAttack::target)
      .Field("stopOnHit", &CharacterAttack::stopOnHit)
      .Field("isBlockable", &CharacterAttack::isBlockable)
      .Field("blockOnAttackedAfterTime", &CharacterAttack::blockOnAttackedAfterTime)
      .Field("specialChargeNeeded", &CharacterAttack::specialChargeNeeded)
      .Field("specialChargeAdding", &CharacterAttack::specialChargeAdding)
      .Field("animationClipName_attack", &CharacterAttack::animationClipName_attack)
      .Field("animationClipName_hit", &CharacterAttack::animationClipName_hit)
      .Field("animationClipName_miss", &CharacterAttack::animationClipName_miss)
      .Field("animationFPS", &CharacterAttack::animationFPS)
      .Field("animSpeedUp", &CharacterAttack::animSpeedUp)
      .Field("targetAreas", &CharacterAttack::targetAreas)
      .Field("combo", &CharacterAttack::combo)
      .Field("customStillFrame", &CharacterAttack::customStillFrame)
      .Field("customStillFrameLen", &CharacterAttack::customStillFrameLen)
      .Field("sfxHit", &CharacterAttack::sfxHit)
      .Field("sfxMiss", &CharacterAttack::sfxMiss)
      .Field("points", &CharacterAttack::points)
      .Field("_inflictDamageAlsoIfTargetIsInHitState", &CharacterAttack::_inflictDamageAlsoIfTargetIsInHitState)
      .Field("_inflictDamageAlsoIfTargetAlreadyHit", &CharacterAttack::_inflictDamageAlsoIfTargetAlreadyHit)
      .Field("recordHitsInfos", &CharacterAttack::recordHitsInfos)
      .Field("hitOnBreakableObjectEnabled", &CharacterAttack::hitOnBreakableObjectEnabled);
  // The derived attacks are registered from here, so one call to Register covers the special and
  // charging kinds too.
  RegisterSpecialAttacks(reg);
  RegisterChargingAttacks(reg);
}

}  // namespace qor
