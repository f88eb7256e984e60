#include "game/characters/CharacterStats.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/services/Options.h"

namespace qor {

float CharacterStats::DifficultyFactor(int difficultyLevel, bool good) {
  switch (difficultyLevel) {
    case 0: return good ? 0.2f : 2.0f;
    case 1: return good ? 0.7f : 1.2f;
    default: return 1.0f;  // hard, and any value outside the list
  }
}

void CharacterStats::ApplyDamage(float damage) {
  // Settings are loaded at game start; a blow never loads them (that reads files and may fail), and
  // without them damage goes unscaled.
  const int difficulty = Options::exists() ? Options::instance().difficultyLevel.valueInt : 2;
  const Character* c = character();
  const bool good = c && c->faction == Character::Faction::GOOD;
  health = std::max(health - damage * DifficultyFactor(difficulty, good) * damageMultiplier, 0.0f);
}

void CharacterStats::Register(engine::TypeRegistry& reg) {
  reg.Enum<TARGET_TYPE>("CharacterStats.TARGET_TYPE",
                        {{"TO_ATTACK", TARGET_TYPE::TO_ATTACK}, {"TO_AVOID", TARGET_TYPE::TO_AVOID}});
  reg.Class<CharacterStats>("CharacterStats")
      .Base<engine::Component>()
      .Field("tags", &CharacterStats::tags)
      .Field("targetTypeForOtherAIs", &CharacterStats::targetTypeForOtherAIs)
      .Field("radius", &CharacterStats::radius)
      .Field("walkSpeed", &CharacterStats::walkSpeed)
      .Field("runSpeed", &CharacterStats::runSpeed)
      .Field("strength", &CharacterStats::strength)
      .Field("health", &CharacterStats::health)
      .Field("maxHealth", &CharacterStats::maxHealth)
      .Field("damageMultiplier", &CharacterStats::damageMultiplier)
      .Field("strengthNeededToBePicked", &CharacterStats::strengthNeededToBePicked)
      .Field("stunnedCount", &CharacterStats::stunnedCount);
}

}  // namespace qor
