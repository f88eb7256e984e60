#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Material;
class Texture;

/// The sheet image at a resource path: Resources first, else the PNG read directly; nullptr when absent.
[[nodiscard]] std::shared_ptr<Texture> LoadSpriteSheet(const std::string& path);

/// A named point inside one sprite frame, in the frame's pixels (x right, y down from the top-left;
/// for a trimmed sprite, its untrimmed frame's pixels).
struct SpriteAttachPoint {
  std::string name;
  Vector2 point{0.0f};
  /// Degrees, for points that also carry a direction (a held weapon).
  float angle = 0.0f;
  /// Drawn behind the sprite (attached items pick their depth side from it).
  bool behind = false;
};

/// One sprite of a collection: a rectangle of the sheet with its pivot and extras.
struct SpriteDefinition {
  std::string name;
  /// Rectangle in sheet pixels, origin top-left: x, y, width, height.
  Vector4 rect{0.0f};
  /// Pivot in the sprite's own pixels (from its top-left); the sprite's position sits there.
  Vector2 pivot{0.0f};
  /// Where the sprite's top-left lies in its untrimmed frame, for sprites trimmed to their pixels
  /// (zero otherwise). Attach points stay in the untrimmed frame's pixels.
  Vector2 frameOffset{0.0f};
  /// Nine-slice borders in pixels: left, right, top, bottom (sliced sprites stretch only the middle).
  Vector4 border{0.0f};
  std::vector<SpriteAttachPoint> attachPoints;

  /// The attach point of that name, or nullptr.
  [[nodiscard]] const SpriteAttachPoint* FindAttachPoint(std::string_view pointName) const;
  /// The pivot in the untrimmed frame's pixels, the space of the attach points.
  [[nodiscard]] Vector2 FramePivot() const { return pivot + frameOffset; }
  [[nodiscard]] float width() const { return rect.z; }
  [[nodiscard]] float height() const { return rect.w; }
};

/// Sprites cut from one PNG sheet, loaded from a JSON description (content/sprites/README.md).
class SpriteCollection {
 public:
  /// Resource path it was loaded from ("sprites/demo"), or a name given at creation.
  std::string path;
  std::string name;
  /// Sheet image as a resource path (no extension), e.g. "sprites/demo".
  std::string texturePath;
  /// Sheet size in pixels (read from the description; checked against the image when it loads).
  Vector2Int textureSize{0, 0};
  /// Sheet pixels per world unit.
  float pixelsPerUnit = 20.0f;
  /// Shader the collection's material uses by name; empty: the render module's sprite shader.
  std::string shader;
  std::vector<SpriteDefinition> sprites;

  /// Index of the sprite of that name, or -1.
  [[nodiscard]] int FindIndex(std::string_view spriteName) const;
  [[nodiscard]] const SpriteDefinition* Find(std::string_view spriteName) const;
  [[nodiscard]] const SpriteDefinition* At(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(sprites.size()); }

  /// Parses a collection description; nullopt and a logged error for a broken one. `where` names it
  /// in messages.
  static std::optional<SpriteCollection> Parse(std::string_view jsonText, const std::string& where);
  /// Reads "<path>.json" from the content folders; nullptr (logged) when missing or broken.
  static std::shared_ptr<SpriteCollection> LoadFromResources(const std::string& path);
  /// The collection at `path` from the resource cache (one shared copy per path).
  static std::shared_ptr<const SpriteCollection> Load(const std::string& path);

  /// The collection's shared material (sheet texture on the collection's shader), made on first use.
  /// Empty when the render module cannot make one (no texture found: logged once).
  [[nodiscard]] std::shared_ptr<Material> material() const;
  /// Replaces the shared material (tests, run-time look swaps).
  void SetMaterial(std::shared_ptr<Material> m) const;

 private:
  std::map<std::string, int, std::less<>> index_;
  mutable std::shared_ptr<Material> material_;
  mutable bool materialTried_ = false;
  void Reindex();
};

}  // namespace engine
