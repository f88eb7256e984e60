/*
 * Turns a JSON bank document into buses, volume groups, snapshots and events, and evaluates the
 * curves, conditions and parameter ranges those events carry. Bank::Parse reads the buses first,
 * because groups, snapshots and events are checked against them. An EntryReader per entry then
 * builds each event from the top down: parameters, layers, segments. Conditions and curves refer
 * to parameters by index into their event's list, and that list grows as new names turn up. Bad
 * values are mostly logged and replaced by a default, so one broken entry seldom costs the others.
 */
#include "engine/audio/AudioBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"

namespace engine::audio {

using nlohmann::json;

// Needs the points sorted by x, which the bank reader ensures. Without points the factor is a
// neutral 1. With [[620, 0.8], [4000, 1.9]], x = 2310 is halfway along the span and gives 0.8 +
// 1.1 * 1690 / 3380 = 1.35, while 100 gives 0.8 and 9000 gives 1.9.
float Curve::Evaluate(float x) const {
  if (points.empty()) return 1.0f;
  if (x <= points.front().first) return points.front().second;
  if (x >= points.back().first) return points.back().second;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto& [x1, y1] = points[i];
    if (x <= x1) {
      const auto& [x0, y0] = points[i - 1];
      const float span = x1 - x0;
      return span > 0 ? y0 + (y1 - y0) * (x - x0) / span : y1;
    }
  }
  // Reached by a NaN x, which fails each comparison above.
  return points.back().second;
}

// Both ends count as inside, so a range with min equal to max holds at exactly that value. An
// index outside `values`, including the default -1, never holds.
bool Condition::Holds(const std::vector<float>& values) const {
  if (parameter < 0 || parameter >= static_cast<int>(values.size())) return false;
  const float v = values[parameter];
  return v >= min && v <= max;
}

// NaN and both infinities fall back to the initial value instead of being clamped, since
// std::clamp would let a NaN through.
float ParameterDef::Clamp(float v) const {
  if (!std::isfinite(v)) return initial;
  return std::clamp(v, min, max);
}

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for a negative char other than EOF, which
           // bytes of non-ASCII names can be.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// Reads one entry of a bank, logging what is wrong with it against its path.
class EntryReader {
 public:
  // Keeps references to both strings and a view of the folder, so all three must outlive the
  // reader.
  EntryReader(const std::string& file, const std::string& path, std::string_view soundFolder)
      : file_(file), path_(path), soundFolder_(soundFolder) {}

  // An absent key gives `fallback` silently and an unusable value gives it with a log. A usable
  // number outside [lo, hi] is pulled to the nearer end without a log, so a volume of 20 with
  // limits 0 and 16 becomes 16.
  float Number(const json& j, const char* key, float fallback, float lo, float hi) const {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    const auto d = jsonval::Double(*it);
    if (!d) {
      Log::Errorf("{}: \"{}\" has a bad \"{}\"; using {}", file_, path_, key, fallback);
      return fallback;
    }
    // Clamped before narrowing: a double beyond a float's range does not convert.
    return static_cast<float>(std::clamp(*d, static_cast<double>(lo), static_cast<double>(hi)));
  }

  /// A member that must be a string or a boolean; a value of another kind is logged and gives `fallback`.
  [[nodiscard]] jsonval::Report Bad() const {
    // Captures `this`, so the callback must not be kept longer than the reader. Callers use it
    // within the same expression.
    return [this](std::string_view key, std::string_view expected) {
      Log::Errorf("{}: \"{}\" has a bad \"{}\" (expected {}); using the default", file_, path_, key, expected);
    };
  }

