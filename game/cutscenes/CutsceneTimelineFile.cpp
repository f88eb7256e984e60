/*
 * Reads a cutscene timeline from JSON and appends its clips as CutsceneAction records. Read finds
 * the file and passes its text to Parse, which walks tracks and then clips, and uses the helpers
 * to convert the kind, the numbers and the parameter lists. A bad track or clip is logged and
 * skipped while its neighbours are kept. Results gather in a local list and reach the caller's
 * vector only at the end.
 */
#include "game/cutscenes/CutsceneTimelineFile.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace qor {

namespace {

using json = nlohmann::json;

// The match is exact and case-sensitive, so "move" is not "MOVE". On false, `out` keeps the value
// it had.
bool KindByName(const std::string& s, TimelineActionType& out) {
  using T = TimelineActionType;
  static const std::pair<const char*, T> kKinds[] = {{"TALK", T::TALK},   {"TASK_AI", T::TASK_AI},
                                                     {"MOVE", T::MOVE},   {"SOUND", T::SOUND},
                                                     {"ANIMATION", T::ANIMATION},
                                                     {"SPRITE_ANIMATION", T::SPRITE_ANIMATION},
                                                     {"SCRIPT", T::SCRIPT}};
  for (const auto& [name, kind] : kKinds)
    if (s == name) return out = kind, true;
  return false;
}

// A missing key and a value that is not a number both give the fallback without a log line, so
// "start": "2" is read as 0.
float Number(const json& j, const char* key, float otherwise) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : otherwise;
}

/// Reads the clip's optional parameter lists; false when one of them is malformed.
bool ReadLists(const json& fields, CutsceneAction& a) {
  // Null stands for a clip without fields and counts as success; any other non-object is
  // malformed.
  if (!fields.is_object()) return fields.is_null();
  if (auto it = fields.find("stringList"); it != fields.end()) {
    if (!it->is_array()) return false;
    for (const json& s : *it) {
      if (!s.is_string()) return false;
      // Values are appended as they are read, so a later failure leaves the action partly filled.
      // The caller must then drop it, as Parse does.
      a.stringList.push_back(s.get<std::string>());
    }
  }
  if (auto it = fields.find("floatList"); it != fields.end()) {
    if (!it->is_array()) return false;
    for (const json& f : *it) {
      if (!f.is_number()) return false;
      a.floatList.push_back(f.get<float>());
    }
  }
  if (auto it = fields.find("Vector3List"); it != fields.end()) {
    if (!it->is_array()) return false;
    for (const json& v : *it) {
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return false;
      a.Vector3List.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
  }
  return true;
}

}  // namespace

int CutsceneTimelineFile::Read(const std::string& name, std::vector<CutsceneAction>& out) {
  // A name may come with or without the folder: "intro" and "timelines/intro" both become
  // "timelines/intro".
  const std::string rel = name.rfind("timelines/", 0) == 0 ? name : "timelines/" + name;
  const auto file = engine::Resources::FindFile(rel, {".json"});
  const auto text = file ? engine::Resources::ReadText(*file) : std::nullopt;
  if (!text) {
    engine::Log::Errorf("Cutscene timeline {} not found", rel);
    return 0;
  }
  return Parse(*text, rel + ".json", out);
}

int CutsceneTimelineFile::Parse(const std::string& text, const std::string& file, std::vector<CutsceneAction>& out) {
  // With exceptions turned off, bad JSON gives a discarded value that is not an object, so it ends
  // in the same error as a file without tracks.
  const json doc = json::parse(text, nullptr, false);
  const json* tracks = doc.is_object() && doc.contains("tracks") ? &doc["tracks"] : nullptr;
  if (!tracks || !tracks->is_array()) {
    engine::Log::Errorf("{}: not a cutscene timeline (no list of tracks)", file);
    return 0;
  }
  std::vector<CutsceneAction> read;
  for (const json& track : *tracks) {
    const std::string actor = track.is_object() ? track.value("name", std::string()) : std::string();
    const json* clips = track.is_object() && track.contains("clips") ? &track["clips"] : nullptr;
    if (actor.empty() || !clips || !clips->is_array()) {
      engine::Log::Errorf("{}: a track needs the name of its actor and a list of clips", file);
      continue;
    }
    for (const json& clip : *clips) {
      CutsceneAction a;
      const std::string kind = clip.is_object() ? clip.value("type", std::string()) : std::string();
      // A clip that is not an object, or has no type, gives an empty kind. That matches no entry,
      // so the code below can rely on having an object.
      if (!KindByName(kind, a.myType)) {
        engine::Log::Errorf("{}: track {}: unknown action kind '{}'", file, actor, kind);
        continue;
      }
      a.actor.name = actor;
      a.startTime = Number(clip, "start", 0.0f);
      a.duration = Number(clip, "duration", 0.0f);
      if (!ReadLists(clip.contains("fields") ? clip["fields"] : json(), a)) {
        engine::Log::Errorf("{}: track {}: a {} clip's fields are malformed", file, actor, kind);
        continue;
      }
      // The clip's name is the action's first parameter: the script, sentence, sound or clip it names.
      if (a.stringList.empty())
        if (auto it = clip.find("name"); it != clip.end() && it->is_string()) a.stringList.push_back(it->get<std::string>());
      read.push_back(std::move(a));
    }
  }
  out.insert(out.end(), read.begin(), read.end());
  return static_cast<int>(read.size());
}

}  // namespace qor
