#pragma once
#include <array>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class LVL_WESTERN_Bridge;

/// The dry creek under the town's broken bridge. A hero who lets go of the bridge's beam over the
/// gap, or is left standing where no plank is, falls in; once down he climbs back out onto the near
/// bank beside the barrel, to try again. Once the bridge has fallen its deck covers the gap and
/// nobody falls any more.
class LVL_WESTERN_Ravine : public engine::Component {
 public:
  /// The gap runs between these two marks' x.
  engine::Ref<engine::Object> gapStart, gapEnd;
  /// Where a fallen hero comes out again, on the near bank.
  engine::Ref<engine::Object> returnPoint;
  /// The bridge: the gap is closed once its deck can be walked.
  engine::Ref<LVL_WESTERN_Bridge> bridge;
  /// The creek's bottom, in world height.
  float floorY = -5.0f;
  /// Falls so far (both heroes).
  int falls = 0;

  void Update() override;
  /// Whether `x` is over the gap.
  [[nodiscard]] bool OverGap(float x) const;

  static void Register(engine::TypeRegistry& reg);

 private:
  void Watch(Character* hero, bool& falling);
  void ClimbOut(Character* hero);

  std::array<bool, 2> _falling{false, false};
};

}  // namespace qor
