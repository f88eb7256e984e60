#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A box in a level that bounds where the camera handler may stand while it is current. The
/// bounds are taken from the two corners (in any order) when the area is created.
class CameraArea : public engine::Component {
 public:
  engine::Vector3 topLeftDown{0.0f};
  engine::Vector3 bottomRightUp{0.0f};
  /// Colour of the box in editors.
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Extra room on both x sides for the extra-margin tests (half the view width).
  float extraCameraMarginX = 16.0f;
  /// Extra room on both depth sides, for drawing only.
  float extraCameraMarginY = 5.078481f;
  float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;

  /// Computes the bounds from the corners (also run when the area is created).
  void ComputeBounds();
  /// Makes this area the camera's current one.
  void Execute();
  /// `position` clamped into the box (x widened by the margin when `extraMargin`).
  [[nodiscard]] engine::Vector3 Clamp(bool extraMargin, const engine::Vector3& position) const;
  /// Within the box, bounds included (x widened by the margin when `extraMargin`).
  [[nodiscard]] bool IsInside(const engine::Vector3& position, bool extraMargin) const;
  /// `position` with x clamped to the camera view's horizontal extent around the handler.
  [[nodiscard]] engine::Vector3 ClampInCamera(const engine::Vector3& position) const;
  [[nodiscard]] engine::Vector3 center() const { return (topLeftDown + bottomRightUp) * 0.5f; }
  [[nodiscard]] engine::Vector3 size() const { return topLeftDown - bottomRightUp; }
  [[nodiscard]] engine::Vector3 extraCameraMarginSize() const;

  void Awake() override { ComputeBounds(); }

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
