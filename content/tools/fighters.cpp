// Draws the fighters' sprite sheets from readable body and clip descriptions, and the small effect
// sheets (hit sparks, dust, smoke).
//
//   gen_fighters <content dir> <generated dir>
//   gen_fighters <content dir> <generated dir> --contact <out.png> <fighter> <clip>...
//
// Reads <content>/fighters/*.fighter (a body, its colours and layers, and the clip files it uses) and
// <content>/fighters/*.effects, and writes <generated>/fighters/<name>.png and .json (a sprite
// collection with its clips, content/sprites/README.md), one pair per fighter and per layer. The
// formats are described in content/README.md ("Fighters"). Every frame is posed from a small
// skeleton, rasterised as outlined pixel art with the fighter's feet at pixel (128, 200) of a
// 256 x 256 frame, trimmed to its pixels and packed; the collection keeps each sprite's place in its
// untrimmed frame ("offset"), and the pivot and the attach points are in that frame's pixels.
// Output depends only on the descriptions; outputs newer than their inputs and this program are
// left alone. The --contact form draws some clips of one fighter side by side, for looking at.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Rgba = std::array<std::uint8_t, 4>;
constexpr float kPi = 3.14159265358979f;
// Poses are drawn in a square of this side. Rasterise, Colour, Trim and ShiftRows all count on it,
// and the feet position below has to stay inside it.
constexpr int kFrame = 256;  // untrimmed frame side
constexpr int kFeetX = 128, kFeetY = 200;
// Largest side of a packed sheet. Pack gives up beyond it, and the whole collection then fails.
constexpr int kMaxSheet = 4096;

// ---- colour channels ----------------------------------------------------------------------------
// Every painted pixel carries its channel in the low 4 bits of blue and its shade in the low 2 bits
// of red, so a shader can recolour per channel while the raw sheet still shows the default outfit.
enum Channel : int { kFixed, kSkin, kHair, kShirt, kTrousers, kShoes, kWaist, kMetal, kItem, kChannels };
// Indexed by Channel, so the order has to follow the enum. These are the words a "color" line may
// use.
const char* const kChannelNames[kChannels] = {"fixed", "skin",  "hair",  "shirt", "trousers",
                                              "shoes", "waist", "metal", "item"};
// Shade 0 light, 1 the channel's own colour, 2 shadow, 3 deep (inner edges, far-side creases).
constexpr float kShade[4] = {1.25f, 1.0f, 0.7f, 0.47f};
const Rgba kOutline{0x1c, 0x14, 0x1e, 0xff};
const Rgba kEye{0x14, 0x10, 0x18, 0xff};

// Overwrites the low bits with the tags. The shirt colour #8a8f98 with channel 3 and shade 1
// becomes #898f93: red 0x8a turns into 0x89 and blue 0x98 into 0x93. Sixteen channels and four
// shades are the most these bits can hold.
Rgba Encode(Rgba c, int channel, int shade) {
  c[0] = static_cast<std::uint8_t>((c[0] & ~3) | (shade & 3));
  c[2] = static_cast<std::uint8_t>((c[2] & ~15) | (channel & 15));
  return c;
}

// Scales red, green and blue and keeps alpha. A red of 230 at shade 0 would be 288 and is held at
// 255. It has to run before Encode, since scaling afterwards would destroy the tag bits.
Rgba Shaded(const Rgba& base, int shade) {
  Rgba c = base;
  for (int i = 0; i < 3; ++i)
    c[i] = static_cast<std::uint8_t>(std::clamp(std::lround(base[i] * kShade[shade]), 0L, 255L));
  return c;
}

// Checks every digit before converting, so stoi cannot throw here, and leaves `out` untouched on
// failure. Callers rely on that to keep a default colour when the text is bad.
bool ParseHex(const std::string& s, Rgba& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : std::uint8_t{255}};
  return true;
}

// ---- small maths -----------------------------------------------------------------------------------
struct V2 {
  float x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }
/// Unit vector of an angle in degrees measured from straight down towards the front (x forward, y up):
/// 0 down, 90 forward, 180 up.
V2 Dir(float deg) {
  const float r = deg * kPi / 180.0f;
  return {std::sin(r), -std::cos(r)};
}
/// Rotates by degrees towards the front (clockwise when facing right with y up).
V2 Tip(V2 v, float deg) {
  // Turns the opposite way to a growing Dir angle: tipping Dir(a) by d gives Dir(a - d). Up tipped
  // by 90 points forward, while down tipped by 90 points backward.
  const float r = -deg * kPi / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// ---- text input ---------------------------------------------------------------------------------------
struct Line {
  // Never empty for a line that ReadLines returns, so the parsers may read tok[0] without a check.
  std::vector<std::string> tok;
  std::string file;
  int no = 0;
};

// Splits a file into words and drops blank and comment lines. It clears `ok` when the file cannot
// be opened but never sets it, so the caller has to start it as true.
std::vector<Line> ReadLines(const fs::path& file, bool& ok) {
  std::vector<Line> out;
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "gen_fighters: cannot read %s\n", file.string().c_str());
    ok = false;
    return out;
  }
  std::string text;
  int no = 0;
  while (std::getline(in, text)) {
    ++no;
    std::istringstream ss(text);
    Line l;
    l.file = file.filename().string();
    l.no = no;
    // '#' starts a comment, unless the word is a colour (#rrggbb or #rrggbbaa).
    for (std::string t; ss >> t;) {
      Rgba unused;
      if (t[0] == '#' && !ParseHex(t, unused)) break;
      l.tok.push_back(t);
    }
    // The line number was counted for skipped lines too, so messages match what an editor shows.
    if (!l.tok.empty()) out.push_back(std::move(l));
  }
  return out;
}

// Parsers report a fault and carry on, so one run shows many faults. Success is judged by
// comparing `count` before and after, not by stopping at the first message.
struct Errors {
  int count = 0;
  void At(const Line& l, const std::string& what) {
    std::fprintf(stderr, "gen_fighters: %s:%d: %s\n", l.file.c_str(), l.no, what.c_str());
    ++count;
  }
};

// The whole word has to be a finite number: "12px", "nan" and "inf" are refused. `out` may have
// been overwritten even when the result is false.
bool Num(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}
bool IsNum(const std::string& s) {
  float f;
  return Num(s, f);
}

// ---- poses and clips -------------------------------------------------------------------------------
enum Param : int {
  kX,
  kY,
  kRot,
  kLean,
  kHead,
  // Order matters from here on: ApplyParams writes an elbow as shoulder + 1, and a knee and ankle
  // as hip + 1 and hip + 2. The near and far limbs have to keep the same layout.
  kNearShoulder,
  kNearElbow,
  kFarShoulder,
  kFarElbow,
  kNearHip,
  kNearKnee,
  kNearAnkle,
  kFarHip,
  kFarKnee,
  kFarAnkle,
  kParams
};

struct Pose {
  std::array<float, kParams> v{};
  // Exchanges the near and far limbs and leaves position, rotation, lean and head alone, so a
  // left-handed pose can serve as its right-handed twin.
  void Swap() {
    std::swap(v[kNearShoulder], v[kFarShoulder]);
    std::swap(v[kNearElbow], v[kFarElbow]);
    std::swap(v[kNearHip], v[kFarHip]);
    std::swap(v[kNearKnee], v[kFarKnee]);
    std::swap(v[kNearAnkle], v[kFarAnkle]);
  }
};

// The stance under the name "base": arms and legs slightly apart, so that the far limbs show
// beside the near ones. Values not set here are 0.
Pose NeutralPose() {
  Pose p;
  p.v[kNearShoulder] = 8;
  p.v[kNearElbow] = 12;
  p.v[kFarShoulder] = -8;
  p.v[kFarElbow] = 12;
  p.v[kNearHip] = 4;
  p.v[kFarHip] = -4;
  return p;
}

/// Applies "name value..." pairs from tok[i...] to the pose; false with a message on a bad token.
bool ApplyParams(const std::vector<std::string>& tok, std::size_t i, Pose& p, std::string& err) {
  // Moves the index on only when the word is a number, so a missing value does not swallow the
  // next name.
  auto take = [&](std::size_t& k, float& out) {
    if (k >= tok.size() || !Num(tok[k], out)) return false;
    ++k;
    return true;
  };
  while (i < tok.size()) {
    const std::string& n = tok[i++];
    float a = 0, b = 0, c = 0;
    if (n == "swap") {
      // Takes effect where it stands in the line: "an 90 0 swap" gives the raised arm to the far
      // side, while "swap an 90 0" raises the near arm after the exchange.
      p.Swap();
    } else if (n == "x" || n == "y" || n == "rot" || n == "lean" || n == "head") {
      if (!take(i, a)) return err = "'" + n + "' needs a number", false;
      const Param id = n == "x" ? kX : n == "y" ? kY : n == "rot" ? kRot : n == "lean" ? kLean : kHead;
      p.v[id] = a;
    } else if (n == "an" || n == "af") {
      if (!take(i, a) || !take(i, b)) return err = "'" + n + "' needs shoulder and elbow angles", false;
      const int base = n == "an" ? kNearShoulder : kFarShoulder;
      p.v[base] = a;
      p.v[base + 1] = b;
    } else if (n == "ln" || n == "lf") {
      if (!take(i, a) || !take(i, b)) return err = "'" + n + "' needs hip and knee angles", false;
      const int base = n == "ln" ? kNearHip : kFarHip;
      p.v[base] = a;
      p.v[base + 1] = b;
      // The ankle is optional. In "ln 40 20 x 5" the next word is no number, so the ankle keeps
      // the value from the starting pose.
      if (i < tok.size() && IsNum(tok[i])) {
        take(i, c);
        p.v[base + 2] = c;
      }
    } else {
      return err = "unknown pose value '" + n + "'", false;
    }
  }
  return true;
}

struct Key {
  int frame = 0;
  Pose pose;
};

struct Clip {
  std::string name;
  int frames = 1;
  float fps = 10;
  // One of kWraps. PoseAt uses it to decide what follows the last key, and it is written to the
  // collection as it stands.
  std::string wrap = "Once";
  int loopStart = 0;
  std::vector<Key> keys;
  // Keyed by frame, so a second event on the same frame replaces the first.
  std::map<int, std::string> events;
  // Empty for a drawn clip. When set, the clip has no keys of its own and BuildFighter borrows the
  // frames of the clip named here.
  std::string aliasOf;
};

const std::set<std::string> kWraps{"Loop", "LoopSection", "Once", "PingPong", "RandomFrame", "RandomLoop", "Single"};

/// Clip files share one table of named poses; a clip of a later file replaces one of the same name.
struct ClipSet {
  std::map<std::string, Pose> poses{{"base", NeutralPose()}};
  std::vector<Clip> clips;
  std::map<std::string, std::size_t> index;

  // Replaces a clip in its old slot, so the positions held in `index` stay right and the clip
  // order does not change.
  void Put(Clip c) {
    if (auto it = index.find(c.name); it != index.end()) {
      clips[it->second] = std::move(c);
      return;
    }
    index[c.name] = clips.size();
    clips.push_back(std::move(c));
  }
};

