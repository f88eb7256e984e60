#pragma once
#include "engine/sprite/TextMeshBase.h"

namespace engine {

/// The sprite toolkit's bitmap-font text: glyphs come from the font's atlas (filled on demand, so
/// every glyph of every language file shows), placed with a scale and letter spacing.
class SpriteTextMesh : public TextMeshBase {
 public:
  [[nodiscard]] const Vector3& scale() const { return scale_; }
  void SetScale(const Vector3& s);
  /// Extra space after each character, in ems.
  [[nodiscard]] float spacing() const { return spacing_; }
  void SetSpacing(float s);

  static void Register(TypeRegistry& reg);

 protected:
  [[nodiscard]] TextStyle Style() const override;

 private:
  Vector3 scale_{1.0f};
  float spacing_ = 0.0f;
};

}  // namespace engine
