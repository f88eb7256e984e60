#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MeshRenderer.h"
#include "engine/sprite/TextLayout.h"

namespace engine {

class Font;
class TypeRegistry;

/// What both kinds of text mesh share: a UTF-8 text laid out with a font into this renderer's mesh,
/// drawn with the font's atlas. The text colour is the renderer's tint (color()/SetColor()).
class TextMeshBase : public MeshRenderer {
 public:
  /// Font used when none is named: content/fonts/default.json.
  static constexpr const char* kDefaultFont = "fonts/default";

  TextMeshBase();
  ~TextMeshBase() override;

  void Awake() override;
  void OnDestroy() override;

  [[nodiscard]] const std::string& text() const { return text_; }
  /// Sets the text (UTF-8, any language; malformed bytes show as U+FFFD) and rebuilds the mesh.
  void SetText(std::string_view utf8);

  [[nodiscard]] const std::shared_ptr<Font>& font() const { return font_; }
  /// Swaps the font (per-language fonts). A renderer still on the old font's material follows.
  void SetFont(std::shared_ptr<Font> f);
  /// Swaps the font by resource path; false (logged, font kept) when it cannot load.
  bool SetFont(const std::string& fontResourcePath);

  [[nodiscard]] SpriteAnchor anchor() const { return anchor_; }
  void SetAnchor(SpriteAnchor a);
  [[nodiscard]] TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);

  /// The box the text would take, in local units, before anything is drawn.
  [[nodiscard]] Bounds GetEstimatedMeshBoundsForString(std::string_view utf8) const;
  /// The box of the current text.
  [[nodiscard]] Bounds EstimatedBounds() const { return GetEstimatedMeshBoundsForString(text_); }

  /// Rebuilds the mesh now (after writing fields directly).
  void Commit();

  /// The font's atlas, whatever material the renderer has (materials supply shader and tint).
  [[nodiscard]] std::shared_ptr<Texture> drawTexture() const override;

  /// Rebuilds every text whose font atlas grew since it was built (glyph UVs moved).
  static void RefreshAll();

  static void Register(TypeRegistry& reg);

 protected:
  /// The layout style of this kind of text.
  [[nodiscard]] virtual TextStyle Style() const = 0;
  void MarkChanged() { Commit(); }

  // Registered fields.
  std::string text_;
  std::string fontPath_;
  SpriteAnchor anchor_ = SpriteAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  float lineSpacing_ = 1.0f;

 private:
  void EnsureFont() const;
  void AdoptFontMaterial(const std::shared_ptr<Font>& old);
  mutable std::shared_ptr<Font> font_;
  mutable bool fontTried_ = false;
  std::uint64_t builtGeneration_ = 0;
  int registryIndex_ = -1;
};

}  // namespace engine
