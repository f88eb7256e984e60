// Paints the highway chase's art: every lane car in its five headings (body, colourable overlay,
// two wheel frames, shadow), the heroes' open car with both heroes in either seat, the motorbike's
// rider, the road, pavement and beach tiles, the background layers, the street decorations and
// obstacles, and the chase HUD (distance bar, skill icons, speedometer, windscreen crack).
//
//   gen_highway <content dir> <generated dir>
//
// Reads <content>/sprites/highway.txt (colours and vehicle sizes); writes
// <generated>/sprites/highway.{png,json} (world, 16 pixels a unit) and
// <generated>/sprites/chasehud.{png,json} (screen, 1 pixel a unit). Deterministic; skipped when
// newer than its description.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/tools/Paint.h"

namespace fs = std::filesystem;

namespace {

using paint::Image;
using paint::Rgba;
using paint::Shade;

Rgba Hex(const std::string& s) { return paint::Hex(s, {255, 0, 255, 255}); }

// Sizes are in world units. The defaults stand when a vehicle line in the description stops early,
// because a failed read at the end of a line leaves the field untouched.
struct Vehicle {
  std::string stem, kind;
  float length = 4, width = 2, height = 1;
};

std::map<std::string, Rgba> g_colours;
// An unknown name yields opaque magenta, so a colour missing from the description shows up in the
// art instead of stopping the run.
Rgba C(const std::string& name) {
  auto it = g_colours.find(name);
  return it == g_colours.end() ? Rgba{255, 0, 255, 255} : it->second;
}

constexpr int kPpu = 16;
// Cosine of 45 degrees. Heights and widths are both foreshortened by it, as the camera looks down
// at that angle: a width of 2 units becomes 2 * 0.7071 * 16 = 23 pixels of roof.
constexpr float kCos = 0.70710678f;
// The two heading tables and kShear are read with the same index, so their order must stay in
// step. The wheel names start with a hyphen because a frame number follows them.
const char* const kHeadings[5] = {"_000", "_001-N", "_002-N", "_001-S", "_002-S"};
const char* const kWheelHeadings[5] = {"-000", "-001-N", "-002-N", "-001-S", "-002-S"};
// How far the front rises (pixels) in each heading: up the screen is negative.
constexpr int kShear[5] = {0, -3, -6, 3, 6};

// A vehicle's frame: its length along the picture's x, its near bottom edge, side and roof heights.
struct Frame {
  // bottom is the first row below the vehicle, counted down from the top of the picture.
  int w, h, x0, len, bottom, side, roof;
  // The pivot sits half the roof depth above the bottom edge, so it does not depend on the side
  // height.
  [[nodiscard]] int pivotY() const { return bottom - roof / 2; }
};

// Works out the picture size every layer of a vehicle shares. A 4 x 2 x 1 vehicle gives len 64,
// side 11, roof 23, w 80, h 68, bottom 60 and pivot row 49. The margins are 8 pixels at left,
// right and below, and 26 above the roof, which leaves room for cabins, heads and the shear.
Frame FrameOf(const Vehicle& v) {
  Frame f{};
  f.len = static_cast<int>(std::lround(v.length * kPpu));
  // The floor of 4 pixels keeps the insets taken from these heights in the painters from going
  // negative on very flat vehicles.
  f.side = std::max(4, static_cast<int>(std::lround(v.height * kCos * kPpu)));
  f.roof = std::max(4, static_cast<int>(std::lround(v.width * kCos * kPpu)));
  f.x0 = 8;
  f.w = f.len + 16;
  f.h = f.side + f.roof + 34;
  f.bottom = f.h - 8;
  return f;
}

// The parts of one vehicle, unsheared; each part is painted by a function into a blank frame.
using Painter = std::function<void(Image&, const Frame&, int wheelFrame)>;

// A single wheel is centred; otherwise the first goes at 18% of the length and any later one at
// 82%, so more than two would land on top of each other. TruckParts has its own loop for that
// reason.
void Wheels(Image& im, const Frame& f, int frame, int count, float radius) {
  const float r = radius;
  for (int k = 0; k < count; ++k) {
    const float cx = static_cast<float>(f.x0) + (count == 1 ? 0.5f : (k == 0 ? 0.18f : 0.82f)) * f.len;
    // Puts the lowest point of the tyre one pixel below the frame's bottom edge, whatever the
    // radius.
    const float cy = static_cast<float>(f.bottom) - r + 1;
    im.Disc(cx, cy, r, C("tyre"));
    im.Disc(cx, cy, r * 0.45f, C("hub"));
    // A mark on the hub that turns between the two frames.
    const float a = frame == 0 ? 0.0f : 1.5708f;
    // 1.5708 is a quarter turn: the mark sits to the right of the hub's centre in frame 0 and
    // below it in frame 1, so alternating the two reads as rolling.
    im.Rect(static_cast<int>(cx + std::cos(a) * r * 0.3f), static_cast<int>(cy + std::sin(a) * r * 0.3f), 1, 1,
            C("tyre"));
  }
}

// Centred 2 pixels right of the vehicle and 55% of its length in radius, so a rim of shadow shows
// past both ends.
void Shadow(Image& im, const Frame& f) {
  im.Ellipse(static_cast<float>(f.x0) + f.len * 0.5f + 2, static_cast<float>(f.bottom) - 1, f.len * 0.55f,
             f.roof * 0.35f + 2, C("shadow"));
}

// A box seen from the camera: side face below, roof above.
void Box(Image& im, int x, int len, int bottom, int side, int roof, const Rgba& c) {
  // The side face is darkened to 80% so the edge between it and the roof stays visible. The face
  // covers rows bottom - side to bottom - 1, and the roof starts directly above.
  im.Rect(x, bottom - side, len, side, Shade(c, 0.8f));
  im.Rect(x, bottom - side - roof, len, roof, c);
}

// The string in extras serves as the whole stem of the sprite's name; AddVehicle adds just the
// heading to it.
struct Parts {
  Painter body, overlay, wheels;
  std::vector<std::pair<std::string, Painter>> extras;  // suffix after the stem, painted like the body
};

// The painters copy the paint colour when they are built, so the colours must be loaded before
// this is called. All measurements come from the frame handed to each painter.
Parts SedanParts(const Frame& f, bool enemy) {
  Parts p;
  const Rgba paint = enemy ? C("enemy") : C("paint");
  p.body = [=](Image& im, const Frame& fr, int) {
    // Percentages multiply before dividing, since integer division first would give 0. With len 64
    // the cabin starts 19 pixels from the tail and is 26 long.
    const int cabin0 = fr.x0 + fr.len * 30 / 100, cabinLen = fr.len * 42 / 100;
    // The body ends 2 pixels above the frame's bottom, leaving the lower part of the tyres to show
    // beneath it.
    Box(im, fr.x0, fr.len, fr.bottom - 2, fr.side, fr.roof, paint);
    // Cabin: a raised box with glass on its side, a roof on top.
    Box(im, cabin0, cabinLen, fr.bottom - 2 - fr.side, fr.side * 6 / 10, fr.roof, Shade(paint, 1.05f));
    // Glass is inset from the cabin's side face, leaving a painted rim. With side 11 the cabin
    // face is 6 rows high and the glass 4.
    im.Rect(cabin0 + 2, fr.bottom - 2 - fr.side - fr.side * 6 / 10 + 1, cabinLen - 4, fr.side * 6 / 10 - 2, C("glass"));
    im.Rect(cabin0 + cabinLen / 2, fr.bottom - 2 - fr.side - fr.side * 6 / 10 + 1, 1, fr.side * 6 / 10 - 2,
            Shade(paint, 0.6f));
    // The picture's right end is the front of the vehicle, here and in the other painters; the
    // tail is at x0.
    im.Rect(fr.x0 + fr.len - 2, fr.bottom - fr.side, 2, 3, C("headlight"));
    im.Rect(fr.x0, fr.bottom - fr.side, 2, 3, C("taillight"));
    im.Rect(fr.x0 - 1, fr.bottom - 4, 3, 2, C("bumper"));
    im.Rect(fr.x0 + fr.len - 2, fr.bottom - 4, 3, 2, C("bumper"));
  };
  // For an ordinary car the overlay is a white mask over the painted panels, ready to be tinted.
  // An enemy gets stripes in a fixed colour instead.
  p.overlay = [=](Image& im, const Frame& fr, int) {
    if (enemy) {
      // Two racing stripes along the enemy's roof and a flash on its flank.
      im.Rect(fr.x0 + 2, fr.bottom - 2 - fr.side - fr.roof / 2 - 2, fr.len - 4, 2, C("enemystripe"));
      im.Rect(fr.x0 + 2, fr.bottom - 2 - fr.side - fr.roof / 2 + 2, fr.len - 4, 2, C("enemystripe"));
      im.Rect(fr.x0 + 4, fr.bottom - 2 - fr.side / 2, fr.len - 8, 2, C("enemystripe"));
      return;
    }
    const int cabin0 = fr.x0 + fr.len * 30 / 100, cabinLen = fr.len * 42 / 100;
    const Rgba w = C("white");
    // Covers roof and flank behind the cabin in one piece, stopping at row bottom - 5 so the sill
    // and bumpers stay outside the mask.
    im.Rect(fr.x0 + 2, fr.bottom - 2 - fr.side - fr.roof, cabin0 - fr.x0 - 2, fr.roof + fr.side - 3, w);
    im.Rect(cabin0 + cabinLen, fr.bottom - 2 - fr.side - fr.roof, fr.x0 + fr.len - 2 - cabin0 - cabinLen,
            fr.roof + fr.side - 3, w);
    // Raised by the height of the cabin's side face, so it covers the cabin roof and skips the
    // glass. The next rectangle resumes below the windows with the door.
    im.Rect(cabin0, fr.bottom - 2 - fr.side - fr.side * 6 / 10 - fr.roof, cabinLen, fr.roof, w);
    im.Rect(cabin0, fr.bottom - 2 - fr.side, cabinLen, fr.side - 3, w);
  };
  p.wheels = [=](Image& im, const Frame& fr, int frame) { Wheels(im, fr, frame, 2, fr.side * 0.45f + 1); };
  (void)f;
  return p;
}

// The trailer takes what the cab and the gap leave: at len 100 the cab is 22, the gap 2 and the
// trailer 76. The radius of the wheels is fixed, so it does not follow the vehicle's size.
Parts TruckParts() {
  Parts p;
  p.body = [](Image& im, const Frame& fr, int) {
    const int cabLen = fr.len * 22 / 100, gap = 2, trailerLen = fr.len - cabLen - gap;
    // Trailer: a tall white box with a blue band; cab: a red box at the front with a windscreen.
    Box(im, fr.x0, trailerLen, fr.bottom - 3, fr.side, fr.roof, C("trailer"));
    im.Rect(fr.x0 + 2, fr.bottom - 3 - fr.side / 2 - 3, trailerLen - 4, 6, C("trailerband"));
    const int cabX = fr.x0 + trailerLen + gap;
    // Cab and trailer share a bottom edge and roof depth; at 7/10 of the side height the cab's
    // roof lies lower in the picture.
    Box(im, cabX, cabLen, fr.bottom - 3, fr.side * 7 / 10, fr.roof, C("truckcab"));
    im.Rect(cabX + cabLen / 3, fr.bottom - 3 - fr.side * 7 / 10 + 2, cabLen * 2 / 3 - 2, fr.side * 3 / 10, C("glass"));
    im.Rect(cabX + cabLen - 2, fr.bottom - 8, 2, 3, C("headlight"));
    im.Rect(fr.x0, fr.bottom - 8, 2, 3, C("taillight"));
    im.Rect(fr.x0 + trailerLen, fr.bottom - 6, gap, 3, C("bumper"));
  };
  // The truck has nothing to tint, but AddVehicle still stores the blank picture, so the same set
  // of names exists for every vehicle.
  p.overlay = [](Image&, const Frame&, int) {};
  p.wheels = [](Image& im, const Frame& fr, int frame) {
    const float r = 7;
    // Axle positions as fractions of the length, from the tail: four under the trailer and the
    // last under the cab, which begins at about 78%.
    const float xs[] = {0.08f, 0.17f, 0.60f, 0.70f, 0.90f};
    for (float t : xs) {
      const float cx = static_cast<float>(fr.x0) + t * fr.len, cy = static_cast<float>(fr.bottom) - r + 1;
      im.Disc(cx, cy, r, C("tyre"));
      im.Disc(cx, cy, r * 0.45f, C("hub"));
      im.Rect(static_cast<int>(cx) + (frame == 0 ? 1 : 0), static_cast<int>(cy) + (frame == 0 ? 0 : 1), 1, 1,
              C("tyre"));
    }
  };
  return p;
}

// Everything is measured up from the bottom edge in fixed pixels; just the length of the vehicle
// stretches the drawing. The rider is painted apart, by AddRider.
Parts MotoParts() {
  Parts p;
  p.body = [](Image& im, const Frame& fr, int) {
    const int y = fr.bottom - 8;
    im.Rect(fr.x0 + 4, y, fr.len - 8, 3, C("bumper"));
    im.Rect(fr.x0 + fr.len * 45 / 100, y - 4, fr.len / 4, 4, C("paint"));
    im.Rect(fr.x0 + fr.len - 5, y - 8, 2, 8, C("hub"));
    im.Rect(fr.x0 + fr.len - 3, y - 3, 2, 2, C("headlight"));
    im.Rect(fr.x0 + 1, y - 1, 2, 2, C("taillight"));
  };
  p.overlay = [](Image& im, const Frame& fr, int) {
    const int y = fr.bottom - 8;
    // Must match the paint rectangle in the body exactly, or a tint would leave a fringe of the
    // original colour.
    im.Rect(fr.x0 + fr.len * 45 / 100, y - 4, fr.len / 4, 4, C("white"));
    im.Rect(fr.x0 + fr.len - 9, y - 5, 5, 4, C("white"));
  };
  p.wheels = [](Image& im, const Frame& fr, int frame) { Wheels(im, fr, frame, 2, 5); };
  return p;
}

// A seated hero: head and shoulders above the door line of the open car.
void Hero(Image& im, int cx, int seatY, bool gorm) {
  const Rgba skin = gorm ? C("gormskin") : C("valixskin");
  const Rgba hair = gorm ? C("gormhair") : C("valixhair");
  const Rgba shirt = gorm ? C("gormshirt") : C("valixshirt");
  // All hero shapes hang off these two sizes. The head's centre is placed head pixels above the
  // shoulders, so a larger head grows upward and still meets the shirt.
  const int shoulders = gorm ? 12 : 9, head = gorm ? 4 : 3;
  im.Rect(cx - shoulders / 2, seatY - 7, shoulders, 8, shirt);
  im.Disc(static_cast<float>(cx) + 0.5f, static_cast<float>(seatY - 7 - head), static_cast<float>(head) + 0.5f, skin);
  if (gorm) {
    // Hair is painted after the skin because it covers part of the head's disc.
    im.Rect(cx - head, seatY - 8 - head * 2, head * 2 + 1, 2, hair);  // flat top
    im.Rect(cx - head + 1, seatY - 8, head * 2 - 1, 2, hair);         // beard
  } else {
    im.Rect(cx - head - 1, seatY - 9 - head * 2 + 2, head * 2 + 3, 3, hair);  // quiff
    im.Rect(cx + head - 1, seatY - 8 - head, 3, 5, hair);                     // ponytail
  }
}

Parts HeroesParts() {
  Parts p;
  p.body = [](Image& im, const Frame& fr, int) {
    // The row where the side face meets the roof: the near edge of the open interior, from which
    // the seats and the figures are placed.
    const int top = fr.bottom - 2 - fr.side;
    Box(im, fr.x0, fr.len, fr.bottom - 2, fr.side, fr.roof, C("heroes"));
    // Open top: the seats sunk into the roof face, a windscreen frame ahead of them, chrome trim.
    im.Rect(fr.x0 + fr.len * 30 / 100, top - fr.roof + 2, fr.len * 40 / 100, fr.roof - 4, C("seat"));
    im.Rect(fr.x0 + fr.len * 70 / 100, top - fr.roof - 5, 2, fr.roof + 5, C("glasshi"));
    im.Rect(fr.x0, top + 1, fr.len, 1, C("heroestrim"));
    im.Rect(fr.x0 + fr.len - 2, fr.bottom - fr.side, 2, 3, C("headlight"));
    im.Rect(fr.x0, fr.bottom - fr.side, 2, 3, C("taillight"));
    im.Rect(fr.x0 + fr.len - 10, top - fr.roof, 3, fr.roof, C("heroestrim"));  // tail fins' chrome
  };
  p.overlay = [](Image&, const Frame&, int) {};
  p.wheels = [](Image& im, const Frame& fr, int frame) { Wheels(im, fr, frame, 2, fr.side * 0.5f + 1); };
  // The driver sits on the far side (higher in the picture), the passenger on the near side.
  auto seat = [](bool gorm, bool driver) {
    // Each call returns a painter for one hero in one seat. With a roof of 23 pixels the driver
    // sits 19 rows higher than the passenger and a tenth of the length further forward, so neither
    // figure hides the other's head completely.
    return [gorm, driver](Image& im, const Frame& fr, int) {
      const int top = fr.bottom - 2 - fr.side;
      const int cx = fr.x0 + fr.len * (driver ? 52 : 42) / 100;
      Hero(im, cx, driver ? top - fr.roof + 3 : top - 1, gorm);
    };
  };
  // Heroes are stored apart from the car so that either can take either seat. These names are
  // fixed rather than built from the vehicle's stem, so the description should hold one vehicle of
  // kind heroes to keep them unique.
  p.extras = {{"lvl_chase_gorm-driver", seat(true, true)},
              {"lvl_chase_valix-driver", seat(false, true)},
              {"lvl_chase_gorm-passenger", seat(true, false)},
              {"lvl_chase_valix-passenger", seat(false, false)}};
  return p;
}

// Slides whole columns up or down instead of rotating, which keeps upright edges upright and needs
// no resampling. The middle of the vehicle stays put and the ends move by the full shear in
// opposite directions.
Image Shear(const Image& src, int shear, int len, int x0) {
  Image out(src.w, src.h);
  for (int i = 0; i < src.w; ++i) {
    // Runs from -0.5 at the tail to 0.5 at the nose; doubled below, it scales the shear from -1 to
    // 1. With shear -6 the tail column drops 6 rows and the nose rises 6.
    const float t = len > 0 ? (static_cast<float>(i - x0) / static_cast<float>(len) - 0.5f) : 0.0f;
    const int dy = static_cast<int>(std::lround(static_cast<float>(shear) * t * 2));
    // j + dy can lie above or below the picture, so Set has to tolerate such rows.
    for (int j = 0; j < src.h; ++j) out.Set(i, j + dy, src.Get(i, j));
  }
  return out;
}

// Shelf packing into one sheet.
struct Sheet {
  Image img;
  // The next free corner, and the height of the tallest sprite on the current shelf.
  int x = 0, y = 0, rowH = 0;
  bool full = false;  // a sprite did not fit
  nlohmann::json sprites = nlohmann::json::array();
  explicit Sheet(int w, int h) : img(w, h) {}
  // Places sprites in call order, left to right, with a one-pixel gap. The pivot is in pixels from
  // the sprite's own top left corner. On failure nothing is stored and full stays set, so callers
  // can ignore the result and test full once at the end.
  bool Add(const std::string& name, const Image& part, int pivotX, int pivotY,
           const std::array<int, 4>& border = {0, 0, 0, 0}) {
    // A shelf of 80-pixel sprites in the 2048-wide sheet holds 25: the next would start at 25 * 81
    // = 2025 and end at 2105, so it wraps. A sprite must be no wider than the sheet, as the check
    // after the wrap is for height.
    if (x + part.w > img.w) {
      x = 0;
      y += rowH + 1;
      rowH = 0;
    }
    if (y + part.h > img.h) {
      std::fprintf(stderr, "gen_highway: no room for %s in the sheet\n", name.c_str());
      full = true;
      return false;
    }
    img.Blit(part, x, y);
    nlohmann::json s = {{"name", name}, {"rect", {x, y, part.w, part.h}}, {"pivot", {pivotX, pivotY}}};
    // The border is written just for sprites that set one; its absence means a plain sprite.
    if (border != std::array<int, 4>{0, 0, 0, 0}) s["border"] = border;
    sprites.push_back(s);
    x += part.w + 1;
    rowH = std::max(rowH, part.h);
    return true;
  }
};

// Adds 25 sprites per vehicle, five layers in five headings, plus five for each extra. All share
// one frame size and pivot, so drawing them at the same position lines them up.
void AddVehicle(Sheet& sheet, const Vehicle& v) {
  const Frame f = FrameOf(v);
  Parts parts;
  // Any kind not named here is painted as an ordinary sedan.
  if (v.kind == "truck")
    parts = TruckParts();
  else if (v.kind == "moto")
    parts = MotoParts();
  else if (v.kind == "heroes")
    parts = HeroesParts();
  else
    parts = SedanParts(f, v.kind == "enemy");
  auto paint = [&](const Painter& p, int wheelFrame) {
    Image im(f.w, f.h);
    p(im, f, wheelFrame);
    return im;
  };
  // The pivot column is the one Shear leaves in place, so the vehicle turns about its middle
  // without jumping between headings.
  const int px = f.x0 + f.len / 2, py = f.pivotY();
  const Image body = paint(parts.body, 0), overlay = paint(parts.overlay, 0);
  const Image wheels[2] = {paint(parts.wheels, 0), paint(parts.wheels, 1)};
  Image shadow(f.w, f.h);
  Shadow(shadow, f);
  for (int d = 0; d < 5; ++d) {
    const std::string h = kHeadings[d];
    sheet.Add(v.stem + h, Shear(body, kShear[d], f.len, f.x0), px, py);
    sheet.Add(v.stem + "_precolor" + h, Shear(overlay, kShear[d], f.len, f.x0), px, py);
    // The shadow lies on the ground and is stored unsheared, the same picture under each heading's
    // name.
    sheet.Add(v.stem + "_shadow" + h, shadow, px, py);
    for (int k = 0; k < 2; ++k)
      sheet.Add(v.stem + "_wheels" + kWheelHeadings[d] + (k == 0 ? "_001" : "_002"),
                Shear(wheels[k], kShear[d], f.len, f.x0), px, py);
    for (const auto& [stem, painter] : parts.extras)
      sheet.Add(stem + h, Shear(paint(painter, 0), kShear[d], f.len, f.x0), px, py);
  }
}

// Uses the motorbike's frame, pivot and shear so the rider's parts fall into place on the bike.
// Clothes are separate white pictures that can be tinted one by one; the visor keeps its own
// colour.
void AddRider(Sheet& sheet, const std::string& stem, const Vehicle& moto) {
  const Frame f = FrameOf(moto);
  const int px = f.x0 + f.len / 2, py = f.pivotY();
  // Matches MotoParts: 45% along the length and 12 rows up is the top left corner of the bike's
  // painted block. Move one and the other must follow.
  const int cx = f.x0 + f.len * 45 / 100, seat = f.bottom - 12;
  const std::vector<std::pair<std::string, std::function<void(Image&)>>> parts = {
      {"_jacket", [&](Image& im) { im.Rect(cx - 3, seat - 9, 7, 9, C("white")); }},
      {"_helmet",
       [&](Image& im) { im.Disc(static_cast<float>(cx) + 1.5f, static_cast<float>(seat - 13), 4, C("white")); }},
      {"_pants", [&](Image& im) { im.Rect(cx - 2, seat, 8, 3, C("white")); }},
      {"_shoes", [&](Image& im) { im.Rect(cx + 5, seat + 3, 3, 2, C("white")); }},
      {"_precolor", [&](Image& im) { im.Rect(cx + 3, seat - 14, 3, 2, C("visor")); }},
  };
  for (int d = 0; d < 5; ++d)
    for (const auto& [suffix, painter] : parts) {
      Image im(f.w, f.h);
      painter(im);
      sheet.Add(stem + suffix + kHeadings[d], Shear(im, kShear[d], f.len, f.x0), px, py);
    }
}

// --- ground, background and props -----------------------------------------------------------------

Image RoadTile() {
  // 8 units of road (x of the picture) by the 16 units from the far edge (top) to the near edge.
  Image im(128, 256);
  im.Rect(0, 0, 128, 256, C("road"));
  // Scatters lighter specks without a random source, so each run gives the same picture. Column 4
  // starts at row 28 % 11 = 6 and repeats every 11 rows, each speck nudged right by up to 2
  // pixels.
  for (int i = 0; i < 128; i += 4)
    for (int j = (i * 7) % 11; j < 256; j += 11) im.Put(i + (j % 3), j, Shade(C("road"), 1.12f));
  im.Rect(0, 3, 128, 3, C("roadline"));
  im.Rect(0, 250, 128, 3, C("roadline"));
  // Three dividers split the 16 units into four lanes of 64 pixels. Each dash is 48 pixels,
  // leaving a gap of 80 once the tile repeats.
  for (int lane = 1; lane <= 3; ++lane) im.Rect(8, lane * 64 - 1, 48, 3, lane == 2 ? C("laneline") : C("roadline"));
  return im;
}

Image SidewalkTile() {
  Image im(128, 256);
  im.Rect(0, 0, 128, 256, C("sidewalk"));
  // Slabs are 2 units square. Lines are drawn at the start of each slab and not at the tile's far
  // end, so repeated tiles do not show a double seam.
  for (int j = 0; j < 256; j += 32) im.Rect(0, j, 128, 1, C("sidewalkline"));
  for (int i = 0; i < 128; i += 32) im.Rect(i, 0, 1, 256, C("sidewalkline"));
  im.Rect(0, 248, 128, 8, Shade(C("sidewalk"), 0.75f));  // kerb by the road
  return im;
}

Image BeachTile() {
  Image im(128, 160);
  im.Rect(0, 0, 128, 160, C("sand"));
  im.Rect(0, 0, 128, 6, Shade(C("sidewalk"), 0.75f));
  // The sine completes two full periods in 128 pixels, so the ripples meet across the tile's left
  // and right edges. Adding j shifts the phase from one ripple to the next.
  for (int j = 24; j < 160; j += 22)
    for (int i = 0; i < 128; ++i)
      im.Put(i, j + static_cast<int>(std::lround(2 * std::sin(i * 6.2832f / 64.0f + j))), C("sandwave"));
  return im;
}

// The five background layers, nearest first, and the two sky layers; tiles 128 pixels wide.
Image Layer(int k) {
  // Indexed by k, which must be 0 to 4; main stores them as bg1 to bg5.
  const int heights[5] = {14, 40, 46, 54, 64};
  Image im(128, heights[k]);
  const int h = im.h;
  switch (k) {
    case 4:  // sky: a warm gradient
      for (int j = 0; j < h; ++j) {
        // t stays below 1, so the colour runs from (90, 80, 170) at the top to (237, 168, 130) on
        // the last row and each channel fits in a byte.
        const float t = static_cast<float>(j) / static_cast<float>(h);
        im.Rect(0, j, 128, 1,
                Rgba{static_cast<std::uint8_t>(90 + 150 * t), static_cast<std::uint8_t>(80 + 90 * t),
                     static_cast<std::uint8_t>(170 - 40 * t), 255});
      }
      break;
    case 3:  // far skyline
      // Spacing and height come from the building's number b, giving an irregular but repeatable
      // skyline: heights of 14 and 29 for the first two, starting at 0 and 12.
      for (int i = 0, b = 0; i < 128; i += 12 + (b * 5) % 9, ++b) {
        const int bh = 14 + (b * 37) % 22;
        im.Rect(i, h - bh, 10 + (b % 3) * 2, bh, Rgba{120, 96, 150, 255});
      }
      break;
    case 2:  // pastel hotels with windows
      for (int i = 0, b = 0; i < 128; i += 34, ++b) {
        const int bh = 24 + (b * 13) % 18;
        const Rgba c = b % 2 ? Rgba{247, 170, 190, 255} : Rgba{140, 220, 210, 255};
        im.Rect(i + 2, h - bh, 28, bh, c);
        for (int wy = h - bh + 4; wy < h - 4; wy += 6)
          for (int wx = i + 5; wx < i + 28; wx += 6) im.Rect(wx, wy, 3, 3, Rgba{60, 80, 120, 255});
      }
      break;
    case 1:  // palms
      for (int i = 10; i < 128; i += 42) {
        im.Rect(i, h - 36, 3, 36, Rgba{110, 80, 50, 255});
        for (int l = -3; l <= 3; ++l) im.Rect(i + 1 + l * 3, h - 38 + std::abs(l) * 2, 4, 3, Rgba{40, 140, 70, 255});
      }
      break;
    default:  // a rail along the far pavement
      im.Rect(0, 2, 128, 3, Rgba{235, 235, 240, 255});
      for (int i = 0; i < 128; i += 16) im.Rect(i, 2, 2, h - 2, Rgba{200, 200, 210, 255});
      break;
  }
  return im;
}

Image Clouds() {
  Image im(128, 40);
  for (int c = 0; c < 3; ++c) {
    // Positions keep every puff between x 2 and 120, so no cloud is cut at the tile's edge.
    const float x = 16.0f + c * 44, y = 12.0f + (c % 2) * 10;
    im.Ellipse(x, y, 14, 5, Rgba{255, 240, 245, 220});
    im.Ellipse(x + 8, y - 3, 8, 5, Rgba{255, 245, 250, 220});
  }
  return im;
}

Image Sun() {
  Image im(40, 40);
  im.Disc(20, 20, 16, Rgba{255, 214, 90, 255});
  // Zero-alpha bands, two rows in every four, slice the lower half of the disc into stripes. This
  // depends on Rect storing the colour rather than blending it.
  for (int j = 22; j < 36; j += 4) im.Rect(0, j, 40, 2, Rgba{0, 0, 0, 0});
  return im;
}

Image Palm() {
  Image im(40, 88);
  im.Rect(18, 24, 4, 64, Rgba{120, 86, 52, 255});
  // Each step away from the trunk drops the frond 3 pixels, forming the drooping crown.
  for (int l = -4; l <= 4; ++l) im.Rect(18 + l * 4, 20 + std::abs(l) * 3, 6, 4, Rgba{36, 150, 74, 255});
  return im;
}

Image Lamp() {
  Image im(24, 88);
  im.Rect(10, 8, 3, 80, Rgba{70, 74, 88, 255});
  im.Rect(10, 6, 12, 3, Rgba{70, 74, 88, 255});
  im.Rect(18, 8, 5, 3, Rgba{255, 240, 160, 255});
  return im;
}

Image Cone() {
  Image im(16, 20);
  for (int j = 0; j < 16; ++j)
    im.Rect(8 - j / 3, 2 + j, 1 + 2 * (j / 3), 1, j % 6 < 3 ? Rgba{255, 120, 20, 255} : C("white"));
  im.Rect(2, 18, 12, 2, Rgba{255, 120, 20, 255});
  return im;
}

Image Barrier() {
  Image im(36, 24);
  im.Rect(2, 4, 32, 8, C("white"));
  for (int i = 2; i < 34; i += 8) im.Rect(i, 4, 4, 8, Rgba{220, 40, 40, 255});
  im.Rect(4, 12, 3, 12, Rgba{90, 90, 100, 255});
  im.Rect(29, 12, 3, 12, Rgba{90, 90, 100, 255});
  return im;
}

Image Oil() {
  Image im(48, 24);
  im.Ellipse(24, 12, 22, 10, Rgba{20, 20, 28, 200});
  im.Ellipse(18, 10, 6, 3, Rgba{80, 60, 120, 160});
  return im;
}

// --- HUD ------------------------------------------------------------------------------------------

Image Solid(int w, int h, const Rgba& c) {
  Image im(w, h);
  im.Rect(0, 0, w, h, c);
  return im;
}

// The edge is 2 pixels thick and painted first, so w and h must exceed 4 for any fill to show.
Image Framed(int w, int h, const Rgba& fill, const Rgba& edge) {
  Image im(w, h);
  im.Rect(0, 0, w, h, edge);
  im.Rect(2, 2, w - 4, h - 4, fill);
  return im;
}

// The kinds must stay in the order of the face names in main: horn, turbo, super horn.
Image Face(int kind) {
  Image im = Framed(64, 64, Rgba{40, 44, 70, 255}, Rgba{240, 240, 250, 255});
  const Rgba y{255, 214, 90, 255};
  if (kind == 0) {  // horn: a trumpet bell
    im.Rect(14, 28, 20, 8, y);
    // Each column is one pixel taller than the last and starts higher every second column, growing
    // from 4 rows to 17 around the tube's axis.
    for (int i = 0; i < 14; ++i) im.Rect(34 + i, 32 - i / 2 - 2, 1, i + 4, y);
  } else if (kind == 1) {  // turbo: a flame
    im.Ellipse(32, 38, 12, 16, Rgba{255, 120, 30, 255});
    im.Ellipse(32, 42, 6, 9, y);
  } else {  // super horn: waves
    // Three arcs of radius 8, 17 and 26, spanning 40 degrees to either side. At 2 degrees a step
    // the outermost dots are under a pixel apart, so the 2-pixel squares join up.
    for (int r = 8; r <= 26; r += 9)
      for (int a = -40; a <= 40; a += 2) {
        const float t = static_cast<float>(a) * 0.01745f;
        im.Rect(16 + static_cast<int>(r * std::cos(t)), 32 + static_cast<int>(r * std::sin(t)), 2, 2, y);
      }
  }
  return im;
}

Image Crack() {
  Image im(96, 96);
  const Rgba w{255, 255, 255, 230};
  for (int ray = 0; ray < 7; ++ray) {
    // 0.8976 is a seventh of a full turn, so the rays spread evenly around the centre.
    const float a = ray * 0.8976f + 0.3f;
    float x = 48, y = 48;
    for (int s = 0; s < 40; ++s) {
      // Steps are one pixel long and bend by at most 0.3 radians, with the ray number shifting the
      // phase so no two rays match. After 40 steps a ray is at most 40 pixels from the centre and
      // still inside the picture.
      x += std::cos(a + 0.3f * std::sin(s * 0.7f + ray));
      y += std::sin(a + 0.3f * std::sin(s * 0.7f + ray));
      im.Put(static_cast<int>(x), static_cast<int>(y), w);
    }
  }
  im.Disc(48, 48, 4, w);
  return im;
}

Image Dial() {
  Image im(112, 112);
  im.Disc(56, 56, 54, Rgba{240, 240, 250, 255});
  im.Disc(56, 56, 50, Rgba{30, 30, 44, 255});
  for (int a = -160; a <= 160; a += 20) {
    // The angle a runs clockwise from straight up, while cosine and sine count anticlockwise from
    // the right, hence 90 - a. The sine is subtracted below because rows grow downward. The marks
    // at 120, 140 and 160 come out red.
    const float t = (90.0f - static_cast<float>(a)) * 0.01745f;
    im.Rect(56 + static_cast<int>(42 * std::cos(t)), 56 - static_cast<int>(42 * std::sin(t)), 3, 3,
            a > 100 ? Rgba{230, 60, 50, 255} : Rgba{255, 255, 255, 255});
  }
  return im;
}

Image Needle() {
  // Drawn pointing straight up, which matches angle 0 on the dial, with the hub's disc centred on
  // the pivot given in main.
  Image im(6, 46);
  im.Rect(2, 0, 2, 40, Rgba{255, 70, 40, 255});
  im.Disc(3, 42, 3, Rgba{200, 200, 210, 255});
  return im;
}

Image IconCar() {
  Image im(32, 18);
  im.Rect(2, 8, 28, 8, C("heroes"));
  im.Rect(10, 3, 12, 6, C("heroes"));
  im.Disc(8, 15, 3, C("tyre"));
  im.Disc(24, 15, 3, C("tyre"));
  return im;
}

Image IconTruck() {
  Image im(40, 20);
  im.Rect(2, 2, 26, 14, C("trailer"));
  im.Rect(2, 7, 26, 3, C("trailerband"));
  im.Rect(29, 6, 9, 10, C("truckcab"));
  im.Disc(8, 17, 3, C("tyre"));
  im.Disc(32, 17, 3, C("tyre"));
  return im;
}

Image Flag() {
  Image im(24, 28);
  im.Rect(2, 0, 2, 28, C("white"));
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) im.Rect(4 + i * 4, 2 + j * 4, 4, 4, (i + j) % 2 ? C("tyre") : C("white"));
  return im;
}

