#pragma once
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// A timed change of one of a fighter's stats, listed on power-up items and applied to the fighter
/// that consumes them. It applies at once, then every `wait` seconds (every frame when `wait` is 0
/// or less) until `duration` has passed.
struct CharacterStatsModifier {
  /// The stat changed.
  enum class STAT { HEALTH = 0, CHARGE = 1, DAMAGE_MULTIPLIER = 2 };
  /// How one application changes it.
  enum class MODIFIER { ADD_VALUE = 0, MUL_VALUE = 1, ADD_PERCENTAGE = 2, SET = 3 };

  STAT stat = STAT::HEALTH;
  MODIFIER modifier = MODIFIER::ADD_VALUE;
  float val = 0.0f;
  /// Seconds the modifier lasts.
  float duration = 0.0f;
  /// Seconds between applications; 0 or less means every frame.
  float wait = 0.0f;

  /// Starts the timed application on the game root, so it outlives the item that listed it; without
  /// a game root it runs on the fighter's stats. Several modifiers run side by side.
  void ApplyToCharacter(Character* character) const;
  /// One application to `stat`, capped at `maxStat` (no lower bound).
  void ApplyToStat(float& stat, float maxStat) const;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] static engine::Routine Run(CharacterStatsModifier mod, engine::Ref<Character> character);
};

}  // namespace qor
