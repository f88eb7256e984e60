#pragma once
#include <string>

#include "game/minigames/slapburst/SlapBurstBrawl.h"

namespace engine {
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The saloon brawl: it starts the moment the level logic reaches it, the heroes vanish into the
/// saloon at once, and enemies fly out of its two windows, its swinging doors or other openings.
class Minigame_SLAPSBURST_SALOON : public SlapBurstBrawl {
 public:
  static constexpr const char* kFightSound = "event:/LEVELS/WESTERN/ENVIROMENT/SaloonMINIGAME";
  static constexpr const char* kDoorClip = "LevWstern_Saloon_DoorOpenClose";

  engine::Ref<engine::SpriteAnimator> saloonDoor;
  std::string doorSound;

  void Execute() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] std::string FightSound() const override { return kFightSound; }
  [[nodiscard]] bool SetsDestroyParameter() const override { return false; }
  engine::Vector3 AtThrowPlace(std::size_t place) override;
  engine::Routine OnStartAnimation(engine::Ref<Character> hero) override;
  engine::Routine OnEndAnimation(engine::Ref<Character> hero) override;
};

}  // namespace qor