// Reads line by line with at most one clip under construction. `current` owns that clip and `open`
// points into it; a "pose", "clip" or "alias" line, or the end of the file, finishes it. Poses and
// clips stay in `set`, so a later file can build on an earlier one.
void ParseClips(const std::vector<Line>& lines, ClipSet& set, Errors& errors) {
  Clip* open = nullptr;
  std::optional<Clip> current;
  auto close = [&] {
    if (!current) return;
    Clip c = std::move(*current);
    current.reset();
    // Keys may be written in any order, but PoseAt needs them sorted by frame.
    std::sort(c.keys.begin(), c.keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
    // A drawn clip without keys stands in the base pose, so PoseAt can count on at least one key.
    if (c.keys.empty() && c.aliasOf.empty()) c.keys.push_back({0, set.poses["base"]});
    set.Put(std::move(c));
  };
  for (const Line& l : lines) {
    const std::string& cmd = l.tok[0];
    std::string err;
    if (cmd == "pose") {
      close();
      // The clip has just been moved into the set, so `open` is cleared; a "key" after a pose line
      // is then reported as outside a clip.
      open = nullptr;
      if (l.tok.size() < 2) {
        errors.At(l, "pose NAME [from BASE] values...");
        continue;
      }
      std::size_t i = 2;
      // Without "from", a pose starts at "base" as it is at this moment. A file that redefines
      // "base" changes the poses written after it, not those before.
      Pose p = set.poses["base"];
      if (l.tok.size() > 3 && l.tok[2] == "from") {
        auto it = set.poses.find(l.tok[3]);
        if (it == set.poses.end()) {
          errors.At(l, "unknown pose '" + l.tok[3] + "'");
          continue;
        }
        p = it->second;
        i = 4;
      }
      if (!ApplyParams(l.tok, i, p, err)) {
        errors.At(l, err);
        continue;
      }
      set.poses[l.tok[1]] = p;
    } else if (cmd == "clip") {
      close();
      current.emplace();
      open = &*current;
      if (l.tok.size() < 2) {
        errors.At(l, "clip NAME frames N fps F wrap MODE");
        continue;
      }
      open->name = l.tok[1];
      for (std::size_t i = 2; i + 1 < l.tok.size(); i += 2) {
        float v = 0;
        const std::string& k = l.tok[i];
        const std::string& val = l.tok[i + 1];
        if (k == "wrap") {
          if (!kWraps.count(val)) errors.At(l, "unknown wrap '" + val + "'");
          open->wrap = val;
        } else if (!Num(val, v)) {
          errors.At(l, "'" + k + "' needs a number");
        } else if (k == "frames") {
          // Key and event lines are checked against this count, so it has to be known from the
          // clip line before they are read.
          open->frames = std::clamp(static_cast<int>(v), 1, 32);
        } else if (k == "fps") {
          open->fps = std::max(0.0f, v);
        } else if (k == "loopStart") {
          open->loopStart = static_cast<int>(v);
        } else {
          errors.At(l, "unknown clip setting '" + k + "'");
        }
      }
      if (l.tok.size() % 2 != 0) errors.At(l, "clip settings come in pairs");
    } else if (cmd == "alias") {
      // alias NEW OLD: a clip of another name showing the same frames (with its own rate and wrap).
      close();
      open = nullptr;
      if (l.tok.size() < 3) {
        errors.At(l, "alias NEW OLD [fps F] [wrap MODE]");
        continue;
      }
      Clip c;
      c.name = l.tok[1];
      c.aliasOf = l.tok[2];
      // A negative rate and an empty wrap mean "not given"; BuildFighter then takes the
      // original's. A rate of 0 is a real setting and is kept.
      c.fps = -1;
      c.wrap.clear();
      for (std::size_t i = 3; i + 1 < l.tok.size(); i += 2) {
        float v = 0;
        if (l.tok[i] == "wrap" && kWraps.count(l.tok[i + 1]))
          c.wrap = l.tok[i + 1];
        else if (l.tok[i] == "fps" && Num(l.tok[i + 1], v))
          c.fps = v;
        else
          errors.At(l, "bad alias setting '" + l.tok[i] + "'");
      }
      set.Put(std::move(c));
    } else if (cmd == "key" || cmd == "event") {
      float f = 0;
      if (!open) {
        errors.At(l, "'" + cmd + "' outside a clip");
        continue;
      }
      // Frames count from 0, so a clip of 8 frames accepts 0 to 7.
      if (l.tok.size() < 3 || !Num(l.tok[1], f) || f < 0 || static_cast<int>(f) >= open->frames) {
        errors.At(l, cmd == "key" ? "key FRAME POSE values... (frame within the clip)" : "event FRAME NAME");
        continue;
      }
      const int frame = static_cast<int>(f);
      if (cmd == "event") {
        open->events[frame] = l.tok[2];
        continue;
      }
      Pose p;
      if (l.tok[2] == "-") {
        if (open->keys.empty()) {
          errors.At(l, "'-' needs an earlier key");
          continue;
        }
        // "-" continues from the key written last in the file, not the one nearest in time,
        // because sorting waits until the clip is closed. The values on this line then change that
        // copy.
        p = open->keys.back().pose;
      } else {
        auto it = set.poses.find(l.tok[2]);
        if (it == set.poses.end()) {
          errors.At(l, "unknown pose '" + l.tok[2] + "'");
          continue;
        }
        p = it->second;
      }
      if (!ApplyParams(l.tok, 3, p, err)) {
        errors.At(l, err);
        continue;
      }
      open->keys.push_back({frame, p});
    } else {
      errors.At(l, "unknown command '" + cmd + "'");
    }
  }
  close();
}

/// The pose of one frame: keys as given, frames between keys interpolated; looping clips blend the
/// last key back into the first.
Pose PoseAt(const Clip& c, int frame) {
  const auto& k = c.keys;
  // Frames ahead of the first key hold its pose, also in a looping clip.
  if (k.size() == 1 || frame <= k.front().frame) return k.front().pose;
  const bool loops = c.wrap == "Loop" || c.wrap == "RandomLoop";
  for (std::size_t i = 0; i + 1 < k.size(); ++i) {
    // A frame that lies on a later key is caught by the span that ends there, with t = 1. Two keys
    // on one frame therefore never lead to a division by zero.
    if (frame >= k[i].frame && frame <= k[i + 1].frame) {
      const float t = static_cast<float>(frame - k[i].frame) / static_cast<float>(k[i + 1].frame - k[i].frame);
      Pose p;
      for (int j = 0; j < kParams; ++j) p.v[j] = k[i].pose.v[j] + (k[i + 1].pose.v[j] - k[i].pose.v[j]) * t;
      return p;
    }
  }
  // In a loop of 8 frames with its last key at 6, frame 7 is halfway back to the first key (1 /
  // 2). Frame 8 would be the first key again, so the repeat has no jump.
  if (loops && k.back().frame < c.frames) {
    const float t = static_cast<float>(frame - k.back().frame) / static_cast<float>(c.frames - k.back().frame);
    Pose p;
    for (int j = 0; j < kParams; ++j) p.v[j] = k.back().pose.v[j] + (k.front().pose.v[j] - k.back().pose.v[j]) * t;
    return p;
  }
  // Clips of the other wrap modes hold their last key to the end.
  return k.back().pose;
}

// ---- bodies ----------------------------------------------------------------------------------------
struct LayerDesc {
  std::string name;
  std::vector<std::string> parts;
  Rgba color{0xe0, 0xe0, 0xe0, 0xff};
};

struct Body {
  std::string name;
  // Sizes in pixels (20 pixels per unit).
  float headR = 9, neck = 3, jaw = 0;
  // Chest, hip and the limb measures ending in T are full widths and get halved when the shapes
  // are made; headR, hand and deltoid are radii.
  float torso = 30, chest = 19, hip = 16, belly = 0, deltoid = 0;
  float upperArm = 16, foreArm = 15, upperArmT = 6, foreArmT = 5, hand = 3.5f;
  float thigh = 23, shin = 22, thighT = 8, shinT = 7, footLen = 10, footT = 4;
  int sleeves = 1;  // 0 bare arms, 1 short sleeves, 2 long sleeves
  bool shorts = false;
  std::set<std::string> wear;  // wristbands, headband, buckle, gloves, boots, brows, stubble
  std::array<Rgba, kChannels> colors{};
  // Order counts: layer k is drawn with owner k + 1, and a later layer covers an earlier one
  // within the same paint group.
  std::vector<LayerDesc> layers;
  std::vector<std::string> clipFiles;
};

// Overwrites the sizes in one go, so a "torso" or "arm" line has an effect only when it comes
// after the "build" line. False means an unknown name, with nothing changed.
bool ApplyBuild(const std::string& build, Body& b) {
  if (build == "agile" || build == "average") {
    b.headR = 9, b.neck = 3, b.jaw = 0, b.torso = 30, b.chest = 19, b.hip = 16, b.belly = 0, b.deltoid = 0;
    b.upperArm = 16, b.foreArm = 15, b.upperArmT = 6, b.foreArmT = 5, b.hand = 3.5f;
    b.thigh = 23, b.shin = 22, b.thighT = 8, b.shinT = 7, b.footLen = 10, b.footT = 4;
    // Shares the agile measures set above and widens some of them.
    if (build == "average") b.chest = 21, b.hip = 18, b.upperArmT = 6.5f, b.foreArmT = 5.5f, b.thighT = 9;
  } else if (build == "heavy") {
    b.headR = 10, b.neck = 2, b.jaw = 1, b.torso = 34, b.chest = 32, b.hip = 24, b.belly = 5, b.deltoid = 7.5f;
    b.upperArm = 18, b.foreArm = 17, b.upperArmT = 10, b.foreArmT = 9, b.hand = 4.5f;
    b.thigh = 24, b.shin = 22, b.thighT = 12, b.shinT = 10, b.footLen = 12, b.footT = 5;
  } else if (build == "thin") {
    b.headR = 8.5f, b.neck = 4, b.torso = 30, b.chest = 16, b.hip = 14, b.upperArm = 16, b.foreArm = 15;
    b.upperArmT = 5, b.foreArmT = 4.5f, b.hand = 3, b.thigh = 23, b.shin = 22, b.thighT = 7, b.shinT = 6;
  } else if (build == "fat") {
    b.headR = 10, b.neck = 1, b.jaw = 2, b.torso = 32, b.chest = 30, b.hip = 30, b.belly = 13, b.deltoid = 5;
    b.upperArm = 16, b.foreArm = 15, b.upperArmT = 9, b.foreArmT = 8, b.hand = 4.5f;
    b.thigh = 20, b.shin = 19, b.thighT = 13, b.shinT = 10, b.footLen = 12, b.footT = 5;
  } else if (build == "muscled") {
    b.headR = 8.5f, b.neck = 2, b.jaw = 1.5f, b.torso = 36, b.chest = 32, b.hip = 19, b.belly = 0, b.deltoid = 8.5f;
    b.upperArm = 19, b.foreArm = 18, b.upperArmT = 11, b.foreArmT = 9.5f, b.hand = 5;
    b.thigh = 25, b.shin = 23, b.thighT = 12, b.shinT = 10, b.footLen = 12, b.footT = 5;
  } else {
    return false;
  }
  return true;
}

// Gives every channel a colour before the file is read, so a description need name only those it
// changes.
void DefaultColors(Body& b) {
  auto set = [&](Channel c, const char* hex) { ParseHex(hex, b.colors[c]); };
  set(kFixed, "#1c141e");
  set(kSkin, "#e8b48a");
  set(kHair, "#4a3020");
  set(kShirt, "#8a8f98");
  set(kTrousers, "#3c4660");
  set(kShoes, "#3a2a22");
  set(kWaist, "#5a3b24");
  set(kMetal, "#c8c8d0");
  set(kItem, "#b03030");
}

const std::set<std::string> kLayerParts{"flattop", "short",     "long", "mohawk",  "ponytail", "spiky",
                                        "beard",   "moustache", "cap",  "bandana", "vest",     "bald"};
const std::set<std::string> kWear{"wristbands", "headband", "buckle", "gloves", "boots", "brows", "stubble"};

// Fills the body line by line, later lines overriding earlier ones, and reports faults without
// stopping. After a false result the body may be partly filled, and LoadFighter discards it.
bool ParseFighter(const std::vector<Line>& lines, Body& b, Errors& errors) {
  DefaultColors(b);
  const int before = errors.count;
  // Wants exactly as many numbers as there are targets, each from 0 to 80 pixels, so that no part
  // can be negative or far larger than the figure.
  auto nums = [&](const Line& l, std::initializer_list<float*> out) {
    if (l.tok.size() != out.size() + 1)
      return errors.At(l, l.tok[0] + " needs " + std::to_string(out.size()) + " numbers"), false;
    std::size_t i = 1;
    for (float* o : out)
      if (!Num(l.tok[i++], *o) || *o < 0 || *o > 80) return errors.At(l, "bad number in '" + l.tok[0] + "'"), false;
    return true;
  };
  for (const Line& l : lines) {
    const std::string& c = l.tok[0];
    if (c == "fighter") {
      if (l.tok.size() != 2) {
        errors.At(l, "fighter NAME");
        continue;
      }
      b.name = l.tok[1];
      // The name becomes part of file names and sprite names, hence the narrow set of characters.
      for (char ch : b.name)
        if (!std::islower(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)) && ch != '_')
          errors.At(l, "fighter names are lower-case letters, digits and '_'");
    } else if (c == "build") {
      if (l.tok.size() != 2 || !ApplyBuild(l.tok[1], b)) errors.At(l, "build heavy|agile|average|thin|fat|muscled");
    } else if (c == "head") {
      nums(l, {&b.headR});
    } else if (c == "neck") {
      nums(l, {&b.neck});
    } else if (c == "jaw") {
      nums(l, {&b.jaw});
    } else if (c == "torso") {
      nums(l, {&b.torso, &b.chest, &b.hip});
    } else if (c == "belly") {
      nums(l, {&b.belly});
    } else if (c == "shoulders") {
      nums(l, {&b.deltoid});
    } else if (c == "arm") {
      nums(l, {&b.upperArm, &b.foreArm, &b.upperArmT, &b.foreArmT});
    } else if (c == "hand") {
      nums(l, {&b.hand});
    } else if (c == "leg") {
      nums(l, {&b.thigh, &b.shin, &b.thighT, &b.shinT});
    } else if (c == "foot") {
      nums(l, {&b.footLen, &b.footT});
    } else if (c == "sleeves") {
      if (l.tok.size() == 2 && (l.tok[1] == "none" || l.tok[1] == "short" || l.tok[1] == "long"))
        b.sleeves = l.tok[1] == "none" ? 0 : l.tok[1] == "short" ? 1 : 2;
      else
        errors.At(l, "sleeves none|short|long");
    } else if (c == "trousers") {
      if (l.tok.size() == 2 && (l.tok[1] == "long" || l.tok[1] == "shorts"))
        b.shorts = l.tok[1] == "shorts";
      else
        errors.At(l, "trousers long|shorts");
    } else if (c == "wear") {
      for (std::size_t i = 1; i < l.tok.size(); ++i) {
        if (!kWear.count(l.tok[i])) errors.At(l, "unknown wear '" + l.tok[i] + "'");
        b.wear.insert(l.tok[i]);
      }
    } else if (c == "color") {
      int ch = -1;
      for (int i = 0; i < kChannels; ++i)
        if (l.tok.size() == 3 && l.tok[1] == kChannelNames[i]) ch = i;
      Rgba v;
      if (ch < 0 || !ParseHex(l.tok[2], v))
        errors.At(l, "color CHANNEL #rrggbb");
      else
        b.colors[static_cast<std::size_t>(ch)] = v;
    } else if (c == "layer") {
      // layer NAME PART... [color #rrggbb]
      LayerDesc d;
      if (l.tok.size() < 3) {
        errors.At(l, "layer NAME PART... [color #rrggbb]");
        continue;
      }
      d.name = l.tok[1];
      for (std::size_t i = 2; i < l.tok.size(); ++i) {
        if (l.tok[i] == "color" && i + 1 < l.tok.size()) {
          // Takes the word after "color" as well, so the colour is not read as a part name on the
          // next turn.
          if (!ParseHex(l.tok[++i], d.color)) errors.At(l, "bad layer colour");
        } else if (kLayerParts.count(l.tok[i])) {
          d.parts.push_back(l.tok[i]);
        } else {
          errors.At(l, "unknown layer part '" + l.tok[i] + "'");
        }
      }
      b.layers.push_back(std::move(d));
    } else if (c == "clips") {
      for (std::size_t i = 1; i < l.tok.size(); ++i) b.clipFiles.push_back(l.tok[i]);
    } else {
      errors.At(l, "unknown command '" + c + "'");
    }
  }
  // Reported only when nothing else went wrong, since a faulty "fighter" line already has its own
  // message.
  if (b.name.empty() && errors.count == before) {
    std::fprintf(stderr, "gen_fighters: a fighter file has no 'fighter' line\n");
    ++errors.count;
  }
  return errors.count == before;
}

