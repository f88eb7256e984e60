/*
 * Ties a fighter's parts together and keeps its standing towards the rest of the fight. The parts
 * are looked up in the object's children on demand and cached, so the other methods reach stats,
 * commander and state machine through accessors that may return null. Start adds the collider and
 * the navigation agent; LateUpdate then refreshes who may carry this fighter and whether others
 * should ignore it, both judged from its current state. Picking, dropping and throwing are changes
 * of that state, paired with updates to the hub's pickables. Disabling or destroying the fighter
 * withdraws it from the hub and from its booked slot.
 */
#include "game/characters/Character.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/FighterComponents.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_PICKED.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {
// A miss is not remembered: the cache stays empty and the next call searches again, which is how a
// part attached later is still found. A part that has been destroyed is looked up afresh in the
// same way.
template <typename T>
T* FindPart(const Character& c, engine::Ref<T>& cache) {
  if (T* t = cache.Get()) return t;
  if (!c.gameObject()) return nullptr;
  T* found = c.gameObject()->GetComponentInChildren<T>(true);
  cache = found;
  return found;
}

// Besides checking, this fills the cache for the accessor.
template <typename T>
void CheckPart(const Character& c, engine::Ref<T>& cache, const char* messageName) {
  Utils::Assert(FindPart(c, cache),
                std::string("Please add a child to Character gameObject with a ") + messageName + " attached");
}

// Capsule height and centre (units up from the origin) by fighter: the two heroes have their own.
constexpr float kHeroHeightGorm = 4.75f, kHeroCentreGorm = 2.375f;
// Each hero's centre is half his height, which puts the foot of the capsule at the origin: 2.15 -
// 4.3 / 2 = 0 for Valix, 2.375 - 4.75 / 2 = 0 for Gorm.
constexpr float kHeightValix = 4.3f, kCentreValix = 2.15f;
constexpr float kHeightOther = 4.3f, kCentreOther = 0.5f;
/// How far beyond the two bodies a carrier reaches a fighter it can lift.
constexpr float kCarryReach = 0.5f;
constexpr int kGoodAvoidancePriority = 40;
}  // namespace

CharacterCommander* Character::commander() const { return FindPart(*this, _commander); }
CharacterStats* Character::stats() const { return FindPart(*this, _stats); }
CharacterDrawer* Character::drawer() const { return FindPart(*this, _drawer); }
// Looks on the fighter's own object only, where AddNavMeshAgent puts the agent, and asks again on
// every call.
engine::NavMeshAgent* Character::agent() const {
  return gameObject() ? gameObject()->GetComponent<engine::NavMeshAgent>() : nullptr;
}
CharacterSlotsManager* Character::slots() const { return FindPart(*this, _slots); }
CharacterAttackManager* Character::attacks() const { return FindPart(*this, _attacks); }
CharacterInteractions* Character::interactions() const { return FindPart(*this, _interactions); }
// The machine is told its fighter on every access, since it may have been attached at any time and
// its states need the owner. The cast is there because the accessor is const.
CharacterStateMachine* Character::stateMachine() const {
  CharacterStateMachine* sm = FindPart(*this, _stateMachine);
  if (sm) sm->SetCharacter(const_cast<Character*>(this));
  return sm;
}

CharacterState* Character::currentState() const {
  CharacterStateMachine* sm = stateMachine();
  return sm ? sm->currentState() : nullptr;
}

void Character::Awake() { Initialize(); }

void Character::Initialize() {
  CheckSubComponents();
  HardcodedInitialization();
}

void Character::CheckSubComponents() {
  // A fighter built part by part in code has no children yet: the accessors find the parts later.
  CheckPart(*this, _commander, "CharacterController");
  CheckPart(*this, _stats, "CharacterStats");
  CheckPart(*this, _drawer, "CharacterDrawer");
  CheckPart(*this, _stateMachine, "CharacterStateMachine");
  CheckPart(*this, _slots, "CharacterSlotsManager");
  CheckPart(*this, _attacks, "CharacterAttacksManager");
  CheckPart(*this, _interactions, "CharacterInteractions");
}