  // Returns an empty string for a value that is not a name, which Segment later removes. With the
  // folder "audio/sounds", "click" becomes "audio/sounds/click", while "ui/click" stays as it is.
  std::string Sound(const json& j) const {
    if (!j.is_string()) Log::Errorf("{}: \"{}\": a sound {} is not a name; skipped", file_, path_, j.dump());
    std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s.empty()) return s;
    // Bare names live in the bank's sound folder; anything with a slash is a full resource path.
    return s.find('/') == std::string::npos && !soundFolder_.empty() ? std::string(soundFolder_) + "/" + s : s;
  }

  // Finds or adds a parameter by exact name, so one that is mentioned only in a condition or curve
  // still exists, with an unbounded range and initial value 0. Entries are only appended, which
  // keeps indices already handed out valid. A push_back may move the list, however, so no
  // reference into it may be held across a call.
  int Param(EventDef& ev, const std::string& name) const {
    for (std::size_t i = 0; i < ev.parameters.size(); ++i)
      if (ev.parameters[i].name == name) return static_cast<int>(i);
    ev.parameters.push_back(ParameterDef{name});
    return static_cast<int>(ev.parameters.size() - 1);
  }

  std::optional<Condition> When(EventDef& ev, const json& j) const {
    auto it = j.find("when");
    if (it == j.end()) return std::nullopt;
    if (!it->is_object() || it->size() != 1) {
      Log::Errorf("{}: \"{}\": \"when\" needs one parameter and its range", file_, path_);
      return std::nullopt;
    }
    Condition c;
    c.parameter = Param(ev, it->begin().key());
    const json& r = it->begin().value();
    // A single number means an exact match: {"Stage": 2} becomes the range [2, 2].
    if (const auto v = jsonval::Float(r)) {
      c.min = c.max = *v;
    } else if (r.is_array() && r.size() == 2 && jsonval::Float(r[0]) && jsonval::Float(r[1])) {
      c.min = *jsonval::Float(r[0]);
      c.max = *jsonval::Float(r[1]);
    } else {
      Log::Errorf("{}: \"{}\": a \"when\" range is a number or [min, max]", file_, path_);
      return std::nullopt;
    }
    return c;
  }

  std::vector<Curve> Curves(EventDef& ev, const json& j, const char* key) const {
    std::vector<Curve> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_object()) {
      Log::Errorf("{}: \"{}\": \"{}\" maps parameter names to [[x, y], ...]", file_, path_, key);
      return out;
    }
    for (auto& [name, pts] : it->items()) {
      Curve c;
      c.parameter = Param(ev, name);
      if (pts.is_array())
        for (const json& p : pts) {
          const bool pair = p.is_array() && p.size() == 2;
          // NAN marks a missing or non-numeric coordinate, so the one finite test below rejects
          // malformed pairs and bad numbers alike.
          const float x = pair ? jsonval::Float(p[0]).value_or(NAN) : NAN;
          const float y = pair ? jsonval::Float(p[1]).value_or(NAN) : NAN;
          if (std::isfinite(x) && std::isfinite(y))
            c.points.emplace_back(x, std::max(0.0f, y));
          else
            Log::Errorf("{}: \"{}\": curve of \"{}\": point {} skipped (not [x, y])", file_, path_, name, p.dump());
        }
      // Evaluate walks the points in ascending x, so the document may list them in any order.
      std::sort(c.points.begin(), c.points.end());
      if (c.points.empty()) {
        Log::Errorf("{}: \"{}\": curve of \"{}\" has no points", file_, path_, name);
        continue;
      }
      out.push_back(std::move(c));
    }
    return out;
  }

  SegmentDef Segment(EventDef& ev, const json& j) const {
    SegmentDef s;
    // "sound" and "sounds" may both be given; their names end up in one list to pick from.
    if (auto it = j.find("sound"); it != j.end()) s.sounds.push_back(Sound(*it));
    if (auto it = j.find("sounds"); it != j.end() && it->is_array())
      for (const json& n : *it) s.sounds.push_back(Sound(n));
    else if (it != j.end())
      Log::Errorf("{}: \"{}\": \"sounds\" is not a list; skipped", file_, path_);
    // Drops the empty names that Sound returns for bad entries, so they cannot be picked.
    std::erase(s.sounds, std::string());
    s.loop = jsonval::BoolOr(j, "loop", false, Bad());
    s.when = When(ev, j);
    s.volume = Number(j, "volume", 1.0f, 0.0f, 16.0f);
    s.pitch = Number(j, "pitch", 1.0f, 0.01f, 16.0f);
    return s;
  }

  LayerDef Layer(EventDef& ev, const json& j) const {
    LayerDef l;
    if (auto it = j.find("segments"); it != j.end() && it->is_array()) {
      for (const json& s : *it)
        if (s.is_object()) l.segments.push_back(Segment(ev, s));
    } else {
      // Shorthand: the layer is one segment; its "when" then gates the layer.
      json seg = j;
      // These three belong to the layer and are read from `j` below. Left in the copy, they would
      // be set on the segment as well: a volume of 0.5 would be stored at both levels.
      seg.erase("when");
      seg.erase("volume");
      seg.erase("pitch");
      l.segments.push_back(Segment(ev, seg));
    }
    l.when = When(ev, j);
    l.gateFade = Number(j, "gateFade", 0.1f, 0.0f, 60.0f);
    l.volume = Number(j, "volume", 1.0f, 0.0f, 16.0f);
    l.pitch = Number(j, "pitch", 1.0f, 0.01f, 16.0f);
    l.volumeBy = Curves(ev, j, "volumeBy");
    l.pitchBy = Curves(ev, j, "pitchBy");
    return l;
  }

  // A list of names declares parameters with default ranges; an object may also give each a range
  // and a default. Runs before the layers are read, so declared parameters take the first indices.
  void Parameters(EventDef& ev, const json& j) const {
    auto it = j.find("parameters");
    if (it == j.end()) return;
    if (it->is_array()) {
      for (const json& n : *it)
        if (n.is_string()) Param(ev, n.get<std::string>());
      return;
    }
    if (!it->is_object()) return;
    for (auto& [name, spec] : it->items()) {
      ParameterDef& p = ev.parameters[Param(ev, name)];
      if (!spec.is_object()) continue;
      p.min = Number(spec, "min", p.min, -1e30f, 1e30f);
      p.max = Number(spec, "max", p.max, -1e30f, 1e30f);
      if (p.max < p.min) std::swap(p.min, p.max);
      p.initial = Number(spec, "default", 0.0f, -1e30f, 1e30f);
      // Done after the swap, because std::clamp needs min <= max. With min 1, max 6 and no
      // "default", the initial value 0 becomes 1.
      p.initial = std::clamp(p.initial, p.min, p.max);
    }
  }

  std::shared_ptr<EventDef> Event(const json& j) const {
    auto ev = std::make_shared<EventDef>();
    ev->path = path_;
    ev->bus = jsonval::StringOr(j, "bus", std::string("bus:/"), Bad());
    ev->volume = Number(j, "volume", 1.0f, 0.0f, 16.0f);
    ev->pitch = Number(j, "pitch", 1.0f, 0.01f, 16.0f);
    const json sp = j.value("spatial", json("2D"));
    // Anything other than true or exactly "3D" gives a 2D event.
    ev->spatial = sp.is_boolean() ? sp.get<bool>() : (sp.is_string() && sp.get<std::string>() == "3D");
    ev->minDistance = Number(j, "minDistance", 1.0f, 0.0f, 1e6f);
    ev->maxDistance = Number(j, "maxDistance", 20.0f, 0.0f, 1e6f);
    // Also covers an event that sets just one distance: minDistance 30 with the default maximum of
    // 20 ends up as 20 to 30.
    if (ev->maxDistance < ev->minDistance) std::swap(ev->minDistance, ev->maxDistance);
    ev->rolloff =
        jsonval::StringOr(j, "rolloff", std::string("linear"), Bad()) == "inverse" ? Rolloff::Inverse : Rolloff::Linear;
    ev->fadeOut = Number(j, "fadeOut", 0.0f, 0.0f, 60.0f);
    Parameters(*ev, j);
    if (auto it = j.find("layers"); it != j.end() && it->is_array()) {
      for (const json& l : *it)
        if (l.is_object()) ev->layers.push_back(Layer(*ev, l));
    } else if (j.contains("sound") || j.contains("sounds") || j.contains("segments")) {
      json layer = j;
      // The event itself takes the volume, pitch and curves, so they are removed from the copy to
      // avoid applying them again on the layer. Other keys, such as "loop" and "gateFade", stay
      // and reach the layer.
      for (const char* k : {"volume", "pitch", "when", "volumeBy", "pitchBy"}) layer.erase(k);
      ev->layers.push_back(Layer(*ev, layer));
    }
    ev->volumeBy = Curves(*ev, j, "volumeBy");
    ev->pitchBy = Curves(*ev, j, "pitchBy");
    if (ev->layers.empty()) Log::Warningf("{}: \"{}\" has no sound", file_, path_);
    return ev;
  }

 private:
  const std::string& file_;
  const std::string& path_;
  std::string_view soundFolder_;
};

