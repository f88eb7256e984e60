// Paints the dune-buggy race's art: one buggy frame per pictured heading for each body colour, the
// buggies' shadow, the sandy ground with the circuit drawn along the race scene's waypoints (and its
// dunes and oil patches where the scene puts them), the racers' photos for the board, and the
// scenery: spectators (bodies cheering in three frames, legs standing and sitting) and obstacles.
//
//   gen_racetrack <content dir> <generated dir>
//
// Reads <content>/sprites/racetrack.txt (palette and body colours) and the waypoints of the object
// "Circuit" in <content>/scenes/LVL_DUNEBUGGY.json; writes <generated>/sprites/buggies, racetrack,
// racers and racescenery (.png and .json). Deterministic; skipped when newer than its sources.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/tools/Paint.h"
#include "game/vehicles/race/BuggyHeadings.h"
#include "game/vehicles/race/RacerNames.h"

namespace fs = std::filesystem;

namespace {

using paint::Image;
using paint::Rgba;
using paint::Shade;

Rgba Hex(const std::string& s) { return paint::Hex(s, {0, 0, 0, 255}); }

// Serves as point, direction and offset alike. Buggy boxes, route samples and the scene's
// positions share the same axes, with y up, so the ground lies in the x-z plane.
struct V3 {
  float x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The race camera looks along -x and 45 degrees down: screen right is +z, screen up (-x + y) / sqrt 2.
constexpr float kS = 0.70710678f;
// The three axes are unit length and at right angles, so a dot product with kRight or kUp gives a
// screen offset in world units, and one with kForward gives depth, which grows away from the
// camera. Changing one without the others would skew the projection.
const V3 kRight{0, 0, 1}, kUp{-kS, kS, 0}, kForward{-kS, -kS, 0};

// Scanline fill by the even-odd rule: each pixel row collects the x positions where the outline
// crosses it, and the spans between successive pairs are painted. An empty polygon leaves minY
// above maxY, so no row is visited.
void FillPolygon(Image& img, const std::vector<std::array<float, 2>>& poly, const Rgba& c) {
  float minY = 1e9f, maxY = -1e9f;
  for (auto& p : poly) minY = std::min(minY, p[1]), maxY = std::max(maxY, p[1]);
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    // Rows are sampled at the pixel's centre, so a row is painted when the shape covers its
    // middle.
    const float sy = static_cast<float>(y) + 0.5f;
    std::vector<float> xs;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      auto a = poly[i], b = poly[(i + 1) % poly.size()];
      // One end is inclusive and the other strict, so a vertex lying exactly on the scan line
      // counts once and the crossings stay even in number. Horizontal edges fail both tests, which
      // also keeps the division below from dividing by zero.
      if ((a[1] <= sy && b[1] > sy) || (b[1] <= sy && a[1] > sy))
        xs.push_back(a[0] + (sy - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
    }
    std::sort(xs.begin(), xs.end());
    // Both ends are rounded the same way and the right one is left out, so two faces sharing an
    // edge meet without a gap or a doubled column. Crossings at 10.4 and 14.6 paint columns 10 to
    // 14.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::lround(xs[i])); x < static_cast<int>(std::lround(xs[i + 1])); ++x)
        img.Put(x, y, c);
  }
}

// An axis-aligned block given by two opposite corners. No component of lo may exceed that of hi,
// because DrawBuggy pairs the corners with fixed outward normals. The colour is a key into the
// palette, not a colour value.
struct Box {
  V3 lo, hi;
  std::string colour;
};

// One buggy frame: boxes in the buggy's own space (x right, y up, z forward), turned by `yaw`,
// projected for the race camera at 10 pixels a unit and painted far faces first.
void DrawBuggy(Image& img, int ox, int oy, float yawDeg, const std::vector<Box>& boxes,
               const std::map<std::string, Rgba>& pal) {
  const float r = yawDeg * 0.0174532925f, cy = std::cos(r), sy = std::sin(r);
  // Turns about the vertical axis. At yaw 0 the buggy's forward (+z) stays +z and points right on
  // screen; at 90 it becomes +x, which the camera shows as down the screen.
  auto world = [&](V3 p) { return V3{p.x * cy + p.z * sy, p.y, -p.x * sy + p.z * cy}; };
  struct Face {
    float depth;
    std::vector<std::array<float, 2>> pts;
    Rgba colour;
  };
  std::vector<Face> faces;
  for (const Box& b : boxes) {
    const V3 c[8] = {{b.lo.x, b.lo.y, b.lo.z}, {b.hi.x, b.lo.y, b.lo.z}, {b.hi.x, b.hi.y, b.lo.z},
                     {b.lo.x, b.hi.y, b.lo.z}, {b.lo.x, b.lo.y, b.hi.z}, {b.hi.x, b.lo.y, b.hi.z},
                     {b.hi.x, b.hi.y, b.hi.z}, {b.lo.x, b.hi.y, b.hi.z}};
    // Each row of corner indices belongs to the normal at the same position in the next table: low
    // z, high z, low x, high x, top, bottom. The two tables must be reordered together.
    static const int quads[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    static const V3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // A colour name absent from the palette shows up as bright magenta instead of stopping the
    // run.
    const Rgba base = pal.count(b.colour) ? pal.at(b.colour) : Rgba{255, 0, 255, 255};
    for (int f = 0; f < 6; ++f) {
      const V3 n = world(normals[f]);
      // The small margin also drops faces seen exactly edge-on, such as the front and back at yaw
      // 0, whose dot product may round to either side of zero. The top passes at any yaw and the
      // bottom at none, so a box yields its top and at most two sides.
      if (Dot(n, kForward) >= -1e-4f) continue;  // facing away from the camera
      Face face;
      V3 centre{0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const V3 w = world(c[quads[f][k]]);
        centre = centre + w * 0.25f;
        // (ox, oy) is the pixel where the model's origin lands. The vertical term is subtracted
        // because image rows grow downwards: a point one unit above the origin lands about 7
        // pixels higher, since the 45 degree view shortens heights by kS.
        face.pts.push_back({static_cast<float>(ox) + Dot(w, kRight) * 10, static_cast<float>(oy) - Dot(w, kUp) * 10});
      }
      face.depth = Dot(centre, kForward);
      // The normal has already been turned, so the light stays fixed in the world and the bright
      // side moves over the body as the buggy rotates. The top gets 0.55 + 0.45 * 0.85, about
      // 0.93, and faces turned from the light bottom out at 0.55.
      const float light = 0.55f + 0.45f * std::max(0.0f, Dot(n, V3{-0.3f, 0.85f, 0.42f}));
      face.colour = Shade(base, light);
      faces.push_back(face);
    }
  }
  // Nothing like a depth buffer is kept, so nearer faces must be painted last to cover farther
  // ones. Faces are ranked by their centres, and the stable sort keeps ties in box order, which
  // makes the output repeatable.
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  for (const Face& f : faces) FillPolygon(img, f.pts, f.colour);
}

// False when the output is missing or a source is strictly newer; equal times count as fresh. A
// source that can't be found is passed over. The error-code overloads keep file system errors from
// throwing here.
bool UpToDate(const fs::path& out, const std::vector<fs::path>& sources) {
  std::error_code ec;
  if (!fs::exists(out, ec)) return false;
  const auto t = fs::last_write_time(out, ec);
  for (const auto& s : sources)
    if (fs::exists(s, ec) && fs::last_write_time(s, ec) > t) return false;
  return true;
}

// Collects the positions of the circuit's children in file order, which is the driving order of
// the route. The positions are used as written, without adding the parent's own. A child with no
// position counts as the origin, and one whose position hasn't three numbers is left out.
std::vector<V3> Waypoints(const nlohmann::json& scene) {
  std::vector<V3> out;
  for (const auto& o : scene.value("objects", nlohmann::json::array())) {
    if (o.value("name", "") != "Circuit") continue;
    for (const auto& c : o.value("children", nlohmann::json::array())) {
      const auto p = c.value("position", std::vector<float>{0, 0, 0});
      if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    }
  }
  return out;
}

// The same closed Catmull-Rom route the game drives: segments parameterised by their chord.
std::vector<V3> SampleRoute(const std::vector<V3>& p, float step) {
  std::vector<V3> out;
  const std::size_t n = p.size();
  // Fewer than two waypoints make no route. The empty result is harmless to main: its loops over
  // the route do nothing and the start line is skipped.
  if (n < 2) return out;
  for (std::size_t i = 0; i < n; ++i) {
    // Indices wrap round so the last segment leads back to the first waypoint. Adding n before
    // subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    const V3 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    const float seg = std::sqrt(Dot(p2 - p1, p2 - p1));
    // The chord sets how many samples a segment gets: 10 units at a step of 0.25 give 40. The
    // spacing along the curve is therefore near to step, not exact. The minimum of one keeps very
    // short segments from vanishing.
    const int count = std::max(1, static_cast<int>(seg / step));
    // k stops short of count because t = 1 is the next segment's first point, which would
    // otherwise appear twice. At t = 0 the formula reduces to p1, so the curve passes through each
    // waypoint.
    for (int k = 0; k < count; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(count), t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                    0.5f);
    }
  }
  return out;
}

// 32-bit FNV-1a. Unlike std::hash it gives the same value with any standard library, which the
// repeatable artwork depends on. Reading the bytes as unsigned matters for names beyond ASCII,
// where a signed char would be sign-extended and change the hash.
std::uint32_t HashName(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Converts hue, saturation and value to an opaque colour, with hue in turns rather than degrees.
// For h = 0.5, s = 1 and v = 1, hp is 3, c and x are both 1 and m is 0, so sector 3 yields 0, 255,
// 255: cyan.
Rgba Hue(float h, float s, float v) {
  const float c = v * s, hp = std::fmod(h, 1.0f) * 6, x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  const int sector = static_cast<int>(hp);
  const float rs[6] = {c, x, 0, 0, x, c}, gs[6] = {x, c, c, x, 0, 0}, bs[6] = {0, 0, x, c, c, x};
  r = rs[std::clamp(sector, 0, 5)];
  g = gs[std::clamp(sector, 0, 5)];
  b = bs[std::clamp(sector, 0, 5)];
  auto ch = [](float f) { return static_cast<std::uint8_t>(std::clamp(f * 255.0f, 0.0f, 255.0f)); };
  return {ch(r + m), ch(g + m), ch(b + m), 255};
}

// A racer's photo, 40 x 40: a framed head in a helmet, colours from the name.
void DrawPhoto(Image& img, int ox, int oy, const std::string& name) {
  // One hash supplies every varying trait, read at different shifts so that background, helmet,
  // skin and beard don't all change in step. Altering a shift or a modulus redraws the existing
  // racers' faces.
  const std::uint32_t h = HashName(name);
  const bool hero = name == "Gorm" || name == "Valix";
  const Rgba frame{40, 30, 24, 255}, back = Hue(static_cast<float>(h % 360) / 360.0f, 0.35f, 0.9f);
  const Rgba helmet = name == "Gorm"    ? Rgba{200, 60, 40, 255}
                      : name == "Valix" ? Rgba{60, 110, 210, 255}
                                        : Hue(static_cast<float>((h >> 9) % 360) / 360.0f, 0.75f, 0.85f);
  // The hue is fixed and the rest varies within limits: saturation from 0.35 to 0.64 and value
  // from 0.55 to 0.94.
  const Rgba skin = Hue(0.07f, 0.35f + static_cast<float>((h >> 3) % 30) / 100.0f,
                        0.55f + static_cast<float>((h >> 5) % 40) / 100.0f);
  img.Rect(ox, oy, 40, 40, frame);
  img.Rect(ox + 2, oy + 2, 36, 36, back);
  img.Rect(ox + 8, oy + 30, 24, 8, Shade(helmet, 0.7f));  // shoulders
  // The order of painting builds the head: the helmet overlaps the shoulders, the face is set into
  // the helmet, and the goggles go over the face.
  img.Disc(static_cast<float>(ox) + 20, static_cast<float>(oy) + 19, 11, helmet);
  img.Rect(ox + 12, oy + 17, 16, 10, skin);              // face in the helmet's opening
  img.Rect(ox + 11, oy + 14, 18, 4, {30, 30, 40, 230});  // goggles' strap
  img.Disc(static_cast<float>(ox) + 16, static_cast<float>(oy) + 16, 2.5f, {170, 220, 240, 255});
  img.Disc(static_cast<float>(ox) + 24, static_cast<float>(oy) + 16, 2.5f, {170, 220, 240, 255});
  if (hero || (h >> 12) % 3 == 0) img.Rect(ox + 14, oy + 25, 12, 2, Shade(skin, 0.6f));  // a beard line
  img.Rect(ox + 17, oy + 23, 6, 1, {120, 40, 40, 255});                                  // mouth
}

// One spectator's body, 14 x 16, pivot at the bottom centre: `arms` 0 low, 1 waving, 2 up.
void DrawBody(Image& img, int ox, int oy, const Rgba& shirt, const Rgba& skin, const Rgba& hair, bool longHair,
              int arms) {
  img.Rect(ox + 4, oy + 7, 6, 9, shirt);  // torso
  img.Disc(static_cast<float>(ox) + 7, static_cast<float>(oy) + 4.5f, 3, skin);
  img.Rect(ox + 4, oy + 1, 6, 2, hair);
  if (longHair) {
    img.Rect(ox + 3, oy + 2, 2, 6, hair);
    img.Rect(ox + 9, oy + 2, 2, 6, hair);
  }
  // The arms are 7 pixels tall in all three poses and just start higher: row 8 beside the torso,
  // row 4 when waving, row 1 level with the hair. Lowered arms take the shirt's colour, raised
  // ones show skin.
  const int armTop = arms == 2 ? 1 : arms == 1 ? 4 : 8;
  img.Rect(ox + 2, oy + armTop, 2, 7, arms == 0 ? shirt : skin);
  img.Rect(ox + 10, oy + armTop, 2, 7, arms == 0 ? shirt : skin);
}

// Legs, 14 x 16, pivot at the top centre: standing (long) or sitting (short, knees forward).
void DrawLegs(Image& img, int ox, int oy, const Rgba& trousers, bool sitting) {
  const Rgba shoe{40, 30, 30, 255};
  // Both poses start at the top row, so legs and a body placed at the same point meet at the hip.
  // Sitting legs end after 5 rows, standing ones fill all 16.
  if (sitting) {
    img.Rect(ox + 4, oy, 6, 3, trousers);
    img.Rect(ox + 4, oy + 3, 2, 2, shoe);
    img.Rect(ox + 8, oy + 3, 2, 2, shoe);
  } else {
    img.Rect(ox + 4, oy, 2, 14, trousers);
    img.Rect(ox + 8, oy, 2, 14, trousers);
    img.Rect(ox + 3, oy + 14, 3, 2, shoe);
    img.Rect(ox + 8, oy + 14, 3, 2, shoe);
  }
}

// Creates the folder first, so main has to write each PNG before opening the .json beside it.
// Returns false when the image can't be written; failure to make the folder throws.
bool WritePng(const fs::path& path, const Image& img) {
  fs::create_directories(path.parent_path());
  return stbi_write_png(path.string().c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_racetrack <content dir> <generated dir>\n");
    return 2;
  }
  const fs::path content = argv[1], generated = argv[2];
  const fs::path desc = content / "sprites" / "racetrack.txt", scenePath = content / "scenes" / "LVL_DUNEBUGGY.json";
  const fs::path outBuggies = generated / "sprites" / "buggies.png", outTrack = generated / "sprites" / "racetrack.png";
  const fs::path outPhotos = generated / "sprites" / "racers.png",
                 outScenery = generated / "sprites" / "racescenery.png";
  // The tool's own binary counts as a source, so rebuilding it, for instance after a change to the
  // headings or racer names compiled in, redraws the art.
  const fs::path self = argv[0];
  // One stale or missing PNG causes all four sheets to be drawn again.
  bool fresh = true;
  for (const fs::path& out : {outBuggies, outTrack, outPhotos, outScenery})
    fresh = fresh && UpToDate(out, {desc, scenePath, self});
  if (fresh) return 0;

  std::map<std::string, Rgba> pal;
  std::vector<std::pair<std::string, std::string>> bodies;  // name, body colour
  std::vector<Box> boxes;
  // Used when the description has no track line. They give 1024 / 204.8 = 5 pixels per unit on the
  // ground.
  float trackWidth = 16, unitsPerMap = 204.8f;
  int mapPixels = 1024;
  std::ifstream in(desc);
  if (!in) {
    std::fprintf(stderr, "gen_racetrack: %s is missing\n", desc.string().c_str());
    return 1;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string cmd;
    // Blank lines and lines starting with # are skipped; unknown commands fall through the chain
    // below and are ignored.
    if (!(ls >> cmd) || cmd[0] == '#') continue;
    if (cmd == "color") {
      std::string n, v;
      ls >> n >> v;
      pal[n] = Hex(v);
    } else if (cmd == "body") {
      std::string n, v;
      ls >> n >> v;
      bodies.emplace_back(n, v);
    } else if (cmd == "box") {
      Box b;
      ls >> b.lo.x >> b.lo.y >> b.lo.z >> b.hi.x >> b.hi.y >> b.hi.z >> b.colour;
      boxes.push_back(b);
    } else if (cmd == "track") {
      // Road width in world units, then the side of the square map in units and in pixels. Their
      // ratio fixes the scale of everything stamped on the ground.
      ls >> trackWidth >> unitsPerMap >> mapPixels;
    }
  }

  // Buggies: a row of heading frames per body colour, 64 x 64 pixels, pivot at the ground point.
  const std::vector<float> headings = qor::buggy::AllHeadings();
  constexpr int kCell = 64;
  // One column per heading and one row per body, plus a last row whose first cell holds the
  // shadow.
  Image sheet(kCell * static_cast<int>(headings.size()), kCell * (static_cast<int>(bodies.size()) + 1));
  nlohmann::json sprites = nlohmann::json::array();
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    // A fresh copy for each row, so that boxes coloured "body" pick up this buggy's paint while
    // the shared palette stays unchanged.
    std::map<std::string, Rgba> p = pal;
    p["body"] = Hex(bodies[b].second);
    for (std::size_t h = 0; h < headings.size(); ++h) {
      const int x = static_cast<int>(h) * kCell, y = static_cast<int>(b) * kCell;
      DrawBuggy(sheet, x + kCell / 2, y + 44, headings[h], boxes, p);
      // The number in the sprite's name is the index into AllHeadings(), so reordering that list
      // changes which picture each name stands for. The pivot repeats the origin given to
      // DrawBuggy, which keeps the ground point still as the frames change.
      sprites.push_back({{"name", "buggy_" + bodies[b].first + "_" + std::to_string(h)},
                         {"rect", {x, y, kCell, kCell}},
                         {"pivot", {kCell / 2, 44}}});
    }
  }
  // The shadow: a soft dark disc, drawn flat on the ground.
  const int shadowY = kCell * static_cast<int>(bodies.size());
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      // An ellipse with radii of 22 and 30 pixels, centred at 31.5, the middle of a 64 pixel cell.
      const float dx = (static_cast<float>(x) - 31.5f) / 22.0f, dy = (static_cast<float>(y) - 31.5f) / 30.0f;
      const float d = dx * dx + dy * dy;
      // d is already a squared distance, so squaring it again keeps the middle nearly even and
      // fades mostly near the rim: halfway out d is 0.25 and alpha 103, against 110 in the centre
      // and 0 at the edge.
      if (d < 1) sheet.Put(x, shadowY + y, {20, 12, 4, static_cast<std::uint8_t>(110 * (1 - d * d))});
    }
  sprites.push_back({{"name", "shadow"}, {"rect", {0, shadowY, kCell, kCell}}, {"pivot", {32, 32}}});
  if (!WritePng(outBuggies, sheet)) return 1;
  nlohmann::json col = {{"name", "buggies"},
                        {"texture", "sprites/buggies"},
                        {"size", {sheet.w, sheet.h}},
                        {"pixelsPerUnit", 10},
                        {"sprites", sprites}};
  std::ofstream(generated / "sprites" / "buggies.json") << col.dump(1) << "\n";

