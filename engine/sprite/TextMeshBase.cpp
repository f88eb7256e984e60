/*
 * Keeps a text's mesh in step with its string, font and style. The setters end in Commit, which
 * loads the font if needed, decodes the text and lays it out into the renderer's mesh. Components
 * are listed in a shared registry from Awake on, and RefreshAll goes through it to rebuild those
 * whose font has moved to another generation since their last layout.
 */
#include "engine/sprite/TextMeshBase.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/sprite/Font.h"

#include "engine/base/InstanceList.h"

namespace engine {

namespace {
InstanceList<TextMeshBase>& Registry() {
  static InstanceList<TextMeshBase> all;
  return all;
}
}  // namespace

TextMeshBase::TextMeshBase() = default;

// A component still listed is taken out here, so RefreshAll does not meet a dead pointer. Inside a
// destructor the call resolves to this class's own OnDestroy, not to an override.
TextMeshBase::~TextMeshBase() {
  if (registryIndex_ >= 0) OnDestroy();
}

// The font is loaded first because AdoptFontMaterial does nothing without one.
void TextMeshBase::Awake() {
  Registry().Add(this, registryIndex_);
  EnsureFont();
  AdoptFontMaterial(nullptr);
  Commit();
}

void TextMeshBase::OnDestroy() { Registry().Remove(registryIndex_); }

// fontTried_ limits a missing font to one load and one log line; without it every Commit would try
// again.
void TextMeshBase::EnsureFont() const {
  if (font_ || fontTried_) return;
  fontTried_ = true;
  font_ = Font::Load(fontPath_.empty() ? kDefaultFont : fontPath_);
  if (!font_) Log::Errorf("Text on '{}': font '{}' not found; the text draws nothing", name(), fontPath_);
}

// Replaces the material only if there is none, or it is the default sprite material or the old
// font's. One chosen separately stays.
void TextMeshBase::AdoptFontMaterial(const std::shared_ptr<Font>& old) {
  if (!font_) return;
  const auto& current = sharedMaterial();
  const bool onDefault = !current || current == Material::DefaultSprite();
  const bool onOldFont = old && current == old->material();
  if (onDefault || onOldFont) SetSharedMaterial(font_->material());
}

void TextMeshBase::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_ = std::string(utf8);
  Commit();
}

void TextMeshBase::SetFont(std::shared_ptr<Font> f) {
  if (!f || f == font_) return;
  auto old = font_;
  font_ = std::move(f);
  // Marks the font as settled, so EnsureFont does not load by path over it.
  fontTried_ = true;
  fontPath_ = font_->path;
  AdoptFontMaterial(old);
  Commit();
}

bool TextMeshBase::SetFont(const std::string& fontResourcePath) {
  auto f = Font::Load(fontResourcePath);
  if (!f) {
    Log::Errorf("Text on '{}': font '{}' not found; font kept", name(), fontResourcePath);
    return false;
  }
  SetFont(std::move(f));
  return true;
}

void TextMeshBase::SetAnchor(SpriteAnchor a) {
  anchor_ = a;
  Commit();
}

void TextMeshBase::SetAlignment(TextAlignment a) {
  alignment_ = a;
  Commit();
}

void TextMeshBase::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Commit();
}

// Passing no mesh makes LayoutText measure only; the drawn mesh stays as it is. Without a font the
// box is empty.
Bounds TextMeshBase::GetEstimatedMeshBoundsForString(std::string_view utf8) const {
  EnsureFont();
  if (!font_) return Bounds{};
  return LayoutText(*font_, DecodeUtf8(utf8), Style(), nullptr);
}

void TextMeshBase::Commit() {
  EnsureFont();
  if (!font_) {
    mesh().Clear();
    return;
  }
  LayoutText(*font_, DecodeUtf8(text_), Style(), &mesh());
  builtGeneration_ = font_->generation();
}

std::shared_ptr<Texture> TextMeshBase::drawTexture() const {
  return font_ ? font_->texture() : MeshRenderer::drawTexture();
}

void TextMeshBase::RefreshAll() {
  // Walks a copy, so a change to the registry's list during a rebuild cannot invalidate the loop.
  const std::vector<TextMeshBase*> snapshot = Registry().items();
  for (TextMeshBase* t : snapshot)
    if (t->font_ && t->font_->generation() != t->builtGeneration_) t->Commit();
}

void TextMeshBase::Register(TypeRegistry& reg) {
  reg.Enum<TextAlignment>(
      "TextAlignment",
      {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
  reg.Class<TextMeshBase>("TextMeshBase")
      .Base<MeshRenderer>()
      .Field("text", &TextMeshBase::text_)
      .Field("font", &TextMeshBase::fontPath_)
      .Field("anchor", &TextMeshBase::anchor_)
      .Field("alignment", &TextMeshBase::alignment_)
      .Field("lineSpacing", &TextMeshBase::lineSpacing_);
}

}  // namespace engine