void ReadBuses(Bank& bank, const json& doc, const std::string& file) {
  if (auto it = doc.find("buses"); it != doc.end() && it->is_object()) {
    for (auto& [path, spec] : it->items()) {
      BusDef b;
      b.path = path;
      if (spec.is_object()) {
        const EntryReader r(file, path, "");
        b.parent = jsonval::StringOr(spec, "parent", std::string("bus:/"), r.Bad());
        b.volume = r.Number(spec, "volume", 1.0f, 0.0f, 16.0f);
      }
      // The master bus is the root, so a parent given for it is discarded.
      if (path == "bus:/") b.parent.clear();
      bank.buses[path] = std::move(b);
    }
  }
  // try_emplace leaves a master bus from the document, and its volume, untouched.
  bank.buses.try_emplace("bus:/", BusDef{"bus:/", "", 1.0f});
  // Parents are checked in a second pass, once all buses are known, so a bus may name a parent
  // that comes later in the document.
  for (auto& [path, b] : bank.buses)
    if (!b.parent.empty() && !bank.buses.contains(b.parent)) {
      Log::Errorf("{}: bus \"{}\" names an unknown parent \"{}\"; it goes to \"bus:/\"", file, path, b.parent);
      b.parent = "bus:/";
    }
  if (auto it = doc.find("vcas"); it != doc.end() && it->is_object()) {
    for (auto& [path, spec] : it->items()) {
      VcaDef v;
      v.path = path;
      if (spec.is_object() && spec.contains("buses") && spec["buses"].is_array())
        for (const json& b : spec["buses"])
          if (b.is_string()) {
            if (bank.buses.contains(b.get<std::string>()))
              v.buses.push_back(b.get<std::string>());
            else
              Log::Errorf("{}: volume group \"{}\" names an unknown bus {}", file, path, b.dump());
          }
      bank.vcas[path] = std::move(v);
    }
  }
}