  // Ground: sand with ripples, the circuit with kerbs, tyre walls and scenery off the track.
  nlohmann::json scene;
  // A missing scene file ends here too, because parsing an empty stream throws.
  try {
    std::ifstream(scenePath) >> scene;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_racetrack: %s: %s\n", scenePath.string().c_str(), e.what());
    return 1;
  }
  const float ppu = static_cast<float>(mapPixels) / unitsPerMap;
  Image ground(mapPixels, mapPixels);
  const Rgba sand = pal.count("sand") ? pal["sand"] : Rgba{222, 190, 120, 255};
  for (int y = 0; y < mapPixels; ++y)
    for (int x = 0; x < mapPixels; ++x) {
      // Shifting the sine's phase row by row makes the bands waver instead of running straight.
      // The 0.7 threshold below darkens about a quarter of the sand.
      const float ripple = std::sin(static_cast<float>(x) * 0.09f + std::sin(static_cast<float>(y) * 0.05f) * 2.0f);
      ground.Put(x, y, Shade(sand, ripple > 0.7f ? 0.93f : 1.0f));
    }
  const std::vector<V3> route = SampleRoute(Waypoints(scene), 0.25f);
  // Paints a disc given in world units. World z runs to the right in the image and x downwards,
  // matching the race camera's view, with the world's origin at the top left corner. At 5 pixels a
  // unit, x = 10 and z = 40 land on pixel (200, 50). A radius that rounds down to 0 still marks
  // one pixel.
  auto stamp = [&](float wx, float wz, float radius, const Rgba& c) {
    const int cx = static_cast<int>(wz * ppu), cy = static_cast<int>(wx * ppu), r = static_cast<int>(radius * ppu);
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) ground.Put(cx + x, cy + y, c);
  };
  // The kerbs are a wider band laid along the whole route before the road covers its middle,
  // leaving a rim of 0.8 units. Merging the two loops would let each kerb disc paint over road
  // already drawn.
  for (std::size_t i = 0; i < route.size(); ++i) {
    // The colour changes every 12 samples, about 3 units at the 0.25 step.
    const bool red = (i / 12) % 2 == 0;
    stamp(route[i].x, route[i].z, trackWidth / 2 + 0.8f, red ? pal["kerbA"] : pal["kerbB"]);
  }
  for (const V3& p : route) stamp(p.x, p.z, trackWidth / 2, pal["track"]);
  // Every sixth sample, about 1.5 units apart, gets a dot 1.2 units wide, which gives a broken
  // dark line down the middle.
  for (std::size_t i = 0; i < route.size(); i += 6) stamp(route[i].x, route[i].z, 0.6f, pal["trackDark"]);
  // Dunes (soft sand that narrows the steering) and oil patches, where the scene's volumes are.
  for (const auto& o : scene.value("objects", nlohmann::json::array())) {
    // Set by the component's type, and left empty for scene objects that are neither dune nor oil,
    // which are then skipped.
    std::string kind;
    std::vector<float> size{0, 0, 0};
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      const std::string t = c.value("type", "");
      if (t == "DuneBuggedGroundMaterial" || t == "DuneBuggedObstacle_Oil") kind = t;
      if (t == "BoxCollider") size = c.value("size", size);
    }
    if (kind.empty() || size.size() != 3) continue;
    const auto p = o.value("position", std::vector<float>{0, 0, 0});
    if (p.size() != 3) continue;
    const bool oil = kind == "DuneBuggedObstacle_Oil";
    const Rgba c = oil ? Rgba{26, 22, 30, 235} : Shade(sand, 1.08f);
    // Seeding from the object's name gives each patch its own shape that survives moving it in the
    // scene; renaming the object reshapes it.
    std::uint32_t zs = HashName(o.value("name", ""));
    const float hx = size[0] / 2, hz = size[2] / 2;
    for (int k = 0; k < (oil ? 9 : 40); ++k) {
      zs = zs * 1664525u + 1013904223u;
      // The low bits of such a generator repeat quickly, so they are dropped. The remaining 24
      // bits fit a float exactly and map to -1 up to just under 1; 8388608 gives 0.
      const float u = static_cast<float>(zs >> 8) / 16777216.0f * 2 - 1;
      zs = zs * 1664525u + 1013904223u;
      const float v = static_cast<float>(zs >> 8) / 16777216.0f * 2 - 1;
      // Centres stay within 60 percent of the half size, and the radius follows the shorter side.
      // With hx = 2 and hz = 4 a dune's discs sit up to 1.2 from the middle in x with radius 1, so
      // the rounded edge reaches about 2.2, slightly beyond the box.
      stamp(p[0] + u * hx * 0.6f, p[2] + v * hz * 0.6f, std::min(hx, hz) * (oil ? 0.45f : 0.5f), c);
    }
    if (!oil)
      for (float d = -hz; d < hz; d += 1.2f) stamp(p[0] + std::sin(d) * hx * 0.3f, p[2] + d, 0.25f, Shade(sand, 0.9f));
    else
      stamp(p[0] - 0.4f, p[2] - 0.6f, std::min(hx, hz) * 0.15f, {90, 80, 120, 200});  // a sheen
  }
  // Start line: a chequered band across the first waypoint.
  if (route.size() > 2) {
    const V3 a = route[0], b = route[1];
    const float dx = b.x - a.x, dz = b.z - a.z, len = std::sqrt(dx * dx + dz * dz);
    // The direction of travel turned a quarter in the ground plane: for a route heading along +z
    // this is (-1, 0), so s runs across the road and t along it.
    const float nx = -dz / len, nz = dx / len;
    for (float s = -trackWidth / 2; s < trackWidth / 2; s += 0.4f)
      for (float t = 0; t < 1.6f; t += 0.4f) {
        // Squares are 0.8 units wide, two stamps each way. The offset of 100 keeps the sum
        // positive: casting truncates towards zero, so without it the squares on either side of s
        // = 0 would merge into one.
        const bool white = (static_cast<int>((s + 100) / 0.8f) + static_cast<int>(t / 0.8f)) % 2 == 0;
        stamp(a.x + nx * s + dx / len * t, a.z + nz * s + dz / len * t, 0.2f,
              white ? Rgba{250, 250, 250, 255} : Rgba{20, 20, 20, 255});
      }
  }
  // Scenery: rocks and cacti where no track is, from a fixed-seed generator.
  std::uint32_t seed = 12345;
  // Yields 0 up to just under 1 and advances the shared seed. Adding or removing a call shifts
  // every later draw, and with it the rest of the scenery.
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  // 260 is the number of attempts, not of props, since places too near the road are dropped.
  for (int i = 0; i < 260; ++i) {
    const float wx = rnd() * unitsPerMap, wz = rnd() * unitsPerMap;
    // Kept as a squared distance so that one square root per attempt is enough. Checking every
    // fourth sample, about a unit apart, is fine enough for the margin below.
    float nearest = 1e9f;
    for (std::size_t k = 0; k < route.size(); k += 4)
      nearest = std::min(nearest, (route[k].x - wx) * (route[k].x - wx) + (route[k].z - wz) * (route[k].z - wz));
    // Leaves 3 units clear beyond the road's edge, so with a width of 16 nothing is centred within
    // 11 units of the sampled centre line.
    if (std::sqrt(nearest) < trackWidth / 2 + 3) continue;
    if (rnd() < 0.6f) {
      stamp(wx, wz, 0.9f + rnd(), pal["rock"]);
      // A smaller, lighter disc shifted up and to the left reads as the sunlit side of the rock.
      stamp(wx - 0.3f, wz - 0.3f, 0.5f, Shade(pal["rock"], 1.2f));
    } else {
      stamp(wx, wz, 0.7f, pal["cactus"]);
      // The arms are offset in z, which is left and right in the image.
      stamp(wx, wz + 0.9f, 0.45f, pal["cactus"]);
      stamp(wx, wz - 0.9f, 0.45f, pal["cactus"]);
    }
  }
  if (!WritePng(outTrack, ground)) return 1;
  nlohmann::json track = {
      {"name", "racetrack"},
      {"texture", "sprites/racetrack"},
      {"size", {mapPixels, mapPixels}},
      {"pixelsPerUnit", ppu},
      {"sprites", {{{"name", "ground"}, {"rect", {0, 0, mapPixels, mapPixels}}, {"pivot", {0, 0}}}}}};
  std::ofstream(generated / "sprites" / "racetrack.json") << track.dump(1) << "\n";

  // Photos for the board: one per racer name, the heroes' and the stand-in's.
  std::vector<std::string> names(qor::buggy::kRacerNames.begin(), qor::buggy::kRacerNames.end());
  names.insert(names.end(), qor::buggy::kOtherPhotos.begin(), qor::buggy::kOtherPhotos.end());
  // Five photos to a row, with the row count rounded up: 11 names need (11 + 4) / 5 = 3 rows.
  Image photos(40 * 5, 40 * static_cast<int>((names.size() + 4) / 5));
  nlohmann::json photoSprites = nlohmann::json::array();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int x = static_cast<int>(i % 5) * 40, y = static_cast<int>(i / 5) * 40;
    DrawPhoto(photos, x, y, names[i]);
    // The racer's name itself is the sprite's name, so a photo is looked up by the same text that
    // seeds its colours.
    photoSprites.push_back({{"name", names[i]}, {"rect", {x, y, 40, 40}}, {"pivot", {20, 20}}});
  }
  if (!WritePng(outPhotos, photos)) return 1;
  std::ofstream(generated / "sprites" / "racers.json") << nlohmann::json{{"name", "racers"},
                                                                         {"texture", "sprites/racers"},
                                                                         {"size", {photos.w, photos.h}},
                                                                         {"pixelsPerUnit", 1},
                                                                         {"sprites", photoSprites}}
                                                              .dump(1)
                                                       << "\n";

  // Scenery: spectators by the names the crowd asks for, and the obstacles.
  Image scenery(16 * 16, 16 * 8);
  nlohmann::json sceneSprites = nlohmann::json::array();
  // Next free cell, counted row by row. The sheet has 16 x 8 = 128 cells and the code below takes
  // 50: 22 for the first crowd set, 25 for the second, the bench and two obstacles.
  int cell = 0;
  // Claims the next cell, records its sprite under the given name and returns the cell's top left
  // pixel for the caller to draw at. It doesn't check for a full sheet, so additions must stay
  // within the 128 cells.
  auto place = [&](const std::string& name, int px, int py) {
    const int x = (cell % 16) * 16, y = (cell / 16) * 16;
    ++cell;
    sceneSprites.push_back({{"name", name}, {"rect", {x, y, 16, 16}}, {"pivot", {px, py}}});
    return std::array<int, 2>{x, y};
  };
  const Rgba shirts[5] = {
      {200, 50, 50, 255}, {50, 120, 200, 255}, {240, 200, 60, 255}, {70, 160, 80, 255}, {220, 90, 170, 255}};
  const Rgba skins[5] = {
      {240, 200, 160, 255}, {200, 150, 110, 255}, {150, 100, 70, 255}, {230, 180, 140, 255}, {250, 210, 180, 255}};
  const Rgba hairs[5] = {
      {60, 40, 20, 255}, {20, 20, 20, 255}, {180, 140, 60, 255}, {120, 60, 30, 255}, {200, 80, 40, 255}};
  // The two sets' sprite names differ in more than the set's tag: the first gives
  // "lvl_racetrack_crowdC01_001" and the second "lvl_racetrack_crowd_A01_001". Tidying the
  // prefixes would break lookups by name.
  for (const std::string set : {"C0", "_A0"}) {
    const std::string base = set == "C0" ? "lvl_racetrack_crowdC0" : "lvl_racetrack_crowd_A0";
    const std::size_t bodies = set == "C0" ? 4 : 5;
    for (std::size_t n = 1; n <= bodies; ++n)
      for (int f = 1; f <= 3; ++f) {
        const auto at = place(base + std::to_string(n) + "_00" + std::to_string(f), 8, 16);
        // The first set starts two places further into the colour tables, so equal numbers in the
        // two sets look different: its four bodies use entries 2, 3, 4 and 0.
        const std::size_t k = (n - 1 + (set == "C0" ? 2 : 0)) % 5;
        // The figure is 14 pixels wide in a 16 pixel cell, so one pixel of offset puts its middle
        // on the pivot at 8. Frames 1 to 3 map to arm poses 0 to 2, and long hair falls to the
        // fifth body, which the first set lacks.
        DrawBody(scenery, at[0] + 1, at[1], shirts[k], skins[k], hairs[k], n == 5, f - 1);
      }
    const std::string stand = set == "C0" ? "lvl_racetrack_legs_stand" : "lvl_racetrack_crowd_legs_stand";
    for (std::size_t n = 1; n <= 5; ++n) {
      // Trousers reuse a shirt colour, darkened to 55 percent and picked three entries after the
      // shirt of the same number in the second set, so the two don't match: number 1 wears shirt 0
      // with trousers from entry 3.
      const Rgba trousers = Shade(shirts[(n + 2) % 5], 0.55f);
      auto at = place(stand + set + std::to_string(n), 8, 0);
      DrawLegs(scenery, at[0] + 1, at[1], trousers, false);
      at = place("lvl_racetrack_crowd_legs_sit" + set + std::to_string(n), 8, 0);
      DrawLegs(scenery, at[0] + 1, at[1], trousers, true);
    }
  }
  {
    // A wooden bench under the seated spectators.
    const auto at = place("lvl_racetrack_bench", 8, 12);
    scenery.Rect(at[0], at[1] + 8, 16, 3, {150, 100, 55, 255});
    scenery.Rect(at[0] + 1, at[1] + 11, 2, 5, {110, 70, 40, 255});
    scenery.Rect(at[0] + 13, at[1] + 11, 2, 5, {110, 70, 40, 255});
  }
  {
    // Obstacles, drawn like the buggies for the race camera: a stack of tyres and an oil drum.
    std::map<std::string, Rgba> props = pal;
    props["drum"] = {60, 110, 180, 255};
    props["band"] = {220, 220, 230, 255};
    const std::vector<Box> tyres = {{{-0.6f, 0.0f, -0.6f}, {0.6f, 0.4f, 0.6f}, "tyre"},
                                    {{-0.55f, 0.4f, -0.55f}, {0.55f, 0.8f, 0.55f}, "tyre"},
                                    {{-0.6f, 0.8f, -0.6f}, {0.6f, 1.2f, 0.6f}, "tyre"}};
    const std::vector<Box> drum = {{{-0.45f, 0.0f, -0.45f}, {0.45f, 1.3f, 0.45f}, "drum"},
                                   {{-0.47f, 0.4f, -0.47f}, {0.47f, 0.5f, 0.47f}, "band"},
                                   {{-0.47f, 0.9f, -0.47f}, {0.47f, 1.0f, 0.47f}, "band"}};
    auto at = place("obstacle_tyres", 8, 13);
    // A yaw of 20 degrees turns two sides towards the camera besides the top, which gives the
    // props more shape than a square-on view.
    DrawBuggy(scenery, at[0] + 8, at[1] + 13, 20, tyres, props);
    at = place("obstacle_drum", 8, 13);
    DrawBuggy(scenery, at[0] + 8, at[1] + 13, 20, drum, props);
  }
  if (!WritePng(outScenery, scenery)) return 1;
  std::ofstream(generated / "sprites" / "racescenery.json") << nlohmann::json{{"name", "racescenery"},
                                                                              {"texture", "sprites/racescenery"},
                                                                              {"size", {scenery.w, scenery.h}},
                                                                              {"pixelsPerUnit", 10},
                                                                              {"sprites", sceneSprites}}
                                                                   .dump(1)
                                                            << "\n";
  return 0;
}
