#pragma once
#include <array>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMeshBase;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Draws its neighbour text mesh with an outline: eight copies in the outline colour, each a few
/// screen pixels away in one of the eight directions.
class TextOutline : public engine::Component {
 public:
  /// Outline thickness in screen pixels.
  float pixelSize = 1.0f;
  engine::Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// Doubles the thickness on screens larger than `doubleResolution` pixels either way.
  bool resolutionDependant = false;
  int doubleResolution = 480;

  engine::Ref<engine::TextMeshBase> textMesh;

  /// The screen-pixel direction of copy `i` ((0, 0) for a negative remainder).
  [[nodiscard]] static engine::Vector2 Direction(int i);
  /// The thickness in pixels on a screen of `width` by `height`.
  [[nodiscard]] float Thickness(int width, int height) const;
  [[nodiscard]] engine::TextMesh* copy(int i) const { return _copies[static_cast<std::size_t>(i)].Get(); }

  void Start() override;
  void LateUpdate() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  std::array<engine::Ref<engine::TextMesh>, 8> _copies;
};

}  // namespace qor