// ---- skeleton and shapes ---------------------------------------------------------------------------
/// A part of the drawing: a tapered capsule from a to b (a circle when a == b).
struct Shape {
  V2 a, b;
  // Radii at the two ends, blended along the length. For a circle, where both ends meet, only `ra`
  // is used.
  float ra = 1, rb = 1;
  int channel = kSkin;
  // Added to the lit shade and capped at 3. Far limbs use 1 and so look one step darker than near
  // ones.
  int shadeAdd = 0;
  int group = 0;        // paint order group; a pixel next to a lower group gets an inner edge
  int owner = 0;        // 0 the body, k > 0 the fighter's layer k - 1
  bool flat = false;    // one flat shade (details like eyes and belts)
  bool mark = false;    // fixed-colour detail (eyes)
  bool onBody = false;  // paints only over the torso and hips already drawn (belt, buckle)
};

/// Joint positions of one pose, in frame pixels (x right, y down) before the vertical grounding.
struct Skeleton {
  V2 pelvis, neck, head, headUp, headFwd;
  V2 shoulder[2], elbow[2], hand[2];  // [0] near (left), [1] far (right)
  V2 knee[2], ankle[2], toe[2], heel[2];
  V2 torsoDir, fwd;
  float foreAngle[2] = {0, 0};
};

// Builds the joints in body space, with y up and the origin on the ground between the feet, then
// lets `place` rotate them about that origin and flip them into frame pixels. The pose's y is not
// used here; PoseFrame applies it as a row shift.
Skeleton Solve(const Body& b, const Pose& p) {
  Skeleton s;
  const float rot = p.v[kRot];
  auto place = [&](V2 bodySpace) {
    const V2 r = Tip(bodySpace, rot);
    return V2{static_cast<float>(kFeetX) + p.v[kX] + r.x, static_cast<float>(kFeetY) - r.y};  // y down; grounded later
  };
  auto dirTo = [&](float deg) { return Tip(Dir(deg), rot); };  // body-space direction, rotated
  // Height of the pelvis over straight legs, 23 + 22 + 2 = 47 pixels for the agile build. Bent
  // knees do not lower it here; grounding the finished drawing does.
  const float legLen = b.thigh + b.shin + b.footT * 0.5f;
  const V2 pelvis{0, legLen};
  // A lean of 0 gives straight up, and 20 gives Dir(160), which tilts the torso forward.
  const V2 tdir = Dir(180.0f - p.v[kLean]);
  const V2 neck = pelvis + tdir * b.torso;
  // The head follows the torso and a fifth of the lean on top, so it juts forward a little when
  // the body bends.
  const V2 hdir = Tip(tdir, p.v[kHead] + p.v[kLean] * 0.2f);
  const V2 head = neck + hdir * (b.neck + b.headR * 0.9f);
  s.pelvis = place(pelvis);
  s.neck = place(neck);
  s.head = place(head);
  const V2 up = Tip(hdir, rot);
  // Directions are flipped in y here, because shapes are laid out in frame pixels, where y points
  // down.
  s.headUp = {up.x, -up.y};
  const V2 fw = Tip(Tip(hdir, 90.0f), rot);
  s.headFwd = {fw.x, -fw.y};
  const V2 td = Tip(tdir, rot);
  s.torsoDir = {td.x, -td.y};
  const V2 f = Tip(V2{1, 0}, rot);
  s.fwd = {f.x, -f.y};
  const V2 shoulder = neck - tdir * (b.upperArmT * 0.55f + 1.0f);
  for (int side = 0; side < 2; ++side) {
    const float sa = p.v[side == 0 ? kNearShoulder : kFarShoulder];
    const float ea = p.v[side == 0 ? kNearElbow : kFarElbow];
    // The small offsets set the near shoulder ahead and the far one behind, so the two arms do not
    // cover each other exactly. The hips below do the same.
    const V2 sh = shoulder + V2{side == 0 ? 0.5f : -1.0f, 0};
    // Limb angles are measured from straight down and not from the torso: leaning leaves the arms'
    // directions alone, while `rot` turns the whole figure.
    const V2 el = sh + Dir(sa) * b.upperArm;
    const V2 ha = el + Dir(sa + ea) * b.foreArm;
    s.shoulder[side] = place(sh);
    s.elbow[side] = place(el);
    s.hand[side] = place(ha);
    const V2 fd = dirTo(sa + ea);
    // Measured with y up from straight ahead: a forearm pointing forward gives 0, and one hanging
    // down gives -90. The whole-body rotation is included.
    s.foreAngle[side] = std::atan2(fd.y, fd.x) * 180.0f / kPi;
    const float ha2 = p.v[side == 0 ? kNearHip : kFarHip];
    const float ka = p.v[side == 0 ? kNearKnee : kFarKnee];
    const float aa = p.v[side == 0 ? kNearAnkle : kFarAnkle];
    const V2 hipJ = pelvis + V2{side == 0 ? 1.0f : -1.0f, 0};
    const V2 kn = hipJ + Dir(ha2) * b.thigh;
    // The knee angle is subtracted, so it folds the shin backwards: hip 30 and knee 50 leave the
    // shin at -20. An elbow angle is added and folds the forearm forwards.
    const V2 an = kn + Dir(ha2 - ka) * b.shin;
    // With ankle 0 the foot stands at a right angle to the shin. A shin at 4 degrees therefore
    // lifts the toes by 4, and an ankle of -4 lays the foot flat.
    const V2 footDir = Dir(ha2 - ka + 90.0f + aa);
    s.knee[side] = place(kn);
    s.ankle[side] = place(an);
    // The ankle sits 22% of the foot's length from the heel: a foot of 10 reaches 7.8 pixels
    // forward and 2.2 back.
    s.toe[side] = place(an + footDir * (b.footLen * 0.78f));
    s.heel[side] = place(an - footDir * (b.footLen * 0.22f));
  }
  return s;
}

// Painted from the lowest to the highest, so this order decides what covers what. Rasterise also
// darkens a part where it borders on a lower group.
enum Group : int { kGFarArm = 1, kGFarLeg, kGHips, kGNearLeg, kGTorso, kGHead, kGFace, kGHair, kGNearArm };

// The order within the arm matters, since all of it shares one group: sleeve, bare skin, forearm,
// wristband and hand each cover the piece before.
void AddLimbShapes(const Body& b, const Skeleton& s, int side, std::vector<Shape>& out) {
  const int shade = side == 1 ? 1 : 0;
  // Arm: sleeve or skin by the sleeve length; gloves and wristbands on the forearm's end.
  const int armGroup = side == 1 ? kGFarArm : kGNearArm;
  const int upperCh = b.sleeves >= 1 ? kShirt : kSkin;
  const int foreCh = b.sleeves >= 2 ? kShirt : kSkin;
  if (b.deltoid > 0)
    out.push_back({s.shoulder[side], s.shoulder[side] + (s.elbow[side] - s.shoulder[side]) * 0.2f, b.deltoid,
                   b.upperArmT * 0.5f, upperCh, shade, armGroup});
  out.push_back({s.shoulder[side], s.elbow[side], b.upperArmT * 0.5f, b.foreArmT * 0.55f, upperCh, shade, armGroup});
  if (b.sleeves == 1) {
    // Bare lower half of the upper arm under a short sleeve.
    const V2 mid = s.shoulder[side] + (s.elbow[side] - s.shoulder[side]) * 0.55f;
    out.push_back({mid, s.elbow[side], b.upperArmT * 0.45f, b.foreArmT * 0.5f, kSkin, shade, armGroup});
  }
  out.push_back({s.elbow[side], s.hand[side], b.foreArmT * 0.5f, b.foreArmT * 0.42f, foreCh, shade, armGroup});
  if (b.wear.count("wristbands")) {
    // The band covers 62% to 90% of the forearm and is a little thicker than it, so it stands out
    // at the edges.
    const V2 w0 = s.elbow[side] + (s.hand[side] - s.elbow[side]) * 0.62f;
    const V2 w1 = s.elbow[side] + (s.hand[side] - s.elbow[side]) * 0.9f;
    out.push_back({w0, w1, b.foreArmT * 0.55f, b.foreArmT * 0.5f, kItem, shade, armGroup});
  }
  out.push_back({s.hand[side], s.hand[side], b.hand, b.hand, b.wear.count("gloves") ? kItem : kSkin, shade, armGroup});
}

