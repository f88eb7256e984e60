/*
 * Turns clip JSON into a library of named clips and looks clips up by name or index. Loading finds
 * and reads the file, decides whether that file also serves as the default sprite collection, and
 * hands the text to the parser. The parser resolves sprite names to ids at once, so playback needs
 * no name search. Most bad input costs only the frame, clip or value it sits in; a document
 * without a clip array yields nothing.
 */
#include "engine/sprite/SpriteAnimationClip.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/sprite/SpriteJson.h"

namespace engine {

using nlohmann::json;

int SpriteAnimationLibrary::FindIndex(std::string_view clipName) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

// A miss gives -1, which At turns into null, so no check is needed in between.
const SpriteAnimationClip* SpriteAnimationLibrary::Find(std::string_view clipName) const { return At(FindIndex(clipName)); }

// The pointer leads into the clips vector: adding or removing clips can leave it dangling.
const SpriteAnimationClip* SpriteAnimationLibrary::At(int index) const {
  return index >= 0 && index < Count() ? &clips[static_cast<std::size_t>(index)] : nullptr;
}

std::vector<std::string> SpriteAnimationLibrary::ClipNames() const {
  std::vector<std::string> out;
  out.reserve(clips.size());
  for (const auto& c : clips) out.push_back(c.name);
  return out;
}

namespace {

// Matching is exact and case-sensitive: "loop" gives nullopt, and Parse then logs it and keeps
// Loop.
std::optional<SpriteWrapMode> ParseWrap(const std::string& s) {
  static const std::pair<const char*, SpriteWrapMode> kModes[] = {
      {"Loop", SpriteWrapMode::Loop},           {"LoopSection", SpriteWrapMode::LoopSection},
      {"Once", SpriteWrapMode::Once},           {"PingPong", SpriteWrapMode::PingPong},
      {"RandomFrame", SpriteWrapMode::RandomFrame}, {"RandomLoop", SpriteWrapMode::RandomLoop},
      {"Single", SpriteWrapMode::Single}};
  for (auto& [n, m] : kModes)
    if (s == n) return m;
  return std::nullopt;
}

std::shared_ptr<const SpriteCollection> CollectionByPath(const std::string& path) { return SpriteCollection::Load(path); }

}  // namespace

std::optional<SpriteAnimationLibrary> SpriteAnimationLibrary::Parse(std::string_view jsonText, const std::string& where,
                                                                   std::shared_ptr<const SpriteCollection> defaultCollection) {
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // test catches.
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
    Log::Errorf("Sprite clips '{}': no \"clips\" array", where);
    return std::nullopt;
  }
  SpriteAnimationLibrary lib;
  lib.path = where;
  for (const json& c : doc["clips"]) {
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
      Log::Errorf("Sprite clips '{}': a clip without a name skipped", where);
      continue;
    }
    SpriteAnimationClip clip;
    clip.name = c["name"].get<std::string>();
    clip.fps = spritejson::Number(c, "fps", 30.0f);
    // Written as a negation so that NaN fails it too, not just negative rates.
    if (!(clip.fps >= 0.0f)) {
      Log::Errorf("Sprite clips '{}': clip '{}': negative fps, using 0", where, clip.name);
      clip.fps = 0.0f;
    }
    if (c.contains("wrap")) {
      auto w = c["wrap"].is_string() ? ParseWrap(c["wrap"].get<std::string>()) : std::nullopt;
      if (w)
        clip.wrapMode = *w;
      else
        Log::Errorf("Sprite clips '{}': clip '{}': unknown wrap mode, using Loop", where, clip.name);
    }
    clip.loopStart = spritejson::Integer(c, "loopStart", 0);
    // The nearest collection wins: the frame's own, then the clip's, then the default.
    std::shared_ptr<const SpriteCollection> clipCollection = defaultCollection;
    if (c.contains("collection") && c["collection"].is_string())
      clipCollection = CollectionByPath(c["collection"].get<std::string>());
    if (c.contains("frames") && c["frames"].is_array()) {
      for (const json& f : c["frames"]) {
        SpriteAnimationFrame frame;
        frame.collection = clipCollection;
        std::string sprite;
        if (f.is_string()) {
          sprite = f.get<std::string>();
        } else if (f.is_object() && f.contains("sprite") && f["sprite"].is_string()) {
          sprite = f["sprite"].get<std::string>();
          if (f.contains("collection") && f["collection"].is_string())
            frame.collection = CollectionByPath(f["collection"].get<std::string>());
          if (f.contains("event") && f["event"].is_string()) frame.eventInfo = f["event"].get<std::string>();
          frame.eventInt = spritejson::Integer(f, "eventInt", 0);
          frame.eventFloat = spritejson::Number(f, "eventFloat", 0.0f);
        }
        frame.spriteId = frame.collection ? frame.collection->FindIndex(sprite) : -1;
        if (frame.spriteId < 0) {
          Log::Errorf("Sprite clips '{}': clip '{}': frame sprite '{}' not found; frame skipped", where, clip.name, sprite);
          // Skipping closes the gap: if the second of three frames is missing, the third becomes
          // frame 1.
          continue;
        }
        clip.frames.push_back(std::move(frame));
      }
    }
    // Checked after the frames are read, because skipped ones lower the count: loopStart 4 with
    // five frames listed and one skipped meets a count of 4 and falls back to 0. FrameForStep
    // relies on this range, since it divides by the frame count minus loopStart.
    if (clip.loopStart < 0 || clip.loopStart >= std::max(1, clip.frameCount())) clip.loopStart = 0;
    if (clip.frames.empty()) Log::Warningf("Sprite clips '{}': clip '{}' has no frames", where, clip.name);
    // A clip without frames is kept, so its name can still be found; the animator handles it as a
    // clip that does not run.
    lib.clips.push_back(std::move(clip));
  }
  return lib;
}

std::shared_ptr<SpriteAnimationLibrary> SpriteAnimationLibrary::LoadFromResources(const std::string& path) {
  auto file = Resources::FindFile(path, {".json"});
  if (!file) {
    Log::Errorf("Sprite clips '{}' not found", path);
    return nullptr;
  }
  auto text = Resources::ReadText(*file);
  if (!text) return nullptr;
  std::shared_ptr<const SpriteCollection> own;
  // A plain text search for the quoted key, made before parsing. A file that holds only clips is
  // thus not loaded as a collection, and its clips or frames must name their own.
  if (text->find("\"sprites\"") != std::string::npos) own = CollectionByPath(path);
  auto lib = Parse(*text, path, own);
  if (!lib) return nullptr;
  return std::make_shared<SpriteAnimationLibrary>(std::move(*lib));
}

}  // namespace engine
