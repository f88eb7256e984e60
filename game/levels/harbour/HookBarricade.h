#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/core/LogicNodes.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class LVL_HARBOR_Gancio;

/// A level-logic node: a crate barricade across the warehouse that only the crane hook breaks.
/// While the node runs, a strike of `gancio` that comes down inside the node's box (x and z,
/// `size` centred on the node) smashes it: its crates go, the navigation obstacle on the node
/// lets the heroes through and the logic goes on to `GoOnSmash`. A trigger of the level logic with
/// none of the trigger's own exits: while it runs the direction arrow points down at
/// `forceArrowPosition` (the crane's lever) when that is set.
class LVL_HARBOR_HookBarricade : public LTrigger {
 public:
  engine::Ref<LVL_HARBOR_Gancio> gancio;
  engine::Vector3 size{3.0f, 4.0f, 10.0f};
  /// Hidden when the barricade is smashed (its crates).
  std::vector<engine::Ref<engine::Object>> crates;
  std::string smashSound;
  std::string GoOnSmash;
  bool smashed = false;

  void Execute() override;
  void Update() override;
  /// The hook strikes inside the box now.
  [[nodiscard]] bool StruckByTheHook() const;

  static void Register(engine::TypeRegistry& reg);

 private:
  void Smash();
  bool _arrowShown = false;
};

}  // namespace qor