void AddLegShapes(const Body& b, const Skeleton& s, int side, std::vector<Shape>& out) {
  const int shade = side == 1 ? 1 : 0;
  const int g = side == 1 ? kGFarLeg : kGNearLeg;
  // Repeats the one-pixel offset that Solve gives the hip joints, which the skeleton does not
  // store. The two have to change together, or the thigh no longer meets its joint.
  const V2 hip = s.pelvis + s.fwd * (side == 0 ? 1.0f : -1.0f);
  out.push_back({hip, s.knee[side], b.thighT * 0.5f, b.shinT * 0.55f, kTrousers, shade, g});
  out.push_back(
      {s.knee[side], s.ankle[side], b.shinT * 0.55f, b.shinT * 0.42f, b.shorts ? kSkin : kTrousers, shade, g});
  if (b.shorts) {
    const V2 k0 = s.knee[side] + (hip - s.knee[side]) * 0.25f;
    out.push_back({hip, k0, b.thighT * 0.52f, b.thighT * 0.48f, kTrousers, shade, g});
  }
  if (b.wear.count("boots"))
    out.push_back({s.ankle[side] + (s.knee[side] - s.ankle[side]) * 0.35f, s.ankle[side], b.shinT * 0.5f,
                   b.shinT * 0.48f, kShoes, shade, g});
  out.push_back({s.heel[side], s.toe[side], b.footT * 0.5f + 0.5f, b.footT * 0.45f, kShoes, shade, g});
}

/// Hair and clothes parts of a layer (owner > 0) or drawn on the body (owner 0).
void AddLayerPart(const Body& b, const Skeleton& s, const std::string& part, int owner, std::vector<Shape>& out) {
  const float R = b.headR;
  const V2 c = s.head, up = s.headUp, fw = s.headFwd;
  // Places a point in head radii ahead of and above the head's centre: with a radius of 10,
  // at(0.55, 0.75) lies 5.5 pixels forward and 7.5 up. Hair thus grows, tilts and turns with the
  // head.
  auto at = [&](float f, float u) { return c + fw * (f * R) + up * (u * R); };
  auto add = [&](V2 a, V2 bb, float ra, float rb, int ch = kHair) {
    out.push_back({a, bb, ra, rb, ch, 0, kGHair, owner});
  };
  if (part == "flattop") {
    add(at(-0.55f, 0.55f), at(0.5f, 0.6f), R * 0.55f, R * 0.5f);
    add(at(-0.7f, 0.0f), at(-0.6f, 0.6f), R * 0.45f, R * 0.45f);
    add(at(-0.4f, 0.95f), at(0.45f, 0.95f), R * 0.32f, R * 0.3f);
  } else if (part == "short") {
    add(at(-0.35f, 0.45f), at(0.35f, 0.55f), R * 0.68f, R * 0.55f);
    add(at(-0.62f, 0.05f), at(-0.5f, 0.45f), R * 0.42f, R * 0.45f);
  } else if (part == "long") {
    add(at(-0.3f, 0.45f), at(0.45f, 0.55f), R * 0.72f, R * 0.55f);
    add(at(-0.7f, 0.3f), at(-1.0f, -1.6f), R * 0.5f, R * 0.42f);
    add(at(0.55f, 0.75f), at(0.9f, 0.35f), R * 0.3f, R * 0.22f);  // fringe
  } else if (part == "mohawk") {
    add(at(-0.75f, 0.85f), at(0.4f, 1.25f), R * 0.3f, R * 0.36f);
    add(at(-0.95f, 0.3f), at(-0.8f, 0.8f), R * 0.28f, R * 0.3f);
  } else if (part == "spiky") {
    add(at(-0.3f, 0.45f), at(0.35f, 0.55f), R * 0.66f, R * 0.55f);
    for (int i = 0; i < 4; ++i) {
      const float f = -0.75f + 0.45f * static_cast<float>(i);
      add(at(f, 0.9f), at(f - 0.2f, 1.35f), R * 0.24f, R * 0.06f);
    }
  } else if (part == "ponytail") {
    add(at(-0.3f, 0.45f), at(0.35f, 0.55f), R * 0.68f, R * 0.55f);
    add(at(-1.0f, 0.35f), at(-1.45f, -0.7f), R * 0.3f, R * 0.2f);
  } else if (part == "beard") {
    add(at(0.1f, -0.55f), at(0.62f, -0.62f), R * 0.42f, R * 0.36f);
    add(at(-0.2f, -0.2f), at(0.1f, -0.55f), R * 0.3f, R * 0.36f);
  } else if (part == "moustache") {
    add(at(0.72f, -0.28f), at(0.95f, -0.3f), R * 0.14f, R * 0.12f);
  } else if (part == "cap") {
    add(at(-0.25f, 0.5f), at(0.3f, 0.55f), R * 0.75f, R * 0.68f, kItem);
    add(at(0.55f, 0.42f), at(1.35f, 0.36f), R * 0.14f, R * 0.12f, kItem);  // brim
  } else if (part == "bandana") {
    add(at(-0.5f, 0.62f), at(0.55f, 0.65f), R * 0.45f, R * 0.4f, kItem);
    add(at(-1.0f, 0.3f), at(-1.35f, -0.1f), R * 0.16f, R * 0.1f, kItem);  // knot tails
  } else if (part == "vest") {
    const V2 top = s.neck - s.torsoDir * 2.0f, low = s.pelvis + s.torsoDir * (b.hip * 0.45f);
    out.push_back({low, top, b.hip * 0.5f + 1.0f, b.chest * 0.5f + 1.0f, kItem, 0, kGTorso, owner});
    // This strip uses the shirt channel, so Colour gives it the body's shirt colour and not the
    // layer's, although it is drawn on the layer's sheet.
    out.push_back({low + s.fwd * (b.chest * 0.2f), top + s.fwd * (b.chest * 0.25f), b.hip * 0.22f, b.chest * 0.22f,
                   kShirt, 0, kGTorso, owner});
  }
}

// Collects the shapes of the body and its layers and sorts them by group at the end. Within a
// group the order of the pushes stays, which puts the belt over the torso and a vest over both.
std::vector<Shape> BuildShapes(const Body& b, const Skeleton& s) {
  std::vector<Shape> out;
  AddLimbShapes(b, s, 1, out);
  AddLegShapes(b, s, 1, out);
  // Hips in trousers, then the near leg, then the torso in its shirt with the belly and the belt.
  out.push_back({s.pelvis - s.torsoDir * 1.0f, s.pelvis + s.torsoDir * (b.hip * 0.35f), b.hip * 0.5f, b.hip * 0.5f,
                 kTrousers, 0, kGHips});
  AddLegShapes(b, s, 0, out);
  const V2 torsoLow = s.pelvis + s.torsoDir * (b.hip * 0.3f);
  const V2 torsoTop = s.neck - s.torsoDir * (b.chest * 0.12f);
  out.push_back({torsoLow, torsoTop, b.hip * 0.5f, b.chest * 0.5f, kShirt, 0, kGTorso});
  if (b.belly > 0) {
    const V2 bc = s.pelvis + s.torsoDir * (b.torso * 0.38f) + s.fwd * (b.belly * 0.55f);
    out.push_back({bc, bc, b.hip * 0.42f + b.belly * 0.45f, 0, kShirt, 0, kGTorso});
  }
  if (b.deltoid > 6) {  // chest muscles of the big builds
    const V2 pc = s.neck - s.torsoDir * (b.torso * 0.3f) + s.fwd * (b.chest * 0.22f);
    out.push_back({pc, pc, b.chest * 0.3f, 0, kShirt, 0, kGTorso});
  }
  // Belt: a flat band across the hips, with a buckle at the front.
  {
    const V2 bl = s.pelvis + s.torsoDir * (b.hip * 0.42f);
    // Half the hip width, widened by 60% of a belly: hip 24 with belly 5 gives 27 / 2 + 0.5 = 14
    // pixels.
    const float halfW = std::max(b.hip, b.belly > 0 ? b.hip + b.belly * 0.6f : b.hip) * 0.5f + 0.5f;
    const V2 back = bl - s.fwd * halfW, front = bl + s.fwd * halfW;
    // Reaches 4 pixels past each side on purpose of fit: onBody cuts it to the torso and hips
    // already painted, so the belt ends at the silhouette in any pose.
    out.push_back({back - s.fwd * 4.0f, front + s.fwd * 4.0f, 1.6f, 1.6f, kWaist, 0, kGTorso, 0, true, false, true});
    if (b.wear.count("buckle")) {
      const V2 bk = front - s.fwd * 2.5f;
      out.push_back({bk, bk, 1.7f, 1.7f, kMetal, 0, kGTorso, 0, true, false, true});
    }
  }
  // Head: neck, skull, jaw, ear and face marks.
  const float R = b.headR;
  out.push_back(
      {s.neck - s.torsoDir * 2.0f, s.head - s.headUp * (R * 0.4f), R * 0.42f + b.jaw, R * 0.4f, kSkin, 0, kGHead});
  out.push_back({s.head, s.head, R, R, kSkin, 0, kGHead});
  if (b.jaw > 0) {
    const V2 j = s.head + s.headFwd * (R * 0.25f) - s.headUp * (R * 0.5f);
    out.push_back({j, j + s.headFwd * (R * 0.3f), R * 0.5f + b.jaw * 0.5f, R * 0.45f, kSkin, 0, kGHead});
  }
  const V2 nose = s.head + s.headFwd * (R * 0.98f) - s.headUp * (R * 0.05f);
  out.push_back({nose, nose, R * 0.18f + 0.4f, 0, kSkin, 0, kGHead});
  const V2 ear = s.head - s.headFwd * (R * 0.12f);
  out.push_back({ear, ear, 1.3f, 0, kSkin, 1, kGFace, 0, true});
  const V2 eye = s.head + s.headFwd * (R * 0.5f) + s.headUp * (R * 0.08f);
  // Marked as a fixed detail, so Colour paints it in the eye colour whatever the outfit.
  out.push_back({eye, eye + s.headUp * 1.0f, 0.7f, 0.7f, kFixed, 0, kGFace, 0, true, true});
  if (b.wear.count("brows")) {
    const V2 br = s.head + s.headFwd * (R * 0.35f) + s.headUp * (R * 0.38f);
    out.push_back({br, br + s.headFwd * (R * 0.45f), 0.8f, 0.8f, kHair, 2, kGFace, 0, true});
  }
  const V2 mouth = s.head + s.headFwd * (R * 0.62f) - s.headUp * (R * 0.5f);
  out.push_back({mouth, mouth + s.headFwd * (R * 0.22f), 0.5f, 0.5f, kSkin, 3, kGFace, 0, true});
  if (b.wear.count("stubble")) {
    const V2 st = s.head + s.headFwd * (R * 0.35f) - s.headUp * (R * 0.62f);
    out.push_back({st, st + s.headFwd * (R * 0.4f), R * 0.28f, R * 0.22f, kSkin, 2, kGFace, 0, true});
  }
  if (b.wear.count("headband")) {
    const V2 h0 = s.head - s.headFwd * (R * 0.95f) + s.headUp * (R * 0.42f);
    const V2 h1 = s.head + s.headFwd * (R * 0.9f) + s.headUp * (R * 0.42f);
    // This group number equals kGNearArm. The near arm is pushed later and the sort is stable, so
    // an arm raised before the face still covers the headband, and no inner edge is drawn between
    // them.
    out.push_back({h0, h1, 1.5f, 1.5f, kItem, 0, kGHair + 1, 0, true});
    out.push_back({h0, h0 - s.headFwd * 3.0f - s.headUp * 4.0f, 1.2f, 0.8f, kItem, 0, kGHair + 1, 0, true});
  }
  // Owner k + 1 lets Rasterise leave layers out and lets Colour pick one layer's pixels; 0 stays
  // for the body.
  for (std::size_t k = 0; k < b.layers.size(); ++k)
    for (const std::string& part : b.layers[k].parts)
      if (part != "bald") AddLayerPart(b, s, part, static_cast<int>(k) + 1, out);
  AddLimbShapes(b, s, 0, out);
  // The headband sits over the hair; paint order follows the group for the inner edges.
  std::stable_sort(out.begin(), out.end(), [](const Shape& x, const Shape& y) { return x.group < y.group; });
  return out;
}

