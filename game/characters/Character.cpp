#include "game/characters/Character.h"

#include <glm/geometric.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

namespace {
template <typename T>
T* FindPart(const Character& c, engine::Ref<T>& cache) {
  if (T* t = cache.Get()) return t;
  if (!c.gameObject()) return nullptr;
  T* found = c.gameObject()->GetComponentInChildren<T>(true);
  cache = found;
  return found;
}
}  // namespace

CharacterCommander* Character::commander() const { return FindPart(*this, _commander); }
CharacterStats* Character::stats() const { return FindPart(*this, _stats); }
CharacterDrawer* Character::drawer() const { return FindPart(*this, _drawer); }
engine::NavMeshAgent* Character::agent() const {
  return gameObject() ? gameObject()->GetComponent<engine::NavMeshAgent>() : nullptr;
}
CharacterSlotsManager* Character::slots() const { return FindPart(*this, _slots); }
CharacterInteractions* Character::interactions() const { return FindPart(*this, _interactions); }
CharacterStateMachine* Character::stateMachine() const {
  CharacterStateMachine* sm = FindPart(*this, _stateMachine);
  if (sm) sm->SetCharacter(const_cast<Character*>(this));
  return sm;
}

CharacterState* Character::currentState() const {
  CharacterStateMachine* sm = stateMachine();
  return sm ? sm->currentState() : nullptr;
}

void Character::SetFaction(Faction newFaction) {
  CharacterCommander* comm = commander();
  if (comm && LevelManager::exists()) LevelManager::instance()->RemoveCommander(comm);
  faction = newFaction;
  if (comm && LevelManager::exists()) LevelManager::instance()->AddCommander(comm);
}

engine::Object* Character::MakeControllerObject() {
  if (CharacterCommander* old = commander()) {
    engine::Object::DestroyImmediate(old->gameObject());
    _commander.Reset();
  }
  engine::Object* o = engine::Object::Create("Controller");
  o->transform().SetParent(&transform(), false);
  o->transform().SetLocalPosition(engine::Vector3(0.0f));
  return o;
}

CharacterCommander* Character::AttachCommander(CharacterCommander* c) {
  _commander = c;
  return c;
}

bool Character::IsIgnorable() const {
  if (!canBeIgnored) return false;
  const CharacterStats* s = stats();
  const bool avoid = s && s->targetTypeForOtherAIs == CharacterStats::TARGET_TYPE::TO_AVOID;
  return _ignorable || _ignorableState || avoid;
}

void Character::AddBooking(CharacterSlot* slot) { _bookedSlot = slot; }
void Character::RemoveBooking(CharacterSlot*) { _bookedSlot.Reset(); }
CharacterSlot* Character::GetBookedSlot() const { return _bookedSlot.Get(); }

float Character::GetSlotDistance(const CharacterSlot& slot) const {
  return glm::distance(GetPosition(), slot.transform().position());
}

engine::Vector3 Character::GetPosition() const { return transform().position(); }

float Character::GetDamageValue() const {
  const CharacterStats* s = stats();
  return s ? s->currentDamageValue() * 10.0f : 0.0f;
}

void Character::LateUpdate() {
  CameraManager* cam = CameraManager::Current();
  if (!cam) return;
  _inView = cam->IsInViewPort(GetPosition(), 0.2f);
  // AIs and slot queries leave alone fighters that cannot take part (carried, thrown and stunned
  // bodies join this list with their states).
  const CharacterStateMachine* sm = stateMachine();
  _ignorableState = sm && (sm->IsState<CharacterState_DEAD>() || sm->IsState<CharacterState_MINIGAME>());
}

void Character::OnDestroy() {
  // A fighter that goes takes its candidate binds with it; its commander unregisters itself.
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearCharacter(this);
}

void Character::Register(engine::TypeRegistry& reg) {
  reg.Enum<Faction>("Character.Faction",
                    {{"GOOD", Faction::GOOD}, {"NEUTRAL", Faction::NEUTRAL}, {"EVIL", Faction::EVIL}});
  // Parts that only fighters use register with the root.
  CharacterDrawer::Register(reg);
  reg.Class<Character>("Character")
      .Base<engine::Component>()
      .Field("faction", &Character::faction)
      .Field("canBeIgnored", &Character::canBeIgnored);
}

}  // namespace qor