void ReadSnapshots(Bank& bank, const json& doc, const std::string& file) {
  auto it = doc.find("snapshots");
  if (it == doc.end() || !it->is_object()) return;
  for (auto& [path, spec] : it->items()) {
    if (!spec.is_object()) continue;
    EntryReader r(file, path, "");
    auto s = std::make_shared<SnapshotDef>();
    s->path = path;
    s->fadeIn = r.Number(spec, "fadeIn", 0.0f, 0.0f, 60.0f);
    s->fadeOut = r.Number(spec, "fadeOut", 0.0f, 0.0f, 60.0f);
    if (auto b = spec.find("buses"); b != spec.end() && b->is_object())
      for (auto& [bus, t] : b->items()) {
        if (!bank.buses.contains(bus) || !t.is_object()) {
          Log::Errorf("{}: snapshot \"{}\" names an unknown bus \"{}\"", file, path, bus);
          continue;
        }
        SnapshotTarget st;
        st.volume = r.Number(t, "volume", 1.0f, 0.0f, 16.0f);
        st.pitch = r.Number(t, "pitch", 1.0f, 0.01f, 16.0f);
        // Limited to 10 up to kNoLowpass, so leaving the key out means no filter.
        st.lowpass = r.Number(t, "lowpass", kNoLowpass, 10.0f, kNoLowpass);
        s->buses[bus] = st;
      }
    if (auto v = spec.find("vcas"); v != spec.end() && v->is_object()) {
      for (auto& [vca, f] : v->items()) {
        if (const auto d = jsonval::Double(f))
          s->vcas[vca] = static_cast<float>(std::clamp(*d, 0.0, 16.0));
        else
          Log::Errorf("{}: snapshot \"{}\": volume group \"{}\" has a bad level {}", file, path, vca, f.dump());
      }
    }
    bank.snapshots[path] = std::move(s);
  }
}

}  // namespace

// Two passes let an exact match win over an earlier one that differs in case. With parameters
// "rpm" and "RPM", "RPM" gives 1 and "Rpm" gives 0.
int EventDef::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (EqualNoCase(parameters[i].name, name)) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Bank> Bank::Empty() {
  auto bank = std::make_shared<Bank>();
  bank->buses["bus:/"] = BusDef{"bus:/", "", 1.0f};
  return bank;
}

std::shared_ptr<Bank> Bank::Parse(std::string_view text, const std::string& file) {
  // With exceptions turned off, a syntax error yields a discarded value, which is tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("{}: not a JSON object; no sounds will play", file);
    return Empty();
  }
  auto bank = std::make_shared<Bank>();
  try {
    ReadBuses(*bank, doc, file);
    ReadSnapshots(*bank, doc, file);
    const std::string folder =
        jsonval::StringOr(doc, "soundFolder", std::string(), EntryReader(file, "soundFolder", "").Bad());
    const json presets = doc.value("presets", json::object());
    auto events = doc.find("events");
    // A document without events is still useful: its buses, groups and snapshots are returned.
    if (events == doc.end() || !events->is_object()) return bank;
    for (auto& [path, spec] : events->items()) {
      if (!spec.is_object()) {
        Log::Errorf("{}: event \"{}\" is not an object", file, path);
        continue;
      }
      json merged = spec;
      if (auto p = spec.find("preset"); p != spec.end()) {
        const std::string name = p->is_string() ? p->get<std::string>() : "";
        if (presets.contains(name) && presets[name].is_object()) {
          merged = presets[name];
          // The merge is shallow: a key in the event replaces the preset's whole value. An event
          // with its own "parameters" therefore loses all of the preset's, not just those of the
          // same name.
          merged.update(spec);
        } else {
          Log::Errorf("{}: event \"{}\" names an unknown preset {}", file, path, p->dump());
        }
      }
      auto ev = EntryReader(file, path, folder).Event(merged);
      if (!bank->buses.contains(ev->bus)) {
        Log::Errorf("{}: event \"{}\" names an unknown bus \"{}\"; it goes to \"bus:/\"", file, path, ev->bus);
        ev->bus = "bus:/";
      }
      // Stored only once complete, so an exception while reading an event leaves no half-built
      // entry, and the earlier ones remain.
      bank->events[path] = std::move(ev);
    }
  } catch (const std::exception& e) {
    // Type mismatches deep inside an entry (a string where an object belongs) end up here.
    Log::Errorf("{}: {}; the bank is read only up to there", file, e.what());
  }
  return bank;
}

}  // namespace engine::audio
