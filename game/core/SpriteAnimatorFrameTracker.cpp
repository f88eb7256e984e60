/*
 * Finds attach points by library ID and then by texture name, recording a zero entry for whatever
 * is asked for and absent. The libraries and frames vectors hold the data, while the two
 * dictionaries hold nothing but indices into them, so Initialize must run after a vector is
 * changed directly. GetFramePoint joins the table with the point a sprite carries itself, using
 * FramePointOf to bring that point into the table's pixel space. PointOffset then turns such a
 * pixel into an offset in units.
 */
#include "game/core/SpriteAnimatorFrameTracker.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SpriteCollection.h"

namespace qor {

// The map stores positions in frames, so it is stale after an insert, removal or reorder until
// this runs again. When two frames share a textureName the later one wins, because its index
// overwrites the earlier.
void SpriteAnimationTrackerLibrary::Initialize() {
  _frameDictionary.clear();
  for (std::size_t i = 0; i < frames.size(); ++i) _frameDictionary[frames[i].textureName] = i;
}

// The returned reference points into frames. A later call that appends may reallocate the vector
// and leave it dangling, so copy the value if it must outlast the next lookup.
SpriteAnimationFramePoint& SpriteAnimationTrackerLibrary::GetPoint(const std::string& textureName) {
  if (auto it = _frameDictionary.find(textureName); it != _frameDictionary.end()) return frames[it->second];
  SpriteAnimationFramePoint p;
  p.textureName = textureName;
  frames.push_back(p);
  Initialize();
  return frames.back();
}

SpriteAnimatorFrameTracker* SpriteAnimatorFrameTracker::instance() {
  if (auto* t = _instance.Get()) return t;
  // Covers a call that comes before the scene's tracker has run Awake.
  auto* found = engine::Object::FindObjectOfType<SpriteAnimatorFrameTracker>();
  if (!found) found = engine::Object::Create("_SPRITEANIMATORTRACKER")->AddComponent<SpriteAnimatorFrameTracker>();
  _instance = found;
  return found;
}

void SpriteAnimatorFrameTracker::Awake() { _instance = this; }

void SpriteAnimatorFrameTracker::Start() {
  engine::Object::DontDestroyOnLoad(gameObject());
  Initialize();
}

void SpriteAnimatorFrameTracker::OnDestroy() {
  // A second tracker being destroyed must not unregister the one in use.
  if (_instance.Get() == this) _instance.Reset();
}

void SpriteAnimatorFrameTracker::Initialize() {
  _librariesDictionary.clear();
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    _librariesDictionary[libraries[i].ID] = i;
    libraries[i].Initialize();
  }
}

SpriteAnimationFramePoint& SpriteAnimatorFrameTracker::GetPoint(const std::string& libraryID,
                                                                const std::string& textureName) {
  CreateLibraryIfNotExists(libraryID);
  // at() finds the ID because the call above has just indexed or created it.
  return libraries[_librariesDictionary.at(libraryID)].GetPoint(textureName);
}

void SpriteAnimatorFrameTracker::CreateLibraryIfNotExists(const std::string& libraryID) {
  if (HasLibrary(libraryID)) return;
  // Libraries may have been filled since the last indexing, so the index is rebuilt before the ID
  // is judged absent. Without this a second library with the same ID would be appended and would
  // hide the first.
  Initialize();
  if (HasLibrary(libraryID)) return;
  SpriteAnimationTrackerLibrary lib;
  lib.ID = libraryID;
  libraries.push_back(std::move(lib));
  Initialize();
}

SpriteAnimationTrackerLibrary& SpriteAnimatorFrameTracker::AddLibrary(const std::string& id) {
  Initialize();
  if (auto it = _librariesDictionary.find(id); it != _librariesDictionary.end()) return libraries[it->second];
  SpriteAnimationTrackerLibrary lib;
  lib.ID = id;
  libraries.push_back(std::move(lib));
  Initialize();
  // Initialize changes the indices and not the order, so the new library is still last.
  return libraries.back();
}

SpriteAnimationTrackerLibrary& SpriteAnimatorFrameTracker::GetLibrary(const std::string& id) {
  if (auto it = _librariesDictionary.find(id); it != _librariesDictionary.end()) return libraries[it->second];
  return AddLibrary(id);
}

