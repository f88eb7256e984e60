/*
 * Turns timeline JSON into a tree of tracks and clips, and keeps the name-to-factory tables from
 * which the parser creates them. The loader installed by RegisterBuiltIns finds a file and hands
 * its text to FromJson, which creates each track and clip by type name, fills its registered
 * fields by reflection and attaches the clip to its track. A type name must therefore be
 * registered before a file using it is parsed. Bad syntax or a non-object root fails the load,
 * while an unknown type or unfit value costs just that element or value.
 */
#include "engine/timeline/TimelineAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/timeline/ActivationTrack.h"

namespace engine {

namespace {

bool ReadNumber(const nlohmann::json& j, double& out) {
  const auto v = jsonval::Double(j);
  if (!v) return false;
  out = *v;
  return true;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
  const auto v = jsonval::Float(j);
  if (!v) return false;
  out = *v;
  return true;
}

// Needs exactly as many elements as the vector has components. They are gathered in a temporary,
// so [1, 2, "x"] for a Vector3 fails without leaving `out` half written.
template <typename V>
bool ReadVector(const nlohmann::json& j, V& out) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(V::length())) return false;
  V v;
  for (int i = 0; i < V::length(); ++i)
    if (!ReadFloat(j[static_cast<std::size_t>(i)], v[i])) return false;
  out = v;
  return true;
}

/// Writes one JSON value into a registered field of a plain kind; false when it does not fit.
bool WriteField(void* addr, const FieldType& type, const nlohmann::json& j) {
  double d = 0;
  switch (type.kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) return false;
      *static_cast<bool*>(addr) = j.get<bool>();
      return true;
    case FieldKind::Int:
    case FieldKind::Int64: {
      // Whole numbers only; ±2^63 keeps the conversion defined.
      if (!ReadNumber(j, d) || d != std::trunc(d) || std::abs(d) >= 9.2e18) return false;
      const auto i = static_cast<std::int64_t>(d);
      // An empty result means the value is accepted. This has to come before the narrowing cast to
      // 32 bits below.
      if (!type.CheckInteger(i).empty()) return false;
      if (type.kind == FieldKind::Int)
        *static_cast<std::int32_t*>(addr) = static_cast<std::int32_t>(i);
      else
        *static_cast<std::int64_t*>(addr) = i;
      return true;
    }
    // ReadFloat assigns on success only, so a rejected value leaves the field's default in place.
    case FieldKind::Float:
      return ReadFloat(j, *static_cast<float*>(addr));
    case FieldKind::Double:
      if (!ReadNumber(j, d)) return false;
      *static_cast<double*>(addr) = d;
      return true;
    case FieldKind::String:
      if (!j.is_string()) return false;
      *static_cast<std::string*>(addr) = j.get<std::string>();
      return true;
    // Enums are given by name in the file; a JSON number is refused.
    case FieldKind::Enum: {
      const TypeInfo* e = type.Type();
      if (!e || !j.is_string()) return false;
      auto v = e->ParseEnum(j.get<std::string>());
      if (!v) return false;
      WriteEnumStorage(addr, type.enumSize, *v);
      return true;
    }
    case FieldKind::Vec2: return ReadVector(j, *static_cast<Vector2*>(addr));
    case FieldKind::Vec3: return ReadVector(j, *static_cast<Vector3*>(addr));
    case FieldKind::Vec4: return ReadVector(j, *static_cast<Vector4*>(addr));
    default: return false;
  }
}

/// Applies `fields` to an object of a registered type found by its dynamic type.
template <typename Base>
void ApplyFields(Base* obj, const nlohmann::json& fields, const std::string& file, const std::string& where) {
  if (!fields.is_object() || fields.empty()) return;
  // typeid on the dereferenced object gives the dynamic type, so a derived track held as a
  // TrackAsset still finds its own fields.
  const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(*obj)));
  if (!type) {
    Log::Errorf("{}: {} has fields but its type is not registered; they are ignored", file, where);
    return;
  }
  // Yields the start of the most derived object, matching the type looked up above; a Base pointer
  // can differ from it under multiple inheritance.
  void* self = dynamic_cast<void*>(obj);
  // The loop follows the file's keys, so a field the file leaves out keeps its constructed value.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = type->FindField(it.key());
    if (!f) {
      Log::Warningf("{}: {}: {} has no field \"{}\"", file, where, type->name, it.key());
      continue;
    }
    if (!WriteField(type->FieldAddress(self, *f), f->type, it.value()))
      Log::Warningf("{}: {}: field \"{}\" has a value of the wrong kind; kept at its default", file, where, it.key());
  }
}

}  // namespace

