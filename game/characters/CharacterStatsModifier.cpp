/*
 * Changes a fighter's health, charge or damage multiplier over time through a coroutine.
 * ApplyToCharacter picks the component that hosts it and starts Run, which calls ApplyToStat once
 * per period until the duration is used up. Run keeps its own copy of the modifier and a weak
 * reference to the fighter, so either original may vanish meanwhile.
 */
#include "game/characters/CharacterStatsModifier.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"

namespace qor {

// The cap follows every kind of change, SET included. With maxStat 200, a stat of 180 and a val of
// 25, ADD_PERCENTAGE adds 50 and the resulting 230 is cut to 200.
void CharacterStatsModifier::ApplyToStat(float& stat, float maxStat) const {
  switch (modifier) {
    case MODIFIER::ADD_VALUE: stat += val; break;
    case MODIFIER::MUL_VALUE: stat *= val; break;
    // val per cent of the maximum (a val of 0 adds nothing rather than dividing by zero)
    case MODIFIER::ADD_PERCENTAGE: stat += maxStat * val / 100.0f; break;
    case MODIFIER::SET: stat = val; break;
  }
  if (stat > maxStat) stat = maxStat;
}

void CharacterStatsModifier::ApplyToCharacter(Character* character) const {
  CharacterStats* stats = character ? character->stats() : nullptr;
  if (!stats) {
    engine::Log::Error("CharacterStatsModifier: no fighter with stats to apply to");
    return;
  }
  engine::Component* host = Game::exists() ? Game::instance() : nullptr;
  if (!host) host = stats;
  host->StartRoutine(Run(*this, engine::Ref<Character>(character)));
}

engine::Routine CharacterStatsModifier::Run(CharacterStatsModifier mod, engine::Ref<Character> character) {
  float elapsed = 0.0f;
  do {
    // A fighter destroyed meanwhile ends the modifier: there is nothing left to change or restore.
    Character* c = character.Get();
    CharacterStats* stats = c ? c->stats() : nullptr;
    if (!stats) co_return;
    // Counted before the wait, so a duration of 3 with a wait of 1 applies at 0, 1 and 2 seconds
    // and ends at 3. A duration of 0 still applies once, because the loop tests at its end.
    elapsed += mod.wait > 0.0f ? mod.wait : engine::Time::deltaTime();
    switch (mod.stat) {
      case STAT::HEALTH: mod.ApplyToStat(stats->health, stats->maxHealth); break;
      case STAT::CHARGE: mod.ApplyToStat(stats->specialAttackCharge, CharacterStats::MAX_SPECIAL_CHARGE); break;
      // The cap of 1 keeps a modifier from raising damage taken above the unmodified amount.
      case STAT::DAMAGE_MULTIPLIER: mod.ApplyToStat(stats->damageMultiplier, 1.0f); break;
    }
    if (mod.wait > 0.0f)
      co_await engine::WaitForSeconds(mod.wait);
    else
      co_await engine::NextFrame();
  } while (elapsed < mod.duration);
  // Health and charge keep what the modifier did to them; the damage multiplier alone is put back,
  // to a plain 1.
  if (mod.stat != STAT::DAMAGE_MULTIPLIER) co_return;
  Character* c = character.Get();
  if (CharacterStats* stats = c ? c->stats() : nullptr) stats->damageMultiplier = 1.0f;
}

void CharacterStatsModifier::Register(engine::TypeRegistry& reg) {
  reg.Enum<STAT>("CharacterStatsModifier.STAT",
                 {{"HEALTH", STAT::HEALTH}, {"CHARGE", STAT::CHARGE}, {"DAMAGE_MULTIPLIER", STAT::DAMAGE_MULTIPLIER}});
  reg.Enum<MODIFIER>("CharacterStatsModifier.MODIFIER", {{"ADD_VALUE", MODIFIER::ADD_VALUE},
                                                         {"MUL_VALUE", MODIFIER::MUL_VALUE},
                                                         {"ADD_PERCENTAGE", MODIFIER::ADD_PERCENTAGE},
                                                         {"SET", MODIFIER::SET}});
  reg.Class<CharacterStatsModifier>("CharacterStatsModifier")
      .Field("stat", &CharacterStatsModifier::stat)
      .Field("modifier", &CharacterStatsModifier::modifier)
      .Field("val", &CharacterStatsModifier::val)
      .Field("duration", &CharacterStatsModifier::duration)
      .Field("wait", &CharacterStatsModifier::wait);
}

}  // namespace qor
