#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteCollection;

/// How a clip continues after its last frame.
enum class SpriteWrapMode {
  Loop,         ///< back to frame 0 for ever
  LoopSection,  ///< frames before loopStart once, then loopStart..last for ever
  Once,         ///< stops on the last frame and reports completion
  PingPong,     ///< 0..last..1 for ever
  RandomFrame,  ///< a random frame at each frame step, for ever
  RandomLoop,   ///< loops from a random start frame
  Single,       ///< shows frame 0 and does not run
};

/// One frame of a clip: which sprite it shows and the event it carries.
struct SpriteAnimationFrame {
  std::shared_ptr<const SpriteCollection> collection;
  int spriteId = -1;
  /// The event text delivered when the frame shows; empty: no event.
  std::string eventInfo;
  int eventInt = 0;
  float eventFloat = 0.0f;
  [[nodiscard]] bool triggerEvent() const { return !eventInfo.empty(); }
};

/// A named sequence of frames with a rate and a wrap mode.
struct SpriteAnimationClip {
  std::string name;
  float fps = 30.0f;
  SpriteWrapMode wrapMode = SpriteWrapMode::Loop;
  int loopStart = 0;
  std::vector<SpriteAnimationFrame> frames;

  [[nodiscard]] int frameCount() const { return static_cast<int>(frames.size()); }
  /// Seconds one pass through the frames takes at the clip's own rate (0 when the rate is 0).
  [[nodiscard]] float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
  /// Loops of any kind (a clip that never completes).
  [[nodiscard]] bool loops() const { return wrapMode != SpriteWrapMode::Once && wrapMode != SpriteWrapMode::Single; }
  [[nodiscard]] bool empty() const { return frames.empty(); }
};

/// The clip library of an animator: clips by name, loaded from JSON or built in code.
class SpriteAnimationLibrary {
 public:
  std::string path;
  std::vector<SpriteAnimationClip> clips;

  /// Index of the first clip of that name, or -1.
  [[nodiscard]] int FindIndex(std::string_view clipName) const;
  [[nodiscard]] const SpriteAnimationClip* Find(std::string_view clipName) const;
  [[nodiscard]] const SpriteAnimationClip* At(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(clips.size()); }
  [[nodiscard]] std::vector<std::string> ClipNames() const;

  /// Parses {"clips": [...]} (content/sprites/README.md). Frames name a sprite of `defaultCollection`
  /// or of the collection their "collection" member names (loaded through Resources). Broken frames
  /// and clips are skipped with a logged error; nullopt when there is no clip array.
  static std::optional<SpriteAnimationLibrary> Parse(std::string_view jsonText, const std::string& where,
                                                     std::shared_ptr<const SpriteCollection> defaultCollection);
  /// Loads the clips of "<path>.json"; the file's own sprites are the default collection.
  static std::shared_ptr<SpriteAnimationLibrary> LoadFromResources(const std::string& path);
};

}  // namespace engine