// The hero is recognised by a part of the object's name in any case, so "Hero_VALIX_02" matches as
// well. Renaming the object so that "valix" is gone loses him the double points.
void Character::HardcodedInitialization() {
  std::string lower = gameObject() ? gameObject()->name : std::string();
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII letters.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  // The second hero scores double points for the blows he lands.
  if (lower.find("valix") != std::string::npos)
    if (CharacterStats* s = stats()) s->attackerPointsMul = 2.0f;
}

void Character::Start() {
  // The collider's size depends on which hero the hub says this is, so it is added only when there
  // is a hub.
  if (LevelManager::exists()) AddCapsuleCollider();
  // The agent is added before the switch-off below, which would otherwise miss a new one.
  if (!ignoreNavmesh) AddNavMeshAgent();
  if (disableNavMeshAgentOnStart)
    if (engine::NavMeshAgent* a = agent()) a->SetEnabled(false);
  // The faction is read once here; SetFaction does not add or remove these two components later.
  if (faction == Faction::GOOD) {
    gameObject()->AddComponent<ClampInCameraArea>();
    gameObject()->AddComponent<FootStepPlayer>()->character = this;
  }
}

void Character::AddCapsuleCollider() {
  LevelManager* lm = LevelManager::instance();
  const CharacterStats* s = stats();
  auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
  // Without stats the radius of a default CharacterStats is used; AddNavMeshAgent does the same,
  // so body and agent agree in width.
  capsule->radius = (s ? s->radius : CharacterStats{}.radius) * 0.5f;
  capsule->direction = 1;
  float height = kHeightOther, centre = kCentreOther;
  if (lm->valix.Get() == this) {
    height = kHeightValix;
    centre = kCentreValix;
  } else if (lm->gorm.Get() == this) {
    height = kHeroHeightGorm;
    centre = kHeroCentreGorm;
  }
  capsule->height = height;
  capsule->center = engine::Vector3(0.0f, centre, 0.0f);
}

void Character::AddNavMeshAgent() {
  // A template that already carries an agent keeps that one: two agents would fight over the body.
  engine::NavMeshAgent* a = agent();
  if (!a) a = gameObject()->AddComponent<engine::NavMeshAgent>();
  const CharacterStats* s = stats();
  a->radius = (s ? s->radius : CharacterStats{}.radius) * 0.5f;
  // The states move the fighter themselves; the agent gives paths and keeps it on the mesh.
  a->angularSpeed = 0.0f;
  a->speed = 0.0f;
  a->acceleration = 0.0f;
  // Fighters of the other factions keep whatever priority their agent has.
  if (faction == Faction::GOOD) a->avoidancePriority = kGoodAvoidancePriority;
  _navMeshAgent = a;
}

// The order matters: the commander is taken from the hub while the fighter still has its old
// faction and is added again under the new one. Without a hub or a commander only the field
// changes.
void Character::SetFaction(Faction newFaction) {
  CharacterCommander* comm = commander();
  if (comm && LevelManager::exists()) LevelManager::instance()->RemoveCommander(comm);
  faction = newFaction;
  if (comm && LevelManager::exists()) LevelManager::instance()->AddCommander(comm);
}

// Shifts the transform directly, with no check against walls or the navigation mesh.
void Character::Move(const engine::Vector3& vector) { transform().SetPosition(transform().position() + vector); }

// Gives for example "[Gorm]STATE:...|HP:87.5|CharacterCommander_PLAYER". Missing parts leave their
// place empty, and missing stats show as 0.
std::string Character::DebugText() const {
  const CharacterState* st = currentState();
  const CharacterStats* s = stats();
  const auto* cpu = dynamic_cast<const CharacterCommander_CPU*>(commander());
  std::string comm;
  if (cpu)
    comm = cpu->ToString();
  else if (commander())
    comm = commander()->isHuman() ? "CharacterCommander_PLAYER" : "CharacterCommander";
  return "[" + (gameObject() ? gameObject()->name : std::string()) + "]" + "STATE:" + (st ? st->ToString() : "") + "|" +
         "HP:" + fmt::format("{}", s ? s->health : 0.0f) + "|" + comm;
}

