#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
struct SpriteDefinition;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One attach point of one sprite frame, in the frame's pixels (x right from the left edge, y down from the top).
struct SpriteAnimationFramePoint {
  std::string textureName;
  std::string path;
  engine::Vector2 point{0.0f};
  float angle = 0;
  bool behind = false;
  engine::Vector2 size{0.0f};
};

/// The points of one attach-point name ("Hand0", "midPoint"...) per sprite frame.
struct SpriteAnimationTrackerLibrary {
  enum class Type { POINT = 0, RECT = 1 };
  std::string ID;
  std::vector<SpriteAnimationFramePoint> frames;
  Type type = Type::POINT;

  void Initialize();
  /// The frame's point; a frame not authored gets a (0, 0) point recorded and returned.
  SpriteAnimationFramePoint& GetPoint(const std::string& textureName);
  [[nodiscard]] bool HasPoint(const std::string& textureName) const { return _frameDictionary.count(textureName) > 0; }

 private:
  std::unordered_map<std::string, std::size_t> _frameDictionary;
};

/// The one persistent table of attach points per sprite frame (object "_SPRITEANIMATORTRACKER").
class SpriteAnimatorFrameTracker : public engine::Component {
 public:
  std::vector<SpriteAnimationTrackerLibrary> libraries;

  /// The recorded tracker, else the scene's, else a new "_SPRITEANIMATORTRACKER" object with one.
  [[nodiscard]] static SpriteAnimatorFrameTracker* instance();

  void Initialize();
  SpriteAnimationFramePoint& GetPoint(const std::string& libraryID, const std::string& textureName);
  void CreateLibraryIfNotExists(const std::string& libraryID);
  SpriteAnimationTrackerLibrary& AddLibrary(const std::string& id);
  SpriteAnimationTrackerLibrary& GetLibrary(const std::string& id);
  [[nodiscard]] bool HasLibrary(const std::string& id) const { return _librariesDictionary.count(id) > 0; }
  [[nodiscard]] bool HasPoint(const std::string& libraryID, const std::string& textureName) const;
  [[nodiscard]] std::vector<std::string> GetLibrariesIDs() const;

  /// The point `libraryID` carried by the sprite frame itself (generated sheets write their
  /// skeleton's points into the collection), in this table's frame space: the sprite's pivot at
  /// pixel (128, 200), 20 pixels per unit. None when the frame has no such point.
  [[nodiscard]] static std::optional<SpriteAnimationFramePoint> FramePointOf(const engine::SpriteDefinition& sprite,
                                                                             float pixelsPerUnit,
                                                                             const std::string& libraryID);
  /// The table's point for the frame when one is set (not (0, 0)), else the frame's own point when
  /// its sprite carries one, else the table's zero point (`GetPoint` records the frame asked for).
  SpriteAnimationFramePoint GetFramePoint(const std::string& libraryID, const std::string& textureName,
                                          const engine::SpriteDefinition* sprite, float pixelsPerUnit);

  /// Where a frame point lies relative to the fighter's feet (pixel (128, 200)), at 20 pixels per unit.
  [[nodiscard]] static engine::Vector3 PointOffset(const engine::Vector2& px, bool flipped);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<SpriteAnimatorFrameTracker> _instance;
  std::unordered_map<std::string, std::size_t> _librariesDictionary;
};

}  // namespace qor
