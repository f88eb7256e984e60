#include "game/characters/CharacterStats.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void CharacterStats::Register(engine::TypeRegistry& reg) {
  reg.Enum<TARGET_TYPE>("CharacterStats.TARGET_TYPE",
                        {{"TO_ATTACK", TARGET_TYPE::TO_ATTACK}, {"TO_AVOID", TARGET_TYPE::TO_AVOID}});
  reg.Class<CharacterStats>("CharacterStats")
      .Base<engine::Component>()
      .Field("health", &CharacterStats::health)
      .Field("radius", &CharacterStats::radius)
      .Field("tags", &CharacterStats::tags)
      .Field("strength", &CharacterStats::strength)
      .Field("strengthNeededToBePicked", &CharacterStats::strengthNeededToBePicked)
      .Field("targetTypeForOtherAIs", &CharacterStats::targetTypeForOtherAIs);
}

}  // namespace qor