void Character::DebugLog() const { engine::Log::Info(DebugText()); }

engine::Object* Character::MakeControllerObject() {
  if (CharacterCommander* old = commander()) {
    // The whole object carrying the old commander goes, so a commander has to sit on an object of
    // its own. It goes at once because FindPart could otherwise still come upon it among the
    // children.
    engine::Object::DestroyImmediate(old->gameObject());
    _commander.Reset();
  }
  engine::Object* o = engine::Object::Create("Controller");
  o->transform().SetParent(&transform(), false);
  o->transform().SetLocalPosition(engine::Vector3(0.0f));
  return o;
}

// Fills the cache directly, so commander() returns this one without a search.
CharacterCommander* Character::AttachCommander(CharacterCommander* c) {
  _commander = c;
  return c;
}

// canBeIgnored = false overrides every other reason, even a state such as MINIGAME or DEAD.
// Otherwise one reason is enough: the explicit flag, the state as last judged by LateUpdate, or
// stats that tell AIs to avoid this fighter.
bool Character::IsIgnorable() const {
  if (!canBeIgnored) return false;
  const CharacterStats* s = stats();
  const bool avoid = s && s->targetTypeForOtherAIs == CharacterStats::TARGET_TYPE::TO_AVOID;
  return _ignorable || _ignorableState || avoid;
}

// A fighter holds one booking at a time: adding replaces the reference, and removing clears it
// whichever slot is passed.
void Character::AddBooking(CharacterSlot* slot) { _bookedSlot = slot; }
void Character::RemoveBooking(CharacterSlot*) { _bookedSlot.Reset(); }
CharacterSlot* Character::GetBookedSlot() const { return _bookedSlot.Get(); }

float Character::GetSlotDistance(const CharacterSlot& slot) const {
  return glm::distance(GetPosition(), slot.transform().position());
}

engine::Vector3 Character::GetPosition() const { return transform().position(); }

// The stats value times ten, so 1.5 becomes 15; a fighter without stats does no damage.
float Character::GetDamageValue() const {
  const CharacterStats* s = stats();
  return s ? s->currentDamageValue() * 10.0f : 0.0f;
}

engine::Vector3 Character::GetPickHandlePosition() const {
  const CharacterDrawer* d = drawer();
  if (!d) return engine::Vector3(0.0f);
  // The result is in pixels of the current frame, and (0, 0) means that the point is missing. With
  // no PickPoint and a midPoint of (120, 90) the answer is (120, 90, 0).
  engine::Vector2 p = d->GetCurrentFramePoint("PickPoint").point;
  // A frame without a pick point is held by its body centre, else by its feet (pixel 128, 200):
  // pixel (0, 0) would hang the fighter 6.4 units beside the hand and 10 below it.
  if (p == engine::Vector2(0.0f)) p = d->GetCurrentFramePoint("midPoint").point;
  if (p == engine::Vector2(0.0f)) p = {128.0f, 200.0f};
  return {p.x, p.y, 0.0f};
}

// Returns false and changes nothing when the body is already in someone's hand. A PICKED state
// that has no picker does not count as held.
bool Character::TryToPick(Character* picker, CharacterHand* hand) {
  // Held already: a second carrier cannot take the body out of the first one's hand.
  if (const auto* held = dynamic_cast<const CharacterState_PICKED*>(currentState()); held && held->picker())
    return false;
  // The body is withdrawn from the pickables first, so that it is no longer on offer to the other
  // candidates.
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(this);
  if (hand) hand->AddItem(this);
  if (CharacterStateMachine* sm = stateMachine()) sm->ChangeState<CharacterState_PICKED>()->SetPicker(picker, hand);
  // Being pickable is used up by the pick; the fighter must be made pickable again to be offered
  // that way after it lands.
  _isPickable = false;
  return true;
}