// ---- rasterising -------------------------------------------------------------------------------------
struct Cell {
  std::int8_t channel = -1;  // -1 empty; kChannels: outline
  std::int8_t shade = 0;
  std::int8_t group = 0;
  std::int8_t owner = 0;
  bool mark = false;
};

struct Canvas {
  // Only the canvas side is fixed; the bounds start as the full frame and Rasterise narrows them.
  int w = kFrame, h = kFrame;
  int x0 = 0, y0 = 0, x1 = kFrame - 1, y1 = kFrame - 1;  // bounds of the painted cells
  std::vector<Cell> cells = std::vector<Cell>(static_cast<std::size_t>(kFrame) * kFrame);
  Cell& At(int x, int y) { return cells[static_cast<std::size_t>(y) * w + x]; }
  [[nodiscard]] const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(y) * w + x]; }
};

/// Paints the shapes whose owner passes `want` in order, then outlines the silhouette and marks
/// inner edges where a part lies over an earlier one.
template <typename Want>
Canvas Rasterise(const std::vector<Shape>& shapes, float dy, Want want) {
  Canvas cv;
  // Points to the light: ahead of the figure and above it, since y runs down.
  const V2 light{0.55f, -0.83f};
  int bx0 = kFrame, by0 = kFrame, bx1 = -1, by1 = -1;  // painted bounds
  for (const Shape& sh : shapes) {
    if (!want(sh.owner)) continue;
    const V2 a = sh.a + V2{0, dy}, b = sh.b + V2{0, dy};
    const float rmax = std::max(sh.ra, sh.rb);
    // Painting stops one pixel short of the frame's border, which leaves room for the outline and
    // lets the second pass read all four neighbours without leaving the array.
    const int x0 = std::max(1, static_cast<int>(std::floor(std::min(a.x, b.x) - rmax)));
    const int x1 = std::min(kFrame - 2, static_cast<int>(std::ceil(std::max(a.x, b.x) + rmax)));
    const int y0 = std::max(1, static_cast<int>(std::floor(std::min(a.y, b.y) - rmax)));
    const int y1 = std::min(kFrame - 2, static_cast<int>(std::ceil(std::max(a.y, b.y) + rmax)));
    const V2 ab = b - a;
    const float ab2 = Dot(ab, ab);
    if (x0 <= x1 && y0 <= y1)
      bx0 = std::min(bx0, x0), by0 = std::min(by0, y0), bx1 = std::max(bx1, x1), by1 = std::max(by1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Nearest point along the axis, 0 at a and 1 at b. A circle has no axis to divide by, so t
        // stays 0 and the radius is `ra`.
        float t = ab2 > 1e-6f ? std::clamp(Dot(p - a, ab) / ab2, 0.0f, 1.0f) : 0.0f;
        const V2 c = a + ab * t;
        const float r = sh.ra + (sh.rb - sh.ra) * t;
        const float d = Len(p - c);
        if (d > r) continue;
        int shade = 1;
        if (!sh.flat && r > 1.5f) {
          // Runs from 0 on the axis to about 1 at the rim facing the light. The middle of a limb
          // thus keeps its own colour, with a light and a shadow band on either side. Shapes of
          // 1.5 pixels or less are too thin for bands.
          const float l = Dot((p - c) * (1.0f / r), light);
          shade = l > 0.42f ? 0 : l < -0.38f ? 2 : 1;
        }
        Cell& cell = cv.At(x, y);
        // Belt and buckle land only on clothed torso or hip pixels of the body itself, not on bare
        // skin, a layer or empty space.
        if (sh.onBody && (cell.channel < 0 || (cell.group != kGTorso && cell.group != kGHips) || cell.owner != 0 ||
                          cell.channel == kSkin))
          continue;
        cell.channel = static_cast<std::int8_t>(sh.channel);
        cell.shade = static_cast<std::int8_t>(std::min(3, shade + sh.shadeAdd));
        cell.group = static_cast<std::int8_t>(sh.group);
        cell.owner = static_cast<std::int8_t>(sh.owner);
        cell.mark = sh.mark;
      }
  }
  // Inner edges: a pixel beside a part painted before it (a lower group) darkens to its deep shade.
  Canvas out = cv;
  const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
  for (int y = std::max(1, by0 - 1); y <= std::min(kFrame - 2, by1 + 1); ++y)
    for (int x = std::max(1, bx0 - 1); x <= std::min(kFrame - 2, bx1 + 1); ++x) {
      const Cell& c = cv.At(x, y);
      if (c.channel < 0) {
        // Outline: an empty pixel beside a painted one; it belongs to the highest owner around it.
        int owner = -1;
        for (int k = 0; k < 4; ++k) {
          const Cell& n = cv.At(x + nx[k], y + ny[k]);
          // Where a cap meets the head, the rim goes to the cap's sheet, so it disappears together
          // with that layer.
          if (n.channel >= 0) owner = std::max(owner, static_cast<int>(n.owner));
        }
        if (owner >= 0) {
          Cell& o = out.At(x, y);
          // One past the last real channel, which tells Colour to use the outline colour.
          o.channel = kChannels;
          o.owner = static_cast<std::int8_t>(owner);
          o.group = 127;
        }
        continue;
      }
      // Eyes and face marks are small; a dark edge would swallow them. They do not darken the
      // parts around them either.
      if (c.mark || c.group == kGFace) continue;
      for (int k = 0; k < 4; ++k) {
        const Cell& n = cv.At(x + nx[k], y + ny[k]);
        // Only the part on top darkens, so a line between two parts is one pixel wide and not two.
        if (n.channel >= 0 && n.group < c.group && n.group != kGFace) {
          out.At(x, y).shade = 3;
          break;
        }
      }
    }
  out.x0 = std::max(0, bx0 - 1), out.y0 = std::max(0, by0 - 1);
  out.x1 = std::min(kFrame - 1, bx1 + 1), out.y1 = std::min(kFrame - 1, by1 + 1);
  // Nothing was painted: an end before the start makes the loops over these bounds run zero times.
  if (bx1 < 0) out.x0 = out.y0 = 0, out.x1 = out.y1 = -1;
  return out;
}

/// Lowest painted row (outline included), or -1.
int LowestRow(const Canvas& cv) {
  for (int y = cv.y1; y >= cv.y0; --y)
    for (int x = cv.x0; x <= cv.x1; ++x)
      if (cv.At(x, y).channel >= 0) return y;
  return -1;
}

struct Image {
  int w = 0, h = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // where pixels may be (-1: look everywhere)
  std::vector<std::uint8_t> px;          // RGBA
  Image() = default;
  Image(int W, int H) : w(W), h(H), px(static_cast<std::size_t>(W) * H * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
  [[nodiscard]] const std::uint8_t* At(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

/// The canvas cells of one owner as colours (layers use their own colour for hair and item parts).
Image Colour(const Canvas& cv, const Body& b, int owner) {
  Image img(kFrame, kFrame);
  img.x0 = cv.x0, img.y0 = cv.y0, img.x1 = cv.x1, img.y1 = cv.y1;
  for (int y = cv.y0; y <= cv.y1; ++y)
    for (int x = cv.x0; x <= cv.x1; ++x) {
      const Cell& c = cv.At(x, y);
      if (c.channel < 0 || c.owner != owner) continue;
      Rgba col;
      if (c.channel == kChannels) {
        // Encode is needed for the dark colours too: the outline's blue is 0x1e, whose low bits
        // would read as channel 14.
        col = Encode(kOutline, kFixed, 0);
      } else if (c.mark) {
        col = Encode(kEye, kFixed, 0);
      } else {
        Rgba base = b.colors[static_cast<std::size_t>(c.channel)];
        // A layer's own colour replaces hair and item only. Its other channels keep the body's
        // colours.
        if (owner > 0 && (c.channel == kHair || c.channel == kItem))
          base = b.layers[static_cast<std::size_t>(owner - 1)].color;
        col = Encode(Shaded(base, c.shade), c.channel, c.shade);
      }
      std::copy(col.begin(), col.end(), img.At(x, y));
    }
  return img;
}

// ---- frames, trimming and packing ---------------------------------------------------------------------
struct Point {
  std::string name;
  V2 p;
  float angle = 0;
  bool behind = false;
  bool hasExtra = false;
};

struct Frame {
  Image img;  // untrimmed
  std::vector<Point> points;
};

struct Trimmed {
  std::string name;
  int ox = 0, oy = 0, w = 0, h = 0;  // place in the untrimmed frame
  std::vector<std::uint8_t> px;
  std::vector<Point> points;
  int sx = 0, sy = 0;  // place in the sheet
};

// Cuts the picture to its visible pixels and remembers where they were, so the offset can put the
// sprite back in its frame. The result always holds a value.
std::optional<Trimmed> Trim(const Image& img) {
  int x0 = kFrame, y0 = kFrame, x1 = -1, y1 = -1;
  const bool hint = img.x1 >= 0;
  for (int y = hint ? img.y0 : 0; y <= (hint ? img.y1 : img.h - 1); ++y)
    for (int x = hint ? img.x0 : 0; x <= (hint ? img.x1 : img.w - 1); ++x)
      if (img.At(x, y)[3]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  Trimmed t;
  // An absent layer gives a transparent sprite of one pixel at (128, 199), so each frame of a clip
  // still has a sprite with a real size.
  if (x1 < 0) x0 = kFeetX, y0 = kFeetY - 1, x1 = kFeetX, y1 = kFeetY - 1;  // an empty frame keeps one pixel
  t.ox = x0, t.oy = y0, t.w = x1 - x0 + 1, t.h = y1 - y0 + 1;
  t.px.resize(static_cast<std::size_t>(t.w) * t.h * 4);
  for (int y = 0; y < t.h; ++y)
    std::copy_n(img.At(x0, y0 + y), static_cast<std::size_t>(t.w) * 4, &t.px[static_cast<std::size_t>(y) * t.w * 4]);
  return t;
}

/// Shelf packing, tallest first, one pixel apart; false when the sprites do not fit kMaxSheet.
bool Pack(std::vector<Trimmed*>& sprites, int& sheetW, int& sheetH) {
  std::vector<Trimmed*> order = sprites;
  std::stable_sort(order.begin(), order.end(), [](const Trimmed* a, const Trimmed* b) { return a->h > b->h; });
  long area = 0;
  for (const Trimmed* t : order) area += static_cast<long>(t->w + 1) * (t->h + 1);
  for (sheetW = 256; sheetW <= kMaxSheet; sheetW *= 2) {
    // Skips widths that would need a sheet more than about twice as tall as wide: an area of
    // 200000 passes over 256 (131072) and starts at 512. The largest width is tried in any case.
    if (static_cast<long>(sheetW) * sheetW * 2 < area && sheetW < kMaxSheet) continue;
    int x = 0, y = 0, shelf = 0;
    bool fits = true;
    for (Trimmed* t : order) {
      if (t->w > sheetW) {
        fits = false;
        break;
      }
      // The row is full, so the next one starts below its tallest sprite with a pixel between.
      if (x + t->w > sheetW) x = 0, y += shelf + 1, shelf = 0;
      t->sx = x, t->sy = y;
      x += t->w + 1;
      shelf = std::max(shelf, t->h);
    }
    sheetH = y + shelf;
    if (fits && sheetH <= kMaxSheet) {
      // Rounds the height up to a multiple of 4: 130 becomes 132.
      sheetH = (sheetH + 3) / 4 * 4;
      return true;
    }
  }
  return false;
}

bool WritePng(const fs::path& out, const Image& img) {
  stbi_write_png_compression_level = 5;  // sheets are rewritten in every changed build: favour speed
  const fs::path tmp = out.string() + ".tmp";
  if (!stbi_write_png(tmp.string().c_str(), img.w, img.h, 4, img.px.data(), img.w * 4)) return false;
  std::error_code ec;
  fs::rename(tmp, out, ec);  // never leave a half-written sheet under the real name
  return !ec;
}

// The inner block closes the file before the rename, so the real name never refers to text still
// held in a buffer.
bool WriteText(const fs::path& out, const std::string& text) {
  const fs::path tmp = out.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary);
    if (!f) return false;
    f << text;
    if (!f) return false;
  }
  std::error_code ec;
  fs::rename(tmp, out, ec);
  return !ec;
}

std::string Fmt(float v) {
  // Points are on whole or half pixels; print them short and stable.
  const float r = std::round(v * 2.0f) / 2.0f;
  char buf[32];
  if (r == std::floor(r))
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(r));
  else
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(r));
  return buf;
}