Playable& PlayableAsset::CreatePlayable(PlayableGraph& graph, Object*) { return graph.CreatePlayable(); }

// A negative `duration` asks for the asset's own length, while 0 is kept as given. A null asset is
// replaced by a plain one, so CreateClip(nullptr, 2, -1) gives a 5 second clip ending at 7. The
// returned reference survives later additions because the vector holds pointers, not clips.
TimelineClip& TrackAsset::CreateClip(std::unique_ptr<PlayableAsset> asset, double start, double duration) {
  auto c = std::make_unique<TimelineClip>();
  c->asset = asset ? std::move(asset) : std::make_unique<PlayableAsset>();
  c->start = start;
  c->duration = duration >= 0 ? duration : c->asset->duration();
  c->parentTrack = this;
  clips_.push_back(std::move(c));
  return *clips_.back();
}

Playable& TrackAsset::CreateTrackMixer(PlayableGraph& graph, Object*, int inputCount) {
  return graph.CreatePlayable(nullptr, inputCount);
}

void TrackAsset::ReadSettings(const nlohmann::json&, const std::string&) {}

// A fixed duration of 0 counts as set. Otherwise clips on 0..3 and 2..7 give 7, and a timeline
// without clips gives 0. Muted tracks count too.
double TimelineAsset::duration() const {
  if (fixedDuration >= 0) return fixedDuration;
  double end = 0;
  for (const auto& t : tracks)
    for (const auto& c : t->GetClips()) end = std::max(end, c->end());
  return end;
}

// With duplicate names the earliest track in the list wins.
TrackAsset* TimelineAsset::FindTrack(const std::string& trackName) const {
  for (const auto& t : tracks)
    if (t->name == trackName) return t.get();
  return nullptr;
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const std::string& text, const std::string& file) {
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("{}: not a valid timeline (JSON syntax)", file);
    return nullptr;
  }
  auto tl = std::make_shared<TimelineAsset>();
  // `bad` captures this string by reference. Updating it as parsing moves on relabels the
  // warnings, so it must be set before the values of an element are read.
  std::string where = "timeline";
  const jsonval::Report bad = [&](std::string_view key, std::string_view expected) {
    Log::Warningf("{}: {}: \"{}\" is not {}; its default is used", file, where, key, expected);
  };
  tl->name = jsonval::StringOr(doc, "name", file, bad);
  if (doc.contains("duration")) {
    double d;
    if (ReadNumber(doc["duration"], d) && d >= 0) tl->fixedDuration = d;
    else Log::Warningf("{}: \"duration\" is not a length; the clips decide it", file);
  }
  // No track list is not an error: the result is an empty timeline.
  if (!doc.contains("tracks") || !doc["tracks"].is_array()) return tl;
  int ti = 0;
  for (const auto& t : doc["tracks"]) {
    where = "track " + std::to_string(ti++);
    // The index has already advanced, so numbers in the log match positions in the file even after
    // skipped entries.
    if (!t.is_object()) continue;
    const std::string type = jsonval::StringOr(t, "type", std::string("Track"), bad);
    auto track = TimelineTypes::CreateTrack(type);
    if (!track) {
      Log::Errorf("{}: {}: unknown track type \"{}\"; the track is skipped", file, where, type);
      continue;
    }
    track->name = jsonval::StringOr(t, "name", where, bad);
    track->muted = jsonval::BoolOr(t, "muted", false, bad);
    if (t.contains("fields")) ApplyFields(track.get(), t["fields"], file, where);
    // Runs before the clips are read, so an override sees the fields applied but GetClips() still
    // empty.
    track->ReadSettings(t, file);
    if (t.contains("clips") && t["clips"].is_array()) {
      int ci = 0;
      // Copied because `where` is overwritten for each clip; without it the second label would
      // become "track 0 clip 0 clip 1".
      const std::string trackWhere = where;
      for (const auto& c : t["clips"]) {
        const std::string cwhere = trackWhere + " clip " + std::to_string(ci++);
        where = cwhere;
        if (!c.is_object()) continue;
        const std::string ctype = jsonval::StringOr(c, "type", std::string("PlayableAsset"), bad);
        auto asset = TimelineTypes::CreateClip(ctype);
        if (!asset) {
          Log::Errorf("{}: {}: unknown clip type \"{}\"; the clip is skipped", file, cwhere, ctype);
          continue;
        }
        // Applied before CreateClip, which takes ownership of the asset and may ask for its
        // duration(), a value that can depend on these fields.
        if (c.contains("fields")) ApplyFields(asset.get(), c["fields"], file, cwhere);
        // -1 marks a missing length and makes CreateClip ask the asset.
        double start = 0, duration = -1;
        if (c.contains("start") && !ReadNumber(c["start"], start))
          Log::Warningf("{}: {}: \"start\" is not a number; 0 is used", file, cwhere);
        if (c.contains("duration") && (!ReadNumber(c["duration"], duration) || duration < 0)) {
          Log::Warningf("{}: {}: \"duration\" is not a length; the clip's own is used", file, cwhere);
          duration = -1;
        }
        TimelineClip& clip = track->CreateClip(std::move(asset), start, duration);
        // Catches an asset whose own duration() is infinite, NaN or negative; such a length would
        // otherwise spread into end() and the timeline's duration.
        if (!std::isfinite(clip.duration) || clip.duration < 0) clip.duration = kDefaultClipDuration;
        clip.displayName = jsonval::StringOr(c, "name", ctype, bad);
      }
    }
    // Moving the unique_ptr leaves the track at the same address, so the clips' parentTrack
    // pointers stay valid.
    tl->tracks.push_back(std::move(track));
  }
  return tl;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto tl = Resources::Load<TimelineAsset>(path);
  if (!tl) Log::Errorf("Timeline \"{}\" not found or broken", path);
  return tl;
}