bool SpriteAnimatorFrameTracker::HasPoint(const std::string& libraryID, const std::string& textureName) const {
  // Unlike GetPoint this records nothing, and it goes by the indices as last built.
  auto it = _librariesDictionary.find(libraryID);
  return it != _librariesDictionary.end() && libraries[it->second].HasPoint(textureName);
}

std::vector<std::string> SpriteAnimatorFrameTracker::GetLibrariesIDs() const {
  std::vector<std::string> ids;
  for (auto& l : libraries) ids.push_back(l.ID);
  return ids;
}

std::optional<SpriteAnimationFramePoint> SpriteAnimatorFrameTracker::FramePointOf(
    const engine::SpriteDefinition& sprite, float pixelsPerUnit, const std::string& libraryID) {
  const engine::SpriteAttachPoint* a = sprite.FindAttachPoint(libraryID);
  if (!a) return std::nullopt;
  // Relative to the pivot (the fighter's feet) so a sheet with another frame size or density still
  // lands where the drawers expect: they map (128, 200) to the feet at 20 pixels per unit.
  const float k = pixelsPerUnit > 0.0f ? 20.0f / pixelsPerUnit : 1.0f;
  SpriteAnimationFramePoint p;
  p.textureName = sprite.name;
  // At 40 pixels per unit k is 0.5, so a point (30, -60) away from the pivot lands at (128 + 15,
  // 200 - 30) = (143, 170).
  p.point = engine::Vector2(128.0f, 200.0f) + (a->point - sprite.FramePivot()) * k;
  p.angle = a->angle;
  p.behind = a->behind;
  return p;
}

SpriteAnimationFramePoint SpriteAnimatorFrameTracker::GetFramePoint(const std::string& libraryID,
                                                                    const std::string& textureName,
                                                                    const engine::SpriteDefinition* sprite,
                                                                    float pixelsPerUnit) {
  // An authored entry for the frame overrides the sprite's own point; a zero one only records that
  // the frame was asked for.
  SpriteAnimationFramePoint& authored = GetPoint(libraryID, textureName);
  // An entry authored at exactly (0, 0) looks the same as a recorded request, so the sprite's
  // point replaces it, along with its angle and behind flag.
  if (authored.point != engine::Vector2(0.0f) || !sprite) return authored;
  if (auto p = FramePointOf(*sprite, pixelsPerUnit, libraryID)) return *p;
  return authored;
}

engine::Vector3 SpriteAnimatorFrameTracker::PointOffset(const engine::Vector2& px, bool flipped) {
  // Pixel y grows downward and the offset's y upward, hence the swapped subtraction. Pixel (148,
  // 160) gives (1, 2, 0), or (-1, 2, 0) when flipped.
  const float x = (px.x - 128.0f) / 20.0f;
  return {flipped ? -x : x, (200.0f - px.y) / 20.0f, 0.0f};
}

void SpriteAnimatorFrameTracker::Register(engine::TypeRegistry& reg) {
  reg.Enum<SpriteAnimationTrackerLibrary::Type>(
      "SpriteAnimationTrackerLibrary.Type",
      {{"POINT", SpriteAnimationTrackerLibrary::Type::POINT}, {"RECT", SpriteAnimationTrackerLibrary::Type::RECT}});
  reg.Class<SpriteAnimationFramePoint>("SpriteAnimationFramePoint")
      .Field("textureName", &SpriteAnimationFramePoint::textureName)
      .Field("path", &SpriteAnimationFramePoint::path)
      .Field("point", &SpriteAnimationFramePoint::point)
      .Field("angle", &SpriteAnimationFramePoint::angle)
      .Field("behind", &SpriteAnimationFramePoint::behind)
      .Field("size", &SpriteAnimationFramePoint::size);
  reg.Class<SpriteAnimationTrackerLibrary>("SpriteAnimationTrackerLibrary")
      .Field("ID", &SpriteAnimationTrackerLibrary::ID)
      .Field("frames", &SpriteAnimationTrackerLibrary::frames)
      .Field("type", &SpriteAnimationTrackerLibrary::type);
  reg.Class<SpriteAnimatorFrameTracker>("SpriteAnimatorFrameTracker")
      .Base<engine::Component>()
      .Field("libraries", &SpriteAnimatorFrameTracker::libraries);
}

}  // namespace qor