struct ClipOut {
  std::string name;
  float fps = 10;
  std::string wrap;
  int loopStart = 0;
  std::vector<std::string> frames;
  std::map<int, std::string> events;
};

/// One collection: packed sprites and clips, written as <dir>/<name>.png and .json.
bool WriteCollection(const fs::path& dir, const std::string& name, std::vector<Trimmed>& sprites,
                     const std::vector<ClipOut>& clips, bool framePivot, V2 pivot) {
  std::vector<Trimmed*> ptrs;
  for (Trimmed& t : sprites) ptrs.push_back(&t);
  int W = 0, H = 0;
  if (!Pack(ptrs, W, H)) {
    std::fprintf(stderr, "gen_fighters: %s: the frames do not fit a %dx%d sheet\n", name.c_str(), kMaxSheet, kMaxSheet);
    return false;
  }
  // Unused space stays transparent, because the image starts out as zeros.
  Image sheet(W, std::max(H, 4));
  for (const Trimmed& t : sprites)
    for (int y = 0; y < t.h; ++y)
      std::copy_n(&t.px[static_cast<std::size_t>(y) * t.w * 4], static_cast<std::size_t>(t.w) * 4,
                  sheet.At(t.sx, t.sy + y));
  std::ostringstream js;
  js << "{\n  \"name\": \"" << name << "\",\n  \"texture\": \"fighters/" << name << "\",\n  \"size\": [" << W << ", "
     << sheet.h << "],\n  \"pixelsPerUnit\": 20,\n  \"shader\": \"\",\n  \"sprites\": [\n";
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Trimmed& t = sprites[i];
    js << "    {\"name\": \"" << t.name << "\", \"rect\": [" << t.sx << ", " << t.sy << ", " << t.w << ", " << t.h
       << "]";
    // With a frame pivot, offset and pivot are both given in the untrimmed frame. Otherwise the
    // offset is taken off: pivot (128, 200) with offset (100, 110) is written as (28, 90).
    if (framePivot)
      js << ", \"offset\": [" << t.ox << ", " << t.oy << "], \"pivot\": [" << Fmt(pivot.x) << ", " << Fmt(pivot.y)
         << "]";
    else
      js << ", \"pivot\": [" << Fmt(pivot.x - static_cast<float>(t.ox)) << ", "
         << Fmt(pivot.y - static_cast<float>(t.oy)) << "]";
    if (!t.points.empty()) {
      js << ", \"points\": {";
      for (std::size_t k = 0; k < t.points.size(); ++k) {
        const Point& p = t.points[k];
        js << (k ? ", " : "") << "\"" << p.name << "\": ";
        if (p.hasExtra)
          js << "{\"point\": [" << Fmt(p.p.x) << ", " << Fmt(p.p.y) << "], \"angle\": " << Fmt(p.angle)
             << ", \"behind\": " << (p.behind ? "true" : "false") << "}";
        else
          js << "[" << Fmt(p.p.x) << ", " << Fmt(p.p.y) << "]";
      }
      js << "}";
    }
    js << "}" << (i + 1 < sprites.size() ? "," : "") << "\n";
  }
  js << "  ],\n  \"clips\": [\n";
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const ClipOut& c = clips[i];
    js << "    {\"name\": \"" << c.name << "\", \"fps\": " << Fmt(c.fps) << ", \"wrap\": \"" << c.wrap << "\"";
    if (c.loopStart > 0) js << ", \"loopStart\": " << c.loopStart;
    js << ", \"frames\": [";
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      js << (f ? ", " : "");
      // A frame with an event is written as an object that holds sprite and event, and one without
      // as a plain name.
      auto ev = c.events.find(static_cast<int>(f));
      if (ev != c.events.end())
        js << "{\"sprite\": \"" << c.frames[f] << "\", \"event\": \"" << ev->second << "\"}";
      else
        js << "\"" << c.frames[f] << "\"";
    }
    js << "]}" << (i + 1 < clips.size() ? "," : "") << "\n";
  }
  js << "  ]\n}\n";
  // The JSON is written only after its PNG succeeded. A failure leaves at least one output old or
  // absent, and UpToDate asks for both, so the next run tries again.
  if (!WritePng(dir / (name + ".png"), sheet) || !WriteText(dir / (name + ".json"), js.str())) {
    std::fprintf(stderr, "gen_fighters: cannot write %s\n", (dir / name).string().c_str());
    return false;
  }
  return true;
}

// ---- a fighter ---------------------------------------------------------------------------------------
struct Posed {
  Canvas combined;  // body and layers
  Canvas body;      // the body alone
  float dy = 0;     // vertical shift applied to the skeleton's points
  Skeleton sk;
  std::vector<Shape> shapes;
};

/// Moves a canvas down by whole rows (up when negative); what leaves the frame is lost.
void ShiftRows(Canvas& cv, int rows) {
  if (rows == 0) return;
  // Starts empty, so rows that receive nothing from the old canvas stay transparent.
  Canvas out;
  out.x0 = cv.x0, out.x1 = cv.x1;
  out.y0 = std::clamp(cv.y0 + rows, 0, kFrame - 1), out.y1 = std::clamp(cv.y1 + rows, 0, kFrame - 1);
  if (cv.x1 < 0) out.x0 = out.y0 = 0, out.x1 = out.y1 = -1;
  for (int y = 0; y < kFrame; ++y) {
    const int from = y - rows;
    if (from < 0 || from >= kFrame) continue;
    std::copy_n(&cv.cells[static_cast<std::size_t>(from) * kFrame], kFrame,
                &out.cells[static_cast<std::size_t>(y) * kFrame]);
  }
  cv = std::move(out);
}

// Poses, shapes and paints one frame. The figure is painted where the skeleton falls and moved
// afterwards, because its lowest pixel is known only from the finished drawing.
Posed PoseFrame(const Body& b, const Pose& pose) {
  Posed out;
  out.sk = Solve(b, pose);
  out.shapes = BuildShapes(b, out.sk);
  out.combined = Rasterise(out.shapes, 0, [](int) { return true; });
  // A second painting without layers is needed, since in the first one hair and clothes have
  // already replaced the body pixels beneath them.
  out.body = Rasterise(out.shapes, 0, [](int o) { return o == 0; });
  // Rest the lowest pixel on row 199 (the ground line is y = 200), then lift by the pose's y. Whole
  // rows only, so the drawing shifts exactly.
  const int low = LowestRow(out.combined);
  // With the lowest pixel on row 203 and a pose y of 12, the shift is (199 - 203) - 12 = -16, so
  // the drawing moves up 16 rows. Both canvases get the same shift, or the layers would slip off
  // the body.
  const int shift = (low < 0 ? 0 : (kFeetY - 1) - low) - static_cast<int>(std::lround(pose.v[kY]));
  ShiftRows(out.combined, shift);
  ShiftRows(out.body, shift);
  out.dy = static_cast<float>(shift);
  return out;
}

std::vector<Point> FramePoints(const Body& b, const Posed& f) {
  const Skeleton& s = f.sk;
  // The skeleton was not moved with the canvases, so each point adds the shift itself.
  const V2 d{0, f.dy};
  std::vector<Point> pts;
  // Hand0 is the right hand (the far side when facing right), Hand1 the left (near) hand. A hand
  // lies behind the body when the body's own pixels (without the far arm) cover it.
  const Canvas& bodyOnly = f.body;
  auto coveredByBody = [&](V2 p) {
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0 || x >= kFrame || y >= kFrame) return false;
    const Cell& c = bodyOnly.At(x, y);
    return c.channel >= 0 && c.channel != kChannels && c.group != kGFarArm;
  };
  for (int side : {1, 0}) {
    Point p;
    p.name = side == 1 ? "Hand0" : "Hand1";
    p.p = s.hand[side] + d;
    p.angle = s.foreAngle[side];
    p.behind = side == 1 && coveredByBody(p.p);
    p.hasExtra = true;
    pts.push_back(p);
  }
  // Foot1 follows whichever foot reaches further ahead, so a kick with either leg is covered.
  const int kick = s.toe[0].x >= s.toe[1].x ? 0 : 1;  // the foot further forward
  pts.push_back({"Foot1", (s.ankle[kick] + s.toe[kick]) * 0.5f + d});
  pts.push_back({"midPoint", s.pelvis + (s.neck - s.pelvis) * 0.5f + d});
  pts.push_back({"PickPoint", s.pelvis + (s.neck - s.pelvis) * 0.3f + d});
  pts.push_back({"Head", s.head + d});
  // For a foot thickness of 4 this is 2 + 0.5 + 1 = 3.5 pixels below the foot's middle line.
  const float sole = b.footT * 0.5f + 1.5f;  // the foot capsule's radius and its outline: the sole's edge
  pts.push_back({"FootStepR", (s.heel[1] + s.toe[1]) * 0.5f + V2{0, sole} + d});
  pts.push_back({"FootStepL", (s.heel[0] + s.toe[0]) * 0.5f + V2{0, sole} + d});
  return pts;
}

// Only sorts frames into buckets; Add compares the candidates afterwards, so two pictures with the
// same hash are not mixed up.
std::uint64_t Hash(const std::vector<std::uint8_t>& v, std::uint64_t h = 1469598103934665603ull) {
  for (std::uint8_t c : v) h = (h ^ c) * 1099511628211ull;
  return h;
}

struct FighterOut {
  std::vector<Trimmed> sprites;
  // Holds positions and not pointers, because `sprites` moves its elements when it grows.
  std::map<std::uint64_t, std::vector<std::size_t>> byHash;
  std::vector<ClipOut> clips;

  /// The sprite name for this frame, reusing an identical earlier frame.
  std::string Add(Trimmed t) {
    std::uint64_t h = Hash(t.px);
    h = (h ^ static_cast<std::uint64_t>(t.ox * 1000 + t.oy)) * 1099511628211ull;
    for (const Point& p : t.points)
      h = (h ^ static_cast<std::uint64_t>(p.p.x * 7 + p.p.y * 131 + p.behind)) * 1099511628211ull;
    for (std::size_t i : byHash[h]) {
      const Trimmed& o = sprites[i];
      // Frames share a sprite only with equal pixels in the same place, and with attach points
      // that agree once rounded for output. The caller then gets the earlier frame's name, so a
      // held pose costs no sheet space.
      if (o.ox == t.ox && o.oy == t.oy && o.w == t.w && o.h == t.h && o.px == t.px) {
        bool same = o.points.size() == t.points.size();
        for (std::size_t k = 0; same && k < o.points.size(); ++k)
          same = Fmt(o.points[k].p.x) == Fmt(t.points[k].p.x) && Fmt(o.points[k].p.y) == Fmt(t.points[k].p.y) &&
                 o.points[k].behind == t.points[k].behind;
        if (same) return o.name;
      }
    }
    byHash[h].push_back(sprites.size());
    sprites.push_back(std::move(t));
    return sprites.back().name;
  }
};

struct Fighter {
  Body body;
  ClipSet clips;
  // The description and the clip files that could be read. UpToDate compares their times, so
  // editing a shared clip file redraws the fighters that use it.
  std::vector<fs::path> inputs;
};

