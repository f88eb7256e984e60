#pragma once
#include "engine/sprite/TextMeshBase.h"

namespace engine {

/// The plain text mesh of in-world and menu text: a font, a character size and a font size.
class TextMesh : public TextMeshBase {
 public:
  [[nodiscard]] float characterSize() const { return characterSize_; }
  /// Local units per em at the font's own size.
  void SetCharacterSize(float s);
  /// Size in points relative to the font's rasterising size (0: the font's size).
  [[nodiscard]] int fontSize() const { return fontSize_; }
  void SetFontSize(int s);

  static void Register(TypeRegistry& reg);

 protected:
  [[nodiscard]] TextStyle Style() const override;

 private:
  float characterSize_ = 1.0f;
  int fontSize_ = 0;
};

}  // namespace engine
