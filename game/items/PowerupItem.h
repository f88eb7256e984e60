#pragma once
#include <string>
#include <vector>

#include "game/characters/CharacterStatsModifier.h"
#include "game/items/ItemInterfaces.h"
#include "game/items/PickableItem.h"

namespace qor {

/// A pickable consumed right after it is grabbed: it starts its timed stat changes on the consumer
/// and stays in the hand as an ordinary pickable.
class PowerupItem : public PickableItem, public IPowerupItem {
 public:
  enum class POWERUP_STATE { DEFAULT = 0, CONSUMED = 1 };

  POWERUP_STATE powerUpState = POWERUP_STATE::DEFAULT;
  std::string consumeItemAnimation_R, consumeItemAnimation_L;
  /// Read by the consume state.
  std::string consumeCharacterAnimation_R, consumeCharacterAnimation_L;
  std::vector<CharacterStatsModifier> statsModifiersOnPick;
  /// Read by the consume state, which has its own default sound when empty.
  std::string consumeItemSfx;
  /// The stat and duration of the last effect applied (the consumer's colour effect).
  CharacterStatsModifier::STAT consumedFx = CharacterStatsModifier::STAT::HEALTH;
  float consumedFxDuration = 0.0f;

  /// Applies the effects to `character` once; false (nothing applied) when already consumed.
  /// `hand` is a CharacterInteractions::HANDS value.
  bool Consume(Character* character, int hand) override;
  [[nodiscard]] bool IsConsumed() const override { return consumed(); }
  [[nodiscard]] std::string GetConsumeCharacterAnimation(int hand) const override {
    return hand == 1 ? consumeCharacterAnimation_L : consumeCharacterAnimation_R;  // 1: the left hand
  }
  [[nodiscard]] std::string GetConsumeItemSfx() const override { return consumeItemSfx; }
  [[nodiscard]] int GetConsumedFx() const override { return static_cast<int>(consumedFx); }
  [[nodiscard]] float GetConsumedFxDuration() const override { return consumedFxDuration; }
  [[nodiscard]] bool consumed() const { return powerUpState == POWERUP_STATE::CONSUMED; }

  static void Register(engine::TypeRegistry& reg);
};

/// The power-up whose peel stays behind and trips walking enemies.
class PowerupItem_BANANA : public PowerupItem {
 public:
  static inline const std::string TRIP_SFX = "event:/ENEMIES/GENERAL GUYS/WHOOSH/WhooshRumbling";

  void UpdatePicked() override;
  void SetDefault() override;
  void UpdateDefault() override;
  void UpdatePickable() override;
  void OnCollisionWitCharacter(Character* character) override;
  [[nodiscard]] float delay() const { return _delay; }

  static void Register(engine::TypeRegistry& reg);

 private:
  float _delay = 0.0f;
};

}  // namespace qor
