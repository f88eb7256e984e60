#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "game/items/BreakableItem.h"

namespace engine {
class Rigidbody;
}

namespace qor {

class StreetFighterCar;

/// A car smashed in stages: 12 hits on each side wreck the first stage, the later stages end at the
/// hit that passes their damage limit, the fourth stays as a wreck; every hit spits a piece of debris.
class StreetFighterCar : public BreakableItem {
 public:
  /// One stage: its root, its damage pictures and its debris templates.
  struct SFCGroup {
    engine::Ref<engine::Object> root;
    std::vector<engine::Ref<engine::Object>> states;
    float damage = 0.0f;
    float maxDamage = 8.0f;
    std::vector<engine::Ref<engine::Rigidbody>> randomPieces;

    virtual ~SFCGroup() = default;
    /// One hit on this stage; true when the stage is over.
    virtual bool Break(StreetFighterCar& car, float force, const engine::Vector3& direction);
    static void Register(engine::TypeRegistry& reg);
  };
  /// The first stage, smashed side by side.
  struct SFCGroup_FIRST : SFCGroup {
    std::vector<engine::Ref<engine::Object>> rightStates, leftStates;
    int rDamage = 0, lDamage = 0;

    bool Break(StreetFighterCar& car, float force, const engine::Vector3& direction) override;
    static void Register(engine::TypeRegistry& reg);
  };

  static inline const std::string SFX_HIT = "event:/LEVELS/HARBOR/ENVIROMENT/CarHit";
  static inline const std::string SFX_CRASH = "event:/LEVELS/HARBOR/ENVIROMENT/CarCrash";

  SFCGroup_FIRST group1;
  SFCGroup group2, group3, group4;
  std::vector<engine::Ref<engine::Object>> spawnPoints;

  /// The stage now taking hits: 0 before the first hit, then 1 to 4.
  [[nodiscard]] int currentStage() const { return _stage; }
  void Hit(float damage, const engine::Vector3& pushVector) override;
  void EnableGroup2() { Enable(group1, group2, 2); }
  void EnableGroup3() { Enable(group2, group3, 3); }
  void EnableGroup4() { Enable(group3, group4, 4); }
  /// A copy of a random debris template of `group`, pushed out of the car at a spawn point.
  void SpawnPiece(const SFCGroup& group);

  static void Register(engine::TypeRegistry& reg);

 private:
  void Enable(SFCGroup& from, SFCGroup& to, int stage);
  int _stage = 0;
};

}  // namespace qor
