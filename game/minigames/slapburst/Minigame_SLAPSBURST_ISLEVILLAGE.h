#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "game/minigames/slapburst/SlapBurstBrawl.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class LVL_ISLE_CutsceneScript;

/// The brawl in the island village's hut: enemies burst out at the throw points in a cloud of dust,
/// and the brawl is won only once the island's script has sent the henchmen into the hut.
class Minigame_SLAPSBURST_ISLEVILLAGE : public SlapBurstBrawl {
 public:
  static constexpr const char* kFightSound = "event:/LEVELS/ISLAND/ENVIROMENT/IslandMINIGAME";

  engine::Ref<LVL_ISLE_CutsceneScript> cutsceneScript;

  void Update() override;
  /// Full bar and the henchmen inside the hut.
  [[nodiscard]] bool CanWin() const;

  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] std::string FightSound() const override { return kFightSound; }
  engine::Vector3 AtThrowPlace(std::size_t place) override;
};

}  // namespace qor