// Dropping and throwing differ only in the force passed in. A dropped fighter therefore also goes
// through THROWED, during which it is not offered to carriers and LateUpdate marks it as
// ignorable.
void Character::StartFlight(const engine::Vector3& force) {
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(this);
  if (CharacterStateMachine* sm = stateMachine()) sm->ChangeState<CharacterState_THROWED>()->AddPushForce(force);
}

void Character::Drop(const engine::Vector3& force) { StartFlight(force); }
void Character::Throw(const engine::Vector3& force) { StartFlight(force); }

void Character::UpdateCarryCandidates() {
  if (!LevelManager::exists()) return;
  // An enemy lying stunned may be carried off, as may a fighter made pickable.
  const CharacterState* st = currentState();
  // Being carried or in flight rules a fighter out even if it is marked pickable, and the player's
  // kind of stun does not open an enemy to carrying.
  const bool offered = (_isPickable || (faction == Faction::EVIL && dynamic_cast<const CharacterState_STUNNED*>(st) &&
                                        !dynamic_cast<const CharacterState_STUNNED_PLAYER*>(st))) &&
                       !dynamic_cast<const CharacterState_PICKED*>(st) &&
                       !dynamic_cast<const CharacterState_THROWED*>(st);
  // A fighter no longer offered still goes on while its list has entries, because the loop below
  // is what takes back their binds.
  if (!offered && _carryCandidates.empty()) return;
  LevelManager* hub = LevelManager::instance();
  PickablesManager& pickables = hub->pickablesManager();
  const CharacterStats* mine = stats();
  // Fighters' capsules raise no contacts with each other, so reach is measured here: the fighters
  // strong enough to lift this one pair with it while they stand next to it.
  for (CharacterCommander* comm : hub->GetAllCharacters(this)) {
    Character* picker = comm ? comm->character() : nullptr;
    const CharacterStats* theirs = picker ? picker->stats() : nullptr;
    if (!picker || !theirs || !mine) continue;
    const engine::Vector3 a = GetPosition(), b = picker->GetPosition();
    // Radii of 1.0 and 1.5 give a reach of 1.0 + 1.5 + 0.5 = 3.0: a carrier at 2.9 is in reach,
    // one at exactly 3.0 is not.
    const float reach = mine->radius + theirs->radius + kCarryReach;
    // Measured on the ground plane, so a difference in height does not count.
    const bool inReach = glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z)) < reach;
    const bool listed = std::find(_carryCandidates.begin(), _carryCandidates.end(), picker) != _carryCandidates.end();
    // The strength must be greater, not equal: a need of 3 is not met by a strength of 3.
    if (offered && inReach && theirs->strength > mine->strengthNeededToBePicked) {
      if (!listed) {
        // The bind is made once, when the carrier first qualifies; the list remembers it so that
        // the following frames do not add it again.
        pickables.AddCandidateBind(picker, this);
        _carryCandidates.emplace_back(picker);
      }
    } else if (listed) {
      // Reached when a listed carrier fails any of the conditions: it stepped away, became too
      // weak, or this fighter is no longer on offer.
      pickables.RemoveCandidateBind(picker, this);
      std::erase_if(_carryCandidates, [picker](const engine::Ref<Character>& r) { return r.Get() == picker; });
    }
  }
  // Carriers that were destroyed may no longer turn up in the hub's list, so their empty
  // references are cleared here; left in, they would keep the early return above from ever
  // applying.
  std::erase_if(_carryCandidates, [](const engine::Ref<Character>& r) { return !r.Get(); });
}

void Character::LateUpdate() {
  // Done before the camera test because carrying does not depend on a camera. Without one, _inView
  // and _ignorableState keep their last values.
  UpdateCarryCandidates();
  CameraManager* cam = CameraManager::Current();
  if (!cam) return;
  _inView = cam->IsInViewPort(GetPosition(), 0.2f);
  // AIs and slot queries leave alone fighters that cannot take part: dead, held by a minigame,
  // carried, flying, or lying in a stun that says so.
  const CharacterState* st = currentState();
  if (!st) {
    _ignorableState = false;
  } else if (dynamic_cast<const CharacterState_MINIGAME*>(st) || dynamic_cast<const CharacterState_DEAD*>(st) ||
             dynamic_cast<const CharacterState_THROWED*>(st) || dynamic_cast<const CharacterState_PICKED*>(st)) {
    _ignorableState = true;
  } else if (const auto* stun = dynamic_cast<const CharacterState_STUNNED*>(st)) {
    _ignorableState = stun->ignorableState();
  } else {
    _ignorableState = false;
  }
}

