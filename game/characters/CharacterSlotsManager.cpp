/*
 * Gathers the standing slots under a fighter's object and sorts them on request by facing or by
 * top and bottom group, setting them up first if nobody has. Slots are held as Refs and filtered
 * to the living ones before raw pointers are handed out. The rest is the layout loop of the
 * derived managers: build the single-attack group, wait for LayoutDecisionDue, then let
 * ApplyLayout open one group and close the others. Both of the last two steps work on the same
 * timer, _updateDelay.
 */
#include "game/characters/CharacterSlotsManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager_GORM.h"
#include "game/characters/CharacterSlotsManager_VALIX.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"

namespace qor {

namespace {
constexpr float kEnemiesAroundRadius = 6.0f;
constexpr int kComputerDrivenDiscount = 4;
}  // namespace

void CharacterSlotsManager::Initialize() {
  CharacterComponent::Initialize();
  SetupSlots();
}

void CharacterSlotsManager::SetupSlots() {
  _slots.clear();
  // Set before the object test, so the getters do not try again when there is no object; only a
  // direct call gathers anew.
  _setUp = true;
  if (!gameObject()) return;
  for (CharacterSlot* s : gameObject()->GetComponentsInChildren<CharacterSlot>(false)) {
    // Must come before Initialize: the slot's first mesh test finds its fighter through this
    // reference and returns early without one.
    s->manager = this;
    _slots.emplace_back(s);
    s->Initialize();
  }
}

std::vector<CharacterSlot*> CharacterSlotsManager::GetSlots() {
  if (!_setUp) SetupSlots();
  return Live(_slots);
}

void CharacterSlotsManager::FillFacing(std::vector<CharacterSlot*>& out, bool front) {
  if (!_setUp) SetupSlots();
  out.clear();
  const Character* c = character();
  // Without a fighter the facing counts as right.
  const int sign = (!c || c->direction().x >= 0.0f) ? 1 : -1;
  for (const auto& r : _slots) {
    CharacterSlot* s = r.Get();
    if (!s || s->isFrontForDirection == 0) continue;
    // A slot marked 1 while the fighter faces left (sign -1) does not match, so it is skipped for
    // the front list and taken for the rear one. Slots marked 0 were dropped above and land in
    // neither.
    if ((s->isFrontForDirection == sign) == front) out.push_back(s);
  }
}

const std::vector<CharacterSlot*>& CharacterSlotsManager::GetFrontSlots() {
  FillFacing(_frontSlots, true);
  return _frontSlots;
}

const std::vector<CharacterSlot*>& CharacterSlotsManager::GetRearSlots() {
  FillFacing(_rearSlots, false);
  return _rearSlots;
}

const std::vector<CharacterSlot*>& CharacterSlotsManager::GroupSlots(Group& group, bool top) {
  if (!group.built) {
    if (!_setUp) SetupSlots();
    group.built = true;
    for (const auto& r : _slots)
      if (CharacterSlot* s = r.Get(); s && (top ? s->isTop : s->isBottom)) group.refs.emplace_back(s);
    group.live = Live(group.refs);
    return group.live;
  }
  // The group stays as first gathered; only slots destroyed since drop out.
  const auto gone = [](const engine::Ref<CharacterSlot>& r) { return !r.Get(); };
  // The live list holds raw pointers, so it is rebuilt as soon as one reference has died;
  // otherwise the list from the last call is returned as it is.
  if (std::any_of(group.refs.begin(), group.refs.end(), gone)) {
    group.refs.erase(std::remove_if(group.refs.begin(), group.refs.end(), gone), group.refs.end());
    group.live = Live(group.refs);
  }
  return group.live;
}

const std::vector<CharacterSlot*>& CharacterSlotsManager::GetTopSlots() { return GroupSlots(_topSlots, true); }

const std::vector<CharacterSlot*>& CharacterSlotsManager::GetBottomSlots() { return GroupSlots(_bottomSlots, false); }

void CharacterSlotsManager::ToggleSlots(const std::vector<CharacterSlot*>& filteredSlots) {
  for (CharacterSlot* s : GetSlots()) {
    const bool open = s->type == CharacterSlot::Type::RANGED ||
                      std::find(filteredSlots.begin(), filteredSlots.end(), s) != filteredSlots.end();
    // The second argument also sets or clears the disabled flag, so a slot closed here is not
    // reopened by its own mesh test. Closing a slot unbooks whoever holds it.
    s->Toggle(open, true);
  }
}

int CharacterSlotsManager::CountEnemiesAround() const {
  Character* c = character();
  if (!c) return 0;
  int n = 0;
  if (LevelManager::exists())
    n = static_cast<int>(
        LevelManager::instance()->GetOppositeCharacters(*c, kEnemiesAroundRadius, CharacterStats::BOSS).size());
  // The result can fall below zero: three enemies around a computer-driven fighter give -1. The
  // ChooseLayout methods take such counts in their last branch, for few enemies.
  if (dynamic_cast<const CharacterCommander_CPU*>(c->commander())) n -= kComputerDrivenDiscount;
  return n;
}

int CharacterSlotsManager::DrawPercent() { return engine::Random::Range(0, 100); }

void CharacterSlotsManager::BuildMainAttacksOnce(const std::vector<engine::Ref<CharacterSlot>>& attackSlots,
                                                 const char* kind) {
  if (_mainAttacksBuilt) return;
  // Set before the size test, so the error is logged at most once per manager although Exec calls
  // this on every run.
  _mainAttacksBuilt = true;
  if (attackSlots.size() < 2)
    engine::Log::Errorf("[{}] {} needs at least two attack slots", gameObject() ? gameObject()->name : std::string(),
                        kind);
  _mainAttacksSlots = MainAttacksSlots(attackSlots);
}

bool CharacterSlotsManager::LayoutDecisionDue() {
  constexpr float kDecisionPeriod = 2.0f;
  _updateDelay += engine::Time::deltaTime();
  if (_updateDelay < kDecisionPeriod) return false;
  // Time beyond the two seconds is dropped, not carried into the next period.
  _updateDelay = 0.0f;
  return true;
}

void CharacterSlotsManager::ApplyLayout(const std::vector<engine::Ref<CharacterSlot>>& slots, float hold) {
  // Starting below zero lengthens the wait: with a hold of 2 the timer climbs from -2 to 2, four
  // seconds in all. This has to follow LayoutDecisionDue, whose reset to 0 would wipe out the
  // hold.
  _updateDelay = -hold;
  ToggleSlots(Live(slots));
}

std::vector<engine::Ref<CharacterSlot>> CharacterSlotsManager::MainAttacksSlots(
    const std::vector<engine::Ref<CharacterSlot>>& attackSlots) {
  std::vector<engine::Ref<CharacterSlot>> out;
  for (std::size_t i = 0; i < attackSlots.size() && i < 2; ++i) out.push_back(attackSlots[i]);
  // A FAR_MELEE slot among the first two is listed twice: MELEE, FAR_MELEE, FAR_MELEE gives four
  // entries. ToggleSlots only asks whether a slot is in the list, so the repeat has no effect
  // there.
  for (const auto& r : attackSlots)
    if (const CharacterSlot* s = r.Get(); s && s->type == CharacterSlot::Type::FAR_MELEE) out.push_back(r);
  return out;
}

std::vector<CharacterSlot*> CharacterSlotsManager::Live(const std::vector<engine::Ref<CharacterSlot>>& slots) {
  std::vector<CharacterSlot*> out;
  out.reserve(slots.size());
  for (const auto& r : slots)
    if (CharacterSlot* s = r.Get()) out.push_back(s);
  return out;
}

void CharacterSlotsManager::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterSlotsManager>("CharacterSlotsManager").Base<engine::Component>();
  CharacterSlotsManager_GORM::Register(reg);
  CharacterSlotsManager_VALIX::Register(reg);
}

}  // namespace qor