// Four bytes per pixel and a stride of w * 4: the image's pixels must be tightly packed in RGBA
// order.
bool Write(const fs::path& path, const Image& img) {
  return stbi_write_png(path.string().c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
}

}  // namespace

// Returns 0 when the sheets are written or already up to date, 1 when reading, packing or writing
// fails, and 2 for missing arguments.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_highway <content dir> <generated dir>\n");
    return 2;
  }
  const fs::path content = argv[1], generated = argv[2];
  const fs::path desc = content / "sprites" / "highway.txt";
  const fs::path outPng = generated / "sprites" / "highway.png", hudPng = generated / "sprites" / "chasehud.png";
  std::error_code ec;
  // The error code is ignored here; if the directory could not be made, writing the image fails
  // later and ends the run.
  fs::create_directories(generated / "sprites", ec);
  // Compares the two images with the description alone. After changing the painting code, delete
  // an image or touch the description to have them painted again.
  if (fs::exists(outPng) && fs::exists(hudPng) && fs::last_write_time(outPng) > fs::last_write_time(desc) &&
      fs::last_write_time(hudPng) > fs::last_write_time(desc))
    return 0;
  std::ifstream in(desc);
  if (!in) {
    std::fprintf(stderr, "gen_highway: cannot read %s\n", desc.string().c_str());
    return 1;
  }
  std::vector<Vehicle> vehicles;
  std::vector<std::string> riders;
  std::string line;
  // The whole description is read before anything is painted, so colours may come after the
  // vehicles that use them. A repeated colour replaces the earlier one, and lines with an unknown
  // first word are passed over.
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string word;
    if (!(ls >> word) || word[0] == '#') continue;
    if (word == "color") {
      std::string name, hex;
      ls >> name >> hex;
      g_colours[name] = Hex(hex);
    } else if (word == "vehicle") {
      Vehicle v;
      ls >> v.stem >> v.kind >> v.length >> v.width >> v.height;
      vehicles.push_back(v);
    } else if (word == "rider") {
      std::string stem;
      ls >> stem;
      riders.push_back(stem);
    }
  }

  Sheet world(2048, 1024);
  const Vehicle* moto = nullptr;
  for (const Vehicle& v : vehicles) {
    AddVehicle(world, v);
    // Points into the vector, which no longer grows at this stage. With several motorbikes the
    // last one sets the riders' frame; with none, no rider is painted.
    if (v.kind == "moto") moto = &v;
  }
  if (moto)
    for (const std::string& r : riders) AddRider(world, r, *moto);
  // Ground tiles and background layers pivot at their bottom left corner, so repeats can be laid
  // out from that corner by adding the tile's width.
  world.Add("road", RoadTile(), 0, 256);
  world.Add("sidewalk", SidewalkTile(), 0, 256);
  world.Add("beach", BeachTile(), 0, 160);
  for (int k = 0; k < 5; ++k) {
    const Image layer = Layer(k);
    world.Add("bg" + std::to_string(k + 1), layer, 0, layer.h);
  }
  world.Add("sky_clouds", Clouds(), 0, 40);
  world.Add("sky_sun", Sun(), 20, 40);
  world.Add("deco_palm", Palm(), 20, 88);
  // Column 11 is the middle of the pole, not of the picture, since the arm reaches out to the
  // right.
  world.Add("deco_lamp", Lamp(), 11, 88);
  world.Add("obstacle_cone", Cone(), 8, 20);
  world.Add("obstacle_barrier", Barrier(), 18, 24);
  // Oil lies flat, so its pivot is the centre of the patch; the standing obstacles pivot at their
  // foot.
  world.Add("obstacle_oil", Oil(), 24, 12);
  // A sheet with a sprite missing is never written, and the description of the sprites follows
  // once the image has been saved.
  if (world.full || !Write(outPng, world.img)) return 1;
  nlohmann::json col = {{"name", "highway"},
                        {"texture", "sprites/highway"},
                        {"size", {world.img.w, world.img.h}},
                        {"pixelsPerUnit", kPpu},
                        {"sprites", world.sprites}};
  std::ofstream(generated / "sprites" / "highway.json") << col.dump(1) << "\n";

  Sheet hud(512, 512);
  // The 4-pixel border takes in the 2-pixel edge, so a bar can be stretched through its middle
  // without thickening the frame.
  hud.Add("bar", Framed(16, 16, Rgba{30, 30, 44, 220}, Rgba{240, 240, 250, 255}), 0, 8, {4, 4, 4, 4});
  hud.Add("icon_car", IconCar(), 16, 9);
  hud.Add("icon_truck", IconTruck(), 20, 10);
  hud.Add("flag", Flag(), 3, 28);
  for (int k = 0; k < 3; ++k)
    hud.Add(std::string("face_") + (k == 0 ? "horn" : k == 1 ? "turbo" : "superhorn"), Face(k), 32, 32);
  hud.Add("bar_red", Solid(8, 8, Rgba{200, 40, 40, 230}), 0, 8, {2, 2, 2, 2});
  hud.Add("bar_green", Solid(8, 8, Rgba{60, 210, 90, 230}), 0, 8, {2, 2, 2, 2});
  hud.Add("bar_fill", Solid(8, 8, Rgba{255, 170, 40, 230}), 0, 8, {2, 2, 2, 2});
  Image lampG(14, 14), lampR(14, 14);
  lampG.Disc(7, 7, 6, Rgba{80, 255, 110, 255});
  lampR.Disc(7, 7, 6, Rgba{255, 60, 50, 255});
  hud.Add("lamp_green", lampG, 7, 7);
  hud.Add("lamp_red", lampR, 7, 7);
  hud.Add("key", Framed(30, 30, Rgba{20, 20, 30, 230}, Rgba{255, 255, 255, 255}), 15, 15);
  // The dial's pivot is its centre and the needle's is its hub, so both can be drawn at one point
  // and the needle turned about it.
  hud.Add("dial", Dial(), 56, 56);
  hud.Add("needle", Needle(), 3, 42);
  hud.Add("crack", Crack(), 48, 48);
  // If this fails after the world sheet was saved, the HUD image is still absent or old, so the
  // next run does not skip.
  if (hud.full || !Write(hudPng, hud.img)) return 1;
  nlohmann::json hudCol = {{"name", "chasehud"},
                           {"texture", "sprites/chasehud"},
                           {"size", {hud.img.w, hud.img.h}},
                           {"pixelsPerUnit", 1},
                           {"sprites", hud.sprites}};
  std::ofstream(generated / "sprites" / "chasehud.json") << hudCol.dump(1) << "\n";
  return 0;
}
