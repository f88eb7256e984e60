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

/// The flat roof of the carousel's operator cabin. It is reached by the rungs up the cabin's left
/// side (a climbable ledge); a hero who walks on to the roof's far end drops down behind the cabin,
/// by the carousel's lever.
class LVL_LUNAPARK_Cabina : public engine::Component {
 public:
  /// The roof's far end: its x is where the roof stops, its y the roof's height.
  engine::Ref<engine::Object> farEdge;
  /// The roof's length back from `farEdge` and its depth about it.
  float roofLength = 3.2f;
  float roofDepth = 1.6f;
  /// Where a hero who drops off lands (its x and height; he keeps his depth).
  engine::Ref<engine::Object> landing;
  /// Heroes who have stood on the roof so far, and drops.
  int climbs = 0;
  int drops = 0;

  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Watch(Character* hero, bool& onRoof);

  std::array<bool, 2> _onRoof{false, false};
};

}  // namespace qor
