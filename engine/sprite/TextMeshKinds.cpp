// The plain and the sprite-toolkit text meshes: their styles and registration.
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/Font.h"
#include "engine/sprite/SpriteTextMesh.h"
#include "engine/sprite/TextMesh.h"

namespace engine {

// MarkChanged lays the text out at once, so changing several properties costs one layout each.
void TextMesh::SetCharacterSize(float s) {
  characterSize_ = s;
  MarkChanged();
}

void TextMesh::SetFontSize(int s) {
  // A negative size becomes 0, which Style reads as the font's own size.
  fontSize_ = s < 0 ? 0 : s;
  MarkChanged();
}

TextStyle TextMesh::Style() const {
  TextStyle st;
  st.characterSize = characterSize_;
  // Font size 48 on a 32-pixel font with character size 1 gives 1.5 units per em. Both callers of
  // Style load the font beforehand; with none, the ratio is skipped.
  if (fontSize_ > 0 && font()) st.characterSize *= static_cast<float>(fontSize_) / static_cast<float>(font()->pixelSize());
  st.lineSpacing = lineSpacing_;
  st.anchor = anchor_;
  st.alignment = alignment_;
  return st;
}

void TextMesh::Register(TypeRegistry& reg) {
  reg.Class<TextMesh>("TextMesh")
      .Base<TextMeshBase>()
      .Field("characterSize", &TextMesh::characterSize_)
      .Field("fontSize", &TextMesh::fontSize_);
}

void SpriteTextMesh::SetScale(const Vector3& s) {
  scale_ = s;
  MarkChanged();
}

void SpriteTextMesh::SetSpacing(float s) {
  spacing_ = s;
  MarkChanged();
}

// The layout is flat, so scale_.z is not used; characterSize keeps its default of 1.
TextStyle SpriteTextMesh::Style() const {
  TextStyle st;
  st.scale = Vector2(scale_.x, scale_.y);
  st.letterSpacing = spacing_;
  st.lineSpacing = lineSpacing_;
  st.anchor = anchor_;
  st.alignment = alignment_;
  return st;
}

void SpriteTextMesh::Register(TypeRegistry& reg) {
  reg.Class<SpriteTextMesh>("SpriteTextMesh")
      .Base<TextMeshBase>()
      .Field("scale", &SpriteTextMesh::scale_)
      .Field("spacing", &SpriteTextMesh::spacing_);
}

// TextMeshBase goes first, as it also registers TextAlignment. The SpriteAnchor enum comes from
// RegisterSpriteKinds.
void RegisterTextKinds(TypeRegistry& reg) {
  TextMeshBase::Register(reg);
  TextMesh::Register(reg);
  SpriteTextMesh::Register(reg);
}

}  // namespace engine