// Reads the body first, then its clip files in the order listed, which lets later files replace
// clips and reuse poses. Any fault on the way gives no fighter, so nothing is drawn from half-read
// input.
std::optional<Fighter> LoadFighter(const fs::path& file, Errors& errors) {
  Fighter f;
  bool ok = true;
  const auto lines = ReadLines(file, ok);
  if (!ok) return ++errors.count, std::nullopt;
  f.inputs.push_back(file);
  const int before = errors.count;
  ParseFighter(lines, f.body, errors);  // go on, so that the clip files' faults are reported too
  for (const std::string& cf : f.body.clipFiles) {
    // Clip files are named relative to the fighter file's own folder.
    const fs::path p = file.parent_path() / cf;
    bool cok = true;
    const auto cl = ReadLines(p, cok);
    if (!cok) {
      ++errors.count;
      continue;
    }
    f.inputs.push_back(p);
    ParseClips(cl, f.clips, errors);
  }
  // Resolve aliases now so that a missing original is reported with the fighter.
  for (Clip& c : f.clips.clips) {
    if (c.aliasOf.empty()) continue;
    auto it = f.clips.index.find(c.aliasOf);
    // An alias has to name a drawn clip, not another alias. BuildFighter relies on this: it looks
    // the original up once and expects it to be there.
    if (it == f.clips.index.end() || !f.clips.clips[it->second].aliasOf.empty()) {
      std::fprintf(stderr, "gen_fighters: %s: alias '%s' names no drawn clip '%s'\n", file.filename().string().c_str(),
                   c.name.c_str(), c.aliasOf.c_str());
      ++errors.count;
    }
  }
  if (f.clips.clips.empty()) {
    std::fprintf(stderr, "gen_fighters: %s: no clips\n", file.filename().string().c_str());
    ++errors.count;
  }
  if (errors.count != before) return std::nullopt;
  return f;
}

/// Draws every clip of the fighter into its body and layer collections.
bool BuildFighter(const Fighter& f, const fs::path& outDir) {
  const Body& b = f.body;
  const std::size_t nLayers = b.layers.size();
  std::vector<FighterOut> outs(nLayers + 1);
  // Filled for the drawn clips before any alias is resolved, so an alias may stand ahead of its
  // original in the list.
  std::map<std::string, std::vector<std::vector<std::string>>> drawn;  // clip -> per collection frames
  for (const Clip& c : f.clips.clips) {
    if (!c.aliasOf.empty()) continue;
    std::vector<std::vector<std::string>> names(nLayers + 1);
    for (int fr = 0; fr < c.frames; ++fr) {
      const Posed posed = PoseFrame(b, PoseAt(c, fr));
      const std::vector<Point> pts = FramePoints(b, posed);
      for (std::size_t k = 0; k <= nLayers; ++k) {
        // The body sheet is drawn without layers (a switched-off layer leaves no hole); a layer
        // keeps its own pixels where they show in the full drawing.
        Image img = k == 0 ? Colour(posed.body, b, 0) : Colour(posed.combined, b, static_cast<int>(k));
        std::optional<Trimmed> t = Trim(img);
        const std::string collection = k == 0 ? b.name : b.name + "_" + b.layers[k - 1].name;
        t->name = collection + "_" + c.name + "_" + std::to_string(fr);
        // Attach points go with the body's sprites only; the layers' sprites have none.
        if (k == 0) t->points = pts;
        names[k].push_back(outs[k].Add(std::move(*t)));
      }
    }
    drawn[c.name] = names;
  }
  bool ok = true;
  for (std::size_t k = 0; k <= nLayers; ++k) {
    std::vector<ClipOut> clips;
    for (const Clip& c : f.clips.clips) {
      const Clip& src = c.aliasOf.empty() ? c : f.clips.clips[f.clips.index.at(c.aliasOf)];
      ClipOut o;
      o.name = c.name;
      // An alias uses its own rate and wrap where given. Frames, loop start and events come from
      // the original.
      o.fps = c.aliasOf.empty() || c.fps < 0 ? src.fps : c.fps;
      o.wrap = c.aliasOf.empty() || c.wrap.empty() ? src.wrap : c.wrap;
      o.loopStart = src.loopStart;
      o.frames = drawn[src.name][k];
      o.events = src.events;
      clips.push_back(std::move(o));
    }
    const std::string collection = k == 0 ? b.name : b.name + "_" + b.layers[k - 1].name;
    // The write comes before `&& ok`, so the remaining collections are still written after one has
    // failed.
    ok = WriteCollection(outDir, collection, outs[k].sprites, clips, true,
                         {static_cast<float>(kFeetX), static_cast<float>(kFeetY)}) &&
         ok;
  }
  return ok;
}

// Has to list the same names that BuildFighter writes; a name missing here would escape the
// up-to-date check.
std::vector<fs::path> FighterOutputs(const Body& b, const fs::path& outDir) {
  std::vector<fs::path> o{outDir / (b.name + ".json"), outDir / (b.name + ".png")};
  for (const LayerDesc& l : b.layers) {
    o.push_back(outDir / (b.name + "_" + l.name + ".json"));
    o.push_back(outDir / (b.name + "_" + l.name + ".png"));
  }
  return o;
}

// ---- effects -------------------------------------------------------------------------------------------
/// Small deterministic random source for the effects' scatter.
struct Rng {
  std::uint32_t s;
  explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  // Gives 0 up to just under 1 from the low 24 bits of an xorshift state.
  float Next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0x1000000);
  }
};

struct EffectDesc {
  std::string name, kind;
  int size = 48, frames = 4;
  float fps = 20;
  std::string wrap = "Once";
  int seed = 1;
  Rgba c0{255, 255, 255, 255}, c1{255, 220, 120, 255}, c2{200, 110, 40, 255};
  bool bottom = false;  // pivot on the bottom edge (floor effects) instead of the centre
};

// Replaces pixels instead of blending them, alpha included, so the order of the calls decides what
// shows. The colour's own alpha is ignored in favour of the argument.
void Disc(Image& img, V2 c, float r, const Rgba& col, float alpha = 1.0f) {
  const int x0 = std::max(0, static_cast<int>(c.x - r - 1)), x1 = std::min(img.w - 1, static_cast<int>(c.x + r + 1));
  const int y0 = std::max(0, static_cast<int>(c.y - r - 1)), y1 = std::min(img.h - 1, static_cast<int>(c.y + r + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      if (Len(p - c) > r) continue;
      std::uint8_t* d = img.At(x, y);
      d[0] = col[0], d[1] = col[1], d[2] = col[2];
      d[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    }
}

void Segment(Image& img, V2 a, V2 b, float r0, float r1, const Rgba& col) {
  // Two discs per pixel of length leave no gaps: a segment of 10 pixels is drawn with 21 discs.
  const int n = std::max(2, static_cast<int>(Len(b - a) * 2));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    Disc(img, a + (b - a) * t, r0 + (r1 - r0) * t, col);
  }
}

/// Outlines the painted pixels of an effect frame with a dark rim of the given colour.
void OutlineFx(Image& img, const Rgba& rim) {
  // Reads from a copy, so the rim stays one pixel wide and does not spread from its own pixels.
  Image src = img;
  for (int y = 1; y < img.h - 1; ++y)
    for (int x = 1; x < img.w - 1; ++x) {
      if (src.At(x, y)[3]) continue;
      int best = 0;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        best = std::max(best, static_cast<int>(src.At(x + dx, y + dy)[3]));
      if (!best) continue;
      std::uint8_t* d = img.At(x, y);
      d[0] = rim[0], d[1] = rim[1], d[2] = rim[2], d[3] = static_cast<std::uint8_t>(best);
    }
}

Image EffectFrame(const EffectDesc& e, int frame) {
  Image img(e.size, e.size);
  // Progress from 0 in the first frame to 1 in the last; four frames give 0, 1/3, 2/3 and 1. A
  // single frame stays at 0.
  const float t = e.frames > 1 ? static_cast<float>(frame) / static_cast<float>(e.frames - 1) : 0.0f;
  const float S = static_cast<float>(e.size);
  const V2 c = e.bottom ? V2{S * 0.5f, S - 2.0f} : V2{S * 0.5f, S * 0.5f};
  // Seeded anew for each frame, so a ray or puff draws the same numbers throughout and seems to
  // move. This holds only while the number and order of Next calls do not depend on the frame.
  Rng rng(static_cast<std::uint32_t>(e.seed));
  const Rgba rim = Shaded(e.c2, 2);
  if (e.kind == "spark") {
    // A burst: rays that shoot out and thin, around a flash that shrinks.
    const int rays = 5 + static_cast<int>(rng.Next() * 4);
    for (int i = 0; i < rays; ++i) {
      // A ray strays by at most 0.6 of its own slot, so rays never change places.
      const float ang = (static_cast<float>(i) + rng.Next() * 0.6f) / static_cast<float>(rays) * 2.0f * kPi;
      const float len = S * (0.28f + rng.Next() * 0.2f) * (0.6f + 0.6f * t);
      const V2 dir{std::cos(ang), std::sin(ang)};
      const V2 from = c + dir * (S * 0.08f + S * 0.2f * t);
      Segment(img, from, c + dir * len, 2.6f * (1.0f - t) + 0.8f, 0.6f, t < 0.5f ? e.c1 : e.c2);
    }
    // Painted over the rays' inner ends. At size 48 this disc shrinks from about 10.6 to 2.9
    // pixels.
    Disc(img, c, S * (0.22f - 0.16f * t), e.c1);
    Disc(img, c, S * (0.14f - 0.12f * t), e.c0);
    OutlineFx(img, rim);
  } else if (e.kind == "dust" || e.kind == "smoke") {
    // Puffs that grow, rise (smoke) or spread (dust), and thin out.
    const int puffs = e.kind == "dust" ? 4 : 7;
    for (int i = 0; i < puffs; ++i) {
      const float side = (rng.Next() - 0.5f) * 2.0f;
      const float spread = e.kind == "dust" ? S * 0.32f : S * 0.3f;
      const float rise = e.kind == "dust" ? S * 0.08f : S * 0.25f;
      const V2 p = c + V2{side * spread * (0.4f + t), -(S * 0.1f + rise * t + rng.Next() * S * 0.06f)};
      const float r = S * (e.kind == "dust" ? 0.1f : 0.12f) * (0.7f + rng.Next() * 0.5f) * (1.0f + t * 0.8f);
      // Alpha falls from 1 to 0.25, so the last frame is still faintly visible.
      const float a = 1.0f - t * 0.75f;
      Disc(img, p, r, e.c1, a);
      Disc(img, p + V2{-r * 0.25f, -r * 0.3f}, r * 0.55f, e.c0, a);
    }
    OutlineFx(img, rim);
  } else if (e.kind == "wind") {
    // Low wisps that drift sideways, loop-friendly.
    for (int i = 0; i < 3; ++i) {
      const float y = c.y - S * 0.08f - static_cast<float>(i) * S * 0.1f;
      const float x = std::fmod(S * (0.15f + 0.3f * static_cast<float>(i)) + t * S * 0.6f, S * 0.9f);
      Segment(img, {x, y}, {x + S * 0.25f, y - 1.5f}, 1.8f, 1.0f, i == 1 ? e.c0 : e.c1);
    }
  } else if (e.kind == "explosion") {
    // A fireball that swells into smoke.
    const float fire = std::max(0.0f, 1.0f - t * 1.6f);
    for (int i = 0; i < 6; ++i) {
      const float ang = rng.Next() * 2.0f * kPi;
      const V2 p = c + V2{std::cos(ang), std::sin(ang) * 0.7f} * (S * 0.16f * (0.4f + t));
      const float r = S * (0.12f + 0.12f * t) * (0.8f + rng.Next() * 0.4f);
      Disc(img, p + V2{0, -t * S * 0.15f}, r, t < 0.5f ? e.c1 : Rgba{96, 90, 92, 255}, 1.0f - t * 0.6f);
    }
    if (fire > 0) {
      Disc(img, c, S * 0.24f * fire + 2, e.c1);
      Disc(img, c, S * 0.16f * fire + 1, e.c0);
    }
    OutlineFx(img, rim);
  }
  return img;
}

// One line describes one effect. A single fault anywhere rejects the whole file, after the other
// lines have been checked and reported too.
std::optional<std::vector<EffectDesc>> ParseEffects(const std::vector<Line>& lines, Errors& errors) {
  std::vector<EffectDesc> out;
  const int before = errors.count;
  const std::set<std::string> kinds{"spark", "dust", "smoke", "wind", "explosion"};
  for (const Line& l : lines) {
    if (l.tok[0] != "effect" || l.tok.size() < 3 || !kinds.count(l.tok[2])) {
      errors.At(l, "effect NAME spark|dust|smoke|wind|explosion settings...");
      continue;
    }
    EffectDesc e;
    e.name = l.tok[1];
    e.kind = l.tok[2];
    for (std::size_t i = 3; i < l.tok.size(); ++i) {
      const std::string& k = l.tok[i];
      float v = 0;
      // The one setting without a value, so it is handled before the check that another word
      // follows.
      if (k == "bottom") {
        e.bottom = true;
        continue;
      }
      if (i + 1 >= l.tok.size()) {
        errors.At(l, "'" + k + "' needs a value");
        break;
      }
      const std::string& val = l.tok[++i];
      if (k == "wrap" && kWraps.count(val))
        e.wrap = val;
      else if ((k == "color0" || k == "color1" || k == "color2") && ParseHex(val, k == "color0"   ? e.c0
                                                                                  : k == "color1" ? e.c1
                                                                                                  : e.c2))
        continue;
      else if (k == "size" && Num(val, v) && v >= 8 && v <= 256)
        e.size = static_cast<int>(v);
      else if (k == "frames" && Num(val, v) && v >= 1 && v <= 16)
        e.frames = static_cast<int>(v);
      else if (k == "fps" && Num(val, v) && v > 0)
        e.fps = v;
      else if (k == "seed" && Num(val, v))
        e.seed = static_cast<int>(v);
      else
        errors.At(l, "bad setting '" + k + " " + val + "'");
    }
    out.push_back(e);
  }
  if (errors.count != before) return std::nullopt;
  return out;
}

// Draws, trims and packs the frames of all effects of a file into one sheet. `pivots` runs
// parallel to `sprites`, so both have to grow together and keep their order.
bool BuildEffects(const std::string& name, const std::vector<EffectDesc>& effects, const fs::path& outDir) {
  // Effects do not share one frame size, so each sprite's pivot is given in its own pixels.
  std::vector<Trimmed> sprites;
  std::vector<ClipOut> clips;
  std::vector<V2> pivots;
  for (const EffectDesc& e : effects) {
    ClipOut c;
    c.name = e.name;
    c.fps = e.fps;
    c.wrap = e.wrap;
    for (int f = 0; f < e.frames; ++f) {
      Image img = EffectFrame(e, f);
      int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
          if (img.At(x, y)[3]) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      // A blank frame keeps one transparent pixel, so its sprite has a size.
      if (x1 < 0) x0 = y0 = 0, x1 = y1 = 0;
      Trimmed t;
      t.name = e.name + "_" + std::to_string(f);
      t.ox = x0, t.oy = y0, t.w = x1 - x0 + 1, t.h = y1 - y0 + 1;
      t.px.resize(static_cast<std::size_t>(t.w) * t.h * 4);
      for (int y = 0; y < t.h; ++y)
        std::copy_n(img.At(x0, y0 + y), static_cast<std::size_t>(t.w) * 4,
                    &t.px[static_cast<std::size_t>(y) * t.w * 4]);
      const float S = static_cast<float>(e.size);
      // Counted in the effect's untrimmed square, like the offset: size 48 gives (24, 24), or (24,
      // 48) for a floor effect.
      pivots.push_back(e.bottom ? V2{S * 0.5f, S} : V2{S * 0.5f, S * 0.5f});
      c.frames.push_back(t.name);
      sprites.push_back(std::move(t));
    }
    clips.push_back(std::move(c));
  }
  // Each sprite's pivot differs by effect: write through the frame-pivot path with per-sprite pivots.
  std::vector<Trimmed*> ptrs;
  // Pointers are taken only now, because adding sprites could have moved the earlier ones.
  for (Trimmed& t : sprites) ptrs.push_back(&t);
  int W = 0, H = 0;
  if (!Pack(ptrs, W, H)) return false;
  Image sheet(W, std::max(H, 4));
  for (const Trimmed& t : sprites)
    for (int y = 0; y < t.h; ++y)
      std::copy_n(&t.px[static_cast<std::size_t>(y) * t.w * 4], static_cast<std::size_t>(t.w) * 4,
                  sheet.At(t.sx, t.sy + y));
  std::ostringstream js;
  js << "{\n  \"name\": \"" << name << "\",\n  \"texture\": \"fighters/" << name << "\",\n  \"size\": [" << W << ", "
     << sheet.h << "],\n  \"pixelsPerUnit\": 20,\n  \"shader\": \"\",\n  \"sprites\": [\n";
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Trimmed& t = sprites[i];
    js << "    {\"name\": \"" << t.name << "\", \"rect\": [" << t.sx << ", " << t.sy << ", " << t.w << ", " << t.h
       << "], \"offset\": [" << t.ox << ", " << t.oy << "], \"pivot\": [" << Fmt(pivots[i].x) << ", "
       << Fmt(pivots[i].y) << "]}" << (i + 1 < sprites.size() ? "," : "") << "\n";
  }
  js << "  ],\n  \"clips\": [\n";
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const ClipOut& c = clips[i];
    js << "    {\"name\": \"" << c.name << "\", \"fps\": " << Fmt(c.fps) << ", \"wrap\": \"" << c.wrap
       << "\", \"frames\": [";
    for (std::size_t f = 0; f < c.frames.size(); ++f) js << (f ? ", " : "") << "\"" << c.frames[f] << "\"";
    js << "]}" << (i + 1 < clips.size() ? "," : "") << "\n";
  }
  js << "  ]\n}\n";
  return WritePng(outDir / (name + ".png"), sheet) && WriteText(outDir / (name + ".json"), js.str());
}

