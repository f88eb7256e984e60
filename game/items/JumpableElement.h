#pragma once
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/IGameElement.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class TypeRegistry;
class Object;
}  // namespace engine

namespace qor {

class Character;

/// A ledge fighters jump onto from below or down from: a straight edge in depth between two marker
/// objects, lined at start with trigger boxes on the jump layer for the fighters' upward ray.
class JumpableElement : public engine::Component, public IGameElement, public virtual IJumpableElement {
 public:
  engine::Ref<engine::Object> edgeA, edgeB;
  /// Segments of the edge; one box more than this is built.
  int samplesCount = 5;
  float floorOffset = 1.0f;
  float roofOffset = 1.0f;
  float width = 1.0f;
  engine::Ref<engine::Object> overrideSingleFloorPoint, overrideSingleRoofPoint;

  /// The floor point at the depth of `position` (only its z is read).
  [[nodiscard]] engine::Vector3 GetNearestFloorPoint(const engine::Vector3& position) const override;
  [[nodiscard]] engine::Vector3 GetNearestRoofPoint(const engine::Vector3& position) const override;
  /// The middle of the edge, where the grab prompt goes.
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  /// Where along the edge (0 at A, 1 at B) a fighter at depth `z` is; 0 for an edge with no depth.
  [[nodiscard]] float EdgeT(float z) const;

  void Start() override;

  static void Register(engine::TypeRegistry& reg);
};

/// The next hero's double back kick into a breakable prop, when he blocks next to this marker.
class BackKickItemDecorator : public engine::Component, public IGameElement {
 public:
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  [[nodiscard]] bool visible() const { return _visibile; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<Character> _valix;
  float _visibilityCheck = 0.0f;
  bool _visibile = false;
  bool _wasBlocking = false;
  engine::Connection _stepBack;  // on the kick's end, until the hero has stepped back
};

}  // namespace qor