// A function-local static is built on first use, so types can be registered during static
// initialization in any order.
std::map<std::string, std::function<std::unique_ptr<TrackAsset>()>>& TimelineTypes::Tracks() {
  static std::map<std::string, std::function<std::unique_ptr<TrackAsset>()>> m;
  return m;
}
std::map<std::string, std::function<std::unique_ptr<PlayableAsset>()>>& TimelineTypes::Clips() {
  static std::map<std::string, std::function<std::unique_ptr<PlayableAsset>()>> m;
  return m;
}

// Uses find rather than operator[], which would insert an empty factory for an unknown name.
std::unique_ptr<TrackAsset> TimelineTypes::CreateTrack(const std::string& typeName) {
  auto it = Tracks().find(typeName);
  return it == Tracks().end() ? nullptr : it->second();
}
std::unique_ptr<PlayableAsset> TimelineTypes::CreateClip(const std::string& typeName) {
  auto it = Clips().find(typeName);
  return it == Clips().end() ? nullptr : it->second();
}

void TimelineTypes::RegisterBuiltIns() {
  RegisterTrack<TrackAsset>("Track");
  RegisterTrack<ActivationTrack>("ActivationTrack");
  RegisterClip<PlayableAsset>("PlayableAsset");
  // Shares the plain asset class: a clip of this type carries no behaviour of its own.
  RegisterClip<PlayableAsset>("ActivationPlayableAsset");
  Resources::RegisterLoader<TimelineAsset>([](const std::string& path) -> std::shared_ptr<TimelineAsset> {
    // Both "Trailer_01" and "timelines/Trailer_01" become "timelines/Trailer_01", which is also
    // the name used in log messages.
    const std::string rel = path.rfind("timelines/", 0) == 0 ? path : "timelines/" + path;
    auto file = Resources::FindFile(rel, {".json", ""});
    if (!file) return nullptr;
    auto text = Resources::ReadText(*file);
    if (!text) return nullptr;
    return TimelineAsset::FromJson(*text, rel);
  });
}

}  // namespace engine