// ---- up-to-date check and the contact sheet -------------------------------------------------------
fs::file_time_type ProgramTime() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::file_time_type::min();
  return fs::last_write_time(self, ec);
}

// Fresh only when every output exists and none is older than the newest input or this program. A
// rebuilt generator therefore redraws everything.
bool UpToDate(const std::vector<fs::path>& inputs, const std::vector<fs::path>& outputs) {
  std::error_code ec;
  fs::file_time_type newest = ProgramTime();
  for (const fs::path& in : inputs) newest = std::max(newest, fs::last_write_time(in, ec));
  for (const fs::path& out : outputs) {
    if (!fs::exists(out, ec)) return false;
    if (fs::last_write_time(out, ec) < newest) return false;
  }
  return true;
}

int Contact(const fs::path& fightersDir, const std::string& fighterName, const std::vector<std::string>& clipNames,
            const fs::path& outPng) {
  Errors errors;
  auto f = LoadFighter(fightersDir / (fighterName + ".fighter"), errors);
  if (!f) return 1;
  // Each clip is a row of its frames, cropped to x 48..208, y 60..210 of the frame, drawn at 2x with
  // the ground line and the feet pixel marked, hands as coloured dots.
  const int cw = 160, ch = 150, sc = 2;
  int cols = 1;
  std::vector<const Clip*> rows;
  std::set<std::size_t> shown;  // layers to draw: those named "+layer", or all
  for (const std::string& n : clipNames)
    for (std::size_t k = 0; k < f->body.layers.size(); ++k)
      if (n == "+" + f->body.layers[k].name) shown.insert(k + 1);
  if (shown.empty())
    for (std::size_t k = 1; k <= f->body.layers.size(); ++k) shown.insert(k);
  for (const std::string& n : clipNames) {
    if (n[0] == '+') continue;
    auto it = f->clips.index.find(n);
    if (it == f->clips.index.end()) {
      std::fprintf(stderr, "gen_fighters: no clip '%s'\n", n.c_str());
      return 1;
    }
    const Clip* c = &f->clips.clips[it->second];
    // An alias has no keys of its own, so its original is drawn in its place.
    if (!c->aliasOf.empty()) c = &f->clips.clips[f->clips.index.at(c->aliasOf)];
    rows.push_back(c);
    cols = std::max(cols, c->frames);
  }
  // As wide as the longest clip; shorter rows leave transparent cells at their right.
  Image out(cols * cw * sc, static_cast<int>(rows.size()) * ch * sc);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int fr = 0; fr < rows[r]->frames; ++fr) {
      const Posed posed = PoseFrame(f->body, PoseAt(*rows[r], fr));
      Image img(kFrame, kFrame);
      img = Colour(posed.body, f->body, 0);
      // The set runs in ascending order, so layers are stacked over the body as the fighter file
      // lists them.
      for (std::size_t k : shown) {
        Image l = Colour(posed.combined, f->body, static_cast<int>(k));
        for (std::size_t i = 0; i < l.px.size(); i += 4)
          if (l.px[i + 3]) std::copy_n(&l.px[i], 4, &img.px[i]);
      }
      const auto pts = FramePoints(f->body, posed);
      for (const Point& p : pts) {
        Rgba col = p.name == "Hand0"   ? Rgba{255, 0, 255, 255}
                   : p.name == "Hand1" ? Rgba{0, 255, 255, 255}
                                       : Rgba{0, 0, 0, 0};
        // A darker dot shows that the far hand counts as behind the body.
        if (p.name == "Hand0" && p.behind) col = {128, 0, 128, 255};
        if (!col[3]) continue;
        const int x = static_cast<int>(p.p.x), y = static_cast<int>(p.p.y);
        if (x >= 0 && y >= 0 && x < kFrame && y < kFrame) std::copy(col.begin(), col.end(), img.At(x, y));
      }
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
          const int fx = 48 + x, fy = 60 + y;
          Rgba col = ((x / 8 + y / 8) % 2) ? Rgba{200, 205, 214, 255} : Rgba{186, 192, 204, 255};
          // The sprite is drawn after this, so the ground line shows only where the figure is
          // transparent. The feet pixel comes last and covers both.
          if (fy == kFeetY) col = {120, 150, 110, 255};
          const std::uint8_t* s = img.At(fx, fy);
          if (s[3]) col = {s[0], s[1], s[2], 255};
          if (fx == kFeetX && fy == kFeetY) col = {255, 0, 0, 255};
          for (int yy = 0; yy < sc; ++yy)
            for (int xx = 0; xx < sc; ++xx)
              std::copy(col.begin(), col.end(),
                        out.At((fr * cw + x) * sc + xx, (static_cast<int>(r) * ch + y) * sc + yy));
        }
    }
  return WritePng(outPng, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: gen_fighters <content dir> <generated dir> [--contact <out.png> <fighter> <clip>...]\n");
    return 2;
  }
  const fs::path source = fs::path(argv[1]) / "fighters";
  const fs::path target = fs::path(argv[2]) / "fighters";
  if (argc >= 4 && std::string(argv[3]) == "--contact") {
    if (argc < 7) {
      std::fprintf(stderr, "usage: gen_fighters <content> <generated> --contact <out.png> <fighter> <clip>...\n");
      return 2;
    }
    return Contact(source, argv[5], std::vector<std::string>(argv + 6, argv + argc), argv[4]);
  }
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return 0;
  fs::create_directories(target, ec);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(source, ec))
    if (e.is_regular_file() && (e.path().extension() == ".fighter" || e.path().extension() == ".effects"))
      files.push_back(e.path());
  // Directory order is not fixed, so sorting keeps the messages, and the choice of which duplicate
  // is refused, the same on each run.
  std::sort(files.begin(), files.end());
  int failures = 0;
  std::set<std::string> names;
  for (const fs::path& file : files) {
    // Counted afresh per file, so faults in one description do not reject the next.
    Errors errors;
    if (file.extension() == ".effects") {
      bool ok = true;
      const auto lines = ReadLines(file, ok);
      auto fx = ok ? ParseEffects(lines, errors) : std::nullopt;
      const std::string name = file.stem().string();
      if (!fx) {
        ++failures;
        continue;
      }
      if (UpToDate({file}, {target / (name + ".json"), target / (name + ".png")})) continue;
      if (!BuildEffects(name, *fx, target)) ++failures;
      continue;
    }
    auto f = LoadFighter(file, errors);
    if (!f) {
      ++failures;
      continue;
    }
    // Output files are named after the fighter and not after its file, so two files with one name
    // would overwrite each other. The test stands before the up-to-date check and so fails even
    // when nothing needs drawing.
    if (!names.insert(f->body.name).second) {
      std::fprintf(stderr, "gen_fighters: fighter '%s' is described twice\n", f->body.name.c_str());
      ++failures;
      continue;
    }
    if (UpToDate(f->inputs, FighterOutputs(f->body, target))) continue;
    if (!BuildFighter(*f, target)) ++failures;
  }
  // A failure does not stop the run; the other files are still built, and the exit code reports it
  // at the end.
  return failures == 0 ? 0 : 1;
}
