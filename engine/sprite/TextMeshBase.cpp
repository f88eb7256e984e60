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

TextMeshBase::~TextMeshBase() {
  if (registryIndex_ >= 0) OnDestroy();
}

void TextMeshBase::Awake() {
  Registry().Add(this, registryIndex_);
  EnsureFont();
  AdoptFontMaterial(nullptr);
  Commit();
}

void TextMeshBase::OnDestroy() { Registry().Remove(registryIndex_); }

void TextMeshBase::EnsureFont() const {
  if (font_ || fontTried_) return;
  fontTried_ = true;
  font_ = Font::Load(fontPath_.empty() ? kDefaultFont : fontPath_);
  if (!font_) Log::Errorf("Text on '{}': font '{}' not found; the text draws nothing", name(), fontPath_);
}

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

Bounds TextMeshBase::GetEstimatedMeshBoundsForString(std::string_view utf8) const {
  EnsureFont();
  if (!font_) return Bounds{};
  return LayoutText(*font_, DecodeUtf8(utf8), Style(), nullptr);
}

void TextMeshBase::Commit() {
  EnsureFont();
  drawnValid_ = false;
  if (!font_) {
    mesh().Clear();
    localBounds_ = Bounds{};
    return;
  }
  LayoutText(*font_, DecodeUtf8(text_), Style(), &mesh());
  localBounds_ = mesh().ComputeBounds();
  builtGeneration_ = font_->generation();
}

Bounds TextMeshBase::bounds() const {
  if (useWorldSpace()) return localBounds_;
  const Matrix4x4& m = transform().localToWorldMatrix();
  const Vector3 lo = localBounds_.min(), hi = localBounds_.max();
  Bounds b{Vector3(m * Vector4(lo, 1)), Vector3(0.0f)};
  for (int i = 1; i < 8; ++i)
    b.Encapsulate(Vector3(m * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1)));
  return b;
}

bool TextMeshBase::AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const {
  const Mesh& src = mesh();
  const std::size_t n = src.positions.size();
  if (n == 0 || src.indices.empty()) return false;
  const Matrix4x4 m = useWorldSpace() ? Matrix4x4(1.0f) : transform().localToWorldMatrix();
  const bool moved = !drawnValid_ || drawn_.size() != n || m != drawnMatrix_;
  if (moved) {
    drawn_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      drawn_[i].position = Vector3(m * Vector4(src.positions[i], 1.0f));
      drawn_[i].uv = i < src.uvs.size() ? src.uvs[i] : Vector2(0.0f);
    }
    drawnMatrix_ = m;
  }
  if (moved || color() != drawnColor_) {
    // Outlines flicker their tint every frame while selected: only the colours are made again.
    for (std::size_t i = 0; i < n; ++i)
      drawn_[i].color = (i < src.colors.size() ? src.colors[i] : Color(1.0f)) * color();
    drawnColor_ = color();
  }
  drawnValid_ = true;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), drawn_.begin(), drawn_.end());
  // The layout only makes indices into its own quads; the check guards a mesh edited by hand.
  const std::size_t tris = src.indices.size() / 3;
  for (std::size_t t = 0; t < tris; ++t) {
    const std::uint32_t a = src.indices[t * 3], b = src.indices[t * 3 + 1], c = src.indices[t * 3 + 2];
    if (a >= n || b >= n || c >= n) continue;
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
  }
  return true;
}

std::shared_ptr<Texture> TextMeshBase::drawTexture() const {
  return font_ ? font_->texture() : MeshRenderer::drawTexture();
}

void TextMeshBase::RefreshAll() {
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
