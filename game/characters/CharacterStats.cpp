/*
 * Applies damage, charge and the passing of time to a fighter's numbers. ApplyDamage scales a blow
 * by difficulty, faction and the fighter's own multiplier, whereas TakeHealth subtracts its amount
 * as given; both stop at 0. Initialize takes the maximum health from the starting health, so it
 * must run before any damage is dealt. Exec then advances the score, the adrenaline decay and the
 * charge refill from the frame's time.
 */
#include "game/characters/CharacterStats.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStatsModifier.h"
#include "game/services/Options.h"

namespace qor {

// Lower levels help GOOD fighters twice over: they lose less, and everyone else loses more. At
// level 0 a damage of 10 costs a GOOD fighter 2 health and any other 20; at level 1 it costs 7 and
// 12.
float CharacterStats::DifficultyFactor(int difficultyLevel, bool good) {
  switch (difficultyLevel) {
    case 0: return good ? 0.2f : 2.0f;
    case 1: return good ? 0.7f : 1.2f;
    default: return 1.0f;  // hard, and any value outside the list
  }
}

float CharacterStats::currentDamageValue() const {
  const Character* c = character();
  const CharacterInteractions* hands = c ? c->interactions() : nullptr;
  return strength + (hands ? hands->GetItemsInHandsDamage() : 0.0f);
}

void CharacterStats::ApplyDamage(float damage) {
  // Settings are loaded at game start; a blow never loads them (that reads files and may fail), and
  // without them damage goes unscaled.
  const int difficulty = Options::exists() ? Options::instance().difficultyLevel.valueInt : 2;
  // A missing character counts as not GOOD and so gets the larger factor at levels 0 and 1.
  const Character* c = character();
  const bool good = c && c->faction == Character::Faction::GOOD;
  health = std::max(health - damage * DifficultyFactor(difficulty, good) * damageMultiplier, 0.0f);
}

void CharacterStats::AddSpecialCharge(float amount) {
  specialAttackCharge = std::clamp(specialAttackCharge + amount, 0.0f, MAX_SPECIAL_CHARGE);
}

void CharacterStats::TakeHealth(float amount) {
  // Health is tested as "at most 0" everywhere, so the floor changes no outcome and keeps the HUD sane.
  health = std::max(health - amount, 0.0f);
}

void CharacterStats::Initialize() {
  CharacterComponent::Initialize();
  // Replaces whatever maximum was set before: a fighter set up with health 80 and maxHealth 100
  // starts with a maximum of 80.
  maxHealth = health;
}

void CharacterStats::Exec() {
  points.Update();
  const float dt = engine::Time::deltaTime();
  // Each frame removes a share of what is left, so the decay slows as it nears 0: with speed 1 and
  // a frame of 0.02 s, 0.5 becomes 0.49. The clamp keeps a long frame from overshooting, since a
  // share above 1 would turn the value negative.
  adrenaline += (0.0f - adrenaline) * std::clamp(dt * adrenalineToZeroSpeed, 0.0f, 1.0f);
  // The refill may pass 100 by less than one frame's gain; the next step settles it at 100.
  if (specialAttackCharge < MAX_SPECIAL_CHARGE)
    specialAttackCharge += SPECIAL_CHARGE_PER_SECOND * dt;
  else
    specialAttackCharge = MAX_SPECIAL_CHARGE;
}

void CharacterStats::Register(engine::TypeRegistry& reg) {
  reg.Enum<TARGET_TYPE>("CharacterStats.TARGET_TYPE",
                        {{"TO_ATTACK", TARGET_TYPE::TO_ATTACK}, {"TO_AVOID", TARGET_TYPE::TO_AVOID}});
  reg.Class<CharacterStats>("CharacterStats")
      .Base<engine::Component>()
      .Field("tags", &CharacterStats::tags)
      .Field("isStunnable", &CharacterStats::isStunnable)
      .Field("targetTypeForOtherAIs", &CharacterStats::targetTypeForOtherAIs)
      .Field("radius", &CharacterStats::radius)
      .Field("walkSpeed", &CharacterStats::walkSpeed)
      .Field("runSpeed", &CharacterStats::runSpeed)
      .Field("strength", &CharacterStats::strength)
      .Field("health", &CharacterStats::health)
      .Field("maxHealth", &CharacterStats::maxHealth)
      .Field("damageMultiplier", &CharacterStats::damageMultiplier)
      .Field("strengthNeededToBePicked", &CharacterStats::strengthNeededToBePicked)
      .Field("adrenalineToZeroSpeed", &CharacterStats::adrenalineToZeroSpeed)
      .Field("adrenaline", &CharacterStats::adrenaline)
      .Field("specialAttackCharge", &CharacterStats::specialAttackCharge)
      .Field("attackerPointsMul", &CharacterStats::attackerPointsMul)
      .Field("attackerPointsAdd", &CharacterStats::attackerPointsAdd)
      .Field("attackTargetPointsMul", &CharacterStats::attackTargetPointsMul)
      .Field("attackTargetPointsAdd", &CharacterStats::attackTargetPointsAdd)
      .Field("stunnedCount", &CharacterStats::stunnedCount)
      .Field("attacksQTY", &CharacterStats::attacksQTY)
      .Field("hitsQTY", &CharacterStats::hitsQTY)
      .Field("consumedPowerupQTY", &CharacterStats::consumedPowerupQTY)
      .Field("throwhits", &CharacterStats::throwhits)
      .Field("resQTY", &CharacterStats::resQTY)
      .Field("BananawhooshQTY", &CharacterStats::BananawhooshQTY)
      .Field("firstIdle", &CharacterStats::firstIdle);
  // Done here so that registering the stats brings the modifier's types along.
  CharacterStatsModifier::Register(reg);
}

}  // namespace qor