// Covers only fighters marked pickable; stunned enemies are offered through UpdateCarryCandidates.
// The strength rule is the same strict one.
void Character::OnTriggerEnter(engine::Collider& other) {
  Character* picker = other.gameObject() ? other.gameObject()->GetComponent<Character>() : nullptr;
  if (!picker || picker == this || !_isPickable || !LevelManager::exists()) return;
  const CharacterStats* mine = stats();
  const CharacterStats* theirs = picker->stats();
  if (!mine || !theirs) return;
  if (theirs->strength > mine->strengthNeededToBePicked)
    LevelManager::instance()->pickablesManager().AddCandidateBind(picker, this);
}

// Unlike on entry, _isPickable is not asked: it may have changed while the two overlapped, and the
// bind has to go all the same.
void Character::OnTriggerExit(engine::Collider& other) {
  Character* picker = other.gameObject() ? other.gameObject()->GetComponent<Character>() : nullptr;
  if (!picker || picker == this || !LevelManager::exists()) return;
  LevelManager::instance()->pickablesManager().RemoveCandidateBind(picker, this);
}

// Shared by OnDisable and OnDestroy. When both run, the second pass finds the slot reference
// already empty.
void Character::LeaveTheFight() {
  // The booked place around another fighter is freed for the others.
  if (CharacterSlot* slot = GetBookedSlot()) slot->UnBook();
  _bookedSlot.Reset();
  if (!LevelManager::exists()) return;
  LevelManager* hub = LevelManager::instance();
  hub->pickablesManager().ClearCharacter(this);
  // Reads the cache instead of calling commander(), so no search through the children starts while
  // the fighter is being taken down.
  if (CharacterCommander* comm = _commander.Get()) hub->RemoveCommander(comm);
}

// Does nothing unless OnDisable ran before, so the first enabling adds no commander here. Only the
// commander's listing is restored; the booked slot stays free and has to be booked anew.
void Character::OnEnable() {
  if (!_leftTheFight) return;
  _leftTheFight = false;
  // Back from a switch-off: in the hub's lists again, in the state it was left in.
  CharacterCommander* comm = commander();
  // A commander that is itself switched off stays out of the lists.
  if (comm && comm->isActiveAndEnabled() && LevelManager::exists()) LevelManager::instance()->AddCommander(comm);
}

void Character::OnDisable() {
  _leftTheFight = true;
  LeaveTheFight();
}

void Character::OnDestroy() {
  // A fighter that goes takes its candidate binds and its booked slot with it.
  LeaveTheFight();
}

void Character::Register(engine::TypeRegistry& reg) {
  reg.Enum<Faction>("Character.Faction",
                    {{"GOOD", Faction::GOOD}, {"NEUTRAL", Faction::NEUTRAL}, {"EVIL", Faction::EVIL}});
  // Parts that only fighters use register with the root.
  CharacterDrawer::Register(reg);
  RegisterFighterComponents(reg);
  // Only these four settings are exposed by name; the caches and running flags are not.
  reg.Class<Character>("Character")
      .Base<engine::Component>()
      .Field("ignoreNavmesh", &Character::ignoreNavmesh)
      .Field("disableNavMeshAgentOnStart", &Character::disableNavMeshAgentOnStart)
      .Field("faction", &Character::faction)
      .Field("canBeIgnored", &Character::canBeIgnored);
}

// Does nothing for a null fighter or one without an agent.
void SetAgent(Character* c, bool on) {
  if (engine::NavMeshAgent* agent = c ? c->agent() : nullptr) agent->SetEnabled(on);
}

}  // namespace qor
